// The model generators: rows of (fixture item, pass, expected text) for components and data
// models, their lists' tables and factories, setUserCode() from the entities' behaviours, the
// model list, and the library module of Make Lib.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "GenRows.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "codegen/GenShapes.h"
#include "database/Database.h"
#include "model/behaviour/BhvRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"
#include "tests/database/DiagramKinds.h"

namespace {

// Builds small models in the shared database, runs the generators over them and checks the text
// they write, pass by pass. A test adds items to the model that the fixture prepared, captures a
// pass as a string through of(), models() or list(), and searches or compares that string; tables
// of rows hand the same work to expectRows(). Because the database, currentModels and the optimize
// option outlive a test, the constructor saves what it changes and the destructor puts it back.
// Derived fixtures add a scenario with entities that use the items, or a temporary folder for the
// library module.
class ModelGenTest : public ::testing::Test {
public:
    ModelGenTest()
    {
        // The database is emptied before anything is created, so items left by an earlier test
        // cannot show up in the lists or take part in a lookup by name.
        database().clear();
        previousModels_ = currentModels;
        currentModels = &database().models;
        savedOptimize_ = database().options.mdlOptimize;
        // With the option at 0 the lists also write items whose mark is 0, so tests need not mark
        // what they create. Tests of the optimized output switch it on themselves.
        database().options.mdlOptimize = 0;
        model = database().models.newModel("M");
    }
    ~ModelGenTest() override
    {
        // The database is emptied while currentModels still points at its model list; the saved
        // pointer goes back last.
        database().clear();
        database().options.mdlOptimize = savedOptimize_;
        currentModels = previousModels_;
    }

    // Adds an item to owner, or to the fixture's model when owner is null. The base is given by
    // name and is left unset when null. The caller must pair type and Item correctly: 18 goes with
    // CompRep and 40 with the default DModRep.
    template <class Item = DModRep>
    Item* item(int type, const char* name, const char* base = nullptr, ModelRep* owner = nullptr)
    {
        // The static_cast checks nothing at run time, so a type number that does not match Item
        // would give a pointer to the wrong class.
        auto* made = static_cast<Item*>((owner ? owner : model)->newItem(type, 100, 100, name));
        made->setName(name);
        if (base)
            made->setParent(base);
        return made;
    }
    CompRep* component(const char* name, const char* base = nullptr) { return item<CompRep>(18, name, base); }
    DModRep* dataModel(const char* name, const char* base = nullptr) { return item(40, name, base); }

    // Returns exactly what the object writes in one pass, so an empty string means that the pass
    // wrote nothing.
    static std::string of(BaseObj* object, int pass)
    {
        return written([&](FILE* out) { object->generate(out, pass); });
    }
    static std::string models(int pass)
    {
        return written([&](FILE* out) { database().models.generate(out, pass); });
    }
    // Hands over the fixture's current model as the owner of the list, so it suits the lists of
    // that model and not those of a second one made by a test.
    std::string list(DModList& items, int pass)
    {
        return written([&](FILE* out) { items.generate(out, pass, model); });
    }
    static std::string id(BaseObj* object) { return std::to_string(object->id); }

