// The entity and player classes of the catalogue and the entity passes of the scenarios: rows
// of (fixture database, pass, expected text).

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../launch/GenTestSupport.h"
#include "GenRows.h"
#include "codegen/GenShapes.h"
#include "database/ClassDef.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/EntModlRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/GlStRep.h"
#include "model/entities/MFilRep.h"
#include "model/entities/SFilRep.h"

namespace {

// A definition of the type and name outside any model: a component, a data model, a Simulink
// block (105), a GL Studio component (106) or an M-file function (46).
std::unique_ptr<BaseObj> modelItem(const char* name, int type = CompRep::kType)
{
    // A type without a case of its own falls to the component, so the result is never null. The
    // caller owns the item; attachModel hands on only its address.
    std::unique_ptr<BaseObj> made;
    switch (type) {
    case DModRep::kType: made = std::make_unique<DModRep>(0, 0, name); break;
    case SFilRep::kType: made = std::make_unique<SFilRep>(0, 0, name); break;
    case GlStRep::kType: made = std::make_unique<GlStRep>(0, 0, name); break;
    case MFilRep::kType: made = std::make_unique<MFilRep>(0, 0, name); break;
    default: made = std::make_unique<CompRep>(0, 0, name); break;
    }
    made->setName(name);
    return made;
}

// The list creates the class and this function then names it. Without a base the class keeps the
// one it was created with, which for an entity class is written as "public Entity".
ClassDef* addClass(Database& db, const char* name, ClassDef* base = nullptr, bool player = false)
{
    ClassDef* cls = player ? db.classes.addPlayerClass() : db.classes.addEntityClass();
    cls->rename(name, 0);
    if (base)
        cls->setBase(base);
    return cls;
}

// The entity refers to its class by name, not by pointer, so the spelling has to match the class
// exactly, letter case included.
void setClass(EntRep& entity, const char* name)
{
    entity.className.set(name);
}

// The writer holds the database by reference and must not outlive it. expectRows calls it once per
// row, so all rows run on the same database, one after another.
PassWriter classList(Database& db)
{
    return [&db](FILE* out, int pass) { db.classes.generate(out, pass); };
}

PassWriter scenarioPass(ScnRep& scenario)
{
    return [&scenario](FILE* out, int pass) { scenario.generate(out, pass); };
}

// An attached logic of the entity with an entry point and an exit point whose texts carry the
// marker.
EntLogkRep* attachLogic(EntRep& entity, LogkRep& definition, const std::string& marker)
{
    // The marker "Kay" gives the points KayIn and KayOut and the texts "return KayCond;" and
    // "return KayValid;". Searching a pass for the marker therefore tells whose behaviour it
    // wrote.
    auto* behaviour = new EntLogkRep(&entity);
    entity.logics.add(behaviour);
    behaviour->setDefinition(&definition);
    PointRep* entry = behaviour->addPoint(new PointRep(0, 0, kEntryPoint, behaviour));
    entry->rename((marker + "In").c_str(), 0);
    PointRep* exit = behaviour->addPoint(new PointRep(0, 0, kExitPoint, behaviour));
    exit->rename((marker + "Out").c_str(), 0);
    // The exit point's condition and its acceptance code come out in different passes: for an
    // entity the condition in 31 and the acceptance code in 68.
    exit->condition.set(("return " + marker + "Cond;\n").c_str(), nullptr);
    exit->reactionKind = TriggerRep::kOnEvent;
    exit->validation.set(("return " + marker + "Valid;\n").c_str(), nullptr);
    return behaviour;
}

EntModlRep* attachModel(EntRep& entity, BaseObj& definition)
{
    // The behaviour is returned so that a test can go on to disable it or give it points.
    auto* behaviour = new EntModlRep(&entity);
    entity.models.add(behaviour);
    behaviour->setDefinition(&definition);
    return behaviour;
}

TEST(EntityGenTest, CatalogueOfTheRootClasses)
{
    GenFolders f;
    f.addScenario(1, "S");
    // Rows that expect silence use Match::Is, because an empty text under Match::Holds would be
    // found in any output.
    expectRows(classList(f.db),
               {
                   {"no forward declaration", 0, "class ", Match::Lacks},
                   {"no class head", 1, "", Match::Is},
                   {"routine table", 83,
                    std::string("\n\n") + kClassBanner + "RoutineTbl routine_tbl[] = {\n" + kListTableEnd + kBodyBanner +
                        "Qx_PlanPoint* createPlanPoint(int id, Qx_Entity* owner)\n{\n  return NULL;\n}\n\n",
                    Match::Is},
                   {"entity body", 2, "void Entity::init(int _phase, MData* _mdata)\n{\n  Qx_SREngine& sre = qx_rtc->srEngine();\n\n"},
                   {"player body", 2, "void Player::react(Event* _event)\n{\n  //Entity/Player specific react code\n"},
                   {"no base call", 2, "::init(_phase, _mdata);", Match::Lacks},
                   {"scenario case", 2, "     case 1: {  // ****************************** S ******************************\n"},
                   {"global init", 3, "void globalInit(int _phase, MData* _mdata)\n{\n   if (_phase == INIT) {\n   }\n"
                                      "   if (_phase == EXIT) {\n   }\n"},
                   {"nothing for 84", 84, "", Match::Is},
               });
}

TEST(EntityGenTest, UserClassOfEntity)
{
    GenFolders f;
    ScnRep* scenario = f.addScenario(1, "S");
    // The first class of the entity section is the root, which the generated code calls Entity.
    ClassDef* tank = addClass(f.db, "Tank", f.db.classes.sections[ClassList::kEntity][0]);
    EntRep* own = f.addEntity(scenario, 5, "T1");
    setClass(*own, "Tank");
    EntRep* other = f.addEntity(scenario, 6, "T2");
    // Class names are compared with their letter case: "tank" is not "Tank", so the second entity,
    // id 6, must get no case in Tank's methods.
    setClass(*other, "tank");
    // Writable arrays rather than literals, so that add can take plain char pointers.
    char event[] = "Alarm";
    // The "E:" prefix is turned into a call on the entity: "E:stop();" is written as
    // "ent()->stop();" inside the branch for the event Alarm.
    char reaction[] = "E:stop();";
    own->events.add(event, reaction);
    // User code is rewritten too: "Ent::count()" comes out as "Entity::count()" in the tic code.
    own->code2.set("int n = Ent::count();\nreturn AGAIN;\n", nullptr);
    (void)tank;
    expectRows(classList(f.db),
               {
                   {"forward declaration", 0, "class Tank;\n"},
                   {"head", 1, "class Tank : public Entity\n{\n  public: \n     Tank(char* cat): Entity(cat) { init(); }\n"
                               "     Tank(char* cat, WCoord& pos, char* name=NULL): Entity(cat, pos, name) { init(); }\n"
                               "     Tank(Qx_Entity* base): Entity(base) { init(); }\n"
                               "     Tank(Qx_Entity* base, WCoord& pos, char* name=NULL): Entity(base, pos, name) { init(); }\n"
                               "     Tank(int type, int id): Entity(type, id) { init(); }\n\n"},
                   {"own init", 1, "inline void Tank::init() { init(_INIT,0); }\n\n"},
                   {"base init", 2, "  if (_phase != _INIT) Entity::init(_phase, _mdata);\n"
                                    "  else { _phase = INIT; if (!scenario) return; } \n\n"},
                   {"its entity", 2, "       case 5: {  // ****************************** T1 ******************************\n"},
                   {"not the other case", 2, "       case 6: {", Match::Lacks},
                   {"event", 2, "         if (_event->isName(\"Alarm\")) {\n            setEvent(_event);\nent()->stop();\n         }\n"},
                   {"tic code", 2, "int n = Entity::count();\n"},
               });
}

TEST(EntityGenTest, ClassesFollowTheirBases)
{
    GenFolders f;
    f.addScenario(1, "S");
    // Heavy is added before the class it derives from, so writing in the order of the list would
    // put it first. C++ needs a base class to be complete at that point, hence the check that Tank
    // precedes Heavy.
    ClassDef* heavy = addClass(f.db, "Heavy");
    ClassDef* tank = addClass(f.db, "Tank");
    heavy->setBase(tank);
    ASSERT_EQ(f.generate(), 1);
    const std::string header = f.file("demo.h");
    const size_t tankAt = header.find("class Tank : public Entity\n");
    const size_t heavyAt = header.find("class Heavy : public Tank\n");
    // Both heads must be found before the positions are compared: npos is the largest size_t, so a
    // missing Heavy would otherwise pass the less-than test.
    ASSERT_NE(tankAt, std::string::npos);
    ASSERT_NE(heavyAt, std::string::npos);
    EXPECT_LT(tankAt, heavyAt);
}

TEST(EntityGenTest, EntitiesOfOneIdInTwoScenarios)
{
    GenFolders f;
    addClass(f.db, "Tank");
    // Both entities have id 5 and class Tank and differ only in their scenario, so the class must
    // keep a separate case for each.
    for (int s : {1, 2}) {
        EntRep* entity = f.addEntity(f.addScenario(s, s == 1 ? "A" : "B"), 5, "T");
        setClass(*entity, "Tank");
    }
    const std::string bodies = written([&](FILE* out) { f.db.classes.generate(out, 2); });
    // The searched text stops before the entity's name and counts the case lines alone: two
    // scenarios times three methods make six.
    EXPECT_EQ(occurrences(bodies, "       case 5: {  //"), 2 * 3) << "init, tic and react of each scenario";
}

TEST(EntityGenTest, EntityWithoutBehaviours)
{
    GenFolders f;
    ScnRep* scenario = f.addScenario(1, "S");
    f.addEntity(scenario, 5, "E");
    // An id of its own lets the player's table, point_tbl_7, be told from the entity's
    // point_tbl_5.
    scenario->player.id = 7;
    // Without points a table still gets its terminating row. Match::Is also shows that the entity
    // passes 27, 28 and 30 carry nothing of the player, and that 47, 48 and 50 carry nothing of
    // the entity.
    expectRows(scenarioPass(*scenario),
               {
                   {"declaration", 27, "     static PointTbl point_tbl_5[];\n", Match::Is},
                   {"table", 28, std::string("PointTbl Entity::point_tbl_5[] = {\n\t{0, 0, 0, NULL, NULL, 0, 0}\n};\n\n"), Match::Is},
                   {"lookup", 30, "  if (id == 5) return point_tbl_5;\n", Match::Is},
                   {"player declaration", 47, "     static PointTbl point_tbl_7[];\n", Match::Is},
                   {"player table", 48, std::string("PointTbl Player::point_tbl_7[] = {\n\t{0, 0, 0, NULL, NULL, 0, 0}\n};\n\n"), Match::Is},
                   {"player lookup", 50, "  if (id == 7) return point_tbl_7;\n", Match::Is},
               });
}

TEST(EntityGenTest, PlayerAndEntitiesKeepToTheirPasses)
{
    GenFolders f;
    ScnRep* scenario = f.addScenario(1, "S");
    EntRep* entity = f.addEntity(scenario, 5, "E");
    scenario->player.id = 7;
    // Entity and player share this one definition, so only the markers and ids can tell their
    // output apart.
    LogkRep logic("Patrol");
    attachLogic(*entity, logic, "Kay");
    attachLogic(scenario->player, logic, "Zed");
    std::unique_ptr<BaseObj> entityRadar = modelItem("kayradar");
    std::unique_ptr<BaseObj> playerRadar = modelItem("zedradar");
    attachModel(*entity, *entityRadar);
    attachModel(scenario->player, *playerRadar);
    // The entity passes must show no trace of the player, neither its marker nor its id suffix. A
    // stray accessor would be caught as well, since "zedradar" is written as "findZedradar" with a
    // capital.
    for (int pass : {27, 28, 29, 30, 31, 68, 82}) {
        const std::string out = written([&](FILE* file) { scenario->generate(file, pass); });
        EXPECT_EQ(out.find("Zed"), std::string::npos) << pass << "\n" << out;
        EXPECT_EQ(out.find("_7"), std::string::npos) << pass << "\n" << out;
    }
    // The same check the other way round, for the passes that belong to the player.
    for (int pass : {47, 48, 49, 50, 51, 69, 81}) {
        const std::string out = written([&](FILE* file) { scenario->generate(file, pass); });
        EXPECT_EQ(out.find("Kay"), std::string::npos) << pass << "\n" << out;
        EXPECT_EQ(out.find("_5"), std::string::npos) << pass << "\n" << out;
    }
    // The loops above would also pass on empty output; these rows show that the passes do write
    // the texts of their own side.
    expectRows(scenarioPass(*scenario),
               {
                   {"entry point row", 28, "\"KayIn\""},
                   {"exit point row", 28, "\"KayOut\""},
                   {"exit point case", 31, "return KayCond;\n"},
                   {"acceptance case", 68, "return KayValid;\n"},
                   {"player's case", 51, "return ZedCond;\n"},
               });
    expectRows(
        [&](FILE* out, int pass) {
            // The loops above have already run passes 81 and 82, and an accessor name is written
            // once until the names are cleared. Clearing them before each row lets the accessor
            // appear again.
            f.db.clearGenNames();
            scenario->generate(out, pass);
        },
        {{"entity accessor", 82, "findKayradar()"}, {"player accessor", 81, "findZedradar()"}});
}

TEST(EntityGenTest, SharedCatalogWrittenOnce)
{
    // Each round builds a new database, so nothing carries over from the single catalog to the
    // separate ones.
    for (int single : {1, 0}) {
        GenFolders f;
        f.db.singleCatalog = static_cast<uint16_t>(single);
        ScnRep* scenarios[] = {f.addScenario(1, "A"), f.addScenario(2, "B"), f.addScenario(3, "C")};
        // A single catalog holds the Jeep once, added through the first scenario; otherwise every
        // scenario gets a Jeep of its own with the same id 40.
        if (single) {
            f.addEntity(scenarios[0], 40, "Jeep", true);
        } else {
            for (ScnRep* scenario : scenarios)
                f.addEntity(scenario, 40, "Jeep", true);
        }
        for (int pass : {27, 28, 30}) {
            // The output of all three scenarios is joined before counting, since the rule concerns
            // the whole: one table for a single catalog, three for separate ones.
            std::string out;
            for (ScnRep* scenario : scenarios)
                out += written([&](FILE* file) { scenario->generate(file, pass); });
            EXPECT_EQ(occurrences(out, "point_tbl_40"), single ? 1 : 3)
                << (single ? "single" : "multiple") << " catalog, pass " << pass;
        }
        // The first scenario writes the table again on a repeated run, so writing it once depends
        // on which scenario is generated and not on what was written before.
        const std::string first = written([&](FILE* file) { scenarios[0]->generate(file, 28); });
        EXPECT_NE(first.find("point_tbl_40"), std::string::npos);
    }
}

TEST(EntityGenTest, UserDataBlocks)
{
    GenFolders f;
    // A scenario without entities still gets its block, with an empty body.
    ScnRep* empty = f.addScenario(1, "Empty");
    ScnRep* scenario = f.addScenario(2, "S");
    EntRep* entity = f.addEntity(scenario, 5, "E");
    LogkRep logic("Patrol");
    attachLogic(*entity, logic, "Kay");
    KnowRep knowledge("Rules");
    auto* know = new EntKnowRep(entity);
    entity->knowledge.add(know);
    know->setDefinition(&knowledge);
    auto* group = new EntLogkRep(entity);
    entity->logics.add(group);
    // The behaviour is made a group before it gets a definition; the assertion below confirms that
    // setting the definition leaves it a group.
    group->makeGroup();
    LogkRep grouped("Grouped");
    group->setDefinition(&grouped);
    ASSERT_TRUE(group->isGroup());
    expectRows(scenarioPass(*empty), {{"empty", 59, "  if (id == 1) { // === Scn(Empty) ===\n  }\n", Match::Is}});
    // The expected block has a line for the logic and one for the knowledge, each under its
    // definition's name, and none for "Grouped": groups are left out.
    expectRows(scenarioPass(*scenario),
               {
                   {"block", 59, "  if (id == 2) { // === Scn(S) ===\n     // === Ent(E) === \n"
                                 "     entity = qx_rtc->scenario->findEntity(\"E\");\n     if (entity) {\n"
                                 "     logic = (Qx_Logic*) entity->find(TT_Logic, \"Patrol\");\n"
                                 "     know = (Qx_Knowledge*) entity->find(TT_Knowledge, \"Rules\");\n     }\n  }\n",
                    Match::Is},
               });
}

TEST(EntityGenTest, ComponentAccessors)
{
    GenFolders f;
    ScnRep* scenario = f.addScenario(1, "S");
    std::unique_ptr<BaseObj> radar = modelItem("radar");
    std::unique_ptr<BaseObj> disabledOne = modelItem("sonar");
    EntRep* first = f.addEntity(scenario, 5, "A");
    EntRep* second = f.addEntity(scenario, 6, "B");
    attachModel(*first, *radar);
    // Two entities use the same component, yet pass 82 must write a single findRadar.
    attachModel(*second, *radar);
    EntModlRep* off = attachModel(*second, *disabledOne);
    // The disabled model gets no accessor, so findSonar must be missing below, but its points are
    // still written.
    off->disabled = 1;
    off->addPoint(new PointRep(0, 0, kEntryPoint, off))->rename("SonarIn", 0);
    LogkRep logic("Patrol");
    attachLogic(*first, logic, "Kay");
    // The whole output is compared, which also shows that the logic on the first entity adds
    // nothing to this pass.
    const std::string accessors = written([&](FILE* out) { scenario->generate(out, 82); });
    EXPECT_EQ(accessors, "     inline radar* findRadar()  { return (radar*) getComponent(\"radar\"); }\n");
    expectRows([&](FILE* out, int pass) { off->generate(out, pass); },
               {{"disabled model forwards its points", 28, "\"SonarIn\""}});
    struct Case {
        int type;
        std::string line;
    };
    // The type decides the class prefix and the lookup: 105 gives s_pid, 106 gives g_pid, 40 keeps
    // the bare name and uses findDataModel, and 46 writes no accessor.
    const Case kinds[] = {
        {105, "     inline s_pid* findPid()  { return (s_pid*) getComponent(\"pid\"); }\n"},
        {106, "     inline g_pid* findPid()  { return (g_pid*) getComponent(\"pid\"); }\n"},
        {40, "     inline pid* findPid()  { return (pid*) findDataModel(\"pid\"); }\n"},
        {46, ""},
    };
    for (const Case& test : kinds) {
        // The holder is generated directly through genBehaviours, so just the one model attached
        // to it can write anything.
        EntRep holder(scenario, 14);
        std::unique_ptr<BaseObj> item = modelItem("pid", test.type);
        attachModel(holder, *item);
        // All four items are called "pid"; without clearing the names, the first findPid would
        // keep the later ones from being written.
        f.db.clearGenNames();
        EXPECT_EQ(written([&](FILE* out) { holder.genBehaviours(out, 81); }), test.line) << test.type;
    }
}

} // namespace
