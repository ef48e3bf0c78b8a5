// The menu bar: twelve menus at fixed positions, every entry under its control name and wired
// to its handler, which gets the entry as sender. Entries are captioned by the window's
// interface texts; the captions here are the defaults.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <type_traits>

#include "app/shell/TMainApp.h"
#include "core/forms/Latin1.h"

namespace {

// A handler of either form, the sender's or the senderless.
template <auto Handler>
void call(TMainApp& main, QObject* sender)
{
    // The test is made at compile time and the branch not taken is discarded, so a handler without
    // a parameter compiles although it could not accept the sender. Both forms thus become plain
    // functions of one signature that fit the command column of the tables. A handler's return
    // value is dropped, as with the bool of sl_savedbClick.
    if constexpr (std::is_invocable_v<decltype(Handler), TMainApp&, QObject*>)
        (main.*Handler)(sender);
    else
        (main.*Handler)();
}

// Bits tested one by one in buildMenus(). A row with kSubmenu is finished before the other bits
// are looked at, so they have no effect on it.
enum EntryFlag : unsigned {
    kPlain = 0,
    kSubmenu = 1,     // opens a submenu named by the entry
    kCheck = 2,       // carries a check mark, ticked at start
    kUnchecked = 4,   // carries a check mark, unticked at start
    kDisabled = 8,
};

// One menu entry as data. Adding a command to the menu bar means adding a row to kMenuRows;
// buildMenus() does the creating, naming and wiring for it.
struct MenuRow {
    const char* menu;  // the menu or submenu that holds the entry
    // Becomes the object name of the action or submenu. Later rows and fillMenu() find submenus by
    // it, so a submenu's name must differ from that of the other menus of the window.
    const char* name;
    const char* text;
    // The key by which runMenuCommand() finds the command. It can differ from the entry's name:
    // the entry MM_Run is run as "MM_StartClick".
    const char* handler;  // null for an entry without a command
    TMainApp::MenuCommand command;
    unsigned flags = kPlain;
};

struct TopMenu {
    const char* name;
    const char* title;
};

// In the order other code relies on: 0 File ... 11 Help.
constexpr TopMenu kTopMenus[] = {
    {"MM_File", "&File"},       {"MM_Edit", "&Edit"},         {"MM_Debug", "&Debug"},   {"MM_Tools", "&Tools"},
    {"MM_Engine", "&Engine"},   {"MM_Logger", "&Logger"},     {"MM_Features", "&Features"},
    {"MM_Sprites", "&Sprites"}, {"MM_Import", "&Import"},     {"MM_Export", "&Export"}, {"MM_View", "&View"},
    {"MM_Help", "&Help"},
};

using M = TMainApp;
using SaveDb = bool (TMainApp::*)(QObject*);

// The order of the rows is the order of the entries in their menu, and a submenu's row must stand
// before the rows that go into it: Windows1 is made as a submenu of MM_Debug first, then takes its
// three entries. The cast on sl_savedbClick picks the overload that takes the sender, since its
// name alone does not tell the template which one is meant.
const MenuRow kMenuRows[] = {
    {"MM_File", "MM_NewDb", "New...", "sl_newdbClick", call<&M::sl_newdbClick>},
    {"MM_File", "MM_OpenDb", "Open...", "sel_opendb", call<&M::sel_opendb>},
    {"MM_File", "MM_ReopenDb", "Reopen", nullptr, nullptr, kSubmenu},
    {"MM_File", "MM_SaveDb", "Save", "sl_savedbClick", call<static_cast<SaveDb>(&M::sl_savedbClick)>},
    {"MM_File", "MM_SaveAsDb", "Save As...", "sl_saveasdbClick", call<&M::sl_saveasdbClick>},
    {"MM_File", "MM_DeleteDb", "Delete", "MM_DeleteDbClick", call<&M::MM_DeleteDbClick>},
    {"MM_File", "MM_RevertDb", "Revert to Saved", "MM_RevertDbClick", call<&M::MM_RevertDbClick>},
    {"MM_File", "MM_Close", "Close All", "MM_CloseClick", call<&M::MM_CloseClick>},
    {"MM_File", "MM_SaveRp", "Save Repository", "sl_saverpClick", call<&M::sl_saverpClick>},
    {"MM_File", "MM_SaveRpAs", "Save Repository as...", "sl_saveasrpClick", call<&M::sl_saveasrpClick>},
    {"MM_File", "MM_Exit", "Exit", "MM_ExitClick", call<&M::MM_ExitClick>},

    {"MM_Edit", "MM_Cut", "Cut", "sl_cutClick", call<&M::sl_cutClick>},
    {"MM_Edit", "MM_Copy", "Copy", "sl_copyClick", call<&M::sl_copyClick>},
    {"MM_Edit", "MM_Paste", "Paste", "sl_pasteClick", call<&M::sl_pasteClick>},
    {"MM_Edit", "MM_Duplicate", "Duplicate", "MM_DuplicateClick", call<&M::MM_DuplicateClick>},
    {"MM_Edit", "MM_Delete", "Delete", "sel_erase", call<&M::sel_erase>},
    {"MM_Edit", "MM_Undelete", "Undelete", "MM_UndeleteClick", call<&M::MM_UndeleteClick>},
    {"MM_Edit", "MM_Find", "Find/Replace...", "sl_findClick", call<&M::sl_findClick>},
    {"MM_Edit", "MM_SelectAll", "Select All", "sel_selectall", call<&M::sel_selectall>},
    {"MM_Edit", "MM_Refresh", "Refresh", "MM_RefreshClick", call<&M::MM_RefreshClick>},
    {"MM_Edit", "MM_Settings", "Settings...", "MM_SettingsClick", call<&M::MM_SettingsClick>},
    {"MM_Edit", "MM_Plugins", "Plugins...", "MM_PluginsClick", call<&M::MM_PluginsClick>},
    {"MM_Edit", "MM_Validations", "Validations...", "MM_ValidationsClick", call<&M::MM_ValidationsClick>},
    {"MM_Edit", "MM_Channels", "Channels...", "MM_ChannelsClick", call<&M::MM_ChannelsClick>},
    {"MM_Edit", "MM_AllEvents", "Events...", "MM_AllEventsClick", call<&M::MM_AllEventsClick>},

    {"MM_Debug", "MM_BreakPoints", "Break-Points", nullptr, nullptr},
    {"MM_Debug", "Mm_Events", "Events", nullptr, nullptr},
    {"MM_Debug", "Windows1", "Windows", nullptr, nullptr, kSubmenu},
    {"Windows1", "MM_BuildErrors", "Build Errors", "MM_BuildErrorsClick", call<&M::MM_BuildErrorsClick>},
    {"Windows1", "MM_BuildWindow", "Build Window", "MM_BuildWindowClick", call<&M::MM_BuildWindowClick>},
    {"Windows1", "MM_ScenAnalysis", "Scenario Analysis", "MM_ScenAnalysisClick", call<&M::MM_ScenAnalysisClick>},

    {"MM_Tools", "MM_Generate", "Generate", "sl_generateClick", call<&M::sl_generateClick>},
    {"MM_Tools", "MM_Compile", "Compile", "sl_compileClick", call<&M::sl_compileClick>},
    {"MM_Tools", "MM_Recompile", "Recompile All", "MM_RecompileClick", call<&M::MM_RecompileClick>},
    {"MM_Tools", "MM_GenDoc", "Make Document", "MM_GenDocClick", call<&M::MM_GenDocClick>},
    {"MM_Tools", "MM_Populate", "Populate...", "MM_PopulateClick", call<&M::MM_PopulateClick>},
    // The development environment of the original platform has no counterpart here.
    {"MM_Tools", "MM_DevEnv", "Open VisualStudio", nullptr, nullptr, kDisabled},
    {"MM_Tools", "MM_CompactDb", "Compact Database", "MM_CompactDbClick", call<&M::MM_CompactDbClick>},
    {"MM_Tools", "MM_FixDb", "Fix Database", "MM_FixDbClick", call<&M::MM_FixDbClick>},
    {"MM_Tools", "MM_MergeDb", "Merge With...", nullptr, nullptr},
    {"MM_Tools", "MM_resetHints", "Reset Hints", "MM_resetHintsClick", call<&M::MM_resetHintsClick>},
    {"MM_Tools", "MM_CConverter", "Coord Converter", "MM_CConverterClick", call<&M::MM_CConverterClick>},
    {"MM_Tools", "MM_Terrain", "Terrain Data", nullptr, nullptr, kSubmenu},
    {"MM_Terrain", "MM_RasterMap", "RasterMap...", "MM_RasterMapClick", call<&M::MM_RasterMapClick>},
    {"MM_Terrain", "MM_OpenFlt", "OpenFlight...", "MM_OpenFltEditClick", call<&M::MM_OpenFltEditClick>},
    {"MM_Terrain", "MM_Elev", "Elevations...", "MM_elevClick", call<&M::MM_elevClick>},
    {"MM_Terrain", "MM_ArcInfo", "Arc/Info...", "MM_ArcInfoEditClick", call<&M::MM_ArcInfoEditClick>},
    {"MM_Terrain", "MM_WireFrame", "WireFrame...", "MM_WireFrameEditClick", call<&M::MM_WireFrameEditClick>},
    {"MM_Terrain", "MM_NavChart", "NavChart...", "MM_NavChartEditClick", call<&M::MM_NavChartEditClick>},
    {"MM_Tools", "MM_Meshes", "Meshes", nullptr, nullptr, kSubmenu},
    {"MM_Meshes", "MM_BuildWalls", "Build Walls", "MM_BuildWallsClick", call<&M::MM_BuildWallsClick>},
    {"MM_Meshes", "MM_SecureWalls", "Secure Walls", "MM_SecureWallsClick", call<&M::MM_SecureWallsClick>},
    {"MM_Tools", "MM_Build", "Builders", nullptr, nullptr, kSubmenu},
    {"MM_Build", "MM_BuildTerrains", "Terrains...", "MM_BuildTerrainsClick", call<&M::MM_BuildTerrainsClick>},
    {"MM_Build", "MM_BuildFeatures", "Features...", nullptr, nullptr},
    {"MM_Build", "MM_BuildSprites", "Sprites...", nullptr, nullptr},
    {"MM_Tools", "MM_Preferences", "Preferences", nullptr, nullptr, kSubmenu},
    {"MM_Preferences", "MM_System", "System...", "sel_system", call<&M::sel_system>},
    {"MM_Preferences", "MM_EntSymbols", "Entity Symbols...", "MM_EntSymbolsClick", call<&M::MM_EntSymbolsClick>},
    {"MM_Preferences", "MM_Validation", "Validation...", "MM_ValidationClick", call<&M::MM_ValidationClick>},
    {"MM_Preferences", "MM_Components", "Models...", "MM_ComponentsClick", call<&M::MM_ComponentsClick>},
    {"MM_Preferences", "MM_Matlab", "MATLAB...", "MM_MatlabClick", call<&M::MM_MatlabClick>},
    {"MM_Preferences", "MM_mySql", "mySQL...", "MM_mySqlClick", call<&M::MM_mySqlClick>},
    {"MM_Tools", "MM_Print", "Print", "MM_PrintClick", call<&M::MM_PrintClick>},

    {"MM_Engine", "MM_Launch", "Launch", "MM_LaunchClick", call<&M::MM_LaunchClick>},
    {"MM_Engine", "MM_Run", "Run", "MM_StartClick", call<&M::MM_StartClick>},
    {"MM_Engine", "MM_Pause", "Pause", "MM_PauseClick", call<&M::MM_PauseClick>},
    {"MM_Engine", "MM_Stop", "Stop", "MM_StopClick", call<&M::MM_StopClick>},
    {"MM_Engine", "MM_Detach", "Detach", "MM_DetachClick", call<&M::MM_DetachClick>},
    {"MM_Engine", "MM_Snapshot", "Snapshot", "sl_snapshotClick", call<&M::sl_snapshotClick>},
    {"MM_Engine", "MM_Restore", "Restore...", "sl_restoreClick", call<&M::sl_restoreClick>},

    {"MM_Logger", "MM_LogRecord", "Scenario Record", "MM_LogRecordClick", call<&M::MM_LogRecordClick>, kUnchecked},
    {"MM_Logger", "MM_LogReplay", "Scenario Replay", "MM_LogReplayClick", call<&M::MM_LogReplayClick>, kUnchecked},
    {"MM_Logger", "MM_LogSettings", "Settings", "MM_LogSettingsClick", call<&M::MM_LogSettingsClick>},

    {"MM_Features", "MM_FeatureSettings", "Settings...", "MM_FeatureSettingsClick", call<&M::MM_FeatureSettingsClick>},
    {"MM_Sprites", "MM_SpriteSettings", "Settings...", "MM_SpriteSettingsClick", call<&M::MM_SpriteSettingsClick>},

    {"MM_Import", "MM_ImportScn", "Scenario", nullptr, nullptr, kSubmenu},
    {"MM_Import", "MM_Package", "Package...", "MM_PackageClick", call<&M::MM_PackageClick>},

    {"MM_Export", "Scenario1", "Scenario", nullptr, nullptr, kSubmenu},
    {"MM_Export", "MM_Templates", "Templates", nullptr, nullptr, kSubmenu},
    {"MM_Templates", "MM_EditTmpl", "Config...", "MM_EditTmplClick", call<&M::MM_EditTmplClick>},
    {"MM_Templates", "MM_MakeTmpl", "Save as...", "MM_MakeTmplClick", call<&M::MM_MakeTmplClick>},
    {"MM_Export", "MM_AddToRep", "Add to Repository", "btn_torepClick", call<&M::btn_torepClick>},
    {"MM_Export", "MM_MakePackage", "Make Package...", "MM_MakePackageClick", call<&M::MM_MakePackageClick>},

    {"MM_View", "MM_DualView", "Dual View", "bt_dualvClick", call<&M::bt_dualvClick>},
    {"MM_View", "MM_DiagView", "Diagrams View", "bt_diagvClick", call<&M::bt_diagvClick>},
    {"MM_View", "MM_TerrView", "2D/3D View", "bt_terrvClick", call<&M::bt_terrvClick>},
    {"MM_View", "MM_FullScreen", "Full Screen", "MM_FullScreenClick", call<&M::MM_FullScreenClick>, kUnchecked},
    {"MM_View", "MM_ViewRep", "Repository", "MM_ViewRepClick", call<&M::MM_ViewRepClick>, kCheck},
    {"MM_View", "MM_ViewEnv", "Environment", "MM_ViewEnvClick", call<&M::MM_ViewEnvClick>, kCheck},
    {"MM_View", "MM_ViewWarn", "Warn Box", "MM_ViewWarnClick", call<&M::MM_ViewWarnClick>, kUnchecked},
    {"MM_View", "MM_ViewOV", "Overview", "MM_ViewOVClick", call<&M::MM_ViewOVClick>, kUnchecked},
    {"MM_View", "MM_ViewVV", "Vertical View", "MM_ViewVVClick", call<&M::MM_ViewVVClick>, kUnchecked},
    {"MM_View", "MM_ViewTB", "Show ToolBar", "MM_ViewTBClick", call<&M::MM_ViewTBClick>},
    {"MM_View", "MM_ViewRB", "Show ControlBar", "MM_ViewRBClick", call<&M::MM_ViewRBClick>},
    {"MM_View", "MM_ViewVB", "Show ViewBar", "MM_ViewVBClick", call<&M::MM_ViewVBClick>},
    {"MM_View", "MM_ViewTerrain", "Terrain", nullptr, nullptr, kSubmenu},
    {"MM_ViewTerrain", "MM_ViewElev", "Elevations", "MM_ViewElevClick", call<&M::MM_ViewElevClick>, kCheck},
    {"MM_ViewTerrain", "MM_ViewOpenFlt", "OpenFlt", "MM_ViewOpenFltClick", call<&M::MM_ViewOpenFltClick>, kCheck},
    {"MM_ViewTerrain", "MM_ViewArcInfo", "Arc/Info", "MM_ViewArcInfoClick", call<&M::MM_ViewArcInfoClick>, kCheck},
    {"MM_ViewTerrain", "MM_ViewCoast", "Coastlines", "MM_ViewCoastClick", call<&M::MM_ViewCoastClick>, kCheck},
    {"MM_ViewTerrain", "MM_ViewSvgMap", "SVG Map", "MM_ViewSvgMapClick", call<&M::MM_ViewSvgMapClick>, kCheck},
    {"MM_ViewTerrain", "MM_ViewRaster", "Raster", "MM_ViewRasterClick", call<&M::MM_ViewRasterClick>, kCheck},
    {"MM_ViewTerrain", "MM_ViewWebMap", "WebMap", "MM_ViewWebMapClick", call<&M::MM_ViewWebMapClick>, kCheck},
    {"MM_ViewTerrain", "MM_ViewWFrame", "WireFrame", "MM_ViewWFrameClick", call<&M::MM_ViewWFrameClick>, kCheck},
    {"MM_ViewTerrain", "MM_ViewNav", "NavChart", "MM_ViewNavClick", call<&M::MM_ViewNavClick>, kCheck},
    {"MM_ViewTerrain", "MM_ViewRNav", "RNav", "MM_ViewRNavClick", call<&M::MM_ViewRNavClick>, kCheck},
    {"MM_View", "MM_ViewMeshes", "Meshes", nullptr, nullptr, kSubmenu},
    {"MM_ViewMeshes", "MM_ViewMatl", "Material", "MM_ViewMatlClick", call<&M::MM_ViewMatlClick>, kUnchecked},
    {"MM_ViewMeshes", "MM_ViewProx", "Proximity", "MM_ViewProxClick", call<&M::MM_ViewProxClick>, kUnchecked},
    {"MM_View", "MM_ViewWinds", "Winds", nullptr, nullptr},
    {"MM_View", "MM_ViewRoads", "Roads", nullptr, nullptr},

    {"MM_Help", "MM_UserManual", "User Manual", "MM_UserManualClick", call<&M::MM_UserManualClick>},
    {"MM_Help", "MM_Tutorials", "Tutorials", "MM_TutorialsClick", call<&M::MM_TutorialsClick>},
    {"MM_Help", "MM_References", "References", "MM_ReferencesClick", call<&M::MM_ReferencesClick>},
    {"MM_Help", "MM_CheckUpdate", "Check for Updates", "MM_CheckUpdateClick", call<&M::MM_CheckUpdateClick>},
    {"MM_Help", "MM_Web", "See Web Site", "MM_WebClick", call<&M::MM_WebClick>},
    {"MM_Help", "MM_About", "About...", "MM_AboutClick", call<&M::MM_AboutClick>},
};

// The handlers that run when a menu itself opens.
const MenuRow kOpeningRows[] = {
    {"MM_Features", "MM_Features", "Features", "MM_FeaturesClick", call<&M::MM_FeaturesClick>},
    {"MM_Sprites", "MM_Sprites", "Sprites", "MM_SpritesClick", call<&M::MM_SpritesClick>},
};

} // namespace

