/*
 * Joins several incoming branches in a bar with one exit link. The order of inputs is the order of
 * the anchors along the top: addInput and removeInput change the list and the bar's width, then
 * renumberInputs writes each place back into whatever leads in. The exit link and exit point
 * belong to the bar and are deleted with it, while the inputs are merely referred to. Loading
 * takes two stages, since the record names its inputs: load keeps the names in pending, and
 * resetModified must run once the logic holds its items, to turn them into pointers.
 */
#include "model/behaviour/SyncRep.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/FileLimits.h"
#include "core/Format.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/StateObj.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/SplitRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kInputStep = 10;
constexpr int kNarrowest = 20;
constexpr int kHeight = 10;
constexpr int kArrowLength = 40;
constexpr int kGripReach = 4;
constexpr int kGripGap = 10;
constexpr int kAnchorMargin = 3;
constexpr int kBoxMargin = 5;
constexpr int kLineHeight = 15;
constexpr int kNameCharWidth = 7;
constexpr const char* kTopLevel = "***";
// Longest name and folder an input line may give and still match an item.
constexpr std::size_t kInputNameMax = 79;
constexpr std::size_t kInputFolderMax = 1199;

} // namespace

// Gives the arrows through which an object can lead on: two for a choice or a splitter, one for a
// node, delay or synchro, and an empty list for other kinds or null. An entry may itself be null,
// so callers test each one.
std::vector<ArrowRep*> exitLinksOf(BaseObj* object)
{
    if (auto* node = dynamic_cast<StateObj*>(object))
        return {node->exitLink};
    if (auto* delay = dynamic_cast<DelayRep*>(object))
        return {delay->exitLink};
    if (auto* synchro = dynamic_cast<SyncRep*>(object))
        return {synchro->exitLink};
    if (auto* choice = dynamic_cast<ChoiceRep*>(object))
        return {choice->yes, choice->no};
    if (auto* splitter = dynamic_cast<SplitRep*>(object))
        return {splitter->right, splitter->left};
    return {};
}

namespace {

// "type\tname\tfolder" into the input; 0 when the line does not hold the three fields.
int parseInputLine(const std::string& line, SyncTmp& input)
{
    const std::size_t first = line.find('\t');
    // When the first tab is missing, npos is carried over, so one test covers both tabs.
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos)
        return 0;
    char* end = nullptr;
    const long type = std::strtol(line.c_str(), &end, 10);
    // The number must fill the whole first field: "12x" before the tab is refused. The range is
    // checked before the value is narrowed to 32 bits.
    if (end != line.c_str() + first || type < INT32_MIN || type > INT32_MAX)
        return 0;
    input.type = static_cast<int32_t>(type);
    input.name = line.substr(first + 1, second - first - 1);
    // The folder is all that follows the second tab, so further tabs stay part of it.
    input.folder = line.substr(second + 1);
    // save writes this mark for an empty folder, and here it is turned back.
    if (input.folder == kTopLevel)
        input.folder.clear();
    return 1;
}

}  // namespace

SyncRep::SyncRep(int px, int py, const char* text) : OperObj(kType, px, py, text)
{
    arrival.setOwner(this);
    // The size has to be set before the link is made, since the link takes half the width: 20 / 2
    // = 10. The class name in the call fixes which version runs during construction.
    SyncRep::defaultSize();
    exitLink = new ArrowRep(px, py, kArrowLength, width / 2, this);
    exitLink->setExitAnchor(0);
    setTriggerDelay("00:00:00");
}

SyncRep::SyncRep(const SyncRep* other) : OperObj(kType, 0, 0, nullptr)
{
    arrival.setOwner(this);
    if (other)
        other->copySynchroTo(this);
}

SyncRep::~SyncRep()
{
    // clear leaves the link and the exit point alone when destroying is set, so both are released
    // here as well. After a full clear the pointers are null and the deletes do nothing.
    SyncRep::clear();
    delete exitLink;
    exitLink = nullptr;
    dropExitPoint();
    if (ownerLogic)
        ownerLogic->forget(this);
}

