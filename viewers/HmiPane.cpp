// The HMI design in the map pane: drawing, the mouse's selection, moves and resizes of the
// runtime window area and of the windows, the zoom and the texts of the panel and window tabs.

#include <algorithm>
#include <cmath>

#include "core/Geometry.h"
#include "database/Database.h"
#include "map/Draw.h"
#include "plugins/sdk/SpriteMgr.h"
#include "viewers/HmiPanel.h"
#include "viewers/HmiRep.h"

namespace {

// The floor zoomBy keeps; above zero, so that dividing by the zoom in HmiWindow::mouseMove stays
// defined.
constexpr float kMinZoom = 0.01f;
constexpr float kCornerReach = 10.0f;   // a press this close to a corner grabs it
constexpr float kOutlineReach = 5.0f;   // a press this close to the outline selects
constexpr float kAreaMinimum = 100.0f;  // screen units kept between the area's corners
constexpr int kHandleColour = 0xFF00FF;
constexpr float kHandleSize = 10.0f;
constexpr int kTextFont = 4;
constexpr int kLabelFont = 5;
constexpr const char* kDisabled = " Disabled! ";

// Held in areaEdit and in a window's edit. kNone must stay 0, because the mouse methods return the
// state and their callers read anything else as "handled".
enum Edit { kNone, kSelected, kTopLeft, kBottomRight };

// Drops the fraction towards zero: 3.9 becomes 3 and -3.9 becomes -3.
int cut(float value)
{
    return static_cast<int>(value);
}

float distance(const HmiMouse& m, float x, float y)
{
    return std::hypot(m.x - x, m.y - y);
}

bool nearOutline(const float r[4], const HmiMouse& m)
{
    // In order around the rectangle, so that each corner and the next one span a side. Only the
    // sides count: a press in the middle of a large rectangle is not near.
    const float corners[4][2] = {{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}};
    for (int i = 0; i < 4; ++i) {
        const float* a = corners[i];
        const float* b = corners[(i + 1) % 4];
        if (distToSegment(m.x, m.y, a[0], a[1], b[0], b[1]) < kOutlineReach)
            return true;
    }
    return false;
}

// The edit state a press gives a rectangle in the state edit.
int pressState(int edit, const float r[4], const HmiMouse& m)
{
    // Corners can be grabbed only on a rectangle that an earlier press has selected. The top-left
    // one is tested first and wins where both are in reach.
    if (edit != kNone && distance(m, r[0], r[1]) < kCornerReach)
        return kTopLeft;
    if (edit != kNone && distance(m, r[2], r[3]) < kCornerReach)
        return kBottomRight;
    // A press on the outline selects only from kNone; on a rectangle already selected, away from
    // its corners, it falls through and ends the selection.
    if (edit == kNone && nearOutline(r, m))
        return kSelected;
    return kNone;
}

void mapRect(const HmiRep& hmi, float out[4], float x, float y, float w, float h)
{
    out[0] = hmi.screenX(x);
    out[1] = hmi.screenY(y);
    out[2] = hmi.screenX(x + w);
    out[3] = hmi.screenY(y + h);
}

// Magenta handles at both corners and the text by the top-left one.
void drawHandles(Draw* drawing, const float r[4], const char* text)
{
    drawing->pushColor(kHandleColour, 1.0f);
    const float size = drawing->pointSize;
    drawing->pointSize = kHandleSize;
    drawing->drawPoint(r[0], r[1]);
    drawing->drawPoint(r[2], r[3]);
    drawing->pointSize = size;
    drawing->popColor();
    drawing->drawText(r[0] + 20.0f, r[1] - 15.0f, text, kTextFont);
}

void drawDashed(Draw* drawing, const float r[4], const float (&colour)[3], float width)
{
    std::copy(colour, colour + 3, drawing->penColor);
    drawing->lineWidth = width;
    drawing->setStipple(2);
    drawing->drawRect(r[0], r[1], r[2], r[3]);
    // Left on, the stipple would dash the lines drawn next.
    drawing->gl().disable(GL_LINE_STIPPLE);
    drawing->lineWidth = 1.0f;
}

// White on red.
void drawDisabled(Draw* drawing, float y)
{
    const float kept[3] = {drawing->labelColor[0], drawing->labelColor[1], drawing->labelColor[2]};
    const float red[3] = {1.0f, 0.0f, 0.0f};
    std::copy(red, red + 3, drawing->labelColor);
    drawing->pushColor(0xFFFFFF, 1.0f);
    drawing->drawLabel(10.0f, y, kDisabled, kLabelFont);
    drawing->popColor();
    std::copy(kept, kept + 3, drawing->labelColor);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Drawing

void HmiRep::draw(Draw* drawing)
{
    database().grid.forEachLine(0, 0, drawing->viewportWidth, drawing->viewportHeight,
                                [drawing](int x0, int y0, int x1, int y1, int colour) {
                                    drawing->pushColor(colour, 1.0f);
                                    drawing->drawLine2D(float(x0), float(y0), float(x1), float(y1));
                                    drawing->popColor();
                                });
    // The mouse methods test against areaScreen, so it is refreshed with each drawing to follow
    // the current mapping.
    mapRect(*this, areaScreen, float(x), float(y), float(frameWidth), float(frameHeight));
    if (areaEdit != kNone)
        drawHandles(drawing, areaScreen, "Runtime window area");
    if (disabled)
        drawDisabled(drawing, float(drawing->viewportHeight) - 100.0f);
    drawDashed(drawing, areaScreen, {0.4f, 0.4f, 0.4f}, 2.0f);
    if (currentPanel >= 0 && currentPanel < static_cast<int>(panels.size()))
        panels[static_cast<size_t>(currentPanel)]->draw(drawing);
}

void HmiPanel::draw(Draw* drawing)
{
    if (HmiWindow* window = getCurrentWindow())
        window->draw(drawing);
}

void HmiWindow::draw(Draw* drawing)
{
    const HmiRep& hmi = *owner->owner;
    mapRect(hmi, screen, x, y, width, height);
    drawDashed(drawing, screen, {0.1f, 0.1f, 0.7f}, edit != kNone ? 2.0f : 1.0f);
    if (edit != kNone)
        drawHandles(drawing, screen, name);
    if (disabled)
        drawDisabled(drawing, float(height) - 40.0f);
}

// ---------------------------------------------------------------------------------------
// The mouse

int HmiRep::mouseDown(const HmiMouse& mouse)
{
    // The area has the first claim on a press; the windows see it only when the area ends up
    // unselected.
    areaEdit = pressState(areaEdit, areaScreen, mouse);
    if (areaEdit != kNone)
        return areaEdit;
    for (const auto& panel : panels)
        if (panel->mouseDown(mouse))
            return 1;
    return 0;
}

int HmiRep::mouseMove(const HmiMouse& m)
{
    const float dx = designX(m.x);
    const float dy = designY(m.y);
    if (areaEdit == kTopLeft) {
        // A move that would bring the corners closer than the minimum is ignored, so the area
        // cannot turn inside out.
        if (m.x < areaScreen[2] - kAreaMinimum && m.y < areaScreen[3] - kAreaMinimum) {
            // The size grows by what the corner moves, which keeps the opposite corner in place:
            // with x 100 and width 400, a pointer at design 80 gives width 420 and the right edge
            // stays at 500.
            setFrame(cut(dx), cut(dy), cut(float(frameWidth) + (float(x) - dx)), cut(float(frameHeight) + (float(y) - dy)));
            automatic = 0;
        }
    } else if (areaEdit == kBottomRight) {
        if (m.x > areaScreen[0] + kAreaMinimum && m.y > areaScreen[1] + kAreaMinimum) {
            setFrameSize(cut(dx - float(x)), cut(dy - float(y)));
            automatic = 0;
        }
    } else {
        for (const auto& panel : panels)
            if (panel->mouseMove(m))
                return 1;
        return areaEdit;
    }
    mapRect(*this, areaScreen, float(x), float(y), float(frameWidth), float(frameHeight));
    return areaEdit;
}

int HmiRep::mouseUp(const HmiMouse& mouse)
{
    // While the view is shifted, the release goes no further and counts as not handled.
    if (shiftX != 0.0f || shiftY != 0.0f)
        return 0;
    for (const auto& panel : panels)
        panel->mouseUp(mouse);
    return areaEdit;
}

void HmiRep::unselect()
{
    areaEdit = kNone;
    for (const auto& panel : panels)
        panel->unselect();
}

int HmiPanel::mouseDown(const HmiMouse& mouse)
{
    for (const auto& window : windows)
        if (window->mouseDown(mouse))
            return 1;
    return 0;
}

int HmiPanel::mouseMove(const HmiMouse& mouse)
{
    for (const auto& window : windows)
        if (window->mouseMove(mouse))
            return 1;
    return 0;
}

int HmiPanel::mouseUp(const HmiMouse& mouse)
{
    for (const auto& window : windows)
        if (window->mouseUp(mouse))
            return 1;
    return 0;
}

void HmiPanel::unselect()
{
    for (const auto& window : windows)
        window->unselect();
}

int HmiWindow::mouseDown(const HmiMouse& mouse)
{
    lastMouse[0] = mouse.x;
    lastMouse[1] = mouse.y;
    edit = pressState(edit, screen, mouse);
    return edit;
}

int HmiWindow::mouseMove(const HmiMouse& m)
{
    HmiRep& hmi = *owner->owner;
    if (edit == kNone)
        return edit;
    if (edit == kSelected) {
        const int dx = cut((m.x - lastMouse[0]) / hmi.zoom());
        const int dy = cut((m.y - lastMouse[1]) / hmi.zoom());
        setRect(x + dx, y + dy, width, height);
        // The sprites have their own positions and must be moved along by the same whole amount.
        for (Sprite* sprite : sprites)
            sprite->moveBy(dx, dy);
        // The reference point advances only when something moved, so small steps add up: at zoom 2
        // a step of 1 gives 0 and is kept, and the next one makes 2, which moves by 1.
        if (dx != 0 || dy != 0) {
            lastMouse[0] = m.x;
            lastMouse[1] = m.y;
        }
    } else if (edit == kTopLeft) {
        // The far corner comes from the last screen rectangle and is held while the near one
        // follows the pointer.
        const float right = hmi.designX(screen[2]);
        const float bottom = hmi.designY(screen[3]);
        const int left = cut(hmi.designX(m.x));
        const int top = cut(hmi.designY(m.y));
        setRect(left, top, cut(right - float(left)), cut(bottom - float(top)));
    } else {
        setRect(x, y, cut(hmi.designX(m.x) - float(x)), cut(hmi.designY(m.y) - float(y)));
    }
    // The next move reads its fixed corner from screen, so the rectangle has to be mapped again
    // here.
    mapRect(hmi, screen, x, y, width, height);
    hmi.centre();
    return edit;
}

// ---------------------------------------------------------------------------------------
// Zoom and tabs

void HmiRep::setZoom(float value)
{
    zoom_ = canZoom ? value : 1.0f;
    // A step of zero applies the floor and centres the view.
    zoomBy(0.0f);
}

void HmiRep::zoomBy(float step)
{
    if (canZoom)
        zoom_ += step;
    // Negated so that a NaN, which fails every ordered comparison, ends at the floor too.
    if (!(zoom_ >= kMinZoom))
        zoom_ = kMinZoom;
    centre();
}

std::string HmiRep::panelTabText(int& current) const
{
    std::string text;
    for (const auto& panel : panels)
        text += std::string(panel->name) + ",";
    // The names "A" and "B" make "A,B,", and the last comma goes.
    while (!text.empty() && text.back() == ',')
        text.pop_back();
    current = currentPanel;
    return text;
}

std::string HmiRep::windowTabText(int& current) const
{
    std::string text = "Base Window,";
    const bool inside = currentPanel >= 0 && currentPanel < static_cast<int>(panels.size());
    if (!inside) {
        current = -1;
        return text;
    }
    const HmiPanel& panel = *panels[static_cast<size_t>(currentPanel)];
    for (const auto& window : panel.windows)
        text += std::string(window->name) + ",";
    // Tab 0 is the base window, so window n has tab n + 1: with Win1 and Win2 the text is "Base
    // Window,Win1,Win2,+", and currentWindow 1 gives tab 2.
    current = panel.getCurrentWindow() ? panel.currentWindow + 1 : 0;
    return text + "+";
}

void HmiRep::selectPanelTab(int index)
{
    unselect();
    // An index past the end still clears the selection but leaves the panel as it is.
    if (index < static_cast<int>(panels.size()))
        setCurrentPanel(index);
}

void HmiRep::selectWindowTab(int tab)
{
    if (currentPanel < 0 || currentPanel >= static_cast<int>(panels.size()))
        return;
    unselect();
    HmiPanel& panel = *panels[static_cast<size_t>(currentPanel)];
    const int window = tab - 1;
    // The "+" tab lies one past the last window: with two windows it is tab 3, hence window 2, and
    // a new one is added. The cast keeps the comparison signed, as tab 0 gives -1.
    if (window >= static_cast<int>(panel.windows.size())) {
        panel.addWindow();
        panel.selectWindow(static_cast<int>(panel.windows.size()) - 1);
        return;
    }
    panel.selectWindow(window);
}
