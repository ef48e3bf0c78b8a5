// The GIS layer dialog from the real main menu on a shapefile layer, its shape list and the
// query window, as a user works them.

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/forms/ColorButton.h"

#include "editors/terrain/ShapeTable.h"
#include "editors/terrain/forms/TAifLayers.h"
#include "editors/terrain/forms/TAifQuery.h"
#include "editors/terrain/forms/TArcinfoProp.h"
#include "DialogControls.h"
#include "MapPane.h"

namespace {

using Names = std::vector<std::string>;

// Each test starts with the states shapefile freshly opened as the terrain's GIS layer. The
// helpers drive the real forms with mouse clicks, while rep() and states() look at the data behind
// them, so a test can tell what the form shows from what has reached the layer.
class ArcInfoWindowsTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        // The base goes first: rep() reaches the layer through the terrain it provides.
        MapPaneTest::SetUp();
        // The sort direction is static and outlives a test, so it is set at both ends; the sorting
        // test turns it round.
        ShapeTable::sortDirection = 1;
        ASSERT_EQ(rep().open((fixturePath() + "/terrain/shapefile/mexico/states.shp").c_str()), 1);
    }
    void TearDown() override
    {
        // The startup forms belong to the registry, not to a test, and would stay open into the
        // next one.
        for (const char* name : {"TArcinfoProp", "TAifQuery"})
            if (QDialog* form = DialogRegistry::startupFormOf(name))
                form->hide();
        ShapeTable::sortDirection = 1;
        MapPaneTest::TearDown();
    }
    ArcInfRep& rep() { return terrain().arcInfo; }
    // Looked up at each call, so it still finds the first layer after a test reopens the file or
    // adds a layer.
    ArcInfLayer& states() { return rep().layers.at(0); }
    // The dialog as Tools > Terrain Data > Arc/Info... shows it.
    TArcinfoProp* openDialog()
    {
        // Triggers the menu's own action, so the path from the menu to the form is tested along
        // with the form.
        main().findChild<QAction*>(QStringLiteral("MM_ArcInfo"))->trigger();
        QApplication::processEvents();
        // Null when the form is missing or of another class, which the tests check before they use
        // it.
        return dynamic_cast<TArcinfoProp*>(DialogRegistry::startupFormOf("TArcinfoProp"));
    }
    static void clickRow(QAbstractItemView* view, const QModelIndex& index, Qt::KeyboardModifiers keys = {})
    {
        // The click goes to the viewport, the widget in which Qt's item views take their mouse
        // events and to which visualRect refers.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, view->visualRect(index).center());
    }
    static void clickRow(QListWidget* list, int row) { clickRow(list, list->model()->index(row, 0)); }
    static Names comboItems(const QComboBox* combo)
    {
        Names items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(latin1(combo->itemText(i)));
        return items;
    }
    // The shape list as Edit Layer shows it on the first row, worked by the script while it is
    // open; closed by its Close button unless the script closed it.
    void workShapeList(TArcinfoProp* dialog, const std::function<void(TAifLayers&)>& work)
    {
        // Without this flag a list that never opened would let the test pass with none of its
        // checks run.
        bool shown = false;
        {
            // Must stand before the button is pressed: the list is modal, and the press does not
            // return until the script has closed it.
            ScriptedModals script([&](QDialog& form) {
                auto* list = dynamic_cast<TAifLayers*>(&form);
                ASSERT_NE(list, nullptr);
                shown = true;
                work(*list);
                // A script may have closed the list itself; pressing Close again would then act on
                // a hidden form.
                if (list->isVisible())
                    press(list, "bt_close");
            });
            clickRow(dialog->shapeList, 0);
            press(dialog, "bt_aiLayers");
        }
        EXPECT_TRUE(shown);
    }
    long selectedCount()
    {
        const std::vector<int> flags = selection();
        return std::count(flags.begin(), flags.end(), 1);
    }
    // The flags in the order of the layer's shapes. Sorting the list reorders the shapes as well,
    // so index i here is also row i of the list.
    std::vector<int> selection()
    {
        std::vector<int> flags;
        for (const ArcInfShp& shape : states().shapes)
            flags.push_back(shape.selected);
        return flags;
    }
};

