/*
 * Implements a group box that gathers items of a logic, and the list of such groups. Membership is
 * kept twice, as pointers in the group and as the folder text of each member, which equals the
 * group's path; renaming or refiling a group therefore rewrites its members' folders. A record
 * names members by type and name only: load parks them as pending, and resetModified later finds
 * the items through the logic. Groups may hold groups, so searches, owners, folders and errors
 * pass down through nested ones.
 */
#include "model/behaviour/GroupRep.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/UniqueId.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "launch/RuntimeMsg.h"
#include "map/TextRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/StateNodeLook.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kRed = 0x0000FF;
constexpr int kShadowBrush = 0xBBBBBB;
constexpr int kShadowPen = 0xCCCCCC;
constexpr int kReentrantMark = 0x000080;
constexpr int kShadowShift = 5;
constexpr int kNameInset = 5;
constexpr int kMarkTop = 3;
// Longest member name a line may give and still match an item.
constexpr std::size_t kMemberNameMax = 79;

// The folder one level up: the text before the last "::", empty without one.
std::string folderAbove(const char* folder)
{
    // "A::B::C" gives "A::B" and "A" gives the empty text, which stands for the top level.
    const std::string text = folder ? folder : "";
    const std::size_t cut = text.rfind("::");
    return cut == std::string::npos ? std::string() : text.substr(0, cut);
}

// The text after the last ':'.
const char* lastName(const char* path)
{
    const char* cut = std::strrchr(path, ':');
    return cut ? cut + 1 : path;
}

// "type\tname" into the member; 0 when the line does not hold both.
int parseMemberLine(const std::string& line, GroupTmp& member)
{
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos)
        return 0;
    char* end = nullptr;
    const long type = std::strtol(line.c_str(), &end, 10);
    // The number has to end exactly at the tab, so "12x" before it is refused, while "12" and
    // "Init" around a tab give type 12 and name "Init". The range test matters where long is wider
    // than 32 bits.
    if (end != line.c_str() + tab || type < INT32_MIN || type > INT32_MAX)
        return 0;
    member.type = static_cast<int32_t>(type);
    member.name = line.substr(tab + 1);
    return 1;
}

// One list serves all groups: the result of getAll holds only until the next call on any group, so
// such calls must not be nested.
GfxObjList allOfType{"groups"};

std::vector<GroupRep*> groupsOf(const GfxObjList& list)
{
    // Collecting the groups first lets callers change the list while they walk the result.
    std::vector<GroupRep*> groups;
    for (BaseObj* item : list)
        if (auto* group = dynamic_cast<GroupRep*>(item))
            groups.push_back(group);
    return groups;
}

}  // namespace

int folderDepth(const char* folder)
{
    if (!folder || !*folder)
        return 0;
    int colons = 0;
    for (const char* c = folder; *c; ++c)
        colons += *c == ':';
    // Two colons make one separator: "A::B" has depth 2/2 + 1 = 2, "A" has 1 and the empty folder
    // 0.
    return colons / 2 + 1;
}

GroupRep::GroupRep(int px, int py, const char* text) : StateObj(kType, px, py, text)
{
    exitLink->setExitAnchor(ArrowRep::kBottomCentre);
    // A new group's exit starts as done, not connected, so leadsOut is already true for it.
    exitLink->atEnd = ArrowRep::kDone;
    exitLink->immediate = 0;
    colour = kColour;
}

GroupRep::GroupRep(const GroupRep& source) : StateObj(kType, 0, 0, nullptr)
{
    copyFrom(source);
}

GroupRep::~GroupRep()
{
    // The logic is told to drop its pointers to the group before they dangle.
    if (ownerLogic)
        ownerLogic->forget(this);
}

LogkRep* GroupRep::logic() const
{
    // Null without an owner or with an owner of another kind; the callers test for it.
    return dynamic_cast<LogkRep*>(ownerLogic);
}

