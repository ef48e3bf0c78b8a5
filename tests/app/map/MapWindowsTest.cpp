/*
 * Opens the map's small dialogs through the registry, a tool click or a menu entry, works their
 * controls, and compares the texts shown with the values held by the scenario, its terrain and the
 * draw panels. The converter and the vertical view properties are read through the same pointer
 * after they are hidden, so those cases rely on closing not destroying the form. The fixture
 * closes the forms, unbinds the plug-in hook and clears the recorded modes after each case, as
 * these live outside the fixture.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

#include "core/Format.h"
#include "core/forms/UpDown.h"
#include "map/forms/TCoordConverter.h"
#include "map/forms/TVScaleSlct.h"
#include "map/forms/TVertViewProp.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "terrain/TerrainRep.h"
#include "tests/app/DialogControls.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

// The plug-in callback below captures nothing and so cannot reach the fixture. It records into
// this static list, which outlives a case and must be emptied between cases.
std::vector<int>& sightModes()
{
    static std::vector<int> modes;
    return modes;
}

// The small windows of the map on the main window's opened database.
class MapWindowsTest : public WorkspaceCommandsTest {
protected:
    // A failed assertion here keeps the case's body from running. That matters because terrain()
    // follows currentScenario and its terrain without a check.
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        ASSERT_NE(currentScenario, nullptr);
        main().showToolBar(11, main().TB_Scn);
    }
    // The hook is unbound before the list is cleared; the other way round, a call in between could
    // leave a mode for the next case.
    void TearDown() override
    {
        for (const char* name : {"TVScaleSlct", "TVertViewProp", "TCoordConverter"})
            if (QDialog* form = DialogRegistry::startupFormOf(name))
                form->close();
        database().plugins.calls[Plugin::kScenDraw].bindFunction(nullptr);
        sightModes().clear();
        workspace.mapMouseMode = 0;
        WorkspaceCommandsTest::TearDown();
    }
    // Returns null if the registry gives no form or one of another class. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value, so callers assert on the result
    // themselves. Events are processed so that the form is really shown before its fields are
    // read.
    template <class F>
    F* shown(const char* className)
    {
        auto* form = dynamic_cast<F*>(DialogRegistry::startupFormOf(className));
        EXPECT_NE(form, nullptr) << className;
        if (form) {
            form->show();
            QApplication::processEvents();
        }
        return form;
    }
    TerrainRep& terrain() { return *currentScenario->terrain; }
    Draw& draw() { return main().mainDraw; }
    // Tools > "Coord Converter", as the user picks it.
    TCoordConverter* openConverter()
    {
        // The result is null when the menu entry is missing or the registered form is not a
        // TCoordConverter, so test it before use.
        auto* entry = main().findChild<QAction*>(QStringLiteral("MM_CConverter"));
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        EXPECT_EQ(entry->text(), QStringLiteral("Coord Converter"));
        entry->trigger();
        QApplication::processEvents();
        auto* converter = dynamic_cast<TCoordConverter*>(DialogRegistry::startupFormOf("TCoordConverter"));
        EXPECT_TRUE(converter && converter->isVisible());
        return converter;
    }
    // The order is x, y, z whatever the form displays, so with latitude and longitude chosen,
    // element 0 is the latitude and element 1 the longitude.
    static std::vector<std::string> fields(const QWidget* form)
    {
        return {textOf(form, "tf_x"), textOf(form, "tf_y"), textOf(form, "tf_z")};
    }
    static std::vector<std::string> labels(const QWidget* form)
    {
        return {textOf(form, "lb_x"), textOf(form, "lb_y"), textOf(form, "lb_z")};
    }
};

TEST_F(MapWindowsTest, TheScaleBarStretchesTheScenariosAltitudes)
{
    auto* form = shown<TVScaleSlct>("TVScaleSlct");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Altitude Scale Variator"));
    EXPECT_EQ(textOf(form, "lb_less"), "Less");
    EXPECT_EQ(textOf(form, "lb_more"), "More");
    QSlider* bar = form->tb_Vstretch;
    EXPECT_EQ(bar->minimum(), -10);
    EXPECT_EQ(bar->maximum(), 200);
    // The rows lie on two straight lines that meet at 1.0. Below zero a step is 1/20, so -4 gives
    // 1 - 0.2 = 0.8; above zero it is 19/200, so 20 gives 1 + 1.9 = 2.9. The ends are 0.5 at -10
    // and 20.0 at 200.
    const struct {
        int position;
        const char* text;
        float stretch;
    } rows[] = {{-10, "0.5", 0.5f}, {-4, "0.8", 0.8f}, {0, "1.0", 1.0f}, {20, "2.9", 2.9f}, {200, "20.0", 20.0f}};
    for (const auto& row : rows) {
        // Away first, so that the position is a change of the bar.
        bar->setValue(row.position == 0 ? 1 : 0);
        bar->setValue(row.position);
        EXPECT_EQ(textOf(form, "tf_Vstretch"), row.text) << row.position;
        EXPECT_FLOAT_EQ(currentScenario->verticalScale, row.stretch) << row.position;
        EXPECT_FLOAT_EQ(terrain().verticalScale, row.stretch) << row.position;
    }
    // Home sends a slider to its minimum, here from the 200 of the last row to -10, which reads
    // 0.5.
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_EQ(textOf(form, "tf_Vstretch"), "0.5") << "the user's key reaches the change";
    press(form, "bt_Vreset");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(textOf(form, "tf_Vstretch"), "1.0");
    EXPECT_FLOAT_EQ(currentScenario->verticalScale, 1.0f);
}

// The bar holds whole positions only, so it cannot hold every stretch. For 1.5 the place is 0.5 *
// 200 / 19 = 5.26, shown as 5, and 5 by itself would mean 1.475. Opening must not write the bar's
// value back, or the stretch would change just by looking at it.
TEST_F(MapWindowsTest, OpeningTheScaleBarPlacesItAtTheScenariosStretchAndKeepsIt)
{
    const struct {
        float stretch;
        int position;
        const char* text;
    } rows[] = {{1.5f, 5, "1.5"}, {1.0f, 0, "1.0"}, {0.5f, -10, "0.5"}, {20.0f, 200, "20.0"}};
    for (const auto& row : rows) {
        currentScenario->setVerticalScale(row.stretch);
        auto* form = shown<TVScaleSlct>("TVScaleSlct");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->tb_Vstretch->value(), row.position) << row.stretch;
        EXPECT_EQ(textOf(form, "tf_Vstretch"), row.text) << row.stretch;
        EXPECT_FLOAT_EQ(terrain().verticalScale, row.stretch) << "opening changes nothing";
        // Closed in each row so that the next one tests a new opening with its own stretch.
        form->close();
    }
}

TEST_F(MapWindowsTest, TheLineOfSightShowsTheVerticalViewPropertiesOnThePanelsValues)
{
    // Set before the click, as the form takes its values when the tool shows it.
    terrain().groundSampling = 12.5f;
    click("sl_slos");
    auto* form = dynamic_cast<TVertViewProp*>(DialogRegistry::startupFormOf("TVertViewProp"));
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vertical View Properties"));
    EXPECT_EQ(textOf(form, "cb_profile"), "Adjust");
    EXPECT_EQ(textOf(form, "bt_cancel"), "Close");
    EXPECT_EQ(textOf(form, "minalt"), "0");
    EXPECT_EQ(textOf(form, "maxalt"), "1000");
    EXPECT_EQ(textOf(form, "curalt"), "1.6");
    EXPECT_EQ(textOf(form, "sample"), "12.5");
    click("sl_slos");
    EXPECT_FALSE(form->isVisible()) << "the tool turned off hides it";
    // The check after this click uses the pointer from the first tool, so both sight tools must
    // show the same form object.
    click("sl_saos");
    EXPECT_TRUE(form->isVisible()) << "the area of sight shows it too";
}

TEST_F(MapWindowsTest, EachFieldAppliesTheNumberItsTextStartsWith)
{
    auto* form = shown<TVertViewProp>("TVertViewProp");
    ASSERT_NE(form, nullptr);
    // Only the leading number counts: "12abc" gives 12, and the blank before -3.5 is skipped. Text
    // without a number gives 0, and "nan" is treated that way too. Exponents are not read, so
    // "1e5" stops at the e and gives 1.
    const struct {
        const char* field;
        const char* text;
        float value;
    } rows[] = {{"maxalt", "12abc", 12.0f}, {"minalt", " -3.5 m", -3.5f}, {"curalt", "abc", 0.0f},
                {"sample", "7.25", 7.25f},  {"maxalt", "nan", 0.0f},      {"curalt", "1e5", 1.0f}};
    for (const auto& row : rows) {
        type(form, row.field, row.text);
        press(form, "bt_apply");
        const std::string field = row.field;
        // Three of the fields end up in the draw object's scale panel, while sample goes to the
        // scenario's terrain.
        const float applied = field == "maxalt"   ? draw().scalePanel.maxAltitude
                              : field == "minalt" ? draw().scalePanel.minAltitude
                              : field == "curalt" ? draw().scalePanel.altitude
                                                  : terrain().groundSampling;
        EXPECT_FLOAT_EQ(applied, row.value) << row.field << " " << row.text;
    }
}

TEST_F(MapWindowsTest, AdjustLoadsTheFieldsAgainFromThePanel)
{
    auto* form = shown<TVertViewProp>("TVertViewProp");
    ASSERT_NE(form, nullptr);
    // Changed after the form was shown, so the field can only get 2500 by being loaded again. The
    // typed 77 is thrown away and never reaches the panel.
    draw().scalePanel.maxAltitude = 2500.0f;
    type(form, "maxalt", "77");
    press(form, "cb_profile");
    EXPECT_EQ(textOf(form, "maxalt"), "2500") << "no terrain has an altitude extent yet";
    EXPECT_FLOAT_EQ(draw().scalePanel.maxAltitude, 2500.0f);
}

TEST_F(MapWindowsTest, AnAltitudeSteppedPastTheOtherSnapsToIt)
{
    auto* form = shown<TVertViewProp>("TVertViewProp");
    ASSERT_NE(form, nullptr);
    // One step is 100. From 550 a step down would give 450, under the minimum of 500, so the
    // maximum becomes 500; a step up gives 650. The minimum mirrors this: 450 - 100 = 350 is free,
    // while 550 is cut to 500.
    const struct {
        const char* updown;
        int steps;
        const char* minimum;
        const char* maximum;
        float minAltitude, maxAltitude;
    } rows[] = {
        {"bt_ud_max", -1, "500", "550", 500.0f, 500.0f},  // 450 is below the minimum
        {"bt_ud_max", 1, "500", "550", 500.0f, 650.0f},
        {"bt_up_min", 1, "450", "500", 500.0f, 500.0f},   // 550 is above the maximum
        {"bt_up_min", -1, "450", "500", 350.0f, 500.0f},
    };
    for (const auto& row : rows) {
        // bt_apply is not pressed: the step starts from the typed texts and by itself brings both
        // altitudes into the panel.
        type(form, "minalt", row.minimum);
        type(form, "maxalt", row.maximum);
        control<UpDown>(form, row.updown)->stepBy(row.steps);
        EXPECT_FLOAT_EQ(draw().scalePanel.minAltitude, row.minAltitude) << row.updown << row.steps;
        EXPECT_FLOAT_EQ(draw().scalePanel.maxAltitude, row.maxAltitude) << row.updown << row.steps;
    }
    EXPECT_EQ(textOf(form, "minalt"), "350");
}

TEST_F(MapWindowsTest, CloseEndsTheSightToolsAndTheVerticalView)
{
    // A call with data other than the current scenario is recorded as -1, so a wrong pointer makes
    // the comparison of modes fail.
    database().plugins.calls[Plugin::kScenDraw].bindFunction([](Draw*, void* data, int mode) {
        sightModes().push_back(data == currentScenario ? mode : -1);
        return 0;
    });
    click("sl_slos");
    main().setVerticalView(1);
    // Puts the second sight button down without starting its tool, so the mode stays 4 as asserted
    // next. Close then has to lift a button that does not belong to the active mode.
    main().putToolButton(button("sl_saos"), 1);
    ASSERT_EQ(workspace.mapMouseMode, 4);
    auto* form = dynamic_cast<TVertViewProp*>(DialogRegistry::startupFormOf("TVertViewProp"));
    ASSERT_TRUE(form && form->isVisible());
    // Forgets the calls made while setting up, leaving only those that Close causes.
    sightModes().clear();
    press(form, "bt_cancel");
    EXPECT_EQ(workspace.mapMouseMode, 0);
    // The comparison covers order and number: 19 must come first, then 20, each once.
    EXPECT_EQ(sightModes(), (std::vector<int>{19, 20}));
    EXPECT_FALSE(draw().lineOfSightOn());
    EXPECT_FALSE(draw().verticalViewShown());
    EXPECT_FALSE(button("sl_slos")->isChecked());
    EXPECT_FALSE(button("sl_saos")->isChecked());
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MapWindowsTest, TheConverterWithoutAnEntityShowsTheOrigin)
{
    currentEntity = nullptr;
    TCoordConverter* converter = openConverter();
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converter->windowTitle(), QStringLiteral("Converter"));
    EXPECT_EQ(items(converter->cb_coords), (std::vector<std::string>{"XYZ", "LLA", "LLA decimal", "UTM", "ECEF"}));
    EXPECT_EQ(fields(converter), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(labels(converter), (std::vector<std::string>{"X", "Y", "Z"}));
    // The zone field starts hidden; a later case sees it appear with UTM and go again with ECEF.
    EXPECT_FALSE(converter->tf_zone->isVisible());
}

TEST_F(MapWindowsTest, AnEntityWithoutAPoolRecordShowsTheOrigin)
{
    EntRep* scout = addEntity("Scout");
    // A position away from zero, so that the zeros below cannot come from the entity itself.
    scout->rec->setX(5000.0);
    EntRecord* record = scout->rec;
    scout->rec = nullptr;
    currentEntity = scout;
    TCoordConverter* converter = openConverter();
    // Put back before the assertion, which may leave the case early; otherwise the entity would
    // stay without its record.
    scout->rec = record;
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(fields(converter), (std::vector<std::string>{"0", "0", "0"}));
}

TEST_F(MapWindowsTest, TheConverterShowsTheEntitysPositionInEachForm)
{
    EntRep* scout = addEntity("Scout");
    // Has more digits than the field shows. The text keeps fifteen significant ones,
    // 1234567.89123457, with the last rounded up, while shorter values such as 120.25 get no
    // padding zeros.
    scout->rec->setX(1234567.891234567);
    scout->rec->setY(-2345678.5);
    scout->rec->setZ(120.25);
    currentEntity = scout;
    TCoordConverter* converter = openConverter();
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(fields(converter), (std::vector<std::string>{"1234567.89123457", "-2345678.5", "120.25"}));

    choose(converter->cb_coords, "LLA");
    EXPECT_EQ(converter->position.kind, WC_LLA);
    EXPECT_EQ(labels(converter), (std::vector<std::string>{"Lat", "Lon", "Alt"}));
    // Copied because the next choice overwrites the same fields, and the decimal values are
    // compared with these.
    const std::vector<std::string> dms = fields(converter);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[NS]\\d\\d:\\d\\d:\\d+\\.\\d{3}$")).match(fromLatin1(dms[0].c_str())).hasMatch())
        << dms[0];
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[EW]\\d{3}:\\d\\d:\\d+\\.\\d{3}$")).match(fromLatin1(dms[1].c_str())).hasMatch())
        << dms[1];
    // The flat y is negative and x positive, so the letters must be S and E.
    EXPECT_EQ(dms[0][0], 'S');
    EXPECT_EQ(dms[1][0], 'E');

    // Both LLA entries give the same kind, WC_LLA. Only the text tells them apart, so the
    // position's kind does not say which entry was chosen.
    choose(converter->cb_coords, "LLA decimal");
    EXPECT_EQ(converter->position.kind, WC_LLA);
    EXPECT_EQ(labels(converter), (std::vector<std::string>{"Lat", "Lon", "Alt"}));
    const std::vector<std::string> decimal = fields(converter);
    // The seconds carry three decimals, so rounding loses at most 0.0005 / 3600, about 1.4e-7
    // degrees, well inside the tolerance of 1e-6.
    EXPECT_NEAR(std::stod(decimal[0]), parseLatLon(dms[0].c_str()), 1e-6) << "the same latitude";
    EXPECT_NEAR(std::stod(decimal[1]), parseLatLon(dms[1].c_str()), 1e-6) << "the same longitude";
    EXPECT_EQ(decimal[2], dms[2]);

    choose(converter->cb_coords, "UTM");
    EXPECT_EQ(converter->position.kind, WC_UTM);
    EXPECT_EQ(labels(converter), (std::vector<std::string>{"X", "Y", "Z"}));
    for (const char* name : {"lb_zone", "tf_zone", "lb_h", "tf_h"})
        EXPECT_TRUE(control<QWidget>(converter, name)->isVisible()) << name;
    // With UTM chosen these two fields are visible but stay empty.
    EXPECT_EQ(textOf(converter, "tf_zone"), "");
    EXPECT_EQ(textOf(converter, "tf_h"), "");

    choose(converter->cb_coords, "ECEF");
    EXPECT_EQ(converter->position.kind, WC_ECEF);
    EXPECT_FALSE(converter->tf_zone->isVisible());

    // Closed and opened again: the entity's position, as flat metres.
    scout->rec->setX(10.5);
    press(converter, "btn_OK");
    EXPECT_FALSE(converter->isVisible());
    openConverter();
    EXPECT_EQ(textOf(converter, "cb_coords"), "XYZ");
    EXPECT_EQ(converter->position.kind, WC_XYZ);
    EXPECT_EQ(fields(converter), (std::vector<std::string>{"10.5", "-2345678.5", "120.25"}));
}

} // namespace