TEST_F(ArcInfoWindowsTest, TheMenuShowsTheLayersAndARowClickItsSettings)
{
    TArcinfoProp* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowFlags() & Qt::Tool, Qt::Tool);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Arc/Info Properties");
    EXPECT_EQ(textOf(dialog, "bt_aiLayers"), "Edit Layer");
    EXPECT_EQ(latin1(dialog->cb_onlyChecked->toolTip()), "Apply settings to all checked items");
    ASSERT_EQ(dialog->shapeList->count(), 1);
    EXPECT_EQ(latin1(dialog->shapeList->item(0)->text()), "states");
    EXPECT_EQ(dialog->shapeList->item(0)->checkState(), Qt::Checked);
    // No row is selected yet, so there is no layer for these controls to act on.
    for (const char* name : {"tf_aiSize", "cb_aiNameId", "bt_aiColor", "bt_aiUpdate", "cb_onlyChecked", "bt_aiLayers"})
        EXPECT_FALSE(usable(dialog, name)) << name;
    EXPECT_EQ(textOf(dialog, "tf_aiSize"), "");

    // Set behind the open dialog: the values can only appear if the row click reads them from the
    // layer.
    states().nameIndex = 2;
    states().lineSize = 3;
    clickRow(dialog->shapeList, 0);
    EXPECT_TRUE(usable(dialog, "cb_aiNameId"));
    // "Nothing" takes entry 0, so a name index counts the columns from 1: 2 is CODE and 3 is NAME.
    EXPECT_EQ(comboItems(dialog->cb_aiNameId), (Names{"Nothing", "AREA", "CODE", "NAME"}));
    EXPECT_EQ(textOf(dialog, "cb_aiNameId"), "CODE");
    EXPECT_EQ(textOf(dialog, "tf_aiSize"), "3");

    choose(dialog->cb_aiNameId, "NAME");
    type(dialog, "tf_aiSize", "4");
    EXPECT_EQ(states().nameIndex, 2) << "nothing reaches the layer before Update";
    QTest::mouseClick(dialog->bt_aiUpdate, Qt::LeftButton);
    EXPECT_EQ(states().nameIndex, 3);
    EXPECT_EQ(states().lineSize, 4);
    ASSERT_EQ(states().shapes.size(), 32u);
    // Update also names the shapes anew from the chosen column.
    EXPECT_EQ(states().shapes[0].name, "Baja California Norte");
    EXPECT_EQ(states().shapes[3].name, "Jalisco");

    // Unlike the settings, the check box reaches the layer at once, without Update.
    dialog->shapeList->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(states().hidden, 1);

    // Coming back to the dialog lists the layers again once they changed, and only then.
    QEvent activated(QEvent::WindowActivate);
    dialog->shapeList->item(0)->setSelected(true);
    QApplication::sendEvent(dialog, &activated);
    EXPECT_TRUE(dialog->shapeList->item(0)->isSelected());
    EXPECT_TRUE(usable(dialog, "cb_aiNameId"));
    // A second layer, with nothing but a name, is enough of a change for the list to be filled
    // again.
    rep().layers.emplace_back().name = "roads";
    QApplication::sendEvent(dialog, &activated);
    ASSERT_EQ(dialog->shapeList->count(), 2);
    EXPECT_EQ(latin1(dialog->shapeList->item(1)->text()), "roads");
    EXPECT_EQ(dialog->shapeList->item(0)->checkState(), Qt::Unchecked);
    // Filling the list again drops the selection, and the controls go back to disabled.
    EXPECT_FALSE(usable(dialog, "cb_aiNameId"));

    press(dialog, "btn_Help");
    EXPECT_NE(guiLogText().find("Help context 4399"), std::string::npos);
    press(dialog, "btn_Cancel");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ArcInfoWindowsTest, TheColourIsKeptOnlyWhenTheUserAgreesAndReachesTheShapesOnUpdate)
{
    TArcinfoProp* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    clickRow(dialog->shapeList, 0);
    // Lives to the end of the test and so serves both clicks on the colour button.
    ScriptedModals chooseBlue([](QDialog& shown) {
        auto* colours = qobject_cast<QColorDialog*>(&shown);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(Qt::blue);
        colours->accept();
    });
    // The first number answers the question: 0 declines and the button keeps its colour, 1 further
    // down accepts the blue.
    messages.script({{0, 0}});
    QTest::mouseClick(dialog->bt_aiColor, Qt::LeftButton);
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_EQ(messages.of("question")[0].text, "Change color of ALL shapes?");
    EXPECT_EQ(messages.of("question")[0].yes, "OK");
    EXPECT_EQ(messages.of("question")[0].no, "Cancel");
    EXPECT_EQ(dialog->bt_aiColor->color(), 0);

    messages.script({{1, 0}});
    QTest::mouseClick(dialog->bt_aiColor, Qt::LeftButton);
    // The low byte is red and the third is blue, so blue is 0xFF0000 here. In a shape's colour it
    // is element 2, as a fraction of 1.
    EXPECT_EQ(dialog->bt_aiColor->color(), 0xFF0000);
    // So far only the button has changed; layer and shapes follow when the dialog is closed with
    // Ok.
    EXPECT_EQ(states().color, 0);
    EXPECT_EQ(states().shapes[5].color[2], 0.0f);
    press(dialog, "bt_ok");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(states().color, 0xFF0000);
    for (const ArcInfShp& shape : states().shapes)
        EXPECT_EQ(shape.color[2], 1.0f);

    // Cancel and Escape close without Update, Ok with it.
    struct Close {
        const char* how;
        std::function<void(TArcinfoProp*)> close;
        int lineSize;
    };
    // The order matters: the two closes without Update must find the line size still at 1, and
    // only Ok, the last, stores the 9.
    const Close closes[] = {
        {"Cancel", [](TArcinfoProp* shown) { press(shown, "btn_Cancel"); }, 1},
        {"Escape", [](TArcinfoProp* shown) { QTest::keyClick(shown, Qt::Key_Escape); }, 1},
        {"Ok", [](TArcinfoProp* shown) { press(shown, "bt_ok"); }, 9},
    };
    for (const Close& c : closes) {
        // Shown afresh each round, because the close before it hid the dialog.
        dialog = openDialog();
        clickRow(dialog->shapeList, 0);
        type(dialog, "tf_aiSize", "9");
        c.close(dialog);
        EXPECT_FALSE(dialog->isVisible()) << c.how;
        EXPECT_EQ(states().lineSize, c.lineSize) << c.how;
    }
}

