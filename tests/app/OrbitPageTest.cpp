// The orbit page of the real main window: the hover, the erase and the clipboard of its orbits.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/Undelete.h"
#include "navigation/Navigation.h"
#include "navigation/orbit/OrbitTLE.h"
#include "navigation/orbit/forms/TOrbitProp.h"
#include "tests/navigation/ScenarioOnDate.h"
#include "NavigationPageTest.h"

namespace {

// Vanguard's two lines in the SGP4 verification file, without the run times after column 69.
std::string vanguardLines()
{
    // A missing file leaves the stream in a failed state, so the loop body never runs and the
    // result is empty. The callers assert on that before they use the lines.
    std::ifstream in(fixturePath() + "/sgp4/SGP4-VER.TLE");
    std::string line1, line2;
    while (std::getline(in, line1))
        if (line1.rfind("1 00005U", 0) == 0 && std::getline(in, line2))
            return line1.substr(0, 69) + "\n" + line2.substr(0, 69);
    return {};
}

// The current scenario of a case: none, or one on 3 January 2000 at 12:00 (Julian date
// 2451547.0) with its reference time enabled or not.
enum class Reference { None, Enabled, Disabled };

// Replaces the global currentScenario for one scope and puts the old pointer back at its end, so a
// loop can declare one in each pass. The saved scenario is only pointed to, not owned.
class CaseScenario {
public:
    explicit CaseScenario(Reference reference) : previous_(currentScenario)
    {
        if (reference == Reference::None) {
            currentScenario = nullptr;
            return;
        }
        scenario_.emplace(reference == Reference::Enabled ? 1 : 0);
        // Day 3 lies two days after 2451545.0, the epoch expected when there is no scenario, so a
        // case can tell which of the two was taken.
        scenario_->scenario.date.setDay(3);
    }
    ~CaseScenario()
    {
        // The case's scenario is destroyed first and the old pointer written last, so the saved
        // value stands whatever the destruction does to currentScenario.
        scenario_.reset();
        currentScenario = previous_;
    }
    // A copy would write the saved pointer back a second time, at the end of another scope.
    CaseScenario(const CaseScenario&) = delete;
    CaseScenario& operator=(const CaseScenario&) = delete;

private:
    ScnRep* previous_;
    std::optional<ScenarioOnDate> scenario_;
};

// Each test starts with the two orbits "A" and "B" in the list. The dialog helpers work through
// real mouse and key events, so the widget they address has to be visible.
class OrbitPageTest : public NavigationPageTest<OrbitList> {
protected:
    OrbitPageTest() : NavigationPageTest(1067, currentOrbits, &Navigation::orbits) {}

    void SetUp() override
    {
        NavigationPageTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function. Without this check the
        // orbits would be created on a page that was not set up.
        if (HasFatalFailure())
            return;
        // The first two arguments place the icon and the third picks the kind: 0 makes a Keplerian
        // orbit, 1 an OrbitTLE. The icons are 200 apart, so a click at +10,+10 meets only one of
        // them.
        first = list().create(100, 200, 0, "A");
        second = list().create(300, 200, 0, "B");
    }

    // The orbit's dialog as a double click on its icon in the painted diagram opens it, active.
    TOrbitProp* openDialog(OrbitRep* orbit)
    {
        paint();
        currentAttachment = nullptr;
        const QPoint icon(orbit->iconX + 10, orbit->iconY + 10);
        QTest::mouseClick(area(), Qt::LeftButton, {}, icon);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, icon);
        auto* dialog = dynamic_cast<TOrbitProp*>(orbit->win);
        // ASSERT needs a function that returns void, so the failure is recorded here and a null
        // returned; the callers end the test with their own ASSERT_NE.
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return nullptr;
        dialog->activateWindow();
        // The dialog has to be the active window, because the keyboard focus that its fields react
        // to is given to widgets of the active window only.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return dialog;
    }
    // A click into the field, its text selected and typed over.
    static void typeInto(QLineEdit* field, const char* text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        // Select-all makes the first typed character replace the old text. The rest arrive as
        // single key presses, so the field passes through each partial text on the way.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(text));
    }
    // A button pressed, and the windows it closed gone.
    static void pressButton(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        // A window closed with a posted delete lives until that event is handled. The checks that
        // an orbit's win is null after Cancel depend on this call.
        runPostedDeletes();
    }

