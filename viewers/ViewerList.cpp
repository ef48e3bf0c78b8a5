/*
 * Manages the items of the viewers diagram, decides which one is active, and passes drawing,
 * checks, generation and file work on to them. A new item goes through add, which gives it an id
 * and a name, and then through enable, which switches competing items off. getActive picks the
 * first enabled item that is not subordinate, and the questions about window style, ACF file and
 * runtime folder build on it. Saving writes each kind ahead of its item, so load can construct the
 * right class before reading the record.
 */
#include "viewers/ViewerList.h"

#include <cstring>
#include <string>
#include <strings.h>

#include "core/Canvas.h"
#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/MainHooks.h"
#include "interop/ListFile.h"
#include "launch/DiagramOffset.h"
#include "viewers/ViewerKinds.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr ListFileKind kListFile{ViewerList::kFileName, kViewerType, "Viewers are read-only!"};

ViewerRep* itemAt(const GfxObjList& members, int i)
{
    return static_cast<ViewerRep*>(members[i]);
}

// Whether the folder's text starts path after blanks and tabs, in any case, and ends at a
// component of it.
bool beginsWith(const char* path, const char* folder)
{
    while (*path == ' ' || *path == '\t')
        ++path;
    const size_t length = std::strlen(folder);
    // An empty folder has to be refused here, because comparing zero characters would match any
    // path.
    if (length == 0 || strncasecmp(path, folder, length) != 0)
        return false;
    // The character after the match must end a component: "/opt/app" matches "/opt/app/Runtime"
    // but not "/opt/app2". A folder that itself ends in '/' has already ended one.
    const char next = path[length];
    return next == '\0' || next == '/' || next == '\\' || folder[length - 1] == '/';
}

bool containsWord(const char* path, const char* word)
{
    return strcasestr(path, word) != nullptr;
}

// The folder of a path without its last component and trailing separators.
std::string folderOf(const char* path)
{
    std::string folder = path;
    const size_t slash = folder.find_last_of("/\\");
    // "/a/b//c.cpp" is cut at its last separator to "/a/b/" and then trimmed to "/a/b". A path
    // without a separator gives an empty folder.
    folder.erase(slash == std::string::npos ? 0 : slash);
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

} // namespace

ViewerList::ViewerList() : members("ViewerList") {}

ViewerList::~ViewerList()
{
    clear();
}

BaseObj* ViewerList::find(const char* name, const char*)
{
    for (BaseObj* item : members)
        if (name && std::strcmp(item->name, name) == 0)
            return item;
    return nullptr;
}

void ViewerList::clear()
{
    // Taking items from the end leaves the indexes of the remaining ones unchanged.
    while (members.nbElem() > 0)
        members.removeAt(members.nbElem() - 1, MDELETE);
    locked = 0;
    reserved = 0;
}

ViewerRep* ViewerList::newViewer(int x, int y, int kind)
{
    // An unknown code would give an item with a null viewer, which enable and save dereference, so
    // it is refused before construction.
    if (!viewerKind(kind))
        return nullptr;
    ViewerRep* item = add(new ViewerRep(x, y, kind));
    // Must follow add: enable looks the viewer up in the list and does nothing when it is not
    // there.
    enable(item->viewer);
    return item;
}

ViewerRep* ViewerList::add(ViewerRep* item)
{
    // An id of -1 marks an item that has none yet, such as one filled by copyInto; other ids are
    // kept.
    if (item->id == -1)
        item->newId();
    // The item itself does not count as a clash, so adding a member again can give it the same
    // name.
    auto taken = [&](const char* text) {
        BaseObj* found = find(text, nullptr);
        return found && found != item;
    };
    // The name always comes from the kind, whatever the item was called before. The plain kind
    // name is tried first, then a numbered one, then the kind with the id, and finally "viewer"
    // with the id.
    const char* kind = item->kindName();
    std::string chosen = kind;
    if (taken(kind)) {
        // The kind's name numbered from 2.
        const char* numbered = newName(strAdd(kind, "1"), nullptr);
        chosen = numbered ? numbered : kind;
        if (taken(chosen.c_str())) {
            char withId[Root::kNameSize];
            idName(withId, kind, item->id);
            if (taken(withId))
                idName(withId, "viewer", item->id);
            chosen = withId;
        }
    }
    item->rename(chosen.c_str(), 0);
    if (!members.hasElem(item))
        members.add(item);
    // Sorting has to wait for the rename, since the order depends on the new name.
    members.sortByName();
    return item;
}

