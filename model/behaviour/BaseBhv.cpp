/*
 * Implements a behaviour attached to an entity: its grouping, its file record, its tie to a
 * database definition and the marks it shows during a simulation run. Reading goes in stages: load
 * keeps the definition as a name and the members and parent as ids, link then looks up the
 * definition and connects the exit arrow, and relinkIds turns the ids into pointers through the
 * entity. Grouping is stored on both sides, in the group's list and in the member's parentGroup,
 * so a change must keep the two in step. During a run, followRun and commanded maintain the
 * running flag and the held records, from which markRun can rebuild the highlights.
 */
#include "model/behaviour/BaseBhv.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "launch/WarnBox.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/PointRep.h"
#include "model/entities/EntRep.h"

namespace {

constexpr int kRunWaiting = 7;
// The type ids of the records a logic or a knowledge writes about itself.
constexpr int kLogicRecord = 1;
constexpr int kKnowledgeRecord = 28;

// Stops at zero, so a leave record without a matching enter cannot drive a highlight negative.
void countDown(int16_t& counter)
{
    if (counter > 0)
        --counter;
}

bool named(const Root* object, const char* text)
{
    return std::strcmp(object->name, text) == 0;
}

// The library components whose names changed, as an older file names them.
std::string currentComponentName(std::string text, int version)
{
    if (version < kVersionOrbitComponentNames) {
        if (text == "Orbit_SGP4")
            text = "pSGP4";
        if (text == "SGP4")
            text = "pSGP4";
    }
    // Each rename depends on its own version test, and none yields a name that another one looks
    // for, so their order does not matter.
    if (version < kVersionTwoBodyName && text == "pJ2")
        text = "pTwoBody";
    return text;
}

// The innermost living index, or null, in which case names are looked up in the database lists
// themselves.
const DefinitionIndex* livingIndex = nullptr;

// The definition of the kind named text in the database; none when the kind's list is empty.
BaseObj* definitionNamed(int kind, const char* text)
{
    // Models are not indexed, so they go to the database list even while an index lives.
    const bool indexed = kind == BaseBhv::kLogicKind || kind == BaseBhv::kKnowledgeKind;
    if (indexed && livingIndex)
        return livingIndex->find(kind, text);
    Database& db = database();
    switch (kind) {
    case BaseBhv::kLogicKind:
        return db.logics.members.nbElem() ? db.logics.find(text, nullptr) : nullptr;
    case BaseBhv::kKnowledgeKind:
        return db.knowledges.members.nbElem() ? db.knowledges.find(text, nullptr) : nullptr;
    case BaseBhv::kModelKind:
        return db.models.members.nbElem() ? db.models.find(kAnyType, text) : nullptr;
    default:
        return nullptr;
    }
}

} // namespace

// Remembers the index living before it in outer_, so that indexes can nest. The maps hold plain
// pointers into the database lists.
DefinitionIndex::DefinitionIndex() : outer_(livingIndex)
{
    Database& db = database();
    // The first of equal names, as the lists' finds answer.
    for (BaseObj* logic : db.logics.members)
        logics_.try_emplace(logic->name, logic);
    // An entry of another type is skipped, so it is not found itself and does not hide a knowledge
    // of the same name further down the list.
    for (BaseObj* knowledge : db.knowledges.members)
        if (knowledge->type == KnowRep::kType)
            knowledges_.try_emplace(knowledge->name, knowledge);
    livingIndex = this;
}

// Reinstates the index that was living when this one was made, which requires nested indexes to be
// destroyed in the reverse order of their making.
DefinitionIndex::~DefinitionIndex()
{
    livingIndex = outer_;
}

BaseObj* DefinitionIndex::find(int kind, const char* name) const
{
    // Any kind other than a logic is looked up among the knowledges; definitionNamed passes in
    // just these two kinds.
    const auto& names = kind == BaseBhv::kLogicKind ? logics_ : knowledges_;
    const auto found = names.find(name);
    return found == names.end() ? nullptr : found->second;
}

BaseBhv::BaseBhv() : StateObj(kType, 0, 0, "")
{
    // The reaction points back at its behaviour; load and copyBhvTo set this again after they fill
    // the reaction.
    reaction.owner = this;
}

