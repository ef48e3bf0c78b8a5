// The engine's reader of the runtime copy, in process: what Database::saveRT writes comes back as
// the engine's scenarios, entities and behaviour ids.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/UniqueId.h"
#include "database/Database.h"
#include "model/behaviour/EntLogkRep.h"
#include "engine/src/RuntimeCopy.h"
#include "launch/GenerationStamp.h"
#include "tests/database/ParamFakes.h"
#include "TestFiles.h"

namespace {

using FakeDefinition = Concrete<BaseObj>;

// Adds a named scenario to the design. The id is set after addScenario, so the number a test
// passes is the one that stands when the design is saved or copied.
ScnRep* addScenario(Database& design, const char* name, int id)
{
    auto* scenario = new ScnRep(&design);
    scenario->setName(name);
    design.addScenario(scenario);
    scenario->id = id;
    return scenario;
}

class RuntimeCopyTest : public ::testing::Test {
protected:
    // design refers to the object database() returns and is not destroyed with the fixture, so
    // what a test added has to be cleared here.
    ~RuntimeCopyTest() override { design.clear(); }

    // Writes the design as it stands at the call and returns the path of the file. Calling it
    // again in one test writes under the same name, so a test that needs the earlier bytes must
    // read them first. The check is an EXPECT because gtest's ASSERT macros need a function
    // returning void.
    std::string saved()
    {
        EXPECT_EQ(design.saveRT(dir_.path().c_str(), "Sim"), 1);
        return dir_.file("Sim.rt");
    }

    Database& design = database();
    TempDir dir_;
    // Reused across the rounds of a test's loop, so the tests also count on a read replacing what
    // the round before left in it.
    brx_engine::Database read_;
};

// Two scenarios show that order, ids and names all survive, and that find by id gives the very
// object held in the list, or null for an id nobody has.
TEST_F(RuntimeCopyTest, ReadsTheScenariosOfARuntimeCopyBack)
{
    addScenario(design, "S", 7);
    addScenario(design, "Second", 9);
    ASSERT_TRUE(brx_engine::readRuntimeCopy(saved().c_str(), read_));

    ASSERT_EQ(read_.scenarios.size(), 2u);
    std::vector<std::pair<int, std::string>> scenarios;
    for (brx_engine::ScnRep* scenario : read_.scenarios)
        scenarios.emplace_back(scenario->id, scenario->name);
    std::vector<std::pair<int, std::string>> expected = {{7, "S"}, {9, "Second"}};
    EXPECT_EQ(scenarios, expected);
    EXPECT_EQ(read_.find(9), read_.scenarios[1]);
    EXPECT_EQ(read_.find(8), nullptr);
    // A flag outside both databases; it has to be down again once reading ends, whether the read
    // succeeded or, as the next test checks, failed.
    EXPECT_FALSE(runtimeCopy);
}

TEST_F(RuntimeCopyTest, AFileThatCannotBeReadWholeLeavesNothing)
{
    addScenario(design, "S", 7);
    std::string whole = fileBytes(saved());
    // Everything before the version line, including the newline that ends the last option. The
    // version case below puts 491 in place of that line and goes on 4 bytes later, the length of
    // "490" and its newline.
    std::string options = whole.substr(0, whole.find("\n490\n") + 1);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"only the options", options},
        {"cut in the scenarios", whole.substr(0, whole.find("\nS\n") + 3)},
        {"a newer version", options + "491\n" + whole.substr(options.size() + 4)},
    };
    for (const auto& [what, bytes] : cases) {
        addScenario(design, "Left", 3);
        // Fills read_ with scenarios before each bad file, so an empty list afterwards shows that
        // the failed read cleared it, not that it was empty all along.
        brx_engine::copyDesign(design, read_);
        writeBytes(dir_.file("Broken.rt"), bytes);
        EXPECT_FALSE(brx_engine::readRuntimeCopy(dir_.file("Broken.rt").c_str(), read_)) << what;
        EXPECT_TRUE(read_.scenarios.empty()) << what;
        EXPECT_FALSE(runtimeCopy) << what;
    }
    EXPECT_FALSE(brx_engine::readRuntimeCopy(dir_.file("Missing.rt").c_str(), read_));
    EXPECT_FALSE(brx_engine::readRuntimeCopy(nullptr, read_));
}

