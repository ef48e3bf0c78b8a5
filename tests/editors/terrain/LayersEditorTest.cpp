// The terrain layers dialog on plain data: its pages by layer kind, the corner fields, the
// check lists, the file fields, the levels of detail, the saves and the hidden flags, on real
// layers read from the fixtures.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "TestFiles.h"
#include "core/Format.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/MessageRecorder.h"
#include "editors/terrain/ElevationTab.h"
#include "editors/terrain/LayersEditor.h"
#include "editors/terrain/VectorTabs.h"
#include "terrain/TerrainRep.h"

namespace {

using E = LayersEditor;
using Texts = std::array<std::string, 4>;

std::string dtedFixture(const std::string& cell)
{
    return fixturePath() + "/terrain/dted0/" + cell + ".dt0";
}

// The fixture gives the editor a terrain of its own and a temporary data folder holding one real
// elevation cell, w122_n37. Tests can therefore open that cell by its bare name and save files
// without touching the fixtures. Message boxes go to the recorder, which answers questions from a
// script and keeps the texts for checking.
class LayersEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Degree format and start-up flag are globals shared with other tests, so both get a known
        // value here and are put back in TearDown.
        setDecimalDegrees(1);
        startedUp_ = startingUp;
        startingUp = 0;
        // The data folder is read again.
        freeGlobalStrings();
        std::filesystem::create_directories(folder_.file("Elev"));
        writeBytes(folder_.file("Elev/w122_n37.dt0"), fileBytes(dtedFixture("w122_n37")));
        editor.setTerrain(&terrain);
    }
    // The strings are freed here as well, so that nothing read from this test's folder lives on
    // into the next test, whose folder has another path.
    void TearDown() override
    {
        setDecimalDegrees(1);
        startingUp = startedUp_;
        freeGlobalStrings();
    }

    // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
    // on.
    void openElevation() { ASSERT_TRUE(editor.openFile(E::kElevation, "w122_n37.dt0")); }

    int startedUp_ = 0;
    // The folder must be declared before data_, which takes its path; members are destroyed in
    // reverse, so the variable is handled before the folder goes.
    TempDir folder_;
    EnvironmentValue data_{"BRINDLEX_DATA", folder_.path().c_str()};
    TerrainRep terrain;
    E editor;
    MessageRecorder messages;
};

TEST_F(LayersEditorTest, EveryLayerKindHasItsPageAndHelpTopic)
{
    const struct {
        int kind;
        int page;
        int help;
    } rows[] = {{45, 0, 5882}, {51, 1, 5883}, {95, 2, 5884}, {74, 3, 5885}, {66, 4, 5886},
                {94, 5, 5887}, {57, 6, 5888}, {136, 7, 9743}, {137, 8, 9770}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // This has to be an ASSERT: the page indexes kPageInfo on the next line, and the -1 of an
        // unknown kind would read outside the table.
        ASSERT_EQ(E::pageOfKind(row.kind), row.page);
        EXPECT_EQ(E::kPageInfo[row.page].help, row.help);
        // The terrain finds a layer by kind, the editor by page; both ways must end at the same
        // layer.
        EXPECT_EQ(terrain.layer(row.kind), editor.layer(row.page));
    }
    for (int other : {0, 1, 44, 999})
        EXPECT_EQ(E::pageOfKind(other), -1) << other;
}

