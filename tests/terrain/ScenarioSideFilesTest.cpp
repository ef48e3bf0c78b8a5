/*
 * Saves a database whose scenario has meshes and roads, and checks the side files written for
 * them, S.msh and S.rds, next to Demo.db. Tests compare file bytes before and after a second save,
 * then remove, empty or break a side file and look at what the open reports. A save has to come
 * before any open or change to a file. Scenarios are fetched again after an open, since that fills
 * the database anew.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "terrain/MeshMgr.h"
#include "terrain/RoadMgr.h"

namespace {

// The database "Demo" with the scenario S: a built material mesh, a user mesh, and two roads over
// four points with three strips.
class ScenarioSideFilesTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base fixture prepares the database and its folder, which addScenario and the saves
        // rely on.
        DatabaseTest::SetUp();
        ScnRep* scenario = addScenario("S");
        // The kind decides the list a mesh lands in, materials or users. The corner is set before
        // build and the cell after it, because build lays out the cells. Cell {1, 1} of the two by
        // two grid is read back below as tagNodes[3]: 1 * 2 + 1.
        auto* ground = new MeshRep("Ground", kMaterialMesh);
        ground->upperRight = WCoord(20.0, 20.0, 0.0);
        ground->build(1);
        ground->setCell({1, 1}, kWallCell, 30);
        scenario->meshes.add(ground);
        scenario->meshes.add(new MeshRep("Lookout", kUserMesh));
        RoadMgr& roads = scenario->roads;
        RoadPoint* p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = roads.addPoint(WCoord(100.0 * i, 50.0 * i, 0.0));
        ASSERT_EQ(roads.addRoad("North"), nullptr);
        ASSERT_EQ(roads.addRoad("South"), nullptr);
        // The third point ends "North" and starts "South", so the strips at the four points count
        // 1, 2, 2 and 1.
        roads.findRoad("North")->addStrip(p[0], p[1])->speed = 10.0f;
        roads.findRoad("North")->addStrip(p[1], p[2]);
        roads.findRoad("South")->addStrip(p[2], p[3])->stripType = 4;
    }

    int saveDemo() { return db.save(dbs_.path().c_str(), "Demo"); }
    int openDemo() { return db.open(dbs_.path().c_str(), "Demo"); }
    std::string demo(const std::string& file) const { return dbFile("Demo", file); }
};

TEST_F(ScenarioSideFilesTest, MeshesAndRoadsComeBackAndSaveTheSameBytes)
{
    ASSERT_EQ(saveDemo(), 1);
    // The bytes are kept in memory because the second save writes over the same files.
    const std::string meshes = fileBytes(demo("S.msh"));
    const std::string roads = fileBytes(demo("S.rds"));
    // The first line is the format version and the second the marker of the record.
    EXPECT_EQ(meshes.substr(0, 8), "490\n130\n");
    EXPECT_EQ(roads.substr(0, 8), "490\n128\n");

    ASSERT_EQ(openDemo(), 1);
    EXPECT_EQ(db.saveRefusal(), nullptr);
    // The scenario is taken from the database after the open, so these checks see what was read
    // and not what SetUp built.
    ScnRep* scenario = db.scenarios[0];
    EXPECT_EQ(scenario->meshes.materials.nbElem(), 1);
    EXPECT_EQ(scenario->meshes.users.nbElem(), 1);
    EXPECT_EQ(scenario->meshes.find("Ground")->tagNodes[3].weight, 30);
    EXPECT_EQ(scenario->roads.points.nbElem(), 4);
    EXPECT_EQ(scenario->roads.findRoad("North")->strips.nbElem(), 2);
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_EQ(fileBytes(demo("S.msh")), meshes);
    EXPECT_EQ(fileBytes(demo("S.rds")), roads);
}

TEST_F(ScenarioSideFilesTest, MarkingTheRoadsCountsTheStripsAtEachPoint)
{
    RoadMgr& roads = db.scenarios[0]->roads;
    // A stale 9 shows that marking counts afresh: the result is 2, not 11.
    roads.points[1]->usedBy = 9;
    db.markRoads();
    std::vector<int> counts;
    for (RoadPoint* point : roads.points)
        counts.push_back(point->usedBy);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 2, 1}));
}

TEST_F(ScenarioSideFilesTest, AMissingMeshFileLeavesNoMeshAndSaysNothing)
{
    ASSERT_EQ(saveDemo(), 1);
    std::filesystem::remove(demo("S.msh"));
    GuiLogCapture log;
    ASSERT_EQ(openDemo(), 1);
    // A missing side file stands for an empty one, so the database may still be saved, and the
    // roads are read as usual.
    EXPECT_EQ(db.saveRefusal(), nullptr);
    EXPECT_EQ(db.scenarios[0]->meshes.materials.nbElem() + db.scenarios[0]->meshes.users.nbElem(), 0);
    EXPECT_EQ(db.scenarios[0]->roads.roads.nbElem(), 2);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(log.text().find("S.msh"), std::string::npos) << log.text();
}

// A side file that would hold nothing a missing one does not give back is not made; one that is
// there is emptied, and a network that keeps only its settings keeps its file.
TEST_F(ScenarioSideFilesTest, AScenarioWithNothingInASideFileMakesNoneButEmptiesOneThatWasThere)
{
    ScnRep* empty = addScenario("E");
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_FALSE(std::filesystem::exists(demo("E.msh")));
    EXPECT_FALSE(std::filesystem::exists(demo("E.rds")));

    // The first save made files for S. Leaving them alone after the clear would bring the old
    // meshes and roads back at the next open, so they are rewritten with empty records.
    ScnRep* scenario = db.getScenario("S");
    scenario->meshes.clear();
    scenario->roads.clear();
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_EQ(fileBytes(demo("S.msh")), "490\n130\n0\n0\n0\n");
    EXPECT_EQ(fileBytes(demo("S.rds")).substr(0, 8), "490\n128\n");

    // The default is 150, so without a file this setting would be lost, even though the network
    // has no point or road.
    empty->roads.nodeDistance = 90.0f;
    ASSERT_EQ(saveDemo(), 1);
    ASSERT_TRUE(std::filesystem::exists(demo("E.rds")));
    ASSERT_EQ(openDemo(), 1);
    EXPECT_EQ(db.saveRefusal(), nullptr);
    ASSERT_NE(db.getScenario("E"), nullptr);
    EXPECT_FLOAT_EQ(db.getScenario("E")->roads.nodeDistance, 90.0f);
    EXPECT_EQ(db.getScenario("S")->meshes.find("Ground"), nullptr);
}

TEST_F(ScenarioSideFilesTest, TheRunTimeCopyAppendsBothRecordsWithoutCode)
{
    // A text found nowhere else makes it possible to show that the cost code stays out of the
    // run-time copy, while the database itself has it.
    db.scenarios[0]->roads.costCode.set("n->cost = 7;\n", RoadMgr::defaultCostCode());
    TempDir run;
    ASSERT_EQ(db.saveRT(run.path().c_str(), "Sim"), 1);
    const std::string copy = fileBytes(run.file("Sim.rt"));
    // The mesh record follows the HMI design's last line, which ends on its tab, and the count of
    // the scenario's feature managers (none).
    EXPECT_NE(copy.find("\t0\n130\n1\nGround\n"), std::string::npos);
    EXPECT_NE(copy.find("\n128\n"), std::string::npos);
    EXPECT_EQ(copy.find("n->cost = 7;"), std::string::npos);
}

// A broken side file: the open says where it stopped, and the database is not written back.
TEST_F(ScenarioSideFilesTest, ABrokenSideFileStopsTheReadAndRefusesTheSave)
{
    ASSERT_EQ(saveDemo(), 1);
    const std::string meshes = fileBytes(demo("S.msh"));
    const std::string roads = fileBytes(demo("S.rds"));
    const std::string contents = fileBytes(demo("Demo.db"));
    // Changes the first match only. If the text is absent, the result names it, so a case whose
    // pattern no longer fits the format shows this in the file instead of quietly testing good
    // bytes.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        size_t at = text.find(from);
        return at == std::string::npos ? std::string("<not found: ") + from + ">" : text.replace(at, from.size(), to);
    };
    // Each case breaks one file and names the text the log must hold. The four points have indexes
    // 0 to 3, so a strip end changed from 3 to 4 is the first value out of range. The newer file
    // swaps the first line of four characters, "490" and its line end, for 491.
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"a wrong marker", "S.rds", replaced(roads, "490\n128\n", "490\n44\n"), "cannot read the roads: expected their record"},
        {"cut short", "S.rds", roads.substr(0, roads.size() / 2), "S.rds:"},
        {"a negative count", "S.msh", replaced(meshes, "490\n130\n1\n", "490\n130\n-1\n"),
         "cannot read the number of meshes"},
        {"a grid beyond the file", "S.msh", replaced(meshes, "1\t2\t2\n", "1\t100000\t100000\n"),
         "the grid is larger than the file"},
        {"a strip past the points", "S.rds", replaced(roads, "2\t3\t2\t4\t", "2\t4\t2\t4\t"),
         "a point index lies outside the point list"},
        {"a newer file", "S.msh", "491\n" + meshes.substr(4), "version 491 is newer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are restored first, so the fault of the case before does not carry over.
        writeBytes(demo("S.msh"), meshes);
        writeBytes(demo("S.rds"), roads);
        writeBytes(demo(c.file), c.bytes);
        GuiLogCapture log;
        // The open itself succeeds, as the main file is sound; the trouble shows in saveRefusal
        // and the log.
        EXPECT_EQ(openDemo(), 1);
        EXPECT_NE(db.saveRefusal(), nullptr);
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(demo(c.file) + ":"), std::string::npos) << log.text();
        // The refusal protects the disk: a save now would write the partly read scenario over the
        // file, so both it and the main file must keep their bytes.
        EXPECT_EQ(saveDemo(), 0);
        EXPECT_EQ(fileBytes(demo(c.file)), c.bytes);
        EXPECT_EQ(fileBytes(demo("Demo.db")), contents);
    }
}

} // namespace
