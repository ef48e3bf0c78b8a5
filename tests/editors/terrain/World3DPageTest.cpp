// The 3-D world page of the terrain dialog on plain data: its load and store, the 3-D editor
// told of the database, the bounding box measured by the real tool and by stand-ins, and the
// query in its three forms with the offsets taken from it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "RecordedDraw.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "core/Format.h"
#include "core/Str.h"
#include "database/Database.h"
#include "editors/terrain/World3DPage.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "terrain/TerrainRep.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::array<std::string, 3>;

// The arguments of one call to the bound 3-D editor function, kept so that a test can compare them
// afterwards.
struct EditorCall {
    Draw* draw;
    void* data;
    int code;
};

// The bound function is a plain function pointer and can't carry a test's state, so the calls go
// into one static list, which SetUp empties.
std::vector<EditorCall>& editorCalls()
{
    static std::vector<EditorCall> calls;
    return calls;
}

int recordEditor(Draw* draw, void* data, int code)
{
    editorCalls().push_back({draw, data, code});
    return 0;
}

// Takes the corners in the order bottom left, centre, top right. An empty expected value stands
// for a box of zeros. The kind must be WC_XYZ too, which matters where a corner was in another
// system before.
void expectBox(const Editor3D& world, const std::array<std::array<double, 3>, 3>& expected)
{
    const WCoord* box[3] = {&world.bottomLeft, &world.centre, &world.topRight};
    for (int corner = 0; corner < 3; ++corner) {
        SCOPED_TRACE(corner);
        EXPECT_DOUBLE_EQ(box[corner]->x, expected[corner][0]);
        EXPECT_DOUBLE_EQ(box[corner]->y, expected[corner][1]);
        EXPECT_DOUBLE_EQ(box[corner]->z, expected[corner][2]);
        EXPECT_EQ(box[corner]->kind, WC_XYZ);
    }
}

class World3DPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDecimalDegrees(1);
        editorCalls().clear();
        // A centre other than zero makes a later reset visible.
        world().centre = WCoord(WC_XYZ, 1500.0, 2500.0, 30.0);
    }
    void TearDown() override
    {
        // The plug-in table belongs to the shared database, so a binding left in place would reach
        // the tests that follow.
        database().plugins.calls[Plugin::kEditor3D].bindFunction(nullptr);
        setDecimalDegrees(1);
    }
    Editor3D& world() { return scenario.editor3D; }

    ScnRep scenario;
    RecordedDraw screen;
    // Depends on screen being declared first, since members are initialised in the order of their
    // declaration.
    Draw* map = &screen.draw;
    World3DPage page;
};