    OrbitRep* first = nullptr;
    OrbitRep* second = nullptr;
};

TEST_F(OrbitPageTest, AHoverOverAnOrbitsIconShowsTheOrbit)
{
    second->desc.set("A polar orbit", nullptr);
    paint();
    preferences.showHints = 1;
    moveTo({second->iconX + 10, second->iconY + 10});
    EXPECT_EQ(main().hintObject, second);
    // This point is far from both icons, so the hint has to be withdrawn.
    moveTo({700, 500});
    EXPECT_EQ(main().hintObject, nullptr);
}

TEST_F(OrbitPageTest, EraseAsksAndRemovesTheSelectedOrbitButNotWhileRunning)
{
    second->select(1);
    press("sl_erase", {kYes});
    EXPECT_EQ(messages.shown("question"), (Lines{"|Delete Orbit: B?"}));
    EXPECT_EQ(names(), (Lines{"A"}));
    // An ASSERT, since the next line reads items[0]. The entry holds the erased orbit itself and
    // not a copy, so second is still a valid pointer here.
    ASSERT_EQ(undeleteObj.items.nbElem(), 1);
    EXPECT_EQ(undeleteObj.items[0]->clone, second);

    // The question of the first erase has to go, or the check below that none was asked would find
    // it.
    messages.messages.clear();
    // State 4 counts as running: the erase is refused with a warning before any question, and the
    // list stays as it was. State 2 at the end keeps the running state from outlasting the test.
    setState(4);
    first->select(1);
    press("sl_erase");
    EXPECT_EQ(messages.shown("warning"), (Lines{"Orbit|Forbiden during Runtime"}));
    EXPECT_TRUE(messages.shown("question").empty());
    EXPECT_EQ(names(), (Lines{"A"}));
    setState(2);
}

TEST_F(OrbitPageTest, ACutOrbitComesBackByPasteAndAnotherPasteIsNamedAnew)
{
    second->select(1);
    press("sl_cut");
    EXPECT_EQ(names(), (Lines{"A"}));
    ASSERT_EQ(cutPaste.items.nbElem(), 1);
    ASSERT_EQ(currentOrbits, &list());
    press("sl_paste");
    EXPECT_EQ(names(), (Lines{"A", "B"}));
    // The cut orbit stays available after a paste. The name "B" is taken by now, so the second
    // copy gets the generated name "Orb1".
    press("sl_paste");
    EXPECT_EQ(names(), (Lines{"A", "B", "Orb1"}));
    // Paste works on currentOrbits. With no current list it has to add nothing, and the count
    // stays at 3.
    currentOrbits = nullptr;
    press("sl_paste");
    EXPECT_EQ(list().orbits.nbElem(), 3);
}