TEST_F(LayersEditorTest, TheCornerFieldsFollowTheSystemAndTheChosenItem)
{
    openElevation();
    // A second map north of the first, which the last tick chooses.
    DtedMap north = terrain.elevation.maps[0];
    north.name = "north";
    // The corner is taken by value, so the map's own stays put. In these geodetic corners x is the
    // latitude, so adding 1.0 moves the copy one degree north, from 37-38 to 38-39.
    const auto northward = [](WCoord corner) {
        corner.x += 1.0;
        return corner;
    };
    north.setCorners(northward(north.lowerLeft()), northward(north.upperRight()));
    terrain.elevation.maps.push_back(north);
    // The layer's box has to be worked out again after the push; the rows without ticks expect it
    // to span both maps, 37 to 39.
    terrain.elevation.updateExtent();
    terrain.wireFrame.frames.resize(1);
    terrain.wireFrame.frames[0].name = "frame";
    terrain.wireFrame.lowerLeft = WCoord(WC_XYZ, 0.0, 0.0, 0.0);
    // One degree is 111319.490793 metres on both axes of the flat system. This corner is therefore
    // longitude 1 (x) and latitude 2 (y), which the wire frame row shows as "2.000", "1.000",
    // latitude first.
    terrain.wireFrame.upperRight = WCoord(WC_XYZ, 111319.490793, 222638.981587, 0.0);

    // Texts run lower-left then upper-right. X-Y gives x before y, the geodetic systems latitude
    // before longitude: x -13580977.9 is -122 * 111319.490793.
    const struct {
        const char* name;
        int page;
        int system;
        std::vector<bool> ticks;  // clicked with these ticks; none: not clicked
        bool decimalDegrees;
        Texts texts;
    } rows[] = {
        {"X-Y, one decimal", E::kElevation, E::kXY, {}, true, {"-13580977.9", "4118821.2", "-13469658.4", "4341460.1"}},
        {"Lat-Lon in decimal degrees", E::kElevation, E::kLatLon, {}, true,
         {"37.000000", "-122.000000", "39.000000", "-121.000000"}},
        {"Lat-Lon in degrees", E::kElevation, E::kLatLon, {}, false,
         {"N37:00:0.000", "W122:00:0.000", "N39:00:0.000", "W121:00:0.000"}},
        {"LL Decimal, five decimals", E::kElevation, E::kLLDecimal, {}, true,
         {"37.00000", "-122.00000", "39.00000", "-121.00000"}},
        {"the last ticked map", E::kElevation, E::kLLDecimal, {true, true}, true,
         {"38.00000", "-122.00000", "39.00000", "-121.00000"}},
        {"the first map ticked alone", E::kElevation, E::kLLDecimal, {true, false}, true,
         {"37.00000", "-122.00000", "38.00000", "-121.00000"}},
        {"no map ticked: the layer", E::kElevation, E::kLLDecimal, {false, false}, true,
         {"37.00000", "-122.00000", "39.00000", "-121.00000"}},
        {"wire frames, three decimals", E::kWireFrame, E::kLLDecimal, {}, true, {"0.000", "0.000", "2.000", "1.000"}},
        {"an empty layer", E::kArcInfo, E::kXY, {}, true, {"", "", "", ""}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setDecimalDegrees(row.decimalDegrees);
        // Filling the list forgets the line chosen before, so each row starts without a choice
        // from the row above it.
        editor.lines(row.page);
        // The clicked line is 0 in every such row, yet with both maps ticked the second one's
        // corners appear. On the elevation page the ticks decide, not the click; with none ticked
        // the whole layer is shown.
        if (!row.ticks.empty())
            editor.clickLine(row.page, 0, row.ticks);
        EXPECT_EQ(editor.cornerTexts(row.page, row.system), row.texts);
    }
}

TEST_F(LayersEditorTest, TheListShowsTheItemsAndItsTicksHideThemAtOnce)
{
    openElevation();
    // The copy gets its own name and hidden flag, so the two lines can be told apart. A tick is
    // the reverse of hidden: 1 comes out unticked.
    terrain.elevation.maps.push_back(terrain.elevation.maps[0]);
    terrain.elevation.maps[1].name = "second";
    terrain.elevation.maps[1].hidden = 1;
    const std::vector<E::Line> lines = editor.lines(E::kElevation);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].name, "second");
    EXPECT_TRUE(lines[0].ticked);
    EXPECT_FALSE(lines[1].ticked);
    EXPECT_EQ(editor.fileText(E::kElevation), "w122_n37.dt0");

    // The flags change in the layer within this call; no store() is needed.
    editor.tickLines(E::kElevation, {false, true});
    EXPECT_EQ(terrain.elevation.maps[0].hidden, 1);
    EXPECT_EQ(terrain.elevation.maps[1].hidden, 0);

    // The wire frames show the clicked line; a new fill forgets it.
    terrain.wireFrame.frames.resize(3);
    editor.clickLine(E::kWireFrame, 2, {true, true, true});
    EXPECT_EQ(editor.chosen(E::kWireFrame), 2);
    editor.lines(E::kWireFrame);
    EXPECT_EQ(editor.chosen(E::kWireFrame), -1);
    editor.clickLine(E::kWireFrame, 1, {});
    editor.setTerrain(&terrain);
    EXPECT_EQ(editor.chosen(E::kWireFrame), -1);

    EXPECT_TRUE(editor.lines(E::kArcInfo).empty());
    EXPECT_EQ(editor.fileText(E::kArcInfo), "");
}

