#pragma once

// A federation item of the HLA manager: one object or interaction class that the simulation's
// federate publishes or subscribes, with its SOM entries, the entities that use it, its rate,
// trigger event and data model, its user code and its runtime parameter tree. It lies in the
// SOM diagram as an oval above the axis (publishers) or below it (subscribers).

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Array.h"
#include "database/CycleRate.h"
#include "database/NoPointObj.h"
#include "hla/federation/SomEntry.h"

class EntRep;
class EntScnRep;
class FedList;
class UsrInterface;
struct FomItem;

// An entity that uses a federation item.
struct EntUsedBy {
    int32_t entityId = 0;
    int32_t active = 1;  // not saved
    EntRep* entity = nullptr;
};

// An object instance the running simulation reported.
struct ObjInst {
    static constexpr int kNameSize = 80;
    int32_t word = 0;
    uint32_t handle = 0;
    char name[kNameSize] = "";
};

class FedRep final : public NoPointObj, public CycleRate {
public:
    static constexpr int kType = 53;
    static constexpr int kNameSize = 80;
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 50;
    static constexpr float kInteractionPeriod = 100000000.0f;

    // Centred on the diagram point: a subscriber below the axis, a publisher on or above it.
    FedRep(int x = 0, int y = 0, const char* name = nullptr);
    // An empty item that the source copies itself into.
    explicit FedRep(const FedRep* source);
    ~FedRep() override;
    FedRep(const FedRep&) = delete;
    FedRep& operator=(const FedRep&) = delete;

