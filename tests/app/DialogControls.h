#pragma once

// The controls of a dialog as the user works them, found by their names.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "app/TMainApp.h"
#include "database/MainHooks.h"
#include "model/behaviour/LogkRep.h"
#include "GuiTest.h"

// The item chosen in a combo as the user picks it.
inline void choose(QComboBox* combo, const char* text)
{
    const int index = combo->findText(fromLatin1(text));
    ASSERT_GE(index, 0) << text;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

inline std::string textOf(const QWidget* form, const char* name)
{
    if (auto field = control<QLineEdit>(form, name))
        return latin1(field->text());
    if (auto combo = control<QComboBox>(form, name))
        return latin1(combo->currentText());
    if (auto button = control<QAbstractButton>(form, name))
        return latin1(button->text());
    return latin1(control<QLabel>(form, name)->text());
}

inline void type(QWidget* form, const char* name, const char* text)
{
    auto field = control<QLineEdit>(form, name);
    field->clear();
    QTest::keyClicks(field, fromLatin1(text));
}

// A check box takes a click on its box, which a wide box does not have at its centre.
inline void press(const QWidget* form, const char* name)
{
    auto* button = control<QAbstractButton>(form, name);
    const QPoint at = qobject_cast<QCheckBox*>(button) ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

inline bool checked(const QWidget* form, const char* name)
{
    return control<QCheckBox>(form, name)->isChecked();
}

inline bool usable(const QWidget* form, const char* name)
{
    return control<QWidget>(form, name)->isEnabled();
}

// A double click of the mouse on the item in the diagram shown.
inline void doubleClickInDiagram(TMainApp& main, Base* picked)
{
    if (currentLogic)
        currentLogic->unselect();
    picked->select(1);
    main.DrawAreaDoubleClick(main.DrawArea);
    QApplication::processEvents();
}
