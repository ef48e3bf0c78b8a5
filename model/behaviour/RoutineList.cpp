/*
 * Keeps the ordered routines of a diagram object and shows them as one icon beside it. The list
 * owns the routines through unique pointers and append sets their pointer back to the list, while
 * current is a plain pointer that has to be cleared when its routine goes. Names are the key for
 * finding, renaming and removing, so newRoutine and importRoutine resolve a clash before they
 * append; load and append take names as they come. The icon's place is derived from the owner's
 * anchor on construction and again in resetModified.
 */
#include "model/behaviour/RoutineList.h"

#include <algorithm>
#include <cstring>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/ObjectRecord.h"
#include "database/SharedBitmap.h"
#include "database/SqlExchange.h"
#include "model/behaviour/RoutineRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kTestOnly = 1118;
constexpr int kBlue = 0xFF0000;
constexpr int kIconBrush = 0xB0FFFF;
constexpr int kNoIconHalfHeight = 10;

const SharedBitmap& routineIcon()
{
    return resourceBitmap("routine.bmp");
}

} // namespace

RoutineList::RoutineList(Base* owner, const char* name) : Base(kType, name)
{
    this->owner = owner;
    routineIcon();
    placeAtOwner();
}

// The first constructor places the list at its owner, then copyTo overwrites that place with the
// position of source.
RoutineList::RoutineList(Base* owner, const RoutineList& source) : RoutineList(owner, source.name)
{
    const_cast<RoutineList&>(source).copyTo(this);
}

RoutineList::~RoutineList()
{
    // Clearing through removeRoutine makes the database forget each routine while it still exists.
    RoutineList::clear();
}

const char* RoutineList::defaultDescription()
{
    return "No Description";
}

int RoutineList::newId()
{
    Base::newId();
    for (auto& routine : routines_)
        routine->newId();
    return id;
}

void RoutineList::clear()
{
    // Removal goes by name. If two routines share one, the earlier goes first, but each pass still
    // removes one, so the loop ends.
    while (!routines_.empty())
        removeRoutine(routines_.back()->name);
    Base::clear();
}

void RoutineList::copyTo(Root* other)
{
    Base::copyTo(other);
    // A target that is not a routine list receives the Base part only.
    auto* copy = dynamic_cast<RoutineList*>(other);
    if (!copy)
        return;
    copy->x = x;
    copy->y = y;
    copy->collapsed = collapsed;
    copy->routines_.clear();
    // It may point to one of the routines just destroyed.
    copy->current = nullptr;
    for (auto& routine : routines_) {
        auto made = std::make_unique<RoutineRep>(routine->name, copy);
        routine->copyTo(made.get());
        // Set after the routine's own copyTo, so that the new routine belongs to the copy and not
        // to the source list.
        made->list = copy;
        copy->routines_.push_back(std::move(made));
    }
    // With -1 the copy counts as having no id, and resetModified will give it one.
    copy->id = -1;
}

void RoutineList::save(FILE* file)
{
    Base::save(file);
    saveNumbers(file, x, y);
    saveNumbers(file, count());
    for (auto& routine : routines_)
        routine->save(file);
}

int RoutineList::load(FILE* file, int version)
{
    // Routines are appended to those already held. When one cannot be read the load stops with 0,
    // and those read before it stay in the list.
    if (!Base::load(file, version))
        return 0;
    int32_t routines = 0;
    if (loadNumbers(file, x, y) != 2 || !onDiagram(x, y) || !loadCount(file, "routines", routines))
        return recordBroken(name, "the position and the number of routines of the routine list");
    for (int i = 0; i < routines; ++i) {
        auto routine = std::make_unique<RoutineRep>("", this);
        if (!routine->load(file, version))
            return 0;
        if (routine->id == -1)
            routine->newId();
        append(std::move(routine));
    }
    return 1;
}

void RoutineList::translate(int dx, int dy)
{
    x += dx;
    y += dy;
}

// An absolute move is ignored: the place follows from the owner, and translate shifts it.
void RoutineList::moveTo(CanvasPoint) {}

// x is the left edge of the icon and y its vertical middle. A picture 32 high gives a half height
// of 16; without a picture 10 is used, so the list can still be laid out and selected by
// rectangle.
RoutineList::IconBox RoutineList::icon()
{
    const SharedBitmap& picture = routineIcon();
    return {picture.width, picture.loaded ? picture.height / 2 : kNoIconHalfHeight, picture.loaded};
}

