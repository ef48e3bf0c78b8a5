// The navigation display settings window as the main window creates it at start-up, opened on
// the database's navigation data and worked as a user works it.

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Wording.h"
#include "core/forms/ColorButton.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/forms/TRNavSettingsProp.h"
#include "DialogControls.h"
#include "MapPane.h"

namespace {

using Lines = std::vector<std::string>;

// Scenarios passed to the recorder below. The recorder is bound as a plain function and has no
// access to the fixture, so the list is a function static that SetUp empties for each test.
std::vector<void*>& reprojected()
{
    static std::vector<void*> scenarios;
    return scenarios;
}

int recordReprojection(Draw*, void* data, int mode)
{
    // Calls in other modes are let through unrecorded, so the list holds only the ones the Apply
    // test is about.
    if (mode == 32)
        reprojected().push_back(data);
    return 0;
}

// Fixture for the settings window. Each test starts from reset display settings, two navaids and
// one waypoint, opens the start-up form through openWindow and compares its fields with the
// records in the database. The form and the database are shared by the tests, so SetUp and
// TearDown put both back.
class RNavSettingsWindowTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        rnav().settings.reset();
        rnav().addNavaid("ALW", "K1");
        rnav().addNavaid("BTG", "K1");
        rnav().addWaypoint("WPT", "K1");
        messages.messages.clear();
        reprojected().clear();
    }
    void TearDown() override
    {
        // Hiding the form takes away its highlight marks, so it is done while the marked items
        // still exist.
        if (QDialog* form = DialogRegistry::startupFormOf("TRNavSettingsProp"))
            form->hide();
        // Unbinds the recorder so that later tests do not draw through it; it is harmless when
        // nothing was bound.
        database().plugins.calls[Plugin::kGfxDraw].bindFunction(nullptr);
        rnav().clear();
        MapPaneTest::TearDown();
    }
    static RNavRep& rnav() { return database().navigation.rnav; }
    // Gives the live record and not a copy, so a test sees exactly what the window has stored so
    // far.
    static RNavDisplay& record(int index) { return rnav().settings.displays[index]; }
    // The main window's start-up form, opened on the navigation database.
    TRNavSettingsProp* openWindow(RNavDb* db = &rnav())
    {
        // The same window comes back on each call, so the entry chosen in cb_select carries over
        // from one opening to the next. A null result means that the form is missing or of another
        // class.
        auto* window = dynamic_cast<TRNavSettingsProp*>(DialogRegistry::startupFormOf("TRNavSettingsProp"));
        if (!window)
            return nullptr;
        window->open(db);
        QApplication::processEvents();
        return window;
    }
    // Navaids come first and waypoints after them: with this fixture the three values stand for
    // the two navaids and then WPT.
    std::vector<std::int16_t> marks()
    {
        std::vector<std::int16_t> all;
        for (const GeoRefNavaid* navaid : rnav().geoRef()->navaids)
            all.push_back(navaid->link.highlight);
        for (const GeoRefWaypoint* waypoint : rnav().geoRef()->waypoints)
            all.push_back(waypoint->link.highlight);
        return all;
    }
    // The starting point must be an earlier length of the log; substr throws when it lies past the
    // end.
    Lines newLogLines(std::size_t from)
    {
        Lines lines;
        std::string text = guiLogText().substr(from);
        // Only lines ended by a newline are taken: "a\nb\nc" gives "a" and "b".
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
};

// The forms built so far that take their texts from the navigation forms' table.
const struct BuiltForm {
    const char* section;
    // A factory and not a finished form, because the texts are looked up during construction and
    // the test must change the table first.
    std::function<std::unique_ptr<QWidget>()> make;
} kBuiltForms[] = {
    {"RNavSettingsProp", [] { return std::make_unique<TRNavSettingsProp>(); }},
};

