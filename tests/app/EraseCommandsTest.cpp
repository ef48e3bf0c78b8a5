// Erasing the selection with sl_erase and deleting the tree's object with btn_del, on the real
// main window with scripted answers: the questions, what goes, what stays and what the undelete
// store keeps.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/ClassDef.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "database/Undelete.h"
#include "editors/behaviour/forms/TBehavProp.h"
#include "map/TextRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/ChartRep.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/EntScnRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/WindRep.h"
#include "terrain/MeshMgr.h"
#include "terrain/RoadMgr.h"
#include "terrain/RoadRep.h"
#include "DialogControls.h"
#include "GuiEventCapture.h"
#include "WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;
// The first number is the answer a scripted question gives back: 1 agrees, 0 declines and -1
// cancels. The tests keep 0 and -1 apart because the tree treats them differently when several
// objects are selected.
constexpr MessageRecorder::Reply kYes{1, 0};
constexpr MessageRecorder::Reply kNo{0, 0};
constexpr MessageRecorder::Reply kCancel{-1, 0};

// Tests arrange objects straight in the database, point the global current pointers at what should
// be shown, and then drive the real buttons with scripted replies. Results are read from the
// message recorder, the database lists and undeleteObj. The current pointers and the store are
// global, so whatever one test leaves there would be seen by the next.
class EraseCommandsTest : public WorkspaceCommandsTest {
public:
    // The table rows arrange their objects through these.
    using WorkspaceCommandsTest::addEntity;
    using WorkspaceCommandsTest::logicNode;

protected:
    // The window must be active as well as shown, because an erase does nothing while another
    // window has the focus. Messages and the modified count are reset last, so that a later
    // expectation such as modified being 1 counts just what the test itself did and not the
    // set-up.
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        main().show();
        activateMain();
        messages.messages.clear();
        database().modified = 0;
    }
    // The store is emptied before the base class takes its own part down, so kept objects are
    // released while the fixture's surroundings still stand. The pointers are nulled because they
    // may refer to objects that are gone by the time the next test starts.
    void TearDown() override
    {
        undeleteObj.clear();
        workspace.keyboardErase = 0;
        currentTool = 0;
        currentCode = nullptr;
        currentModel = nullptr;
        currentGraph = nullptr;
        currentPattern = nullptr;
        currentWind = nullptr;
        WorkspaceCommandsTest::TearDown();
    }

    // The questions asked since the last call, as "title|text".
    Lines asked()
    {
        // Clearing the recorder drops warnings, errors and informs along with the questions. A
        // test that also wants one of those has to read it with messages.shown before it calls
        // asked.
        Lines texts = messages.shown("question");
        messages.messages.clear();
        return texts;
    }
    void activateMain()
    {
        // An ASSERT that fails here returns from this helper alone, so the calling test runs on
        // and is still reported as failed.
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
    // A click on sl_erase, its tool bar usable, with the answers to the questions it asks.
    void erase(std::vector<MessageRecorder::Reply> answers)
    {
        // The replies have to be in place before the click, since the questions come up while the
        // click is being handled. The tool bar is enabled each time because erasing a class leaves
        // it disabled, and a disabled button would ignore the click.
        messages.script(answers);
        main().MainToolBar->setEnabled(true);
        click("sl_erase");
    }
    void deleteNode(std::vector<MessageRecorder::Reply> answers)
    {
        // Works on the tree's current node or on the selection of its page, so a test first brings
        // up the node with route. As in erase, the replies are scripted ahead of the click.
        messages.script(answers);
        click("btn_del");
    }
    // Whether the store keeps the object, itself.
    static bool kept(const Base* object)
    {
        // Compares addresses, not names or contents. A copy of the object in the store would
        // therefore not count, which is what lets the tests say that the very same object was
        // kept.
        for (CutPasteItem* item : undeleteObj.items)
            if (item->clone == object)
                return true;
        return false;
    }
public:
    TaskRep* task(const char* name, int x = 100)
    {
        // The task goes into currentLogic, so a logic must already be current; logicNode is what
        // the tests call for that.
        auto* made = static_cast<TaskRep*>(currentLogic->newItem(TaskRep::kType, x, 100, name));
        made->isNew = 0;
        return made;
    }
    EntLogkRep* attachLogic(EntRep* entity, LogkRep* logic)
    {
        // The attachment takes the logic's name and points at the logic through definition, while
        // the logic itself stays in the database list. Erasing the attachment must therefore leave
        // the logic alone, whereas erasing the logic has to take the attachment off the entity.
        auto* behaviour = new EntLogkRep(entity);
        behaviour->rename(logic->name, 0);
        behaviour->definition = logic;
        entity->logics.add(behaviour);
        return behaviour;
    }

protected:
    bool eraseButtonDown() { return button("sl_erase")->isChecked(); }
    // Erases the shown object twice, each time finding it kept whole in the store and putting it
    // back as the revive's paste would, then erases it for the store to keep.
    template <class Object, class PutBack, class Listed, class Items>
    void eraseKeptAndPutBack(Object* object, const std::vector<MessageRecorder::Reply>& answers,
                             const PutBack& putBack, const Listed& listed, const Items& items)
    {
        // The count is taken before the first erase and compared after each of the two rounds, so
        // an object that loses a part on its way into the store is caught. In all there are three
        // erases and two put-backs, which leaves the object in the store at the end. The caller
        // must clear the store before it arranges another object.
        const int held = items(object);
        for (int round = 0; round < 2; ++round) {
            erase(answers);
            ASSERT_FALSE(listed(object));
            ASSERT_TRUE(kept(object));
            EXPECT_EQ(items(object), held);
            putBack(object);
            // The newest entry is the last one, hence nbElem() - 1. Deleting the extracted entry
            // must not delete the object, which is back in its list by now. If the entry stayed,
            // the next round would find the object through it, and kept would prove nothing about
            // the new erase.
            delete undeleteObj.extract(undeleteObj.items.nbElem() - 1);
            ASSERT_TRUE(listed(object));
        }
        erase(answers);
        EXPECT_TRUE(kept(object));
    }
    static int sent(GuiEventCapture& events, const char* name)
    {
        // Each comparison adds 0 or 1, so the result is the number of captured events with that
        // name, and 0 when there is none.
        int count = 0;
        for (const PushedEvent& event : events.pushed())
            count += event.name == name;
        return count;
    }
};