TEST_F(ArcInfoWindowsTest, EditLayerListsTheShapesToSortSelectAndColour)
{
    TArcinfoProp* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    press(dialog, "bt_aiLayers");
    EXPECT_TRUE(shown("inform").empty()) << "disabled without a row";
    // Enabled by force to reach the handler's own check for a selected row, which the disabled
    // button keeps out of reach.
    dialog->bt_aiLayers->setEnabled(true);
    press(dialog, "bt_aiLayers");
    EXPECT_EQ(shown("inform"), (Names{"|Select a Shape first!"}));

    // Gives the shapes their names from the NAME column, by which the checks on their order below
    // know them.
    states().nameIndex = 3;
    states().refresh();
    workShapeList(dialog, [&](TAifLayers& list) {
        EXPECT_TRUE(list.isModal());
        EXPECT_EQ(latin1(list.windowTitle()), "Arc/Info Layer Editor");
        QTreeWidget* rows = list.lv_list;
        // AREA, CODE and NAME: the table has no column for the "Nothing" of the combo box.
        ASSERT_EQ(rows->columnCount(), 3);
        EXPECT_EQ(latin1(rows->headerItem()->text(2)), "NAME");
        ASSERT_EQ(rows->topLevelItemCount(), 32);
        EXPECT_EQ(latin1(rows->topLevelItem(3)->text(2)), "Jalisco");
        EXPECT_EQ(latin1(list.StatusBar->currentMessage()), "Resize the Window! Multiselect & Colorize");

        // Sorting by a header click: AREA ascending, then NAME with the direction back at 1.
        QHeaderView* header = rows->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        // The smallest area comes first. The layer's own shapes are sorted with the rows, so the
        // largest is now its last shape.
        EXPECT_EQ(latin1(rows->topLevelItem(0)->text(2)), "Distrito Federal");
        EXPECT_EQ(states().shapes.back().name, "Chihuahua");
        list.lv_listColumnClick(2);
        EXPECT_EQ(latin1(rows->topLevelItem(0)->text(2)), "Aguascalientes");
        // Sorting the same column again turns the order round.
        list.lv_listColumnClick(2);
        EXPECT_EQ(latin1(rows->topLevelItem(0)->text(2)), "Zacatecas");
        EXPECT_EQ(states().shapes.front().name, "Zacatecas");

        // A plain click leaves only its shape; Ctrl held keeps the earlier ones.
        clickRow(rows, rows->model()->index(1, 0));
        clickRow(rows, rows->model()->index(4, 0));
        EXPECT_EQ(selection()[1], 0);
        EXPECT_EQ(selection()[4], 1);
        // A click with a modifier sends no key event, so the key itself is pressed and released
        // around the clicks.
        QTest::keyPress(rows, Qt::Key_Control);
        clickRow(rows, rows->model()->index(6, 0), Qt::ControlModifier);
        clickRow(rows, rows->model()->index(7, 0), Qt::ControlModifier);
        QTest::keyRelease(rows, Qt::Key_Control);
        EXPECT_EQ(selectedCount(), 3);
        // With three shapes selected in all, a sum of 3 means exactly rows 4, 6 and 7.
        EXPECT_EQ(selection()[4] + selection()[6] + selection()[7], 3);

        // Manual colouring asks once for the three; Cancel changes none.
        int asked = 0;
        {
            // Each script has a block of its own, so the one that cancels is gone before the one
            // that chooses red is set up.
            ScriptedModals cancel([&](QDialog& shown) {
                ++asked;
                shown.reject();
            });
            press(&list, "bt_manualColor");
        }
        EXPECT_EQ(states().shapes[6].color[0], 0.0f);
        {
            ScriptedModals chooseRed([&](QDialog& shown) {
                ++asked;
                auto* colours = qobject_cast<QColorDialog*>(&shown);
                ASSERT_NE(colours, nullptr);
                colours->setCurrentColor(Qt::red);
                colours->accept();
            });
            press(&list, "bt_manualColor");
        }
        // Two presses with three shapes selected made two dialogs: one for each press, not one for
        // each shape.
        EXPECT_EQ(asked, 2);
        for (std::size_t i : {4u, 6u, 7u}) {
            EXPECT_EQ(states().shapes[i].color[0], 1.0f) << i;
            // The row's text takes the shape's colour, so list and layer are compared with the
            // same red.
            EXPECT_EQ(rows->topLevelItem(static_cast<int>(i))->foreground(0).color(), QColor(Qt::red)) << i;
        }
        EXPECT_EQ(states().shapes[5].color[0], 0.0f);
        // Colouring keeps the selection, on which the automatic colouring below relies.
        EXPECT_EQ(rows->topLevelItem(7)->isSelected(), true);

        std::vector<int> numbers{255, 0, 51};
        std::size_t next = 0;
        // Replaces the random source with a fixed cycle. Components are 255ths: 255 gives 1, 0
        // gives 0 and 51 gives 51 / 255 = 0.2.
        list.table().random = [&] { return numbers[next++ % 3]; };
        QTest::mouseClick(list.bt_autoColor, Qt::LeftButton);
        EXPECT_EQ(states().shapes[6].color[2], 0.2f);
        EXPECT_EQ(states().shapes[6].color[0], 1.0f);
        // Three selected shapes with three components each make 9 draws; the shapes not selected
        // use up none.
        EXPECT_EQ(next, 9u);

        press(&list, "bt_selectAll");
        EXPECT_EQ(selectedCount(), 32);
        EXPECT_EQ(rows->selectedItems().size(), 32);
        press(&list, "bt_deselectAll");
        EXPECT_EQ(selectedCount(), 0);
        // Selects everything again so that Close has something to clear, which is checked after
        // the list is gone.
        press(&list, "bt_selectAll");
        press(&list, "bt_help");
        EXPECT_NE(guiLogText().find("Help context 4463"), std::string::npos);
    });
    EXPECT_EQ(selectedCount(), 0) << "Close leaves none selected";

    // A double click on a row opens the list too.
    bool opened = false;
    {
        ScriptedModals script([&](QDialog& form) {
            // Only notes the form's class and closes it; left open, the modal form would hold up
            // the double click.
            opened = dynamic_cast<TAifLayers*>(&form) != nullptr;
            form.reject();
        });
        QListWidget* list = dialog->shapeList;
        const QPoint at = list->visualItemRect(list->item(0)).center();
        // A plain click goes first and selects the row, as a user's first click would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    EXPECT_TRUE(opened);
}

TEST_F(ArcInfoWindowsTest, SaveAsksAndWritesTheLayerFileThatReopensWithTheSettings)
{
    const std::string folder = std::string(getDataDir()) + "/ArcInfo";
    std::filesystem::create_directories(folder);
    // A bare name: the save puts it into the ArcInfo folder made above and adds ".geo".
    rep().file = "states_saved";
    TArcinfoProp* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    clickRow(dialog->shapeList, 0);
    // Update is not pressed, so the name index found in the file shows that Save applies the
    // dialog's settings first.
    choose(dialog->cb_aiNameId, "NAME");
    messages.script({{1, 0}});
    press(dialog, "btn_Save");
    EXPECT_EQ(messages.of("question").at(0).text, "Overwrite Arc/Info Database\nwith current settings?");
    EXPECT_FALSE(dialog->isVisible());
    // A separate object reads the file back, so the check cannot be met by the layer still in
    // memory.
    ArcInfRep reopened;
    ASSERT_EQ(reopened.open("states_saved.geo"), 1);
    EXPECT_EQ(reopened.layers.at(0).nameIndex, 3);
    // Removed so that the data folder holds no layer left over from this test.
    std::filesystem::remove(folder + "/states_saved.geo");

    // A layer without a file stays open with the error.
    rep().file.clear();
    dialog = openDialog();
    messages.script({{1, 0}});
    press(dialog, "btn_Save");
    // Nothing follows the colon, since the layer has no file name to report.
    EXPECT_EQ(shown("error"), (Names{"Error|Cannot save database:\n"}));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ArcInfoWindowsTest, TheQueryWindowListsTheShapesFoundAndHidesWithoutThem)
{
    auto* query = dynamic_cast<TAifQuery*>(DialogRegistry::startupFormOf("TAifQuery"));
    ASSERT_NE(query, nullptr);
    // The list shows shape names, so they are taken from the NAME column before the query.
    states().nameIndex = 3;
    states().refresh();
    // Latitude 20.67 and longitude -103.35 lie in Jalisco, the only shape the query finds.
    rep().query(WCoord(WC_LLA, 20.67, -103.35, 0.0), 0.0);
    query->setQuery(&rep().queryRecord);
    EXPECT_TRUE(query->isVisible());
    EXPECT_EQ(latin1(query->windowTitle()), "ArcInfo");
    EXPECT_EQ(latin1(query->GroupBox1->title()), "Layer List");
    ASSERT_EQ(query->lb_list->count(), 1);
    // Only the first 10 characters, "Jalisco : ", are compared; what follows the name is left
    // open.
    EXPECT_EQ(latin1(query->lb_list->item(0)->text()).substr(0, 10), "Jalisco : ");

    // Shapes made by hand show the row's text without the shapefile: name, type text and a pair of
    // brackets.
    ArcInfShp one;
    one.name = "One";
    one.values = {"1", "2"};
    ArcInfShp two;
    two.name = "Two";
    two.typeText = "Road";
    ArcInfQuery record;
    record.shapes = {&one, &two};
    query->setQuery(&record);
    ASSERT_EQ(query->lb_list->count(), 2);
    EXPECT_EQ(latin1(query->lb_list->item(1)->text()), "Two : Road ()");
    press(query, "bt_close");
    EXPECT_FALSE(query->isVisible());
    // Closing empties the record's list of pointers but leaves the shapes, which belong to the
    // test here.
    EXPECT_TRUE(record.shapes.empty());
    EXPECT_EQ(one.name, "One");

    // The layer's own record is untouched by the close, which emptied the handmade one, so the
    // window shows again.
    query->setQuery(&rep().queryRecord);
    EXPECT_TRUE(query->isVisible());
    query->setQuery(nullptr);
    EXPECT_FALSE(query->isVisible());

    // Reopening the layer takes the record's shapes away: the window hides.
    query->setQuery(&rep().queryRecord);
    // Opening replaces the shapes the record points to. The window must let go of them by itself,
    // since setQuery is not called again.
    ASSERT_EQ(rep().open((fixturePath() + "/terrain/shapefile/mexico/states.shp").c_str()), 1);
    EXPECT_FALSE(query->isVisible());
    EXPECT_EQ(query->lb_list->count(), 0);
}

} // namespace
