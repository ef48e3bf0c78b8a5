// Cut, Copy and Paste on the real main window through the tool bar's sl_cut, sl_copy and
// sl_paste: what the clipboard takes, where a paste puts each item and what a cut removes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "codeedit/forms/TExtendEdit.h"
#include "database/ClassDef.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/SqlDbRep.h"
#include "database/TypeIds.h"
#include "map/TextRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/WindRep.h"
#include "terrain/MeshRep.h"
#include "terrain/RoadRep.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

class ClipboardCommandsTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        messages.messages.clear();
        database().modified = 0;
    }
    void TearDown() override
    {
        cutPaste.clear();
        currentTool = 0;
        currentModel = nullptr;
        currentBatches = nullptr;
        currentPattern = nullptr;
        currentMesh = nullptr;
        currentWind = nullptr;
        currentRoad = nullptr;
        focusedCodeEditor = nullptr;
        WorkspaceCommandsTest::TearDown();
    }

public:
    using WorkspaceCommandsTest::logicNode;

    void press(const char* name)
    {
        main().MainToolBar->setEnabled(true);
        click(name);
    }
    TaskRep* task(const char* name, int x)
    {
        return static_cast<TaskRep*>(currentLogic->newItem(TaskRep::kType, x, 100, name));
    }
    static std::vector<Base*> sources()
    {
        std::vector<Base*> found;
        for (CutPasteItem* item : cutPaste.items)
            found.push_back(item->source);
        return found;
    }
    static Lines clipboardTypes()
    {
        Lines types;
        for (CutPasteItem* item : cutPaste.items)
            types.push_back(item->clone ? std::to_string(item->clone->type) : "-");
        return types;
    }
    static TaskRep* lastPastedTask()
    {
        return cutPaste.pasted.nbElem() > 0 ? dynamic_cast<TaskRep*>(cutPaste.pasted[cutPaste.pasted.nbElem() - 1])
                                            : nullptr;
    }
};

TEST_F(ClipboardCommandsTest, CopyInALogicTakesTheSelectedItemsOrTheWholeLogic)
{
    LogkRep* logic = logicNode("L1");
    TaskRep* first = task("T1", 100);
    TaskRep* second = task("T2", 200);
    task("T3", 300);

    press("sl_copy");
    EXPECT_EQ(sources(), std::vector<Base*>{logic});
    EXPECT_TRUE(button("sl_paste")->isEnabled());

    first->select(1);
    second->select(1);
    press("sl_copy");
    EXPECT_EQ(sources(), (std::vector<Base*>{first, second}));
}

TEST_F(ClipboardCommandsTest, EachPasteGivesANewCopyMovedFromTheOneBefore)
{
    logicNode("L1");
    TaskRep* original = task("T1", 100);
    original->select(1);
    press("sl_copy");

    press("sl_paste");
    TaskRep* once = lastPastedTask();
    ASSERT_NE(once, nullptr);
    press("sl_paste");
    TaskRep* twice = lastPastedTask();
    ASSERT_NE(twice, nullptr);

    EXPECT_NE(once, twice);
    EXPECT_NE(once, original);
    EXPECT_EQ(currentLogic->count(TaskRep::kType), 3);
    EXPECT_EQ(once->x, original->x + 2);
    EXPECT_EQ(twice->x, once->x + 2);
    EXPECT_EQ(twice->y, once->y + 2);
    EXPECT_TRUE(twice->selected);
    EXPECT_FALSE(once->selected);
    EXPECT_EQ(currentTool, 26);
    EXPECT_TRUE(database().modified);
}

TEST_F(ClipboardCommandsTest, AnEntryPointNeedsASelectedObjectAndTakesItsEntryAnchor)
{
    logicNode("L1");
    TaskRep* holder = task("T1", 100);
    TaskRep* target = task("T2", 300);
    auto* point = new PointRep(100, 60, kEntryPoint, holder);
    ASSERT_EQ(holder->addPoint(point), point);
    cutPaste.add(point);
    cutPaste.add(holder);
    currentLogic->unselect();

    press("sl_paste");
    EXPECT_EQ(messages.shown("warning"), (Lines{"Paste|Select first one object\nto attach the Point"}));
    EXPECT_EQ(currentLogic->count(TaskRep::kType), 3) << "the task after the point is still pasted";

    cutPaste.clear();
    cutPaste.add(point);
    currentLogic->unselect();
    target->select(1);
    press("sl_paste");
    ASSERT_EQ(cutPaste.pasted.nbElem(), 1);
    auto* pasted = dynamic_cast<PointRep*>(cutPaste.pasted[0]);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->pointOwner, target);
    CanvasPoint anchor{};
    target->anchorPoint(target->pointHandle(kEntryPoint), &anchor);
    EXPECT_EQ(pasted->x, anchor.x - 5);
    EXPECT_EQ(pasted->y, anchor.y - 40);
}

