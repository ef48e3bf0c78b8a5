#pragma once

// The entity dialog's setting: a scenario "Alpha" of the test's database made current, the
// English texts, a base class form of the test's own, the file dialogs answered by the test
// and the output pane's text kept.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "TextPane.h"
#include "GuiTest.h"
#include "core/forms/FileChooser.h"
#include "launch/WarnBox.h"
#include "model/entities/EntRep.h"
#include "model/entities/forms/TBaseClassList.h"
#include "model/entities/forms/TEntProp.h"
#include "tests/model/scenario/ScenarioFixture.h"

class EntDialogTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        ASSERT_TRUE(texts.loaded);
        scenario = addScenario("Alpha");
        currentScenario = scenario;
        TEntProp::lastPage = -1;
        BaseClassList = &classes;
        WarnBox::init(&pane);
    }

    void TearDown() override
    {
        std::set<Form*> made(mainWindow.owned.begin(), mainWindow.owned.end());
        for (Form* form : made) {
            auto dialog = dynamic_cast<TEntProp*>(form);
            dialog->close();
            delete dialog;
        }
        TEntProp::lastPage = -1;
        WarnBox::forget(&pane);
        BaseClassList = nullptr;
        currentEntity = nullptr;
        ScenarioTest::TearDown();
    }

    // A design entity of the scenario, as the user adds it (a new object).
    EntRep* entity(const char* text) { return add(*scenario, text); }

    TEntProp* open(EntRep* entity)
    {
        TEntProp::open(entity);
        settle();
        return dynamic_cast<TEntProp*>(entity->win);
    }

    static void settle() { QApplication::processEvents(); }

    static void click(const QWidget* form, const char* button)
    {
        QTest::mouseClick(control<QAbstractButton>(form, button), Qt::LeftButton);
    }

    static QLineEdit* field(const QWidget* form, const char* name) { return control<QLineEdit>(form, name); }

    static std::string text(const QWidget* form, const char* name) { return latin1(field(form, name)->text()); }

    static void type(const QWidget* form, const char* name, const char* value)
    {
        field(form, name)->setText(QString::fromLatin1(value));
    }

    // Chooses the unit as the user does, so that the value is shown again in it.
    static void chooseUnit(const QWidget* form, const char* combo, const char* unit)
    {
        auto box = control<QComboBox>(form, combo);
        int index = box->findText(QString::fromLatin1(unit));
        ASSERT_GE(index, 0) << unit;
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    static void showPage(const QWidget* form, const char* tabs, const char* page)
    {
        control<QTabWidget>(form, tabs)->setCurrentWidget(control<QWidget>(form, page));
    }

    std::vector<std::string> shownOf(const char* kind) const
    {
        std::vector<std::string> found;
        for (const auto& message : messages.messages)
            if (message.kind == kind)
                found.push_back(message.title + "|" + message.text + (message.modal ? "|modal" : ""));
        return found;
    }

    EnglishTexts texts;
    TBaseClassList classes;
    TextPane pane;
    ScnRep* scenario = nullptr;
    std::string answer;              // what the file dialogs answer
    std::vector<std::string> asked;  // "open|save <folder> <filter> <proposed>"
    ScriptedFiles files{[this](const FileQuery& query) {
        asked.push_back(std::string(query.save ? "save " : "open ") + query.folder + " " + query.filter + " " +
                        query.proposed);
        return answer;
    }};
};
