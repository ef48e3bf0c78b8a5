#include "app/DialogRegistry.h"

#include <QObject>
#include <QWidget>

#include <algorithm>
#include <utility>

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
    list.erase(std::next(last).base());
    return true;
}

} // namespace

void DialogRegistry::addOpener(const char* className, Opener open)
{
    openers_[className] = std::move(open);
}

bool DialogRegistry::openDialog(const char* className, Base* object) const
{
    auto found = openers_.find(className);
    if (found == openers_.end())
        return false;
    found->second(object);
    return true;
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
