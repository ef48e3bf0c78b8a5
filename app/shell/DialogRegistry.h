#pragma once

// The dialog classes of the program by name, which the forms fill at start-up and every command
// opens its dialogs through; and the main window's record of the dialogs open on database
// objects, so that it can close them before a database is opened or closed, before a build or a
// launch, and at the end of a run, and destroy the dialogs made for one object when they close.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "database/MainHooks.h"

class BaseCode;
class BaseObj;
class BWin;
class EntRep;
class QDialog;

class DialogRegistry {
public:
    // Makes a new property dialog of a class, for one object.
    using FormMaker = std::function<QWidget*()>;
    // The one start-up form of a class; null once it is gone.
    using StartupForm = std::function<QDialog*()>;
    // A class's open operation: shows the form on its object instead of a plain show.
    using OpenOperation = std::function<void(QWidget&)>;
    // The same, registered with a class whose forms serve the object they are opened on.
    using ObjectOpener = std::function<void(QWidget&, BWin&)>;

    // The class's dialogs are made by the maker; it replaces the class's maker or start-up form.
    static void addForm(const char* className, FormMaker maker);
    // The class's one start-up form, next to its maker when it has one.
    static void addStartupForm(const char* className, StartupForm form);
    // The start-up form of the form class F: the owner's child of that class, made on first use.
    template <class F>
    static StartupForm childForm(QWidget* owner)
    {
        return [owner = QPointer<QWidget>(owner)]() -> QDialog* {
            if (!owner)
                return nullptr;
            // A modal dialog may hold the form as its own while both are shown.
            auto* form = owner->findChild<F*>();
            return form ? form : new F(owner);
        };
    }
    // The class's forms are opened on their object by the opener, unless a caller gives its own.
    static void setOpener(const char* className, ObjectOpener opener);
    // The object whose window serves an object of the class (a part shown in its whole's window).
    using WindowHolder = std::function<BWin*(BWin&)>;
    static void setWindowHolder(const char* className, WindowHolder holder);
    // The class's start-up form; null for a class without one.
    static QDialog* startupFormOf(const char* className);
    // The class opens nothing again.
    static void removeForm(const char* className);
    // The names of the registered classes, in order.
    static std::vector<std::string> classNames();

    // Opens the property dialog of a class on an object: the open window of the object (or of its
    // holder) is taken, else
    // a new form of the class is made and handed to the main window as owned, else the class's
    // start-up form is taken; it is shown (by the open operation when given, else by the class's
    // opener when it has one), raised and given the focus. A class not built yet logs
    // "<class>: not built yet" and opens nothing: null.
    static QWidget* openProperties(const char* className, BWin* object, const OpenOperation& open = {});
    // Shows the class's start-up form modally unless it is visible; false when it was not shown.
    static bool openModal(const char* className);
    // Shows the class's start-up form and brings it to front; false when it has none.
    static bool showForm(const char* className);
    // Whether the class's start-up form is on show.
    static bool isShown(const char* className);

    // The class of the property dialog of a type id; null for a type without one.
    static const char* formOfType(int type);
    // The object becomes the current attachment and its type's dialog opens on it.
    static QWidget* openDialog(BaseObj* object);
    // The code becomes the current code and its TCodeProp opens, given the code-insight context
    // of the code's class; null code opens nothing.
    static QWidget* openCodeWindow(BaseCode* code);
    // The entity is the current entity while its TEntProp opens.
    static void openEntityDialog(EntRep* entity);

    // A request to open a dialog, as made.
    struct Request {
        std::string className;
        BWin* object;
        bool modal;
        bool operator==(const Request&) const = default;
    };
    // Records every request while it lives.
    class Recorder {
    public:
        Recorder();
        ~Recorder();
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;
        std::vector<Request> requests;
        // The classes requested, in order.
        std::vector<std::string> classes() const;
    };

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
    // Each design-time dialog with edits asks whether to store them; false when one was not
    // settled (the user cancelled, or its store was refused).
    bool settleDesignDialogs();
    // Every open dialog lists its objects again, after an erase, an undelete or a new rule.
    void refillDialogs();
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
