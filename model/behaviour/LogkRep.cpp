/*
 * Holds the items of one logic in typed lists, with the notes in a plain list and a single
 * reaction beside them, and passes each operation on to all that it concerns. Each list has a
 * letter, and strings of letters fix which lists an operation reaches and in what order; listOf
 * and itemListOf turn a letter into its list. Adding, removing and moving items have to keep the
 * owner pointers, the open group and itemGrid in step. Copying a logic fills the lists first, then
 * the groups, and relinks only when everything is in place.
 */
#include "model/behaviour/LogkRep.h"

#include <cstdlib>
#include <cstring>

#include "core/Preferences.h"
#include "core/Str.h"
#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "launch/DiagramOffset.h"
#include "launch/RuntimeMsg.h"
#include "map/TextRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"

namespace {

// The list orders of the broadcasts.
constexpr const char* kDrawOrder = "GTSACYPDLWX";
// The first list with a hit wins, so where items overlap a node is found before the group around
// it.
constexpr const char* kHitOrder = "TSACYPDGLWX";  // after the reaction
// Links are left out, so the filtered and excluding hit tests do not find one.
constexpr const char* kFilteredHitOrder = "TSACYPDWGX";
constexpr const char* kItemOrder = "TSALCYPDWGX";
constexpr const char* kSelectedOrder = "LTSACYPDWG";  // then the reaction, then the notes
constexpr const char* kForgetOrder = "GLATCYPDW";
constexpr const char* kEntryOrder = "TSALYCPDWG";
// Holds no X, so each letter has an ItemList and itemListOf can be used without a null test.
constexpr const char* kListOrder = "TSALCYPDWG";
// Groups are left out because copyFrom copies them last, after sorting them by depth.
constexpr const char* kCopyOrder = "TSALYCPDW";
constexpr const char* kRelinkOrder = "TSALYCPDWGX";
// Neither links nor notes are here, so they have no weight in getCentre.
constexpr const char* kNodeOrder = "TSACYPDWG";

constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
// Red is in the low byte of a colour, green in the middle one: 0x0000FF is red and 0x00FFFF
// yellow.
constexpr int kRed = 0x0000FF;
constexpr int kYellow = 0x00FFFF;
constexpr int kDarkRed = 0x0000AA;
constexpr int kCopyShift = 10;

} // namespace

LogkRep::LogkRep(const char* text) : NoPointObj(kType, text)
{
    for (const char* letter = kListOrder; *letter; ++letter)
        itemListOf(*letter)->logic = this;
    reaction.owner = this;
    adoptItems(kAnyType);
    // Made last, since it is handed both the logic and the name that the base constructor has set.
    interface = std::make_unique<UsrInterface>(this, name);
}

// Delegating wires the lists, the reaction and the interface to this logic before copyFrom fills
// them.
LogkRep::LogkRep(LogkRep* source) : LogkRep(source ? source->name : nullptr)
{
    if (source)
        copyFrom(source);
}

LogkRep::~LogkRep()
{
    // While this is set, a forget() that reaches the logic returns at once instead of walking
    // lists that are half emptied.
    clearing = 1;
    for (const char* letter = kListOrder; *letter; ++letter)
        itemListOf(*letter)->clean();
    deleteLabels();
}

std::vector<GfxObjList*> LogkRep::drawnLists()
{
    std::vector<GfxObjList*> lists;
    lists.reserve(std::strlen(kDrawOrder));
    for (const char* letter = kDrawOrder; *letter; ++letter)
        lists.push_back(listOf(*letter));
    return lists;
}

GfxObjList* LogkRep::listOf(char letter)
{
    // The notes have no ItemList, so X is known only here and not in itemListOf. The loops over
    // the order strings do not test the result for null, so each letter put into such a string
    // must be known here.
    if (letter == 'X')
        return &labels;
    ItemList* list = itemListOf(letter);
    return list ? &list->items : nullptr;
}

ItemList* LogkRep::itemListOf(char letter)
{
    switch (letter) {
    case 'T': return &tasks;
    case 'S': return &states;
    case 'A': return &actions;
    case 'L': return &links;
    case 'Y': return &synchros;
    case 'C': return &choices;
    case 'P': return &splitters;
    case 'D': return &delays;
    case 'W': return &watchers;
    case 'G': return &groups;
    default: return nullptr;
    }
}

