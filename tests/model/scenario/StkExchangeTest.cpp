#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PluginFolder.h"
#include "ScenarioFixture.h"
#include "TestPaths.h"
#include "database/CIntfcItem.h"
#include "database/CInterface.h"
#include "database/ClassDef.h"
#include "database/UsrInterface.h"
#include "model/behaviour/BhvRep.h"
#include "model/scenario/StkExchange.h"
#include "plugins/ImportList.h"
#include "plugins/sdk/StkRecords.h"
#include "tests/database/ParamFakes.h"
#include "tests/database/TestSupport.h"
#include "tests/plugins/PluginTexts.h"

namespace {

// The scenario "Harbour" with the classes StkExport, its derived Jet and Truck, Other and
// StkImport; the stand-in "stk" importer in an import folder of the test's own, recording its
// calls and reading its platforms from a script there.
class StkExchangeTest : public ScenarioTest {
protected:
    // Lists the library by its bare file name, so it is copied beside the list. The list is not
    // read here: a test calls loadStk when its environment is ready, or leaves it out to have no
    // importer.
    void SetUp() override
    {
        ScenarioTest::SetUp();
        std::filesystem::copy_file(testPath("TEST_STK"), folder_.file("stk.so"));
        writeBytes(folder_.file("import.lst"), "2\n1\tstk\tImport\tExport\tClean\tstk.so\n");
        scenario = addScenario("Harbour");
        currentScenario = scenario;
        // The order in which the classes are made is the order of the export bindings: StkExport
        // 0, Jet 1, Truck 2, Other 3. Tests address bindings by these numbers, so a class added in
        // between would shift them.
        ClassDef* base = entityClass("StkExport", nullptr);
        entityClass("Jet", base);
        entityClass("Truck", base);
        entityClass("Other", nullptr);
        entityClass("StkImport", nullptr);
    }
    void TearDown() override
    {
        // The importers go before the database of the base fixture, and while the folder holding
        // the library still exists, since the members are destroyed after TearDown.
        importers.clear();
        ScenarioTest::TearDown();
    }
    // Registers the class with the database first and then sets its base; a null base leaves it a
    // class without parent.
    ClassDef* entityClass(const char* name, ClassDef* base)
    {
        auto* made = new ClassDef(kEntityCode, name);
        db.classes.addToEntity(made);
        if (base)
            made->setBase(base);
        return made;
    }
    // Adds an entity of the named class to the scenario. The class name decides whether it can
    // cross to the importer and whether a later import may remove it.
    EntRep* entity(const char* name, const char* className, double x = 0.0)
    {
        EntRep* made = add(*scenario, name);
        made->className.set(className);
        made->rec->setX(x);
        return made;
    }
    void loadStk() { importers.readLists(); }
    // Replaces the whole script, so each call decides anew what the next check or import is
    // offered.
    void script(const std::string& lines) const { writeBytes(folder_.file("script.txt"), lines); }
    std::vector<std::string> calls() const { return recordLines(folder_.file("calls.txt")); }