    // A new object id, new entry ids from the manager, the users' current ids.
    int newId() override;
    // Unless destroying, deletes the entries and instances.
    void clear() override;
    // The object record, the event name, mode and category, the box line, allow-RT, the rate,
    // the data model name, the entries, the parameter tree and the users' ids.
    void save(FILE* file) override;
    // Reads the record of a file of that version into the cleared item; 0, logged with the
    // place, when it is broken.
    int load(FILE* file, int version) override;
    // Adds to x and y, clamped to the box's range.
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint pointer) override { dragTo(pointer.x, pointer.y); }
    // Selects the item when its view box lies strictly inside the rectangle; 1 when selected.
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // The item when the point is on a side handle or strictly inside the view box; during a
    // run the hit is told to the simulation.
    Base* pointedBy(int px, int py, int mode) override;
    FedRep* clone() override;
    void draw(Canvas* canvas, int zoom) override { draw(canvas, static_cast<float>(zoom)); }
    void draw(Canvas* canvas, float zoom);
    // From anchor 1 a line to a dot up and left, the event name beside it at zoom 1 or more.
    void drawEventTag(Canvas* canvas, int colour, const char* text, float zoom);
    // 0 centre, 1 to 4 the middles of the left, top, right and bottom sides; another index
    // leaves the point.
    void anchorPoint(int index, CanvasPoint* point) override;
    // The first anchor within 10 pixels in both directions, in the order 0 to 4; -1 for none.
    int hitHandle(int px, int py) const;
    static bool isSideHandle(int code) { return code >= 1 && code <= 4; }
    // The drag to a view point: the body kept on its side of the axis, or a side resized.
    void dragTo(int px, int py);
    // The body moved by (dx, dy) through dragTo: kept on its side of the axis.
    void dragBy(int dx, int dy);
    // x as given, y from the axis at the zoom; a zoom of 0 or less keeps the box.
    void placeAt(int px, int py);
    // 90 x 50.
    void resetSize();
    // Drops a removed entity from the users, a removed data model of the item's data model name.
    void forget(Base* object) override;
    const char* checkErrors() override;
    const char* checkWarnings() override;
    // The FedItem-class writer of the manager's RTI, unless the item is disabled.
    void generate(FILE* out, int pass) override;
    // The FedItem-class writers of RTI codes 5 and 3.
    void genMak13(FILE* out, int pass);
    void genFedItemEvolved(FILE* out, int pass);
    UsrInterface* getInterface() override { return tree; }
    // Entry names (names only: the first such entry ends the scan) and the entries' code, then
    // the item's own.
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    const char* defaultCallback() override;
    const char* defaultLocalData() override;
    // Applies the edited values of the parameter tree.
    void runStart() override;
    // Drops the edited values and forgets the players.
    void runStop();
    // The highlight one down, the instances gone.
    void fade() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    // Every field into another item; it gets id -1, its own tree, new entry ids and no
    // instances or players.
    void copyTo(BaseObj* other) override;
    int isEnabled() override { return !disabled; }
    int isDisabled() override { return disabled; }
    int isActive() const { return !disabled; }

    // The after-load pass: not new, entries filtered, parameter tree rebuilt, users resolved
    // (those whose entity is gone dropped, logged).
    void fixAfterLoad();
    // A new item's switch to interactions sets the interaction period.
    void setCategory(int value);
    // y on the side of the mode: negative for a publisher, positive for a subscriber.
    void fitSide();
    // The axis of the SOM diagram in view pixels: the vertical scroll offset plus half the
    // view's height.
    static int axisY();
    // The view box from the box, the axis, the scroll offsets and the zoom.
    void updateBox();

    // "<dir>/<base>.f<p|s><o|i>" of a path with a directory, else the data folder's
    // "shared/<base>.f<p|s><o|i>".
    std::string fedFilePath(const char* path, const char* ext) const;
    // 1 when written; an existing file only after a yes.
    int exportFile(const char* path);
    // 1 when a whole FedItem file was read; the item takes a fresh name and new ids. The
    // extension is the item's own when null.
    int importFile(const char* path, const char* ext);

    void addUser(EntRep* entity);
    void removeUser(const Base* entity);
    // Adds the instance, or renames the one of that handle.
    void setInstance(uint32_t handle, const char* instanceName);
    void removeInstance(uint32_t handle);
    void forgetPlayer(EntScnRep* player);
    SomEntry* activeObjectEntry() const;
    SomEntry* activeInteractionEntry() const;

    // Adds the entry of a definition record (a class's missing user parent class first); null
    // when it is dropped: already held, or a member whose class the item does not hold.
    SomEntry* addEntry(const FomItem* item);
    // Adds a class with its members and subclasses from the current definitions; the position
    // in the definition list where the walk stopped, -1 for a member.
    int addEntryTree(const FomItem* item);
    // Deletes the entries of that name, parent and kind; of a class also its members and
    // subclasses that follow it.
    void removeEntry(const char* name, const char* parent, int kind);
    // 0 when the new name is taken under that parent and kind; else renames, a class's
    // following children taking the new name as parent, and answers 1.
    int renameEntry(const char* oldName, const char* parent, int kind, const char* newName);
    // Joins a class to its parent right before it: 0 done, -1 for a member, the position + 1
    // of the nearest earlier class of its kind when that one is not its parent.
    int mergeWithParent(SomEntry* entry);
    // Swap with the previous (next) entry of the same parent and kind; 1 when swapped.
    int moveEntryUp(SomEntry* entry);
    int moveEntryDown(SomEntry* entry);
    // The spy flag of the entry and of its members (not its subclasses).
    void setSpy(SomEntry* entry, int flag);
    // Clearing a class's flag clears its spies too.
    void setActive(SomEntry* entry, int flag);
    // 0 publisher, 1 subscriber: every entry's published and subscribed flags follow.
    void setMode(int value);
    // Drops the entries of the other category.
    void filterEntries();
    // The filter, then every entry's activation from its code; 1.
    int refreshEntries();
    // Rebuilds the parameter tree from the entries.
    void pool();

    // Position + 1 of the entry of that name, parent (any for null) and kind; 0 for none.
    int findEntry(const char* entryName, const char* parentName, int entryKind) const;
    SomEntry* findSameEntry(const SomEntry* entry) const;
    // The nearest earlier entry whose name the entry's parent is; null for none.
    SomEntry* parentEntry(const SomEntry* entry) const;
    SomEntry* entryById(int entryId) const;
    SomEntry* entryByName(const char* text) const;
    int countActiveClasses() const;
    // The entries whose parent is a system name.
    int countSystemEntries() const;

    // The default texts of the entries' empty code sections (pool texts).
    const char* defaultRegisterCode() const;
    const char* defaultDiscoverCode() const;
    const char* defaultRemoveCode() const;
    const char* defaultRuntimeCode(const SomEntry* entry) const;
    const char* defaultCallCode() const;
    const char* defaultGuiCode() const;

    // Reads one entry record of that version and appends the entry; 0 when it is broken (the
    // entry is dropped).
    int loadEntry(FILE* file, int version);
    // The next id of the manager's entry counter; -1 without manager.
    int nextEntryId();
    bool isPublisher() const { return mode == 0; }

    int32_t mode = 0;      // 0 publisher, 1 subscriber
    int32_t category = 0;  // 0 objects, 1 interactions
    char eventName[kNameSize] = "";
    char dataModelName[kNameSize] = "";
    int32_t allowRuntimeEntities = 0;
    int32_t disabled = 0;
    int32_t trace = 0;  // the dialog's "Trace" box, not saved
    FedList* manager = nullptr;
    DArray<SomEntry> entries{"FedRep::entries"};
    DArray<EntUsedBy> users{"FedRep::users"};
    KArray<EntScnRep> players;  // run time, not saved; made in the constructor, where EntScnRep is complete
    DArray<ObjInst> instances{"FedRep::instances"};  // run time
    UsrInterface* tree = nullptr;  // owned, with its use counter
    int16_t x = 0;
    int16_t y = 0;  // from the axis: negative above it
    int16_t width = kWidth;
    int16_t height = kHeight;
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    int32_t blink = 0;

private:
    int outlineColour();
    void drawName(Canvas* canvas, int colour, float zoom);
    void drawHandles(Canvas* canvas);
    void resizeBy(int handle, int dx, int dy);
    void tellSimulation() const;
    SomEntry* addOne(const FomItem* item);
    int addMembers(const Array<FomItem>& list, int at);
    void removeMatching(const char* entryName, const char* parentName, int entryKind);
    int indexOf(const SomEntry* entry) const;
    void dropTree();
    void takeFreshName();
    int readRecord(FILE* file, int version);
};
