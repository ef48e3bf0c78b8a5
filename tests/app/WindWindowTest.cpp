// The winds of the main window's current scenario: the wind tools, the wind dialog through the
// modal runner and the column window, worked as a user works them. A map pixel is a metre.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/Format.h"
#include "core/forms/FileChooser.h"
#include "database/CurrentObjects.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"
#include "model/scenario/forms/TWindCell.h"
#include "model/scenario/forms/TWindProp.h"
#include "terrain/TerrainRep.h"
#include "DialogControls.h"
#include "WorkspaceCommands.h"

namespace {

using Script = std::function<void(QDialog&)>;

// The fixture for the winds of the current scenario. A test puts areas and tubes into winds()
// directly or draws them with band(), and works the modal dialog with a script that runs while
// editWindCell() or the mouse call is still on the stack. What a script learns must therefore go
// into captured variables and be checked after the call.
class WindWindowTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        if (!currentScenario)
            currentScenario = database().scenarios[0];
        // Centre, scale, zoom, scroll and shift all take part in turning pixels into metres, so
        // each is pinned. The tests pass mouse positions and expect the very same numbers back as
        // origins and positions.
        TerrainRep& map = *currentScenario->terrain;
        map.centre = WCoord(0.0, 0.0, 0.0);
        map.scale = 1.0f;
        map.zoom = 1.0f;
        map.centreX = map.centreY = 0.0f;
        map.scrollX = map.scrollY = map.shiftX = map.shiftY = 0.0f;
        map.verticalAspect = 1.0f;
    }
    // The base class resets neither currentWind nor the current tool. Both outlive the test, so
    // they are cleared before the database holding the winds goes, or the next test would start
    // with a dangling selection or an active tool.
    void TearDown() override
    {
        if (currentWind)
            currentWind = nullptr;
        workspace.currentTool = 0;
        WorkspaceCommandsTest::TearDown();
    }

    WindMgr& winds() { return currentScenario->winds; }
    // An area of 10 x 10 cells of 1000 m in layers of 1000 m up to top.
    WindArea* area(float top = 1000.0f)
    {
        // The point (500, 500) is the middle of the first cell, not a corner of the area. Later
        // tests rely on it: the origin stays at x = 500, and a pick at (500, 500) finds cell (0,
        // 0).
        auto* made = new WindArea(WCoord(500.0, 500.0, 0.0), 10000, 10000, &winds());
        made->top = top;
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(made->build(), WindRep::kBuilt);
        winds().add(made);
        return made;
    }
    // The wind dialog opened on the object as the map opens it; the script works it.
    int edit(WindRep& wind, Script script)
    {
        // editWindCell() takes no argument and works on currentWind, so the object is set first.
        // The result is 1 after Cancel as well as after Ok, so it doesn't tell whether the edit
        // was kept.
        currentWind = &wind;
        ScriptedModals modals(std::move(script));
        return winds().editWindCell();
    }
    // Clicks a dialog's button, whatever its state, as the handlers see it.
    static void click(QDialog& dialog, const char* name) { press(&dialog, name); }

    // A band from (x0, y0) to (x1, y1) with the tool, released; the dialog worked by the script.
    int dialogs = 0;
    // Counts the dialogs that open, so a test can tell "no dialog" from "dialog cancelled". The
    // count runs on over several bands until the test resets it. Start and end may be equal, which
    // makes the band a plain click.
    void band(int tool, float x0, float y0, float x1, float y1, Script script)
    {
        workspace.currentTool = tool;
        ScriptedModals modals([this, script](QDialog& dialog) {
            ++dialogs;
            script(dialog);
        });
        winds().mouseDown(x0, y0);
        winds().mouseMove(x1, y1);
        winds().mouseUp();
    }
    // Create has to come before Ok: on an object without cells Ok only warns and leaves the dialog
    // open.
    static Script createThenOk()
    {
        return [](QDialog& dialog) {
            click(dialog, "bt_create");
            click(dialog, "bt_ok");
        };
    }
};

// ---------------------------------------------------------------------------------------
// The tools

TEST_F(WindWindowTest, TheAreaToolMakesTheSameAreaWhicheverWayTheBandIsDragged)
{
    // The same rectangle dragged from its far corner and then from its near one. Both must give
    // the smaller coordinates, (100, 200), as the origin, and a band of 200 by 2100 whose sides
    // are not negative or swapped.
    band(WindMgr::kAreaTool, 300, 2300, 100, 200, createThenOk());
    band(WindMgr::kAreaTool, 100, 200, 300, 2300, createThenOk());
    ASSERT_EQ(winds().areas.nbElem(), 2);
    for (WindArea* made : winds().areas) {
        EXPECT_DOUBLE_EQ(made->origin.x, 100.0);
        EXPECT_DOUBLE_EQ(made->origin.y, 200.0);
        EXPECT_GT(made->cellCount(), 0);
    }
    EXPECT_EQ(winds().areas[0]->height, winds().areas[1]->height);
    EXPECT_EQ(winds().areas[0]->width, winds().areas[1]->width);
}

