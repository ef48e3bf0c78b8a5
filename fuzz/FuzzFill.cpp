/*
 * Fills the global database with small linked objects and keeps pointers to those a read goes
 * into. The three fills share one record of these pointers, which readTargets hands out. The
 * scenario fill runs the behaviour fill first, because its entities use a logic made there, while
 * the schema fill stands alone. No fill clears the database, so that is left to the caller.
 */
#include "FuzzFill.h"

#include "BehaviourFixtures.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/TColumn.h"
#include "database/TableRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshRep.h"
#include "terrain/RoadRep.h"

namespace fuzz {

namespace {

// Clearing the database does not reset these pointers, so they are to be read after a fill.
ReadTargets targets;

ScnRep* addScenario(const char* name)
{
    auto* scenario = new ScnRep(&database());
    scenario->setName(name);
    database().addScenario(scenario);
    return scenario;
}

EntRep* addEntity(ScnRep* scenario, const char* name)
{
    auto* entity = new EntRep(scenario, 14);
    entity->copyName(name, 0);
    scenario->addEntity(entity, 1);
    return entity;
}

}  // namespace

// The reference is to the shared record, so a later fill changes what an earlier caller sees
// through it.
const ReadTargets& readTargets()
{
    return targets;
}

void fillScenarios()
{
    Database& db = database();
    fillBehaviours();
    // Found by name because the behaviour fill records only "Alarm" and not this logic.
    auto* guard = static_cast<LogkRep*>(db.logics.find("Guard", nullptr));
    ScnRep* other = addScenario("Other");
    EntRep* platoon = addEntity(other, "Platoon");
    EntRep* tank = addEntity(other, "Tank");
    platoon->makeUnit(1);
    platoon->joinUnit(tank);
    tank->addLogic(guard, 0, 0, 0);
    ScnRep* into = addScenario("Into");
    EntRep* target = addEntity(into, "Target");
    target->addLogic(guard, 0, 0, 0);
    target->orders.set("Halt", "Moves", 1, 2, "10", "Stop here", 1, 0);
    char event[] = "Alert";
    char callback[] = "alert();";
    target->events.add(event, callback);
    EntRep* member = addEntity(into, "Scout");
    target->makeUnit(1);
    target->joinUnit(member);
    // A unit inside a unit, which the structural mutator can nest deeper.
    EntRep* rover = addEntity(into, "Rover");
    member->makeUnit(1);
    member->joinUnit(rover);
    auto* mesh = new MeshRep("Mesh", kMaterialMesh);
    mesh->upperRight = WCoord(20.0, 20.0, 0.0);
    mesh->build(1);
    mesh->setCell({1, 1}, kWallCell, 30);
    into->meshes.add(mesh);
    RoadMgr& roads = into->roads;
    RoadPoint* from = roads.addPoint(WCoord(0.0, 0.0, 0.0));
    // Both roads use this point: "North" runs from (0, 0) to (100, 50) and "South" goes on from
    // there to (200, -50), so they are joined and not merely close.
    RoadPoint* to = roads.addPoint(WCoord(100.0, 50.0, 0.0));
    roads.addRoad("North");
    roads.findRoad("North")->addStrip(from, to)->speed = 10.0f;
    roads.addRoad("South");
    roads.findRoad("South")->addStrip(to, roads.addPoint(WCoord(200.0, -50.0, 0.0)))->speed = 5.0f;
    // Set after fillBehaviours, which empties the whole record.
    targets.scenario = into;
    targets.entity = target;
    targets.mesh = mesh;
}

namespace {

// Without the last two arguments the relation is set from null names.
void addColumn(TableRep* table, const char* name, int primaryKey, const char* relTable = nullptr,
               const char* relColumn = nullptr)
{
    TColumn* column = table->newColumn();
    column->setName(name);
    column->setType("INT");
    column->primaryKey = static_cast<int16_t>(primaryKey);
    column->setRelation(relTable, relColumn);
    table->addColumn(column);
}

}  // namespace

void fillSchemas()
{
    Database& db = database();
    SqlDbRep* shop = db.sqlDbs.create("Shop");
    TableRep* orders = shop->newTable(TableRep::kType, 200, 200, "Orders");
    addColumn(orders, "id", 1);
    // The relation is given by names, here before the table "Items" is made.
    addColumn(orders, "item", 0, "Items", "id");
    addColumn(shop->newTable(TableRep::kType, 400, 200, "Items"), "id", 1);
    targets.schema = shop;
    // The table comes from a second schema, so it is not one of the target schema's own.
    targets.table = db.sqlDbs.create("Depot")->newTable(TableRep::kType, 200, 200, "Stock");
    addColumn(targets.table, "id", 1);
}

void fillBehaviours()
{
    Database& db = database();
    db.logics.addLogic(filledLogic("Guard"));
    // Drops the schema and table pointers too: a caller wanting both fills runs fillSchemas last.
    targets = {};
    targets.logic = filledLogic("Alarm");
    db.logics.addLogic(targets.logic);
    targets.knowledge = filledKnowledge(db.knowledges, "Scout");
    filledKnowledge(db.knowledges, "Watch");
}

}  // namespace fuzz
