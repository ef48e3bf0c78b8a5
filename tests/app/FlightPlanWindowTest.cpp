// The flight-plan editor window of the real main window, opened as a user opens it: a double
// click on a plan in the environment tree or on its icon of the flight-plan page.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FileChooser.h"
#include "launch/WarnBox.h"
#include "launch/forms/TWarnBox.h"
#include "core/forms/ModalRunner.h"
#include "navigation/flightplan/forms/TBulkImport.h"
#include "navigation/rnav/forms/TRNavEnroute.h"
#include "../support/TestFiles.h"
#include "database/CurrentObjects.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "map/Draw.h"
#include "navigation/flightplan/forms/TFPlanProp.h"
#include "navigation/rnav/forms/TRNavItemProp.h"
#include "plugins/Validation.h"
#include "workspace/PopupDiag.h"
#include "tests/navigation/flightplan/FlightFixture.h"
#include "../support/GuiEventCapture.h"
#include "DialogControls.h"
#include "NavigationPageTest.h"

namespace {

// Opens the flight-plan editor on a plan of three points and works its boxes, buttons and file
// dialogs as a user would, comparing the plan, the table and the database afterwards. SetUp()
// gives the plan and a zeroed run-time block; tests that need waypoints, airports or procedures
// call loadKsea() before the editor opens. The boxes form a chain in which a choice fills the next
// one, so type, ident, runway, procedure and transition are chosen in that order. press() also
// runs posted deletions, so a window closed by its button may be gone when it returns.
class FlightPlanWindowTest : public NavigationPageTest<FPlanList> {
protected:
    FlightPlanWindowTest() : NavigationPageTest(1054, currentFlightPlans, &Navigation::fplans) {}

    void SetUp() override
    {
        NavigationPageTest::SetUp();
        if (HasFatalFailure())
            return;
        plan = list().create(100, 200, "Route");
        for (const char* name : {"ALPHA", "BRAVO", "CHARL"}) {
            auto* p = new FlightPoint(plan);
            p->setName(name);
            p->terminator = PT_TF;
            // The count grows with each point added, so the three lie at latitudes 0.5, 1.0 and
            // 1.5 on longitude 1.
            p->pos = flatAt(plan->points.nbElem() * 0.5 + 0.5, 1);
            p->speed = 100;
            plan->points.addElem(p, 0);
        }
        plan->renumber();
        rtcBlock = block_.data();
    }
    void TearDown() override
    {
        // The run-time global points into block_, a member of this object, and must not be left
        // behind.
        rtcBlock = nullptr;
        // A test may have put the address of a local function object into this list, so it is
        // emptied once the test body is over.
        database().validation.selected.clear();
        database().navigation.rnav.clear();
        NavigationPageTest::TearDown();
    }
    void setRunState(std::int32_t state) { std::memcpy(block_.data(), &state, sizeof state); }

    // The editor a double click on the plan's icon opens.
    TFPlanProp* openOnIcon()
    {
        route(root(1054));
        paint();
        const QPoint icon(plan->x + 10, plan->y + 10);
        QTest::mouseClick(area(), Qt::LeftButton, {}, icon);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, icon);
        // A null here means that no editor took the plan; callers check for it before using the
        // window.
        return dynamic_cast<TFPlanProp*>(plan->win);
    }
    static void press(QAbstractButton* button)
    {
        // Enabling first makes sure that the click arrives, but it also overrides the editor's own
        // decision. A test about enabling has to check the button beforehand, or click it without
        // this helper.
        button->setEnabled(true);
        QTest::mouseClick(button, Qt::LeftButton);
        // A window that the button closed is deleted here, so a plain pointer to it must not be
        // used after the call.
        runPostedDeletes();
    }
    // The editor windows on show.
    static std::vector<TFPlanProp*> windows()
    {
        std::vector<TFPlanProp*> shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* editor = dynamic_cast<TFPlanProp*>(top); editor && editor->isVisible())
                shown.push_back(editor);
        return shown;
    }

    // The plan on the navigation database of the ARINC 424 examples.
    RNavRep& loadKsea()
    {
        RNavRep& rnav = database().navigation.rnav;
        // An EXPECT, because the fatal kind cannot be used in a function that returns a value.
        EXPECT_EQ(rnav.open(testPath("ARINC_RNAV").c_str()), 1);
        rnav.process();
        // Without this the editor's boxes would have no navigation data of this database to offer
        // for the plan.
        plan->rnav = &rnav;
        return rnav;
    }
    // Looks through Qt's top-level widgets by type, so windows that nobody handed to the test are
    // found too; hidden ones are left out.
    template <class Window>
    static std::vector<Window*> shownWindows()
    {
        std::vector<Window*> shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<Window*>(top); window && window->isVisible())
                shown.push_back(window);
        return shown;
    }
    std::vector<std::string> pointNames() const
    {
        std::vector<std::string> out;
        for (const FlightPoint* p : plan->points)
            out.emplace_back(p->name);
        return out;
    }
    static std::vector<TRNavItemProp*> itemWindows()
    {
        std::vector<TRNavItemProp*> shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<TRNavItemProp*>(top); window && window->isVisible())
                shown.push_back(window);
        return shown;
    }

    FlightPlan* plan = nullptr;

private:
    // The block is zeroed, so tests see a run state of 0 until setRunState() writes another.
    std::vector<unsigned char> block_ = std::vector<unsigned char>(rtc::kSize, 0);
};

