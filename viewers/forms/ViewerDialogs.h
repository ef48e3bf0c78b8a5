#pragma once

// Which dialog class serves which viewer kind, and how the main window opens it: the item's
// viewer handed to the kind's one dialog, shown not modal.

#include "app/shell/DialogRegistry.h"

class BWin;
class QWidget;
class ViewerRep;

// The configuration dialog class of a viewer kind; null for a code without one.
const char* viewerFormOf(int kind);
// The dialog of the item's kind on its viewer; a kind whose dialog is not registered logs
// "<class>: not built yet". Null when nothing opens.
QWidget* openViewerProp(ViewerRep* item);
// The opener of the viewer dialogs: setObject with the item's viewer, then show.
void showOnViewer(QWidget& form, BWin& item);

// The dialog class F, made once as a child of owner, serves its kind's viewers.
template <class F>
void addViewerDialog(QWidget* owner, const char* className)
{
    DialogRegistry::addStartupForm(className, DialogRegistry::childForm<F>(owner));
    DialogRegistry::setOpener(className, &showOnViewer);
}

// The dialogs of the kinds built here.
void addViewerDialogs(QWidget* owner);