void ViewerList::remove(BaseObj* item, int mode)
{
    if (!item || !members.hasElem(item))
        return;
    // References are dropped while the item still exists, because takeOut may delete it depending
    // on mode.
    database().forget(item);
    members.takeOut(item, mode);
}

void ViewerList::draw(Canvas* canvas, int scale)
{
    if (members.nbElem() == 0) {
        drawBanner(canvas, 100, 100, "Empty", 0x000000, diagramBackground);
        return;
    }
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    const bool scrolled = isDiagOffset();
    // Scrolling moves the items themselves for the duration of the draw. The second loop must undo
    // exactly the same offset, or each redraw would shift the stored positions.
    if (scrolled)
        for (BaseObj* item : members)
            item->translate(dx, dy);
    members.draw(canvas, scale);
    if (scrolled)
        for (BaseObj* item : members)
            item->translate(-dx, -dy);
}

void ViewerList::updateSizes()
{
    for (int i = 0; i < members.nbElem(); ++i)
        itemAt(members, i)->fitIcon();
}

ViewerRep* ViewerList::getActive()
{
    for (int i = 0; i < members.nbElem(); ++i) {
        ViewerRep* item = itemAt(members, i);
        // The viewer test guarantees that a returned item has a viewer, which callers such as
        // activeIs and isWindowed dereference without checking.
        if (item->isEnabled() && item->viewer && item->viewer->isSubordinate() == 0)
            return item;
    }
    return nullptr;
}

Viewer* ViewerList::findKind(int kind)
{
    // Enabled or not, the first viewer of the kind in list order is returned; hasEnabled adds the
    // test of its state.
    for (int i = 0; i < members.nbElem(); ++i)
        if (Viewer* viewer = itemAt(members, i)->viewer; viewer && viewer->kind == kind)
            return viewer;
    return nullptr;
}

int ViewerList::activeIs(int kind)
{
    ViewerRep* active = getActive();
    return active && active->viewer->kind == kind ? 1 : 0;
}

int ViewerList::hasEnabled(int kind)
{
    Viewer* viewer = findKind(kind);
    return viewer && viewer->owner && viewer->owner->isEnabled() ? 1 : 0;
}

int ViewerList::isWindowed()
{
    ViewerRep* active = getActive();
    return active && active->viewer->isWindowed() != 0 ? 1 : 0;
}

int ViewerList::isOpenGlView()
{
    // The cast is unchecked, so isQt may hold only while the active item exists and its viewer is
    // a VwrQt.
    if (isQt())
        return static_cast<VwrQt*>(getActive()->viewer)->openGl;
    return isOpenGl() || isOstravel();
}

const char* ViewerList::acfFile()
{
    ViewerRep* active = getActive();
    // Another active kind, or none, gives an empty text rather than null, so callers can use the
    // result directly.
    auto* vega = active ? dynamic_cast<VwrVegaPrime*>(active->viewer) : nullptr;
    return vega ? vega->acfFile : "";
}

void ViewerList::generate(FILE* file, int pass)
{
    for (BaseObj* item : members)
        if (item->isEnabled())
            item->generate(file, pass);
}

std::string ViewerList::passText(int pass)
{
    std::string text;
    // generate writes only to a FILE, so a temporary file captures the pass. If it cannot be
    // opened, the result is empty, just as for a pass that writes nothing.
    FILE* lines = std::tmpfile();
    if (!lines)
        return text;
    generate(lines, pass);
    // Reading has to start from the beginning; after generate the position is at the end of the
    // output.
    std::rewind(lines);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, lines)) > 0;)
        text.append(buffer, n);
    std::fclose(lines);
    return text;
}

