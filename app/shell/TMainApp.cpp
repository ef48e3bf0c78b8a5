/*
 * Builds the main window and joins its controls to the shell, the database and the runtime link.
 * The constructor makes menus, run controls and panes first, then the timers and dialogs, and last
 * the shortcuts and the map tile callbacks, since later steps look up or use what earlier ones
 * made. Afterwards timers, Qt events and commands given by name drive it. Both ways of quitting
 * ask through confirmQuit and then run OnClose, which sets windowClosing before the stores are
 * cleared; other handlers test that flag.
 */
#include "app/shell/TMainApp.h"

#include "app/shell/ButtonIcons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QKeySequence>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>
#include <string>

#include "app/shell/StartupOptions.h"
#include "app/TProgressDlg.h"
#include "app/shell/TSplashForm.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/FoundWindows.h"
#include "database/Repository.h"
#include "database/Undelete.h"
#include "editors/behaviour/forms/BehaviourDialogs.h"
#include "editors/terrain/forms/TArcinfoProp.h"
#include "editors/terrain/forms/TNavChartProp.h"
#include "editors/terrain/forms/TSvgMapProp.h"
#include "editors/terrain/forms/TElevProp.h"
#include "editors/terrain/forms/TWireFrameProp.h"
#include "editors/terrain/forms/TMeshProp.h"
#include "editors/terrain/forms/TRdPointProp.h"
#include "hla/federation/forms/TFedItemProp.h"
#include "hla/federation/forms/TFedProp.h"
#include "hla/federation/forms/TFedSettingProp.h"
#include "hla/federation/forms/THlaProp.h"
#include "hla/som/forms/TOmtObjProp.h"
#include "hla/som/forms/TOmtProp.h"
#include "interop/cigi/forms/TCigiProp.h"
#include "interop/dis/forms/TDisProp.h"
#include "interop/lan/forms/TLanProp.h"
#include "interop/stanag4586/forms/TStn4586Prop.h"
#include "interop/stanag4586/forms/TStnDefProp.h"
#include "interop/lan/forms/TSocketProp.h"
#include "editors/terrain/forms/TRdStripProp.h"
#include "editors/terrain/forms/TRoadNetProp.h"
#include "editors/terrain/forms/TRoadProp.h"
#include "viewers/forms/ViewerDialogs.h"
#include "workspace/forms/TUTextProp.h"
#include "launch/DiagramOffset.h"
#include "launch/LinkBytes.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/forms/TWarnBox.h"
#include "model/scenario/forms/PlanDialogs.h"
#include "model/scenario/forms/TBatchProp.h"
#include "model/scenario/forms/TExpStkScn.h"
#include "model/scenario/forms/TImpStkScn.h"
#include "navigation/flightplan/forms/TFPlanProp.h"
#include "navigation/flightplan/forms/TFPlanRtProp.h"
#include "navigation/orbit/forms/TOrbitProp.h"
#include "navigation/rnav/forms/TRNavFiltersProp.h"
#include "plugins/forms/TExtraConfig.h"
#include "plugins/forms/TPlugProp.h"
#include "plugins/forms/TValidProp.h"
#include "navigation/flightplan/forms/TBulkImport.h"
#include "navigation/rnav/forms/TRNavItemList.h"
#include "navigation/rnav/forms/TRNavProp.h"
#include "navigation/rnav/forms/TRNavSettingsProp.h"
#include "navigation/orbit/forms/TSpaceDbProp.h"
#include "model/scenario/forms/TWindProp.h"
#include "map/MapPaint.h"
#include "map/TileClient.h"
#include "map/WebMapTiles.h"
#include "map/forms/MapArea.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "viewers/forms/THmiProp.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kDiagScrollStep = 10;
constexpr int kReproject = 1117;

