#pragma once

// The main window on a database with one scenario, its entity "Tank" and the logic "Patrol",
// whose class declares one item of each kind the values grid treats apart; the values grid and
// the values windows as the user works them.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <string>
#include <vector>

#include "DatabaseWindow.h"
#include "app/shell/TMainApp.h"
#include "database/CInterface.h"
#include "database/UsrInterface.h"
#include "editors/behaviour/forms/TBehavProp.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "model/entities/forms/ValuesGrid.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"

// Items of the kinds none, "null", "string", "color", LIST, unit and nested; "gap" gets no row.
inline constexpr const char* kFixtureClass =
    "int mode; //&& DEF[3] HINT[How it moves]\n"
    "int gap; //&& TYPE[null]\n"
    "char label[40]; //&& TYPE[string] DEF[none]\n"
    "int tint; //&& TYPE[color] DEF[65280]\n"
    "int level; //&& LIST[Low=0, High=1] DEF[Low]\n"
    "double range; //&& UNIT[m] MMX[0,100] DEF[10]\n"
    "Pos spot; //&& INTF[Pos]\n";
// The data model of the nested set: "east" is shown in the summary.
inline constexpr const char* kNestedClass = "int east; //&& DEF[1] DSPL\nint north; //&& DEF[2]\n";

class ParameterValuesTest : public DatabaseWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texts.loaded);
        makeDatabase(dbFolder(), "A", {"Alpha"});
        ASSERT_EQ(window().openDatabase(dbFile("A").c_str(), 1), 1);
        tank = new EntRep(currentScenario, 14);
        tank->copyName("Tank", 0);
        tank->id = 42;
        currentScenario->addEntity(tank, 1);
        ModelRep* kit = database().models.newModel("Kit");
        auto* pos = static_cast<DModRep*>(kit->newItem(40, 100, 100, "Pos"));
        pos->rename("Pos", 0);
        pos->setCode3(kNestedClass);
        patrol = database().logics.newLogic("Patrol");
        patrol->isNew = 0;
        patrol->setCode3(kFixtureClass);
    }
    void TearDown() override
    {
        window().dialogs.closeRuntimeDialogs();
        window().dialogs.closeDesignDialogs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        currentAttachment = nullptr;
        rtcBlock = nullptr;
    }

    EntLogkRep* attach(const char* name, LogkRep* definition)
    {
        auto* behaviour = new EntLogkRep(tank);
        behaviour->rename(name, 0);
        behaviour->id = 7;
        behaviour->definition = definition;
        behaviour->isNew = 0;
        tank->logics.add(behaviour);
        if (definition)
            behaviour->userInterface->build(definition);
        return behaviour;
    }
    // The item of the behaviour's first class.
    static CIntfcItem& item(BhvRep& behaviour, const char* name)
    {
        return *behaviour.userInterface->sets[0]->findItem(name);
    }

    // The behaviour's dialog as the diagram opens it, on its values page.
    TBehavProp* openValues(BhvRep* behaviour)
    {
        currentAttachment = behaviour;
        window().openBehaviorProp();
        QApplication::processEvents();
        auto* dialog = dynamic_cast<TBehavProp*>(behaviour->win);
        if (dialog) {
            dialog->PageCtrl->setCurrentIndex(1);
            dialog->SettingCtrl->setCurrentIndex(0);
        }
        return dialog;
    }
    void setRun(int32_t state)
    {
        std::memcpy(rtc.data(), &state, sizeof state);
        rtcBlock = rtc.data();
    }

    static std::vector<std::string> column(const ValuesGrid* grid, int column)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            texts.push_back(grid->item(row, column) ? latin1(grid->item(row, column)->text()) : "");
        return texts;
    }
    static int rowOf(const ValuesGrid* grid, const char* name)
    {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (latin1(grid->item(row, 0)->text()) == name)
                return row;
        return -1;
    }
    // Opens the row's value editor as a click in the cell does.
    static QWidget* openEditor(ValuesGrid* grid, int row)
    {
        grid->setCurrentCell(row, 0);
        grid->setCurrentCell(row, 1);
        for (auto* list : grid->findChildren<QComboBox*>(QStringLiteral("pickList")))
            if (list->isVisible())
                return list;
        for (auto* line : grid->findChildren<QLineEdit*>())
            if (!line->isReadOnly() && line->isVisible())
                return line;
        return nullptr;
    }
    // Types the text into the row's editor and confirms it with Enter, which also stores the
    // rows and checks them.
    static void type(ValuesGrid* grid, const char* name, const char* text)
    {
        QWidget* editor = openEditor(grid, rowOf(grid, name));
        ASSERT_NE(editor, nullptr) << name;
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentText(QString::fromLatin1(text));
        else
            static_cast<QLineEdit*>(editor)->setText(QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    static std::vector<std::string> picks(QWidget* editor)
    {
        std::vector<std::string> shown;
        if (auto* list = qobject_cast<QComboBox*>(editor))
            for (int i = 0; i < list->count(); ++i)
                shown.push_back(latin1(list->itemText(i)));
        return shown;
    }

    EnglishTexts texts;
    EntRep* tank = nullptr;
    LogkRep* patrol = nullptr;
    std::vector<unsigned char> rtc = std::vector<unsigned char>(rtc::kSize, 0);
};
