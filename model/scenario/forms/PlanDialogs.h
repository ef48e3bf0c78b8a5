#pragma once

// The plan, plan-point and routine dialogs: one start-up form each, a child of the main window
// made on first use, serving one object at a time.

#include <QStyle>
#include <QWidget>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "database/BWin.h"

void addPlanDialogs(QWidget* owner);

// The dialog open on the object, else the class's start-up form; null without either.
template <class D>
D* planDialogFor(BWin& object, const char* className)
{
    if (auto* open = dynamic_cast<D*>(object.win))
        return open;
    return dynamic_cast<D*>(DialogRegistry::startupFormOf(className));
}

// A hinted button of the form's section showing the style's icon.
template <class B>
B* iconButton(FormRows& rows, QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* button = rows.hinted(rows.named(new B(parent), name));
    button->setIcon(parent->style()->standardIcon(icon));
    return button;
}
