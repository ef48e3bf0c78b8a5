// The winds of a scenario: building the cells, the records and files, the map geometry and the
// generated creation branches, on a flat terrain where a map pixel is a metre.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "database/CurrentObjects.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"
#include "ScenarioFixture.h"
#include "tests/database/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// What an object's save writes.
template <class Object>
std::string recordOf(Object& object)
{
    FILE* file = std::tmpfile();
    object.save(file);
    // The bytes are copied out first, because closing a temporary file deletes it.
    std::string bytes = streamBytes(file);
    std::fclose(file);
    return bytes;
}

// The text read back into a fresh manager at a version; its answer in loaded.
int loadInto(WindMgr& winds, const std::string& text, int version)
{
    FILE* file = std::tmpfile();
    std::fputs(text.c_str(), file);
    // Between writing and reading the stream has to be repositioned, here to the first byte.
    std::rewind(file);
    const int loaded = winds.load(file, version);
    std::fclose(file);
    return loaded;
}

// The text without its last n lines.
std::string withoutLastLines(std::string text, int n)
{
    // The search starts at size - 2 to skip the newline that ends the text. For "a\nb\n" it finds
    // index 1 and erases from 2, leaving "a\n". With a single line left rfind() gives npos, npos +
    // 1 is 0, and the text becomes empty.
    for (int i = 0; i < n; ++i)
        text.erase(text.rfind('\n', text.size() - 2) + 1);
    return text;
}

class WindTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        scenario = addScenario("S");
        // With no offsets and a scale and zoom of 1, the world point (1000, 1000) is also pixel
        // (1000, 1000), y growing the same way. The hit tests below rely on this when they pass
        // world numbers as pixels.
        TerrainRep& map = *scenario->terrain;
        map.centre = WCoord(0.0, 0.0, 0.0);
        map.scale = 1.0f;
        map.zoom = 1.0f;
        map.centreX = map.centreY = 0.0f;
        map.scrollX = map.scrollY = map.shiftX = map.shiftY = 0.0f;
        map.verticalAspect = 1.0f;
        map.verticalScale = 1.0f;
        currentScenario = scenario;
    }
    void TearDown() override
    {
        // These two live outside the fixture, so they are reset before the scenario and its winds
        // go away; the next test would otherwise start with a stale wind or tool.
        currentWind = nullptr;
        workspace.currentTool = 0;
        ScenarioTest::TearDown();
    }

    WindMgr& winds() { return scenario->winds; }
    // A built area of 10 x 10 cells of 1000 m with its origin cell at (500, 500).
    WindArea* area10()
    {
        // The origin is the middle of the first cell, not a corner: a 1000 m cell around (500,
        // 500) starts at 0, so the whole area runs from 0 to 10000. After add() the manager's list
        // holds the object, and the tests do not delete it themselves.
        auto* area = new WindArea(WCoord(500.0, 500.0, 0.0), 10000, 10000, &winds());
        EXPECT_EQ(area->build(), WindRep::kBuilt);
        winds().add(area);
        return area;
    }
    WindTube* tubeAt(double x, double y)
    {
        auto* tube = new WindTube(WCoord(x, y, 0.0), &winds());
        // The default height of 1000 m then gives four nodes. The reload test and the broken node
        // count below depend on that number.
        tube->vertSampling = 250.0f;
        EXPECT_EQ(tube->build(), WindRep::kBuilt);
        winds().add(tube);
        return tube;
    }

    ScnRep* scenario = nullptr;
};

