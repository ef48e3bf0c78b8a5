// The projection question and the SVG map layer dialog on the real main window, as a user
// works them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <sys/stat.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/forms/ModalRunner.h"
#include "editors/terrain/forms/TAskProjection.h"
#include "editors/terrain/forms/TSvgMapProp.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "tests/editors/terrain/SvgSets.h"

namespace {

using Names = std::vector<std::string>;

// Opens the form with the kind, acts in it while it shows modally and closes it by the act or
// by the window's close box.
void inQuestion(TAskProjection& form, int kind, const std::function<void(TAskProjection&)>& act)
{
    // Set inside the callback and checked after the modal run, so a form that never shows fails
    // the test instead of silently skipping the act's expectations.
    bool ran = false;
    ScriptedModals script([&](QDialog& shown) {
        // The act runs for this form alone, told apart by its address; a different modal window
        // that shows up is just closed below.
        if (&shown == &form) {
            ran = true;
            act(form);
        }
        // An act that pressed OK has already closed the form. If it is still visible, this close
        // stands for the user's close box and lets open() return.
        if (shown.isVisible())
            shown.close();
    });
    form.open(0, kind);
    EXPECT_TRUE(ran);
}

class AskProjectionTest : public MapPaneTest {};

TEST_F(AskProjectionTest, AfterConstructionTheQuestionIsUnknownAtZero)
{
    TAskProjection form(&main());
    EXPECT_EQ(latin1(form.windowTitle()), "WGS84 Datum");
    EXPECT_EQ(form.projection().kind, 99);
    EXPECT_EQ(form.projection().zone, 24);
    EXPECT_EQ(form.projection().hemisphere, 'N');
    EXPECT_EQ(form.projection().x, 0.0);
    EXPECT_EQ(textOf(&form, "cb_proj"), "Unknown");
    EXPECT_EQ(items(form.cb_proj), (Names{"Unknown", "XY - Flat", "Lat-Lon", "UTM", "ECEF"}));
    EXPECT_EQ(textOf(&form, "tf_x"), "0");
    EXPECT_EQ(textOf(&form, "tf_y"), "0");
    // The field is blank although the answer's zone is 24, so the default zone is held in the
    // answer and not written to the form.
    EXPECT_EQ(textOf(&form, "tf_zone"), "");
    EXPECT_EQ(textOf(&form, "cb_hemi"), "North");
    EXPECT_EQ(latin1(form.cb_proj->toolTip()), "System Coordinates");
    EXPECT_EQ(latin1(form.cb_hemi->toolTip()), "UTM  Hemisphere");
    EXPECT_EQ(latin1(form.tf_zone->toolTip()), "UTM Zone");
    EXPECT_EQ(textOf(&form, "lb_zone"), "Zone");
    // Modality and the visible tabs are checked from inside the modal run, while the form is
    // really on screen.
    inQuestion(form, 99, [](TAskProjection& shown) {
        EXPECT_TRUE(shown.isModal());
        EXPECT_EQ(visibleTabs(shown.PageControl), Names{"Projection"});
    });
}

TEST_F(AskProjectionTest, EachOpeningChoosesTheSystemOfItsKindAndTheLabelsFollowTheSystem)
{
    TAskProjection form(&main());
    // The kinds do not follow the order of the combo box: 1 is ECEF, the last item, while 2 and 3
    // are Lat-Lon and UTM, the third and fourth. Kind 7, which no item stands for, opens as UTM.
    // One form serves all rows, so an opening also has to replace the choice the row before it
    // left.
    const struct {
        int kind;
        const char* shown;
    } openings[] = {{99, "Unknown"}, {0, "XY - Flat"}, {1, "ECEF"}, {2, "Lat-Lon"}, {3, "UTM"}, {7, "UTM"}};
    for (const auto& row : openings)
        inQuestion(form, row.kind, [&](TAskProjection& shown) { EXPECT_EQ(textOf(&shown, "cb_proj"), row.shown) << row.kind; });

    // The form is not open here: changing the combo box alone must relabel the fields. The last
    // opening left UTM chosen, so the first row also checks that zone and hemisphere are switched
    // off again.
    const struct {
        const char* system;
        const char* x;
        const char* y;
        bool utm;
    } labels[] = {{"Unknown", "X", "Y", false},       {"XY - Flat", "X", "Y", false}, {"ECEF", "X", "Y", false},
                  {"Lat-Lon", "Latitude", "Longitude", false}, {"UTM", "Easting", "Northing", true}};
    for (const auto& row : labels) {
        SCOPED_TRACE(row.system);
        choose(form.cb_proj, row.system);
        EXPECT_EQ(textOf(&form, "lb_x"), row.x);
        EXPECT_EQ(textOf(&form, "lb_y"), row.y);
        for (const char* name : {"lb_zone", "tf_zone", "lb_hemi", "cb_hemi"})
            EXPECT_EQ(usable(&form, name), row.utm) << name;
    }
}

TEST_F(AskProjectionTest, OkAnswersTheFieldsAndTheCloseBoxKeepsThePreviousAnswer)
{
    TAskProjection form(&main());
    // OK on an untouched form gives back the opening's kind 99 at zero, so accepting without a
    // choice stays "Unknown".
    inQuestion(form, 99, [](TAskProjection& shown) { press(&shown, "bt_ok"); });
    EXPECT_EQ(form.projection().kind, 99);
    EXPECT_EQ(form.projection().x, 0.0);
    EXPECT_EQ(form.projection().y, 0.0);

    // The typed texts sit beside the answers they must give. "45:30:00" answers 45, because
    // reading stops at the first colon, and "abc" answers 0 without refusing OK. A blank zone
    // answers 24, not the 33 of the UTM row before it.
    const struct {
        const char* name;
        const char* system;
        const char* zone;
        const char* hemisphere;
        const char* x;
        const char* y;
        int kind;
        int answeredZone;
        char answeredHemisphere;
        double ax, ay;
    } rows[] = {
        {"UTM", "UTM", "33", "South", "500000", "4649776", 3, 33, 'S', 500000, 4649776},
        {"Lat-Lon", "Lat-Lon", "", "North", "45:30:00", "12.5", 2, 24, 'N', 45, 12.5},
        {"not a number", "XY - Flat", "", "North", "abc", "7", 0, 24, 'N', 0, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The fields keep their text between openings, so a row fills in all of them and inherits
        // nothing from the row before. The system is chosen first because zone and hemisphere are
        // usable under UTM alone.
        inQuestion(form, 99, [&](TAskProjection& shown) {
            choose(shown.cb_proj, row.system);
            type(&shown, "tf_zone", row.zone);
            choose(shown.cb_hemi, row.hemisphere);
            type(&shown, "tf_x", row.x);
            type(&shown, "tf_y", row.y);
            press(&shown, "bt_ok");
        });
        EXPECT_EQ(form.projection().kind, row.kind);
        EXPECT_EQ(form.projection().zone, row.answeredZone);
        EXPECT_EQ(form.projection().hemisphere, row.answeredHemisphere);
        EXPECT_DOUBLE_EQ(form.projection().x, row.ax);
        EXPECT_DOUBLE_EQ(form.projection().y, row.ay);
    }

    // The close box after choosing UTM: the opening's kind at the previous answer's position.
    inQuestion(form, 99, [](TAskProjection& shown) {
        choose(shown.cb_proj, "UTM");
        type(&shown, "tf_x", "1");
    });
    // The last accepted answer was kind 0 at (0, 7). Opening with 99 sets the kind at once, while
    // the x of 1 and the UTM choice are dropped because OK was not pressed. The result is kind 99
    // at (0, 7).
    EXPECT_EQ(form.projection().kind, 99);
    EXPECT_DOUBLE_EQ(form.projection().x, 0);
    EXPECT_DOUBLE_EQ(form.projection().y, 7);
    // The fields stay as left.
    EXPECT_EQ(textOf(&form, "tf_x"), "1");
}

// Starts each test with three sets whose boxes are known and works on the application's own
// instance of the dialog, which is fetched from the registry and not built here.
class SvgMapPropTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        // The base is set up first, since map() goes through its terrain().
        MapPaneTest::SetUp();
        // The numbers are the lower-left corner, then width and height, the same order expectBox()
        // takes. The three boxes differ, so a set that moved by mistake shows up.
        addSvgSet(map(), "roads", 0, 0, 100, 50);
        addSvgSet(map(), "rivers", 200, 100, 40, 20);
        addSvgSet(map(), "towns", -50, -50, 10, 10);
    }
    void TearDown() override
    {
        // The form belongs to the registry and outlives the test. It is hidden before the base
        // tears down, because a test may end with it still open on the map.
        if (QDialog* form = DialogRegistry::startupFormOf("TSvgMapProp"))
            form->hide();
        MapPaneTest::TearDown();
    }
    SvgMapRep& map() { return terrain().svgMap; }
    // at() throws for a missing set, which fails the test instead of reading past the end.
    SvgMapSet& set(std::size_t i) { return map().sets.at(i); }
    TSvgMapProp* openDialog()
    {
        // The cast gives null both for an unregistered form and for one of another type. EXPECT is
        // used because an ASSERT cannot stand in a function that returns a value; callers that
        // need to stop assert on the result.
        auto* form = dynamic_cast<TSvgMapProp*>(DialogRegistry::startupFormOf("TSvgMapProp"));
        EXPECT_NE(form, nullptr);
        if (form) {
            form->show();
            // Lets the pending show and activation events run, so the form is ready before the
            // test reads it.
            QApplication::processEvents();
        }
        return form;
    }
    static std::vector<bool> checks(const TSvgMapProp* form)
    {
        std::vector<bool> ticked;
        for (int row = 0; row < form->svgList->count(); ++row)
            ticked.push_back(form->svgList->item(row)->checkState() == Qt::Checked);
        return ticked;
    }
    static std::vector<std::string> infos(TSvgMapProp* form)
    {
        // Leaves the counts page in front. A test that goes on to the scale or offset controls has
        // to call showPage() with "TabSheet1" again.
        showPage(form, "sTabSheet1");
        std::vector<std::string> texts;
        for (const QLabel* label : form->counts)
            texts.push_back(latin1(label->text()));
        return texts;
    }
};

