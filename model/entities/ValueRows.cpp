/*
 * Turns the items of a parameter class into grid rows and writes the edited cells back. fill notes
 * the owner of the values, a behaviour or an entity, and fillRows builds the rows, first
 * refreshing entity values from the entity's record. edited and pickListOpened mark an item as
 * picked, and store later writes only picked items. Rows hold item indexes and class_ is a plain
 * pointer into the sets, so fill has to run again once the class is replaced; store tests for that
 * before it touches an item.
 */
#include "model/entities/ValueRows.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/Str.h"
#include "database/Annotation.h"
#include "database/Database.h"
#include "database/GfxObjList.h"
#include "database/MainHooks.h"
#include "database/UsrInterface.h"
#include "model/behaviour/BaseBhv.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/InteractionState.h"

namespace {

// The kinds of the TYPE[ words that the rows treat apart.
enum Kind {
    kColour = 1,
    kCurve = 2,
    kEntX = 3,
    kEntY = 4,
    kEntZ = 5,
    kEntSpeed = 6,
    kEntHeading = 7,
    kTrajectory = 8,
    kPath = 9,
    kPoint = 10,
    kZone = 12,
    kEntity = 13,
    kEntLogics = 14,
    kEntKnowledge = 15,
    kEntComponents = 16,
    kFormation = 18,
    kNull = 19,
    kChart = 20,
    kEntDataModels = 21,
    kFlightPlan = 22,
    kSearchPattern = 23,
    kOrbit = 24,
};

constexpr int kCurveType = 42;
constexpr int kChartType = 80;
constexpr int kFormationType = 99;
constexpr int kFlightPlanType = 119;
constexpr int kOrbitType = 131;
constexpr int kComponentType = 18;
constexpr int kDataModelType = 40;

bool isEntityValue(int kind)
{
    return kind >= kEntX && kind <= kEntHeading;
}

// The whole text (blanks around it aside) as a number in the "C" form.
bool readNumber(const char* text, double& number)
{
    std::string_view rest = trimBlanks(text);
    // from_chars accepts a minus sign but no plus sign, so a leading plus is cut off first.
    if (!rest.empty() && rest.front() == '+')
        rest.remove_prefix(1);
    const char* end = rest.data() + rest.size();
    auto [stop, error] = std::from_chars(rest.data(), end, number);
    // The whole text must be used up: 12.5 passes, while 12.5x stops at the x and is no number. An
    // empty text already ends in an error.
    return error == std::errc() && stop == end;
}

// The text without the first occurrence of the unit, blanks around it trimmed.
std::string withoutUnit(const char* text, const char* unit)
{
    // Takes off the unit that fillRows appends: "250 m" with the unit "m" becomes "250".
    return trimBlanks(*unit ? strRemove(text, unit) : text);
}

void addFullNames(std::vector<std::string>& names, std::unique_ptr<GfxObjList> objects)
{
    if (objects)
        for (BaseObj* object : *objects)
            names.emplace_back(object->fullName());
}

void addNames(std::vector<std::string>& names, std::unique_ptr<GfxObjList> objects)
{
    if (objects)
        for (BaseObj* object : *objects)
            names.emplace_back(object->name);
}

void addAttached(std::vector<std::string>& names, const GfxObjList& attached, int kind)
{
    // Kind 0 takes every attached object; another kind takes only the behaviours that answer to
    // it.
    for (BaseObj* object : attached) {
        auto* behaviour = dynamic_cast<BaseBhv*>(object);
        if (kind == 0 || (behaviour && behaviour->isKindOf(kind)))
            names.emplace_back(object->name);
    }
}

} // namespace

int featureManagerOfKind(int kind)
{
    switch (kind) {
    case kPoint:
        return 1;
    case kPath:
        return 10;
    case kTrajectory:
        return 3;
    case kSearchPattern:
        return 14;
    case kZone:
        return 4;
    default:
        return 0;
    }
}

void closeNestedWindows(UsrInterface& sets)
{
    for (CInterface* set : sets.sets)
        for (CIntfcItem* item : set->items) {
            if (!item->nested)
                continue;
            // The recursion comes before this set's own window is closed, so windows opened from
            // it go while it still stands.
            closeNestedWindows(*item->nested);
            if (Form* form = item->nested->win)
                form->closeForm();
            item->nested->closeWin();
        }
}

