// The logic, knowledge and context dialogs while their objects are erased, undeleted, deleted
// from another dialog or added from the diagram's menu, on the real main window; and what the
// window asks before Close All drops a dialog's edits.

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QTest>
#include <QToolBar>

#include <string>
#include <vector>

#include "database/Undelete.h"
#include "editors/behaviour/forms/TContextProp.h"
#include "editors/behaviour/forms/TGroupProp.h"
#include "editors/behaviour/forms/TKnowProp.h"
#include "editors/behaviour/forms/TLogkProp.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/behaviour/TaskRep.h"
#include "DiagramMenus.h"
#include "DialogControls.h"

namespace {

using Lines = std::vector<std::string>;
constexpr MessageRecorder::Reply kYes{1, 0};
constexpr MessageRecorder::Reply kNo{0, 0};
constexpr MessageRecorder::Reply kCancel{-1, 0};

std::string itemRow(const BaseObj* item)
{
    return std::string(getTypeName(item->type)) + " (" + item->name + ") " + std::to_string(item->id);
}

// The rows of the list that hold the text.
int rowsWith(const QListWidget* list, const std::string& text)
{
    int found = 0;
    for (const std::string& row : rows(list))
        found += row.find(text) != std::string::npos;
    return found;
}

class DefinitionDialogsWindowTest : public DiagramMenusTest {
protected:
    void SetUp() override
    {
        DiagramMenusTest::SetUp();
        main().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
        messages.messages.clear();
        TLogkProp::rememberedPage = -1;
        TKnowProp::rememberedPage = -1;
        TContextProp::rememberedPage = -1;
    }
    void TearDown() override
    {
        undeleteObj.clear();
        DiagramMenusTest::TearDown();
    }

    TaskRep* addTask(LogkRep* logic, const char* name, int x)
    {
        auto* task = static_cast<TaskRep*>(logic->newItem(TaskRep::kType, x, 100, name));
        task->isNew = 0;
        return task;
    }
    // The dialog of the tree's node by the tree's Properties button.
    template <class Dialog>
    Dialog* properties(BWin* object)
    {
        workspace.swallowPress = 0;
        click("btn_prop");
        QApplication::processEvents();
        return dynamic_cast<Dialog*>(object->win);
    }
    // The main window active again, as a click on it makes it, before its erase or menus.
    void activateMain()
    {
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
    void erase(std::vector<MessageRecorder::Reply> answers)
    {
        activateMain();
        messages.script(answers);
        main().MainToolBar->setEnabled(true);
        click("sl_erase");
    }
    // Edit > Undelete, the menu opened first as it offers the entry only then.
    void undelete(MessageRecorder::Reply answer)
    {
        messages.script({answer});
        emit main().findChild<QMenu*>(QStringLiteral("MM_Edit"))->aboutToShow();
        main().findChild<QAction*>(QStringLiteral("MM_Undelete"))->trigger();
    }
    // A click on every row of the list, then on Properties, then on Delete answered No.
    void clickEveryRow(QWidget* dialog, QListWidget* list)
    {
        for (int row = 0; row < list->count(); ++row) {
            clickRow(list, row);
            press(dialog, "pb_Prop");
            messages.script({kNo});
            press(dialog, "pb_Del");
        }
    }
    EntLogkRep* attachLogic(EntRep* entity, LogkRep* logic)
    {
        auto* behaviour = new EntLogkRep(entity);
        behaviour->rename(logic->name, 0);
        behaviour->definition = logic;
        entity->logics.add(behaviour);
        return behaviour;
    }
    std::vector<std::string> asked() const { return messages.shown("question"); }
};

TEST_F(DefinitionDialogsWindowTest, TheLogicsItemListFollowsAnEraseAndAnUndeleteOfItsItems)
{
    LogkRep* logic = logicNode("Patrol");
    TaskRep* leave = addTask(logic, "Leave", 100);
    TaskRep* turn = addTask(logic, "Turn", 300);
    auto* dialog = properties<TLogkProp>(logic);
    ASSERT_NE(dialog, nullptr);
    const std::string turnRow = itemRow(turn);
    EXPECT_EQ(rowsWith(dialog->itemList, turnRow), 1);

    // The row of Turn chosen, then Turn erased and freed by the No to Undelete.
    clickRow(dialog->itemList, rows(dialog->itemList) == Lines{itemRow(leave), turnRow} ? 1 : 0);
    logic->unselect();
    turn->select(1);
    erase({kYes});
    EXPECT_EQ(logic->tasks.items.nbElem(), 1);
    EXPECT_EQ(rowsWith(dialog->itemList, turnRow), 0);
    undelete(kNo);
    EXPECT_EQ(undeleteObj.items.nbElem(), 0);
    messages.messages.clear();
    clickEveryRow(dialog, dialog->itemList);
    for (const std::string& question : asked())
        EXPECT_EQ(question.find("Turn"), std::string::npos) << question;

    // An erased item comes back to the list with its Undelete.
    logic->unselect();
    leave->select(1);
    erase({kYes});
    EXPECT_TRUE(rows(dialog->itemList).empty());
    undelete(kYes);
    EXPECT_EQ(rows(dialog->itemList), Lines{itemRow(leave)});
    EXPECT_EQ(logic->tasks.items.nbElem(), 1);
}

TEST_F(DefinitionDialogsWindowTest, ARowWhoseItemAnotherDialogDeletedDoesNothing)
{
    LogkRep* logic = logicNode("Patrol");
    auto* flank = static_cast<GroupRep*>(logic->newItem(GroupRep::kType, 200, 200, "Flank"));
    flank->isNew = 0;
    TaskRep* scan = addTask(logic, "Scan", 100);
    scan->setFolder(flank->getPath().c_str());
    flank->members.add(scan);
    logic->openGroup(flank);
    auto* logicDialog = properties<TLogkProp>(logic);
    ASSERT_NE(logicDialog, nullptr);
    ASSERT_EQ(rowsWith(logicDialog->itemList, itemRow(scan)), 1);
    clickRow(logicDialog->itemList, 0);

    // The group's dialog deletes Scan for good while the logic's still shows its row.
    currentAttachment = flank;
    DialogRegistry::openDialog(flank);
    QApplication::processEvents();
    auto* groupDialog = dynamic_cast<TGroupProp*>(flank->win);
    ASSERT_NE(groupDialog, nullptr);
    clickRow(groupDialog->lb_ObjList, 0);
    messages.script({kYes});
    press(groupDialog, "pb_Del");
    ASSERT_EQ(logic->tasks.items.nbElem(), 0);
    messages.messages.clear();
    clickEveryRow(logicDialog, logicDialog->itemList);
    EXPECT_TRUE(asked().empty());
}

TEST_F(DefinitionDialogsWindowTest, TheUsedByListFollowsItsEntitiesAndDropsOnlyALiveOnesBehaviour)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    logic->isNew = 0;
    EntRep* rover = addEntity("Rover_1");
    attachLogic(rover, logic);
    main().designTree->populateLogics(false);
    route(treeNode(main(), LogkRep::kType, logic->id));
    auto* dialog = properties<TLogkProp>(logic);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(rows(dialog->lb_UsedBy), Lines{"Alpha - Ent - Rover_1"});
    clickRow(dialog->lb_UsedBy, 0);

