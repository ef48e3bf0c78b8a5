// The hill-shading dialog without its window: the slider positions stored in the current
// scenario's elevation layer.

#include <gtest/gtest.h>

#include <memory>

#include "database/MainHooks.h"
#include "editors/terrain/HillshadeEditor.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"

namespace {

// The fixture points the global currentScenario at a scenario of its own with fresh terrain, so
// whatever a slider stores can be read back through layer(). The earlier pointer is put back after
// each test, because this scenario dies with the fixture.
class HillshadeEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scenario.terrain = std::make_unique<TerrainRep>();
        previous = currentScenario;
        currentScenario = &scenario;
    }
    void TearDown() override { currentScenario = previous; }
    DtedDb& layer() { return scenario.terrain->elevation; }

    ScnRep scenario{nullptr};
    ScnRep* previous = nullptr;
    HillshadeEditor editor;
};

TEST_F(HillshadeEditorTest, EachSliderStoresItsValueAtOnce)
{
    // Altitude runs in a straight line from 100 at position 0 to 50000 at 200, so position 50
    // gives 100 + 49900 * 50 / 200 = 12575. Brightness is the position over 100, sun position the
    // position over 200.
    const struct {
        void (HillshadeEditor::*slider)(int);
        float DtedDb::*field;
        int position;
        float stored;
    } cases[] = {
        {&HillshadeEditor::altitudeChanged, &DtedDb::sunAltitude, 0, 100.0f},
        {&HillshadeEditor::altitudeChanged, &DtedDb::sunAltitude, 50, 12575.0f},
        {&HillshadeEditor::altitudeChanged, &DtedDb::sunAltitude, 200, 50000.0f},
        {&HillshadeEditor::brightChanged, &DtedDb::brightness, 150, 1.5f},
        {&HillshadeEditor::brightChanged, &DtedDb::brightness, 0, 0.0f},
        {&HillshadeEditor::positionChanged, &DtedDb::sunPosition, 200, 1.0f},
        {&HillshadeEditor::positionChanged, &DtedDb::sunPosition, 100, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        (editor.*c.slider)(c.position);
        EXPECT_FLOAT_EQ(layer().*c.field, c.stored);
    }
}

TEST_F(HillshadeEditorTest, ActivationResetsOnlyTheBrightnessAndResetAllThree)
{
    // All three start away from their reset values, so that what activate() leaves alone shows.
    editor.brightChanged(150);
    editor.positionChanged(200);
    editor.altitudeChanged(0);
    editor.activate();
    EXPECT_EQ(editor.bright, 100);
    EXPECT_FLOAT_EQ(layer().brightness, 1.0f);
    EXPECT_FLOAT_EQ(layer().sunPosition, 1.0f);
    EXPECT_FLOAT_EQ(layer().sunAltitude, 100.0f);
    EXPECT_EQ(editor.sunPosition, 200);

    // The sliders never follow the layer.
    layer().sunPosition = 0.25f;
    editor.activate();
    EXPECT_EQ(editor.sunPosition, 200);

    // Unlike activate(), reset() moves all three sliders and stores them: altitude goes back to
    // 50, hence 12575 in the layer.
    editor.reset();
    EXPECT_FLOAT_EQ(layer().brightness, 1.0f);
    EXPECT_FLOAT_EQ(layer().sunPosition, 0.0f);
    EXPECT_FLOAT_EQ(layer().sunAltitude, 12575.0f);
    EXPECT_EQ(editor.sunAltitude, 50);
}

TEST_F(HillshadeEditorTest, WithoutACurrentScenarioTheSlidersMoveButNothingIsStored)
{
    // The handlers must cope with a null scenario: reset() still takes bright from 150 back to
    // 100.
    currentScenario = nullptr;
    editor.brightChanged(150);
    editor.altitudeChanged(200);
    editor.reset();
    EXPECT_EQ(editor.bright, 100);
    currentScenario = &scenario;
    EXPECT_FLOAT_EQ(layer().brightness, 1.0f);
    // 2000 is the layer's starting altitude. A stored slider would have left 50000, a stored reset
    // 12575.
    EXPECT_FLOAT_EQ(layer().sunAltitude, 2000.0f);
}

} // namespace
