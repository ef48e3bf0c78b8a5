#pragma once

#include <cstdio>
#include <string>

#include "database/BaseList.h"
#include "database/BaseObj.h"
#include "database/FolderMgr.h"
#include "database/GfxObjList.h"

class Base;
class Canvas;
class LogkRep;

// The logics of a database: it owns them, keeps their names unique and sorted, lays out,
// draws, hit-tests and moves their icons in the view of all logics, and writes each logic to
// its own "<name>.lgk" beside the catalog (inline for templates).
class LogkList : public BaseList {
public:
    LogkList();
    ~LogkList() override;

    // The logic with exactly the name; the folder does not count.
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &members; }

    const char* what() const { return "the logics"; }
    // Clears and deletes every logic and empties the folders.
    void clear();
    // The first answer of the logics, which search their items.
    BaseObj* findById(int type, int id);
    LogkRep* findLogicById(int id);
    // The logic's own name when free, else the list's next free one, else "Logk_<id>", else
    // "<name>_<id>" (pool text).
    const char* newName(LogkRep* logic);
    // A new id when it has none, a free name, added once, sorted by name.
    LogkRep* addLogic(LogkRep* logic);
    // A logic 100 below the lowest icon (at 150 in an empty list), added.
    LogkRep* newLogic(const char* name);
    // BaseList::renameMember.
    int rename(const char* oldName, const char* newName);
    // Removes every database reference to the logic and deletes it; MKEEP takes it out alive.
    void delLogic(BaseObj* logic, int mode = MDELETE);

    // The count, then per logic its name with its own file in folder, or its record inline
    // without folder. A logic whose file cannot be written is reported in the save's info.
    void save(FILE* file, const char* folder);
    // Replaces the logics with the section's; 0 when a record or an own file breaks off.
    int load(FILE* file, int version, const char* folder);
    // Every logic reset, then sorted by name.
    void resetModified();
    void relink();
    const char* checkErrors();
    const char* checkWarnings();
    void fillGroups();
    // The logics' passes 0, 1 and 3; pass 2 is framed by logic_tbl, with a row for every
    // logic, and createLogic, which makes the enabled ones.
    void generate(FILE* out, int pass);
    void unselectAll() { members.unselectAll(); }
    void newIds() { members.newIds(); }
    void updateMap() {}

    // The icons in rows by name, within the diagram pane's width less 100.
    void arrangeIcons();
    // The view of all logics, shifted by the view's scroll offset; "Empty" without logics.
    void draw(Canvas* canvas);
    // The last logic whose icon, widened by 5, holds the point strictly, else a folder; without
    // a hit every logic is unselected unless mode only tests (1118).
    Base* pointedBy(int x, int y, int mode);
    // Selects the logics whose widened icon lies strictly inside; returns how many.
    int selectInRect(int x1, int y1, int x2, int y2);
    // Moves the selected icons and folders; returns how many logics moved.
    int translate(int dx, int dy);

    // The size of the logic icon; 0 while it cannot be read.
    static int iconWidth();
    static int iconHeight();

    FolderMgr folders{"Logics"};
    GfxObjList members{"LogkList"};  // owned

private:
    // Reads the logic from its own file. A missing file leaves it empty under the catalog's
    // name; false when the file breaks off (logged).
    bool loadOwnFile(LogkRep* logic, const char* name, const char* folder);
    // Names of logics whose file exists but could not be opened on load: saving must not
    // replace those files with empty logics.
    KArray<BaseObj> unreadFiles{"LogkList::unreadFiles"};
    std::string emptyLogics_;  // of the load under way, for its warning
};