// Gives the target its own link and exit point, replacing those it had, so its pointers must be
// null or owned on entry. Connections are not copied: inputs and pending end up empty, and id -1
// marks an object still without an id.
void SyncRep::copySynchroTo(SyncRep* other) const
{
    const_cast<SyncRep*>(this)->copyOperTo(other);
    const_cast<ReactRep&>(arrival).copyTo(&other->arrival);
    // The reaction was just filled from the source's, so its owner is set to the copy afterwards.
    other->arrival.setOwner(other);
    other->triggerDelay = triggerDelay;
    other->timeMode = timeMode;
    other->id = -1;
    other->inputs.clear();
    other->pending.clear();
    delete other->exitLink;
    other->exitLink = exitLink ? new ArrowRep(exitLink, other) : nullptr;
    other->dropExitPoint();
    if (exitPoint)
        other->exitPoint = new PointRep(*exitPoint, other);
}

// Nulls the pointer after the delete, so a second call is harmless and isPointFree reports the
// place as open again.
void SyncRep::dropExitPoint()
{
    delete exitPoint;
    exitPoint = nullptr;
}

int SyncRep::newId()
{
    SimpleObj::newId();
    if (exitLink)
        exitLink->newId();
    if (exitPoint)
        exitPoint->newId();
    arrival.newId();
    return id;
}

void SyncRep::clear()
{
    if (!destroying) {
        delete exitLink;
        exitLink = nullptr;
        // The logic must hear of the exit point while the object still exists, hence before the
        // delete.
        if (exitPoint && ownerLogic)
            ownerLogic->forget(exitPoint);
        dropExitPoint();
    }
    inputs.clear();
    pending.clear();
    SimpleObj::clear();
}

// The order written here is the order load reads: link, delay line, arrival, inputs, operator
// record, then a marker telling whether an exit point follows. A change on one side needs the same
// change on the other, under a new version.
void SyncRep::save(FILE* file)
{
    if (exitLink)
        exitLink->save(file);
    saveNumbers(file, triggerDelay, timeMode);
    arrival.save(file);
    saveNumbers(file, inputs.nbElem());
    // Inputs are written by type, name and folder instead of by pointer, one per line, in list
    // order, so that their anchor numbers can be rebuilt.
    for (BaseObj* input : inputs)
        std::fprintf(file, "%d\t%s\t%s\n", input->type, input->name,
                     input->folder && *input->folder ? input->folder : kTopLevel);
    OperObj::save(file);
    saveLine(file, exitPoint ? "XPOINT" : "NULL");
    if (exitPoint)
        exitPoint->save(file);
}

int SyncRep::loadDelayLine(FILE* file, int version)
{
    // The oldest form holds the bar's place, the arrival's scope and name and the delay as text in
    // one go, with no separate reaction record, so it returns before arrival.load.
    if (version < kVersionReactionRecord) {
        if (loadNumbers(file, x, y, width, arrival.scope, timeMode) != 5)
            return recordBroken(name, "the delay line of a synchro");
        setTriggerDelay(loadString(file));
        arrival.setName(loadString(file));
        return 1;
    }
    int read = 0;
    // Each branch reads a different set of numbers: place, width and time mode; then the time mode
    // alone; then the delay in seconds with the time mode.
    if (version < kVersionOperBox)
        read = loadNumbers(file, x, y, width, timeMode) == 4;
    else if (version < kVersionSynchroSeconds)
        read = loadNumbers(file, timeMode) == 1;
    else
        read = loadNumbers(file, triggerDelay, timeMode) == 2;
    if (!read)
        return recordBroken(name, "the delay line of a synchro");
    // In these versions the delay is a text after the time mode, so it must be taken from the
    // stream before the arrival record.
    if (version >= kVersionOperBox && version < kVersionSynchroSeconds)
        setTriggerDelay(loadString(file));
    return arrival.load(file, version);
}

