/*
 * Edits, draws and stores a formation, which shows as a picture box while closed and as a metric
 * plane of slots once opened. The slots live in one vector whose front is the master; appendSlot
 * and renumber keep numbers and master flags in step with the positions. Methods that add, remove
 * or move slots finish with computeSlots, which rebuilds the axes and the values measured from the
 * master. Pane pixels and metres are turned into each other by four conversions that depend on the
 * pane size and the axes. Loading also goes through appendSlot, so bearings, elevations and
 * distances are derived and not read from the record.
 */
#include "model/behaviour/FormPattern.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "launch/LockIcon.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/NodeLook.h"
#include "workspace/WorkspaceState.h"

namespace {

// Colours carry blue in the high byte and red in the low one: 0x0000FF is the red of the master,
// 0xFF0000 the blue of the other slots.
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kSilver = 0xC0C0C0;
constexpr int kGrey = 0x808080;
constexpr int kMasterBrush = 0x0000FF;
constexpr int kSlotBrush = 0xFF0000;
constexpr float kSlotReach = 5.0f;
constexpr double kHalfPi = 1.57079632679489661923;

const SharedBitmap& picture()
{
    return resourceBitmap("formation.bmp");
}

// The arcsine, +-pi/2 from an argument of 1 or more in size on.
double clampedAsin(double value)
{
    // Rounding can push the quotient of a leg and its hypotenuse just past 1, where std::asin
    // would give NaN.
    if (value >= 1.0)
        return kHalfPi;
    if (value <= -1.0)
        return -kHalfPi;
    return std::asin(value);
}

// Radians clockwise from ahead (+y) of the slot seen from the master.
double bearingOf(const FormSlot& m, const FormSlot& s, double d)
{
    // The quadrant picks the formula, as an arcsine alone covers half a turn. From a master at
    // (0,0), a slot at (10,0) gets asin(0) + pi/2, to the right; one at (0,-10) gets asin(1) +
    // pi/2 = pi, straight behind; one at (-10,10) gets -asin(0.707) = -pi/4, ahead to the left.
    if (m.x <= s.x)
        return m.y >= s.y ? clampedAsin((m.y - s.y) / d) + kHalfPi : clampedAsin((s.x - m.x) / d);
    return m.y >= s.y ? clampedAsin((s.y - m.y) / d) - kHalfPi : -clampedAsin((m.x - s.x) / d);
}

void resetAxis(FormAxis& axis, float wideness)
{
    // A wideness of 250 gives an axis from -250 to 250 with a grid line every 25 m, so the whole
    // plane is twice the wideness across.
    axis.min = -wideness;
    axis.max = wideness;
    axis.step = 0.1f * wideness;
    std::snprintf(axis.unit, sizeof axis.unit, "m");
}

void saveAxis(FILE* file, const FormAxis& axis)
{
    saveNumbers(file, axis.min, axis.max, axis.step);
    saveString(file, axis.unit);
}

bool loadAxis(FILE* file, FormAxis& axis)
{
    // The numbers and the unit are read in the order saveAxis writes them; a unit longer than the
    // buffer is cut, not refused.
    if (loadNumbers(file, axis.min, axis.max, axis.step) != 3)
        return false;
    std::snprintf(axis.unit, sizeof axis.unit, "%s", loadString(file));
    return true;
}

// Whether a wideness is one also as a save writes it: one below its six decimals would be saved
// as none, which does not read back.
bool widenessKept(float value)
{
    return std::isfinite(value) && savedNumber(value) > 0.0;
}

bool paneFits()
{
    // Two 50-pixel margins use up a pane of 100 pixels; at exactly that size screenToX and
    // screenToY would divide by zero, and below it the plane would turn inside out.
    return diagPaneWidth > 2 * FormPattern::kMargin && diagPaneHeight > 2 * FormPattern::kMargin;
}

} // namespace

int refuseItemName(const BaseObj* pattern, const char* name)
{
    const char* owner = pattern ? pattern->name : "";
    // The fixed text takes 43 characters, so 64 also leaves room for the terminating zero.
    // Lengthen the message and this number has to follow.
    const size_t size = std::strlen(owner) + std::strlen(name) + 64;
    char* text = strGetNew(static_cast<int>(size));
    std::snprintf(text, size, "Pattern [%s] has an item\nwith the same name: %s", owner, name);
    TErrorDlg::ShowError("Rename Error", text, 1);
    return 0;
}