std::vector<ViewerUnit> ViewerList::buildUnits()
{
    std::vector<ViewerUnit> units;
    // The units come back by value, so moving them out does not touch the viewer's own files.
    for (int i = 0; i < members.nbElem(); ++i)
        if (ViewerRep* item = itemAt(members, i); item->isEnabled() && item->viewer)
            for (ViewerUnit& unit : item->viewer->buildUnits())
                units.push_back(std::move(unit));
    return units;
}

std::vector<const char*> ViewerList::defineWords()
{
    // Several tests can hold at once, since Triton and SilverLining viewers stay enabled beside
    // another kind; the words keep the order of this table.
    const std::pair<int, const char*> tests[] = {
        {isConsole(), "_VConsole"},   {isOpenGl(), "_VOpenGL"},       {isVegaPrime(), "_VVegaPrime"},
        {isGEarth(), "_VGEarth"},     {isOSG(), "_VOSG"},             {isDelta3D(), "_VDelta3D"},
        {isSTK(), "_VSTK"},           {isGLStudio(), "_VGLSTUDIO"},   {hasTriton(), "_VTRITON"},
        {hasSilverLining(), "_VSILVERLINING"}, {hasOstravel(), "_VJQT"}, {isQt(), "_VQT"},
    };
    std::vector<const char*> words;
    for (auto [holds, word] : tests)
        if (holds)
            words.push_back(word);
    return words;
}

ViewerRep* ViewerList::itemOf(const Viewer* viewer)
{
    for (int i = 0; i < members.nbElem(); ++i)
        if (itemAt(members, i)->viewer == viewer)
            return itemAt(members, i);
    return nullptr;
}

void ViewerList::enable(Viewer* viewer)
{
    ViewerRep* own = viewer ? itemOf(viewer) : nullptr;
    if (!own)
        return;
    const int kind = viewer->kind;
    // Kinds whose state the loop below leaves alone: Triton and SilverLining in every case, and
    // OSG and OpenGL when an Ostravel viewer is being enabled, because they can work inside it.
    auto keepsOwnState = [kind](int other) {
        return other == kTritonViewer || other == kSilverLiningViewer
               || (kind == kOstravelViewer && (other == kOsgViewer || other == kOpenGlViewer));
    };
    // These two run beside other viewers, so nothing is switched off and no runtime path is
    // proposed.
    if (kind == kTritonViewer || kind == kSilverLiningViewer) {
        own->enabled = 1;
        return;
    }
    if (kind == kOsgViewer || kind == kOpenGlViewer) {
        own->enabled = 1;
        // With an Ostravel viewer to work in, the others keep their state. Without one, control
        // falls through to the loop and this viewer displaces the rest.
        if (hasOstravel()) {
            askRuntimePath();
            return;
        }
    }
    // With Console, OpenGL and Ostravel items, enabling Ostravel turns Console off and leaves
    // OpenGL as it was, while enabling Console turns both others off. The loop needs a non-null
    // viewer in every item.
    for (int i = 0; i < members.nbElem(); ++i) {
        ViewerRep* item = itemAt(members, i);
        if (!keepsOwnState(item->viewer->kind))
            item->enabled = item == own ? 1 : 0;
    }
    askRuntimePath();
}