// The HMI's runtime window comes back from the contents; its managers' parts, which close the
// copy after the scenarios' side sections, come back as they stand. A copy whose side sections
// or HMI part cannot be read is still read, its HMI without managers and with the reason.
TEST_F(RuntimeCopyTest, TheHmisWindowAndItsManagersPartsComeBackAfterTheSideSections)
{
    addScenario(design, "S", 7);
    addScenario(design, "Second", 9);
    // Copies only the HmiSettings part of design.hmi. The position and frame size are kept apart
    // in the next line and put back through setFrame.
    const HmiSettings settings = design.hmi;
    const std::vector<int> frame = {design.hmi.x, design.hmi.y, design.hmi.frameWidth, design.hmi.frameHeight};
    std::snprintf(design.hmi.title, sizeof design.hmi.title, "Bridge");
    design.hmi.setFrame(30, 40, 800, 500);
    design.hmi.resizable = 1;
    const std::string whole = fileBytes(saved());
    // The window is restored as soon as the bytes are in hand, since the design is shared with
    // other tests. The cases below work on the saved bytes alone.
    static_cast<HmiSettings&>(design.hmi) = settings;
    design.hmi.setFrame(frame[0], frame[1], frame[2], frame[3]);
    ASSERT_GE(whole.size(), 4u);
    ASSERT_EQ(whole.substr(whole.size() - 4), "0\n0\n") << "the roads' last count, then no manager";
    // Drops the final "0" and newline, the count of managers, so a case can append an HMI part of
    // its own or none. Cutting two more bytes takes the roads' last count away.
    const std::string sides = whole.substr(0, whole.size() - 2);
    struct Case {
        const char* what;
        std::string bytes;
        int managers;
        const char* parts;
        const char* unread;
    };
    // In the two-manager case parts is the text after the count line, byte for byte, tab included;
    // the count itself goes to managers.
    const Case cases[] = {
        {"as saved", whole, 0, "", ""},
        {"two managers", sides + "2\nLamps\n1\nLamp1\n3\t4\nKnobs\n0\n", 2, "Lamps\n1\nLamp1\n3\t4\nKnobs\n0\n", ""},
        {"no HMI part", sides, 0, "", "the runtime copy holds no HMI part"},
        {"cut in the roads", sides.substr(0, sides.size() - 2), 0, "", "the roads of the runtime copy cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(dir_.file("Hmi.rt"), c.bytes);
        // The read succeeds in the damaged cases too: title and frame are expected in every row,
        // and the damage shows only in unread.
        ASSERT_TRUE(brx_engine::readRuntimeCopy(dir_.file("Hmi.rt").c_str(), read_));
        const brx_engine::HmiDef& hmi = read_.hmi;
        EXPECT_EQ(hmi.title, "Bridge");
        EXPECT_EQ(std::vector<int>({hmi.x, hmi.y, hmi.width, hmi.height, hmi.resizable}),
                  std::vector<int>({30, 40, 800, 500, 1}));
        EXPECT_EQ(hmi.managers, c.managers);
        EXPECT_EQ(hmi.parts, c.parts);
        EXPECT_EQ(hmi.unread, c.unread);
    }
}

// Each scenario's feature parts come back as their plug-ins wrote them, found by their size, and
// the side sections and HMI part after them are still read. A broken or cut part stops the
// reading there, with the reason on the scenario and on the HMI; nothing is read past the file.
TEST_F(RuntimeCopyTest, EachScenariosFeaturePartsComeBackByTheirSizes)
{
    addScenario(design, "S", 7);
    addScenario(design, "Second", 9);
    // A fixed stamp gives the saved file a line that can be searched for. The former value is put
    // back right after saving, as the stamp is not the fixture's.
    const int64_t stamp = std::exchange(generationStamp, 1234);
    const std::string whole = fileBytes(saved());
    generationStamp = stamp;
    const std::string line = "generation 1234\n";
    // Offset just past the stamp's line, where the feature parts begin. With no feature managers
    // each scenario takes one "0" line there, so rest starts 4 bytes on, at the side sections.
    const size_t sides = whole.find(line) + line.size();
    ASSERT_EQ(whole.substr(sides, 4), "0\n0\n") << "each scenario's count of feature managers";
    const std::string head = whole.substr(0, sides);
    const std::string rest = whole.substr(sides + 4);
    const std::string lampPart = "1\nLamps\n1\nLamp1\n3\t4\n";
    using Parts = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        std::string bytes;
        Parts first;
        Parts second;
        const char* unread;       // the reason, on the scenario it stopped in and on the HMI
        bool stopsInFirst;
    };
    // Sizes count bytes, newlines included: "points 2" with its newline is 9, and the Paths part
    // is 5 although it starts with an empty line. A size may be padded with blanks. The cut part
    // claims 500 bytes where 11 remain, and nothing of it is kept.
    const Case cases[] = {
        {"as saved", whole, {}, {}, "", false},
        {"parts in both scenarios",
         head + "2\nPoints\n         9\npoints 2\nZones\n         0\n1\nPaths\n5\n\n  a\n" + rest.substr(0, rest.size() - 2) +
             lampPart,
         {{"Points", "points 2\n"}, {"Zones", ""}}, {{"Paths", "\n  a\n"}}, "", false},
        {"a size that is no size", head + "1\nPoints\nnine\npoints 2\n0\n" + rest, {}, {},
         "the size of the features of <Points> is no size", true},
        {"a negative size", head + "0\n1\nPaths\n-3\n" + rest, {}, {},
         "the size of the features of <Paths> is no size", false},
        {"a part cut by the file's end", head + "1\nPoints\n       500\npoints 2\n0\n", {}, {},
         "the runtime copy ends inside the features of <Points>", true},
        {"a name cut by the file's end", head + "1\nPoints", {}, {}, "a feature manager's name is missing or too long",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(dir_.file("Features.rt"), c.bytes);
        ASSERT_TRUE(brx_engine::readRuntimeCopy(dir_.file("Features.rt").c_str(), read_));
        ASSERT_EQ(read_.scenarios.size(), 2u);
        const std::vector<Parts> expected = {c.first, c.second};
        for (size_t i = 0; i < 2; ++i) {
            Parts parts;
            for (const brx_engine::FeaturePart& part : read_.scenarios[i]->featureParts)
                parts.emplace_back(part.manager, part.bytes);
            EXPECT_EQ(parts, expected[i]) << i;
            // The reason belongs to one scenario. For the negative size stopsInFirst is false, so
            // index 0 compares false with true and expects no reason, while index 1 compares false
            // with false and expects it.
            const bool stopped = *c.unread && c.stopsInFirst == (i == 0);
            EXPECT_EQ(read_.scenarios[i]->featuresUnread, stopped ? c.unread : "") << i;
        }
        EXPECT_EQ(read_.hmi.unread, c.unread);
        // The HMI part lies behind the features, so a stopped read leaves it empty. The copy as
        // saved has no managers; the remaining case gives the lamp part without its leading count.
        EXPECT_EQ(read_.hmi.parts, *c.unread || c.bytes == whole ? "" : "Lamps\n1\nLamp1\n3\t4\n");
    }
}

// The objects the reading adds take ids of the copy's own, in the simulation (no id file) as
// beside a workstation's id file, which keeps its number.
TEST_F(RuntimeCopyTest, ReadingTakesNoIdOfTheIdFile)
{
    addScenario(design, "S", 7);
    // Saved before the loop, so that only the reading runs under each id setting.
    const std::string copy = saved();
    for (const bool withIdFile : {false, true}) {
        SCOPED_TRACE(withIdFile ? "an id file" : "no id file");
        clearIdFile();
        if (withIdFile) {
            setIdFile(dir_.path().c_str());
            writeLastId(40);
        }
        // The reading must also print nothing, with or without an id file.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(brx_engine::readRuntimeCopy(copy.c_str(), read_));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(getIdMode(), 0);
        if (withIdFile)
            EXPECT_EQ(readLastId(), 40);
    }
    // The id file setting is not part of the fixture, so it must not be left pointing into this
    // test's folder.
    clearIdFile();
}

// Scenario records do not carry their entities yet; what the reader keeps of an entity is
// shown on a database made in memory.
TEST_F(RuntimeCopyTest, EntitiesKeepTheirPlaceMotionClassAndBehaviours)
{
    ScnRep* scenario = addScenario(design, "S", 7);
    auto* entity = new EntRep(scenario, 14);
    entity->setName("E");
    entity->className.set("Truck");
    entity->id = 21;
    entity->rec->setX(100);
    entity->rec->setY(200);
    entity->rec->setZ(5);
    entity->rec->setSpeed(10);
    entity->rec->setHeading(1.5f);
    scenario->entities.addElem(entity, MULTIPLE);
    FakeDefinition logic(15, "L");
    logic.id = 31;
    FakeDefinition knowledge(16, "K");
    knowledge.id = 41;
    auto* attachedLogic = new EntLogkRep(entity);
    attachedLogic->definition = &logic;
    entity->logics.addElem(attachedLogic, MULTIPLE);
    auto* attachedKnowledge = new EntKnowRep(entity);
    attachedKnowledge->definition = &knowledge;
    entity->knowledge.addElem(attachedKnowledge, MULTIPLE);
    // An attachment without a definition has no id to keep: the list read back is {31}, with no
    // placeholder for this one.
    entity->logics.addElem(new EntLogkRep(entity), MULTIPLE);  // no definition

    brx_engine::copyDesign(design, read_);
    ASSERT_EQ(read_.scenarios.size(), 1u);
    brx_engine::EntRep* read = read_.scenarios[0]->find("E");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read_.scenarios[0]->find(21), read);
    EXPECT_EQ(read->id, 21);
    EXPECT_STREQ(read->className, "Truck");
    EXPECT_DOUBLE_EQ(read->pos.x, 100);
    EXPECT_DOUBLE_EQ(read->pos.y, 200);
    EXPECT_DOUBLE_EQ(read->pos.z, 5);
    EXPECT_FLOAT_EQ(read->speed, 10);
    EXPECT_FLOAT_EQ(read->heading, 1.5f);
    EXPECT_EQ(read->logics, std::vector<int>{31});
    EXPECT_EQ(read->knowledges, std::vector<int>{41});
    EXPECT_EQ(read->rt, nullptr);
}