TEST_F(FlightPlanWindowTest, ADoubleClickOpensTheEditorOnThePlanAndASecondRaisesIt)
{
    // SetUp() made the plan directly in the list, so the tree's navigation part is filled before a
    // node of the plan is double-clicked.
    main().designTree->populateRNav(true);
    doubleClickTreeNode(FlightPlan::kType, plan->id);
    auto* editor = dynamic_cast<TFPlanProp*>(plan->win);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->isModal());
    EXPECT_TRUE(editor->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(latin1(editor->windowTitle()), "Flight-Plan Property Window");
    EXPECT_GE(plan->selected, 1);
    EXPECT_EQ(latin1(editor->tf_name->text()), "Route");
    EXPECT_TRUE(editor->cb_visible->isChecked());
    EXPECT_EQ(editor->bt_color->color(), static_cast<int>(plan->colour));
    EXPECT_EQ(latin1(editor->cb_visible->toolTip()), "Always visible or only when selected");

    QTreeWidget* table = editor->lv_list;
    ASSERT_EQ(table->columnCount(), 14);
    const char* captions[] = {"#",     "Ident", "ICAO",  "Description", "Freq",     "Lat",      "Lon",
                              "Term",  "Track", "Speed", "Distance",    "Altitude", "ETA",      "Remark"};
    const int widths[] = {27, 65, 48, 96, 58, 58, 58, 48, 58, 58, 65, 58, 74};
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(latin1(table->headerItem()->text(i)), captions[i]);
        // There are 13 widths for 14 captions; the last column, Remark, is left out of the width
        // check.
        if (i < 13) {
            EXPECT_EQ(table->columnWidth(i), widths[i]) << captions[i];
        }
    }
    EXPECT_EQ(table->headerItem()->textAlignment(2), Qt::AlignHCenter);
    EXPECT_EQ(table->headerItem()->textAlignment(4), Qt::AlignRight);
    ASSERT_EQ(table->topLevelItemCount(), 3);
    EXPECT_EQ(latin1(table->topLevelItem(1)->text(1)), "BRAVO");
    // The first point has no leg leading to it, so its track shows dashes instead of a number.
    EXPECT_EQ(latin1(table->topLevelItem(0)->text(8)), "---");
    // These three depend on the boxes before them and stay disabled while no airport, runway or
    // procedure has been chosen.
    for (const char* chained : {"cb_runway", "cb_procedure", "cb_via"})
        EXPECT_FALSE(editor->findChild<QWidget*>(QString::fromLatin1(chained))->isEnabled()) << chained;
    for (const char* files : {"bt_import", "bt_export"})
        EXPECT_TRUE(editor->findChild<QWidget*>(QString::fromLatin1(files))->isEnabled()) << files;

    // The second opening must find the plan's window and not make another; the tree and the icon
    // are both tried, and one editor may be on show at the end.
    doubleClickTreeNode(FlightPlan::kType, plan->id);
    EXPECT_EQ(plan->win, static_cast<Form*>(editor));
    EXPECT_EQ(openOnIcon(), editor);
    EXPECT_EQ(windows().size(), 1u);

    // A row picked shows its point; the point's own opening selects and shows it.
    table->topLevelItem(2)->setSelected(true);
    // The parentheses hold the ICAO code, which the points made in SetUp() do not have.
    EXPECT_EQ(latin1(editor->cb_ident->currentText()), "CHARL ()");
    EXPECT_GE(plan->points[2]->selected, 1);
    // Opening on a point leads to the editor already open on its plan and moves the selected row
    // from CHARL to BRAVO.
    DialogRegistry::openProperties("TFPlanProp", plan->points[1]);
    EXPECT_EQ(latin1(editor->cb_ident->currentText()), "BRAVO ()");
    EXPECT_TRUE(table->topLevelItem(1)->isSelected());
    EXPECT_FALSE(editor->bt_add->isEnabled());

    press(editor->bt_help);
    EXPECT_NE(guiLogText().find("Help context 1522"), std::string::npos);

    const QImage grab = editor->grab().toImage();
    ASSERT_FALSE(grab.isNull());
    EXPECT_TRUE(grab.save(QString::fromStdString(testPath("FPLAN_EDITOR_FILE"))));

    press(editor->bt_cancel);
    EXPECT_EQ(plan->win, nullptr);
    // Closing gives up both ties: the plan's pointer to its window and the selection made when the
    // editor opened.
    EXPECT_EQ(plan->selected, 0);
}

TEST_F(FlightPlanWindowTest, VisibleAndColorActOnThePlanAtOnce)
{
    TFPlanProp* editor = openOnIcon();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->cb_visible, Qt::LeftButton);
    // No OK is pressed: the plan changes with the click itself, so there would be nothing for
    // Cancel to take back.
    EXPECT_EQ(plan->show, 0);
    QTest::mouseClick(editor->cb_visible, Qt::LeftButton);
    EXPECT_EQ(plan->show, 1);
    // The colour dialog runs inside the click on the button, so its script has to be in place
    // before.
    ScriptedModals chooseBlue([](QDialog& shown) {
        auto* colours = qobject_cast<QColorDialog*>(&shown);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(QColor(0x11, 0x22, 0x33));
        colours->accept();
    });
    QTest::mouseClick(editor->bt_color, Qt::LeftButton);
    // The dialog's colour is red 0x11, green 0x22, blue 0x33; the plan keeps red in the lowest
    // byte, which gives 0x332211.
    EXPECT_EQ(plan->colour, 0x00332211u);
    EXPECT_EQ(editor->bt_color->color(), 0x00332211);
    press(editor->bt_cancel);
}

TEST_F(FlightPlanWindowTest, ShownWithNoPlanTheWindowCloses)
{
    // The window takes its plan from this global when it is shown without one being passed, so
    // null means that it has nothing to edit.
    currentAttachment = nullptr;
    auto* editor = new TFPlanProp(&main());
    editor->show();
    // The window may need the event loop to close itself, hence the waiting check instead of an
    // immediate one.
    QTRY_VERIFY(!editor->isVisible());
    // Closing did not delete this window, as it was still read above, so the test does it.
    delete editor;
}