void ValueRows::clear()
{
    rows_.clear();
    class_ = nullptr;
}

ValueRows::Filled ValueRows::fill(UsrInterface* sets, const char* className, BaseBhv* behaviour)
{
    behaviour_ = behaviour;
    entity_ = nullptr;
    return fillRows(sets, className);
}

ValueRows::Filled ValueRows::fill(UsrInterface* sets, const char* className, EntRep* entity)
{
    // Each overload clears the other owner, since owningEntity prefers behaviour_ and one left
    // from an earlier fill would hide the entity.
    behaviour_ = nullptr;
    entity_ = entity;
    return fillRows(sets, className);
}

ValueRows::Filled ValueRows::fillRows(UsrInterface* sets, const char* className)
{
    clear();
    sets_ = sets;
    className_ = className ? className : "";
    class_ = sets ? sets->find(className) : nullptr;
    if (!class_)
        return Filled::kNoClass;
    if (class_->items.nbElem() == 0)
        return Filled::kNoItems;
    for (int index = 0; index < class_->items.nbElem(); ++index) {
        CIntfcItem& item = *class_->items[index];
        // A skipped item makes row and item numbers differ, which is why Row::item exists: with
        // the second of three items null, row 1 stands for item 2.
        if (item.kind == kNull)
            continue;
        // Has to come before valueText, so that the cell shows the entity's present record and not
        // the text stored earlier.
        if (isEntityValue(item.kind))
            takeEntityValue(item);
        Row row;
        row.item = index;
        std::string value = item.valueText();
        // The default is only displayed: its mark keeps store from writing it into the item until
        // the user edits the row.
        if (value.empty()) {
            value = item.defaultValue;
            row.showsDefault = true;
        }
        if (item.nested) {
            row.name = std::string("+ ") + item.label;
        } else {
            row.name = item.label;
            if (item.unit[0] && !value.empty())
                value += std::string(" ") + item.unit;
        }
        row.value = value;
        bool applies = false;
        row.picks = pickList(item, applies);
        if (applies)
            row.editor = Editor::kPickList;
        else if (item.nested || item.kind == kColour)
            row.editor = Editor::kEllipsis;
        rows_.push_back(std::move(row));
    }
    return Filled::kItems;
}

std::vector<std::string> ValueRows::pickList(const CIntfcItem& item, bool& applies) const
{
    std::vector<std::string> names;
    // Stays true for every kind that has a pick list, even one without entries, as for kEntity
    // with no scenario; the row then still gets the pick list editor. Only the default case takes
    // it back.
    applies = true;
    // The item's own list goes before the one its kind would give.
    if (item.list && *item.list)
        return listEntryNames(item.list);
    Database& db = database();
    EntRep* entity = owningEntity();
    switch (item.kind) {
    case kCurve:
        addFullNames(names, db.graphs.getAll(kCurveType));
        break;
    case kChart:
        addFullNames(names, db.graphs.getAll(kChartType));
        break;
    case kFormation:
        addFullNames(names, db.patterns.getAll(kFormationType));
        break;
    case kFlightPlan:
        addNames(names, db.navigation.getAll(kFlightPlanType));
        break;
    case kOrbit:
        addNames(names, db.navigation.getAll(kOrbitType));
        break;
    case kPoint:
    case kPath:
    case kTrajectory:
    case kSearchPattern:
    case kZone:
        if (currentScenario)
            for (Feature* feature : *currentScenario->features.empty(featureManagerOfKind(item.kind)))
                names.emplace_back(feature->name);
        break;
    case kEntity:
        if (currentScenario)
            for (EntRep* each : currentScenario->entities)
                names.emplace_back(each->name);
        break;
    case kEntLogics:
        if (entity)
            addAttached(names, entity->logics, 0);
        break;
    case kEntKnowledge:
        if (entity)
            addAttached(names, entity->knowledge, 0);
        break;
    // Components and data models both lie in entity->models and are told apart by type, 18 against
    // 40.
    case kEntComponents:
        if (entity)
            addAttached(names, entity->models, kComponentType);
        break;
    case kEntDataModels:
        if (entity)
            addAttached(names, entity->models, kDataModelType);
        break;
    default:
        applies = false;
    }
    return names;
}