// Loads a table whose section holds no texts, builds the form and checks both sides of a miss: the
// line logged for it and the text the component falls back to.
TEST_F(RNavSettingsWindowTest, AnEmptySectionLogsEveryMissLabelsInByteOrderThenHints)
{
    const std::string table = install_.file("empty.xml");
    for (const BuiltForm& built : kBuiltForms) {
        SCOPED_TRACE(built.section);
        // The temporary stream is closed at the end of this statement, so the table is complete on
        // disk before load reads it.
        std::ofstream(table) << "<Class " << built.section << ">\n1\n</Class>\n";
        // The texts already loaded must go first, or lookups could still succeed.
        wording().clear();
        ASSERT_EQ(wording().load(table.c_str()), 1);
        // Taken right before the form is built, so that only the misses of its own construction
        // are compared.
        const std::size_t logged = guiLogText().size();
        std::unique_ptr<QWidget> form = built.make();
        Lines misses;
        // Keeps the translator's lines and cuts their fixed start: "Translator: Cannot find Label
        // bt_save in RNavSettingsProp" becomes "Label bt_save in RNavSettingsProp".
        for (const std::string& line : newLogLines(logged))
            if (line.rfind("Translator: ", 0) == 0)
                misses.push_back(line.substr(std::string("Translator: Cannot find ").size()));
        const std::string in = std::string(" in ") + built.section;
        // In byte order capitals come before small letters, so RNavSettingsProp stands ahead of
        // bt_apply. The one hint follows after all the labels, although its name would sort among
        // them. A new labelled component must be added at its sorted place.
        const Lines expected = {
            "Label GroupBox1", "Label Label8", "Label RNavSettingsProp", "Label bt_apply", "Label bt_cancel",
            "Label bt_color", "Label bt_font_color", "Label bt_help", "Label bt_hightlight", "Label bt_save",
            "Label cb_stroked", "Label cb_useBitmap", "Label gb_display", "Label gb_scaling", "Label lb_font_color",
            "Label lb_font_line", "Label lb_font_size", "Label lb_from1", "Label lb_from2", "Label lb_symbScale",
            "Label lb_symbZoom", "Label lb_textZoom", "Label lb_to1", "Label lb_to2", "Label sLabel1",
            "Label sLabel2", "Hint bt_hightlight"};
        // Stops the test on a difference, since the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(misses.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(misses[i], expected[i] + in);
        // A component whose text is missing shows its own name, and the window shows the section's
        // name.
        EXPECT_EQ(latin1(form->windowTitle()), built.section);
        EXPECT_EQ(textOf(form.get(), "bt_hightlight"), "bt_hightlight");
        EXPECT_EQ(latin1(control<QWidget>(form.get(), "bt_hightlight")->toolTip()), "bt_hightlight");
        EXPECT_EQ(latin1(control<QGroupBox>(form.get(), "gb_display")->title()), "gb_display");
        EXPECT_EQ(items(control<QComboBox>(form.get(), "cb_drawMode")).front(), "Never Draw")
            << "a component in neither list keeps its text";
        EXPECT_TRUE(control<QWidget>(form.get(), "cb_select")->toolTip().isEmpty());
    }
    // The table is shared with other tests, so the real texts are loaded again before leaving.
    ASSERT_TRUE(loadEnglishTexts());
}

TEST_F(RNavSettingsWindowTest, TheRealTableGivesTheWindowItsTexts)
{
    TRNavSettingsProp* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(latin1(window->windowTitle()), "RNav General Settings");
    EXPECT_EQ(latin1(window->bt_hightlight->text()), "Highlight on/off");
    EXPECT_EQ(latin1(window->bt_hightlight->toolTip()), "Toggle highlight mode");
    EXPECT_EQ(latin1(window->gb_display->title()), "Display Settings");
    EXPECT_EQ(latin1(window->sLabel1->text()), "Display Mode");
    EXPECT_EQ(latin1(window->lb_textZoom->text()), "When Zoom >=");
    press(window, "bt_help");
    EXPECT_NE(guiLogText().find("Help context 5161"), std::string::npos);
}