TEST_F(WindWindowTest, OnlyABandWiderOrHigherThanTenPixelsMakesAnArea)
{
    // One side above 10 is enough, and exactly 10 is not: 11 x 3 and 3 x 11 make an area, while 10
    // x 10 doesn't even open the dialog.
    struct Case {
        float width, height;
        bool made;
    };
    for (const Case& c : {Case{11, 3, true}, Case{3, 11, true}, Case{10, 10, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        dialogs = 0;
        // Areas of the earlier cases stay in the list, so the difference is checked and not the
        // total.
        const int before = winds().areas.nbElem();
        band(WindMgr::kAreaTool, 1000, 1000, 1000 + c.width, 1000 + c.height, createThenOk());
        EXPECT_EQ(dialogs, c.made ? 1 : 0);
        EXPECT_EQ(winds().areas.nbElem() - before, c.made ? 1 : 0);
    }
}

TEST_F(WindWindowTest, CancelDiscardsTheNewObjectAndOkAddsItSelected)
{
    // The area already has its cells when Cancel is pressed. Even so it must neither reach the
    // list nor stay behind as currentWind.
    band(WindMgr::kAreaTool, 0, 0, 5000, 5000, [](QDialog& dialog) {
        click(dialog, "bt_create");
        click(dialog, "bt_cancel");
    });
    EXPECT_EQ(winds().areas.nbElem(), 0);
    EXPECT_EQ(currentWind, nullptr);

    band(WindMgr::kAreaTool, 0, 0, 5000, 5000, createThenOk());
    ASSERT_EQ(winds().areas.nbElem(), 1);
    EXPECT_EQ(currentWind, winds().areas[0]);
    EXPECT_EQ(winds().getSelected(), winds().areas[0]);
    EXPECT_NE(winds().areas[0]->id, -1);
}

TEST_F(WindWindowTest, TheTubeToolMakesATubeAtTheClick)
{
    // The answer is queued up front, because the dialog and the question of its Resample button
    // run and end inside band().
    messages.script({{1, 0}});
    // Start and end are the same point: the ten pixel minimum of the area tool doesn't hold for a
    // tube.
    band(WindMgr::kTubeTool, 400, 600, 400, 600, [](QDialog& dialog) {
        click(dialog, "bt_resampleTube");
        click(dialog, "bt_ok");
    });
    ASSERT_EQ(winds().tubes.nbElem(), 1);
    EXPECT_DOUBLE_EQ(winds().tubes[0]->position.x, 400.0);
    EXPECT_DOUBLE_EQ(winds().tubes[0]->position.y, 600.0);
    EXPECT_EQ(winds().tubes[0]->nodes.size(), 1u);
}

TEST_F(WindWindowTest, DraggingMovesAnUnlockedTubeOnly)
{
    WindArea* field = area();
    // The tube stands far outside the area, whose ten cells of 1000 m end near 10000, so each
    // press can hit only one of the two.
    auto* tube = new WindTube(WCoord(20000.0, 20000.0, 0.0), &winds());
    winds().add(tube);
    tube->reproject();
    struct Case {
        const char* what;
        float x, y;
        int locked;
        double movedX;
    };
    // The order of the rows matters. The first drag takes the tube from (20000, 20000) to (20300,
    // 20400), and the second row presses exactly there. Locked, the tube stays at 20300. The area
    // is pressed inside its grid and keeps its origin at 500.
    const Case cases[] = {
        {"an unlocked tube", 20000, 20000, 0, 20300},
        {"a locked tube", 20300, 20400, 1, 20300},
        {"an area", 2000, 2000, 0, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is the tube's in each row, so the area's staying put is not the work of this
        // lock.
        tube->locked = static_cast<int16_t>(c.locked);
        currentWind = winds().mouseDown(c.x, c.y);
        ASSERT_NE(currentWind, nullptr);
        winds().mouseMove(c.x + 300, c.y + 400);
        const double x = currentWind == tube ? tube->position.x : field->origin.x;
        EXPECT_DOUBLE_EQ(x, c.movedX);
    }
}

// ---------------------------------------------------------------------------------------
// The wind dialog

TEST_F(WindWindowTest, TheDialogShowsUserUnitsAndStoresSiUnits)
{
    struct Case {
        const char* field;
        const char* typed;
        std::function<double(const WindArea&)> stored;
        double expected;
        const char* shownAgain;
    };
    // Typed text, stored value and text on reopening: 10 kt is 5.14444 m/s, 370 degrees wrap to
    // 10, 900 hPa are 90000 Pa and 0.5 km are 500 m. The top loses its fraction, 1000.7 becoming
    // 1000 and not 1001.
    const Case cases[] = {
        {"tf_Aforce", "10", [](const WindArea& a) { return a.force; }, 5.14444, "10.0"},
        {"tf_Aorient", "370", [](const WindArea& a) { return a.orientation; }, degToRad2Pi(10.0), "10.0"},
        {"tf_Apress", "900", [](const WindArea& a) { return a.pressure; }, 90000.0, "900.00"},
        {"tf_Atop", "1000.7", [](const WindArea& a) { return a.top; }, 1000.0, "1000"},
        {"tf_hspl", "0.5", [](const WindArea& a) { return a.horzSampling; }, 500.0, "0.500"},
    };
    WindArea* wind = area();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(edit(*wind, [&](QDialog& dialog) {
                      type(&dialog, c.field, c.typed);
                      click(dialog, "bt_ok");
                  }),
                  1);
        EXPECT_NEAR(c.stored(*wind), c.expected, 1e-4);
        std::string shown;
        // A second dialog is opened to read the field, so the text comes from the stored value and
        // not from what was typed. Cancel leaves the object as it is for the next row.
        edit(*wind, [&](QDialog& dialog) {
            shown = textOf(&dialog, c.field);
            click(dialog, "bt_cancel");
        });
        EXPECT_EQ(shown, c.shownAgain);
    }
}

TEST_F(WindWindowTest, TheBaseSetsThePressureAndTheLabelsTellTheGrid)
{
    WindArea* wind = area();
    std::vector<std::string> seen;
    edit(*wind, [&](QDialog& dialog) {
        // The pressure follows the standard atmosphere: 1013.25 hPa at 0 m and 898.76 hPa at 1000
        // m. It is read after each typing because the next base overwrites it.
        for (const char* base : {"0", "1000"}) {
            type(&dialog, "tf_Abase", base);
            seen.push_back(textOf(&dialog, "tf_Apress"));
        }
        // The labels still tell the grid as built, whatever base was typed: 10 x 10 cells in one
        // layer make 100 cells, and ten cells of 1000 m make 10.0 km a side.
        for (const char* label : {"lb_size", "lb_cells", "lb_area"})
            seen.push_back(textOf(&dialog, label));
        click(dialog, "bt_cancel");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1013.25", "898.76", "Size is 10x10x1", "Area has 100 cells",
                                               "10.0 km x 10.0 km"}));
}

TEST_F(WindWindowTest, OkWithoutCellsWarnsAndKeepsTheDialogOpen)
{
    // Neither object is built or resampled, so both are without cells when the dialog opens.
    auto* empty = new WindArea(WCoord(), 1000, 1000, &winds());
    winds().add(empty);
    auto* tube = new WindTube(WCoord(), &winds());
    winds().add(tube);
    // The casts give the list one element type; the area and the tube then go through the same
    // steps.
    for (WindRep* wind : {static_cast<WindRep*>(empty), static_cast<WindRep*>(tube)}) {
        bool stillOpen = false;
        EXPECT_EQ(edit(*wind, [&](QDialog& dialog) {
                      click(dialog, "bt_ok");
                      // Read between the two clicks, since Cancel closes the dialog in any case.
                      stillOpen = dialog.isVisible();
                      click(dialog, "bt_cancel");
                  }),
                  1);
        EXPECT_TRUE(stillOpen);
    }
    EXPECT_EQ(messages.shown("warning"),
              (std::vector<std::string>{"Empty Area|Press the Create button to build the Area!\nor Cancel.",
                                        "Empty Tube|Press the Resample button to build the Tube!\nor Cancel."}));
}

TEST_F(WindWindowTest, CreateBeyondTheLimitsSaysWhichSamplingToIncrease)
{
    WindArea* wind = area();
    using Typed = std::vector<std::pair<const char*, const char*>>;
    // A vertical sampling of 0 must end in the message about slices and not in a division. The
    // second row first types a valid 1000, so that only the horizontal limit is hit: 0.001 km is 1
    // m, which would cut 10000 m into 10000 cells a side, 100 million in a layer.
    for (const Typed& fields : {Typed{{"tf_vspl", "0"}}, Typed{{"tf_vspl", "1000"}, {"tf_hspl", "0.001"}}})
        edit(*wind, [&](QDialog& dialog) {
            for (auto [field, typed] : fields)
                type(&dialog, field, typed);
            click(dialog, "bt_create");
            click(dialog, "bt_cancel");
        });
    EXPECT_EQ(messages.shown("error"),
              (std::vector<std::string>{"Memory|Too much vertical slices. Increase Vert Sampling!",
                                        "Memory|Too much squares Increase Horz Sampling!"}));
}

TEST_F(WindWindowTest, ATakenNameIsNotKeptAndALockedObjectCannotBeConfirmed)
{
    area();
    WindArea* second = area();
    // The rest of the test needs the two areas to bear different names, with Area_1 held by the
    // first.
    ASSERT_STREQ(second->name, "Area_2");
    edit(*second, [&](QDialog& dialog) {
        type(&dialog, "tf_Aname", "Area_1");
        click(dialog, "bt_ok");
    });
    EXPECT_STREQ(second->name, "Area_2");

    second->locked = 1;
    // Starts as true, so that a script that never ran fails the test. The state is read from the
    // button itself, because click() presses a disabled one too.
    bool okEnabled = true;
    edit(*second, [&](QDialog& dialog) {
        okEnabled = control<QPushButton>(&dialog, "bt_ok")->isEnabled();
        click(dialog, "bt_cancel");
    });
    EXPECT_FALSE(okEnabled);
}

TEST_F(WindWindowTest, ImportOffersTheWindsFolderAndReportsTheFailure)
{
    WindArea* wind = area();
    FileQuery asked;
    // Stands in for the file chooser as long as it lives, so it is declared before edit(). It
    // keeps the query for the checks below and hands back a path that the test never creates,
    // which makes the load fail.
    ScriptedFiles files([&](const FileQuery& query) {
        asked = query;
        return std::string("/tmp/front.txt");
    });
    edit(*wind, [](QDialog& dialog) {
        click(dialog, "bt_import");
        click(dialog, "bt_cancel");
    });
    EXPECT_EQ(asked.folder, std::string(getDataDir()) + "/winds");
    EXPECT_EQ(asked.filter, "Wind File (*.txt)");
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"|Cannot load wind file!"});
}