TEST_F(World3DPageTest, TheFieldsShowTheRecordAndApplyStoresThem)
{
    world().showAtStart = 0;
    world().terrainOffset = WCoord(WC_UTM, 10.0, 20.0, 30.0);
    world().terrainOffset.zone = 33;
    world().terrainOffset.hemisphere = 'S';
    world().objectsOffset = WCoord(WC_XYZ, 1.0, 2.0, 3.0);
    page.load(world());
    // Type, zone and hemisphere come from the terrain offset: the objects offset is WC_XYZ here,
    // yet the page shows UTM.
    EXPECT_EQ(page.fields.internal, 3);
    EXPECT_EQ(page.fields.zone, "33");
    EXPECT_EQ(page.fields.hemisphere, "S");
    EXPECT_TRUE(page.fields.utmEnabled);
    EXPECT_EQ(page.fields.terrainOffset, (Texts{"10.0", "20.0", "30.0"}));
    EXPECT_EQ(page.fields.objectsOffset, (Texts{"1.0", "2.0", "3.0"}));
    EXPECT_FALSE(page.fields.showAtStart);

    const struct {
        const char* name;
        int internal;
        const char* zone;
        const char* hemisphere;
        bool show;
        int storedZone;
        // Store gives both offsets the same type, zone and hemisphere. Zone and hemisphere are
        // stored even when the type disables their fields. Text without a number gives zone 0,
        // 99999 is held at 32767, and the hemisphere is the first character as typed, or 0 when
        // empty.
        int storedHemisphere;
    } rows[] = {
        {"Lat-Lon keeps what the fields show", 2, "33", "S", true, 33, 'S'},
        {"Choose...", -1, "12", "n", false, 12, 'n'},
        {"an empty hemisphere, a zone without a number", 3, "abc", "", true, 0, 0},
        {"a zone beyond 16 bits", 0, "99999", "North", false, 32767, 'N'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        page.typeChanged(row.internal);
        EXPECT_EQ(page.fields.utmEnabled, row.internal == World3DPage::kUtm);
        page.fields.zone = row.zone;
        page.fields.hemisphere = row.hemisphere;
        page.fields.showAtStart = row.show;
        // Covers a plain number, a word and a number too large for a double; the last two are both
        // stored as 0. In the next line "9m" is read as 9.
        page.fields.terrainOffset = {"-5.5", "x", "1e999"};
        page.fields.objectsOffset = {"7", "8.25", "9m"};
        // Only setFile and clear change the record's file, so store must leave this text alone.
        page.fields.file = "/typed/path.osg";
        page.store(world());
        EXPECT_EQ(world().showAtStart, row.show ? 1 : 0);
        for (const WCoord* offset : {&world().terrainOffset, &world().objectsOffset}) {
            EXPECT_EQ(offset->kind, row.internal);
            EXPECT_EQ(offset->zone, row.storedZone);
            EXPECT_EQ(offset->hemisphere, row.storedHemisphere);
        }
        EXPECT_EQ(world().terrainOffset.x, -5.5);
        EXPECT_EQ(world().terrainOffset.y, 0.0);
        EXPECT_EQ(world().terrainOffset.z, 0.0) << "a number beyond a double reads as 0";
        EXPECT_EQ(world().objectsOffset.y, 8.25);
        EXPECT_EQ(world().objectsOffset.z, 9.0);
        EXPECT_EQ(world().getFile(), nullptr) << "a typed path is not stored";
    }
}

TEST_F(World3DPageTest, BrowseReloadAndClearTellTheEditorWhenItIsBound)
{
    // The corners start in different systems and with another zone, so the checks at the end show
    // that all three positions return to one common state.
    world().bottomLeft = WCoord(WC_LLA, 1.0, 2.0, 3.0);
    world().topRight = WCoord(WC_UTM, 4.0, 5.0, 6.0);
    world().topRight.zone = 33;
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "bound" : "unbound");
        // Without a bound function the page must do the same work on the record and simply make no
        // call.
        database().plugins.calls[Plugin::kEditor3D].bindFunction(bound ? recordEditor : nullptr);
        editorCalls().clear();
        page.setFile(scenario, map, "/data/world.osg");
        EXPECT_STREQ(world().getFile(), "/data/world.osg");
        EXPECT_EQ(page.fields.file, "/data/world.osg");
        World3DPage::reload(scenario, map);
        page.clear(scenario, map);
        EXPECT_EQ(world().getFile(), nullptr);
        EXPECT_EQ(page.fields.file, "");
        // One call each for setFile, reload and clear when bound. All three carry the same code
        // and the scenario itself as data.
        ASSERT_EQ(editorCalls().size(), bound ? 3u : 0u);
        for (const EditorCall& call : editorCalls()) {
            EXPECT_EQ(call.draw, map);
            EXPECT_EQ(call.data, &scenario);
            EXPECT_EQ(call.code, 16);
        }
        for (const WCoord* position : {&world().bottomLeft, &world().centre, &world().topRight}) {
            EXPECT_EQ(position->x, 0.0);
            EXPECT_EQ(position->z, 0.0);
            EXPECT_EQ(position->zone, 24);
            EXPECT_EQ(position->hemisphere, 'N');
            EXPECT_EQ(position->kind, WC_XYZ);
        }
    }
}