TEST_F(RNavSettingsWindowTest, TheChoicesListTheirEntriesAndShowingChoosesWaypoints)
{
    TRNavSettingsProp* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(items(window->cb_select),
              (Lines{"Airports", "Waypoints", "Navaids", "Holdings", "Enroutes", "SIDs", "STARs", "Approaches",
                     "Runways", "FIR/UIRs", "Restricted Areas"}));
    const Lines modes = {"Never Draw", "On Zoom", "On Select", "Always"};
    EXPECT_EQ(items(window->cb_drawMode), modes);
    EXPECT_EQ(items(window->cb_textMode), modes);
    EXPECT_EQ(items(window->cb_altDraw), (Lines{"Default", "Dot", "Circle", "Reticle", "Square", "Triangle Up",
                                                "Triangle Down", "Diamond"}));
    EXPECT_EQ(textOf(window, "cb_select"), "Waypoints");
    EXPECT_EQ(textOf(window, "tf_filename"), "wpt.tga");
    const struct {
        const char* name;
        const char* shown;
    } defaults[] = {{"tf_zoomMin", "1.0"}, {"tf_zoomMax", "20.0"}, {"tf_scaleMin", "0.20"},
                    {"tf_scaleMax", "1.00"}, {"tf_textZoom", "10"},  {"tf_font_size", "8"}};
    // Zooms are shown with one decimal, scales with two, and the text zoom and font size as whole
    // numbers.
    for (const auto& shown : defaults)
        EXPECT_EQ(textOf(window, shown.name), shown.shown) << shown.name;
}

TEST_F(RNavSettingsWindowTest, OkStoresTheTypedFieldsAndTheChosenColour)
{
    TRNavSettingsProp* window = openWindow();
    ASSERT_NE(window, nullptr);
    choose(window->cb_select, "Navaids");
    // Each row pairs a typed text with its effect on the record. The font size is typed in
    // hundredths, so 12 becomes 0.12. Numbers are read up to the first character that does not
    // fit: "12x" gives 12 and "abc" gives 0. The bitmap's name loses folder and extension.
    const struct {
        const char* name;
        const char* typed;
        std::function<void(const RNavDisplay&)> check;
    } rows[] = {
        {"tf_font_size", "12", [](const RNavDisplay& d) { EXPECT_FLOAT_EQ(d.textSize, 0.12f); }},
        {"tf_textZoom", "12x", [](const RNavDisplay& d) { EXPECT_EQ(d.textZoom, 12); }},
        {"tf_scaleMin", "abc", [](const RNavDisplay& d) { EXPECT_EQ(d.scaleFrom, 0.0f); }},
        {"tf_filename", "icons/ndb.tga", [](const RNavDisplay& d) { EXPECT_STREQ(d.bitmap.name, "ndb"); }},
    };
    // The fields typed into are enabled first.
    press(window, "cb_stroked");
    // On Zoom for the symbols enables the scale fields, and On Zoom for the texts enables
    // tf_textZoom.
    choose(window->cb_drawMode, "On Zoom");
    choose(window->cb_textMode, "On Zoom");
    for (const auto& row : rows)
        type(window, row.name, row.typed);
    // Must exist before the button is clicked, because the colour dialog is answered while the
    // click is still being handled.
    ScriptedModals chooseRed([](QDialog& shown) {
        auto* colours = qobject_cast<QColorDialog*>(&shown);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(Qt::red);
        colours->accept();
    });
    QTest::mouseClick(window->bt_color, Qt::LeftButton);
    press(window, "bt_save");
    EXPECT_FALSE(window->isVisible());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.check(record(DSP_NAVAIDS));
    }
    // Red sits in the lowest byte of the stored colour.
    EXPECT_EQ(record(DSP_NAVAIDS).symbolColor, 0x000000FF);
    EXPECT_EQ(record(DSP_NAVAIDS).font, 0);

    window = openWindow();
    EXPECT_EQ(textOf(window, "cb_select"), "Navaids") << "the entry stays chosen";
    // The stored 0.12 comes back as 12, so storing and showing use the same scale.
    EXPECT_EQ(textOf(window, "tf_font_size"), "12");
}