// ---------------------------------------------------------------------------------------
// Slots

void FormSlot::save(FILE* file) const
{
    // Selection, bearing, elevation and distance stay out of the record: the first is a state of
    // the view and the rest come back through computeSlots.
    saveNumbers(file, number, master);
    saveNumbers(file, x, y, z);
}

int FormSlot::load(FILE* file)
{
    // A position that is not finite fails the whole slot, since it would spread through the
    // distances and the screen conversions. The number and master flag are read to keep the place
    // in the record, but appendSlot sets both anew.
    return loadNumbers(file, number, master) == 2 && loadNumbers(file, x, y, z) == 3 && std::isfinite(x)
           && std::isfinite(y) && std::isfinite(z);
}

void FormSlot::draw(Canvas* canvas, int sx, int sy) const
{
    canvas->setPenColor(kBlack);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(master ? kMasterBrush : kSlotBrush);
    canvas->ellipse(sx - 5, sy - 5, sx + 5, sy + 5);
    canvas->setBrushColor(kWhite);
    canvas->textOut(sx - 3, sy + 10, std::to_string(number).c_str());
    if (selected) {
        // The clear brush keeps the selection square from painting over the dot inside it; solid
        // is put back for whatever is drawn next.
        canvas->setBrushStyle(BrushStyle::Clear);
        canvas->rectangle(sx - 7, sy - 7, sx + 7, sy + 7);
        canvas->setBrushStyle(BrushStyle::Solid);
    }
}

// ---------------------------------------------------------------------------------------
// The formation

FormPattern::FormPattern(int px, int py, const char* text) : SimpleObj(kType, px, py, text)
{
    // A virtual call in a constructor reaches this class's version anyway; the qualified name says
    // so. It also sets the axes, through computeSlots.
    FormPattern::defaultSize();
}

FormPattern::FormPattern(const FormPattern& other) : SimpleObj(kType, other.x, other.y, other.name)
{
    const_cast<FormPattern&>(other).copyBoxTo(this);
    wideness = other.wideness;
    xAxis = other.xAxis;
    yAxis = other.yAxis;
    disabled = other.disabled;
    open = other.open;
    bandCount = other.bandCount;
    viewX = other.viewX;
    viewY = other.viewY;
    // The slots are copied by value, selection flags included, so the copy shows the same slots as
    // selected and can be edited without touching the source.
    formSlots = other.formSlots;
    id = -1;
    // Derives the axes again from the copied wideness, which overrides the ones assigned above.
    computeSlots();
}

FormPattern* FormPattern::clone()
{
    return new FormPattern(*this);
}

void FormPattern::clear()
{
    // During destruction the vector frees its slots itself.
    if (!destroying)
        formSlots.clear();
    SimpleObj::clear();
}

void FormPattern::defaultSize()
{
    width = picture().width;
    height = picture().height;
    computeSlots();
}

bool FormPattern::setWideness(float value)
{
    if (!widenessKept(value))
        return false;
    // Slots keep their metres when the wideness changes, so after a smaller value some may lie
    // beyond the axes.
    wideness = value;
    computeSlots();
    return true;
}

void FormPattern::computeSlots()
{
    // The axes are reset even without slots, so axis values set elsewhere last only until the next
    // call.
    resetAxis(xAxis, wideness);
    resetAxis(yAxis, wideness);
    if (formSlots.empty())
        return;
    FormSlot& m = formSlots.front();
    // The master is the reference and has no offset from itself; a slot promoted to master would
    // otherwise keep its old values.
    m.bearing = m.elevation = m.distance = 0.0f;
    for (size_t i = 1; i < formSlots.size(); ++i) {
        FormSlot& s = formSlots[i];
        const double dx = m.x - s.x;
        const double dy = m.y - s.y;
        const double dz = m.z - s.z;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d == 0.0)
            d = 1e-7;
        // With the master at the origin and a slot at (30, 40, 50), d is 50: the bearing is
        // asin(30/50) = 0.64, the elevation atan(50/50) = pi/4 and the distance, which includes
        // the height, 70.7.
        s.bearing = static_cast<float>(bearingOf(m, s, d));
        s.elevation = static_cast<float>(std::atan((s.z - m.z) / d));
        s.distance = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
}