// ---------------------------------------------------------------------------------------
// The column window

class WindColumnTest : public WindWindowTest {
protected:
    // Three layers at 500, 1500 and 2500 m; the column of cell (0, 0) opened through the dialog.
    void SetUp() override
    {
        WindWindowTest::SetUp();
        wind = area(3000.0f);
        ASSERT_EQ(wind->layers.size(), 3u);
        // The point lies in cell (0, 0), the one whose column the dialog's button then shows.
        ASSERT_NE(wind->pickNode(500, 500), nullptr);
        QWidget* takesInput = nullptr;
        edit(*wind, [&takesInput](QDialog& dialog) {
            click(dialog, "bt_editAreaCells");
            // Has to be asked while the wind dialog is still open. Qt gives input to the topmost
            // modal widget only, so a column window that was not modal itself would be blocked by
            // the dialog.
            takesInput = QApplication::activeModalWidget();
            click(dialog, "bt_ok");
        });
        window = dynamic_cast<TWindCell*>(wind->win);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(takesInput, window) << "the column window is usable while the dialog is open";
    }
    // Layers count from the ground and rows from the top, so with three layers cell(n) is shown in
    // row 2 - n.
    WindNode& cell(int layer) { return wind->layers[static_cast<size_t>(layer)].at(0, 0); }
    QTreeWidget* list() { return window->lv_list; }
    // Rows selected one after the other, as clicks do; row 0 is the top.
    void select(std::initializer_list<int> rows)
    {
        // Each call changes the selection by itself, so the window sees the rows arrive in the
        // order given.
        for (int row : rows)
            list()->topLevelItem(row)->setSelected(true);
    }
    bool enabled(const char* name) { return control<QWidget>(window, name)->isEnabled(); }

