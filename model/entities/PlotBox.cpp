/*
 * Implements the box that a chart or curve family occupies in the graph diagram, and the reading
 * and writing of plot exchange files. Drawing stores the zoom that moving later divides by, and
 * hit testing stores the corner that decides whether a move resizes or shifts the box. The axes
 * are saved and loaded in one fixed order. Exports go through a SaveFile that must be committed,
 * while imports read the file twice, first into a scratch object and then into the target.
 */
#include "model/entities/PlotBox.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/Canvas.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "core/FormatVersion.h"
#include "database/ObjectRecord.h"
#include "database/SharedBitmap.h"
#include "database/SqlExchange.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "model/behaviour/NodeLook.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kRed = 0x0000FF;
constexpr int kGrey = 0x808080;
constexpr int kNameGap = 5;
constexpr int kLockDx = 10;
constexpr int kLockDy = 20;

// Errors win over the disabled state: a disabled box with errors is outlined in red, not grey.
int outlineOf(BaseObj* box)
{
    if (box->checkErrors())
        return kRed;
    if (box->isDisabled())
        return kGrey;
    return nodeOutline(box);
}

}  // namespace

void PlotAxis::save(FILE* file) const
{
    saveNumbers(file, min, max, step);
    saveString(file, units);
}

int PlotAxis::load(FILE* file)
{
    // The numbers and then the units must be read in the order save writes them. Units longer than
    // 79 characters are cut to fit the field.
    if (loadNumbers(file, min, max, step) != 3)
        return readFailure(file, "the axis line");
    std::snprintf(units, sizeof units, "%s", loadString(file));
    return 1;
}

PlotBox::PlotBox(int type, int x, int y, const char* name) : SimpleObj(type, x, y, name) {}

// The lookup uses the toObjectName form of the text, and finding the box itself is no conflict. A
// refusal returns 0 before the name changes. PlotList::add passes check 0 for names it has already
// tested.
int PlotBox::rename(const char* text, int check)
{
    if (check && ownerGraph) {
        BaseObj* other = ownerGraph->find(type, toObjectName(text));
        if (other && other != this) {
            const std::string message =
                std::string("Graph [") + ownerGraph->name + "] has an item\nwith the same name: " + text;
            TErrorDlg::ShowError("Rename Error", message.c_str(), 1);
            return 0;
        }
    }
    return Base::rename(text, check);
}

void PlotBox::moveTo(CanvasPoint point)
{
    // Canvas coordinates become diagram units through the zoom of the last drawBox: at scale 2, a
    // point at 240 becomes 120.
    const int px = static_cast<int>(point.x / scale);
    const int py = static_cast<int>(point.y / scale);
    dragDx = px - x;
    dragDy = py - (y + height / 2);
    if (locked)
        return;
    switch (hitPart) {
    case 1:
        // The size must change before the origin, because it needs the old x and y. With x 100,
        // width 50 and px 90, the width becomes 60 and the right edge stays at 150.
        width += x - px;
        height += y - py;
        x = px;
        y = py;
        break;
    case 3:
        width = px - x;
        height += y - py;
        y = py;
        break;
    case 5:
        width = px - x;
        height = py - y;
        break;
    case 7:
        width += x - px;
        x = px;
        height = py - y;
        break;
    default:
        // Handles other than the four corners change nothing here.
        if (hitPart < 1) {
            x = px - width / 2;
            y = py - height / 2;
        }
        return;
    }
    // Dragging a corner past the opposite one gives a negative size, such as 80 - 100 = -20, which
    // is corrected here.
    keepMinimumSize(this);
}

Base* PlotBox::pointedBy(int px, int py, int mode)
{
    // During a drag the active corner is not reset, so moveTo can go on resizing by it.
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    if (Base* hit = SimpleObj::pointedBy(px, py, mode))
        return hit;
    hitPart = static_cast<int16_t>(handleUnderPointer(this, px, py));
    return isResizeCorner(hitPart) ? this : nullptr;
}

int PlotBox::relink()
{
    hitPart = -1;
    return 1;
}

bool PlotBox::isResizeCorner(int handle)
{
    return handle == 1 || handle == 3 || handle == 5 || handle == 7;
}