    // Declared first because the members below build their paths from it; in reverse order of
    // destruction it is also the last of them to go.
    TempDir folder_;
    PluginFolder importFolder_{folder_.path(), &Preferences::importPath};
    EnvironmentValue record_{"BRX_PLUGIN_RECORD", folder_.file("calls.txt")};
    EnvironmentValue script_{"BRX_STK_SCRIPT", folder_.file("script.txt")};
    // Set without a value here; a test that wants the importer to fail puts its own value over it
    // for its own scope.
    EnvironmentValue answer_{"BRX_STK_ANSWER", nullptr};
    ImportList importers;
    ScnRep* scenario = nullptr;
    StkExport exporter;
    StkImport importer;
};

// Without an "stk" importer the export and the import stop with their result and message, the
// import's check with its error.
TEST_F(StkExchangeTest, WithoutTheImporterNothingIsCalled)
{
    entity("Alpha", "Jet");
    EXPECT_EQ(exporter.run(*scenario, importers, true, false), 0);
    EXPECT_EQ(exporter.result, -99);
    EXPECT_EQ(exporter.message, "Export aborted!");
    StkImport::Counts counts;
    EXPECT_FALSE(importer.check(*scenario, importers, counts));
    // One error text for both calls so far: the check shows it, while the export keeps its failure
    // in result and message.
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Error|Cannot find Importer: STK!"});
    EXPECT_EQ(importer.message, "Import aborted!");
    // The run returns an empty summary and shows nothing itself; the caller learns the reason from
    // result and message.
    EXPECT_EQ(importer.run(*scenario, importers, {}), "");
    EXPECT_EQ(importer.result, -99);
    EXPECT_EQ(importer.message, "Cannot find Importer: STK!");
    EXPECT_TRUE(calls().empty());
}

// The bindings list the entity classes but StkImport; only entities of a bound class derived
// from StkExport cross, with their values as the importer reads them, and take its link text.
TEST_F(StkExchangeTest, ExportHandsTheBoundEntitiesToTheImporter)
{
    exporter.buildBindings(db.classes);
    std::vector<std::string> classes;
    for (const ExpBrindlexStk& binding : exporter.bindings)
        classes.push_back(std::string(binding.className) + "=" + std::to_string(binding.code));
    EXPECT_EQ(classes, (std::vector<std::string>{"StkExport=0", "Jet=0", "Truck=0", "Other=0"}));
    // Jet and Other get a category while Truck keeps 0. So Charlie fails for want of a binding and
    // Delta, though bound, for not deriving from StkExport, which leaves the two Jets.
    exporter.bindings[1].code = stkCategoryCode("Aircraft");
    exporter.bindings[3].code = stkCategoryCode("Ship");
    EntRep* alpha = entity("Alpha", "Jet", 100.0);
    alpha->rec->setSpeed(12.5f);
    // The heading is kept in radians and handed over in degrees: 1.0 appears as 57.2958 in the
    // recorded line of Alpha.
    alpha->rec->setHeading(1.0f);
    alpha->rec->setColor(7);
    alpha->rec->setY(200.0);
    alpha->rec->setZ(5.0);
    entity("Bravo", "Jet");
    entity("Charlie", "Truck");
    entity("Delta", "Other");
    loadStk();
    EXPECT_EQ(exporter.run(*scenario, importers, true, false), 2);
    EXPECT_EQ(exporter.result, 0);
    // The first two numbers of the Export line are the two flags of the run, true and false as 1
    // and 0, and the third is the count of platforms. Clean comes after the platforms were read,
    // with the same count.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Export scenario 1 0 2 1", "P Alpha 12.50 57.2958 1 7 100.0 200.0 5.0 0",
                                                 "P Bravo 0.00 0.0000 1 0 0.0 0.0 0.0 0", "Clean 2"}));
    EXPECT_STREQ(alpha->stkLink.get(), "stk://Alpha");
    EXPECT_EQ(scenario->findEntity("Delta")->stkLink.get(), nullptr);
    // With Bravo gone one entity is left, which also brings out the singular in the message; the
    // flags are swapped, so the line now begins with 0 and 1.
    scenario->removeEntity(scenario->findEntity("Bravo"));
    EXPECT_EQ(exporter.run(*scenario, importers, false, true), 1);
    EXPECT_EQ(shown("inform"), (std::vector<std::string>{"Export|2 entities exported", "Export|1 entity exported"}));
    // The first run left four lines, 0 to 3, so the second run begins at index 4.
    EXPECT_EQ(calls()[4], "Export scenario 0 1 1 1");
}

// A failing importer keeps its code and message and changes nothing.
TEST_F(StkExchangeTest, AFailingImporterLeavesTheScenarioAsItWas)
{
    // Both values are in the environment before the plug-in is loaded, and they end with this
    // test.
    EnvironmentValue failing("BRX_STK_ANSWER", "3");
    EnvironmentValue text("BRX_STK_MESSAGE", "No STK scenario open");
    exporter.buildBindings(db.classes);
    // Binds Jet, so that Alpha qualifies and the export really reaches the importer and its
    // failure.
    exporter.bindings[1].code = 1;
    EntRep* alpha = entity("Alpha", "Jet");
    loadStk();
    EXPECT_EQ(exporter.run(*scenario, importers, true, false), 0);
    EXPECT_EQ(exporter.result, 3);
    EXPECT_EQ(exporter.message, "No STK scenario open");
    // No link text is taken over from a failed export.
    EXPECT_EQ(alpha->stkLink.get(), nullptr);
    importer.buildBindings();
    StkImport::Counts counts;
    EXPECT_FALSE(importer.check(*scenario, importers, counts));
    EXPECT_EQ(importer.run(*scenario, importers, {}), "");
    EXPECT_EQ(importer.result, 3);
    EXPECT_EQ(importer.message, "No STK scenario open");
    // Export, check and run all fail here, yet just one error text is shown; the others leave
    // theirs in message.
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Error|No STK scenario open"});
    EXPECT_EQ(scenario->entities.nbElem(), 1);
    EXPECT_TRUE(shown("inform").empty());
}

// One script for the importer and the message its check must leave; an empty message stands for a
// script that is accepted.
struct PlatformScript {
    const char* what;
    std::string script;
    std::string message;
};

