/*
 * Keeps two item lists, formations and search paths, behind one object that the diagram can draw,
 * hit-test, select in, save and load. Hit tests and searches ask the formations first and reach
 * the search paths only when nothing was found, while moves, counts and selection changes go to
 * both lists. A load is complete only after resetModified, which hands the items their owner and
 * sorts both lists. An open formation takes over the drawing from everything else.
 */
#include "model/behaviour/PatternRep.h"

#include <algorithm>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBlack = 0x000000;
constexpr int kLockedBrush = 0x0000AA;
constexpr int kLockedText = 0x00FFFF;

// A filter lets a kind through when it names that kind or is kAnyType, so both tests hold for
// kAnyType and neither for, say, 98.
bool formationsAsked(int filter)
{
    return filter == FormPattern::kType || filter == kAnyType;
}

bool searchPathsAsked(int filter)
{
    return filter == SearchPathRep::kType || filter == kAnyType;
}

} // namespace

PatternRep::PatternRep(const char* text) : NoPointObj(kType, text)
{
    adopt();
}

PatternRep::PatternRep(const PatternRep& other) : NoPointObj(kType, other.name)
{
    // copyTo is not const, hence the casts on the source here and below.
    const_cast<PatternRep&>(other).BaseObj::copyTo(this);
    // An icon at (100, 100) gives a copy at (110, 110), so the copy does not cover its source.
    iconX = other.iconX + 10;
    iconY = other.iconY + 10;
    stored = other.stored;
    // Set after copyTo, so the copy ends up without an id whatever copyTo carried over; newId
    // gives it one.
    id = -1;
    const_cast<PatternRep&>(other).formations.copyTo(&formations);
    const_cast<PatternRep&>(other).searchPaths.copyTo(&searchPaths);
    // Comes last because the lists must already hold the clones for these to get this pattern as
    // owner instead of the source.
    adopt();
}

PatternRep::~PatternRep()
{
    // Raised before the lists are emptied, so code run by the clears that looks at the flag finds
    // it set.
    destroying = 1;
    formations.clear();
    searchPaths.clear();
}

PatternRep* PatternRep::clone()
{
    return new PatternRep(*this);
}

void PatternRep::adopt()
{
    ownerPattern = this;
    formations.setOwner(this);
    searchPaths.setOwner(this);
}

int PatternRep::newId()
{
    // The items get new ids along with the pattern, but only the pattern's own id is returned.
    const int own = NoPointObj::newId();
    formations.members.newIds();
    searchPaths.members.newIds();
    return own;
}

void PatternRep::clear()
{
    formations.clear();
    searchPaths.clear();
    NoPointObj::clear();
}

// ---------------------------------------------------------------------------------------
// Records

void PatternRep::save(FILE* file)
{
    // load reads these parts back in exactly this order; a change here needs the same change
    // there, under a new format version.
    saveNumbers(file, stored);
    saveNumbers(file, iconX, iconY);
    BaseObj::save(file);
    formations.members.save(file);
    searchPaths.members.save(file);
}

int PatternRep::load(FILE* file, int version)
{
    // Stops at the first part that fails. What was read up to then stays in the pattern, as
    // nothing is rolled back.
    if (loadNumbers(file, stored) != 1)
        return recordBroken(name, "the first line of the pattern");
    if (loadNumbers(file, iconX, iconY) != 2 || !onDiagram(iconX, iconY))
        return recordBroken(name, "the icon position of the pattern");
    if (!BaseObj::load(file, version))
        return 0;
    // The base record brings its own type number, so it can be tested only after BaseObj::load.
    if (type != kType)
        return recordBroken(name, "the type of a pattern");
    if (!formations.load(file, version))
        return 0;
    if (version >= kVersionSearchPaths) {
        if (!searchPaths.load(file, version))
            return 0;
    } else {
        // Older formats have no search path section. Nothing is read for them, and the list is
        // emptied so that paths held before the load do not survive it.
        searchPaths.clear();
    }
    return 1;
}

