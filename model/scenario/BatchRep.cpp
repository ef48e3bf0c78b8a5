/*
 * Draws, drags, stores and links one circle of the batch diagram and follows its run in the
 * simulation. Pointing and drawing work on the square, shadow and anchors that computeGeometry
 * derives from the centre, the radius and a zoom, so a change of these has to end in that call. A
 * drag goes from pointedBy, which sets hitPart, through moveTo to refresh, which connects the exit
 * link and has the list recompute its chain. rtEnter and rtLeave set the run state that drawScaled
 * shows.
 */
#include "model/scenario/BatchRep.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/LeadingDecimal.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/Root.h"
#include "database/SharedBitmap.h"
#include "launch/LockIcon.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeMsg.h"
#include "launch/WarnBox.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/NodeLook.h"
#include "model/scenario/BatchList.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBatchScope = 15;
constexpr int kScenarioType = 17;
constexpr int kExitAnchor = 4;
constexpr int kExitDrop = 50;
constexpr int kAnchorReach = 10;
constexpr int kStartAnchor = 2;
constexpr int kTopLeftHandle = 5;
constexpr int kBottomRightHandle = 6;
constexpr int kBodyOnly = 1113;
constexpr int kHookMark = 1112;
constexpr int kShadowShift = 5;
constexpr int kBitmapInset = 16;
constexpr int kMarkerX = 30;
constexpr int kMarkerY = 60;
constexpr int kMarkerRadius = 5;
// Red sits in the low byte: yellow, red plus green, is 0x00FFFF, and the dark red is 0x0000AA.
constexpr int kYellow = 0x00FFFF;
constexpr int kDarkRed = 0x0000AA;
constexpr int kGreen = 0x00FF00;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0;

int cut(float value)
{
    return static_cast<int>(value);
}

}  // namespace

// updateShape has to come before anchorPoint, which only reads the anchors computed there. At zoom
// 1 a batch at (100, 100) has its bottom anchor at (100, 130), so the free end of the link lies at
// (100, 180).
BatchRep::BatchRep(BatchList* owner, int px, int py, const char* text) : StateObj(kType, px, py, text), list(owner)
{
    x = px;
    y = py;
    updateShape();
    exitLink->reaction.setEvent(kBatchScope, nullptr);
    exitLink->setExitAnchor(kExitAnchor);
    exitLink->setSource(this, kExitAnchor);
    CanvasPoint bottom;
    anchorPoint(kExitAnchor, &bottom);
    exitLink->end = {bottom.x, bottom.y + kExitDrop};
    exitLink->curve[3] = exitLink->end;
    exitLink->recompute = 1;
    exitLink->atEnd = ArrowRep::kDone;
    exitLink->immediate = 0;
}

// Inside the constructor body the object already counts as a BatchRep, so the dynamic_cast in
// copyTo succeeds.
BatchRep::BatchRep(BatchList* owner, BatchRep* source) : StateObj(kType, 0, 0, nullptr), list(owner)
{
    source->copyTo(this);
}

BatchRep::~BatchRep() = default;

void BatchRep::updateShape()
{
    radius = kDefaultRadius;
    width = 0;
    height = 0;
    computeGeometry(scale);
}

// x and y are taken as pixels; only the radius and the shadow shift are scaled. With centre (100,
// 100), radius 30 and zoom 0.75 the reach is 22.5 cut to 22, a square from 78 to 122; the shift is
// 3.75 cut to 3, a shadow from 81 to 125.
void BatchRep::computeGeometry(float zoom)
{
    const int reach = cut(static_cast<float>(radius) * zoom);
    left = x - reach;
    top = y - reach;
    right = x + reach;
    bottom = y + reach;
    const int shift = cut(kShadowShift * zoom);
    shadow[0] = left + shift;
    shadow[1] = top + shift;
    shadow[2] = right + shift;
    shadow[3] = bottom + shift;
    const float points[4][2] = {{float(left), float(y)}, {float(x), float(top)}, {float(right), float(y)},
                                {float(x), float(bottom)}};
    std::memcpy(anchors, points, sizeof anchors);
}

void BatchRep::save(FILE* file)
{
    saveNumbers(file, radius, disabled, starting, runs);
    saveString(file, scenario);
    StateObj::save(file);
}

int BatchRep::load(FILE* file, int version)
{
    const long start = std::ftell(file);
    if (loadNumbers(file, radius, disabled, starting, runs) != 4)
        return recordBroken(name, "the radius, the flags and the runs of a batch");
    if (version >= kVersionBatchScenario)
        cutName(scenario, loadString(file));
    if (!StateObj::load(file, version))
        return 0;
    // Raised before the range test, so a record with radius 0 or -20 loads as 5 instead of
    // failing. The test checks the radius against the limit first, so its sums with x and y use a
    // bounded radius.
    radius = std::max(radius, kMinimumRadius);
    // The circle, on which the exit link starts, lies on the diagram as every record of it does.
    if (radius > kMaxDiagramValue || !onDiagram(x - radius, x + radius, y - radius, y + radius)) {
        guiLogPrintf("%s: the radius %d of batch <%s> reaches beyond the diagram\n", streamPlace(file, start).c_str(),
                     radius, name);
        return 0;
    }
    computeGeometry(scale);
    return 1;
}