TEST_F(LayersEditorTest, AChosenFileOpensTheLayerAndFitsTheTerrain)
{
    // Each page has its own folder below the data folder. Coast was never created here, and its
    // path is still given.
    EXPECT_EQ(editor.browseFolder(E::kElevation), folder_.file("Elev"));
    EXPECT_EQ(editor.browseFolder(E::kCoast), folder_.file("Coast"));
    // A folder of another case is found.
    std::filesystem::create_directories(folder_.file("wframe"));
    EXPECT_EQ(editor.browseFolder(E::kWireFrame), folder_.file("wframe"));

    openElevation();
    EXPECT_EQ(terrain.areaKind, WC_LLA);
    WCoord lowerLeft;
    WCoord upperRight;
    terrain.getCorners(lowerLeft, upperRight);
    // Both corners are brought to latitude and longitude before the comparison, so the checks do
    // not depend on the system getCorners() answers in.
    lowerLeft.convert(WC_LLA);
    upperRight.convert(WC_LLA);
    EXPECT_NEAR(lowerLeft.x, 37.0, 1e-3);
    EXPECT_NEAR(upperRight.x, 38.0, 1e-3);
    // Only the middle of the longitudes is checked, (-122 + -121) / 2 = -121.5; where the east and
    // west edges fall is left open.
    EXPECT_NEAR((lowerLeft.y + upperRight.y) / 2, -121.5, 1e-3);
    EXPECT_EQ(editor.browseFolder(E::kElevation), folder_.file("Elev"));

    // A file that does not open leaves the layer and the area as they were.
    const WCoord centre = terrain.centre;
    writeBytes(folder_.file("Elev/broken.elev"), "not an elevation\n");
    // Two ways to fail: a file that exists but holds no elevation, and one that is not there.
    // Neither may replace the open cell, its file name or the centre.
    EXPECT_FALSE(editor.openFile(E::kElevation, "broken.elev"));
    EXPECT_FALSE(editor.openFile(E::kCoast, "missing.cst"));
    EXPECT_EQ(terrain.centre.x, centre.x);
    EXPECT_EQ(terrain.centre.y, centre.y);
    EXPECT_EQ(terrain.elevation.maps.size(), 1u);
    EXPECT_EQ(terrain.elevation.file, "w122_n37.dt0");

    editor.clear(E::kElevation);
    EXPECT_TRUE(terrain.elevation.maps.empty());
    EXPECT_EQ(editor.fileText(E::kElevation), "");
}