void GroupRep::copyFrom(const GroupRep& source)
{
    auto& from = const_cast<GroupRep&>(source);
    from.copyStateTo(this);
    reentrant = source.reentrant;
    id = -1;
    members.clear();
    pending.clear();
    // Taken after copyStateTo, so the members are filed under the path of the copy.
    const std::string path = getPath();
    for (BaseObj* member : from.members) {
        // A delay owned by an action is skipped here because the cloned action brings its own,
        // added below; cloning both would double it.
        if (auto* delay = dynamic_cast<DelayRep*>(member); delay && delay->ownedByAction)
            continue;
        auto* copy = static_cast<BaseObj*>(member->clone());
        copy->setFolder(path.c_str());
        members.add(copy);
        if (auto* action = dynamic_cast<ActnRep*>(copy); action && action->delay) {
            action->delay->setFolder(path.c_str());
            members.add(action->delay);
        }
    }
    // Done once all copies are in, so that links between members are looked up among the copies
    // and not the source's items.
    relinkMemberLinks();
}

void GroupRep::setReentrant(int flag)
{
    reentrant = flag;
    // Only the default colour changes, so a colour chosen by hand survives; clearing the flag
    // leaves the colour as it is.
    if (flag && colour == kColour)
        colour = kReentrantColour;
}

std::string GroupRep::getPath() const
{
    // This is the folder text the direct members carry: group B in folder "A" gives "A::B", at the
    // top level just "B".
    return folder && *folder ? std::string(folder) + "::" + name : std::string(name);
}

GfxObjList* GroupRep::getAll(int filter)
{
    // Holds direct members only; those of nested groups are not gathered.
    allOfType.clear();
    for (BaseObj* member : members)
        if (filter == kAnyType || member->type == filter)
            allOfType.add(member);
    return &allOfType;
}

BaseObj* GroupRep::findInside(int filter, const char* text, const char* inFolder)
{
    for (BaseObj* member : members) {
        // Type, name and folder all have to match, since equal names may occur in different
        // folders. Nested groups are searched depth first.
        if (member->type == filter && std::strcmp(member->name, text) == 0 && member->inFolder(inFolder))
            return member;
        if (auto* group = dynamic_cast<GroupRep*>(member))
            if (BaseObj* found = group->findInside(filter, text, inFolder))
                return found;
    }
    return nullptr;
}

void GroupRep::purgeMembers()
{
    const std::string path = getPath();
    // Runs backwards so that a removal does not shift the entries still to be visited.
    for (int i = members.nbElem() - 1; i >= 0; --i)
        if (!members[i] || !members[i]->inFolder(path.c_str()))
            members.removeAt(i, MKEEP);
}

void GroupRep::sortMembers()
{
    int i = 0;
    while (i < members.nbElem() - 1) {
        if (std::strcmp(members[i]->name, members[i + 1]->name) > 0) {
            members.swap(i, i + 1);
            // A swap may upset the pair before it, hence the step back. For b, c, a the swap at 1
            // gives b, a, c, and the return to 0 gives a, b, c. Equal names are not swapped, which
            // keeps their order and lets the loop end.
            i = std::max(0, i - 2);
        } else {
            ++i;
        }
    }
}

void GroupRep::setOwner(BaseObj* owner, int filter)
{
    // Any other filter changes the owner of the group alone and leaves its members untouched.
    if (filter == kAnyType)
        for (BaseObj* member : members) {
            if (auto* group = dynamic_cast<GroupRep*>(member))
                group->setOwner(owner, kAnyType);
            else
                member->setOwnerLogic(owner);
        }
    setOwnerLogic(owner);
}

void GroupRep::relinkMembers()
{
    LogkRep* home = logic();
    if (!home)
        return;
    // Paired with groupUp below: a nested group opens and leaves in the same way, so openGroupPath
    // is this group's again for the next member.
    home->openGroup(this);
    GfxObjList filed("GroupRep::relinkMembers");
    // The loop walks a copy, so changes that filing makes to members cannot disturb it.
    filed.addArray(members, MULTIPLE);
    for (BaseObj* member : filed) {
        member->setFolder(home->openGroupPath());
        home->addItem(member);
        if (auto* group = dynamic_cast<GroupRep*>(member))
            group->relinkMembers();
    }
    filed.clear();
    home->groupUp(1);
}

void GroupRep::relinkMemberLinks()
{
    for (BaseObj* member : members)
        member->relink(&members);
}

int GroupRep::leadsOut() const
{
    return exit != nullptr || (exitLink && exitLink->atEnd != ArrowRep::kConnected);
}

int GroupRep::isClosed()
{
    // The group counts as open only when nothing leads in and its exit link is missing, or is of
    // the connected kind without a target.
    if (entry || ItemList::hasInput(this))
        return 1;
    return exitLink && (exitLink->atEnd != ArrowRep::kConnected || exitLink->target);
}