void PatternRep::resetModified()
{
    // Items read by load need their owner before the lists are reset below.
    adopt();
    NoPointObj::resetModified();
    for (GfxObjList* list : {&formations.members, &searchPaths.members}) {
        list->resetModified();
        list->sortByName();
    }
}

// ---------------------------------------------------------------------------------------
// Items

BaseObj* PatternRep::newItem(int itemType, int x, int y, const char* text)
{
    if (itemType == FormPattern::kType)
        return formations.createFormation(this, x, y, text);
    if (itemType == SearchPathRep::kType)
        return searchPaths.create(this, x, y, text);
    return nullptr;
}

void PatternRep::addItem(BaseObj* object)
{
    if (!object)
        return;
    // The type number alone decides the static_cast. An object of another type is neither listed
    // nor given an owner and stays with the caller.
    if (object->type == FormPattern::kType)
        formations.add(static_cast<FormPattern*>(object));
    else if (object->type == SearchPathRep::kType)
        searchPaths.add(static_cast<SearchPathRep*>(object));
    else
        return;
    object->setOwnerPattern(this);
}

void PatternRep::delItem(BaseObj* object, int mode)
{
    if (!object)
        return;
    if (object->type == FormPattern::kType)
        formations.members.takeOut(object, mode);
    else if (object->type == SearchPathRep::kType)
        searchPaths.members.takeOut(object, mode);
}

std::unique_ptr<GfxObjList> PatternRep::getAll(int filter)
{
    auto all = std::make_unique<GfxObjList>("PatternRep::getAll");
    if (formationsAsked(filter))
        for (BaseObj* member : formations.members)
            all->add(member);
    if (searchPathsAsked(filter))
        for (BaseObj* member : searchPaths.members)
            all->add(member);
    // Callers must test for null, as an empty result is never returned as a list. With kAnyType
    // both loops run, with 123 only the second.
    if (all->nbElem() == 0)
        return nullptr;
    return all;
}

GfxObjList* PatternRep::getObjList(int filter)
{
    // Unlike getAll, this never returns null, and kAnyType gives an empty list, not both kinds. A
    // pointer kept from an earlier call shows the new content.
    objList.clear();
    GfxObjList* source = filter == FormPattern::kType         ? &formations.members
                         : filter == SearchPathRep::kType ? &searchPaths.members
                                                          : nullptr;
    if (source)
        for (BaseObj* member : *source)
            objList.add(member);
    objList.sortByName();
    return &objList;
}

FormPattern* PatternRep::getOpenFormation()
{
    // The first open formation in list order wins.
    for (BaseObj* member : formations.members)
        if (static_cast<FormPattern*>(member)->open)
            return static_cast<FormPattern*>(member);
    return nullptr;
}

void PatternRep::computeOpenFormation()
{
    if (FormPattern* open = getOpenFormation())
        open->computeSlots();
}

void PatternRep::closeFormations()
{
    formations.closeAll();
}

int PatternRep::countSelected(int filter)
{
    int count = 0;
    if (formationsAsked(filter))
        count += formations.members.countSelected(kAnyType);
    if (searchPathsAsked(filter))
        count += searchPaths.members.countSelected(kAnyType);
    return count;
}

void PatternRep::nextItemPlace(int* x, int* y)
{
    // An empty pattern gives (100, 100). The starting 100 also caps the left edge: items at (250,
    // 120) and (400, 300) give (100, 400), while items at (40, 300) and (250, 120) give (40, 400).
    int left = 100;
    int lowest = 0;
    for (BaseObj* member : formations.members) {
        left = std::min(left, static_cast<int>(static_cast<FormPattern*>(member)->x));
        lowest = std::max(lowest, static_cast<int>(static_cast<FormPattern*>(member)->y));
    }
    for (BaseObj* member : searchPaths.members) {
        left = std::min(left, static_cast<int>(static_cast<SearchPathRep*>(member)->x));
        lowest = std::max(lowest, static_cast<int>(static_cast<SearchPathRep*>(member)->y));
    }
    *x = left;
    *y = lowest + 100;
}