TEST_F(SvgMapPropTest, TheCheckedSetsShiftAndRescaleAndCancelPutsThemBack)
{
    TSvgMapProp* form = openDialog();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(rows(form->svgList), (Names{"roads", "rivers", "towns"}));
    EXPECT_EQ(checks(form), (std::vector<bool>{true, true, true}));
    // One backup for each of the three sets, taken by opening the form and before any command.
    EXPECT_EQ(form->editor().backups(), 3u);
    EXPECT_EQ(textOf(form, "tf_offset"), "10");
    EXPECT_EQ(textOf(form, "tf_scale"), "1.0");
    EXPECT_EQ(latin1(form->bt_offsetUp->toolTip()), "Shift up");
    EXPECT_EQ(latin1(form->tf_scale->toolTip()), "Scaling factor (float)");
    EXPECT_EQ(textOf(form, "bt_optimize"), "Optimize Database");

    // The default offset of 10 is added to y: roads go from 0 to 10 and towns from -50 to -40.
    press(form, "bt_offsetUp");
    expectBox(set(0), 0, 10, 100, 50);
    expectBox(set(2), -50, -40, 10, 10);
    EXPECT_EQ(infos(form), (Names{"0", "0", "1", "0", "0", "1", "0", "0", "0"}));
    // The shift went over all checked sets and left the last one, towns, as the current set, so
    // the counts above are those of towns.
    EXPECT_EQ(form->editor().currentSet(), &set(2));
    showPage(form, "TabSheet1");
    type(form, "tf_scale", "2");
    press(form, "bt_widthUp");
    // The width doubles from 40 to 80 with the lower-left corner fixed; y is 110 because the
    // earlier shift of 10 still holds.
    expectBox(set(1), 200, 110, 80, 20);
    // The default scale changes nothing.
    type(form, "tf_scale", "1.0");
    press(form, "bt_heightDown");
    expectBox(set(1), 200, 110, 80, 20);

    // One Cancel has to undo both the shift and the widening, back to the boxes SetUp() made.
    press(form, "btn_Cancel");
    EXPECT_FALSE(form->isVisible());
    expectBox(set(0), 0, 0, 100, 50);
    expectBox(set(1), 200, 100, 40, 20);
    expectBox(set(2), -50, -50, 10, 10);
    EXPECT_EQ(form->editor().backups(), 0u) << "closing drops the backups";
}

