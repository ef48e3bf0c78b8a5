/*
 * Opens property dialogs through makers looked up by type id and keeps the lists of open ones. An
 * owned dialog sits in frelease as well as in flist or frtlist, and unregisterDialog both drops it
 * and schedules its deletion. The makers and the entity opener live in function-local statics, so
 * they exist at the first registration, however early that comes.
 */
#include "app/DialogRegistry.h"

#include <QObject>
#include <QWidget>

#include <algorithm>
#include <map>

#include "core/GuiLog.h"
#include "database/BaseObj.h"
#include "database/forms/BoundDialog.h"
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
    // base() of a reverse iterator lies one past its element, hence the extra step: in A, B, A the
    // last A has its base() at the end, and the next one's base() is index 2, the entry to erase.
    list.erase(std::next(last).base());
    return true;
}

std::map<int, DialogRegistry::DialogMaker>& dialogMakers()
{
    static std::map<int, DialogRegistry::DialogMaker> makers;
    return makers;
}

DialogRegistry::EntityOpener& entityOpener()
{
    static DialogRegistry::EntityOpener opener;
    return opener;
}

} // namespace

void DialogRegistry::setEntityOpener(EntityOpener opener)
{
    entityOpener() = std::move(opener);
}

void DialogRegistry::openEntityDialog(EntRep* entity)
{
    if (!entityOpener()) {
        guiLogPrintf("TEntProp: not built yet\n");
        return;
    }
    entityOpener()(entity);
}

void DialogRegistry::addDialogKind(int type, DialogMaker maker)
{
    dialogMakers()[type] = std::move(maker);
}

QWidget* DialogRegistry::openDialog(BaseObj* object)
{
    if (!object)
        return nullptr;
    // Set before the maker runs, since the maker is called without the object.
    currentAttachment = object;
    auto window = dynamic_cast<QWidget*>(object->win);
    if (!window) {
        const auto maker = dialogMakers().find(object->type);
        if (maker == dialogMakers().end()) {
            guiLogPrintf("The dialog of %s (type %d) is not built yet\n", object->name, object->type);
            return nullptr;
        }
        BoundDialog* dialog = maker->second();
        if (MainApp)
            MainApp->registerOwnedDialog(dialog);
        window = dialog;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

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
    // Both lists are tried because the run may have started or ended since the dialog was
    // registered.
    removeLast(frtlist, form);
    removeLast(flist, form);
    if (!removeLast(frelease, form))
        return;
    if (auto window = dynamic_cast<QObject*>(form))
        window->deleteLater();
}

void DialogRegistry::closeDesignDialogs()
{
    while (!flist.empty()) {
        Form* form = flist.front();
        form->closeForm();
        // Harmless when closeForm has already unregistered the form; otherwise this shrinks the
        // list and lets the loop end.
        unregisterDialog(form);
    }
    if (finder_ && finder_->isVisible())
        finder_->close();
}

void DialogRegistry::closeRuntimeDialogs()
{
    while (!frtlist.empty()) {
        Form* form = frtlist.back();
        form->closeForm();
        removeLast(frtlist, form);
    }
}
