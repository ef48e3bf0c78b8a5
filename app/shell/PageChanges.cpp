// What the main window does when the user changes the map page, the diagram page, the view
// mode, the HMI view tab or the environment pane's page, the Go Back command and the map refit.

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/shell/TMainApp.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "launch/RtcBlock.h"
#include "map/MapPaint.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshMgr.h"
#include "terrain/TerrainRep.h"
#include "viewers/ViewerList.h"

namespace {

// The two view numbers say which stored view storeView and recallView mean; 11 is also
// showToolBar's map pane and the value pageFocus takes.
constexpr int kMapView = 11;
constexpr int kHmiView = 17;
constexpr int kAllKinds = 1112;
constexpr int kRecompute = 1116;
constexpr int kDrawNotice = 32;
constexpr int kLoad3D = 37;
constexpr int kShow3D = 22;
constexpr float kGlobePan = 0.1f;

// What each page of the map unselects.
enum Unselect : unsigned {
    // Single bits, so that one mask can name several kinds: kEntities | kSprites is 5.
    kEntities = 1, kFeatures = 2, kSprites = 4, kMeshes = 8, kWinds = 16, kRoads = 32,
};

// One map page: its caption index, the focus number given to the scenario and what opening it
// unselects. The bar is a pointer to member because the table is built at compile time, before any
// window or tool bar exists.
struct MapPage {
    MainShell::Caption page;
    int focus;
    QToolBar* TMainApp::*bar;
    unsigned unselect;
};

// showMapPage looks a page up here by its caption. The welcome page has no row, since it is dealt
// with before the search. The terrain row leaves entities selected, so they survive a return to
// that page.
constexpr MapPage kMapPages[] = {
    {MainShell::kTerrain, 1, &TMainApp::TB_Scn, kSprites},
    {MainShell::kFeatures, 2, &TMainApp::TB_Fea, kEntities | kSprites | kMeshes | kWinds | kRoads | kFeatures},
    {MainShell::kMeshes, 3, &TMainApp::TB_Msh, kEntities | kFeatures | kSprites | kWinds | kRoads},
    {MainShell::kWinds, 10, &TMainApp::TB_Wnd, kEntities | kFeatures | kSprites | kMeshes | kRoads},
    {MainShell::kRoads, 9, &TMainApp::TB_Rds, kEntities | kFeatures | kSprites | kMeshes | kWinds},
    {MainShell::kRNav, 11, &TMainApp::TB_Rnv, kEntities | kFeatures | kSprites | kMeshes | kWinds},
    {MainShell::kHmi, 8, &TMainApp::TB_Hmi, kEntities | kFeatures | kMeshes | kWinds | kRoads | kSprites},
};

// Handles each bit of the mask on its own; scenario must not be null.
void unselect(ScnRep* scenario, unsigned what)
{
    if (what & kEntities)
        scenario->unselectAll(kAllKinds);
    if (what & kSprites)
        database().hmi.unselectAll();
    if (what & kMeshes)
        scenario->meshes.unselectAll();
    if (what & kRoads)
        scenario->roads.unselectAll();
    // Features and winds hold nothing to unselect yet.
}

// Joins the two parts as they are, so name has to bring its own leading slash.
std::string installFile(const char* name)
{
    return std::string(getInstallDir()) + name;
}

} // namespace

// Passes the current scenario on to both drawing plug-ins; the callers here check first that there
// is one.
void TMainApp::tellDrawPlugins()
{
    const Plugin& plugins = database().plugins;
    plugins.call(Plugin::kGfxDraw, nullptr, currentScenario, kDrawNotice);
    plugins.call(Plugin::kExtraDraw, nullptr, currentScenario, kDrawNotice);
}

// The map and the web display take turns: exactly one of them is shown after the call.
void TMainApp::showPanelsOf(bool mapDisplay, bool modeTabs, bool viewTabs, bool scrollBars)
{
    MapDisplay->setVisible(mapDisplay);
    WebDisplay->setVisible(!mapDisplay);
    ModeTab->setVisible(modeTabs);
    ViewTab->setVisible(viewTabs);
    sb_MapH->setVisible(scrollBars);
    sb_MapV->setVisible(scrollBars);
}

// Leaves currentEntity alone, because onDiagChange still needs it afterwards; the HMI page clears
// it separately.
void TMainApp::clearCurrentLists()
{
    currentLogic = nullptr;
    currentKnow = nullptr;
    currentModel = nullptr;
    currentNetworks = nullptr;
    currentViewers = nullptr;
    currentBatches = nullptr;
    currentFormations = nullptr;
    currentFlightPlans = nullptr;
    currentOrbits = nullptr;
    currentTables = nullptr;
}

