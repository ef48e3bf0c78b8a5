#pragma once

// The main window's services that model code calls. The app's main window implements MainHooks
// and installs itself in MainApp; tests install a MainHooksRecorder.

#include <string>

#include "workspace/InteractionState.h"

class Base;
class BaseCode;
class BaseObj;
class BWin;
class CurvesRep;
struct CompData;
class CutPasteItem;
class Draw;
class EntRep;
class EntScnRep;
class LogkRep;
class MeshRep;
class OmtRep;
class PlotRep;
struct RuntimeMsg;
class ScnRep;

// A window open on a database object (a property dialog or a code editor), as the model sees it.
class Form {
public:
    // Closes the window directly; used while there is no main window to unregister it with.
    virtual void closeForm() = 0;
    // The object the window is open on lets go of it (it is cleared or deleted, or the window
    // closes): the window must not touch the object again.
    virtual void objectReleased() {}
    // Objects came into the database or left it: a window listing objects lists them again,
    // its other edits kept.
    virtual void listsChanged() {}

protected:
    ~Form() = default;
};

class MainHooks {
public:
    virtual ~MainHooks() = default;

    // Adds an opened dialog once to the design-time list, or to the run-time list while the
    // simulation runs or is paused; null is ignored.
    virtual void registerDialog(Form* form) = 0;
    // A dialog made for one object: remembered as owned, then registered.
    virtual void registerOwnedDialog(Form* form) = 0;
    // Removes the dialog from the lists and releases it when it is owned; null is ignored.
    virtual void unregisterDialog(Form* form) = 0;
    // Refreshes the trees, the map and the diagram after a change.
    virtual void refreshAll() = 0;
    // Repaints the map and the diagram, without rebuilding the trees.
    virtual void repaintAll() {}
    // Opens the user manual at a help context.
    virtual void showHelp(int context) = 0;
    // Writes prefix ("Loading: " when null) and text on the splash window's progress line.
    virtual void showSplashInfo(const char* text, const char* prefix) = 0;
    // Drops every reference the main window holds to an object being removed.
    virtual void forget(Base* object) = 0;
    // Rebuilds the caption from the program's name and version, the database and the template.
    virtual void setCaption() = 0;
    // Inserts the object of one clipboard item into the database as a paste does; 1 when it was
    // inserted. Mode 0, an undelete, puts it back into the diagram it was taken from, whatever is
    // shown: -1 when it told why that cannot be.
    virtual int pasteItem(CutPasteItem* item, int mode) = 0;

