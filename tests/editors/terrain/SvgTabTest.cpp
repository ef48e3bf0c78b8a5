// The vector-graphics page of the terrain layers dialog without its widgets: the chosen set's
// fields, the commands on the sets with their questions, and the terrain fitted to the map.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/Format.h"
#include "database/MainHooksRecorder.h"
#include "editors/terrain/SvgTab.h"
#include "tests/database/TestSupport.h"
#include "ArcInfoFixture.h"
#include "SvgSets.h"

namespace {

using E = LayersEditor;
using Texts = std::vector<std::string>;

// Drives SvgTab through its own methods and then checks the sets in the scenario's SVG map. Each
// test starts with two sets, roads from 0,0 to 100,50 and rivers from 200,100 to 240.25,120, so
// the map's box runs from 0,0 to 240.25,120. The commands reach that map through the LayersEditor,
// which SetUp points at the terrain. A command that asks takes its answer from a script queued in
// the recorder beforehand, 1 for yes and 0 for no, and the tests compare the questions shown as
// well as the resulting boxes.
const std::string kSvgFixtures = fixturePath() + "/terrain/svg/";

class SvgTabTest : public ArcInfoFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before its scenario's terrain is handed to the editor and
        // filled with sets.
        ArcInfoFixture::SetUp();
        editor.setTerrain(scenario.terrain.get());
        addSvgSet(map(), "roads", 0, 0, 100, 50);
        addSvgSet(map(), "rivers", 200, 100, 40.25, 20);
        set(1).symbolScale = 1.23456f;
    }
    SvgMapRep& map() { return scenario.terrain->svgMap; }
    // Looks the set up again at each call, so a check made after the sets were rebuilt or one was
    // removed sees the present ones; at() throws on an index past the end.
    SvgMapSet& set(std::size_t i) { return map().sets.at(i); }
    TerrainRep& terrain() { return *scenario.terrain; }

    MainHooksRecorder hooks;
    LayersEditor editor;
    // Built from the editor, so it has to be declared after it. The terrain arrives later, in
    // SetUp, and the tab finds it through the editor.
    SvgTab tab{editor};
};

TEST_F(SvgTabTest, TheFieldsShowTheChosenSetElseTheMap)
{
    // With no line clicked the texts cover the whole map. 240.25 lies exactly between two
    // one-decimal values and comes out as 240.2, and a whole number such as 120 has no decimals.
    EXPECT_EQ(editor.cornerTexts(E::kSvg, E::kXY), (std::array<std::string, 4>{"0", "0", "240.2", "120"}));
    EXPECT_EQ(tab.sizeTexts(E::kXY), (std::array<std::string, 2>{"240.2", "120"}));
    // The symbol scale belongs to a set, so without a chosen one the text is empty.
    EXPECT_EQ(tab.scaleText(), "");

    editor.clickLine(E::kSvg, 1, {true, true});
    EXPECT_EQ(editor.cornerTexts(E::kSvg, E::kXY), (std::array<std::string, 4>{"200", "100", "240.2", "120"}));
    EXPECT_EQ(tab.sizeTexts(E::kXY), (std::array<std::string, 2>{"40.2", "20"}));
    EXPECT_EQ(tab.scaleText(), "1.2346");
    // In latitude-longitude form x holds the latitude and y the longitude, which is why the first
    // text is compared with low.x.
    WCoord low;
    WCoord::convertedTo(low, set(1).lowerLeft, WC_LLA);
    const std::array<std::string, 4> decimal = editor.cornerTexts(E::kSvg, E::kLLDecimal);
    EXPECT_EQ(decimal[0], doubleToStr(low.x, 5));
    EXPECT_EQ(decimal[1], doubleToStr(low.y, 5));
    // Along the parallel and the meridian, in metres.
    const std::array<std::string, 2> metres = tab.sizeTexts(E::kLatLon);
    EXPECT_NEAR(std::atof(metres[0].c_str()), 40.25, 0.2);
    EXPECT_NEAR(std::atof(metres[1].c_str()), 20, 0.2);

    map().close();
    EXPECT_EQ(tab.sizeTexts(E::kXY), (std::array<std::string, 2>{}));
}