    // As a member it is constructed before the constructor body runs, so it is already in place
    // when that body creates the first model.
    IdCounter ids;
    ModelRep* model = nullptr;

protected:
    ModelList* previousModels_ = nullptr;
    int savedOptimize_ = 1;
};

// Item rows: the fixture made by make, then one pass and the text it holds or lacks.
struct ItemCase {
    const char* what;
    // A function instead of a finished object, because the test clears the models between rows and
    // the item has to be created after that.
    std::function<BaseObj*(ModelGenTest&)> make;
    int pass;
    std::string text;
    // Holds looks for the text anywhere in the pass, Is wants the whole output to equal it, and
    // Lacks wants it absent.
    Match match = Match::Holds;
};

TEST_F(ModelGenTest, ClassesAndBodiesOfLocalItems)
{
    // Creates the base B first and returns the derived N, so the row examines the text of N alone.
    auto withBase = [](ModelGenTest& t) -> BaseObj* {
        t.component("B");
        return t.component("N", "B");
    };
    auto plain = [](ModelGenTest& t) -> BaseObj* { return t.component("N"); };
    auto data = [](ModelGenTest& t) -> BaseObj* { return t.dataModel("D"); };
    // Returns a maker for the given mode. The inner lambda captures callParent by value because it
    // is called long after mode() has returned.
    auto mode = [](int callParent) {
        return [callParent](ModelGenTest& t) -> BaseObj* {
            t.component("B");
            CompRep* n = t.component("N", "B");
            n->callParent = callParent;
            // The run code is a recognisable line whose position relative to B::tic() reveals the
            // mode: after it for Before, ahead of it for After, and with no parent call at all for
            // Manual.
            n->runCode.set("step();\n", nullptr);
            return n;
        };
    };
    // Mixes accessor calls with both class placeholders. Cpt:: and Component:: must both come out
    // as N::, so Cpt::a() is written as N::a().
    auto coded = [](ModelGenTest& t) -> BaseObj* {
        CompRep* n = t.component("N");
        n->setCode1("ent()->go();\nscen()->stop();\n");
        n->reactCode.set("ent()->hit();\n", nullptr);
        n->setCode4("inline int Cpt::a() { return 1; }\ninline int Component::b() { return 2; }\n");
        return n;
    };
    // The data-model counterpart: DataModel:: and Dml:: are replaced in the inlines, Obj:: and
    // Object:: in the methods. The accept flag adds the line that sets rval to 1 before react()
    // returns.
    auto codedData = [](ModelGenTest& t) -> BaseObj* {
        DModRep* d = t.dataModel("D");
        d->setCode4("inline int DataModel::a() { return 1; }\ninline int Dml::b() { return 2; }\n");
        d->setCode2("int Obj::c() { return 3; }\nint Object::d() { return 4; }\n");
        d->acceptEvents = 1;
        return d;
    };
    // Passes 3 and 76 are run on the same coded item to show their difference. Pass 3 leaves
    // ent()->go() as typed and writes setUserCode(); pass 76 turns it into entity->go(), turns
    // scen()-> into scenario->, and writes no setUserCode(). The react code keeps ent() even in
    // pass 76.
    const std::vector<ItemCase> cases = {
        {"base class", withBase, 1, "\n\n//==================================\nclass N : public B\n{\n  public:\n\n"},
        {"default constructor hands 0 to the base", withBase, 1, "    N() : B(0) { init(INIT, NULL); }\n"},
        {"id constructor", withBase, 1, "    N(int id) : B(id) { init(INIT, NULL); }\n"},
        {"no base", plain, 1, "class N : public Qx_Component\n"},
        {"no base, default constructor", plain, 1, "    N() : Qx_Component(0) { init(INIT, NULL); }\n"},
        {"accessors", plain, 1, "inline M_Mdl*   N::model() { return (M_Mdl*)Qx_Base::model; }\n"},
        {"base init", withBase, 3, "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n  B::init(_phase, _mdata);\n\n"},
        {"base react", withBase, 3, "   int rval = 0;\n   rval = B::react(_type, _mdata);\n\n"},
        {"ply in pass 2", plain, 2, "Player* N::ply() { return (Player*)scen()->ply(); }\n\n", Match::Is},
        {"data model has no constructors", data, 1, "init(INIT, NULL)", Match::Lacks},
        {"data model class", data, 1, "class D : public Qx_DataModel\n{\n  public:\n\n     void init(int, MData*);\n"},
        {"data model has no tic", data, 3, "::tic()", Match::Lacks},
        {"data model writes nothing in pass 2", data, 2, "", Match::Is},
        {"inlines of a component", coded, 1, "inline int N::a() { return 1; }\ninline int N::b() { return 2; }\n"},
        {"inlines of a data model", codedData, 1, "inline int D::a() { return 1; }\ninline int D::b() { return 2; }\n"},
        {"methods of a data model", codedData, 3, "int D::c() { return 3; }\nint D::d() { return 4; }\n"},
        {"mode Before", mode(CompRep::kBefore), 3, "int N::tic()\n{\n   B::tic();\n\nstep();\n\n  return AGAIN;\n}\n\n"},
        {"mode After", mode(CompRep::kAfter), 3, "int N::tic()\n{\nstep();\n   B::tic();\n\n\n  return AGAIN;\n}\n\n"},
        {"mode Manual", mode(CompRep::kManual), 3, "B::tic();", Match::Lacks},
        {"accept events", codedData, 3, "   rval = 1;\n   return rval;\n}\n\n"},
        {"no accept flag", plain, 3, "   rval = 1;\n", Match::Lacks},
        {"pass 3 keeps the accessors", coded, 3, "ent()->go();\nscen()->stop();\n"},
        {"pass 76 rewrites the callback", coded, 76, "entity->go();\nscenario->stop();\n"},
        {"pass 76 keeps the react code", coded, 76, "ent()->hit();\n"},
        {"pass 76 has no setUserCode", coded, 76, "setUserCode", Match::Lacks},
    };
    for (const ItemCase& row : cases) {
        // Each row starts from an empty model list, otherwise the N and B of earlier rows would
        // still be there under the same names. The model pointer must be renewed before make runs,
        // since component() and dataModel() add to it.
        database().models.clear();
        model = database().models.newModel("M");
        BaseObj* made = row.make(*this);
        expectRows([&](FILE* out, int pass) { made->generate(out, pass); }, {{row.what, row.pass, row.text, row.match}});
    }
}

// Three ways in which an item is left out of part of the output. External keeps its table row and
// factory but gets no class or forward declaration; an item without Instanciate loses just its
// factory; Read-Only disappears from the table and the factories as well.
TEST_F(ModelGenTest, ExternalAndReadOnlyItems)
{
    CompRep* external = component("Ext");
    external->libType = DModRep::kExternal;
    CompRep* resident = component("Resident");
    resident->instanciate = 0;
    DModRep* readOnly = dataModel("Fixed");
    readOnly->libType = DModRep::kReadOnly;
    for (int pass : {0, 1, 2, 76}) {
        EXPECT_EQ(of(external, pass), "") << pass;
        EXPECT_EQ(of(readOnly, pass), "") << pass;
    }
    // Pass 3 is the one pass of these in which an External item still writes something: its
    // setUserCode(), empty here because no entity uses the item.
    EXPECT_EQ(of(external, 3), std::string(kBodyBanner) + "void Ext::setUserCode()\n{\n}\n\n");
    EXPECT_EQ(of(readOnly, 3), "");
    // The table passes are split by kind: 33 writes the component table and 34 the data-model
    // table, so the component list must stay silent in 34.
    expectRows([&](FILE* out, int pass) { model->components.generate(out, pass, model); },
               {
                   {"External row", 33, "\t{1, " + id(external) + ", \"Ext\" },\n"},
                   {"External factory", 2, "  if (id == " + id(external) + ") return new Ext(" + id(external) + ");\n"},
                   {"no forward declaration of External", 0, "class Ext;", Match::Lacks},
                   {"forward declaration of Local", 0, "class Resident;\n"},
                   {"row without Instanciate", 33, "\t{1, " + id(resident) + ", \"Resident\" },\n"},
                   {"no factory without Instanciate", 2, "new Resident", Match::Lacks},
                   {"table head", 33, "ComponentTbl M_Mdl::component_tbl[] = {\n"},
                   {"no table in the data-model pass", 34, "", Match::Is},
               });
    // Fixed is the sole data model here, so once it is left out the table shrinks to its
    // terminating row.
    expectRows([&](FILE* out, int pass) { model->dataModels.generate(out, pass, model); },
               {
                   {"no Read-Only row", 34, "\"Fixed\"", Match::Lacks},
                   {"no Read-Only factory", 2, "new Fixed", Match::Lacks},
                   {"data-model table terminator", 34, "DataModelTbl M_Mdl::datamodel_tbl[] = {\n\t{0, 0, NULL }\n};\n\n"},
               });
}

TEST_F(ModelGenTest, OptimizedModelsListOnlyTheItemsInUse)
{
    // From here on, an item needs a nonzero mark to be listed. Used gets one below, while Idle and
    // IdleData keep 0.
    database().options.mdlOptimize = 1;
    CompRep* used = component("Used");
    used->mark = 1;
    CompRep* idle = component("Idle");
    DModRep* idleData = dataModel("IdleData");
    EXPECT_NE(list(model->components, 33).find("\"Used\""), std::string::npos);
    EXPECT_EQ(list(model->components, 33).find("\"Idle\""), std::string::npos);
    EXPECT_EQ(list(model->components, 2).find("new Idle"), std::string::npos);
    EXPECT_EQ(list(model->dataModels, 2).find("new IdleData"), std::string::npos);
    EXPECT_EQ(list(model->dataModels, 0).find("class IdleData;"), std::string::npos);
    // Optimizing affects the tables, factories and forward declarations, not the classes: pass 1
    // still writes the unmarked items in full.
    const std::string classes = models(1);
    EXPECT_NE(classes.find("class Idle : public Qx_Component\n"), std::string::npos);
    EXPECT_NE(classes.find("class IdleData : public Qx_DataModel\n"), std::string::npos);
    // The marks are input to the generator. Running the passes must not have set them on the idle
    // items.
    EXPECT_EQ(idle->mark + idleData->mark, 0);
}

class UsersOfTheItems : public ModelGenTest {
protected:
    // The base constructor has already emptied the database when this runs, so the scenario added
    // here survives until the test ends. The database receives the pointer, and the fixture does
    // not delete it.
    UsersOfTheItems() : scenario(new ScnRep(&database())) { database().addScenario(scenario); }