BaseBhv::BaseBhv(int typeId, EntRep* owningEntity) : StateObj(typeId, 200, 200, ""), entity(owningEntity)
{
    reaction.owner = this;
}

BaseBhv::~BaseBhv()
{
    // From here on clear leaves groups and members alone, and a group clearing its own members no
    // longer asks the entity to delete this one.
    destroying = 1;
}

void BaseBhv::clear()
{
    if (!destroying) {
        if (parentGroup)
            parentGroup->removeMember(this);
        // Takes the first member until none is left, because removeMember shortens the list in
        // each round. The member is off the list before the entity deletes it, so its own clear
        // finds no group to leave. Without an entity the members are detached but not deleted.
        while (members && members->nbElem() > 0) {
            BaseBhv* member = (*members)[0];
            removeMember(member);
            if (!member->destroying && entity)
                entity->removeBhv(member, MDELETE);
        }
        members.reset();
        definition = nullptr;
        dropPending();
        monitorRecords.clear();
    }
    StateObj::clear();
    // Also done while destroying, when the parent's list is not touched and just this pointer is
    // dropped.
    parentGroup = nullptr;
}

// Drops both things link can search by, the name read from the file and the flag to use the
// behaviour's own name.
void BaseBhv::dropPending()
{
    pendingDefinition_.clear();
    definitionByOwnName_ = false;
}

// Just the list and the unresolved ids go: the members themselves are not deleted, and their
// parentGroup stays as it was.
void BaseBhv::dropMembers()
{
    members.reset();
    pendingMembers_.clear();
    pendingParent_ = 0;
}

// The order of the fields is the file format: load reads them back in the same sequence, so a
// change here needs its counterpart there.
void BaseBhv::save(FILE* file)
{
    StateObj::save(file);
    reaction.save(file);
    // Ids not yet resolved take precedence over the list, so a behaviour saved between load and
    // relinkIds keeps its members.
    if (!pendingMembers_.empty()) {
        saveNumbers(file, static_cast<int32_t>(pendingMembers_.size()));
        for (const PendingMember& member : pendingMembers_)
            saveLine(file, member.id, member.name.c_str());
    } else {
        saveNumbers(file, members ? members->nbElem() : 0);
        if (members)
            for (BaseBhv* member : *members)
                saveLine(file, member->id, member->name);
    }
    // Id 0 stands for no parent; an unresolved parent id is written back as it was read.
    saveNumbers(file, parentGroup ? parentGroup->id : pendingParent_);
    if (definition) {
        saveLine(file, definition->name);
        saveNumbers(file, definition->type);
    } else if (!pendingDefinition_.empty()) {
        // Written back as read, so that a definition missing now is still named next time.
        saveLine(file, pendingDefinition_.c_str());
        saveNumbers(file, definitionType);
    } else {
        // No type line follows NULL, and loadDefinition stops after this word accordingly.
        std::fputs("NULL\n", file);
    }
    saveNumbers(file, disabled, inactiveAtStart);
}

// Clears this object's side of the links only; a group that lists this behaviour is not told.
void BaseBhv::dropLinks()
{
    dropMembers();
    dropPending();
    definition = nullptr;
    parentGroup = nullptr;
}

int BaseBhv::load(FILE* file, int version)
{
    // Links left from earlier use go first, so that a second read into the same object cannot mix
    // them with the new ids.
    dropLinks();
    if (!StateObj::load(file, version) || !reaction.load(file, version))
        return 0;
    reaction.owner = this;
    if (!loadMembers(file))
        return 0;
    if (loadNumbers(file, pendingParent_) != 1)
        return readFailure(file, "the parent group of a behaviour");
    if (!loadDefinition(file, version, true))
        return 0;
    // Older records hold just the disabled flag, so the second flag must be reset here rather than
    // keep an earlier value.
    inactiveAtStart = 0;
    if (version >= kVersionInactiveAtStart ? loadNumbers(file, disabled, inactiveAtStart) != 2
                                           : loadNumbers(file, disabled) != 1)
        return readFailure(file, "the disabled flags of a behaviour");
    return 1;
}