TEST_F(SvgTabTest, TheCommandsAskAsTheyShouldAndActOnTheSelectedSetOrOnEverySet)
{
    // One command with the exact questions it should show, an empty list meaning none, and the
    // check of what it did. The lambdas capture by reference and run later, on the sets that
    // fresh() has just built.
    struct Row {
        const char* name;
        std::function<void()> command;
        Texts questions;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"Offset LL of a set", [&] { tab.offsetLowerLeft(1, E::kXY, "10", "20"); },
         {"Question|Move the layer to the new origin?"},
         [&] {
             expectBox(set(1), 10, 20, 40.25, 20);
             expectBox(set(0), 0, 0, 100, 50);
             EXPECT_DOUBLE_EQ(map().lowerLeft.x, 0);
             // Rivers now ends at 10 + 40.25 = 50.25, inside roads, so the map's right edge has to
             // shrink from 240.25 to 100. A move that left the map's box alone would fail here.
             EXPECT_DOUBLE_EQ(map().upperRight.x, 100);
         }},
        {"Offset LL of the map", [&] { tab.offsetLowerLeft(-1, E::kXY, "-10", "5"); },
         {"Question|Move SVG database to the new origin?"},
         [&] {
             // The map's lower-left corner goes from 0,0 to -10,5 and both sets shift by that same
             // amount, rivers from 200,100 to 190,105.
             expectBox(set(0), -10, 5, 100, 50);
             expectBox(set(1), 190, 105, 40.25, 20);
         }},
        {"Offset UR of a set", [&] { tab.offsetUpperRight(0, E::kXY, "300", "150"); },
         {"Question|Extend the layer to the new corner?"}, [&] { expectBox(set(0), 0, 0, 300, 150); }},
        {"Offset UR without a set asks nothing", [&] { tab.offsetUpperRight(-1, E::kXY, "300", "150"); }, {},
         [&] { expectBox(set(0), 0, 0, 100, 50); }},
        {"Resize a set", [&] { tab.resize(1, "80", "10m"); }, {"Question|Resize the map?"},
         [&] {
             // The lower-left corner stays where it was, and the "10m" typed for the height is
             // read as 10.
             expectBox(set(1), 200, 100, 80, 10);
             expectBox(set(0), 0, 0, 100, 50);
         }},
        {"Resize every set", [&] { tab.resize(-1, "30", "60"); }, {"Question|Resize all maps?"},
         [&] {
             // The size is given to each set from its own lower-left corner, not to the box around
             // them all.
             expectBox(set(0), 0, 0, 30, 60);
             expectBox(set(1), 200, 100, 30, 60);
         }},
        {"Stretch to Terrain", [&] { tab.stretch(); }, {"Question|Stretch all layers to Terrain area?"},
         [&] {
             // The terrain is 10000 m wide around 0,0, so it starts at -5000. Both sets end on the
             // same box, which shows that each is stretched by itself and their places relative to
             // one another are not kept.
             expectBox(set(0), -5000, -5000, 10000, 10000);
             expectBox(set(1), -5000, -5000, 10000, 10000);
         }},
        {"Prune Out asks nothing", [&] {
             // The terrain now reaches from -75 to 75. The rivers rectangle starts at 200 and is
             // dropped, while the roads one, from 0 to 100, lies partly inside and is kept.
             terrain().setSize(150.0f, 150.0f);
             tab.prune();
         },
         {},
         [&] {
             EXPECT_EQ(set(1).countOf(kSvgRect), 0);
             EXPECT_EQ(set(0).countOf(kSvgRect), 1);
         }},
        {"Delete", [&] { tab.remove(0); }, {}, [&] {
             // Rivers moves up to index 0 once roads is removed.
             ASSERT_EQ(map().sets.size(), 1u);
             EXPECT_EQ(set(0).name, "rivers");
         }},
    };
    // Puts back the two sets and also the terrain size, because the Prune Out row shrinks the
    // terrain.
    auto fresh = [&] {
        map().close();
        terrain().setSize(10000.0f, 10000.0f);
        addSvgSet(map(), "roads", 0, 0, 100, 50);
        addSvgSet(map(), "rivers", 200, 100, 40.25, 20);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        messages.messages.clear();
        // An answer is queued just for the rows that expect a question.
        if (!row.questions.empty())
            messages.script({{1, 0}});
        row.command();
        EXPECT_EQ(messages.shown("question"), row.questions);
        row.check();
    }

    // No leaves the sets as they are.
    fresh();
    // These are the commands that ask first. The sets are not rebuilt between them, since after a
    // No there should be nothing to put back.
    for (const auto& command : std::vector<std::function<void()>>{
             [&] { tab.offsetLowerLeft(1, E::kXY, "10", "20"); }, [&] { tab.offsetLowerLeft(-1, E::kXY, "10", "20"); },
             [&] { tab.offsetUpperRight(0, E::kXY, "300", "150"); }, [&] { tab.resize(-1, "30", "60"); },
             [&] { tab.stretch(); }}) {
        messages.script({{0, 0}});
        command();
        expectBox(set(0), 0, 0, 100, 50);
        expectBox(set(1), 200, 100, 40.25, 20);
    }
}