TEST_F(EraseCommandsTest, ALogicWithNothingSelectedIsAskedAboutWholeAndGoesIntoTheStore)
{
    LogkRep* logic = logicNode("L1");
    task("Inside");
    EntRep* tank = addEntity("Tank");
    attachLogic(tank, logic);
    // A tool other than 0 is chosen so that its fate can be seen: a cancelled erase leaves it as
    // it is, a completed one puts it back to 0.
    currentTool = TaskRep::kType;

    erase({kCancel});
    EXPECT_EQ(asked(), (Lines{"Logic|Delete Logic: L1?"}));
    EXPECT_TRUE(database().logics.members.hasElem(logic));
    EXPECT_EQ(currentTool, TaskRep::kType);
    EXPECT_EQ(database().modified, 0);

    erase({kYes});
    EXPECT_FALSE(database().logics.members.hasElem(logic));
    // The entity was not erased, yet its attachment is gone, because its definition is the logic
    // that left the database.
    EXPECT_EQ(tank->logics.nbElem(), 0);
    ASSERT_TRUE(kept(logic));
    // The store holds the logic whole: its items stay with it.
    EXPECT_EQ(logic->tasks.items.nbElem(), 1);
    EXPECT_EQ(currentLogic, nullptr);
    EXPECT_EQ(currentTool, 0);
    EXPECT_FALSE(eraseButtonDown());
    // The cancelled attempt added nothing, so the count is 1 after two clicks.
    EXPECT_EQ(database().modified, 1);
    EXPECT_EQ(treeNode(main(), LogkRep::kType, logic->id), nullptr);
}

// With one item selected the question gives its type and name; from two on the wording is the same
// whether some or all of the items are selected. The part before the bar is empty because these
// questions have no title.
TEST_F(EraseCommandsTest, TheQuestionNamesTheOneSelectedItemOrAllOfThem)
{
    const struct {
        int selected;
        const char* question;
    } rows[] = {{1, "|Delete Task: T1?"}, {2, "|Delete All Selected?"}, {3, "|Delete All Selected?"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.selected);
        // Each row gets a fresh logic, so its count starts from three tasks. For the row with 2
        // selected, T1 and T2 go to the store and 3 - 2 = 1 task, T3, stays in the logic and out
        // of the store.
        logicNode(("Lg" + std::to_string(row.selected)).c_str());
        std::vector<TaskRep*> tasks;
        for (int i = 1; i <= 3; ++i) {
            tasks.push_back(task(("T" + std::to_string(i)).c_str(), 100 * i));
            tasks.back()->select(i <= row.selected ? 1 : 0);
        }
        erase({kYes});
        EXPECT_EQ(asked(), (Lines{row.question}));
        EXPECT_EQ(currentLogic->tasks.items.nbElem(), 3 - row.selected);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(kept(tasks[i]), i < row.selected);
    }
}

TEST_F(EraseCommandsTest, ALockedItemStaysDeselectedAndAPointLeavesItsOwnerAlive)
{
    logicNode("Patrol");
    TaskRep* first = task("T1", 100);
    TaskRep* locked = task("T2", 200);
    TaskRep* third = task("T3", 300);
    // All three tasks are selected but the middle one is locked. The pass goes on beyond it, so T3
    // is taken too, and the lock costs T2 its selection without any effect on its place in the
    // logic.
    locked->locked = 1;
    for (TaskRep* each : {first, locked, third})
        each->select(1);
    erase({kYes});
    EXPECT_EQ(currentLogic->tasks.items.nbElem(), 1);
    EXPECT_TRUE(currentLogic->tasks.items.hasElem(locked));
    EXPECT_EQ(locked->selected, 0);
    EXPECT_TRUE(kept(first) && kept(third));

    // T2 lost its selection in the first pass, so the point is now the one selected thing. Were
    // the task still selected, its survival would not show that erasing a point spares the owner.
    locked->locked = 0;
    PointRep* entry = locked->addPoint(new PointRep(0, 0, kEntryPoint, locked));
    ASSERT_NE(entry, nullptr);
    // The name is copied while the point is still attached, so that the later comparison shows
    // whether the stored point kept it.
    const std::string name = entry->name;
    entry->select(1);
    erase({kYes});
    EXPECT_EQ(locked->getPoint(kEntryPoint), nullptr);
    EXPECT_TRUE(currentLogic->tasks.items.hasElem(locked));
    ASSERT_TRUE(kept(entry));
    EXPECT_EQ(entry->name, name);
}

TEST_F(EraseCommandsTest, ACancelledPassLeavesTheSelectionAndTheTool)
{
    logicNode("Patrol");
    TaskRep* one = task("T1");
    one->select(1);
    currentTool = 25;
    // A checkable button flips on every click. Setting it unchecked before each answer makes both
    // rounds start from the same state.
    button("sl_erase")->setCheckable(true);
    for (MessageRecorder::Reply answer : {kNo, kCancel}) {
        button("sl_erase")->setChecked(false);
        erase({answer});
        // Declining and cancelling have the same effect here: the task stays selected and the tool
        // stays 25. A locked item, by contrast, does lose its selection when the answer is yes.
        EXPECT_EQ(one->selected, 1);
        EXPECT_TRUE(currentLogic->tasks.items.hasElem(one));
        EXPECT_EQ(currentTool, 25);
    }
    EXPECT_TRUE(undeleteObj.items.nbElem() == 0);
}