int BaseBhv::loadMembers(FILE* file)
{
    int32_t count = 0;
    if (!loadCount(file, "behaviour members", count))
        return 0;
    // Zero members leaves the list null, so a group saved empty comes back as an ordinary
    // behaviour.
    if (count == 0)
        return 1;
    // Collected in a local list and stored after the last member is read, so a failure halfway
    // leaves no partial member list.
    std::vector<PendingMember> read;
    for (int i = 0; i < count; ++i) {
        PendingMember member{0, {}};
        char word[kNameSize];
        if (loadNumbers(file, member.id) != 1 || !loadName(file, word))
            return readFailure(file, "a member of a behaviour group");
        member.name = word;
        read.push_back(std::move(member));
    }
    // The list is made empty right away: isGroup and folderPath then treat the behaviour as a
    // group before its members are resolved, and relinkIds relies on the list being there.
    members = std::make_unique<KArray<BaseBhv>>("BaseBhv::load");
    pendingMembers_ = std::move(read);
    return 1;
}

int BaseBhv::loadDefinition(FILE* file, int version, bool correctNames)
{
    char word[kNameSize];
    if (!loadName(file, word))
        return readFailure(file, "the definition of a behaviour");
    if (std::strcmp(word, "NULL") == 0) {
        // Tells link to search for a definition that bears the behaviour's own name.
        definitionByOwnName_ = true;
        return 1;
    }
    if (loadNumbers(file, definitionType) != 1)
        return readFailure(file, "the definition type of a behaviour");
    pendingDefinition_ = correctNames ? currentComponentName(word, version) : std::string(word);
    // The behaviour's own name follows this rename as well; for the SGP4 components just the
    // definition's name is changed.
    if (correctNames && version < kVersionTwoBodyName && named(this, "pJ2"))
        rename("pTwoBody", 0);
    return 1;
}

void BaseBhv::select(int n)
{
    StateObj::select(n);
    reaction.select(n);
}

void BaseBhv::forget(Base* object)
{
    if (members)
        for (BaseBhv* member : *members)
            if (static_cast<Base*>(member) == object) {
                removeMember(member);
                // The walk must end here, since removeMember has just changed the list it runs
                // over.
                break;
            }
    StateObj::forget(object);
}

int BaseBhv::findText(const char* search, const char* replacement, int replace, int byName,
                      KArray<Root>* result)
{
    return StateObj::findText(search, replacement, replace, byName, result)
           + reaction.findText(search, replacement, replace, byName, result);
}

void BaseBhv::fade()
{
    StateObj::fade();
    if (definition)
        definition->fade();
}

// Without a second name, a record may concern the entry or exit point, which then lights alone;
// otherwise the behaviour and its group light up. The record's code is returned when a point took
// it, and 0 in the other cases.
int BaseBhv::rtEnter(const RuntimeMsg* record)
{
    if (!named(this, record->name))
        return 0;
    const auto length = static_cast<int16_t>(programPreferences().highlightFade);
    if (!record->secondName[0]) {
        if (record->type == kEntryPoint && entry) {
            entry->highlight = length;
            return record->code;
        }
        if (record->type == kExitPoint && exit) {
            exit->highlight = length;
            // The arrow leaving the exit point lights together with it.
            if (exitLink)
                exitLink->highlight = length;
            return record->code;
        }
    }
    highlight = length;
    waiting = record->code == kRunWaiting;
    if (parentGroup)
        parentGroup->highlight = length;
    return 0;
}

int BaseBhv::rtLeave(const RuntimeMsg* record)
{
    if (!record->secondName[0]) {
        if (record->type == kEntryPoint && entry)
            countDown(entry->highlight);
        if (record->type == kExitPoint && exit)
            countDown(exit->highlight);
    }
    if (named(this, record->name)) {
        // Each leave record takes one step off what rtEnter set: a highlight of 3 reaches 0 after
        // three of them.
        countDown(highlight);
        frozen = 0;
        if (parentGroup)
            countDown(parentGroup->highlight);
    }
    return record->code;
}

// The question climbs through the parent groups, so disabling a group disables all that is nested
// in it while the members keep their own flags.
int BaseBhv::isDisabled()
{
    return disabled || (definition && definition->isDisabled()) || (parentGroup && parentGroup->isDisabled());
}

// ---------------------------------------------------------------------------------------
// Grouping

