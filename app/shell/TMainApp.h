#pragma once

// The main window: the frame of the workstation. It owns the start-up sequence and the beat
// (MainShell), forwards its timers and handlers to it, and is the window that model code and
// the shell reach through MainHooks.

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/run/BuildCommands.h"
#include "app/shell/DialogRegistry.h"
#include "app/shell/MainShell.h"
#include "app/shell/MainToolBars.h"
#include "core/Array.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "editors/terrain/forms/TTLayersProp.h"
#include "editors/terrain/forms/TTerrainProp.h"
#include "launch/Snapshots.h"
#include "map/Draw.h"
#include "workspace/forms/DesignTree.h"
#include "workspace/forms/KindIcons.h"
#include "workspace/forms/RepTree.h"

struct ArcInfQuery;
class Canvas;
class ImportRecord;
struct ImportDirection;
class Importer;
class InteractionState;
struct PaneRect;
class QAction;
class QKeyEvent;
class QPaintDevice;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QScrollBar;
class QSplitter;
class QTextBrowser;
class QToolBar;
struct RuntimeMsg;
struct WPData;
class QSlider;
class QLabel;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TAboutForm;
class TCommand;
class TCompError;
class TDbProp;
class TItemList;
class TPopulateProp;
class TerrainRep;
class TPreferencesProp;
class THintDlg;
class TNameDlg;
class TSplashForm;
class TWarnBox;
class TReplayProp;
class TerrainRep;
class TExtendEdit;

// The code editor that last took the focus, which Cut, Copy and Paste act on; null when none.
extern TExtendEdit* focusedCodeEditor;

class TMainApp : public QMainWindow, public MainHooks {
    Q_OBJECT
public:
    TMainApp(const StartupOptions& options, Preferences& preferences, BeatLink link = BeatLink::live());
    ~TMainApp() override;

    // LoggerWindows.cpp: the logger's windows and the snapshots of the run.
    void refreshReplayWindow() override;
    void hideReplayWindow() override;
    void setMenuChecked(const char* name, bool on) override;
    TReplayProp* replayWindow() const { return replayProp_; }
    // The snapshots taken during the run, in the order they were taken.
    SnapshotList snapshots;

    // Timers.
    void mapBeatTimer();
    void autoSaveTimer();
    // The 5000 ms timer: its first tick after start-up shows the collected messages.
    void startupTimerTimer();

    // Quit.
    bool confirmQuit();
    void MM_ExitClick(QObject* sender);
    void OnClose(QObject* sender);

    // Window handlers.
    void OnActivate();
    void FullResize();
    void setSplash(TSplashForm* form);
    TSplashForm* splash() const { return splash_; }
    void bt_CenterAllClick();
    void HDiagScrollChange();
    void VDiagScrollChange();


    // The File commands of the database (DatabaseCommands.cpp). openDatabase and
    // saveDatabaseAs: 1 when the database was loaded, saved and reopened.
    void sel_opendb(QObject* sender);
    int openDatabase(const char* path, int askSave) override;
    void sel_reopendb(QObject* sender);
    void fillRecentMenu();
    // The environment tree's fixed nodes captioned from the named texts; both trees repainted.
    void captionTreeNodes();
    // Without a sender (auto-save, open) only the design database is written; true when it was
    // saved and nothing is left modified.
    bool sl_savedbClick(QObject* sender);
    bool sl_savedbClick() { return sl_savedbClick(nullptr); }
    void sl_saveasdbClick(QObject* sender);
    int saveDatabaseAs(const char* path);
    // Close All, New, Fix Database and Lock (DatabaseLifecycle.cpp).
    void MM_CloseClick(QObject* sender);
    void sl_newdbClick(QObject* sender);
    void MM_FixDbClick(QObject* sender);
    void btn_lockClick(QObject* sender);
    // The repository tree's kind nodes: emptied (DataModels kept) and refilled.
    void clearRepTree() { repTree->clearRepTree(); }
    void refreshRepository() { repTree->refreshRepository(); }
    // The name dialog of the creation commands, made on first use.
    TNameDlg& nameDialog();

    // Object creation (ObjectCreation.cpp): 1 created, 0 refused or cancelled; a null name asks
    // for the default name.
    int newScenario(const char* name, int useTemplate) override;
    // Type 14 entity, 60 player, 63 catalog entity; 1 also after the no-scenario error.
    int newEntity(int type, int placeFlag, int useTemplate, int atPosition, int x, int y) override;
    int newLogic(const char* name) override;
    int newKnowledge(const char* name) override;
    int newModel(const char* name) override;
    int newGraph(const char* name) override;
    int newPattern(const char* name) override;
    int newSqlDb(const char* name) override;
    // Items of the current container at (x, y) of the diagram.
    int newTask(int x, int y, const char* name) override;
    int newState(int x, int y, const char* name) override;
    int newWatcher(int x, int y, const char* name) override;
    int newAction(int x, int y, const char* name) override;
    int newChoice(int x, int y, const char* name) override;
    int newSynchro(int x, int y, const char* name) override;
    int newSplitter(int x, int y, const char* name) override;
    int newDelay(int x, int y, const char* name) override;
    int newContext(int x, int y, const char* name) override;
    int newTable(int x, int y, const char* name) override;
    int newComponent(int x, int y, const char* name) override;
    int newDataModel(int x, int y, const char* name) override;
    bool chooseLibraryEntry(int kind, CompData& chosen) override;
    // The guide opened at the topic (showDocTopic); the call is recorded.
    void showDocumentation(const char* helpId, const char* idFile, const char* guide) override;
    int newSimulink(int x, int y, const char* name);
    int newGlStudio(int x, int y, const char* name);
    int newMFile(int x, int y, const char* name);
    int newCurves(int x, int y, const char* name) override;
    int newChart(int x, int y, const char* name) override;
    int newFormation(int x, int y, const char* name) override;
    int newLink(int x, int y, const char* name) override;
    // A text note in the diagram of a logic, knowledge, model or entity.
    int newTextNote(Base* container, int x, int y) override;
    // A group of the current logic: an empty one at (x, y), or one of the selected items.
    int newGroup(int empty, int x, int y, const char* name) override;
    // A group of the selected behaviours of the entity pane shown; 1 also when none is shown.
    int newBehaviorGroup(int x, int y, const char* name) override;
    // A rule in the open context of the current knowledge; 1 also without one.
    int newRule(const char* name) override;
    // Kind 2 entry point, 3 exit point on the selected node: 1 when nothing applies, 0 after
    // adding or refusing.
    int addPoint(int kind, int);
    // Items of the shown section (SectionCreation.cpp); kind 0 object class, 1 interaction.
    int newSocket(int x, int y, const char* name) override;
    int newCigiPacket(int x, int y, const char* name) override;
    int newStanagMessage(int x, int y, const char* name) override;
    int newFedItem(int x, int y, int kind, const char* name) override;
    int newViewer(int x, int y, int viewerKind, int) override;
    int newBatch(int x, int y, const char* name) override;
    int newFlightPlan(int x, int y, int askName, const char* name) override;
    // The diagram menus' formation-slot tool and group-up command (PopupCommands.cpp).
    void setSlotTool(bool down) override;
    void groupUp() override;
    void openModalDialog(const char* className) override;
    int newOrbit(int x, int y, int fromTle, int askName, const char* name) override;
    // The flight-plan page's bulk import and the navigation database's item list of a kind.
    void bulkImportFlightPlans() override;
    void openNavItemList(int kind) override;
    void openFedItemWindow(const char* window) override;
    void convertOmtItem(OmtRep* item) override;