// ---------------------------------------------------------------------------------------
// The diagram

void PatternRep::translate(int dx, int dy)
{
    // Moves the items only; iconX and iconY belong to the view of all patterns and stay.
    formations.members.translate(dx, dy, kAnyType);
    searchPaths.members.translate(dx, dy, kAnyType);
}

int PatternRep::selectInRect(int x1, int y1, int x2, int y2)
{
    return formations.members.selectInRect(x1, y1, x2, y2) + searchPaths.members.selectInRect(x1, y1, x2, y2);
}

template <class Test>
Base* PatternRep::firstHit(Test test)
{
    // Where a formation and a search path both match, the formation is the answer.
    if (Base* hit = test(formations.members))
        return hit;
    return test(searchPaths.members);
}

Base* PatternRep::pointedBy(int x, int y, int mode)
{
    return firstHit([&](GfxObjList& list) { return list.pointedBy(x, y, mode); });
}

Base* PatternRep::pointedByExcept(int x, int y, int mode, Base* ignored)
{
    return firstHit([&](GfxObjList& list) { return list.pointedByExcept(x, y, mode, ignored); });
}

Base* PatternRep::pointedByType(int x, int y, int mode, int filter)
{
    return firstHit([&](GfxObjList& list) { return list.pointedByType(x, y, mode, filter); });
}

Base* PatternRep::pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored)
{
    return firstHit([&](GfxObjList& list) { return list.pointedByTypeExcept(x, y, mode, filter, ignored); });
}

Base* PatternRep::getSelected()
{
    return firstHit([](GfxObjList& list) { return list.getSelected(); });
}

Base* PatternRep::getSelectedOfType(int filter)
{
    // Asked for its own type, the pattern answers for itself; getSelected, in contrast, looks only
    // at the items.
    if (filter == kType)
        return selected >= 1 ? this : nullptr;
    return firstHit([&](GfxObjList& list) { return list.getSelectedOfType(filter); });
}

std::unique_ptr<KArray<Base>> PatternRep::getAllSelected()
{
    auto all = std::make_unique<KArray<Base>>("PatternRep::getAllSelected(");
    for (GfxObjList* list : {&formations.members, &searchPaths.members})
        if (auto found = list->getAllSelected(kAnyType))
            all->addArray(*found, MULTIPLE);
    if (all->nbElem() == 0)
        return nullptr;
    return all;
}

void PatternRep::unselect()
{
    NoPointObj::unselect();
    formations.members.unselectAll();
    searchPaths.members.unselectAll();
}

const char* PatternRep::checkErrors()
{
    if (const char* message = formations.members.checkErrors())
        return message;
    return searchPaths.members.checkErrors();
}

BaseObj* PatternRep::findById(int filter, int objectId)
{
    if (BaseObj* found = formations.members.findById(filter, objectId))
        return found;
    return searchPaths.members.findById(filter, objectId);
}

BaseObj* PatternRep::find(int filter, const char* text)
{
    // With kAnyType a formation hides a search path of the same name.
    if (formationsAsked(filter))
        if (BaseObj* found = formations.find(text, nullptr))
            return found;
    if (searchPathsAsked(filter))
        return searchPaths.find(text, nullptr);
    return nullptr;
}

void PatternRep::draw(Canvas* canvas, int mode)
{
    // With a formation open, neither the banners nor the other items are drawn.
    if (FormPattern* open = getOpenFormation()) {
        open->draw(canvas, mode);
        return;
    }
    // Drawn before the test for emptiness, so a locked pattern without items shows both banners.
    if (locked)
        drawBanner(canvas, 10, 56, " Locked! ", kLockedText, kLockedBrush);
    if (formations.members.nbElem() == 0 && searchPaths.members.nbElem() == 0) {
        drawBanner(canvas, 100, 100, "Empty", kBlack, diagramBackground);
        return;
    }
    formations.members.draw(canvas, mode);
    searchPaths.members.draw(canvas, mode);
}
