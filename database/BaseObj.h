#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include "database/Base.h"
#include "database/BaseCode.h"

class GfxObjList;
class PointRep;
class UsrInterface;
struct RuntimeMsg;

// Point kinds of the diagram boxes.
inline constexpr int kEntryPoint = 2;
inline constexpr int kExitPoint = 3;

// The common base of every editable database object: the Base root with the five code
// sections, the folder of the database tree, the object's own file, the map mark, a colour
// and the links to the holders of the object.
//
// Its table of virtual operations extends the one of Base; the order is kept in every kind.
class BaseObj : public Base, public BaseCode {
public:
    BaseObj(int type, const char* name);

    using Base::owner;

    // Frees the folder (unless destroying), the code sections and the description.
    void clear() override;
    // The folder line ("NULL" for none), the Base record, the code record, then the colour.
    void save(FILE* file) override;
    // Reads the record; 0 when it is broken (logged).
    int load(FILE* file, int version) override;
    // Converts the name; with check the owner scope and the siblings must accept it.
    int rename(const char* text, int check) override;
    // Adds n to the selection count (0 clears it) and marks the object in the map.
    void select(int n) override;
    void resetModified() override;
    // Drops the owner and the owner logic and knowledge.
    void unlinkOwners() override;
    // Locks or unlocks the object's file and reads the lock back from it.
    void toggleLock() override;
    // The condition code without its comments; null when the section is empty.
    const char* conditionText() override;
    BaseObj* clone() override = 0;

    ~BaseObj() override;
    // The resize handle at a point, -1 for none.
    virtual int handleAt(int x, int y) = 0;
    // The transitions of the owner logic that start at the object, in the logic's order. The
    // list is the caller's.
    std::vector<BaseObj*> outputList();
    // Writes the object's generated source for a pass.
    virtual void generate(FILE* out, int pass) = 0;
    // The entry (kEntryPoint) or exit (kExitPoint) point.
    virtual PointRep* getPoint(int kind) = 0;
    // Attaches a point in its free place; null when the place is taken.
    virtual PointRep* addPoint(PointRep* point) = 0;
    virtual int isPointFree(int kind) = 0;
    virtual void dropPoint(int kind) = 0;
    // The object's parameter set; null here.
    virtual UsrInterface* getInterface();
    // Counts (and with replace replaces) search in the code sections and the description, or
    // with byName tests whether the name begins with it; a hit adds the object once to result.
    virtual int findText(const char* search, const char* replacement, int replace, int byName,
                         KArray<Root>* result);
    // pointedBy, except that a hit on ignored answers null.
    virtual Base* pointedByExcept(int x, int y, int mode, Base* ignored);
    // pointedBy for an object of the type (or kAnyType), else null.
    virtual Base* pointedByType(int x, int y, int mode, int filter);
    virtual Base* pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored);
    // Files the object in a folder of the database tree; blanks become '_', "" removes it.
    virtual void setFolder(const char* path);
    const char* defaultCallback() override;
    virtual const char* defaultCondition();
    virtual const char* defaultLocalData();
    // The name qualified by the first holder: "Owner::Name" (pool text).
    virtual const char* fullName();
    // Called on every object when the simulation starts and when the workstation detaches.
    virtual void runStart();
    virtual void runDetach();
    virtual void unselect();
    // One step of the run-time highlight count-down.
    virtual void fade();
    // End and start of the highlight of the object a monitor record names; the record's
    // value when it names this object, else 0.
    virtual int rtLeave(const RuntimeMsg* record);
    virtual int rtEnter(const RuntimeMsg* record);
    // The handle of the entry or exit point at a point; -1 here.
    virtual int pointHandleAt(int kind, int x, int y);
    // The full copy: a new, unlocked object without window, id, folder and file, remembering
    // the first object of its chain of copies in sourceId.
    virtual void copyTo(BaseObj* other);
    // Re-attaches links among the objects just pasted; nothing here.
    virtual void relink(GfxObjList* pasted);
    // Gives a new diagram object its default box; nothing here.
    virtual void defaultSize();
    virtual int isEnabled();
    virtual int isDisabled();
    virtual void setOwnerLogic(BaseObj* logic);
    virtual void setOwnerKnowledge(BaseObj* knowledge);
    virtual void setOwnerModel(BaseObj* model);
    virtual void setOwnerGraph(BaseObj* graph);
    virtual void setOwnerBatch(BaseObj* batch);
    virtual void setOwnerPattern(BaseObj* pattern);
    // The object when type and id match, else null.
    virtual BaseObj* findById(int filter, int objectId);
    // The object when the type matches (or is kAnyType) and the name is equal, else null.
    virtual BaseObj* find(int filter, const char* text);
    virtual BaseObj* findByIdOnly(int objectId);
    // Whether the object lies outside the open group of its logic.
    virtual int isHidden();
    virtual int hasFolder();

    // The condition and local-data defaults stand for the methods and classes sections.
    const char* defaultMethods() override;
    const char* defaultClasses() override;

    // 1 when no sibling of the same kind carries the name.
    int checkRename(const char* text);
    // Whether a monitor record names this object by folder and name.
    int isNamedBy(const RuntimeMsg* record) const;
    // The map mark follows value, except while the simulation runs or is paused.
    void setMark(int value);
    // Whether the object is filed in exactly this folder; no folder and "" are alike.
    int inFolder(const char* path) const;
    // Whether text, where it first occurs in the folder, starts at a component and ends at one.
    int inFolderPath(const char* text) const;
    // The folder without its last component (pool text); "" at the top.
    char* parentFolder() const;
    // Opens folder/name.ext (the object's name when name is null), remembering the path, its
    // lock and its time; a mode starting with 'w' unlocks a locked file for the write. Null
    // without folder or when the file cannot be opened. found as openOwnFile's.
    FILE* openFile(const char* mode, const char* dir, const char* ext, const char* fileName = nullptr,
                   unsigned* found = nullptr);
    // Locks the object's file again after a save when the object is locked.
    void lockFile();

    int32_t sourceId = 0;     // the first object of the chain of copies; 0 otherwise
    char* folder = nullptr;   // components joined by "::"; null at the top level
    char* filePath = nullptr; // the object's own file as last opened
    time_t fileTime = 0;
    int32_t dragDx = 0;
    int32_t dragDy = 0;
    int32_t mapMark = 0;      // non-zero while the object is marked in the map
    uint32_t colour = 0xffffff;
    BaseObj* ownerLogic = nullptr;
    BaseObj* ownerKnowledge = nullptr;
    BaseObj* ownerModel = nullptr;
    BaseObj* ownerGraph = nullptr;
    BaseObj* ownerBatch = nullptr;
    BaseObj* ownerPattern = nullptr;
};