    // Cut, Copy and Paste (ClipboardCommands.cpp); a focused code editor takes them for its
    // text. pasteItem: 1 when the item's clone went into an owner; an undelete (mode 0) goes to
    // the diagram it was taken from.
    bool runClipboardCommand(const std::string& name, QObject* sender);
    void sl_cutClick(QObject* sender);
    void sl_copyClick(QObject* sender);
    void sl_pasteClick(QObject* sender);
    int pasteItem(CutPasteItem* item, int mode) override;
    // The clipboard emptied and filled from the selection source.
    void copySelection();

    // Run commands (RunCommands.cpp): forwarded to the shell's RunControl.
    void sl_startClick(QObject* sender);
    void sl_pauseClick(QObject* sender);
    void sl_stopClick(QObject* sender);
    // The Engine menu: Run and Pause toggle their button first.
    void MM_StartClick(QObject* sender);
    void MM_PauseClick(QObject* sender);
    void MM_StopClick(QObject* sender);
    void MM_DetachClick(QObject* sender);
    void sl_clearlogClick();
    void restartRun() override;
    void sendSelection(Base* object, int command, const char* text) override;
    void clearSelection();
    bool isControlDown(const char* name) override;
    void releaseToolButtons(const char* bar) override;
    void selectTab(const char* name, int index) override;
    void setTabText(const char* name, int index, const char* text) override;
    void enableToolBar(const char* name, int enable) override;
    void hideToolBars(int pane) override;
    void skinPopupMenus() override;
    void selectEnvNode(int kind, const char* name) override;
    void closeRuntimeDialogs() override { dialogs.closeRuntimeDialogs(); }
    // The run's hook windows (RunCommands.cpp), owned by the main window.
    Form* newEntityHookWindow() override;
    void openEntityHookWindow(Form* window, EntScnRep* entity) override;
    Form* newScenarioHookWindow(ScnRep* scenario) override;
    void openScenarioHookWindow(Form* window) override;
    void dropHookRow(Form* window, EntRep* entity) override;
    // A Qt cursor shape; another number gives the arrow.
    void setMapCursor(int shape) override;

    // Generate, Build and Launch (MainBuild.cpp).
    void sl_generateClick(QObject* sender);
    void sl_compileClick(QObject* sender);
    void MM_RecompileClick(QObject* sender);
    void sl_launchClick();
    void MM_LaunchClick();
    BuildCommands& build() { return build_; }
    TCommand* Command = nullptr;
    TCompError* CompError = nullptr;
    TDbProp* DbProp = nullptr;
    THintDlg* HintDlg = nullptr;

    // The Help menu's about box and version check (HelpCommands.cpp).
    void MM_AboutClick(QObject* sender);
    void MM_CheckUpdateClick(QObject* sender);
    // The welcome page of the map pane on the product's web site.
    void MM_WebClick(QObject* sender);
    const char* checkVersion(bool quiet) override;
    // The about box, made on first use; it lives for the run.
    TAboutForm& aboutForm();
    TAboutForm* AboutForm = nullptr;
    // The preferences dialog, made on first use; it lives for the run.
    TPreferencesProp& preferencesProp();
    TPreferencesProp* PreferencesProp = nullptr;

    // MainHooks.
    void registerDialog(Form* form) override { dialogs.registerDialog(form); }
    void registerOwnedDialog(Form* form) override { dialogs.registerOwnedDialog(form); }
    void unregisterDialog(Form* form) override { dialogs.unregisterDialog(form); }
    void refreshAll() override;
    // Opens the user manual; the help viewer takes no context id here, so the id is logged.
    void showHelp(int context) override;
    void showSplashInfo(const char* text, const char* prefix) override;
    void forget(Base* object) override;
    void setCaption() override;
    void setMapBeat(int interval, bool on) override;
    void showWindow(int mode) override;
    // Maximised; where no window manager maximises it, the window first takes the available
    // area of its screen itself.
    void showFillingScreen();
    void setWaitCursor(bool on) override;
    // The captions and hints of the window's listed components (MainTexts.cpp).
    void setInterfaceTexts() override;
    void resetCursor() override;
    void closeSplash() override;
    void releaseSplash() override;
    void setControlEnabled(const char* name, bool on) override;
    void setControlDown(const char* name, bool on) override;
    void setTrackPosition(const char* name, int position) override;
    bool isMenuChecked(const char* name) override;
    void runCommand(const char* handler) override;
    void setControlText(const char* name, const char* text) override;
    void saveDatabase(bool sender) override;
    void showDatabaseProperties() override;
    void showPreferences(int page) override;
    int showHint(const char* title, const char* text, int id) override;
    void setAutoSaveInterval(int ms) override { autoSave.setInterval(ms); }
    void applySkin(const char* folder, const char* name) override;
    const char* skinInUse() const override { return skinInUse_.empty() ? nullptr : skinInUse_.c_str(); }
    void addOutput(const char* text) override;
    void unzoomMap() override;
    void paintMap() override;
    Draw* mainDrawing() override { return &mainDraw; }
    // The start-up layout: the repository group shown as the preferences say, the help
    // panel closed, the map tabs shown.
    void arrangeStartupPanes(bool repository) override;
    // The whole-map command: the map fitted to the terrain and the camera reset, then refitted
    // at the next beat.
    void MM_LUnzoomClick(QObject* sender);
    int diagFocusOnLogics() override { return DiagFocusOnLogics(); }
    int diagramControlWidth() override;
    int diagramAreaWidth() override;
    int diagramAreaHeight() override;
    int diagFocusOnKnowledge() override { return DiagFocusOnKnowledge(); }
    int diagFocusOnModels() override { return DiagFocusOnModels(); }
    void refitMap() override;
    void followMapSize() override;
    void clearDiagram() override { clearDiagram(nullptr); }

    // Caption, status labels and the description box (MainCaption.cpp).
    void setObjectLabels(const char* kind, const char* name);
    void showObjectDescription(Base* object, int x, int y);
    void hideObjectDescription();
    void autoHintTimer();
    void sbBeatTimer();
    void skinPopup(QMenu* popup);

    // Tool bars and tool buttons (MainToolBars.cpp).
    int ClickToolButton(QToolButton* button);
    int GetToolButton(QToolButton* button);
    void SetToolButton(QToolButton* button, int state);
    // The button put down or up, recorded when it has no state yet.
    void putToolButton(QToolButton* button, int down);
    int pressToolButton(QToolBar* bar, const char* name);
    void releaseToolButton(QToolBar* bar, const char* name);
    void releaseToolButtons(QToolBar* bar, QToolButton* kept);
    void enableToolButton(QToolBar* bar, const char* name, int enable);
    void enableToolBar(QToolBar* bar, int enable);
    void enableTreeButton(const char* name, int enable);
    void enableCellTools(int enable);
    void showToolBar(int pane, QToolBar* bar);
    QToolBar* currentDiagramToolBar() const;
    QToolBar* currentMapToolBar() const;