void FormPattern::appendSlot(const FormSlot& slot)
{
    FormSlot added = slot;
    // Asked before the push, while an empty vector still marks the first slot. Number and master
    // flag of the argument are ignored.
    added.master = formSlots.empty() ? 1 : 0;
    formSlots.push_back(added);
    formSlots.back().number = static_cast<int32_t>(formSlots.size());
    computeSlots();
}

void FormPattern::addSlot(int sx, int sy)
{
    FormSlot slot;
    // The slot keeps height 0, as a point of the pane gives only x and y.
    slot.x = screenToX(sx);
    slot.y = screenToY(sy);
    appendSlot(slot);
}

void FormPattern::renumber()
{
    // Position decides everything: when slot 1 of three goes, slot 2 becomes number 1 and master,
    // slot 3 becomes number 2, and computeSlots measures it from the new master.
    for (size_t i = 0; i < formSlots.size(); ++i) {
        formSlots[i].number = static_cast<int32_t>(i + 1);
        formSlots[i].master = i == 0;
    }
    computeSlots();
}

void FormPattern::removeSlot(int index)
{
    if (index < 0 || index >= static_cast<int>(formSlots.size()))
        return;
    formSlots.erase(formSlots.begin() + index);
    renumber();
}

int FormPattern::deleteSelectedSlots()
{
    const size_t before = formSlots.size();
    std::erase_if(formSlots, [](const FormSlot& slot) { return slot.selected != 0; });
    renumber();
    // The size before less the size after is the number of slots removed, 0 when none was
    // selected.
    return static_cast<int>(before - formSlots.size());
}

void FormPattern::moveSelectedSlots(int dx, int dy)
{
    for (FormSlot& slot : formSlots)
        if (slot.selected) {
            slot.x += dx * wideness / diagPaneWidth;
            // Subtracted because screen y grows downwards while the plane's y grows ahead, that is
            // upwards.
            slot.y -= dy * wideness / diagPaneHeight;
        }
    computeSlots();
}

void FormPattern::moveSelectedSlotTo(int sx, int sy)
{
    // With several slots selected only the first in slot order follows the pointer; its height
    // stays as it was.
    FormSlot* slot = getSelectedSlot();
    if (!slot)
        return;
    slot->x = screenToX(sx);
    slot->y = screenToY(sy);
    computeSlots();
}

FormSlot* FormPattern::getSelectedSlot()
{
    for (FormSlot& slot : formSlots)
        if (slot.selected)
            return &slot;
    return nullptr;
}

int FormPattern::countSelectedSlots() const
{
    return static_cast<int>(std::count_if(formSlots.begin(), formSlots.end(), [](const FormSlot& s) { return s.selected != 0; }));
}

void FormPattern::clearSlotSelection()
{
    for (FormSlot& slot : formSlots)
        slot.selected = 0;
    // With the count at 0, the next pointedBy on the open plane starts a fresh selection.
    bandCount = 0;
}

float FormPattern::screenToX(int sx) const
{
    const float w = static_cast<float>(diagPaneWidth);
    // The inverse of xToScreen without its view offset. In a pane 900 wide with axes -100 to 100,
    // pixel 50 gives -80000 / 800 = -100, pixel 450 gives 0 and pixel 850 gives 100.
    return (sx * (xAxis.max - xAxis.min) - kMargin * xAxis.max + (w - kMargin) * xAxis.min) / (w - 2 * kMargin);
}

float FormPattern::screenToY(int sy) const
{
    const float h = static_cast<float>(diagPaneHeight);
    // The divisor is negative to turn the axis round: in a pane 700 high with axes -100 to 100,
    // pixel 50 gives -60000 / -600 = 100, the top, and pixel 650 gives -100.
    return (sy * (yAxis.max - yAxis.min) - (h - kMargin) * yAxis.max + kMargin * yAxis.min) / (2 * kMargin - h);
}

