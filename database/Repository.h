#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/Array.h"
#include "database/BaseCode.h"
#include "database/BaseObj.h"
#include "database/Root.h"
#include "database/SqlDbList.h"
#include "model/behaviour/BhvTreeList.h"
#include "model/behaviour/GrpListRp.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternList.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/EntListRp.h"
#include "model/entities/GraphList.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/BatchList.h"
#include "navigation/flightplan/FPlanList.h"
#include "navigation/orbit/OrbitList.h"
#include "viewers/ViewerList.h"

class Canvas;
class GfxObjList;
class Repository;
class ScnRep;

// One object of the repository's index.
struct RepEntry {
    int32_t kind = 0;
    int32_t id = -1;             // -1 while unknown
    char name[Root::kNameSize] = "";
    Base* object = nullptr;      // once linked
};

// The objects of one kind in the repository: their entries and whether their list file has
// been read and must be written.
struct RepCateg {
    explicit RepCateg(int type) : kind(type), entries("RepCateg::entries") {}

    int32_t kind;
    int32_t loaded = 1;   // the objects have been read and the entries linked to them
    int32_t changed = 0;  // the list file must be written at the next save
    int32_t renames = 0;  // raised by every rename of an entry, for those who show the names
    DArray<RepEntry> entries;
};

// Where the repository keeps the objects of one kind: the list of the kind, or a holder's list.
class RepShelf {
public:
    virtual ~RepShelf() = default;

    // The objects as they are held now, for the kinds that are diagram objects; null for the
    // others (the entities), which find alone reaches.
    virtual GfxObjList* members() = 0;
    // The object of the kind and name, or null.
    virtual Base* find(int type, const char* name) { return members()->find(type, name); }
    // The holder whose list keeps the kind; null for a list of its own.
    virtual BaseObj* holder() = 0;
    // Deletes every object.
    virtual void clear() = 0;
    // Appends the objects of a list file's list, read with the file's version; 0 when the list
    // cannot be read.
    virtual int load(FILE* file, int version) = 0;
    // Writes the list as the kind's list writes it into a database folder; 0 when it cannot.
    virtual int save(FILE* file) = 0;
    // Puts an object in as the list's add does.
    virtual void add(Base* object) = 0;
    // Takes the object out and deletes it as the list's removal does.
    virtual void remove(Base* object) = 0;
};

// A shelf of diagram objects.
class ObjectShelf : public RepShelf {
public:
    void add(Base* object) final { addObject(static_cast<BaseObj*>(object)); }
    void remove(Base* object) final { removeObject(static_cast<BaseObj*>(object)); }
    virtual void addObject(BaseObj* object) = 0;
    virtual void removeObject(BaseObj* object) = 0;
};

// The shelf of a kind over the database kinds' own lists and the holders of the repository.
std::unique_ptr<RepShelf> databaseShelf(Repository& repository, int kind);

// 1 for the kinds the repository accepts.
int isRepType(int type);

// The library of reusable objects kept outside any database: an index file "<folder>/<name>.rep"
// and a folder "<folder>/<name>" holding one list file per kind, "<display name>.db", each read
// only when its objects are first needed.
class Repository {
public:
    static constexpr int kFolderSize = 180;
    static constexpr int kCategoryCount = 29;

    using ShelfMaker = std::unique_ptr<RepShelf> (*)(Repository& repository, int kind);

    // The repository keeps the objects of each kind on the shelf makeShelf gives it.
    explicit Repository(ShelfMaker makeShelf = databaseShelf);
    ~Repository();
    Repository(const Repository&) = delete;
    Repository& operator=(const Repository&) = delete;

