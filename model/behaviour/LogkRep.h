#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Array.h"
#include "database/GfxObjList.h"
#include "database/NoPointObj.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/ItemGrid.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/ReactRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/behaviour/WatchRep.h"

class LogkList;
class UsrInterface;

// One behaviour diagram: its items in a list per kind, its text notes, the reaction thrown
// when it is done, its parameter sets and the path of the groups the user has opened. Every
// item has the logic as its owner logic; the logic passes drawing, hit tests, selection,
// checks and run-time highlights on to its lists in fixed orders.
//
// The lists are named by letters in those orders: T tasks, S states, A actions, L transitions,
// Y synchros, C choices, P splitters, D delays, W watchers, G groups, X the notes.
class LogkRep : public NoPointObj {
public:
    static constexpr int kType = 1;

    explicit LogkRep(const char* name = nullptr);
    // An empty logic, then a deep copy of source when one is given.
    explicit LogkRep(LogkRep* source);
    ~LogkRep() override;
    LogkRep(const LogkRep&) = delete;
    LogkRep& operator=(const LogkRep&) = delete;

    using BaseObj::find;

    // New ids for the logic, its reaction and every item.
    int newId() override;
    // Deletes every item and note and returns to the top level.
    void clear() override;
    // The logic record: flags, reaction, icon, object record, the item lists, the parameter
    // sets (rebuilt first), the states, the notes and the watchers.
    void save(FILE* file) override;
    // 0 when the record breaks off (logged with the place); the lists read before stay.
    int load(FILE* file, int version) override;
    // The parameter sets take the new name too; a refused name changes neither.
    int rename(const char* text, int check) override;
    // The parameter sets take the logic's name.
    void nameInterface();
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint) override {}
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    LogkRep* clone() override;
    // The grid, the banners of the open path, of a disabled and of a locked logic, the items
    // (or "Empty") and the reaction's label.
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int, CanvasPoint* out) override { *out = {0, 0}; }
    Base* getSelected() override;
    // The logic itself for its own type while it is selected, else the first selected item of
    // the type (kAnyType any).
    Base* getSelectedOfType(int filter) override;
    // A new list of every selected item, null when none is.
    std::unique_ptr<KArray<Base>> getAllSelected() override;
    // After a load: the lists in name order (but the choices), owned and relinked.
    void resetModified() override;
    int refresh() override;
    void updateInterface() override;
    void forget(Base* object) override;
    const char* checkErrors() override;
    // "Logic <name> has no entry point!" when no node has an entry point.
    const char* checkWarnings() override;
    // The logic's share of the generated source: nothing while disabled; pass 0 its includes,
    // 1 its classes and its lists' classes, 2 its tables, factories and dispatchers, 3 its
    // bodies.
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    UsrInterface* getInterface() override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    Base* pointedByExcept(int x, int y, int mode, Base* ignored) override;
    Base* pointedByType(int x, int y, int mode, int filter) override;
    Base* pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored) override;
    const char* defaultCondition() override;
    const char* defaultLocalData() override;
    const char* defaultIncludes() override;
    void unselect() override;
    void fade() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    int isEnabled() override { return !disabled; }
    int isDisabled() override { return disabled; }
    BaseObj* findById(int filter, int objectId) override;

    // Items, by type id.
    // A new item of the type at (x, y) in the open group; a note for type 71; null for another.
    BaseObj* newItem(int type, int x, int y, const char* name);
    // A transition between the ends; null for another type.
    BaseObj* newLink(int type, BaseObj* source, int sourceAnchor, BaseObj* target, int targetAnchor,
                     const char* name);
    // Hands an existing item to its list; 0 for a type without one.
    int addItem(BaseObj* item);
    // Takes a note, in the open group.
    void addLabel(BaseObj* note);
    // Forgets and deletes the item (MKEEP: takes it out alive); an entry or exit point leaves
    // its node.
    void delItem(BaseObj* item, int mode = MDELETE);
    // The item of the type with the name in the folder.
    BaseObj* find(int type, const char* name, const char* folder);
    // The items (selected items) of the type; kAnyType every list and the notes.
    int count(int type);
    int countSelected(int type);
    // countSelected(kAnyType) > 1, stopping at the second selected item.
    bool severalSelected();
    // Empties every list without deleting the items and returns to the top level.
    void removeAll();
    // Moves the items of the filter, reporting them to the grid.
    void translateItems(int dx, int dy, int filter);
    // 0 when a selected item is not complete.
    int checkSelected();
    // The mean position of the nodes (kAnyType every one, kSelectedOnly the selected ones)
    // into x and y; the number of nodes, 0 leaving x and y alone.
    int getCentre(int* x, int* y, int filter);
    // Reconnects the items of the top level among themselves.
    void relink();
    // Makes the logic the owner of its items.
    void adoptItems(int mode);
    // Makes this logic a deep copy of source, its icon 10 right and below.
    void copyFrom(LogkRep* source);

    // The logic file ("<dir>/<base>.lgk" of a path with a folder, else in the data folder's
    // shared folder). Export asks before replacing a file; 0 when declined or not written.
    int exportFile(const char* fileName);
    // Reads the file into a new logic and takes it over only when all of it was read; a name
    // another logic of list carries is replaced by the list's proposal; new ids. 0 with the
    // logic unchanged when the file cannot be read, is of another kind or of a newer version.
    int importFile(const char* fileName, LogkList* list);

    // The open-group path.
    // Enters the group; none, or a group without name, returns to the top level.
    void openGroup(BaseObj* group);
    void openGroupByName(const char* text);
    // Closes |levels| levels (kAnyType every one); the group then open.
    GroupRep* groupUp(int levels);
    // The open names joined by "::".
    void makeGroupPath();
    // The first depth + delta open names joined by "::" (pool text), "" below one.
    char* groupPath(int delta);
    // Every open name joined by "::" (pool text).
    char* displayPath();
    GroupRep* getOpenGroup();
    // Whether the item lies at the open level.
    int isInOpenGroup(const BaseObj* item);
    // The items at the open level (kAnyType every item), in name order, in the logic's own
    // list that the next call overwrites.
    GfxObjList* getVisible(int filter);
    GfxObjList* getObjList(int type, int filter);
    // Rebuilds the members of the groups from the items' folders.
    void fillGroups();
    // The groups by depth, equal depths keeping their order.
    void sortGroups();
    void relinkGroups();
    // The path, null at the top level.
    const char* openGroupPath() const;
    // Files a new item in the open group and makes it one of the group's members.
    void placeInOpenGroup(BaseObj* item);
    int depth() const { return groupStack.nbElem(); }

    TaskList tasks;
    StateList states;
    ActnList actions;
    LinkList links;
    SyncList synchros;
    ChoiceList choices;
    SplitList splitters;
    DelayList delays;
    WatchList watchers;
    GroupList groups;
    GfxObjList labels{"LogkRep::labels"};  // owned
    ReactRep reaction;
    int32_t disabled = 0;
    int32_t iconX = 100;
    int32_t iconY = 100;
    int32_t reserved = 0;
    int32_t clearing = 0;  // set while the lists are emptied
    std::optional<std::string> path;  // none at the top level
    std::unique_ptr<UsrInterface> interface;
    FArray<char> groupStack{"LogkRep::groupStack"};  // the open names, outermost first
    GfxObjList tmpList{"LogkRep::tmp_list"};
    // The items and notes in their drawing order, filed by where they are drawn; a move the
    // grid cannot see (not through translateItems) is reported to it.
    ItemGrid itemGrid{drawnLists()};