TEST_F(RNavSettingsWindowTest, AnInvertedZoomRangeIsCorrectedAndTheWindowStaysOpen)
{
    // Bound before the window opens, so no reprojection goes unrecorded; TearDown unbinds it.
    database().plugins.calls[Plugin::kGfxDraw].bindFunction(recordReprojection);
    TRNavSettingsProp* window = openWindow();
    ASSERT_NE(window, nullptr);
    choose(window->cb_drawMode, "On Zoom");
    // Equal limits are refused like inverted ones, since the minimum must be strictly less.
    type(window, "tf_zoomMin", "5.0");
    type(window, "tf_zoomMax", "5.0");
    press(window, "bt_save");
    EXPECT_TRUE(window->isVisible());
    // The maximum becomes the minimum plus one, 5.0 + 1.0 = 6.0. It is written to the record as
    // well as to the field, although the window stays open for another look.
    EXPECT_EQ(record(DSP_WAYPOINTS).zoomTo, 6.0f);
    EXPECT_EQ(textOf(window, "tf_zoomMin"), "5.0");
    EXPECT_EQ(textOf(window, "tf_zoomMax"), "6.0");
    EXPECT_EQ(messages.shown("error"), Lines{"Warning|Minimum zoom must be less than Maximum"});
    EXPECT_NE(guiLogText().find("Minimum zoom must be less than Maximum"), std::string::npos);

    // 2.0 lies below the minimum of 5.0, so Apply is refused just as OK was.
    type(window, "tf_zoomMax", "2.0");
    press(window, "bt_apply");
    EXPECT_TRUE(reprojected().empty()) << "a refused Apply does not reproject";
    type(window, "tf_zoomMax", "9.0");
    press(window, "bt_apply");
    // Comparing the whole list proves that the accepted Apply reprojected exactly once, and for
    // the current scenario.
    EXPECT_EQ(reprojected(), std::vector<void*>{currentScenario});
    EXPECT_EQ(record(DSP_WAYPOINTS).zoomTo, 9.0f);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RNavSettingsWindowTest, AnEntryChangeStoresTheEntryLeftAndCancelKeepsIt)
{
    TRNavSettingsProp* window = openWindow();
    ASSERT_NE(window, nullptr);
    choose(window->cb_select, "Navaids");
    choose(window->cb_textMode, "On Zoom");
    type(window, "tf_textZoom", "33");
    // Leaving an entry stores its fields: 33 goes to the navaids, and the field then shows the
    // waypoints' own 10.
    choose(window->cb_select, "Waypoints");
    EXPECT_EQ(record(DSP_NAVAIDS).textZoom, 33);
    EXPECT_EQ(textOf(window, "tf_textZoom"), "10");
    choose(window->cb_textMode, "On Zoom");
    type(window, "tf_textZoom", "44");
    // Cancel drops only the edits of the entry on display. The 44 is lost, while the 33 stored on
    // the earlier change remains.
    press(window, "bt_cancel");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(record(DSP_WAYPOINTS).textZoom, 10);
    EXPECT_EQ(record(DSP_NAVAIDS).textZoom, 33);
}

