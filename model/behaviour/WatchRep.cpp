/*
 * Implements a lamp in a logic that shows what its code reports while a simulation runs. Runtime
 * records reach rtEnter and rtLeave, which set the lamp colour and display text through light(),
 * and the next draw shows them; neither is saved. Drawing also stores the zoom in scale, which
 * moving and hit-testing use to relate pointer pixels to diagram units. The position is the centre
 * of the lamp, not a corner.
 */
#include "model/behaviour/WatchRep.h"

#include <cstring>

#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/CodeItem.h"
#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/Spline.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr float kPeriod = 30.0f;
constexpr int kNameCharWidth = 7;
constexpr int kDefaultCodeSize = 200;

}  // namespace

WatchRep::WatchRep(int px, int py, const char* text) : BaseObj(kType, text), x(px), y(py)
{
    fixedHz = 1;
    cycleAt = 1;
    CycleRate::set(kPeriod);
}

WatchRep::WatchRep(const WatchRep* other) : BaseObj(kType, nullptr)
{
    // Without a source the object keeps its member defaults; the rate that the other constructor
    // sets is not applied.
    if (!other)
        return;
    const_cast<WatchRep*>(other)->BaseObj::copyTo(this);
    other->CycleRate::copyTo(*this);
    size = other->size;
    disabled = other->disabled;
    displayMode = other->displayMode;
    onColour = other->onColour;
    offColour = other->offColour;
    x = other->x;
    y = other->y;
    lampColour = other->lampColour;
    std::memcpy(displayText, other->displayText, sizeof displayText);
    // Comes after the base copy, so the new watcher ends with -1 whatever id that copy may have
    // written.
    id = -1;
}

WatchRep::~WatchRep()
{
    if (ownerLogic)
        ownerLogic->forget(this);
}

void WatchRep::save(FILE* file)
{
    CycleRate::save(file);
    BaseObj::save(file);
    saveNumbers(file, size, displayMode, x, y, onColour, offColour, disabled);
}

int WatchRep::load(FILE* file, int version)
{
    if (!CycleRate::load(file, version))
        return recordBroken(name, "the rate of a watcher");
    if (!BaseObj::load(file, version))
        return 0;
    // The seven numbers must stay in the order save writes them, as nothing in the line tells one
    // from another.
    if (loadNumbers(file, size, displayMode, x, y, onColour, offColour, disabled) != 7)
        return recordBroken(name, "the line of a watcher");
    return 1;
}

void WatchRep::translate(int dx, int dy)
{
    x += dx;
    y += dy;
}

void WatchRep::moveTo(CanvasPoint point)
{
    // The pointer comes in zoomed pixels: at scale 2 a pointer x of 101 becomes 50, before any
    // snapping to the grid.
    int px = static_cast<int>(point.x / scale);
    int py = static_cast<int>(point.y / scale);
    if (hitPart != Spline::kEndHandle)
        database().grid.snap(&px, &py);
    // hitPart is left by pointedBy: 0 for the body, which may move, while a positive handle keeps
    // the lamp where it is, as does the lock.
    if (locked || hitPart > 0)
        return;
    x = px;
    y = py;
}

int WatchRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    const int half = size / 2;
    const float z = scale;
    // The whole lamp must lie strictly inside, and its name does not count. With x 100, size 20
    // and scale 2 the rectangle has to start left of 180 and end right of 220.
    if (!(x1 < (x - half) * z && (x + half) * z < x2 && y1 < (y - half) * z && (y + half) * z < y2))
        return 0;
    select(1);
    setMark(0);
    return 1;
}

Base* WatchRep::pointedBy(int px, int py, int)
{
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    const int half = size / 2;
    const int n = static_cast<int>(std::strlen(name));
    const float z = scale;
    // The name widens the target to the right by an estimated 7 units a character: x 100, size 20
    // and a name of 4 characters react between 90 and 138 at scale 1.
    if ((x - half) * z < px && px < (x + half + kNameCharWidth * n) * z && (y - half) * z < py && py < (y + half) * z) {
        hitPart = 0;
        return this;
    }
    // Beside the body the handle found is kept in hitPart, yet the result is still null.
    hitPart = static_cast<int16_t>(handleUnderPointer(this, px, py));
    return nullptr;
}

WatchRep* WatchRep::clone()
{
    return new WatchRep(this);
}

void WatchRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void WatchRep::drawScaled(Canvas* canvas, float zoom)
{
    const bool greyed = !isActive();
    if (isHidden())
        return;
    // selectInRect, pointedBy and moveTo work with the zoom of this last visible draw, so a hidden
    // watcher keeps its earlier scale.
    scale = zoom;
    drawScrolled(this, [&] { drawAt(canvas, zoom, greyed); });
}

void WatchRep::drawAt(Canvas* canvas, float zoom, bool greyed)
{
    int outline = setOutlinePen(canvas, this);
    // Grey replaces the outline colour as well as the pen, because the name is written in that
    // colour further down.
    if (greyed) {
        outline = kLineGrey;
        canvas->setPenColor(outline);
    }
    // Drawing outside a simulation puts the lamp out for good, not just for this picture. The
    // display text stays until light() replaces it.
    if (!simulationActive())
        lampColour = kIdle;
    const int half = size / 2;
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(greyed ? diagramBackground : lampColour);
    canvas->ellipse(zoomed(x - half, zoom), zoomed(y - half, zoom), zoomed(x + half, zoom), zoomed(y + half, zoom));
    if (zoom >= 1.0f) {
        canvas->setFontColor(outline);
        canvas->setBrushColor(diagramBackground);
        const int left = zoomed(x + half + 10, zoom);
        // With a display text there are two lines, the name moving up to make room: for y 100 at
        // zoom 1 they are at 85 and 100, while a lone name is at 91.
        if (displayText[0]) {
            canvas->textOut(left, zoomed(y - 15, zoom), name);
            canvas->textOut(left, zoomed(y, zoom), displayText);
        } else {
            canvas->textOut(left, zoomed(y - 9, zoom), name);
        }
    }
    if (mapMark != 0 && mapMark != kAnyType)
        drawNodeMarks(canvas, this, {0}, zoom);
    if (locked)
        drawLockIcon(canvas, x + size - 10, y + 10, zoom);
}

void WatchRep::anchorPoint(int handle, CanvasPoint* out)
{
    // Handle 0 is the centre and 1 the corner of the box: (100, 50) with size 20 gives (110, 60).
    // For other handles out is left untouched, so the caller has to give it a value first.
    if (handle == 0)
        *out = {x, y};
    else if (handle == 1)
        *out = {x + size / 2, y + size / 2};
}

const char* WatchRep::checkErrors()
{
    if (cycleAt && period < 0)
        return strAdd3(fullName(), "\n", "Choose a Frequency!");
    return nullptr;
}

int WatchRep::handleAt(int px, int py)
{
    return isNear({x, y}, px, py, 10) ? 0 : -1;
}

const char* WatchRep::defaultCondition()
{
    char* text = strGetNew(kDefaultCodeSize);
    // The text has to stay below 200 characters, or its end is cut off.
    std::snprintf(text, kDefaultCodeSize, "%s",
                  "// Return ON or OFF to control the Lamp.\n// Set any Display string using set()\n\n"
                  "return OFF;\n");
    return text;
}

void WatchRep::light(int lamp, const char* text)
{
    lampColour = lamp;
    // Null clears the text, and one too long for the field is cut.
    std::snprintf(displayText, sizeof displayText, "%s", text ? text : "");
}

void WatchRep::fade()
{
    BaseObj::fade();
    light(kIdle, nullptr);
}

int WatchRep::rtLeave(const RuntimeMsg* record)
{
    // The answer 0 tells that the record names another object, whose lamp must not change here.
    if (!isNamedBy(record))
        return 0;
    light(offColour, nullptr);
    return record->code;
}

int WatchRep::rtEnter(const RuntimeMsg* record)
{
    if (!isNamedBy(record))
        return 0;
    light(onColour, record->text);
    return record->code;
}

int WatchRep::isActive() const
{
    // The watcher's own flag and the global option must both allow it; drawScaled greys the lamp
    // otherwise.
    return !disabled && database().options.watchers;
}

void WatchList::save(FILE* file)
{
    // A runtime copy with watchers switched off gets a single 0 in place of the items. An ordinary
    // save writes them whatever the option says, so switching it off loses none.
    if (runtimeCopy && !database().options.watchers) {
        saveNumbers(file, 0);
        return;
    }
    items.save(file);
}