    // The simulation's side of the main window: its message window (not modal) shown with a
    // title and text or closed, a line of its message list in a colour (0x00BBGGRR), and the
    // restart of the run from the scenario the control block names.
    virtual void showSimMessage(const char*, const char*) {}
    virtual void closeSimMessage() {}
    virtual void addSimMessage(const char*, int) {}
    virtual void restartRun() {}
    // The start-up sequence's and the beat's calls on the window; by default nothing happens.
    // The beat timer's interval in ms and whether it runs.
    virtual void setMapBeat(int, bool) {}
    // kHidden, kShown or kMaximised.
    virtual void showWindow(int) {}
    virtual void setWaitCursor(bool) {}
    // The window's captions and hints from its section of the interface-text table.
    virtual void setInterfaceTexts() {}
    virtual void resetCursor() {}
    // Closes the splash window so that a message is visible.
    virtual void closeSplash() {}
    // The splash has faded: alpha blending off, the splash window freed.
    virtual void releaseSplash() {}
    // A control (button, track bar, menu entry) of the window by its name.
    virtual void setControlEnabled(const char*, bool) {}
    virtual void setControlDown(const char*, bool) {}
    virtual void setTrackPosition(const char*, int) {}
    virtual bool isMenuChecked(const char*) { return false; }
    virtual bool isControlDown(const char*) { return false; }
    // Releases the tool buttons of a tool bar by its name, as releaseToolButtons does.
    virtual void releaseToolButtons(const char*) {}
    // Shows the tab of an index of a tab set by its name; the set's change handler runs.
    virtual void selectTab(const char*, int) {}
    // The text of the tab of an index of a tab set by its name.
    virtual void setTabText(const char*, int, const char*) {}
    // Selects the map pane's tab of that caption; 1 when it was not the selected one.
    virtual int selectMapTab(const char*) { return 0; }
    // A tool bar by its name: every button but the fixed ones of the main tool bar takes the
    // state, which is off without a current scenario, and so do the design tree's buttons.
    virtual void enableToolBar(const char*, int) {}
    // Hides every tool bar of the panes of a code: 11 map, 13 diagram, 15 both.
    virtual void hideToolBars(int) {}
    // The skin is applied to the pop-up menus too.
    virtual void skinPopupMenus() {}
    // Selects the node of a kind (object type id) and name in the environment trees.
    virtual void selectEnvNode(int, const char*) {}
    // Closes the dialogs opened during the run, the last first, and empties their list.
    virtual void closeRuntimeDialogs() {}
    // The hook windows of a run, made with the main window as owner (null without one): the
    // window on one runtime entity, shown on it by openEntityHookWindow, and the window on the
    // runtime entities of a scenario; dropHookRow takes a runtime entity out of the latter.
    virtual Form* newEntityHookWindow() { return nullptr; }
    virtual void openEntityHookWindow(Form*, EntScnRep*) {}
    virtual Form* newScenarioHookWindow(ScnRep*) { return nullptr; }
    virtual void openScenarioHookWindow(Form*) {}
    virtual void dropHookRow(Form*, EntRep*) {}
    // A command handler ("sl_generateClick", "MM_ExitClick") or a window operation
    // ("fillModeTabs") of the window by its name, run without a sender.
    virtual void runCommand(const char*) {}
    virtual void setControlText(const char*, const char*) {}
    virtual void setAutoSaveInterval(int) {}
    // Applies the style sheet of a skin name from the skin folder.
    virtual void applySkin(const char*, const char*) {}
    // The name of the skin applied last; null when none was.
    virtual const char* skinInUse() const { return nullptr; }
    // Shows the output pane and adds a line of text to it.
    virtual void addOutput(const char*) {}
    // A numbered line "[n] <name>: <text>" of a monitor record with a text in the scenario log.
    virtual void logMonitorMessage(const char*, const RuntimeMsg*) {}
    virtual void refitMap() {}
    // The database's views follow the map area's width and height (Database::updateMap).
    virtual void followMapSize() {}
    // The width of the diagram pane's tab control; 0 without one.
    virtual int diagramControlWidth() { return 0; }
    // The width of the diagram pane's drawing area; 0 without one.
    virtual int diagramAreaWidth() { return 0; }
    // The height of the diagram pane's drawing area; 0 without one.
    virtual int diagramAreaHeight() { return 0; }
    virtual void arrangeStartupPanes(bool) {}
    virtual void unzoomMap() {}
    virtual void paintMap() {}
    // The map's main drawing object.
    virtual Draw* mainDrawing() { return nullptr; }
    virtual void clearDiagram() {}
    // Rebuilds the environment tree, or re-populates the repository tree.
    virtual void rebuildTree(bool) {}
    // The scenario tree is rebuilt on the next refresh.
    virtual void requestScenarioTreeRefresh() {}
    // The current scenario's node and the catalogs are rebuilt on the next refresh.
    virtual void requestScenarioNodeRefresh() {}
    virtual void requestCatalogTreeRefresh() {}
    // Refills the scenario and catalog branches of the tree at once.
    virtual void populateEntityTrees() {}
    // What an import of entities changes: the entity branches refilled at once, and the
    // scenario tree, the scenario's node and the catalogs rebuilt on the next refresh.
    void refreshEntityTrees();
    // The map's mouse cursor becomes the toolkit's standard cursor of that number.
    virtual void setMapCursor(int) {}
    // The database's Save command, with or without a sender.
    virtual void saveDatabase(bool) {}
    // The File command's open of the database whose ".db" file is path, asking to save a
    // modified database first when askSave is set; 1 when it was loaded. A failed load says so.
    virtual int openDatabase(const char*, int) { return 0; }
    // The Database Properties window, shown modally unless it is on show.
    virtual void showDatabaseProperties() {}
    // The preferences window on a page (-1: the page it showed last).
    virtual void showPreferences(int) {}
    // The hint dialog, not modal, under a hint id the user can suppress; 1 when shown.
    virtual int showHint(const char*, const char*, int) { return 1; }
    // The about box's version check: quiet, its answer ("" when there is nothing to tell) and
    // nothing shown; else the outcome in message dialogs and "". The text lives until the next
    // check.
    virtual const char* checkVersion(bool) { return ""; }
    static constexpr int kHidden = 0;
    static constexpr int kShown = 1;
    static constexpr int kMaximised = 2;

    // Which views of the entity diagram have the focus.
    virtual int diagFocusOnLogics() = 0;
    virtual int diagFocusOnKnowledge() = 0;
    virtual int diagFocusOnModels() = 0;
    // The kind of attachment the entity diagram shows: 15 logics, 16 knowledge, 39 models; 0
    // otherwise or without a current entity.
    int diagramAttachmentKind();