    // Gives the scenario a new entity that uses the definition and returns the behaviour linking
    // the two. A null callback leaves the behaviour without code of its own, which is the case
    // that must produce no branch in setUserCode().
    BhvRep* attach(BaseObj* definition, int entityId, const char* callback)
    {
        auto* entity = new EntRep(scenario, 14);
        // The id is fixed by the caller because the generated condition prints it, as in _id == 8.
        entity->id = entityId;
        scenario->entities.addElem(entity, MULTIPLE);
        BhvRep* behaviour = entity->addModel(definition, 0, 0);
        if (callback)
            behaviour->setCode1(callback);
        return behaviour;
    }
    // Cuts the setUserCode() function out of pass 3. The end is the first closing brace followed
    // by an empty line, and the 3 added keeps those three characters. An inner brace is followed
    // by a single newline, so it does not end the cut early. If the function is absent, substr()
    // throws and the test fails.
    static std::string userCode(BaseObj* item)
    {
        const std::string code = of(item, 3);
        const size_t start = code.find(std::string("void ") + item->name + "::setUserCode()\n{\n");
        return code.substr(start, code.find("}\n\n", start) + 3 - start);
    }

    ScnRep* scenario;
};

// A component can be told apart by entity and behaviour, so its condition compares both ids; a
// data model's condition compares the entity id alone. In both, a nonzero copied field replaces
// the id before the comparison.
TEST_F(UsersOfTheItems, SetUserCodeSwitchesOnTheUsers)
{
    CompRep* radar = component("Radar");
    DModRep* track = dataModel("Track");
    DModRep* spare = dataModel("Spare");
    attach(radar, 7, nullptr);
    BhvRep* tuned = attach(radar, 8, "range = 5;\n");
    BhvRep* tracked = attach(track, 9, "depth = 2;\n");
    EXPECT_EQ(userCode(radar), "void Radar::setUserCode()\n{\n"
                               "  if (!entity || !bhv) return; \n  int _id = entity->getId(); \n"
                               "  int _bid = bhv->getId(); \n  if (entity->copied) _id = entity->copied; \n"
                               "  if (bhv->copied) _bid = bhv->copied; \n"
                               "  if (_id == 8 && _bid == "
                                   + id(tuned) + ") {\nrange = 5;\n    }\n}\n\n");
    // Radar has two users, entities 7 and 8, but entity 7 brought no code, so a single branch is
    // expected.
    EXPECT_EQ(occurrences(of(radar, 3), "  if (_id =="), 1);
    EXPECT_EQ(userCode(track), "void Track::setUserCode()\n{\n"
                               "  if (!entity) return;\n  int _id = entity->getId(); \n"
                               "  if (entity->copied) _id = entity->copied; \n"
                               "  if (_id == 9) {\ndepth = 2;\n  }\n}\n\n");
    // An item without users still gets the function, with an empty body.
    EXPECT_EQ(userCode(spare), "void Spare::setUserCode()\n{\n}\n\n");
    EXPECT_GT(tracked->id, 0);
}

// The model list's passes over two models of every kind of item, with entities using some,
// byte for byte as the file of the fixture holds them.
TEST_F(UsersOfTheItems, ModelListPassesAsTheFixtureHoldsThem)
{
    // Fills the parts that are common to both kinds: fields with a DEF note, callbacks and react
    // code. It returns the item so that a call such as addUse() can follow directly.
    auto coded = [](DModRep* item, const char* fields) {
        item->setCode3(fields);
        item->setCode1("ent()->go();\nscen()->stop();\n");
        item->reactCode.set("ent()->hit();\n", nullptr);
        return item;
    };
    DModRep* depth = coded(dataModel("Depth"), "int depth; //&& DEF[2]\n");
    depth->setCode2("int Obj::c() { return 3; }\nint Dml::d() { return 4; }\n");
    depth->setCode4("inline int DataModel::a() { return 1; }\n");
    depth->acceptEvents = 1;
    // Depth is both the base and a used item of Sounding, so one dependency is reached in two
    // ways.
    coded(dataModel("Sounding", "Depth"), "float level; //&& DEF[1.5]\n")->addUse("Depth");
    DModRep* unit = dataModel("RadarUnit");
    unit->libType = DModRep::kExternal;
    std::snprintf(unit->header, sizeof unit->header, "%s", "radar.h");
    dataModel("Chart")->libType = DModRep::kReadOnly;
    dataModel("Off")->disabled = 1;
    CompRep* radar = component("Radar");
    coded(radar, "int range; //&& DEF[10]\n");
    radar->runCode.set("range = range + 1;\n", nullptr);
    radar->setCode4("inline int Cpt::a() { return 1; }\ninline int Component::b() { return 2; }\n");
    radar->setCode0("#include <cmath>\n");
    // Makes one derived component per mode, with the mode's number at the end of its name. Each
    // also uses Sounding, a data model of the same model.
    for (int mode : {CompRep::kBefore, CompRep::kAfter, CompRep::kManual}) {
        CompRep* derived = component(("Radar" + std::to_string(mode)).c_str(), "Radar");
        derived->callParent = mode;
        derived->runCode.set("step();\n", nullptr);
        derived->addUse("Sounding");
    }
    component("Abstract")->instanciate = 0;
    component("Idle")->disabled = 1;
    // The second model has a space in its name, and its Gun uses Radar from the first model, so
    // the passes have to deal with a dependency across models.
    ModelRep* later = database().models.newModel("Weapons 2");
    CompRep* gun = item<CompRep>(18, "Gun", nullptr, later);
    gun->addUse("Radar");
    item(40, "Shell", nullptr, later)->addUse("Gun");
    attach(radar, 7, nullptr);
    attach(radar, 8, "range = 5;\n");
    attach(depth, 9, "depth = 2;\n");
    attach(gun, 10, nullptr);

    // The four passes are joined into one string under headings such as "== pass 0", so a mismatch
    // can be traced to its pass.
    std::string out;
    for (int pass : {0, 1, 2, 3})
        out += "== pass " + std::to_string(pass) + "\n" + models(pass);
    // Optimised, the tables list only the items in use.
    database().options.mdlOptimize = 1;
    // Two items are marked before pass 2 is repeated. The option was turned on after the plain
    // passes, so those still list the unmarked items.
    radar->mark = 1;
    depth->mark = 1;
    out += "== optimized, pass 2\n" + models(2);
    // The comparison is byte for byte and table rows print item ids, so adding, removing or
    // reordering items above can change the expected file too.
    EXPECT_EQ(out, fileBytes(fixturePath("/codegen/model_list_passes.txt")));
}

TEST_F(ModelGenTest, ModelListWithoutModels)
{
    // Removes the fixture's own model as well, so the model member must not be used in the rest of
    // this test.
    database().models.clear();
    const std::string out = models(2);
    // Even with nothing to list, the table keeps its terminating row and the create functions are
    // still written with a NULL result, so the output has the same set of definitions.
    EXPECT_NE(out.find("ModelTbl model_tbl[] = {\n\t{0, 0, NULL }\n};\n\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Qx_Model* createModel(int id)\n{\n  return NULL;\n}\n\n"), std::string::npos);
    EXPECT_NE(out.find("Qx_DataModel* createDataModel(int id)\n{\n   Qx_DataModel* found = NULL;\n   return found;\n}\n\n"),
              std::string::npos);
    EXPECT_NE(out.find("Qx_Component* createComponent(int id)\n{\n   Qx_Component* found = NULL;\n   return found;\n}\n\n"),
              std::string::npos);
    EXPECT_EQ(models(0), "\n\n");
}

TEST_F(ModelGenTest, ModelListIncludesUnitsAndWritesModelClasses)
{
    // The header field may be given with or without its ending: radar.h is included as it stands,
    // and sonar becomes sonar.h.
    for (const char* header : {"radar.h", "sonar"}) {
        DModRep* unit = dataModel(header[0] == 'r' ? "RadarUnit" : "SonarUnit");
        unit->libType = DModRep::kExternal;
        std::snprintf(unit->header, sizeof unit->header, "%s", header);
    }
    // The last row covers the search for a data model by id: as long as nothing was found, the
    // code makes a temporary M_Mdl and asks its createDataModel().
    expectRows([](FILE* out, int pass) { database().models.generate(out, pass); },
               {
                   {"unit with .h", 0, "#include <radar.h>\n"},
                   {"unit without .h", 0, "#include <sonar.h>\n"},
                   {"model forward declaration", 0, "class M_Mdl;\n\n"},
                   {"model class", 1, "class M_Mdl : public Qx_Model\n{\n  public:\n    M_Mdl(int id): Qx_Model(id) {}\n"},
                   {"table getter", 1, "inline DataModelTbl* M_Mdl::getDataModelTbl() { return datamodel_tbl; }\n"},
                   {"model row", 2, "ModelTbl model_tbl[] = {\n\t{1, " + id(model) + ", \"M\" },\n"},
                   {"point table", 2, "PointTbl M_Mdl::point_tbl[] = {\n\t{0, 0, 0, NULL, NULL, 0, 0}\n};\n\n"},
                   {"setScenario", 2, "void M_Mdl::setScenario(Scenario* scen) { scenario = scen; }\n"},
                   {"setEntity", 2, "void M_Mdl::setEntity(Entity* ent) { entity = ent; }\n"},
                   {"ply", 2, "Player* M_Mdl::ply() { return (Player*)scen()->ply(); }\n\n"},
                   {"model factory", 2, "  if (id == " + id(model) + ") return new M_Mdl(" + id(model) + ");\n"},
                   {"data-model search", 2,
                    "   if (!found) { \n      M_Mdl model(" + id(model) + ");\n      found = model.createDataModel(id);\n   } \n"},
               });
}

// Class order must follow use, not model order. Late belongs to the second model, but Early in the
// first model uses it, so Late has to be written ahead of Early, and the class of the model itself
// after its items.
TEST_F(ModelGenTest, UsedDataModelOfALaterModelComesFirst)
{
    ModelRep* later = database().models.newModel("Z");
    item(40, "Late", nullptr, later);
    CompRep* early = component("Early");
    early->addUse("Late");
    const std::string classes = models(1);
    ASSERT_NE(classes.find("class Late : public"), std::string::npos);
    EXPECT_LT(classes.find("class Late : public"), classes.find("class Early : public")) << classes;
    EXPECT_LT(classes.find("class Early : public"), classes.find("class M_Mdl : public"));
}

TEST_F(ModelGenTest, DocumentEntries)
{
    // Components, data models and models have different labels, and a data model appears as
    // Object. Track has no description, yet its line keeps the colon and the space.
    CompRep* radar = component("Radar");
    radar->desc.set("Finds ships", nullptr);
    DModRep* track = dataModel("Track");
    model->desc.set("Sensors", nullptr);
    std::ostringstream out;
    radar->writeDocument(out);
    track->writeDocument(out);
    model->writeDocument(out);
    EXPECT_EQ(out.str(), "Component <Radar>: Finds ships\nObject <Track>: \nModel <M>: Sensors\n");
}

// The library module: header and source of Make Lib.
class LibraryModule : public ModelGenTest {
protected:
    // Reads the file from disk on every call, so it shows the result of the latest make() and is
    // of use only after one.
    std::string header() const { return fileBytes(folder.file("Filter.h")); }
    std::string source() const { return fileBytes(folder.file("Filter.cpp")); }
    // The source always goes to Filter.cpp, while the header path is a parameter so that a test
    // can pass one that cannot be opened. The result is that of genSourceFiles().
    int make(DModRep* item, const std::string& headerPath)
    {
        return item->genSourceFiles(headerPath.c_str(), folder.file("Filter.cpp").c_str());
    }

