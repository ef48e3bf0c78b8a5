/*
 * Paints whole map frames into a recorder and checks the texts, shapes, colours and buffer swaps
 * that come out. What a frame shows depends on the MapFrame fields, on the database options and on
 * globals such as the current scenario, tool and mouse pane. A test sets these, calls
 * paintMapFrame and reads the recorder, which gathers calls until it is reset. The fixture
 * silences the grid plug-in and puts the shared state back afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "database/MainHooks.h"
#include "map/MapPaint.h"
#include "database/SqlDbRep.h"
#include "model/scenario/ScnRep.h"
#include "RecordedDraw.h"
#include "tests/database/DatabaseFixture.h"
#include "workspace/WorkspaceState.h"

namespace {

using Rgb = std::array<float, 3>;

class MapPaintTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        frame.mapShowsScenario = 1;
        frame.statusLine = "status";
        frame.paneWidth = 800;
        frame.paneHeight = 600;
        // The list is static and outlives each test, so it is emptied here.
        scenarioDraws().clear();
        // A grid plug-in that draws nothing: the frames hold what the pane adds alone.
        db.plugins.calls[Plugin::kGridDraw].bindFunction([](Draw*, void*, int) { return 0; });
    }
    void TearDown() override
    {
        // The globals and plug-in bindings outlast the fixture, so they are put back before the
        // base class takes down its own part; a later test would otherwise start with this one's
        // scenario or tool.
        currentScenario = nullptr;
        currentTool = mousePane = lastMovedPane = 0;
        mapPick = {};
        db.plugins.calls[Plugin::kScenDraw].bindFunction(nullptr);
        db.plugins.calls[Plugin::kGridDraw].bindFunction(nullptr);
        db.options.mcoord = 0;
        DatabaseTest::TearDown();
    }
    ScnRep* openScenario()
    {
        ScnRep* scenario = addScenario("Harbour");
        currentScenario = scenario;
        return scenario;
    }
    // Gives each text as "text @x,y fN" with N the font number. Positions are cut to whole
    // numbers, so a comparison does not see fractions of a pixel.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> found;
        for (const GlRecorder::Text& t : view.gl.texts)
            found.push_back(t.text + " @" + std::to_string(int(t.x)) + "," + std::to_string(int(t.y)) + " f" +
                            std::to_string(t.font));
        return found;
    }
    // The plug-in function bound in the mouse test captures nothing, so it reaches the list
    // through this static function.
    static std::vector<int>& scenarioDraws()
    {
        static std::vector<int> modes;
        return modes;
    }

    RecordedDraw view{800, 600};
    MapFrame frame;
};

TEST_F(MapPaintTest, ABusyWindowOrTheWelcomePageDrawsAndPresentsNothing)
{
    openScenario();
    frame.busy = 1;
    paintMapFrame(view.draw, frame);
    frame.busy = 0;
    frame.welcomeShown = 1;
    paintMapFrame(view.draw, frame);
    // Checked once for both frames, as the recorder is not reset between them.
    EXPECT_TRUE(view.gl.calls.empty());
    EXPECT_EQ(view.gl.swaps, 0);
}

TEST_F(MapPaintTest, WithoutAScenarioOneFrameInTheMapColour)
{
    db.options.bkgColor = 0x00336699;
    paintMapFrame(view.draw, frame);
    EXPECT_EQ(view.gl.swaps, 1);
    // The option keeps red in its lowest byte: 0x00336699 clears with red 0x99 and blue 0x33.
    EXPECT_EQ(view.gl.clearRgba[0], 0x99 / 255.0f);
    EXPECT_EQ(view.gl.clearRgba[2], 0x33 / 255.0f);
    EXPECT_TRUE(view.gl.shapes.empty() && view.gl.texts.empty() && view.gl.boxes.empty());

    openScenario();
    view.draw.viewMode = 2;
    paintMapFrame(view.draw, frame);
    EXPECT_EQ(view.gl.clearRgba[0], 0.0f) << "black around the globe";
    // The view is still the globe, so this also shows that the sprites' white wins over its black.
    frame.mapShowsSprites = 1;
    paintMapFrame(view.draw, frame);
    EXPECT_EQ(view.gl.clearRgba[1], 1.0f) << "white behind the sprites";
}

TEST_F(MapPaintTest, WorkingShowsOnlyTheWorkingLabel)
{
    openScenario();
    frame.working = 1;
    // An odd width shows that the label's position is the whole half: 801 / 2 gives 400.
    frame.paneWidth = 801;
    paintMapFrame(view.draw, frame);
    EXPECT_EQ(texts(), std::vector<std::string>{"Working... @400,300 f4"});
    EXPECT_TRUE(view.gl.shapes.empty());
    EXPECT_EQ(view.gl.swaps, 1);
    EXPECT_EQ(view.gl.texts[0].color[0], 0.0f);
}

TEST_F(MapPaintTest, PlanViewShowsTheZoomOnlyWhenItIsNotOne)
{
    ScnRep* scenario = openScenario();
    paintMapFrame(view.draw, frame);
    EXPECT_EQ(texts(), std::vector<std::string>{"status @533,580 f5"});
    // Green is the channel that tells magenta from the white box behind it.
    EXPECT_EQ(view.gl.texts[0].color[1], 0.0f) << "magenta";
    ASSERT_EQ(view.gl.boxes.size(), 1u);
    EXPECT_EQ(view.gl.boxes[0].color[1], 1.0f) << "on white";

    // Without this the texts of the first frame would be listed again.
    view.gl.reset();
    scenario->terrain->setZoom(2.0f);
    frame.symbolSize = 1.5f;
    paintMapFrame(view.draw, frame);
    EXPECT_EQ(texts(), (std::vector<std::string>{"zoom: 2.00 @10,545 f4", "status @533,580 f5"}));
    // The frame's symbol size is handed to the terrain while painting.
    EXPECT_EQ(scenario->terrain->symbolScale, 1.5f);
}

TEST_F(MapPaintTest, TheGlobeShowsTheEyesHeightAndThreeDOnlyTheStatus)
{
    openScenario();
    view.draw.switchToGlobe();
    const float centre[3] = {0, 0, 0};
    view.draw.resetCamera(centre);
    paintMapFrame(view.draw, frame);
    // The height is measured from the surface: a reset puts the eye three radii from the centre,
    // and 3 x 6378.137 - 6378.137 is 12756.27.
    EXPECT_EQ(texts(), (std::vector<std::string>{"distance: 12756.27 km @10,545 f4", "status @533,580 f5"}));
    EXPECT_EQ(view.gl.callsOf("pushMatrix").size(), 2u) << "the camera and the overlay";

    view.gl.reset();
    view.draw.switchTo3D();
    view.draw.resetCamera(centre);
    paintMapFrame(view.draw, frame);
    EXPECT_EQ(texts(), std::vector<std::string>{"status @533,580 f5"});
}

TEST_F(MapPaintTest, RubberBandsOfTheMapPaneInTheirPens)
{
    openScenario();
    // Each rectangle gets its own left edge, so the first vertex drawn tells which of the three
    // was used.
    bandRect.x0 = 1;
    zoomRect.x0 = 2;
    areaRect.x0 = 3;
    struct Case {
        int pane, tool;
        float x0;
        Rgb pen;
        int stipple;
    };
    for (Case c : {Case{11, 25, 1, {0.6f, 0.4f, 0.4f}, 1}, Case{11, 49, 2, {0.4f, 0.6f, 0.4f}, 3},
                   Case{11, 113, 3, {0.8f, 0.4f, 0.4f}, 3}}) {
        view.gl.reset();
        mousePane = c.pane;
        currentTool = c.tool;
        paintMapFrame(view.draw, frame);
        ASSERT_EQ(view.gl.shapes.size(), 1u) << c.tool;
        const GlRecorder::Shape& band = view.gl.shapes[0];
        EXPECT_EQ(band.mode, static_cast<GLenum>(GL_LINE_LOOP));
        EXPECT_EQ(band.vertices[0].x, c.x0) << c.tool;
        EXPECT_EQ((Rgb{band.color[0], band.color[1], band.color[2]}), c.pen) << c.tool;
        EXPECT_EQ(band.stipple, c.stipple) << c.tool;
        // 0xb24 is GL_LINE_STIPPLE; left on, it would dash whatever is drawn after the band.
        EXPECT_EQ(view.gl.callsOf("disable 0xb24").size(), 1u) << "the stipple is turned off";
    }
    view.gl.reset();
    // The same tool that drew a band in pane 11 draws none when the mouse is in another pane.
    mousePane = 13;
    currentTool = 25;
    paintMapFrame(view.draw, frame);
    EXPECT_TRUE(view.gl.shapes.empty());
}

TEST_F(MapPaintTest, TheMapPickIsPreviewedFromStateTwo)
{
    openScenario();
    mapPick = {1, 0, nullptr, 2, 100, 100, 50, 0};
    // The pick is filled in but has not reached state 2, so nothing is previewed.
    paintMapFrame(view.draw, frame);
    EXPECT_TRUE(view.gl.shapes.empty());
    struct Case {
        int shape;
        GLenum mode;
        size_t vertices;
    };
    // The primitive and its vertex count identify each preview: two ends of a line, four corners,
    // a closed outline of 38 points, and a single point. Shape 3 is left out here because it draws
    // nothing, as checked at the end.
    for (Case c : {Case{0, GL_LINES, 2}, Case{1, GL_LINE_LOOP, 4}, Case{2, GL_LINE_LOOP, 38}, Case{4, GL_POINTS, 1}}) {
        view.gl.reset();
        mapPick.state = 2;
        mapPick.shape = c.shape;
        paintMapFrame(view.draw, frame);
        ASSERT_EQ(view.gl.shapes.size(), 1u) << c.shape;
        EXPECT_EQ(view.gl.shapes[0].mode, c.mode) << c.shape;
        EXPECT_EQ(view.gl.shapes[0].vertices.size(), c.vertices) << c.shape;
        EXPECT_EQ((Rgb{view.gl.shapes[0].color[0], view.gl.shapes[0].color[1], view.gl.shapes[0].color[2]}),
                  (Rgb{1, 0, 1}));
    }
    view.gl.reset();
    mapPick.shape = 3;
    paintMapFrame(view.draw, frame);
    EXPECT_TRUE(view.gl.shapes.empty());
}

TEST_F(MapPaintTest, TheMousePassNeedsTheMapPaneAndTheOption)
{
    ScnRep* scenario = openScenario();
    db.plugins.calls[Plugin::kScenDraw].bindFunction([](Draw*, void* data, int mode) {
        // A call made with other data than the current scenario is noted as -1, which matches no
        // expected list.
        scenarioDraws().push_back(data == currentScenario ? mode : -1);
        return 0;
    });
    // The extra pass, mode 28, appears only when both values are 1; with either one at 0 the plain
    // pass is alone.
    struct Case {
        int moved, option;
        std::vector<int> modes;
    };
    // The scenario's own plain pass (0) comes first in every frame.
    for (const Case& c : {Case{1, 1, {0, 28}}, Case{0, 1, {0}}, Case{1, 0, {0}}}) {
        scenarioDraws().clear();
        lastMovedPane = c.moved;
        db.options.mcoord = c.option;
        paintMapFrame(view.draw, frame);
        EXPECT_EQ(scenarioDraws(), c.modes) << c.moved << c.option;
    }
    SqlDbRep item("Sales");
    currentAttachment = &item;
    paintMapFrame(view.draw, frame);
    EXPECT_EQ(scenario->mapAttachment, &item);
    // The attachment is a local of this test and TearDown does not clear the global, so it has to
    // be cleared here.
    currentAttachment = nullptr;
}

TEST_F(MapPaintTest, TheSpriteDesignShowsItsZoomInBlack)
{
    openScenario();
    frame.mapShowsSprites = 1;
    frame.mapShowsScenario = 0;
    paintMapFrame(view.draw, frame);
    // With the scenario off, not even the status line is drawn, and the untouched sprite zoom
    // gives no label.
    EXPECT_TRUE(texts().empty());
    frame.spriteZoom = 0.5f;
    paintMapFrame(view.draw, frame);
    EXPECT_EQ(texts(), std::vector<std::string>{"zoom: 0.50 @10,545 f4"});
    EXPECT_EQ(view.gl.texts[0].color[0], 0.0f);
}

} // namespace
