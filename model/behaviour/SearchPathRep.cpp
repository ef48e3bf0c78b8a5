/*
 * Represents an icon that refers to a file in the database's own folder by its plain name alone.
 * The full path is put together from the preferences at each request, so a change of database
 * moves the reference with it. Every name passes through setFile, which refuses folders and forces
 * the extension, and the copy constructor gives the copy a file name of its own built from its new
 * id. A missing file is no error when loading; checkErrors reports it and draw shows it in colour.
 */
#include "model/behaviour/SearchPathRep.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "database/ObjectRecord.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "launch/LockIcon.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/NodeLook.h"
#include "workspace/WorkspaceState.h"

namespace {

// Colours of the icon's pen and name, in the canvas's blue-green-red order.
constexpr int kMissingFile = 0x0000FF;

const SharedBitmap& icon()
{
    return resourceBitmap("searchpath.bmp");
}

// The database's own folder: the databases folder and the database's name.
std::string databaseFolder()
{
    const Preferences& preferences = programPreferences();
    return pathInside(preferences.databasePath, preferences.databaseName);
}

int16_t clampedCoordinate(int value)
{
    // Stops at the limits of the 16-bit fields: 40000 becomes 32767, where a plain cast would wrap
    // round to -25536.
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

} // namespace

SearchPathRep::SearchPathRep(int px, int py, const char* text) : NoPointObj(kType, text)
{
    x = clampedCoordinate(px);
    y = clampedCoordinate(py);
    fitToIcon();
}

// The order matters: the new id must exist before copyFileOf, which puts it into the file name.
// The fields of this class are copied by hand, so a new field needs a line here. The const_cast is
// there because copyTo is not a const method.
SearchPathRep::SearchPathRep(const SearchPathRep& other) : NoPointObj(kType, other.name)
{
    const_cast<SearchPathRep&>(other).copyTo(this);
    x = other.x;
    y = other.y;
    width = other.width;
    height = other.height;
    std::snprintf(file, sizeof file, "%s", other.file);
    newId();
    copyFileOf(other);
}

SearchPathRep* SearchPathRep::clone()
{
    return new SearchPathRep(*this);
}

void SearchPathRep::copyFileOf(const SearchPathRep& source)
{
    const char* pattern = ownerPattern ? ownerPattern->name : "";
    // Pattern "P", name "route" and id 12 give "P_route_12.spn"; without a pattern the name starts
    // with the underscore.
    const std::string base = std::string(pattern) + "_" + name + "_" + std::to_string(id) + ".spn";
    const std::string target = pathInside(databaseFolder().c_str(), base.c_str());
    const std::string from = source.filePath();
    // Without a usable target path the copy keeps the file name taken over from the source.
    if (target.empty())
        return;
    if (!from.empty() && fileExists(from.c_str()) && !fileExists(target.c_str())) {
        std::error_code failed;
        // The error_code form reports a failure without throwing. The result is not looked at, as
        // the name is set either way and checkErrors reports a file that is not there.
        std::filesystem::copy_file(from, target, std::filesystem::copy_options::none, failed);
    }
    setFile(base.c_str());
}

// Gives "route.spn" for "route" and for "route.txt"; of "a.b.txt" the last extension alone is
// replaced. A dot in first place is no extension, so ".x" becomes ".x.spn". A name with a folder
// separator, or one that isInsideName refuses, empties the field.
void SearchPathRep::setFile(const char* text)
{
    if (!text || !*text || !isInsideName(text) || std::strpbrk(text, "/\\")) {
        file[0] = 0;
        return;
    }
    std::string plain = text;
    const size_t dot = plain.rfind('.');
    if (dot != std::string::npos && dot > 0)
        plain.resize(dot);
    plain += ".spn";
    if (plain.size() >= sizeof file)
        plain = plain.substr(0, sizeof file - 5) + ".spn";
    std::snprintf(file, sizeof file, "%s", plain.c_str());
}

std::string SearchPathRep::filePath() const
{
    if (!file[0])
        return "";
    const std::string folder = databaseFolder();
    return folder.empty() ? "" : pathInside(folder.c_str(), file);
}

void SearchPathRep::fitToIcon()
{
    width = static_cast<int16_t>(icon().width);
    height = static_cast<int16_t>(icon().height);
}

void SearchPathRep::save(FILE* out)
{
    BaseObj::save(out);
    saveString(out, file);
    saveNumbers(out, x, y);
}

int SearchPathRep::load(FILE* in, int version)
{
    clear();
    if (!BaseObj::load(in, version))
        return 0;
    const char* text = loadString(in);
    // An empty text and "***" do not make the record broken; setFile decides what is stored for
    // them.
    if (*text && std::strcmp(text, "***") != 0 && (!isInsideName(text) || std::strpbrk(text, "/\\")))
        return recordBroken(name, "a plain search-path file name");
    setFile(text);
    if (loadNumbers(in, x, y) != 2)
        return recordBroken(name, "the place of the search path");
    return 1;
}

int SearchPathRep::rename(const char* text, int check)
{
    if (check && text) {
        // The search covers the items of all patterns and all types. Finding the icon itself is no
        // clash, so renaming it to its present name passes.
        BaseObj* found = database().patterns.findItem(kAnyType, text);
        if (found && found != this)
            return refuseItemName(found->ownerPattern, text);
    }
    return NoPointObj::rename(text, check);
}

void SearchPathRep::translate(int dx, int dy)
{
    x = clampedCoordinate(x + dx);
    y = clampedCoordinate(y + dy);
}

void SearchPathRep::moveTo(CanvasPoint point)
{
    // The grab offsets are measured from the left edge and the vertical middle. They are set
    // before the lock test, so a locked icon gets them too.
    dragDx = static_cast<int>(point.x / scale) - x;
    dragDy = static_cast<int>(point.y / scale - (y + height / 2));
    if (locked)
        return;
    x = clampedCoordinate(point.x - width / 2);
    y = clampedCoordinate(point.y - height / 2);
}

int SearchPathRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (!(x1 < x * scale && y1 < y * scale && (x + width) * scale < x2 && (y + height) * scale < y2))
        return 0;
    select(1);
    mapMark = 0;
    return 1;
}