TEST_F(ClipboardCommandsTest, EachShownObjectTakesOnlyWhatItsRuleAllows)
{
    struct Row {
        const char* name;
        std::function<Base*(ClipboardCommandsTest&)> arrange;  // the copied object
        std::function<void(ClipboardCommandsTest&)> show;
        std::function<int()> placed;                               // how many objects hold it
        int afterOne;
        int afterTwo;
    };
    static LogkRep* logic = nullptr;
    static KnowRep* knowledge = nullptr;
    static CntxtRep* context = nullptr;
    const Row rows[] = {
        {"a logic item while a model is shown",
         [](ClipboardCommandsTest& t) -> Base* {
             logic = t.logicNode("L1");
             return t.task("T1", 100);
         },
         [](ClipboardCommandsTest&) {
             currentLogic = nullptr;
             currentModel = database().models.newModel("M1");
         },
         [] { return logic->count(TaskRep::kType); },
         1, 1},
        {"a scenario goes in once",
         [](ClipboardCommandsTest&) -> Base* { return database().scenarios[0]; },
         [](ClipboardCommandsTest&) {},
         [] { return database().scenarios.nbElem(); },
         2, 2},
        {"a rule into the selected context",
         [](ClipboardCommandsTest&) -> Base* {
             knowledge = database().knowledges.newKnow("K1");
             context = static_cast<CntxtRep*>(knowledge->newItem(CntxtRep::kType, 100, 100, "C1"));
             return context->newRule(RuleRep::kType, "R1");
         },
         [](ClipboardCommandsTest&) {
             currentKnow = knowledge;
             context->select(1);
         },
         // The first paste leaves only the pasted rule selected: the second finds no context.
         [] { return context->rules.nbElem(); },
         2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Base* copied = row.arrange(*this);
        cutPaste.clear();
        cutPaste.add(copied);
        row.show(*this);
        database().modified = 0;
        press("sl_paste");
        EXPECT_EQ(row.placed(), row.afterOne);
        EXPECT_TRUE(database().modified);
        press("sl_paste");
        EXPECT_EQ(row.placed(), row.afterTwo);
        currentKnow = nullptr;
        currentModel = nullptr;
    }
}

TEST_F(ClipboardCommandsTest, CopyFromARootNodeTakesItsSelectedMembersOrNothing)
{
    database().scenarios[0]->select(1);
    route(root(1002));
    press("sl_copy");
    EXPECT_EQ(sources(), std::vector<Base*>{database().scenarios[0]});

    LogkRep* logic = database().logics.newLogic("L1");
    database().logics.newLogic("L2");
    logic->select(1);
    route(root(1005));
    press("sl_copy");
    EXPECT_EQ(sources(), std::vector<Base*>{logic});

    route(root(1001));
    press("sl_copy");
    EXPECT_TRUE(sources().empty());
}

TEST_F(ClipboardCommandsTest, CutRemovesATaskThatPasteBringsBackAndOnlyCopiesAnEntity)
{
    logicNode("L1");
    TaskRep* cut = task("T1", 100);
    task("T2", 200);
    cut->select(1);
    press("sl_cut");
    EXPECT_EQ(currentLogic->count(TaskRep::kType), 1);
    EXPECT_TRUE(database().modified);
    EXPECT_EQ(sources(), std::vector<Base*>{nullptr});
    EXPECT_EQ(clipboardTypes(), Lines{std::to_string(TaskRep::kType)});
    press("sl_paste");
    EXPECT_EQ(currentLogic->count(TaskRep::kType), 2);

    currentLogic = nullptr;
    EntRep* tank = addEntity("Tank");
    currentEntity = tank;
    press("sl_cut");
    EXPECT_EQ(currentScenario->findEntityById(tank->id), tank);
    EXPECT_EQ(clipboardTypes(), Lines{"14"});
}

TEST_F(ClipboardCommandsTest, CutAndPasteLeaveRepositoryModeWithTheSavedScenarioCurrentAgain)
{
    ScnRep* alpha = currentScenario;
    ASSERT_NE(alpha, nullptr);
    logicNode("L1");
    task("T1", 100)->select(1);
    for (const char* command : {"sl_cut", "sl_paste"}) {
        // What a repository command leaves: the mode on, the scenario put aside.
        repositoryMode = 1;
        workspace.savedScenario = alpha;
        currentScenario = nullptr;
        press(command);
        EXPECT_EQ(repositoryMode, 0) << command;
        EXPECT_EQ(currentScenario, alpha) << command;
        EXPECT_EQ(workspace.savedScenario, nullptr) << command;
    }
    EXPECT_EQ(currentLogic->count(TaskRep::kType), 1) << "cut, then pasted back";
}

TEST_F(ClipboardCommandsTest, AFocusedCodeEditorTakesTheCommandsForItsText)
{
    logicNode("L1");
    TaskRep* original = task("T1", 100);
    original->select(1);
    press("sl_copy");

    TExtendEdit editor;
    editor.setPlainText(QStringLiteral("alpha beta"));
    editor.selectAll();
    focusedCodeEditor = &editor;
    press("sl_copy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("alpha beta"));
    press("sl_cut");
    EXPECT_EQ(editor.toPlainText(), QString());
    EXPECT_EQ(currentLogic->count(TaskRep::kType), 1) << "the diagram is left alone";

    press("sl_paste");
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("alpha beta"));
    EXPECT_EQ(currentLogic->count(TaskRep::kType), 1);
    press("sl_paste");
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("alpha beta"));
    EXPECT_EQ(currentLogic->count(TaskRep::kType), 2);
}

