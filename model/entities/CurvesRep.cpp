/*
 * Keeps each curve point twice, as values and as pixels of the open plot, and converts between the
 * two with a linear mapping built afresh from the axes, the pane size and the view offsets. When
 * the view changes, updateScreen derives pixels from values; when a point is dragged or added, its
 * pixels are clamped into the plot and the values derived from them. Edits go to the curve chosen
 * by curveInUse, which depends on the selected flags kept in the curves. The open flag switches
 * drawing, hit tests and moves between the plot and the plain box.
 */
#include "model/entities/CurvesRep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/FileLimits.h"
#include "core/Geometry.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "workspace/WorkspaceState.h"

namespace {

// Families read from older files get a Z step of 10.
constexpr int kVersionZStep = 213;
constexpr float kDefaultZStep = 10.0f;
constexpr int kWidth = 110;
constexpr int kHeight = 90;
constexpr int kFill = 0xDBF2F6;
constexpr int kReach = 5;
constexpr int kCurveMode = 1113;
constexpr int kTestOnly = 1118;
// The mapping formulas hold these margins as plain numbers: 40 across is twice 20, and 60 down is
// 20 plus 40. Change them together.
constexpr int kMargin = 20;
constexpr int kBottomMargin = 40;

}  // namespace

// ---------------------------------------------------------------------------------------
// Mapping

bool PlotMapping::valid() const
{
    const float spanX = xmax - xmin;
    const float spanY = ymax - ymin;
    // A zero span would divide by zero in the formulas, and a pane smaller than its margins would
    // reverse the bounds given to std::clamp. A reversed axis, with max below min, passes.
    return std::isfinite(spanX) && std::isfinite(spanY) && spanX != 0.0f && spanY != 0.0f
           && width > 2 * kMargin && height > kMargin + kBottomMargin;
}

int PlotMapping::screenX(float x) const
{
    const double w = width;
    // Linear, with xmin at 20 and xmax at width - 20. For width 640 and x from 0 to 10, the value
    // 5 gives (600 * 5 + 200) / 10 = 320; the cast drops any fraction.
    return static_cast<int>(((w - 40) * x - (w - 20) * xmin + 20.0 * xmax) / (xmax - xmin)) + offsetX;
}

int PlotMapping::screenY(float y) const
{
    const double h = height;
    // Upside down, since pixels count from the top: ymin lands at height - 40 and ymax at 20. For
    // height 460 and y from 0 to 10, the value 0 gives 420 and 10 gives 20.
    return static_cast<int>(((60 - h) * y - 20.0 * ymin + (h - 40) * ymax) / (ymax - ymin)) + offsetY;
}

void PlotMapping::toValues(int& sx, int& sy, float& x, float& y) const
{
    sx = std::clamp(sx, kMargin, width - kMargin);
    sy = std::clamp(sy, kMargin, height - kBottomMargin);
    valuesAt(sx, sy, x, y);
}

void PlotMapping::valuesAt(int sx, int sy, float& x, float& y) const
{
    const double w = width;
    const double h = height;
    // The inverse of the formulas in screenX and screenY: at width 640 and x from 0 to 10, pixel
    // 320 gives (3200 - 200) / 600 = 5.
    x = static_cast<float>((sx * (xmax - xmin) - 20.0 * xmax + (w - 20) * xmin) / (w - 40));
    y = static_cast<float>((sy * (ymax - ymin) - (h - 40) * ymax + 20.0 * ymin) / (20 - (h - 40)));
}

// ---------------------------------------------------------------------------------------
// Curves

void PlotRep::move(int dx, int dy)
{
    if (!owner)
        return;
    const PlotMapping map = owner->mapping();
    if (!map.valid())
        return;
    // Each point is clamped alone, so a curve pushed against an edge loses its shape: points at 30
    // and 60 moved by -30 end at 20 and 30. Their order holds, so no sort is needed.
    for (PDot& dot : points) {
        dot.sx += dx;
        dot.sy += dy;
        map.toValues(dot.sx, dot.sy, dot.x, dot.y);
    }
}

void PlotRep::moveSelectedPoint(int x, int y)
{
    PDot* dot = selectedDot();
    if (!dot || !owner)
        return;
    const PlotMapping map = owner->mapping();
    if (!map.valid())
        return;
    dot->sx = x;
    dot->sy = y;
    map.toValues(dot->sx, dot->sy, dot->x, dot->y);
    // Swaps whole points, so the selected flag travels with its point, but dot may refer to
    // another one afterwards.
    sortPoints();
}