// The distances are scaled and cut to pixels: at zoom 0.5 a dx of 3 moves by 1. The link gets the
// same cut step, so it stays attached to the circle.
void BatchRep::translate(int dx, int dy)
{
    const int mx = cut(static_cast<float>(dx) * scale);
    const int my = cut(static_cast<float>(dy) * scale);
    x += mx;
    y += my;
    if (exitLink)
        exitLink->translate(mx, my);
    computeGeometry(scale);
}

// The drag distances are measured from the centre. A move puts the centre on the pointer, so the
// link is shifted by the same step; a resize leaves the centre. From (100, 100) with the pointer
// at (140, 150) the radius becomes (40 + 50) / 2 = 45.
void BatchRep::moveTo(CanvasPoint point)
{
    dragDx = point.x - x;
    dragDy = point.y - y;
    if (exitLink && exitLink->hitPart >= Spline::kStartHandle)
        exitLink->moveTo(point);
    if (locked)
        return;
    if (hitPart < 1) {
        x = point.x;
        y = point.y;
        if (exitLink)
            exitLink->translate(dragDx, dragDy);
    } else if (hitPart == kTopLeftHandle || hitPart == kBottomRightHandle) {
        radius = std::max(std::abs((dragDx + dragDy) / 2), kMinimumRadius);
    }
    computeGeometry(scale);
}

// The whole square has to lie strictly inside. The corners must come ordered, x1 below x2 and y1
// below y2; swapped ones match nothing.
int BatchRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden() || !(left > x1 && right < x2 && top > y1 && bottom < y2))
        return 0;
    select(1);
    setMark(0);
    return 1;
}

// Anchor 4 is no resize handle, so a press near it goes on to the square and then to StateObj.
// With centre (100, 100) and radius 30 at zoom 1, (100, 125) is still inside the square and sets
// hitPart 0; (100, 135) reaches StateObj with hitPart 4.
Base* BatchRep::pointedBy(int px, int py, int mode)
{
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    const int handle = anchorAt(px, py);
    hitPart = static_cast<int16_t>(handle);
    if (handle != 0 && isResizeHandle(handle))
        return this;
    if (px > left && px < right && py > top && py < bottom) {
        hitPart = 0;
        return this;
    }
    return StateObj::pointedBy(px, py, mode);
}

int BatchRep::rename(const char* text, int check)
{
    if (check && list) {
        // Compared as it would be stored: converted and cut to the field.
        const BaseObj* other = list->find(storedObjectName(text).c_str(), nullptr);
        if (other && other != this)
            return 0;
    }
    return StateObj::rename(text, check);
}

// The copy points at the list but is not filed in it; its id is -1 until BatchList::add gives it
// one.
BatchRep* BatchRep::clone()
{
    return new BatchRep(list, this);
}

void BatchRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

int BatchRep::circlePen() const
{
    if (selected >= 1)
        return kLineBlue;
    if (running)
        return kLineMagenta;
    if (const_cast<BatchRep*>(this)->checkErrors())
        return kLineRed;
    return disabled ? kLineGrey : kBlack;
}

// At zoom 1 a batch at (100, 100) gets its marker at (70, 40). The line starts at the centre; the
// circle, drawn afterwards, covers its inner part.
void BatchRep::drawStart(Canvas* canvas, float zoom, int pen)
{
    const CanvasPoint marker{x - cut(kMarkerX * zoom), y - cut(kMarkerY * zoom)};
    const int dot = cut(kMarkerRadius * zoom);
    canvas->setPenWidth(highlightPenWidth(highlight));
    canvas->setPenStyle(PenStyle::Solid);
    canvas->setPenColor(pen);
    canvas->moveTo(x, y);
    canvas->lineTo(marker.x, marker.y);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(kGreen);
    canvas->ellipse(marker.x - dot, marker.y - dot, marker.x + dot, marker.y + dot);
    canvas->setFontColor(pen);
    canvas->setBrushColor(diagramBackground);
    canvas->textOut(marker.x + 10, marker.y - 8, "Start");
}

void BatchRep::drawMarks(Canvas* canvas)
{
    if (mapMark == 0)
        return;
    if (mapMark == kHookMark) {
        std::vector<CanvasPoint> points;
        for (int anchor : {1, 2, 3}) {
            CanvasPoint at;
            anchorPoint(anchor, &at);
            points.push_back(at);
        }
        drawPicturesAt(canvas, true, points, 1.0f);
    } else {
        drawPicturesAt(canvas, false, {{left, top}, {right, bottom}}, 1.0f);
    }
}

