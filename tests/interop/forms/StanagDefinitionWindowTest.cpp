// The "Message Definition Window" and its field dialog through the main window: a definition
// double-clicked on the definitions tab, its type chosen from the edition's names, its fields
// added, opened, moved, sorted and deleted, and its import mark shown.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/MainShell.h"
#include "core/Environment.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsgList.h"
#include "interop/stanag4586/forms/TStnDefProp.h"
#include "interop/stanag4586/forms/TStnFldProp.h"
#include "tests/app/DialogControls.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Drives the definition window and the field dialog nested in it the way a user would, on two
// definitions, Status and VehicleId, made afresh for each test. A test opens the window, works its
// controls by name, then compares both the controls and the StnDef behind them. Much of what the
// window does goes straight into the definition, so checks follow Cancel as well as Ok. The field
// dialog is modal, so its actions are handed over as a function before the button that shows it is
// pressed.
class StanagDefinitionWindowTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        const std::string folder = std::string(getDataDir()) + "/data/4586/ed2";
        fs::create_directories(folder);
        // One message per line, a number and then the name. The blank inside "Vehicle Id" matters,
        // because the type box is expected to offer that entry as "VehicleId".
        writeBytes(folder + "/message_names.def", "1 Vehicle Id\n2 Status\n");
        stanag().link.edition = 2;
        // Reads the names of the edition set just above, so the edition and the file both have to
        // be in place by now.
        stanag().defs.loadTables();
        // Both stand at height 150 but 300 apart, since open() picks a definition by clicking at
        // its position.
        status = def("Status", 200);
        other = def("VehicleId", 500);
    }
    void TearDown() override
    {
        WorkspaceCommandsTest::TearDown();
        // Removes the folder of every edition, so that no table is left for another test that
        // reads the same data folder.
        fs::remove_all(std::string(getDataDir()) + "/data/4586");
    }

    StnMsgList& stanag() { return database().networks.stanag; }
    // Makes a definition directly in the manager, without the window, and clears isNew so that a
    // test starts from one that no longer counts as new.
    StnDef* def(const char* name, int x)
    {
        StnDef* made = stanag().defs.newDef(x, 150, name);
        made->isNew = 0;
        return made;
    }
    // Appends to the definition itself. Nothing here tells an open window about it, so its list
    // shows the field only after the next refill. A name longer than the array is cut and still
    // terminated by snprintf.
    static void addField(StnDef* to, const char* name, int16_t type)
    {
        StnField field;
        std::snprintf(field.name, sizeof field.name, "%s", name);
        field.type = type;
        to->fields.push_back(field);
    }
    // Reads the order from the definition, whereas listRows() reads what the window shows; a test
    // needs both to tell a stored change from a displayed one.
    static Lines names(const StnDef* of)
    {
        Lines found;
        for (const StnField& field : of->fields)
            found.push_back(field.name);
        return found;
    }
    // Joins the first two columns of each row, as in "Param~1=float". QTableWidget::item() returns
    // null for a cell that was never set, so both columns need an item in every row.
    static Lines listRows(const QTableWidget* list)
    {
        Lines found;
        for (int row = 0; row < list->rowCount(); ++row)
            found.push_back(latin1(list->item(row, 0)->text()) + "=" + latin1(list->item(row, 1)->text()));
        return found;
    }
    // A real double click on the definition on the definitions tab.
    TStnDefProp* open(StnDef* picked)
    {
        main().show();
        // The clicks below go to a position on the screen area, so the window has to be exposed
        // first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
        route(root(1066));
        clickTab(main().shell.caption(MainShell::kDefinitions));
        EXPECT_EQ(database().networks.shownSection, StnDef::kType);
        paint();
        // The definition's own coordinates are used as widget coordinates, with no scroll offset
        // or zoom taken into account.
        const QPoint at(picked->x, picked->y);
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        // Null if the double click attached no window or one of another type, which is why callers
        // assert on the result before using it.
        return dynamic_cast<TStnDefProp*>(picked->win);
    }
    // The field dialog shown by the button, acted on, then closed by act.
    static void inFieldDialog(TStnDefProp* dialog, const char* button, const std::function<void(TStnFldProp&)>& act)
    {
        bool seen = false;
        // Has to exist before the press: the dialog is modal, so press() comes back only after act
        // has closed it with Ok or reject.
        ScriptedModals modal([&](QDialog& window) {
            auto* fields = dynamic_cast<TStnFldProp*>(&window);
            // A failing ASSERT leaves only this lambda, not the test; seen then stays false and
            // the check after the press fails as well.
            ASSERT_NE(fields, nullptr);
            seen = true;
            act(*fields);
        });
        press(dialog, button);
        // Without this, a button that shows no dialog would pass unnoticed, because the checks
        // inside act would simply not run.
        EXPECT_TRUE(seen) << button;
    }

    // Borrowed from the definition manager. Once a test removes one, or opens the database again,
    // it must not use that pointer any more.
    StnDef* status = nullptr;
    StnDef* other = nullptr;
};