int RoutineList::selectInRect(int x1, int y1, int x2, int y2)
{
    IconBox box = icon();
    // The whole icon must lie strictly inside, with 5 more units below it.
    if (!(x1 < x && x + box.width < x2 && y1 < y - box.halfHeight && y + box.halfHeight + 5 < y2))
        return 0;
    select(1);
    return 1;
}

Base* RoutineList::pointedBy(int px, int py, int mode)
{
    // While the mouse is moving, the part hit earlier is kept.
    if (!mouseMoving)
        hitPart = -1;
    IconBox box = icon();
    // Without a loaded picture there is nothing to hit, unlike in selectInRect, which works with
    // the fallback height.
    if (!box.loaded || !(x < px && px < x + box.width && y - box.halfHeight < py && py < y + box.halfHeight + 5))
        return nullptr;
    // A pure test reports the hit and leaves the selection of both the list and its owner alone.
    if (mode != kTestOnly) {
        if (owner)
            owner->select(0);
        select(1);
    }
    return this;
}

Base* RoutineList::clone()
{
    return new RoutineList(owner, *this);
}

void RoutineList::draw(Canvas* canvas, int mode)
{
    scale = static_cast<float>(mode);
    int colour = selected >= 1 ? kBlue : 0;
    canvas->setPenColor(colour);
    canvas->setFontColor(colour);
    canvas->setBrushColor(kIconBrush);
    // Starting from the list's own position gives a line of no length when there is no owner.
    CanvasPoint from{x, y};
    if (owner)
        owner->anchorPoint(1, &from);
    canvas->moveTo(from.x, from.y);
    canvas->lineTo(x, y);
    const SharedBitmap& picture = routineIcon();
    int half = icon().halfHeight;
    if (picture.loaded)
        canvas->drawBitmap(x, y - half, picture.path.c_str());
    canvas->textOut(x - 13, y + half + 6, "Routines");
    const SharedBitmap& handle = resourceBitmap("handle.bmp");
    // The marks sit at the four corners of the icon, the left ones 8 units outside its edge.
    if (selected >= 1 && handle.loaded)
        for (CanvasPoint mark : {CanvasPoint{x - 8, y - half}, CanvasPoint{x + picture.width, y - half},
                                 CanvasPoint{x + picture.width, y + half - 4}, CanvasPoint{x - 8, y + half - 4}})
            canvas->drawBitmap(mark.x, mark.y, handle.path.c_str());
    placing = 0;
}

void RoutineList::anchorPoint(int handle, CanvasPoint* out)
{
    int half = icon().halfHeight;
    switch (handle) {
    case 0: *out = {x, y - half}; break;
    case 1: *out = {x, y}; break;
    case 2: *out = {x, y + half + 20}; break;
    // Other handles leave out untouched, so the caller should preset it, as draw and placeAtOwner
    // do.
    default: break;
    }
}

void RoutineList::resetModified()
{
    if (id == -1 || id == -2)
        Base::newId();  // the routines keep theirs: plan points name them
    type = kType;
    isNew = 0;
    for (auto& routine : routines_)
        routine->closeEditor();
    current = nullptr;
    // Replaces the position read by load whenever there is an owner.
    placeAtOwner();
}

const char* RoutineList::conditionText()
{
    return nullptr;
}

int RoutineList::count() const
{
    return static_cast<int>(routines_.size());
}

RoutineRep* RoutineList::at(int index) const
{
    return index >= 0 && index < count() ? routines_[index].get() : nullptr;
}

RoutineRep* RoutineList::find(const char* routineName) const
{
    for (auto& routine : routines_)
        if (routineName && std::strcmp(routine->name, routineName) == 0)
            return routine.get();
    return nullptr;
}

RoutineRep* RoutineList::findById(int routineId) const
{
    for (auto& routine : routines_)
        if (routine->id == routineId)
            return routine.get();
    return nullptr;
}

// Returns routineName itself when it is free, otherwise a newly allocated string. With "Run" and
// "Run_1" taken the result is "Run_2".
const char* RoutineList::freeName(const char* routineName) const
{
    if (!find(routineName))
        return routineName;
    char* numbered = strGetNew(Root::kNameSize);
    for (int n = 1;; ++n) {
        std::snprintf(numbered, Root::kNameSize, "%s_%d", routineName, n);
        if (!find(numbered))
            return numbered;
    }
}

