// The road point and road strip dialogs without their windows, on a hand-made network: the road
// "Main" of three strips P1-P2-P3-P4 and the road "Side" of one strip W1-W2.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Format.h"
#include "core/NumberText.h"
#include "core/WCoord.h"
#include "database/MainHooksRecorder.h"
#include "editors/terrain/RoadPointEditor.h"
#include "editors/terrain/RoadStripEditor.h"
#include "model/scenario/ScnRep.h"
#include "terrain/RoadMgr.h"

namespace {

// A dialog window as the pieces see it: it holds the editor and closes when its piece goes.
template <class Editor>
class Window final : public Form {
public:
    void closeForm() override {}
    // Called when the shown piece lets go of its window. released tells whether the window has to
    // close: a piece that was freed counts, while a release started by the editor itself does not.
    void objectReleased() override
    {
        if (editor.released())
            ++closes;
    }
    // The editor is given this window and the pieces are linked to it, so a Window has to stay at
    // its address.
    Editor editor{*this};
    int closes = 0;
};

// Fixture with one window for strips and one for points on a network read from a file. A piece is
// shown, its fields are changed, and a command stores, steps or propagates. The link from the
// piece back to its window (win) is checked as well, since it is how the window learns that the
// piece is gone.
class RoadPieceEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The roads are looked up after the load, and the tests count on Main having three strips,
        // so a wrong file stops the test here.
        ASSERT_EQ(scenario.roads.loadFile("ThreeStrips", fixturePath("/terrain").c_str(), "roads"), 1);
        currentScenario = &scenario;
        main = scenario.roads.findRoad("Main");
        side = scenario.roads.findRoad("Side");
        ASSERT_TRUE(main && side);
        ASSERT_EQ(main->strips.nbElem(), 3);
    }
    // Puts back the scenario that was current before the test, as the one set in SetUp dies with
    // the fixture.
    void TearDown() override { currentScenario = previous_; }

    // Numbered from 1 like the captions, so strip(2) is strips[1].
    RoadStrip* strip(int number) { return main->strips[number - 1]; }
    // P1 to P4 are the points 2 to 5 of the network, W1 and W2 the points 0 and 1.
    RoadPoint* point(const char* name)
    {
        // Looked up by name, so a point that was renamed is no longer found; tests that rename one
        // keep its pointer.
        for (RoadPoint* each : scenario.roads.points)
            if (std::string(each->name) == name)
                return each;
        ADD_FAILURE() << "no point " << name;
        return nullptr;
    }
    // setObject names the strip, and activate links it to the window and fills the fields.
    // Activating a strip that is already linked keeps the typed text.
    void showStrip(RoadStrip* shown)
    {
        strips.editor.setObject(shown);
        strips.editor.activate();
    }
    void showPoint(RoadPoint* shown)
    {
        points.editor.setObject(shown);
        points.editor.activate();
    }
    RoadStripFields& stripFields() { return strips.editor.fields; }
    RoadPointFields& pointFields() { return points.editor.fields; }

    MainHooksRecorder hooks;
    // The windows outlive the network, whose pieces may still be linked to them.
    Window<RoadStripEditor> strips;
    Window<RoadPointEditor> points;
    ScnRep scenario{nullptr};
    RoadRep* main = nullptr;
    RoadRep* side = nullptr;

private:
    // Initialised while the fixture is constructed, which is before SetUp replaces
    // currentScenario.
    ScnRep* previous_ = currentScenario;
};

// Strips