    // Tab rows and view memory (ViewTabs.cpp).
    int DiagFocusOnLogics() const;
    int DiagFocusOnKnowledge() const;
    int DiagFocusOnModels() const;
    int DiagFocusOnScenario() const;
    int DiagFocusOnHLA() const;
    int DiagFocusOnSOM() const;
    int DiagFocusOnOMT() const;
    int DiagFocusOn4586() const;
    int DiagFocusOnMSG() const;
    int DiagFocusOnDEF() const;
    int MapFocusOnTerrain() const;
    int MapFocusOnMap() const;
    int MapFocusOnWelcome() const;
    int MapFocusOnSprites() const;
    int MapFocusOnMeshes() const;
    int MapFocusOnWinds() const;
    int MapFocusOnRoads() const;
    int MapFocusOnRNav() const;
    int MapFocusOnFeatures() const;
    int isBehaviorDiagram() const;
    BaseObj* currentBehaviorAttachment();
    // The dialog of the current attachment when it is an attached behaviour: TBehavProp, or for
    // a group TBehavGrpProp. Otherwise the group dialog of the attachment the current entity
    // shows in the diagram; without one nothing.
    void openBehaviorProp();
    int selectMapTab(const char* name) override;
    void setDiagramTitle(int index, const char* name0, const char* name1, const char* name2,
                         const char* name3, const char* name4);
    void setMapTitle(int index, const char* const (&names)[10]);
    void removeDiagramTab(const char* name);
    void fillModeTabs(const char* mapTab);
    void fillViewTabs(const char* mapTab);
    void clearDiagram(Base* kept);
    void storeView(int kind, int tab);
    WPData* recallView(int kind, int tab);
    void memorize() override;
    void setBackEnabled(int enable);
    // The cached tab names beyond the shell's captions.
    static constexpr const char* kDescriptionTab = "Description";
    static constexpr const char* kScenarioLogTab = "Scenario Log";

    // Page changes, view modes and pane layout (PageChanges.cpp, PaneLayout.cpp).
    void onMapChange(QObject* sender);
    void onDiagChange(QObject* sender);
    void ModeTabChange(QObject* sender, int newTab, bool& allowChange);
    void ViewTabChange(QObject* sender, int newTab, bool& allowChange);
    void TabEnvChange(QObject* sender, int newTab, bool& allowChange);
    int canGoBack() const override;
    void GoBack() override;
    void bt_dualvClick();
    void bt_diagvClick();
    void bt_terrvClick();
    void bt_helpvClick();
    void RightSplitrMoved();
    void LeftSplitrMoved();
    void MainPaneResize();
    void MapDisplayResize();
    void relayoutDiagram();
    void MainSplitrMouseUp();

    // The common refresh, the diagram pane's painting and the monitor lines (MainRefresh.cpp).
    void repaintAll() override;
    void paintDiagram(Canvas& canvas);
    void logMonitorMessage(const char* name, const RuntimeMsg* record) override;
    void rebuildTree(bool repository) override;
    void requestScenarioTreeRefresh() override;
    void requestScenarioNodeRefresh() override { designTree->treeDirtyFlags[DesignTree::kScenarioEntities] = 1; }
    void requestCatalogTreeRefresh() override { designTree->treeDirtyFlags[DesignTree::kCatalogs] = 1; }
    void requestBranchRefresh(int type) override;
    // The point-plotting tool (47) while the sl_pplot button is down, then the diagram redrawn.
    void sel_pplot() override;
    void setDiagramCursor(int shape) override;
    bool askValue(const char* prompt, const char* caption, std::string& text) override;
    void openCurvesDialog(CurvesRep& family, PlotRep* curve) override;
    bool isStartupFormShown(const char* className) override;
    std::string askOpenFile(const char* folder, const char* filter) override;
    void populateEntityTrees() override
    {
        designTree->populateScenarios(false);
        designTree->populateCatalogs(true);
    }
    void refreshScenarioNode(bool forced) override { designTree->refreshScenarioNode(forced); }
    void populateCatalogs(bool flag) override { designTree->populateCatalogs(flag); }
    std::unique_ptr<DesignTree> designTree;
    std::unique_ptr<RepTree> repTree;
    // The terrain is fitted to the map pane at the next refresh.
    int terrainFitPending = 1;
    // The current scenario or entity in both panes (ShowOperations.cpp); a tab name of the
    // entity's behaviour tabs, or an empty one.
    void showScenario() override;
    void showEntity(const char* tab) override;
    // The current container, network section or list as the diagram; nothing without one.
    void showLogic() override;
    void showKnowledge() override;
    void showModel() override;
    void showGraph() override;
    void showPattern() override;
    void showSqlDb() override;
    void showHla();
    void showLan();
    void showCigi();
    void showDis();
    void showStanag();
    // The second tab of the HLA and STANAG 4586 sections.
    void showHlaObjectModels();
    // The HLA section's tabs as the diagram pane switches to them.
    void showSomDiagram();
    void showOmtPages();
    void showStanagDefinitions();
    void showViewers();
    void showBatches();
    void showFlightPlans() override;
    void showOrbits() override;
    // The terrain layers dialog of the tree's terrain folders, a start-up form made at its first
    // use, when the interface texts are loaded.
    TTLayersProp& TLayersProp();

    // The design tree's router (TreeRouter.cpp): a program call passes a null sender.
    void sel_environment(QObject* sender = nullptr);
    void resetCurrentObjects();

    // The tool choice commands of the diagram tool bars (ToolChoice.cpp); false for a button of
    // another command.
    bool runToolChoice(const std::string& button);
    // The button toggled: its tool armed, then the effect on the shown diagram (true when it is
    // redrawn), or no tool.
    void sel_tool(QToolBar* bar, const char* button, int tool, bool (*effect)(InteractionState&));
    // A viewer button toggled: the viewer tool armed and the kind kept by the current viewer list.
    void sel_viewer(const char* button, int kind);
    // The point buttons: a selected node takes its point at once, else the tool stays armed.
    void sel_epoint(QObject* sender);
    void sel_xpoint(QObject* sender);
    void choosePointTool(int kind);
    void sel_rule(QObject* sender);
    // The batch activation tool: a selected batch becomes the active one at once.
    void sl_bstartClick(QObject* sender);
    // The selected class gets a routine list named after it, when it has none.
    void sl_eProcClick(QObject* sender);

    // The map pane's tools (MapTools.cpp); false for a button of another command.
    bool runMapTool(const std::string& button, QObject* sender);
    // The checkable View entries of the overlays and the drops on the map.
    void connectMapTools();
    QAction* viewAction(const char* name);
    // The sender's button toggled on the current map tool bar, the others released: the map
    // mode and its cursor, or none and the default cursor; the new state of the button.
    int chooseMapMode(QObject* sender, int mode);
    void MM_MoveClick(QObject* sender);
    void MM_LZoomClick(QObject* sender);
    void MM_StringClick(QObject* sender);
    void sl_rlineClick(QObject* sender);
    void MM_LOSClick(QObject* sender);
    void sl_saosClick(QObject* sender);
    void sl_addmeshClick(QObject* sender);
    // A cell tool: the current mesh's grid edit mode while the mesh is edited, else the tool
    // comes back up.
    void chooseCellTool(const char* button, int mode);
    // The wind area or tube tool armed with its cursor (a Qt cursor shape), or released.
    void chooseWindTool(const char* button, int tool, int cursor);
    void sl_addroadClick(QObject* sender);
    // The RNav kind named by the sender's caption after "sl_r".
    void sl_addRNav(QObject* sender);
    void setVerticalView(int on);
    void setOverview(int on);
    void sl_svertviewClick(QObject* sender);
    void MM_ViewVVClick(QObject* sender);
    void MM_ViewOVClick(QObject* sender);
    void sl_strackClick(QObject* sender);
    void sl_setazimClick(QObject* sender);

    // The map's windows (MapWindows.cpp): the overview, the vertical view's properties, the
    // altitude scale variator and the coordinate converter, start-up forms of the registry.
    void addMapWindows();
    // The vertical view's properties shown beside the sight tools, or hidden.
    void showVertViewProp(bool shown);
    // Tools > "Coord Converter": the converter shown, not modal.
    void MM_CConverterClick(QObject* sender);

