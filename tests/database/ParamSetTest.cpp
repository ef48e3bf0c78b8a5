/*
 * Turns annotated C++ declarations into parameter items and checks what becomes of them as they
 * are parsed again, looked up, copied, saved and loaded. A CInterface holds the items of one
 * class, a UsrInterface gathers such classes, and an item may hold a nested UsrInterface, so
 * paths, clones, clearing and saving go down a tree. Values and defaults are kept apart
 * throughout, and much of what is checked is which of the two survives a step or wins over the
 * other. The message, model and header fakes are set up before the parse that needs them, because
 * parsing looks up nested classes at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Str.h"
#include "database/CInterface.h"
#include "database/CodeItem.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "model/behaviour/RoutineRep.h"
#include "tests/database/ParamFakes.h"
#include "tests/database/TestSupport.h"
#include "CaseNumber.h"

namespace {

// Names come out in the order of set.items, so one comparison checks count, order and spelling
// together. A set without items gives an empty vector.
std::vector<std::string> itemNames(const CInterface& set)
{
    std::vector<std::string> names;
    for (CIntfcItem* item : set.items)
        names.push_back(item->name);
    return names;
}

using Names = std::vector<std::string>;

// Three declarations give items; the one inside the block comment must not, although it carries a
// marker of its own. The class line and the closing brace give none either.
const char* kRadar = "class Radar {\n"
                     "  double range; //&& DEF[100]\n"
                     "  int beams; //&& DEF[4]\n"
                     "  /* int old; //&& DEF[9] */\n"
                     "  char mode[8]; //&& LIST[Scan,Track]\n"
                     "};\n";

TEST(ReparseTest, RemovingAMemberKeepsTheOtherValues)
{
    CInterface set("Radar");
    set.parse(kRadar);
    ASSERT_EQ(itemNames(set), (Names{"range", "beams", "mode"}));
    set.setValue("range", "150");
    set.setValue("beams", "6");
    set.setValue("mode", "Track");

    // Parsed into the same set, with beams gone and another default for range, so items have to be
    // matched by name rather than by position.
    set.parse("double range; //&& DEF[120]\n"
              "char mode[8]; //&& LIST[Scan,Track]\n");
    ASSERT_EQ(itemNames(set), (Names{"range", "mode"}));
    EXPECT_STREQ(set.findItem("range")->value, "150");
    // The new text replaces the default, 100 by 120, while the value 150 set in between stays.
    EXPECT_STREQ(set.findItem("range")->defaultValue, "120");
    EXPECT_STREQ(set.findItem("mode")->value, "Track");
    // The order counts from 1: mode was third behind range and beams, and moves up to 2 when beams
    // goes.
    EXPECT_EQ(set.findItem("mode")->order, 2);
}

TEST(ReparseTest, ReorderedAnnotationsComeBackInTheNewOrder)
{
    CInterface set("Radar");
    set.parse(kRadar);
    set.setValue("beams", "6");
    set.setValue("mode", "Scan");
    // The old items come in reverse with the new gain among them. A bare //&& without a DEF is
    // enough to keep beams and range as items.
    set.parse("char mode[8]; //&& LIST[Scan,Track]\n"
              "float gain; //&& DEF[2]\n"
              "int beams; //&&\n"
              "double range; //&&\n");
    ASSERT_EQ(itemNames(set), (Names{"mode", "gain", "beams", "range"}));
    EXPECT_STREQ(set.findItem("mode")->value, "Scan");
    EXPECT_STREQ(set.findItem("beams")->value, "6");
    // The order must be renumbered to match the new places, index 0 holding order 1, and not be
    // carried over from the first parse.
    for (int i = 0; i < set.items.nbElem(); ++i)
        EXPECT_EQ(set.item(i)->order, i + 1);
}

// A set of more items than its first block holds, and past the block's growth, keeps every
// item in its order, and so does a copy.
TEST(ReparseTest, EveryMemberOfALongClassIsKeptInOrder)
{
    // The counts lie on both sides of the first block's limit: a single item, a block exactly
    // full, one item more, and 130.
    for (int count : {1, CInterface::kFirstItems, CInterface::kFirstItems + 1, 130}) {
        SCOPED_TRACE(count);
        std::string text;
        Names names;
        for (int i = 0; i < count; ++i) {
            names.push_back("v" + std::to_string(i));
            // Each default is the item's own index, so with 130 items the last is v129 with
            // default 129. A default that slipped to a neighbour would show.
            text += "int " + names.back() + "; //&& DEF[" + std::to_string(i) + "]\n";
        }
        CInterface set("Many");
        set.parse(text.c_str());
        EXPECT_EQ(itemNames(set), names);
        EXPECT_STREQ(set.item(count - 1)->defaultValue, std::to_string(count - 1).c_str());
        const CInterface copy(set);
        EXPECT_EQ(itemNames(copy), names);
    }
}

TEST(ReparseTest, CommentedOutDeclarationsGiveNoItem)
{
    CInterface set("Radar");
    set.parse(kRadar);
    // The set already holds three items, so a count of 0 also shows that a parse drops the old
    // ones when the new text declares nothing. Both comment styles and both markers are covered.
    set.parse("// double range; //&& DEF[100]\n"
              "/* int beams; //&& DEF[4] */\n"
              "// char mode[8]; [!# LIST[Scan]]\n");
    EXPECT_EQ(set.items.nbElem(), 0);
}