// A web map tile came in on the downloads' thread: the map is redrawn on the main thread, which
// takes the tile from the cache.
void tileArrived()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            // Tested when the queued call runs, not when it is posted: the window or the scenario
            // may have gone in between.
            if (MainApp && currentScenario) {
                currentScenario->reproject(kReproject);
                MainApp->repaintAll();
            }
        },
        Qt::QueuedConnection);
}

// What the main window tells a frame of the map pane.
MapFrame mapFrameOf(TMainApp& app)
{
    MainShell& shell = app.shell;
    MapFrame frame;
    frame.busy = shell.beatBusy || shell.cursorResetPending;
    frame.welcomeShown = app.MapFocusOnWelcome();
    frame.mapShowsScenario = shell.mapPageShown;
    frame.mapShowsSprites = shell.spritePageShown;
    frame.working = shell.working;
    frame.symbolSize = shell.symbolSize;
    frame.spriteZoom = shell.spriteZoom;
    // The status line follows the run while a simulation is active and the map otherwise.
    frame.statusLine = simulationActive() ? shell.runStatusText() : shell.mapStatusText();
    frame.paneWidth = app.MapArea->width();
    frame.paneHeight = app.MapArea->height();
    return frame;
}

// Returns the widget with its own type, so creation and naming fit in one expression. The object
// names matter: setControlEnabled, setControlText and the like find controls by them.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(fromLatin1(name));
    return widget;
}

// The name serves both as object name and as key of the icon. The button starts disabled, so a
// caller that needs it at once must enable it, as buildRunControls does for sl_launch.
QToolButton* runButton(QWidget* parent, const char* name, const char* text, bool checkable = false)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(fromLatin1(text));
    button->setIcon(buttonIcon(name));
    button->setCheckable(checkable);
    button->setEnabled(false);
    return button;
}

QWidget* filledArea(QWidget* parent, const char* name, const QColor& colour)
{
    auto* area = named(new QWidget(parent), name);
    // A plain child widget doesn't paint its background by itself; without this the palette colour
    // set below would not show.
    area->setAutoFillBackground(true);
    QPalette colours = area->palette();
    colours.setColor(QPalette::Window, colour);
    area->setPalette(colours);
    area->setMinimumSize(100, 100);
    return area;
}

// A pane with its area, a horizontal scroll bar below and a vertical one at its right.
QWidget* scrolledPane(QWidget* parent, QWidget* area, QScrollBar* horizontal, QScrollBar* vertical)
{
    auto* pane = new QWidget(parent);
    auto* grid = new QGridLayout(pane);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(area, 0, 0);
    grid->addWidget(vertical, 0, 1);
    grid->addWidget(horizontal, 1, 0);
    return pane;
}

// True while the runtime reports itself running or paused. Without a block the view has size 0,
// and the test of rtcBlock in the result keeps the answer false whatever state was read.
bool simulationRuns()
{
    const LinkBytes block{rtcBlock, rtcBlock ? rtc::kSize : 0};
    const int state = block.int32(rtc::kState);
    return rtcBlock && (state == rtc::kRunning || state == rtc::kPaused);
}

} // namespace

// The slot for the code editor that has the focus. TExtendEdit receives its address in the
// constructor, and the destructor of TMainApp takes it back.
TExtendEdit* focusedCodeEditor = nullptr;

