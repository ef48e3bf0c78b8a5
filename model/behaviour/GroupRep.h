#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database/StateObj.h"
#include "model/behaviour/ItemList.h"

class LogkRep;

// The number of levels of a folder: 0 for none or "", else the count of "::" plus 1.
int folderDepth(const char* folder);

// A member of a group read from a file, resolved once the whole logic is read.
struct GroupTmp {
    int32_t type = 0;
    std::string name;
};

// The compound node of a logic: a box standing for the items filed in its path (its folder,
// "::" and its name). It does not own its members, but clearing it deletes them from the logic.
class GroupRep final : public StateObj {
public:
    static constexpr int kType = 7;
    static constexpr uint32_t kColour = 0xC0C0C0;
    static constexpr uint32_t kReentrantColour = 0x99FFFF;

    // An 80 by 40 box centred on (x, y), its exit link leaving the bottom centre, done.
    GroupRep(int x = 0, int y = 0, const char* name = nullptr);
    // A deep copy: clones of the members, sub-groups with their own members.
    GroupRep(const GroupRep& source);
    GroupRep& operator=(const GroupRep&) = delete;
    ~GroupRep() override;

    using StateObj::setOwner;

    // Deletes the members from the logic, then the exit link and the points.
    void clear() override;
    // The member lines, the re-entrant flag, then the node record.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // A ':' of the name becomes '_' (a path splits at its last ':'); the members, sub-groups
    // included, are filed in the new path.
    int rename(const char* text, int check) override;
    // The body or the grabbed corner; pointer in zoomed pixels.
    void moveTo(CanvasPoint point) override;
    // The node, else a corner, else the box.
    Base* pointedBy(int x, int y, int mode) override;
    GroupRep* clone() override;
    // The mode is the zoom.
    void draw(Canvas* canvas, int mode) override;
    // Resolves the pending members in the group's path.
    void resetModified() override;
    void forget(Base* object) override;
    // The first error of a member.
    const char* checkErrors() override;
    // The class (1), its copy constructor, init(), methods and copyTo() (3).
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    // The members with entry points first, then those of each kind in turn, each once.
    void writeMembers(std::ostream& out);
    // The members of the type not written yet.
    void writeMembersOfType(std::ostream& out, int memberType);
    int kindOperation() override { return 0; }
    // The members follow into the group's new path.
    void setFolder(const char* path) override;
    const char* defaultCondition() override;
    const char* defaultLocalData() override;
    // Unselects the members.
    void unselect() override;
    // A matched record fades the members one step.
    int rtLeave(const RuntimeMsg* record) override;

    void drawScaled(Canvas* canvas, float zoom);
    // Corners 1, 3, 5 and 7.
    static int isResizeHandle(int handle);
    // The box, the points, the exit link and the re-entrant flag of source, clones of its
    // members in this group's path; id -1.
    void copyFrom(const GroupRep& source);
    // Only the default colour turns into the re-entrant one.
    void setReentrant(int flag);

    // The path of the level the group opens: its folder, "::" and its name.
    std::string getPath() const;
    int getDepth() const { return folderDepth(folder); }
    // The members of the type (kAnyType all), once each, in a list the next call overwrites.
    GfxObjList* getAll(int type);
    // The member of the type and name in the folder, sub-groups searched depth first.
    BaseObj* findInside(int type, const char* name, const char* folder);
    // Drops the members that are none or not filed in the group's path.
    void purgeMembers();
    void sortMembers();
    void clearMembers() { members.clear(); }
    // The logic owns the group, and with kAnyType first its members, sub-groups likewise.
    void setOwner(BaseObj* logic, int filter);
    // Opens the group in its logic, hands every member to the logic's lists (a sub-group with
    // its own members), then closes it.
    void relinkMembers();
    // Reconnects the members among themselves.
    void relinkMemberLinks();
    int leadsOut() const;
    // An entry point or something leading in, else an exit link that ends or has a target.
    int isClosed();
    // Takes the logic's selected items from the enclosing group into this one.
    void adoptSelected();
    // Hands the members to the enclosing level, renaming those whose name is taken there, and
    // deletes the group from the logic.
    int ungroup();

    GfxObjList members{"GroupRep::members"};  // not owned
    std::vector<GroupTmp> pending;
    int32_t reentrant = 0;

private:
    LogkRep* logic() const;
    // The group that encloses the folder, in the logic; none at the top level.
    GroupRep* enclosing(const char* folderText) const;
    // The member's name when no other item of its kind in the folder carries it, else
    // "<name>-<new id>", else "<name>-<n>" with the first free n.
    std::string freeNameIn(LogkRep* home, const BaseObj* member, const std::string& folderText) const;
    void refileMembers();
    int loadMembers(FILE* file);
    void putExitEndBelow();
};

class GroupList final : public ItemList {
public:
    GroupList() : ItemList("GroupList", makeItem<GroupRep>) {}
    ~GroupList() override { clean(); }

    // The group classes (1), group_tbl (26), createGroup (2), bodies (3); point codes to the
    // points.
    void generate(FILE* out, int code, LogkRep* logic) override;

    // The text after the last ':' of the name, filed in the folder.
    GroupRep* find(const char* name, const char* folder) override;
    // The group that opens the level of the path: named after the last ':', filed in the path
    // without its last "::name".
    GroupRep* findByPath(const char* path);
    // Nothing when the group is in the list already.
    BaseObj* add(BaseObj* item) override;
    void setOwner(BaseObj* logic, int filter);
    void purgeMembers();
    // Empties the members of every group.
    void clearMembers();
    // Fills other, emptied first, with deep copies of the top-level groups, then lists the
    // nested copies after them.
    void copyTo(GroupList* other);
    // Empties the members, then deletes the groups.
    void clean();

protected:
    int isComplete(BaseObj* item) override;
    int clearsOnClean() const override { return 0; }
};
