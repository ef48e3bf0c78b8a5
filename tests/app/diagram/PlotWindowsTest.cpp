// The chart, curves and formation windows and the entity selection, opened from the main window
// as the user opens them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Preferences.h"
#include "core/forms/FileChooser.h"
#include "database/CurrentObjects.h"
#include "core/forms/FileEdit.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/forms/TChartProp.h"
#include "model/entities/forms/TCurvesProp.h"
#include "model/entities/forms/TFormationProp.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "tests/app/DialogControls.h"
#include "ProgramDatabase.h"
#include "TestFiles.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

// Fixture for driving the plot windows through the real main window: tests build objects in the
// database, click in the diagram or the design tree, then read the dialog from the object's win
// pointer. graphDiagram has to run before openChart, since it sets chart and shows the graph that
// the mouse clicks land on.
class PlotWindowsTest : public WorkspaceCommandsTest {
public:
    // The charts find their data files through the program's preferences.
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // Built after the base SetUp, so it takes the database path and name that preferences hold
        // by then.
        programDatabase_ = std::make_unique<ProgramDatabase>(preferences.databasePath, preferences.databaseName);
    }
    void TearDown() override
    {
        programDatabase_.reset();
        // A window opened while running is on the run-time list, which the design cleanup skips.
        if (auto* window = chart ? dynamic_cast<QWidget*>(chart->win) : nullptr)
            window->close();
        // Closing a window only posts its deletion. Running the posted deletes here lets the
        // window go while the chart it belongs to still exists.
        runPostedDeletes();
        // These globals outlive a single test, so they are cleared before the next one could
        // follow them to objects of this one.
        workspace.currentGraph = nullptr;
        currentPattern = nullptr;
        WorkspaceCommandsTest::TearDown();
    }
    // A graph shown as the diagram, with a family and a chart.
    void graphDiagram()
    {
        graph = database().graphs.newGraph("Flight");
        // newItem returns a base pointer; the static_cast is right only because the kind passed in
        // names the same class.
        family = static_cast<CurvesRep*>(graph->newItem(CurvesRep::kType, 100, 100, "Lift"));
        chart = static_cast<ChartRep*>(graph->newItem(ChartRep::kType, 400, 100, "Speeds"));
        graph->unselect();
        // The tree has to be filled again before treeNode can find the new graph by its id.
        main().designTree->populateGraphs(false);
        route(treeNode(main(), GraphRep::kType, graph->id));
    }
    // The chart window opened by a double click on the chart's box.
    TChartProp* openChart()
    {
        paint();
        // The chart was placed at (400, 100), so (470, 150) is 70 right and 50 down, inside its
        // box. Moving the chart in graphDiagram means moving this point too.
        QTest::mouseClick(area(), Qt::LeftButton, {}, {470, 150});
        QTest::mouseDClick(area(), Qt::LeftButton, {}, {470, 150});
        // Gives null when no window opened or when it is of another class, so callers assert on
        // the result before using it.
        return dynamic_cast<TChartProp*>(chart->win);
    }
    // The dialog the Properties button opens on the object picked in the design tree.
    template <class Dialog>
    Dialog* properties(int kind, BaseObj* object)
    {
        // Routing the tree node makes the object the picked one, and the Properties button then
        // acts on that. The kind and the id must both match a node already in the tree.
        route(treeNode(main(), kind, object->id));
        click("sl_prop");
        return dynamic_cast<Dialog*>(object->win);
    }
    std::string outputPane() const { return latin1(window_->tf_warnBox->toPlainText()); }

    GraphRep* graph = nullptr;
    CurvesRep* family = nullptr;
    ChartRep* chart = nullptr;

private:
    // Held by pointer so that it can be created and released at chosen points of SetUp and
    // TearDown instead of living as long as the fixture.
    std::unique_ptr<ProgramDatabase> programDatabase_;
};