TEST_F(LayersEditorTest, BoundTerrainGivesTheTerrainTheLayersBox)
{
    // The corners need not be in order: OpenFlight from x 300 to -100 is 400 wide. For Arc/Info
    // the numbers decide, not the declared system: latitude 200 cannot be on the earth, so the box
    // is flat, 105 by 40, while small X-Y values are read as degrees. There 0.001 degree of
    // longitude at the equator is about 111.2 metres. NavChart takes the mean altitude, (100 +
    // 300) / 2 = 200, the first two rows the lower one.
    const struct {
        const char* name;
        int page;
        WCoord lowerLeft;
        WCoord upperRight;
        int areaKind;
        float width;
        float height;
        double centreZ;
    } rows[] = {
        {"wire frames, at the lower altitude", E::kWireFrame, {WC_XYZ, 0.0, 0.0, 50.0}, {WC_XYZ, 2000.0, 1000.0, 5.0},
         WC_XYZ, 2000.0f, 1000.0f, 5.0},
        {"OpenFlight by centre and size", E::kOpenFlight, {WC_XYZ, 300.0, 0.0, 7.0}, {WC_XYZ, -100.0, 200.0, 3.0}, WC_XYZ,
         400.0f, 200.0f, 3.0},
        {"Arc/Info past latitude 90: flat", E::kArcInfo, {WC_LLA, 95.0, 10.0, 0.0}, {WC_LLA, 200.0, 50.0, 0.0}, WC_XYZ,
         105.0f, 40.0f, 0.0},
        {"Arc/Info on the earth: geodetic", E::kArcInfo, {WC_XYZ, 0.0, 0.0, 0.0}, {WC_XYZ, 0.0, 0.001, 0.0}, WC_LLA,
         111.2f, 0.0f, 0.0},
        {"NavChart, geodetic at the middle altitude", E::kNavChart, {WC_LLA, 0.0, 0.0, 100.0},
         {WC_LLA, 0.0, 0.001, 300.0}, WC_LLA, 111.2f, 0.0f, 200.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh terrain and editor for each row keep the area set by one from passing the checks
        // of the next.
        TerrainRep t;
        E bound;
        bound.setTerrain(&t);
        WCoord* corners[2] = {nullptr, nullptr};
        // The boxes sit in layers of different types, so the switch picks pointers to the two
        // corners and the rest of the loop stays the same for all rows.
        switch (row.page) {
        case E::kWireFrame: corners[0] = &t.wireFrame.lowerLeft; corners[1] = &t.wireFrame.upperRight; break;
        case E::kOpenFlight: corners[0] = &t.openFlight.lowerLeft; corners[1] = &t.openFlight.upperRight; break;
        case E::kArcInfo: corners[0] = &t.arcInfo.lowerLeft; corners[1] = &t.arcInfo.upperRight; break;
        default: corners[0] = &t.navChart.lowerLeft; corners[1] = &t.navChart.upperRight;
        }
        *corners[0] = row.lowerLeft;
        *corners[1] = row.upperRight;
        bound.boundTerrain(row.page);
        EXPECT_EQ(t.areaKind, row.areaKind);
        EXPECT_NEAR(t.worldWidth, row.width, 0.1);
        EXPECT_NEAR(t.worldHeight, row.height, 0.1);
        EXPECT_NEAR(t.centre.z, row.centreZ, 1e-6);
    }

    // The elevation is geodetic, at its lowest post.
    openElevation();
    // Opening the file has already centred the terrain on the cell. Moving it away first makes
    // sure that boundTerrain() itself brings it back.
    terrain.setCentre(WCoord(WC_XYZ, 0.0, 0.0, 0.0));
    editor.boundTerrain(E::kElevation);
    WCoord centre = terrain.centre;
    centre.convert(WC_LLA);
    EXPECT_NEAR(centre.x, 37.5, 1e-3);
    EXPECT_NEAR(centre.y, -121.5, 1e-3);
    EXPECT_EQ(terrain.centre.z, std::min(terrain.elevation.lowerLeft.z, terrain.elevation.upperRight.z));
}

TEST_F(LayersEditorTest, TheLodBarsMirrorTheLevelOfDetail)
{
    // Bar and level add up to 101, so one formula serves both ways: position 64 is level 101 - 64
    // = 37, and level 37 is position 64.
    const struct {
        int position;
        int lod;
    } mirror[] = {{100, 1}, {1, 100}, {64, 37}};
    for (const auto& row : mirror) {
        EXPECT_EQ(E::lodOfPosition(row.position), row.lod) << row.position;
        EXPECT_EQ(E::positionOfLod(row.lod), row.position) << row.lod;
    }
    // Results are held within 1 to 100: position 101 would give level 0 and becomes 1, level 0
    // would give position 101 and becomes 100.
    EXPECT_EQ(E::lodOfPosition(101), 1);
    EXPECT_EQ(E::positionOfLod(0), 100);

    // Unticking "Automatic" puts only the coastline's LOD back to 1.
    const struct {
        int page;
        int lodAfterUntick;
    } pages[] = {{E::kCoast, 1}, {E::kArcInfo, 37}, {E::kOpenFlight, 37}};
    for (const auto& row : pages) {
        SCOPED_TRACE(row.page);
        editor.setAutoLod(row.page, true);
        EXPECT_TRUE(editor.autoLod(row.page));
        // Moving the bar switches "Automatic" off by itself. The later setAutoLod(false) thus
        // finds it off already, and still puts the coastline's level back to 1 while the other two
        // keep 37.
        editor.moveLod(row.page, 64);
        EXPECT_EQ(editor.lod(row.page), 37);
        EXPECT_FALSE(editor.autoLod(row.page));
        editor.setAutoLod(row.page, false);
        EXPECT_EQ(editor.lod(row.page), row.lodAfterUntick);
        EXPECT_FALSE(editor.autoLod(row.page));
    }
}

TEST_F(LayersEditorTest, ASaveAsksBeforeReplacingAFileAndTellsTheOutcome)
{
    // Each failure text ends in a line break because the path of the file is added after it, as
    // the error check below expects.
    const struct {
        int page;
        const char* file;
        const char* question;
        const char* saved;
        const char* failure;
    } rows[] = {
        {E::kRaster, "Map/set.map", "Overwrite existing Raster Map?", "Raster Map saved!", "Cannot save Raster Map:\n"},
        {E::kElevation, "Elev/relief.elev", "Overwrite existing Elevation?", "Elevation Database saved!",
         "Cannot save Elevation Database:\n"},
        {E::kCoast, "Coast/shore.cst", "Overwrite existing database?", "Coast Database saved!", "Cannot save database:\n"},
        {E::kArcInfo, "ArcInfo/roads.geo", "Overwrite existing database?", "Arc/Info Database saved!",
         "Cannot save database:\n"},
        {E::kSvg, "SvgMaps/plan.vgm", "Overwrite existing database?", "SvgMap Database saved!", "Cannot save database:\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string path = folder_.file(row.file);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The file must exist beforehand, otherwise there would be nothing to replace and no
        // question to answer.
        writeBytes(path, "old\n");

        // No writes nothing.
        messages.messages.clear();
        // The first number of a scripted reply is the button: 0 answers No, 1 answers Yes. Shown
        // messages come back as title and text joined by a bar.
        messages.script({{0, 0}});
        editor.save(row.page, path);
        EXPECT_EQ(messages.shown("question"), std::vector<std::string>{std::string("Warning|") + row.question});
        EXPECT_EQ(fileBytes(path), "old\n");

        // Yes writes, reading the bare name in the page's folder without its extension.
        messages.messages.clear();
        messages.script({{1, 0}});
        // For "Map/set.map" the bare name is "set"; the page has to add both folder and extension
        // to reach the same file as the full path did.
        const std::string bare = std::filesystem::path(row.file).stem().string();
        editor.save(row.page, bare);
        EXPECT_EQ(messages.shown("inform"), std::vector<std::string>{std::string("Done|") + row.saved});
        EXPECT_NE(fileBytes(path), "old\n");
        EXPECT_TRUE(messages.of("error").empty());

        // A file that cannot be replaced (read-only, which even a superuser's save refuses) is kept.
        const std::string written = fileBytes(path);
        chmod(path.c_str(), 0400);
        messages.messages.clear();
        // The answer is Yes again, so the refusal can only come from the file itself. The user
        // must then see the error with the path and no "saved" message, and the bytes written
        // before must survive.
        messages.script({{1, 0}});
        editor.save(row.page, path);
        chmod(path.c_str(), 0600);
        EXPECT_EQ(messages.shown("error"), std::vector<std::string>{std::string("Error|") + row.failure + path});
        EXPECT_TRUE(messages.of("inform").empty());
        EXPECT_EQ(fileBytes(path), written);
    }
}

// A page's own part, recording its loads and stores with what the layers held then.
class RecordedTab final : public LayerTab {
public:
    // The call list and the terrain are held by reference and the name by pointer, so all of them
    // must outlive the page.
    RecordedTab(std::vector<std::string>& calls, const TerrainRep& terrain, const char* name)
        : calls_(calls), terrain_(terrain), name_(name)
    {
    }
    void load() override { calls_.push_back(std::string("load ") + name_); }
    // The coastline's hidden flag serves as a witness: " hidden" in the record means that the
    // flags were already written when this page stored.
    void store() override
    {
        calls_.push_back(std::string("store ") + name_ + (terrain_.coastline.hidden ? " hidden" : ""));
    }

private:
    std::vector<std::string>& calls_;
    const TerrainRep& terrain_;
    const char* name_;
};

TEST_F(LayersEditorTest, ThePagesLoadAndStoreInTheirOrderAroundTheHiddenFlags)
{
    std::vector<std::string> calls;
    const char* names[E::kPages] = {"raster", "elev", "wframe", "openflt", "arcinfo", "nav", "coast", "web", "svg"};
    // Each page is held by pointer so that its address stays the same while the vector grows; the
    // editor calls the pages later, in load() and store().
    std::vector<std::unique_ptr<RecordedTab>> tabs;
    for (int page = 0; page < E::kPages; ++page) {
        tabs.push_back(std::make_unique<RecordedTab>(calls, terrain, names[page]));
        editor.plugTab(page, *tabs.back());
    }
    // The callback fills a page's list, and must run right before that same page loads, not for
    // all pages first.
    editor.load([&](int page) { calls.push_back(std::string("fill ") + names[page]); });
    // The order is not that of the page numbers: OpenFlight comes before the wire frames, and the
    // charts and web maps come last.
    const std::vector<std::string> loads = {
        "fill raster", "load raster", "fill elev",    "load elev",    "fill openflt", "load openflt",
        "fill wframe", "load wframe", "fill arcinfo", "load arcinfo", "fill coast",   "load coast",
        "fill svg",    "load svg",    "fill nav",     "load nav",     "fill web",     "load web"};
    EXPECT_EQ(calls, loads);

    calls.clear();
    // Eight flags for nine pages: the web page has none here, and its webMapHidden stays 0. The
    // two false entries come out at elevation and OpenFlight.
    const std::array<bool, 8> hidden = {true, false, true, false, true, true, true, true};
    editor.store(hidden);
    // Raster and web store before the hidden flags are written, the other seven after. Moving the
    // writing of the flags changes which entries carry " hidden".
    const std::vector<std::string> stores = {"store raster",         "store web",         "store wframe hidden",
                                             "store elev hidden",    "store coast hidden", "store arcinfo hidden",
                                             "store nav hidden",     "store openflt hidden", "store svg hidden"};
    EXPECT_EQ(calls, stores);
    EXPECT_EQ(editor.hiddenFlags(), hidden);
    EXPECT_EQ(terrain.raster.hidden, 1);
    EXPECT_EQ(terrain.elevation.hidden, 0);
    EXPECT_EQ(terrain.wireFrame.hidden, 1);
    EXPECT_EQ(terrain.openFlight.hidden, 0);
    EXPECT_EQ(terrain.arcInfo.hidden, 1);
    EXPECT_EQ(terrain.navChart.hidden, 1);
    EXPECT_EQ(terrain.coastline.hidden, 1);
    EXPECT_EQ(terrain.svgMap.hidden, 1);
    EXPECT_EQ(terrain.webMapHidden, 0);
}

// Adds the elevation page's own part, working on the same editor and terrain as the base fixture.
// The base is built first, so the editor exists when the tab takes it.
class ElevationTabTest : public LayersEditorTest {
protected:
    ElevRep& layer() { return terrain.elevation; }
    // Converts into a new point, so that comparing a corner in flat metres does not change the
    // corner held by the layer.
    static WCoord flat(const WCoord& at)
    {
        WCoord out;
        WCoord::convertedTo(out, at, WC_XYZ);
        return out;
    }
    ElevationTab tab{editor};
};

TEST_F(ElevationTabTest, StoreWritesTransparencyDisplayAndHillShading)
{
    // The text becomes a whole number cut towards zero, -40.7 to -40, and is held within 16 bits,
    // 40000 to 32767. Text without a finite number counts as 0 but leaves transparency on; with
    // transparency off both values are 0.
    const struct {
        const char* name;
        bool transparent;
        const char* altitude;
        int flag;
        int stored;
    } cases[] = {
        {"None, whatever the field", false, "123", 0, 0},
        {"Enabled, no number", true, "abc", 1, 0},
        {"Enabled", true, "-40.7", 1, -40},
        {"Enabled, past the 16-bit range", true, "40000", 1, 32767},
        {"Enabled, not finite", true, "inf", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from altitude 77 switched on, so that load() has something to show and
        // store() has to overwrite it, even with 0.
        layer().setTransparency(1, 77);
        tab.load();
        EXPECT_TRUE(tab.fields.altitudeEnabled);
        EXPECT_EQ(tab.fields.altitudeText, "77");
        // The switch comes before the text, because switching off empties the field. The other way
        // round, "123" would be gone before store() could ignore it.
        tab.setTransparent(c.transparent);
        tab.fields.altitudeText = c.altitude;
        tab.fields.textures = true;
        // Only the leading number counts: "7px" is stored as 7.
        tab.fields.plotSizeText = "7px";
        tab.fields.dynamic = true;
        tab.fields.hillshade = true;
        tab.store();
        EXPECT_EQ(layer().transparency, c.flag);
        EXPECT_EQ(layer().transparencyAltitude, c.stored);
        EXPECT_EQ(layer().useTextures, 0) << "no maps, no textures";
        EXPECT_EQ(layer().plotSize, 7);
        EXPECT_EQ(layer().dynamic, 1);
        EXPECT_EQ(layer().hillShading, 1);
    }
    tab.setTransparent(false);
    EXPECT_FALSE(tab.fields.altitudeEnabled);
    EXPECT_EQ(tab.fields.altitudeText, "");
    tab.fields.hillshade = false;
    EXPECT_FALSE(tab.tuningEnabled());
    tab.store();
    EXPECT_EQ(layer().hillShading, 0);
    // Textures were ticked in every case, but without maps there is nothing to make, so the user
    // is not told to wait.
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ElevationTabTest, TexturesAreMadeOnceAfterTheUserIsTold)
{
    openElevation();
    tab.load();
    tab.fields.textures = true;
    // The freshly opened cell must have no textures yet, or the message expected below would have
    // no cause.
    ASSERT_EQ(layer().hasTextures(), 0);
    tab.store();
    EXPECT_EQ(messages.shown("inform"), (std::vector<std::string>{"Elevations|Will now make textures\nPress Ok and please wait."}));
    EXPECT_EQ(layer().useTextures, 1);
    EXPECT_EQ(layer().hasTextures(), 1);
    messages.messages.clear();
    // The second store finds the textures made by the first and stays silent: the notice depends
    // on hasTextures(), not on the tick.
    tab.store();
    EXPECT_TRUE(messages.messages.empty());
    tab.fields.textures = false;
    tab.store();
    EXPECT_EQ(layer().useTextures, 0);
}

TEST_F(ElevationTabTest, OffsetMovesTheLowerLeftCornerToTheTypedPointOnYes)
{
    // With no maps the call ends before the question. No reply is scripted here for that reason.
    tab.offsetCorner(E::kLatLon, "37:30:00N", "122:00:00W");
    EXPECT_TRUE(messages.of("question").empty()) << "no maps, nothing asked";

    openElevation();
    const WCoord before = flat(layer().lowerLeft);
    // The answer is No first, and the corner must stay where it was, to within a millionth.
    messages.script({{0, 0}});
    tab.offsetCorner(E::kLatLon, "37:30:00N", "122:00:00W");
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_EQ(messages.shown("question")[0], "Question|Move the Elevations to Lower-Left corner?");
    EXPECT_NEAR(flat(layer().lowerLeft).x, before.x, 1e-6);

    // The expected point is built from the same values as the typed text: 37:30:00N is 37.5 and
    // 122:00:00W is -122. It is made flat so that both sides compare in metres.
    WCoord target(WC_LLA, 37.5, -122.0, 0.0);
    target.toFlat();
    messages.script({{1, 0}});
    tab.offsetCorner(E::kLatLon, "37:30:00N", "122:00:00W");
    const WCoord moved = flat(layer().lowerLeft);
    EXPECT_NEAR(moved.x, target.x, 1.0);
    EXPECT_NEAR(moved.y, target.y, 1.0);

    messages.script({{1, 0}});
    // In X-Y the first field is x, not a latitude. Text that is no number is read as 0, so the
    // corner goes to (0, 250.5).
    tab.offsetCorner(E::kXY, "abc", "250.5");
    const WCoord typed = flat(layer().lowerLeft);
    EXPECT_NEAR(typed.x, 0.0, 1.0);
    EXPECT_NEAR(typed.y, 250.5, 1.0);
}

TEST_F(ElevationTabTest, OptimizeLeavesOneMapAndClearLeavesNoColourOnTheMap)
{
    openElevation();
    // The area lies wholly inside the cell, which covers 37 to 38 and -122 to -121, so the
    // optimized map has data to be made from.
    terrain.setArea(WCoord(WC_LLA, 37.2, -121.8, 0.0), WCoord(WC_LLA, 37.6, -121.4, 0.0));
    tab.optimize();
    ASSERT_EQ(layer().maps.size(), 1u);
    layer().redrawPlots();
    // Counts the plotted cells that are not fully transparent. It reads the layer at each call, so
    // the same lambda serves before and after clear().
    const auto coloured = [&] {
        return std::count_if(layer().viewPlot.begin(), layer().viewPlot.end(),
                             [](const DtedViewPlot& cell) { return cell.alpha != 0; });
    };
    // Without some colour here, the count of 0 at the end would prove nothing. No redraw is asked
    // for after clear(), so clear() itself must leave the plot without colour.
    ASSERT_GT(coloured(), 0);
    editor.clear(E::kElevation);
    EXPECT_TRUE(layer().maps.empty());
    EXPECT_EQ(coloured(), 0);
}

TEST_F(LayersEditorTest, ResizeTerrainCentresTheTerrainOnTheCoastlineAsItsProjectionSays)
{
    // The plain mean is (10 + 50) / 2 = 30, (20 + 80) / 2 = 50 and altitude 50. The corners lie
    // far apart so that another way of finding the middle can give a visibly different point.
    terrain.coastline.lowerLeft = WCoord(WC_LLA, 10.0, 20.0, 0.0);
    terrain.coastline.upperRight = WCoord(WC_LLA, 50.0, 80.0, 100.0);
    const struct {
        const char* name;
        int projection;
        WCoord centre;
    } rows[] = {
        {"plain: the mean of the corners", 0, WCoord(WC_LLA, 30.0, 50.0, 50.0)},
        {"projected: halfway between them", 1,
         WCoord::between(terrain.coastline.lowerLeft, terrain.coastline.upperRight, 0.5f)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        terrain.projection = row.projection;
        editor.boundTerrain(E::kCoast);
        WCoord expected;
        // Expected and actual centre both go to latitude and longitude first, as the terrain may
        // hold its centre in another system. The altitude is not compared.
        WCoord::convertedTo(expected, row.centre, WC_LLA);
        WCoord centre;
        WCoord::convertedTo(centre, terrain.centre, WC_LLA);
        EXPECT_NEAR(centre.x, expected.x, 1e-3);
        EXPECT_NEAR(centre.y, expected.y, 1e-3);
    }
    terrain.projection = 0;
}

TEST_F(LayersEditorTest, PruneAndPacificCentreTellTheirOutcomeAlsoOnEmptyLayers)
{
    CoastTab coast(editor);
    ArcInfoTab arcInfo(editor);
    // Both layers are empty here; pruning must cope with that and still report.
    coast.prune();
    arcInfo.prune();
    EXPECT_EQ(messages.shown("inform"),
              (std::vector<std::string>{"Done|Coast Database Optimized", "Done|Arc/Info Database Optimized"}));

    // One point lies west of the date line's far side and one east of Greenwich. Only the negative
    // longitude is turned, -170 + 360 = 190; 20 stays as it is.
    terrain.coastline.shapes = {CoastShape{{{10.0, -170.0}, {12.0, 20.0}}, {}}};
    messages.messages.clear();
    messages.script({{0, 0}});
    coast.pacificCentre();
    EXPECT_EQ(messages.shown("question"), (std::vector<std::string>{"Action|Make Coastline Pacific Centered?"}));
    EXPECT_TRUE(messages.of("inform").empty());
    EXPECT_EQ(terrain.coastline.shapes[0].points[0].lon, -170.0);
    // After Yes the change exists only in memory, which is why the message tells the user to save
    // the file.
    messages.script({{1, 0}});
    coast.pacificCentre();
    EXPECT_EQ(terrain.coastline.shapes[0].points[0].lon, 190.0);
    EXPECT_EQ(terrain.coastline.shapes[0].points[1].lon, 20.0);
    EXPECT_EQ(messages.shown("inform"), (std::vector<std::string>{"Done|Pacific Center Set\nSave the Coastline file!"}));
}

TEST_F(LayersEditorTest, TheVectorPagesStoreTheirSelectableAndOutlinedFlags)
{
    CoastTab coast(editor);
    ArcInfoTab arcInfo(editor);
    NavChartTab navChart(editor);
    // The starting flags differ between the layers, so load() has to read each one; a page that
    // kept a fixed value would fail for one of them.
    terrain.coastline.selectable = 0;
    terrain.arcInfo.selectable = 1;
    terrain.navChart.selectable = 0;
    terrain.navChart.charts = {NavChart{"Sea", 0, {OGRClass{}, OGRClass{}}}};
    coast.load();
    arcInfo.load();
    navChart.load();
    EXPECT_FALSE(coast.selectable);
    EXPECT_TRUE(arcInfo.selectable);
    EXPECT_FALSE(navChart.selectable);
    EXPECT_FALSE(navChart.outlined);
    // Each flag is turned to the opposite of what was loaded, so a store() that does nothing
    // cannot pass.
    coast.selectable = true;
    arcInfo.selectable = false;
    navChart.selectable = true;
    navChart.outlined = true;
    coast.store();
    arcInfo.store();
    navChart.store();
    EXPECT_EQ(terrain.coastline.selectable, 1);
    EXPECT_EQ(terrain.arcInfo.selectable, 0);
    EXPECT_EQ(terrain.navChart.selectable, 1);
    EXPECT_EQ(terrain.navChart.outlined, 1);
    // The page has one outlined flag, but it must reach three levels: the layer, its chart and
    // both classes of that chart.
    for (const OGRClass& item : terrain.navChart.charts[0].classes)
        EXPECT_EQ(item.outlined, 1);
    EXPECT_EQ(terrain.navChart.charts[0].outlined, 1);
}

TEST_F(LayersEditorTest, AnE00OrDt3OrDt4FileOpensOnlyWithItsDtedHeader)
{
    openElevation();
    const WCoord centre = terrain.centre;
    const std::string dted = fileBytes(dtedFixture("w122_n37"));
    // The content decides, not the extension. "cell.dt3" is the real cell with only its first four
    // bytes replaced, and is refused; the unchanged bytes open under .e00 as well as .dt4. The
    // empty file checks that a missing header is refused too.
    const struct {
        const char* name;
        std::string bytes;
        bool opens;
    } rows[] = {
        {"arc.e00", "EXP  0 /arc.e00\nARC  2\n", false},
        {"cell.dt3", "HDR1" + dted.substr(4), false},
        {"cell.dt4", "", false},
        {"real.e00", dted, true},
        {"real.dt4", dted, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(folder_.file(std::string("Elev/") + row.name), row.bytes);
        messages.messages.clear();
        EXPECT_EQ(editor.openFile(E::kElevation, row.name), row.opens);
        // A refused file leaves the earlier name in place, and below also the centre and the
        // single map.
        EXPECT_EQ(terrain.elevation.file, row.opens ? row.name : "w122_n37.dt0");
        if (!row.opens) {
            EXPECT_EQ(terrain.centre.x, centre.x);
            EXPECT_EQ(terrain.centre.y, centre.y);
            ASSERT_EQ(terrain.elevation.maps.size(), 1u);
        }
        // A row that opened has replaced the layer, so the first cell is opened again for the next
        // row to start from.
        if (row.opens)
            ASSERT_TRUE(editor.openFile(E::kElevation, "w122_n37.dt0"));
    }
}

} // namespace
