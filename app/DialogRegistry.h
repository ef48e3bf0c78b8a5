#pragma once

// The main window's record of the dialogs open on database objects, so that it can close them
// before a database is opened or closed, before a build or a launch, and at the end of a run,
// and destroy the dialogs made for one object when they close.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "database/MainHooks.h"

class Base;

class DialogRegistry {
public:
    // The open operation of a per-object dialog class, registered under the class's name.
    using Opener = std::function<void(Base* object)>;
    void addOpener(const char* className, Opener open);
    // Opens the class's dialog on the object; false when no dialog of that class is built.
    bool openDialog(const char* className, Base* object) const;

    // Adds the dialog once to the run-time list while the simulation runs or is paused, else to
    // the design-time list; null is ignored.
    void registerDialog(Form* form);
    // A dialog made for one object: remembered as owned, then registered.
    void registerOwnedDialog(Form* form);
    // Removes the dialog from both lists; an owned one is forgotten and destroyed once its own
    // handlers have returned. Null or an unknown dialog is ignored.
    void unregisterDialog(Form* form);
    // Closes and unregisters the design-time dialogs, first to last, then the find window when it
    // is shown.
    void closeDesignDialogs();
    // The find-and-replace window of the main window (TFinderWin); null for none.
    void setFindWindow(QWidget* window) { finder_ = window; }
    // At the end of a run: closes the run-time dialogs, last to first, and empties their list
    // without releasing them.
    void closeRuntimeDialogs();

    // The lists keep their dialogs: they never delete one by themselves.
    using List = std::vector<Form*>;
    const List& designDialogs() const { return flist; }
    const List& runtimeDialogs() const { return frtlist; }
    const List& ownedDialogs() const { return frelease; }

private:
    List flist;
    List frtlist;
    List frelease;
    QPointer<QWidget> finder_;
    std::map<std::string, Opener> openers_;
};