// Every row splits into an arrange step and the check it returns, with the erase run between the
// two. The checks capture by value because the pointers are locals of arrange; captured by
// reference they would dangle as soon as arrange returned.
TEST_F(EraseCommandsTest, EachContainerErasesWhatItsOwnRulesTake)
{
    const struct {
        const char* name;
        // Shows the container with its selection; returns the check of what stayed.
        std::function<std::function<void()>(EraseCommandsTest&)> arrange;
    } rows[] = {
        {"a rule run stops at a context",
         [](EraseCommandsTest&) -> std::function<void()> {
             KnowRep* knowledge = database().knowledges.newKnow("Rules");
             CntxtRep* context = knowledge->contexts.newContext(knowledge, 100, 100, "Alert");
             RuleRep* rule = context->newRule(RuleRep::kType, "R1");
             currentKnow = knowledge;
             // Rule and context are both selected, but one pass takes the rule alone. The context
             // keeps its selection as well as its place.
             rule->select(1);
             context->select(1);
             return [=] {
                 EXPECT_EQ(context->rules.nbElem(), 0);
                 EXPECT_TRUE(kept(rule));
                 EXPECT_TRUE(knowledge->contexts.members.hasElem(context));
                 EXPECT_EQ(context->selected, 1);
             };
         }},
        {"an open curves object loses only its point",
         [](EraseCommandsTest&) -> std::function<void()> {
             GraphRep* graph = database().graphs.newGraph("G");
             auto* family = graph->curves.create(graph, 50, 50, "Fam");
             auto* chart = graph->charts.create(graph, 150, 50, "Chart");
             auto curve = std::make_unique<PlotRep>(0.0f, family);
             // Two points with the first selected leave one. The family is open and selected, and
             // the chart is selected too, yet both survive, so the graph still has 2 items. A
             // curve point is dropped without entering the store, which is why the store stays
             // empty.
             curve->points = {PDot{}, PDot{}};
             curve->points[0].selected = 1;
             family->curves.push_back(std::move(curve));
             family->open = 1;
             family->select(1);
             chart->select(1);
             currentGraph = graph;
             return [=] {
                 EXPECT_EQ(family->curves.front()->points.size(), 1u);
                 EXPECT_EQ(graph->itemCount(), 2);
                 EXPECT_EQ(undeleteObj.items.nbElem(), 0);
             };
         }},
        {"an open formation loses only its slots",
         [](EraseCommandsTest&) -> std::function<void()> {
             PatternRep* pattern = database().patterns.newPattern("P");
             auto* formation = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 50, 50, "F"));
             formation->addSlot(10, 10);
             formation->addSlot(20, 20);
             // Just the last of the two slots is selected, so one remains. The formation is
             // selected as well, but being open it stays in the pattern.
             formation->formSlots.back().selected = 1;
             formation->open = 1;
             formation->select(1);
             currentPattern = pattern;
             return [=] {
                 EXPECT_EQ(formation->formSlots.size(), 1u);
                 EXPECT_TRUE(pattern->formations.members.hasElem(formation));
             };
         }},
        {"a model's component goes to the store",
         [](EraseCommandsTest&) -> std::function<void()> {
             ModelRep* model = database().models.newModel("M");
             // The 18 is the item type; getAll is asked for the same type afterwards, so the two
             // numbers have to agree.
             BaseObj* component = model->newItem(18, 50, 50, "Engine");
             component->select(1);
             currentModel = model;
             return [=] {
                 EXPECT_EQ(model->getAll(18)->nbElem(), 0);
                 EXPECT_TRUE(kept(component));
             };
         }},
        {"an entity's logic is detached and its plan point removed",
         [](EraseCommandsTest& test) -> std::function<void()> {
             EntRep* tank = test.addEntity("Tank");
             LogkRep* logic = database().logics.newLogic("Walk");
             EntLogkRep* walk = test.attachLogic(tank, logic);
             auto* placed = dynamic_cast<EntScnRep*>(tank);
             // The attachment and the plan point are selected together and go in one erase, but
             // just the attachment is kept: the store ends with 1 entry, not 2. The stored
             // attachment still points at its logic, which remains in the database.
             PlanPoint* point = placed->newPlanPoint(new PlanPoint(10, 10, "P1"));
             walk->select(1);
             point->select(1);
             currentEntity = tank;
             return [=] {
                 EXPECT_EQ(tank->logics.nbElem(), 0);
                 EXPECT_TRUE(kept(walk));
                 EXPECT_EQ(walk->definition, logic);
                 EXPECT_TRUE(database().logics.members.hasElem(logic));
                 EXPECT_EQ(placed->plan->count(), 0);
                 EXPECT_EQ(undeleteObj.items.nbElem(), 1);
             };
         }},
    };
    // The store may be cleared only after check has run, since the checks read objects that the
    // store then holds. The current pointers are reset so that the next row's container is the one
    // the erase works on.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::function<void()> check = row.arrange(*this);
        erase({kYes});
        check();
        undeleteObj.clear();
        currentKnow = nullptr;
        currentGraph = nullptr;
        currentPattern = nullptr;
        currentModel = nullptr;
        currentEntity = nullptr;
    }
}