PlotRep* PlotRep::pointAt(int x, int y, int mode)
{
    PDot* hit = nullptr;
    for (PDot& dot : points) {
        // Once a point is hit the rest take the else branch, so this loop also clears any earlier
        // selection, even when it finds nothing.
        if (!hit && std::abs(dot.sx - x) <= kReach && std::abs(dot.sy - y) <= kReach) {
            dot.selected = 1;
            hit = &dot;
        } else {
            dot.selected = 0;
        }
    }
    if (hit)
        return this;
    if (mode != kCurveMode)
        return nullptr;
    for (size_t i = 1; i < points.size(); ++i)
        if (distToSegment(x, y, points[i - 1].sx, points[i - 1].sy, points[i].sx, points[i].sy) < kReach)
            return this;
    return nullptr;
}

int PlotRep::selectInRect(int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (PDot& dot : points)
        if (x1 < dot.sx && dot.sx < x2 && y1 < dot.sy && dot.sy < y2) {
            dot.selected = 1;
            ++count;
        }
    return count;
}

void PlotRep::unselect()
{
    selected = 0;
    for (PDot& dot : points)
        dot.selected = 0;
}

PDot* PlotRep::selectedDot()
{
    for (PDot& dot : points)
        if (dot.selected)
            return &dot;
    return nullptr;
}

void PlotRep::sortPoints()
{
    for (size_t i = 0; i + 1 < points.size();) {
        if (points[i].sx > points[i + 1].sx) {
            std::swap(points[i], points[i + 1]);
            // A swapped point may still be smaller than the one before it, so step back and
            // compare again: 10, 30, 20 becomes 10, 20, 30 and resumes at index 0. Equal places
            // are not swapped, which keeps the loop finite.
            if (i > 0) {
                --i;
                continue;
            }
        }
        ++i;
    }
}

void PlotRep::save(FILE* file) const
{
    saveNumbers(file, static_cast<int>(points.size()));
    for (const PDot& dot : points)
        saveNumbers(file, dot.x, dot.y, dot.sx, dot.sy);
    saveNumbers(file, z, colour);
}

int PlotRep::load(FILE* file)
{
    int32_t count = 0;
    if (!loadCount(file, "the points of a curve", count))
        return 0;
    points.resize(static_cast<size_t>(count));
    for (PDot& dot : points)
        if (loadNumbers(file, dot.x, dot.y, dot.sx, dot.sy) != 4)
            return readFailure(file, "a point of a curve");
    if (loadNumbers(file, z, colour) != 2)
        return readFailure(file, "the Z value and colour of a curve");
    return 1;
}

// ---------------------------------------------------------------------------------------
// Family

CurvesRep::CurvesRep(int px, int py, const char* text) : PlotBox(kType, px, py, text)
{
    zAxis.max = 0.0f;
    CurvesRep::defaultSize();
}

CurvesRep::CurvesRep(const CurvesRep& other) : PlotBox(kType, 0, 0, "")
{
    copyPlotFrom(other);
    constraintType = other.constraintType;
    outbound = other.outbound;
    outboundValue = other.outboundValue;
    open = other.open;
    viewOffsetX = other.viewOffsetX;
    viewOffsetY = other.viewOffsetY;
    for (const auto& curve : other.curves) {
        curves.push_back(std::make_unique<PlotRep>(*curve));
        // The copied curve still points to the other family and would go on using that one's
        // mapping, even after its end.
        curves.back()->owner = this;
    }
}

PlotRep* CurvesRep::findCurve(float z)
{
    // Exact comparison, so Z values that differ only by rounding count as different curves.
    for (const auto& curve : curves)
        if (curve->z == z)
            return curve.get();
    return nullptr;
}

int CurvesRep::newCurve(float z)
{
    if (findCurve(z))
        return 0;
    addPlot(std::make_unique<PlotRep>(z, this));
    return 1;
}

PlotRep* CurvesRep::addPlot(std::unique_ptr<PlotRep> curve)
{
    unselect();
    curve->selected = 1;
    curve->owner = this;
    curves.push_back(std::move(curve));
    return curves.back().get();
}

