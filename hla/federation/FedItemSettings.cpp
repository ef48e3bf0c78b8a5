/*
 * Edits a federation item as a whole: its name, mode, rate and event, the SOM entries chosen from
 * the manager's FOM records, the entities that use it, and its import and export. load() and
 * apply() carry the plain fields, and ok() builds on applyButton(), which applies, checks the
 * event and fits the entries. The two tree functions turn records and entries into flat node
 * lists, and the edit methods find their way back from a node to its entry or record. Adding,
 * removing, merging and renaming entries raise changes_, which refreshHlaTree() reads to decide
 * whether to rebuild the outer tree.
 */
#include "hla/federation/FedItemSettings.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/RateTexts.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Base.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/HlaSettings.h"
#include "hla/som/MomNames.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"

namespace {

// Second row from the end of the rate list. eventMissing() compares it with findIndex(), so a row
// added at the end of that list would shift it.
constexpr int kOnEventRow = kRateRows - 2;

bool isClassRecord(const FomItem& record)
{
    return record.kind == SomEntry::kObjectClass || record.kind == SomEntry::kInteractionClass;
}

// The node of the class of that name, searched from the last branch; -1 for none.
int branchNode(const std::vector<SomBranch>& branches, const char* name)
{
    // Searching backwards binds a repeated class name to its nearest earlier class: with A at node
    // 0, B at 1 and A again at 4, "A" gives 4.
    for (auto branch = branches.rbegin(); branch != branches.rend(); ++branch)
        if (branch->name == name)
            return branch->node;
    return -1;
}

// Picks the picture index in the tree. Classes show just active or not, 6 or 5. An active member
// shows 3 if it is spied on by a subscriber and 2 otherwise; an inactive one shows 4 with the spy
// flag and 0 without, whichever side the item is on.
int imageOf(const SomEntry& entry, bool subscriber)
{
    if (entry.isClassKind())
        return entry.active ? 6 : 5;
    if (entry.active)
        return entry.spy && subscriber ? 3 : 2;
    return entry.spy ? 4 : 0;
}

}  // namespace

FedItemSettings::Fields FedItemSettings::load() const
{
    FedRep& item = item_;
    Fields fields;
    fields.name = item.name;
    fields.mode = item.mode;
    fields.category = item.category;
    fields.fixedHz = item.fixedHz != 0;
    fields.rate = rateText();
    fields.event = item.eventName;
    fields.disabled = item.disabled != 0;
    fields.trace = item.trace != 0;
    fields.allowRuntimeEntities = item.allowRuntimeEntities != 0;
    fields.localData = item.getCode3();
    fields.callback = item.getCode1();
    fields.help = item.description();
    fields.dataModel = item.dataModelName;
    return fields;
}

std::string FedItemSettings::caption(const char* properties) const
{
    return poolPrintf("%s %s (%d)", properties, item_.name, item_.id);
}

std::string FedItemSettings::editorClass() const
{
    return poolPrintf("Fed%c_%s", item_.isPublisher() ? 'P' : 'S', item_.name);
}