int SyncRep::loadInputs(FILE* file)
{
    int32_t count = 0;
    if (!loadCount(file, "the inputs of a synchro", count))
        return 0;
    // Lines are gathered locally and reach pending after the last one was read, so a broken line
    // leaves pending as it was.
    std::vector<SyncTmp> read;
    std::string line;
    for (int i = 0; i < count; ++i) {
        SyncTmp input;
        if (!readWholeLine(file, line) || !parseInputLine(line, input))
            return readFailure(file, "an input of a synchro");
        // An input with an oversized field is logged and skipped, and the load goes on: a name of
        // 79 characters is kept, one of 80 is not. Its line has already been consumed, so the next
        // read starts at the right place.
        if (input.name.size() > kInputNameMax || input.folder.size() > kInputFolderMax) {
            guiLogPrintf("%s: the input %d of the synchro %s is too long to name an item\n",
                         streamPlace(file).c_str(), i + 1, name);
            continue;
        }
        read.push_back(std::move(input));
    }
    pending = std::move(read);
    return 1;
}

int SyncRep::load(FILE* file, int version)
{
    pending.clear();
    delete exitLink;
    exitLink = new ArrowRep(0, 0, this);
    // The four reads share one stream, so their order is fixed; the first failure stops the rest.
    if (!exitLink->load(file, version) || !loadDelayLine(file, version) || !loadInputs(file)
        || !OperObj::load(file, version))
        return 0;
    if (version < kVersionSynchroExitPoint)
        return 1;
    char marker[kNameSize];
    if (!loadName(file, marker))
        return recordBroken(name, "the exit point of a synchro");
    // NULL means no exit point, and one left from before is dropped. After another word the
    // point's record is read.
    if (std::strcmp(marker, "NULL") == 0) {
        dropExitPoint();
        return 1;
    }
    if (!exitPoint)
        exitPoint = new PointRep(0, 0, kExitPoint, this);
    // The inputs come back in their written order once the logic is read.
    inputs.clear();
    return exitPoint->load(file, version);
}

int SyncRep::rename(const char* text, int check)
{
    if (exitPoint)
        exitPoint->rename(text, check);
    return SimpleObj::rename(text, check);
}

void SyncRep::translate(int dx, int dy)
{
    SimpleObj::translate(dx, dy);
    // The label has its own position and must be shifted along with the bar.
    anchorX += dx;
    anchorY += dy;
    if (exitLink)
        exitLink->translate(dx, dy);
    if (exitPoint)
        exitPoint->translate(dx, dy);
}

void SyncRep::moveTo(CanvasPoint point)
{
    const CanvasPoint at = dragPoint(this, point.x, point.y);
    // The step is measured from the bar's centre: with x 100 and width 40, a pointer at 130 gives
    // 10. The body drag below uses it to bring the centre under the pointer.
    dragDx = at.x - (x + width / 2);
    dragDy = at.y - (y + height / 2);
    if (locked)
        return;
    if (hitPart == kBodyHandle) {
        translate(dragDx, dragDy);
    } else if (hitPart == kLeftGrip && at.x < x + width - kGripGap) {
        width -= at.x - x;
        x = at.x;
    } else if (hitPart == kRightGrip && at.x > x + kGripGap) {
        width = at.x - x;
    }
    // The label is put back under the bar's centre after a resize; x 100 and width 40 give 122.
    anchorX = x + width / 2 + 2;
    anchorY = y + height + 5;
    // The parts receive the pointer as it came in, not the converted position.
    if (exitLink)
        exitLink->moveTo(point);
    if (entry)
        entry->moveTo(point);
    if (exitPoint)
        exitPoint->moveTo(point);
}

int SyncRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    const float z = scale;
    // The whole bar with its margin must fit inside. At zoom 1, a bar from 100 to 120 needs x1
    // below 97 and x2 above 123.
    const bool inside = (x - kAnchorMargin) * z > x1 && (x + width + kAnchorMargin) * z < x2
                        && (y - kAnchorMargin) * z > y1 && (y + height + kAnchorMargin) * z < y2;
    if (!inside)
        return 0;
    select(1);
    return 1;
}