TEST_F(RNavSettingsWindowTest, TheControlsAreEnabledByTheirRules)
{
    TRNavSettingsProp* window = openWindow();
    ASSERT_NE(window, nullptr);
    choose(window->cb_select, "Holdings");
    choose(window->cb_drawMode, "Never Draw");
    choose(window->cb_textMode, "Never Draw");
    // The press toggles the box, so it is made only when the box is checked. Together with the two
    // modes set above, this gives the table a known start.
    if (checked(window, "cb_stroked"))
        press(window, "cb_stroked");
    const Lines zoomControls = {"lb_symbZoom", "tf_zoomMin", "tf_zoomMax", "lb_from1", "lb_to1", "tf_scaleMin",
                                "tf_scaleMax"};
    // The rows run in order on one window, and each builds on the state left by those before it.
    // The runways row, for instance, shows that the labels disabled by the enroutes row are
    // enabled again. Moving a row can change what the others should expect.
    const struct {
        const char* what;
        std::function<void()> act;
        Lines on, off;
    } rows[] = {
        {"no bitmap", [] {}, {"cb_altDraw", "lb_from2", "lb_to2", "lb_symbScale"},
         {"tf_filename", "tf_font_size", "lb_font_size", "tf_font_line", "lb_font_line", "lb_textZoom",
          "tf_textZoom", "lb_symbZoom", "tf_zoomMin"}},
        {"a bitmap", [&] { press(window, "cb_useBitmap"); }, {"tf_filename"}, {"cb_altDraw"}},
        {"stroked", [&] { press(window, "cb_stroked"); }, {"tf_font_size", "lb_font_size", "tf_font_line",
                                                          "lb_font_line"}, {}},
        {"symbols on zoom", [&] { choose(window->cb_drawMode, "On Zoom"); }, zoomControls, {}},
        {"texts on zoom", [&] { choose(window->cb_textMode, "On Zoom"); }, {"lb_textZoom", "tf_textZoom"}, {}},
        {"enroutes", [&] { choose(window->cb_select, "Enroutes"); }, {}, {"lb_from2", "lb_to2", "lb_symbScale"}},
        {"runways", [&] { choose(window->cb_select, "Runways"); }, {"lb_from2", "lb_to2", "lb_symbScale"}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        for (const std::string& name : row.on)
            EXPECT_TRUE(usable(window, name.c_str())) << name;
        for (const std::string& name : row.off)
            EXPECT_FALSE(usable(window, name.c_str())) << name;
    }
    // Choosing On Select for the symbols sets the texts to On Select too. The text zoom is then
    // disabled, as it is usable only with On Zoom.
    choose(window->cb_drawMode, "On Select");
    EXPECT_EQ(textOf(window, "cb_textMode"), "On Select");
    EXPECT_FALSE(usable(window, "tf_textZoom"));
}

TEST_F(RNavSettingsWindowTest, HighlightMarksAKindUntilTheWindowGoes)
{
    TRNavSettingsProp* window = openWindow();
    ASSERT_NE(window, nullptr);
    choose(window->cb_select, "Navaids");
    press(window, "bt_hightlight");
    EXPECT_EQ(marks(), (std::vector<std::int16_t>{1, 1, 0}));
    // Changing the entry clears the marks of the kind left and does not mark the new one, yet the
    // flag checked below stays set.
    choose(window->cb_select, "Waypoints");
    EXPECT_EQ(marks(), (std::vector<std::int16_t>{0, 0, 0}));
    EXPECT_TRUE(window->dialog.highlighted);

    // The ways a window can go, each of which must remove the marks. The lambdas capture the
    // window by reference because the loop assigns it again before calling them.
    const struct {
        const char* way;
        std::function<void()> close;
    } ways[] = {
        {"Cancel", [&] { press(window, "bt_cancel"); }},
        {"OK", [&] { press(window, "bt_save"); }},
        {"the title bar", [&] { window->close(); }},
        {"a hide", [&] { window->hide(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // On the first pass the window is still open with its flag set from above, so this also
        // covers opening it again without a close.
        window = openWindow();
        EXPECT_FALSE(window->dialog.highlighted) << "open resets the flag";
        EXPECT_EQ(window->dialog.clearKind, RNAV_NONE);
        press(window, "bt_hightlight");
        // The entry is still Waypoints from the step above, so WPT alone is marked.
        EXPECT_EQ(marks(), (std::vector<std::int16_t>{0, 0, 1}));
        way.close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(marks(), (std::vector<std::int16_t>{0, 0, 0}));
    }
}

TEST_F(RNavSettingsWindowTest, APathOutsideLatin1IsRefusedAndNothingIsStored)
{
    TRNavSettingsProp* window = openWindow();
    ASSERT_NE(window, nullptr);
    // The euro sign has no place in Latin-1, so the text is set on the field directly as a
    // QString.
    window->tf_filename->setText(QStringLiteral("icons/\u20ac.tga"));
    choose(window->cb_textMode, "On Zoom");
    type(window, "tf_textZoom", "25");
    press(window, "bt_save");
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(messages.of("error").size(), 1u);
    EXPECT_NE(messages.of("error")[0].text.find("tf_filename"), std::string::npos);
    // Storing is all or nothing: the text zoom of 25 is valid by itself but is held back together
    // with the refused path.
    EXPECT_STREQ(record(DSP_WAYPOINTS).bitmap.file, "wpt.tga");
    EXPECT_EQ(record(DSP_WAYPOINTS).textZoom, 10);
    // A change of entry first stores the entry left. That fails here, so the choice returns to
    // Waypoints.
    choose(window->cb_select, "Navaids");
    EXPECT_EQ(textOf(window, "cb_select"), "Waypoints") << "the entry stays until its texts can be stored";
}

TEST_F(RNavSettingsWindowTest, WithoutADatabaseTheDisplayGroupIsHiddenAndOkCloses)
{
    // With no database there is no record to show or store, so OK has only to close the window,
    // without a message.
    TRNavSettingsProp* window = openWindow(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->gb_display->isVisible());
    press(window, "bt_save");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