Base* SearchPathRep::pointedBy(int px, int py, int)
{
    if (!mouseMoving)
        hitPart = -1;
    if (x * scale < px && px < (x + width) * scale && y * scale < py && py < (y + height) * scale) {
        hitPart = 0;
        return this;
    }
    // Callers must judge a hit by the returned pointer: handleAt answers 0 in this class, so
    // hitPart is 0 on a miss as well.
    hitPart = static_cast<int16_t>(handleAt(px, py));
    return nullptr;
}

void SearchPathRep::resetModified()
{
    NoPointObj::resetModified();
    fitToIcon();
}

const char* SearchPathRep::checkErrors()
{
    const std::string path = filePath();
    if (!path.empty() && fileExists(path.c_str()))
        return nullptr;
    const char* pattern = ownerPattern ? ownerPattern->name : "";
    // The 64 covers the fixed words, 38 characters, and the terminator; a longer message needs a
    // larger number.
    const size_t size = std::strlen(name) + std::strlen(pattern) + std::strlen(file) + 64;
    char* text = strGetNew(static_cast<int>(size));
    std::snprintf(text, size, "SearchPath %s::%s:\nCannot find reference: %s", name, pattern, file);
    return text;
}

void SearchPathRep::draw(Canvas* canvas, int)
{
    drawScrolled(this, [&] {
        const int x1 = zoomed(x, scale);
        const int x2 = zoomed(x + width, scale);
        const int y1 = zoomed(y, scale);
        const int y2 = zoomed(y + height, scale);
        canvas->setPenWidth(highlightPenWidth(highlight));
        // The disk is asked at each drawing, so the colour follows the file as it appears or goes.
        // A missing file takes precedence over the outline colour that nodeOutline would give.
        const int colour = checkErrors() ? kMissingFile : nodeOutline(this);
        canvas->setPenColor(colour);
        canvas->setFontColor(colour);
        if (icon().loaded)
            canvas->drawBitmap(x1, y1, icon().path.c_str());
        if (selected >= 1)
            drawCornerHandles(canvas, x1, y1, x2, y2);
        if (scale >= 1.0f) {
            canvas->setBrushColor(diagramBackground);
            // Centres the name under the icon: with x1 100, an icon 32 wide and a text 50 wide it
            // starts at 100 + 16 - 25 = 91.
            canvas->textOut(x1 + width / 2 - canvas->textWidth(name) / 2, y1 + height + 5, name);
        }
        if (locked)
            drawLockIcon(canvas, x + width / 2 - 10, y + 20, scale);
    });
}

// ---------------------------------------------------------------------------------------
// The list

SearchPathRep* SearchPathList::create(BaseObj* pattern, int x, int y, const char* text)
{
    auto* item = new SearchPathRep(x, y, text);
    // The pattern is set before add, so the list receives an item that already has its owner.
    // Callers should use the pointer add answers.
    item->setOwnerPattern(pattern);
    return add(item);
}
