/*
 * Manages the logics of a database as named members, as catalog entries with files, and as icons
 * in a pane. Loading builds a logic for each catalog entry and fills it inline or from its own
 * file; a logic whose existing file could not be opened is remembered in unreadFiles, which save
 * consults before writing. Names pass through newName when a logic is added, and the list is
 * sorted again afterwards. Drawing, hit tests, selection and moves all work on the iconX and iconY
 * kept in each logic, without the scroll offset.
 */
#include "model/behaviour/LogkList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "database/IconView.h"
#include "database/ObjectRecord.h"
#include "database/OwnFile.h"
#include "database/SharedBitmap.h"
#include "database/SqlExchange.h"
#include "database/TableList.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/LogkRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kExtension = "lgk";
constexpr int kTestOnly = 1118;
constexpr int kFirstY = 100;
constexpr int kSpacing = 50;
constexpr int kRightMargin = 100;
constexpr int kRowHeight = 80;
constexpr int kShortName = 8;
constexpr int kCharWidth = 6;

const SharedBitmap& iconOn()
{
    return resourceBitmap("logic_on.bmp");
}

const SharedBitmap& iconOff()
{
    return resourceBitmap("logic_off.bmp");
}

LogkRep* logicOf(BaseObj* object)
{
    // The cast is unchecked, so members may hold nothing but LogkRep objects.
    return static_cast<LogkRep*>(object);
}

std::pair<int32_t&, int32_t&> placeOf(BaseObj* object)
{
    // These are references into the logic, so a helper given placeOf can move an icon as well as
    // read its place.
    return {logicOf(object)->iconX, logicOf(object)->iconY};
}

}  // namespace

LogkList::LogkList() = default;

LogkList::~LogkList()
{
    clear();
}

BaseObj* LogkList::find(const char* name, const char*)
{
    for (BaseObj* logic : members)
        if (std::strcmp(logic->name, name ? name : "") == 0)
            return logic;
    return nullptr;
}

void LogkList::clear()
{
    for (BaseObj* logic : members) {
        // From here until members and unreadFiles are emptied below, both can hold pointers to
        // deleted logics, so nothing may walk them in between.
        logic->clear();
        delete logic;
    }
    members.clear();
    unreadFiles.clean(MKEEP);
    folders.clear();
}

BaseObj* LogkList::findById(int type, int id)
{
    return members.findById(type, id);
}

LogkRep* LogkList::findLogicById(int id)
{
    for (BaseObj* logic : members)
        if (logic->id == id)
            return logicOf(logic);
    return nullptr;
}

const char* LogkList::newName(LogkRep* logic)
{
    auto takenByOther = [&](const char* text) {
        BaseObj* found = find(text, nullptr);
        // Finding the logic itself does not count as taken, so a member that is added again can
        // keep its name.
        return found && found != logic;
    };
    char* result = strGetNew(Root::kNameSize);
    if (logic->name[0] && !takenByOther(logic->name)) {
        std::snprintf(result, Root::kNameSize, "%s", logic->name);
        return result;
    }
    const char* proposal = BaseList::newName(logic->name, nullptr);
    if (proposal && *proposal && !takenByOther(proposal)) {
        std::snprintf(result, Root::kNameSize, "%s", proposal);
        return result;
    }
    // The id makes a clash unlikely: a logic with id 7 becomes "Logk_7". Only if another logic
    // already bears that name does idName build one from the old name and the id.
    std::snprintf(result, Root::kNameSize, "Logk_%d", logic->id);
    if (!takenByOther(result))
        return result;
    idName(result, logic->name, logic->id);
    return result;
}

LogkRep* LogkList::addLogic(LogkRep* logic)
{
    // The id must be there before newName runs, because its fallback names are built from it.
    if (logic->id == -1)
        logic->newId();
    const char* name = newName(logic);
    if (std::strcmp(name, logic->name) != 0)
        logic->setName(name);
    if (!members.hasElem(logic))
        members.add(logic);
    members.sortByName();
    return logic;
}