    WindArea* wind = nullptr;
    TWindCell* window = nullptr;
};

TEST_F(WindColumnTest, EachLayerIsARowTopFirstInUserUnits)
{
    cell(2).force = 5.14444f;
    cell(2).orientation = static_cast<float>(M_PI / 2);
    cell(2).temperature = 12.5f;
    cell(2).pressure = 101325.0f;
    // The nodes were written behind the window's back; opening it on the area again fills the list
    // from them.
    window->openOn(wind);
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    QTreeWidgetItem* top = list()->topLevelItem(0);
    EXPECT_EQ(latin1(top->text(0)), "2500");
    EXPECT_EQ(latin1(list()->topLevelItem(2)->text(0)), "500");
    EXPECT_EQ(latin1(top->text(1)), "10 kt");
    EXPECT_EQ(latin1(top->text(2)), "90 deg");
    EXPECT_EQ(latin1(top->text(3)), "12.5 C");
    EXPECT_EQ(latin1(top->text(4)), "1013.25 hPa");
}

TEST_F(WindColumnTest, TwoRowsEnableOnlyInterpolateWhichThenChangesNothing)
{
    cell(0).force = 10.0f;
    cell(2).force = 30.0f;
    // Rows 0 and 2 are the layers at 2500 and 500 m. The one between them is not selected, so
    // interpolation has nothing to fill in, and the ends keep their own values.
    select({0, 2});
    EXPECT_TRUE(enabled("bt_interpolate"));
    for (const char* name : {"bt_update", "bt_toAll", "tf_force", "tf_press"})
        EXPECT_FALSE(enabled(name)) << name;
    const float middle = cell(1).force;
    press(window, "bt_interpolate");
    EXPECT_EQ(cell(1).force, middle);
    EXPECT_EQ(cell(0).force, 10.0f);
    EXPECT_EQ(cell(2).force, 30.0f);
}