GroupRep* GroupRep::enclosing(const char* folderText) const
{
    LogkRep* home = logic();
    if (!home || !folderText || !*folderText)
        return nullptr;
    // For the folder "A::B" this looks for the group B filed in "A". Given a group's own folder it
    // yields the parent, and null at the top level.
    const std::string above = folderAbove(folderText);
    return dynamic_cast<GroupRep*>(home->find(kType, lastName(folderText), above.c_str()));
}

void GroupRep::adoptSelected()
{
    LogkRep* home = logic();
    if (!home)
        return;
    GroupRep* outer = enclosing(folder);
    for (BaseObj* item : *home->getVisible(kAnyType)) {
        if (item == this || item->selected < 1)
            continue;
        // Such a delay follows its action below, selected or not, so the two end up in the same
        // group.
        if (auto* delay = dynamic_cast<DelayRep*>(item); delay && delay->ownedByAction)
            continue;
        // Leaving the outer group first keeps an item from being listed in two groups at once.
        if (outer)
            outer->members.delItem(item, MKEEP, 0);
        members.add(item);
        if (auto* action = dynamic_cast<ActnRep*>(item); action && action->delay) {
            if (outer)
                outer->members.delItem(action->delay, MKEEP, 0);
            members.add(action->delay);
        }
    }
    // Renaming to the same name is done for its side effect: it files the new members under this
    // group's path.
    rename(name, 0);
    // Only now, as the loop above picks items by their selection.
    home->unselect();
    select(1);
    sortMembers();
}

int GroupRep::ungroup()
{
    LogkRep* home = logic();
    if (!home)
        return 0;
    GroupRep* outer = enclosing(folder);
    for (BaseObj* member : members) {
        const std::string above = folderAbove(member->folder);
        // Settled before the member moves up, since its name may already be in use there for its
        // type.
        const std::string candidate = freeNameIn(home, member, above);
        if (candidate != member->name)
            member->rename(candidate.c_str(), 0);
        member->setFolder(above.c_str());
        if (outer)
            outer->members.add(member);
        member->select(1);
    }
    // Emptied before the group goes, because clear would hand whatever is still in members to the
    // logic for deletion.
    members.clear();
    home->delItem(this);
    return 1;
}

std::string GroupRep::freeNameIn(LogkRep* home, const BaseObj* member, const std::string& folderText) const
{
    auto taken = [&](const std::string& text) {
        const BaseObj* found = home->find(member->type, text.c_str(), folderText.c_str());
        // This group does not count as a clash, as ungroup deletes it: a member bearing the
        // group's own name may keep it.
        return found && found != this;
    };
    if (!taken(member->name))
        return member->name;
    // As the rename stores it.
    auto numbered = [member](long long number) {
        // The test has to use the cleaned form, or a name could pass as free and then collide once
        // stored.
        return std::string(toObjectName((std::string(member->name) + "-" + std::to_string(number)).c_str()));
    };
    std::string candidate;
    if (const int unique = newUniqueId(); unique >= 0)
        candidate = numbered(unique);
    // Without an id, or when the id's name is taken too, the first free number.
    for (long long counter = 1; candidate.empty() || taken(candidate); ++counter)
        candidate = numbered(counter);
    return candidate;
}

void GroupRep::clear()
{
    if (!destroying) {
        LogkRep* home = logic();
        // Each member is taken out before its deletion, and the count is asked again every time,
        // because deleting one may remove others from the list.
        while (members.nbElem() > 0) {
            BaseObj* first = members[0];
            members.removeAt(0, MKEEP);
            if (home)
                home->delItem(first);
        }
    }
    members.clear();
    pending.clear();
    StateObj::clear();
}

void GroupRep::save(FILE* file)
{
    // The member list comes ahead of the flag and the base record, and load reads in this order.
    // Folders are not written, as the group's path supplies them.
    saveNumbers(file, members.nbElem());
    for (BaseObj* member : members)
        saveLine(file, member->type, member->name);
    saveNumbers(file, reentrant);
    StateObj::save(file);
}

