/*
 * Creates logics, nodes, links, entry points, entities and scenarios through the main window's own
 * methods, then checks the model, the selection and the tree. The calls work on globals: a logic
 * or scenario must be current before something can go into it, and the new object is found again
 * through the current pointers or the selection. Creating a logic or scenario without a name runs
 * a modal name dialog, so a scripted answer has to be in place before the call.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "app/TMainApp.h"
#include "app/forms/TNameDlg.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/scenario/ScnRep.h"
#include "DatabaseWindow.h"
#include "GuiTest.h"

namespace {

class ObjectCreationTest : public DatabaseWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texts.loaded);
        window();
    }
    void TearDown() override
    {
        // These globals outlive the test, so a pointer left here would be seen by the next one.
        currentLogic = nullptr;
        currentAttachment = nullptr;
        currentEntity = nullptr;
    }

    // Answers the name dialog: the proposal is noted, text typed (none: the proposal kept),
    // then OK, or Escape when cancel is set.
    ScriptedModals answer(const char* text, bool cancel = false)
    {
        // The script answers dialogs for as long as the returned object lives, so callers keep it
        // in a local and close its scope before they install a different answer.
        return ScriptedModals([this, text, cancel](QDialog& shown) {
            auto* field = control<QLineEdit>(&shown, "tf_name");
            proposals.push_back(latin1(field->text()));
            if (text) {
                field->clear();
                QTest::keyClicks(field, fromLatin1(text));
            }
            QTest::keyClick(field, cancel ? Qt::Key_Escape : Qt::Key_Return);
        });
    }

    LogkRep* openLogic()
    {
        currentLogic = database().logics.newLogic("Patrol");
        return currentLogic;
    }

    EnglishTexts texts;
    // Holds one proposal per name dialog answered, so its size also tells whether a call asked for
    // a name.
    std::vector<std::string> proposals;
};

TEST_F(ObjectCreationTest, ANewLogicProposesTheDefaultNameAndIsCurrentOnOk)
{
    TMainApp& main = window();
    {
        ScriptedModals script = answer(nullptr);
        ASSERT_EQ(main.newLogic(nullptr), 1);
        ASSERT_EQ(main.newLogic(nullptr), 1);
    }
    // The first logic keeps the default Lgk; as that name is then taken, the second is offered
    // Lgk1.
    EXPECT_EQ(proposals, (std::vector<std::string>{"Lgk", "Lgk1"}));
    ScriptedModals script = answer("Patrol");
    ASSERT_EQ(main.newLogic(nullptr), 1);
    ASSERT_NE(currentLogic, nullptr);
    EXPECT_STREQ(currentLogic->name, "Patrol");
    EXPECT_EQ(currentLogic->selected, 2);
    EXPECT_EQ(database().logics.find("Patrol", nullptr), currentLogic);
    EXPECT_EQ(latin1(main.lb_Obj->text()), "Logic");
    EXPECT_NE(treeNode(main, 1, currentLogic->id), nullptr);
}

TEST_F(ObjectCreationTest, CancellingTheNameLeavesTheListAsItWasAndNoLogicCurrent)
{
    TMainApp& main = window();
    LogkRep* guard = database().logics.newLogic("Guard");
    ScriptedModals script = answer("Scout", true);
    EXPECT_EQ(main.newLogic(nullptr), 0);
    EXPECT_EQ(currentLogic, nullptr);
    EXPECT_EQ(database().logics.getList()->nbElem(), 1);
    EXPECT_EQ(database().logics.find("Scout", nullptr), nullptr);
    EXPECT_EQ(database().logics.find("Lgk", nullptr), nullptr);
    // Guard was put straight into the database, so the tree has no node for it. It would gain one
    // if the cancelled call refreshed the tree.
    EXPECT_EQ(treeNode(main, 1, guard->id), nullptr);
}

TEST_F(ObjectCreationTest, ANewNodeIsTheOnlySelectedItemOfTheLogic)
{
    TMainApp& main = window();
    LogkRep* logic = openLogic();
    BaseObj* old = logic->newItem(TaskRep::kType, 10, 10, "Old");
    // The old task is selected so that its 0 below shows that a creation drops the former
    // selection.
    old->select(1);
    main.refreshAll();
    const struct {
        int (TMainApp::*create)(int, int, const char*);
        int type;
    } rows[] = {{&TMainApp::newTask, TaskRep::kType}, {&TMainApp::newState, StateRep::kType}, {&TMainApp::newDelay, 13}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        ASSERT_EQ((main.*row.create)(200, 120, nullptr), 1);
        auto* made = dynamic_cast<BaseObj*>(logic->getSelected());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type, row.type);
        EXPECT_EQ(made->selected, 2);
        EXPECT_EQ(old->selected, 0);
        EXPECT_EQ(logic->countSelected(kAnyType), 1);
        EXPECT_NE(treeNode(main, row.type, made->id), nullptr);
    }
    currentLogic = nullptr;
    // With no current logic there is nothing to hold the task, and the call returns 0 instead of
    // 1.
    EXPECT_EQ(main.newTask(0, 0, nullptr), 0);
}

TEST_F(ObjectCreationTest, ALinkWithoutASourceHasBothEndsFreeAtTheClick)
{
    TMainApp& main = window();
    LogkRep* logic = openLogic();
    main.refreshAll();
    ASSERT_EQ(main.newLink(140, 90, "go"), 1);
    auto* link = dynamic_cast<LinkRep*>(currentAttachment);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->source, nullptr);
    EXPECT_EQ(link->target, nullptr);
    EXPECT_EQ(link->sourceAnchor, -1);
    EXPECT_EQ(link->targetAnchor, -1);
    EXPECT_EQ(link->start.x, 140);
    EXPECT_EQ(link->start.y, 90);
    EXPECT_EQ(link->end.x, 140);
    EXPECT_EQ(link->end.y, 90);
    EXPECT_EQ(link->selected, 2);
    EXPECT_NE(treeNode(main, 8, link->id), nullptr);

    BaseObj* task = logic->newItem(TaskRep::kType, 10, 10, "Start");
    // The link made above is still selected; clearing it leaves the task as the only selected
    // item, and so as the source.
    logic->unselect();
    task->select(1);
    ASSERT_EQ(main.newLink(300, 200, nullptr), 1);
    link = dynamic_cast<LinkRep*>(currentAttachment);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->source, task);
    EXPECT_EQ(link->targetAnchor, -1);
    EXPECT_EQ(link->end.x, 300);
    EXPECT_EQ(link->end.y, 200);
    EXPECT_EQ(task->selected, 0);
}

TEST_F(ObjectCreationTest, EntryPointsSitAboveTheirNodeOnceAndStatesTakeNoExit)
{
    TMainApp& main = window();
    LogkRep* logic = openLogic();
    // The results differ from those of the create calls: 1 is the answer when nothing is selected.
    // 0 comes back for a point added, for one already there and for a refused exit, so the checks
    // look at the node itself.
    EXPECT_EQ(main.addPoint(kEntryPoint, 0), 1);

    auto* task = dynamic_cast<SimpleObj*>(logic->newItem(TaskRep::kType, 100, 200, "Start"));
    task->select(1);
    CanvasPoint anchor{};
    // The anchor is read before the point exists. The point sits 5 left of it and 40 above: an
    // anchor at (150, 200) would give (145, 160).
    task->anchorPoint(task->pointHandle(kEntryPoint), &anchor);
    EXPECT_EQ(main.addPoint(kEntryPoint, 0), 0);
    ASSERT_NE(task->entry, nullptr);
    EXPECT_EQ(task->entry->x, anchor.x - 5);
    EXPECT_EQ(task->entry->y, anchor.y - 40);
    EXPECT_NE(output().find("Done!"), std::string::npos);

    PointRep* first = task->entry;
    EXPECT_EQ(main.addPoint(kEntryPoint, 0), 0);
    EXPECT_EQ(task->entry, first);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Entry-Point already defined!"});

    logic->unselect();
    auto* state = dynamic_cast<SimpleObj*>(logic->newItem(StateRep::kType, 300, 200, "Wait"));
    state->select(1);
    // The error about the second entry point is still recorded and would spoil the check that a
    // state refuses its exit silently.
    messages.messages.clear();
    EXPECT_EQ(main.addPoint(kExitPoint, 0), 0);
    EXPECT_EQ(state->exit, nullptr);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ObjectCreationTest, AnEntityNeedsAScenario)
{
    TMainApp& main = window();
    // The result is 1 with or without a scenario, so only the message and the current entity tell
    // the two cases apart.
    EXPECT_EQ(main.newEntity(14, 1, 0, 0, 0, 0), 1);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Create or Select a Scenario first!"});
    EXPECT_EQ(currentEntity, nullptr);

    auto* scenario = new ScnRep(&database());
    scenario->setName("Coast");
    database().addScenario(scenario);
    currentScenario = scenario;
    ASSERT_EQ(main.newEntity(14, 1, 0, 0, 0, 0), 1);
    ASSERT_NE(currentEntity, nullptr);
    EXPECT_EQ(scenario->entities.nbElem(), 1);
    EXPECT_EQ(scenario->entities[0], currentEntity);
}

TEST_F(ObjectCreationTest, AScenarioIsNamedByTheDialogOrByTheCaller)
{
    TMainApp& main = window();
    {
        ScriptedModals script = answer("Harbour");
        ASSERT_EQ(main.newScenario(nullptr, 0), 1);
    }
    ASSERT_NE(currentScenario, nullptr);
    EXPECT_STREQ(currentScenario->name, "Harbour");
    EXPECT_TRUE(isSelectedNode(main, 17, currentScenario->id));
    {
        ScriptedModals script = answer(nullptr, true);
        // An empty name counts as none: the dialog opens and is cancelled.
        EXPECT_EQ(main.newScenario("", 0), 0);
    }
    EXPECT_EQ(database().scenarios.nbElem(), 1);
    ASSERT_EQ(main.newScenario("Bay", 0), 1);
    EXPECT_STREQ(currentScenario->name, "Bay");
    // Two dialogs were answered, for Harbour and for the cancelled one; the name Bay was taken
    // without asking.
    EXPECT_EQ(proposals.size(), 2u);
    EXPECT_EQ(database().scenarios.nbElem(), 2);
}

} // namespace
