/*
 * Owns the patterns of a model, keeps their names unique and sorted, stores them and shows them as
 * icons. add() settles id and name before it sorts, whereas load() keeps the sequence of the file
 * until relink() sorts it. Records come in two forms: without a folder the patterns stand in the
 * list's own file, with one that file holds just their names and the content lies in a file per
 * pattern. Lookups go through the patterns in list order, and the icon methods share one picture
 * and placeOf, so drawing and hit testing use the same size and places.
 */
#include "model/behaviour/PatternList.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <string>
#include <sys/stat.h>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/FolderPath.h"
#include "database/ObjectRecord.h"
#include "database/IconView.h"
#include "database/ListNaming.h"
#include "database/OwnFile.h"
#include "database/SharedBitmap.h"
#include "database/SqlExchange.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/PatternRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBlack = 0x000000;
constexpr const char* kExtension = "ptn";

const SharedBitmap& icon()
{
    return resourceBitmap("pattern.bmp");
}

// Answers references, not values, so that moveSelectedIcons can change the pattern's place through
// them.
std::pair<int&, int&> placeOf(BaseObj* member)
{
    auto* pattern = static_cast<PatternRep*>(member);
    return {pattern->iconX, pattern->iconY};
}

PatternRep* patternOf(BaseObj* member)
{
    // The unchecked cast relies on members holding nothing but patterns, which is what add() and
    // load() put there.
    return static_cast<PatternRep*>(member);
}

} // namespace

PatternList::~PatternList()
{
    clear();
}

BaseObj* PatternList::find(const char* text, const char*)
{
    return members.find(PatternRep::kType, text);
}

int PatternList::holdsName(int type, const char* text) const
{
    return type == PatternRep::kType && members.find(type, text) != nullptr;
}

void PatternList::clear()
{
    while (members.nbElem() > 0)
        members.removeAt(members.nbElem() - 1, MDELETE);
}

PatternRep* PatternList::newPattern(const char* text)
{
    // y grows downwards, so the new icon goes 100 below the lowest one: icons at 100 and 300 give
    // 400, an empty list gives 150.
    int lowest = 50;
    for (BaseObj* member : members)
        lowest = std::max(lowest, patternOf(member)->iconY);
    auto* pattern = new PatternRep(text);
    pattern->iconY = lowest + 100;
    return add(pattern);
}

// Patterns share their names with the schemas, when such a list is set. except lets a pattern keep
// its own name while it is being added. text must not be null.
bool PatternList::nameTaken(const char* text, const PatternRep* except) const
{
    for (BaseObj* member : members)
        if (member != except && std::strcmp(member->name, text) == 0)
            return true;
    if (schemas)
        for (BaseObj* schema : *schemas)
            if (std::strcmp(schema->name, text) == 0)
                return true;
    return false;
}

PatternRep* PatternList::add(PatternRep* pattern)
{
    if (!pattern)
        return nullptr;
    admitToList(pattern, this, [&](const char* text) { return nameTaken(text, pattern); }, nullptr, "Graph");
    // Added after the name is settled, since the sort goes by it. From here on the list owns the
    // pattern, and clear() deletes it.
    members.add(pattern);
    members.sortByName();
    return pattern;
}

PatternRep* PatternList::getById(int objectId)
{
    for (BaseObj* member : members)
        if (member->id == objectId)
            return patternOf(member);
    return nullptr;
}

BaseObj* PatternList::findById(int type, int objectId)
{
    // The patterns' own ids are tried before their contents, so with kAnyType a pattern wins over
    // an item with the same id.
    if (type == PatternRep::kType || type == kAnyType)
        if (PatternRep* pattern = getById(objectId))
            return pattern;
    for (BaseObj* member : members)
        if (BaseObj* found = patternOf(member)->findById(type, objectId))
            return found;
    return nullptr;
}

BaseObj* PatternList::findItem(int type, const char* text)
{
    for (BaseObj* member : members)
        if (BaseObj* found = patternOf(member)->find(type, text))
            return found;
    return nullptr;
}

std::unique_ptr<GfxObjList> PatternList::getAll(int type)
{
    if (type == PatternRep::kType)
        return members.getAll(type);
    auto all = std::make_unique<GfxObjList>("PatternList::getAll");
    for (BaseObj* member : members)
        if (auto items = patternOf(member)->getAll(type))
            for (BaseObj* item : *items)
                all->add(item);
    return all;
}

int PatternList::rename(const char* oldName, const char* newText)
{
    // No pattern is excepted, so renaming one to the name it already has is refused as well. The 1
    // below says that the name was free, even when no pattern had the old one.
    if (nameTaken(newText, nullptr))
        return 0;
    if (BaseObj* pattern = find(oldName, nullptr))
        pattern->rename(newText, 0);
    return 1;
}

void PatternList::remove(BaseObj* pattern, int mode)
{
    if (!pattern)
        return;
    // Must come before takeOut, which may delete the pattern, depending on mode.
    database().forget(pattern);
    members.takeOut(pattern, mode);
}

void PatternList::relink()
{
    for (BaseObj* member : members)
        member->resetModified();
    members.sortByName();
}

void PatternList::updateMap()
{
    for (BaseObj* member : members)
        patternOf(member)->computeOpenFormation();
}

// ---------------------------------------------------------------------------------------
// Records