TEST_F(WindTest, AnAreaBuildsItsLayersColumnsAndRowsFromItsSampling)
{
    struct Case {
        const char* what;
        int width, height;
        float horzSampling;  // 0: the constructor's
        float top, vertSampling;
        int result;
        size_t layers;
        int columns, rows;
        float topAfter;
        int widthAfter;
    };
    // Result 0 is success, 1 a bad vertical sampling, 2 too many columns or cells or no horizontal
    // sampling, 3 too many rows. The layer count is top / vertSampling rounded, with 2.5 going
    // down to 2, and top is then set to layers times sampling. Limits are checked after such
    // adjustments, so a failed build can still change sizes: 1000 m at 3 m gives 333 columns and a
    // width of 999, before the 1333 rows are refused.
    const Case cases[] = {
        {"a 10 km square", 10000, 10000, 0, 1000, 1000, 0, 1, 10, 10, 1000, 10000},
        {"2.4 samplings", 10000, 10000, 0, 2400, 1000, 0, 2, 10, 10, 2000, 10000},
        {"exactly 2.5 samplings", 10000, 10000, 0, 2500, 1000, 0, 2, 10, 10, 2000, 10000},
        {"2.6 samplings", 10000, 10000, 0, 2600, 1000, 0, 3, 10, 10, 3000, 10000},
        {"vertical sampling 0", 10000, 10000, 0, 1000, 0, 1, 0, 0, 0, 1000, 10000},
        {"more than 1000 columns", 2000, 10, 1, 2400, 1000, 2, 0, 0, 0, 2000, 2000},
        {"more than 1000 rows", 1000, 4000, 3, 2400, 1000, 3, 0, 0, 0, 2000, 999},
        {"horizontal sampling 0", 0, 0, 0, 1000, 1000, 2, 0, 0, 0, 1000, 0},
        {"no width: no cells", 0, 10000, 0, 1000, 1000, 0, 0, 0, 0, 1000, 0},
        {"more than ten million cells", 1000, 1000, 1, 11000, 1000, 2, 0, 0, 0, 11000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindArea area(WCoord(500.0, 500.0, 0.0), c.width, c.height, &winds());
        // In the rows with 0 the constructor's sampling stays, which it derives from the size:
        // 10000 gives 1000, and an area of 0 by 0 gives 0.
        if (c.horzSampling > 0)
            area.horzSampling = c.horzSampling;
        area.top = c.top;
        area.vertSampling = c.vertSampling;
        EXPECT_EQ(area.build(), c.result);
        EXPECT_EQ(area.layers.size(), c.layers);
        EXPECT_EQ(area.columns(), c.columns);
        EXPECT_EQ(area.rows(), c.rows);
        EXPECT_FLOAT_EQ(area.top, c.topAfter);
        EXPECT_EQ(area.width, c.widthAfter);
    }
}

TEST_F(WindTest, BuiltCellsLieInTheMiddleOfTheirLayerWithTheAreasValues)
{
    WindArea area(WCoord(500.0, 500.0, 0.0), 10000, 10000, &winds());
    EXPECT_FLOAT_EQ(area.horzSampling, 1000.0f);
    area.force = 3.0f;
    area.orientation = 1.0f;
    ASSERT_EQ(area.build(), WindRep::kBuilt);
    ASSERT_EQ(area.cellCount(), 100);
    // Row 9, column 9 lies nine samplings from the origin cell: 500 + 9 * 1000 = 9500.
    const WindNode& last = area.layers[0].at(9, 9);
    EXPECT_DOUBLE_EQ(last.position.x, 9500.0);
    EXPECT_DOUBLE_EQ(last.position.y, 9500.0);
    for (const WindNode& cell : area.layers[0].cells) {
        EXPECT_DOUBLE_EQ(cell.position.z, 500.0);
        EXPECT_FLOAT_EQ(cell.cellSize, 1000.0f);
        EXPECT_FLOAT_EQ(cell.force, 3.0f);
        EXPECT_FLOAT_EQ(cell.orientation, 1.0f);
        // The default 25 degrees falls by 6 per 1000 m, and the cell's middle is 500 m up: 25 - 3
        // = 22.
        EXPECT_FLOAT_EQ(cell.temperature, 22.0f);
    }
}

TEST_F(WindTest, ATubeGetsANodeAtTheBottomOfEachLevel)
{
    WindTube tube(WCoord(100.0, 200.0, 0.0), &winds());
    tube.vertSampling = 250.0f;
    tube.pressure = 95000.0f;
    tube.temperature = 15.0f;
    ASSERT_EQ(tube.build(), WindRep::kBuilt);
    ASSERT_EQ(tube.nodes.size(), 4u);
    // 1000 m at 250 m gives four levels, with nodes at their lower ends. So node 0 has the tube's
    // own pressure and temperature unchanged, unlike an area's cell, which is already half a layer
    // up.
    const double altitudes[] = {0, 250, 500, 750};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(tube.nodes[i].position.z, altitudes[i]);
        EXPECT_DOUBLE_EQ(tube.nodes[i].position.x, 100.0);
        EXPECT_FLOAT_EQ(tube.nodes[i].cellSize, 500.0f);
    }
    EXPECT_EQ(tube.nodes[0].pressure, 95000.0f);
    EXPECT_EQ(tube.nodes[0].temperature, 15.0f);
    EXPECT_LT(tube.nodes[3].pressure, tube.nodes[0].pressure);

    // Building again replaces the nodes: two remain, at 0 and 1000 m, not six.
    tube.top = 2000.0f;
    tube.vertSampling = 1000.0f;
    ASSERT_EQ(tube.build(), WindRep::kBuilt);
    ASSERT_EQ(tube.nodes.size(), 2u);
    EXPECT_FLOAT_EQ(tube.nodes[1].temperature, 9.0f) << "6 degrees colder 1000 m higher";
}

