/*
 * Opens the program's dialogs by class name and keeps track of those that are open. An object's
 * type gives a class name, the name gives an entry of functions, and these yield the window the
 * object already has, a new one, or the form made at startup. Classes must be registered before
 * they can be opened. Registered dialogs stand in flist, or in frtlist if they came during a run;
 * those also in frelease are owned and are deleted when they are unregistered.
 */
#include "app/shell/DialogRegistry.h"

#include <QDialog>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <map>
#include <string>

#include "codegen/forms/TCodeProp.h"
#include "core/GuiLog.h"
#include "database/BaseCode.h"
#include "database/BaseObj.h"
#include "database/forms/BoundDialog.h"
#include "core/forms/ModalRunner.h"
#include "model/entities/EntRep.h"
#include "launch/RtcBlock.h"

namespace {

bool holds(const DialogRegistry::List& list, const Form* form)
{
    return std::find(list.begin(), list.end(), form) != list.end();
}

void addOnce(DialogRegistry::List& list, Form* form)
{
    if (!holds(list, form))
        list.push_back(form);
}

// Removes the last entry of the form; false when the list does not hold it.
bool removeLast(DialogRegistry::List& list, const Form* form)
{
    auto last = std::find(list.rbegin(), list.rend(), form);
    if (last == list.rend())
        return false;
    // A reverse iterator's base lies one element behind it, so the step by one makes base point at
    // the found entry itself.
    list.erase(std::next(last).base());
    return true;
}

struct FormEntry {
    // Makes a new window for an object that has none yet.
    DialogRegistry::FormMaker maker;
    // Hands out a form that exists already; asked only when there is no maker, or by the calls
    // that take no object.
    DialogRegistry::StartupForm startup;
    // Fills and shows the window for an object, unless the caller of openProperties brings its own
    // operation.
    DialogRegistry::ObjectOpener opener;
    // Names the object whose "win" keeps the window, where that is not the opened object itself.
    DialogRegistry::WindowHolder holder;
};

// A local static is built on first use, so a registration made during the start-up of another
// file's statics finds the map ready.
std::map<std::string, FormEntry>& forms()
{
    static std::map<std::string, FormEntry> entries;
    return entries;
}

// Returns a reference so that the Recorder can install and remove itself through it; null means
// that nothing is recorded.
DialogRegistry::Recorder*& recorder()
{
    static DialogRegistry::Recorder* installed = nullptr;
    return installed;
}

// Called before the entry is looked up, so a request for an unregistered class is recorded too.
void record(const char* className, BWin* object, bool modal)
{
    if (recorder())
        recorder()->requests.push_back({className, object, modal});
}

// Searches with find, since operator[] would add an empty entry for an unknown name. The pointer
// stays good while other classes are added, but not after removeForm for this one.
const FormEntry* entryOf(const char* className)
{
    const auto entry = forms().find(className);
    if (entry == forms().end()) {
        guiLogPrintf("%s: not built yet\n", className);
        return nullptr;
    }
    return &entry->second;
}

void bringToFront(QWidget& window)
{
    window.raise();
    window.activateWindow();
}

// The property dialogs of the kinds that have one.
struct TypeForm {
    int type;
    const char* className;
};
// Several types may share a dialog, as 2 and 3 do; a type without a row has none, and openDialog
// then only logs it.
constexpr TypeForm kTypeForms[] = {
    {1, "TLogkProp"},      {2, "TPointProp"},      {3, "TPointProp"},     {5, "TTaskProp"},
    {6, "TActionProp"},    {7, "TGroupProp"},      {8, "TTransProp"},     {9, "TChoiceProp"},
    {10, "TSynchroProp"},  {11, "TSplitProp"},     {13, "TDelayProp"},    {14, "TEntProp"},
    {15, "TBehavProp"},    {16, "TBehavProp"},     {39, "TBehavProp"},
    {17, "TScnProp"},      {18, "TComponentProp"}, {28, "TKnowProp"},     {29, "TContextProp"},
    {30, "TRuleProp"},     {40, "TDataModelProp"}, {42, "TCurvesProp"},   {46, "TMFileProp"},
    {60, "TEntProp"},      {63, "TEntProp"},       {70, "TStateProp"},    {71, "TUTextProp"},
    {73, "TWatchProp"},    {80, "TChartProp"},     {81, "TBatchProp"},    {99, "TFormationProp"},
    {102, "TSqlDbProp"},   {103, "TTableProp"},    {105, "TSimulinkProp"}, {106, "TGlStudioProp"},
    {119, "TFPlanProp"},   {121, "TFPlanProp"},    {131, "TOrbitProp"},
    {90, "TOmtObjProp"},
    {54, "TSocketProp"},
    {127, "TCigiPktProp"},
    {126, "TStnDefProp"},
    {125, "TStnMsgProp"},
};
} // namespace