// Stores the view of the page being left, then sets up the new one. A null sender skips the
// refusal below, which is meant for changes that come from the control.
void TMainApp::onMapChange(QObject* sender)
{
    if (mainDraw.viewMode != 0 && sender) {
        // Putting the tab back would emit another change and enter this function again; the
        // blocker holds that signal until the return.
        const QSignalBlocker quiet(MapControl);
        MapControl->setCurrentIndex(0);
        showHint("Hint", "You must be in Plan View to\nchange the current display.\n", 1006);
        return;
    }
    enableFeatureMenu(false);
    enableSpriteMenu(false);
    // The flags still name the old page here, so the view has to be stored before they are
    // cleared; showMapPage then sets the flag of the new page.
    if (shell.mapPageShown)
        storeView(kMapView, 0);
    else if (shell.spritePageShown)
        storeView(kHmiView, 0);
    shell.mapPageShown = shell.spritePageShown = 0;
    showMapPage(toLatin1(MapControl->tabText(MapControl->currentIndex())).constData());
    pageFocus = kMapView;
    if (currentScenario)
        tellDrawPlugins();
    // Sits directly on top of the horizontal scroll bar: with the bar at y 600 and tabs 24 high it
    // moves to 576.
    ViewTab->move(0, sb_MapH->y() - ViewTab->height());
    shell.mapRefitPending = 1;
}

// Sets up the panels, tool bar and selection for the page with this caption. A caption found in
// neither the welcome test nor the table changes nothing.
void TMainApp::showMapPage(const char* page)
{
    if (std::strcmp(page, shell.caption(MainShell::kWelcome)) == 0) {
        showPanelsOf(false, false, false, false);
        showToolBar(15, nullptr);
        std::string address = shell.welcome.helpIndex;
        // The web site takes precedence. Otherwise an update file in the install directory selects
        // the release notes, and removing it makes them appear once; while showWebPage is set the
        // file is not looked at and stays for a later visit.
        if (showWebPage) {
            address = shell.welcome.webSite;
        } else if (const std::string update = installFile("/update"); fileExists(update.c_str())) {
            std::remove(update.c_str());
            address = shell.welcome.releaseNotes;
        }
        Welcome->setSource(QUrl(fromLatin1(address.c_str())));
        return;
    }
    const MapPage* shown = nullptr;
    for (const MapPage& entry : kMapPages)
        if (std::strcmp(page, shell.caption(entry.page)) == 0)
            shown = &entry;
    if (!shown)
        return;
    const bool terrain = shown->page == MainShell::kTerrain;
    const bool hmi = shown->page == MainShell::kHmi;
    showPanelsOf(true, terrain || hmi, hmi, true);
    // Must come before the switch below: it enables every button of the bar, and the mesh page
    // then turns its cell tools off again.
    showToolBar(kMapView, this->*shown->bar);
    if (terrain || hmi) {
        fillModeTabs(page);
        fillViewTabs(page);
    }
    (hmi ? shell.spritePageShown : shell.mapPageShown) = 1;
    ScnRep* scenario = currentScenario;
    // Panels, bar and tabs are set up without a scenario too; what follows needs one.
    if (!scenario)
        return;
    scenario->setMapFocus(shown->focus);
    unselect(scenario, shown->unselect);
    currentMesh = nullptr;
    currentWind = nullptr;
    currentRoad = nullptr;
    switch (shown->page) {
    case MainShell::kFeatures:
        enableFeatureMenu(true);
        break;
    case MainShell::kMeshes:
        enableCellTools(0);
        break;
    case MainShell::kRNav:
        tellDrawPlugins();
        scenario->reproject(kRecompute);
        break;
    case MainShell::kHmi:
        scenario->reproject(kRecompute);
        clearCurrentLists();
        currentEntity = nullptr;
        enableSpriteMenu(true);
        break;
    default:
        break;
    }
    // Comes last, after the tabs are filled and the page's own reprojection is done, since the
    // view is looked up by the current mode tab.
    recallView(hmi ? kHmiView : kMapView, ModeTab->currentIndex());
}