TEST(ReparseTest, BlockCommentsAreCutWhereverTheirMarksStand)
{
    struct Case {
        const char* text;
        Names names;
    };
    // An unclosed comment runs to the end of the text, as in the third case. The star of int* next
    // to a name opens nothing, and a lone closing mark cuts nothing. In the last case the cut
    // leaves no blank behind, so int and b join into the one word intb, which becomes the item's
    // name.
    const Case cases[] = {
        {"/* int a; //&& DEF[1] */\nint b; //&& DEF[2]\n", {"b"}},
        {"int a; //&& DEF[1]\n/* int b; //&& DEF[2]\n*/", {"a"}},
        {"int a; //&& DEF[1]\n/* int b; //&& DEF[2]\n", {"a"}},
        {"int* a; //&& DEF[1]\nint b; //&& DEF[2] */\n", {"a", "b"}},
        {"int* a; //&& DEF[1]\nchar* b; //&& DEF[2]\n", {"a", "b"}},
        {"int a; //&& DEF[1]\nint/**/b; //&& DEF[2]\n", {"a", "intb"}},
    };
    for (const Case& c : cases) {
        CInterface set("Radar");
        set.parse(c.text);
        EXPECT_EQ(itemNames(set), c.names) << c.text;
    }
}

TEST(ReparseTest, TagLinesCountOnlyAfterTheLastMarker)
{
    CInterface set("Radar");
    // The last //&& stands on b's line. The [!# line above it gives no item, the one below it
    // does, so a is left out and c is kept.
    set.parse("int a; [!# DEF[1]]\n"
              "int b; //&& DEF[2]\n"
              "int c; [!# DEF[3]]\n");
    EXPECT_EQ(itemNames(set), (Names{"b", "c"}));
}

// Sets Radar (kRadar) and Truck, Truck parsed from its text after Radar.
struct RadarAndTruck {
    // Radar is parsed first, so that its range item with default 100 exists when a
    // CLASS[Radar,range] line in the truck text looks for it. Both classes join sets before their
    // own parse, which gives truck a common holder through which to reach radar.
    explicit RadarAndTruck(const char* truckText)
    {
        sets.add(radar);
        radar->parse(kRadar);
        sets.add(truck);
        truck->parse(truckText);
    }
    UsrInterface sets{nullptr, "Truck"};
    // Member initialisers run before the constructor body, so both classes exist when they are
    // added. The tests never delete a class once it has been handed to add.
    CInterface* radar = new CInterface("Radar");
    CInterface* truck = new CInterface("Truck");
};

TEST(ClassSettingTest, SetsTheDefaultOfAnotherClassOfTheSet)
{
    ShownMessages messages;
    // The first CLASS line has blanks and a tab around its names, which must not count. The other
    // two name an unknown class and an unknown parameter; each gives a warning and changes nothing
    // in Radar.
    RadarAndTruck both("double load; //&& DEF[2]\n"
                       "//&& CLASS[ Radar ,\trange ] DEF[250]\n"
                       "//&& CLASS[Sonar,range] DEF[1]\n"
                       "//&& CLASS[Radar,depth] DEF[1]\n");
    CInterface* radar = both.radar;
    CInterface* truck = both.truck;
    // A CLASS line sets a default elsewhere and makes no item in the class whose text holds it.
    EXPECT_EQ(itemNames(*truck), (Names{"load"}));
    EXPECT_STREQ(radar->findItem("range")->defaultValue, "250");
    // The texts are compared exactly, in the order of the lines, down to the blank before CLASS in
    // the first one.
    EXPECT_EQ(messages.warnings(), (Names{"Cannot find class Sonar in:\n CLASS[Sonar,range]\n",
                                          "Cannot find parameter depth in:\nCLASS[Radar,depth]\n"}));
    EXPECT_EQ(messages.messages[0].title, "Setting");
}

TEST(ClassSettingTest, TakesTheKeywordInAnyCaseWhereverItStands)
{
    struct Case {
        const char* line;
        const char* range;  // Radar's default of range after the line
    };
    // What counts is the run CLASS[ in upper or lower case, wherever it stands in the line, so
    // SUBCLASS[ matches as well. A blank before the bracket, a missing letter or a round bracket
    // breaks the run, and range keeps the 100 from kRadar.
    const Case cases[] = {
        {"//&& CLASS[Radar,range] DEF[250]\n", "250"},
        {"//&& class[Radar,range] DEF[250]\n", "250"},
        {"//&& ClAsS[Radar,range] DEF[250]\n", "250"},
        {"//&& DEF[250] CLASS[Radar,range]\n", "250"},
        {"//&& SUBCLASS[Radar,range] DEF[250]\n", "250"},
        {"//&& [x] CLASS[Radar,range] DEF[250]\n", "250"},
        {"//&& CLASS [Radar,range] DEF[250]\n", "100"},
        {"//&& CLAS[Radar,range] DEF[250]\n", "100"},
        {"//&& [CLASS Radar,range] DEF[250]\n", "100"},
        {"//&& CLASS(Radar,range) DEF[250]\n", "100"},
    };
    for (const Case& c : cases) {
        ShownMessages messages;
        // A new pair for each line, so that a 250 set by one case cannot pass for the result of
        // the next.
        RadarAndTruck both(c.line);
        EXPECT_STREQ(both.radar->findItem("range")->defaultValue, c.range) << c.line;
    }
}