int CurvesRep::deleteCurve(float z)
{
    auto found = std::find_if(curves.begin(), curves.end(), [z](const auto& curve) { return curve->z == z; });
    if (found == curves.end())
        return 0;
    curves.erase(found);
    return 1;
}

PlotRep* CurvesRep::getSelectedPlot()
{
    for (const auto& curve : curves)
        if (curve->selected)
            return curve.get();
    return nullptr;
}

PDot* CurvesRep::getSelectedDot()
{
    for (const auto& curve : curves)
        if (PDot* dot = curve->selectedDot())
            return dot;
    return nullptr;
}

PlotRep* CurvesRep::curveInUse()
{
    if (PlotRep* curve = getSelectedPlot())
        return curve;
    return constraintType == kSingle && !curves.empty() ? curves.front().get() : nullptr;
}

void CurvesRep::unselectCurves()
{
    for (const auto& curve : curves)
        curve->unselect();
}

PlotMapping CurvesRep::mapping() const
{
    return {xAxis.min, xAxis.max, yAxis.min, yAxis.max, diagPaneWidth, diagPaneHeight, viewOffsetX, viewOffsetY};
}

void CurvesRep::updateScreen()
{
    const PlotMapping map = mapping();
    // Without a valid mapping the points keep their last places. Values are only read here, so
    // repeated scrolling adds up no rounding error.
    if (!map.valid())
        return;
    for (const auto& curve : curves)
        for (PDot& dot : curve->points) {
            dot.sx = map.screenX(dot.x);
            dot.sy = map.screenY(dot.y);
        }
}

void CurvesRep::addCurvePoint(int x, int y)
{
    if (curves.empty())
        newCurve(0.0f);
    PlotRep* curve = curveInUse();
    if (!curve)
        return;
    // selectedDot returns the first selected point, so the others must be cleared for
    // moveSelectedPoint to place the new one and give it its values.
    for (PDot& dot : curve->points)
        dot.selected = 0;
    curve->points.push_back({0.0f, 0.0f, x, y, 1});
    curve->moveSelectedPoint(x, y);
    curve->selected = 1;
}

void CurvesRep::moveOrAddPoint(int x, int y)
{
    // A curve in use takes the move even when none of its points is selected, and then nothing
    // happens. Only a family without curves gets a new point here, since addCurvePoint needs a
    // curve in use too.
    if (PlotRep* curve = curveInUse())
        curve->moveSelectedPoint(x, y);
    else
        addCurvePoint(x, y);
}

void CurvesRep::shiftSelectedCurve(int dx, int dy)
{
    PlotRep* curve = curveInUse();
    if (open && curve)
        curve->move(dx, dy);
}

int CurvesRep::deleteSelection()
{
    PlotRep* curve = curveInUse();
    if (!curve)
        return 0;
    if (curve->selectedDot()) {
        std::erase_if(curve->points, [](const PDot& dot) { return dot.selected; });
        return 0;
    }
    const int count = static_cast<int>(curve->points.size());
    std::erase_if(curves, [curve](const auto& each) { return each.get() == curve; });
    return count;
}

int CurvesRep::exportFile(const char* path)
{
    return exportPlotFile(this, plotFilePath(path, "crv", "shared"));
}

int CurvesRep::importFile(const char* path)
{
    CurvesRep scratch(0, 0, "");
    return importPlotFile(this, &scratch, plotFilePath(path, "crv", "graphs"));
}

void CurvesRep::clear()
{
    curves.clear();
    SimpleObj::clear();
}

void CurvesRep::save(FILE* file)
{
    SimpleObj::save(file);
    saveNumbers(file, static_cast<int>(curves.size()));
    for (const auto& curve : curves)
        curve->save(file);
    saveAxes(file);
    saveNumbers(file, constraintType, outbound, outboundValue);
}