// Platform counts and item blocks that do not match what the importer registered are refused
// before any platform is read; an ownership mode of the importer's is logged and taken as 0.
TEST_F(StkExchangeTest, PlatformRecordsAreCheckedBeforeTheyAreRead)
{
    GuiLogCapture log;
    importer.buildBindings();
    loadStk();
    // The count line overrides the number of platforms reported. In the first row one platform is
    // registered but five are claimed, so believing the count would read past the items.
    const std::vector<PlatformScript> rows = {
        {"a count beyond the items", "platform Echo 1 0 0 0 0 0 0\ncount 5\n", "Cannot read the platforms of Importer: STK!"},
        {"a negative count", "platform Echo 1 0 0 0 0 0 0\ncount -3\n", "Cannot read the platforms of Importer: STK!"},
        {"a count without items", "count 2\n", "Cannot read the platforms of Importer: STK!"},
        {"mode 1", "scenario Bay\nplatform Echo 1 0 0 0 0 0 0\nsensor S1 wide\nroute\nmode 1\n", ""},
    };
    for (const PlatformScript& row : rows) {
        SCOPED_TRACE(row.what);
        script(row.script);
        // Drops what earlier rows have shown, so the rows do not add up.
        messages.messages.clear();
        StkImport::Counts counts;
        EXPECT_EQ(importer.check(*scenario, importers, counts), row.message.empty());
        EXPECT_EQ(importer.message, row.message.empty() ? importer.message : row.message);
    }
    // The script of the last row is still in place, so this check reads the platform Echo with its
    // one route and one sensor.
    StkImport::Counts counts;
    ASSERT_TRUE(importer.check(*scenario, importers, counts));
    EXPECT_EQ(counts.scenario, "Bay");
    EXPECT_EQ(counts.platforms, 1);
    EXPECT_EQ(counts.routes, 1);
    EXPECT_EQ(counts.sensors, 1);
    EXPECT_EQ(scenario->entities.nbElem(), 0) << "a check changes nothing";
    // A successful check releases the importer's platforms as well, here the one it was offered.
    EXPECT_EQ(calls().back(), "Clean 1");
    EXPECT_NE(log.text().find("ownership mode 1 is taken as 0"), std::string::npos);
}