private:
    // The lists in their drawing order.
    std::vector<GfxObjList*> drawnLists();
    // Hands an item code to the lists of the letters, in their order.
    void generateItems(FILE* out, int code, const char* order);
    // The logic's own class: its declaration and its methods.
    void writeDeclaration(FILE* out);
    void writeMethods(FILE* out);
    // The setUserCode() lines of the behaviours that use the logic.
    void writeUserCodeBlocks(FILE* out);

    // While it lives, find answers from an index of the names of every item list: for
    // resolving the names read from a file, when no item is added, removed or renamed.
    class NamesIndexed {
    public:
        explicit NamesIndexed(LogkRep& logic);
        ~NamesIndexed();
        NamesIndexed(const NamesIndexed&) = delete;
        NamesIndexed& operator=(const NamesIndexed&) = delete;

    private:
        LogkRep& logic_;
    };

    // The list of a letter, the item list of a letter or of a type id; null for none.
    GfxObjList* listOf(char letter);
    ItemList* itemListOf(char letter);
    ItemList* itemListOfType(int type);
    // The lists a run-time record of the type concerns.
    const char* recordLists(int type) const;
    void deleteLabels();
    int loadLabels(FILE* file, int version);
    // Empties this logic and moves the items, notes, reaction and fields of other into it.
    void takeOver(LogkRep* other);
};