ItemList* LogkRep::itemListOfType(int type)
{
    switch (type) {
    case TaskRep::kType: return &tasks;
    case StateRep::kType: return &states;
    case ActnRep::kType: return &actions;
    case LinkRep::kType: return &links;
    case SyncRep::kType: return &synchros;
    case ChoiceRep::kType: return &choices;
    case SplitRep::kType: return &splitters;
    case DelayRep::kType: return &delays;
    case WatchRep::kType: return &watchers;
    case GroupRep::kType: return &groups;
    default: return nullptr;
    }
}

const char* LogkRep::recordLists(int type) const
{
    // Names the lists that are offered a runtime record of this type. Entry and exit points have
    // no list of their own, so their records go to several lists; the empty text for other types
    // makes rtEnter and rtLeave answer 0.
    switch (type) {
    case TaskRep::kType: return "T";
    case StateRep::kType: return "S";
    case WatchRep::kType: return "W";
    case ActnRep::kType: return "A";
    case LinkRep::kType: return "L";
    case SyncRep::kType: return "Y";
    case ChoiceRep::kType: return "C";
    case SplitRep::kType: return "P";
    case DelayRep::kType: return "D";
    case GroupRep::kType: return "G";
    case kEntryPoint: return "TSAYCPDG";
    case kExitPoint: return "TG";
    default: return "";
    }
}

void LogkRep::deleteLabels()
{
    while (labels.nbElem() > 0)
        labels.removeAt(labels.nbElem() - 1, MDELETE);
}

int LogkRep::newId()
{
    Root::newId();
    reaction.newId();
    for (const char* letter = kItemOrder; *letter; ++letter)
        listOf(*letter)->newIds();
    return id;
}

void LogkRep::clear()
{
    if (destroying)
        return;
    clearing = 1;
    // The groups share their members with the other lists, so they let go of them before those
    // lists are emptied.
    groups.clearMembers();
    for (const char* letter = kListOrder; *letter; ++letter)
        itemListOf(*letter)->clean();
    deleteLabels();
    openGroup(nullptr);
    groupUp(kAnyType);
    tmpList.clear();
    BaseObj::clear();
    clearing = 0;
}

int LogkRep::rename(const char* text, int check)
{
    if (!Base::rename(text, check))
        return 0;
    // The interface holds its own copy of the name, which has to change along with the logic's.
    nameInterface();
    return 1;
}

void LogkRep::nameInterface()
{
    std::snprintf(interface->name, sizeof interface->name, "%s", name);
}

void LogkRep::translate(int dx, int dy)
{
    translateItems(dx, dy, kAnyType);
}

int LogkRep::selectInRect(int x1, int y1, int x2, int y2)
{
    int selectedCount = 0;
    for (const char* letter = kItemOrder; *letter; ++letter)
        selectedCount += listOf(*letter)->selectInRect(x1, y1, x2, y2);
    return selectedCount;
}

Base* LogkRep::pointedBy(int x, int y, int mode)
{
    // The reaction is drawn last and lies on top, so it is tried first.
    if (Base* hit = reaction.pointedBy(x, y, mode))
        return hit;
    for (const char* letter = kHitOrder; *letter; ++letter)
        if (Base* hit = listOf(*letter)->pointedBy(x, y, mode))
            return hit;
    return nullptr;
}

Base* LogkRep::pointedByExcept(int x, int y, int mode, Base* ignored)
{
    for (const char* letter = kFilteredHitOrder; *letter; ++letter)
        if (Base* hit = listOf(*letter)->pointedByExcept(x, y, mode, ignored))
            return hit;
    return nullptr;
}

Base* LogkRep::pointedByType(int x, int y, int mode, int filter)
{
    for (const char* letter = kFilteredHitOrder; *letter; ++letter)
        if (Base* hit = listOf(*letter)->pointedByType(x, y, mode, filter))
            return hit;
    return nullptr;
}

Base* LogkRep::pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored)
{
    for (const char* letter = kFilteredHitOrder; *letter; ++letter)
        if (Base* hit = listOf(*letter)->pointedByTypeExcept(x, y, mode, filter, ignored))
            return hit;
    return nullptr;
}

LogkRep* LogkRep::clone()
{
    return new LogkRep(this);
}