    // Whether the map takes the dragged tree object: an entity or a catalog entry.
    bool MapAreaDragOver(const Base* dragged) const;
    // The dragged object dropped at (x, y) of the map: a clone added on the terrain, or while
    // the simulation runs a request for a new entity of its name.
    void DesignEnvEndDrag(Base* dragged, int x, int y);

    // Presses and releases of the diagram pane (DiagramMouse.cpp): button 0 left, 1 right,
    // 2 middle; x, y in DrawArea pixels. The key flags are recorded from every event first.
    void DiagMouseDown(QObject* sender, int button, int x, int y);
    void diagramMouseDown(int button, int x, int y);
    // 1 when an environment page took the press.
    int envMouseDown(int button, int x, int y);
    void logicMouseDown(int button, int x, int y);
    void knowledgeMouseDown(int button, int x, int y);
    void modelMouseDown(int button, int x, int y);
    void graphMouseDown(int button, int x, int y);
    void networksMouseDown(int button, int x, int y);
    void viewersMouseDown(int button, int x, int y);
    void batchesMouseDown(int button, int x, int y);
    void flightPlansMouseDown(int button, int x, int y);
    void orbitsMouseDown(int button, int x, int y);
    void patternMouseDown(int button, int x, int y);
    void sqlDbMouseDown(int button, int x, int y);
    void entityMouseDown(int button, int x, int y);
    // Gives a logic's node or a knowledge's context an entry (2) or exit (3) point when its type
    // takes one; an action's or a junction's exit links end free instead.
    void givePoint(BaseObj* node, int kind);
    // "Repeat Selection": a placement tool stays armed after placing.
    bool toolsRepeat() const;
    // A move over the pane: the placement outline, the rubber band, the Ctrl pan and, past the
    // drag threshold, the drag of the shown diagram.
    void DiagMouseMove(QObject* sender, int x, int y);
    void logicDrag(int x, int y);
    void knowledgeDrag(int x, int y);
    void modelDrag(int x, int y);
    void graphDrag(int x, int y);
    void networksDrag(int x, int y);
    void viewersDrag(int x, int y);
    void batchesDrag(int x, int y);
    void flightPlansDrag(int x, int y);
    void orbitsDrag(int x, int y);
    void patternDrag(int x, int y);
    void sqlDbDrag(int x, int y);
    void entityDrag(int x, int y);
    void pageDrag(int x, int y);
    void DiagMouseUp(QObject* sender, int x, int y);
    void envMouseUp();
    // The rubber band of an environment page selects its icons.
    void selectPageBand();
    void logicMouseUp(int x, int y);
    void knowledgeMouseUp();
    void modelMouseUp();
    void graphMouseUp();
    void networksMouseUp();
    void viewersMouseUp();
    void batchesMouseUp();
    void flightPlansMouseUp();
    void orbitsMouseUp();
    void patternMouseUp();
    void sqlDbMouseUp();
    void entityMouseUp();
    // The rectangle from pane pixels to diagram points.
    void rectToView(PaneRect& rect) const;
    // The window's menu of that object name, made on first use.
    QMenu* ownedMenu(const QString& name);
    // The shared popup menu of the diagram and the map panes, made on first use.
    QMenu* popupMenu();
    // The right press's menu: the dispatcher fills it for the object under the pointer (null for
    // none); the release shows it when it holds an item.
    void buildDiagramPopup(Base* object);
    // The right press's menu on the map for what the press picked (MapPopup.cpp).
    void buildMapPopup();
    bool popupFilled_ = false;
    // The right press was taken by the vertical view's scale panel: its menu is built.
    bool vertViewPressed_ = false;
    // The object that "Save as..." of the templates menu saves; null for none.
    Base* templateObject = nullptr;
    // Presses and moves of the map pane (MapMouse.cpp): button 0 left, 1 right, 2 middle; x, y
    // in MapArea pixels from the top. The handlers of the tabs take y from the bottom.
    void MapMouseDown(QObject* sender, int button, int x, int y);
    void mapMouseDown(int button, int x, int y);
    // Non-zero when an inset panel of the map overlay takes the press.
    int MouseDownOverview();
    int MouseDownVertview();
    // With tool 68 while running, the press gives the current order its target: non-zero when
    // the press goes no further.
    int orderPick();
    void scenarioMapMouseDown(int button, int x, int y);
    // The database's map pick under the press: an ArcInfo hit lists its attributes in the ArcInfo
    // query window, another layer of the terrain opens the layers dialog on its page.
    void pickMapLayer();
    // Lists the record's shapes in the ArcInfo query window; null closes it.
    void showArcInfoQuery(ArcInfQuery* query);
    void MapMouseMove(QObject* sender, int x, int y);
    void mapObjectDrag(int x, int y);
    // The map tabs' presses and drags (MapTabMouse.cpp), y from the bottom: the meshes, winds
    // and roads tabs hand them to the scenario's managers, the navigation tab its presses to the
    // navigation database, the others to the scenario map.
    void mapTabMouseDown(int button, int x, int y);
    void spritesMouseDown(int button, int x, int y);
    void spriteDesignDrag(int x, int y);
    void meshesMouseDown(int button, int x, int y);
    void navigationMouseDown(int button, int x, int y);
    void windsMouseDown(int button, int x, int y);
    void roadsMouseDown(int button, int x, int y);
    // The tab shown whose manager takes the drags (the scenario's meshes, winds or roads focus);
    // 0 for none, always while the simulation runs or is paused.
    int draggedMapTab() const;
    void mapTabDrag(int x, int y);
    // The string and sight tools on the meshes tab: the selected mesh's tool between the press
    // and the pointer.
    void applyMeshTool(ScnRep& scenario);
    // The scenario's tool points from the press point to the mouse; false without a terrain.
    bool keepToolPoints(ScnRep& scenario) const;
    // In plan view: the scenario's tool points and mode follow the info-line or sight drag, and
    // its plug-ins hear the press, move or release code.
    void followMapTool(ScnRep& scenario, int code);
    void meshesDrag(int x, int y);
    void windsDrag(int x, int y);
    void roadsDrag(int x, int y);
    // The pan offsets at a pan press, and the pan of a move from them.
    void startMapPan(bool cursor);
    bool panMap();
    // The map tab strip back to its full list of tabs, terrain first and current.
    void setFullMapTabs();
    // Hands MapArea's presses and moves to the handlers above.
    void connectMapMouse();
    // Hands DrawArea's mouse events to the handlers above and records the key flags of every
    // key and mouse event of the window.
    void connectDiagramMouse();
    void DrawAreaClick(QObject* sender);
    void DrawAreaDoubleClick(QObject* sender);

    // The trees' New and Properties commands, the design tree's double click and in-place
    // rename, the Properties of the selection and the System command (TreeCommands.cpp).
    void sel_new(QObject* sender);
    void env_properties(QObject* sender);
    void rep_properties(QObject* sender);
    void sel_dck_environment(QObject* sender);
    // The node's new text, as the in-place editor committed it.
    void sel_txt_changed(QObject* sender, QTreeWidgetItem* node, const char* text);
    void sel_properties(QObject* sender);
    void sel_system(QObject* sender);
    // Tools > Preferences > "Models...": the list files of the catalogs.
    void MM_ComponentsClick();
    // Tools > Preferences > "MATLAB...": the MATLAB settings of the database.
    void MM_MatlabClick();
    // A build tool's script in the command window.
    int runToolScript(const char* script, const char* outputDir) override;
    QTreeWidgetItem* selectedEnvNode = nullptr;