// Tries the arrival reaction, the right grip, the left grip, then label and bar, and last the base
// class. The grips come before the bar because its area covers them too, and they could not be
// grabbed otherwise.
Base* SyncRep::pointedBy(int px, int py, int mode)
{
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    Base* hit = arrival.pointedBy(px, py, mode);
    if (!hit) {
        const float z = scale;
        const int gripY = y + height / 2;
        // The grips are compared in diagram units, so their reach of 4 grows with the zoom; the
        // label and bar tests below work in zoomed pixels.
        const int ux = static_cast<int>(px / z);
        const int uy = static_cast<int>(py / z);
        const int length = static_cast<int>(std::strlen(name));
        if (isNear({x + width, gripY}, ux, uy, kGripReach)) {
            hitPart = kRightGrip;
            hit = this;
        } else if (isNear({x, gripY}, ux, uy, kGripReach)) {
            hitPart = kLeftGrip;
            hit = this;
        } else if (((anchorX + 2) * z < px && px < (anchorX + kNameCharWidth * length) * z && anchorY * z < py
                    && py < (anchorY + kLineHeight) * z)
                   || ((x - kBoxMargin) * z < px && px < (x + width + kBoxMargin) * z && (y - kBoxMargin) * z < py
                       && py < (y + height) * z)) {
            hitPart = kBodyHandle;
            hit = this;
        } else {
            hit = SimpleObj::pointedBy(px, py, mode);
        }
    }
    if (mode == kAnyType) {
        // For any type, a hit on the exit link replaces what was found above, whereas the exit
        // point counts when nothing else was hit.
        if (Base* onLink = exitLink ? exitLink->pointedBy(px, py, kAnyType) : nullptr)
            return onLink;
        if (!hit && exitPoint)
            return exitPoint->pointedBy(px, py, kAnyType);
    }
    return hit;
}

SyncRep* SyncRep::clone()
{
    return new SyncRep(this);
}

void SyncRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void SyncRep::drawScaled(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    // Kept for pointedBy and selectInRect, which compare with zoomed pixels.
    scale = zoom;
    drawScrolled(this, [&] {
        const int outline = setOutlinePen(canvas, this);
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(kBrush);
        canvas->rectangle(zoomed(x, zoom), zoomed(y, zoom), zoomed(x + width, zoom), zoomed(y + height, zoom));
        if (zoom >= 1.0f) {
            canvas->setFontColor(outline);
            canvas->setBrushColor(diagramBackground);
            canvas->textOut(zoomed(anchorX + 5, zoom), zoomed(anchorY, zoom), name);
        }
        if (mapMark == kAnyType) {
            std::vector<CanvasPoint> hooks;
            // Codes start at 1, as in renumberInputs, because 0 is the exit anchor at the bottom.
            // The two top corners are added to the input places.
            for (int code = 1; code <= inputs.nbElem(); ++code) {
                CanvasPoint at;
                anchorPoint(code, &at);
                hooks.push_back(at);
            }
            hooks.push_back({x, y});
            hooks.push_back({x + width, y});
            drawMarksAt(canvas, this, hooks, zoom);
        } else if (mapMark != 0) {
            // Other marks sit on the two grips, the middles of the short sides.
            drawMarksAt(canvas, this, {{x, y + height / 2}, {x + width, y + height / 2}}, zoom);
        }
        if (exitLink) {
            exitLink->draw(canvas, static_cast<int>(zoom));
            exitLink->reaction.orientation = -1;
            exitLink->drawReaction(canvas, zoom);
        }
        if (entry)
            entry->draw(canvas, static_cast<int>(zoom));
        if (exitPoint)
            exitPoint->draw(canvas, static_cast<int>(zoom));
        if (arrival.type != 0) {
            // The arrival reaction is placed at each draw, 10 units right of the bar, so it
            // follows moves and changes of width.
            arrival.x = x + width + 10;
            arrival.y = y + 5;
            arrival.drawScaled(canvas, zoom);
        }
        if (locked)
            drawLockIcon(canvas, x + width / 2, y + height / 2, zoom);
    });
}