// The order of the steps matters: the global MainApp is set before the menus and dialogs are
// built, so code they call can reach the window, and the panes exist before the connections to
// their parts.
TMainApp::TMainApp(const StartupOptions& options, Preferences& preferences, BeatLink link)
    : shell(options, preferences, std::move(link)), options_(options), preferences_(preferences)
{
    setObjectName(QStringLiteral("MainApp"));
    setWindowTitle(QStringLiteral("Brindlex"));
    MainApp = this;
    useIconTheme();
    buildMenus();
    auto* controlBar = named(new QToolBar(this), "ControlBar");
    controlBar->addWidget(buildRunControls());
    addToolBar(controlBar);

    setCentralWidget(buildPanes());
    // Without a window manager the window is never activated: the pane is there from the start.
    WarnBox::init(warnBox);
    initWorkspace();
    connectBuildCommands();
    resize(1024, 700);

    // Intervals are in milliseconds. The map beat and the autosave run from the start; the other
    // timers are just prepared here and wait for a start, which for startupTimer comes in
    // OnActivate.
    makeTimer(mapBeat, "mapBeat", 1000, true);
    makeTimer(autoSave, "autoSave", 10000, true);
    makeTimer(sbBeat, "sbBeat", 3000, false);
    makeTimer(autoHint, "autoHint", 2000, false);
    makeTimer(WheelTimer, "WheelTimer", 1000, false);
    makeTimer(startupTimer, "startupTimer", 5000, false);
    connect(&mapBeat, &QTimer::timeout, this, &TMainApp::mapBeatTimer);
    connect(&autoSave, &QTimer::timeout, this, &TMainApp::autoSaveTimer);
    connect(&startupTimer, &QTimer::timeout, this, &TMainApp::startupTimerTimer);

    simMsgCount = 0;
    TExtendEdit::initExtendEdit(&shell.codeInsight(), &preferences_, &focusedCodeEditor);
    addBehaviourDialogs();
    addWindowForms();
    addLoggerForms();
    addTextNoteDialog();
    addDisDialog();
    addSocketDialog();
    addLanDialog();
    addCigiDialogs(this);
    addStanagDialogs(this);
    addStanagDefDialogs(this);
    addHlaDialog();
    addFedItemDialog();
    addFedItemCodeDialog();
    addOmtItemDialogs(this);
    addOmtToolDialogs(this);
    addBatchDialog();
    addOrbitDialog();
    addFlightPlanDialog(this);
    addFlightPlanRuntimeDialog();
    addRNavSettingsDialog(this);
    addRNavPropDialog(this);
    addRNavFiltersDialog(this);
    addSpaceDbDialog(this);
    addRNavItemList(this);
    addBulkImportWindow(this);
    addFedRuntimeForms(this);
    addWindDialogs(this);
    addMeshDialog(this);
    addRoadNetDialog(this);
    addRoadDialog();
    addRoadPointDialog(this);
    addRoadStripDialog(this);
    addElevDialogs(this);
    addWireFrameDialog(this);
    addArcInfoDialogs(this);
    addNavChartDialog(this);
    addSvgMapDialogs(this);
    addPlanDialogs(this);
    addViewerDialogs(this);
    addExpStkScnDialog(this);
    addImpStkScnDialog(this);
    addHmiDialogs(this);
    addPluginEditor(this);
    addValidationDialog(this);
    addAddOnConfigDialog(this);
    addMapWindows();
    addFoundWindows();
    initRuntimeLink();
    mainDraw.setContextPointers(&currentTool, &keyFlags, &mouseRecord, &mapPick, &bandRect, &zoomRect, rtcBlock,
                                guiLog);
    mainDraw.setOptionPointers(&preferences_, &database().options);
    // mainDraw now leads back to this window, so the destructor has to call releaseContext before
    // the members go.
    mainDraw.hostPointer = this;
    buildDatabaseCommands();
    buildSelectionLabels();
    connectTreeCommands();
    connectKeysAndWheel();
    connectRepositoryCommands();
    addShellForms();
    connectRuntimeCommands();
    setStandardShortcuts();
    new ProgressDialogWindow(this);
    WebMapTiles::setDownload(&fetchTile);
    // Registered at the very end, so a tile that arrives finds a window that is fully built. The
    // destructor takes the callback back.
    WebMapTiles::setArrival(&tileArrived);
}

