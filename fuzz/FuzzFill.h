#pragma once

// The objects the targets read into, and the objects beside them whose names and ids a read can
// meet, made in the global database.

class EntRep;
class KnowRep;
class LogkRep;
class MeshRep;
class ScnRep;
class SqlDbRep;
class TableRep;

namespace fuzz {

// The objects of the last fills, which reads replace in place (and may rename): the logic
// "Alarm", the knowledge "Scout", the scenario "Into", its unit "Target" and its mesh, the schema
// "Shop" and the table "Stock".
struct ReadTargets {
    LogkRep* logic = nullptr;
    KnowRep* knowledge = nullptr;
    ScnRep* scenario = nullptr;
    EntRep* entity = nullptr;
    MeshRep* mesh = nullptr;
    SqlDbRep* schema = nullptr;
    TableRep* table = nullptr;
};
const ReadTargets& readTargets();

// The behaviours, then the scenario "Into" with the unit "Target" (holding the unit "Scout", which
// holds "Rover"; with an order and an event), the mesh "Mesh" and the road "North", beside the scenario "Other" with the unit "Platoon" holding
// "Tank"; "Target" and "Tank" run the logic "Guard".
void fillScenarios();
// The schemas "Shop" (tables "Orders" and "Items") and "Depot" (table "Stock").
void fillSchemas();
// The logics "Guard" and "Alarm", the knowledge "Scout" and "Watch".
void fillBehaviours();

}  // namespace fuzz