void SyncRep::anchorPoint(int handle, CanvasPoint* out)
{
    if (handle == 0) {
        *out = {x + width / 2, y + height};
    } else if (handle == kRightMiddle) {
        *out = {x + width, y + height / 2};
    } else {
        // One place more than there are inputs keeps the last input off the right end. Three
        // inputs on a bar of 50 give 50 / 4 = 12, so they sit at x + 12, 24 and 36. Without
        // inputs, handle 1 is the middle.
        const int places = inputs.nbElem() > 0 ? inputs.nbElem() + 1 : 2;
        *out = {x + handle * (width / places), y};
    }
}

// Appends to the list and leaves the width and the anchor numbers as they are, unlike addInput. A
// source that is not a BaseObj is ignored.
void SyncRep::connectFrom(Base* source)
{
    if (auto* object = dynamic_cast<BaseObj*>(source))
        inputs.add(object);
}

Base* SyncRep::getSelected()
{
    if (Base* part = SimpleObj::getSelected())
        return part;
    if (Base* part = exitLink ? exitLink->getSelected() : nullptr)
        return part;
    if (Base* part = exitPoint ? exitPoint->getSelected() : nullptr)
        return part;
    return arrival.getSelected();
}

void SyncRep::select(int n)
{
    SimpleObj::select(n);
    if (exitLink)
        exitLink->syncSelection(this);
    // Copies the bar's own state, so SimpleObj::select has to run first.
    if (exitPoint)
        exitPoint->selected = selected;
    arrival.select(n);
    setMark(n);
}

// Second stage of loading: the bar goes back to its narrowest size, then each name the logic can
// find becomes an input and adds one step. Three found names give 20 + 3 * 10 = 50. Names without
// a match, or all of them when there is no logic, add nothing, and pending is emptied either way.
void SyncRep::resetModified()
{
    defaultSize();
    SimpleObj::resetModified();
    if (exitLink)
        exitLink->resetModified();
    if (exitPoint)
        exitPoint->resetModified();
    auto* logic = dynamic_cast<LogkRep*>(ownerLogic);
    for (const SyncTmp& input : pending)
        if (BaseObj* item = logic ? logic->find(input.type, input.name.c_str(), input.folder.c_str()) : nullptr) {
            inputs.add(item);
            width += kInputStep;
            anchorX += kInputStep;
        }
    pending.clear();
}

int SyncRep::refresh()
{
    if (exitLink)
        exitLink->refresh();
    if (exitPoint)
        exitPoint->refresh();
    // Lets go of the grip or body noted by the last hit test.
    hitPart = -1;
    return 1;
}

void SyncRep::forget(Base* object)
{
    if (exitLink)
        exitLink->forget(object);
    // The cast may give null, which removeInput accepts; the remaining inputs are numbered again
    // in any case.
    removeInput(dynamic_cast<BaseObj*>(object));
}

// The first message found ends the check, so the order decides which one the user sees; null means
// none of the parts complained.
const char* SyncRep::checkErrors()
{
    if (const char* message = SimpleObj::checkErrors())
        return message;
    if (const char* message = exitLink ? exitLink->checkErrors() : nullptr)
        return message;
    if (const char* message = exitPoint ? exitPoint->checkErrors() : nullptr)
        return message;
    return arrival.checkErrors();
}

int SyncRep::handleAt(int px, int py)
{
    const bool near = x - kAnchorMargin < px && px < x + width + kAnchorMargin && y - kAnchorMargin < py
                      && py < y + height + kAnchorMargin;
    // The entire bar accepts a connection, and the answer is the place after the last input: with
    // two inputs it is 3.
    return near ? inputs.nbElem() + 1 : -1;
}

PointRep* SyncRep::getPoint(int kind)
{
    return kind == kExitPoint ? exitPoint : OperObj::getPoint(kind);
}