// The page's tool in an installation folder of the test's own, and a temporary folder of its
// own for the tool's result.
class BoundingBoxTest : public World3DPageTest {
protected:
    void SetUp() override
    {
        // The base class sets up first and, in TearDown, cleans up last.
        World3DPageTest::SetUp();
        freeGlobalStrings();
        fs::create_directories(tools());
        // These marks must survive a measurement, which replaces only the numbers and the kind.
        // The centre below starts as WC_LLA to show that the kind is replaced.
        world().bottomLeft.zone = 31;
        world().bottomLeft.hemisphere = 'S';
        world().centre = WCoord(WC_LLA, 1.0, 1.0, 1.0);
    }
    void TearDown() override
    {
        freeGlobalStrings();
        World3DPageTest::TearDown();
    }
    std::string tools() { return install_.file("Tools"); }
    std::string tool() { return tools() + "/vp_osgbbox"; }
    // Puts a shell script where the page looks for its tool. The script gets -osg as $1, the
    // database as $2 and the result file as $3. It needs the execute permission set below, as a
    // newly written file has none.
    void standIn(const std::string& script)
    {
        writeBytes(tool(), "#!/bin/sh\n" + script);
        chmod(tool().c_str(), 0755);
    }
    // Only the tool in Tools/ and nothing in the temporary folder.
    void expectNothingLeft()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(tools()))
            names.push_back(entry.path().filename().string());
        // With a single name expected, the order in which the folder is listed doesn't matter.
        EXPECT_EQ(names, (std::vector<std::string>{"vp_osgbbox"}));
        EXPECT_TRUE(fs::is_empty(temp_.path()));
    }

    // Both folders are declared before the environment values that take their paths. Destruction
    // runs the other way round, so the variables are given up before the folders they name.
    TempDir install_;
    TempDir temp_;
    EnvironmentValue installDir_{"BRINDLEX_DIR", install_.path().c_str()};
    EnvironmentValue tempDir_{"TMPDIR", temp_.path().c_str()};
};

TEST_F(BoundingBoxTest, TheRealToolMeasuresAnOsgScene)
{
    // copy_file takes the file's attributes along, so the copy can be run without a chmod.
    fs::copy_file(testPath("OSGBBOX"), tool());
    // The scene lies in a folder of its own, because expectNothingLeft accepts no extra file in
    // the tools or temporary folder.
    TempDir scenes;
    const std::string scene = scenes.file("box.osg");
    writeBytes(scene, "Geode {\n  num_drawables 1\n  Geometry {\n    PrimitiveSets 1\n    {\n"
                      "      DrawArrays POINTS 0 2\n    }\n    VertexArray Vec3Array 2\n    {\n"
                      "      1 2 3\n      7 8 9\n    }\n  }\n}\n");
    world().setFile(scene.c_str());
    page.recompute(world());
    // The two points are the corners and the centre lies halfway between them: (1 + 7) / 2 = 4,
    // and likewise 5 and 6.
    expectBox(world(), {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}});
    EXPECT_EQ(page.fields.query[World3DPage::kCentre], (Texts{"4", "5", "6"}));
    expectNothingLeft();
}