TEST_F(WindColumnTest, InterpolationIsLinearInAltitudeWhicheverOrderTheRowsWereSelected)
{
    struct Case {
        const char* what;
        std::initializer_list<int> rows;
    };
    for (const Case& c : {Case{"top down", {0, 1, 2}}, Case{"bottom up", {2, 1, 0}}}) {
        SCOPED_TRACE(c.what);
        // The values are set anew for each order. Otherwise the 20 left by the first pass would
        // let the second succeed without computing anything.
        cell(0).force = 10.0f;
        cell(0).orientation = static_cast<float>(degToRad2Pi(350.0));
        cell(1).force = 0.0f;
        cell(1).orientation = 0.0f;
        cell(2).force = 30.0f;
        cell(2).orientation = static_cast<float>(degToRad2Pi(10.0));
        window->openOn(wind);
        // Rows still selected from the pass before would not change on being selected again, and
        // their order would be lost.
        list()->clearSelection();
        select(c.rows);
        press(window, "bt_interpolate");
        // The middle layer lies at 1500 m, halfway from 500 to 2500 m: 10 + (30 - 10) / 2 = 20.
        // The directions are treated as plain numbers, so 350 and 10 degrees give 180 and not the
        // north between them.
        EXPECT_FLOAT_EQ(cell(1).force, 20.0f);
        EXPECT_NEAR(radToDeg360(cell(1).orientation), 180.0, 1e-3) << "no wrap-around";
    }
}

TEST_F(WindColumnTest, TypedValuesAreStoredInSiUnitsForOneRowOrAll)
{
    select({1});
    ASSERT_TRUE(enabled("tf_force"));
    type(window, "tf_force", "20");
    type(window, "tf_orient", "45");
    type(window, "tf_temp", "-5");
    type(window, "tf_press", "950");
    press(window, "bt_update");
    // 20 kt x 0.514444 = 10.28888 m/s. The pressure goes from 950 hPa to 95000 Pa, and the layer
    // below keeps its own.
    EXPECT_NEAR(cell(1).force, 10.28888, 1e-4);
    EXPECT_NEAR(cell(1).orientation, M_PI / 4, 1e-6);
    EXPECT_FLOAT_EQ(cell(1).temperature, -5.0f);
    EXPECT_FLOAT_EQ(cell(1).pressure, 95000.0f);
    EXPECT_EQ(cell(0).pressure == 95000.0f, false);
    EXPECT_EQ(textOf(window, "tf_press"), "950.00") << "shown back";

    // Row 1 is still the only one selected, yet the values in the fields go to the other layers
    // too.
    press(window, "bt_toAll");
    for (int layer = 0; layer < 3; ++layer)
        EXPECT_FLOAT_EQ(cell(layer).pressure, 95000.0f) << layer;
}

TEST_F(WindColumnTest, RebuildingTheAreaClosesItsColumnWindow)
{
    ASSERT_EQ(wind->build(), WindRep::kBuilt);
    // The area lets go of its window at once, while the window itself is deleted by a posted
    // event. That event is delivered here, after which the fixture's window pointer must not be
    // used.
    EXPECT_EQ(wind->win, nullptr);
    runPostedDeletes();
}

} // namespace