TEST_F(RoadPieceEditorTest, AStripShowsItsRoadNumberAndSpeedInKmh)
{
    struct Row {
        int number;
        std::string caption, name;
        int way, category;
        std::string speed;
    };
    // Speeds are stored in m/s and shown in km/h with one decimal: 20 m/s is shown as 72.0.
    const Row rows[] = {
        {1, "Main (1)", "S1", 0, 1, "50.0"},
        {2, "Main (2)", "S2", 2, 2, "72.0"},
        {3, "Main (3)", "S3", 1, 5, "28.8"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        showStrip(strip(r.number));
        EXPECT_EQ(stripFields().caption, r.caption);
        EXPECT_EQ(stripFields().name, r.name);
        EXPECT_EQ(stripFields().way, r.way);
        EXPECT_EQ(stripFields().category, r.category);
        EXPECT_EQ(stripFields().speed, r.speed);
        // Each strip is let go before the next one is shown, as when a user closes the dialog.
        strips.editor.closed();
    }
}

TEST_F(RoadPieceEditorTest, AStoredStripTakesTheTypedValues)
{
    struct Row {
        const char* name;
        int way, category;
        const char* speed;
        const char* storedName;
        double storedSpeed;
        const char* shownAgain;
    };
    // km/h are turned into m/s with the factor 0.277778, so 90 gives 25.00002 and not exactly 25.
    // A leading blank and a unit are ignored, "abc" gives 0 and a sign is kept. An empty name
    // becomes "~2" and a blank inside a name an underscore.
    const Row rows[] = {
        {"Bridge", 1, 3, "50", "Bridge", 13.8889, "50.0"},
        {"", 0, 0, "abc", "~2", 0.0, "0.0"},
        {"Bridge 2", 3, 5, " 90 km/h", "Bridge_2", 25.00002, "90.0"},
        {"S2", 2, 4, "-12.5", "S2", -3.4722250, "-12.5"},
    };
    // One strip goes through all rows, so each row also shows that the values of the row before
    // are replaced.
    RoadStrip* shown = strip(2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.speed);
        showStrip(shown);
        stripFields().name = r.name;
        stripFields().way = r.way;
        stripFields().category = r.category;
        stripFields().speed = r.speed;
        // Selected by hand so that the check for 0 below shows that store takes the selection
        // away.
        shown->select(1);
        strips.editor.store();
        strips.editor.closed();
        EXPECT_STREQ(shown->name, r.storedName);
        EXPECT_EQ(shown->way, r.way);
        EXPECT_EQ(shown->stripType, r.category);
        EXPECT_NEAR(shown->speed, r.storedSpeed, 1e-4);
        EXPECT_EQ(shown->selected, 0);
        // Showing the strip again fills the speed from the stored value, which proves the way back
        // to km/h.
        showStrip(shown);
        EXPECT_EQ(stripFields().speed, r.shownAgain);
        strips.editor.closed();
    }
}

TEST_F(RoadPieceEditorTest, TheSpeedIsReadTheSameInAGermanLocale)
{
    // German writes a decimal comma. Reading that follows the locale would stop at the point and
    // take 50 for "50.5", and the text would show "72,0". The test is skipped where the locale is
    // not installed, as setlocale then returns null and changes nothing.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    showStrip(strip(1));
    stripFields().speed = "50.5";
    strips.editor.store();
    showStrip(strip(2));
    // The text is copied and the locale reset before the checks, so neither their output nor a
    // later test runs with the German one.
    const std::string shown = stripFields().speed;
    std::setlocale(LC_ALL, "C");
    EXPECT_NEAR(strip(1)->speed, 14.02779, 1e-5);
    EXPECT_EQ(shown, "72.0");
}

TEST_F(RoadPieceEditorTest, TheShownStripIsTheOneLinkedToTheDialog)
{
    RoadStrip* shown = strip(1);
    showStrip(shown);
    // Showing a strip links it in both directions: the strip knows its window, and the window is
    // registered with the main window's hooks.
    EXPECT_EQ(shown->win, &strips);
    EXPECT_EQ(hooks.registered, std::vector<Form*>{&strips});

    // An activation of the linked strip leaves the fields as typed.
    stripFields().name = "typed";
    strips.editor.activate();
    EXPECT_EQ(stripFields().name, "typed");

    // Closing undoes the link on both sides and the registration. The typed name is dropped,
    // because storing is a separate call.
    strips.editor.closed();
    EXPECT_EQ(shown->win, nullptr);
    EXPECT_EQ(strips.editor.strip(), nullptr);
    EXPECT_EQ(hooks.unregistered, std::vector<Form*>{&strips});
    EXPECT_EQ(strips.closes, 0) << "its own release does not close the dialog";
    EXPECT_STREQ(shown->name, "S1") << "closing stores nothing";
}

