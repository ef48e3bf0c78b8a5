#include "model/behaviour/TaskRep.h"

#include "core/Canvas.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr float kDefaultPeriod = 2.0f;
constexpr int kExitDrop = 40;
constexpr int kNameInset = 5;
constexpr int kLockInset = 10;

}  // namespace

TaskRep::TaskRep(int px, int py, const char* text) : StateObj(kType, px, py, text)
{
    exitLink->setExitAnchor(ArrowRep::kBottomCentre);
    exitLink->atEnd = ArrowRep::kDone;
    exitLink->immediate = 0;
    colour = kColour;
    cycleAt = 1;
    set(kDefaultPeriod);
}

TaskRep::TaskRep(const TaskRep& source) : StateObj(kType, 0, 0, nullptr), CycleRate()
{
    copyFrom(source);
}

TaskRep::~TaskRep()
{
    if (ownerLogic)
        ownerLogic->forget(this);
}

void TaskRep::copyFrom(const TaskRep& source)
{
    auto& from = const_cast<TaskRep&>(source);
    from.copyStateTo(this);
    source.CycleRate::copyTo(*this);
    restart = source.restart;
    id = -1;
}

void TaskRep::save(FILE* file)
{
    CycleRate::save(file);
    StateObj::save(file);
    saveNumbers(file, restart);
}

int TaskRep::load(FILE* file, int version)
{
    if (!CycleRate::load(file, version))
        return recordBroken(name, "the rate line");
    if (!StateObj::load(file, version))
        return 0;
    if (version >= kVersionTaskRestart && loadNumbers(file, restart) != 1)
        return recordBroken(name, "the restart flag");
    return 1;
}

void TaskRep::putExitEndBelow()
{
    if (exitLink && !exitLink->target) {
        exitLink->end = {x + width / 2, y + height + kExitDrop};
        exitLink->recompute = 1;
    }
}

void TaskRep::moveTo(CanvasPoint point)
{
    const CanvasPoint p = dragPoint(this, point.x, point.y);
    if (exitLink && exitLink->hitPart >= Spline::kStartHandle)
        exitLink->moveTo(point);
    if (locked)
        return;
    switch (hitPart) {
    case 1:
        if (entry)
            entry->translate(p.x - x, p.y - y);
        width -= p.x - x;
        height -= p.y - y;
        x = p.x;
        y = p.y;
        break;
    case 3:
        width = p.x - x;
        height += y - p.y;
        y = p.y;
        break;
    case 5:
        if (exit)
            exit->translate(p.x - x - width, p.y - y - height);
        putExitEndBelow();
        width = p.x - x;
        height = p.y - y;
        break;
    case 7:
        putExitEndBelow();
        width -= p.x - x;
        height = p.y - y;
        x = p.x;
        break;
    default:
        if (hitPart >= 1)
            return;
        for (PointRep* point : {entry, exit})
            if (point)
                point->translate(dragDx, dragDy);
        if (exitLink)
            exitLink->translate(dragDx, dragDy);
        if (auto* logic = dynamic_cast<LogkRep*>(ownerLogic))
            logic->links.followNode(this);
        x = p.x - width / 2;
        y = p.y - height / 2;
        return;
    }
    keepMinimumSize(this);
}

Base* TaskRep::pointedBy(int px, int py, int mode)
{
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    if (Base* hit = StateObj::pointedBy(px, py, mode))
        return hit;
    hitPart = static_cast<int16_t>(handleUnderPointer(this, px, py));
    return hitPart != 0 && isResizeHandle(hitPart) ? this : nullptr;
}

TaskRep* TaskRep::clone()
{
    return new TaskRep(*this);
}

void TaskRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void TaskRep::drawScaled(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    scale = zoom;
    drawScrolled(this, [&] {
        auto at = [zoom](int value) { return static_cast<int>(value * zoom); };
        canvas->setPenWidth(highlight > 1 ? 2 : 1);
        const int outline = nodeOutline(this);
        canvas->setPenStyle(PenStyle::Solid);
        canvas->setPenColor(outline);
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(static_cast<int>(colour));
        canvas->rectangle(at(x), at(y), at(x + width), at(y + height));
        if (zoom >= 1.0f) {
            canvas->setFontColor(outline);
            canvas->textOut(at(x + kNameInset), at(y + height / 2), name);
        }
        if (mapMark != 0 || selected >= 1) {
            if (mapMark == kAnyType)
                drawNodeMarks(canvas, this, {0, 1, 2, 3, 4, 5, 6, 7, 8}, zoom);
            else
                drawNodeMarks(canvas, this, {1, 3, 5, 7}, zoom);
        }
        for (PointRep* point : {entry, exit})
            if (point)
                point->draw(canvas, static_cast<int>(zoom));
        if (exitLink && exitLink->atEnd != ArrowRep::kNothing)
            exitLink->draw(canvas, static_cast<int>(zoom));
        if (exitLink && exitLink->reaction.type != 0) {
            exitLink->reaction.x = x + width;
            exitLink->reaction.y = y + height / 2;
            exitLink->reaction.draw(canvas, static_cast<int>(zoom));
        }
        if (locked)
            drawLockIcon(canvas, x + width - kLockInset, y + kLockInset, zoom);
    });
}

const char* TaskRep::checkErrors()
{
    if (const char* message = StateObj::checkErrors())
        return message;
    if (cycleAt && period < 0)
        return strAdd3(fullName(), "\n", "Choose a Frequency!");
    return nullptr;
}

const char* TaskRep::defaultCondition()
{
    return strGetCopy("// Put here the runtime code of the Task.\n"
                      "// Use edata()/ename() for Event data/name\n"
                      "// chrono.time(\"activate\") is available \n\n"
                      "return AGAIN;  // or DONE, ABORT or QUIT\n");
}

const char* TaskRep::defaultLocalData()
{
    return strGetCopy("// Declare here your task data\n\n// Data section:\npublic:\n\nprotected:\n\nprivate:\n\n");
}

int TaskRep::isResizeHandle(int handle)
{
    return handle == 1 || handle == 3 || handle == 5 || handle == 7;
}

int TaskRep::hasExit() const
{
    return exit != nullptr || (exitLink && exitLink->atEnd != ArrowRep::kConnected);
}
