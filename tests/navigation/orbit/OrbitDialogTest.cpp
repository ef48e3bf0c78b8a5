/*
 * Drives an orbit dialog through its field structure: a test binds an orbit from a list, writes
 * fields as typed input, calls the matching handler and compares both the orbit and the fields.
 * Track moves reach the orbit at once, while apply() commits the texts and renews the values that
 * closing goes back to. The epoch comes from the field texts or, failing that, from the current
 * scenario.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "database/MainHooks.h"
#include "core/Str.h"
#include "database/MainHooksRecorder.h"
#include "navigation/orbit/OrbitDialog.h"
#include "navigation/orbit/OrbitList.h"
#include "navigation/orbit/OrbitTLE.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"
#include "tests/navigation/ScenarioOnDate.h"
#include "tests/navigation/orbit/Verification.h"

namespace {

// The form over the dialog: it lets go of a deleted orbit.
class DialogForm final : public Form {
public:
    void closeForm() override {}
    // Passes the deletion on to the dialog, whose orbit pointer must be null afterwards, so that a
    // later destroy() or close() works on no deleted orbit.
    void objectReleased() override { dialog.release(); }
    OrbitDialog dialog;
};

class OrbitDialogTest : public ::testing::Test {
protected:
    // Binds first and shows with a null object, so show() has to succeed from the binding alone.
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    OrbitDialog& open(OrbitRep* orbit)
    {
        form.dialog.bind(orbit);
        EXPECT_TRUE(form.dialog.show(nullptr, &form));
        return form.dialog;
    }

    // Members are destroyed in reverse order: the list and its orbits go first, while the form
    // that an orbit's win may point to, the hooks and the log still exist.
    IdCounter ids;
    GuiLogCapture log;
    MainHooksRecorder hooks;
    DialogForm form;
    OrbitList list;
};

TEST_F(OrbitDialogTest, TheFieldsShowTheOrbitAndOpeningChangesNoEpoch)
{
    OrbitRep* orbit = list.create(0, 0, 0, "Sat");
    orbit->semiMajor = 7000.0;
    orbit->revolutions = 3;
    orbit->trackPlacement = 2;
    // Julian days begin at noon, so 2451600.25 is six hours past noon: 18:00 on 25 February 2000,
    // 55 days after 2451545.0.
    orbit->epoch = 2451600.25;
    ASSERT_EQ(orbit->setUpPropagator(), 1);
    OrbitDialog& dialog = open(orbit);
    // A reference, not a copy, so the changes made by chooseEpochMode() further down show through
    // it.
    const OrbitFields& f = dialog.fields;
    EXPECT_EQ(orbit->win, &form);
    EXPECT_EQ(orbit->selected, 1);
    EXPECT_EQ(f.name, "Sat");
    EXPECT_EQ(f.elements[0], "7000.00000");
    EXPECT_EQ(f.elements[1], "0.0003000000");
    EXPECT_EQ(f.elements[2], "28.40000");
    // The orbit holds its period in seconds; the field shows minutes.
    EXPECT_EQ(f.period, std::string(doubleToStr(orbit->period / 60.0, 5)));
    EXPECT_EQ(f.trueAnomaly, std::string(doubleToStr(orbit->trueAnomaly, 3)));
    // The count field is one less than the revolutions, here 2 for 3, whereas the placement is
    // shown unchanged.
    EXPECT_EQ(f.revolCount, 2);
    EXPECT_EQ(f.revolFrom, 2);
    // No mode is chosen on opening; -1 leaves the date and time editable and the Julian field
    // locked.
    EXPECT_EQ(f.epochMode, -1);
    EXPECT_FALSE(f.julianEnabled);
    EXPECT_TRUE(f.dateTimeEnabled);
    EXPECT_EQ(f.julian, "2451600.25000");
    EXPECT_EQ(f.date, "25/02/2000");
    EXPECT_EQ(f.time, "18:00:00");
    EXPECT_FALSE(f.tlePage);
    EXPECT_FALSE(f.trackEnabled);
    EXPECT_EQ(orbit->epoch, 2451600.25);
    dialog.chooseEpochMode(0);
    EXPECT_TRUE(f.julianEnabled);
    EXPECT_FALSE(f.dateTimeEnabled);
    // An object of type 119 is no orbit, so even a fresh dialog must refuse to bind it.
    PlainBase notAnOrbit(119, "Plan");
    EXPECT_FALSE(OrbitDialog().bind(&notAnOrbit));
}

TEST_F(OrbitDialogTest, TheEpochComesFromTheDateAndTimeOrTheScenario)
{
    OrbitRep* orbit = list.create(0, 0, 0, "Sat");
    OrbitDialog& dialog = open(orbit);
    OrbitFields& f = dialog.fields;
    // Noon on 31 December 1999 is one day before 2451545.0, hence 2451544.0.
    f.date = "31/12/1999";
    f.time = "12:00:00";
    dialog.dateTimeEdited();
    EXPECT_EQ(f.julian, "2451544.00000");
    EXPECT_EQ(orbit->epoch, 2451544.0);

    // A thirteenth month and a letter inside the day both fail to parse, and the epoch of the last
    // good entry has to stay.
    for (const char* broken : {"13/13/1999", "31/1x/1999"}) {
        f.date = broken;
        dialog.dateTimeEdited();
        EXPECT_EQ(orbit->epoch, 2451544.0) << broken;
    }
    // Zero and unreadable text both count as no epoch. The fallback is 2451545.0 without a
    // scenario, 2451545 + 2 for one on 3 January, and 0 for one that is not enabled.
    const struct {
        const char* julian;
        int scenario;  // 0 none, 1 enabled on 3 January 2000, 2 not enabled
        double epoch;
    } cases[] = {{"0", 0, 2451545.0}, {"abc", 0, 2451545.0}, {"0", 1, 2451547.0}, {"abc", 2, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.julian << " " << c.scenario);
        // Local to the pass, so one case's scenario is gone before the next case applies.
        std::optional<ScenarioOnDate> scenario;
        if (c.scenario) {
            scenario.emplace(c.scenario == 1 ? 1 : 0);
            scenario->scenario.date.setDay(3);
        }
        f.julian = c.julian;
        dialog.apply();
        EXPECT_EQ(orbit->epoch, c.epoch);
    }
    ScenarioOnDate disabled(0);
    // A disabled scenario gives date 0, which has no calendar form: the date and time fields go
    // blank.
    dialog.scenarioTime();
    EXPECT_EQ(orbit->epoch, 0.0);
    EXPECT_EQ(f.date, "");
    EXPECT_EQ(f.time, "");
}

TEST_F(OrbitDialogTest, TheReferenceTimeWarningShowsOnlyForADisabledOne)
{
    OrbitRep* orbit = list.create(0, 0, 0, "Sat");
    const struct {
        int scenario;
        bool shown;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        std::optional<ScenarioOnDate> scenario;
        if (c.scenario)
            scenario.emplace(c.scenario == 1 ? 1 : 0);
        // A new form for each case, because the warning is decided while the dialog is shown.
        DialogForm other;
        other.dialog.bind(orbit);
        ASSERT_TRUE(other.dialog.show(nullptr, &other));
        EXPECT_EQ(other.dialog.fields.errorShown, c.shown) << c.scenario;
        // Closing detaches the orbit, which outlives this form; its win would otherwise keep
        // pointing to a destroyed object.
        other.dialog.close();
    }
}

TEST_F(OrbitDialogTest, APastedSetGivesTheTwoLineOrbitItsElements)
{
    std::string lines;
    // Each line is cut to the 69 characters of the two-line format. No name line is given, so the
    // name expected in front of the stored text comes from the orbit.
    for (const auto& [catalogue, set] : readVerificationSets(sgp4Fixture("SGP4-VER.TLE")))
        if (catalogue == 5)
            lines = set.line1.substr(0, 69) + "\r\n" + set.line2.substr(0, 69);
    ASSERT_FALSE(lines.empty());
    auto* orbit = static_cast<OrbitTLE*>(list.create(0, 0, 1, "Vanguard"));
    OrbitDialog& dialog = open(orbit);
    EXPECT_EQ(dialog.tleOrbit, orbit);
    EXPECT_TRUE(dialog.fields.tlePage);
    EXPECT_TRUE(dialog.fields.readOnly);
    dialog.fields.tle = lines;
    dialog.updateFromTle();
    const OrbitFields& f = dialog.fields;
    EXPECT_EQ(orbit->tleText.rfind("Vanguard\r\n1 00005U", 0), 0u) << orbit->tleText;
    EXPECT_EQ(f.elements[2], "34.26820");
    EXPECT_EQ(f.elements[4], "348.72420");
    EXPECT_EQ(f.elements[1], "0.1859667000");
    EXPECT_EQ(f.elements[3], "331.76640");
    EXPECT_EQ(f.elements[5], "19.32640");
    EXPECT_EQ(f.meanMotion, "0.04721");
    // The elements of a two-line orbit are read-only, so entering one must not switch the track
    // bar on.
    dialog.enterElement(2);
    EXPECT_FALSE(f.trackEnabled);
    EXPECT_EQ(dialog.trackTarget, -1);
}

TEST_F(OrbitDialogTest, TheTrackBarFollowsTheEnteredElementAndGuardsThePerigee)
{
    OrbitRep* orbit = list.create(0, 0, 0, "Sat");
    orbit->raan = 12.3456;
    OrbitDialog& dialog = open(orbit);
    const OrbitFields& f = dialog.fields;
    // The semi-major axis is tracked in whole units and the other elements in thousandths, cut
    // rather than rounded: 12.3456 gives 12345 and the eccentricity 0.0003 gives 0.
    const struct {
        int element;
        int minimum, maximum, position;
    } cases[] = {{0, 6400, 100000, 20000}, {1, 0, 1000, 0},         {2, -179000, 180000, 28400},
                 {3, 0, 359999, 288350},   {4, 0, 359999, 12345},   {5, 0, 359999, 18170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        dialog.enterElement(c.element);
        EXPECT_TRUE(f.trackEnabled);
        EXPECT_EQ(dialog.trackTarget, c.element);
        EXPECT_EQ(f.trackMinimum, c.minimum);
        EXPECT_EQ(f.trackMaximum, c.maximum);
        EXPECT_EQ(f.trackPosition, c.position);
    }
    dialog.enterElement(0);
    // Too low a perigee: the move is refused, and both the orbit and the text keep 20000.
    dialog.moveTrack(7000);
    EXPECT_EQ(orbit->semiMajor, 20000.0);
    EXPECT_EQ(f.elements[0], "20000.0000000000");
    // Going down one by one, 12775 is the last position taken; 12774 to 12770 are refused and
    // change nothing.
    for (int position = 12780; position >= 12770; --position)
        dialog.moveTrack(position);
    EXPECT_EQ(orbit->semiMajor, 12775.0);
    dialog.leaveElements();
    EXPECT_FALSE(f.trackEnabled);
    EXPECT_EQ(dialog.trackTarget, -1);
}

TEST_F(OrbitDialogTest, ApplyCommitsAndClosingUndoesOnlyWhatWasNotApplied)
{
    OrbitRep* orbit = list.create(0, 0, 0, "Sat");
    OrbitDialog& dialog = open(orbit);
    dialog.fields.elements[2] = "45.5";
    dialog.apply();
    dialog.enterElement(2);
    dialog.moveTrack(50000);
    EXPECT_EQ(orbit->inclination, 50.0);
    // The track had already written 50.0 into the orbit; closing puts back 45.5, the value of the
    // last apply().
    dialog.close();
    EXPECT_EQ(orbit->inclination, 45.5);
    EXPECT_EQ(orbit->win, nullptr);

    // The same dialog object opened a second time. Now 50 is applied and 60 is not, so destroy()
    // must go back to 50 and not to the 45.5 of the first session.
    OrbitDialog& again = open(orbit);
    again.enterElement(2);
    again.moveTrack(50000);
    again.apply();
    again.enterElement(2);
    again.moveTrack(60000);
    again.destroy();
    EXPECT_EQ(orbit->inclination, 50.0);
}

TEST_F(OrbitDialogTest, ApplyStoresTheFieldsAndRefusesElementsWithoutAnEllipse)
{
    OrbitRep* orbit = list.create(0, 0, 0, "Sat");
    OrbitDialog& dialog = open(orbit);
    OrbitFields& f = dialog.fields;
    f.name = "Renamed";
    f.visible = false;
    f.revolCount = 4;
    f.revolFrom = 3;
    // Axis 0, eccentricity 1.5 and a perigee that is not a number are refused one by one, while
    // the good 99.5 beside them is stored. Refused fields get the orbit's values back as text.
    f.elements[0] = "0";
    f.elements[1] = "1.5";
    f.elements[3] = "nan";
    f.elements[4] = "99.5";
    dialog.apply();
    EXPECT_STREQ(orbit->name, "Renamed");
    EXPECT_EQ(orbit->visible, 0);
    EXPECT_EQ(orbit->revolutions, 5);
    EXPECT_EQ(orbit->trackPlacement, 3);
    EXPECT_EQ(orbit->raan, 99.5);
    EXPECT_EQ(orbit->semiMajor, 20000.0);
    EXPECT_EQ(orbit->eccentricity, 0.0003);
    EXPECT_EQ(orbit->argPerigee, 288.35);
    EXPECT_EQ(f.elements[0], "20000.00000");
    EXPECT_EQ(f.elements[1], "0.0003000000");
    EXPECT_NE(orbit->propagator, nullptr) << "refreshed";
    // An applied value also becomes the one that a later close returns to.
    EXPECT_EQ(dialog.savedElements[4], 99.5);
}

TEST_F(OrbitDialogTest, AnUnboundDialogTakesTheCurrentOrbitAndLetsGoOfADeletedOne)
{
    OrbitRep* orbit = list.create(0, 0, 0, "Sat");
    PlainBase notAnOrbit(119, "Plan");
    // Nothing is bound yet, so a null object and one of the wrong type are both refused; only a
    // real orbit opens the dialog.
    EXPECT_FALSE(form.dialog.show(nullptr, &form));
    EXPECT_FALSE(form.dialog.show(&notAnOrbit, &form));
    ASSERT_TRUE(form.dialog.show(orbit, &form));
    EXPECT_EQ(form.dialog.orbit, orbit);
    form.dialog.enterElement(2);
    // Leaves an unapplied change, so that destroy() and close() would have something to restore if
    // they still held the deleted orbit.
    form.dialog.moveTrack(10000);
    list.remove(orbit);
    EXPECT_EQ(form.dialog.orbit, nullptr);
    form.dialog.destroy();
    form.dialog.close();
}

} // namespace