// Returns null when the point is null or its place is taken, and the caller then still holds it.
// An accepted exit point belongs to the bar from here on and takes over its name, folder and
// owners. An id it already has is kept.
PointRep* SyncRep::addPoint(PointRep* point)
{
    if (!point || !isPointFree(point->type))
        return nullptr;
    if (!point->isType(kExitPoint))
        return OperObj::addPoint(point);
    exitPoint = point;
    point->rename(name, 0);
    point->setFolder(folder);
    point->Base::setOwner(owner);
    point->setOwnerLogic(ownerLogic);
    point->setOwnerKnowledge(ownerKnowledge);
    if (point->id == -1)
        point->newId();
    return point;
}

int SyncRep::isPointFree(int kind)
{
    return kind == kExitPoint ? exitPoint == nullptr : OperObj::isPointFree(kind);
}

void SyncRep::dropPoint(int kind)
{
    if (kind == kExitPoint)
        dropExitPoint();
    else
        OperObj::dropPoint(kind);
}

PointRep* SyncRep::takePoint(int kind)
{
    // The point is handed over undeleted and its place becomes free, in contrast to dropPoint,
    // which destroys it.
    return kind == kExitPoint ? std::exchange(exitPoint, nullptr) : OperObj::takePoint(kind);
}

int SyncRep::findText(const char* search, const char* replacement, int replace, int byName,
                      KArray<Root>* result)
{
    int hits = SimpleObj::findText(search, replacement, replace, byName, result);
    if (exitPoint)
        hits += exitPoint->findText(search, replacement, replace, byName, result);
    if (exitLink)
        hits += exitLink->findText(search, replacement, replace, byName, result);
    hits += arrival.findText(search, replacement, replace, byName, result);
    // A hit in a part also puts the synchro itself on the result list, which may be null when just
    // the count is wanted.
    if (hits && result)
        result->addElem(this, UNIQ);
    return hits;
}

void SyncRep::setFolder(const char* path)
{
    if (exitLink)
        exitLink->setFolder(path);
    if (exitPoint)
        exitPoint->setFolder(path);
    SimpleObj::setFolder(path);
}

void SyncRep::fade()
{
    SimpleObj::fade();
    if (exitLink)
        exitLink->BaseObj::fade();
    if (exitPoint)
        exitPoint->BaseObj::fade();
}

int SyncRep::rtLeave(const RuntimeMsg* record)
{
    if (exitPoint && record->type == kExitPoint) {
        exitPoint->rtLeave(record);
        return 0;
    }
    // The match is noted first, but the base class gets the record whether or not it matched; its
    // answer is returned for a record naming this synchro, otherwise 0.
    const int matched = isNamedBy(record) && record->type == type;
    const int code = SimpleObj::rtLeave(record);
    if (!matched)
        return 0;
    if (exitLink)
        exitLink->BaseObj::fade();
    return code;
}

int SyncRep::rtEnter(const RuntimeMsg* record)
{
    if (exitPoint && record->type == kExitPoint)
        return exitPoint->rtEnter(record);
    const int matched = isNamedBy(record) && record->type == type;
    const int code = SimpleObj::rtEnter(record);
    if (!matched)
        return 0;
    // Code 2 from the base class lights the exit link, with the fade preference as its starting
    // highlight.
    if (code == 2 && exitLink)
        exitLink->highlight = static_cast<int16_t>(programPreferences().highlightFade);
    return code;
}

void SyncRep::relink(GfxObjList* pasted)
{
    if (exitLink && pasted) {
        const CanvasPoint end = exitLink->getEnd();
        // The first pasted object near the link's end wins, in list order. Its own anchors are
        // tried before its entry point, and -1 means neither is close enough.
        for (BaseObj* object : *pasted) {
            if (int handle = object->handleAt(end.x, end.y); handle != -1) {
                exitLink->setTarget(object, handle);
                break;
            }
            if (int handle = object->pointHandleAt(kEntryPoint, end.x, end.y); handle != -1) {
                exitLink->setTarget(object->getPoint(kEntryPoint), handle);
                break;
            }
        }
    }
    connectFrom(entry);
    connectFrom(exitPoint);
}

