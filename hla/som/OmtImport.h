#pragma once

// The conversion tool without its widgets: which classes and interactions of the HLA manager's
// object model become data models and FedItems, which classes become entity catalog entries,
// and the run that makes them.

#include <string>
#include <vector>

class Database;
class EntRep;
class ModelRep;
class OmtRep;

// An entry of a check list: the item and its check.
struct OmtChoice {
    OmtRep* item;
    bool checked;
    bool operator==(const OmtChoice&) const = default;
};

// The entity template step of the mapping.
class OmtEntityTemplates {
public:
    virtual ~OmtEntityTemplates() = default;
    // The template dialog on the new entity, captioned with the name; -1 when cancelled. A
    // name typed in it renames the entity.
    virtual int choose(EntRep& entity, const char* name) = 0;
};

class OmtImportTool {
public:
    static constexpr int kHelpId = 855;
    // The object model's field for the group: 91 characters.
    static constexpr int kGroupSize = 91;
    enum List { kObjects, kInteractions, kEntities, kListCount };

    explicit OmtImportTool(Database& db) : db_(db) {}

    // The controls' first state; the done flag cleared.
    void activate();
    // By the optimize switch: fillUsed or fillAll.
    void fillLists();
    // The classes and interactions some FedItem uses, MOM items left out.
    void fillUsed();
    // Every class and interaction, or only the preset item, MOM items left out.
    void fillAll();
    void invert(List list);

    // Generate: the run, then its report; true when the dialog closes.
    bool generateClick(OmtEntityTemplates& templates);
    // 1 on success, 0 when stopped before the end.
    int generate(OmtEntityTemplates& templates);

    OmtRep* preset = nullptr;
    int done = 0;
    bool makeObjects = true;
    bool makeFedItems = false;
    bool optimize = true;
    std::vector<std::string> models;
    int modelIndex = -1;
    // The model group as typed.
    std::string group;
    std::vector<OmtChoice> lists[kListCount];

private:
    // The group made an identifier and cut to the object model's field; empty when none.
    std::string groupName() const;
    void markChosen();
    void mapEntities(ModelRep* model, OmtEntityTemplates& templates);
    Database& db_;
};