    // Erasing the selection (EraseSelection.cpp) and deleting the tree's object (TreeDelete.cpp).
    // sel_erase erases only while the main window is the active one.
    void sel_erase(QObject* sender);
    void eraseSelection();
    void sel_del(QObject* sender);

    // The selection commands of the shown diagram (GroupCommands.cpp).
    void sel_selectall(QObject* sender);
    void sel_group(QObject* sender);
    void sl_grpupClick(QObject* sender);
    void sel_ungroup(QObject* sender);
    void sel_connector(QObject* sender);
    void sl_revertClick(QObject* sender);

    // The diagram's click and double-click editors (DiagramEditors.cpp): a null sender when
    // the tree or the Properties command asks for the editor.
    void envDoubleClick();
    void scenarioDoubleClick(QObject* sender);
    void entityDoubleClick(QObject* sender);
    void logicDoubleClick(QObject* sender);
    void knowledgeDoubleClick(QObject* sender);
    void modelDoubleClick(QObject* sender);
    void graphDoubleClick();
    void networksDoubleClick(QObject* sender);
    void viewersDoubleClick(QObject* sender);
    void batchesDoubleClick(QObject* sender);
    void flightPlansDoubleClick(QObject* sender);
    void orbitsDoubleClick(QObject* sender);
    void patternDoubleClick();
    void sqlDbDoubleClick(QObject* sender);

    // Releases, clicks and double clicks of the map pane (MapRelease.cpp, MapEditors.cpp):
    // button 0 left, 1 right, 2 middle; x, y in MapArea pixels from the top. The tab routines
    // read mousePos (y from the bottom) as the last move left it.
    void MapMouseUp(QObject* sender, int x, int y);
    // MapArea's release (after a left one its click) and double click (then the press, which
    // the double click has the press handler skip).
    void mapButtonReleased(QObject* sender, int button, int x, int y);
    void mapDoublePressed(QObject* sender, int button, int x, int y);
    // A press while a dialog's map pick is under way starts the pick's shape at the press point
    // and goes no further; false when no pick is under way.
    bool startMapPick(int button, int x, int y);
    void answerMapPick();
    void endMapPan(int x, int y);
    void mapTabMouseUp();
    void featuresMouseUp();
    void spritesMouseUp();
    void meshesMouseUp();
    void windsMouseUp();
    void roadsMouseUp();
    void scenarioMapMouseUp();
    // The tool of a map tab's placement ends after one placement: no tool, its buttons up.
    void endPlacementTool(int tool, QToolBar* bar, std::initializer_list<const char*> buttons);
    // The zoom, terrain-area, string and sight gestures.
    void endMapGesture();
    void zoomToBox(ScnRep& scenario, TerrainRep& terrain, const PaneRect& box);
    void setTerrainArea(TerrainRep& terrain, const PaneRect& box);
    // The diagram's owners (logic, knowledge, model, graph and the other containers) null.
    void clearDiagramOwners();
    // A wheel step over the map for the map plug-ins (y from the top).
    void mapWheelStep(int delta, int shift, int y, int x);
    void MapAreaClick(QObject* sender);
    void MapAreaDoubleClick(QObject* sender);
    // The overlay's inset panels: true when one took the double click.
    bool insetTakesDoubleClick(QObject* sender);
    void navigationDoubleClick(QObject* sender);
    void scenarioMapDoubleClick(QObject* sender);
    void spritesDoubleClick(QObject* sender);
    void featuresDoubleClick(QObject* sender);
    void meshesDoubleClick(QObject* sender);
    void windsDoubleClick(QObject* sender);
    void roadsDoubleClick(QObject* sender);
    // Tools > "Populate...": refused without a selected entity of the current scenario.
    void MM_PopulateClick(QObject* sender);
    // The populate dialog and the map item list, made on first use; they live for the run.
    TPopulateProp& populateProp();
    TItemList& itemList();
    // What the scenario's hit test found at the end of a string or sight gesture.
    Base* mapHit = nullptr;
    // Set by the overlay plug-in while an inset panel is dragged; every release clears them.
    int overviewDrag = 0;
    int profileDrag = 0;

    DArray<ButtonState> buttonStates;
    Base* hintObject = nullptr;
    std::string hintText;  // the description box's text, with "\r\n" line ends
    // The follow word of track mode, as the window last wrote it.
    int trackFollow = 0;
    // The pane of the last page change: 11 map, 13 diagram.
    int pageFocus = 0;
    int recallingView = 0;
    int modeTabsFilling = 0;
    int viewTabsFilling = 0;
    int showWebPage = 0;
    int helpWidth = 300;
    int helpFirstOpening = 1;
    // The Back memory.
    EntRep* backEntity = nullptr;
    BaseObj* backAttachment = nullptr;
    int backKind = 0;
    QTreeWidgetItem* backNode = nullptr;
    Draw mainDraw;

    QToolBar* MainToolBar;
    QToolBar *TB_Scn, *TB_Fea, *TB_Msh, *TB_Wnd, *TB_Rds, *TB_Rnv, *TB_Hmi;
    QToolBar *TB_New, *TB_Cod, *TB_Ent, *TB_Lgk, *TB_Knw, *TB_Mdl, *TB_Gph, *TB_Hla, *TB_Dis, *TB_Stn,
        *TB_Lan, *TB_Cgi, *TB_Vwr, *TB_Bat, *TB_Fpl, *TB_Orb, *TB_Ptn, *TB_Sql, *TB_Log;
    QTabBar *DiagramControl, *MapControl, *ModeTab, *ViewTab, *TabEnv;
    QSplitter *MainSplitr, *LeftSplitr, *RightSplitr;
    QWidget *GEnv, *GRep, *GDisplay, *DiagPanel, *MapPanel, *DAPanel, *MapDisplay, *WebDisplay, *HelpPanel;
    QTextBrowser *Welcome, *Tutorial;
    QPlainTextEdit* TextLog;
    QPlainTextEdit* descriptionBox = nullptr;
    QTreeWidget* RuntimeEnv;
    QLabel *lb_Obj, *lb_ObjSelected;
    QProgressBar* ProgressBar;
    QToolButton *bt_dualv, *bt_diagv, *bt_terrv, *bt_helpv;

    // ShellCommands.cpp: the window's own small commands.
    void sl_restoreClick(QObject* sender);
    void sl_findClick(QObject* sender);
    // The written document of the current attachment, else logic, else the database, in the
    // text window.
    void MM_GenDocClick(QObject* sender);
    void MM_OpenFltEditClick(QObject* sender);
    // The terrain hides its OpenFlight layer when the entry was checked, then the entry flips.
    void MM_ViewOpenFltClick(QObject* sender);
    void MM_BuildErrorsClick(QObject* sender);
    void MM_CloseMapClick(QObject* sender);
    void MM_CloseDiagClick(QObject* sender);
    void sl_sSymbClick(QObject* sender);
    void sl_zpSymbClick(QObject* sender);
    void sl_vwosgClick(QObject* sender);
    void sl_vwstkClick(QObject* sender);
    void sl_vwd3dClick(QObject* sender);
    void RuntimeEnvClick(QObject* sender);
    void MM_PrintClick(QObject* sender);
    // The diagram, or while the band tool is current the band, stretched over the device's
    // page; false when the device cannot be painted on.
    bool printDiagram(QPaintDevice& device);
    // The commands above by handler name (tool buttons, pop-up menus); false for another name.
    bool runShellCommand(const std::string& name, QObject* sender);
    // The text window, value selector, log window and finder, and the runtime tree's click.
    void addShellForms();

