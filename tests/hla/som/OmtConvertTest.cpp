// The marked part of an object model made into data models and FedItems: the group's type
// models, the replacement rule, the class and interaction models with their declaration lines
// and initialization, and the publishing and subscribing FedItems with their SOM entries, on a
// small model and on the public RPR FOM merged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "tests/hla/FomFiles.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "TextPane.h"
#include "core/MessageRecorder.h"
#include "database/Annotation.h"
#include "database/CurrentObjects.h"
#include "database/MainHooksRecorder.h"
#include "hla/federation/FedRep.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtConvert.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "interop/Networks.h"
#include "launch/WarnBox.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelRep.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// Runs the conversions of marked types, classes and interactions and reads the resulting data
// models back from a target model and the FedItems from the networks. The fixture puts its own
// objects behind the program's globals and restores them afterwards. Replacement questions are
// answered from a script that must be loaded before the conversion, and refusals and shortened
// names are read from the text pane. The first tests build small models by hand; those on the RPR
// FOM rely on a derived fixture that reads and merges it first, and the last test has g++ check
// the generated declarations.
constexpr int kAreaHeight = 600;
// With a height of 600 this is 300, the middle line: publishing FedItems are expected above it and
// subscribing ones below.
constexpr int kBaseY = kAreaHeight / 2;

bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search goes on one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Copies the names into strings, so that expected lists are compared by text and not by pointer.
std::vector<std::string> usesOf(const DModRep* model)
{
    std::vector<std::string> names;
    for (const char* use : model->uses)
        names.emplace_back(use);
    return names;
}

class OmtConvertTest : public ::testing::Test {
protected:
    // The old values are taken in the initializer list, before the body overwrites the globals.
    OmtConvertTest() : previousNetworks_(currentNetworks), previousDef_(currentHlaDef), startedUp_(startingUp)
    {
        WarnBox::init(&pane);
        currentNetworks = &networks;
        currentHlaDef = &networks.hla;
        startingUp = 0;
        mainWindow.areaHeight = kAreaHeight;
    }
    // The body of a destructor runs before the members are destroyed, so the globals and WarnBox
    // leave networks and pane while both still exist.
    ~OmtConvertTest() override
    {
        currentNetworks = previousNetworks_;
        currentHlaDef = previousDef_;
        startingUp = startedUp_;
        WarnBox::forget(&pane);
    }

    // Adds a marked class, since the conversions pass over unmarked ones. Both links to the super
    // class are set, the pointer and the id; a root gets null and -1.
    OmtClass* addClass(const char* name, OmtClass* super = nullptr)
    {
        auto* item = static_cast<OmtClass*>(model.newItem(kOmtClass, 0, 0, name));
        item->superItem = super;
        item->superId = super ? super->classId : -1;
        // The qualified name reaches the field; a plain mark on the class is the method that the
        // RPR tests call as mark(1).
        item->Root::mark = 1;
        return item;
    }
    // The defaults make a single-valued attribute with null semantics, which a declaration line
    // shows as an empty HINT[].
    static ClassAttribute* addAttribute(OmtClass* item, const char* name, const char* dataType,
                                        const char* semantics = nullptr, const char* cardinality = "1")
    {
        ClassAttribute* attribute = OmtClass::newAttribute();
        setField(attribute->name, name);
        setField(attribute->dataType, dataType);
        setField(attribute->cardinality, cardinality);
        attribute->semantics.set(semantics);
        item->attributes.addElem(attribute, MULTIPLE);
        return attribute;
    }
    // The two enumerators A=0 and B=1 are what declaration lines list. The mark is a parameter so
    // that a test can also add an enumeration that must be left out.
    OmtEnum* addEnum(const char* name, int size, int mark)
    {
        auto* item = static_cast<OmtEnum*>(model.newItem(kOmtEnum, 0, 0, name));
        item->size = size;
        item->addEnumerator("A", 0);
        item->addEnumerator("B", 1);
        item->Root::mark = static_cast<int16_t>(mark);
        return item;
    }
    // Finds by kind as well as by name, which is what makes the cast hold. The result is null when
    // the target has no such data model, and some tests expect just that.
    DModRep* dataModel(const char* name) { return static_cast<DModRep*>(target.find(DModRep::kType, name)); }
    // Uses the model without a check, so the data model must exist by the time a test asks for its
    // declarations.
    std::string declarations(const char* name) { return dataModel(name)->getCode3(); }
    // Deletes every data model of the target.
    void clearTarget()
    {
        const std::unique_ptr<GfxObjList> all = target.getAll(DModRep::kType);
        // Counting down keeps the indexes still to come valid even where a deletion shortens the
        // list.
        for (int i = all->nbElem() - 1; i >= 0; --i)
            target.delItem((*all)[i]);
    }