EntRep* ValueRows::owningEntity() const
{
    return behaviour_ ? behaviour_->entity : entity_;
}

void ValueRows::takeEntityValue(CIntfcItem& item) const
{
    EntRep* entity = owningEntity();
    if (!entity || !entity->rec)
        return;
    const EntRecord& record = *entity->rec;
    double number = 0;
    switch (item.kind) {
    case kEntX:
        number = record.x();
        break;
    case kEntY:
        number = record.y();
        break;
    case kEntZ:
        number = record.z();
        break;
    case kEntSpeed:
        number = record.speed();
        break;
    // Stands for the heading alone, because fillRows lets only the kinds 3 to 7 through.
    default:
        number = record.heading();
    }
    item.setValue(doubleToStr(number, -1));
}

void ValueRows::storeEntityValue(const CIntfcItem& item, double number) const
{
    EntRep* entity = owningEntity();
    if (!entity || !entity->rec)
        return;
    EntRecord& record = *entity->rec;
    switch (item.kind) {
    case kEntX:
        record.setX(number);
        break;
    case kEntY:
        record.setY(number);
        break;
    case kEntZ:
        record.setZ(number);
        entity->fitToTerrain();
        break;
    case kEntSpeed:
        record.setSpeed(static_cast<float>(number));
        break;
    default:
        record.setHeading(static_cast<float>(number));
    }
}

CIntfcItem* ValueRows::itemOf(int row) const
{
    return valid(row) && class_ ? class_->item(rows_[row].item) : nullptr;
}

const char* ValueRows::refusal(int row, const char* text) const
{
    CIntfcItem* item = itemOf(row);
    if (!item)
        return nullptr;
    // The text is measured as typed, so the unit and blanks count towards the limit too.
    if (std::strlen(text) > static_cast<std::size_t>(kMaxValue))
        return poolPrintf("%s: the value holds more than %d characters", item->label, kMaxValue);
    double number = 0;
    // Without an owning entity there is no record to move, so a text that is no number passes
    // here.
    if (isEntityValue(item->kind) && owningEntity() && !readNumber(withoutUnit(text, item->unit).c_str(), number))
        return poolPrintf("%s: %s is not a number", item->label, text);
    return nullptr;
}

bool ValueRows::edited(int row, const char* text)
{
    CIntfcItem* item = itemOf(row);
    if (!item)
        return true;
    // The mark goes, and the item is picked below, even when the text is refused; store asks
    // refusal again and leaves such a text out.
    rows_[row].showsDefault = false;
    bool accepted = refusal(row, text) == nullptr;
    if (accepted) {
        // The check works on a copy, because checkValue gets a writable buffer. refusal has
        // already limited the text to kMaxValue characters, one less than the buffer, which leaves
        // room for the closing zero.
        char checked[CIntfcItem::kValueSize];
        setField(checked, withoutUnit(text, item->unit).c_str());
        accepted = item->checkValue(checked, sizeof checked) == nullptr;
    }
    pick(row);
    return accepted;
}

void ValueRows::pickListOpened(int row)
{
    if (valid(row) && !rows_[row].picks.empty())
        pick(row);
}

void ValueRows::pick(int row)
{
    if (sets_ && itemOf(row))
        sets_->pick(class_->className, rows_[row].item);
}

void ValueRows::store(const std::vector<std::string>& cells)
{
    // The sets may have changed since fill. Looking the class up again under the same name
    // compares pointers without following class_, which may no longer exist.
    if (!class_ || !sets_ || sets_->find(className_.c_str()) != class_)
        return;
    for (int row = 0; row < count() && row < static_cast<int>(cells.size()); ++row) {
        CIntfcItem* item = itemOf(row);
        const char* text = cells[row].c_str();
        // Items that were not picked keep their value, as do rows still showing a default, and a
        // nested set has no cell text to store.
        if (!item || !item->pickCount || rows_[row].showsDefault || item->nested || refusal(row, text))
            continue;
        const std::string value = withoutUnit(text, item->unit);
        item->setValue(value.c_str());
        double number = 0;
        // The entity's record follows the item's text. Without an owning entity the text may be no
        // number and then stays in the item alone.
        if (isEntityValue(item->kind) && readNumber(value.c_str(), number))
            storeEntityValue(*item, number);
    }
}