TEST_F(FlightPlanWindowTest, OkOnAnEmptyPlanClosesThenDropsThePlan)
{
    TFPlanProp* editor = openOnIcon();
    ASSERT_NE(editor, nullptr);
    // Clearing the plan asks first, and the answer has to be waiting when the button is pressed.
    messages.script({kYes});
    press(editor->bt_clearAll);
    EXPECT_EQ(editor->lv_list->topLevelItemCount(), 0);
    // A second plan now holds the name typed below, so the first OK must be refused: the window
    // stays open and the plan keeps its name.
    list().create(300, 200, "Taken");
    editor->tf_name->setText(QStringLiteral("Taken"));
    press(editor->bt_ok);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_STREQ(plan->name, "Route");
    editor->tf_name->setText(QStringLiteral("Route"));
    QPointer<TFPlanProp> closing = editor;
    press(editor->bt_ok);
    EXPECT_EQ(messages.shown("warning").back(), "Warning|Flight-Plan is empty.\nWill be deleted.");
    // The plan is dropped after the window has closed, from the event loop. It is looked up by
    // name because the fixture's pointer is no longer valid once that happens.
    QTRY_VERIFY(list().find("Route", nullptr) == nullptr);
    QTRY_VERIFY(closing.isNull());
    EXPECT_EQ(names(), (Lines{"Taken"}));
}

TEST_F(FlightPlanWindowTest, OkAtRunStatesAndTheRuntimeLock)
{
    const struct {
        std::int32_t state;
        std::int16_t edits;
        // In state 4 the editor is locked unless the plan's rtCreated is set; in state 2 it is
        // open for edits, but OK sends nothing.
        bool locked;
        std::size_t pushed; // events OK sends
    } rows[] = {{2, 0, false, 0}, {4, 1, false, 4}, {4, 0, true, 0}};
    for (const auto& row : rows) {
        // Names the row in a failure message by one number: state 4 with edits 1 shows as 41.
        SCOPED_TRACE(row.state * 10 + row.edits);
        setRunState(row.state);
        // Both the run state and this flag are set before the editor opens, since the enabled
        // buttons are checked right after.
        plan->rtCreated = row.edits;
        TFPlanProp* editor = openOnIcon();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->bt_ok->isEnabled(), !row.locked);
        EXPECT_EQ(editor->bt_update->isEnabled(), !row.locked);
        // Made after the editor opened, so it records what the closing button sends and nothing
        // from the opening.
        GuiEventCapture events;
        if (row.locked) {
            press(editor->bt_cancel);
        } else {
            // Clicked directly, because press() would enable the button and so hide a wrong lock.
            QTest::mouseClick(editor->bt_ok, Qt::LeftButton);
            runPostedDeletes();
        }
        const std::vector<PushedEvent>& sent = events.pushed();
        ASSERT_EQ(sent.size(), row.pushed);
        for (const PushedEvent& event : sent)
            EXPECT_EQ(event.name, "__FlightPlan");
        // The plan must be free of its window, or the next row would get this editor back instead
        // of one opened in its own state.
        EXPECT_EQ(plan->win, nullptr);
    }
}

TEST_F(FlightPlanWindowTest, WizardLooksForTheValidationFunctionEachTime)
{
    // The function bound below is a lambda without captures, so it reports back through statics,
    // which it can use without capturing them.
    static Draw* calledWith = nullptr;
    static void* currentThen = nullptr;
    TFPlanProp* editor = openOnIcon();
    ASSERT_NE(editor, nullptr);
    messages.script({kYes});
    press(editor->cb_wizard);
    EXPECT_EQ(messages.shown("question").back(), "Wizard|Vertical Path Rebuild?");
    // Yes was answered, but no function of that name is selected yet, so the wizard tells the user
    // and stops.
    EXPECT_EQ(messages.shown("inform").back(), "Missing|Cannot Find FPlanWizard Validation Function");

    ValidFunc wizard;
    wizard.kind = Validation::kFunction;
    wizard.setName("FPlanWizard");
    wizard.bindCalls(nullptr, [](void* context, void* a, void* b, intptr_t code) {
        auto* draw = static_cast<Draw*>(context);
        calledWith = draw;
        // Noted during the call itself, as the drawing's current object may be a different one by
        // the time the test looks.
        currentThen = draw ? draw->currentObject : nullptr;
        // Succeeds only if both arguments are null and the code is 32, so a wrong call would
        // report failure to the editor.
        return !a && !b && code == 32 ? 1 : 0;
    });
    // Selected while the editor is already open: the next press has to find it, which proves that
    // the search is not done once at opening.
    database().validation.selected = {&wizard};
    // Drops the message of the first press, so that an empty list means the second press found the
    // function.
    messages.messages.clear();
    messages.script({kYes});
    press(editor->cb_wizard);
    EXPECT_TRUE(messages.shown("inform").empty());
    EXPECT_EQ(calledWith, main().mainDrawing());
    // Compared only if the function was called with a drawing, so that one failure is not reported
    // twice.
    if (calledWith) {
        EXPECT_EQ(currentThen, plan);
    }
    press(editor->bt_cancel);
}

TEST_F(FlightPlanWindowTest, APlanErasedElsewhereClosesItsWindow)
{
    TFPlanProp* editor = openOnIcon();
    ASSERT_NE(editor, nullptr);
    QPointer<TFPlanProp> open = editor;
    route(root(1054));
    list().unselectAll();
    plan->select(1);
    // The qualified name is needed because this class's press(), which takes a button, hides the
    // base class's version for named commands.
    NavigationPageTest::press("sl_erase", {kYes});
    ASSERT_EQ(list().find("Route", nullptr), nullptr);
    // The window may have closed with the erase or may close when it next refreshes. Both are
    // accepted, and the QPointer turns null if it was deleted meanwhile.
    if (open && open->isVisible())
        press(open->bt_refresh);
    QTRY_VERIFY(open.isNull() || !open->isVisible());
}