// Replaces the whole entry, so it must come before the other setters for the class, whose
// functions it would drop. Those set their own field alone and create the entry if need be.
void DialogRegistry::addForm(const char* className, FormMaker maker)
{
    forms()[className] = {std::move(maker), {}, {}, {}};
}

void DialogRegistry::addStartupForm(const char* className, StartupForm form)
{
    forms()[className].startup = std::move(form);
}

void DialogRegistry::setOpener(const char* className, ObjectOpener opener)
{
    forms()[className].opener = std::move(opener);
}

void DialogRegistry::setWindowHolder(const char* className, WindowHolder holder)
{
    forms()[className].holder = std::move(holder);
}

// Unlike entryOf it logs nothing for an unknown name, so it suits mere queries such as isShown.
QDialog* DialogRegistry::startupFormOf(const char* className)
{
    const auto entry = forms().find(className);
    return entry != forms().end() && entry->second.startup ? entry->second.startup() : nullptr;
}

void DialogRegistry::removeForm(const char* className)
{
    forms().erase(className);
}

std::vector<std::string> DialogRegistry::classNames()
{
    std::vector<std::string> names;
    for (const auto& entry : forms())
        names.push_back(entry.first);
    return names;
}

// Reuses the object's window if there is one, so opening twice brings the same window to the
// front. Null means an unknown class, no object, or an entry that yields no window.
QWidget* DialogRegistry::openProperties(const char* className, BWin* object, const OpenOperation& open)
{
    record(className, object, false);
    const FormEntry* entry = entryOf(className);
    if (!entry || !object)
        return nullptr;
    BWin* holder = entry->holder ? entry->holder(*object) : object;
    // A holder function may return null; the object's own window is then taken.
    auto window = dynamic_cast<QWidget*>(holder ? holder->win : object->win);
    if (!window && entry->maker) {
        window = entry->maker();
        // Only a window made here is registered as owned, and so deleted later; a startup form is
        // merely borrowed.
        if (MainApp)
            MainApp->registerOwnedDialog(dynamic_cast<Form*>(window));
    } else if (!window && entry->startup) {
        window = entry->startup();
    }
    if (!window)
        return nullptr;
    if (open)
        open(*window);
    else if (entry->opener)
        entry->opener(*window, *object);
    else
        window->show();
    bringToFront(*window);
    return window;
}

// False when the class has no startup form or the form is already on screen, as a visible form is
// not run a second time. True comes only after the modal run has ended.
bool DialogRegistry::openModal(const char* className)
{
    record(className, nullptr, true);
    const FormEntry* entry = entryOf(className);
    QDialog* form = entry && entry->startup ? entry->startup() : nullptr;
    if (!form || form->isVisible())
        return false;
    runModal(*form);
    return true;
}

bool DialogRegistry::showForm(const char* className)
{
    record(className, nullptr, false);
    const FormEntry* entry = entryOf(className);
    QDialog* form = entry && entry->startup ? entry->startup() : nullptr;
    if (!form)
        return false;
    form->show();
    bringToFront(*form);
    return true;
}

bool DialogRegistry::isShown(const char* className)
{
    QDialog* form = startupFormOf(className);
    return form && form->isVisible();
}