void BaseBhv::add(BaseBhv* member)
{
    if (!member || member == this)
        return;
    // Leaving the former group first keeps a behaviour from being listed in two groups.
    if (member->parentGroup)
        member->parentGroup->removeMember(member);
    if (!members)
        members = std::make_unique<KArray<BaseBhv>>("BaseBhv::add");
    members->addElem(member, UNIQ);
    member->parentGroup = this;
    // Becoming a group gives up the definition, including one still waiting to be found, so that a
    // later link does not bring it back.
    definition = nullptr;
    dropPending();
    updateFolders();
}

void BaseBhv::removeMember(BaseBhv* member)
{
    if (!member || member == this)
        return;
    // A behaviour that is not on this list keeps its parentGroup, which may name another group.
    if (members && members->hasElem(member)) {
        members->delItem(member, MKEEP, 0);
        member->parentGroup = nullptr;
    }
    // Refreshes this group and the members left in it. The one removed is no longer reached from
    // here, which is why leaveGroup updates its own folders.
    updateFolders();
}

void BaseBhv::makeGroup()
{
    if (members)
        return;
    // An empty list is enough to be a group, since isGroup tests the pointer and not the count.
    members = std::make_unique<KArray<BaseBhv>>("BaseBhv::makeGroup");
    definition = nullptr;
    dropPending();
    updateFolders();
}

void BaseBhv::ungroup()
{
    // The window open on a group edits a group: it closes.
    if (members) {
        if (Form* form = win)
            form->closeForm();
        closeWin();
    }
    // Ends because both branches take the first member off this list; leaveGroup also moves it one
    // level up and renames it if needed.
    while (members && members->nbElem() > 0) {
        BaseBhv* first = (*members)[0];
        // A member filed under another group is only taken off the list.
        if (first->parentGroup != this || !first->leaveGroup())
            removeMember(first);
    }
    members.reset();
    updateFolders();
}

// A null level means the top of the entity's diagram, where just the behaviours of the same kind
// without a parent group count. Without an entity no name is taken there.
int BaseBhv::nameTakenAt(BaseBhv* level, const char* text) const
{
    if (level)
        return level->hasMember(type, text);
    if (GfxObjList* list = siblings())
        for (BaseObj* object : *list) {
            auto* other = dynamic_cast<BaseBhv*>(object);
            if (other && other != this && !other->parentGroup && other->type == type && named(other, text))
                return 1;
        }
    return 0;
}

int BaseBhv::leaveGroup()
{
    if (!parentGroup)
        return 0;
    // Read before the move, because removeMember clears parentGroup.
    BaseBhv* level = parentGroup->parentGroup;
    // A name cut to its field could come round again: the tries are bounded.
    GfxObjList* list = siblings();
    for (int tries = list ? list->nbElem() : 1; tries >= 0 && nameTakenAt(level, name); --tries) {
        char* stem = nullptr;
        char* number = nullptr;
        strSplitNumber(name, &stem, &number);
        if (!stem || !number)
            break;
        // Counts up from the number at the end of the name: stem "burn" with number "2" gives
        // "burn3", and an empty number counts as 1, giving "burn2". The cap at LLONG_MAX - 1 keeps
        // the addition below from overflowing.
        const long long counter = *number ? std::min(std::strtoll(number, nullptr, 10), LLONG_MAX - 1) : 1;
        rename((std::string(stem) + std::to_string(counter + 1)).c_str(), 0);
    }
    parentGroup->removeMember(this);
    if (level)
        level->add(this);
    updateFolders();
    return 1;
}

void BaseBhv::setEntity(EntRep* owningEntity)
{
    entity = owningEntity;
    if (members)
        for (BaseBhv* member : *members)
            member->setEntity(owningEntity);
}

std::string BaseBhv::folderPath() const
{
    // Taken from the chain of parents, not from their folders, which a read has not yet set.
    std::vector<const BaseBhv*> chain;
    // A group starts from itself and a plain behaviour from its parent, so a group's folder
    // includes its own name. With group A holding group B holding x, both B and x get "A:B".
    for (const BaseBhv* at = members ? this : parentGroup; at; at = at->parentGroup) {
        // Meeting a group twice ends the walk, so a loop of parent links cannot run forever.
        if (std::find(chain.begin(), chain.end(), at) != chain.end())
            break;
        chain.push_back(at);
    }
    std::string path;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        if ((*at)->isGroup())
            path += (path.empty() ? "" : ":") + std::string((*at)->name);
    return path;
}