TEST_F(SvgMapPropTest, ASecondActivationChecksEveryRowAndStartsANewBaseline)
{
    TSvgMapProp* form = openDialog();
    ASSERT_NE(form, nullptr);
    form->svgList->item(1)->setCheckState(Qt::Unchecked);
    // Rivers are unchecked, so the shift right takes roads from x 0 to 10 and leaves rivers at
    // 200.
    press(form, "bt_offsetRight");
    expectBox(set(1), 200, 100, 40, 20);
    // Over to the main window and back.
    QApplication::setActiveWindow(&main());
    // Events are run after each switch so that leaving and coming back reach the form as two
    // separate steps.
    QApplication::processEvents();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    EXPECT_EQ(checks(form), (std::vector<bool>{true, true, true}));
    press(form, "bt_offsetDown");
    press(form, "btn_Cancel");
    // The second activation backed up roads at (10, 0). The shift down took y to -10, and Cancel
    // returns to (10, 0), not to the (0, 0) of the first opening.
    expectBox(set(0), 10, 0, 100, 50);
    expectBox(set(1), 200, 100, 40, 20);
}

TEST_F(SvgMapPropTest, WithoutACheckedRowTheInfosShowNoLayerAndTheCountsComeFromTheCurrentSet)
{
    TSvgMapProp* form = openDialog();
    ASSERT_NE(form, nullptr);
    for (int row = 0; row < 3; ++row)
        form->svgList->item(row)->setCheckState(Qt::Unchecked);
    press(form, "bt_offsetLeft");
    expectBox(set(0), 0, 0, 100, 50);
    // The press is counted as a modification although no box moved; the optimize press below, also
    // without a checked row, leaves the count at 1.
    EXPECT_EQ(form->editor().modifications(), 1);
    EXPECT_EQ(infos(form), (Names{"No layer selected", "-", "-", "-", "-", "-", "-", "-", "-"}));
    press(form, "bt_optimize");
    EXPECT_EQ(form->editor().modifications(), 1);
    // Hidden before the map is emptied, so the next openDialog() is a new showing that lists the
    // new drawing.
    form->hide();

    map().close();
    ASSERT_EQ(map().addLayer(fixturePath("/terrain/svg/two_paths.svg").c_str(), WCoord(WC_XYZ, 0, 0, 0)), 1);
    form = openDialog();
    showPage(form, "TabSheet1");
    // Clicking the row is enough to make its set current, and the counts are read without any
    // command having changed it.
    clickRow(form->svgList, 0);
    EXPECT_EQ(infos(form), (Names{"1", "1", "1", "1", "1", "1", "1", "2", "1"}));
}