// Uses the platform's own key for each action. The lookups go by object name, so this must run
// after the menus and the selection tools are built; a name that isn't found is passed over.
void TMainApp::setStandardShortcuts()
{
    const struct {
        const char* action;
        QKeySequence::StandardKey key;
    } shortcuts[] = {
        {"MM_NewDb", QKeySequence::New}, {"MM_OpenDb", QKeySequence::Open}, {"MM_SaveDb", QKeySequence::Save},
        {"MM_Exit", QKeySequence::Quit},
    };
    for (const auto& shortcut : shortcuts)
        if (auto* action = findChild<QAction*>(fromLatin1(shortcut.action)))
            action->setShortcut(shortcut.key);
    if (auto* find = findChild<QToolButton*>(QStringLiteral("sl_find")))
        find->setShortcut(QKeySequence::Find);
}

TMainApp::~TMainApp()
{
    // The global is cleared only if it still points here, so a window made later keeps its place.
    if (MainApp == this)
        MainApp = nullptr;
    // The callback goes before the fetches are stopped, so that a download ending meanwhile finds
    // nobody to tell.
    WebMapTiles::setArrival(nullptr);
    WebMapTiles::stopFetches();
    // The openers of the find window's results call this window.
    foundWindows().clear();
    // The code engine and the editor slot go with the window's members, before its dialogs: the
    // editors of those dialogs can no longer clear the slot, so it is cleared here.
    focusedCodeEditor = nullptr;
    TExtendEdit::initExtendEdit(nullptr, nullptr, nullptr);
    mainDraw.releaseContext();
    // Qt keeps override cursors on a stack for the whole application. Each one this window pushed
    // is popped here, or the wait cursor would outlive the window.
    while (waitCursors_-- > 0)
        QApplication::restoreOverrideCursor();
}

void TMainApp::makeTimer(QTimer& timer, const char* name, int interval, bool on)
{
    // The timers are members, and the parent is set so that findChild can reach them by name.
    // There is no double deletion: members are destroyed before the QObject base, and a dying
    // child leaves its parent's list.
    timer.setParent(this);
    timer.setObjectName(fromLatin1(name));
    timer.setInterval(interval);
    if (on)
        timer.start();
}