    TempDir folder;
};

TEST_F(LibraryModule, DataModelWithoutBaseAndUses)
{
    DModRep* filter = dataModel("Filter");
    filter->setCode1("ent()->go();\n");
    ASSERT_EQ(make(filter, folder.file("Filter.h")), 1);
    const std::string h = header();
    EXPECT_NE(h.find("#ifndef QX_FILTER_H\n#define QX_FILTER_H\n\n"), std::string::npos) << h;
    EXPECT_NE(h.find("// [!VL]  INHERIT     \n// [!VL]  USES \n\n"), std::string::npos);
    EXPECT_NE(h.find("/** \\brief Filter data-model class file \n\n"), std::string::npos);
    EXPECT_NE(h.find("#include <qx_datamodels.h> \n"), std::string::npos);
    EXPECT_NE(h.find("class Filter : public Qx_DataModel\n"), std::string::npos);
    // The frequency note belongs to components, which have a tic(); a data model's header must not
    // carry it.
    EXPECT_EQ(h.find("FREQUENCY"), std::string::npos);
    // The last 8 characters are "#endif", a space and the newline, so nothing may follow the
    // include guard.
    EXPECT_EQ(h.substr(h.size() - 8), "#endif \n");
    const std::string cpp = source();
    EXPECT_NE(cpp.find("#include <Filter.h> \n#include <macros.h> \n#include <qx_rtc.h> \n"), std::string::npos) << cpp;
    // The module treats callbacks as pass 76 does: accessors become members and no setUserCode()
    // is written.
    EXPECT_NE(cpp.find("entity->go();\n"), std::string::npos);
    EXPECT_EQ(cpp.find("setUserCode"), std::string::npos);
    EXPECT_EQ(cpp.find("Filter::Filter"), std::string::npos);
}

TEST_F(LibraryModule, ComponentWithBaseAndUses)
{
    CompRep* radar = component("Radar");
    radar->libType = DModRep::kExternal;
    std::snprintf(radar->header, sizeof radar->header, "%s", "radar.h");
    dataModel("Local");
    CompRep* filter = component("Filter", "Radar");
    // Three kinds of use: an External item, whose header is included; a local one, which gets no
    // include; and a name that matches no item, which is still listed on the USES line.
    for (const char* use : {"Radar", "Local", "Nowhere"})
        filter->addUse(use);
    ASSERT_EQ(make(filter, folder.file("Filter.h")), 1);
    const std::string h = header();
    EXPECT_NE(h.find("#include <cls_types.h> \n\n#include <radar.h>\n"), std::string::npos) << h;
    EXPECT_EQ(occurrences(h, "#include <radar.h>\n"), 2) << "the base and the used External item";
    EXPECT_EQ(h.find("#include <Local"), std::string::npos);
    EXPECT_NE(h.find("// [!VL]  INHERIT     Radar\n// [!VL]  USES Radar, Local, Nowhere, \n\n"), std::string::npos);
    EXPECT_NE(h.find("/** \\brief Filter component class \n\n"), std::string::npos);
    EXPECT_NE(h.find("// [!VL]  FREQUENCY   "), std::string::npos);
    EXPECT_NE(h.find("class Filter : public Radar\n"), std::string::npos);
    const std::string cpp = source();
    // The two constructors differ in what they hand to the base: 0 from the default one, and the
    // given id from the other.
    EXPECT_NE(cpp.find("Filter::Filter() : \n    Radar(0) \n{ \n    Qx_CycleRate::reset(1, 0, true);"), std::string::npos)
        << cpp;
    EXPECT_NE(cpp.find("Filter::Filter(int id) : \n    Radar(id) \n{  \n"), std::string::npos);
    EXPECT_NE(cpp.find("#include <basic_dyn.h> \n"), std::string::npos);
    EXPECT_NE(cpp.find("int Filter::tic()\n"), std::string::npos);
}

// The module of each kind, with the default bodies of a new item, compiles against the staged
// engine as a library user builds it.
TEST_F(LibraryModule, ModulesOfBothKindsCompileAgainstTheEngine)
{
    // The cast gives both list elements the type DModRep*, which a braced list in a range-based
    // for needs in order to deduce its type.
    for (DModRep* item : {static_cast<DModRep*>(component("Filter")), dataModel("Track")}) {
        const std::string header = folder.file(std::string(item->name) + ".h");
        const std::string source = folder.file(std::string(item->name) + ".cpp");
        ASSERT_EQ(item->genSourceFiles(header.c_str(), source.c_str()), 1) << item->name;
        const std::string errors = folder.file("errors.txt");
        // The generated source includes its own header in angle brackets, so the temporary folder
        // must be on the include path next to the engine's headers. With -c the compiler stops at
        // the object file, and no engine library has to be linked.
        const int status = runProgram({"/usr/bin/g++", "-std=gnu++17", "-Wno-write-strings", "-c",
                                       "-I" + stagedPath("/include"), "-I" + folder.path(), source, "-o",
                                       folder.file("module.o")},
                                      {.errors = errors.c_str()}, 120);
        EXPECT_EQ(status, 0) << item->name << "\n" << fileBytes(errors) << fileBytes(header) << fileBytes(source);
    }
}

// The result reports on the source file: 1 although the header could not be written, 0 when the
// source could not. The folder named missing is never created, which makes the paths below it
// impossible to open.
TEST_F(LibraryModule, UnwritablePaths)
{
    DModRep* filter = dataModel("Filter");
    EXPECT_EQ(make(filter, folder.file("missing/Filter.h")), 1) << "the source is still written";
    EXPECT_NE(source().find("void Filter::init(int _phase, MData* _mdata)\n"), std::string::npos);
    EXPECT_EQ(filter->genSourceFiles(folder.file("Filter.h").c_str(), folder.file("missing/Filter.cpp").c_str()), 0);
}

} // namespace