TEST(NestedSetTest, InterfaceFromAHeader)
{
    ShownMessages messages;
    HeaderFolders folders;
    folders.runtimeHeader("Engine.h", "class Engine {\n  double rpm; //&& DEF[900] DSPL\n  int gears; //&& DEF[5]\n};\n");
    CInterface truck("Truck");
    // Engine has a header and Turbine has none, so the same text shows a nested set being made and
    // one being refused.
    truck.parse("Engine engine; //&& INTF[Engine]\n"
                "Turbine turbine; //&& INTF[Turbine]\n");
    CIntfcItem* engine = truck.findItem("engine");
    ASSERT_NE(engine->nested, nullptr);
    // The nested set points back to the item that holds it, and it is named after the type in
    // INTF[, not after the item.
    EXPECT_EQ(engine->nested->owningItem, engine);
    EXPECT_STREQ(engine->nested->name, "Engine");
    CInterface* inner = engine->subInterface();
    ASSERT_NE(inner, nullptr);
    EXPECT_STREQ(inner->className, "Engine");
    EXPECT_EQ(itemNames(*inner), (Names{"rpm", "gears"}));
    // Only rpm carries DSPL, so the item's text shows rpm's default in brackets and leaves out the
    // 5 of gears.
    EXPECT_STREQ(engine->valueText(), "[900]");
    EXPECT_EQ(messages.warnings(), (Names{"turbine: Cannot find Interface [Turbine]!\n"}));
    EXPECT_EQ(messages.messages[0].title, "Interface Error");

    inner->findItem("rpm")->setValue("1000");
    // The engine pointer from the first parse is used again after this one and the next: an item
    // whose name stays in the text must remain the same object.
    truck.parse("Engine engine; //&& INTF[Engine]\n");
    EXPECT_STREQ(engine->subInterface()->findItem("rpm")->value, "1000") << "a reparse keeps nested values";
    truck.parse("Engine engine; //&&\n");
    EXPECT_EQ(engine->nested, nullptr) << "the nested set goes with its INTF[";
}

TEST(NestedSetTest, InterfaceFromAModelWithDefaults)
{
    FakeModelList models;
    FakeDataModel engineModel(40, "Engine");
    engineModel.setCode3("double rpm; //&& DEF[900]\nint gears; //&& DEF[5]\n");
    models.objects.push_back(&engineModel);
    CInterface truck("Truck");
    // DEF on an INTF item holds name(value) entries for the nested class. They replace the
    // defaults in the model's code, 900 by 1200 and 5 by 6, and the blanks around gears and its 6
    // are ignored.
    truck.parse("Engine engine; //&& INTF[Engine] DEF[rpm(1200), gears ( 6 )]\n");
    CInterface* inner = truck.findItem("engine")->subInterface();
    ASSERT_NE(inner, nullptr);
    EXPECT_STREQ(inner->findItem("rpm")->defaultValue, "1200");
    EXPECT_STREQ(inner->findItem("gears")->defaultValue, "6");
}

// A set that holds itself, through a model, a pair of models or a header, is refused where the
// loop closes, with a warning, instead of nesting without end.
TEST(NestedSetTest, ASetHoldingItselfIsRefusedWhereItsLoopCloses)
{
    struct Case {
        const char* what;
        const char* engine;  // the Engine model's code; none: Engine.h holds this
        const char* gearbox; // the Gearbox model's code
        const char* warning;
        int depth;           // of the nested sets left under the truck's engine
    };
    const Case cases[] = {
        {"a model holding itself", "Engine self; //&& INTF[Engine]\n", "", "self: Interface [Engine] holds itself!\n", 1},
        {"two models holding each other", "Gearbox box; //&& INTF[Gearbox]\n", "Engine back; //&& INTF[Engine]\n",
         "back: Interface [Engine] holds itself!\n", 2},
        {"a header holding itself", nullptr, "", "self: Interface [Engine] holds itself!\n", 1},
    };
    for (const Case& c : cases) {
        ShownMessages messages;
        HeaderFolders folders;
        // The header is there in each case. With two models the warning names back and not the
        // header's self, which shows that a model called Engine is taken before Engine.h.
        folders.runtimeHeader("Engine.h", "class Engine {\n  Engine self; //&& INTF[Engine]\n};\n");
        FakeModelList models;
        FakeDataModel engineModel(40, "Engine");
        FakeDataModel gearboxModel(40, "Gearbox");
        if (c.engine) {
            engineModel.setCode3(c.engine);
            models.objects.push_back(&engineModel);
        }
        gearboxModel.setCode3(c.gearbox);
        models.objects.push_back(&gearboxModel);
        CInterface truck("Truck");
        truck.parse("Engine engine; //&& INTF[Engine]\n");
        int depth = 0;
        const CInterface* set = &truck;
        // Follows the first item of each set down and stops at an empty set or at an item without
        // a nested one. For the two models: Engine under engine is 1, Gearbox under box is 2, and
        // back was refused its set, so depth ends at 2.
        while (set->items.nbElem() > 0 && (set = set->items[0]->subInterface()))
            ++depth;
        EXPECT_EQ(depth, c.depth) << c.what;
        EXPECT_EQ(messages.warnings(), (Names{c.warning})) << c.what;
    }
}