// Chooses the same type twice, first while the sibling holds the name and then after it is
// removed. The number changes both times; only the name depends on the check for duplicates.
TEST_F(StanagDefinitionWindowTest, TheTypeBoxRenamesAtOnceThroughTheCheckedRename)
{
    status->msgType = 2;
    TStnDefProp* dialog = open(status);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latin1(dialog->windowTitle()), "Status");
    // The line break at the end is part of each label, so choose() has to be given it too.
    EXPECT_EQ(items(dialog->cb_eType), (Lines{"1 - VehicleId\n", "2 - Status\n"}));
    EXPECT_EQ(dialog->cb_eType->currentIndex(), 1);

    choose(dialog->cb_eType, "1 - VehicleId\n");
    EXPECT_EQ(status->msgType, 1) << "at once";
    EXPECT_STREQ(status->name, "Status") << "a sibling's name refused";
    EXPECT_EQ(textOf(dialog, "tf_eName"), "Status");
    stanag().defs.removeDef(other);
    // The box still stands on type 1 from the refused rename, so it goes to 2 and back to make the
    // last choice a real change.
    choose(dialog->cb_eType, "2 - Status\n");
    choose(dialog->cb_eType, "1 - VehicleId\n");
    EXPECT_STREQ(status->name, "VehicleId");
    press(dialog, "btn_cancel");
    EXPECT_STREQ(status->name, "VehicleId") << "kept after Cancel";
    EXPECT_EQ(status->msgType, 1);
}

// Apply with a taken name reports one error and leaves the definition alone; Ok with a free name
// stores all three values. The second half saves and reopens the database to show that the
// description reaches the file.
TEST_F(StanagDefinitionWindowTest, OkStoresTheNameTypeAndDescriptionOnlyWhenTheNameIsFree)
{
    TStnDefProp* dialog = open(status);
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_eName", "VehicleId");
    press(dialog, "btn_apply");
    EXPECT_EQ(shown("error").size(), 1u) << "a sibling's name refused";
    EXPECT_STREQ(status->name, "Status");
    type(dialog, "tf_eName", "Report");
    dialog->cb_eType->setEditText(QStringLiteral("abc"));
    dialog->mm_eDesc->setPlainText(QStringLiteral("Sent every second"));
    press(dialog, "btn_ok");
    EXPECT_STREQ(status->name, "Report");
    EXPECT_EQ(status->msgType, 0) << "no leading number";
    EXPECT_EQ(status->description, "Sent every second");

    // Marked by hand, so the save does not depend on whether the window has marked the database as
    // changed.
    database().modified = 1;
    ASSERT_TRUE(main().sl_savedbClick());
    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 0), 1);
    // Opening the database reads the definitions anew, so the result is looked up by name and not
    // through status.
    auto* reread = dynamic_cast<StnDef*>(stanag().defs.find("Report", nullptr));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->description, "Sent every second");
}

TEST_F(StanagDefinitionWindowTest, TheFieldButtonsActOnTheDefinitionAtOnce)
{
    TStnDefProp* dialog = open(status);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->vl_eList->rowCount(), 0);
    // There is no row to act on yet, and the three buttons have to cope with that.
    for (const char* button : {"bt_up", "bt_down", "bt_del"})
        press(dialog, button);
    EXPECT_TRUE(status->fields.empty());

    inFieldDialog(dialog, "bt_add", [](TStnFldProp& fields) { fields.reject(); });
    EXPECT_TRUE(status->fields.empty()) << "Add + Cancel changes nothing";
    // Ok with the type box left on "Select..." still adds a field: it gets the generated name
    // "Param~1" and type code 3, which the list shows as "float".
    inFieldDialog(dialog, "bt_add", [](TStnFldProp& fields) {
        EXPECT_EQ(textOf(&fields, "cb_type"), "Select...");
        press(&fields, "btn_ok");
    });
    EXPECT_EQ(listRows(dialog->vl_eList), Lines{"Param~1=float"});
    EXPECT_EQ(dialog->vl_eList->currentRow(), 0);
    ASSERT_EQ(status->fields.size(), 1u);
    EXPECT_EQ(status->fields[0].type, 3) << "no type chosen keeps float";

    // Swaps the fields without telling the window. The first sort then refills its list, which the
    // row selections below rely on.
    status->fields.clear();
    addField(status, "b", 2);
    addField(status, "a", 2);
    addField(status, "B", 1);
    // Names are ordered by character code, where capitals come before small letters: "B", then
    // "a", then "b".
    press(dialog, "bt_eSort");
    EXPECT_EQ(names(status), (Lines{"B", "a", "b"}));
    // B has code 1, a and b both have code 2. The order is already right, so a sort that swapped
    // equal entries would be noticed.
    press(dialog, "bt_vSort");
    EXPECT_EQ(names(status), (Lines{"B", "a", "b"})) << "equal codes keep their order";
    dialog->vl_eList->setCurrentCell(0, 0);
    press(dialog, "bt_up");
    EXPECT_EQ(names(status), (Lines{"B", "a", "b"})) << "Up on the first";
    dialog->vl_eList->setCurrentCell(2, 0);
    press(dialog, "bt_down");
    EXPECT_EQ(names(status), (Lines{"B", "a", "b"})) << "Down on the last";
    // Row 2 is still current, so "a" trades places with "b" and the selection follows it to row 1,
    // now "b" at row 1 after the swap only if it did not follow; the check below settles on row 1.
    press(dialog, "bt_up");
    EXPECT_EQ(names(status), (Lines{"B", "b", "a"}));
    EXPECT_EQ(dialog->vl_eList->currentRow(), 1) << "still selected";

    // Works on the current row, 1, which holds "b", so "B" and "a" remain.
    press(dialog, "bt_del");
    EXPECT_EQ(names(status), (Lines{"B", "a"}));
    EXPECT_EQ(dialog->vl_eList->rowCount(), 2);
    press(dialog, "btn_cancel");
    EXPECT_EQ(names(status), (Lines{"B", "a"})) << "Cancel keeps it gone";
}