    // Rover_1 erased from the scenario and freed: its row goes, and the button drops nothing.
    currentLogic = nullptr;
    currentScenario->unselectAll(kAnyType);
    rover->select(1);
    erase({kYes});
    EXPECT_TRUE(rows(dialog->lb_UsedBy).empty());
    undelete(kNo);
    messages.messages.clear();
    press(dialog, "pb_delUsed");
    EXPECT_TRUE(asked().empty());

    // A revived user is listed again, and its behaviour dropped from the row.
    EntRep* drone = addEntity("Drone_1");
    attachLogic(drone, logic);
    currentScenario->unselectAll(kAnyType);
    drone->select(1);
    erase({kYes});
    EXPECT_TRUE(rows(dialog->lb_UsedBy).empty());
    undelete(kYes);
    ASSERT_EQ(rows(dialog->lb_UsedBy), Lines{"Alpha - Ent - Drone_1"});
    clickRow(dialog->lb_UsedBy, 0);
    messages.script({kYes});
    press(dialog, "pb_delUsed");
    EXPECT_EQ(drone->logics.nbElem(), 0);
    EXPECT_TRUE(rows(dialog->lb_UsedBy).empty());
}

TEST_F(DefinitionDialogsWindowTest, AddRuleFromTheKnowledgeMenuIsListedWithItsIdAtOnce)
{
    KnowRep* knowledge = database().knowledges.newKnow("Watch");
    knowledge->isNew = 0;
    CntxtRep* near = knowledge->contexts.newContext(knowledge, 100, 100, "Near");
    near->isNew = 0;
    currentLogic = nullptr;
    currentKnow = knowledge;
    doubleClickInDiagram(main(), near);
    ASSERT_TRUE(near->open);
    currentAttachment = nullptr;
    click("sl_prop");
    QApplication::processEvents();
    auto* dialog = dynamic_cast<TContextProp*>(near->win);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(rows(dialog->lb_RleList).empty());

    // The knowledge diagram's menu on empty space, its Add Rule picked.
    knowledge->unselect();
    openAt(500, 400);
    pick(1);
    ASSERT_EQ(near->rules.nbElem(), 1);
    RuleRep* rule = near->rules[0];
    EXPECT_GT(rule->id, 0);
    EXPECT_EQ(rows(dialog->lb_RleList).size(), 1u);
    CanvasRecorder canvas;
    rule->draw(&canvas, 0);
    const std::vector<std::string> drawn = canvas.texts();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::to_string(rule->id)), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "-1"), drawn.end());

    // Erased, the rule leaves the list; its row then opens nothing.
    clickRow(dialog->lb_RleList, 0);
    near->unselect();
    rule->select(1);
    erase({kYes});
    EXPECT_TRUE(rows(dialog->lb_RleList).empty());
    undelete(kYes);
    EXPECT_EQ(rows(dialog->lb_RleList).size(), 1u);
}

