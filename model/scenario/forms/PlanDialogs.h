#pragma once

// The plan, plan-point and routine dialogs: one start-up form each, a child of the main window
// made on first use, serving one object at a time.

#include "app/DialogRegistry.h"
#include "database/BWin.h"

class QWidget;

void addPlanDialogs(QWidget* owner);

// The dialog open on the object, else the class's start-up form; null without either.
template <class D>
D* planDialogFor(BWin& object, const char* className)
{
    if (auto* open = dynamic_cast<D*>(object.win))
        return open;
    return dynamic_cast<D*>(DialogRegistry::startupFormOf(className));
}