void BatchRep::drawScaled(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    // Kept for the calls between two draws: translate and moveTo compute the geometry with this
    // zoom.
    scale = zoom;
    drawScrolled(this, [&] {
        if (locked)
            drawBanner(canvas, 10, 56, " Locked! ", kYellow, kDarkRed);
        computeGeometry(zoom);
        if (starting)
            drawStart(canvas, zoom, disabled ? kLineGrey : selected >= 1 ? kLineBlue : kBlack);
        const int pen = circlePen();
        canvas->setPenStyle(PenStyle::Solid);
        canvas->setBrushStyle(BrushStyle::Solid);
        // The shadow is painted before the circle, so the white disc leaves only its lower right
        // rim visible.
        if (!disabled) {
            canvas->setPenWidth(1);
            canvas->setPenColor(kLineGrey);
            canvas->setBrushColor(kLineGrey);
            canvas->ellipse(shadow[0], shadow[1], shadow[2], shadow[3]);
        }
        canvas->setPenWidth(running && selected < 1 ? 2 : 1);
        canvas->setPenColor(pen);
        canvas->setBrushColor(kWhite);
        canvas->ellipse(left, top, right, bottom);
        if (zoom > 0.75f)
            if (const SharedBitmap& bitmap = resourceBitmap("batch.bmp"); bitmap.loaded)
                canvas->drawBitmap(x - kBitmapInset, y - kBitmapInset, bitmap.path.c_str());
        if (zoom >= 1.0f) {
            const int style = canvas->font().style;
            canvas->setFontColor(pen);
            canvas->setFontStyle(disabled ? (style | FontStrikeOut) : style);
            canvas->setBrushColor(diagramBackground);
            char label[kNameSize + 16];
            if (simulationActive() && !disabled)
                std::snprintf(label, sizeof label, "%s (%d)", name, iteration);
            else
                std::snprintf(label, sizeof label, "%s", name);
            canvas->textOut(right, top, label);
            canvas->setFontStyle(style);
        }
        drawMarks(canvas);
        if (exitLink)
            exitLink->drawScaled(canvas, 1.0f);
        if (locked)
            drawLockIcon(canvas, x, y, 1.0f);
    });
}

void BatchRep::anchorPoint(int handle, CanvasPoint* out)
{
    if (handle >= 1 && handle <= 4)
        *out = {cut(anchors[handle - 1][0]), cut(anchors[handle - 1][1])};
}

// The first handle in reach wins, which matters on small circles: with centre (100, 100) and
// radius 5 at zoom 1, a press on the centre is 5 pixels from the left anchor and gives 1.
int BatchRep::anchorAt(int px, int py) const
{
    for (int anchor = 1; anchor <= 4; ++anchor)
        if (isNear({px, py}, cut(anchors[anchor - 1][0]), cut(anchors[anchor - 1][1]), kAnchorReach))
            return anchor;
    if (isNear({px, py}, left, top, kAnchorReach))
        return kTopLeftHandle;
    if (isNear({px, py}, right, bottom, kAnchorReach))
        return kBottomRightHandle;
    return -1;
}

int BatchRep::isResizeHandle(int handle)
{
    return handle == 1 || handle == 2 || handle == 3 || handle == kTopLeftHandle || handle == kBottomRightHandle;
}

int BatchRep::handleAt(int px, int py)
{
    return anchorAt(px, py);
}

void BatchRep::resetLink()
{
    setOwnerBatch(this);
}

BatchRep* BatchRep::successor() const
{
    return exitLink ? dynamic_cast<BatchRep*>(exitLink->target) : nullptr;
}

// The lookup by name needs the other batches to be in the list, so it has to wait until the whole
// list is read. A link that already has a target is not looked up again; after an unknown name it
// stays free.
void BatchRep::resetModified()
{
    resetLink();
    BaseObj::resetModified();
    if (!exitLink)
        return;
    exitLink->source = this;
    const char* pending = exitLink->pendingTargetName;
    if (exitLink->target || !pending)
        return;
    if (BaseObj* found = list ? list->find(pending, nullptr) : nullptr) {
        exitLink->setTarget(found, exitLink->targetAnchor);
        return;
    }
    guiLogPrintf("Cannot link Batch <%s>!!\n", name);
    WarnBox::show();
}