    IdCounter ids;
    MessageRecorder messages;
    TextPane pane;
    MainHooksRecorder mainWindow;
    Networks networks;
    OmtConvertCounters counters;
    OmtDef model;
    ModelRep target{"Target"};

private:
    Networks* previousNetworks_;
    HlaDef* previousDef_;
    int startedUp_;
};

TEST_F(OmtConvertTest, TheGroupMakesItsBaseAndFourTypeModelsDeclaringOnlyMarkedTypes)
{
    addEnum("Kind16", 16, 1);
    addEnum("Unused", 16, 0);

    EXPECT_EQ(omtTypesToModels(&model, 250, &target, "Fom"), 1);

    struct Row {
        const char* name;
        int x;
        int y;
    };
    // The base stands at the x passed in, 250, and its parts in a column at x 100, 100 apart from
    // each other.
    const Row rows[] = {{"Fom", 250, 100}, {"Fom_basic", 100, 100}, {"Fom_enum", 100, 200},
                        {"Fom_struct", 100, 300}, {"Fom_array", 100, 400}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DModRep* made = dataModel(row.name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->x, row.x);
        EXPECT_EQ(made->y, row.y);
        EXPECT_EQ(made->libType, DModRep::kReadOnly);
        EXPECT_EQ(made->modelOnly, 1);
        EXPECT_EQ(made->instanciate, 1);
    }
    // The order matters as well as the names: basic types come first because the later parts build
    // on them.
    EXPECT_EQ(usesOf(dataModel("Fom")),
              (std::vector<std::string>{"Fom_basic", "Fom_enum", "Fom_struct", "Fom_array"}));
    const std::string enums = dataModel("Fom_enum")->getCode0();
    EXPECT_TRUE(holds(enums, "Kind16")) << enums;
    EXPECT_FALSE(holds(enums, "Unused")) << enums;
    // On an empty target there is nothing to replace, so nobody may be asked.
    EXPECT_EQ(messages.of("question").size(), 0u);
}