TEST_F(PlotWindowsTest, ADoubleClickOnAChartOpensItsWindowOnTheSettingsOrWhileRunningTheDrawing)
{
    graphDiagram();
    TChartProp* window = openChart();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(latin1(window->windowTitle()), "Speeds (" + std::to_string(chart->id) + ")");
    // 50 is the neutral zoom: with both bars there the pane shows the axis ranges unscaled, as the
    // readout test shows.
    EXPECT_EQ(window->h_scroll->value(), 50);
    EXPECT_EQ(window->v_scroll->value(), 50);
    EXPECT_EQ(window->PageCtrl->currentWidget(), window->TabSetting);
    EXPECT_FALSE(window->Timer->isActive());
    EXPECT_EQ(textOf(window, "tf_Graph"), "Flight");

    // A second double click hands back the window already open instead of making another for the
    // same chart.
    EXPECT_EQ(openChart(), window);
    press(window, "btn_Cancel");
    runPostedDeletes();
    EXPECT_EQ(chart->win, nullptr);

    // Both states count as running for the window: it starts on the drawing page with its timer
    // active, where the design state above starts on the settings with the timer stopped.
    for (int state : {4, 6}) {
        setState(state);
        TChartProp* running = openChart();
        ASSERT_NE(running, nullptr) << state;
        EXPECT_EQ(running->PageCtrl->currentWidget(), running->TabDrawing) << state;
        EXPECT_TRUE(running->Timer->isActive()) << state;
        // Closed in each pass, because a window left open would be returned again by the next
        // openChart and would not show how a new one starts.
        running->close();
        runPostedDeletes();
    }
}

TEST_F(PlotWindowsTest, TheTimerReadsTheDataFilesAgainOnlyWhileTheSimulationRunsOrPauses)
{
    graphDiagram();
    chart->addEntity(addEntity("Scout"));
    setState(4);
    TChartProp* window = openChart();
    ASSERT_NE(window, nullptr);
    // A reference into the chart's entries, so no entry may be added or removed while the test
    // still uses it.
    DataList& entry = chart->entries[0];
    const std::string file = chart->dataFile(entry);
    writeBytes(file, "1\t1\t0\n");
    // The timer's handler is called directly, so the test does not wait for a tick. One line in
    // the file gives one point, and the second write below gives two.
    window->TimerTimer();
    EXPECT_EQ(entry.points.size(), 1u);
    writeBytes(file, "1\t1\t0\n2\t2\t0\n");
    setState(6);
    window->TimerTimer();
    EXPECT_EQ(entry.points.size(), 2u);
    // The file is emptied before the state changes, so a further read would lose the points. The
    // count staying at 2 shows that the handler left the file alone.
    writeBytes(file, "");
    setState(2);
    window->TimerTimer();
    EXPECT_EQ(entry.points.size(), 2u);
}

TEST_F(PlotWindowsTest, TheMouseReadoutFollowsTheZoomBars)
{
    graphDiagram();
    chart->xAxis = {0.0f, 100.0f, 10.0f, ""};
    chart->yAxis = {0.0f, 100.0f, 10.0f, ""};
    // Set before the window opens, so that it starts on the drawing page and the pane is there to
    // take the mouse.
    setState(4);
    TChartProp* window = openChart();
    ASSERT_NE(window, nullptr);
    QWidget* pane = control<QWidget>(window, "Draw");
    const struct {
        int position;
        // Expected readout near the top right corner, where both axes reach their maximum of 100.
        // Position 50 reads 100, position 100 reads 100 / 11 = 9.09 and position 0 reads 100 * 11
        // = 1100, so the bars scale by up to 11 either way.
        const char* atEdge;
    } cases[] = {{100, " x=9.09, y=9.09   "}, {0, " x=1100.00, y=1100.00   "}, {50, " x=100.00, y=100.00   "}};
    for (const auto& c : cases) {
        window->h_scroll->setValue(c.position);
        window->v_scroll->setValue(c.position);
        // The point is counted from the pane's right edge, so it stays at the axis maximum
        // whatever width the window gets.
        QTest::mouseMove(pane, {pane->width() - 20, 20});
        EXPECT_EQ(window->readout(), c.atEdge) << c.position;
        // Grabbing the pane forces it to paint, so drawing is also exercised at both ends of the
        // zoom.
        EXPECT_FALSE(pane->grab().isNull());
    }
}