void LogkRep::draw(Canvas* canvas, int mode)
{
    // The background grid comes first so that everything else is drawn over it.
    database().grid.draw(canvas, getDiagOffsetX(), getDiagOffsetY(), diagPaneWidth, diagPaneHeight);
    if (depth() > 0)
        drawBanner(canvas, 10, 28, displayPath(), kBlack, kYellow);
    if (disabled)
        drawBanner(canvas, 10, 46, " Disabled! ", kWhite, kRed);
    if (locked)
        drawBanner(canvas, 10, 56, " Locked! ", kYellow, kDarkRed);
    // Notes count as well, so a logic that holds only a note is not shown as empty.
    if (count(kAnyType) > 0) {
        // Only what can meet the pane is drawn, found through the grid; the hit tests still
        // cover every item.
        const DiagramView view = paneView(canvas, static_cast<float>(mode));
        itemGrid.visit(view, [&](BaseObj* item) {
            if (!meetsView(item, view))
                return false;
            item->draw(canvas, mode);
            return true;
        });
    } else {
        drawBanner(canvas, 100, 100, "Empty", kBlack, diagramBackground);
    }
    if (reaction.type != 0) {
        // The place is set again at each draw, and translateItems leaves the reaction out, so
        // moving the items does not carry it along.
        reaction.moveTo({20, 50});
        reaction.draw(canvas, mode);
    }
}

Base* LogkRep::getSelected()
{
    return getSelectedOfType(kAnyType);
}

Base* LogkRep::getSelectedOfType(int filter)
{
    // The logic itself is an answer only when its own type is asked for; a search with kAnyType
    // looks at its contents alone.
    if (filter == kType && selected >= 1)
        return this;
    for (const char* letter = kSelectedOrder; *letter; ++letter)
        if (Base* found = listOf(*letter)->getSelectedOfType(filter))
            return found;
    if (Base* found = reaction.getSelectedOfType(filter))
        return found;
    return labels.getSelectedOfType(filter);
}

std::unique_ptr<KArray<Base>> LogkRep::getAllSelected()
{
    auto all = std::make_unique<KArray<Base>>("LogkRep::getAllSelected");
    auto take = [&](GfxObjList* list) {
        if (auto found = list->getAllSelected(kAnyType))
            all->addArray(*found, MULTIPLE);
    };
    for (const char* letter = kSelectedOrder; *letter; ++letter)
        take(listOf(*letter));
    if (reaction.getSelected())
        all->addElem(&reaction, UNIQ);
    take(&labels);
    // Callers get null rather than an empty array when nothing is selected; otherwise the array is
    // theirs, but the objects in it still belong to the logic.
    if (all->nbElem() == 0)
        return nullptr;
    return all;
}

LogkRep::NamesIndexed::NamesIndexed(LogkRep& logic) : logic_(logic)
{
    // The name indexes live as long as this object, and the destructor drops them on every way out
    // of the scope. Names should not change in the meantime, since a search could then rely on an
    // outdated index.
    for (const char* letter = kListOrder; *letter; ++letter)
        logic_.itemListOf(*letter)->indexNames();
}

LogkRep::NamesIndexed::~NamesIndexed()
{
    for (const char* letter = kListOrder; *letter; ++letter)
        logic_.itemListOf(*letter)->dropNameIndex();
}

void LogkRep::resetModified()
{
    BaseObj::resetModified();
    // The owners are set before the items are reset, so an item that asks for its logic meanwhile
    // finds this one.
    adoptItems(kAnyType);
    {
        // Sorting a list keeps the order of equal names, so the index holds through the loop.
        const NamesIndexed indexed(*this);
        for (const char* letter = kListOrder; *letter; ++letter) {
            GfxObjList* list = listOf(*letter);
            list->resetModified();
            // Choices keep their present order; the other lists are sorted by name.
            if (*letter != 'C')
                list->sortByName();
        }
    }
    // The links are refreshed last, once every list has been reset and the name indexes are gone.
    refresh();
}

int LogkRep::refresh()
{
    return links.items.refreshAll();
}

void LogkRep::updateInterface()
{
    // Named after the object first: a set renamed so is kept, a later one of that name goes.
    interface->update(this);
    interface->removeDuplicates();
}