// Builds in three passes: the top menus, then the rows of kMenuRows, then the handlers that run as
// a menu opens. It has to run before buildImportMenu() and buildExportMenu(), which look for their
// submenus by name and do nothing when these do not exist yet. Nothing is cleared first, so a
// second call would add the menus and commands again.
void TMainApp::buildMenus()
{
    // The top menus come first because the rows below find them by object name. addMenu() on the
    // bar makes each one in table order, which fixes its position: MM_File gets 0 and MM_Help 11.
    for (const TopMenu& top : kTopMenus)
        menuBar()->addMenu(fromLatin1(top.title))->setObjectName(fromLatin1(top.name));
    // The search is recursive, so a submenu several levels down is found by its bare name, and it
    // is limited to QMenu, so an action of the same name does not match. An unknown name gives
    // null.
    auto menuOf = [this](const char* name) { return findChild<QMenu*>(fromLatin1(name)); };
    for (const MenuRow& row : kMenuRows) {
        // Used without a null check below: a row whose menu is misspelt, or made only by a later
        // row, would dereference null at start-up.
        QMenu* menu = menuOf(row.menu);
        // A submenu gets a name but no command, and its handler column is not read. From here on
        // menuOf() finds it for the rows that follow.
        if (row.flags & kSubmenu) {
            menu->addMenu(fromLatin1(row.text))->setObjectName(fromLatin1(row.name));
            continue;
        }
        QAction* action = menu->addAction(fromLatin1(row.text));
        action->setObjectName(fromLatin1(row.name));
        action->setEnabled(!(row.flags & kDisabled));
        // Either flag makes the entry checkable, while the tick comes from kCheck alone: kCheck
        // (2) gives a ticked entry, kUnchecked (4) an unticked one since 4 & 2 is 0, and kPlain
        // one without a check mark.
        const bool checkable = row.flags & (kCheck | kUnchecked);
        action->setCheckable(checkable);
        // Setting the first tick runs no handler: setChecked() does not emit triggered, the signal
        // connected below.
        action->setChecked(row.flags & kCheck);
        // An entry without a command is left unconnected and out of menuCommands, so
        // runMenuCommand() does not know it.
        if (!row.command)
            continue;
        // Registers the command under its handler's name as well, so that it can be run without
        // its menu entry.
        menuCommands.emplace_back(row.handler, row.command);
        // The handler flips a check mark itself: the toggle of the click is taken back first.
        connect(action, &QAction::triggered, this, [this, action, checkable, command = row.command] {
            // Qt flips a checkable action before it emits triggered. For the ticked MM_ViewRep a
            // click clears the tick, this line sets it again, and the handler then starts from the
            // state before the click. That is the same state it meets when runMenuCommand() calls
            // it, where nothing is flipped. setChecked() does not emit triggered, so the handler
            // is not entered twice.
            if (checkable)
                action->setChecked(!action->isChecked());
            command(*this, action);
        });
    }
    // These rows belong to menus that exist already, so just the menu, handler and command columns
    // are read. The command runs each time the menu is about to show, before the user sees it, and
    // gets the menu itself as sender instead of an action. It is also listed in menuCommands, so
    // it can be run by name like the others.
    for (const MenuRow& row : kOpeningRows) {
        QMenu* menu = menuOf(row.menu);
        menuCommands.emplace_back(row.handler, row.command);
        connect(menu, &QMenu::aboutToShow, this, [this, menu, command = row.command] { command(*this, menu); });
    }
    // Connected directly and not through a table, so the Edit entries are brought up to date at
    // each opening, but runMenuCommand() cannot reach enableEditEntries() by this connection.
    connect(menuOf("MM_Edit"), &QMenu::aboutToShow, this, &TMainApp::enableEditEntries);
}

// Runs a command by the name of its handler, not of its entry: "sel_erase" runs the Delete
// command, while "MM_Delete" finds nothing and returns false. Whether the entry is enabled or
// ticked is not looked at. The names are known only after buildMenus() has filled menuCommands.
bool TMainApp::runMenuCommand(const std::string& name)
{
    for (const auto& [handler, command] : menuCommands)
        if (handler == name) {
            // No entry was clicked, so the sender is null; a handler that takes a sender must cope
            // with that to be run by name.
            command(*this, nullptr);
            // True means that the command was found and has returned, not that it succeeded,
            // because call() drops the handler's result. The search ends at the first match.
            return true;
        }
    return false;
}