TEST_F(PlotWindowsTest, TheSettingsListTheEntitiesAndApplyStoresTheFields)
{
    graphDiagram();
    EntRep* scout = addEntity("Scout");
    EntRep* tank = addEntity("Tank");
    TChartProp* window = openChart();
    ASSERT_NE(window, nullptr);
    Lines offered;
    {
        // The script has to be in place before the button is pressed: the modal dialog blocks
        // inside press, and the script is what works and closes it.
        ScriptedModals script([&offered](QDialog& shown) {
            auto* picker = control<QListWidget>(&shown, "lb_availEnt");
            offered = rows(picker);
            EXPECT_FALSE(usable(&shown, "bt_ok"));
            clickRow(picker, 0);
            // The list keeps several rows selected, so this adds Tank to the player picked in row
            // 0 and leaves Scout out.
            clickRow(picker, 2);
            EXPECT_TRUE(usable(&shown, "bt_ok"));
            press(&shown, "bt_ok");
        });
        press(window, "bt_entAdd");
    }
    EXPECT_EQ(offered, (Lines{"ScnPlayer", "Scout", "Tank"}));
    const std::string scenario = currentScenario->name;
    EXPECT_EQ(rows(window->entList),
              (Lines{"Ent: ScnPlayer(" + std::to_string(currentScenario->player.id) + ") - Scn: " + scenario,
                     "Ent: Tank(" + std::to_string(tank->id) + ") - Scn: " + scenario}));
    // Entries are now the player, Tank and Scout. Tank is offered a second time, yet after the
    // delete below only the player and Scout remain.
    chart->addEntity(scout);
    chart->addEntity(tank);

    // Unchecked rows stop drawing; checked again, the entry reads its file.
    DataList& tankEntry = chart->entries[1];
    // Written while the row is still checked. The points are read when the row is checked again,
    // which is why the count is tested only after that.
    writeBytes(chart->dataFile(tankEntry), "1\t2\t0\n3\t4\t0\n");
    window->entList->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(tankEntry.shown, 0);
    window->entList->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(tankEntry.shown, 1);
    EXPECT_EQ(tankEntry.points.size(), 2u);

    // The answer is queued first, because pressing Delete asks its question at once. After the
    // deletion tankEntry refers to a removed entry and must not be used.
    messages.script({{1, 0}});
    window->entList->item(1)->setSelected(true);
    press(window, "bt_entDel");
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_EQ(messages.of("question")[0].text, "Delete Selected?");
    ASSERT_EQ(chart->entries.size(), 2u);
    EXPECT_EQ(chart->entries[0].entity, &currentScenario->player);
    EXPECT_EQ(chart->entries[1].entity, scout);

    type(window, "tf_xmin", "-5");
    type(window, "tf_xmax", "abc");
    type(window, "tf_yunits", "km");
    // The check box states the opposite of the field it fills: ticking it stores enabled as 0.
    press(window, "cb_disabled");
    press(window, "cb_hprec");
    choose(window->cb_closeAt, "At Exit");
    press(window, "btn_Apply");
    EXPECT_EQ(chart->xAxis.min, -5.0f);
    EXPECT_EQ(chart->xAxis.max, 0.0f);
    EXPECT_STREQ(chart->yAxis.units, "km");
    EXPECT_EQ(chart->enabled, 0);
    EXPECT_EQ(chart->highPrecision, 0);
    EXPECT_EQ(chart->closeAt, ChartRep::kStopAtExit);
}

TEST_F(PlotWindowsTest, AnAxisFieldWhoseTextIsNoNumberStoresZero)
{
    graphDiagram();
    TChartProp* window = openChart();
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* text;
        float stored;
    };
    // A leading number is taken and the rest ignored, so "7abc" gives 7. Text that reads as
    // not-a-number or infinity gives 0, as does 1e39, which is beyond the largest float of about
    // 3.4e38.
    const Case cases[] = {{"nan", 0.0f},  {"-NaN", 0.0f},   {"nan(7)", 0.0f}, {"inf", 0.0f}, {"-Infinity", 0.0f},
                          {"1e39", 0.0f}, {"2.5e1", 25.0f}, {"7abc", 7.0f},   {"-3", -3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All six fields get the same text, so Apply also has to accept a minimum equal to the
        // maximum and a negative step, storing them as typed.
        for (const char* field : {"tf_xmin", "tf_xmax", "tf_xstep", "tf_ymin", "tf_ymax", "tf_ystep"})
            type(window, field, c.text);
        press(window, "btn_Apply");
        for (const PlotAxis* axis : {&chart->xAxis, &chart->yAxis}) {
            EXPECT_EQ(axis->min, c.stored);
            EXPECT_EQ(axis->max, c.stored);
            EXPECT_EQ(axis->step, c.stored);
        }
    }
}

