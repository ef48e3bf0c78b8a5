// The find window of the real main window on the Demo: a double click on a found object opens
// that object's window, as the user meets it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <string>

#include "core/forms/ModalRunner.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "database/forms/TFinderWin.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "DialogControls.h"
#include "WorkspaceCommands.h"

namespace {

// Drives the find window through its real controls and checks what a double click on a result row
// opens. SetUp opens the Demo database and fetches the scenario and entity. A test then passes a
// name and a type caption to openFound and reads the class of the opened window with
// classOfWindow. The first test also compares the global current objects before and after each
// opening, while the second expects the current logic and attachment to move to the found item.
class FoundWindowsTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // A failed ASSERT here is fatal for the fixture: googletest then skips the test body, so
        // the tests may use scenario and drone without checking them again.
        ASSERT_EQ(window().openDatabase(dbFile("Demo").c_str(), 1), 1);
        scenario = database().getScenario("Scenario_1");
        ASSERT_NE(scenario, nullptr);
        drone = scenario->findEntity("Drone_1");
        ASSERT_NE(drone, nullptr);
    }

    // The find command searches the name by name everywhere, then the row of the name and type
    // caption is double clicked; the find window closes after. The rows seen, "type name" each.
    std::vector<std::string> openFound(const char* name, const char* typeCaption)
    {
        std::vector<std::string> rows;
        // The lambda runs while the dialog is modal, inside the click on sl_find below, so the
        // script must be in place before that click, and rows is filled by the time the click
        // returns.
        ScriptedModals script([&](QDialog& dialog) {
            auto* finder = dynamic_cast<TFinderWin*>(&dialog);
            if (!finder) {
                dialog.reject();
                return;
            }
            auto* byName = control<QCheckBox>(finder, "cb_name");
            // A click toggles the box, so it is clicked only when unchecked; otherwise it would
            // switch the search by name off.
            if (!byName->isChecked())
                byName->click();
            control<QLineEdit>(finder, "tf_motif")->setText(fromLatin1(name));
            QTest::mouseClick(control<QPushButton>(finder, "bt_search"), Qt::LeftButton);
            auto* results = control<QTreeWidget>(finder, "lv_result");
            QTreeWidgetItem* chosen = nullptr;
            for (int i = 0; i < results->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = results->topLevelItem(i);
                rows.push_back(latin1(row->text(0)) + " " + latin1(row->text(1)));
                // Column 0 holds the type and column 1 the name. For "Patrol" and "EntLogk" the
                // first such row is kept, while later rows are still recorded for the failure
                // message.
                if (!chosen && row->text(0) == fromLatin1(typeCaption) && row->text(1) == fromLatin1(name))
                    chosen = row;
            }
            if (chosen) {
                // visualItemRect gives viewport coordinates, so the row must be scrolled into view
                // first or the clicks would miss it.
                results->scrollToItem(chosen);
                const QPoint at = results->visualItemRect(chosen).center();
                QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, at);
            }
            dialog.reject();
        });
        click("sl_find");
        return rows;
    }

    static std::string classOfWindow(const BWin& object)
    {
        // A null win, or one that is no QWidget, casts to null and gives an empty string, as does
        // a hidden window, so the comparison fails instead of crashing.
        auto* shown = dynamic_cast<QWidget*>(object.win);
        return shown && shown->isVisible() ? shown->metaObject()->className() : "";
    }

    ScnRep* scenario = nullptr;
    EntRep* drone = nullptr;
};

TEST_F(FoundWindowsTest, AFoundObjectOpensItsWindowWithTheCurrentObjectsPutBack)
{
    BWin* logic = drone->logics.findByName("Patrol", nullptr);
    BWin* knowledge = drone->knowledge.findByName("Watch", nullptr);
    ASSERT_NE(logic, nullptr);
    ASSERT_NE(knowledge, nullptr);
    auto* entityClass = dynamic_cast<ClassDef*>(database().classes.find(kEntityCode, "Entity"));
    ASSERT_NE(entityClass, nullptr);

    struct Case {
        const char* name;
        const char* type;
        BWin* object;
        const char* window;
    };
    // The first of a name and type is Drone_1's.
    const Case cases[] = {
        {"Drone_1", "Entity", drone, "TEntProp"},
        {"Scenario_1", "Scenario", scenario, "TScnProp"},
        {"Patrol", "EntLogk", logic, "TBehavProp"},
        {"Watch", "EntKnow", knowledge, "TBehavProp"},
        {"Entity", "Entity", &entityClass->code.editor, "TCodeProp"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Taken afresh in each round, so every opening is compared with the state just before it.
        EntRep* formerEntity = currentEntity;
        ScnRep* formerScenario = currentScenario;
        BaseObj* formerAttachment = currentAttachment;
        const std::vector<std::string> rows = openFound(test.name, test.type);
        EXPECT_EQ(classOfWindow(*test.object), test.window) << ::testing::PrintToString(rows);
        EXPECT_EQ(currentEntity, formerEntity);
        EXPECT_EQ(currentScenario, formerScenario);
        EXPECT_EQ(currentAttachment, formerAttachment);
    }
    // The class's code stays the current code.
    EXPECT_EQ(currentCode, &entityClass->code);
}

TEST_F(FoundWindowsTest, AFoundDiagramObjectOpensInItsLogicSelected)
{
    auto* patrol = static_cast<LogkRep*>(database().logics.find("Patrol", nullptr));
    ASSERT_NE(patrol, nullptr);
    auto* leave = static_cast<BaseObj*>(patrol->find(TaskRep::kType, "Leave", nullptr));
    ASSERT_NE(leave, nullptr);
    struct Case {
        const char* type;
        BaseObj* item;
        const char* window;
    };
    const Case cases[] = {
        {"Task", leave, "TTaskProp"},
        {"EPoint", leave->getPoint(kEntryPoint), "TPointProp"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.type);
        BaseObj* item = test.item;
        ASSERT_NE(item, nullptr);
        // Cleared in each round, so that the second case cannot pass on the value left by the
        // first.
        currentLogic = nullptr;
        openFound("Leave", test.type);
        EXPECT_EQ(currentLogic, patrol);
        EXPECT_EQ(currentAttachment, item);
        EXPECT_NE(item->selected, 0);
        // The item's own flag and the logic's selection must agree; in the second round the
        // selection has to move from the task to its entry point.
        EXPECT_EQ(patrol->getSelected(), item);
        EXPECT_EQ(classOfWindow(*item), test.window);
    }
}

} // namespace