QWidget* TMainApp::buildRunControls()
{
    auto* bar = named(new QWidget(this), "ControlToolBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    sl_start = runButton(bar, "sl_start", "Start", true);
    sl_pause = runButton(bar, "sl_pause", "Pause", true);
    sl_stop = runButton(bar, "sl_stop", "Stop", true);
    auto* timeJump = named(new QLineEdit(QStringLiteral("00:00:00"), bar), "tf_timeJump");
    timeJump->setFixedWidth(70);
    sl_maxSpeed = runButton(bar, "sl_maxSpeed", "Max", true);
    sl_simSpeed = named(new QSlider(Qt::Horizontal, bar), "sl_simSpeed");
    sl_simSpeed->setRange(-3, 10);
    // The range and the value are set before valueChanged is connected below, so building the
    // slider doesn't call the shell.
    sl_simSpeed->setValue(0);
    sl_simSpeed->setFixedWidth(140);
    sl_simSpeed->setEnabled(false);
    sl_normSpeed = runButton(bar, "sl_normSpeed", "1:1");
    sl_launch = runButton(bar, "sl_launch", "Launch", true);
    // Launch is the one run control enabled from the start; the other buttons made here and the
    // speed slider begin disabled.
    sl_launch->setEnabled(true);
    // This list, not the order of creation, sets the order from left to right. The casts give its
    // entries one common type, which the braces need.
    for (QWidget* control : {static_cast<QWidget*>(sl_launch), static_cast<QWidget*>(sl_start),
                             static_cast<QWidget*>(sl_pause), static_cast<QWidget*>(sl_stop),
                             static_cast<QWidget*>(sl_simSpeed), static_cast<QWidget*>(sl_normSpeed),
                             static_cast<QWidget*>(timeJump), static_cast<QWidget*>(sl_maxSpeed)})
        row->addWidget(control);
    connect(sl_simSpeed, &QSlider::valueChanged, this, [this](int position) { shell.sl_simSpeedChange(position); });
    connect(sl_normSpeed, &QToolButton::clicked, this, [this] { shell.sl_normSpeedClick(); });
    connectRunButtons();
    return bar;
}

QWidget* TMainApp::buildDiagramPane()
{
    DrawArea = filledArea(this, "DrawArea", QColor(0xEE, 0xEE, 0xEE));
    sb_DiagH = named(new QScrollBar(Qt::Horizontal, this), "sb_DiagH");
    sb_DiagV = named(new QScrollBar(Qt::Vertical, this), "sb_DiagV");
    // The range reaches both ways from 0, the centred position; one step is kDiagScrollStep units,
    // so the diagram can shift by up to 1000 units either way.
    for (QScrollBar* bar : {sb_DiagH, sb_DiagV})
        bar->setRange(-100, 100);
    connect(sb_DiagH, &QScrollBar::valueChanged, this, &TMainApp::HDiagScrollChange);
    connect(sb_DiagV, &QScrollBar::valueChanged, this, &TMainApp::VDiagScrollChange);
    return scrolledPane(this, DrawArea, sb_DiagH, sb_DiagV);
}

QWidget* TMainApp::buildMapPane()
{
    // Without OpenGL (the offscreen platform) the pane draws nothing.
    QWidget* map = ::MapArea::create(&mainDraw, this, [this] { paintMapFrame(mainDraw, mapFrameOf(*this)); });
    if (map) {
        named(map, "MapArea");
        map->setMinimumSize(100, 100);
    }
    MapArea = map ? map : filledArea(this, "MapArea", QColor(0x1E, 0x32, 0x50));
    sb_MapH = named(new QScrollBar(Qt::Horizontal, this), "sb_MapH");
    sb_MapV = named(new QScrollBar(Qt::Vertical, this), "sb_MapV");
    for (QScrollBar* bar : {sb_MapH, sb_MapV})
        bar->setRange(-100, 100);
    return scrolledPane(this, MapArea, sb_MapH, sb_MapV);
}

void TMainApp::mapBeatTimer()
{
    shell.mapBeatTimer(true);
    // The opened database has been handled: rebuilds fill the Distribution branch again.
    designTree->dbJustOpened = 0;
}

// Saves a modified database through the same handler as the user's own save. A read-only session
// is left alone, and so is a simulation that is running or paused; the change then stays marked as
// modified and a later tick can save it.
void TMainApp::autoSaveTimer()
{
    // A foreign database is written only through save-as, which the user asks for; one that
    // cannot be written now waits for the user's own save, which says why.
    if (database().modified && !options_.readOnly && !simulationRuns() && !foreignDatabase_
        && !database().saveRefusal())
        sl_savedbClick();
}

void TMainApp::startupTimerTimer()
{
    // Messages and the version notice wait until the start-up has finished; a tick that comes too
    // early does nothing.
    if (startingUp)
        return;
    showPendingMessages();
    shell.showVersionNotice();
}

// Notes a command that found no handler. runCommand ends here, with a null sender, when none of
// its names and command groups matches.
void TMainApp::recordCall(const char* handler, QObject* sender)
{
    notBuiltCalls.push_back({handler, sender});
}

// Asks about the database first and the repository second, and returns false as soon as quitting
// is called off. An answer of -1 cancels, 1 saves, and another answer goes on without saving.
// Nothing is cleared here, so the caller can still stay open.
bool TMainApp::confirmQuit()
{
    const struct {
        // A reference rather than a copy: the repository's flag is read when its turn comes, after
        // the database may have been saved.
        int32_t& modified;
        const char* question;
        bool (TMainApp::*save)();
    } stores[] = {
        {database().modified, "Database is modified.\nDo you want to save it", &TMainApp::sl_savedbClick},
        {repository().modified, "Repository is modified.\nDo you want to save it", &TMainApp::sl_saverpClick},
    };
    for (const auto& store : stores) {
        if (!store.modified)
            continue;
        const int answer = TQuestionDlg::AskQuestion("Quit Brindlex?", store.question, nullptr);
        if (answer == -1)
            return false;
        // A save that fails keeps the window open with the save's own message.
        if (answer == 1 && !(this->*store.save)())
            return false;
    }
    return true;
}

// The question must come before OnClose, which empties the database and the repository and can't
// be undone.
void TMainApp::MM_ExitClick(QObject* sender)
{
    if (!confirmQuit())
        return;
    OnClose(sender);
    QCoreApplication::quit();
}

// Shuts the session down without asking. The simulation is stopped while its data still exist,
// then the recent list is saved, and only then are the stores emptied. runBrindlex also calls this
// when the loop ended without a close, and tests windowClosing so that it doesn't run twice.
void TMainApp::OnClose(QObject* sender)
{
    sl_stopClick(sender);
    // A slave or read-only session stops its run above but does not tell the simulation to quit.
    if (!database().options.slave && !options_.readOnly)
        quitSimulation();
    if (!options_.readOnly)
        preferences_.saveRecent();
    // Set before the clearing below, so that relayoutDiagram and FullResize turn back instead of
    // working on emptied data.
    windowClosing = 1;
    undeleteObj.clear();
    database().clear();
    repository().clear();
    strFreeAll();
    hook_ = focus_ = handle_ = QPixmap();
}

void TMainApp::closeEvent(QCloseEvent* event)
{
    // OnClose has already run, for instance through the Exit command, so a further close event is
    // accepted without a second question or a second shutdown.
    if (windowClosing) {
        event->accept();
        return;
    }
    if (!confirmQuit()) {
        event->ignore();
        return;
    }
    OnClose(this);
    event->accept();
    QCoreApplication::quit();
}

void TMainApp::changeEvent(QEvent* event)
{
    // Qt sends this event both when the window gains and when it loses activation; isActiveWindow
    // picks out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        OnActivate();
    QMainWindow::changeEvent(event);
}

void TMainApp::OnActivate()
{
    // A running timer is left alone, because a new start would put its timeout off by another five
    // seconds at each activation.
    if (!startupTimer.isActive())
        startupTimer.start();
    if (startingUp)
        readBitmaps();
}

void TMainApp::readBitmaps()
{
    if (bitmapsRead_)
        return;
    // Set before loading, so the files are tried once even if one is missing; a pixmap that fails
    // to load stays null.
    bitmapsRead_ = true;
    const std::string resources = std::string(getDataDir()) + "/Resource/";
    hook_.load(fromLatin1((resources + "hook.bmp").c_str()));
    focus_.load(fromLatin1((resources + "focus.bmp").c_str()));
    handle_.load(fromLatin1((resources + "handle.bmp").c_str()));
}

void TMainApp::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FullResize();
}