// The tool alone: its result file, "osginfos.txt" beside itself without one, and exit 1 with
// nothing written for arguments or a database it cannot use.
TEST_F(BoundingBoxTest, TheToolWritesItsResultOnlyForADatabaseWithGeometry)
{
    fs::copy_file(testPath("OSGBBOX"), tool());
    TempDir scenes;
    const std::string box = scenes.file("box.osg");
    writeBytes(box, "Geode {\n  num_drawables 1\n  Geometry {\n    PrimitiveSets 1\n    {\n"
                    "      DrawArrays POINTS 0 2\n    }\n    VertexArray Vec3Array 2\n    {\n"
                    "      -1 0 0.5\n      3 2 1.5\n    }\n  }\n}\n");
    const std::string empty = scenes.file("empty.osg");
    writeBytes(empty, "Group {\n}\n");
    const std::string result = scenes.file("result.txt");
    const std::string beside = tools() + "/osginfos.txt";
    // Each line has a label, a space and three numbers with six decimals separated by tabs. The
    // centre is the middle of the corners: (-1 + 3) / 2, (0 + 2) / 2 and (0.5 + 1.5) / 2 are all
    // 1.
    const std::string written = "bl -1.000000\t0.000000\t0.500000\nct 1.000000\t1.000000\t1.000000\n"
                                "tr 3.000000\t2.000000\t1.500000\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string file;
    } rows[] = {
        {"a result file", {"-osg", box, result}, 0, result},
        {"beside itself", {"-osg", box}, 0, beside},
        {"no switch", {box, result}, 1, ""},
        {"another switch", {"-ive", box, result}, 1, ""},
        {"no database", {"-osg", "", result}, 1, ""},
        {"a missing database", {"-osg", scenes.file("none.osg"), result}, 1, ""},
        {"no geometry", {"-osg", empty, result}, 1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The program itself comes first, followed by the row's arguments.
        std::vector<std::string> args{tool()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        EXPECT_EQ(runProgram(args, {}, 30), row.status);
        if (!row.file.empty())
            EXPECT_EQ(fileBytes(row.file), written);
        // The result may appear in one of the two places only, and in neither when the tool fails,
        // as the row's file name is then empty.
        EXPECT_EQ(fs::exists(result), row.file == result);
        EXPECT_EQ(fs::exists(beside), row.file == beside);
        // A result left by one row would make the checks of the next one fail; removing a file
        // that isn't there is no error.
        fs::remove(result);
        fs::remove(beside);
    }
}

TEST_F(BoundingBoxTest, OnlyAToolThatEndsWellWithThreeLinesGivesABox)
{
    const struct {
        const char* name;
        const char* script;
        // Where a script tests its arguments first, a wrong one makes it write nothing and end
        // with an error, so a measured box also proves the arguments. A number beyond a double
        // spoils the whole result here, while in the offset fields it is read as 0.
        bool measured;
    } rows[] = {
        {"three lines", "[ \"$1\" = -osg ] && printf 'bl 1\\t2\\t3\\nct 4\\t5\\t6\\ntr 7\\t8\\t9\\n' > \"$3\"\n", true},
        {"the file as one argument",
         "[ $# -eq 3 ] && [ \"$2\" = 'a b;c.osg' ] && printf 'bl 1\\t2\\t3\\nct 4\\t5\\t6\\ntr 7\\t8\\t9\\n' > \"$3\"\n",
         true},
        {"exit 1 after writing", "printf 'bl 1\\t2\\t3\\nct 4\\t5\\t6\\ntr 7\\t8\\t9\\n' > \"$3\"; exit 1\n", false},
        {"a word in place of a number", "printf 'bl x\\t2\\t3\\nct 4\\t5\\t6\\ntr 7\\t8\\t9\\n' > \"$3\"\n", false},
        {"two lines", "printf 'bl 1\\t2\\t3\\nct 4\\t5\\t6\\n' > \"$3\"\n", false},
        {"no result file", "exit 0\n", false},
        {"a number beyond a double", "printf 'bl 1e999\\t2\\t3\\nct 4\\t5\\t6\\ntr 7\\t8\\t9\\n' > \"$3\"\n", false},
        {"never ends", "exec sleep 600\n", false},
        {"a planted file beside the tool", "exit 0\n", false},
    };
    // Keeps the row that never ends short. Its script uses exec, so the sleep takes the place of
    // the shell and stopping that one process leaves no child behind.
    page.toolSeconds = 1.0;
    // A space and a semicolon would split the name if it went through a shell command; the second
    // row checks that it arrives whole.
    world().setFile("a b;c.osg");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        standIn(row.script);
        // A complete box lies where the tool writes when it is given no result file. The page must
        // not take it for the result of this run, so zeros are expected.
        if (std::string(row.name) == "a planted file beside the tool")
            writeBytes(tools() + "/osginfos.txt", "bl 1\t2\t3\nct 4\t5\t6\ntr 7\t8\t9\n");
        // Undoes the previous row's result, so a recompute that changed nothing would be noticed
        // by the kind and the numbers.
        world().centre = WCoord(WC_LLA, 1.0, 1.0, 1.0);
        page.recompute(world());
        if (row.measured)
            expectBox(world(), {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}});
        else
            expectBox(world(), {});
        EXPECT_EQ(world().bottomLeft.zone, 31);
        EXPECT_EQ(world().bottomLeft.hemisphere, 'S');
        EXPECT_EQ(page.fields.query[World3DPage::kBottomLeft], row.measured ? (Texts{"1", "2", "3"}) : (Texts{"0", "0", "0"}));
        // The planted file has to go before the next check, which allows only the tool in its
        // folder.
        fs::remove(tools() + "/osginfos.txt");
        expectNothingLeft();
    }
}