TEST_F(FlightPlanWindowTest, TheTerminatorGroupEnablesTheFieldsOfItsCodeAndUpdateStoresThem)
{
    TFPlanProp* editor = openOnIcon();
    ASSERT_NE(editor, nullptr);
    const std::vector<std::string> entries = items(editor->cb_term);
    ASSERT_EQ(entries.size(), 14u);
    EXPECT_EQ(entries.front(), "IF (Initial Fix)");
    EXPECT_EQ(entries.back(), "HM (HF with manual term)");
    EXPECT_TRUE(editor->tf_track->isReadOnly());

    // Selecting BRAVO's row loads its values into the fields; only then can a terminator be
    // chosen.
    editor->lv_list->topLevelItem(1)->setSelected(true);
    ASSERT_TRUE(editor->cb_term->isEnabled());
    EXPECT_EQ(latin1(editor->cb_term->currentText()), "TF (Track to a Fix)");
    choose(editor->cb_term, "FD (Fix to a DME distance)");
    // FD turns on t2, t3 and the position and leaves t1, t4 and wy off, so both a field missed and
    // a field wrongly enabled are noticed.
    const std::pair<QWidget*, bool> fields[] = {
        {editor->tf_t1, false}, {editor->tf_t2, true}, {editor->tf_t3, true}, {editor->tf_t4, false},
        {editor->tf_la, true},  {editor->tf_lo, true}, {editor->cb_wy, false},
    };
    for (const auto& [field, enabled] : fields)
        EXPECT_EQ(field->isEnabled(), enabled) << latin1(field->objectName());
    // The position fields are enabled but start out empty, although BRAVO itself has a position.
    EXPECT_EQ(latin1(editor->tf_la->text()), "");
    const auto* label = editor->findChild<QLabel*>(QStringLiteral("lb_t2"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(latin1(label->text()), "Agl");
    EXPECT_TRUE(label->isEnabled());
    EXPECT_FALSE(editor->findChild<QLabel*>(QStringLiteral("ut_t1"))->isEnabled());
    EXPECT_EQ(latin1(editor->tf_t1->toolTip()), "Length in nautical miles");

    choose(editor->cb_term, "FA (Fix to an Altitude)");
    EXPECT_TRUE(editor->tf_t4->isEnabled());
    editor->tf_t4->setText(QStringLiteral("3000"));
    press(editor->bt_update);
    EXPECT_EQ(plan->points[1]->terminator, PT_FA);
    // The field takes feet and the point keeps metres: 3000 * 0.3048 = 914.4.
    EXPECT_NEAR(plan->points[1]->altitude, 914.4, 1e-3);
    // Column 7 is Term, which shows the two-letter code and not the long text of the box.
    EXPECT_EQ(latin1(editor->lv_list->topLevelItem(1)->text(7)), "FA");
}

TEST_F(FlightPlanWindowTest, AChosenWaypointFillsTheBoxOpensItsEditorAndIsAdded)
{
    RNavRep& rnav = loadKsea();
    TFPlanProp* editor = openOnIcon();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->cb_ident->isEnabled());
    // A filter would shorten the ident box, and the comparison with the database's full number of
    // waypoints would fail.
    editor->tf_filter->clear();
    choose(editor->cb_type, "Waypoint");
    EXPECT_TRUE(editor->cb_ident->isEnabled());
    EXPECT_EQ(items(editor->cb_ident).size(), static_cast<std::size_t>(rnav.geoRef()->waypoints.nbElem()));
    GeoRefWaypoint* waypoint = rnav.geoRef()->waypoints[0];
    // The box shows ident and ICAO code together, and choose() needs the entry's exact text.
    const std::string entry = std::string(waypoint->ident) + " (" + waypoint->icao + ")";
    choose(editor->cb_ident, entry.c_str());
    EXPECT_TRUE(editor->bt_add->isEnabled());
    EXPECT_EQ(latin1(editor->cb_term->currentText()), "TF (Track to a Fix)");
    EXPECT_NE(latin1(editor->tf_dist->text()), "0") << "the leg from the plan's last point";
    // The chosen waypoint is highlighted while it is only a candidate; adding it to the plan below
    // sets this back to 0.
    EXPECT_EQ(waypoint->link.highlight, 1);

    press(editor->bt_seeIdent);
    const std::vector<TRNavItemProp*> opened = itemWindows();
    ASSERT_EQ(opened.size(), 1u);
    // The item window works on the database's own waypoint, as the equal pointer shows.
    EXPECT_EQ(opened[0]->dialog.item, waypoint);
    EXPECT_EQ(opened[0]->dialog.itemKind, RNAV_WAYPOINT);
    opened[0]->close();
    runPostedDeletes();

    press(editor->bt_add);
    ASSERT_EQ(plan->points.nbElem(), 4);
    EXPECT_STREQ(plan->points[3]->name, waypoint->ident);
    EXPECT_EQ(plan->points[3]->refKind, RNAV_WAYPOINT);
    // The new point refers to the database's waypoint by kind and pointer and also holds its ident
    // as its own name.
    EXPECT_EQ(plan->points[3]->link, waypoint);
    EXPECT_EQ(waypoint->link.highlight, 0);
}

// Add and Update pressed as a user presses them: a waypoint typed into the box added at its
// position, its altitude changed; the database saved and opened again keeps both.
TEST_F(FlightPlanWindowTest, AddAndUpdateThroughTheWindowSurviveASaveAndAReopen)
{
    RNavRep& rnav = loadKsea();
    TFPlanProp* editor = openOnIcon();
    ASSERT_NE(editor, nullptr);
    editor->tf_filter->clear();
    choose(editor->cb_type, "Waypoint");
    const GeoRefWaypoint* waypoint = rnav.geoRef()->waypoints[0];
    const std::string ident = waypoint->ident;
    choose(editor->cb_ident, (ident + " (" + waypoint->icao + ")").c_str());
    // The field is emptied first because keyClicks() inserts at the cursor and does not replace
    // what the choice put there.
    editor->tf_alt->clear();
    QTest::keyClicks(editor->tf_alt, QStringLiteral("3000"));
    press(editor->bt_add);
    ASSERT_EQ(plan->points.nbElem(), 4);
    FlightPoint* added = plan->points[3];
    EXPECT_EQ(added->name, ident);
    EXPECT_EQ(added->link, waypoint);
    EXPECT_NEAR(added->altitude, 914.4, 1e-3);
    // Copied by value, since the point itself will not survive opening the saved database.
    const WCoord at = added->pos;

    QTreeWidgetItem* row = editor->lv_list->topLevelItem(3);
    ASSERT_NE(row, nullptr);
    // The click below uses the row's rectangle inside the viewport, which helps only if the row is
    // scrolled into sight.
    editor->lv_list->scrollToItem(row);
    QTest::mouseClick(editor->lv_list->viewport(), Qt::LeftButton, {}, editor->lv_list->visualItemRect(row).center());
    // The altitude is back in feet after being kept in metres. This also proves that the click
    // loaded the right row before Update is pressed.
    ASSERT_EQ(latin1(editor->tf_alt->text()), "3000");
    editor->tf_alt->clear();
    QTest::keyClicks(editor->tf_alt, QStringLiteral("5000"));
    press(editor->bt_update);
    ASSERT_EQ(plan->points.nbElem(), 4);
    // 5000 feet are 1524 metres. The count above is still 4, so Update changed the point in place
    // and did not add another.
    EXPECT_NEAR(plan->points[3]->altitude, 1524.0, 1e-3);
    // The editor is closed and deleted first, as opening the saved database replaces the plan that
    // it shows.
    editor->close();
    runPostedDeletes();

    TempDir folder;
    Database& db = database();
    ASSERT_EQ(db.save(folder.path().c_str(), "Plans"), 1);
    // save() was given the folder and the name Plans, and the file to open is then Plans.db in a
    // sub-folder of that name.
    ASSERT_EQ(main().openDatabase(folder.file("Plans/Plans.db").c_str(), 0), 1);
    // The plan is looked up by name in the reopened database; the fixture's pointer belongs to the
    // contents before and is not used again.
    auto* reopened = dynamic_cast<FlightPlan*>(db.navigation.fplans.find("Route", nullptr));
    ASSERT_NE(reopened, nullptr);
    std::vector<std::string> names;
    for (const FlightPoint* p : reopened->points)
        names.emplace_back(p->name);
    EXPECT_EQ(names, (std::vector<std::string>{"ALPHA", "BRAVO", "CHARL", ident}));
    const FlightPoint* read = reopened->points[3];
    EXPECT_NEAR(read->altitude, 1524.0, 1e-3);
    EXPECT_NEAR(read->pos.x, at.x, 1e-3);
    EXPECT_NEAR(read->pos.y, at.y, 1e-3);
    // Empties the database while the temporary folder it was opened from still exists.
    db.clear();
}

TEST_F(FlightPlanWindowTest, TheStartupEditorMakesANavigationItemAtAPositionOnce)
{
    RNavRep& rnav = loadKsea();
    // The registry's lasting start-up form is used here, not an editor opened by a double click,
    // so the plan has to be handed to it by openItem().
    auto* startup = dynamic_cast<TFPlanProp*>(DialogRegistry::startupFormOf("TFPlanProp"));
    ASSERT_NE(startup, nullptr);
    startup->openItem(plan);
    startup->tf_filter->clear();
    choose(startup->cb_type, "Waypoint");
    // Ident and ICAO code are typed with a comma between them; the waypoint made is then found
    // under ABC and LF.
    startup->cb_ident->setEditText(QStringLiteral("ABC, LF"));
    std::vector<void*> modal;
    {
        const ScriptedModals modals([&](QDialog& dialog) {
            // Collects the item each modal item window shows, then closes the dialog so that
            // newNavItemAt() can return.
            if (auto* window = dynamic_cast<TRNavItemProp*>(&dialog))
                modal.push_back(window->dialog.item);
            dialog.reject();
        });
        startup->newNavItemAt(plan, 47.25, -122.5);
    }
    const GeoRefWaypoint* made = rnav.findWaypoint("ABC", "LF");
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->lat, 47.25);
    EXPECT_DOUBLE_EQ(made->lon, -122.5);
    // One entry, and it is the new waypoint: the item window was shown once, on the object that
    // the database holds.
    EXPECT_EQ(modal, (std::vector<void*>{const_cast<GeoRefWaypoint*>(made)}));
    const std::vector<std::string> listed = items(startup->cb_ident);
    // The new waypoint has joined the box in the usual form with parentheses, not as it was typed.
    EXPECT_NE(std::find(listed.begin(), listed.end(), "ABC (LF)"), listed.end());
    EXPECT_TRUE(startup->isVisible());

    messages.messages.clear();
    startup->cb_ident->setEditText(QStringLiteral("ABC, LF"));
    // The same name a second time must end in a message; no script is active any more to close an
    // item window.
    startup->newNavItemAt(plan, 47.25, -122.5);
    EXPECT_EQ(messages.shown("error"), (std::vector<std::string>{"Waypoint|ABCalready exist!"}));
    startup->close();
}