void LogkRep::forget(Base* object)
{
    // During clear() or destruction the items go as a whole, so there is no need to remove
    // references one by one.
    if (clearing)
        return;
    for (const char* letter = kForgetOrder; *letter; ++letter)
        listOf(*letter)->forget(object);
}

const char* LogkRep::checkErrors()
{
    // Stops at the first message, so one call reports one error at most; null means that neither
    // the items nor the reaction had any.
    for (const char* letter = kItemOrder; *letter; ++letter)
        if (const char* message = listOf(*letter)->checkErrors())
            return message;
    return reaction.checkErrors();
}

const char* LogkRep::checkWarnings()
{
    // One entry point in any of these lists is enough to answer null.
    for (const char* letter = kEntryOrder; *letter; ++letter)
        if (listOf(*letter)->hasEntryPoint())
            return nullptr;
    return strAdd3("Logic ", name, " has no entry point!");
}

UsrInterface* LogkRep::getInterface()
{
    return interface.get();
}

int LogkRep::findText(const char* search, const char* replacement, int replace, int byName,
                      KArray<Root>* result)
{
    int hits = BaseObj::findText(search, replacement, replace, byName, result);
    hits += reaction.findText(search, replacement, replace, byName, result);
    for (const char* letter = kItemOrder; *letter; ++letter)
        hits += listOf(*letter)->findText(search, replacement, replace, byName, result);
    return hits;
}

const char* LogkRep::defaultCondition()
{
    const char* format = "// Declare here all your logic methods\n"
                         "// Do not forget to write Logic|%s_Lgk::method(...\n\n";
    // The "%s" is counted in the format although the name replaces it, so the size is two
    // characters more than the text needs.
    const size_t size = std::strlen(format) + std::strlen(name);
    char* text = strGetNew(static_cast<int>(size));
    std::snprintf(text, size + 1, format, name);
    return text;
}

const char* LogkRep::defaultLocalData()
{
    return strGetCopy("// Declare here your logic data and methods\n// They will be accessible using L:\n\n"
                      "// Methods section:\npublic:\n\nprotected:\n\nprivate:\n\n\n"
                      "// Data & Interface section:\npublic:\n\nprotected:\n\nprivate:\n\n");
}

const char* LogkRep::defaultIncludes()
{
    return strGetCopy("// Declare here #include, #define and typedef\n\n");
}

void LogkRep::unselect()
{
    // The items, the notes and the reaction lose their selection, but the selected flag of the
    // logic itself is not touched.
    reaction.select(0);
    for (const char* letter = kItemOrder; *letter; ++letter)
        listOf(*letter)->unselectAll();
}

void LogkRep::fade()
{
    // Each call takes one step off the highlight until it reaches 0; rtEnter sets it back to the
    // full length.
    if (highlight)
        --highlight;
    for (const char* letter = kListOrder; *letter; ++letter)
        listOf(*letter)->fadeAll();
}

int LogkRep::rtEnter(const RuntimeMsg* record)
{
    if (record->kind != RuntimeMsg::kLogic)
        return 0;
    const auto length = static_cast<int16_t>(programPreferences().highlightFade);
    highlight = length;
    // Goes from the innermost group outwards: "A::B::C" is followed by "A::B", then "A", then the
    // empty text that ends the loop. A level without a matching group is passed over, and groups
    // light up only for a positive update.
    for (std::string level = record->folder; !level.empty();) {
        GroupRep* group = groups.findByPath(level.c_str());
        if (group && record->update > 0)
            group->highlight = length;
        const size_t cut = level.rfind("::");
        level.resize(cut == std::string::npos ? 0 : cut);
    }
    int answer = 0;
    // Each list gets the record even after one has answered; the first code other than 0 is the
    // one returned.
    for (const char* letter = recordLists(record->type); *letter; ++letter)
        if (int code = listOf(*letter)->rtEnter(record); code && !answer)
            answer = code;
    return answer;
}

int LogkRep::rtLeave(const RuntimeMsg* record)
{
    if (record->kind != RuntimeMsg::kLogic)
        return 0;
    // A leave record for the logic itself works as a fade step for its items and has no list to go
    // to.
    if (record->type == kType) {
        fade();
        return record->code;
    }
    int answer = 0;
    for (const char* letter = recordLists(record->type); *letter; ++letter)
        if (int code = listOf(*letter)->rtLeave(record); code && !answer)
            answer = code;
    return answer;
}