// Each row makes an empty container and shows it, so there is nothing selected for the erase to
// take and the container itself is asked about. Declining comes first and must leave it listed;
// the second question is then the same as the first.
TEST_F(EraseCommandsTest, WithNothingSelectedAContainerIsAskedAboutByItsOwnTitle)
{
    const struct {
        const char* question;
        std::function<BaseObj*()> show;
        std::function<bool(BaseObj*)> listed;
    } rows[] = {
        {"Knowledge|Delete Knowledge: K?",
         [] { return currentKnow = database().knowledges.newKnow("K"); },
         [](BaseObj* object) { return database().knowledges.members.hasElem(object); }},
        {"Model Container|Delete Container: M?",
         [] { return currentModel = database().models.newModel("M"); },
         [](BaseObj* object) { return database().models.members.hasElem(object); }},
        {"Graph|Delete Graph: G?", [] { return currentGraph = database().graphs.newGraph("G"); },
         [](BaseObj* object) { return database().graphs.members.hasElem(object); }},
        {"Pattern|Delete Pattern: P?", [] { return currentPattern = database().patterns.newPattern("P"); },
         [](BaseObj* object) { return database().patterns.members.hasElem(object); }},
        {"SQL Database|Delete Schema: S?", [] { return currentSqlDb = database().sqlDbs.create("S"); },
         [](BaseObj* object) { return database().sqlDbs.schemas.hasElem(object); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        BaseObj* shown = row.show();
        erase({kNo});
        EXPECT_EQ(asked(), (Lines{row.question}));
        EXPECT_TRUE(row.listed(shown));
        erase({kYes});
        EXPECT_EQ(asked(), (Lines{row.question}));
        EXPECT_FALSE(row.listed(shown));
        EXPECT_TRUE(kept(shown));
        // The erase itself clears the pointer of the row's container, and the other four were not
        // set. For that reason the loop needs no reset between rows.
        EXPECT_EQ(currentKnow, nullptr);
        EXPECT_EQ(currentModel, nullptr);
        EXPECT_EQ(currentGraph, nullptr);
        EXPECT_EQ(currentPattern, nullptr);
        EXPECT_EQ(currentSqlDb, nullptr);
    }
}

TEST_F(EraseCommandsTest, DefaultClassesStayLockedOnesAreRefusedOthersGo)
{
    ClassList& classes = database().classes;
    // Showing the class page first matters, because the erase then takes the class whose code is
    // current.
    route(nodeOfKind(1032));
    for (ClassDef* builtIn : {classes.sections[0][0], classes.sections[3][0]}) {
        SCOPED_TRACE(builtIn->name);
        // The code is a member of its class, so the pointer identifies the class and stays good as
        // long as the class exists.
        currentCode = &builtIn->code;
        // No reply is scripted because no question is expected: a built-in class is refused with
        // an error, and the database does not count as modified. The error is read before asked,
        // which would clear it.
        erase({});
        EXPECT_EQ(messages.shown("error"), (Lines{"|Cannot remove default Base Class!"}));
        EXPECT_TRUE(asked().empty());
        EXPECT_EQ(database().modified, 0);
    }

    ClassDef* cls = classes.addEntityClass();
    cls->rename("Tracked", 0);
    // A locked class is still asked about, and a yes brings the warning instead of the erase. The
    // class loses its selection but stays in section 2, where addEntityClass put it.
    cls->locked = 1;
    cls->select(1);
    currentCode = &cls->code;
    erase({kYes});
    EXPECT_EQ(messages.shown("warning"), (Lines{"|Class is Locked!"}));
    EXPECT_EQ(asked(), (Lines{"|Delete Class: Tracked?"}));
    EXPECT_EQ(cls->selected, 0);
    EXPECT_TRUE(classes.sections[2].hasElem(cls));

    cls->locked = 0;
    // Counted after the refused attempt, so the count - 1 below reflects the second erase alone.
    // The modified count of 1 further down likewise shows that none of the refusals were counted.
    const int count = classes.sections[2].nbElem();
    erase({kYes});
    EXPECT_EQ(classes.sections[2].nbElem(), count - 1);
    EXPECT_TRUE(kept(cls));
    EXPECT_EQ(currentCode, nullptr);
    EXPECT_FALSE(button("sl_erase")->isEnabled()) << "the main tool bar is disabled";
    EXPECT_EQ(database().modified, 1);
}

TEST_F(EraseCommandsTest, TheWholeScenarioGoesOnlyByTheButtonAfterTwoQuestions)
{
    ScnRep* scenario = currentScenario;
    EntRep* tank = addEntity("Tank");
    // An entry in the clipboard lets the test show that erasing a scenario fills the undelete
    // store and leaves cutPaste with the count it had.
    cutPaste.add(database().logics.newLogic("Copied"));
    const int clipped = cutPaste.items.nbElem();
    route(treeNode(main(), ScnRep::kType, scenario->id));
    ASSERT_EQ(currentScenario, scenario);
    // With an entity selected the erase would be about that entity. Nothing may be selected if the
    // question is to be about the scenario.
    tank->select(0);

    // The flag marks the erase as coming from the keyboard, and for a whole scenario that means
    // nothing is asked and nothing goes. The erase resets the flag to 0 itself, so the next click
    // counts as the button again.
    workspace.keyboardErase = 1;
    erase({});
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(database().scenarios.nbElem(), 1);
    EXPECT_EQ(workspace.keyboardErase, 0);

    // The second question is a separate guard: yes followed by no leaves the scenario in the
    // database. Both yes answers are needed, and then the scenario enters the store with its one
    // entity still in it.
    erase({kYes, kNo});
    EXPECT_EQ(asked(), (Lines{"Warning|Delete Scenario: Alpha?", "Please Confirm|Delete\nthe FULL SCENARIO: Alpha?"}));
    EXPECT_EQ(database().scenarios.nbElem(), 1);

    erase({kYes, kYes});
    EXPECT_EQ(database().scenarios.nbElem(), 0);
    EXPECT_TRUE(kept(scenario));
    EXPECT_EQ(scenario->entities.nbElem(), 1);
    EXPECT_EQ(currentScenario, nullptr);
    EXPECT_EQ(cutPaste.items.nbElem(), clipped);
    EXPECT_EQ(database().modified, 1);
    cutPaste.clear();
}

TEST_F(EraseCommandsTest, WhileRunningASelectedEntityIsOnlyRequestedOffTheSimulation)
{
    ScnRep* scenario = currentScenario;
    // The design entity is deselected so that the runtime player, selected further down, is the
    // only entity the erase can be about.
    addEntity("Tank")->select(0);
    GuiEventCapture events;
    setState(4);
    scenario->buildRuntimePlayers();
    EntRep* player = scenario->findEntity("Tank");
    // While running, findEntity gives the player and findDesignEntity the entity it was built
    // from. The erase sends one _RemoveEnt event for the player, and the design entity stays in
    // the scenario.
    ASSERT_NE(player, nullptr);
    player->select(1);
    erase({kYes});
    EXPECT_EQ(asked(), (Lines{"|Delete Entity: Tank?"}));
    EXPECT_EQ(sent(events, "_RemoveEnt"), 1);
    EXPECT_NE(scenario->findDesignEntity("Tank"), nullptr);
    setState(2);
}

// The row order matters. The strip row makes the road Main and leaves it current without strips,
// and the next row then erases that same road; run alone or earlier, it would have no road to
// show.
TEST_F(EraseCommandsTest, MapObjectsAndBatchesGoIntoTheStoreWithTheirQuestions)
{
    ScnRep* scenario = currentScenario;
    const struct {
        const char* question;
        // Makes the object current (or selected) as its page shows it.
        std::function<BaseObj*()> show;
        // Tells whether the object is still in its place. The mesh row reads this from the
        // object's own manager pointer, so the mesh has to be alive after the erase, which it is
        // while the store holds it.
        std::function<bool(BaseObj*)> held;
    } rows[] = {
        {"|Delete Mesh: Hills?",
         [scenario] {
             auto* mesh = new MeshRep("Hills");
             scenario->meshes.add(mesh);
             return currentMesh = mesh;
         },
         [](BaseObj* object) { return static_cast<MeshRep*>(object)->manager != nullptr; }},
        {"|Delete Wind: W?",
         [scenario]() -> BaseObj* {
             auto* wind = new WindArea(WCoord(), 1000, 1000, &scenario->winds);
             wind->rename("W", 0);
             scenario->winds.add(wind);
             return currentWind = wind;
         },
         [scenario](BaseObj*) { return scenario->winds.findByName("W") != nullptr; }},
        {"|Delete Selected Road Strip?",
         [scenario]() -> BaseObj* {
             scenario->roads.addRoad("Main");
             RoadRep* road = currentRoad = scenario->roads.findRoad("Main");
             RoadStrip* strip = road->addStrip(scenario->roads.addPoint(WCoord()),
                                               scenario->roads.addPoint(WCoord(100.0, 0.0, 0.0)));
             // With a strip selected the erase takes the strip and leaves the road current, as the
             // check through currentRoad below depends on.
             strip->select(1);
             return strip;
         },
         [](BaseObj*) { return currentRoad->strips.nbElem() > 0; }},
        {"|Delete Road: Main?", [] { return currentRoad; },
         [scenario](BaseObj*) { return scenario->roads.findRoad("Main") != nullptr; }},
        {"|Delete Batch: Run1?",
         [] {
             currentBatches = &database().batches;
             BatchRep* batch = database().batches.create(10, 10, "Run1");
             batch->select(1);
             return batch;
         },
         [](BaseObj* object) { return database().batches.members.hasElem(object); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.question);
        BaseObj* object = row.show();
        erase({kYes});
        EXPECT_EQ(asked(), (Lines{row.question}));
        EXPECT_FALSE(row.held(object));
        EXPECT_TRUE(kept(object));
    }
    // The erases clear these three themselves. currentBatches points at the database's list and
    // not at an erased object, so it is reset by hand.
    EXPECT_EQ(currentMesh, nullptr);
    EXPECT_EQ(currentWind, nullptr);
    EXPECT_EQ(currentRoad, nullptr);
    currentBatches = nullptr;
}

TEST_F(EraseCommandsTest, AnAttachmentNoBlockHandlesIsNamed)
{
    // With no scenario shown, nothing but the attachment is left for the erase to consider. It
    // finds a logic, which it cannot handle as an attachment, so it gives its name in a notice and
    // lets go of the pointer while the logic stays in the database.
    currentScenario = nullptr;
    LogkRep* logic = database().logics.newLogic("Loose");
    currentAttachment = logic;
    erase({});
    EXPECT_EQ(messages.shown("inform"), (Lines{"Delete|Don't know how to delete Loose"}));
    EXPECT_TRUE(database().logics.members.hasElem(logic));
    EXPECT_EQ(currentAttachment, nullptr);
}

TEST_F(EraseCommandsTest, NothingIsErasedWhileAnotherWindowIsActive)
{
    logicNode("Patrol");
    TaskRep* one = task("T1");
    one->select(1);
    QDialog other(&main());
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
    // As the Delete command of the menu calls it.
    messages.script({kYes});
    main().sel_erase(nullptr);
    EXPECT_TRUE(asked().empty());
    EXPECT_TRUE(currentLogic->tasks.items.hasElem(one));
}

TEST_F(EraseCommandsTest, OpenDialogsCloseBeforeTheirObjectsGo)
{
    LogkRep* logic = logicNode("Patrol");
    TaskRep* one = task("T1");
    EntRep* tank = addEntity("Tank");
    EntLogkRep* walk = attachLogic(tank, database().logics.newLogic("Walk"));
    // The casts give both pointers the one type that the braced list needs. currentAttachment is
    // set ahead of each opening, so each dialog is opened with its own object as the attachment.
    for (BaseObj* object : {static_cast<BaseObj*>(one), static_cast<BaseObj*>(walk)}) {
        currentAttachment = object;
        DialogRegistry::openDialog(object);
    }
    QApplication::processEvents();
    ASSERT_NE(one->win, nullptr);
    ASSERT_NE(walk->win, nullptr);
    // The dialog is remembered now because win is null after the erase. Asking it for isVisible
    // later means that it must be closed by then but not yet destroyed; runPostedDeletes at the
    // end does the destroying.
    auto* taskDialog = dynamic_cast<QWidget*>(one->win);
    // The opened dialogs can take the activation, and an erase does nothing unless the main window
    // is active.
    activateMain();

    // The task goes with its logic; the attachment from its entity.
    erase({kYes});
    EXPECT_EQ(one->win, nullptr);
    EXPECT_FALSE(taskDialog->isVisible());
    EXPECT_TRUE(kept(logic));

    // The first erase took the logic off the screen, so the entity is shown next and its
    // attachment selected, which makes the attachment and not the entity the thing to go.
    currentEntity = tank;
    walk->select(1);
    erase({kYes});
    EXPECT_EQ(walk->win, nullptr);
    EXPECT_TRUE(kept(walk));
    runPostedDeletes();
}

// Rows cover containers and the items inside them. A container is put back into its database list
// and made current again, as the erase cleared that pointer; an item returns to a container that
// stayed current. The items function gives a number that must survive the trip, such as the count
// of parts.
TEST_F(EraseCommandsTest, EveryKeptKindComesBackWholeAndGoesAgain)
{
    const struct {
        const char* name;
        // Makes the object with one item and shows it selected for the erase.
        std::function<BaseObj*(EraseCommandsTest&)> make;
        std::function<void(BaseObj*)> putBack;
        std::function<bool(BaseObj*)> listed;
        std::function<int(BaseObj*)> items;
    } rows[] = {
        {"logic",
         [](EraseCommandsTest& test) -> BaseObj* {
             LogkRep* logic = test.logicNode("Lg");
             test.task("T");
             return logic;
         },
         [](BaseObj* object) { database().logics.members.add(object); currentLogic = static_cast<LogkRep*>(object); },
         [](BaseObj* object) { return database().logics.members.hasElem(object); },
         [](BaseObj* object) { return static_cast<LogkRep*>(object)->tasks.items.nbElem(); }},
        {"task",
         [](EraseCommandsTest& test) -> BaseObj* {
             test.logicNode("Holder");
             TaskRep* made = test.task("T");
             // The exit point is the task's one part. Its items function gives 1 while the point
             // is there and 0 once it is lost.
             made->addPoint(new PointRep(0, 0, kExitPoint, made));
             made->select(1);
             return made;
         },
         [](BaseObj* object) {
             // Selecting the task again is needed for the next round. With nothing selected the
             // erase would ask about the whole logic and not the task.
             currentLogic->addItem(object);
             object->select(1);
         },
         [](BaseObj* object) { return currentLogic->tasks.items.hasElem(object); },
         [](BaseObj* object) { return object->getPoint(kExitPoint) ? 1 : 0; }},
        {"graph",
         [](EraseCommandsTest&) -> BaseObj* {
             GraphRep* graph = database().graphs.newGraph("G");
             graph->charts.create(graph, 10, 10, "C");
             return currentGraph = graph;
         },
         [](BaseObj* object) { database().graphs.members.add(object); currentGraph = static_cast<GraphRep*>(object); },
         [](BaseObj* object) { return database().graphs.members.hasElem(object); },
         [](BaseObj* object) { return static_cast<GraphRep*>(object)->itemCount(); }},
        {"chart",
         [](EraseCommandsTest&) -> BaseObj* {
             GraphRep* graph = currentGraph = database().graphs.newGraph("Holder");
             ChartRep* chart = graph->charts.create(graph, 10, 10, "C");
             chart->select(1);
             return chart;
         },
         [](BaseObj* object) {
             currentGraph->addItem(object);
             object->select(1);
         },
         [](BaseObj* object) { return currentGraph->charts.members.hasElem(object); },
         [](BaseObj* object) { return std::string(object->name) == "C" ? 1 : 0; }},
        {"model",
         [](EraseCommandsTest&) -> BaseObj* {
             ModelRep* model = database().models.newModel("M");
             model->newItem(18, 10, 10, "Engine");
             return currentModel = model;
         },
         [](BaseObj* object) { database().models.members.add(object); currentModel = object; },
         [](BaseObj* object) { return database().models.members.hasElem(object); },
         [](BaseObj* object) { return static_cast<ModelRep*>(object)->getAll(18)->nbElem(); }},
        {"pattern",
         [](EraseCommandsTest&) -> BaseObj* {
             PatternRep* pattern = database().patterns.newPattern("P");
             pattern->newItem(FormPattern::kType, 10, 10, "F");
             return currentPattern = pattern;
         },
         [](BaseObj* object) {
             database().patterns.members.add(object);
             currentPattern = static_cast<PatternRep*>(object);
         },
         [](BaseObj* object) { return database().patterns.members.hasElem(object); },
         [](BaseObj* object) { return static_cast<PatternRep*>(object)->formations.members.nbElem(); }},
        {"schema",
         [](EraseCommandsTest&) -> BaseObj* {
             SqlDbRep* schema = database().sqlDbs.create("S");
             schema->newTable(TableRep::kType, 10, 10, "Tab");
             return currentSqlDb = schema;
         },
         [](BaseObj* object) {
             database().sqlDbs.schemas.add(object);
             currentSqlDb = static_cast<SqlDbRep*>(object);
         },
         [](BaseObj* object) { return database().sqlDbs.schemas.hasElem(object); },
         [](BaseObj* object) { return static_cast<SqlDbRep*>(object)->tables.tables.nbElem(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One yes per erase is enough for every row here, because none of these kinds asks a
        // second question.
        eraseKeptAndPutBack(row.make(*this), {kYes}, row.putBack, row.listed, row.items);
        // The object ended up in the store, and clearing it releases that object before the next
        // row. The pointers are nulled so that a holder left over from this row is not what the
        // next erase works on.
        undeleteObj.clear();
        currentLogic = nullptr;
        currentGraph = nullptr;
        currentModel = nullptr;
        currentPattern = nullptr;
        currentSqlDb = nullptr;
    }
}

// The one selected object of the shown scenario.
void selectOnly(Base* object)
{
    // Everything is deselected first; in the other order the object would lose its selection
    // again.
    currentScenario->unselectAll(kAnyType);
    object->select(1);
}

// An entity or catalog entry back into the shown scenario, as the revive's paste puts it.
void putIntoScenario(Base* object)
{
    // Serves plain entities and catalog entries alike. The catalog row then looks for its entry in
    // the catalog, so addEntity has to sort it there by itself.
    currentScenario->addEntity(static_cast<EntRep*>(object), 1);
    selectOnly(object);
}

// Classes, rules, entities, catalog entries and whole scenarios are kept as they were too.
TEST_F(EraseCommandsTest, ObjectsBesideTheDiagramsComeBackWholeAndGoAgain)
{
    // The scenario row makes another scenario current and its erase clears the pointer. The first
    // one is remembered so that every row can start from it.
    ScnRep* alpha = currentScenario;
    const struct {
        const char* name;
        std::vector<MessageRecorder::Reply> answers;
        // Makes the object with what it holds and shows it for the erase.
        std::function<Base*(EraseCommandsTest&)> make;
        std::function<void(Base*)> putBack;
        std::function<bool(Base*)> listed;
        std::function<int(Base*)> items;
    } rows[] = {
        {"class", {kYes},
         [](EraseCommandsTest&) -> Base* {
             ClassDef* cls = database().classes.addEntityClass();
             cls->rename("Tracked", 0);
             // The class row has no parts to count, so it compares the x position instead. The
             // value has to be the same in the store as before the erase.
             cls->setPosition(321, 150);
             diagramMode = 1032;
             currentCode = &cls->code;
             return cls;
         },
         [](Base* object) {
             auto* cls = static_cast<ClassDef*>(object);
             database().classes.addToEntity(cls);
             currentCode = &cls->code;
         },
         [](Base* object) { return database().classes.sections[ClassList::kEntity].hasElem(static_cast<ClassDef*>(object)); },
         [](Base* object) { return static_cast<ClassDef*>(object)->x; }},
        {"rule", {kYes},
         [](EraseCommandsTest&) -> Base* {
             KnowRep* knowledge = database().knowledges.newKnow("Rules");
             CntxtRep* context = knowledge->contexts.newContext(knowledge, 100, 100, "Alert");
             RuleRep* rule = context->newRule(RuleRep::kType, "R1");
             // A second rule stays behind, so the context is not empty when R1 is put back into
             // it.
             context->newRule(RuleRep::kType, "R2");
             rule->select(1);
             currentKnow = knowledge;
             return rule;
         },
         [](Base* object) {
             auto* context = static_cast<KnowRep*>(currentKnow)->contexts.members[0];
             static_cast<CntxtRep*>(context)->addRule(static_cast<RuleRep*>(object));
             object->select(1);
         },
         [](Base* object) { return static_cast<RuleRep*>(object)->context->rules.hasElem(static_cast<RuleRep*>(object)); },
         [](Base* object) { return std::string(object->name) == "R1" ? 1 : 0; }},
        {"entity", {kYes},
         [](EraseCommandsTest& test) -> Base* {
             EntRep* tank = test.addEntity("Tank");
             test.attachLogic(tank, database().logics.newLogic("Walk"));
             selectOnly(tank);
             return tank;
         },
         putIntoScenario,
         [](Base* object) { return currentScenario->entities.hasElem(static_cast<EntRep*>(object)); },
         [](Base* object) { return static_cast<EntRep*>(object)->logics.nbElem(); }},
        {"catalog entry", {kYes},
         [](EraseCommandsTest& test) -> Base* {
             // Both the truck and its catalog copy exist now. Selecting the entry alone keeps the
             // truck out of the erase.
             EntRep* entry = currentScenario->copyToCatalog(test.addEntity("Truck"), "Depot");
             selectOnly(entry);
             return entry;
         },
         putIntoScenario,
         [](Base* object) { return currentScenario->catalog->hasElem(static_cast<EntRep*>(object)); },
         [](Base* object) { return object->type; }},
        {"scenario", {kYes, kYes},
         [](EraseCommandsTest& test) -> Base* {
             auto* beta = new ScnRep(&database());
             beta->setName("Beta");
             database().addScenario(beta);
             currentScenario = beta;
             test.addEntity("Crew");
             // The crew member must not be selected, or the erase would be about it and not about
             // the whole scenario. The two yes answers of this row are for the scenario's two
             // questions.
             beta->unselectAll(kAnyType);
             return beta;
         },
         [](Base* object) {
             database().addScenario(static_cast<ScnRep*>(object));
             currentScenario = static_cast<ScnRep*>(object);
         },
         [](Base* object) { return database().scenarios.hasElem(static_cast<ScnRep*>(object)); },
         [](Base* object) { return static_cast<ScnRep*>(object)->entities.nbElem(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        eraseKeptAndPutBack(row.make(*this), row.answers, row.putBack, row.listed, row.items);
        undeleteObj.clear();
        diagramMode = 0;
        currentCode = nullptr;
        currentKnow = nullptr;
        currentScenario = alpha;
    }
}

TEST_F(EraseCommandsTest, AUnitTakesItsMembersIntoTheStoreAndOutlivesWhatTheyUsed)
{
    EntRep* unit = addEntity("Platoon");
    EntRep* member = addEntity("Tank");
    // The entity has to be made a unit before another can join it. joinUnit gives 1 when the
    // member was taken in, and the test cannot go on without that.
    unit->makeUnit(1);
    ASSERT_EQ(unit->joinUnit(member), 1);
    LogkRep* walk = database().logics.newLogic("Walk");
    attachLogic(member, walk);
    currentScenario->unselectAll(kAnyType);
    unit->select(1);
    erase({kYes});
    EXPECT_EQ(asked(), (Lines{"|Delete Entity: Platoon?"}));
    EXPECT_EQ(currentScenario->findDesignEntity("Platoon"), nullptr);
    EXPECT_EQ(currentScenario->findDesignEntity("Tank"), nullptr);
    // One entry is expected, not two: the member leaves the scenario with its unit and is held
    // through the unit's members list. It gets no question and no entry of its own, and the link
    // between the two stays intact both ways.
    ASSERT_EQ(undeleteObj.items.nbElem(), 1);
    EXPECT_TRUE(kept(unit));
    EXPECT_TRUE(unit->members.hasElem(member));
    EXPECT_EQ(member->unit, unit);

    // The logic and the scenario they were in go first; the store then releases both once.
    database().delLogic(walk);
    ScnRep* scenario = currentScenario;
    // The pointer is dropped before the scenario is deleted so that nothing reaches the deleted
    // scenario through it.
    currentScenario = nullptr;
    database().delScenario(scenario);
    undeleteObj.clear();
}

TEST_F(EraseCommandsTest, TheTreeKeepsADeletedEntityForUndelete)
{
    EntRep* tank = addEntity("Tank");
    // The entity was added in code, so the tree needs a refresh before it has a node for it.
    // Routing to that node then makes the entity current, which the assert confirms.
    main().designTree->refreshScenarioNode(true);
    route(treeNode(main(), 14, tank->id));
    ASSERT_EQ(currentEntity, tank);
    deleteNode({kYes});
    EXPECT_EQ(asked(), (Lines{"|Delete Entity: Tank?"}));
    EXPECT_EQ(currentScenario->findDesignEntity("Tank"), nullptr);
    EXPECT_TRUE(kept(tank));
}

TEST_F(EraseCommandsTest, ARoadPointGoesIntoTheStoreAndItsRoadJoinsAcrossIt)
{
    RoadMgr& network = currentScenario->roads;
    // A null result is what a successful addRoad gives here, so the road itself is fetched by its
    // name afterwards.
    ASSERT_EQ(network.addRoad("Ring"), nullptr);
    RoadRep* road = currentRoad = network.findRoad("Ring");
    RoadPoint* a = network.addPoint(WCoord());
    RoadPoint* b = network.addPoint(WCoord(100.0, 0.0, 0.0));
    RoadPoint* c = network.addPoint(WCoord(200.0, 0.0, 0.0));
    // The strip from a to b and the point b are both selected. The point is taken first, and the
    // strip's selection has to last until the next erase.
    road->addStrip(a, b)->select(1);
    road->addStrip(b, c);
    b->select(1);
    currentTool = 25;

    erase({kCancel});
    EXPECT_EQ(asked(), (Lines{"|Delete Selected Road Point?"}));
    EXPECT_TRUE(network.points.hasElem(b));
    EXPECT_EQ(currentTool, 25);

    erase({kYes});
    EXPECT_EQ(asked(), (Lines{"|Delete Selected Road Point?"}));
    EXPECT_FALSE(network.points.hasElem(b));
    EXPECT_TRUE(kept(b));
    // The strips a to b and b to c shared the erased point. They become one strip from a to c, so
    // the count falls from 2 to 1 and the road stays connected and current.
    ASSERT_EQ(road->strips.nbElem(), 1);
    EXPECT_EQ(road->strips[0]->start, a);
    EXPECT_EQ(road->strips[0]->end, c);
    EXPECT_EQ(currentRoad, road);
    EXPECT_EQ(currentTool, 0);
    EXPECT_EQ(database().modified, 1);

    // The strip selected beside the point is next.
    erase({kYes});
    EXPECT_EQ(asked(), (Lines{"|Delete Selected Road Strip?"}));
    EXPECT_EQ(road->strips.nbElem(), 0);
    currentRoad = nullptr;
}

TEST_F(EraseCommandsTest, TheTreeAsksForEachSelectedLogicOfItsPageInTurn)
{
    std::vector<LogkRep*> logics;
    for (const char* name : {"A1", "A2", "A3"})
        logics.push_back(database().logics.newLogic(name));
    main().designTree->populateLogics(false);
    route(root(1005));
    // The page of all logics is showing and no single logic is current, so btn_del works on the
    // page's selection.
    ASSERT_EQ(currentLogic, nullptr);
    GfxObjList& members = database().logics.members;

    for (LogkRep* logic : logics)
        logic->select(1);
    // Declining skips one logic and the pass goes on: A1 and A3 go, A2 stays and is deselected.
    // With sl_erase a no leaves the selection alone.
    deleteNode({kYes, kNo, kYes});
    EXPECT_EQ(asked(), (Lines{"|Delete Logic: A1?", "|Delete Logic: A2?", "|Delete Logic: A3?"}));
    EXPECT_FALSE(members.hasElem(logics[0]));
    EXPECT_TRUE(members.hasElem(logics[1]));
    EXPECT_EQ(logics[1]->selected, 0);
    EXPECT_FALSE(members.hasElem(logics[2]));
    EXPECT_TRUE(kept(logics[0]) && kept(logics[2]));

    LogkRep* other = database().logics.newLogic("A4");
    logics[1]->select(1);
    other->select(1);
    // Cancelling ends the pass at once: two logics are selected but one question is asked. Both
    // stay in the database, and the selection is cleared for both, including the one that was not
    // asked about.
    deleteNode({kCancel});
    EXPECT_EQ(asked().size(), 1u);
    EXPECT_EQ(members.countSelected(kAnyType), 0);
    EXPECT_TRUE(members.hasElem(logics[1]) && members.hasElem(other));
}

TEST_F(EraseCommandsTest, TheTreeWarnsOfAReferencedLogicAndRefusesALockedOne)
{
    LogkRep* used = logicNode("Used");
    EntRep* tank = addEntity("Tank");
    attachLogic(tank, used);
    route(treeNode(main(), LogkRep::kType, used->id));
    // The reference warning takes the place of the usual question and does not come on top of it,
    // so a single yes is enough. The attachment then goes from the entity together with the logic.
    deleteNode({kYes});
    EXPECT_EQ(asked(), (Lines{"|The Logic is Referenced!\nDo you want to delete it?"}));
    EXPECT_FALSE(database().logics.members.hasElem(used));
    EXPECT_EQ(tank->logics.nbElem(), 0);
    EXPECT_EQ(currentLogic, nullptr);

    LogkRep* locked = logicNode("Fixed");
    // A lock holds against the yes that is scripted. The warning appears, the logic stays and its
    // selection is dropped.
    locked->locked = 1;
    route(treeNode(main(), LogkRep::kType, locked->id));
    deleteNode({kYes});
    EXPECT_EQ(messages.shown("warning"), (Lines{"|Logic is Locked!"}));
    EXPECT_TRUE(database().logics.members.hasElem(locked));
    EXPECT_EQ(locked->selected, 0);
}

TEST_F(EraseCommandsTest, TheTreeDeletesAScenarioAfterItsSecondQuestionOnly)
{
    auto* second = new ScnRep(&database());
    second->setName("Beta");
    database().addScenario(second);
    main().designTree->populateScenarios(false);
    ScnRep* first = database().scenarios[0];
    route(root(1002));
    // No scenario is current, so the tree has to go by the two selected on its page.
    currentScenario = nullptr;
    first->select(1);
    second->select(1);

    deleteNode({kYes, kNo});
    // The assert on the size protects the index in the next line, which would run past the end if
    // the second question were missing.
    ASSERT_EQ(messages.of("question").size(), 2u);
    const MessageRecorder::Message confirm = messages.of("question")[1];
    EXPECT_EQ(confirm.title, "Please Confirm, no Undo!");
    EXPECT_EQ(confirm.text, "Delete the FULL SCENARIO: Alpha?");
    EXPECT_EQ(confirm.yes, "Delete!");
    EXPECT_EQ(confirm.no, "Keep it!");
    EXPECT_EQ(database().scenarios.nbElem(), 2);
    messages.messages.clear();

    // Only the first selected scenario is handled.
    deleteNode({kYes, kYes});
    EXPECT_EQ(asked().size(), 2u);
    ASSERT_EQ(database().scenarios.nbElem(), 1);
    EXPECT_EQ(database().scenarios[0], second);
    // Unlike an erase with sl_erase, the scenario is not kept, which agrees with the title that
    // says there is no undo.
    EXPECT_EQ(undeleteObj.items.nbElem(), 0);
}

TEST_F(EraseCommandsTest, OnTheRuntimeTabTheSelectedPlayerIsRequestedOff)
{
    ScnRep* scenario = currentScenario;
    addEntity("Tank")->select(0);
    GuiEventCapture events;
    setState(4);
    scenario->buildRuntimePlayers();
    scenario->findEntity("Tank")->select(1);
    // The tab decides what btn_del is about. On this one it takes the selected player, the
    // question says Remove and not Delete, and the design entity stays.
    main().TabEnv->setCurrentIndex(1);
    deleteNode({kYes});
    EXPECT_EQ(asked(), (Lines{"|Remove Entity: Tank?"}));
    EXPECT_EQ(sent(events, "_RemoveEnt"), 1);
    EXPECT_NE(scenario->findDesignEntity("Tank"), nullptr);
    // Tab and state go back to what they were, since later tests expect the design side.
    main().TabEnv->setCurrentIndex(0);
    setState(2);
}

// The store releases what it keeps after the logic, model, graph, pattern and entity they were
// taken from are gone.
TEST_F(EraseCommandsTest, KeptItemsOutliveTheContainersTheyCameFrom)
{
    LogkRep* logic = logicNode("Gone");
    TaskRep* one = task("T1");
    // The task carries a point, so releasing the kept task later also covers something that it
    // holds itself.
    one->addPoint(new PointRep(0, 0, kEntryPoint, one));
    EntRep* tank = addEntity("Tank");
    EntLogkRep* walk = attachLogic(tank, database().logics.newLogic("Walk"));
    one->select(1);
    erase({kYes});
    // The logic is taken off the screen and the entity put there, so that the next erase finds the
    // selected attachment.
    currentLogic = nullptr;
    currentEntity = tank;
    walk->select(1);
    erase({kYes});
    ASSERT_TRUE(kept(walk));
    ModelRep* model = database().models.newModel("M");
    BaseObj* component = model->newItem(18, 50, 50, "Engine");
    GraphRep* graph = database().graphs.newGraph("G");
    ChartRep* chart = graph->charts.create(graph, 150, 50, "Chart");
    PatternRep* pattern = database().patterns.newPattern("P");
    BaseObj* formation = pattern->newItem(FormPattern::kType, 50, 50, "F");
    for (BaseObj* item : {component, static_cast<BaseObj*>(chart), formation}) {
        currentEntity = nullptr;
        // Just one of the three pointers is set on each pass, the one for the container of the
        // current item, so the erase has no other container to choose.
        currentModel = item == component ? model : nullptr;
        currentGraph = item == chart ? graph : nullptr;
        currentPattern = item == formation ? pattern : nullptr;
        item->select(1);
        erase({kYes});
        ASSERT_TRUE(kept(item));
    }
    ASSERT_TRUE(kept(one));
    // The pointers are dropped before the containers are deleted, because they would otherwise
    // refer to freed objects.
    currentLogic = nullptr;
    currentEntity = nullptr;
    currentModel = nullptr;
    currentGraph = nullptr;
    currentPattern = nullptr;
    database().delLogic(logic);
    database().delModel(model);
    database().delGraph(graph);
    database().delPattern(pattern);
    currentScenario->removeEntity(tank);
    // By now the store holds five items whose logic, entity, model, graph and pattern are all
    // gone. Clearing it last means that releasing an item must not reach back to where it came
    // from; clearing it first would not test that.
    undeleteObj.clear();
}
} // namespace