// BISSL, KSEA 16R and the navaid ELN: the box shows each leg as the list stores it, on the Earth
// (the flat map stretches east-west distances by 1 / cos(latitude)).
TEST_F(FlightPlanWindowTest, TheBoxShowsTheLegAsTheListStoresIt)
{
    loadKsea();
    // The fixture's points go first, so that the first point added below has no leg before it.
    plan->clear();
    TFPlanProp* editor = openOnIcon();
    ASSERT_NE(editor, nullptr);
    editor->tf_filter->clear();
    const struct {
        const char* type;
        const char* ident;
        const char* runway;
        double nmi; // the great circle from the fixture's coordinates, 0 for the first point
    } rows[] = {
        {"Waypoint", "BISSL (K1)", nullptr, 0},
        {"Arrival", "KSEA (K1)", "16R", 36.1},
        {"Navaid", "ELN (K1)", nullptr, 80.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ident);
        choose(editor->cb_type, row.type);
        choose(editor->cb_ident, row.ident);
        // Chosen after the ident, because the runway box is filled from the airport.
        if (row.runway)
            choose(editor->cb_runway, row.runway);
        // Distance and track are read before Add is pressed, as they describe the candidate and
        // may change once it is in the plan.
        const std::string dist = latin1(editor->tf_dist->text());
        const std::string track = latin1(editor->tf_track->text());
        press(editor->bt_add);
        const QTreeWidgetItem* leg = editor->lv_list->topLevelItem(editor->lv_list->topLevelItemCount() - 1);
        ASSERT_NE(leg, nullptr);
        if (row.nmi == 0)
            continue;
        // Held close to the great circle: near 47 degrees north the flat map would stretch an
        // east-west leg by about 1 / 0.68 = 1.47, far outside this tolerance.
        EXPECT_NEAR(std::stod(dist), row.nmi, 0.05);
        // Column 10 is the distance in the table; the wider margin leaves room for both texts
        // being rounded.
        EXPECT_NEAR(std::stod(dist), std::stod(latin1(leg->text(10))), 0.1);
        // Column 8 is the track. It is compared as text, and not for the row that goes to a
        // runway.
        if (!row.runway) {
            EXPECT_EQ(track, latin1(leg->text(8)));
        }
    }
    EXPECT_EQ(plan->points.nbElem(), 3);
    press(editor->bt_cancel);
}