TEST_F(DefinitionDialogsWindowTest, UndeleteRevivesAnItemIntoItsLogicWhateverIsShown)
{
    LogkRep* logic = logicNode("Patrol");
    TaskRep* turn = addTask(logic, "Turn", 300);
    logic->unselect();
    turn->select(1);
    erase({kYes});
    ASSERT_EQ(logic->tasks.items.nbElem(), 0);

    // Another logic shown: Turn goes back to Patrol.
    LogkRep* other = logicNode("Other");
    ASSERT_EQ(currentLogic, other);
    messages.messages.clear();
    undelete(kYes);
    EXPECT_TRUE(messages.shown("warning").empty());
    EXPECT_EQ(logic->tasks.items.nbElem(), 1);
    EXPECT_EQ(other->tasks.items.nbElem(), 0);
    EXPECT_EQ(currentLogic, other);

    // Its logic gone for good: Undelete says why.
    currentLogic = other;
    other->unselect();
    TaskRep* scan = addTask(other, "Scan", 100);
    scan->select(1);
    erase({kYes});
    currentLogic = other;
    erase({kYes});
    ASSERT_FALSE(database().logics.members.hasElem(other));
    undelete(kNo);
    messages.messages.clear();
    undelete(kYes);
    EXPECT_EQ(messages.shown("warning"),
              Lines{"Undelete|Cannot Undelete Task <Scan>:\nthe diagram it was taken from is deleted."});
    EXPECT_EQ(undeleteObj.items.nbElem(), 1);
}

// Close All empties the database unsaved: Yes stores the edits as OK would, No drops them as
// Cancel would, Cancel keeps the database and the dialog open.
TEST_F(DefinitionDialogsWindowTest, CloseAllAsksBeforeADialogsEditsAreDropped)
{
    const struct {
        MessageRecorder::Reply answer;
        bool closed;
        const char* nameAtClose;
    } rows[] = {
        {kCancel, false, ""},
        {kNo, true, "Patrol"},
        {kYes, true, "Guard"},
    };
    for (const auto& row : rows) {
        LogkRep* logic = logicNode("Patrol");
        auto* dialog = properties<TLogkProp>(logic);
        ASSERT_NE(dialog, nullptr);
        // The dialogs close before the database empties: the logic still lives then.
        std::string nameAtClose;
        QObject::connect(dialog, &QDialog::finished, dialog, [&] { nameAtClose = logic->name; });
        type(dialog, "tf_Name", "Guard");
        messages.messages.clear();
        messages.script({row.answer});
        activateMain();
        main().findChild<QAction*>(QStringLiteral("MM_Close"))->trigger();
        EXPECT_EQ(asked(), Lines{"|Store the changes of Logic Properties (Patrol)?"}) << row.nameAtClose;
        EXPECT_EQ(nameAtClose, row.nameAtClose);
        EXPECT_EQ(database().logics.members.hasElem(logic), !row.closed) << row.nameAtClose;
        if (!row.closed) {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_STREQ(logic->name, "Patrol");
            // Back as filled, the dialog asks nothing.
            type(dialog, "tf_Name", "Patrol");
            messages.messages.clear();
            main().findChild<QAction*>(QStringLiteral("MM_Close"))->trigger();
            EXPECT_TRUE(asked().empty());
            EXPECT_EQ(nameAtClose, "Patrol");
        }
        runPostedDeletes();
        ASSERT_EQ(window().openDatabase(dbFile("A").c_str(), 1), 1);
    }
}

} // namespace