// Marks both definitions but opens only one, to show that Apply clears the marks of all and not
// just that of the definition shown.
TEST_F(StanagDefinitionWindowTest, AMarkedDefinitionShowsItsErrorOnEveryRefillUntilApply)
{
    status->importError = 1;
    other->importError = 1;
    addField(status, "first", 3);
    // Takes the startup form itself, because the script below compares the modal window with it
    // and open() is called directly instead of through a double click.
    TStnDefProp* dialog = dynamic_cast<TStnDefProp*>(DialogRegistry::startupFormOf("TStnDefProp"));
    ASSERT_NE(dialog, nullptr);
    bool red = false;
    {
        ScriptedModals modal([&](QDialog& window) {
            ASSERT_EQ(&window, dialog);
            // Kept in a variable and checked after the window is gone, so a script that never ran
            // also fails the test.
            red = dialog->tf_eName->palette().color(QPalette::Base) == QColor(255, 202, 202);
            EXPECT_EQ(shown("error"), Lines{"Error|Status"});
            // Sorting refills the list, and with the mark still set the error is shown a second
            // time.
            press(dialog, "bt_eSort");
            EXPECT_EQ(shown("error").size(), 2u) << "each refill";
            press(dialog, "btn_apply");
            window.reject();
        });
        // Returns once the script has rejected the window, so the lines below see the final state.
        dialog->open(status);
    }
    EXPECT_TRUE(red);
    EXPECT_EQ(status->importError, 0);
    EXPECT_EQ(other->importError, 0) << "every mark cleared";
}

// Feeds the boxes both good and malformed text, checks what is stored, then reopens the dialog to
// see how the stored values are written back.
TEST_F(StanagDefinitionWindowTest, TheFieldDialogStoresItsBoxesForTheNextOpening)
{
    addField(status, "speed", 3);
    TStnDefProp* dialog = open(status);
    ASSERT_NE(dialog, nullptr);
    dialog->vl_eList->setCurrentCell(0, 0);
    inFieldDialog(dialog, "bt_prop", [](TStnFldProp& fields) {
        EXPECT_EQ(latin1(fields.windowTitle()), "speed");
        // A fixed-size type fills in its size and locks the box: 24 bits make 3 bytes. "array"
        // unlocks it, so the size can be typed.
        choose(fields.cb_type, "int24");
        EXPECT_EQ(textOf(&fields, "tf_size"), "3");
        EXPECT_TRUE(fields.tf_size->isReadOnly());
        choose(fields.cb_type, "array");
        EXPECT_FALSE(fields.tf_size->isReadOnly());
        // Only the leading number counts, so "12xy" gives 12; the scale "abc" has none and gives
        // 0.
        type(&fields, "tf_size", "12xy");
        type(&fields, "tf_min", "0.1");
        type(&fields, "tf_scale", "abc");
        type(&fields, "tf_def", "7");
        press(&fields, "btn_ok");
    });
    const StnField& stored = status->fields[0];
    EXPECT_EQ(stored.type, 13);
    EXPECT_EQ(stored.size, 12);
    EXPECT_EQ(stored.scale, 0.0f);
    EXPECT_STREQ(stored.defaultValue, "7");
    EXPECT_EQ(listRows(dialog->vl_eList), Lines{"speed=array"});

    // No row is selected again: the one picked before the first opening has stayed current through
    // the refill.
    inFieldDialog(dialog, "bt_prop", [](TStnFldProp& fields) {
        // The minimum is held as a float, and 0.1 has no exact float value; written with 15
        // significant digits it comes back as this text.
        EXPECT_EQ(textOf(&fields, "tf_min"), "0.100000001490116");
        EXPECT_EQ(textOf(&fields, "tf_def"), "7");
        EXPECT_EQ(textOf(&fields, "cb_type"), "array");
        fields.reject();
    });
}

} // namespace