// Writes straight into the item and checks nothing that could stop it. A refused name or a cut
// text is reported, and the remaining fields are still written.
void FedItemSettings::apply(const Fields& fields)
{
    FedRep& item = item_;
    renameItem(fields.name);
    item.setMode(fields.mode);
    item.setCategory(fields.category);
    item.fixedHz = fields.fixedHz ? 1 : 0;
    item.set(CycleRate::fromText(fields.rate.c_str()));
    std::vector<std::string> cuts;
    // The array reference accepts just fields of kNameSize characters, so the length test always
    // fits the field. Cuts are collected and shown in one warning after the item is complete.
    const auto keep = [&cuts](char(&field)[FedRep::kNameSize], const std::string& text, const char* what) {
        setField(field, text.c_str());
        if (text.size() >= FedRep::kNameSize)
            cuts.push_back(poolPrintf("The %s was cut to %d characters.", what, FedRep::kNameSize - 1));
    };
    // Blanks are removed before the length is tested, so they cannot cause a cut.
    keep(item.eventName, withoutSpaces(fields.event), "event name");
    item.disabled = fields.disabled ? 1 : 0;
    item.trace = fields.trace ? 1 : 0;
    item.allowRuntimeEntities = fields.allowRuntimeEntities ? 1 : 0;
    item.setCode3(fields.localData.c_str());
    item.setCode1(fields.callback.c_str());
    item.desc.set(fields.help.c_str(), Base::defaultDescription());
    keep(item.dataModelName, fields.dataModel, "data model name");
    item.isNew = 0;
    std::string cut;
    for (const std::string& line : cuts)
        cut += (cut.empty() ? "" : "\n") + line;
    if (!cut.empty())
        TWarningDlg::ShowWarning("Warning", cut.c_str(), 1);
}

void FedItemSettings::renameItem(const std::string& name)
{
    // Applying with an unchanged name must not go through the search and the rename.
    if (name == item_.name)
        return;
    const BaseObj* holder = item_.manager ? item_.manager->items.find(FedRep::kType, name.c_str()) : nullptr;
    // A holder that is this very item does not block the rename. If the rename is refused, the
    // item keeps its old name.
    if ((holder && holder != &item_) || !item_.rename(name.c_str(), 1))
        TWarningDlg::ShowWarning("Rename", poolPrintf("Cannot rename to <%s>: the name is taken!", name.c_str()), 1);
}

bool FedItemSettings::eventMissing() const
{
    // Reads the item and not the controls, so apply() has to run first.
    return item_.isPublisher() && item_.findIndex() == kOnEventRow && !item_.eventName[0];
}

// Entries are filtered and fitted before the manager builds its SOM, so that the SOM is built from
// the fitted entries.
void FedItemSettings::fitEntries()
{
    item_.filterEntries();
    item_.fitSide();
    if (item_.manager)
        item_.manager->buildSom();
}

bool FedItemSettings::applyButton(const Fields& fields)
{
    // The fields are in the item even when false comes back for a missing event; just the fitting
    // is skipped, and ok() stops there too.
    apply(fields);
    if (eventMissing()) {
        TErrorDlg::ShowError("", "Set a Cycle-at Frequency or an Event!", 1);
        return false;
    }
    fitEntries();
    return true;
}

bool FedItemSettings::ok(const Fields& fields)
{
    if (!applyButton(fields))
        return false;
    // A warning only: an object item with no active class is still accepted.
    if (item_.category == 0 && item_.countActiveClasses() == 0)
        TWarningDlg::ShowWarning("", poolPrintf("%s has no Object active\nWill not publish nor subscribe.", item_.name),
                                 1);
    refreshHlaTree();
    if (MainApp)
        MainApp->refreshAll();
    return true;
}

const char* FedItemSettings::modeGroupKey(int mode)
{
    return mode == 0 ? "lb_publish_mode" : "lb_subscribe_mode";
}

const char* FedItemSettings::eventLabelKey(int mode)
{
    return mode == 0 ? "lb_on_event" : "lb_raise_event";
}

std::string FedItemSettings::eventAfterModeChange(int mode, const std::string& event) const
{
    // Switching to mode 1 offers the item's name as the event, but an event already typed is kept.
    return mode == 1 && event.empty() ? std::string(item_.name) : event;
}

bool FedItemSettings::waitsForEvent(const std::string& rate)
{
    // Lower case makes the search independent of spelling: "On Event" becomes "on event" and
    // matches.
    std::string lower = rate;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("event") != std::string::npos;
}

void FedItemSettings::chooseRate(const std::string& rate)
{
    // A rate that waits for an event is not set here; it reaches the item with apply(), together
    // with the event name.
    if (item_.isPublisher() && !waitsForEvent(rate))
        item_.set(CycleRate::fromText(rate.c_str()));
}