// Null means there is nothing to propose and the current path stays.
const char* ViewerList::runtimePathFor()
{
    ViewerRep* active = getActive();
    if (!active)
        return nullptr;
    const char* runtime = database().options.simPath;
    const char* install = getInstallDir();
    const char* ostravel = getViewerDir();
    const int kind = active->viewer->kind;
    if (kind == kTritonViewer || kind == kSilverLiningViewer)
        return nullptr;
    if (kind == kUserViewer) {
        // A user viewer runs from the folder of its source; a source without a folder part gives
        // no proposal.
        const std::string folder = folderOf(active->viewer->sourceFile);
        return folder.empty() ? nullptr : strGetCopy(folder.c_str());
    }
    if (kind == kOstravelViewer)
        return beginsWith(runtime, install) ? strAdd(ostravel, "/Exe") : nullptr;
    const char* word = active->kindName();
    // Only paths in the program's own folders are redirected. With install "/opt/app" and an
    // active OSG viewer, "/opt/app/Runtime/Console" becomes "/opt/app/Runtime/OSG". A path there
    // that already contains "OSG" is kept, as is one outside both folders.
    if (beginsWith(runtime, ostravel) || (beginsWith(runtime, install) && !containsWord(runtime, word)))
        return strAdd3(install, "/Runtime/", word);
    return nullptr;
}

void ViewerList::askRuntimePath()
{
    const char* proposal = runtimePathFor();
    // A proposal that differs from the current path only in case is not worth a question.
    if (!proposal || strcasecmp(proposal, database().options.simPath) == 0)
        return;
    // The copy keeps the folder independent of the text pool while the dialog is open.
    const std::string folder = proposal;
    if (TQuestionDlg::AskQuestion("Runtime Path", "Change Runtime Path to:\n", folder.c_str()) == 1)
        database().options.setRuntimePath(folder.c_str());
}

const char* ViewerList::checkErrors()
{
    if (members.nbElem() == 0) {
        // Any answer but 1 stops with the error. Answer 1 adds a Console, which newViewer also
        // enables, and the main window is refreshed if there is one.
        if (TQuestionDlg::AskQuestion("Question", "No Viewer defined!", "\nDo you want to add a Console") != 1)
            return "Create a Viewer First!\nCannot continue.";
        database().viewers.newViewer(200, 200, kConsoleViewer);
        if (MainApp)
            MainApp->refreshAll();
        return nullptr;
    }
    // An enabled but subordinate viewer is not enough here, because getActive skips it.
    if (!getActive())
        return "Enable at least one Viewer!";
    for (BaseObj* item : members)
        if (const char* error = item->checkErrors())
            return error;
    return nullptr;
}

void ViewerList::save(FILE* file)
{
    BaseList::save(file);
    saveNumbers(file, reserved);
    saveNumbers(file, members.nbElem());
    for (int i = 0; i < members.nbElem(); ++i) {
        ViewerRep* item = itemAt(members, i);
        // load needs the kind before any object exists. Viewer::save writes it again inside the
        // record, where Viewer::load compares it with the object created.
        saveNumbers(file, item->viewer->kind);
        item->save(file);
    }
}

bool ViewerList::saveFile(FILE* file, const char* folder)
{
    return saveListFile(file, folder, kListFile, this, [this](FILE* list) { save(list); });
}

int ViewerList::load(FILE* file, int version)
{
    clear();
    if (!BaseList::load(file, version))
        return readFailure(file, "the lock word of the viewers");
    if (loadNumbers(file, reserved) != 1)
        return readFailure(file, "the reserved word of the viewers");
    int32_t count = 0;
    if (!loadCount(file, "viewers", count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t kind = 0;
        if (loadNumbers(file, kind) != 1)
            return readFailure(file, "the kind line of a viewer");
        ViewerRep* item = ViewerRep::create(kind, file);
        // An item that cannot be created or read empties the list. It is not a member yet, so
        // clear would not reach it and it is deleted separately; create has already logged an
        // unknown code.
        if (!item || !item->load(file, version)) {
            delete item;
            clear();
            return item ? readFailure(file, "a viewer") : 0;
        }
        // Added directly rather than through add, which would rename the item after its kind.
        members.add(item);
    }
    return 1;
}

int ViewerList::loadFile(FILE* file, int version, const char* folder)
{
    // The list is read by the version handed to the callback, not by the version argument itself.
    return loadListFile(file, version, folder, this, [this](FILE* list, int listVersion) { return load(list, listVersion); });
}