TEST_F(FlightPlanWindowTest, ARunwaySidAndTransitionChosenInTheBoxesAddTheDeparture)
{
    RNavRep& rnav = loadKsea();
    TFPlanProp* editor = openOnIcon();
    ASSERT_NE(editor, nullptr);
    editor->tf_filter->clear();
    choose(editor->cb_type, "Departure");
    choose(editor->cb_ident, "KSEA (K1)");
    ASSERT_TRUE(editor->cb_runway->isEnabled());
    EXPECT_EQ(items(editor->cb_runway), (std::vector<std::string>{"16L", "16R", "34L", "34R"}));
    // The procedure box stays closed until a runway is chosen, as the next step shows.
    EXPECT_FALSE(editor->cb_procedure->isEnabled());

    choose(editor->cb_runway, "16R");
    const GndRefRunway* runway = rnav.findRunway("16R", "KSEA", "K1");
    ASSERT_NE(runway, nullptr);
    EXPECT_EQ(runway->link.highlight, 1);
    // The label follows the type: for a departure the procedures offered are SIDs.
    EXPECT_EQ(latin1(editor->lb_procedure->text()), "SID");
    EXPECT_TRUE(editor->cb_procedure->isEnabled());
    EXPECT_EQ(items(editor->cb_procedure), (std::vector<std::string>{"MOUNT1"}));
    // With a runway chosen the fields show that runway's own position and threshold elevation.
    EXPECT_EQ(latin1(editor->tf_lat->text()), plainNumber(runway->lat));
    EXPECT_EQ(latin1(editor->tf_alt->text()), plainNumber(runway->thresholdElevation));

    choose(editor->cb_procedure, "MOUNT1");
    EXPECT_TRUE(editor->cb_via->isEnabled());
    EXPECT_EQ(latin1(editor->cb_via->currentText()), "Choose...");
    EXPECT_EQ(items(editor->cb_via), (std::vector<std::string>{"GEG", "MLP", "ODESS"}));
    // A procedure with transitions is incomplete until one is picked, so Add stays off while the
    // box still says "Choose...".
    EXPECT_FALSE(editor->bt_add->isEnabled());
    choose(editor->cb_via, "GEG");
    EXPECT_TRUE(editor->bt_add->isEnabled());

    press(editor->bt_seeRunway);
    const std::vector<TRNavItemProp*> items = itemWindows();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->dialog.item, runway);
    EXPECT_EQ(items[0]->dialog.itemKind, RNAV_RUNWAY);
    items[0]->close();
    press(editor->bt_seeProcedure);
    const std::vector<TRNavEnroute*> legs = shownWindows<TRNavEnroute>();
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0]->list.itemKind, RNAV_SID);
    // The window lists the legs of the very procedure that the database finds by name, airport and
    // ICAO code.
    EXPECT_EQ(legs[0]->list.item, rnav.findSid("MOUNT1", "KSEA", "K1"));
    // Closed and deleted before Add, so that these windows play no part in the checks that follow.
    legs[0]->close();
    runPostedDeletes();

    press(editor->bt_add);
    const std::vector<std::string> added = pointNames();
    ASSERT_GE(added.size(), 5u);
    // The departure airport goes to the front, while the procedure's legs follow the points
    // already there: KSEA lands at index 0 and ELN, the first leg, at index 4.
    EXPECT_EQ(std::vector<std::string>(added.begin(), added.begin() + 5),
              (std::vector<std::string>{"KSEA", "ALPHA", "BRAVO", "CHARL", "ELN"}));
    // The choices are kept on the airport's point, which is how the boxes can show them again when
    // its row is selected.
    EXPECT_STREQ(plan->points[0]->runway, "16R");
    EXPECT_STREQ(plan->points[0]->SidStar, "MOUNT1");
    EXPECT_STREQ(plan->points[0]->via, "GEG");
    // From index 4 on every point belongs to the procedure and says so in kind and description,
    // which is what lets Delete find them together.
    for (int i = 4; i < plan->points.nbElem(); ++i) {
        EXPECT_EQ(plan->points[i]->procedure, kProcSid);
        EXPECT_STREQ(plan->points[i]->desc, "SID MOUNT1");
    }
    EXPECT_EQ(editor->lv_list->topLevelItemCount(), plan->points.nbElem());

    // Delete on a leg, the whole procedure: the departure airport stays.
    editor->lv_list->topLevelItem(4)->setSelected(true);
    messages.script({kYes});
    press(editor->bt_del);
    EXPECT_EQ(messages.shown("question").back(), "Deletion|Delete the full Procedure?");
    // One row was selected, but Yes removed the whole procedure. The airport and the plan's own
    // three points are untouched.
    EXPECT_EQ(pointNames(), (std::vector<std::string>{"KSEA", "ALPHA", "BRAVO", "CHARL"}));

    // The airport shown again lists its runways with its own chosen.
    editor->lv_list->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(latin1(editor->cb_runway->currentText()), "16R");
    EXPECT_EQ(latin1(editor->cb_procedure->currentText()), "MOUNT1");
    press(editor->bt_cancel);
}

