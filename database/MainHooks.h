#pragma once

// The main window's services that model code calls. The app's main window implements MainHooks
// and installs itself in MainApp; tests install a MainHooksRecorder.

class Base;
class BaseCode;
class BaseObj;
class CutPasteItem;
class EntRep;
class LogkRep;
class ScnRep;

// A window open on a database object (a property dialog or a code editor), as the model sees it.
class Form {
public:
    // Closes the window directly; used while there is no main window to unregister it with.
    virtual void closeForm() = 0;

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
    // Opens the user manual at a help context.
    virtual void showHelp(int context) = 0;
    // Writes prefix ("Loading: " when null) and text on the splash window's progress line.
    virtual void showSplashInfo(const char* text, const char* prefix) = 0;
    // Drops every reference the main window holds to an object being removed.
    virtual void forget(Base* object) = 0;
    // Rebuilds the caption from the program's name and version, the database and the template.
    virtual void setCaption() = 0;
    // Inserts the object of one clipboard item into the database as a paste does; non-zero when
    // it was inserted.
    virtual int pasteItem(CutPasteItem* item, int mode) = 0;

    // The simulation's side of the main window: its message window (not modal) shown with a
    // title and text or closed, a line of its message list in a colour (0x00BBGGRR), and the
    // restart of the run from the scenario the control block names.
    virtual void showSimMessage(const char*, const char*) {}
    virtual void closeSimMessage() {}
    virtual void addSimMessage(const char*, int) {}
    virtual void restartRun() {}
    // Which views of the entity diagram have the focus.
    virtual int diagFocusOnLogics() = 0;
    virtual int diagFocusOnKnowledge() = 0;
    virtual int diagFocusOnModels() = 0;
};

// The main window; null until it exists.
extern MainHooks* MainApp;

// The workspace's current objects; null when none.
extern BaseObj* currentAttachment;
extern EntRep* currentEntity;
extern ScnRep* currentScenario;
extern LogkRep* currentLogic;
// The knowledge and the model open in the main window.
extern BaseObj* currentKnow;
extern BaseObj* currentModel;
extern BaseCode* currentCode;
