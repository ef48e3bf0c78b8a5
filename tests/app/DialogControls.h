#pragma once

// The controls of a dialog as the user works them, found by their names.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "app/shell/TMainApp.h"
#include "core/forms/ModalRunner.h"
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

// A check box or a radio button takes a click on its box, which a wide one does not have at its
// centre.
inline void press(const QWidget* form, const char* name)
{
    auto* button = control<QAbstractButton>(form, name);
    const bool boxed = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    const QPoint at = boxed ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

inline bool checked(const QWidget* form, const char* name)
{
    return control<QAbstractButton>(form, name)->isChecked();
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

// The texts of the tabs shown.
inline std::vector<std::string> visibleTabs(const QTabWidget* tabs)
{
    std::vector<std::string> names;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            names.push_back(latin1(tabs->tabText(i)));
    return names;
}

inline std::vector<std::string> items(const QComboBox* combo)
{
    std::vector<std::string> texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.push_back(latin1(combo->itemText(i)));
    return texts;
}

inline std::vector<std::string> rows(const QListWidget* list)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list->count(); ++row)
        texts.push_back(latin1(list->item(row)->text()));
    return texts;
}

// A click of the mouse on the row, scrolled into view first.
inline void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers keys = {})
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(row)).center());
}

// The page shown, as clicks on its tab and on the tabs of the pages holding it do.
inline void showPage(const QWidget* form, const char* page)
{
    bool onTabs = false;
    for (QWidget* inner = control<QWidget>(form, page); inner && inner != form; inner = inner->parentWidget()) {
        QWidget* stack = inner->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(inner) >= 0) {
            tabs->setCurrentWidget(inner);
            onTabs = true;
        }
    }
    if (!onTabs)
        ADD_FAILURE() << page << " is on no tabs";
}

// Acts in the modal dialog of the class once the button shows it; the dialog is then closed
// unless the act closed it.
template <class Modal>
void inModal(const QWidget* caller, const char* button, const std::function<void(Modal&)>& act)
{
    bool ran = false;
    ScriptedModals script([&](QDialog& dialog) {
        if (auto* modal = dynamic_cast<Modal*>(&dialog)) {
            ran = true;
            act(*modal);
        }
        if (dialog.isVisible())
            dialog.reject();
    });
    press(caller, button);
    EXPECT_TRUE(ran);
}