TEST(DefaultTextTest, AppliesEveryEntryToEveryClass)
{
    ShownMessages messages;
    UsrInterface sets(nullptr, "");
    auto* engine = new CInterface("Engine");
    sets.add(engine);
    engine->parse("double rpm; //&&\nint gears; //&&\n");
    // Blanks around the 1200 are trimmed and the comma at the end starts no further entry. The
    // unknown wheels gives a warning but does not stop the entries before it from being applied.
    sets.applyDefaultText("rpm( 1200 ),gears(6), wheels(4),");
    EXPECT_STREQ(engine->findItem("rpm")->defaultValue, "1200");
    EXPECT_STREQ(engine->findItem("gears")->defaultValue, "6");
    EXPECT_EQ(messages.warnings(), (Names{"Cannot find variable <wheels> in class <Engine>\n"}));
    EXPECT_EQ(messages.messages[0].title, "Default");
}

// A truck set holding an engine item whose nested set holds the engine's class.
class PathTest : public testing::Test {
protected:
    // The tree is linked by hand instead of being parsed, so the path and clone tests need no
    // headers or models. Setting owningItem gives the nested set its way back up to engine.
    PathTest()
    {
        auto* truckClass = new CInterface("TruckClass");
        truck.add(truckClass);
        engine = truckClass->findOrAddItem("engine", "");
        engine->nested = new UsrInterface(nullptr, "Engine");
        engine->nested->owningItem = engine;
        auto* engineClass = new CInterface("EngineClass");
        engine->nested->add(engineClass);
        // The second argument of findOrAddItem becomes the item's value, not its default.
        rpm = engineClass->findOrAddItem("rpm", "900");
    }

    UsrInterface truck{nullptr, "Truck"};
    CIntfcItem* engine;
    CIntfcItem* rpm;
};

TEST_F(PathTest, FindsItemsByPath)
{
    // The names of sets and classes may be left out on the way, as in Truck:engine or engine:rpm,
    // and a doubled colon counts as one. A closing colon is accepted after the path that gives
    // both set and class.
    struct {
        const char* path;
        CIntfcItem* found;
    } cases[] = {
        {"engine", engine},
        {"Truck:TruckClass:engine:", engine},
        {"Truck:engine", engine},
        {"Truck::TruckClass::engine", engine},
        {"Truck:TruckClass:engine:Engine:EngineClass:rpm", rpm},
        {"Truck:TruckClass:engine:rpm", rpm},
    };
    for (const auto& c : cases)
        EXPECT_EQ(truck.findPath(c.path), c.found) << c.path;
    // A bare rpm is not searched for in nested sets; the path has to lead through engine. A
    // closing colon after the item name alone fails too, as does a step beyond rpm, which has no
    // nested set.
    for (const char* path : {"rpm", "engine:", "Car:engine", "engine:rpm:x", "Truck:Other:engine", "Truck:TruckClass:motor"})
        EXPECT_EQ(truck.findPath(path), nullptr) << path;
    // The path written out names classes and items only: the set names Truck and Engine do not
    // appear in it.
    EXPECT_STREQ(engine->path(), "TruckClass::engine");
    EXPECT_STREQ(rpm->path(), "TruckClass::engine::EngineClass::rpm");
}

TEST_F(PathTest, CloneCopiesDeeply)
{
    // Picking first leaves a count and a current item in the source, so the 0 and the null below
    // show that a clone starts without them.
    truck.pick("TruckClass", 0);
    std::unique_ptr<UsrInterface> copy(truck.clone());
    EXPECT_EQ(copy->pickCount, 0);
    EXPECT_EQ(copy->current, nullptr);
    CIntfcItem* copiedEngine = copy->findPath("engine");
    ASSERT_NE(copiedEngine, nullptr);
    EXPECT_NE(copiedEngine, engine);
    // The links upward must lead into the copy at each level, from item to class, class to set and
    // nested set to item. One left on the original would tie the copy to a tree with a lifetime of
    // its own.
    EXPECT_EQ(copiedEngine->owner, copy->sets[0]);
    EXPECT_EQ(copy->sets[0]->owner, copy.get());
    ASSERT_NE(copiedEngine->nested, nullptr);
    EXPECT_NE(copiedEngine->nested, engine->nested);
    EXPECT_EQ(copiedEngine->nested->owningItem, copiedEngine);
    // Writing through the copy and then reading the original shows that the nested items are
    // separate objects, not shared ones.
    CIntfcItem* copiedRpm = copiedEngine->subInterface()->findItem("rpm");
    copiedRpm->setValue("1");
    EXPECT_STREQ(rpm->value, "900");
}

TEST_F(PathTest, PickCountsAndClearValuesAtEveryDepth)
{
    EXPECT_EQ(truck.pick("TruckClass", 0), engine);
    EXPECT_EQ(truck.pick("", 0), engine) << "an empty name picks in the first class";
    // One pick counts at three levels, the set, the class and the item, so two picks leave 2 in
    // each.
    EXPECT_EQ(truck.pickCount, 2);
    EXPECT_EQ(truck.sets[0]->pickCount, 2);
    EXPECT_EQ(engine->pickCount, 2);
    EXPECT_EQ(truck.current, engine);
    // TruckClass has the single item engine at index 0. Index 1 is past the end: the result is
    // null, and current is emptied too instead of staying on engine.
    EXPECT_EQ(truck.pick("TruckClass", 1), nullptr);
    EXPECT_EQ(truck.current, nullptr);
    EXPECT_EQ(truck.pick("Other", 0), nullptr);
    truck.reset();
    EXPECT_EQ(truck.pickCount, 0);
    EXPECT_EQ(engine->pickCount, 0);

    // The rpm item lies in the nested set, so clearing from truck must go down to it. Its value
    // 900 is emptied while the default 800 stays.
    rpm->setDefault("800");
    truck.clearValues();
    EXPECT_STREQ(rpm->value, "");
    EXPECT_STREQ(rpm->defaultValue, "800");
}