// Leaves just two marks for later work, so a burst of resize events while the user drags the
// border stays cheap. Once the window is closing nothing is marked.
void TMainApp::FullResize()
{
    if (!windowClosing)
        shell.resizePending = terrainFitPending = 1;
}

// The window and its shell each hold a pointer to the splash, so they must be set together here
// and cleared together in releaseSplash.
void TMainApp::setSplash(TSplashForm* form)
{
    splash_ = form;
    shell.splash = form;
}

void TMainApp::bt_CenterAllClick()
{
    sb_DiagH->setValue(0);
    sb_DiagV->setValue(0);
    // The offsets are reset by hand as well, since a scroll bar already at 0 sends no valueChanged
    // and its handler then doesn't run.
    diagOffsetX = diagOffsetY = diagViewA = diagViewB = 0.0f;
    diagViewValue = 0;
    setDiagOffset(0, 0);
    diagramZoom = 1.0f;
    // The views are laid out after offset and zoom have their new values; the refresh then shows
    // that layout.
    database().layoutViews();
    refreshAll();
}

void TMainApp::HDiagScrollChange()
{
    // The sign is turned round because moving the bar to the right shifts the content to the left:
    // a bar at 5 gives an offset of -50.
    diagOffsetX = float(-kDiagScrollStep * sb_DiagH->value());
    setDiagOffset(diagOffsetX, diagOffsetY);
    database().layoutViews();
    DrawArea->update();
}