// The base decides the run. A locked one stops it with a line in the pane and no question, and an
// unlocked one is put to the user, where no gives 0 and yes gives 1. With the base gone, parts
// that remain are used again without a question, unless they are locked.
TEST_F(OmtConvertTest, ExistingDataModelsOfTheGroupFollowTheReplacementRule)
{
    addEnum("Kind16", 16, 1);
    struct Row {
        const char* what;
        std::function<void()> before;
        std::vector<MessageRecorder::Reply> replies;
        int result;
        std::vector<std::string> questions;
        const char* paneLine;  // null: none expected
        // One means that the part was made anew or left alone. Two means that the run added its
        // declaration to a part that already held the one of the first run.
        int enumDeclarations;  // of Kind16 in Fom_enum's Definitions
    };
    // Fills the target once so that the tested run meets existing models.
    const auto firstRun = [this] { omtTypesToModels(&model, 250, &target, "Fom"); };
    const Row rows[] = {
        {"a locked base", [&, this] { firstRun(); dataModel("Fom")->locked = 1; }, {}, 0, {},
         "Lock found: Cannot overwrite: Fom", 1},
        {"an unlocked base kept", firstRun, {{0, 0}}, 0, {"Conflict|Replace Base  Fom?"}, nullptr, 1},
        {"an unlocked base replaced", firstRun, {{1, 0}}, 1, {"Conflict|Replace Base  Fom?"}, nullptr, 1},
        {"an unlocked part under a new base",
         [&, this] { firstRun(); target.delItem(dataModel("Fom")); }, {}, 1, {}, nullptr,
         2},
        {"a locked part",
         [&, this] {
             // Only the base is deleted, so the run makes a new one and then meets the locked
             // Fom_enum. It reports that part and leaves its single Kind16 as it is, yet still
             // returns 1.
             firstRun();
             target.delItem(dataModel("Fom"));
             dataModel("Fom_enum")->locked = 1;
         },
         {}, 1, {}, "Lock found: Cannot overwrite: Fom_enum", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        clearTarget();
        row.before();
        const DModRep* enumPart = dataModel("Fom_enum");
        // The preparation has run conversions of its own, so the questions and the pane are
        // emptied and the replies loaded only now, to count for the tested run alone.
        messages.messages.clear();
        pane.setText("");
        messages.script(row.replies);

        EXPECT_EQ(omtTypesToModels(&model, 250, &target, "Fom"), row.result);

        EXPECT_EQ(messages.shown("question"), row.questions);
        if (row.paneLine)
            EXPECT_TRUE(holds(pane.text(), row.paneLine)) << pane.text();
        else
            EXPECT_FALSE(holds(pane.text(), "Lock found")) << pane.text();
        // This condition picks the one row in which the old part gets a second declaration; there
        // it must still be the same object.
        if (row.result == 1 && row.enumDeclarations == 2)
            EXPECT_EQ(dataModel("Fom_enum"), enumPart) << "reused";
        // The closing brace is part of the search, so declarations are counted and not other
        // mentions of the name.
        EXPECT_EQ(occurrences(dataModel("Fom_enum")->getCode0(), "} Kind16;"), row.enumDeclarations)
            << dataModel("Fom_enum")->getCode0();
        EXPECT_EQ(usesOf(dataModel("Fom")).size(), 4u);
    }
}

TEST_F(OmtConvertTest, ADeclinedModelIsSkippedAndTheNextOneGoesOn)
{
    struct Row {
        int kind;
        // Both conversions have this signature, which lets one loop test them; they differ in the
        // kind converted and the wording of the question.
        int (*convert)(OmtDef*, int, int, ModelRep*, const char*);
        const char* question;
    };
    const Row rows[] = {{kOmtClass, omtClassesToModels, "Duplicate|Replace Class Object  hlaBus?"},
                        {kOmtInteraction, omtInteractionsToModels, "Duplicate|Replace Object  hlaBus?"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.question);
        OmtDef items;
        for (const char* name : {"Bus", "Car"})
            items.newItem(row.kind, 0, 0, name)->Root::mark = 1;
        clearTarget();
        // A data model with the name that Bus will need, set apart by its x of 10 and its lack of
        // an omtItem, so that a replacement would be noticed.
        target.newItem(DModRep::kType, 10, 10, "hlaBus");
        messages.messages.clear();
        messages.script({{0, 0}});

        // The result is the y of the last row used, here the 400 passed in because the one new
        // model fits in the first row.
        EXPECT_EQ(row.convert(&items, 250, 400, &target, "Fom"), 400);

        EXPECT_EQ(messages.shown("question"), (std::vector<std::string>{row.question}));
        EXPECT_EQ(dataModel("hlaBus")->x, 10) << "kept";
        EXPECT_EQ(dataModel("hlaBus")->omtItem, nullptr);
        ASSERT_NE(dataModel("hlaCar"), nullptr);
        // Car comes second but gets the first place, x 250, because a declined model does not move
        // the position on.
        EXPECT_EQ(dataModel("hlaCar")->x, 250) << "the declined one takes no place";
    }
}

TEST_F(OmtConvertTest, ALongClassNameIsCutToTheDataModelNameSoTheNextRunFindsItsModel)
{
    const std::string longName(200, 'n');
    addClass(longName.c_str());
    omtClassesToModels(&model, 250, 400, &target, "Fom");
    // The field holds 79 characters: the 3 of the prefix and 76 of the 200 letters.
    const std::string cut = "hla" + longName.substr(0, 76);
    ASSERT_NE(dataModel(cut.c_str()), nullptr);
    EXPECT_TRUE(holds(pane.text(), "was cut to <" + cut + ">")) << pane.text();

    messages.script({{0, 0}});
    omtClassesToModels(&model, 250, 400, &target, "Fom");
    // The list still covers the first run, which asked nothing. The one question shows that the
    // second run looked for the shortened name; with the full name it would have found no model to
    // ask about.
    EXPECT_EQ(messages.shown("question").size(), 1u) << "the model made is found again";
    EXPECT_EQ(target.countItems(DModRep::kType), 1);
}

// Ten plain classes overfill one row. The others show who uses the group's types directly: a class
// without a converted super class does, while a subclass gets them through its parent.
TEST_F(OmtConvertTest, ClassModelsFillRowsAndRootsUseTheGroupWhileSubclassesInherit)
{
    std::vector<OmtClass*> classes;
    for (const char* name : {"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9"})
        classes.push_back(addClass(name));
    OmtClass* mom = addClass("HLAmanager");
    setField(mom->momFlag, "TRUE");
    // Its super class is left out as a MOM class, so Watcher is converted like a root and must
    // name the group itself.
    OmtClass* underMom = addClass("Watcher", mom);
    OmtClass* sub = addClass("D", classes[0]);
    addAttribute(classes[0], "peer", "C1");
    addAttribute(classes[0], "speed", "HLAfloat32BE");

    // A row holds nine models, from x 250 to 250 + 150 * 8 = 1450. The tenth starts a new row at
    // 250 and y 500, which is also the result.
    EXPECT_EQ(omtClassesToModels(&model, 250, 400, &target, "My.Fom"), 500);

    for (int i = 0; i < 9; ++i) {
        const DModRep* made = dataModel(("hlaC" + std::to_string(i)).c_str());
        EXPECT_EQ(made->x, 250 + 150 * i);
        EXPECT_EQ(made->y, 400);
    }
    EXPECT_EQ(dataModel("hlaC9")->x, 250);
    EXPECT_EQ(dataModel("hlaC9")->y, 500);
    EXPECT_EQ(dataModel("hlaHLAmanager"), nullptr) << "MOM classes take no part";
    EXPECT_EQ(dataModel("hlaC0")->omtItem, classes[0]);
    // The dot of the group name becomes an underscore, as the name has to serve in code. The
    // attribute of type C1 adds a use under the class's own name without the prefix, while the
    // float adds none.
    EXPECT_EQ(usesOf(dataModel("hlaC0")), (std::vector<std::string>{"My_Fom", "C1"}));
    EXPECT_STREQ(dataModel("hlaC0")->parentName, "");
    EXPECT_EQ(usesOf(dataModel("hlaWatcher")), (std::vector<std::string>{"My_Fom"})) << underMom->omtName;
    EXPECT_STREQ(dataModel("hlaD")->parentName, "hlaC0") << sub->omtName;
    // hlaD has its types by way of hlaC0, so it lists no uses of its own.
    EXPECT_TRUE(usesOf(dataModel("hlaD")).empty());
}

TEST_F(OmtConvertTest, EachAttributeGivesItsDeclarationLine)
{
    addEnum("Kind16", 16, 1);
    model.newItem(kOmtComplex, 0, 0, "Place");
    addClass("Truck");
    struct Row {
        const char* name;
        const char* dataType;
        const char* cardinality;
        const char* semantics;
        const char* line;
    };
    // A 16-bit enumeration is declared as short, with its values in LIST and the first one as DEF.
    // A cardinality of 3 makes an array, a class type adds INTF, and a complex type gets no
    // annotation even with semantics. In the hint, carriage return and line feed each become a
    // blank, because a line break would end the comment and turn the rest into code; an
    // end-of-comment mark is split as well.
    const Row rows[] = {
        {"kind", "Kind16", "1", "What it is.", "   short kind; //&&  LIST[A=0, B=1]  DEF[A]  HINT[What it is.]\n"},
        {"speed", "HLAfloat32BE", "3", "Fast.", "   float speed[3]; //&&  HINT[Fast.]\n"},
        {"other", "Truck", "1", nullptr, "   Truck other; //&& INTF[Truck]  HINT[]\n"},
        {"where", "Place", "1", "Not annotated.", "   Place where; \n"},
        {"note", "HLAunicodeString", "1", "one\r\ntwo */ int evil; /*", "   std::string note; //&&  HINT[one  two * / int evil; /*]\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the hlaCar of the row before would be found again and bring up a
        // replacement question.
        clearTarget();
        // Car is made anew so that the attribute of the previous row does not come before the line
        // being compared.
        model.remove(model.getItem(kOmtClass, "Car"));
        OmtClass* car = addClass("Car");
        addAttribute(car, row.name, row.dataType, row.semantics, row.cardinality);

        omtClassesToModels(&model, 250, 400, &target, "Fom");

        const std::string text = declarations("hlaCar");
        // The text can hold more than one public section; the members are expected in the last.
        const size_t lastPublic = text.rfind("public:");
        ASSERT_NE(lastPublic, std::string::npos);
        // The 9 is the length of "public:" and two line feeds, so exactly the heading and this
        // row's line are compared, blanks included.
        EXPECT_EQ(text.substr(lastPublic, 9 + std::strlen(row.line)), std::string("public:\n\n") + row.line) << text;
    }
}

// A member is dropped when its name or its type could not stand in C++ code, and the pane tells
// which word was at fault. The other members are converted as usual.
TEST_F(OmtConvertTest, MembersThatAreNoIdentifiersAreLeftOutAndTheRestInitialized)
{
    OmtClass* car = addClass("Car");
    addAttribute(car, "bad name", "HLAfloat32BE");
    addAttribute(car, "odd", "Bad-Type");
    addAttribute(car, "speed", "HLAfloat32BE");
    addAttribute(car, "moving", "Boolean");
    addAttribute(car, "label", "HLAunicodeString");

    omtClassesToModels(&model, 250, 400, &target, "Fom");

    EXPECT_TRUE(holds(pane.text(), "Class <Car>: <bad name> is no C++ identifier")) << pane.text();
    EXPECT_TRUE(holds(pane.text(), "Class <Car>: <Bad-Type> is no C++ identifier")) << pane.text();
    EXPECT_FALSE(holds(declarations("hlaCar"), "bad name"));
    EXPECT_FALSE(holds(declarations("hlaCar"), "odd"));
    // A Boolean starts as false and the other types as empty braces. The two dropped members must
    // not appear here either, since the code would then assign to something undeclared.
    EXPECT_STREQ(dataModel("hlaCar")->getCode1(),
                 "// General Object Interface.\n// Put here code to init the data model attributes.\n\n"
                 "   speed = {};\n   moving = false;\n   label = {};\n");
}

TEST_F(OmtConvertTest, InteractionParametersOfSimpleTypesAreAnnotatedWithoutInitialization)
{
    model.newItem(kOmtSimple, 0, 0, "Meter");
    auto* fire = static_cast<OmtInteraction*>(model.newItem(kOmtInteraction, 0, 0, "Fire"));
    fire->Root::mark = 1;
    // Meter is a simple type of the model and keeps its name, while HLAinteger32BE is a basic type
    // and is written as int.
    for (const auto& [name, type] : {std::pair{"range", "Meter"}, std::pair{"count", "HLAinteger32BE"}}) {
        InterParameter* parameter = OmtInteraction::newParameter();
        setField(parameter->name, name);
        setField(parameter->dataType, type);
        parameter->semantics.set("How far.");
        fire->parameters.addElem(parameter, MULTIPLE);
    }

    EXPECT_EQ(omtInteractionsToModels(&model, 250, 600, &target, "Fom"), 600);

    const std::string text = declarations("hlaFire");
    EXPECT_TRUE(holds(text, "public:\n\n   Meter range; //&& HINT[How far.]\n   int count; //&&  HINT[How far.]\n"))
        << text;
    // Interactions get no initial values, so the code stays the default that the data model itself
    // supplies.
    EXPECT_STREQ(dataModel("hlaFire")->getCode1(), dataModel("hlaFire")->defaultCallback());
}

// A FedItem's centre on the diagram.
std::pair<int, int> centreOf(const FedRep* fed)
{
    // Half the size is added to x and y, and the axis offset to y, so that the result can be
    // compared directly with distances from kBaseY.
    return {fed->x + FedRep::kWidth / 2, fed->y + FedRep::kHeight / 2 + fed->axisY()};
}

TEST_F(OmtConvertTest, FedItemsTakeTheirPlacesFromTheCountersThatARunContinues)
{
    OmtClass* bus = addClass("Bus");
    bus->publish = 1;
    bus->subscribe = 1;
    addClass("Car")->publish = 1;
    addClass("van")->publish = 1;
    // Published and marked, but a MOM class, so it must give no FedItem and take no place. Hidden
    // does the same for a class without a mark.
    OmtClass* mom = addClass("HLAfederate");
    setField(mom->momFlag, "true");
    mom->publish = 1;
    addClass("Hidden")->Root::mark = 0;

    omtClassesToFedItems(&model, networks, counters);

    struct Row {
        const char* name;
        std::pair<int, int> centre;
        int mode;
    };
    // Places go 70 to the right per FedItem, with heights of 100 and 200 from the middle line in
    // turn. Subscribing ones have a counter of their own, so sBus starts at x 100 again, below the
    // line.
    const Row rows[] = {{"pBus", {100, kBaseY - 100}, 0}, {"pCar", {170, kBaseY - 200}, 0},
                        {"pVan", {240, kBaseY - 100}, 0}, {"sBus", {100, kBaseY + 100}, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* fed = static_cast<FedRep*>(networks.findByName(FedRep::kType, row.name));
        ASSERT_NE(fed, nullptr);
        EXPECT_EQ(centreOf(fed), row.centre);
        EXPECT_EQ(fed->mode, row.mode);
        EXPECT_EQ(fed->category, 0);
        // The class name van is capitalized only in the FedItem's name; the data model keeps the
        // spelling of the class.
        EXPECT_STREQ(fed->dataModelName, row.name[1] == 'V' ? "van" : row.name + 1);
        EXPECT_EQ(fed->entries.nbElem(), 0) << "the FOM holds no such class";
    }
    EXPECT_EQ(networks.hla.items.nbElem(), 4) << "no MOM or unmarked class";

    // The second run asks before each replacement: a no keeps pBus and skips sBus, yet counts.
    messages.script({{0, 0}, {1, 0}, {1, 0}});
    // The published counter stands at 3, and the declined pBus still uses up that place. pCar gets
    // place 4, at 100 + 70 * 4 = 380 and 100 above the line, and pVan place 5, at 450 and 200
    // above.
    omtClassesToFedItems(&model, networks, counters);
    EXPECT_EQ(messages.shown("question"),
              (std::vector<std::string>{"Duplicate|Replace FedItem  pBus?", "Duplicate|Replace FedItem  pCar?",
                                        "Duplicate|Replace FedItem  pVan?"}));
    EXPECT_EQ(centreOf(static_cast<FedRep*>(networks.findByName(FedRep::kType, "pBus"))), std::pair(100, kBaseY - 100));
    EXPECT_EQ(centreOf(static_cast<FedRep*>(networks.findByName(FedRep::kType, "pCar"))), std::pair(380, kBaseY - 100));
    EXPECT_EQ(centreOf(static_cast<FedRep*>(networks.findByName(FedRep::kType, "pVan"))), std::pair(450, kBaseY - 200));
    // Three publishing classes in two runs make 6, the declined one included. The subscribed count
    // stays at 1 because the no for pBus also passed over sBus.
    EXPECT_EQ(counters.published, 6);
    EXPECT_EQ(counters.subscribed, 1);
}

TEST_F(OmtConvertTest, LongNamesAreCutToTheFedItemFieldsAndReported)
{
    const std::string longName(511, 'n');
    addClass(longName.c_str())->publish = 1;

    omtClassesToFedItems(&model, networks, counters);

    ASSERT_EQ(networks.hla.items.nbElem(), 1);
    const auto* fed = static_cast<const FedRep*>(networks.hla.items[0]);
    // The field takes 79 characters: the p, the capitalized first letter and 77 more. The data
    // model name has no prefix and so keeps 79 letters of the class.
    EXPECT_EQ(std::string(fed->name), "pN" + longName.substr(1, 77));
    EXPECT_EQ(std::string(fed->dataModelName), longName.substr(0, 79));
    EXPECT_TRUE(holds(pane.text(), "FedItem name")) << pane.text();
    EXPECT_TRUE(holds(pane.text(), "FedItem data model name")) << pane.text();
}

// The RPR FOM read into the networks' HLA manager and merged into its object model.
class OmtConvertRprTest : public OmtConvertTest {
protected:
    // The base fixture has already made this HLA manager the current one. The file is set before
    // it is read, and the merge comes last because it takes what the reading left in the manager.
    OmtConvertRprTest()
    {
        networks.hla.setFomFile(fomFixture("RPR_FOM_v2.0_1516-2010.xml").c_str());
        read = networks.hla.readFom();
        fomToOmt(&networks.hla.omt, &networks.hla);
    }
    OmtClass* radio() { return static_cast<OmtClass*>(networks.hla.omt.getItem(kOmtClass, "RadioReceiver")); }

    // Holds the result of the reading, because a constructor cannot use the ASSERT macros of
    // GoogleTest. The tests check it first, so that a failed reading stops them before they use
    // the model.
    int read = 0;
};

TEST_F(OmtConvertRprTest, TheRadioReceiversOperationalStatusIsAListOfItsEnumerators)
{
    ASSERT_EQ(read, 1);
    ASSERT_NE(radio(), nullptr);
    // This is the method, not the field: it also reaches the super class and the types that the
    // class needs.
    radio()->mark(1);

    omtClassesToModels(&networks.hla.omt, 250, 400, &target, "Fom");

    // The enumerators follow with their values, and the first, Off, becomes the DEF. The hint is
    // the semantics text of the FOM.
    EXPECT_TRUE(holds(declarations("hlaRadioReceiver"),
                      "   ReceiverOperationalStatusEnum16 ReceiverOperationalStatus; //&&  LIST[Off=0, "
                      "OnButNotReceiving=1, OnAndReceiving=2]  DEF[Off]  HINT[The operational state of the radio "
                      "receiver.]\n"))
        << declarations("hlaRadioReceiver");
    EXPECT_STREQ(dataModel("hlaRadioReceiver")->parentName, "hlaEmbeddedSystem");
}

TEST_F(OmtConvertRprTest, APublishingAndASubscribingFedItemCarryTheClassFromTheFom)
{
    ASSERT_EQ(read, 1);
    radio()->mark(1);
    // Both flags are set, so one class must give two FedItems, one of mode 0 for publishing and
    // one of mode 1 for subscribing.
    radio()->publish = 1;
    radio()->subscribe = 1;

    omtClassesToFedItems(&networks.hla.omt, networks, counters);

    for (const auto& [name, mode] : {std::pair{"pRadioReceiver", 0}, std::pair{"sRadioReceiver", 1}}) {
        SCOPED_TRACE(name);
        auto* fed = static_cast<FedRep*>(networks.findByName(FedRep::kType, name));
        ASSERT_NE(fed, nullptr);
        EXPECT_EQ(fed->mode, mode);
        EXPECT_EQ(fed->category, 0);
        EXPECT_STREQ(fed->dataModelName, "RadioReceiver");
        std::vector<std::string> entries;
        for (const SomEntry* entry : fed->entries)
            entries.emplace_back(entry->name);
        // The class path comes first, from the super class down, followed by the attributes. The
        // order is compared too, and it must be the same for both modes.
        EXPECT_EQ(entries, (std::vector<std::string>{"EmbeddedSystem", "RadioReceiver", "RadioIndex",
                                                     "ReceivedPower", "ReceivedTransmitterIdentifier",
                                                     "ReceiverOperationalStatus"}));
    }
}

} // namespace

// The declarations of RadioReceiver's data models and of the types it marks, as the generator
// writes the class heads, compile against the engine's headers. The group's parts are Read-Only
// data models, which the generator writes nothing of, so their Definitions come first here as
// a library header of them would hold them, after the RPR basic types they build on.
TEST_F(OmtConvertRprTest, AnInteractionsFedItemCarriesTheInteractionAndItsParameters)
{
    ASSERT_EQ(read, 1);
    auto* fire = static_cast<OmtInteraction*>(networks.hla.omt.getItem(kOmtInteraction, "WeaponFire"));
    ASSERT_NE(fire, nullptr);
    fire->mark(1);
    fire->publish = 1;
    // A new interaction both publishes and subscribes by default, so this flag is cleared
    // explicitly to leave pWeaponFire as the only FedItem.
    fire->subscribe = 0;

    omtInteractionsToFedItems(&networks.hla.omt, networks, counters);

    ASSERT_EQ(networks.hla.items.nbElem(), 1);
    const auto* fed = static_cast<const FedRep*>(networks.hla.items[0]);
    EXPECT_STREQ(fed->name, "pWeaponFire");
    // Interactions have category 1, where the classes in the tests above have 0.
    EXPECT_EQ(fed->category, 1);
    EXPECT_EQ(fed->mode, 0);
    // Stops the test when there are no parameters, as the loop below would then pass without
    // checking anything.
    ASSERT_GT(fed->entries.nbElem(), 1);
    EXPECT_STREQ(fed->entries[0]->name, "WeaponFire");
    for (int i = 1; i < fed->entries.nbElem(); ++i)
        EXPECT_EQ(fed->entries[i]->kind, SomEntry::kParameter) << fed->entries[i]->name;
    EXPECT_EQ(counters.published, 1);
    EXPECT_EQ(counters.subscribed, 0);
}

// Joins the generated text into one header and has g++ check it. Order is the main concern: a type
// must be defined before it is used and a base class before the classes derived from it.
TEST_F(OmtConvertRprTest, TheRadioReceiversDataModelsCompileAgainstTheEngine)
{
    ASSERT_EQ(read, 1);
    radio()->mark(1);
    OmtDef& omt = networks.hla.omt;
    ASSERT_EQ(omtTypesToModels(&omt, 250, &target, "Fom"), 1);
    omtClassesToModels(&omt, 250, 400, &target, "Fom");

    // The definitions refer to these RPR integer names without declaring them, so the typedefs
    // have to come before.
    std::string source = "#include <string>\n#include <qx_datamodels.h>\n"
                         "typedef unsigned char RPRunsignedInteger8BE;\n"
                         "typedef unsigned short RPRunsignedInteger16BE;\n"
                         "typedef unsigned int RPRunsignedInteger32BE;\n"
                         "typedef unsigned long RPRunsignedInteger64BE;\n";
    // The parts go in the order in which they build on each other, basic types first.
    for (const char* part : {"Fom_basic", "Fom_enum", "Fom_struct", "Fom_array"})
        source += dataModel(part)->getCode0();
    std::vector<DModRep*> classes;
    const std::unique_ptr<GfxObjList> all = target.getAll(DModRep::kType);
    // The omtItem tells the models made from classes from those of the group's types, whose
    // definitions are in the text already.
    for (BaseObj* each : *all)
        if (auto* made = static_cast<DModRep*>(each); made->omtItem)
            classes.push_back(made);
    // The list of the target need not be in order of inheritance. Sorting by depth puts
    // hlaEmbeddedSystem before hlaRadioReceiver, since C++ needs the complete base class first.
    std::sort(classes.begin(), classes.end(), [](DModRep* a, DModRep* b) {
        return static_cast<OmtClass*>(a->omtItem)->inheritDepth() < static_cast<OmtClass*>(b->omtItem)->inheritDepth();
    });
    // Only the radio was marked by hand, so a second model shows that the mark reached its super
    // class.
    ASSERT_GE(classes.size(), 2u);
    for (DModRep* made : classes)
        source += written([made](FILE* out) { made->generate(out, 1); });
    EXPECT_TRUE(holds(source, "class hlaRadioReceiver : public hlaEmbeddedSystem\n")) << source;
    EXPECT_TRUE(holds(source, "   ReceiverOperationalStatusEnum16 ReceiverOperationalStatus; //&&")) << source;

    TempDir dir;
    const std::string path = dir.path() + "/radio.h";
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before g++ opens it.
    std::ofstream(path) << source;
    const std::string out = dir.path() + "/gcc.txt";
    // The -x option makes g++ take the .h file as a C++ source, and -fsyntax-only checks it
    // without producing an object file. Output and errors share one file, which the check below
    // prints on failure together with the source.
    const int status = runProgram({"/usr/bin/g++", "-std=gnu++17", "-Wno-write-strings", "-fsyntax-only", "-x", "c++",
                                   "-I" + testPath("HLA_TESTS", "/../../engine/include"), "-I" + testPath("HLA_TESTS", "/../.."), path},
                                  {.output = out.c_str(), .errors = out.c_str()}, 120);
    EXPECT_EQ(status, 0) << fileBytes(out) << source;
}