    // The code window on the code, which becomes the current code: its open window, else a new
    // one, shown with the class's code-insight context and brought to the front.
    virtual void openCodeWindow(BaseCode*) {}
    // The property dialog of a form class on an object (null for a database-wide one).
    virtual void openPropertyDialog(const char*, BWin*) {}
    // The satellite catalogue's dialog, which a click on the catalogue icon of the orbit page
    // opens.
    virtual void showSatelliteCatalogue() {}

    // The name dialog for an object of the type, proposing its name; a name entered renames it
    // (with the name check). 0 when cancelled or when there is no dialog.
    virtual int askNewObjectName(Base&, int) { return 0; }
    // The mesh dialog, modal, on a mesh; 1 when it was accepted.
    virtual int showMeshDialog(MeshRep*) { return 0; }

    // The creation commands of the diagram pane, at diagram point (x, y): 1 when the object was
    // made (a null name asks for the default one).
    virtual int newLogic(const char*) { return 0; }
    virtual int newKnowledge(const char*) { return 0; }
    virtual int newTask(int, int, const char*) { return 0; }
    virtual int newState(int, int, const char*) { return 0; }
    virtual int newAction(int, int, const char*) { return 0; }
    virtual int newChoice(int, int, const char*) { return 0; }
    virtual int newSynchro(int, int, const char*) { return 0; }
    virtual int newSplitter(int, int, const char*) { return 0; }
    virtual int newDelay(int, int, const char*) { return 0; }
    virtual int newWatcher(int, int, const char*) { return 0; }
    virtual int newContext(int, int, const char*) { return 0; }
    // A transition from the selected task, state or group, else free at (x, y).
    virtual int newLink(int, int, const char*) { return 0; }
    virtual int newTextNote(Base*, int, int) { return 0; }
    virtual int newGroup(int, int, int, const char*) { return 0; }
    virtual int newRule(const char*) { return 0; }
    // The Back command, which can run with a current scenario and the back button enabled.
    virtual int canGoBack() const { return 0; }
    virtual void GoBack() {}
    // The current logic or knowledge as the diagram.
    virtual void showLogic() {}
    virtual void showKnowledge() {}
    // The object tree's branch of a definition type (1 logics, 28 knowledge) is rebuilt on the
    // next refresh.
    virtual void requestBranchRefresh(int) {}

    // The graph's items at diagram point (x, y) of the current graph: a curve family, a chart.
    virtual int newCurves(int, int, const char*) { return 0; }
    virtual int newChart(int, int, const char*) { return 0; }
    // The point-plotting tool follows the state of the sl_pplot button.
    virtual void sel_pplot() {}
    // The diagram pane's mouse cursor becomes the toolkit's standard cursor of that number.
    virtual void setDiagramCursor(int) {}
    // The name dialog asking for a value under a prompt and a caption, text proposed; the
    // entered text, false when cancelled.
    virtual bool askValue(const char*, const char*, std::string&) { return false; }
    // The family's curves dialog opened on one of its curves (null for none), brought to the
    // front and focused.
    virtual void openCurvesDialog(CurvesRep&, PlotRep*) {}
    // Whether the start-up form of a dialog class is on show.
    virtual bool isStartupFormShown(const char*) { return false; }
    // The file-open dialog started in a folder with a filter ("Logic (*.lgk)"): the chosen path,
    // empty when cancelled.
    virtual std::string askOpenFile(const char*, const char*) { return {}; }

    // The models: a new model (a null name asks for it), the current model as the diagram, and
    // the items of the current model at diagram point (x, y), a given name taken with the name
    // check, a null one asked for.
    virtual int newModel(const char*) { return 0; }
    virtual void showModel() {}
    virtual int newComponent(int, int, const char*) { return 0; }
    virtual int newDataModel(int, int, const char*) { return 0; }
    // The Import Components window for a kind (18 components, 40 data models): false when
    // cancelled, else the entry chosen, an empty label asking for a blank item.
    virtual bool chooseLibraryEntry(int, CompData&) { return false; }
    // Runs a build script in the command window, its output files io1.err and io2.err read
    // from outputDir, the message (or none) shown when it ends; 1 when it could not start, its
    // command was not found or the user stopped it.
    virtual int executeCommand(const char*, const char*, const char*) { return 1; }
    // The developer guide at a help id of an id file.
    virtual void showDocumentation(const char*, const char*, const char*) {}