TEST_F(SvgMapPropTest, LeavingANegativeOffsetMakesItZeroWhileAPressBeforeLeavingMovesSouth)
{
    TSvgMapProp* form = openDialog();
    ASSERT_NE(form, nullptr);
    form->svgList->item(1)->setCheckState(Qt::Unchecked);
    form->svgList->item(2)->setCheckState(Qt::Unchecked);
    type(form, "tf_offset", "-5");
    // The negative value is still in force here, so "up" adds -5 and y goes from 0 to -5.
    press(form, "bt_offsetUp");
    expectBox(set(0), 0, -5, 100, 50);
    // The Leave event is sent by hand because no pointer moves in the test. sendEvent() delivers
    // it at once and does not take ownership, so the text can be checked on the next line and the
    // same event sent twice.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->tf_offset, &leave);
    EXPECT_EQ(textOf(form, "tf_offset"), "0");
    type(form, "tf_offset", "12");
    QApplication::sendEvent(form->tf_offset, &leave);
    EXPECT_EQ(textOf(form, "tf_offset"), "12");
    // Escape closes keeping the shift.
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    expectBox(set(0), 0, -5, 100, 50);

    form = openDialog();
    press(form, "btn_Help");
    EXPECT_NE(guiLogText().find("Help context 9863"), std::string::npos);
    press(form, "bt_ok");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(SvgMapPropTest, SaveAsksThenWritesTheMapAndClosesInEveryCase)
{
    const std::string folder = std::string(getDataDir()) + "/SvgMaps";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/fit.vgm";
    // The qualified name calls the base class's save directly, which writes the file without the
    // dialog's question.
    ASSERT_EQ(map().SvgMapDb::save(path.c_str()), 1);
    // Opening by the bare name ties the map to this file, which is why the dialog's save below
    // asks about and writes fit.vgm.
    ASSERT_EQ(map().open("fit.vgm"), 1);
    const std::string before = fileBytes(path);

    struct Row {
        const char* name;
        int answer;
        bool readOnly;
        bool written;
        Names informs;
        Names errors;
    };
    // An answer of 0 is No and 1 is Yes. The read-only row comes last, so no later save in the
    // loop meets a write-protected file.
    const Row rows[] = {
        {"No", 0, false, false, {}, {}},
        {"Yes", 1, false, true, {"Done|SvgMap Layers saved!"}, {}},
        {"read-only file", 1, true, false, {}, {"Error|Cannot save SvgMap Layers:\nfit.vgm"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        // Writes the map as it now stands, with any shifts earlier rows left in it, so a
        // difference from old can come only from this row's own save.
        ASSERT_EQ(map().SvgMapDb::save(path.c_str()), 1);
        // Done after the save above, which needs a writable file. Mode 0444 then makes the
        // dialog's own write fail.
        chmod(path.c_str(), row.readOnly ? 0444 : 0644);
        const std::string old = fileBytes(path);
        TSvgMapProp* form = openDialog();
        press(form, "bt_offsetUp");
        // The reply has to be queued before the press, because the question is answered while the
        // press is still running.
        messages.script({{row.answer, 0}});
        press(form, "btn_Save");
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(messages.shown("question"), Names{"|Overwrite SVG Map file?"});
        EXPECT_EQ(fileBytes(path) != old, row.written);
        EXPECT_EQ(messages.shown("inform"), row.informs);
        EXPECT_EQ(messages.shown("error"), row.errors);
    }
    chmod(path.c_str(), 0644);
    // The first bytes were taken from the unshifted map, so the file must still carry a shift the
    // Yes row saved.
    EXPECT_NE(fileBytes(path), before);
}

} // namespace
