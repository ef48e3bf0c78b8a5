#pragma once

// The main window's record of the dialogs open on database objects, so that it can close them
// before a database is opened or closed, before a build or a launch, and at the end of a run,
// and destroy the dialogs made for one object when they close.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

#include "database/MainHooks.h"

class BaseObj;
class BoundDialog;
class EntRep;

class DialogRegistry {
public:
    // Makes a new property dialog of one kind of object.
    using DialogMaker = std::function<BoundDialog*()>;
    // The kind of object of a type id gets its dialogs from the maker.
    static void addDialogKind(int type, DialogMaker maker);
    // Opens the object's property dialog: the object becomes the current attachment; its open
    // dialog is used, else a new one of its kind, handed to the main window as owned; the dialog
    // is shown, raised and given the focus. Null, logged, for a kind without a dialog.
    static QWidget* openDialog(BaseObj* object);
    // Entities, catalog entries and players are no registry objects: their dialog comes through
    // one opener. Without an opener the call is logged and does nothing.
    using EntityOpener = std::function<void(EntRep*)>;
    static void setEntityOpener(EntityOpener opener);
    static void openEntityDialog(EntRep* entity);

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
};