    // Reads the index "<folder>/<name>.rep"; 1 when an index was read. Another name whose
    // index is missing falls back to "base", which then becomes the preferences' name.
    int open(const char* folder, const char* name);
    // Writes the index and the list files to write; 1 on success. Under a new name every list
    // file is written, or carried over from the old folder when its objects were never read. A
    // file that holds its bytes already is left as it is. files, when given, receives the path of
    // each file the save wrote or so left.
    int save(const char* folder, const char* name, std::vector<std::string>* files = nullptr);
    // No entry, no object, nothing left to read, nothing current.
    void clear();
    // Adds a copy of a database object; a kind refused or a name already held is shown.
    void add(Base* object);
    // Deletes the object of the kind and name and its entries.
    void remove(int type, const char* name);
    void removeById(int type, int id);
    // The entry and its object take the new name; 0 for an empty name, a name the category
    // holds already, or no entry of the old name.
    int rename(RepCateg* category, const char* oldName, const char* newName);
    // The object of the kind and name, or of the entry with that id; null when none.
    Base* find(int type, const char* name);
    Base* findById(int type, int id);
    int exists(int type, const char* name) const;
    RepCateg* getCateg(int type) const;
    // Reads the list file of the kind and links its entries; 1 on success or when nothing was
    // to be read.
    int loadCategory(int type);
    // Writes the list file of the kind; 0 when it cannot be written, its objects were never
    // read, or the repository has no folder yet.
    int saveCategory(int type);
    // Makes the object current; an item is given its holder as owner.
    void select(Base* object);
    void setSelection(int value);
    // Draws the current object at zoom 1, the items of a holder through their holder.
    void drawCurrent(Canvas* canvas);
    void unselectAll();
    // New ids from 0 for the logics, the knowledge and the groups.
    void renumber();
    // The code section becomes what the repository shows, in place of an object.
    void selectCode(BaseCode* section);
    // 1 when a scenario of the repository attaches a logic, knowledge or model of that name.
    int scenarioUsesLogic(const char* name) const;
    int scenarioUsesKnowledge(const char* name) const;
    int scenarioUsesModel(const char* name) const;

    // The scenarios, kept in the index after the categories.
    DArray<ScnRep> scenarios;

    EntListRp entities;
    SqlDbList sqlDbs;
    LogkList logics;
    KnowList knowledge;
    BhvTreeList behaviourTrees;
    ModelList models;
    GraphList graphs;
    ViewerList viewers;
    BatchList batches;
    PatternList patterns;
    GrpListRp groups;
    FPlanList flightPlans;
    OrbitList orbits;
    int32_t idCounter = 0;   // the last id handed out in the repository
    int32_t loaded = 0;      // the repository has an index
    int32_t modified = 0;
    Base* current = nullptr;
    int32_t selection = 0;
    // The repository's scenario and entity code, kept in the index after the scenarios; the
    // section shown instead of an object.
    BaseCode scenarioCode;
    BaseCode entityCode;
    BaseCode* currentCode = nullptr;
    LogkRep logicHolder{"_repository"};
    KnowRep knowledgeHolder{"_repository"};
    ModelRep modelHolder{"_repository"};
    GraphRep graphHolder{"_repository"};
    PatternRep patternHolder{"_repository"};
    DArray<RepCateg> categories;
    char folder[kFolderSize] = "";   // "<folder>/<name>" of the index last read or written

private:
    RepShelf* shelfOf(int type) const;
    // The holder of the kind's objects; a group's is the logic holder.
    BaseObj* holderOf(int type) const;
    // Gives an item its holder as owner.
    void adopt(Base* object) const;
    int readIndex(FILE* file, const char* path);
    void writeIndex(FILE* file);
    struct Sections;
    // The scenarios or a code section that follow the categories in the index; 0 when broken.
    static int readSection(FILE* file, const char* path, int kind, int count, int version, Sections& read);
    // The list file of the kind in a repository folder.
    static std::string listPath(const char* dir, int type);
    int writeList(int type, const char* dir, std::vector<std::string>* files = nullptr);
    // Reads the category's list file before a change: a change that the next save would write
    // into a list file that was not read (newer, unreadable, or missing while the index lists
    // entries) is refused with a message. A category never written takes changes.
    bool readyToChange(RepCateg* category);

    std::unique_ptr<RepShelf> shelves_[kCategoryCount];
};

// The program's repository, made on first use.
Repository& repository();