TEST_F(World3DPageTest, TheQueryConvertsTheBoxInPlaceAndTheOffsetsFollowItsLabels)
{
    TerrainRep terrain;
    // With a size of 400 by 600 around (1000, 2000), the map's lower left corner is (800, 1700).
    terrain.setCentre(WCoord(WC_XYZ, 1000.0, 2000.0, 10.0));
    terrain.setSize(400.0f, 600.0f);
    world().bottomLeft = WCoord(WC_XYZ, 1000.0, 1700.0, 5.5);
    world().centre = WCoord(WC_XYZ, 1500.0, 2000.0, 4.0);
    world().topRight = WCoord(WC_XYZ, 2000.0, 2300.0, 4.0);
    const struct {
        const char* name;
        int system;
        int kind;
        Texts centre;
        Texts centreOffset;  // "Map Center" into the terrain offset
        Texts cornerOffset;  // "LL Corner" into the objects offset
    } rows[] = {
        {"X-Y", World3DPage::kXY, WC_XYZ, {"1500", "2000", "4"}, {"500", "0", "-6"}, {"200", "0", "-4.5"}},
        {"Lat-Lon", World3DPage::kLatLon, WC_LLA, {}, {"-1000", "-2000", "-6"}, {"-800", "-1700", "-4.5"}},
        {"LL Decimal", World3DPage::kLLDecimal, WC_LLA, {}, {}, {}},
        {"X-Y again", World3DPage::kXY, WC_XYZ, {"1500", "2000", "4"}, {"500", "0", "-6"}, {"200", "0", "-4.5"}},
    };
    // The order of the rows matters: showQuery converts the record itself, so each row starts from
    // what the one before left, and the last must find its way back from degrees.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        page.fields.system = row.system;
        page.showQuery(world());
        for (const WCoord* position : {&world().bottomLeft, &world().centre, &world().topRight})
            EXPECT_EQ(position->kind, row.kind);
        const Texts& centre = page.fields.query[World3DPage::kCentre];
        if (row.system == World3DPage::kXY) {
            EXPECT_EQ(centre, row.centre);
            EXPECT_EQ(page.fields.query[World3DPage::kBottomLeft][2], "5.5");
        } else if (row.system == World3DPage::kLatLon) {
            // After the conversion x holds the latitude and y the longitude.
            EXPECT_EQ(centre[0], latToText(world().centre.x, 1));
            EXPECT_EQ(centre[1], lonToText(world().centre.y, 1));
            EXPECT_TRUE(centre[0][0] == 'N' || centre[0][0] == 'S') << centre[0];
            EXPECT_TRUE(centre[1][0] == 'E' || centre[1][0] == 'W') << centre[1];
        } else {
            EXPECT_EQ(centre[0], doubleToStr(world().centre.x, 5));
            EXPECT_EQ(centre[1], doubleToStr(world().centre.y, 5));
        }
        // The LL Decimal row gives no expected offsets, so it ends here.
        if (row.centreOffset[0].empty())
            continue;
        // The flag chooses the target: false fills the terrain offset, true the objects offset.
        page.mapCenter(false, terrain);
        EXPECT_EQ(page.fields.terrainOffset, row.centreOffset);
        page.mapCorner(true, terrain);
        EXPECT_EQ(page.fields.objectsOffset, row.cornerOffset);
        EXPECT_EQ(world().terrainOffset.x, 0.0) << "nothing is stored before Apply";
    }
    // The way through degrees and back isn't exact, so a millimetre is allowed, although the text
    // above already shows whole numbers.
    EXPECT_NEAR(world().centre.x, 1500.0, 1e-3) << "back in flat metres";
    EXPECT_NEAR(world().centre.y, 2000.0, 1e-3);
}

} // namespace