TEST_F(WindTest, DeletingCellsClosesTheWindowThatHoldsThem)
{
    struct Case {
        const char* what;
        std::function<void(WindRep&)> act;
    };
    // A window may point at a cell, so whatever deletes cells has to unregister it first.
    // Rebuilding belongs here as well, since it makes new cells in place of the old.
    const Case cases[] = {
        {"build", [](WindRep& wind) { wind.build(); }},
        {"clear", [](WindRep& wind) { wind.clear(); }},
        {"remove", [this](WindRep& wind) { winds().remove(&wind); }},
    };
    struct CellWindow : Form {
        void closeForm() override {}
    };
    for (const Case& c : cases)
        for (bool isTube : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (isTube ? " tube" : " area"));
            CellWindow window;
            WindRep* wind = isTube ? static_cast<WindRep*>(tubeAt(0, 0)) : area10();
            wind->setWin(&window);
            // Emptied after the wind is built and linked, so what is counted comes from the action
            // alone.
            mainWindow.unregistered.clear();
            c.act(*wind);
            ASSERT_EQ(mainWindow.unregistered.size(), 1u);
            EXPECT_EQ(mainWindow.unregistered[0], &window);
        }
}

TEST_F(WindTest, CreatingCellsKeepsTheDescription)
{
    WindArea* area = area10();
    area->desc.set("Sea breeze", nullptr);
    ASSERT_EQ(area->build(), WindRep::kBuilt);
    EXPECT_STREQ(area->desc.text, "Sea breeze");
}

// ---------------------------------------------------------------------------------------
// Records and files

TEST_F(WindTest, TheWindFileHoldsTheVersionAndReopensToTheSameBytes)
{
    WindArea* area = area10();
    // One cell that differs from the rest shows that row and column keep their places through the
    // file.
    area->layers[0].at(2, 3).force = 7.5f;
    WindTube* tube = tubeAt(300, 400);
    tube->force = 4.0f;
    const std::string dir = dbs_.path();
    fs::create_directories(dbFile("Demo", ""));
    winds().saveFile("S", dir.c_str(), "Demo");
    const std::string saved = fileBytes(dbFile("Demo", "S.wnd"));
    // rfind() with position 0 tests the start only: the version line, then the number of areas.
    ASSERT_EQ(saved.rfind("490\n1\n", 0), 0u) << saved.substr(0, 40);

    ScnRep* other = addScenario("T");
    ASSERT_EQ(other->winds.loadFile("S", dir.c_str(), "Demo"), 1);
    ASSERT_EQ(other->winds.areas.nbElem(), 1);
    ASSERT_EQ(other->winds.tubes.nbElem(), 1);
    EXPECT_FLOAT_EQ(other->winds.areas[0]->layers[0].at(2, 3).force, 7.5f);
    other->winds.saveFile("T", dir.c_str(), "Demo");
    EXPECT_EQ(fileBytes(dbFile("Demo", "T.wnd")), saved);
}

