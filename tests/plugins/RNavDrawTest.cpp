/*
 * Drives layerdraw::RNavDraw over loaded navigation data and checks what it draws and selects. The
 * shared fixture loads the data, centres the map on the first navaid and projects it, so the tests
 * start with screen positions in each navaid's link. One group reads recorded shapes and texts,
 * the other the pixels of a pane. Mode 0 draws; mode 1 handles a click and answers the kind hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "database/Database.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/RNavRep.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "tests/model/scenario/ScenarioFixture.h"
#include "tests/support/RecordedDraw.h"
#include "LayerPane.h"

namespace {

// The database's navigation data of the ARINC 424 examples on the navigation display of a
// 200 x 200 pane, 20 km wide round the first navaid; the navaids always shown and named, no
// other kind.
class RNavOnMap : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        scenario = addScenario("S");
        currentScenario = scenario;
        scenario->mapFocus = ScnRep::kFocusRNav;
        // A failed ASSERT leaves SetUp at once and googletest skips the test body, so navaids()[0]
        // is not read without data; TearDown still runs.
        ASSERT_EQ(rnav().open(testPath("ARINC_RNAV").c_str()), 1);
        rnav().process();
        ASSERT_NE(rnav().geoRef(), nullptr);
        ASSERT_GT(navaids().nbElem(), 0);
        // The tests count marks, so a symbol of another kind would upset the totals.
        std::fill(std::begin(rnav().settings.switches), std::end(rnav().settings.switches), 0);
        rnav().settings.switches[SW_NAVAIDS] = 1;
        RNavDisplay& display = rnav().settings.displays[DSP_NAVAIDS];
        display.symbolMode = 3;
        display.textMode = 3;
        TerrainRep& map = *scenario->terrain;
        map.setSize(200, 200);
        map.setCentre(WCoord(WC_LLA, navaids()[0]->lat, navaids()[0]->lon, 0));
        // The float arguments pick another overload: the ints above give the pane in pixels, these
        // the ground in metres, so a pixel is 100 m.
        map.setSize(20000.0f, 20000.0f);
        // Must come after the size and centre are set; the click test reads link.screenX before
        // anything is drawn.
        rnav().reproject(&map);
    }
    void TearDown() override
    {
        rnav().clear();
        ScenarioTest::TearDown();
    }
    static RNavRep& rnav() { return database().navigation.rnav; }
    static DArray<GeoRefNavaid>& navaids() { return rnav().geoRef()->navaids; }

    ScnRep* scenario = nullptr;
};

class RNavDrawTest : public RNavOnMap {
protected:
    // The square marks drawn.
    std::vector<GlRecorder::Shape> marks()
    {
        EXPECT_EQ(layerdraw::RNavDraw(&view.draw, scenario, 0), 1);
        view.draw.flushPrimitives();
        std::vector<GlRecorder::Shape> found;
        for (const GlRecorder::Shape& shape : view.gl.shapes)
            if (shape.mode == GL_LINE_LOOP && shape.vertices.size() == 4)
                found.push_back(shape);
        return found;
    }

    RecordedDraw view{200, 200};
};

TEST_F(RNavDrawTest, EachShownNavaidIsOneSymbolWithItsIdentAndAHighlightedOneIsMarked)
{
    const auto drawn = marks();
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(navaids().nbElem()));
    const GlRecorder::Shape& first = drawn[0];
    // Vertices 0 and 2 are opposite corners of the loop, so their midpoint is the square's centre.
    const float cx = (first.vertices[0].x + first.vertices[2].x) / 2;
    const float cy = (first.vertices[0].y + first.vertices[2].y) / 2;
    EXPECT_NEAR(cx, navaids()[0]->link.screenX, 0.01f);
    EXPECT_NEAR(cy, navaids()[0]->link.screenY, 0.01f);
    std::vector<std::string> labels;
    for (const GlRecorder::Text& text : view.gl.texts)
        labels.push_back(text.text);
    EXPECT_EQ(labels.size(), drawn.size());
    EXPECT_EQ(labels[0], navaids()[0]->ident);

    rnav().select(navaids()[0], RNAV_NAVAID);
    // Shapes pile up in the recorder from draw to draw; without the reset the earlier marks would
    // be counted again.
    view.gl.reset();
    EXPECT_EQ(marks().size(), drawn.size() + 1) << "the highlight's mark";

    // Under On Select only the highlighted navaid is drawn, and named only when asked.
    rnav().settings.displays[DSP_NAVAIDS].symbolMode = 2;
    rnav().settings.displays[DSP_NAVAIDS].textMode = 0;
    view.gl.reset();
    // Two squares for one navaid: its symbol and the highlight's mark.
    EXPECT_EQ(marks().size(), 2u);
    EXPECT_TRUE(view.gl.texts.empty());

    // The kind's switch outranks the selection: the navaid is still selected, yet even its
    // highlight goes.
    rnav().settings.switches[SW_NAVAIDS] = 0;
    view.gl.reset();
    EXPECT_TRUE(marks().empty());
}

TEST_F(RNavDrawTest, AClickOnANavaidSelectsItAndAnswersItsKind)
{
    const RNavLink& link = navaids()[0]->link;
    MouseRecord mouse{};
    view.draw.mouseRecord = &mouse;
    // Three pixels off still hits; the later click, 40 pixels off both ways, is about 57 away.
    mouse.pos[0] = link.screenX + 3;
    mouse.pos[1] = link.screenY;
    EXPECT_EQ(layerdraw::RNavDraw(&view.draw, scenario, 1), RNAV_NAVAID);
    EXPECT_EQ(rnav().selected(), navaids()[0]);
    mouse.pos[0] = link.screenX + 40;
    mouse.pos[1] = link.screenY + 40;
    const int far = layerdraw::RNavDraw(&view.draw, scenario, 1);
    EXPECT_TRUE(far == 0 || rnav().selected() != navaids()[0]) << "another navaid or none";
}

class RNavPixelsTest : public RNavOnMap {
protected:
    Pane pane{200, 200};
};

TEST_F(RNavPixelsTest, ANavaidsSymbolShowsOnThePane)
{
    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::RNavDraw(&draw, scenario, 0), 1); });
    const RNavLink& link = navaids()[0]->link;
    const int x = static_cast<int>(link.screenX);
    const int y = static_cast<int>(link.screenY);
    // Keeps the 9 x 9 search below inside the pane: x of 6 to 194, give or take 4, reads columns 2
    // to 198.
    ASSERT_TRUE(x > 5 && x < 195 && y > 5 && y < 195);
    bool lit = false;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            lit = lit || pane.at(x + dx, y + dy) != kBackgroundRgb;
    EXPECT_TRUE(lit);
}

} // namespace