TEST(SetTest, FindRenameDuplicatesAndClear)
{
    UsrInterface sets(nullptr, "Car");
    for (const char* name : {"Car", "Vehicle", "Car", "Body", "Vehicle"})
        sets.add(new CInterface(name));
    // A null name stands for the first class, while an unknown name gives null.
    EXPECT_EQ(sets.find(nullptr), sets.sets[0]);
    EXPECT_EQ(sets.find("Body"), sets.sets[3]);
    EXPECT_EQ(sets.find("Wheel"), nullptr);
    // The first class of each name stays in its place and later ones go: the five become Car,
    // Vehicle, Body.
    sets.removeDuplicates();
    std::vector<std::string> names;
    for (CInterface* set : sets.sets)
        names.push_back(set->className);
    EXPECT_EQ(names, (Names{"Car", "Vehicle", "Body"}));
    EXPECT_EQ(sets.rename("Body", "Frame"), 1);
    // The second call finds no Body any more and answers 0.
    EXPECT_EQ(sets.rename("Body", "Frame"), 0);
    EXPECT_NE(sets.find("Frame"), nullptr);

    CountingForm editor;
    sets.setWin(&editor);
    sets.clear(0);
    EXPECT_EQ(editor.closed, 0);
    // Adding a class makes sure that the next clear has something to remove. That clear must close
    // the editor window once and leave no class, whereas clear(0) left the window open.
    sets.add(new CInterface("Car"));
    sets.clear(kAnyType);
    EXPECT_EQ(editor.closed, 1);
    EXPECT_EQ(sets.sets.nbElem(), 0);
}

TEST(BuildTest, LogicsKnowledgeAndRoutinesParseTheirCode)
{
    PlainObject logic(1, "Patrol");
    logic.setCode3("int legs; //&& DEF[3]\n");
    UsrInterface sets(&logic, "Patrol");
    sets.build(&logic);
    ASSERT_EQ(sets.sets.nbElem(), 1);
    EXPECT_STREQ(sets.sets[0]->className, "Patrol");
    EXPECT_EQ(itemNames(*sets.sets[0]), (Names{"legs"}));
    // The class carries the object's name, so update has to follow a renaming.
    logic.setName("Guard");
    sets.update(&logic);
    EXPECT_STREQ(sets.sets[0]->className, "Guard");

    RoutineRep go("go", nullptr);
    UsrInterface routineSets(nullptr, "go");
    routineSets.build(&go);
    ASSERT_NE(routineSets.find("go"), nullptr);
    CIntfcItem* speed = routineSets.find("go")->findItem("speed");
    ASSERT_NE(speed, nullptr) << "a routine without data has the default data";
    EXPECT_STREQ(speed->unit, "m/s");
    EXPECT_EQ(routineSets.find("go")->items.nbElem(), 1);

    // An object of this type without code gets no class at all, not an empty one called Tank.
    PlainObject other(14, "Tank");
    UsrInterface none(&other, "Tank");
    none.build(&other);
    EXPECT_EQ(none.sets.nbElem(), 0);
}

TEST(BuildTest, DataModelsGiveOneClassPerModelOfTheChain)
{
    HeaderFolders folders;
    folders.runtimeHeader("military/turret.h", "int calibre; //&& DEF[120]\n");
    FakeDataModel vehicle(40, "Vehicle");
    vehicle.setCode3("double mass; //&& DEF[1000]\n");
    FakeDataModel turret(18, "Turret");
    turret.libType = DModRep::kExternal;
    // The header is written with a backslash and the file was made with a slash; both must lead to
    // the same file. As an external model, turret takes its items from that header and not from
    // code of its own.
    std::snprintf(turret.header, sizeof turret.header, "military\\turret.h");
    turret.parent = &vehicle;
    FakeDataModel tank(40, "Tank");
    tank.setCode3("int crew; //&& DEF[4]\n");
    tank.parent = &turret;

    UsrInterface sets(&tank, "Tank");
    sets.build(&tank);
    std::vector<std::string> classes;
    for (CInterface* set : sets.sets)
        classes.push_back(set->className);
    // The chain is followed through parent from the built model upwards, so the nearest class
    // comes first.
    EXPECT_EQ(classes, (Names{"Tank", "Turret", "Vehicle"}));
    EXPECT_EQ(itemNames(*sets.find("Turret")), (Names{"calibre"}));
    EXPECT_EQ(itemNames(*sets.find("Vehicle")), (Names{"mass"}));

    // With the parent cut and a foreign class added, update must bring the sets back to the chain
    // as it now stands: Stale, Turret and Vehicle all go.
    sets.add(new CInterface("Stale"));
    tank.parent = nullptr;
    sets.update(&tank);
    ASSERT_EQ(sets.sets.nbElem(), 1);
    EXPECT_STREQ(sets.sets[0]->className, "Tank");
}

