// The navigation chart dialog from the real main menu on a layer of two charts, as a user
// works it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/forms/ColorButton.h"
#include "editors/terrain/forms/TNavChartProp.h"
#include "DialogControls.h"
#include "MapPane.h"

namespace {

using Names = std::vector<std::string>;

// Works on a layer of two charts, Harbour with three classes and Sea with two. The dialog lists
// them in one run, so row 3 is class 0 of the second chart, at(1, 0), and row 4 is at(1, 1).
class NavChartWindowTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        NavChart harbour{"Harbour", 0, {}};
        NavChart sea{"Sea", 0, {}};
        for (const char* name : {"Lights", "Depths", "Land"})
            harbour.classes.push_back(named(name));
        for (const char* name : {"Routes", "Wrecks"})
            sea.classes.push_back(named(name));
        // Wrecks is the one class hidden from the start, which gives the tests a row without a
        // tick.
        sea.classes[1].hidden = 1;
        layer().charts = {harbour, sea};
    }
    void TearDown() override
    {
        // The dialog is not modal, so a test can end with it still on screen. It is hidden before
        // the base fixture clears up beneath it.
        if (QDialog* form = DialogRegistry::startupFormOf("TNavChartProp"))
            form->hide();
        MapPaneTest::TearDown();
    }
    static OGRClass named(const char* name)
    {
        // Size, colour and flags keep their defaults. The tests count on that when they expect
        // size 1 for a class no update has touched.
        OGRClass made;
        made.name = name;
        made.text = std::string(name) + " text";
        return made;
    }
    NavChartRep& layer() { return terrain().navChart; }
    OGRClass& at(std::size_t chart, std::size_t item) { return layer().charts.at(chart).classes.at(item); }
    // The flags of both charts in the order of the dialog's rows, so an index here is also a row
    // number.
    std::vector<int> hidden()
    {
        std::vector<int> flags;
        for (const NavChart& chart : layer().charts)
            for (const OGRClass& item : chart.classes)
                flags.push_back(item.hidden);
        return flags;
    }
    // The dialog as Tools > Terrain Data > NavChart... shows it.
    TNavChartProp* openDialog()
    {
        main().findChild<QAction*>(QStringLiteral("MM_NavChart"))->trigger();
        // Lets pending events run, so the tests find the dialog shown and laid out. The result is
        // null if the form is missing or of another type.
        QApplication::processEvents();
        return dynamic_cast<TNavChartProp*>(DialogRegistry::startupFormOf("TNavChartProp"));
    }
    static void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(row)).center());
    }
};

TEST_F(NavChartWindowTest, TheMenuListsEveryClassAndATickWritesTheHiddenFlags)
{
    TNavChartProp* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(latin1(dialog->windowTitle()), "NavChart Properties");
    EXPECT_EQ(latin1(dialog->GroupBox6->title()), "Classes");
    EXPECT_EQ(latin1(dialog->cb_onlyChecked->toolTip()), "Apply settings to all checked items");
    EXPECT_EQ(latin1(dialog->bt_shpUpdate->toolTip()), "Update Selected Package");
    Names texts;
    std::vector<bool> checks;
    for (int i = 0; i < dialog->classList->count(); ++i) {
        texts.push_back(latin1(dialog->classList->item(i)->text()));
        checks.push_back(dialog->classList->item(i)->checkState() == Qt::Checked);
    }
    EXPECT_EQ(texts, (Names{"Lights (Lights text)", "Depths (Depths text)", "Land (Land text)",
                            "Routes (Routes text)", "Wrecks (Wrecks text)"}));
    EXPECT_EQ(checks, (std::vector<bool>{true, true, true, true, false}));
    // No row is selected yet, so the controls that would edit a class are off.
    for (const char* name : {"tf_shpSize", "bt_shpColor", "bt_shpUpdate", "cb_onlyChecked", "cb_filled"})
        EXPECT_FALSE(usable(dialog, name)) << name;

    // The flag is changed behind the dialog while row 0 keeps its tick. Unticking row 1 then
    // writes the flags of all rows from their ticks, so row 0 goes back to 0 and the result is 0,
    // 1, 0, 0, 1.
    at(0, 0).hidden = 1;
    dialog->classList->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(hidden(), (std::vector<int>{0, 1, 0, 0, 1}));

    // The layer cleared under the open dialog: a tick makes the rows again and writes nothing.
    layer().close();
    dialog->classList->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog->classList->count(), 0);

    press(dialog, "btn_Help");
    EXPECT_NE(guiLogText().find("Help context 4388"), std::string::npos);
}