TEST_F(PlotWindowsTest, AFileLoadedByHandDrawsWithoutARowAndIsNotSaved)
{
    graphDiagram();
    chart->addEntity(addEntity("Scout"));
    TChartProp* window = openChart();
    ASSERT_NE(window, nullptr);
    TempDir dir;
    // The last line does not parse as a point and is skipped, which leaves two points from three
    // lines.
    writeBytes(dir.file("hand.cht"), "0\t0\t0\n10\t10\t0\nnot a point\n");
    {
        ScriptedFiles files([&dir](const FileQuery&) { return dir.file("hand.cht"); });
        window->tf_data->browseAction()->trigger();
    }
    ASSERT_EQ(chart->entries.size(), 2u);
    // An entry loaded by hand has no entity. It gets no row in the list, so the number of rows can
    // be smaller than the number of entries.
    EXPECT_EQ(chart->entries[1].entity, nullptr);
    EXPECT_EQ(chart->entries[1].entityId, 1);
    EXPECT_EQ(chart->entries[1].points.size(), 2u);
    EXPECT_EQ(window->entList->count(), 1);

    const int chartId = chart->id;
    main().saveDatabase(false);
    // Opening the database again replaces its objects. TearDown looks at chart, so the old pointer
    // is cleared first, and the reloaded chart is found by the id kept above.
    chart = nullptr;
    ASSERT_EQ(window_->openDatabase(dbFile("A").c_str(), 0), 1);
    GraphRep* reloaded = database().graphs.findById(ChartRep::kType, chartId);
    ASSERT_NE(reloaded, nullptr);
    auto* again = dynamic_cast<ChartRep*>(reloaded->findById(ChartRep::kType, chartId));
    ASSERT_NE(again, nullptr);
    // Only Scout's entry comes back, with its entity pointer resolved again from the saved data.
    ASSERT_EQ(again->entries.size(), 1u);
    EXPECT_NE(again->entries[0].entity, nullptr);
}