LogkRep* LogkList::newLogic(const char* name)
{
    int lowest = kSpacing;
    for (BaseObj* logic : members)
        lowest = std::max(lowest, logicOf(logic)->iconY);
    auto* logic = new LogkRep(name);
    logic->iconX = kFirstY;
    logic->iconY = lowest + kFirstY;
    return addLogic(logic);
}

int LogkList::rename(const char* oldName, const char* newName)
{
    return renameMember(oldName, newName);
}

void LogkList::delLogic(BaseObj* logic, int mode)
{
    if (!logic || !members.hasElem(logic))
        return;
    // The references go while the logic still exists. It must also leave unreadFiles before
    // takeOut may delete it, or that list would keep a dangling pointer and save could skip a
    // later logic at the same address.
    database().forget(logic);
    unreadFiles.delItem(logic, MKEEP, 1);
    members.takeOut(logic, mode);
}

void LogkList::save(FILE* file, const char* folder)
{
    // The count goes first because load reads it to know how many entries follow.
    saveNumbers(file, members.nbElem());
    for (BaseObj* object : members) {
        LogkRep* logic = logicOf(object);
        if (!folder) {
            logic->save(file);
            continue;
        }
        // The name goes into the catalog even when the logic's own file is then skipped or cannot
        // be written, so the entry is not lost.
        saveString(file, logic->name);
        // A file that exists but could not be read is never replaced by the empty logic.
        if (unreadFiles.hasElem(logic) || !saveObjectFile(logic, folder, kExtension))
            database().addInfo(strAdd3("Logic <", logic->name, "> is read-only!\n"));
    }
}