std::string FedItemSettings::rateText() const
{
    // A subscriber has no rate of its own to show, so it gets a fixed text.
    return item_.isPublisher() ? item_.text() : "On Interaction";
}

std::vector<std::string> FedItemSettings::rateLabels(bool fixedHz)
{
    return HlaSettings::rateLabels(fixedHz);
}

void FedItemSettings::chooseCategory(int category)
{
    // Takes effect at once, because the record lists behind the available tree are chosen by the
    // item's category.
    item_.setCategory(category);
}

std::vector<std::string> FedItemSettings::dataModels() const
{
    std::vector<std::string> names;
    // Goes through the data models of each model in the database. Nothing removes duplicates, so a
    // name held by two models is listed twice.
    for (BaseObj* member : database().models.members)
        for (BaseObj* model : static_cast<ModelRep*>(member)->dataModels.members)
            if (static_cast<DModRep*>(model)->modelOnly == 0)
                names.emplace_back(model->name);
    return names;
}

// Relies on the records' order: a class comes before its subclasses and directly before its own
// members. Records A, member x of A, then B under A give nodes 0, 1 and 2, where x and B both have
// parent 0.
std::vector<SomNode> FedItemSettings::availableTree(bool excludeSystem) const
{
    std::vector<SomNode> nodes;
    if (!item_.manager || (item_.category != 0 && item_.category != 1))
        return nodes;
    const DArray<FomItem>& records = item_.category == 0 ? item_.manager->objects : item_.manager->interactions;
    std::vector<SomBranch> branches;
    for (const FomItem* record : records) {
        // The 1.3 RTIprivate class is the RTI's own, as the management classes are.
        const bool system = record->isMom || !std::strcmp(record->name, "RTIprivate");
        // The two roots are left out, so their direct subclasses find no branch, get -1 and stand
        // at the top level.
        if ((system && excludeSystem) || !std::strcmp(record->name, "HLAobjectRoot")
            || !std::strcmp(record->name, "HLAinteractionRoot"))
            continue;
        // The entry id 0 makes entryOf() return null for these nodes; the record's name, parent
        // and kind are what recordOf() searches by.
        SomNode node{record->name, -1, 0, 0, record->name, record->parent, record->kind};
        if (isClassRecord(*record)) {
            node.parent = record->parent[0] ? branchNode(branches, record->parent) : -1;
            // Stored before the node is appended, so the current size is the index this class will
            // have.
            branches.push_back({record->name, static_cast<int>(nodes.size())});
        } else {
            // A member whose class is left out is left out with it.
            if (branches.empty() || branches.back().name != record->parent)
                continue;
            node.parent = branches.back().node;
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

std::vector<SomNode> FedItemSettings::selectedTree() const
{
    std::vector<SomNode> nodes;
    std::vector<SomBranch> branches;
    const bool subscriber = !item_.isPublisher();
    for (const SomEntry* entry : item_.entries) {
        SomNode node{entry->classPath[0] ? entry->classPath : entry->name, -1, imageOf(*entry, subscriber), entry->id};
        if (entry->isClassKind()) {
            node.parent = entry->parent[0] ? branchNode(branches, entry->parent) : -1;
            branches.push_back({entry->name, static_cast<int>(nodes.size())});
        } else if (!branches.empty()) {
            // A member hangs under the last class before it, whatever parent name it carries, so
            // the item's entries must keep members behind their class. A member before any class
            // stays at the top level.
            node.parent = branches.back().node;
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

SomEntry* FedItemSettings::entryOf(const SomNode& node) const
{
    return node.entryId ? item_.entryById(node.entryId) : nullptr;
}

// Searches again by kind, name and parent instead of keeping a pointer, so a node from an outdated
// tree gives null. The name alone would not do, since members of different classes can share it.
const FomItem* FedItemSettings::recordOf(const SomNode& node) const
{
    if (!item_.manager || node.recordKind < 0)
        return nullptr;
    const DArray<FomItem>& records = item_.category == 0 ? item_.manager->objects : item_.manager->interactions;
    for (const FomItem* record : records)
        if (record->kind == node.recordKind && node.recordName == record->name && node.recordParent == record->parent)
            return record;
    return nullptr;
}

// Needs a manager, which add() has ensured through recordOf(). The member is recognised by
// address, so it must be the list's own record and not a copy. The result is the last class of the
// parent's name before it.
const FomItem* FedItemSettings::classOf(const FomItem& member) const
{
    const DArray<FomItem>& records = item_.category == 0 ? item_.manager->objects : item_.manager->interactions;
    const FomItem* owner = nullptr;
    for (const FomItem* record : records) {
        if (record == &member)
            return owner;
        if (isClassRecord(*record) && !std::strcmp(record->name, member.parent))
            owner = record;
    }
    return nullptr;
}

bool FedItemSettings::canMerge(const SomEntry& entry)
{
    return entry.isClassKind() && entry.parent[0] && !isMomName(entry.parent);
}

bool FedItemSettings::canMove(const SomEntry& entry)
{
    return entry.isMemberKind();
}

bool FedItemSettings::changed(bool done)
{
    // Passes the result through, so that callers can count and return in one step; edits that
    // failed are not counted.
    if (done)
        ++changes_;
    return done;
}

bool FedItemSettings::add(const SomNode& availableNode)
{
    const FomItem* record = recordOf(availableNode);
    if (!record)
        return false;
    if (isClassRecord(*record)) {
        item_.addEntryTree(record);
    } else {
        // The item holds no member without its class.
        if (const FomItem* owner = classOf(*record))
            item_.addEntry(owner);
        item_.addEntry(record);
    }
    return changed(true);
}

bool FedItemSettings::remove(const SomNode& selectedNode)
{
    SomEntry* entry = entryOf(selectedNode);
    if (!entry)
        return false;
    // Copied because the entry that holds these texts goes away during the call.
    const std::string name = entry->name;
    const std::string parent = entry->parent;
    item_.removeEntry(name.c_str(), parent.c_str(), entry->kind);
    return changed(true);
}

bool FedItemSettings::merge(const SomNode& selectedNode)
{
    SomEntry* entry = entryOf(selectedNode);
    if (!entry)
        return false;
    const int result = item_.mergeWithParent(entry);
    if (result == -1) {
        TErrorDlg::ShowError("Error!", "Cannot merge Parameter or Attributes!", 1);
        return false;
    }
    if (result > 0) {
        // A positive result is a place counted from one: 3 names entries[2]. A place past the end
        // shows an empty name instead of reading outside the list.
        const char* between = result <= item_.entries.nbElem() ? item_.entries[result - 1]->name : "";
        TErrorDlg::ShowError("Cannot merge!",
                             poolPrintf("Found Object/Interaction:\n%s\nbetween selected and its parent!", between), 1);
        return false;
    }
    return changed(true);
}

bool FedItemSettings::moveUp(const SomNode& selectedNode)
{
    SomEntry* entry = entryOf(selectedNode);
    // Moves do not pass through changed(), so a move by itself does not make refreshHlaTree()
    // rebuild the tree.
    return entry && item_.moveEntryUp(entry);
}

bool FedItemSettings::moveDown(const SomNode& selectedNode)
{
    SomEntry* entry = entryOf(selectedNode);
    return entry && item_.moveEntryDown(entry);
}

bool FedItemSettings::rename(const SomNode& selectedNode, const std::string& text)
{
    SomEntry* entry = entryOf(selectedNode);
    if (!entry)
        return false;
    // Copied first, since the call replaces the name it would otherwise be reading.
    const std::string name = entry->name;
    const std::string parent = entry->parent;
    const bool done = item_.renameEntry(name.c_str(), parent.c_str(), entry->kind, text.c_str()) != 0;
    if (MainApp)
        MainApp->addOutput(done ? "Done!" : "Cannot rename! Duplicate names!");
    // Runs after a refused rename as well, but changed() counts only one that was done.
    item_.filterEntries();
    return changed(done);
}

void FedItemSettings::refreshHlaTree()
{
    if (changes_ == 0)
        return;
    // Reset before the callback, so that a call coming back here during the rebuild returns at
    // once.
    changes_ = 0;
    if (populateHla)
        populateHla();
}

std::vector<FedItemSettings::UsedByLine> FedItemSettings::usedBy(const ScnRep* scenario) const
{
    std::vector<UsedByLine> lines;
    if (!scenario)
        return lines;
    for (int i = 0; i < item_.users.nbElem(); ++i) {
        const EntUsedBy& user = *item_.users[i];
        const EntRep* entity = user.entity;
        // The player is part of the scenario object and is recognised by its address; other
        // entities must be in the scenario's list. Users without an entity or from another
        // scenario are skipped.
        if (!entity || (entity != &scenario->player && !scenario->entities.hasElem(const_cast<EntRep*>(entity))))
            continue;
        const std::string text = entity->type == ScnRep::kPlayerType
                                     ? poolPrintf("Player - Scenario: %s", scenario->name)
                                     : poolPrintf("Entity: %s - Scenario: %s", entity->name, scenario->name);
        // Keeps the index in item_.users, not the line number: if user 1 of three belongs
        // elsewhere, the two lines carry 0 and 2. setUserChecked() and removeUser() expect this
        // index, so build the lines again after users were added or removed.
        lines.push_back({text, user.active != 0, i});
    }
    return lines;
}

void FedItemSettings::setUserChecked(int user, bool checked)
{
    if (user >= 0 && user < item_.users.nbElem())
        item_.users[user]->active = checked ? 1 : 0;
}

void FedItemSettings::addUsers(const std::vector<EntRep*>& entities)
{
    for (EntRep* entity : entities)
        item_.addUser(entity);
}

void FedItemSettings::removeUser(int user)
{
    // An index outside the list is ignored, so -1 for no selection does no harm.
    if (user >= 0 && user < item_.users.nbElem())
        item_.removeUser(item_.users[user]->entity);
}

std::string FedItemSettings::filePattern() const
{
    // A publisher of objects gets "*.fpo", a subscriber of interactions "*.fsi". fileFilter()
    // shows the same pattern, so the two cannot differ.
    return poolPrintf("*.f%c%c", item_.isPublisher() ? 'p' : 's', item_.category == 0 ? 'o' : 'i');
}

std::string FedItemSettings::fileFilter() const
{
    return poolPrintf("FedItem File (%s)", filePattern().c_str());
}

bool FedItemSettings::importFile(const char* path)
{
    const bool done = item_.importFile(path, nullptr) == 1;
    if (done)
        TInformDlg::ShowInform("Importer", "FedItem imported successfully", 0);
    else
        TErrorDlg::ShowError("Importer", "Cannot Import FedItem!", 1);
    // New ids, links and the tree are handled after a failed import too. The ids come first, so
    // that links and tree are worked out with the new ones.
    if (item_.manager)
        item_.manager->newIds();
    if (currentScenario)
        currentScenario->fixLinks();
    // Called directly and not through refreshHlaTree(), which would do nothing while changes_ is
    // 0.
    if (populateHla)
        populateHla();
    return done;
}

bool FedItemSettings::exportFile(const char* path)
{
    // Only 1 counts as success. Success is a line in the output, while a failure opens a dialog.
    const bool done = item_.exportFile(path) == 1;
    if (!done)
        TErrorDlg::ShowError("", "Cannot Export FedItem!", 1);
    else if (MainApp)
        MainApp->addOutput("FedItem exported successfully");
    return done;
}
