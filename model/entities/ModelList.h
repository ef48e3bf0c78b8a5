#pragma once

// The database's models with the catalogs of available components and data models (read from
// the list files of the model folder) and the MATLAB settings. It draws, hit-tests and moves
// the models' icons in the models pane and writes each model inline or to its own
// "<name>.mdl".

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Array.h"
#include "database/BaseList.h"
#include "database/GfxObjList.h"

class Base;
class BaseObj;
class Canvas;
class DModRep;
class ModelRep;

// One entry of a catalog: the component or data model of that name and its header.
struct CompData {
    char label[50] = "";
    char name[50] = "";
    char header[150] = "";
    char library[50] = "";
};

// The MATLAB compiler's settings of a database.
struct MatlabSettings {
    MatlabSettings();
    // "matlab"; the MATLAB variable's folder and its compiler when it exists; the default
    // M-file folder.
    void setDefaults();
    // The runtime folder's "matlab/m-files".
    static std::string defaultMFileDir();
    // The folder the M-files are compiled in: mfileDir, or the default one for none.
    std::string mfileFolder() const { return mfileDir.empty() ? defaultMFileDir() : mfileDir; }

    char name[80] = "matlab";
    char mccPath[256] = "";
    std::string matlabDir;
    // Empty for the default folder, so that files carry no folder of the machine that wrote
    // them.
    std::string mfileDir;
    int32_t compile = 0;
};

class ModelList : public BaseList {
public:
    static constexpr int kComponents = 18;
    static constexpr int kDataModels = 40;

    ModelList();
    ~ModelList() override;

    // The model with exactly that name; the folder does not count.
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &members; }
    const char* what() const { return "the models"; }

    // Deletes every model; the MATLAB settings go back to their defaults.
    void clear();
    // A fresh id for id -1 and a name no other model holds; added, sorted by name.
    ModelRep* addModel(ModelRep* model);
    // A new model at x 100, 100 below the lowest icon (150 in an empty list), added.
    ModelRep* newModel(const char* name);
    // The model forgets itself, leaves the list and is deleted; MKEEP leaves it alive.
    void delModel(BaseObj* model, int mode = MDELETE);
    // A model by delModel, any other object by the first model holding it.
    void removeItem(BaseObj* object);
    // The model of that name (38), else the first model's item of the type and name; null
    // when none.
    virtual BaseObj* find(int type, const char* name);
    ModelRep* findModelById(int id);
    BaseObj* getById(int id);
    // 38: the model of that id; else the first model's item of the type and id.
    BaseObj* findById(int type, int id);
    // 0 when a model holds the new name; else the model of the old name takes it.
    int renameModel(const char* oldName, const char* newName);

    // The count, then per model its record inline without folder, or its name with its own
    // file in folder; then the MATLAB settings. A model whose file cannot be written, or could
    // not be read on load, is reported in the save's info and its file left as it is.
    void save(FILE* file, const char* folder);
    // Replaces the models with the section's; 0 when the section breaks off.
    int load(FILE* file, int version, const char* folder);
    // The catalogs read again, every model relinked and sorted, its defaults checked.
    void afterLoad();
    void relink() { afterLoad(); }

    // Makes in the named model (created when missing) an External item at a random place;
    // 0 when no model results or the model has an item of that type and name.
    int addItem(const char* modelName, int type, const char* name, const char* header, const char* library);
    const char* checkErrors();
    const char* checkWarnings() { return members.checkWarnings(); }
    // The check before generation: the required components, the models' errors, the MATLAB
    // items; the error text, or null.
    const char* checkRequired();
    void relinkParents();
    // Sorts the items so that each follows its parent and the data models it uses, keeping
    // the order of equals; a cycle is warned of once, naming its items, and the items still
    // sorted.
    void orderByDependencies(KArray<BaseObj>* items);
    // 36: the headers, 35: the libraries of every enabled External component and data model,
    // sorted, each once.
    std::vector<std::string> getAllUnits(int kind);
    // A new list of every model's items of the type.
    std::unique_ptr<GfxObjList> getAll(int type);
    BaseObj* firstSimulink();
    void clearUsed();
    // The enabled items of the type over all models.
    int countOf(int type);
    void collectItems(KArray<BaseObj>* list);
    // found, emptied, receives every model's items whose parent is base.
    virtual void findInheritors(BaseObj* base, int type, KArray<BaseObj>* found);
    void checkAllDefaults();
    // Repairs the models' links (the Fix Database command): their parents found again.
    void fix() { relinkParents(); }
    void clearMarks() { members.clearMarks(); }
    void unselectAll() { members.unselectAll(); }
    void newIds() { members.newIds(); }
    // 0 the units' includes and the models', 1 every item's class in dependency order and the
    // models' classes, 2 the model table, the models' tables and the global factories, 3 the
    // bodies. The M-file and Simulink passes write nothing yet.
    void generate(FILE* out, int pass);

    // The catalog entry of that name: 18 components, 40 data models, kAnyType either
    // (components first); null when none.
    virtual CompData* findEntry(int kind, const char* name);
    CompData* findCompEntry(const char* name) { return findEntry(kComponents, name); }
    CompData* findDmodEntry(const char* name) { return findEntry(kDataModels, name); }
    // Rebuilds the catalog of the kind (18 or 40) from the list files of the options.
    void reloadCatalog(int kind);
    std::vector<CompData>& catalog(int kind) { return kind == kDataModels ? dmodCatalog : compCatalog; }

    // The models pane, shifted by the view's scroll offset; "Empty" without models.
    void draw(Canvas* canvas);
    // The last model whose icon, widened by 5, holds the point strictly; without a hit every
    // model is unselected unless mode only tests (1118).
    Base* pointedBy(int x, int y, int mode);
    int selectInRect(int x1, int y1, int x2, int y2);
    int moveSelected(int dx, int dy);

    // The diagram switches: every data model's inheritance connectors, and the use connectors
    // of the selected one.
    int16_t showInherit = 1;
    int16_t showUseOf = 1;
    MatlabSettings matlab;
    GfxObjList members{"ModelList"};  // owned, by name
    std::vector<CompData> compCatalog;
    std::vector<CompData> dmodCatalog;
    // The pseudo-random numbers that place the items addItem makes.
    std::function<int()> random;

private:
    // Reads the model's own file, noting its version; false, with the model empty and named,
    // when the file is missing or cannot be read.
    bool loadOwnFile(ModelRep* model, const char* name, const char* folder, int* version);
    int loadMatlab(FILE* file, int version);
    // Appends the entries of one list file of the model folder to the catalog.
    void readCatalogFile(const char* fileName, std::vector<CompData>& entries);
    // Models whose file exists but could not be read on load: their files are never replaced.
    KArray<BaseObj> unreadFiles{"ModelList::unreadFiles"};
};

// The model list of the open database, published after each open; null while there is none.
extern ModelList* currentModels;