TEST_F(FlightPlanWindowTest, ExportAndImportThroughTheFileDialogs)
{
    loadKsea();
    TFPlanProp* editor = openOnIcon();
    ASSERT_NE(editor, nullptr);
    TempDir dir;
    // Connects the message box of the main window, where the success text of the export is looked
    // for; undone by forget() at the end.
    WarnBox::init(main().warnBox);
    std::vector<FileQuery> asked;
    FileAnswer answer;
    // answer is captured by reference, so a test step sets it just before pressing the button and
    // the same script serves each dialog.
    const ScriptedFiles files([&](const FileQuery& query) {
        asked.push_back(query);
        return answer;
    });

    const struct {
        int entry;
        const char* chosen;
        const char* written;
        const char* firstLine;
    } rows[] = {{2, "a", "a.xml", "<FlightPlan>"}, {1, "p.xml", "p.fpl", "119\t490"}, {3, "q.fpl", "q.fpl", "119\t490"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chosen);
        answer = {dir.file(row.chosen), row.entry};
        press(editor->bt_export);
        const std::string bytes = fileBytes(dir.file(row.written));
        EXPECT_EQ(bytes.substr(0, bytes.find('\n')), row.firstLine);
    }
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_FALSE(asked[0].askOverwrite);
    EXPECT_EQ(asked[0].folder, std::string(getDataDir()) + "/shared");
    EXPECT_EQ(asked[0].proposed, "Route");
    EXPECT_EQ(asked[0].filter, "Flight-Plan Files (*.fpl);;Flight-Plan Exchange (*.xml);;Flight-Plan Simplified (*.txt)");
    EXPECT_NE(latin1(main().tf_warnBox->toPlainText()).find("Flight-Plan exported successfully"), std::string::npos);
    // The folder does not exist, so the file cannot be created and the export has to report it.
    answer = {dir.file("missing/p"), 1};
    press(editor->bt_export);
    EXPECT_EQ(messages.shown("error").back(), "|Cannot Export Flight-Plan!");

    // The native file back into the plan, then the X-Plane route.
    plan->x = 140;
    plan->y = 90;
    main().designTree->populateRNav(true);
    const struct {
        std::string chosen;
        int entry;
        std::vector<std::string> points;
    } imports[] = {
        {dir.file("p.FMS"), 1, {"ALPHA", "BRAVO", "CHARL"}},
        {fixturePath() + "/navdata/flightplans/garmin_basic.fpl", 1, {"ALPHA", "BRAVO", "CHARL"}},
        {fixturePath() + "/navdata/flightplans/xplane11.fms", 2, {"KHHR", "SPACX", "LAX", "VTU", "RZS", "KSBP"}},
    };
    for (const auto& row : imports) {
        SCOPED_TRACE(row.chosen);
        // Emptied per row, so that one entry means the button asked for a file exactly once.
        asked.clear();
        answer = {row.chosen, row.entry};
        press(editor->bt_import);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_FALSE(asked[0].save);
        EXPECT_EQ(asked[0].folder, std::string(getDataDir()) + "/shared");
        EXPECT_EQ(pointNames(), row.points);
        EXPECT_EQ(editor->lv_list->topLevelItemCount(), plan->points.nbElem());
        // An import may rename the plan, so the field and the tree node are compared with its
        // present name and not with "Route".
        EXPECT_EQ(latin1(editor->tf_name->text()), plan->name);
        EXPECT_EQ(plan->x, 140);
        EXPECT_EQ(plan->y, 90);
        // The plan is refilled in place and still belongs to the editor that is open on it.
        EXPECT_EQ(plan->win, static_cast<Form*>(editor));
        QTreeWidgetItem* node = treeNode(main(), FlightPlan::kType, plan->id);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(latin1(node->text(0)), plan->name);
    }
    // At least one file was refused, although every row found its expected points and the editor
    // open, so a refusal leaves the plan as it was.
    EXPECT_EQ(messages.shown("error").back(), "Importer|Cannot Import Flight-plan!");
    WarnBox::forget(main().warnBox);
    press(editor->bt_cancel);
}