TEST_F(NavChartWindowTest, UpdateWritesTheSelectedRowsAndTheColourOnlyOnUpdate)
{
    TNavChartProp* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Changed after the dialog opened. The field shows 6 because it is filled from the class when
    // the row is selected.
    at(0, 1).size = 6;
    clickRow(dialog->classList, 1);
    EXPECT_TRUE(usable(dialog, "tf_shpSize"));
    EXPECT_EQ(textOf(dialog, "tf_shpSize"), "6");
    clickRow(dialog->classList, 3, Qt::ControlModifier);

    // Stays in force for both colour clicks below and picks blue whenever the colour dialog comes
    // up.
    ScriptedModals chooseBlue([](QDialog& shown) {
        auto* colours = qobject_cast<QColorDialog*>(&shown);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(Qt::blue);
        colours->accept();
    });
    // The answer 0 declines the question, so the button keeps its colour 0. The answer 1 further
    // down accepts it.
    messages.script({{0, 0}});
    QTest::mouseClick(dialog->bt_shpColor, Qt::LeftButton);
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_EQ(messages.of("question")[0].text, "Change color of ALL Class Features?");
    EXPECT_EQ(messages.of("question")[0].yes, "OK");
    EXPECT_EQ(messages.of("question")[0].no, "Cancel");
    EXPECT_EQ(dialog->bt_shpColor->color(), 0);
    messages.script({{1, 0}});
    QTest::mouseClick(dialog->bt_shpColor, Qt::LeftButton);
    // The button holds red in the lowest byte and blue in the third, so pure blue is 0xFF0000. In
    // the class the same blue is the third component, 1.0.
    EXPECT_EQ(dialog->bt_shpColor->color(), 0xFF0000);
    EXPECT_EQ(at(0, 1).colour[2], 0.0f) << "nothing reaches a class before Update";

    // The leading digits are taken and the rest dropped, so "12ab" is stored as 12.
    type(dialog, "tf_shpSize", "12ab");
    dialog->cb_filled->setChecked(true);
    QTest::mouseClick(dialog->bt_shpUpdate, Qt::LeftButton);
    std::vector<int> sizes;
    for (const NavChart& chart : layer().charts)
        for (const OGRClass& item : chart.classes)
            sizes.push_back(item.size);
    // Rows 1 and 3 were selected and get 12, the first of them in place of its 6. The other three
    // keep their default of 1.
    EXPECT_EQ(sizes, (std::vector<int>{1, 12, 1, 12, 1}));
    EXPECT_EQ(at(0, 1).colour[2], 1.0f);
    EXPECT_EQ(at(1, 0).filled, 1);
    EXPECT_EQ(at(0, 0).filled, 0);

    // With this box on, the update goes to the ticked rows and not to the selected ones. An empty
    // size field counts as 0, and the OK button updates before it closes, so four classes get size
    // 0 and the unticked Wrecks keeps 1.
    dialog->cb_onlyChecked->setChecked(true);
    type(dialog, "tf_shpSize", "");
    press(dialog, "bt_ok");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(at(0, 0).size, 0);
    EXPECT_EQ(at(1, 1).size, 1) << "the unchecked class stays";

    // Cancel and Escape close without Update; the ticks made stay.
    struct Close {
        const char* how;
        std::function<void(TNavChartProp*)> close;
    };
    const Close closes[] = {
        {"Cancel", [](TNavChartProp* shown) { press(shown, "btn_Cancel"); }},
        {"Escape", [](TNavChartProp* shown) { QTest::keyClick(shown, Qt::Key_Escape); }},
    };
    // Both ways of closing must give the same result. The typed 9 is dropped, so the size stays at
    // the 0 the OK button wrote, while the tick has reached the class already.
    for (const Close& c : closes) {
        dialog = openDialog();
        clickRow(dialog->classList, 2);
        type(dialog, "tf_shpSize", "9");
        dialog->classList->item(2)->setCheckState(Qt::Unchecked);
        c.close(dialog);
        EXPECT_FALSE(dialog->isVisible()) << c.how;
        EXPECT_EQ(at(0, 2).size, 0) << c.how;
        EXPECT_EQ(at(0, 2).hidden, 1) << c.how;
        // Put back so that the second pass has to hide the class itself and cannot pass on what
        // the first one left.
        at(0, 2).hidden = 0;
    }
}

TEST_F(NavChartWindowTest, SaveAsksThenWritesTheNavFile)
{
    const std::string folder = std::string(getDataDir()) + "/NavChart";
    // The save writes into this folder, so it has to exist beforehand.
    std::filesystem::create_directories(folder);
    layer().file = "charts";
    TNavChartProp* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Row 4 is Wrecks, the second class of the second chart, which is where the reopened file is
    // checked.
    clickRow(dialog->classList, 4);
    type(dialog, "tf_shpSize", "3");
    // The answer is set before the press, since the question comes up while the press is being
    // handled. Update is never pressed, so the saved 3 shows that Save takes over the field by
    // itself.
    messages.script({{1, 0}});
    press(dialog, "btn_Save");
    EXPECT_EQ(messages.of("question").at(0).text, "Overwrite NavChart Database\nwith current settings?");
    EXPECT_FALSE(dialog->isVisible());
    // A fresh layer reads the file back, so the values checked come from the disk and not from the
    // layer in memory. The layer was named "charts" and its file is charts.nav.
    NavChartRep reopened;
    ASSERT_EQ(reopened.open("charts.nav"), 1);
    ASSERT_EQ(reopened.charts.size(), 2u);
    EXPECT_EQ(reopened.charts[1].classes[1].size, 3);
    EXPECT_EQ(reopened.charts[1].classes[1].name, "Wrecks");
}

} // namespace