const char* DialogRegistry::formOfType(int type)
{
    for (const TypeForm& row : kTypeForms)
        if (row.type == type)
            return row.className;
    return nullptr;
}

QWidget* DialogRegistry::openDialog(BaseObj* object)
{
    if (!object)
        return nullptr;
    // Set before the type is looked up, so the object becomes current even if it has no dialog.
    currentAttachment = object;
    const char* className = formOfType(object->type);
    if (!className) {
        guiLogPrintf("The dialog of %s (type %d) is not built yet\n", object->name, object->type);
        return nullptr;
    }
    return openProperties(className, object);
}

// The window hangs on the code's editor object, so each code has its own. The context class is set
// again at every opening, after the window is shown.
QWidget* DialogRegistry::openCodeWindow(BaseCode* code)
{
    if (!code)
        return nullptr;
    currentCode = code;
    return openProperties("TCodeProp", &code->editor, [code](QWidget& window) {
        window.show();
        if (auto form = dynamic_cast<TCodeProp*>(&window))
            form->setContextClass(code->ownerName(), "");
    });
}

// The entity is current only while its window is being opened; the previous one is put back
// afterwards, so the selection does not change.
void DialogRegistry::openEntityDialog(EntRep* entity)
{
    if (!entity)
        return;
    EntRep* previous = currentEntity;
    currentEntity = entity;
    openProperties("TEntProp", entity);
    currentEntity = previous;
}

DialogRegistry::Recorder::Recorder()
{
    recorder() = this;
}

DialogRegistry::Recorder::~Recorder()
{
    // A newer recorder may have taken the place, and an older one must not remove it.
    if (recorder() == this)
        recorder() = nullptr;
}

std::vector<std::string> DialogRegistry::Recorder::classes() const
{
    std::vector<std::string> names;
    for (const Request& request : requests)
        names.push_back(request.className);
    return names;
}

// The list is chosen by the state at registration, and a form may outlive that state;
// unregisterDialog therefore searches both lists.
void DialogRegistry::registerDialog(Form* form)
{
    if (form)
        addOnce(simulationActive() ? frtlist : flist, form);
}

void DialogRegistry::registerOwnedDialog(Form* form)
{
    if (!form)
        return;
    addOnce(frelease, form);
    registerDialog(form);
}

void DialogRegistry::unregisterDialog(Form* form)
{
    if (!form)
        return;
    removeLast(frtlist, form);
    removeLast(flist, form);
    if (!removeLast(frelease, form))
        return;
    // Deletion waits for the event loop, so a dialog may be unregistered from within its own
    // handler and closeDesignDialogs may still use the pointer after closeForm.
    if (auto window = dynamic_cast<QObject*>(form))
        window->deleteLater();
}

void DialogRegistry::closeDesignDialogs()
{
    while (!flist.empty()) {
        Form* form = flist.front();
        form->closeForm();
        // Takes the form out even if closeForm did not, so the loop comes to an end; if the form
        // has already left the lists, this does nothing.
        unregisterDialog(form);
    }
    if (finder_ && finder_->isVisible())
        finder_->close();
}

// Stops at the first dialog that cannot settle its edits; those before it stay settled. It walks a
// copy, as settling may change the list.
bool DialogRegistry::settleDesignDialogs()
{
    for (Form* form : List(flist))
        if (auto* dialog = dynamic_cast<BoundDialog*>(form); dialog && !dialog->settleEdits())
            return false;
    return true;
}

void DialogRegistry::refillDialogs()
{
    // Copies: a dialog may leave the lists while it refills.
    for (const List& shown : {List(flist), List(frtlist)})
        for (Form* form : shown)
            form->listsChanged();
}

// Closes the newest first and takes each form out of frtlist only. An owned form stays in frelease
// and is not deleted here.
void DialogRegistry::closeRuntimeDialogs()
{
    while (!frtlist.empty()) {
        Form* form = frtlist.back();
        form->closeForm();
        removeLast(frtlist, form);
    }
}