void PlotBox::drawBox(Canvas* canvas, float zoom, int fill, bool rounded, const SharedBitmap& icon)
{
    if (isHidden())
        return;
    // Kept for moveTo; a hidden box returns earlier and retains its previous scale.
    scale = zoom;
    drawScrolled(this, [&] {
        const int x1 = zoomed(x, zoom);
        const int y1 = zoomed(y, zoom);
        const int x2 = zoomed(x + width, zoom);
        const int y2 = zoomed(y + height, zoom);
        canvas->setPenWidth(highlight > 1 ? 2 : 1);
        canvas->setPenStyle(PenStyle::Solid);
        const int outline = outlineOf(this);
        canvas->setPenColor(outline);
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(fill);
        if (rounded)
            canvas->roundRect(x1, y1, x2, y2, width, height);
        else
            canvas->rectangle(x1, y1, x2, y2);
        canvas->setFontColor(outline);
        canvas->setFontStyle(isDisabled() ? FontStrikeOut : FontPlain);
        // Below full zoom the name is left out.
        if (zoom >= 1.0f) {
            canvas->setBrushColor(diagramBackground);
            canvas->textOut(x1, zoomed(y + height + kNameGap, zoom), name);
        }
        if (mapMark != 0 && mapMark != kAnyType)
            drawPicturesAt(canvas, false, {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}, zoom);
        // The icon keeps its pixel size at every zoom, so it is centred on the zoomed edges: from
        // 100 to 300, left is 100 + (200 - 90) / 2 = 155.
        const int left = x1 + ((x2 - x1) - kIconWidth) / 2;
        const int top = y1 + ((y2 - y1) - kIconHeight) / 2;
        if (icon.loaded)
            canvas->drawBitmap(left, top, icon.path.c_str());
        if (locked)
            drawLockIcon(canvas, left + width / 2 - kLockDx, top + kLockDy, zoom);
    });
}

void PlotBox::copyPlotFrom(const PlotBox& other)
{
    const_cast<PlotBox&>(other).copyBoxTo(this);
    xAxis = other.xAxis;
    yAxis = other.yAxis;
    zAxis = other.zAxis;
    // An id of -1 makes PlotList::add request a fresh one for the copy.
    id = -1;
}

void PlotBox::saveAxes(FILE* file) const
{
    for (const PlotAxis* axis : {&xAxis, &yAxis, &zAxis})
        axis->save(file);
}

int PlotBox::loadAxes(FILE* file)
{
    // Stops at the first axis that fails, leaving the later ones unread.
    return xAxis.load(file) && yAxis.load(file) && zAxis.load(file);
}

std::string plotFilePath(const char* path, const char* ext, const char* bareFolder)
{
    // A bare "run" with extension "dat" and folder "graphs" gives "graphs/run.dat" under the data
    // directory.
    const std::string folder = hasDir(path) ? std::string(dirOfPath(path))
                                            : std::string(getDataDir()) + "/" + bareFolder + "/";
    return folder + baseName(path) + "." + ext;
}

int exportPlotFile(BaseObj* object, const std::string& path)
{
    return exportRecordFile(object->type, path, [object](FILE* file) { object->save(file); });
}

// Returns 0 both when the user declines and when writing fails, but only failures are logged. The
// record callback returns nothing, so success is decided by commit.
int exportRecordFile(int headerId, const std::string& path, const std::function<void(FILE*)>& record)
{
    const std::string shortName = std::filesystem::path(path).filename().string();
    if (fileExists(path.c_str())
        && TQuestionDlg::AskQuestion("", "Overwrite existing file: ", shortName.c_str()) != 1)
        return 0;
    SaveFile out(path);
    if (!out.open()) {
        guiLogPrintf("%s\n", out.errorText().c_str());
        return 0;
    }
    saveNumbers(out.file(), headerId, kFormatVersion);
    record(out.file());
    if (!out.commit()) {
        guiLogPrintf("%s\n", out.errorText().c_str());
        return 0;
    }
    return 1;
}

namespace {

int readPlotFile(BaseObj* object, FILE* in, const std::string& path)
{
    int version = 0;
    // Taken before load, which can overwrite the object's type.
    const int type = object->type;
    if (!readFileHeader(in, path.c_str(), type, &version) || !object->load(in, version))
        return 0;
    // The record names its own type: another would make the object one of another kind.
    if (object->type != type) {
        guiLogPrintf("%s: a record of type %d in a file of type %d\n", path.c_str(), object->type, type);
        return 0;
    }
    return readToEnd(in);
}

}  // namespace

int importPlotFile(BaseObj* target, BaseObj* scratch, const std::string& path)
{
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in)
        return 0;
    // A failure here leaves the target untouched, since the second read is then skipped. The
    // scratch object is overwritten and stays the caller's to release.
    const bool whole = readPlotFile(scratch, in, path);
    std::rewind(in);
    const bool read = whole && readPlotFile(target, in, path);
    std::fclose(in);
    if (!read)
        return 0;
    target->resetModified();
    // Requested after loading, so that the target does not keep an id read from the file.
    target->newId();
    return 1;
}