    // Runs a build tool's sh script in its command window and waits for it; the script writes
    // its output to io1.err and io2.err of outputDir. The script's exit status, -1 when it did
    // not start or end by itself. Without a window it runs unseen.
    virtual int runToolScript(const char* script, const char* outputDir);
    // Scenarios and entities: a new scenario (a null name asks for it, a path imports the
    // file), a new entity of a type in the current scenario, placed at (x, y) when asked, and
    // a new group of the behaviours the entity diagram shows; 0 when nothing was made.
    virtual int newScenario(const char*, int) { return 0; }
    virtual int newEntity(int, int, int, int, int, int) { return 0; }
    virtual int newBehaviorGroup(int, int, const char*) { return 0; }
    virtual void showScenario() {}
    virtual void showEntity(const char*) {}
    // The current scenario's tree node re-populated (when expanded, or forced), the catalogs
    // branch re-filled.
    virtual void refreshScenarioNode(bool) {}
    virtual void populateCatalogs(bool) {}
    // The Back command remembers the current attachment's view.
    virtual void memorize() {}
    // The object and a command code handed to the simulation through the selection mailbox.
    virtual void sendSelection(Base*, int, const char*) {}

    // The replay window of the logger: shown again from the current run, or hidden.
    virtual void refreshReplayWindow() {}
    virtual void hideReplayWindow() {}
    // Ticks or unticks a menu item by its name.
    virtual void setMenuChecked(const char*, bool) {}
    // The graphs, patterns and SQL schemas: a new one (a null name asks for it) made current,
    // and the current one as the diagram.
    virtual int newGraph(const char*) { return 0; }
    virtual int newPattern(const char*) { return 0; }
    virtual int newSqlDb(const char*) { return 0; }
    virtual void showGraph() {}
    virtual void showPattern() {}
    virtual void showSqlDb() {}
    // Items of the shown pattern, SQL schema, viewer list and batch list at diagram point (x, y).
    virtual int newFormation(int, int, const char*) { return 0; }
    virtual int newTable(int, int, const char*) { return 0; }
    virtual int newViewer(int, int, int, int) { return 0; }
    virtual int newBatch(int, int, const char*) { return 0; }
    // The formation-slot tool (the sl_fslot button) pressed down or released.
    virtual void setSlotTool(bool) {}
    // The group-up command of the diagram tool bar.
    virtual void groupUp() {}
    // The start-up form of a dialog class shown modally.
    virtual void openModalDialog(const char*) {}
    // The navigation section's lists: a flight plan, or an orbit (of two-line elements when
    // asked), made at diagram point (x, y) in the list shown, the name dialog shown when asked
    // (a null name for the default one); 1 when made, the new one the current attachment. The
    // lists shown as the diagram; the bulk import of flight-plan files into the list shown; the
    // navigation database's item list of a kind (0 airports .. 7 runways).
    virtual int newFlightPlan(int, int, int, const char*) { return 0; }
    virtual int newOrbit(int, int, int, int, const char*) { return 0; }
    virtual void showFlightPlans() {}
    virtual void showOrbits() {}
    virtual void bulkImportFlightPlans() {}
    virtual void openNavItemList(int) {}
    // A federation item's window (TFedSettingProp on no tree, TFedInstList, TFedUsedByList)
    // shown modally unless it is on show; the OMT conversion tool shown modally on one item.
    virtual void openFedItemWindow(const char*) {}
    // A federation item of a kind (0 objects, 1 interactions) made at diagram point (x, y), the
    // current attachment; a null name for the default one. 1 when made.
    virtual int newFedItem(int, int, int, const char*) { return 0; }
    // A LAN socket, a CIGI packet or a STANAG 4586 message made at diagram point (x, y), the
    // current attachment; a null name for the default one. 1 when made.
    virtual int newSocket(int, int, const char*) { return 0; }
    virtual int newCigiPacket(int, int, const char*) { return 0; }
    virtual int newStanagMessage(int, int, const char*) { return 0; }
    virtual void convertOmtItem(OmtRep*) {}
};

// The main window; null until it exists.
extern MainHooks* MainApp;

// The workspace's current objects (fields of the interaction state); null when none.
inline BaseObj*& currentAttachment = workspace.currentAttachment;
inline EntRep*& currentEntity = workspace.currentEntity;
inline ScnRep*& currentScenario = workspace.currentScenario;
inline LogkRep*& currentLogic = workspace.currentLogic;
// The knowledge and the model open in the main window.
inline BaseObj*& currentKnow = workspace.currentKnowledge;
inline BaseObj*& currentModel = workspace.currentModel;
inline BaseCode*& currentCode = workspace.currentCode;