    // A call of a command that is not built yet, as it was made.
    struct Call {
        std::string handler;
        QObject* sender;
    };
    std::vector<Call> notBuiltCalls;
    // A documentation request, as it was made.
    struct DocumentationCall {
        std::string helpId;
        std::string idFile;
        std::string guide;
    };
    std::vector<DocumentationCall> documentationCalls;

    MainShell shell;
    DialogRegistry dialogs;

    QTimer mapBeat;
    QTimer autoSave;
    QTimer sbBeat;
    QTimer autoHint;
    QTimer WheelTimer;
    QTimer startupTimer;

    QWidget* DrawArea;
    QWidget* MapArea;
    // The design and repository trees' icons by image index.
    const ImageList HViewImgList = designImageList();
    QTreeWidget* DesignEnv;
    QTreeWidget* Repository;
    QScrollBar* sb_DiagH;
    QScrollBar* sb_DiagV;
    QScrollBar* sb_MapH;
    QScrollBar* sb_MapV;
    QToolButton* sl_start;
    QToolButton* sl_pause;
    QToolButton* sl_stop;
    QToolButton* sl_maxSpeed;
    QSlider* sl_simSpeed;
    QToolButton* sl_normSpeed;
    QToolButton* sl_launch;
    TWarnBox* warnBox;
    QPlainTextEdit* tf_warnBox;
    QTabBar* ts_warnBox;

    // The diagram view: offsets in diagram units, two further view floats and an integer.
    float diagOffsetX = 0.0f;
    float diagOffsetY = 0.0f;
    float diagViewA = 0.0f;
    float diagViewB = 0.0f;
    int diagViewValue = 0;
    int windowClosing = 0;

    // The menu bar and its commands (MainMenus.cpp, MenuCommands.cpp, ViewCommands.cpp).
    // Dialogs of the Edit and Tools menus.
    void MM_SettingsClick(QObject* sender);
    void MM_PluginsClick(QObject* sender);
    void MM_ValidationsClick(QObject* sender);
    void MM_ValidationClick(QObject* sender);
    void MM_mySqlClick(QObject* sender);
    void MM_EntSymbolsClick(QObject* sender);
    void MM_FeatureSettingsClick(QObject* sender);
    void MM_SpriteSettingsClick(QObject* sender);
    void MM_RasterMapClick(QObject* sender);
    void MM_elevClick(QObject* sender);
    void MM_ArcInfoEditClick(QObject* sender);
    void MM_WireFrameEditClick(QObject* sender);
    void MM_NavChartEditClick(QObject* sender);
    void MM_BuildWindowClick(QObject* sender);
    // Panes and tool bars shown or hidden.
    void MM_ViewRepClick(QObject* sender);
    void MM_ViewEnvClick(QObject* sender);
    void MM_ViewWarnClick(QObject* sender);
    void MM_FullScreenClick(QObject* sender);
    void MM_ViewTBClick(QObject* sender);
    void MM_ViewRBClick(QObject* sender);
    void MM_ViewVBClick(QObject* sender);
    // Map layers of the current scenario's terrain.
    void MM_ViewElevClick(QObject* sender);
    void MM_ViewRasterClick(QObject* sender);
    void MM_ViewCoastClick(QObject* sender);
    void MM_ViewArcInfoClick(QObject* sender);
    void MM_ViewWFrameClick(QObject* sender);
    void MM_ViewNavClick(QObject* sender);
    void MM_ViewWebMapClick(QObject* sender);
    void MM_ViewSvgMapClick(QObject* sender);
    void MM_ViewRNavClick(QObject* sender);
    void MM_ViewMatlClick(QObject* sender);
    void MM_ViewProxClick(QObject* sender);
    // Database, edit and mesh commands.
    void MM_DeleteDbClick(QObject* sender);
    void MM_RevertDbClick(QObject* sender);
    void MM_CompactDbClick(QObject* sender);
    void MM_MakeTmplClick(QObject* sender);
    void MM_EditTmplClick(QObject* sender);
    void MM_DuplicateClick(QObject* sender);
    void MM_UndeleteClick(QObject* sender);
    void MM_RefreshClick(QObject* sender);
    void MM_resetHintsClick(QObject* sender);
    void MM_BuildWallsClick(QObject* sender);
    void MM_SecureWallsClick(QObject* sender);
    void MM_ChannelsClick(QObject* sender);
    void MM_AllEventsClick(QObject* sender);
    void MM_PackageClick(QObject* sender);
    void MM_MakePackageClick(QObject* sender);
    // Help, documentation and outside tools (HelpCommands.cpp).
    void MM_UserManualClick(QObject* sender);
    void MM_TutorialsClick(QObject* sender);
    void MM_ReferencesClick(QObject* sender);
    void MM_BuildTerrainsClick(QObject* sender);
    void showDocTopic(const char* topic, const char* idFile, const char* helpName);
    void showProgress(int position);
    // The check of the tree's object or of the whole database (CheckCommand.cpp).
    void sl_checkClick(QObject* sender);
    // The skin's name kept in the preferences.
    void sSkinManagerAfterChange(const char* skinName);
    // The Edit menu's entries enabled as the undelete store says, on each opening.
    void enableEditEntries();
    // The menu commands that other code calls by handler name; false for another name.
    bool runMenuCommand(const std::string& name);
    // Handlers by name, as the menu bar wires them.
    using MenuCommand = void (*)(TMainApp&, QObject*);
    std::vector<std::pair<std::string, MenuCommand>> menuCommands;

    // The repository's commands (RepositoryCommands.cpp). Open and Save As take only files of
    // the preferences' repository folder; the saves are true when the repository was written.
    void connectRepositoryCommands();
    void sl_newrepClick(QObject* sender);
    void sl_openrepClick(QObject* sender);
    bool sl_saverpClick();
    void sl_saveasrpClick(QObject* sender);
    bool saveRepositoryAs();
    void btn_torepClick(QObject* sender);
    void btn_fromrepClick(QObject* sender);
    void btn_delrepClick(QObject* sender);
    void btn_replockClick(QObject* sender);
    void sel_repository(QObject* sender);
    void sel_rep_txt_changed(QObject* sender, QTreeWidgetItem* node, const char* text);
    // Entering keeps the current scenario, which leaving makes current again.
    void enterRepositoryMode();
    void leaveRepositoryMode();
    void clearRepositoryView();
    void offerRepositorySave();
    bool writeRepository(const char* name);
    // The shown repository object becomes current, an item through the holder of its kind.
    void showRepositoryObject(BaseObj& object);
    // A clone of a scenario, logic, knowledge, model, batch or pattern goes into the database;
    // false for the other kinds.
    bool placeInDatabase(Base& object);

    // RuntimeCommands.cpp: the commands on a launched simulation, the runtime tree's double
    // click and rename, and the run-time message pane's save and print.
    void sl_maxSpeedClick(QObject* sender);
    void sl_snapshotClick(QObject* sender);
    void MM_LogRecordClick(QObject* sender);
    void MM_LogReplayClick(QObject* sender);
    void MM_LogSettingsClick(QObject* sender);
    void MM_ScenAnalysisClick(QObject* sender);
    void RuntimeEnvDblClick(QObject* sender);
    void RuntimeEnvEdited(QObject* sender);
    // The context menu of either tree at the view point: built for the design tree's current
    // attachment or the runtime tree's selected player, shown when it holds an item.
    void TViewPopup(QObject* sender, const QPoint& at);
    // The trees' popup menu, made on first use.
    QMenu* envMenu();
    void sl_savelogClick(QObject* sender);
    void sl_printlogClick(QObject* sender);
    // The commands above by handler name (tool buttons); false for another name.
    bool runRuntimeCommand(const std::string& name, QObject* sender);