// The catalog entries come back apart from the entities, from a scenario's own catalog as from
// the database's single one, with the workstation's last id.
TEST_F(RuntimeCopyTest, TheCatalogEntriesComeBackApartFromTheEntities)
{
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "the database's catalog" : "the scenario's own catalog");
        design.clear();
        // Must be set before the scenario is added: the scenario's catalog pointer is then the
        // database's catalog or its own, which the ASSERT below confirms for both rounds.
        design.singleCatalog = single;
        ScnRep* scenario = addScenario(design, "S", 7);
        auto* entry = new EntRep(scenario, 63);
        entry->setName("Tank");
        entry->className.set("Truck");
        entry->id = 31;
        entry->rec->setSpeed(10);
        (single ? design.catalog : *scenario->catalog).addElem(entry, MULTIPLE);
        ASSERT_EQ(scenario->catalog == &design.catalog, single);

        std::string copy;
        {
            // The counter serves only while saving, and the reading happens after the scope ends,
            // so the id checked below has to come from the file. It is compared with at least 40
            // because saving may take further ids from the counter.
            int lastId = 40;
            IdCounterScope ids(&lastId);
            copy = saved();
        }
        ASSERT_TRUE(brx_engine::readRuntimeCopy(copy.c_str(), read_));
        ASSERT_EQ(read_.scenarios.size(), 1u);
        const brx_engine::ScnRep& read = *read_.scenarios[0];
        EXPECT_TRUE(read.members.empty());
        const brx_engine::EntRep* tank = read.findCatalog("Tank");
        ASSERT_NE(tank, nullptr);
        EXPECT_EQ(read.catalog.size(), 1u);
        EXPECT_EQ(tank->id, 31);
        EXPECT_STREQ(tank->className, "Truck");
        EXPECT_FLOAT_EQ(tank->speed, 10);
        EXPECT_EQ(read.findCatalog("Jeep"), nullptr);
        EXPECT_GE(read_.lastId, 40);
    }
    // The last round leaves the flag set on the shared design, so it is put back by hand.
    design.singleCatalog = 0;
}