TEST_F(FlightPlanWindowTest, TheBulkImportCollectsTheFilesOfOneTypeUnderAFolder)
{
    TempDir tree;
    // b.XML tries the ending in capitals, a.xml.bak has the ending in the middle and must be left
    // out, and c/d.xml lies one folder down.
    for (const char* name : {"a.xml", "b.XML", "a.xml.bak", "c/d.xml"}) {
        std::filesystem::create_directories(std::filesystem::path(tree.file(name)).parent_path());
        writeBytes(tree.file(name), "x");
    }
    std::filesystem::create_directories(tree.file("empty"));
    const struct {
        const char* what;
        std::string folder;
        const char* type; // none: Import with no type, then Cancel
        bool subfolders;
        int result;
        // Files of sub-folders are expected before those of the folder itself. An empty folder
        // still counts as accepted, with result 1 and no paths; a missing type does not.
        std::vector<std::string> paths;
    } rows[] = {
        {"with sub-folders", tree.path(), "*.xml", true, 1, {tree.file("c/d.xml"), tree.file("a.xml"), tree.file("b.XML")}},
        {"without", tree.path(), "*.xml", false, 1, {tree.file("a.xml"), tree.file("b.XML")}},
        {"an empty folder", tree.file("empty"), "*.xml", true, 1, {}},
        {"no type", tree.path(), nullptr, true, 0, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new window for each row, so that the defaults checked below are not the choices of the
        // row before.
        TBulkImport window(&main());
        EXPECT_EQ(latin1(window.objectName()), "BulkImport");
        EXPECT_EQ(latin1(window.windowTitle()), "BulkImport");
        EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(window.folder(), "/");
        EXPECT_EQ(items(window.cb_type), (std::vector<std::string>{"FlightPlans"}));
        EXPECT_EQ(items(window.cb_fileType), (std::vector<std::string>{"*.fpl", "*.xml", "*.fms", "*.txt"}));
        EXPECT_EQ(latin1(window.cb_fileType->currentText()), "");
        EXPECT_EQ(latin1(window.cb_fileType->placeholderText()), "Select...");
        bool stayedOpen = false;
        // Created before runModal(), which returns only when the script has pressed a button that
        // ends the window.
        const ScriptedModals script([&](QDialog& shown) {
            auto& bulk = dynamic_cast<TBulkImport&>(shown);
            bulk.chooseFolder(row.folder);
            EXPECT_EQ(bulk.folder(), row.folder);
            if (row.type)
                choose(bulk.cb_fileType, row.type);
            bulk.cb_subfolders->setChecked(row.subfolders);
            QTest::mouseClick(bulk.bt_import, Qt::LeftButton);
            if (!row.type) {
                // Import without a type must leave the window open; Cancel then ends the modal
                // run, which would otherwise go on.
                stayedOpen = bulk.isVisible();
                QTest::mouseClick(bulk.bt_cancel, Qt::LeftButton);
            }
        });
        runModal(window);
        EXPECT_EQ(window.result, row.result);
        EXPECT_EQ(window.paths, row.paths);
        EXPECT_EQ(stayedOpen, !row.type);
    }
}

// Six .txt plans, the last one of no point line: six plans named after them in rows of five,
// the last one empty; the text reader takes each file, so all are counted.
TEST_F(FlightPlanWindowTest, TheBulkImportMakesAPlanOfEachFileInRowsAndCountsThem)
{
    TempDir folder;
    for (const char* name : {"p1", "p2", "p3", "p4", "p5"})
        ASSERT_EQ(plan->writeTxt(folder.file(std::string(name) + ".txt").c_str()), 1);
    // A file that the text reader accepts but that holds no point, so it still makes a plan, with
    // 0 points.
    writeBytes(folder.file("p6.txt"), "not a plan\n");
    const int before = list().plans.nbElem();

    TBulkImport window(&main());
    // The import is passed in as a function: the bulk import decides position and file, and this
    // makes one plan from them.
    const PlanFileImport import = [](int x, int y, const std::string& path) {
        return popupDiag().importFlightPlanFile(x, y, path.c_str());
    };
    const auto chooseAndPress = [&](bool import) {
        // The button's choice is copied because the script runs after this lambda has returned;
        // the window and the folder live on in the test and are taken by reference.
        return ScriptedModals([&, import](QDialog& shown) {
            auto& bulk = dynamic_cast<TBulkImport&>(shown);
            bulk.chooseFolder(folder.path());
            choose(bulk.cb_fileType, "*.txt");
            QTest::mouseClick(import ? bulk.bt_import : bulk.bt_cancel, Qt::LeftButton);
        });
    };
    {
        const ScriptedModals cancel = chooseAndPress(false);
        // Cancel comes first, to show that it counts nothing, makes no plan and gives no message
        // before the same window is used for the real import.
        EXPECT_EQ(bulkImportFlightPlans(window, import), 0);
    }
    EXPECT_EQ(list().plans.nbElem(), before);
    EXPECT_TRUE(messages.shown("inform").empty());

    {
        const ScriptedModals press = chooseAndPress(true);
        EXPECT_EQ(bulkImportFlightPlans(window, import), 6);
    }
    EXPECT_EQ(messages.shown("inform"), (std::vector<std::string>{"Bulk Import|6 Flight-Plans imported"}));
    // The collected paths are used up by the import, so another run of the same window would not
    // take them again.
    EXPECT_TRUE(window.paths.empty());
    const struct {
        const char* name;
        int x, y, points;
    } rows[] = {{"p1", 50, 150, 3}, {"p2", 110, 150, 3}, {"p3", 170, 150, 3},
                {"p4", 230, 150, 3}, {"p5", 290, 150, 3}, {"p6", 50, 230, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto* made = static_cast<FlightPlan*>(list().find(row.name, nullptr));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->x, row.x);
        EXPECT_EQ(made->y, row.y);
        EXPECT_EQ(made->points.nbElem(), row.points);
    }
}

} // namespace