// An area's code with CR, LF or CR LF line ends, as a file may hold it or as it is typed: its
// lines stay lines through a save and a reopen, and the next save changes nothing.
TEST_F(WindTest, TheCodeKeepsItsLinesWhateverTheirEnds)
{
    WindArea* area = area10();
    for (const std::string eol : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(eol == "\r" ? "CR" : eol == "\n" ? "LF" : "CR LF");
        const std::string typed = "gust();" + eol + "calm();" + eol;
        // set() is the path for typed text; assigning text directly puts the line ends in
        // unconverted, as a file could bring them. Both have to end up with plain LF.
        for (bool asTyped : {false, true}) {
            area->codeSection.clear();
            if (asTyped)
                area->codeSection.set(typed.c_str(), nullptr);
            else
                area->codeSection.text = strAlloc(typed.c_str());
            const std::string first = recordOf(*area);
            WindArea back(WCoord(0.0, 0.0, 0.0), 1000, 1000, &winds());
            FILE* file = std::tmpfile();
            std::fputs(first.c_str(), file);
            std::rewind(file);
            ASSERT_EQ(back.load(file, kFormatVersion), 1);
            std::fclose(file);
            ASSERT_NE(back.codeSection.text, nullptr);
            EXPECT_STREQ(back.codeSection.text, "gust();\ncalm();\n");
            const std::string second = recordOf(back);
            WindArea again(WCoord(0.0, 0.0, 0.0), 1000, 1000, &winds());
            file = std::tmpfile();
            std::fputs(second.c_str(), file);
            std::rewind(file);
            ASSERT_EQ(again.load(file, kFormatVersion), 1);
            std::fclose(file);
            EXPECT_STREQ(again.codeSection.text, back.codeSection.text);
            // The second record is compared with the third, not with the first: one save may still
            // change the line ends, but after a reopen the bytes have to be stable.
            EXPECT_EQ(recordOf(again), second);
        }
    }
}

TEST_F(WindTest, AScenarioWithoutWindsMakesNoFileButEmptiesOneThatWasThere)
{
    const std::string dir = dbs_.path();
    fs::create_directories(dbFile("Demo", ""));
    const std::string path = dbFile("Demo", "S.wnd");
    winds().saveFile("S", dir.c_str(), "Demo");
    EXPECT_FALSE(fs::exists(path));
    area10();
    winds().saveFile("S", dir.c_str(), "Demo");
    winds().clear();
    // The file exists now, so it is rewritten with a version and two zero counts. Leaving it alone
    // would bring the cleared area back at the next load.
    winds().saveFile("S", dir.c_str(), "Demo");
    EXPECT_EQ(fileBytes(path), "490\n0\n0\n");
}

TEST_F(WindTest, TheRuntimeCopyHoldsTheWindsBetweenTheMeshesAndTheRoads)
{
    area10();
    tubeAt(300, 400);
    // The manager's own record has no version line, so it is added here by hand in front of the
    // winds.
    const std::string expected = recordOf(scenario->meshes) + "490\n" + recordOf(winds()) + recordOf(scenario->roads);
    ASSERT_EQ(db.saveRT(dbs_.path().c_str(), "Sim"), 1);
    EXPECT_NE(fileBytes(dbs_.file("Sim.rt")).find(expected), std::string::npos);
}

TEST_F(WindTest, AReadOnlyWindFileStaysWholeAndTheSaveSaysSo)
{
    area10();
    const std::string dir = dbs_.path();
    fs::create_directories(dbFile("Demo", ""));
    const std::string path = dbFile("Demo", "S.wnd");
    writeBytes(path, "490\n0\n0\n");
    chmod(path.c_str(), 0444);
    winds().saveFile("S", dir.c_str(), "Demo");
    EXPECT_EQ(fileBytes(path), "490\n0\n0\n");
    ASSERT_NE(db.info, nullptr);
    // The message starts on a new line because db.info is one text that can hold several notes.
    EXPECT_NE(std::string(db.info).find("\nWinds <S> is read-only!"), std::string::npos);
}

TEST_F(WindTest, AnAppendThatCannotBeMadeFails)
{
    area10();
    // A directory with the file's name makes opening it for appending fail.
    fs::create_directories(dbs_.file("Sim.rt"));
    EXPECT_FALSE(winds().saveRT(dbs_.path().c_str(), "Sim"));
}