void RoutineList::append(std::unique_ptr<RoutineRep> routine)
{
    routine->list = this;
    routines_.push_back(std::move(routine));
}

RoutineRep* RoutineList::newRoutine(const char* routineName)
{
    if (RoutineRep* existing = find(routineName))
        return existing;
    auto routine = std::make_unique<RoutineRep>(routineName, this);
    routine->newId();
    // The name is looked up again as the routine stored it, which may differ from routineName. The
    // routine is not in the list yet, so it cannot clash with itself.
    if (find(routine->name))
        routine->rename(freeName(routine->name), 0);
    // Taken before the move, which leaves the unique pointer empty.
    RoutineRep* made = routine.get();
    append(std::move(routine));
    return made;
}

void RoutineList::removeRoutine(const char* routineName)
{
    auto at = std::find_if(routines_.begin(), routines_.end(),
                           [&](const auto& routine) { return std::strcmp(routine->name, routineName) == 0; });
    if (at == routines_.end())
        return;
    // The database and current must let go of the routine before erase deletes it. routineName may
    // be that routine's own name, as in clear, so it must not be used after the erase.
    database().forget(at->get());
    if (current == at->get())
        current = nullptr;
    routines_.erase(at);
}

int RoutineList::renameRoutine(const char* routineName, const char* newName)
{
    RoutineRep* routine = find(routineName);
    return routine ? routine->rename(newName, 0) : 0;
}

void RoutineList::moveUp(RoutineRep* routine)
{
    // Starts at 1 because the first routine has nowhere to go. Only the owning pointers are
    // swapped, so pointers to the routines stay valid.
    for (int i = 1; i < count(); ++i)
        if (routines_[i].get() == routine) {
            std::swap(routines_[i - 1], routines_[i]);
            return;
        }
}

void RoutineList::moveDown(RoutineRep* routine)
{
    for (int i = 0; i + 1 < count(); ++i)
        if (routines_[i].get() == routine) {
            std::swap(routines_[i], routines_[i + 1]);
            return;
        }
}

void RoutineList::sort()
{
    // Stable, so routines that compare equal keep their order. The objects themselves do not move
    // and current still points to the same routine.
    std::stable_sort(routines_.begin(), routines_.end(), [](const auto& a, const auto& b) {
        return compareByName(a.get(), b.get()) < 0;
    });
}

int RoutineList::findText(const char* search, const char* replacement, int replace, int byName,
                          KArray<Root>* result)
{
    int hits = 0;
    // A search by name finds nothing here; otherwise the hits are those of the routines, without
    // the list's own fields.
    if (!byName)
        for (auto& routine : routines_)
            hits += routine->findText(search, replacement, replace, result);
    return hits;
}

void RoutineList::placeAtOwner()
{
    if (!owner)
        return;
    CanvasPoint at{x, y};
    owner->anchorPoint(1, &at);
    // An anchor at (100, 200) puts the list at (160, 160), to the right of the owner and higher
    // up.
    x = at.x + 60;
    y = at.y - 40;
}

int RoutineList::exportRoutine(RoutineRep* routine, const char* path)
{
    if (!routine)
        return 0;
    return writeExchangeFile(exchangePath(path, "rtn"), RoutineRep::kType, [&](FILE* out) { routine->save(out); });
}

int RoutineList::importRoutine(const char* path)
{
    // A routine file of the older extension is read as it is named.
    std::string file = exchangePath(path, isExtension(path, "prc") ? "prc" : "rtn");
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in) {
        guiLogPrintf("Cannot open <%s>\n", file.c_str());
        return 0;
    }
    int version = 0;
    auto routine = std::make_unique<RoutineRep>("", this);
    // The header must match the routine type and supplies the version that the record is read
    // with. On failure the new routine is discarded and the list is unchanged.
    bool read = readFileHeader(in, file.c_str(), RoutineRep::kType, &version) && routine->load(in, version);
    std::fclose(in);
    if (!read)
        return 0;
    RoutineRep* existing = find(routine->name);
    if (existing && TQuestionDlg::AskQuestion("", "Replace current ", routine->name) == 1) {
        // Copying into the existing routine keeps its object and its place in the list, so
        // pointers to it remain valid.
        routine->copyTo(existing);
        existing->list = this;
    } else {
        // Any answer other than 1 keeps both: an imported "Run" joins the list as "Run_1", or with
        // the next free number.
        if (existing)
            routine->rename(freeName(routine->name), 0);
        append(std::move(routine));
    }
    newId();
    return 1;
}