BaseObj* LogkRep::findById(int filter, int objectId)
{
    for (const char* letter = kItemOrder; *letter; ++letter)
        if (BaseObj* found = listOf(*letter)->findById(filter, objectId))
            return found;
    return nullptr;
}

BaseObj* LogkRep::newItem(int type, int x, int y, const char* text)
{
    // Notes have no ItemList to create them, so they are made and added here; any other type
    // without a list gives null.
    if (type == TextRep::kType) {
        auto* note = new TextRep(x, y);
        addLabel(note);
        return note;
    }
    ItemList* list = itemListOfType(type);
    return list ? list->newItem(x, y, text) : nullptr;
}

BaseObj* LogkRep::newLink(int type, BaseObj* source, int sourceAnchor, BaseObj* target, int targetAnchor,
                          const char* text)
{
    if (type != LinkRep::kType)
        return nullptr;
    return links.newLink(this, source, sourceAnchor, target, targetAnchor, text);
}

int LogkRep::addItem(BaseObj* item)
{
    if (!item)
        return 0;
    if (item->type == TextRep::kType) {
        addLabel(item);
        return 1;
    }
    ItemList* list = itemListOfType(item->type);
    return list && list->add(item) ? 1 : 0;
}

void LogkRep::addLabel(BaseObj* note)
{
    if (!note)
        return;
    labels.add(note);
    // With no ItemList behind the notes, their owner and the folder of the open group are set
    // here.
    note->setOwnerLogic(this);
    placeInOpenGroup(note);
}

void LogkRep::delItem(BaseObj* item, int mode)
{
    if (!item)
        return;
    // The other items must drop their references while the item still exists, since the removal
    // below may delete it.
    forget(item);
    // Entry and exit points are in none of the typed lists, so they are released separately.
    if (item->type == kEntryPoint || item->type == kExitPoint) {
        releasePoint(item, mode);
        return;
    }
    if (ItemList* items = itemListOfType(item->type))
        items->remove(item, mode);
    else if (item->type == TextRep::kType)
        labels.takeOut(item, mode);
}

BaseObj* LogkRep::find(int type, const char* text, const char* inFolder)
{
    if (type == TextRep::kType)
        return labels.findByName(text, inFolder);
    ItemList* list = itemListOfType(type);
    return list ? list->find(text, inFolder) : nullptr;
}

int LogkRep::count(int type)
{
    if (type == kAnyType) {
        int total = 0;
        for (const char* letter = kItemOrder; *letter; ++letter)
            total += listOf(*letter)->nbElem();
        return total;
    }
    if (type == TextRep::kType)
        return labels.nbElem();
    ItemList* list = itemListOfType(type);
    return list ? list->items.nbElem() : 0;
}

int LogkRep::countSelected(int type)
{
    if (type == kAnyType) {
        int total = 0;
        for (const char* letter = kItemOrder; *letter; ++letter)
            total += listOf(*letter)->countSelected(kAnyType);
        return total;
    }
    if (type == TextRep::kType)
        return labels.countSelected(kAnyType);
    ItemList* list = itemListOfType(type);
    return list ? list->items.countSelected(kAnyType) : 0;
}

bool LogkRep::severalSelected()
{
    int found = 0;
    for (const char* letter = kItemOrder; *letter; ++letter)
        for (BaseObj* item : *listOf(*letter))
            if (item->selected >= 1 && ++found > 1)
                return true;
    return false;
}

void LogkRep::removeAll()
{
    for (const char* letter = kItemOrder; *letter; ++letter)
        listOf(*letter)->clear();
    // The groups are gone from the list, so no open path may go on naming them.
    groupUp(kAnyType);
    tmpList.clear();
}

void LogkRep::translateItems(int dx, int dy, int filter)
{
    for (const char* letter = kItemOrder; *letter; ++letter) {
        GfxObjList* list = listOf(*letter);
        if (filter != kSelectedOnly) {
            list->translate(dx, dy, filter);
            continue;
        }
        // One walk of the list: the selected items move and the grid hears of it.
        for (BaseObj* item : *list)
            if (item->selected >= 1) {
                item->translate(dx, dy);
                // The grid has to learn the new place of each moved item, because draw finds items
                // through it and could otherwise miss them.
                itemGrid.moved(item);
            }
    }
    // When everything has moved, the grid is filed anew once instead of being told of each item.
    if (filter == kAnyType)
        itemGrid.refile();
}