int GroupRep::loadMembers(FILE* file)
{
    int32_t count = 0;
    if (!loadCount(file, "the members of a group", count))
        return 0;
    std::vector<GroupTmp> read;
    std::string line;
    for (int i = 0; i < count; ++i) {
        GroupTmp member;
        if (!readWholeLine(file, line) || !parseMemberLine(line, member))
            return readFailure(file, "a member of a group");
        // An overlong name costs only that member: its line has been read, so the next one is
        // still in step.
        if (member.name.size() > kMemberNameMax) {
            guiLogPrintf("%s: the member %d of the group %s is too long to name an item\n",
                         streamPlace(file).c_str(), i + 1, name);
            continue;
        }
        read.push_back(std::move(member));
    }
    // Replaced only when all lines have been read; a broken one leaves the earlier pending list in
    // place.
    pending = std::move(read);
    return 1;
}

int GroupRep::load(FILE* file, int version)
{
    members.clear();
    if (!loadMembers(file))
        return 0;
    // Older records have no flag, and the group then keeps the value it had.
    if (version >= kVersionGroupReentrant && loadNumbers(file, reentrant) != 1)
        return recordBroken(name, "the re-entrant flag of a group");
    return StateObj::load(file, version);
}

void GroupRep::resetModified()
{
    StateObj::resetModified();
    if (LogkRep* home = logic()) {
        // The path needs the name and folder from the base record, and the items have to be in the
        // logic, so names are not resolved during load. A name without a match is dropped.
        const std::string path = getPath();
        for (const GroupTmp& member : pending)
            if (BaseObj* found = home->find(member.type, member.name.c_str(), path.c_str()))
                members.add(found);
    }
    pending.clear();
    // Members whose folder no longer equals the path go before the rest is sorted.
    purgeMembers();
    sortMembers();
}

int GroupRep::rename(const char* text, int check)
{
    std::string cleaned = text ? text : "";
    for (char& c : cleaned)
        if (c == ':')
            c = '_';
    StateObj::rename(cleaned.c_str(), check);
    refileMembers();
    return 1;
}

void GroupRep::setFolder(const char* path)
{
    StateObj::setFolder(path);
    refileMembers();
}

void GroupRep::refileMembers()
{
    const std::string path = getPath();
    // A member that is a group refiles its own members in turn, so one call updates the whole tree
    // below.
    for (BaseObj* member : members)
        member->setFolder(path.c_str());
}

void GroupRep::moveTo(CanvasPoint point)
{
    dragStateNode(this, point);
}

Base* GroupRep::pointedBy(int px, int py, int mode)
{
    return hitStateNode(this, px, py, mode);
}

GroupRep* GroupRep::clone()
{
    return new GroupRep(*this);
}

void GroupRep::draw(Canvas* canvas, int mode)
{
    // For a group the mode is the zoom factor; fractional factors go straight to drawScaled.
    drawScaled(canvas, static_cast<float>(mode));
}

void GroupRep::drawScaled(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    scale = zoom;
    drawScrolled(this, [&] {
        canvas->setPenWidth(highlight > 1 ? 2 : 1);
        // An error in any member, however deeply nested, turns the outline red, except in
        // repository mode.
        const int outline = checkErrors() && !repositoryMode ? kRed : nodeOutline(this);
        canvas->setPenStyle(PenStyle::Solid);
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(kShadowBrush);
        canvas->setPenColor(kShadowPen);
        // The shadow goes first, so the box covers all but a strip 5 units wide to the right and
        // below.
        canvas->rectangle(zoomed(x + kShadowShift, zoom), zoomed(y + kShadowShift, zoom),
                          zoomed(x + width + kShadowShift, zoom), zoomed(y + height + kShadowShift, zoom));
        canvas->setPenColor(outline);
        canvas->setFontColor(outline);
        canvas->setBrushColor(static_cast<int>(colour));
        canvas->rectangle(zoomed(x, zoom), zoomed(y, zoom), zoomed(x + width, zoom), zoomed(y + height, zoom));
        if (zoom >= 1.0f) {
            canvas->setFontStyle(isDisabled() ? FontStrikeOut : FontPlain);
            canvas->textOut(zoomed(x + kNameInset, zoom), zoomed(y + height / 2, zoom), name);
            if (reentrant) {
                canvas->setFontColor(kReentrantMark);
                canvas->textOut(zoomed(x + kNameInset, zoom), zoomed(y + kMarkTop, zoom), "//");
            }
        }
        drawStateMarks(canvas, this, zoom);
        drawStateParts(canvas, this, zoom);
    });
}