TEST_F(PlotWindowsTest, ChartsAndFamiliesExchangeTheirFilesAndTellHowItWent)
{
    graphDiagram();
    family->isNew = 0;
    struct Case {
        const char* kind;
        // A function rather than a ready window, so each dialog is opened in its own pass of the
        // loop, after the one before has been closed.
        std::function<QWidget*(PlotWindowsTest&)> open;
        const char* file;
        Lines errors;
        const char* imported;
        const char* exported;
    };
    // The errors are listed in the order the steps below cause them, a failed import and then a
    // failed export. The part before the bar is the message title, empty for exports.
    const Case cases[] = {
        {"chart", [](PlotWindowsTest& t) -> QWidget* { return t.openChart(); }, "out.cht",
         {"Importer|Cannot Import Chart!", "|Cannot Export Chart!"}, "Importer|Chart imported successfully",
         "Chart exported successfully"},
        {"curves", [](PlotWindowsTest& t) -> QWidget* { return t.properties<TCurvesProp>(CurvesRep::kType, t.family); },
         "out.crv", {"Importer|Cannot Import Curve!", "|Cannot Export Curve!"}, "Importer|Curve imported successfully",
         "Curve exported successfully"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDir dir;
        QWidget* dialog = c.open(*this);
        ASSERT_NE(dialog, nullptr);
        // Messages pile up over the passes, so those of the chart are dropped before the curves
        // are checked.
        messages.messages.clear();
        {
            // Saving gets a path that can be written, opening gets a file that was never made. One
            // block therefore covers an export that works and an import that fails.
            ScriptedFiles files([&](const FileQuery& query) { return dir.file(query.save ? c.file : "none"); });
            press(dialog, "bt_export");
            // A successful export is reported in the output pane, while a successful import comes
            // as an inform message.
            EXPECT_NE(outputPane().find(c.exported), std::string::npos);
            press(dialog, "bt_import");
        }
        {
            ScriptedFiles files([&](const FileQuery&) { return dir.file(c.file); });
            press(dialog, "bt_import");
        }
        {
            // No file can be created under /proc, which makes the export fail whatever rights the
            // test runs with.
            ScriptedFiles nowhere([](const FileQuery&) { return std::string("/proc/none/x"); });
            press(dialog, "bt_export");
        }
        EXPECT_EQ(shown("error"), c.errors);
        EXPECT_EQ(shown("inform"), (Lines{c.imported}));
        dialog->close();
        runPostedDeletes();
    }
}

TEST_F(PlotWindowsTest, TheCurvesDialogFollowsItsChoicesAndEditsTheCurves)
{
    graphDiagram();
    family->isNew = 0;
    // Only the first character is set; the text ends there because the rest of the array is still
    // zero, as the "m" in the rows below shows.
    family->zAxis.units[0] = 'm';
    for (float z : {1.0f, 2.0f, 3.0f})
        family->newCurve(z);
    // Gives the first curve two points, so the plot count in its row tells it apart from the
    // others after they are reordered.
    family->curves[0]->points.resize(2);
    TCurvesProp* dialog = properties<TCurvesProp>(CurvesRep::kType, family);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Curves Properties (Lift)");
    EXPECT_EQ(rows(dialog->lb_curves), (Lines{"Z=1.0 m - 2 plots", "Z=2.0 m - 0 plots", "Z=3.0 m - 0 plots"}));

    choose(dialog->cb_ctype, "Multiple");
    EXPECT_FALSE(dialog->gb_zaxis->isHidden());
    EXPECT_TRUE(usable(dialog, "tf_zval"));
    EXPECT_TRUE(usable(dialog, "bt_del"));
    choose(dialog->cb_ctype, "Single");
    EXPECT_TRUE(dialog->gb_zaxis->isHidden());
    EXPECT_FALSE(usable(dialog, "tf_zval"));
    EXPECT_FALSE(usable(dialog, "bt_del"));
    EXPECT_EQ(family->constraintType, CurvesRep::kSingle);
    // Only the last choice needs a value of its own, so its field is usable for that row alone.
    for (const char* row : {"Extrapolate", "Last Valid", "Outbound Value"}) {
        choose(dialog->cb_outbound, row);
        EXPECT_EQ(usable(dialog, "tf_outbval"), std::string(row) == "Outbound Value") << row;
    }

    choose(dialog->cb_ctype, "Multiple");
    dialog->PageCtrl->setCurrentIndex(1);
    clickRow(dialog->lb_curves, 2);
    EXPECT_EQ(textOf(dialog, "tf_zval"), "3.00");
    type(dialog, "tf_zval", "0.5");
    press(dialog, "bt_update");
    // Update keeps the curves sorted by Z: the curve at 3.0 becomes 0.5 and moves from the last
    // row to the first.
    EXPECT_EQ(rows(dialog->lb_curves)[0], "Z=0.5 m - 0 plots");

    // Two curves of one Z: Delete removes the first of them.
    clickRow(dialog->lb_curves, 2);
    // Row 2 is now the curve that had Z 2.0. Given the Z of an existing curve it is kept, and
    // takes its place after the one already there.
    type(dialog, "tf_zval", "1");
    press(dialog, "bt_update");
    EXPECT_EQ(rows(dialog->lb_curves), (Lines{"Z=0.5 m - 0 plots", "Z=1.0 m - 2 plots", "Z=1.0 m - 0 plots"}));
    press(dialog, "bt_del");
    EXPECT_EQ(rows(dialog->lb_curves), (Lines{"Z=0.5 m - 0 plots", "Z=1.0 m - 0 plots"}));

    QTest::keyClick(dialog, Qt::Key_Escape);
    runPostedDeletes();
    EXPECT_EQ(family->win, nullptr);
}

TEST_F(PlotWindowsTest, ANewFamilyOrFormationOpensOnGeneralWithItsNameSelected)
{
    graphDiagram();
    // The family is still marked as new here, unlike in the tests that clear isNew before opening
    // the dialog.
    TCurvesProp* curves = properties<TCurvesProp>(CurvesRep::kType, family);
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(curves->PageCtrl->currentIndex(), 0);
    EXPECT_EQ(latin1(curves->tf_Name->selectedText()), "Lift");
    press(curves, "btn_OK");
    EXPECT_EQ(family->isNew, 0);

    PatternRep* pattern = database().patterns.newPattern("Escort");
    auto* formation = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 100, 100, "Wedge"));
    // Set by hand because the pattern was never opened in the diagram, and before the tree is
    // filled so that the formation's node can be found.
    currentPattern = pattern;
    main().designTree->populatePatterns(false);
    TFormationProp* dialog = properties<TFormationProp>(FormPattern::kType, formation);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Formation Properties (Wedge)");
    EXPECT_EQ(dialog->PageCtrl->currentIndex(), 0);
    EXPECT_EQ(latin1(dialog->tf_Name->selectedText()), "Wedge");
}