int CurvesRep::load(FILE* file, int version)
{
    // The curves are appended below, so old ones must go first. A failure further down returns 0
    // and leaves what was read so far.
    clear();
    if (!SimpleObj::load(file, version))
        return 0;
    int32_t count = 0;
    if (!loadCount(file, "the curves of a family", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        curves.push_back(std::make_unique<PlotRep>(0.0f, this));
        if (!curves.back()->load(file))
            return 0;
    }
    if (!loadAxes(file))
        return 0;
    if (loadNumbers(file, constraintType, outbound, outboundValue) != 3)
        return readFailure(file, "the constraint line of a family");
    // Comes after loadAxes, so it overrides the step just read: version 212 gets 10, version 213
    // keeps the file's.
    if (version < kVersionZStep)
        zAxis.step = kDefaultZStep;
    return 1;
}

void CurvesRep::translate(int dx, int dy)
{
    if (!open) {
        SimpleObj::translate(dx, dy);
        return;
    }
    // Replaced, not added up: two calls with 30 leave 30.
    viewOffsetX = dx;
    viewOffsetY = dy;
    updateScreen();
}

void CurvesRep::moveTo(CanvasPoint point)
{
    if (!open) {
        PlotBox::moveTo(point);
        return;
    }
    if (PlotRep* curve = curveInUse())
        curve->moveSelectedPoint(point.x, point.y);
}

int CurvesRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (!open)
        return SimpleObj::selectInRect(x1, y1, x2, y2);
    PlotRep* curve = curveInUse();
    return curve ? curve->selectInRect(x1, y1, x2, y2) : 0;
}

Base* CurvesRep::pointedBy(int px, int py, int mode)
{
    if (!open || mode == kTestOnly)
        return PlotBox::pointedBy(px, py, mode);
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    px += viewOffsetX;
    py += viewOffsetY;
    // Tried first, so that where curves overlap the one being edited keeps the pointer.
    if (PlotRep* curve = curveInUse())
        if (curve->pointAt(px, py, mode))
            return this;
    unselectCurves();
    // The first pass uses the caller's mode and the second also accepts lines, so outside mode
    // 1113 a point of a later curve wins over the line of an earlier one. A miss leaves no curve
    // selected.
    for (int pass : {mode, kCurveMode})
        for (const auto& curve : curves)
            if (curve->pointAt(px, py, pass)) {
                curve->selected = 1;
                return this;
            }
    return nullptr;
}

void CurvesRep::draw(Canvas* canvas, int mode)
{
    if (open)
        drawPlot(canvas);
    else
        drawBox(canvas, static_cast<float>(mode), kFill, false, resourceBitmap("curves.bmp"));
}

Base* CurvesRep::getSelectedOfType(int filter)
{
    if (filter == kAnyType) {
        if (!open)
            return SimpleObj::getSelectedOfType(filter);
        return getSelectedPlot() ? this : nullptr;
    }
    if (filter == kType)
        return open ? this : SimpleObj::getSelectedOfType(filter);
    return nullptr;
}

void CurvesRep::resetModified()
{
    SimpleObj::resetModified();
    unselectCurves();
}

void CurvesRep::unlinkOwners()
{
    SimpleObj::unlinkOwners();
    for (const auto& curve : curves)
        curve->owner = nullptr;
}

int CurvesRep::relink()
{
    PlotBox::relink();
    for (size_t i = 0; i + 1 < curves.size();) {
        // Starts over after each swap until no neighbours are out of order: 5, 1, 3 becomes 1, 5,
        // 3, then 1, 3, 5. The strict comparison keeps equal Z values from swapping forever.
        if (curves[i]->z > curves[i + 1]->z) {
            std::swap(curves[i], curves[i + 1]);
            i = 0;
            continue;
        }
        ++i;
    }
    return 1;
}

const char* CurvesRep::checkErrors()
{
    const char* graph = ownerGraph ? ownerGraph->name : "";
    const char* format = nullptr;
    if (curves.empty())
        format = "Curve %s of %s is empty!";
    else
        for (const auto& curve : curves)
            if (curve->points.size() < 2) {
                format = "Curve %s of %s has not enough entries!";
                break;
            }
    if (!format)
        return nullptr;
    char* text = strGetNew(2 * Root::kNameSize + 64);
    std::snprintf(text, 2 * Root::kNameSize + 64, format, name, graph);
    return text;
}

void CurvesRep::unselect()
{
    select(0);
    unselectCurves();
}

void CurvesRep::defaultSize()
{
    width = kWidth;
    height = kHeight;
}

void CurvesList::closeAll()
{
    for (BaseObj* item : members) {
        // The cast is unchecked and relies on the list holding CurvesRep objects alone.
        auto* family = static_cast<CurvesRep*>(item);
        family->open = 0;
        family->unselectCurves();
        family->updateScreen();
    }
}
