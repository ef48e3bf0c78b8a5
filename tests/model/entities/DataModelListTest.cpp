/*
 * Puts data models and components, alone or inside their lists, through duplicate names, cloning,
 * renames, error checks, parent links, header directives, changed defaults and the collection of
 * active members. Names are looked up through `models.objects`, which a case fills with plain
 * pointers to its own objects before it links, renames or checks. Refusals come back twice: as a
 * null or 0 result, and as a "title|text" string kept by `messages`.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "database/CInterface.h"
#include "database/CIntfcItem.h"
#include "database/UsrInterface.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModList.h"
#include "model/entities/DModRep.h"
#include "model/entities/GlStRep.h"
#include "model/entities/MFilRep.h"
#include "model/entities/SFilRep.h"
#include "DataModelFixture.h"

class DataModelListTest : public DataModelTest {};

TEST_F(DataModelListTest, ASecondExternalOfANameIsRefusedALocalOneRenamed)
{
    struct Row {
        const char* what;
        DModList* list;
        // Called three times for a row, since each add needs an object of its own. A plain
        // function pointer is enough because the lambdas capture nothing.
        DModRep* (*make)();
        const char* refusal;
    };
    DModList dataModels;
    CompList components;
    const Row rows[] = {
        {"data models", &dataModels, [] { return new DModRep(0, 0, "Nav"); }, "Data-Model cannot be duplicated!"},
        {"components", &components,
         [] {
             // The constructor does not take its third argument as the name, so the clashing "Nav"
             // has to be copied in afterwards.
             DModRep* made = new CompRep(0, 0, "");
             made->copyName("Nav", 0);
             return made;
         },
         "Component cannot be duplicated!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The recorder belongs to the fixture and keeps growing, so the exact comparison below
        // would otherwise see the first row's refusal in the second row.
        messages.messages.clear();
        ASSERT_NE(row.list->add(row.make()), nullptr);
        DModRep* external = row.make();
        external->libType = DModRep::kExternal;
        // A refused add returns null and leaves the object with the caller, hence the delete that
        // follows.
        EXPECT_EQ(row.list->add(external), nullptr);
        delete external;
        ASSERT_EQ(messages.shown("error"), (std::vector<std::string>{std::string("Duplicate|") + row.refusal}));
        DModRep* local = row.list->add(row.make());
        ASSERT_NE(local, nullptr);
        // With "Nav" taken, the first number tried is 1. The list then holds two members, because
        // the refused external was not kept.
        EXPECT_STREQ(local->name, "Nav1");
        EXPECT_NE(local->id, -1);
        EXPECT_EQ(row.list->members.nbElem(), 2);
    }
}

TEST_F(DataModelListTest, ANewComponentIsNamedAfterItsKindUntilNamed)
{
    CompRep component(10, 20, "Radar");
    // "Radar" is passed but does not become the name; a component starts as "Cpt". In the list the
    // same default then clashes with itself, so the second one made is "Cpt1".
    EXPECT_STREQ(component.name, "Cpt");
    EXPECT_EQ(component.callParent, CompRep::kAfter);
    CompList list;
    DModRep* made = list.create(nullptr, 10, 20, "Radar");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name, "Cpt");
    EXPECT_STREQ(list.create(nullptr, 0, 0, "")->name, "Cpt1");
}

TEST_F(DataModelListTest, AClonedComponentSharesNothing)
{
    CompRep radar(0, 0, "");
    radar.copyName("Radar", 0);
    radar.id = 7;
    radar.setCode3("double range; //&& DEF[10]\n");
    // Built after the name and the code are set: the set is later found under "Radar", and its
    // first item comes from the marked field.
    radar.usrInterface->build(&radar);
    radar.runCode.set("scan();", nullptr);
    radar.set(CycleRate::fromText("10 hz"));
    radar.callParent = CompRep::kBefore;
    radar.addUse("Gps");

    std::unique_ptr<CompRep> copy(static_cast<CompRep*>(radar.clone()));
    EXPECT_EQ(copy->type, 18);
    EXPECT_EQ(copy->period, radar.period);
    EXPECT_STREQ(copy->runCode.text, "scan();");
    // This compares addresses, not texts: equal text at a different address shows that the clone
    // holds its own copy.
    EXPECT_NE(copy->runCode.text, radar.runCode.text);
    EXPECT_EQ(copy->callParent, CompRep::kBefore);
    // A clone carries no identity of its own; -1 stands until a list adds it and gives it a new
    // id.
    EXPECT_EQ(copy->id, -1);
    EXPECT_NE(copy->uses[0], radar.uses[0]);
    ASSERT_NE(copy->usrInterface, radar.usrInterface);
    CIntfcItem* mine = copy->usrInterface->find("Radar")->items[0];
    CIntfcItem* theirs = radar.usrInterface->find("Radar")->items[0];
    // Kept as a string of its own, so that a write through a shared buffer would show up in the
    // comparison.
    const std::string before = theirs->value;
    mine->setValue("20");
    EXPECT_STREQ(mine->value, "20");
    EXPECT_EQ(theirs->value, before);

    CompList list;
    // The list takes the clone over, so the unique_ptr has to let go of it here or it would be
    // deleted twice.
    CompRep* added = static_cast<CompRep*>(list.add(copy.release()));
    EXPECT_NE(added->id, -1);
    EXPECT_NE(added->id, radar.id);
}

TEST_F(DataModelListTest, ACheckedRenameRefusesANameOfAnotherModel)
{
    TestModel other("M");
    DModRep gps(0, 0, "Gps");
    gps.ownerModel = &other;
    models.objects = {&gps};
    DModRep nav(0, 0, "Nav");
    // The 1 asks for the check against other models' items. The name is tested before it is
    // changed, so a refusal leaves "Nav" in place.
    EXPECT_EQ(nav.rename("Gps", 1), 0);
    EXPECT_STREQ(nav.name, "Nav");
    EXPECT_EQ(messages.shown("error"), (std::vector<std::string>{"Rename Error|Model [M] has an item\nwith the same name!"}));
}

// Every kind of a model's item refuses a checked rename to a name another model's item holds.
TEST_F(DataModelListTest, EachKindRefusesANameOfAnotherModelsItem)
{
    TestModel a("A");
    DModRep radar(0, 0, "Radar");
    radar.ownerModel = &a;
    struct Row {
        const char* kind;
        std::unique_ptr<DModRep> item;
    };
    Row rows[] = {
        {"component", std::make_unique<CompRep>(0, 0, "Comp")},
        {"GL Studio", std::make_unique<GlStRep>(0, 0, "Gls")},
        {"Simulink", std::make_unique<SFilRep>(0, 0, "Sim")},
        {"M-file", std::make_unique<MFilRep>(0, 0, "Mfile")},
    };
    TestModel b("B");
    for (Row& row : rows) {
        SCOPED_TRACE(row.kind);
        messages.messages.clear();
        DModRep& item = *row.item;
        item.ownerModel = &b;
        models.objects = {&radar, &item};
        // Read from the object and not from the table: the component was given "Comp" but is
        // called "Cpt".
        const std::string before = item.name;
        EXPECT_EQ(item.rename("Radar", 1), 0);
        EXPECT_EQ(item.name, before);
        EXPECT_EQ(messages.shown("error"),
                  (std::vector<std::string>{"Rename Error|Model [A] has an item\nwith the same name!"}));
        // The same checked rename succeeds for a name nobody holds, so the refusal above comes
        // from the clash and not from the kind of item.
        EXPECT_EQ(item.rename("Free", 1), 1);
        EXPECT_STREQ(item.name, "Free");
    }
    // Emptied while the items are still alive, because the fixture's list outlives these locals.
    models.objects = {};
}

TEST_F(DataModelListTest, ARenameRewritesTheClassNameInTheCode)
{
    DModRep nav(0, 0, "Nav");
    nav.setCode0("#include <x>\n");
    // "Navigator" begins with the class name and must come through unchanged: the rewrite works on
    // whole identifiers, so "Nav();" becomes "Nav2();" and "Navigator n;" stays.
    nav.setCode1("Nav();\nNav::reset();\nNavigator n;\n");
    nav.setCode2("void Nav::step() {}\n");
    nav.setCode3("double speed; //&& DEF[1]\n    Nav() {}\n");
    nav.setCode4("inline int Nav::count() { return 1; }\n");
    nav.usrInterface->build(&nav);
    ASSERT_EQ(nav.rename("Nav2", 0), 1);
    EXPECT_STREQ(nav.name, "Nav2");
    EXPECT_STREQ(nav.code[BaseCode::kCallback].text, "Nav2();\nNav2::reset();\nNavigator n;\n");
    EXPECT_STREQ(nav.code[BaseCode::kMethods].text, "void Nav2::step() {}\n");
    EXPECT_STREQ(nav.code[BaseCode::kClasses].text, "double speed; //&& DEF[1]\n    Nav2() {}\n");
    EXPECT_STREQ(nav.code[BaseCode::kInlines].text, "inline int Nav2::count() { return 1; }\n");
    EXPECT_NE(nav.usrInterface->find("Nav2"), nullptr);
    // The existing set takes the new name in place; a second set beside the old one would fail
    // here.
    EXPECT_EQ(nav.usrInterface->find("Nav2"), nav.usrInterface->sets[0]);
}

TEST_F(DataModelListTest, ErrorChecksNameTheMissingHeaderAndParent)
{
    DModRep external(0, 0, "Nav");
    external.libType = DModRep::kExternal;
    // No such header is written to the include folder in this case, which is what checkHeader has
    // to notice before checkErrors can report it.
    setField(external.header, "nav.h");
    external.checkHeader();
    EXPECT_STREQ(external.checkErrors(), "Object:Nav\nCannot find Header file!");
    DModRep local(0, 0, "Nav");
    // The parent's name is kept even though nothing by that name exists yet, so a later check can
    // try again.
    local.setParent("Base");
    EXPECT_STREQ(local.checkErrors(), "Cannot find: Base");
    // A disabled data model reports nothing, although its parent is still missing.
    local.disabled = 1;
    EXPECT_EQ(local.checkErrors(), nullptr);
    DModRep base(0, 0, "Base");
    models.objects = {&base};
    local.disabled = 0;
    EXPECT_EQ(local.checkErrors(), nullptr);
    // setParent was not called again: checkErrors itself made the link once "Base" could be found.
    EXPECT_EQ(local.parent, &base);
}

TEST_F(DataModelListTest, AParentThatInheritsFromTheDataModelIsNotLinked)
{
    DModRep a(0, 0, "A");
    DModRep b(0, 0, "B");
    models.objects = {&a, &b};
    a.setParent("B");
    // Linking would close the loop A, B, A, so the pointer stays null while the wanted name is
    // kept. The error therefore says "Cannot find: A" although A is in the list.
    b.setParent("A");
    EXPECT_EQ(a.parent, &b);
    EXPECT_EQ(b.parent, nullptr);
    EXPECT_STREQ(b.checkErrors(), "Cannot find: A");
    // Nothing is compared afterwards; the build just has to come back with the refused link.
    b.usrInterface->build(&b);
}

TEST_F(DataModelListTest, AHeaderDescribesAnExternalDataModel)
{
    header("Nav.h",
           "// [!QX] INHERIT Base\n// [!QX] MODEL_ONLY true\n// [!QX] INSTANCIATE off\n// [!QX] USES A, B\n"
           "// [!QX] FREQUENCY 10 hz\n// [!QX] HELP \\brief Navigates.\nclass Nav {\n  double speed; //&& DEF[3]\n};\n");
    // A component and not a plain data model, because the FREQUENCY directive ends up in its
    // `period`.
    CompRep nav(0, 0, "");
    nav.setFromHeader("Nav", "Nav.h", "libnav.a");
    EXPECT_STREQ(nav.name, "Nav");
    EXPECT_EQ(nav.libType, DModRep::kExternal);
    EXPECT_STREQ(nav.library, "libnav.a");
    EXPECT_STREQ(nav.parentName, "Base");
    EXPECT_EQ(nav.modelOnly, 1);
    EXPECT_EQ(nav.instanciate, 0);
    ASSERT_EQ(nav.uses.nbElem(), 2);
    EXPECT_STREQ(nav.uses[0], "A");
    EXPECT_STREQ(nav.uses[1], "B");
    EXPECT_EQ(nav.period, CycleRate::fromText("10 hz"));
    // The \brief word is dropped but the blank after it stays, hence the leading space.
    EXPECT_STREQ(nav.description(), " Navigates.");

    DModRep outside(0, 0, "");
    // A path that climbs out of the include folder picks up none of the directives above: parent,
    // uses and description stay empty.
    outside.setFromHeader("Out", "../Nav.h", "");
    EXPECT_STREQ(outside.parentName, "");
    EXPECT_EQ(outside.uses.nbElem(), 0);
    EXPECT_STREQ(outside.description(), "");
}

TEST_F(DataModelListTest, AHeaderWithoutFrequencyGivesTheComponentNoRate)
{
    header("Plain.h", "// [!QX] HELP \\brief No rate.\nclass Plain {\n};\n");
    CompRep plain(0, 0, "");
    plain.setFromHeader("Plain", "Plain.h", "");
    // Without a FREQUENCY directive the absence has to show as kNoPeriod, not as some default
    // rate.
    EXPECT_EQ(plain.period, kNoPeriod);
}

TEST_F(DataModelListTest, ChangedDefaultsReachTheInheritingDataModels)
{
    DModRep sensor(0, 0, "Sensor");
    DModRep radar(0, 0, "Radar");
    DModRep sonar(0, 0, "Sonar");
    // Filled before setParent, which looks the parents up here.
    models.objects = {&sensor, &radar, &sonar};
    radar.setParent("Sensor");
    sonar.setParent("Radar");
    sensor.checkDefault(DModRep::kDefaultsOwn);
    EXPECT_TRUE(models.asked.empty());
    sensor.checkDefault(DModRep::kDefaultsToUsers);
    // The change travels down the chain one level at a time: Sensor leads to Radar, Radar to
    // Sonar, and Sonar is asked too but has no inheritors.
    EXPECT_EQ(models.asked, (std::vector<std::string>{"Sensor", "Radar", "Sonar"}));
}

TEST_F(DataModelListTest, TheActiveMembersAndTheirHeadersAreCollected)
{
    DModList list;
    DModRep* nav = list.create(nullptr, 0, 0, "Nav");
    DModRep* gps = list.create(nullptr, 0, 0, "Gps");
    DModRep* off = list.create(nullptr, 0, 0, "Off");
    // Both externals name the same header and library, so one entry in the result cannot come from
    // differing names.
    for (DModRep* external : {gps, off}) {
        external->libType = DModRep::kExternal;
        setField(external->header, "gps.h");
        setField(external->library, "libgps.a");
    }
    off->disabled = 1;
    EXPECT_EQ(list.countActive(kAnyType), 2);
    EXPECT_EQ(list.countActive(18), 0);
    KArray<char> headers;
    list.collectHeaders(&headers);
    // The second pass adds nothing, as a header already in the list is not added again.
    list.collectHeaders(&headers);
    ASSERT_EQ(headers.nbElem(), 1);
    // An address comparison: the collected list points into the data model's own field, so it is
    // usable only while that data model lives.
    EXPECT_EQ(headers[0], gps->header);
    KArray<BaseObj> active;
    list.collectActive(&active);
    EXPECT_EQ(active.nbElem(), 2);

    nav->setParent("Gps");
    DModList copy;
    list.copyTo(&copy);
    // The copy also takes the disabled member, unlike the two collections above.
    ASSERT_EQ(copy.members.nbElem(), 3);
    EXPECT_NE(copy.find("Nav"), nav);
    FakeModelList copies;
    copies.objects = {copy.find("Gps")};
    // Parents are looked up again among the copies, so that the copied "Nav" points at the copied
    // "Gps" and not into the first list.
    copy.relinkParents(&copies);
    EXPECT_EQ(copy.find("Nav")->parent, copy.find("Gps"));
}