// With nothing picked, Properties opens the family or formation open in the diagram.
TEST_F(PlotWindowsTest, PropertiesWithNothingPickedOpenTheOpenFamilyOrFormation)
{
    graphDiagram();
    paint();
    // The family stands at (100, 100), so this point has the same offset into the box as openChart
    // uses for the chart.
    QTest::mouseClick(area(), Qt::LeftButton, {}, {170, 150});
    QTest::mouseDClick(area(), Qt::LeftButton, {}, {170, 150});
    ASSERT_EQ(family->open, 1);
    // The diagram now shows the opened family, so it is painted again before the next click. (5,
    // 5) hits nothing and leaves no item picked.
    paint();
    QTest::mouseClick(area(), Qt::LeftButton, {}, {5, 5});
    ASSERT_EQ(currentAttachment, nullptr);
    click("sl_prop");
    auto* curves = dynamic_cast<TCurvesProp*>(family->win);
    ASSERT_NE(curves, nullptr);
    EXPECT_TRUE(curves->isVisible());
    // Opening the dialog this way must not pick the family as a side effect.
    EXPECT_EQ(currentAttachment, nullptr);
    press(curves, "btn_OK");

    PatternRep* pattern = database().patterns.newPattern("Escort");
    auto* formation = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 100, 100, "Wedge"));
    pattern->unselect();
    main().designTree->populatePatterns(false);
    route(treeNode(main(), PatternRep::kType, pattern->id));
    paint();
    // The formation was placed at (100, 100), and 16 pixels in from there is still on its symbol.
    QTest::mouseClick(area(), Qt::LeftButton, {}, {116, 116});
    QTest::mouseDClick(area(), Qt::LeftButton, {}, {116, 116});
    ASSERT_EQ(formation->open, 1);
    // A press in the open plane picks the formation itself: nothing picked is the state a reset
    // of the current item leaves.
    currentAttachment = nullptr;
    click("sl_prop");
    auto* dialog = dynamic_cast<TFormationProp*>(formation->win);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Formation Properties (Wedge)");
    EXPECT_EQ(currentAttachment, nullptr);
}

