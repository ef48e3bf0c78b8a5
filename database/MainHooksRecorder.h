/*
 * Stands in for the main window in tests by turning calls into data to read afterwards: counters,
 * argument lists, maps by control name and text lines. Answers go the other way, from public
 * fields a test sets before the code under test asks. Order can be compared within one list,
 * chiefly calls, but not between two. Object pointers are kept as given, so what they point to
 * must still be alive when a test follows one. A few hooks do real work, such as opening a
 * database or renaming an object, and those not overridden here keep the defaults of MainHooks.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/Base.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/RuntimeMsg.h"
#include "model/entities/EntRep.h"
#include "workspace/DatabasePaths.h"

// A main window for tests: it records every call. Install it in MainApp for the time of a test
// (the constructor does, the destructor puts back what was there).
class MainHooksRecorder : public MainHooks {
public:
    // previous_ takes the old MainApp before the body overwrites it, so recorders can be nested.
    // They must then end in reverse order: if the outer one went first, the inner one would put
    // back a pointer to a destroyed recorder.
    MainHooksRecorder() : previous_(MainApp) { MainApp = this; }
    ~MainHooksRecorder() override { MainApp = previous_; }
    // A copy would carry the same previous_ and put it back a second time when it is destroyed.
    MainHooksRecorder(const MainHooksRecorder&) = delete;
    MainHooksRecorder& operator=(const MainHooksRecorder&) = delete;

    // One entry per call, null and repeated forms included. Unregistering takes nothing out of
    // registered, so a test compares the two lists to see what is still open.
    std::vector<Form*> registered;
    std::vector<Form*> owned;
    std::vector<Form*> unregistered;
    int refreshes = 0;
    int repaints = 0;
    std::vector<int> helpContexts;
    std::vector<std::string> splashLines;
    std::vector<Base*> forgotten;
    int captions = 0;
    std::vector<Base*> pastedObjects;     // the objects of the items asked to paste
    int pasteResult = 1;  // what pasteItem answers
    std::vector<std::string> simWindow;    // "<title>|<text>" per showing, "closed" per close
    std::vector<std::string> simMessages;  // the message list's lines
    std::vector<int> simColours;
    int restarts = 0;
    int focusOnLogics = 0;     // what the diagram focus questions answer
    int focusOnKnowledge = 0;
    int focusOnModels = 0;

    void registerDialog(Form* form) override { registered.push_back(form); }
    // The form lands in both lists, so registered counts owned dialogs too. Ownership is only
    // noted: nothing here deletes a form.
    void registerOwnedDialog(Form* form) override
    {
        owned.push_back(form);
        registerDialog(form);
    }
    void unregisterDialog(Form* form) override { unregistered.push_back(form); }
    void refreshAll() override { ++refreshes; }
    void repaintAll() override { ++repaints; }
    void showHelp(int context) override { helpContexts.push_back(context); }
    void showSplashInfo(const char* text, const char* prefix) override
    {
        // Null is allowed for both: a null prefix with "Orders" gives "Loading: Orders", and a
        // null text leaves the prefix alone.
        splashLines.push_back(std::string(prefix ? prefix : "Loading: ") + (text ? text : ""));
    }
    // The object is being removed, so it may be gone when a test reads the list; compare the
    // pointer, do not follow it.
    void forget(Base* object) override { forgotten.push_back(object); }
    void setCaption() override { ++captions; }
    // Nothing is inserted and the mode is not kept. The item is read for its clone, so it must not
    // be null.
    int pasteItem(CutPasteItem* item, int) override
    {
        pastedObjects.push_back(item->clone);
        return pasteResult;
    }
    // These feed diagramAttachmentKind, which asks them only while there is a current entity: with
    // one set and focusOnModels alone at 1 it gives 39.
    int diagFocusOnLogics() override { return focusOnLogics; }
    int diagFocusOnKnowledge() override { return focusOnKnowledge; }
    int diagFocusOnModels() override { return focusOnModels; }

    std::vector<MeshRep*> meshDialogs;               // the mesh of each mesh dialog asked
    std::function<int(MeshRep&)> meshDialogAnswer;   // what the dialog does and answers; none refuses
    int showMeshDialog(MeshRep* mesh) override
    {
        meshDialogs.push_back(mesh);
        // The function is tested first because calling an empty std::function throws. The mesh is
        // followed only when there is an answer, so a null one is merely recorded otherwise.
        return meshDialogAnswer ? meshDialogAnswer(*mesh) : 0;
    }

    std::vector<int> nameDialogTypes;  // the type of each name dialog asked
    const char* nameAnswer = nullptr;  // what it answers; null cancels
    int askNewObjectName(Base& object, int type) override
    {
        nameDialogTypes.push_back(type);
        // Three outcomes: null cancels with 0, an empty answer accepts with 1 and leaves the name
        // as it was, and other text renames the object and gives 1. The type is recorded in each
        // case.
        if (!nameAnswer)
            return 0;
        if (*nameAnswer)
            object.rename(nameAnswer, 1);
        return 1;
    }

    void showSimMessage(const char* title, const char* text) override
    {
        // Neither string may be null here: title "Run" and text "Paused" give "Run|Paused".
        simWindow.push_back(std::string(title) + "|" + text);
    }
    void closeSimMessage() override { simWindow.push_back("closed"); }
    void addSimMessage(const char* line, int colour) override
    {
        // Both vectors grow together, so a line and its colour share an index.
        simMessages.push_back(line);
        simColours.push_back(colour);
    }
    void restartRun() override { ++restarts; }
    void refreshReplayWindow() override { calls.push_back("refreshReplay"); }
    void hideReplayWindow() override { calls.push_back("hideReplay"); }
    void setMenuChecked(const char* name, bool on) override
    {
        calls.push_back(std::string("menu ") + name + (on ? " on" : " off"));
    }

    // Many hooks write here, which lets a test check the order between them. The beat, the enabled
    // and pressed states and the control texts leave no entry; only their last values are kept.
    std::vector<std::string> calls;            // the window calls of start-up and beat, in order
    std::map<std::string, bool> enabled;       // by control name
    std::map<std::string, bool> down;
    std::map<std::string, bool> menuChecked;   // what isMenuChecked answers
    int beatInterval = 1000;
    bool beatEnabled = true;
    int windowMode = kShown;

    void setMapBeat(int interval, bool on) override
    {
        beatInterval = interval;
        beatEnabled = on;
    }
    void showWindow(int mode) override
    {
        windowMode = mode;
        calls.push_back("showWindow " + std::to_string(mode));
    }
    void setWaitCursor(bool on) override { calls.push_back(on ? "waitCursor" : "noWaitCursor"); }
    void setInterfaceTexts() override { calls.push_back("setInterfaceTexts"); }
    void resetCursor() override { calls.push_back("resetCursor"); }
    void closeSplash() override { calls.push_back("closeSplash"); }
    void releaseSplash() override { calls.push_back("releaseSplash"); }
    void setControlEnabled(const char* name, bool on) override { enabled[name] = on; }
    void setControlDown(const char* name, bool on) override { down[name] = on; }
    void setTrackPosition(const char* name, int position) override
    {
        calls.push_back(std::string("track ") + name + " " + std::to_string(position));
    }
    // setMenuChecked writes to calls and not to this map, so a test that needs a ticked item sets
    // it in menuChecked itself.
    bool isMenuChecked(const char* name) override { return menuChecked[name]; }
    // Answers what setControlDown stored last. Looking up an unknown name adds it as false, so the
    // size of the map does not tell how many controls were set.
    bool isControlDown(const char* name) override { return down[name]; }
    void releaseToolButtons(const char* bar) override { calls.push_back(std::string("release ") + bar); }
    void selectTab(const char* tabs, int index) override
    {
        calls.push_back(std::string("tab ") + tabs + " " + std::to_string(index));
    }
    std::map<std::string, std::vector<std::string>> tabTexts;  // by tab set, by index
    void setTabText(const char* tabs, int index, const char* text) override
    {
        std::vector<std::string>& row = tabTexts[tabs];
        // The row grows but never shrinks: index 2 on an empty row makes three entries, the first
        // two empty, and a later index 0 keeps all three. The index must not be negative.
        row.resize(std::max<size_t>(row.size(), size_t(index) + 1));
        row[size_t(index)] = text;
    }
    int mapTabChanges = 1;  // what selectMapTab answers
    int selectMapTab(const char* caption) override
    {
        calls.push_back(std::string("selectMapTab ") + caption);
        return mapTabChanges;
    }
    void enableToolBar(const char* bar, int on) override
    {
        calls.push_back(std::string("enableToolBar ") + bar + " " + std::to_string(on));
    }
    void hideToolBars(int pane) override { calls.push_back("hideToolBars " + std::to_string(pane)); }
    void skinPopupMenus() override { calls.push_back("skinPopupMenus"); }
    void selectEnvNode(int kind, const char* name) override
    {
        calls.push_back("selectEnvNode " + std::to_string(kind) + " " + name);
    }
    void closeRuntimeDialogs() override { calls.push_back("closeRuntimeDialogs"); }
    // A hook window the recorder made; it counts how often it was closed.
    struct HookWindow final : Form {
        void closeForm() override { ++closed; }
        // Null for an entity's window.
        ScnRep* scenario = nullptr;  // of a scenario's window
        int closed = 0;
    };
    // Each window has its own allocation, so a pointer handed out stays valid while the vector
    // grows, until the recorder ends. Closing a window does not remove it, so the indices in
    // hookCalls never shift.
    std::vector<std::unique_ptr<HookWindow>> hookWindows;  // in the order made
    // "open <entity name>", "open scenario", "drop <entity name>", each with the window's index.
    std::vector<std::string> hookCalls;
    Form* newEntityHookWindow() override { return makeHookWindow(nullptr); }
    Form* newScenarioHookWindow(ScnRep* scenario) override { return makeHookWindow(scenario); }
    void openEntityHookWindow(Form* window, EntScnRep* entity) override
    {
        // The name is copied at the call, so the entry can be read after the entity is gone.
        hookCalls.push_back("open " + std::string(entity->name) + " " + hookIndex(window));
    }
    void openScenarioHookWindow(Form* window) override { hookCalls.push_back("open scenario " + hookIndex(window)); }
    void dropHookRow(Form* window, EntRep* entity) override
    {
        hookCalls.push_back("drop " + std::string(entity->name) + " " + hookIndex(window));
    }
    // refreshEntityTrees is not virtual and runs unchanged on a recorder: one call raises this
    // counter and the three below by one each.
    int scenarioTreeRefreshes = 0;
    void requestScenarioTreeRefresh() override { ++scenarioTreeRefreshes; }
    int scenarioNodeRefreshes = 0;
    int catalogTreeRefreshes = 0;
    int entityTreeFills = 0;
    void requestScenarioNodeRefresh() override { ++scenarioNodeRefreshes; }
    void requestCatalogTreeRefresh() override { ++catalogTreeRefreshes; }
    void populateEntityTrees() override { ++entityTreeFills; }
    std::vector<std::string> hints;  // "<id> <title>|<text>"
    int showHint(const char* title, const char* text, int id) override
    {
        hints.push_back(std::to_string(id) + " " + title + "|" + text);
        return 1;
    }
    std::vector<bool> versionChecks;  // the quiet flag of each version check
    std::string versionAnswer;         // what a version check answers
    const char* checkVersion(bool quiet) override
    {
        versionChecks.push_back(quiet);
        // Points into versionAnswer, so the text holds until that field is changed or the recorder
        // ends.
        return versionAnswer.c_str();
    }
    void runCommand(const char* handler) override { calls.push_back(handler); }
    void saveDatabase(bool sender) override { calls.push_back(sender ? "saveDatabase sender" : "saveDatabase"); }
    void showDatabaseProperties() override { calls.push_back("showDatabaseProperties"); }
    void showSatelliteCatalogue() override { calls.push_back("showSatelliteCatalogue"); }
    int diagramAreaWidth() override { return areaWidth; }
    int areaWidth = 0;  // what the drawing area's width answers
    int diagramAreaHeight() override { return areaHeight; }
    int areaHeight = 0;  // what the drawing area's height answers
    void openPropertyDialog(const char* className, BWin* object) override { dialogs.emplace_back(className, object); }
    std::vector<std::pair<std::string, BWin*>> dialogs;  // the property dialogs asked for, in order
    // Loads the database of the file as it stands.
    int openDatabase(const char* path, int) override
    {
        const DatabaseLocation where = locateDatabase(path, "");
        return database().open(where.root.c_str(), where.name.c_str());
    }
    void showPreferences(int page) override { calls.push_back("showPreferences " + std::to_string(page)); }
    // Holds the last text per control; earlier ones are overwritten.
    std::map<std::string, std::string> texts;  // by control name
    int autoSaveInterval = 10000;
    void setControlText(const char* name, const char* text) override { texts[name] = text; }
    void setAutoSaveInterval(int ms) override { autoSaveInterval = ms; }
    std::vector<std::string> skins;    // "<folder>|<name>"
    std::vector<std::string> outputs;  // the output pane's lines
    void applySkin(const char* folder, const char* name) override
    {
        skins.push_back(std::string(folder) + "|" + name);
    }
    void addOutput(const char* text) override { outputs.push_back(text); }
    std::vector<std::string> monitorLines;  // "<name>: <text>" per monitor record logged
    void logMonitorMessage(const char* name, const RuntimeMsg* record) override
    {
        // The text is copied, so the caller may reuse the record afterwards. The record must not
        // be null.
        monitorLines.push_back(std::string(name) + ": " + record->text);
    }
    void refitMap() override { calls.push_back("refitMap"); }
    void arrangeStartupPanes(bool repository) override
    {
        calls.push_back(repository ? "arrangeStartupPanes 1" : "arrangeStartupPanes 0");
    }
    void unzoomMap() override { calls.push_back("unzoomMap"); }
    void paintMap() override { calls.push_back("paintMap"); }
    // Not owned: the test keeps the drawing alive while code can ask for it.
    Draw* drawing = nullptr;  // what mainDrawing answers
    Draw* mainDrawing() override { return drawing; }
    void clearDiagram() override { calls.push_back("clearDiagram"); }
    void rebuildTree(bool repository) override
    {
        calls.push_back(repository ? "repositoryTree" : "environmentTree");
    }

private:
    // The vector keeps ownership and the caller gets a plain pointer; the protected destructor of
    // Form prevents deleting the window through it.
    HookWindow* makeHookWindow(ScnRep* scenario)
    {
        hookWindows.push_back(std::make_unique<HookWindow>());
        hookWindows.back()->scenario = scenario;
        return hookWindows.back().get();
    }
    // Compares addresses without following window, so a null or a form made elsewhere gives "?"
    // and not a crash. The second window made gives "1".
    std::string hookIndex(const Form* window) const
    {
        for (size_t i = 0; i < hookWindows.size(); ++i)
            if (hookWindows[i].get() == window)
                return std::to_string(i);
        return "?";
    }
    // Null when no main window was installed before; not owned.
    MainHooks* previous_;
};