// Sets 20 by 10 and puts the label under the centre: a bar at (100, 50) gets its label at (112,
// 65). The number of inputs is not considered here; resetModified adds their steps afterwards.
void SyncRep::defaultSize()
{
    width = kNarrowest;
    height = kHeight;
    anchorX = x + width / 2 + 2;
    anchorY = y + height + 5;
}

void SyncRep::setOwnerLogic(BaseObj* logic)
{
    if (exitLink)
        exitLink->setOwnerLogic(logic);
    if (exitPoint)
        exitPoint->setOwnerLogic(logic);
    SimpleObj::setOwnerLogic(logic);
}

BaseObj* SyncRep::findById(int filter, int objectId)
{
    if (BaseObj* found = SimpleObj::findById(filter, objectId))
        return found;
    // Type and id must both agree before the exit point is given back.
    return exitPoint && exitPoint->isType(filter) && exitPoint->id == objectId ? exitPoint : nullptr;
}

void SyncRep::setLinkFree(int value)
{
    if (!exitLink)
        return;
    // A non-zero value also takes away the immediate mark; zero leaves that mark unchanged.
    exitLink->atEnd = value;
    if (value)
        exitLink->immediate = 0;
}

int SyncRep::leadsTo(const BaseObj* object)
{
    return exitLink && exitLink->target == object;
}

// An entry point goes to the front and so gets anchor 1; other inputs are appended. Each new one
// widens the bar by 10, while null or an input already present changes no size. The result is the
// number of inputs.
int SyncRep::addInput(BaseObj* object)
{
    if (object && !inputs.hasElem(object)) {
        if (object->type == kEntryPoint)
            inputs.insElem(0, object, UNIQ);
        else
            inputs.add(object);
        width += kInputStep;
        anchorX += kInputStep;
    }
    renumberInputs();
    return inputs.nbElem();
}

int SyncRep::removeInput(BaseObj* object)
{
    if (object && inputs.hasElem(object)) {
        inputs.delItem(object, MKEEP, 1);
        // A bar at 20 or less, perhaps dragged narrower by a grip, keeps its width.
        if (width > kNarrowest) {
            width -= kInputStep;
            anchorX -= kInputStep;
        }
    }
    renumberInputs();
    return inputs.nbElem();
}

// Must follow each change of the list made by addInput or removeInput, since an insertion at the
// front or a removal shifts the places behind it. The code is the index plus one and is the handle
// anchorPoint expects.
void SyncRep::renumberInputs()
{
    for (int i = 0; i < inputs.nbElem(); ++i) {
        BaseObj* input = inputs[i];
        const int code = i + 1;
        if (auto* link = dynamic_cast<LinkRep*>(input)) {
            link->setTargetAnchor(code);
        } else if (auto* point = dynamic_cast<PointRep*>(input)) {
            if (point->type == kEntryPoint)
                point->ownerAnchor = code;
        } else {
            // An arrow is renumbered if it ends here: of a choice whose yes leads to this bar and
            // whose no leads elsewhere, just yes gets the code.
            for (ArrowRep* arrow : exitLinksOf(input))
                if (arrow && arrow->target == this)
                    arrow->setTargetAnchor(code);
        }
    }
}

// Closed means that at least one input exists and the exit link does not end on an unselected
// object; a link without a target passes.
int SyncRep::isClosed() const
{
    if (exitLink && exitLink->target && exitLink->target->selected < 1)
        return 0;
    return inputs.nbElem() > 0;
}

int32_t triggerSeconds(const char* text)
{
    // A null text is replaced before the call, and blanks are turned into '_' before the time is
    // parsed.
    return static_cast<int32_t>(parseTimeSeconds(strSpaceTo('_', text ? text : "")));
}

void SyncRep::setTriggerDelay(const char* text)
{
    triggerDelay = triggerSeconds(text);
}

int SyncList::isComplete(BaseObj* item)
{
    auto* synchro = dynamic_cast<SyncRep*>(item);
    // An item of another class falls back to the general rule of the list.
    return synchro ? synchro->isClosed() : ItemList::isComplete(item);
}