TEST_F(OrbitPageTest, ADoubleClickOrThePropertiesCommandOpensTheOrbitsOneDialog)
{
    // Cleared first, so that the 1 expected below can only come from opening the dialog; no value
    // has been edited by then.
    database().modified = 0;
    TOrbitProp* dialog = openDialog(second);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(database().modified, 1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Orbit Property Window"));
    EXPECT_EQ(dialog->elementFields[0]->text(), QStringLiteral("20000.00000"));
    EXPECT_EQ(dialog->elementFields[1]->text(), QStringLiteral("0.0003000000"));
    // The track bar serves whichever element field was entered last, so it is disabled until one
    // has the focus. The epoch starts in calendar format, which leaves the Julian field disabled.
    EXPECT_FALSE(dialog->tb_meanAnomaly->isEnabled());
    EXPECT_FALSE(dialog->tf_coordEpoch->isEnabled());
    EXPECT_TRUE(dialog->dt_coordEpoch->isEnabled());
    EXPECT_FALSE(dialog->pages->isTabVisible(1)) << "a Keplerian orbit has no TLE page";

    currentAttachment = second;
    main().sel_properties(nullptr);
    EXPECT_EQ(second->win, dialog) << "the open dialog is reused";

    QTest::mouseClick(dialog->bt_help, Qt::LeftButton);
    EXPECT_NE(guiLogText().find("Help context 7445"), std::string::npos);

    dialog->elementFields[2]->setFocus();
    EXPECT_TRUE(dialog->tb_meanAnomaly->isEnabled());
    dialog->elementFields[2]->selectAll();
    QTest::keyClicks(dialog->elementFields[2], QStringLiteral("45.5"));
    QTest::mouseClick(dialog->bt_ok, Qt::LeftButton);
    runPostedDeletes();
    EXPECT_EQ(second->win, nullptr);
    EXPECT_EQ(second->inclination, 45.5);
}

TEST_F(OrbitPageTest, TheTypedDateAndTimeOrTheScenarioGiveTheEpoch)
{
    TOrbitProp* dialog = openDialog(second);
    ASSERT_NE(dialog, nullptr);
    // Noon on 31 December 1999 is one day before 2451545.0, hence 2451544.0. The epoch follows the
    // typing at once, with no press of Apply.
    typeInto(dialog->dt_coordEpoch, "31/12/1999");
    typeInto(dialog->tm_coordEpoch, "12:00:00");
    EXPECT_EQ(dialog->dt_coordEpoch->text(), QStringLiteral("31/12/1999"));
    EXPECT_EQ(dialog->tf_coordEpoch->text(), QStringLiteral("2451544.00000"));
    EXPECT_EQ(second->epoch, 2451544.0);

    typeInto(dialog->dt_coordEpoch, "31/13/1999");
    EXPECT_EQ(second->epoch, 2451544.0) << "month 13 is no date";

    QTest::keyClick(dialog->cb_coordEpoch, Qt::Key_Down);
    EXPECT_EQ(dialog->cb_coordEpoch->currentText(), QStringLiteral("Julian Format"));
    EXPECT_TRUE(dialog->tf_coordEpoch->isEnabled());
    EXPECT_FALSE(dialog->dt_coordEpoch->isEnabled());
    EXPECT_FALSE(dialog->tm_coordEpoch->isEnabled());

    // Both "0" and unreadable text count as no epoch. The value then comes from the scenario's
    // date if its reference time is enabled, is 0.0 if it is disabled, and is 2451545.0 without a
    // scenario. A usable number wins over the scenario.
    const struct {
        const char* typed;
        Reference reference;
        double epoch;
    } cases[] = {{"0", Reference::None, 2451545.0},
                 {"abc", Reference::None, 2451545.0},
                 {"0", Reference::Enabled, 2451547.0},
                 {"abc", Reference::Disabled, 0.0},
                 {"2451600.25", Reference::Enabled, 2451600.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " " << static_cast<int>(c.reference));
        const CaseScenario scenario(c.reference);
        typeInto(dialog->tf_coordEpoch, c.typed);
        pressButton(dialog->bt_apply);
        EXPECT_EQ(second->epoch, c.epoch);
    }

    // The last case left the epoch at 2451600.25, so the 0.0 expected here is a real change made
    // by the button.
    const CaseScenario disabled(Reference::Disabled);
    pressButton(dialog->bt_getScnTime);
    EXPECT_EQ(second->epoch, 0.0);
    EXPECT_EQ(dialog->tf_coordEpoch->text(), QStringLiteral("0.00000"));
    EXPECT_EQ(dialog->dt_coordEpoch->text(), QStringLiteral("//")) << "no calendar date before year 1";
    EXPECT_EQ(dialog->tm_coordEpoch->text(), QStringLiteral("::"));
}

TEST_F(OrbitPageTest, TheReferenceTimeWarningShowsOnlyForAScenarioWithoutOne)
{
    const struct {
        Reference reference;
        bool shown;
    } cases[] = {{Reference::None, false}, {Reference::Enabled, false}, {Reference::Disabled, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reference));
        // The scenario has to be in place before the dialog opens, and Cancel closes the dialog so
        // that the next pass opens a new one. The label's text is the same in each case; only its
        // visibility differs.
        const CaseScenario scenario(c.reference);
        TOrbitProp* dialog = openDialog(second);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->lb_error->isVisible(), c.shown);
        EXPECT_EQ(dialog->lb_error->text(), QStringLiteral("No Reference Time. Cannot display !"));
        pressButton(dialog->bt_cancel);
        EXPECT_EQ(second->win, nullptr);
    }
}