// Goes down the member lists without a guard against loops, so it relies on the groups forming a
// tree; relinkIds refuses links that would break this.
void BaseBhv::updateFolders()
{
    setFolder(folderPath().c_str());
    if (members)
        for (BaseBhv* member : *members)
            member->updateFolders();
}

// Looks at the direct members and not into nested groups. The kind counts too, so a logic and a
// knowledge may share a name.
int BaseBhv::hasMember(int memberType, const char* text) const
{
    if (members)
        for (BaseBhv* member : *members)
            if (member->type == memberType && named(member, text))
                return 1;
    return 0;
}

// ---------------------------------------------------------------------------------------
// Definition and links

int BaseBhv::isKindOf(int kind) const
{
    return kind == type || (definition && kind == definition->type);
}

int BaseBhv::isNotKindOf(int kind) const
{
    return kind != type && (!definition || kind != definition->type);
}

GfxObjList* BaseBhv::siblings() const
{
    return entity ? entity->bhvList(type) : nullptr;
}

int BaseBhv::setDefinition(BaseObj* object)
{
    definition = object;
    // A failed search keeps the pending name, so that save can still write it and a later link can
    // try again.
    if (object)
        dropPending();
    if (type == kLogicKind)
        setOwnerLogic(object);
    else if (type == kKnowledgeKind)
        setOwnerKnowledge(object);
    else if (type == kModelKind)
        setOwnerModel(object ? object->ownerModel : nullptr);
    if (!object)
        return 0;
    if (named(this, "???"))
        setName(object->name);
    else if (named(this, object->name))
        return 0;
    bool clash = false;
    if (GfxObjList* list = siblings())
        for (BaseObj* other : *list) {
            auto* behaviour = dynamic_cast<BaseBhv*>(other);
            clash = clash || (behaviour && behaviour != this && behaviour->isKindOf(type) && named(behaviour, name));
        }
    if (!clash)
        return 0;
    // The entity cannot be null here, since a clash is found only in its list. The plain
    // definition name is preferred; if it is in use, a unique id is appended, as in "Sun_57" for
    // the name "Sun" and the id 57.
    if (!entity->find(type, object->name, nullptr, nullptr)) {
        rename(object->name, 0);
    } else {
        rename((std::string(object->name) + "_" + std::to_string(newUniqueId())).c_str(), 0);
    }
    return 1;
}

// Meant to run once per read: a successful search drops the pending name, so a second call would
// have nothing to search for and would set the definition to null.
void BaseBhv::link(EntRep* owningEntity)
{
    entity = owningEntity;
    resetModified();
    const char* wanted = definitionByOwnName_ ? name : pendingDefinition();
    BaseObj* found = wanted ? definitionNamed(type, wanted) : nullptr;
    setDefinition(found);
    for (PointRep* point : {entry, exit})
        if (point)
            point->setOwner(this, 0);
    linkExit();
}

void BaseBhv::linkExit()
{
    if (!exitLink)
        return;
    exitLink->setSource(this, exitLink->sourceAnchor);
    // Nothing to do when the arrow already has a target, or when it names none and its end is not
    // marked as connected.
    if (exitLink->target || (!exitLink->pendingTargetName && exitLink->atEnd != ArrowRep::kConnected))
        return;
    // A type of -1 means the target is of the same kind as this behaviour.
    const int targetType = exitLink->pendingTargetType == -1 ? type : exitLink->pendingTargetType;
    const char* targetName = exitLink->pendingTargetName;
    BaseObj* target = nullptr;
    if (entity && targetName) {
        if (targetType == kEntryPoint) {
            int targetId = 0;
            const char* end = targetName + std::strlen(targetName);
            // Entry points are referred to by id, and the whole text must be a number: "12" looks
            // up id 12, while "12a" finds nothing.
            if (auto [at, error] = std::from_chars(targetName, end, targetId); error == std::errc() && at == end)
                target = entity->findById(targetType, targetId);
        } else {
            target = entity->find(targetType, targetName, nullptr, nullptr);
        }
    }
    if (target) {
        exitLink->setTarget(target, exitLink->targetAnchor);
        return;
    }
    hitPart = Spline::kEndHandle;
    guiLogPrintf("Cannot link Behavior <%s> of <%s>!!\n", name, entity ? entity->name : "");
    WarnBox::show();
}