void PatternList::save(FILE* file, const char* folder)
{
    // load() relies on this count to know how many records or names follow.
    saveNumbers(file, members.nbElem());
    for (BaseObj* member : members) {
        if (folder && *folder)
            saveOwnFile(file, patternOf(member), folder);
        else
            member->save(file);
    }
}

void PatternList::saveOwnFile(FILE* file, PatternRep* pattern, const char* folder)
{
    const std::string fileName = std::string(pattern->name) + "." + kExtension;
    // Written whether or not the pattern's own file can be, so that the names in the list match
    // its count. A pattern "Attack" has its content in "Attack.ptn".
    saveString(file, pattern->name);
    const std::string target = pathInside(folder, fileName.c_str());
    bool written = false;
    // An unreadable pattern holds no content from its file; writing it would replace that file
    // with an empty pattern.
    if (!target.empty() && !pattern->unreadable) {
        OwnFile out(target);
        written = out.write(PatternRep::kType, [pattern](FILE* own) { pattern->save(own); });
        std::free(pattern->filePath);
        pattern->filePath = strAlloc(target.c_str());
        pattern->locked = out.locked();
        pattern->fileTime = out.time();
        pattern->lockFile();
    }
    if (!written)
        database().addInfo(strAdd3("Graph <", pattern->name, "> is read-only!\n"));
}

int PatternList::load(FILE* file, int version, const char* folder)
{
    // The old patterns go first, so a failed load does not bring them back; the patterns read
    // before the failure stay in the list.
    clear();
    int32_t count = 0;
    if (!loadCount(file, "patterns", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto pattern = std::make_unique<PatternRep>("");
        // Set before reading, so that a pattern whose file cannot be opened still has a place: the
        // third one gets (100, 200).
        pattern->iconX = 100;
        pattern->iconY = 100 + 50 * i;
        // version applies to records inside the list's file; a pattern's own file states its
        // version in its header.
        const int read = folder && *folder ? loadOwnFile(file, pattern.get(), folder) : pattern->load(file, version);
        if (!read)
            return 0;
        members.add(pattern.release());
    }
    return 1;
}

int PatternList::loadOwnFile(FILE* file, PatternRep* pattern, const char* folder)
{
    char* token = strGetCopy(loadString(file));
    if (!*token)
        return readFailure(file, "the name of a pattern");
    if (!storedNameOtherThanNone(token))
        return 0;
    const std::string fileName = std::string(token) + "." + kExtension;
    const std::string source = pathInside(folder, fileName.c_str());
    unsigned found = 0;
    FILE* in = source.empty() ? nullptr : pattern->openFile("r", folder, kExtension, token, &found);
    // A file that cannot be opened does not fail the load: the pattern stays in the list, empty,
    // and the others are still read.
    if (!in) {
        // The pattern keeps its token's name, so that a save writes the same name back.
        pattern->setName(token);
        // Set when something other than a directory was found but could not be opened, which keeps
        // saveOwnFile from writing over it. When nothing was found, a later save may create the
        // file.
        pattern->unreadable = found && !S_ISDIR(found);
        guiLogPrintf("Cannot open the pattern file <%s>\n", source.empty() ? token : source.c_str());
        return 1;
    }
    int fileVersion = 0;
    int read = readFileHeader(in, source.c_str(), PatternRep::kType, &fileVersion);
    // The place where the record starts, just behind the header, which nameAsRenamed is given
    // along with the loaded name.
    const long start = std::ftell(in);
    // A step runs only when those before it succeeded. Unlike a file that cannot be opened, one
    // with broken content makes the whole list fail to load.
    read = read && pattern->load(in, fileVersion) && nameAsRenamed(in, start, pattern->name) && readToEnd(in);
    std::fclose(in);
    if (!read)
        guiLogPrintf("Cannot load the pattern file <%s>\n", source.c_str());
    return read;
}

// ---------------------------------------------------------------------------------------
// The icon view

void PatternList::draw(Canvas* canvas)
{
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    // The banner stands at a fixed place, without the diagram offset, so it shows wherever the
    // view was scrolled to.
    if (members.nbElem() == 0) {
        drawBanner(canvas, 100, 100, "Empty", kBlack, diagramBackground);
        return;
    }
    canvas->setBrushColor(diagramBackground);
    for (BaseObj* member : members) {
        PatternRep* pattern = patternOf(member);
        drawIconMember(canvas, pattern->iconX + dx, pattern->iconY + dy, icon(), IconLook{10, 8}, pattern->selected >= 1,
                       kBlack, false, pattern->name);
    }
}

Base* PatternList::pointedBy(int x, int y, int mode)
{
    if (BaseObj* hit = iconAt(members, x, y, icon().width, icon().height, placeOf))
        return hit;
    // A click beside the icons clears the selection, except in this mode. A hit leaves the
    // selection as it is.
    if (mode != 1118)
        members.unselectAll();
    return nullptr;
}

int PatternList::selectInRect(int x1, int y1, int x2, int y2)
{
    return selectIconsInRect(members, x1, y1, x2, y2, icon().width, icon().height, placeOf);
}

int PatternList::translateSelected(int dx, int dy)
{
    // The new places are written straight into iconX and iconY through the references of placeOf.
    return moveSelectedIcons(members, dx, dy, placeOf);
}