TEST(BuildTest, RebuildTakesTheModelsDefaults)
{
    FakeModelList models;
    FakeDataModel vehicle(40, "Vehicle");
    vehicle.usrInterface = new UsrInterface(&vehicle, "Vehicle");
    auto* modelClass = new CInterface("Vehicle");
    vehicle.usrInterface->add(modelClass);
    modelClass->parse("double mass; //&& DEF[1000]\nint seats; //&& DEF[2]\n");
    // Mass now has a value that differs from its default and seats has only a default, so the two
    // ways of taking over from the model can be told apart.
    modelClass->setValue("mass", "1500");
    models.objects.push_back(&vehicle);

    UsrInterface entitySets(nullptr, "");
    auto* own = new CInterface("Vehicle");
    entitySets.add(own);
    // The model wins over the defaults in this text: its value for mass, 1500 instead of 1, and
    // its default for seats, 2 instead of 1. The model does not know wheels, so the 4 stays.
    own->parse("double mass; //&& DEF[1]\nint seats; //&& DEF[1]\nint wheels; //&& DEF[4]\n");
    EXPECT_STREQ(own->findItem("mass")->defaultValue, "1500") << "the model's value";
    EXPECT_STREQ(own->findItem("seats")->defaultValue, "2") << "the model's default";
    EXPECT_STREQ(own->findItem("wheels")->defaultValue, "4");
    EXPECT_STREQ(modelClass->findItem("mass")->defaultValue, "1000") << "the model's own class is not its source";
}

// The sets of a truck: a speed and an engine whose nested set holds the rpm.
std::unique_ptr<UsrInterface> truckSets(const char* className = "Truck")
{
    // The set is called Truck whatever className is; only the class inside takes that name.
    auto sets = std::make_unique<UsrInterface>(nullptr, "Truck");
    auto* truck = new CInterface(className);
    sets->add(truck);
    // Value 12, default 10 and kind 2 all differ, so a field written in the wrong place of the
    // record shows up.
    CIntfcItem* speed = truck->findOrAddItem("speed", "12");
    speed->setDefault("10");
    speed->kind = 2;
    CIntfcItem* engine = truck->findOrAddItem("engine", "");
    engine->nested = new UsrInterface(nullptr, "Engine");
    engine->nested->owningItem = engine;
    auto* inner = new CInterface("Engine");
    engine->nested->add(inner);
    // The rpm item has an empty value and a default, the case in which the runtime copy writes
    // something else than the plain save.
    inner->findOrAddItem("rpm", "")->setDefault("900");
    return sets;
}

// A set is its name, its number of classes and the classes; a class is its name, its number of
// items and the items. An item has lines for name, value and default, then its kind, a tab and a
// flag for a nested set. Three stars stand for an empty text. After a flag of 1 the nested set
// follows at once in the same form, before the next item of the outer class.
const char* kTruck490 = "Truck\n1\nTruck\n2\n"
                        "speed\n12\n10\n2\t0\n"
                        "engine\n***\n***\n0\t1\n"
                        "Engine\n1\nEngine\n1\nrpm\n***\n900\n0\t0\n";

TEST(ParamFileTest, WritesTheTokenForm)
{
    auto sets = truckSets();
    EXPECT_EQ(written([&](FILE* file) { sets->save(file); }), kTruck490);
}

TEST(ParamFileTest, ReadsBackWhatItWrote)
{
    FileOf file(kTruck490);
    UsrInterface sets(nullptr, "");
    // Loading replaces what the set held, so this class must be gone afterwards.
    sets.add(new CInterface("Old"));
    ASSERT_EQ(sets.load(file, 490), 1);
    EXPECT_STREQ(sets.name, "Truck");
    ASSERT_EQ(sets.sets.nbElem(), 1);
    CInterface* truck = sets.sets[0];
    EXPECT_EQ(truck->owner, &sets);
    EXPECT_STREQ(truck->findItem("speed")->value, "12");
    EXPECT_STREQ(truck->findItem("speed")->defaultValue, "10");
    EXPECT_EQ(truck->findItem("speed")->kind, 2);
    CIntfcItem* engine = truck->findItem("engine");
    ASSERT_NE(engine->nested, nullptr);
    EXPECT_EQ(engine->nested->owningItem, engine);
    // The record holds no link to a model or other object, so a nested set that was read has none.
    EXPECT_EQ(engine->nested->object, nullptr);
    EXPECT_STREQ(engine->nested->name, "Engine");
    EXPECT_STREQ(engine->subInterface()->findItem("rpm")->defaultValue, "900");
    EXPECT_EQ(written([&](FILE* out) { sets.save(out); }), kTruck490);
}

struct VersionCase {
    int version;
    const char* text;
    const char* defaultValue;
    int kind;
    bool nested;
};

class ParamVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(ParamVersionTest, ReadsOnlyWhatTheVersionHolds)
{
    const VersionCase& c = GetParam();
    FileOf file(c.text);
    UsrInterface sets(nullptr, "");
    ASSERT_EQ(sets.load(file, c.version), 1) << c.version;
    CIntfcItem* speed = sets.find("Truck")->findItem("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_STREQ(speed->value, "12");
    // Empty for the versions whose record has no default line.
    EXPECT_STREQ(speed->defaultValue, c.defaultValue);
    EXPECT_EQ(speed->kind, c.kind);
    EXPECT_EQ(speed->nested != nullptr, c.nested);
    if (c.nested) {
        EXPECT_STREQ(speed->subInterface()->findItem("rpm")->value, "9");
    }
    // A reader that took a field too few would still find the right value but leave text behind,
    // and whatever follows in the file would be read out of step.
    EXPECT_EQ(std::fgetc(file), EOF) << "the whole record is read";
}

// At 56 an item is only a name and a value. At 57 the nested flag follows, at 114 there is a
// default line before it, and at 120 the kind stands before the flag on one line. The flags 1, 3
// and -1 all announce a nested set, so the test is for non-zero. The last case has carriage
// returns, which must not end up in the texts.
INSTANTIATE_TEST_SUITE_P(Gates, ParamVersionTest, testing::Values(
    VersionCase{56, "Truck\n1\nTruck\n1\nspeed\n12\n", "", 0, false},
    VersionCase{57, "Truck\n1\nTruck\n1\nspeed\n12\n0\n", "", 0, false},
    VersionCase{100, "Truck\n1\nTruck\n1\nspeed\n12\n1\nEngine\n1\nEngine\n1\nrpm\n9\n0\n", "", 0, true},
    VersionCase{114, "Truck\n1\nTruck\n1\nspeed\n12\n10\n0\n", "10", 0, false},
    VersionCase{119, "Truck\n1\nTruck\n1\nspeed\n12\n10\n3\nEngine\n1\nEngine\n1\nrpm\n9\n8\n0\n", "10", 0, true},
    VersionCase{120, "Truck\n1\nTruck\n1\nspeed\n12\n10\n7\t0\n", "10", 7, false},
    VersionCase{490, "Truck\r\n1\r\nTruck\r\n1\r\nspeed\r\n12\r\n10\r\n7\t-1\r\nEngine\r\n1\r\nEngine\r\n1\r\nrpm\r\n9\r\n8\r\n0\t0\r\n",
                "10", 7, true}), CaseNumber());

TEST(ParamFileTest, BrokenRecordsAreRefused)
{
    GuiLogCapture log;
    // In turn: nothing at all, no class count, a count that is no number, a negative one, two
    // classes announced but one given, three items announced but one given, and a last line with a
    // kind but no nested flag.
    for (const char* text : {"", "Truck\n", "Truck\nx\n", "Truck\n-1\n", "Truck\n2\nTruck\n1\nspeed\n12\n10\n0\t0\n",
                             "Truck\n1\nTruck\n3\nspeed\n12\n10\n0\t0\n", "Truck\n1\nTruck\n1\nspeed\n12\n10\n0\n"}) {
        FileOf file(text);
        UsrInterface sets(nullptr, "");
        EXPECT_EQ(sets.load(file, 490), 0) << text;
    }
    // At version 56 an item takes two lines, so the count of 9 runs past the single item the file
    // holds.
    FileOf old("Truck\n1\nTruck\n9\nspeed\n12\n");
    UsrInterface sets(nullptr, "");
    EXPECT_EQ(sets.load(old, 56), 0) << "a count larger than an old file";
    EXPECT_NE(log.text().find("Cannot read <"), std::string::npos);
}

TEST(ParamFileTest, TheRuntimeCopyWritesDefaultsForEmptyValues)
{
    auto sets = truckSets();
    sets->sets[0]->findItem("speed")->setValue("");
    auto linear = truckSets("LinearDyn");
    linear->sets[0]->findItem("speed")->setValue("");
    // The flag is global and changes what save writes, so it must be put back to false before the
    // workstation save below and before other tests run.
    runtimeCopy = true;
    std::string forSimulation = written([&](FILE* file) { sets->save(file); });
    std::string linearForSimulation = written([&](FILE* file) { linear->save(file); });
    runtimeCopy = false;
    // The emptied speed is written with its default 10 as value, and rpm with its 900. Engine has
    // neither value nor default, so both stay as stars.
    EXPECT_EQ(forSimulation, "Truck\n1\nTruck\n2\n"
                             "speed\n10\n10\n2\t0\n"
                             "engine\n***\n***\n0\t1\n"
                             "Engine\n1\nEngine\n1\nrpm\n900\n900\n0\t0\n");
    // In a class called LinearDyn the empty speed stays empty, but the nested Engine class still
    // fills in the 900 for rpm: the exception holds for that class alone, not for what lies below
    // it.
    EXPECT_EQ(linearForSimulation, "Truck\n1\nLinearDyn\n2\n"
                                   "speed\n***\n10\n2\t0\n"
                                   "engine\n***\n***\n0\t1\n"
                                   "Engine\n1\nEngine\n1\nrpm\n900\n900\n0\t0\n");
    EXPECT_EQ(linear->sets[0]->applyDefaults, 0);
    // With the flag off the empty value is written as stars again, which shows that the runtime
    // save did not store the default 10 in the item.
    std::string forWorkstation = written([&](FILE* file) { sets->save(file); });
    EXPECT_NE(forWorkstation.find("speed\n***\n10\n"), std::string::npos);

    sets->sets[0]->findItem("engine")->setValue("[900]");
    // The item now has a default, yet the runtime record must show stars in its place because a
    // nested set hangs below it. The value [900] is still written.
    sets->sets[0]->findItem("engine")->setDefault("rpm(900)");
    runtimeCopy = true;
    forSimulation = written([&](FILE* file) { sets->save(file); });
    runtimeCopy = false;
    EXPECT_NE(forSimulation.find("engine\n[900]\n***\n0\t1\n"), std::string::npos) << "a nested item has no default";
}

TEST(ReadHeaderTest, SearchOrder)
{
    HeaderFolders folders;
    FakeModelList models;
    CompData entry;
    std::snprintf(entry.name, sizeof entry.name, "Sonar");
    std::snprintf(entry.header, sizeof entry.header, "naval\\sonar_v2.h");
    models.entries.push_back(entry);

    // Each file declares an item named after the place it was put in, so the item read tells which
    // file was chosen.
    folders.runtimeHeader("Radar.h", "int fromRuntime; //&&\n");
    folders.installHeader("Radar.h", "int fromInstall; //&&\n");
    folders.runtimeHeader("naval/sonar_v2.h", "int fromCatalogue; //&&\n");
    folders.installHeader("Sonar.h", "int fromInstall; //&&\n");
    folders.installHeader("Lidar.h", "int fromInstall; //&&\n");
    folders.runtimeHeader("sub/Lidar.h", "int fromSubFolder; //&&\n");
    folders.runtimeHeader("gps.hpp", "int fromHpp; //&&\n");

    // Radar lies in both folders and the runtime one wins. Sonar goes by the header given in its
    // catalogue entry before the Sonar.h of the install folder. Plain Lidar does not look into
    // sub, so the install file is found. A missing .h is added, while .hpp is used as it stands.
    struct {
        const char* header;
        const char* item;
    } cases[] = {
        {"Radar", "fromRuntime"},   {"Radar.h", "fromRuntime"}, {"Sonar", "fromCatalogue"},
        {"Lidar", "fromInstall"},   {"sub/Lidar", "fromSubFolder"}, {"sub\\Lidar.h", "fromSubFolder"},
        {"gps.hpp", "fromHpp"},
    };
    for (const auto& c : cases) {
        CInterface set("X");
        EXPECT_EQ(set.readHeader(c.header), 1) << c.header;
        EXPECT_EQ(itemNames(set), (Names{c.item})) << c.header;
    }
}

TEST(ReadHeaderTest, AMissingOrOutsideHeaderLeavesTheSetUnchanged)
{
    HeaderFolders folders;
    FakeModelList models;
    CompData escape;
    std::snprintf(escape.name, sizeof escape.name, "Escape");
    std::snprintf(escape.header, sizeof escape.header, "..\\outside.h");
    models.entries.push_back(escape);
    // The file outside.h really exists, so for the absolute path a result of 0 cannot come from a
    // missing file.
    writeBytes(folders.runtime.file("outside.h"), "int secret; //&&\n");
    writeBytes(folders.runtime.file("Escape.h"), "int secret; //&&\n");

    const std::string absolute = folders.runtime.file("outside.h");
    for (const char* header : {"Missing", "../outside.h", "..\\outside", "sub/../../outside.h", absolute.c_str(),
                               "Escape", "", "C:\\outside.h"}) {
        CInterface set("X");
        // An item, a value and a pick count are set beforehand so that a set cleared before the
        // header is found to be unusable would show.
        set.parse("int kept; //&&");
        set.setValue("kept", "7");
        set.pickCount = 3;
        EXPECT_EQ(set.readHeader(header), 0) << header;
        EXPECT_EQ(itemNames(set), (Names{"kept"})) << header;
        EXPECT_STREQ(set.findItem("kept")->value, "7");
        EXPECT_EQ(set.pickCount, 3);
    }
}

TEST(ReadHeaderTest, AddFromHeaderMakesTheClassOnce)
{
    HeaderFolders folders;
    folders.runtimeHeader("Engine.h", "double rpm; //&& DEF[900]\n");
    UsrInterface sets(nullptr, "Truck");
    EXPECT_EQ(sets.addFromHeader("Engine", "Engine"), 1);
    // The class is there already, so the call answers 1 without adding a second one, and the .h in
    // the header name makes no difference.
    EXPECT_EQ(sets.addFromHeader("Engine.h", "Engine"), 1);
    // No header is found and the answer is 0, yet the class is added without items, which is why
    // two classes are counted below.
    EXPECT_EQ(sets.addFromHeader("Gearbox", "Gearbox"), 0);
    ASSERT_EQ(sets.sets.nbElem(), 2);
    EXPECT_EQ(itemNames(*sets.find("Engine")), (Names{"rpm"}));
    EXPECT_EQ(sets.find("Gearbox")->items.nbElem(), 0);
}

// A class name saved with a blank or an '@' reads back with a blank: the class made again for the
// same type is the one read, the type's name finds it, a class made by that name is its duplicate,
// and the sets save as before.
TEST(ReadHeaderTest, AClassReadBackIsTheClassOfItsTypeAgain)
{
    HeaderFolders folders;
    folders.runtimeHeader("Engine.h", "double rpm; //&& DEF[900]\n");
    for (const char* type : {"Engine", "Big Engine", "Big@Engine", "Big\tEngine"}) {
        UsrInterface sets(nullptr, "Truck");
        ASSERT_EQ(sets.addFromHeader("Engine", type), 1) << type;
        const std::string saved = written([&](FILE* file) { sets.save(file); });
        FileOf file(saved);
        UsrInterface back(nullptr, "");
        ASSERT_EQ(back.load(file, 490), 1) << type;
        // The type name has to be compared in the form in which it reads back. Big@Engine comes
        // back as Big Engine; a plain comparison would find them different and add a second class.
        EXPECT_EQ(back.addFromHeader("Engine", type), 1) << type;
        EXPECT_EQ(back.sets.nbElem(), 1) << type;
        // Making the class again must not put the raw type name back in a form that changes the
        // saved text.
        EXPECT_EQ(written([&](FILE* out) { back.save(out); }), saved) << type;
        EXPECT_EQ(back.find(type), back.sets[0]) << type;
        back.add(new CInterface(type));
        back.removeDuplicates();
        EXPECT_EQ(back.sets.nbElem(), 1) << type << ": a class made by the type's name is a duplicate";
    }
}

} // namespace