TEST_F(PlotWindowsTest, TheFormationDialogEditsWidenessAndSlots)
{
    PatternRep* pattern = database().patterns.newPattern("Escort");
    auto* formation = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 100, 100, "Wedge"));
    formation->isNew = 0;
    for (float x : {0.0f, 10.0f, 20.0f}) {
        FormSlot slot;
        slot.x = x;
        formation->appendSlot(slot);
    }
    currentPattern = pattern;
    main().designTree->populatePatterns(false);
    TFormationProp* dialog = properties<TFormationProp>(FormPattern::kType, formation);
    ASSERT_NE(dialog, nullptr);
    // The first slot is the master. That follows from its position in the list, not from a mark of
    // its own, as the deletion below shows.
    EXPECT_EQ(rows(dialog->lb_slots)[0], "(  0,   0) DeltaZ   0 (master)");

    // Without a slot Update and Delete do nothing.
    press(dialog, "bt_update");
    press(dialog, "bt_del");
    EXPECT_EQ(formation->formSlots.size(), 3u);

    clickRow(dialog->lb_slots, 1);
    type(dialog, "tf_deltaZ", "12.7");
    press(dialog, "bt_update");
    // The slot keeps 12.7 while its row shows 12: the list cuts off the fraction and the stored
    // value is not touched.
    EXPECT_EQ(formation->formSlots[1].z, 12.7f);
    EXPECT_EQ(rows(dialog->lb_slots)[1], "( 10,   0) DeltaZ  12 ");

    clickRow(dialog->lb_slots, 0);
    // With slot 0 gone, the slot at x 10 moves up and becomes the master.
    press(dialog, "bt_del");
    EXPECT_EQ(rows(dialog->lb_slots), (Lines{"( 10,   0) DeltaZ  12 (master)", "( 20,   0) DeltaZ   0 "}));

    type(dialog, "tf_size", "50");
    press(dialog, "btn_Apply");
    // The size sets an axis symmetric about zero, from -50 to 50, with a step of a tenth of the
    // size, 50 / 10 = 5.
    EXPECT_EQ(formation->xAxis.min, -50.0f);
    EXPECT_EQ(formation->xAxis.max, 50.0f);
    EXPECT_EQ(formation->xAxis.step, 5.0f);
    // A size of zero is refused and the previous wideness stays in force.
    type(dialog, "tf_size", "0");
    press(dialog, "btn_Apply");
    EXPECT_EQ(formation->wideness, 50.0f);

    // Opened again while open, it is not reloaded.
    type(dialog, "tf_size", "75");
    // The typed 75 was never applied, so finding it still in the field proves that the dialog was
    // not filled again from the formation.
    EXPECT_EQ(properties<TFormationProp>(FormPattern::kType, formation), dialog);
    EXPECT_EQ(textOf(dialog, "tf_size"), "75");
}

TEST_F(PlotWindowsTest, TheEntitySelectionPicksEntitiesOfTheScenarioOnce)
{
    EntRep* scout = addEntity("Scout");
    addEntity("Tank");
    EntRep* jeep = addEntity("Jeep");
    // The current entity is left out of the offered list, which is why Jeep is missing from the
    // names checked below.
    currentEntity = jeep;
    // One instance made at startup serves every opening, so the settings made here hold for both
    // openModal calls in this test.
    auto* picker = dynamic_cast<TSlctEntList*>(DialogRegistry::startupFormOf("TSlctEntList"));
    ASSERT_NE(picker, nullptr);
    picker->keepList = 0;
    picker->kind = TSlctEntList::kEntities;
    picker->lb_availEnt->setSelectionMode(QAbstractItemView::MultiSelection);
    Lines listed;
    {
        ScriptedModals script([&listed](QDialog& shown) {
            auto* list = control<QListWidget>(&shown, "lb_availEnt");
            listed = rows(list);
            // Rows are now Scout, Tank, Scout, Nobody. Picking 0, 2 and 3 yields one entity: the
            // repeated name is taken once and the name that matches no entity is dropped.
            list->addItem(QStringLiteral("Scout"));
            list->addItem(QStringLiteral("Nobody"));
            clickRow(list, 0);
            clickRow(list, 2);
            clickRow(list, 3);
            press(&shown, "bt_ok");
        });
        DialogRegistry::openModal("TSlctEntList");
    }
    EXPECT_EQ(listed, (Lines{"Scout", "Tank"}));
    ASSERT_EQ(TSlctEntList::selection().nbElem(), 1);
    EXPECT_EQ(TSlctEntList::selection()[0], scout);

    // Removing an entity from the scenario also takes it out of the selection, so the selection
    // does not keep a pointer to an entity that has left.
    currentScenario->removeEntity(scout);
    EXPECT_EQ(TSlctEntList::selection().nbElem(), 0);

    {
        ScriptedModals script([](QDialog& shown) {
            clickRow(control<QListWidget>(&shown, "lb_availEnt"), 0);
            press(&shown, "bt_cancel");
        });
        DialogRegistry::openModal("TSlctEntList");
    }
    // Cancel discards the row that was clicked: the selection stays empty and the picker has no
    // result.
    EXPECT_EQ(TSlctEntList::selection().nbElem(), 0);
    EXPECT_EQ(picker->result, nullptr);
}

}  // namespace