TEST_F(ClipboardCommandsTest, AnEntityIsPastedIntoTheScenarioUnlessTheRunIsOn)
{
    EntRep* tank = addEntity("Tank");
    tank->setPosition(40, 50);
    cutPaste.add(tank);
    const int before = currentScenario->entities.nbElem();

    setState(rtc::kRunning);
    press("sl_paste");
    EXPECT_EQ(messages.shown("warning"), (Lines{"|Use Duplicate function in\nEntity contextual menu!"}));
    EXPECT_EQ(currentScenario->entities.nbElem(), before);

    setState(2);
    press("sl_paste");
    ASSERT_EQ(currentScenario->entities.nbElem(), before + 1);
    // Placed where the copy was, by the scenario's offset for a placed entity, not at the
    // terrain's centre.
    EXPECT_EQ(static_cast<EntRep*>(cutPaste.pasted[0])->rec->x(), tank->rec->x() + 10);
    EXPECT_NE(cutPaste.pasted[0], tank);
}

TEST_F(ClipboardCommandsTest, CopyTakesTheSelectedMembersOfTheListOrTerrainObjectShown)
{
    Database& db = database();
    ScnRep& scenario = *currentScenario;
    BatchRep* firstBatch = db.batches.create(100, 100, "B1");
    db.batches.create(200, 100, "B2");
    BatchRep* thirdBatch = db.batches.create(300, 100, "B3");
    auto* material = new MeshRep("Ground", kMaterialMesh);
    auto* user = new MeshRep("Zone", kUserMesh);
    ASSERT_TRUE(scenario.meshes.add(material) && scenario.meshes.add(user));
    auto* area = new WindArea(WCoord(), 100, 100, &scenario.winds);
    ASSERT_EQ(scenario.winds.add(area), 1);
    const struct {
        const char* shown;
        std::function<void()> show;
        std::vector<Base*> copied;
    } rows[] = {
        {"two of three batches selected",
         [&] {
             currentBatches = &db.batches;
             firstBatch->select(1);
             thirdBatch->select(1);
         },
         {firstBatch, thirdBatch}},
        {"the mesh selected in the scenario",
         [&] {
             currentMesh = material;
             user->select(1);
         },
         {user}},
        {"a wind shown with none selected copies nothing, not the scenario",
         [&] { currentWind = area; },
         {}},
        {"the scenario when nothing of it is selected", [] {}, {currentScenario}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        db.unselectAll();
        row.show();
        press("sl_copy");
        EXPECT_EQ(sources(), row.copied);
        currentBatches = nullptr;
        currentMesh = nullptr;
        currentWind = nullptr;
    }
}

TEST_F(ClipboardCommandsTest, PastedBatchesMeshesAndWindsJoinTheirListsAsNewCopies)
{
    Database& db = database();
    ScnRep& scenario = *currentScenario;
    BatchRep* batch = db.batches.create(100, 100, "B1");
    auto* mesh = new MeshRep("Ground", kMaterialMesh);
    ASSERT_TRUE(scenario.meshes.add(mesh));
    auto* area = new WindArea(WCoord(), 100, 100, &scenario.winds);
    ASSERT_EQ(scenario.winds.add(area), 1);
    const struct {
        const char* copied;
        Base* source;
        std::function<int()> count;
    } rows[] = {
        {"batch", batch, [&] { return db.batches.members.nbElem(); }},
        {"mesh", mesh, [&] { return scenario.meshes.listOf(kMaterialMesh)->nbElem(); }},
        {"wind area", area, [&] { return scenario.winds.areas.nbElem(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.copied);
        cutPaste.clear();
        cutPaste.add(row.source);
        const int before = row.count();
        press("sl_paste");
        ASSERT_EQ(row.count(), before + 1);
        Base* once = cutPaste.pasted[0];
        press("sl_paste");
        ASSERT_EQ(row.count(), before + 2);
        EXPECT_NE(cutPaste.pasted[0], once);
        EXPECT_NE(once, row.source);
        EXPECT_TRUE(cutPaste.pasted[0]->selected);
    }
    auto* pasted = dynamic_cast<BatchRep*>(db.batches.members[db.batches.members.nbElem() - 1]);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->x, batch->x + 4) << "each batch moved from the one before";
    EXPECT_STRNE(pasted->name, batch->name);

    // Without a current scenario a wind has nowhere to go.
    cutPaste.clear();
    cutPaste.add(area);
    ScnRep* shown = currentScenario;
    currentScenario = nullptr;
    const int areas = scenario.winds.areas.nbElem();
    press("sl_paste");
    currentScenario = shown;
    EXPECT_EQ(scenario.winds.areas.nbElem(), areas);
    EXPECT_EQ(cutPaste.pasted.nbElem(), 0);
}

TEST_F(ClipboardCommandsTest, ARoadGoesOnlyIntoTheNetworkWhosePointsItJoins)
{
    RoadMgr& network = currentScenario->roads;
    ASSERT_EQ(network.addRoad("Main"), nullptr);
    RoadRep* road = network.findRoad("Main");
    road->addStrip(network.addPoint(WCoord()), network.addPoint(WCoord()));
    RoadMgr elsewhere;
    RoadRep foreign("Side");
    foreign.addStrip(elsewhere.addPoint(WCoord()), elsewhere.addPoint(WCoord()));

    cutPaste.add(road);
    cutPaste.add(&foreign);
    press("sl_paste");
    ASSERT_EQ(network.roads.nbElem(), 2);
    EXPECT_EQ(cutPaste.pasted.nbElem(), 1);
    EXPECT_EQ(network.roads[1]->strips[0]->start, road->strips[0]->start);
    cutPaste.clear();
    foreign.strips.clean(MDELETE);
}

TEST_F(ClipboardCommandsTest, CutTakesBatchesWholePatternsAndSqlDatabasesOutOfTheirLists)
{
    Database& db = database();
    const struct {
        const char* cut;
        std::function<Base*()> show;  // the object the cut takes
        std::function<int()> count;
    } rows[] = {
        {"a selected batch",
         [&]() -> Base* {
             currentBatches = &db.batches;
             BatchRep* batch = db.batches.create(100, 100, "B1");
             batch->select(1);
             return batch;
         },
         [&] { return db.batches.members.nbElem(); }},
        {"the pattern shown with nothing selected",
         [&]() -> Base* { return currentPattern = db.patterns.newPattern("Escort"); },
         [&] { return db.patterns.getList()->nbElem(); }},
        {"the SQL database shown with nothing selected",
         [&]() -> Base* { return currentSqlDb = db.sqlDbs.create("Store"); },
         [&] { return db.sqlDbs.getList()->nbElem(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cut);
        Base* cut = row.show();
        const int before = row.count();
        const int type = cut->type;
        press("sl_cut");
        EXPECT_EQ(row.count(), before - 1);
        EXPECT_EQ(currentPattern, nullptr);
        EXPECT_EQ(currentSqlDb, nullptr);
        EXPECT_EQ(sources(), std::vector<Base*>{nullptr});
        EXPECT_EQ(clipboardTypes(), Lines{std::to_string(type)});
        currentBatches = nullptr;
        press("sl_paste");
        EXPECT_EQ(row.count(), before) << "the paste brings it back";
    }
}

TEST_F(ClipboardCommandsTest, AnEntityClassLandsWhereTheMouseLastWasInTheDiagram)
{
    ClassList& classes = database().classes;
    ClassDef* hunter = classes.addEntityClass();
    route(root(1032));
    // Scroll bar steps of 10 points: a scrolled diagram shows point (x + 30, y + 20) at pane (x, y).
    const struct {
        int scrollH, scrollV;
        int x, y;
    } cases[] = {{0, 0, 240, 310}, {3, 2, 270, 330}};
    for (const auto& c : cases) {
        main().sb_DiagH->setValue(c.scrollH);
        main().sb_DiagV->setValue(c.scrollV);
        classes.unselectAll();
        hunter->select(1);
        press("sl_copy");
        ASSERT_EQ(sources(), std::vector<Base*>{hunter});

        const int before = classes.sections[ClassList::kEntity].nbElem();
        const QPoint at(240, 310);
        QMouseEvent move(QEvent::MouseMove, at, area()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area(), &move);
        press("sl_paste");
        ASSERT_EQ(classes.sections[ClassList::kEntity].nbElem(), before + 1);
        auto* pasted = dynamic_cast<ClassDef*>(cutPaste.pasted[0]);
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->x, c.x) << c.scrollH;
        EXPECT_EQ(pasted->y, c.y) << c.scrollH;
        EXPECT_STRNE(pasted->name, hunter->name) << "a class of its own";
        EXPECT_EQ(pasted->base, classes.sections[ClassList::kEntity][0]);
        EXPECT_TRUE(pasted->selected);
    }
    main().sb_DiagH->setValue(0);
    main().sb_DiagV->setValue(0);
}

TEST_F(ClipboardCommandsTest, AnEntityTakesPastedBehavioursTextsAndPointsIntoItsDiagram)
{
    LogkRep* patrol = database().logics.newLogic("Patrol");
    LogkRep* watch = database().logics.newLogic("Watch");
    ASSERT_EQ(main().newEntity(14, 1, 0, 0, 0, 0), 1);
    EntRep* entity = currentEntity;
    BhvRep* first = entity->addLogic(patrol, 0, 0, 0);
    BhvRep* second = entity->addLogic(watch, 0, 0, 0);
    main().showEntity("");
    currentLogic = nullptr;
    ASSERT_TRUE(first && second && first->entry && !second->entry);
    TextRep* note = entity->newLabel(100, 100, "Note");
    ASSERT_NE(note, nullptr);

    entity->unselect();
    first->select(1);
    press("sl_copy");
    ASSERT_EQ(sources(), std::vector<Base*>{first});
    press("sl_paste");
    ASSERT_EQ(entity->logics.nbElem(), 3);
    auto* copy = dynamic_cast<BhvRep*>(cutPaste.pasted[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(entity->logics.hasElem(copy));
    EXPECT_STRNE(copy->name, first->name);
    EXPECT_EQ(copy->x, first->x + 2);

    const int labels = entity->labelList(15)->nbElem();
    cutPaste.clear();
    cutPaste.add(note);
    press("sl_paste");
    EXPECT_EQ(entity->labelList(15)->nbElem(), labels + 1);

    // An entry point goes to the open attachment only where its place is free.
    cutPaste.clear();
    cutPaste.add(first->entry);
    currentAttachment = first;
    press("sl_paste");
    EXPECT_EQ(cutPaste.pasted.nbElem(), 0);
    currentAttachment = second;
    press("sl_paste");
    ASSERT_NE(second->entry, nullptr);
    EXPECT_EQ(second->entry->pointOwner, second);
    EXPECT_TRUE(messages.shown("warning").empty());
}

} // namespace