    // The Features and Sprites menus (AddOnMenus.cpp): filled on the first call, which loads
    // the plug-ins of their lists; each entry calls its plug-in by the list's name.
    void MM_FeaturesClick(QObject* sender);
    void MM_SpritesClick(QObject* sender);
    void buildFeatureMenu();
    void buildSpriteMenu();
    bool featureMenuBuilt = false;
    bool spriteMenuBuilt = false;
    void MM_FeatureSelect(const char* name) { callFeature(name, 0); }
    void MM_SpriteSelect(const char* name) { callSprite(name); }
    // 1 when the name is a loaded feature (sprite) plug-in and its window was offered, else 0.
    int callFeature(const char* name, int argument);
    int callSprite(const char* name);
    // The tool buttons of the feature and HMI bars by caption: a warning when the plug-in of the
    // caption with blanks made '_' is not available.
    void sel_callFeature(const char* caption);
    void sel_callSprite(const char* caption);
    // Both menus' entries after "Settings...".
    void enableFeatureMenu(bool on);
    void enableSpriteMenu(bool on);
    // A feature or HMI tool button by its handler name; false for another name.
    bool runPlugInButton(const std::string& handler);

    // The Import and Export menus' "Scenario" submenus (ImportMenus.cpp): the importer list read
    // again, one entry per importer with an import (export) call, which runs it by its name.
    void buildImportMenu();
    void buildExportMenu();
    void MM_ImportSelect(const char* importer);
    void MM_ExportSelect(const char* importer);
    void runImporter(const char* name, const ImportDirection& direction);
    void finishImport(const Importer* importer, ImportRecord& record, const ImportDirection& direction);

    // Keys and mouse wheel (KeyboardCommands.cpp, WheelCommands.cpp). key is a virtual-key code
    // (0 for a key without one), set to 0 when the window consumed the key; shift holds shift in
    // bit 0, alt in bit 1 and control in bit 2.
    static int shiftState(Qt::KeyboardModifiers modifiers);
    // A key event of the window's receiver: true when the window consumed it.
    bool takeKey(QObject* receiver, const QKeyEvent& event);
    void OnKeydown(QObject* sender, int& key, int shift);
    void OnKeyup(QObject* sender, int& key, int shift);
    // The trees' OnChange: they route a selection only when Up or Down armed them.
    void sel_env_change(QObject* sender);
    void sel_rep_change(QObject* sender);
    // mousePos in screen pixels; handled is set when the wheel was used.
    void FormMouseWheel(QObject* sender, int shift, int wheelDelta, QPoint mousePos, bool& handled);
    void WheelTimerTimer();
    void VMapScroll(QObject* sender, int position);
    void HMapScroll(QObject* sender, int position);
    void DiagMouseEnter(QObject* sender);
    void DiagMouseLeave(QObject* sender);
    int treeChangeArmed = 0;
    int mouseOverDiagram = 0;
    // Non-zero while a feature plug-in waits for input: the wheel is left alone.
    int featureInput = 0;
    // Raised by a database load: the wheel of the next map refit acts without a turn.
    int mapResetPending = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The View menu's toggles (ViewCommands.cpp): the entry's check mark flipped, its new state.
    bool flipCheck(const char* entry);
    void flipVisible(const char* name);
    void setEnvironmentWidth(int width);
    void toggleLayer(const char* entry, std::int32_t* (*flag)(TerrainRep&), bool refreshObject);
    void toggleMeshMask(const char* entry, int bit);
    QWidget* buildRunControls();
    QWidget* buildDiagramPane();
    QWidget* buildMapPane();
    // The platform's keys of New, Open, Save, Quit and Find, which no part of the window sets.
    void setStandardShortcuts();
    void buildMenus();
    void connectRunButtons();
    // The run commands' calls on the window by name; false for another name.
    bool runRunCommand(const std::string& name);
    // LoggerWindows.cpp: the logger's forms made at start-up, and its calls by name.
    void addLoggerForms();
    bool runLoggerCommand(const std::string& name);
    // KeyboardCommands.cpp, WheelCommands.cpp.
    void connectKeysAndWheel();
    void recordKeyState(int shift);
    void runShortcut(QObject* sender, int& key);
    void escapeKey();
    // Escape's first case that applies: splash, description box, road, feature, plan, group.
    void cancelFirstEdit();
    void addMapZoom(float step);
    void multiplyMapZoom(float factor);
    void wheelOnTerrain(ScnRep& scenario, int wheelDelta, int shift, QPoint onMap);
    // With sl_strack down the camera looks at the current entity, or without one sl_strack goes
    // up; false with sl_strack up.
    bool aimCameraAtTrackedEntity();
    // The terrain's view shifted so that the world position is at the map's centre.
    void centreViewOn(TerrainRep& terrain, const WCoord& position);
    // The camera target of the entity in the view mode: its earth position in kilometres on
    // the globe, else its screen point; false when it has none.
    bool entityCameraTarget(const EntRep& entity, float target[3]) const;
    // RuntimeCommands.cpp.
    void connectRuntimeCommands();
    void openLoggerSettings(bool replayPage);
    EntRep* runtimePlayerOf(QTreeWidgetItem* node) const;
    // The context of the runtime tree's rename: a member, it goes before the window's children,
    // so an editor that the window's destruction closes renames nothing.
    QObject runtimeTreeLink_;
    TReplayProp* replayProp_ = nullptr;
    void makeTimer(QTimer& timer, const char* name, int interval, bool on);
    void recordCall(const char* handler, QObject* sender);
    void readBitmaps();
    void connectBuildCommands();
    BuildRun runBuildScript(const std::string& script, const std::string& outputDir);
    int executeCommand(const char* script, const char* outputDir, const char* message) override;
    TCompError* buildOutput();
    // The build commands' calls on the window by name; false for another name.
    bool runBuildCommand(const std::string& name);
    // The panes, tab rows and tool bars around the diagram and the map; the central widget.
    QWidget* buildPanes();
    QWidget* buildEnvironmentPane();
    QWidget* buildDisplay();
    void buildToolBars();
    void connectTabRows();
    void showMapPage(const char* page);
    void showPanelsOf(bool mapDisplay, bool modeTabs, bool viewTabs, bool scrollBars);
    void tellDrawPlugins();
    void setViewImages(QToolButton* active);
    void rebuildTabRow(QTabBar* row, unsigned& signature, int index, const char* const* names, int count);
    int diagramShows(const char* name) const;
    int mapShows(const char* name) const;
    QToolBar* makeToolBar(const char* name, std::initializer_list<const char*> buttons);
    void clearCurrentLists();
    // The start-up sequence's calls on the panes by name; false for another name.
    bool runPaneCommand(const std::string& name);
    void showCurrentObject();
    void initWorkspace();
    // Connects a tab set's change to its handler, putting back the tab a refused change left.
    void guardTabs(QTabBar* tabs, int& index, void (TMainApp::*handler)(QObject*, int, bool&));
    // DatabaseCommands.cpp.
    void buildDatabaseCommands();
    void enableDatabaseSaving(bool on);
    void stopSimulationForOpen();
    void clearWorkspaceState();
    void selectStartScenario();
    void showOpenedDatabase();
    void endOpen();
    // DatabaseLifecycle.cpp.
    void buildLifecycleCommands();
    // Close All past its dialogs' settling; the scenario nodes kept for the next fill when asked.
    void closeDatabase(bool keepScenarioNodes);
    void clearCurrentObjects();
    void toggleShownLock();
    TNameDlg* nameDlg_ = nullptr;
    // Nulls every container and list pointer; the first returns a current logic to its top
    // level before.
    void clearShownContainers();
    void dropShownContainers();
    struct ShownContainer {
        int type;
        const char* word;
        QToolBar* bar;
        DesignTree::Branch branch;
        // Makes the object the one current container.
        std::function<void(BaseObj*)> keepOnly;
        // Resets the container's sub-items; may be empty.
        std::function<void(BaseObj*)> reset = nullptr;
    };
    void showContainer(BaseObj* object, const ShownContainer& kind);
    // A container whose current item is named, a network section or a list page.
    struct ShownPage {
        QToolBar* bar;
        std::array<const char*, 2> tabs;
        int view;
        DesignTree::Branch branch;  // kBranchCount: none
        std::function<void()> keepOnly;
    };
    void showPage(const ShownPage& page);
    void showCurrentItemLabels(const char* word);
    void showItemContainer(BaseObj* object, const ShownContainer& kind);
    void showNetworkSection(int section, const char* word, QToolBar* bar, int view, std::array<const char*, 2> tabs);
    void showNetworkTab(int section);
    template <class List>
    void showList(List*& shown, const char* word, QToolBar* bar, int view, DesignTree::Branch branch);
    // The status labels of the open database, the shown scenario and entity, and the repository.
    void buildSelectionLabels();
    // TreeCommands.cpp: the dialog classes of the window and the commands' signals.
    void addWindowForms();
    void connectTreeCommands();
    // FoundOpeners.cpp: the windows the find window opens on what it found.
    void addFoundWindows();
    // The owner logic shown at the object's group, the object selected and its window opened.
    void showFoundInDiagram(BaseObj& object, BaseObj* owner);
    // DiagramEditors.cpp: the tool buttons of the main and the shown tool bar released, no tool.
    void releaseEditorTools(QToolBar* own);
    // TreeRouter.cpp.
    void routeNode(QTreeWidgetItem* node, int kind, QObject* sender);
    void dropLayerSelections();
    void selectScenario(ScnRep* scenario);
    void openTerrainDialog(int kind);
    void rememberTreeNode(QTreeWidgetItem* node);
    // The rows of the network sections: the folder, the item type and the show operation.
    struct NetworkRow {
        int folder;
        int item;
        void (TMainApp::*show)();
    };
    static const NetworkRow* networkRowOf(int kind);
    // The rows of the items of a container: the item kinds, the container's type (its view
    // kind), tool bar and branch, its current pointer, list look-up, reset of sub-items (may be
    // empty) and the key of the kind word for an item.
    struct ItemRow {
        std::vector<int> kinds;
        int container;
        QToolBar* TMainApp::*bar;
        DesignTree::Branch branch;
        std::function<BaseObj*()> current;
        std::function<void(BaseObj*)> setCurrent;
        std::function<BaseObj*(int)> find;
        std::function<void(BaseObj*)> reset;
        std::function<const char*(BaseObj*)> word;
    };
    static const ItemRow* itemRowOf(int kind);
    void selectItem(const ItemRow& row, int ownerId, int objectId, int kind);
    void showEnvironmentPage(QTreeWidgetItem* node, int kind);
    // ObjectCreation.cpp.
    struct ListKind {
        int type;
        const char* defaultName;
        const char* word;
        DesignTree::Branch branch;
        void (DesignTree::*populate)(bool);
        std::function<BaseObj*(const char*)> create;
        std::function<void(BaseObj*)> destroy;
        std::function<void(BaseObj*)> setCurrent;
    };
    int newListObject(const ListKind& kind, const char* name);
    // An item of a container's diagram; an empty create when no container is shown.
    struct DiagramItem {
        enum Naming { kNoDialog, kNamedUnlessGiven, kNamedAfterSelection };
        using Create = std::function<BaseObj*(int, int, const char*)>;
        Create create;
        std::function<void()> unselectAll;
        std::function<void(BaseObj*)> destroy;
        Naming naming;
        DesignTree::Branch branch;
        void (DesignTree::*populate)(int);
        int folder;
    };
    int newDiagramItem(const DiagramItem& kind, int x, int y, const char* name);
    int newLogicItem(int type, int folder, int x, int y, const char* name);
    int newModelItem(int type, int folder, int naming, int x, int y, const char* name);
    int newGraphItem(int type, int folder, int x, int y, const char* name);
    // Asks for the object's new name with its name proposed; 0 when cancelled.
    int askNewObjectName(Base& object, int type) override;
    int showMeshDialog(MeshRep* mesh) override;
    void openCodeWindow(BaseCode* code) override;
    void openPropertyDialog(const char* className, BWin* object) override;
    // The space database window on the navigation section's catalogue.
    void showSatelliteCatalogue() override;
    // SectionCreation.cpp: kBranchCount for no branch flag.
    struct SectionKind {
        int type;
        const char* word;
        bool askName;
        DesignTree::Branch branch;
        std::function<BaseObj*()> create;
        std::function<void(BaseObj*)> remove;
        std::function<void()> populate;
    };
    int newSectionItem(const SectionKind& kind);
    int newNetworkItem(int type, const char* word, int x, int y, const char* name, const char* defaultName);
    // The open database lies outside the database folder: it is written only through save-as.
    bool foreignDatabase_ = false;

