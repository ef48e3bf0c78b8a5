#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Files.h"
#include "core/UniqueId.h"
#include "database/MainHooks.h"
#include "database/SqlDbRep.h"
#include "DatabaseFixture.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/ChartRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "tests/database/ParamFakes.h"
#include "workspace/WorkspaceState.h"

namespace {

EntRep* namedEntity(const char* text, int type)
{
    auto* entity = new EntRep(nullptr, type);
    entity->copyName(text, 0);
    return entity;
}

using Names = std::vector<std::string>;

TEST_F(DatabaseTest, ScenariosOfOneNameAreNumberedAndTheFirstIsTheDefault)
{
    ScnRep* first = addScenario("Scn");
    ASSERT_NE(first->id, -1);
    EXPECT_EQ(db.defaultScenario, first->id);
    ScnRep* second = addScenario("Scn");
    addScenario("Scn");
    EXPECT_EQ(scenarioNames(), (Names{"Scn", "Scn2", "Scn3"}));
    EXPECT_EQ(db.defaultScenario, first->id) << "a second scenario leaves the default";
    EXPECT_EQ(second->database, &db);
    EXPECT_EQ(db.modified, 1);

    addScenario("Alpha");
    EXPECT_EQ(scenarioNames(), (Names{"Alpha", "Scn", "Scn2", "Scn3"})) << "kept sorted by name";
    db.arrangeScenarios();
    EXPECT_EQ(db.scenarios[3]->boxY, 400);
}

TEST_F(DatabaseTest, UniqueScenarioNamesCountOnFromTheTrailingNumber)
{
    addScenario("Scn");
    addScenario("Scn4");
    addScenario("Scn5");
    struct Case {
        const char* proposal;
        const char* expected;
    } cases[] = {
        {"Scn", "Scn2"},
        {"Scn4", "Scn6"},
        {"Base", "Base2"},
        {"42", "42"},  // no base part: the name as it is
    };
    for (const Case& c : cases)
        EXPECT_STREQ(db.uniqueScenarioName(c.proposal), c.expected) << c.proposal;
}

TEST_F(DatabaseTest, DeletingAScenarioTakesItOutOfTheList)
{
    addScenario("A");
    ScnRep* b = addScenario("B");
    addScenario("C");
    db.delScenario(b);
    EXPECT_EQ(scenarioNames(), (Names{"A", "C"}));
    db.delScenario(nullptr);
    EXPECT_EQ(db.scenarios.nbElem(), 2);
}

TEST_F(DatabaseTest, TakingADefinitionOutDetachesItAndKeepsItWhole)
{
    ScnRep* scenario = addScenario("A");
    EntRep* tank = namedEntity("Tank", 14);
    scenario->addEntity(tank, 1);
    const struct {
        const char* name;
        // Makes the definition with one item in it.
        std::function<BaseObj*()> make;
        std::function<void(BaseObj*)> remove;
        std::function<GfxObjList&()> list;
        std::function<int(BaseObj*)> items;
    } rows[] = {
        {"logic",
         [this]() -> BaseObj* {
             LogkRep* logic = db.logics.newLogic("L");
             logic->newItem(5, 10, 10, "T");
             return logic;
         },
         [this](BaseObj* object) { db.removeLogic(object); }, [this]() -> GfxObjList& { return db.logics.members; },
         [](BaseObj* object) { return static_cast<LogkRep*>(object)->tasks.items.nbElem(); }},
        {"knowledge",
         [this]() -> BaseObj* {
             KnowRep* knowledge = db.knowledges.newKnow("K");
             knowledge->contexts.newContext(knowledge, 10, 10, "C");
             return knowledge;
         },
         [this](BaseObj* object) { db.removeKnowledge(object); }, [this]() -> GfxObjList& { return db.knowledges.members; },
         [](BaseObj* object) { return static_cast<KnowRep*>(object)->contexts.members.nbElem(); }},
        {"model",
         [this]() -> BaseObj* {
             ModelRep* model = db.models.newModel("M");
             model->newItem(18, 10, 10, "Engine");
             return model;
         },
         [this](BaseObj* object) { db.removeModel(object); }, [this]() -> GfxObjList& { return db.models.members; },
         [](BaseObj* object) { return static_cast<ModelRep*>(object)->getAll(18)->nbElem(); }},
        {"graph",
         [this]() -> BaseObj* {
             GraphRep* graph = db.graphs.newGraph("G");
             graph->charts.create(graph, 10, 10, "C");
             return graph;
         },
         [this](BaseObj* object) { db.removeGraph(object); }, [this]() -> GfxObjList& { return db.graphs.members; },
         [](BaseObj* object) { return static_cast<GraphRep*>(object)->itemCount(); }},
        {"pattern",
         [this]() -> BaseObj* {
             PatternRep* pattern = db.patterns.newPattern("P");
             pattern->newItem(99, 10, 10, "F");
             return pattern;
         },
         [this](BaseObj* object) { db.removePattern(object); }, [this]() -> GfxObjList& { return db.patterns.members; },
         [](BaseObj* object) { return static_cast<PatternRep*>(object)->formations.members.nbElem(); }},
        {"schema",
         [this]() -> BaseObj* {
             SqlDbRep* schema = db.sqlDbs.create("S");
             schema->newTable(103, 10, 10, "Tab");
             return schema;
         },
         [this](BaseObj* object) { db.removeSqlDb(object); }, [this]() -> GfxObjList& { return db.sqlDbs.schemas; },
         [](BaseObj* object) { return static_cast<SqlDbRep*>(object)->tables.tables.nbElem(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BaseObj* object = row.make();
        if (object->type == LogkRep::kType) {
            auto* walk = new EntLogkRep(tank);
            walk->definition = object;
            tank->logics.add(walk);
        }
        row.remove(object);
        EXPECT_FALSE(row.list().hasElem(object));
        EXPECT_EQ(row.items(object), 1);
        EXPECT_EQ(tank->logics.nbElem(), 0) << "the entity lets go of the logic";
        object->clear();
        delete object;
    }
}

TEST_F(DatabaseTest, SwitchingToASingleCatalogKeepsOneEntityOfEachNameAndBackGivesClones)
{
    ScnRep* a = addScenario("A");
    ScnRep* b = addScenario("B");
    a->catalog->addElem(namedEntity("Tank", 63), MULTIPLE);
    b->catalog->addElem(namedEntity("Tank", 63), MULTIPLE);
    b->catalog->addElem(namedEntity("Jeep", 63), MULTIPLE);

    EXPECT_EQ(db.setSingleCatalog(false), 0) << "already one catalog per scenario";
    ASSERT_EQ(db.setSingleCatalog(true), 1);
    EXPECT_EQ(db.singleCatalog, 1);
    ASSERT_EQ(db.catalog.nbElem(), 2);
    EXPECT_STREQ(db.catalog[0]->name, "Tank");
    EXPECT_STREQ(db.catalog[1]->name, "Jeep");
    EXPECT_EQ(a->catalog, &db.catalog);
    EXPECT_EQ(b->catalog, &db.catalog);
    EXPECT_EQ(db.setSingleCatalog(true), 0);

    EntRep* shared = db.catalog[0];
    ASSERT_EQ(db.setSingleCatalog(false), 1);
    EXPECT_EQ(db.singleCatalog, 0);
    EXPECT_EQ(db.catalog.nbElem(), 0);
    for (ScnRep* scenario : {a, b}) {
        ASSERT_NE(scenario->catalog, &db.catalog);
        ASSERT_EQ(scenario->catalog->nbElem(), 2);
        EXPECT_STREQ((*scenario->catalog)[0]->name, "Tank");
        EXPECT_NE((*scenario->catalog)[0], shared) << "a clone of its own";
    }
    EXPECT_NE((*a->catalog)[1], (*b->catalog)[1]);
}

TEST_F(DatabaseTest, ANewScenarioSharesTheSingleCatalog)
{
    db.setSingleCatalog(true);
    ScnRep* scenario = addScenario("Shared");
    EXPECT_EQ(scenario->catalog, &db.catalog);
}

TEST_F(DatabaseTest, SelectionQueriesAnswerNullWhenNothingIsSelected)
{
    ScnRep* a = addScenario("A");
    addScenario("B");
    EXPECT_EQ(db.getAllSelected(), nullptr);
    EXPECT_EQ(db.getSelected(17), nullptr);
    EXPECT_EQ(db.countSelected(), 0);

    a->select(1);
    auto selected = db.getAllSelected();
    ASSERT_NE(selected, nullptr);
    ASSERT_EQ(selected->nbElem(), 1);
    EXPECT_EQ((*selected)[0], a);
    EXPECT_EQ(db.getSelected(17), a);
    EXPECT_EQ(db.countSelected(), 1);
}

TEST_F(DatabaseTest, ObjectsAreFoundByTypeAndId)
{
    ScnRep* scenario = addScenario("Scn");
    auto* entity = namedEntity("Tank", 14);
    scenario->entities.addElem(entity, MULTIPLE);
    auto* behaviour = new EntLogkRep(entity);
    behaviour->id = 4242;
    entity->logics.add(behaviour);

    EXPECT_EQ(db.getObject(17, scenario->id), scenario);
    EXPECT_EQ(db.getObject(15, 4242), behaviour);
    EXPECT_EQ(db.getObject(15, 4243), nullptr);
    EXPECT_EQ(db.getScenarioById(scenario->id), scenario);
    EXPECT_EQ(db.getScenario("Scn"), scenario);
    EXPECT_EQ(db.getScenario("scn"), nullptr) << "names compare exactly";
}

TEST_F(DatabaseTest, UsedByListsEveryEntityHoldingTheObject)
{
    ScnRep* scenario = addScenario("Scn");
    PlainObject definition(1, "Patrol");
    definition.id = 7;
    PlainObject other(1, "Guard");
    other.id = 8;
    auto attach = [](EntRep* entity, PlainObject* made) {
        auto* behaviour = new EntLogkRep(entity);
        behaviour->definition = made;
        entity->logics.add(behaviour);
    };
    auto* user = namedEntity("User", 14);
    auto* otherEntity = namedEntity("Other", 14);
    auto* entry = namedEntity("Entry", 63);
    scenario->entities.addElem(user, MULTIPLE);
    scenario->entities.addElem(otherEntity, MULTIPLE);
    scenario->catalog->addElem(entry, MULTIPLE);
    attach(user, &definition);
    attach(otherEntity, &other);
    attach(entry, &definition);
    attach(&scenario->player, &definition);

    KArray<Root> list("usedBy");
    list.addElem(scenario, MULTIPLE);
    definition.getUsedBy(&list);
    ASSERT_EQ(list.nbElem(), 3) << "the list is emptied first";
    EXPECT_EQ(list[0], &scenario->player);
    EXPECT_EQ(list[1], user);
    EXPECT_EQ(list[2], entry);
}

TEST_F(DatabaseTest, DefinitionsInUseAreFoundThroughTheEntities)
{
    ScnRep* scenario = addScenario("Scn");
    auto* entity = namedEntity("Tank", 14);
    scenario->entities.addElem(entity, MULTIPLE);
    PlainObject definition(1, "Patrol");
    auto* attached = new EntLogkRep(entity);
    attached->definition = &definition;
    entity->logics.add(attached);

    EXPECT_TRUE(db.logicInUse("Patrol"));
    EXPECT_FALSE(db.knowInUse("Patrol"));
    EXPECT_FALSE(db.logicInUse("Guard"));
    EXPECT_TRUE(db.hasEntities());
    EXPECT_TRUE(scenariosUseLogic(db.scenarios, "Patrol"));
}

TEST_F(DatabaseTest, RenumberingGivesIdsAboveARandomBaseAndWritesTheIdFile)
{
    setIdFile(dbs_.path().c_str());
    ScnRep* a = addScenario("A");
    ScnRep* b = addScenario("B");
    db.renumberIds();
    EXPECT_GT(a->id, 0);
    EXPECT_GT(b->id, a->id);
    EXPECT_LE(b->id, 50 + 2 + 8) << "a base of at most 50, then one id per object";
    EXPECT_EQ(fileBytes(dbs_.file("last_id.txt")), std::to_string(db.lastId) + "\n");
}

TEST_F(DatabaseTest, GenerationNamesAreKeptUntilCleared)
{
    db.addGenName("Tank_LgkDef");
    db.addGenName("Tank_LgkDef");
    EXPECT_TRUE(db.hasGenName("Tank_LgkDef"));
    EXPECT_FALSE(db.hasGenName("Jeep_LgkDef"));
    EXPECT_EQ(db.genNames.nbElem(), 2) << "duplicates allowed";
    db.clearGenNames();
    EXPECT_FALSE(db.hasGenName("Tank_LgkDef"));
}

class DatabaseViewTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        diagramMode = 0;
        currentScenario = nullptr;
        DatabaseTest::TearDown();
    }
    CanvasRecorder canvas;
};

TEST_F(DatabaseViewTest, TheDatabaseViewShowsEmptyOrTheScenarios)
{
    diagramMode = 1002;
    db.help(&canvas);
    EXPECT_EQ(canvas.texts(), (Names{"Empty"}));
    EXPECT_EQ(canvas.callsOf("textOut")[0].args, (std::vector<int>{100, 100}));

    canvas.clear();
    ScnRep* a = addScenario("A");
    ScnRep* b = addScenario("Bee");
    db.arrangeScenarios();
    a->select(1);
    currentScenario = b;
    db.help(&canvas);
    std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Scenarios: 2");
    EXPECT_EQ(texts[0].state.brushColor, 0xFFFFFF);
    EXPECT_EQ(texts[1].text, "A");
    EXPECT_EQ(texts[1].state.fontColor, 0xFF0000) << "selected: blue";
    EXPECT_EQ(texts[1].args, (std::vector<int>{(100 + 132 - 7) / 2, 100 + 32 + 4})) << "centred below the icon";
    EXPECT_EQ(texts[2].state.fontColor, 0) << "current: black";
}

TEST_F(DatabaseViewTest, PointingFindsTheLastScenarioHitAndAMissUnselects)
{
    diagramMode = 1002;
    ScnRep* a = addScenario("A");
    ScnRep* b = addScenario("B");
    a->boxX = b->boxX = 100;
    a->boxY = b->boxY = 100;
    EXPECT_EQ(db.pointedBy(96, 96, 1112), b) << "grown by 5 pixels, the last one first";
    EXPECT_EQ(db.pointedBy(94, 96, 1112), nullptr);

    b->boxY = 300;
    EXPECT_EQ(db.selectInRect(0, 0, 200, 200), 1);
    EXPECT_EQ(a->selected, 1);
    EXPECT_EQ(b->selected, 0);
    EXPECT_EQ(db.moveSelected(10, 20), 1);
    EXPECT_EQ(a->boxX, 110);
    EXPECT_EQ(a->boxY, 120);

    diagramMode = 1004;
    EXPECT_TRUE(db.onEntitiesButton(60, 120));
    EXPECT_FALSE(db.onEntitiesButton(180, 120));
    EXPECT_EQ(db.pointedBy(96, 96, 1112), nullptr) << "no scenario in the catalog view";
}

TEST_F(DatabaseViewTest, TheCatalogViewNamesItsMode)
{
    diagramMode = 1004;
    db.help(&canvas);
    ASSERT_FALSE(canvas.texts().empty());
    EXPECT_EQ(canvas.texts().front(), "Multiple Catalogs Mode");
    EXPECT_EQ(canvas.texts().back(), "Entities");
    db.setSingleCatalog(true);
    canvas.clear();
    db.help(&canvas);
    EXPECT_EQ(canvas.texts().front(), "Single Catalog Mode");
}

} // namespace