void GroupRep::forget(Base* object)
{
    // Removes the pointer without deleting the object.
    members.delItem(static_cast<BaseObj*>(object), MKEEP, 0);
    StateObj::forget(object);
}

const char* GroupRep::checkErrors()
{
    // Answers the first message found, and null for an empty group; nested groups pass on those of
    // their members.
    for (BaseObj* member : members)
        if (const char* message = member->checkErrors())
            return message;
    return nullptr;
}

const char* GroupRep::defaultCondition()
{
    // The empty text stands in for a missing logic, as a null pointer must not be appended to a
    // std::string.
    const char* logicName = ownerLogic ? ownerLogic->name : "";
    const std::string text = std::string("// Declare here all your group methods\n// Do not forget to write Group|")
                             + logicName + "_Grp_" + strScopedName(folder, name) + "::method(...\n\n";
    return strGetCopy(text.c_str());
}

const char* GroupRep::defaultLocalData()
{
    return strGetCopy("// Declare here your group data and methods\n\n// Methods section:\npublic:\n\nprotected:\n\n"
                      "private:\n\n\n// Data section:\npublic:\n\nprotected:\n\nprivate:\n\n");
}

void GroupRep::unselect()
{
    // Clears the members' selection and leaves the group's own as it is.
    for (BaseObj* member : members)
        member->select(0);
}

int GroupRep::rtLeave(const RuntimeMsg* record)
{
    // Asked before the base class handles the record, so its changes cannot affect the answer.
    // Members fade only when the record names this group.
    const int matched = isNamedBy(record);
    const int value = StateObj::rtLeave(record);
    if (matched)
        for (BaseObj* member : members)
            member->fade();
    return value;
}

int GroupRep::isResizeHandle(int handle)
{
    return isCornerHandle(handle);
}

GroupRep* GroupList::find(const char* text, const char* inFolder)
{
    if (!text)
        return nullptr;
    // A path is cut to its last name, so "A::B" looks for B in inFolder and not in "A"; findByPath
    // is the one that uses the folder part.
    return dynamic_cast<GroupRep*>(ItemList::find(std::strstr(text, "::") ? lastName(text) : text, inFolder));
}

GroupRep* GroupList::findByPath(const char* path)
{
    if (!path || !*path)
        return nullptr;
    // "A::B" becomes the name B in folder "A", while plain "B" is looked for at the top level.
    const std::string above = std::strchr(path, ':') ? folderAbove(path) : std::string();
    return find(lastName(path), above.c_str());
}

BaseObj* GroupList::add(BaseObj* item)
{
    // A second add of the same item changes nothing and still returns it.
    if (!item || items.hasElem(item))
        return item;
    return ItemList::add(item);
}

void GroupList::setOwner(BaseObj* owner, int filter)
{
    for (GroupRep* group : groupsOf(items))
        group->setOwner(owner, filter);
}

void GroupList::purgeMembers()
{
    for (GroupRep* group : groupsOf(items))
        group->purgeMembers();
}

void GroupList::clearMembers()
{
    for (GroupRep* group : groupsOf(items))
        group->clearMembers();
}

void GroupList::copyTo(GroupList* other)
{
    other->clean();
    const std::vector<GroupRep*> groups = groupsOf(items);
    // Cloning a top-level group copies its nested groups too, so only depth 0 is cloned here.
    for (GroupRep* group : groups)
        if (group->getDepth() == 0)
            other->items.add(group->clone());
    const std::vector<GroupRep*> topLevel = groupsOf(other->items);
    for (GroupRep* group : groups) {
        if (group->getDepth() == 0)
            continue;
        // Nested groups are looked up inside the clones instead of being cloned again. With A and
        // A::B, the list gets the very B that the copy of A holds, so the list and the member
        // pointers agree.
        for (GroupRep* copy : topLevel)
            if (BaseObj* found = copy->findInside(GroupRep::kType, group->name, group->folder)) {
                other->items.add(found);
                break;
            }
    }
}

void GroupList::clean()
{
    // Comes before the base class removes the groups, since a group that is cleared with members
    // would have the logic delete them.
    clearMembers();
    ItemList::clean();
}

int GroupList::isComplete(BaseObj* item)
{
    auto* group = dynamic_cast<GroupRep*>(item);
    // Items that are not groups always count as complete.
    return !group || group->isClosed();
}