// Brings the diagram pane in line with its current tab. It does not use its argument, so GoBack
// can call it with null.
void TMainApp::onDiagChange(QObject*)
{
    if (isBehaviorDiagram()) {
        clearCurrentLists();
        showToolBar(13, TB_Ent);
        // showToolBar has just enabled the whole bar, so the point tools are switched afterwards;
        // they are found by their shared captions.
        const int points = !DiagFocusOnModels();
        enableToolButton(TB_Ent, "sl_epoint", points);
        enableToolButton(TB_Ent, "sl_xpoint", points);
        removeDiagramTab(shell.caption(MainShell::kDiagram));
        setControlEnabled("sl_group", true);
        sendSelection(currentEntity, 69, nullptr);
    }
    // The log starts hidden and the scroll bars enabled, so only the log tab has to set them
    // differently.
    TextLog->hide();
    TextLog->lower();
    sb_DiagH->setEnabled(true);
    sb_DiagV->setEnabled(true);
    if (diagramShows(kDescriptionTab)) {
        TB_Log->setEnabled(false);
    } else if (diagramShows(kScenarioLogTab)) {
        TB_Log->setEnabled(true);
        TextLog->show();
        TextLog->raise();
        sb_DiagH->setEnabled(false);
        sb_DiagV->setEnabled(false);
    } else if (DiagFocusOnSOM() || DiagFocusOnOMT()) {
        if (DiagFocusOnSOM())
            showSomDiagram();
        else
            showOmtPages();
    } else if (DiagFocusOnMSG() || DiagFocusOnDEF()) {
        TB_Stn->setEnabled(DiagFocusOnMSG());
        if (DiagFocusOnMSG())
            showNetworkTab(125);
        else
            showStanagDefinitions();
    }
    if (simulationActive()) {
        if (currentEntity) {
            currentEntity->fade();
            // The page shown shows the run at once.
            markRun(*currentEntity);
        } else
            sendSelection(nullptr, -1, nullptr);
    }
    pageFocus = 13;
    showCurrentObject();
}

// Switches the terrain between its views or selects an HMI panel. Setting allowChange to false
// tells the caller to refuse the new tab; those paths return before refreshAll.
void TMainApp::ModeTabChange(QObject*, int newTab, bool& allowChange)
{
    ScnRep* scenario = currentScenario;
    // Filling the tabs can raise changes of its own, which must not be taken for a choice of the
    // user.
    if (!scenario || modeTabsFilling)
        return;
    tellDrawPlugins();
    // Done before viewMode changes, while the view being left is still the current one.
    storeView(kMapView, 0);
    TerrainRep* terrain = scenario->terrain.get();
    if (MapFocusOnTerrain() && terrain) {
        const bool planView = newTab == 0;
        sb_MapH->setEnabled(planView);
        sb_MapV->setEnabled(planView);
        terrain->globe = newTab == 2;
        // The editor plug-in gives the window back.
        if (mainDraw.viewMode == 3 && newTab != 3)
            mainDraw.gl().makeCurrent(mainDraw.hdc, mainDraw.hglrc);
        switch (newTab) {
        case 0:
            mainDraw.viewMode = 0;
            recallView(kMapView, 0);
            break;
        case 1:
            mainDraw.switchTo3D();
            resetMapCamera(mainDraw, *terrain);
            break;
        case 2:
            // The globe is built on first use. If the user declines, the globe flag set above is
            // taken back and viewMode has not been touched yet.
            if (!terrain->hasGlobe) {
                if (TQuestionDlg::AskQuestion("Earth Globe", "Build Earth Globe", nullptr) != 1) {
                    allowChange = false;
                    terrain->globe = 0;
                    sb_MapH->setEnabled(true);
                    sb_MapV->setEnabled(true);
                    return;
                }
                terrain->buildGlobe();
            }
            mainDraw.switchToGlobe();
            // With no stored globe view to recall, the camera starts from its default position.
            if (!recallView(kMapView, 2))
                resetMapCamera(mainDraw, *terrain);
            if (!terrain->globeTextured)
                terrain->loadGlobeTexture();
            scenario->reproject(kAllKinds);
            mainDraw.turnAzimuth(kGlobePan);
            mainDraw.turnElevation(kGlobePan);
            break;
        case 3: {
            const Plugin& plugins = database().plugins;
            if (!plugins.bound(Plugin::kEditor3D)) {
                TWarningDlg::ShowWarning("Warning", "Editor3D plugin not set in Database!", 1);
                allowChange = false;
                sb_MapH->setEnabled(true);
                sb_MapV->setEnabled(true);
                return;
            }
            mainDraw.viewMode = 3;
            mainDraw.updateCamera();
            // Lets go of the drawing context before the plug-in takes over the window; leaving
            // view mode 3 makes it current again.
            mainDraw.gl().makeCurrent(nullptr, nullptr);
            showSplashInfo("Loading OSG Database...", "");
            // A negative result leads to a second load call, with a waiting note around it unless
            // the program is starting up.
            if (plugins.call(Plugin::kEditor3D, &mainDraw, scenario, kLoad3D) < 0) {
                if (!startingUp)
                    TInformDlg::ShowNote("Editor3D", "Loading 3D Database.\nPlease wait...");
                plugins.call(Plugin::kEditor3D, &mainDraw, scenario, kLoad3D);
                if (!startingUp)
                    TInformDlg::autoClose(3);
            }
            plugins.call(Plugin::kEditor3D, &mainDraw, scenario, kShow3D);
            recallView(kMapView, 3);
            break;
        }
        default:
            break;
        }
        scenario->reproject(kRecompute);
        mainDraw.setViewport(MapArea->width(), MapArea->height());
        // Back in Plan View the scroll bars' positions are copied to the terrain, which needs a
        // further reprojection because the first one ran without them.
        if (mainDraw.viewMode == 0 && shell.run.viewRecallEnabled) {
            terrain->setScrollX(float(sb_MapH->value()));
            terrain->setScrollY(float(sb_MapV->value()));
            scenario->reproject(kRecompute);
        }
    } else if (MapFocusOnSprites()) {
        // With fewer than two tabs there is no other panel to change to.
        if (ModeTab->count() < 2) {
            allowChange = false;
            return;
        }
        database().hmi.selectPanelTab(newTab < 0 ? 0 : newTab);
        fillModeTabs(shell.caption(MainShell::kHmi));
    }
    refreshAll();
}

