/*
 * Implements a logic's working node as a box that is both a state node and something with a rate.
 * Dragging, hit tests and marks go to shared state-node helpers, while this code adds the rate,
 * the restart flag and the look of the box. A record holds the rate, the node, then the restart
 * flag, and load has to read them in the order save writes them.
 */
#include "model/behaviour/TaskRep.h"

#include "core/Canvas.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/StateNodeLook.h"

namespace {

constexpr float kDefaultPeriod = 2.0f;
constexpr int kNameInset = 5;

}  // namespace

TaskRep::TaskRep(int px, int py, const char* text) : StateObj(kType, px, py, text)
{
    exitLink->setExitAnchor(ArrowRep::kBottomCentre);
    exitLink->atEnd = ArrowRep::kDone;
    exitLink->immediate = 0;
    colour = kColour;
    // With cycleAt set, checkErrors rejects a negative period, so a default rate is given along
    // with it.
    cycleAt = 1;
    set(kDefaultPeriod);
}

TaskRep::TaskRep(const TaskRep& source) : StateObj(kType, 0, 0, nullptr), CycleRate()
{
    copyFrom(source);
}

TaskRep::~TaskRep()
{
    // Done while the object is still a whole TaskRep, before the bases are destroyed.
    if (ownerLogic)
        ownerLogic->forget(this);
}

void TaskRep::copyFrom(const TaskRep& source)
{
    auto& from = const_cast<TaskRep&>(source);
    from.copyStateTo(this);
    source.CycleRate::copyTo(*this);
    restart = source.restart;
    // Set last, so the copy ends with -1 whatever id the base copies may have written.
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
    // Older records end before the flag; restart then keeps the value it had, 1 in a new task.
    if (version >= kVersionTaskRestart && loadNumbers(file, restart) != 1)
        return recordBroken(name, "the restart flag");
    return 1;
}

void TaskRep::moveTo(CanvasPoint point)
{
    dragStateNode(this, point);
}

Base* TaskRep::pointedBy(int px, int py, int mode)
{
    return hitStateNode(this, px, py, mode);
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
        // Each edge is scaled on its own and cut toward zero: at zoom 0.5 a box with x 25 and
        // width 81 runs from 12 to 53.
        auto at = [zoom](int value) { return static_cast<int>(value * zoom); };
        startNodeDrawing(canvas, this, static_cast<int>(colour));
        canvas->rectangle(at(x), at(y), at(x + width), at(y + height));
        if (zoom >= 1.0f)
            canvas->textOut(at(x + kNameInset), at(y + height / 2), name);
        drawStateMarks(canvas, this, zoom);
        drawStateParts(canvas, this, zoom);
    });
}

const char* TaskRep::checkErrors()
{
    if (const char* message = StateObj::checkErrors())
        return message;
    // A task with cycleAt 0 passes whatever its period is.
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
    return isCornerHandle(handle);
}

int TaskRep::hasExit() const
{
    // A link at kConnected does not count by itself; an exit point does, and so does a link with
    // another ending, such as the kDone set by the constructor.
    return exit != nullptr || (exitLink && exitLink->atEnd != ArrowRep::kConnected);
}
