/*
 * Checks how a satellite orbit is drawn and picked on the map. A shared fixture loads the orbit,
 * computes its track and centres the view on the satellite, which puts its mark at pixel (100,
 * 100). One derived fixture records the shapes and simulates clicks, and the other paints a Pane
 * and reads pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/Database.h"
#include "navigation/Navigation.h"
#include "navigation/orbit/OrbitTLE.h"
#include "navigation/orbit/Tle.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "tests/model/scenario/ScenarioFixture.h"
#include "tests/navigation/orbit/Verification.h"
#include "tests/support/RecordedDraw.h"
#include "LayerPane.h"

namespace {

// Vanguard (set 5 of the SGP4 verification file) as a two-line orbit of the database's list,
// its track computed a tenth of a day after its epoch, on a 200 x 200 pane of 2,000 km centred
// on where the satellite is.
class OrbitOnMap : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        scenario = addScenario("S");
        currentScenario = scenario;
        for (const auto& [catalogue, set] : readVerificationSets(sgp4Fixture("SGP4-VER.TLE")))
            if (catalogue == 5) {
                // A two-line element line has 69 columns; anything the file carries after them is
                // cut off.
                line1 = set.line1.substr(0, 69);
                line2 = set.line2.substr(0, 69);
            }
        // Stops here if set 5 was not found, before the orbit is given empty lines.
        ASSERT_FALSE(line1.empty());
        orbit = static_cast<OrbitTLE*>(list().create(0, 0, 1, "VANGUARD"));
        orbit->setTle(("VANGUARD\r\n" + line1 + "\r\n" + line2).c_str());
        ASSERT_EQ(orbit->setUpPropagator(), 1);
        // The time is in days, so 0.1 is 2 hours 24 minutes after the epoch.
        ASSERT_EQ(orbit->computeTrack(cTle("", line1, line2).epoch().date() + 0.1), 1);
        ASSERT_GT(orbit->track.size(), 10u);
        WCoord centre;
        WCoord::convertedTo(centre, nearestNow().position, WC_XYZ);
        // At 1.0e-4 pixels a metre, 200 pixels cover 2,000,000 m.
        centreView(*scenario->terrain, centre, 1.0e-4f);
    }
    void TearDown() override
    {
        // The list belongs to the shared database, so the orbit is removed before the base class
        // tears down.
        list().clear();
        ScenarioTest::TearDown();
    }
    static OrbitList& list() { return database().navigation.orbits; }
    // Picks the track point whose offset is closest to zero, the earlier one on a tie. The track
    // must not be empty, which SetUp asserts before calling it.
    const OrbData& nearestNow() const
    {
        const OrbData* best = &orbit->track.front();
        for (const OrbData& point : orbit->track)
            if (std::abs(point.offset) < std::abs(best->offset))
                best = &point;
        return *best;
    }

    ScnRep* scenario = nullptr;
    OrbitTLE* orbit = nullptr;
    std::string line1;
    std::string line2;
};

class OrbitDrawTest : public OrbitOnMap {
protected:
    // Returns the id of the orbit under the mouse, or 0 for none. It also attaches the mouse
    // record to the draw, which stays attached afterwards.
    int pickAt(float x, float y)
    {
        mouse.pos[0] = x;
        mouse.pos[1] = y;
        view.draw.mouseRecord = &mouse;
        return layerdraw::OrbitDraw(&view.draw, scenario, 1);
    }

    RecordedDraw view{200, 200};
    MouseRecord mouse{};
};

TEST_F(OrbitDrawTest, TheTrackRunsThroughTheSatellitesMarkAndName)
{
    ASSERT_EQ(layerdraw::OrbitDraw(&view.draw, scenario, 0), 1);
    view.draw.flushPrimitives();
    std::size_t trackVertices = 0;
    bool throughCentre = false;
    std::vector<GlRecorder::Shape> marks;
    for (const GlRecorder::Shape& shape : view.gl.shapes) {
        if (shape.mode == GL_LINE_STRIP) {
            trackVertices += shape.vertices.size();
            for (const GlRecorder::Vertex& v : shape.vertices)
                throughCentre = throughCentre || std::hypot(v.x - 100.0f, v.y - 100.0f) < 0.5f;
        } else if (shape.mode == GL_LINE_LOOP) {
            marks.push_back(shape);
        }
    }
    EXPECT_EQ(trackVertices, orbit->track.size()) << "every track point, in pieces at the date line";
    EXPECT_TRUE(throughCentre);
    ASSERT_EQ(marks.size(), 1u);
    // Vertices 0 and 2 are opposite corners, so their mean is the mark's centre: 96 and 104 would
    // give 100.
    EXPECT_NEAR((marks[0].vertices[0].x + marks[0].vertices[2].x) / 2, 100.0f, 0.5f);
    EXPECT_NEAR((marks[0].vertices[0].y + marks[0].vertices[2].y) / 2, 100.0f, 0.5f);
    ASSERT_EQ(view.gl.texts.size(), 1u);
    EXPECT_EQ(view.gl.texts[0].text, "VANGUARD");

    orbit->visible = 0;
    // Clears the shapes of the first draw, which would otherwise still be there for the check
    // below.
    view.gl.reset();
    layerdraw::OrbitDraw(&view.draw, scenario, 0);
    view.draw.flushPrimitives();
    EXPECT_TRUE(view.gl.shapes.empty()) << "a hidden orbit";
}

TEST_F(OrbitDrawTest, AClickOnTheMarkPicksTheOrbitForTheList)
{
    EXPECT_EQ(pickAt(102, 101), orbit->id);
    EXPECT_EQ(orbit->selected, 1);
    EXPECT_EQ(list().getSelectedOfType(OrbitRep::kType), orbit);
    // The first click left the orbit selected, so it is cleared for the miss to be judged on its
    // own.
    list().unselectAll();
    EXPECT_EQ(pickAt(-500, -500), 0);
    EXPECT_EQ(orbit->selected, 0);

    // Through the list, as the map's pick asks it.
    mouse.pos[0] = 100;
    // The draw already has this mouse record from pickAt, so setting the position is enough.
    mouse.pos[1] = 100;
    database().plugins.calls[Plugin::kOrbitDraw].bindFunction(layerdraw::OrbitDraw);
    EXPECT_EQ(list().pick(&view.draw), orbit);
    // The call table is the shared database's, so the function is unbound again.
    database().plugins.calls[Plugin::kOrbitDraw].bindFunction(nullptr);
}

class OrbitPixelsTest : public OrbitOnMap {
protected:
    // Built before SetUp runs, so its first paint has no drawing and shows only the background.
    Pane pane{200, 200};
};

TEST_F(OrbitPixelsTest, TheSatellitesMarkShowsOnThePane)
{
    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::OrbitDraw(&draw, scenario, 0), 1); });
    const Rgb green = {0, 255, 128};
    // The corner lies about 4 pixels from the centre on both axes.
    EXPECT_TRUE(litNear(pane, 104, 104, green)) << "the mark's corner";
    EXPECT_EQ(pane.at(20, 180), kBackgroundRgb);
}

} // namespace