// The scenario's player comes back apart from the entities, with the behaviours attached to it.
TEST_F(RuntimeCopyTest, ThePlayerKeepsItsNameAndBehavioursApartFromTheEntities)
{
    ScnRep* scenario = addScenario(design, "S", 7);
    scenario->player.id = 60;
    FakeDefinition logic(15, "L");
    logic.id = 31;
    auto* attachedLogic = new EntLogkRep(&scenario->player);
    attachedLogic->definition = &logic;
    // The attachment has a name of its own: the behaviour read back is called L1 and refers to the
    // definition by its id, 31.
    attachedLogic->setName("L1");
    scenario->player.logics.addElem(attachedLogic, MULTIPLE);

    brx_engine::copyDesign(design, read_);
    ASSERT_EQ(read_.scenarios.size(), 1u);
    const brx_engine::ScnRep& read = *read_.scenarios[0];
    EXPECT_TRUE(read.members.empty());
    // The player can be reached only through the player member; searching the scenario by its name
    // finds nothing.
    EXPECT_EQ(read.find("ScnPlayer"), nullptr);
    EXPECT_STREQ(read.player.name, "ScnPlayer");
    EXPECT_EQ(read.player.id, 60);
    EXPECT_EQ(read.player.logics, std::vector<int>{31});
    ASSERT_EQ(read.player.behaviours.size(), 1u);
    EXPECT_EQ(read.player.behaviours[0].name, "L1");
    EXPECT_EQ(read.player.behaviours[0].definition, 31);
}

} // namespace