int LogkRep::checkSelected()
{
    for (const char* letter = kListOrder; *letter; ++letter)
        if (!itemListOf(*letter)->checkSelected())
            return 0;
    return 1;
}

int LogkRep::getCentre(int* x, int* y, int filter)
{
    long long sumX = 0;
    long long sumY = 0;
    int nodes = 0;
    for (const char* letter = kNodeOrder; *letter; ++letter) {
        for (BaseObj* item : *listOf(*letter)) {
            auto* node = dynamic_cast<SimpleObj*>(item);
            if (!node || (filter == kSelectedOnly && node->selected < 1))
                continue;
            // The sums are long long so that many large coordinates do not overflow. Nodes at
            // (100, 40) and (201, 60) add up to (301, 100) and give the centre (150, 50).
            sumX += node->x;
            sumY += node->y;
            ++nodes;
        }
    }
    // Without a matching node the result is 0 and x and y keep their old values, so callers must
    // look at the count first.
    if (nodes > 0) {
        *x = static_cast<int>(sumX / nodes);
        *y = static_cast<int>(sumY / nodes);
    }
    return nodes;
}

void LogkRep::relink()
{
    // The items outside any group are gathered before the first is relinked, so changes to the
    // logic's lists during relinking do not disturb the walk, and each item sees the complete top
    // level.
    GfxObjList topLevel("LogkRep::relink");
    for (const char* letter = kRelinkOrder; *letter; ++letter)
        for (BaseObj* item : *listOf(*letter))
            if (!item->hasFolder())
                topLevel.add(item);
    for (BaseObj* item : topLevel)
        item->relink(&topLevel);
}

void LogkRep::adoptItems(int mode)
{
    ownerLogic = this;
    for (const char* letter = kListOrder; *letter; ++letter)
        itemListOf(*letter)->setOwner(this);
    groups.setOwner(this, mode);
    // The notes have no ItemList that could pass the owner on, so they are set one by one.
    for (BaseObj* note : labels)
        note->setOwnerLogic(this);
}

void LogkRep::copyFrom(LogkRep* source)
{
    // Copying a logic onto itself would delete the very notes that are to be cloned below.
    if (!source || source == this)
        return;
    source->BaseObj::copyTo(static_cast<BaseObj*>(this));
    source->reaction.copyTo(&reaction);
    // The reaction must point to this logic, whatever its copy brought along from the source.
    reaction.owner = this;
    disabled = source->disabled;
    iconX = source->iconX;
    iconY = source->iconY;
    reserved = source->reserved;
    for (const char* letter = kCopyOrder; *letter; ++letter)
        source->itemListOf(*letter)->copyTo(itemListOf(*letter));
    // A copied action can carry a delay of its own. It has to be in the delays list too, because
    // drawing, counting and searching go through the lists.
    for (BaseObj* item : actions.items)
        if (auto* action = dynamic_cast<ActnRep*>(item); action && action->delay)
            delays.items.add(action->delay);
    deleteLabels();
    source->labels.cloneTo(&labels);
    // This reorders the source's own list, so that outer groups are copied before the groups
    // nested in them.
    source->sortGroups();
    source->groups.copyTo(&groups);
    // The copies inside the groups join the lists that own them.
    groupUp(kAnyType);
    groups.setOwner(this, kAnyType);
    // Runs after the owner is set on the copied groups, and before the final adoptItems, which
    // then also reaches the items that relinking has added to the lists.
    relinkGroups();
    path.reset();
    tmpList.clear();
    groupStack.clean(-1);
    for (char* groupName : source->groupStack) {
        char* copy = static_cast<char*>(std::calloc(Root::kNameSize, 1));
        std::snprintf(copy, Root::kNameSize, "%s", groupName);
        groupStack.addElem(copy, MULTIPLE);
    }
    adoptItems(kAnyType);
    // Needs all copies in their lists, as it gathers the top-level items from there.
    relink();
    // Moves the copy's icon clear of the original: a source at (100, 150) gives a copy at (110,
    // 160).
    iconX += kCopyShift;
    iconY += kCopyShift;
    interface.reset(source->interface->clone());
}