TEST_F(SvgTabTest, SizesAndPositionsThatWouldCorruptTheSetsAreRefused)
{
    // Sizes and corners that would give a set no extent, a negative one or one that is not finite.
    // Roads starts at 0,0, so an upper-right x of 0 would make its width 0.
    const struct {
        const char* name;
        std::function<void(SvgTab&)> command;
    } rows[] = {
        {"zero width", [](SvgTab& t) { t.resize(-1, "0", "10"); }},
        {"negative height", [](SvgTab& t) { t.resize(0, "10", "-1"); }},
        {"no number", [](SvgTab& t) { t.resize(0, "abc", "10"); }},
        {"infinite size", [](SvgTab& t) { t.resize(0, "inf", "10"); }},
        {"corner on the lower-left", [](SvgTab& t) { t.offsetUpperRight(0, E::kXY, "0", "50"); }},
        {"infinite corner", [](SvgTab& t) { t.offsetUpperRight(0, E::kXY, "nan", "50"); }},
        {"infinite origin", [](SvgTab& t) { t.offsetLowerLeft(-1, E::kXY, "inf", "0"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A capture for each row, so that the "refused" logged by one row cannot satisfy the next.
        GuiLogCapture log;
        row.command(tab);
        // The refusal comes before the question, which is why no answer is scripted.
        EXPECT_TRUE(messages.of("question").empty());
        EXPECT_NE(log.text().find("refused"), std::string::npos);
        expectBox(set(0), 0, 0, 100, 50);
        expectBox(set(1), 200, 100, 40.25, 20);
    }
}

TEST_F(SvgTabTest, ALatitudeLongitudeCornerResizesTheSetInMetres)
{
    WCoord corner(WC_XYZ, set(0).lowerLeft.x + 500, set(0).lowerLeft.y + 300, 0);
    // The corner goes in as degrees and has to come back as 500 by 300 m. Writing it as text
    // rounds it, hence the tolerance of 0.1 m on the size, while the lower-left corner should
    // hardly move at all.
    corner.convert(WC_LLA);
    messages.script({{1, 0}});
    tab.offsetUpperRight(0, E::kLatLon, latToText(corner.x, 1), lonToText(corner.y, 1));
    EXPECT_NEAR(set(0).getWidth(), 500, 0.1);
    EXPECT_NEAR(set(0).getHeight(), 300, 0.1);
    EXPECT_NEAR(set(0).lowerLeft.x, 0, 1e-6);
}

TEST_F(SvgTabTest, ResizeTerrainFitsTheTerrainToAMapOfAtLeastTenMetres)
{
    map().close();
    addSvgSet(map(), "small", 100, 100, 6, 6);
    // A copy, because the terrain's own centre is what the command may change.
    const WCoord centre = terrain().centre;
    tab.resizeTerrain();
    // A 6 by 6 m map has a diagonal of about 8.5 m, under the ten-metre limit, so the terrain
    // keeps its centre and its size.
    EXPECT_DOUBLE_EQ(terrain().centre.x, centre.x) << "corners 8.5 m apart";
    EXPECT_FLOAT_EQ(terrain().worldWidth, 10000.0f);

    addSvgSet(map(), "big", 1000, 2000, 400, 200);
    tab.resizeTerrain();
    // The two sets together reach from 100,100 to 1400,2200. That gives a size of 1300 by 2100 and
    // a centre of 750,1150.
    EXPECT_DOUBLE_EQ(terrain().centre.x, 750);
    EXPECT_DOUBLE_EQ(terrain().centre.y, 1150);
    EXPECT_FLOAT_EQ(terrain().worldWidth, 1300.0f);
    EXPECT_FLOAT_EQ(terrain().worldHeight, 2100.0f);
    EXPECT_FALSE(set(1).shapes[kSvgRect][0].screen.empty()) << "the map reprojected";
}

TEST_F(SvgTabTest, TheFlagsScaleAndAddActAtOnce)
{
    std::array<bool, 9> boxes{};
    boxes[SvgMapRep::kText] = true;
    tab.setIgnore(boxes);
    EXPECT_EQ(map().ignore[SvgMapRep::kText], 1);
    // All the boxes are written, so an unticked one clears its flag in the map; load then reads
    // the flags the other way, from the map into the tab.
    EXPECT_EQ(map().ignore[SvgMapRep::kPath], 0);
    map().ignore[SvgMapRep::kPath] = 1;
    tab.load();
    EXPECT_TRUE(tab.ignore[SvgMapRep::kPath]);

    // The rows build on one another: "2.5" is taken, empty text keeps it, "3x" gives its leading
    // 3, and "inf" keeps that. Rows -1 and 5 name no set and change nothing.
    const struct {
        int row;
        const char* text;
        float scale;
    } scales[] = {{1, "2.5", 2.5f}, {1, "", 2.5f}, {1, "3x", 3.0f}, {1, "inf", 3.0f}, {-1, "4", 3.0f}, {5, "4", 3.0f}};
    for (const auto& row : scales) {
        tab.setScale(row.row, row.text);
        EXPECT_FLOAT_EQ(set(1).symbolScale, row.scale) << row.text;
    }
    EXPECT_FLOAT_EQ(set(0).symbolScale, 1.0f);

    GuiLogCapture log;
    EXPECT_FALSE(tab.add(kSvgFixtures + "missing.svg", WCoord(WC_XYZ, 0, 0, 0)));
    EXPECT_FALSE(tab.add("", WCoord(WC_XYZ, 0, 0, 0)));
    EXPECT_EQ(map().sets.size(), 2u);
    // The same drawing is added at zero and at this origin, so the distance between the two copies
    // is the origin itself, whatever offset the drawing has of its own.
    const WCoord origin(500000.0, 4649776.0, 33, 'S');
    ASSERT_TRUE(tab.add(kSvgFixtures + "two_paths.svg", WCoord(WC_XYZ, 0, 0, 0)));
    ASSERT_TRUE(tab.add(kSvgFixtures + "two_paths.svg", origin));
    ASSERT_EQ(map().sets.size(), 4u);
    // The drawing placed at the UTM origin, as flat metres.
    WCoord flat;
    WCoord::convertedTo(flat, origin, WC_XYZ);
    EXPECT_NEAR(set(3).lowerLeft.x - set(2).lowerLeft.x, flat.x, 1e-3);
    EXPECT_NEAR(set(3).lowerLeft.y - set(2).lowerLeft.y, flat.y, 1e-3);
}

TEST_F(SvgTabTest, AnOldSvgMapFolderIsFoundForBrowsingAndSaving)
{
    const std::string data = getDataDir();
    EXPECT_EQ(editor.browseFolder(E::kSvg), data + "/SvgMaps");
    // With just the older folder spelling on disk, browsing and saving both turn to it instead of
    // starting a second folder.
    std::filesystem::create_directories(data + "/SvgMap");
    EXPECT_EQ(editor.browseFolder(E::kSvg), data + "/SvgMap");
    messages.script({{1, 0}});
    // The name is typed without an ending; the file gets .vgm, and its full path becomes the map's
    // file, which browseFolder follows below.
    editor.save(E::kSvg, "kept");
    EXPECT_TRUE(std::filesystem::exists(data + "/SvgMap/kept.vgm"));
    EXPECT_EQ(messages.shown("inform"), Texts{"Done|SvgMap Database saved!"});
    EXPECT_EQ(map().file, data + "/SvgMap/kept.vgm");
    // The map's own folder while it has a file; the spelling of the page once both exist.
    std::filesystem::create_directories(data + "/SvgMaps");
    EXPECT_EQ(editor.browseFolder(E::kSvg), data + "/SvgMap");
    map().close();
    EXPECT_EQ(editor.browseFolder(E::kSvg), data + "/SvgMaps");
}

} // namespace