TEST_F(WindTest, AReloadedTubeHasLostItsLockAndDescription)
{
    WindTube* tube = tubeAt(0, 0);
    // Neither the lock nor the description is part of a tube's record, while its nodes are.
    tube->locked = 1;
    tube->desc.set("Thermal column", nullptr);
    WindMgr copy;
    ASSERT_EQ(loadInto(copy, recordOf(winds()), kFormatVersion), 1);
    ASSERT_EQ(copy.tubes.nbElem(), 1);
    EXPECT_EQ(copy.tubes[0]->locked, 0);
    EXPECT_EQ(copy.tubes[0]->desc.text, nullptr);
    EXPECT_EQ(copy.tubes[0]->nodes.size(), 4u);
}

TEST_F(WindTest, OlderRecordsReadWhatTheirVersionHolds)
{
    WindArea* area = area10();
    // These values differ from the defaults of 0, 0, 25 and 101325, so a reader that falls back to
    // a default can be told from one that reads the record.
    area->force = 9.0f;
    area->orientation = 2.0f;
    area->temperature = 10.0f;
    area->pressure = 90000.0f;
    for (WindNode& cell : area->layers[0].cells) {
        cell.temperature = 5.0f;
        cell.pressure = 80000.0f;
    }
    const std::string areas = "1\n" + recordOf(*area);
    // An area's record ends with the line of its own force, orientation, temperature and pressure,
    // which versions before 302 do not have. The cells keep theirs.
    const std::string noValues = withoutLastLines(areas, 1);
    std::string oldCells = noValues;
    // The position is not advanced after an erase, because the following text has moved up to it.
    // The loop ends when no cell has its temperature and pressure line any more.
    for (size_t at = 0; (at = oldCells.find("5.000000\t80000.000000\n", at)) != std::string::npos;)
        oldCells.erase(at, std::strlen("5.000000\t80000.000000\n"));

    // This tube serves only to get the bytes of an empty code block, which the later tube records
    // end with.
    WindTube oldTube(WCoord(), nullptr);
    FILE* block = std::tmpfile();
    oldTube.codeSection.save(block);
    const std::string code = streamBytes(block);
    std::fclose(block);
    const std::string cell = "1.000000\t2.000000\t3.000000\n0\t24\t78\n0.000000\n1000.000000\t0.000000\t0.000000\n";
    // An old tube record is its name, a line of two numbers, the former cell and then base and
    // top. The cell has no temperature line before 254, and the flags with the code follow from
    // 255 on.
    auto tubeHead = [](const std::string& dropped) { return "Tube_4\n9\t117\n" + dropped + "100.000000\t900.000000\n"; };
    const std::string flags = "1\t1\t0\n" + code;

    struct Case {
        const char* what;
        std::string text;
        int version;
        std::function<void(WindMgr&)> check;
    };
    const Case cases[] = {
        {"an area before 302 has the default values", noValues + "0\n", 301,
         [](WindMgr& w) {
             const WindArea& a = *w.areas[0];
             EXPECT_EQ(a.force, 0.0f);
             EXPECT_EQ(a.orientation, 0.0f);
             EXPECT_EQ(a.temperature, 25.0f);
             EXPECT_EQ(a.pressure, 101325.0f);
             EXPECT_EQ(a.layers[0].cells[0].temperature, 5.0f);
         }},
        {"a cell before 254 keeps 25 and 101325", oldCells + "0\n", 253,
         [](WindMgr& w) {
             ASSERT_EQ(w.areas[0]->cellCount(), 100);
             for (const WindNode& c : w.areas[0]->layers[0].cells) {
                 EXPECT_EQ(c.temperature, 25.0f);
                 EXPECT_EQ(c.pressure, 101325.0f);
             }
         }},
        {"a tube before 255 reads its altitudes only", "0\n1\n" + tubeHead(cell), 253,
         [](WindMgr& w) {
             const WindTube& t = *w.tubes[0];
             EXPECT_STREQ(t.name, "Tube_4");
             EXPECT_EQ(t.base, 100.0f);
             EXPECT_EQ(t.top, 900.0f);
             EXPECT_EQ(t.hideInMap, 0);
             EXPECT_TRUE(t.nodes.empty());
         }},
        {"a tube before 453 drops its cell and reads its flags", "0\n1\n" + tubeHead(cell + "20.000000\t90000.000000\n") + flags, 452,
         [](WindMgr& w) {
             const WindTube& t = *w.tubes[0];
             EXPECT_EQ(t.hideInMap, 1);
             EXPECT_EQ(t.hideAtRuntime, 1);
             EXPECT_EQ(t.seeGrid, 0);
             EXPECT_EQ(t.radius, 500.0f);
             // The dropped cell's text starts with 1.000000, so an x of 0 shows that its position
             // was read past and not taken over.
             EXPECT_DOUBLE_EQ(t.position.x, 0.0);
             EXPECT_TRUE(t.nodes.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindMgr loaded(scenario);
        ASSERT_EQ(loadInto(loaded, c.text, c.version), 1);
        ASSERT_EQ(loaded.areas.nbElem() + loaded.tubes.nbElem(), 1);
        c.check(loaded);
    }
}

TEST_F(WindTest, BrokenRecordsStopTheReadAndSayWhere)
{
    WindArea* area = area10();
    const std::string record = recordOf(*area);
    // Layers, columns and rows, as the record writes them. Replacing this one line breaks the
    // counts and leaves the cells behind it whole.
    const std::string counts = "1\t10\t10\n";
    const size_t at = record.find(counts);
    ASSERT_NE(at, std::string::npos);
    auto withCounts = [&](const char* text) {
        return "1\n" + std::string(record).replace(at, counts.size(), text) + "0\n";
    };
    std::string tube = recordOf(*tubeAt(0, 0));
    const size_t nodeCount = tube.find("\n4\n");
    ASSERT_NE(nodeCount, std::string::npos);
    // One more than the 1000 nodes a tube may have, with just four in the text.
    tube.replace(nodeCount, 3, "\n1001\n");
    struct Case {
        const char* what;
        std::string text;
    };
    // The counts are checked in more than one way. 1000 x 1000 x 10 is exactly ten million cells,
    // within the limits a build accepts, so there the missing data has to stop the read. The last
    // row ends after the area count.
    const Case cases[] = {
        {"more than 1000 layers", withCounts("1001\t1\t1\n")},
        {"more than 1000 columns", withCounts("1\t1001\t1\n")},
        {"more cells than the file holds", withCounts("1000\t1000\t10\n")},
        {"a negative row count", withCounts("1\t10\t-10\n")},
        {"a cut cell", "1\n" + record.substr(0, record.size() / 2)},
        {"more than 1000 nodes", "0\n1\n" + tube},
        {"no tube count", "0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FILE* log = std::tmpfile();
        guiLog = log;
        WindMgr loaded(scenario);
        EXPECT_EQ(loadInto(loaded, c.text, kFormatVersion), 0);
        guiLogFlush();
        EXPECT_NE(streamBytes(log).find("cannot read"), std::string::npos);
        // Reset before the stream is closed, so that no later message is written to a closed file.
        guiLog = nullptr;
        std::fclose(log);
    }
}

TEST_F(WindTest, ANewerWindFileIsRefusedAndAMissingOneChangesNothing)
{
    area10();
    const std::string dir = dbs_.path();
    // A scenario without winds may have no file, so a missing one counts as success and leaves the
    // current winds alone.
    EXPECT_EQ(winds().loadFile("S", dir.c_str(), "Demo"), 1);
    EXPECT_EQ(winds().areas.nbElem(), 1) << "a missing file";
    fs::create_directories(dbFile("Demo", ""));
    writeBytes(dbFile("Demo", "S.wnd"), "491\n0\n0\n");
    EXPECT_EQ(winds().loadFile("S", dir.c_str(), "Demo"), 0);
}

TEST_F(WindTest, LoadedObjectsWithATakenNameGetTheirDefaultName)
{
    WindArea* area = area10();
    // Both records carry the name Area_1. The first keeps it, the second finds it taken and
    // becomes Area_2.
    const std::string text = "2\n" + recordOf(*area) + recordOf(*area) + "0\n";
    WindMgr loaded(scenario);
    ASSERT_EQ(loadInto(loaded, text, kFormatVersion), 1);
    ASSERT_EQ(loaded.areas.nbElem(), 2);
    EXPECT_STREQ(loaded.areas[0]->name, "Area_1");
    EXPECT_STREQ(loaded.areas[1]->name, "Area_2");
    EXPECT_EQ(winds().add(area), 0) << "already in the list";
}

TEST_F(WindTest, ACopyOfTheWindsIsDeep)
{
    WindArea* area = area10();
    tubeAt(0, 0);
    winds().selectionLock = 1;
    WindMgr copy;
    winds().copyTo(copy);
    ASSERT_EQ(copy.areas.nbElem(), 1);
    ASSERT_EQ(copy.tubes.nbElem(), 1);
    EXPECT_EQ(copy.selectionLock, 1);
    // The copied area has to point at its new manager, not at the source's, and its id is back at
    // -1.
    EXPECT_EQ(copy.areas[0]->windMgr, &copy);
    EXPECT_EQ(copy.areas[0]->id, -1);
    copy.areas[0]->layers[0].at(0, 0).force = 12.0f;
    copy.tubes[0]->nodes[0].force = 12.0f;
    EXPECT_EQ(area->layers[0].at(0, 0).force, 0.0f);
    EXPECT_EQ(winds().tubes[0]->nodes[0].force, 0.0f);
}

// ---------------------------------------------------------------------------------------
// On the map

TEST_F(WindTest, ArrowsGrowWithTheForceAndPointAlongTheOrientation)
{
    struct Case {
        bool isTube;
        float orientation;
        float dx, dy;
    };
    // Orientation 0 points along +y and a quarter turn along +x. For a force of 2.5 the arrow is 2
    // pixels long in this area and 10 in the tube.
    const Case cases[] = {
        {false, 0.0f, 0, 2}, {false, static_cast<float>(M_PI / 2), 2, 0},
        {true, 0.0f, 0, 10}, {true, static_cast<float>(M_PI / 2), 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.isTube ? "tube " : "area ") + std::to_string(c.orientation));
        WindRep* wind = c.isTube ? static_cast<WindRep*>(tubeAt(2000, 3000)) : area10();
        wind->force = 2.5f;
        wind->orientation = c.orientation;
        // The force and orientation were set after the first build, so a second one is needed to
        // bring them into the cells.
        ASSERT_EQ(wind->build(), WindRep::kBuilt);
        const WindNode& cell = c.isTube ? static_cast<WindTube*>(wind)->nodes[0] : static_cast<WindArea*>(wind)->layers[0].cells[0];
        EXPECT_NEAR(cell.arrow[0] - cell.screen[0], c.dx, 1e-4);
        EXPECT_NEAR(cell.arrow[1] - cell.screen[1], c.dy, 1e-4);
        winds().remove(wind);
    }
}

TEST_F(WindTest, ATubeIsHitWithinFiftyPixels)
{
    WindTube* tube = tubeAt(1000, 1000);
    EXPECT_EQ(tube->pointedBy(1050, 1000), tube);
    EXPECT_EQ(tube->pointedBy(1000, 950), tube);
    // The limit of 50 pixels still counts as a hit, 51 does not.
    EXPECT_EQ(tube->pointedBy(1051, 1000), nullptr);
    EXPECT_EQ(tube->selectInRect(900, 900, 1100, 1100), 1);
    EXPECT_EQ(tube->selectInRect(1000, 900, 1100, 1100), 0) << "on the edge";
}

TEST_F(WindTest, AnAreasFrameIsHitOnlyNearItsHandles)
{
    WindArea* area = area10();
    // Handles are numbered from 1 at (0, 0) around the frame, and 0 means the inside. The reach is
    // 10 pixels on each axis, not a circle: (-10, 5010) hits handle 8 at (0, 5000), though it is
    // some 14 pixels away, and (0, 5011) misses. On the frame between handles nothing is hit.
    struct Case {
        int x, y;
        bool hit;
        int handle;
    };
    // The frame runs from (0, 0) to (10000, 10000).
    const Case cases[] = {
        {0, 0, true, 1},        {5000, 0, true, 2},    {10000, 0, true, 3},   {10000, 5000, true, 4},
        {10000, 10000, true, 5}, {5000, 10000, true, 6}, {0, 10000, true, 7},   {0, 5000, true, 8},
        {-10, 5010, true, 8},   {0, 5011, false, 0},   {0, 2000, false, 0},   {2000, 10000, false, 0},
        {2000, 2000, true, 0},  {10011, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(area->pointedBy(c.x, c.y) == area, c.hit);
        // The handle is compared on a hit only, as a miss says nothing about it.
        if (c.hit) {
            EXPECT_EQ(area->hitPart, c.handle);
        }
    }
}

TEST_F(WindTest, OfTwoCellsUnderThePointerTheLaterRowIsPicked)
{
    WindArea* area = area10();
    // At 1500 m the cells overlap. Row 0 is centred on y = 500 and reaches 1250, row 1 is centred
    // on 1500 and starts at 750, so y = 1000 lies in both. Column 1 starts at x = 750 and does not
    // hold x = 500.
    for (WindNode& cell : area->layers[0].cells)
        cell.cellSize = 1500.0f;
    EXPECT_EQ(area->pickNode(500, 1000), &area->layers[0].at(1, 0));
    EXPECT_EQ(area->selectedRow, 1);
    EXPECT_EQ(area->selectedColumn, 0);
    // Pointing outside the area also drops the cell picked before.
    EXPECT_EQ(area->pointedBy(20000, 20000), nullptr);
    EXPECT_EQ(area->selectedNode, nullptr);
}

TEST_F(WindTest, TheSelectionLockKeepsClicksFromSelecting)
{
    WindTube* tube = tubeAt(1000, 1000);
    EXPECT_EQ(winds().mouseDown(1000, 1000), tube);
    EXPECT_EQ(winds().getSelected(), tube);
    winds().selectionLock = 1;
    EXPECT_EQ(winds().mouseDown(1000, 1000), nullptr);
    // The click under the lock selects nothing and also drops the earlier selection.
    EXPECT_EQ(winds().getSelected(), nullptr);
}

TEST_F(WindTest, MovingAnAreaMovesItsCells)
{
    WindArea* area = area10();
    // The origin cell goes to the given point, and the others keep their distance to it: column 1
    // is 1000 further, at x = 2500. The first handle is half a cell before the origin, 1500 - 500
    // = 1000.
    area->drag(1500, 2500);
    EXPECT_DOUBLE_EQ(area->origin.x, 1500.0);
    EXPECT_DOUBLE_EQ(area->layers[0].at(0, 1).position.x, 2500.0);
    EXPECT_DOUBLE_EQ(area->layers[0].at(0, 1).position.y, 2500.0);
    EXPECT_FLOAT_EQ(area->handles[0][0], 1000.0f);
}

// A map zoomed so far in that the area's top and base lie beyond the pixels an int counts.
TEST_F(WindTest, AnAreaOnAMapZoomedBeyondThePixelRangeHoldsItsTopAndBaseAtTheRangesEnds)
{
    WindArea* area = area10();
    // The base is put below zero because a base of 0 stays 0 at any scale. Converting a float
    // beyond the int range is undefined in C++, so the values have to be limited before the
    // conversion.
    area->base = -10.0f;
    scenario->terrain->scale = 1e9f;
    area->updateScreenBox();
    EXPECT_EQ(area->topPixels, INT_MAX);
    EXPECT_EQ(area->basePixels, INT_MIN);
}

// ---------------------------------------------------------------------------------------
// Generation

TEST_F(WindTest, EveryWindGetsABranchInBothCreationFunctions)
{
    WindArea* area = area10();
    area->id = 7;
    WindTube* tube = tubeAt(0, 0);
    tube->id = 9;
    // Passes 106 and 107 both write a branch for each wind, areas before tubes, whatever its kind;
    // they differ in the class they create. So the tube with id 9 appears under Qx_WindArea too.
    // The other passes tried here write nothing.
    const struct {
        int pass;
        const char* text;
    } cases[] = {
        {106, "   if (wind_db->getId() == 7) {\n      wind = new Qx_WindArea(7, wind_db);\n   }\n"
              "   if (wind_db->getId() == 9) {\n      wind = new Qx_WindArea(9, wind_db);\n   }\n"},
        {107, "   if (wind_db->getId() == 7) {\n      wind = new Qx_WindTube(7, wind_db);\n   }\n"
              "   if (wind_db->getId() == 9) {\n      wind = new Qx_WindTube(9, wind_db);\n   }\n"},
        {0, ""},
        {3, ""},
    };
    for (const auto& c : cases) {
        FILE* out = std::tmpfile();
        winds().generate(out, c.pass);
        EXPECT_EQ(streamBytes(out), c.text) << c.pass;
        std::fclose(out);
    }
}

} // namespace