// Searches down from this behaviour and then up from inner, because while relinkIds is at work a
// link may exist as a list entry without the parent pointer, or the other way round.
bool BaseBhv::holds(const BaseBhv* inner) const
{
    // Down through the members, which a behaviour of no list of the entity's has too.
    std::vector<const BaseBhv*> below{this};
    // Goes by index because the vector grows during the walk, and growth would invalidate an
    // iterator. The check before each push keeps a loop of members from running forever.
    for (size_t at = 0; at < below.size(); ++at) {
        if (below[at] == inner)
            return true;
        if (below[at]->members)
            for (const BaseBhv* member : *below[at]->members)
                if (std::find(below.begin(), below.end(), member) == below.end())
                    below.push_back(member);
    }
    GfxObjList* list = siblings();
    std::vector<const BaseBhv*> open{inner};
    std::vector<const BaseBhv*> seen;
    while (!open.empty()) {
        const BaseBhv* at = open.back();
        open.pop_back();
        if (at == this)
            return true;
        if (std::find(seen.begin(), seen.end(), at) != seen.end())
            continue;
        seen.push_back(at);
        if (at->parentGroup)
            open.push_back(at->parentGroup);
        // Also goes up to groups that list the behaviour although its parentGroup does not name
        // them.
        if (list)
            for (BaseObj* object : *list)
                if (auto* group = dynamic_cast<BaseBhv*>(object); group && group->members && group->members->hasElem(at))
                    open.push_back(group);
    }
    return false;
}

// Sets just this behaviour's own list and parent pointer, so it has to run on each behaviour of
// the entity for both sides to agree. The entity must be set before; without it no id resolves.
void BaseBhv::relinkIds()
{
    auto resolve = [this](int32_t objectId) {
        return entity && objectId ? dynamic_cast<BaseBhv*>(entity->findById(type, objectId)) : nullptr;
    };
    auto refuse = [this](const BaseBhv* group, const BaseBhv* member) {
        guiLogPrintf("Group <%s> of <%s> cannot hold <%s>, which holds it\n", group->name,
                     entity ? entity->name : "", member->name);
    };
    std::vector<PendingMember> read = std::move(pendingMembers_);
    pendingMembers_.clear();
    for (const PendingMember& pending : read) {
        BaseBhv* member = resolve(pending.id);
        // If A and B list each other and A is resolved first, A gets B; then B finds that A
        // already holds it and refuses A. A group listing itself is refused the same way. Ids that
        // resolve to nothing are skipped silently.
        if (member && member->holds(this))
            refuse(this, member);
        else if (member)
            members->addElem(member, MULTIPLE);
    }
    // A record of no members reads as no group: so does one whose members are all gone.
    if (!read.empty() && members->nbElem() == 0)
        members.reset();
    if (!pendingParent_)
        return;
    BaseBhv* parent = resolve(pendingParent_);
    pendingParent_ = 0;
    // The same test in the other direction: a parent that lies inside this behaviour would close a
    // loop.
    if (parent && holds(parent))
        refuse(parent, this);
    else
        parentGroup = parent;
}

int BaseBhv::isShown() const
{
    // Without an entity there is no open level, so just a behaviour outside any group counts as
    // shown.
    return entity ? entity->getOpenBhv(type) == parentGroup : parentGroup == nullptr;
}

// ---------------------------------------------------------------------------------------
// Run-time history and copies

void BaseBhv::addMonitorRecord(const RuntimeMsg* record)
{
    if (static_cast<int>(monitorRecords.size()) >= kMonitorHistory)
        monitorRecords.clear();
    monitorRecords.push_back(*record);
}

namespace {

// The code is left out on purpose: an enter and a leave record of one object differ in it and must
// still match.
bool sameObject(const RuntimeMsg& one, const RuntimeMsg& other)
{
    return one.type == other.type && std::strcmp(one.name, other.name) == 0
           && std::strcmp(one.folder, other.folder) == 0;
}

} // namespace