    unsigned diagSignature_ = 0;
    unsigned mapSignature_ = 0;
    int modeTabIndex_ = 0;
    int viewTabIndex_ = 0;
    int envTabIndex_ = 0;
    std::string skinInUse_;
    std::vector<QToolBar*> mapBars_;
    std::vector<QToolBar*> diagramBars_;

    const StartupOptions& options_;
    Preferences& preferences_;
    BuildCommands build_{options_, preferences_, &shell.codeInsight(), shell.run,
                         [this](const std::string& script, const std::string& outputDir) {
                             return runBuildScript(script, outputDir);
                         }};
    TSplashForm* splash_ = nullptr;
    int waitCursors_ = 0;
    bool bitmapsRead_ = false;
    QPixmap hook_;
    QPixmap focus_;
    QPixmap handle_;
    // The children found by name and list of types: the live beat enables its controls by name.
    std::map<std::pair<std::string, const void*>, QPointer<QObject>> namedChildren_;
    // The tool bars' buttons found by name or caption, for the same reason.
    std::map<std::pair<const QToolBar*, std::string>, QPointer<QToolButton>> barButtons_;
    // The bar's button of the name, looked up again only once it is gone, has left the bar or
    // goes by another name.
    QToolButton* barButton(QToolBar* bar, const char* name);
    // One address per list of types, the key of its children.
    template <class... T>
    static constexpr char kTypeList = 0;

    // The window's child of the name of the first type that has one, looked up again only once
    // it is gone or renamed.
    template <class... T>
    QObject* namedChildOf(const char* name)
    {
        const QString text = fromLatin1(name);
        QPointer<QObject>& found = namedChildren_[{name, &kTypeList<T...>}];
        if (!found || found->objectName() != text) {
            QObject* first = nullptr;
            ((first = first ? first : findChild<T*>(text)), ...);
            found = first;
        }
        return found.data();
    }

    template <class T>
    T* namedChild(const char* name)
    {
        return static_cast<T*>(namedChildOf<T>(name));
    }
};