TEST_F(RoadPieceEditorTest, StripStepsStoreAndShowTheNeighbourAndStopAtTheEnds)
{
    showStrip(strip(1));
    // Marked as selected so that the step can be seen to move the mark from this strip to the
    // next.
    strip(1)->select(1);
    stripFields().name = "typed";
    // The first strip has no previous one. The button goes off at this failed step, the typed name
    // is not stored and nothing is refreshed.
    strips.editor.previous();
    EXPECT_FALSE(stripFields().prevEnabled);
    EXPECT_EQ(strips.editor.strip(), strip(1));
    EXPECT_STREQ(strip(1)->name, "S1") << "a step that cannot be made stores nothing";
    EXPECT_EQ(hooks.refreshes, 0);

    // A step that can be made stores the typed values, unlinks the old strip, links and selects
    // the new one and refreshes once.
    strips.editor.next();
    EXPECT_STREQ(strip(1)->name, "typed");
    EXPECT_EQ(strip(1)->selected, 0);
    EXPECT_EQ(strip(1)->win, nullptr);
    EXPECT_EQ(hooks.unregistered, std::vector<Form*>{&strips});
    EXPECT_EQ(strips.editor.strip(), strip(2));
    EXPECT_EQ(strip(2)->win, &strips);
    EXPECT_EQ(strip(2)->selected, 1);
    EXPECT_EQ(stripFields().caption, "Main (2)");
    EXPECT_EQ(stripFields().name, "S2");
    EXPECT_TRUE(stripFields().prevEnabled) << "a strip with a previous one can step back";
    EXPECT_EQ(hooks.refreshes, 1);

    strips.editor.next();
    EXPECT_EQ(strips.editor.strip(), strip(3));
    // A step past the last strip leaves it shown and linked, so the refresh count stays at the 2
    // of the steps before.
    strips.editor.next();
    EXPECT_FALSE(stripFields().nextEnabled);
    EXPECT_EQ(strips.editor.strip(), strip(3));
    EXPECT_EQ(strip(3)->win, &strips);
    EXPECT_EQ(hooks.refreshes, 2);
    EXPECT_EQ(strips.closes, 0);
}