void BaseBhv::followRun(const RuntimeMsg* record)
{
    // The behaviour's own record has an empty folder; a record with a folder is treated as one of
    // an object inside, even under the same name.
    const bool own = (record->type == kLogicRecord || record->type == kKnowledgeRecord) && !record->folder[0]
                     && named(this, record->name);
    if (own) {
        running_ = record->code >= 0 && record->code != kRunWaiting;
        if (!running_)
            heldAt_.clear();
        return;
    }
    const auto held = std::find_if(heldAt_.begin(), heldAt_.end(),
                                   [record](const RuntimeMsg& at) { return sameObject(at, *record); });
    // A negative code is a leave. For example, code 3 for a node adds it, a further enter replaces
    // that record, and code -1 for the same node removes it.
    if (record->code < 0) {
        if (held != heldAt_.end())
            heldAt_.erase(held);
    } else if (held != heldAt_.end()) {
        *held = *record;
    } else {
        heldAt_.push_back(*record);
    }
}

void BaseBhv::commanded(const char* event)
{
    const std::string command = event ? event : "";
    // Freezing applies just to a running behaviour and keeps the held records, so the diagram can
    // still show where it stopped.
    if (command == "_FreezeBhv") {
        if (running_)
            frozen = 1;
        return;
    }
    if (command == "_StartBhv" || command == "_RestartBhv")
        running_ = true;
    else if (command == "_StopBhv" || command == "_LeaveBhv")
        running_ = false;
    else if (command != "_ReleaseBhv")
        return;
    // Reached by start, restart, stop, leave and release, all of which unfreeze; other commands
    // have returned above.
    frozen = 0;
    // A plain start, or a release while running, keeps the held records.
    if (command == "_RestartBhv" || !running_)
        heldAt_.clear();
}

void BaseBhv::markRun(bool withDefinition)
{
    const auto length = static_cast<int16_t>(programPreferences().highlightFade);
    if (running_) {
        highlight = length;
        if (parentGroup)
            parentGroup->highlight = length;
    }
    // What the definition showed of another entity's run fades out.
    if (withDefinition && definition)
        definition->fade();
    for (const RuntimeMsg& at : heldAt_) {
        if (named(this, at.name))
            rtEnter(&at);
        if (withDefinition && definition)
            definition->rtEnter(&at);
    }
}

// The monitor history is left as it is, so it can still be replayed after the run is reset.
void BaseBhv::resetRun()
{
    frozen = 0;
    running_ = false;
    heldAt_.clear();
}

void BaseBhv::replayMonitor(int n)
{
    if (!definition)
        return;
    const int count = static_cast<int>(monitorRecords.size());
    // With 10 records, n = 3 replays records 0 to 2, n = -3 replays 7 to 9, and n = -20 is clamped
    // to all ten. Without a definition nothing is replayed or removed.
    const int first = n >= 0 ? 0 : std::max(count + n, 0);
    const int last = n >= 0 ? std::min(n, count) : count;
    for (int i = first; i < last; ++i) {
        RuntimeMsg& record = monitorRecords[i];
        if (record.code >= 0)
            definition->rtEnter(&record);
        else
            definition->rtLeave(&record);
    }
    monitorRecords.erase(monitorRecords.begin() + first, monitorRecords.begin() + last);
}

void BaseBhv::copyBhvTo(BaseBhv* target)
{
    copyStateTo(target);
    reaction.copyTo(&target->reaction);
    target->reaction.owner = target;
    target->frozen = frozen;
    target->disabled = disabled;
    target->inactiveAtStart = inactiveAtStart;
    target->waiting = waiting;
    target->definitionType = definitionType;
    target->definition = definition;
    target->pendingDefinition_ = pendingDefinition_;
    target->definitionByOwnName_ = definitionByOwnName_;
    target->entity = entity;
    target->monitorRecords.clear();
    // Member ids still waiting for relinkIds are not copied, so a group has to be resolved before
    // it is copied.
    target->dropMembers();
    if (members) {
        target->members = std::make_unique<KArray<BaseBhv>>("BaseBhv::copyTo");
        for (BaseBhv* member : *members) {
            auto* copy = static_cast<BaseBhv*>(member->clone());
            // add first takes the copy out of its parentGroup. Pointing that at target, whose list
            // does not hold the copy yet, means no other group's list is touched.
            copy->parentGroup = target;
            target->add(copy);
        }
    }
    target->parentGroup = nullptr;
}