// The hitPart of the link tells which end was dragged. A start dropped away from the handles snaps
// to anchor 2, the top; an end connects only at a handle of the batch under it, not merely on its
// body.
int BatchRep::refresh()
{
    if (exitLink && exitLink->hitPart == Spline::kStartHandle) {
        const CanvasPoint start = exitLink->getStart();
        const int anchor = anchorAt(start.x, start.y);
        exitLink->setSource(this, anchor == -1 ? kStartAnchor : anchor);
    } else if (exitLink && exitLink->hitPart == Spline::kEndHandle) {
        const CanvasPoint end = exitLink->getEnd();
        auto* found = list ? dynamic_cast<BatchRep*>(list->members.pointedBy(end.x, end.y, kBodyOnly)) : nullptr;
        const int anchor = found ? found->anchorAt(end.x, end.y) : -1;
        if (found && anchor != -1) {
            exitLink->setTarget(found, anchor);
        } else {
            // The qualified call runs Spline's own setTarget without virtual dispatch; the
            // connected state is then taken back by hand.
            exitLink->Spline::setTarget(nullptr, -1);
            if (exitLink->atEnd == ArrowRep::kConnected) {
                exitLink->atEnd = ArrowRep::kDone;
                exitLink->immediate = 0;
            }
        }
    }
    if (exitLink)
        exitLink->hitPart = -1;
    hitPart = -1;
    // Connecting or freeing the link changes which batches the starting one reaches, and with it
    // their disabled flags.
    if (list)
        list->recomputeChain();
    return 1;
}

// The object must still be readable, as its type and name are looked at here. The scenario is held
// by name, so names are compared, not addresses.
void BatchRep::forget(Base* object)
{
    if (!object)
        return;
    if (exitLink && exitLink->target == object) {
        StateObj::forget(object);
        if (exitLink->atEnd == ArrowRep::kConnected) {
            exitLink->atEnd = ArrowRep::kDone;
            exitLink->immediate = 0;
        }
    }
    if (object->type == kScenarioType && std::strcmp(object->name, scenario) == 0)
        scenario[0] = '\0';
}

const char* BatchRep::checkErrors()
{
    return nullptr;
}

// A batch has no points. addPoint does not keep the one it is given, which stays with the caller.
PointRep* BatchRep::getPoint(int)
{
    return nullptr;
}

PointRep* BatchRep::addPoint(PointRep*)
{
    return nullptr;
}

int BatchRep::isPointFree(int)
{
    return 0;
}

void BatchRep::dropPoint(int) {}

void BatchRep::runStart()
{
    iteration = 0;
}

void BatchRep::unselect()
{
    if (exitLink)
        exitLink->select(0);
    BaseObj::unselect();
}

void BatchRep::fade()
{
    running = 0;
}

// Messages find their batch by name alone; one for another name changes nothing and gives 0.
int BatchRep::rtLeave(const RuntimeMsg* record)
{
    if (std::strcmp(record->name, name) != 0)
        return 0;
    running = 0;
    return record->code;
}

int BatchRep::rtEnter(const RuntimeMsg* record)
{
    if (std::strcmp(record->name, name) != 0)
        return 0;
    running = record->code;
    iteration = leadingDecimal(record->text);
    return running;
}

int BatchRep::isEnabled()
{
    return !disabled;
}

int BatchRep::isDisabled()
{
    return disabled;
}

// An object that is no batch gets the BaseObj part only. The list of the target is left alone, and
// its id becomes -1 so that the copy does not share the source's.
void BatchRep::copyTo(BaseObj* other)
{
    auto* target = dynamic_cast<BatchRep*>(other);
    if (!target)
        return BaseObj::copyTo(other);
    copyStateTo(target);
    target->disabled = disabled;
    target->starting = starting;
    target->runs = runs;
    std::memcpy(target->scenario, scenario, sizeof scenario);
    target->iteration = iteration;
    target->radius = radius;
    target->running = running;
    target->computeGeometry(target->scale);
    target->id = -1;
}

const char* BatchRep::defaultCallback()
{
    return strGetCopy("// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) {\n\n"
                      "  case INIT: {\n  } break;\n\n  case RESET: {\n  } break;\n\n  case CLEAN: {\n  } break;\n\n}\n");
}

// The template ends in AGAIN, so code left unedited asks for the next iteration.
const char* BatchRep::defaultCondition()
{
    return strGetCopy("// Runtime part called at each iteration.\n// Use cIter() for the current iteration\n"
                      "// cIter() change from [1..nbIter()]\n\n\n   return AGAIN; // DONE or QUIT\n");
}

const char* BatchRep::defaultLocalData()
{
    return strGetCopy("// Define here all batch Members\n// Retreive this batch with: qx_rtc->findBatch(...)\n\n");
}

const char* BatchRep::defaultInlines()
{
    return strGetCopy("// Function called every second during run.\n// Return AGAIN to continue iterations\n"
                      "// or DONE to quit the batch.\n// You can use chrono.time(\"start\")\n\nreturn AGAIN; // or DONE\n");
}