int LogkList::load(FILE* file, int version, const char* folder)
{
    // The old logics go before anything is read, so a failed load does not bring them back; the
    // entries read before the failure stay in members.
    clear();
    emptyLogics_.clear();
    int32_t count = 0;
    if (!loadCount(file, "logics", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto* logic = new LogkRep("");
        // A provisional place in a column, 50 apart: the third logic gets 200. It remains for a
        // logic whose own file is not read.
        logic->iconY = kSpacing * i + kFirstY;
        bool read = true;
        if (folder) {
            char name[Root::kNameSize];
            cutName(name, loadString(file));
            read = ownFileName(file, name, "logic") && loadOwnFile(logic, name, folder);
        } else {
            read = logic->load(file, version);
        }
        if (!read) {
            // The logic has not joined members yet, so nothing else would delete it.
            delete logic;
            return 0;
        }
        members.add(logic);
    }
    if (!emptyLogics_.empty())
        TWarningDlg::ShowWarning("Open", strAdd("The files of these logics cannot be read; they stay empty: ",
                                                emptyLogics_.c_str()), 1);
    emptyLogics_.clear();
    return 1;
}

bool LogkList::loadOwnFile(LogkRep* logic, const char* name, const char* folder)
{
    const std::string path = pathInside(folder, strAdd3(name, ".", kExtension));
    // One stat: a folder of the file's name opens but is no logic file.
    const std::filesystem::file_status status = path.empty() ? std::filesystem::file_status()
                                                             : std::filesystem::status(path);
    const bool exists = std::filesystem::exists(status);
    // Something that exists under the name but is no regular file is treated like a file that
    // cannot be opened: the logic stays empty and is marked as unread.
    FILE* in = exists && !std::filesystem::is_regular_file(status) ? nullptr
                                                                   : logic->openFile("r", folder, kExtension, name);
    if (!in) {
        // The logic was built with an empty name, so it takes the catalog's name here, and its
        // interface, which holds a name of its own, has to follow.
        logic->copyName(name, 0);
        logic->nameInterface();
        // Only an existing file needs this guard; a missing one may be created by the next save.
        if (exists)
            unreadFiles.addElem(logic, UNIQ);
        guiLogPrintf("Logic %s: its file <%s> %s; the logic stays empty\n", name, path.c_str(),
                     exists ? "cannot be opened and is not saved over" : "is missing");
        emptyLogics_ += std::string(emptyLogics_.empty() ? "" : ", ") + name;
        // An absent or unopenable file is no failure of the load, so the remaining logics are
        // still read. The names gathered here are shown in one warning at the end.
        return true;
    }
    int fileVersion = 0;
    // The steps run in order and stop at the first that fails, and the file version from the
    // header is needed by the logic's load. The file is closed either way.
    const bool read = readFileHeader(in, logic->filePath, LogkRep::kType, &fileVersion) && logic->load(in, fileVersion)
                      && readToEnd(in);
    std::fclose(in);
    return read;
}

void LogkList::resetModified()
{
    for (BaseObj* logic : members)
        logic->resetModified();
    members.sortByName();
}

void LogkList::relink()
{
    resetModified();
}

const char* LogkList::checkErrors()
{
    return members.checkErrors();
}

const char* LogkList::checkWarnings()
{
    return members.checkWarnings();
}

void LogkList::fillGroups()
{
    for (BaseObj* logic : members)
        logicOf(logic)->fillGroups();
}

void LogkList::arrangeIcons()
{
    const int limit = diagPaneWidth - kRightMargin;
    members.sortByName();
    int x = kSpacing;
    int row = 0;
    for (BaseObj* object : members) {
        LogkRep* logic = logicOf(object);
        const int n = static_cast<int>(std::strlen(logic->name));
        // Names longer than 8 characters widen the gap on both sides of their icon. With 20
        // characters and x at 50, the icon goes to 50 + 60 = 110 and the next one starts from 110
        // + 60 + 50 = 220; a short name just advances x by 50.
        const int half = n > kShortName ? n / 2 : 0;
        if (n > kShortName)
            x += kCharWidth * n / 2;
        if (x > limit) {
            // The first icon of a new row still needs room for the left half of its name, so 20
            // characters put it at 110 rather than 50.
            x = kCharWidth * half + kSpacing;
            row += kRowHeight;
        }
        logic->iconX = x;
        logic->iconY = row + kFirstY;
        x += kCharWidth * half + kSpacing;
    }
}

int LogkList::iconWidth()
{
    // Hit tests and rectangle selection use the size of the enabled icon for disabled logics too.
    return iconOn().width;
}

int LogkList::iconHeight()
{
    return iconOn().height;
}

void LogkList::draw(Canvas* canvas)
{
    // Folders are drawn before the logics and so lie beneath them, and they appear even when there
    // are no logics.
    folders.draw(canvas, 1);
    if (members.nbElem() == 0) {
        drawEmptyPane(canvas);
        return;
    }
    // The offset is added for drawing only; the stored places do not change when the view scrolls.
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    for (BaseObj* object : members) {
        LogkRep* logic = logicOf(object);
        const bool disabled = logic->isDisabled();
        drawIconMember(canvas, logic->iconX + dx, logic->iconY + dy, disabled ? iconOff() : iconOn(), IconLook{8, 4},
                       logic->selected >= 1, 0, disabled, logic->name);
    }
}

Base* LogkList::pointedBy(int x, int y, int mode)
{
    // Logics are tried before folders, which matches the drawing order: where both lie under the
    // point, the logic on top wins.
    if (BaseObj* logic = iconAt(members, x, y, iconWidth(), iconHeight(), placeOf))
        return logic;
    if (Base* folder = folders.pointedBy(x, y, mode))
        return folder;
    if (mode != kTestOnly)
        for (BaseObj* logic : members)
            logic->select(0);
    return nullptr;
}

int LogkList::selectInRect(int x1, int y1, int x2, int y2)
{
    const int count = selectIconsInRect(members, x1, y1, x2, y2, iconWidth(), iconHeight(), placeOf);
    // Folders join the selection but not the returned count.
    folders.selectInRect(x1, y1, x2, y2);
    return count;
}

int LogkList::translate(int dx, int dy)
{
    const int count = moveSelectedIcons(members, dx, dy, placeOf);
    folders.translate(dx, dy);
    return count;
}