int FormPattern::xToScreen(float px) const
{
    const float w = static_cast<float>(diagPaneWidth);
    // The view offset is added before the cut to whole pixels, so a trip to metres and back can
    // miss by a pixel.
    return static_cast<int>(((w - 2 * kMargin) * px - (w - kMargin) * xAxis.min + kMargin * xAxis.max)
                                / (xAxis.max - xAxis.min)
                            + viewX);
}

int FormPattern::yToScreen(float py) const
{
    const float h = static_cast<float>(diagPaneHeight);
    return static_cast<int>(((2 * kMargin - h) * py - kMargin * yAxis.min + (h - kMargin) * yAxis.max)
                                / (yAxis.max - yAxis.min)
                            + viewY);
}

// ---------------------------------------------------------------------------------------
// Records

void FormPattern::save(FILE* file)
{
    SimpleObj::save(file);
    // The 1 is a fixed filler that load reads into a variable it does not use; dropping it here
    // would shift the wideness for the reader.
    saveNumbers(file, disabled, 1, wideness);
    saveNumbers(file, static_cast<int32_t>(formSlots.size()));
    for (const FormSlot& slot : formSlots)
        slot.save(file);
    saveAxis(file, xAxis);
    saveAxis(file, yAxis);
}

int FormPattern::load(FILE* file, int version)
{
    // The old slots go before the first read, so a broken record leaves the formation with what
    // was read up to the break.
    clear();
    if (!SimpleObj::load(file, version))
        return 0;
    int32_t constant = 0;
    // Records from before kVersionFormationLine lack the filler number between the disabled flag
    // and the wideness.
    const bool line = version >= kVersionFormationLine ? loadNumbers(file, disabled, constant, wideness) == 3
                                                       : loadNumbers(file, disabled, wideness) == 2;
    if (!line || !widenessKept(wideness))
        return recordBroken(name, "the wideness of the formation");
    // As saved: the axes taken from it are those it reads back with.
    wideness = static_cast<float>(savedNumber(wideness));
    int32_t count = 0;
    if (!loadCount(file, "formSlots", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        FormSlot slot;
        if (!slot.load(file))
            return recordBroken(name, "a slot of the formation");
        appendSlot(slot);
    }
    // Read last because each appendSlot resets the axes; the stored ones hold until the next
    // computeSlots.
    if (!loadAxis(file, xAxis) || !loadAxis(file, yAxis))
        return recordBroken(name, "the axes of the formation");
    return 1;
}

int FormPattern::rename(const char* text, int check)
{
    if (check && ownerPattern && text) {
        // Finding the formation itself is no clash, so a rename to its present name passes.
        // Without check or owner no search is made.
        BaseObj* found = ownerPattern->find(kType, text);
        if (found && found != this)
            return refuseItemName(ownerPattern, text);
    }
    return SimpleObj::rename(text, check);
}

void FormPattern::resetModified()
{
    SimpleObj::resetModified();
    // Selection goes and the axes return to those of the wideness, whatever the record held.
    clearSlotSelection();
    computeSlots();
}

const char* FormPattern::checkErrors()
{
    if (!formSlots.empty())
        return nullptr;
    const char* owner = ownerPattern ? ownerPattern->name : "";
    // The fixed text needs 24 characters and a terminating zero, within the 40 added to the two
    // names.
    const size_t size = std::strlen(name) + std::strlen(owner) + 40;
    char* text = strGetNew(static_cast<int>(size));
    std::snprintf(text, size, "Formation %s of %s is empty!", name, owner);
    return text;
}

void FormPattern::unselect()
{
    BaseObj::select(0);
    clearSlotSelection();
}

Base* FormPattern::getSelected()
{
    // An open formation answers for itself whether or not its box is selected.
    return open ? this : SimpleObj::getSelected();
}

// ---------------------------------------------------------------------------------------
// Hits and drags

void FormPattern::translate(int dx, int dy)
{
    if (!open) {
        SimpleObj::translate(dx, dy);
        return;
    }
    // Open, the values replace the view offset and are not added to it, unlike a move of the box.
    viewX = dx;
    viewY = dy;
    computeSlots();
}

void FormPattern::moveTo(CanvasPoint point)
{
    // The drag offsets are measured from the middle of the left edge, and are set even when the
    // lock stops the move.
    dragDx = static_cast<int>(point.x / scale) - x;
    dragDy = static_cast<int>(point.y / scale) - (y + height / 2);
    if (locked)
        return;
    if (open) {
        moveSelectedSlotTo(point.x, point.y);
        return;
    }
    // Without a corner in hand the box is centred on the pointer.
    if (hitPart < 1 || !isResizeCorner(hitPart)) {
        x = point.x - width / 2;
        y = point.y - height / 2;
        return;
    }
    // Both far edges are taken before x or y change, since the corner opposite the dragged one has
    // to stay in place.
    const int right = x + width;
    const int bottom = y + height;
    const bool left = hitPart == 1 || hitPart == 7;
    const bool top = hitPart == 1 || hitPart == 3;
    if (left) {
        // Keeps the box at least 5 wide: for x 100 and width 50, dragging the left edge to 148
        // stops at 145, leaving width 5.
        x = std::min(point.x, right - 5);
        width = right - x;
    } else {
        width = std::max(point.x - x, 5);
    }
    if (top) {
        y = std::min(point.y, bottom - 5);
        height = bottom - y;
    } else {
        height = std::max(point.y - y, 5);
    }
}

int FormPattern::selectInRect(int x1, int y1, int x2, int y2)
{
    if (!open)
        return SimpleObj::selectInRect(x1, y1, x2, y2);
    // Counts the slots inside this band only; slots selected earlier stay selected but are not
    // counted.
    bandCount = 0;
    for (FormSlot& slot : formSlots) {
        // Taking the view offset off again compares the slot in plain pane coordinates, the ones
        // the rectangle comes in.
        const int sx = xToScreen(slot.x) - viewX;
        const int sy = yToScreen(slot.y) - viewY;
        // The bounds are strict and expect x1 < x2 and y1 < y2; a slot on the edge is outside and
        // a reversed rectangle takes none.
        if (x1 < sx && sx < x2 && y1 < sy && sy < y2) {
            slot.selected = 1;
            ++bandCount;
        }
    }
    return bandCount;
}

Base* FormPattern::pointedBy(int px, int py, int mode)
{
    // While the mouse is dragging, the corner found at the press is kept, or a resize would turn
    // into a move.
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    if (!open || mode == 1118) {
        if (Base* hit = SimpleObj::pointedBy(px, py, mode))
            return hit;
        hitPart = static_cast<int16_t>(handleUnderPointer(this, px, py));
        return isResizeCorner(hitPart) ? this : nullptr;
    }
    // A click right after a band keeps the banded slots, so they can be dragged together; the
    // count is then zeroed, so the next click starts afresh.
    if (bandCount == 0)
        clearSlotSelection();
    bandCount = 0;
    for (FormSlot& slot : formSlots) {
        const float dx = static_cast<float>(xToScreen(slot.x) - viewX - px);
        const float dy = static_cast<float>(yToScreen(slot.y) - viewY - py);
        // Strictly nearer than 5 pixels: offsets of 3 and 4 make exactly 5 and miss. Overlapping
        // slots in reach are all selected.
        if (std::sqrt(dx * dx + dy * dy) < kSlotReach)
            slot.selected = 1;
    }
    return this;
}

// ---------------------------------------------------------------------------------------
// Drawing

void FormPattern::draw(Canvas* canvas, int)
{
    if (!open) {
        drawBox(canvas);
        return;
    }
    if (!paneFits())
        return;
    translate(getDiagOffsetX(), getDiagOffsetY());
    drawOpen(canvas);
    translate(-getDiagOffsetX(), -getDiagOffsetY());
    canvas->setPenColor(kBlack);
    drawBanner(canvas, 200 + 70 * repositoryMode, 10, strAdd("Formation: ", name), kSlotBrush, kSilver);
}

void FormPattern::drawOpen(Canvas* canvas)
{
    if (disabled)
        drawBanner(canvas, 10, 30, " Disabled! ", kWhite, 0x880088);
    canvas->setPenWidth(1);
    canvas->setPenStyle(PenStyle::Solid);
    canvas->setPenColor(kBlack);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(kWhite);
    // The top edge comes from yAxis.max, because larger y values lie higher on the screen.
    canvas->fillRect(xToScreen(xAxis.min), yToScreen(yAxis.max), xToScreen(xAxis.max), yToScreen(yAxis.min));
    const int axisY = yToScreen(0.0f);
    const int axisX = xToScreen(0.0f);
    canvas->moveTo(xToScreen(xAxis.min), axisY);
    canvas->lineTo(xToScreen(xAxis.max), axisY);
    canvas->textOut(xToScreen(xAxis.max) - 100, axisY - 20, xAxis.unit);
    canvas->moveTo(axisX, yToScreen(yAxis.min));
    canvas->lineTo(axisX, yToScreen(yAxis.max));
    canvas->textOut(axisX + 5, yToScreen(yAxis.max) + 20, yAxis.unit);
    drawGrid(canvas);
    canvas->setPenColor(kBlack);
    for (const FormSlot& slot : formSlots)
        slot.draw(canvas, xToScreen(slot.x), yToScreen(slot.y));
}

void FormPattern::drawGrid(Canvas* canvas)
{
    const int axisY = yToScreen(0.0f);
    const int axisX = xToScreen(0.0f);
    canvas->setPenColor(kSilver);
    canvas->textOut(xToScreen(xAxis.min) - 15, axisY + 5, std::to_string(static_cast<int>(xAxis.min)).c_str());
    canvas->textOut(axisX - 15, yToScreen(yAxis.min) + 10, std::to_string(static_cast<int>(yAxis.min)).c_str());
    // Axes read from a record may hold a step of 0, with which the loop would not advance.
    if (xAxis.step > 0.0f)
        for (int k = 0; xAxis.min + k * xAxis.step <= xAxis.max; ++k) {
            // Multiplying the index keeps rounding errors from adding up. From -100 to 100 by 10,
            // k runs from 0 to 20.
            const float at = xAxis.min + k * xAxis.step;
            // The line through zero is left out so that silver does not cover the black axis drawn
            // before the grid.
            if (at == 0.0f)
                continue;
            canvas->moveTo(xToScreen(at), yToScreen(yAxis.min));
            canvas->lineTo(xToScreen(at), viewY + kMargin);
        }
    if (yAxis.step > 0.0f)
        for (int k = 0; yAxis.min + k * yAxis.step <= yAxis.max; ++k) {
            const float at = yAxis.min + k * yAxis.step;
            if (at == 0.0f)
                continue;
            canvas->moveTo(viewX + kMargin, yToScreen(at));
            canvas->lineTo(xToScreen(xAxis.max), yToScreen(at));
        }
}

void FormPattern::drawBox(Canvas* canvas)
{
    if (isHidden())
        return;
    drawScrolled(this, [&] {
        const int left = zoomed(x, scale);
        const int top = zoomed(y, scale);
        const int right = zoomed(x + width, scale);
        const int bottom = zoomed(y + height, scale);
        canvas->setPenWidth(highlightPenWidth(highlight));
        // A formation without slots is outlined in red, as its error text is not null.
        const int colour = checkErrors() ? kLineRed : nodeOutline(this);
        canvas->setPenColor(colour);
        canvas->setFontColor(colour);
        if (picture().loaded)
            canvas->drawBitmap(left, top, picture().path.c_str());
        if (selected >= 1)
            drawCornerHandles(canvas, left, top, right, bottom);
        if (scale >= 1.0f) {
            canvas->setFontColor(disabled ? kGrey : colour);
            canvas->setBrushColor(diagramBackground);
            canvas->textOut(left + (right - left) / 2 - canvas->textWidth(name) / 2, bottom + 5, name);
        }
        if (locked)
            drawLockIcon(canvas, x + width / 2 - 10, y + 20, scale);
    });
}

// ---------------------------------------------------------------------------------------
// The list

FormPattern* FormPtnList::createFormation(BaseObj* owner, int x, int y, const char* text)
{
    auto* formation = new FormPattern(x, y, text);
    formation->setOwnerPattern(owner);
    return add(formation);
}

void FormPtnList::closeAll()
{
    // The cast is unchecked and relies on the list holding nothing but formations.
    for (BaseObj* member : members) {
        auto* formation = static_cast<FormPattern*>(member);
        formation->open = 0;
        formation->clearSlotSelection();
        formation->computeSlots();
    }
}