TEST_F(OrbitPageTest, APastedTwoLineSetGivesTheOrbitItsElements)
{
    const std::string lines = vanguardLines();
    ASSERT_FALSE(lines.empty());
    auto* vanguard = dynamic_cast<OrbitTLE*>(list().create(500, 200, 1, "Vanguard"));
    ASSERT_NE(vanguard, nullptr);
    TOrbitProp* dialog = openDialog(vanguard);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->pages->isTabVisible(dialog->pages->indexOf(dialog->mm_tle->parentWidget())));
    for (QLineEdit* field : dialog->elementFields)
        EXPECT_TRUE(field->isReadOnly()) << latin1(field->objectName());
    EXPECT_TRUE(dialog->tf_coordEpoch->isReadOnly());

    // The page has to be in front before the click, as a hidden editor cannot take the focus. The
    // mouse event goes to the viewport, which receives it in a scrolling editor, and the keys go
    // to the editor itself.
    dialog->pages->setCurrentIndex(dialog->pages->indexOf(dialog->mm_tle->parentWidget()));
    QApplication::clipboard()->setText(QString::fromLatin1(lines.c_str()));
    QTest::mouseClick(dialog->mm_tle->viewport(), Qt::LeftButton);
    QTest::keyClick(dialog->mm_tle, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(dialog->mm_tle, Qt::Key_V, Qt::ControlModifier);
    pressButton(dialog->bt_tle2orbit);
    // Only two lines were pasted; the orbit's own name is put before them as a title line, ended
    // by CR and LF.
    EXPECT_EQ(vanguard->tleText.rfind("Vanguard\r\n1 00005U", 0), 0u) << vanguard->tleText;
    const Lines expected{"0.1859667000", "34.26820", "331.76640", "348.72420", "19.32640"};
    Lines shown;
    for (int i = 1; i < 6; ++i)
        shown.push_back(latin1(dialog->elementFields[i]->text()));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(dialog->tf_meanmotion->text(), QStringLiteral("0.04721"));

    dialog->pages->setCurrentIndex(0);
    QTest::mouseClick(dialog->elementFields[2], Qt::LeftButton);
    // The focus check proves that the click arrived, so the bar is disabled because the elements
    // are read-only and not because the field was missed.
    EXPECT_TRUE(dialog->elementFields[2]->hasFocus());
    EXPECT_FALSE(dialog->tb_meanAnomaly->isEnabled());
}