void TMainApp::VDiagScrollChange()
{
    diagOffsetY = float(-kDiagScrollStep * sb_DiagV->value());
    // setDiagOffset takes both axes, so the horizontal offset is passed along unchanged.
    setDiagOffset(diagOffsetX, diagOffsetY);
    database().layoutViews();
    DrawArea->update();
}

// The scroll bars go back to 0 in any case; the rest needs the map page and a terrain. Shift and
// zoom are reset before reproject, so that the projection and the camera start from the new
// values.
void TMainApp::unzoomMap()
{
    sb_MapV->setValue(0);
    sb_MapH->setValue(0);
    ScnRep* scenario = currentScenario;
    // A non-null terrain implies a non-null scenario, so the one test below covers both.
    TerrainRep* terrain = scenario ? scenario->terrain.get() : nullptr;
    if (!shell.mapPageShown || !terrain)
        return;
    terrain->shiftX = terrain->shiftY = 0.0f;
    terrain->setZoom(1.0f);
    scenario->reproject(kReproject);
    resetMapCamera(mainDraw, *terrain);
    terrain->scrollX = terrain->scrollY = 0.0f;
    followMapSize();
}

void TMainApp::followMapSize()
{
    database().updateMap(MapArea->width(), MapArea->height());
}

void TMainApp::paintMap()
{
    // update() queues a repaint for the event loop, and Qt merges several requests into one paint.
    MapArea->update();
}

void TMainApp::showSplashInfo(const char* text, const char* prefix)
{
    if (splash_)
        splash_->showInfo(text, prefix);
}

void TMainApp::setMapBeat(int interval, bool on)
{
    // The interval is set even when the beat is switched off, so a later start uses it. Switching
    // on a beat that already runs restarts its count.
    mapBeat.setInterval(interval);
    if (on)
        mapBeat.start();
    else
        mapBeat.stop();
}

void TMainApp::showWindow(int mode)
{
    if (mode == kHidden)
        hide();
    else if (mode == kMaximised)
        showFillingScreen();
    else
        show();
}

void TMainApp::showFillingScreen()
{
    // The geometry is set first so that the window covers the available area even where no window
    // manager carries out the maximising. A window already maximised keeps its geometry.
    if (!isMaximized())
        if (QScreen* shown = screen())
            setGeometry(shown->availableGeometry());
    showMaximized();
}

// Calls may nest, since Qt stacks override cursors: two calls with true and one with false leave
// one wait cursor in place. A call with false and nothing counted is ignored, so a cursor set by
// other code isn't popped.
void TMainApp::setWaitCursor(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitCursors_;
    } else if (waitCursors_ > 0) {
        QApplication::restoreOverrideCursor();
        --waitCursors_;
    }
}

void TMainApp::resetCursor()
{
    // Each call lowers waitCursors_ by one, so the loop ends with this window's cursors gone and
    // those of others left.
    while (waitCursors_ > 0)
        setWaitCursor(false);
}

void TMainApp::closeSplash()
{
    if (splash_)
        splash_->close();
}

// Frees the splash and clears the three plain pointers to it. The one in ProgramForms is a
// QPointer and clears itself. Deleting null is harmless, so a second call does no damage.
void TMainApp::releaseSplash()
{
    delete splash_;
    splash_ = nullptr;
    SplashForm = nullptr;
    shell.splash = nullptr;
}

void TMainApp::setControlEnabled(const char* name, bool on)
{
    // The name may belong to a widget or to a menu action. QAction is not a QWidget, so each kind
    // needs its own cast; if neither fits, nothing happens.
    QObject* control = namedChildOf<QWidget, QAction>(name);
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setEnabled(on);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setEnabled(on);
}

void TMainApp::setControlDown(const char* name, bool on)
{
    if (auto* button = namedChild<QAbstractButton>(name))
        button->setChecked(on);
}