TEST_F(RoadPieceEditorTest, PropagateCopiesOnlyTheTickedValuesToTheStripsOfTheRoad)
{
    struct Row {
        bool way, category, speed;
    };
    // The button follows the boxes: no tick leaves it off, and a single tick of either kind is
    // enough.
    for (const Row& r : {Row{false, false, false}, Row{true, false, false}, Row{false, true, false},
                         Row{false, false, true}, Row{true, true, true}}) {
        stripFields().propagateWay = r.way;
        stripFields().propagateCategory = r.category;
        stripFields().propagateSpeed = r.speed;
        strips.editor.boxClicked();
        EXPECT_EQ(stripFields().propagateEnabled, r.way || r.category || r.speed);
    }

    // Way, category and name are changed as well but not ticked, so any of them reaching a strip
    // would show up below.
    showStrip(strip(2));
    stripFields().propagateWay = false;
    stripFields().propagateCategory = false;
    stripFields().propagateSpeed = true;
    stripFields().way = 3;
    stripFields().category = 4;
    stripFields().speed = "90";
    stripFields().name = "typed";
    strips.editor.boxClicked();
    strips.editor.propagate();
    std::vector<int> ways, categories;
    for (RoadStrip* each : main->strips) {
        // 90 km/h gives 25.00002 m/s for all three strips, including the one shown.
        EXPECT_FLOAT_EQ(each->speed, 25.00002f);
        ways.push_back(each->way);
        categories.push_back(each->stripType);
    }
    EXPECT_EQ(ways, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(categories, (std::vector<int>{1, 2, 5}));
    // Propagating is not storing: the shown strip gets the ticked value, but its typed name is
    // left out.
    EXPECT_STREQ(strip(2)->name, "S2");
    EXPECT_FLOAT_EQ(side->strips[0]->speed, 30.0f) << "another road keeps its speed";
    // The boxes are cleared after use, so the same values are not handed out again by a second
    // press.
    EXPECT_FALSE(stripFields().propagateEnabled);
    EXPECT_FALSE(stripFields().propagateWay || stripFields().propagateCategory || stripFields().propagateSpeed);
}

// Points

TEST_F(RoadPieceEditorTest, APointShowsItsValuesPositionAndCaption)
{
    RoadPoint* p2 = point("P2");
    scenario.roads.prepareGen();
    // An x that one decimal cannot show: the field reads 100.0, while the latitude and longitude
    // have to come from the full 100.04.
    p2->position.x = 100.04;
    showPoint(p2);
    WCoord geodetic(WC_XYZ, 100.04, -1000.0, 120.0);
    geodetic.toGeodetic();
    const RoadPointFields& shown = pointFields();
    struct Row {
        const char* field;
        std::string value, expected;
    };
    // The 3 in the caption is the place of P2 in the network counted from 0, after W1, W2 and P1.
    // The latitude and longitude fields are in degrees, minutes and seconds, and the hints give
    // the same values as decimals with up to 15 digits.
    const Row rows[] = {
        {"caption", shown.caption, "Point (3/2)"},
        {"name", shown.name, "P2"},
        {"altitude", shown.altitude, "120.0"},
        {"proximity", shown.proximity, "5.0"},
        {"x", shown.x, "100.0"},
        {"y", shown.y, "-1000.0"},
        {"latitude", shown.latitude, latToText(geodetic.getLat(), 0)},
        {"longitude", shown.longitude, lonToText(geodetic.getLon(), 0)},
        {"latitude hint", shown.latitudeHint, generalText(geodetic.getLat(), 15)},
        {"longitude hint", shown.longitudeHint, generalText(geodetic.getLon(), 15)},
        {"category", std::to_string(shown.category), "1"},
        {"signal", std::to_string(shown.signal), "3"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.value, r.expected) << r.field;
    EXPECT_NE(shown.latitudeHint.find('.'), std::string::npos) << "the hint shows the decimal degrees";
    EXPECT_EQ(p2->win, &points);
}

TEST_F(RoadPieceEditorTest, AStoredPointTakesTheTypedValuesAndAnEmptyNameItsNumber)
{
    // The pointer is kept because the point is renamed below and could not be found as P2 any
    // more.
    RoadPoint* p2 = point("P2");
    p2->select(1);
    showPoint(p2);
    // An empty name is replaced by the point's number counted from 1: P2 has place 3 from 0 and
    // becomes "#4".
    pointFields().name = "";
    pointFields().altitude = "33.5 m";
    pointFields().proximity = "abc";
    pointFields().signal = 4;
    // Set to a value other than the point's 1, to show that store leaves the category alone.
    pointFields().category = 0;
    points.editor.store();
    EXPECT_STREQ(p2->name, "#4");
    EXPECT_DOUBLE_EQ(p2->position.z, 33.5);
    EXPECT_FLOAT_EQ(p2->proximity, 0.0f);
    EXPECT_EQ(p2->signal, 4);
    EXPECT_EQ(p2->category, 1) << "the category is only shown";
    EXPECT_EQ(p2->selected, 0);
}

TEST_F(RoadPieceEditorTest, ThePositionIsStoredOnlyAfterAKeyInItsFieldsFromThePageInFront)
{
    // The expected longitude is read back from its text. store takes what stands in the field, and
    // the text is rounded, so the exact longitude would give a slightly different position.
    const double lonShown = [] {
        WCoord geodetic(WC_XYZ, -500.0, -1000.0, 0.0);
        geodetic.toGeodetic();
        return parseLatLon(lonToText(geodetic.getLon(), 0));
    }();
    // 45.5 is "45:30:00N" as a number. The typed altitude of 55 goes in too, as all three values
    // belong to the conversion to flat metres.
    WCoord typed(WC_LLA, 45.5, lonShown, 55.0);
    typed.toFlat();
    struct Row {
        const char* what;
        bool latLonPage, key;
        const char* x;
        const char* latitude;
        double expectedX, expectedY;
    };
    // The page in front decides whether latitude and longitude or x and y are read, and the key
    // decides whether they are read at all. Without a key the exact position stays, and the
    // rounded texts do not move the point.
    const Row rows[] = {
        {"altitude only on Lat-Lon", true, false, nullptr, nullptr, -500.0, -1000.0},
        {"latitude typed", true, true, nullptr, "45:30:00N", typed.x, typed.y},
        {"x typed", false, true, "100.5", nullptr, 100.5, -1000.0},
        {"x without a key", false, false, "100.5", nullptr, -500.0, -1000.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RoadPoint* p2 = point("P2");
        // Put back for each row, because a row with a key moves the point.
        p2->position = WCoord(-500.0, -1000.0, 120.0);
        showPoint(p2);
        pointFields().latLonPage = r.latLonPage;
        pointFields().altitude = "55";
        // The key just marks the position as edited. Its value is read by store, so it does not
        // matter that the text changes after the call.
        if (r.key)
            points.editor.positionKey();
        if (r.x)
            pointFields().x = r.x;
        if (r.latitude)
            pointFields().latitude = r.latitude;
        points.editor.store();
        points.editor.closed();
        // The altitude is stored in every row, with or without a key.
        EXPECT_DOUBLE_EQ(p2->position.z, 55.0);
        EXPECT_NEAR(p2->position.x, r.expectedX, 1e-6);
        EXPECT_NEAR(p2->position.y, r.expectedY, 1e-6);
    }

    // A fill forgets the key.
    RoadPoint* p3 = point("P3");
    showPoint(p3);
    points.editor.positionKey();
    // Filling again clears the mark, so the typed 7 is ignored and P3 keeps its x of 500.
    points.editor.fill();
    pointFields().x = "7";
    points.editor.store();
    EXPECT_DOUBLE_EQ(p3->position.x, 500.0);
}

TEST_F(RoadPieceEditorTest, PointStepsWalkTheSelectedRoadFromStartToEnd)
{
    // Point steps follow the selected road, so Main has to be selected before the first one.
    main->select(1);
    showPoint(point("P1"));
    points.editor.previous();
    EXPECT_FALSE(pointFields().prevEnabled);
    EXPECT_EQ(points.editor.point(), point("P1"));

    std::vector<std::string> walked{pointFields().name};
    for (int press = 0; press < 3; ++press) {
        points.editor.next();
        walked.push_back(pointFields().name);
        // Both buttons stay on after a step that worked, even on P4; one goes off when its step
        // finds no further point.
        EXPECT_TRUE(pointFields().nextEnabled && pointFields().prevEnabled);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(hooks.refreshes, 3);
    // Just the point now shown is linked and selected; the one before was released by the step.
    EXPECT_EQ(point("P4")->win, &points);
    EXPECT_EQ(point("P4")->selected, 1);
    EXPECT_EQ(point("P3")->win, nullptr);
    EXPECT_EQ(point("P3")->selected, 0);

    points.editor.next();
    EXPECT_FALSE(pointFields().nextEnabled);
    EXPECT_EQ(points.editor.point(), point("P4"));
    EXPECT_EQ(hooks.refreshes, 3);

    // A point outside the road steps onto its first point.
    points.editor.closed();
    // W1 lies on Side while Main is selected, so there is no neighbour to go to, and the step
    // lands on the first point of Main.
    showPoint(point("W1"));
    points.editor.next();
    EXPECT_EQ(points.editor.point(), point("P1"));
}

TEST_F(RoadPieceEditorTest, APointShownAgainAfterAStepShowsItsOwnValues)
{
    main->select(1);
    showPoint(point("P1"));
    points.editor.next();
    // The fields now hold the values of P2. Showing P1 again must replace all of them, or a later
    // store would write the altitude of P2 into P1.
    EXPECT_EQ(pointFields().altitude, "120.0");
    points.editor.closed();
    showPoint(point("P1"));
    EXPECT_EQ(pointFields().name, "P1");
    EXPECT_EQ(pointFields().altitude, "10.0");
    EXPECT_EQ(pointFields().proximity, "4.0");
    // Only the start of the caption is compared: rfind with position 0 returns 0 when the text
    // begins with "Point (2/".
    EXPECT_EQ(pointFields().caption.rfind("Point (2/", 0), 0u);
}

TEST_F(RoadPieceEditorTest, WithoutASelectedRoadStepsDisableThemselvesAndPropagateChangesNothing)
{
    showPoint(point("P2"));
    // A step that cannot be made must not store this, so the point can still be found as P2 below.
    pointFields().name = "typed";
    points.editor.previous();
    points.editor.next();
    EXPECT_FALSE(pointFields().prevEnabled);
    EXPECT_FALSE(pointFields().nextEnabled);
    EXPECT_EQ(points.editor.point(), point("P2"));
    EXPECT_STREQ(point("P2")->name, "P2");

    pointFields().propagateSignal = true;
    // No point has signal 2 beforehand, so finding it on one would mean that propagate went on
    // without a selected road.
    pointFields().signal = 2;
    points.editor.boxClicked();
    points.editor.propagate();
    for (RoadPoint* each : scenario.roads.points)
        EXPECT_NE(each->signal, 2) << each->name;
    EXPECT_FALSE(pointFields().propagateEnabled || pointFields().propagateSignal);
}

TEST_F(RoadPieceEditorTest, PropagateGivesTheSignalToEveryPointOfTheSelectedRoadOnly)
{
    main->select(1);
    showPoint(point("P3"));
    pointFields().propagateSignal = true;
    pointFields().signal = 2;
    // Altitude and proximity are changed without a tick, so the 999 must not reach any point in
    // the first round.
    pointFields().altitude = "999";
    pointFields().proximity = "999";
    points.editor.boxClicked();
    EXPECT_TRUE(pointFields().propagateEnabled);
    points.editor.propagate();
    struct Row {
        const char* name;
        int signal;
        double altitude;
        float proximity;
    };
    // The four points of Main take signal 2 and keep their own altitude and proximity; W1 and W2
    // belong to Side and keep everything.
    const Row rows[] = {
        {"P1", 2, 10.0, 4.0f}, {"P2", 2, 120.0, 5.0f}, {"P3", 2, 30.0, 6.0f},
        {"P4", 2, 40.0, 7.0f}, {"W1", 1, 7.0, 2.5f},   {"W2", 4, 8.0, 3.5f},
    };
    for (const Row& r : rows) {
        RoadPoint* each = point(r.name);
        EXPECT_EQ(each->signal, r.signal) << r.name;
        EXPECT_DOUBLE_EQ(each->position.z, r.altitude) << r.name;
        EXPECT_FLOAT_EQ(each->proximity, r.proximity) << r.name;
    }
    EXPECT_FALSE(pointFields().propagateEnabled || pointFields().propagateSignal);

    // The typed 999 is still in both fields, since propagating clears the boxes and not the
    // values. Now it reaches Main, and W1 stays at 7.
    pointFields().propagateAltitude = pointFields().propagateProximity = true;
    points.editor.propagate();
    EXPECT_DOUBLE_EQ(point("P1")->position.z, 999.0);
    EXPECT_FLOAT_EQ(point("P4")->proximity, 999.0f);
    EXPECT_DOUBLE_EQ(point("W1")->position.z, 7.0);
}

// Pieces freed while shown

TEST_F(RoadPieceEditorTest, APieceFreedWhileShownClosesItsDialogAndIsNotTouchedAgain)
{
    showStrip(strip(2));
    // Frees the strip while the dialog shows it. The window is told, closes once and the editor
    // forgets the strip.
    scenario.roads.removeStrip(strip(2));
    EXPECT_EQ(strips.closes, 1);
    EXPECT_EQ(strips.editor.strip(), nullptr);
    // A window may still call its editor after the piece is gone, so each of these calls has to do
    // nothing when no strip is set.
    strips.editor.store();
    strips.editor.next();
    strips.editor.closed();

    // P3 goes: the strips through it join, the strip after it goes too.
    main->select(1);
    // Two strips are left, so index 1 is the last. removePoint frees this strip, and the pointer
    // is not used after that.
    RoadStrip* last = main->strips[1];
    showStrip(last);
    showPoint(point("P3"));
    // One removal takes away both shown pieces, so each window closes: the first time for the
    // points, the second for the strips.
    scenario.roads.removePoint(point("P3"));
    EXPECT_EQ(points.closes, 1);
    EXPECT_EQ(strips.closes, 2);
    EXPECT_EQ(points.editor.point(), nullptr);
    EXPECT_EQ(strips.editor.strip(), nullptr);
    // The same as for the strips: storing, propagating and closing must not reach for the freed
    // point, even with a road selected.
    points.editor.store();
    points.editor.propagate();
    points.editor.closed();
}

} // namespace