// The import clones new platforms from their category's catalog entry, updates the known ones in
// place, attaches a sensor model per sensor and removes the earlier import's entities that are
// gone.
TEST_F(StkExchangeTest, ImportMakesUpdatesAndRemovesTheScenariosEntities)
{
    // Stands in for the list of models, with a sensor model whose interface has the two empty
    // items, name and profile, that the import fills for each sensor.
    FakeModelList models;
    FakeDataModel sensor{18, "StkSensor"};
    sensor.usrInterface = new UsrInterface(&sensor, "");
    auto* values = new CInterface("StkSensor");
    values->addItem(new CIntfcItem("name", ""));
    values->addItem(new CIntfcItem("profile", ""));
    sensor.usrInterface->add(values);
    models.objects.push_back(&sensor);
    // A catalog entry, made with type 63, from which a new platform is cloned; the clone ends up
    // with the entity type 14.
    add(*scenario, "JetEntry", 63)->setName("JetEntry");
    ASSERT_NE(scenario->findCatalog("JetEntry"), nullptr);
    // Bravo is known by name and Gone stems from an earlier import by its class, though the script
    // does not offer it. Kept is not offered either, but its class is Other, so it has to stay.
    EntRep* bravo = entity("Bravo", "StkExport", 40.0);
    entity("Gone", "StkImport");
    entity("Kept", "Other");
    importer.buildBindings();
    // Ties category 1, the one Echo has in the script, to the catalog entry. Category 21 of Nobody
    // gets no entry, so that platform is neither made nor counted.
    std::snprintf(importer.bindings[1].catalog, 80, "JetEntry");
    script("scenario Bay\n"
           "platform Echo 1 0 10 20 3 15 90\nsensor S1 wide\nsensor S2 narrow\nsensor S3 long\nroute\n"
           "platform Bravo 1 1 99 99 9 30 180\n"
           "platform Nobody 21 0 0 0 0 0 0\n");
    loadStk();
    StkImport::Includes includes;
    includes.sensors = true;
    includes.routes = true;
    GuiLogCapture log;
    messages.script({{1, 0}, {1, 0}});
    // Echo is imported, Bravo updated and Gone removed; the text returned is the same as the one
    // shown.
    EXPECT_EQ(importer.run(*scenario, importers, includes), "1 entity imported\n1 entity updated\n1 entity removed");
    EXPECT_EQ(shown("inform"), std::vector<std::string>{"Import|1 entity imported\n1 entity updated\n1 entity removed"});
    EntRep* echo = scenario->findEntity("Echo");
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->type, 14);
    EXPECT_STREQ(echo->className.get(), "StkImport");
    EXPECT_STREQ(echo->stkLink.get(), "stk://Echo");
    EXPECT_DOUBLE_EQ(echo->rec->x(), 10.0);
    EXPECT_DOUBLE_EQ(echo->rec->y(), 20.0);
    // The importer gives degrees and the record keeps radians, so 90 becomes about 1.5708.
    EXPECT_FLOAT_EQ(echo->rec->heading(), static_cast<float>(90 * 0.017453292519943295));
    EXPECT_FLOAT_EQ(echo->rec->speed(), 15.0f);
    std::vector<std::string> attached;
    // Each sensor has a model of its own, placed 50 further down than the one before: 150, 200,
    // 250. The values are looked up in the interface of that model, so sharing one interface would
    // show the last sensor three times.
    for (Base* model : echo->models) {
        auto* behaviour = static_cast<BhvRep*>(model);
        CInterface* set = behaviour->userInterface->find("StkSensor");
        ASSERT_NE(set, nullptr);
        attached.push_back(std::string(behaviour->name) + " " + std::to_string(behaviour->x) + "," +
                           std::to_string(behaviour->y) + " " + set->findItem("name")->valueText() + " " +
                           set->findItem("profile")->valueText());
    }
    EXPECT_EQ(attached, (std::vector<std::string>{"S1 100,150 S1 wide", "S2 100,200 S2 narrow", "S3 100,250 S3 long"}));
    // The script offers Bravo at 99, 99, but just its speed is seen to change, to 30; position and
    // class remain those of the scenario's entity.
    EXPECT_DOUBLE_EQ(bravo->rec->x(), 40.0) << "a known platform keeps its entity's position";
    EXPECT_STREQ(bravo->className.get(), "StkExport");
    EXPECT_FLOAT_EQ(bravo->rec->speed(), 30.0f);
    EXPECT_EQ(scenario->findEntity("Gone"), nullptr);
    EXPECT_NE(scenario->findEntity("Kept"), nullptr);
    EXPECT_EQ(scenario->findEntity("Nobody"), nullptr);
    // The routes were asked for, and the log names the platform whose route was left out.
    EXPECT_NE(log.text().find("STK: the route of Echo is not imported\n"), std::string::npos);

    // Without the sensor model the sensors are not attached, and the platform says which.
    models.objects.clear();
    script("platform Foxtrot 1 0 0 0 0 0 0\nsensor S9 wide\n");
    messages.messages.clear();
    // Echo is of class StkImport and no longer offered, so it is the one removed. Bravo is not
    // offered either, but counts neither as updated nor as removed.
    EXPECT_EQ(importer.run(*scenario, importers, includes), "1 entity imported\n0 entity updated\n1 entity removed");
    EXPECT_EQ(shown("inform")[0], "Import|Cannot find Sensor Model:\nS9");
    EXPECT_EQ(scenario->findEntity("Foxtrot")->models.nbElem(), 0);
    EXPECT_EQ(scenario->findEntity("Echo"), nullptr) << "the earlier import's entity is gone";
    EXPECT_NE(scenario->findEntity("Bravo"), nullptr) << "the known one is of StkExport now";
}

// Texts of the records are read up to their field's end when the plug-in left no terminator.
TEST(StkRecordsTest, TextsWithoutTheirTerminatorAreCutAtTheFieldsEnd)
{
    // Three records side by side with not a single zero byte, so a reader that looked for a
    // terminator would run on from one field into the next.
    std::vector<unsigned char> bytes(BRX_STK_PTF_SIZE + BRX_STK_CALL_SIZE + BRX_STK_IMPORT_SIZE, 'x');
    const StkPtfData platform(StkBlock(bytes.data(), BRX_STK_PTF_SIZE));
    const StkCallBlock call(StkBlock(bytes.data() + BRX_STK_PTF_SIZE, BRX_STK_CALL_SIZE));
    const StkImportOptions options(StkBlock(bytes.data() + BRX_STK_PTF_SIZE + BRX_STK_CALL_SIZE, BRX_STK_IMPORT_SIZE));
    // Views the same bytes as the platform record, which does no harm as the records are only read
    // here.
    const StkDevice device(StkBlock(bytes.data(), BRX_STK_DEVICE_SIZE));
    // Each text must stop at its own length although the bytes after it are also x, so the length
    // comes from the field and not from the data.
    const std::pair<std::string, std::size_t> texts[] = {
        {platform.name(), 79}, {platform.link(), 255}, {call.message(), 383},
        {options.message(), 127}, {options.scenario(), 83}, {device.profile(), 255},
    };
    for (const auto& [text, length] : texts)
        EXPECT_EQ(text, std::string(length, 'x'));
    EXPECT_EQ(StkPtfData(StkBlock(bytes.data(), 40)).link(), "") << "a field beyond the block reads empty";
    // A number beyond the 40 bytes given reads as zero, just as a text there reads as empty.
    EXPECT_EQ(StkPtfData(StkBlock(bytes.data(), 40)).speed(), 0.0);
}

} // namespace