void TMainApp::ViewTabChange(QObject*, int newTab, bool& allowChange)
{
    if (viewTabsFilling)
        return;
    // The last tab is the plus tab: with 4 tabs that is index 3. It never becomes the current tab
    // itself, so the change is refused even when a window is added.
    const bool plus = newTab == ViewTab->count() - 1;
    if (plus)
        allowChange = false;
    if (MapFocusOnSprites()) {
        // "+" adds a window, which the tabs rebuilt then show.
        database().hmi.selectWindowTab(newTab);
        fillViewTabs(shell.caption(MainShell::kHmi));
    } else if (plus) {
        return;
    }
    refreshAll();
}

void TMainApp::TabEnvChange(QObject*, int newTab, bool&)
{
    // Page 0 shows the design tree and page 1 the runtime tree.
    DesignEnv->setVisible(newTab == 0);
    RuntimeEnv->setVisible(newTab == 1);
    designTree->runtimeTreeHeld = false;
    if (newTab != 1)
        return;
    // An empty tree has no first item; the selection is then just cleared.
    QTreeWidgetItem* primary = RuntimeEnv->topLevelItemCount() ? RuntimeEnv->topLevelItem(0) : nullptr;
    RuntimeEnv->clearSelection();
    if (primary)
        primary->setSelected(true);
}

int TMainApp::canGoBack() const
{
    // The state of the sl_back button is the record of whether there is a place to return to.
    const auto* back = findChild<QToolButton*>(QStringLiteral("sl_back"));
    return currentScenario && back && back->isEnabled();
}

// Outside a simulation it returns to a tree node; during one it restores the remembered entity and
// attachment and rebuilds the diagram for them.
void TMainApp::GoBack()
{
    if (!canGoBack())
        return;
    if (!simulationActive()) {
        // An item taken out of its tree has no tree widget and is passed over.
        if (backNode && backNode->treeWidget()) {
            backNode->treeWidget()->setCurrentItem(backNode);
            sel_environment();
        }
        return;
    }
    currentEntity = backEntity;
    currentAttachment = backAttachment;
    currentScenario->unselectAll(kAllKinds);
    // The remembered kind picks the diagram page, for example 16 the knowledge page; other kinds
    // pass an empty caption.
    const char* page = backKind == 15   ? shell.caption(MainShell::kLogics)
                       : backKind == 16 ? shell.caption(MainShell::kKnowledge)
                       : backKind == 39 ? shell.caption(MainShell::kModels)
                                        : "";
    showEntity(page);
    onDiagChange(nullptr);
    if (backAttachment)
        backAttachment->select(1);
    // Going back is a single step, so the command is turned off until something enables it again.
    setControlEnabled("sl_back", false);
    showCurrentObject();
}

// Fits the drawing to the size of the map area. With a scenario that has no terrain, neither
// branch applies and only the pending flags and the closing call remain.
void TMainApp::refitMap()
{
    if (TerrainRep* terrain = currentScenario ? currentScenario->terrain.get() : nullptr) {
        terrain->setSize(MapArea->width(), MapArea->height());
        mainDraw.setViewport(MapArea->width(), MapArea->height());
    } else if (!currentScenario) {
        followMapSize();
    }
    shell.mapRefitPending = shell.resizePending = 0;
    bool handled = false;
    FormMouseWheel(nullptr, 0, 0, QPoint(), handled);
}