// Qt limits the value to the slider's range, so 12 on sl_simSpeed becomes 10. A changed value also
// emits valueChanged, which for that slider calls the shell just as a drag by the user does.
void TMainApp::setTrackPosition(const char* name, int position)
{
    if (auto* track = findChild<QAbstractSlider*>(fromLatin1(name)))
        track->setValue(position);
}

// An unknown name counts as not checked.
bool TMainApp::isMenuChecked(const char* name)
{
    auto* action = findChild<QAction*>(fromLatin1(name));
    return action && action->isChecked();
}

// Maps a handler's name to the method, for callers that know the window's commands just by name.
// Names listed here win; otherwise the command groups are tried in turn, and the first that
// returns true ends the search. A new command needs an entry here or in one of the groups, or it
// lands in recordCall.
void TMainApp::runCommand(const char* handler)
{
    // Copied into a std::string so that == below compares the text and not the pointers.
    const std::string name = handler;
    if (name == "MM_ExitClick")
        MM_ExitClick(nullptr);
    else if (name == "bt_CenterAllClick")
        bt_CenterAllClick();
    else if (name == "sl_stopClick")
        sl_stopClick(nullptr);
    else if (name == "sel_properties")
        sel_properties(nullptr);
    else if (name == "eraseSelection")
        eraseSelection();
    else if (name == "sel_del")
        sel_del(nullptr);
    else if (name == "DrawAreaDoubleClick")
        DrawAreaDoubleClick(nullptr);
    else if (name == "openBehaviorProp")
        openBehaviorProp();
    else if (name == "fillRecentMenu")
        fillRecentMenu();
    else if (name == "captionTreeNodes")
        captionTreeNodes();
    else if (name == "showCurrentObject")
        showCurrentObject();
    else if (name == "sel_group")
        sel_group(nullptr);
    else if (name == "sel_ungroup")
        sel_ungroup(nullptr);
    else if (name == "sel_selectall")
        sel_selectall(nullptr);
    else if (name == "refillDialogs")
        dialogs.refillDialogs();
    else if (name == "buildImportMenu")
        buildImportMenu();
    else if (name == "buildExportMenu")
        buildExportMenu();
    else if (runBuildCommand(name) || runPaneCommand(name) || runRunCommand(name) || runShellCommand(name, nullptr) ||
             runLoggerCommand(name) || runMenuCommand(name))
        return;
    else
        recordCall(handler, nullptr);
}

void TMainApp::setControlText(const char* name, const char* text)
{
    // The labels of the open database's and repository's folder names.
    const bool fileName = std::strcmp(name, "lb_DbSelected") == 0 || std::strcmp(name, "lb_RepActive") == 0;
    // Folder names go through their own conversion, as they needn't be Latin-1 like the other
    // texts.
    const QString value = fileName ? fromFileName(text) : fromLatin1(text);
    QObject* control = namedChildOf<QLabel, QLineEdit, QPlainTextEdit>(name);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(value);
    else if (auto* field = qobject_cast<QLineEdit*>(control))
        field->setText(value);
    else if (auto* pane = qobject_cast<QPlainTextEdit*>(control))
        pane->setPlainText(value);
}

// Loads folder/name.qss, so "skins" and "dark" give "skins/dark.qss". If the file can't be opened,
// the current look and skinInUse_ stay as they are and no change is announced.
void TMainApp::applySkin(const char* folder, const char* name)
{
    QFile sheet(fromLatin1((std::string(folder) + "/" + name + ".qss").c_str()));
    if (!sheet.open(QIODevice::ReadOnly))
        return;
    // Set on the application rather than on this window, so dialogs and message windows take the
    // same look.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    skinInUse_ = name;
    sSkinManagerAfterChange(name);
}

void TMainApp::addOutput(const char* text)
{
    // The pane is shown before the line is added, so output brings it back if the user had hidden
    // it.
    WarnBox::show();
    WarnBox::add(text);
}