TEST_F(OrbitPageTest, AnUnreadableSetIsNamedInAWarningAndTheOrbitKeepsItsElements)
{
    const std::string lines = vanguardLines();
    ASSERT_FALSE(lines.empty());
    auto* vanguard = dynamic_cast<OrbitTLE*>(list().create(500, 200, 1, "Vanguard"));
    ASSERT_NE(vanguard, nullptr);
    vanguard->setTle(lines.c_str());
    vanguard->refresh();
    const std::string kept = vanguard->tleText;
    TOrbitProp* dialog = openDialog(vanguard);
    ASSERT_NE(dialog, nullptr);
    Lines before;
    for (QLineEdit* field : dialog->elementFields)
        before.push_back(latin1(field->text()));

    // Line 2 with the inclination 999.9999 in its columns 9-16.
    std::string broken = lines;
    const std::size_t line2 = broken.find('\n') + 1;
    broken.replace(line2 + 8, 8, "999.9999");
    dialog->pages->setCurrentIndex(dialog->pages->indexOf(dialog->mm_tle->parentWidget()));
    QTest::mouseClick(dialog->mm_tle->viewport(), Qt::LeftButton);
    QTest::keyClick(dialog->mm_tle, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->mm_tle, QString::fromLatin1(broken.substr(0, line2 - 1).c_str()));
    QTest::keyClick(dialog->mm_tle, Qt::Key_Return);
    QTest::keyClicks(dialog->mm_tle, QString::fromLatin1(broken.substr(line2).c_str()));
    messages.messages.clear();
    pressButton(dialog->bt_tle2orbit);

    const Lines warnings = messages.shown("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("Orbit Error|The element set cannot be used:\n", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("line 2, column"), std::string::npos) << warnings[0];
    // A refused set must leave no trace in the orbit: the old text, the satellite and the
    // displayed elements stay, and no refusal is stored.
    EXPECT_EQ(vanguard->tleText, kept);
    EXPECT_NE(vanguard->satellite, nullptr);
    EXPECT_TRUE(vanguard->refusal.empty());
    Lines after;
    for (QLineEdit* field : dialog->elementFields)
        after.push_back(latin1(field->text()));
    EXPECT_EQ(after, before);
    EXPECT_NE(latin1(dialog->mm_tle->toPlainText()).find("999.9999"), std::string::npos)
        << "the typed set stays to be mended";
}

TEST_F(OrbitPageTest, TheTrackBarFollowsTheFieldEnteredAndKeepsThePerigeeUp)
{
    second->raan = 12.3456;
    TOrbitProp* dialog = openDialog(second);
    ASSERT_NE(dialog, nullptr);
    QSlider* bar = dialog->tb_meanAnomaly;
    // The bar holds whole numbers: element 0 is taken as it is, the others in thousandths. So 28.4
    // gives 28400, an eccentricity of 0.0003 gives 0, and the node 12.3456 gives 12345, cut and
    // not rounded.
    const struct {
        int element;
        int minimum, maximum, position;
    } cases[] = {{0, 6400, 100000, 20000}, {1, 0, 1000, 0},       {2, -179000, 180000, 28400},
                 {3, 0, 359999, 288350},   {4, 0, 359999, 12345}, {5, 0, 359999, 18170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        QTest::mouseClick(dialog->elementFields[c.element], Qt::LeftButton);
        EXPECT_TRUE(bar->isEnabled());
        EXPECT_EQ(bar->minimum(), c.minimum);
        EXPECT_EQ(bar->maximum(), c.maximum);
        EXPECT_EQ(bar->value(), c.position);
    }

    QTest::mouseClick(dialog->elementFields[0], Qt::LeftButton);
    bar->setValue(7000);
    EXPECT_EQ(second->semiMajor, 20000.0) << "a perigee below the ground is refused";
    // A value written back through the bar has ten decimals, where the freshly opened dialog shows
    // five.
    EXPECT_EQ(dialog->elementFields[0]->text(), QStringLiteral("20000.0000000000"));
    bar->setValue(12780);
    for (int step = 0; step < 10; ++step)
        QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(second->semiMajor, 12775.0);
    EXPECT_EQ(dialog->elementFields[0]->text(), QStringLiteral("12775.0000000000"));

    // The point lies in the group box's corner, off the fields. Leaving them releases the bar, and
    // -1 stands for no element.
    QTest::mouseClick(dialog->OrbitalElements, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(dialog->dialog.trackTarget, -1);
}

TEST_F(OrbitPageTest, CancelPutsBackWhatWasDraggedSinceTheLastApply)
{
    TOrbitProp* dialog = openDialog(second);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->elementFields[2], Qt::LeftButton);
    // Moving the bar changes the orbit at once, 50000 being 50 degrees, so Cancel has to restore
    // the value and not merely drop it.
    dialog->tb_meanAnomaly->setValue(50000);
    EXPECT_EQ(second->inclination, 50.0);
    pressButton(dialog->bt_cancel);
    EXPECT_EQ(second->win, nullptr);
    EXPECT_EQ(second->inclination, 28.4);

    dialog = openDialog(second);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->elementFields[2], Qt::LeftButton);
    dialog->tb_meanAnomaly->setValue(50000);
    pressButton(dialog->bt_apply);
    // Apply makes 50 the value that Cancel returns to. The bar still drives the inclination after
    // that click, so the field need not be entered again.
    dialog->tb_meanAnomaly->setValue(60000);
    EXPECT_EQ(second->inclination, 60.0);
    pressButton(dialog->bt_cancel);
    EXPECT_EQ(second->win, nullptr);
    EXPECT_EQ(second->inclination, 50.0);
}

} // namespace
