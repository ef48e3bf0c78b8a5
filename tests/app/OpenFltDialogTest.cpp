// The OpenFlight layer dialog and the header window on the real main window, opened from
// Tools > Terrain Data > OpenFlight... on the records of the current scenario's terrain, read
// from generated OpenFlight files.

#include <gtest/gtest.h>

#include <QAction>
#include <QColorDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FileChooser.h"
#include "editors/terrain/forms/TOpenFltHdr.h"
#include "editors/terrain/forms/TOpenFltProp.h"
#include "tests/terrain/FltFile.h"
#include "DialogControls.h"
#include "MapPane.h"

namespace {

using Names = std::vector<std::string>;

// These depend on the selection: disabled while no row is selected, enabled by a row click, and
// disabled again when the list is rebuilt for a changed layer.
constexpr const char* kSettings[] = {"bt_ofColor", "bt_prop",      "lb_ofSize",   "tf_ofSize",     "cb_filled",
                                     "cb_dbox",    "cb_autocolor", "bt_ofUpdate", "cb_onlyChecked"};
// These do not depend on the selection but on the layer being movable and a current scenario being
// there.
constexpr const char* kOffsets[] = {"tf_ofsx", "tf_ofsy", "lb_ofs"};

// A header of values all different from each other, on UTM zone 33.
OpenFltHeader utmHeader()
{
    OpenFltHeader h;
    h.revision = 1640;
    // The header window turns some of these numbers into words: 4 here is shown as "Feet", the
    // projection 4 as "UTM" and the ellipsoid -1 as "User defined ellipsoid".
    h.vertexUnits = 4;
    h.projection = 4;
    h.southWestX = 1234.5;
    h.southWestY = 0.1;
    h.deltaZ = 3.25;
    h.originLat = 0.0;
    h.originLon = 12.5;
    h.ellipsoid = -1;
    h.utmZone = 33;
    h.majorAxis = 6378137.0;
    h.minorAxis = 6356752.3142;
    return h;
}

// The tests drive the real dialogs, which the registry holds by name, so one dialog object serves
// several openings and may carry control states from one to the next. Records are made by
// openRecords, changed either directly through layer() or through the controls, and then compared
// with what the list shows, what the records hold and what is written to disk.
class OpenFltDialogTest : public MapPaneTest {
protected:
    void TearDown() override
    {
        // The forms belong to the registry, not to the test, so they are hidden rather than
        // deleted, and before the base fixture takes its part down.
        for (const char* name : {"TOpenFltProp", "TOpenFltHdr"})
            if (QDialog* form = DialogRegistry::startupFormOf(name))
                form->hide();
        MapPaneTest::TearDown();
    }

    // Goes through currentScenario without a check, so it must not be called while a test has set
    // that pointer to null.
    OpenFltRep& layer() { return currentScenario->terrain->openFlight; }
    std::string folder() { return std::string(getDataDir()) + "/OpenFlt"; }
    // Records of a square each, read from generated files of the data folder's OpenFlight
    // folder, named as given.
    void openRecords(std::initializer_list<const char*> names)
    {
        // The folder must exist before the first file is written; an existing one is no error.
        std::filesystem::create_directories(folder());
        for (const char* name : names) {
            FltFile file;
            file.header(utmHeader()).palette({{0, 0, 10}, {100, 0, 10}, {100, 100, 12}, {0, 100, 12}});
            // The face names its corners by their places in the palette, one step of 40 for each
            // of the four vertices, starting at 8.
            file.face({8, 48, 88, 128});
            writeBytes(folder() + "/" + name + ".flt", file.bytes);
            // A fatal failure returns from this helper alone, which is why the tests wrap the call
            // in ASSERT_NO_FATAL_FAILURE.
            ASSERT_EQ(layer().open((std::string(name) + ".flt").c_str()), 1) << name;
            // Set after the reading, so that the list rows compare equal to the given names,
            // leading blanks and tabs included.
            layer().records.back().name = name;
        }
    }
    // The dialog as the main menu's entry opens it.
    TOpenFltProp* open()
    {
        QAction* entry = main().findChild<QAction*>(QStringLiteral("MM_OpenFlt"));
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        entry->trigger();
        QApplication::processEvents();
        // Null when the registry has no such form or it is of another type; the tests assert on
        // the result before using it.
        auto* dialog = dynamic_cast<TOpenFltProp*>(DialogRegistry::startupFormOf("TOpenFltProp"));
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }
    static QListWidget* list(TOpenFltProp* dialog) { return dialog->cl_layers; }
    // A mark is the opposite of a record's hidden flag: checked means shown. Only listed rows are
    // covered, so with a filter the result is shorter than hidden().
    static std::vector<bool> marks(TOpenFltProp* dialog)
    {
        std::vector<bool> shown;
        for (int row = 0; row < dialog->cl_layers->count(); ++row)
            shown.push_back(dialog->cl_layers->item(row)->checkState() == Qt::Checked);
        return shown;
    }
    // Takes the flags from all records, listed or not, which lets a test see that the filtered-out
    // ones were left alone.
    std::vector<int> hidden()
    {
        std::vector<int> flags;
        for (const OpenFltLayer& record : layer().records)
            flags.push_back(record.hidden);
        return flags;
    }
    // A click on the first row, then Ctrl-clicks on the others.
    static void selectRows(TOpenFltProp* dialog, std::initializer_list<int> rows)
    {
        // The plain first click drops any earlier selection and the Ctrl-clicks add to it. A row
        // named twice would be toggled off again, so the rows have to differ.
        bool first = true;
        for (int row : rows) {
            clickRow(list(dialog), row, first ? Qt::NoModifier : Qt::ControlModifier);
            first = false;
        }
    }
    static void filter(TOpenFltProp* dialog, const char* text)
    {
        type(dialog, "tf_filter", text);
        press(dialog, "bt_filter");
    }
};

TEST_F(OpenFltDialogTest, TheMenuOpensTheDialogOnTheRecordsOfTheCurrentScenario)
{
    ASSERT_NO_FATAL_FAILURE(openRecords({"Bridge", "Barn", "Base"}));
    // Hidden before the dialog opens, so that its row, the second, comes up unchecked in both
    // passes.
    layer().records[1].hidden = 1;
    const struct {
        int movable;
        bool offsets;
    } cases[] = {{0, false}, {1, true}};
    // Each pass leaves "Br" in the filter field, so the second also proves that opening the dialog
    // again clears it and lists all three names.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.movable);
        layer().movable = row.movable;
        TOpenFltProp* dialog = open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(latin1(dialog->windowTitle()), "OpenFlight Properties");
        // Qt::Tool is made of several bits shared with other window types, so the type part is
        // masked out and compared as a whole; a plain bit test would also accept other types.
        EXPECT_EQ(dialog->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(dialog->isModal());
        EXPECT_EQ(textOf(dialog, "tf_filter"), "");
        EXPECT_EQ(textOf(dialog, "tf_ofsx"), "0");
        EXPECT_EQ(textOf(dialog, "tf_ofsy"), "0");
        EXPECT_EQ(rows(list(dialog)), (Names{"Bridge", "Barn", "Base"}));
        EXPECT_EQ(marks(dialog), (std::vector<bool>{true, false, true}));
        for (const char* name : kOffsets)
            EXPECT_EQ(usable(dialog, name), row.offsets) << name;
        // Nothing has been selected yet, hence no settings and an empty size field.
        for (const char* name : kSettings)
            EXPECT_FALSE(usable(dialog, name)) << name;
        EXPECT_EQ(textOf(dialog, "tf_ofSize"), "");
        // Shown again, the filter and the offsets are cleared.
        type(dialog, "tf_filter", "Br");
        type(dialog, "tf_ofsx", "5");
        press(dialog, "btn_Cancel");
        EXPECT_FALSE(dialog->isVisible());
    }
    TOpenFltProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(control<QGroupBox>(dialog, "gb_aiProp")->title()), "Settings");
    EXPECT_EQ(textOf(dialog, "btn_Cancel"), "Close");
    EXPECT_EQ(latin1(dialog->cb_filled->toolTip()), "Fill all polygons with the color above");
    EXPECT_EQ(latin1(dialog->lb_ofs->toolTip()), "If greyed-out, make sure OpenFlt is moveable!");
    EXPECT_EQ(latin1(dialog->tf_ofsy->placeholderText()), "Y/Lat offset in meters for all checked layers");
    press(dialog, "btn_Help");
    EXPECT_NE(guiLogText().find("Help context 4500"), std::string::npos);
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());

    // Without a current scenario the list is not rebuilt and nothing can be moved.
    ScnRep* scenario = currentScenario;
    // The pointer is kept in a local and put back at the end, as layer() goes through it. Until
    // then only the dialog itself is asked.
    currentScenario = nullptr;
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The three rows are those of the previous opening, still held by the same dialog object.
    EXPECT_EQ(rows(list(dialog)).size(), 3u);
    for (const char* name : kOffsets)
        EXPECT_FALSE(usable(dialog, name)) << name;
    // Save closes the dialog without asking about an overwrite, since there is no layer to write.
    press(dialog, "btn_Save");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages.of("question").empty());
    currentScenario = scenario;
}

TEST_F(OpenFltDialogTest, TheFilterListsTheNamesBeginningWithItAndUpdateActsOnThoseOnly)
{
    ASSERT_NO_FATAL_FAILURE(openRecords({"Bridge", "  Barn", "\tBase", "bunker", "xB", "A"}));
    layer().movable = 1;
    TOpenFltProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The filter skips leading blanks and tabs, heeds the case and matches only at the beginning:
    // "B" takes "  Barn" and "\tBase" but neither "bunker" nor "xB". An empty filter lists
    // everything.
    const struct {
        const char* filter;
        Names names;
    } cases[] = {{"B", {"Bridge", "  Barn", "\tBase"}}, {"", {"Bridge", "  Barn", "\tBase", "bunker", "xB", "A"}}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.filter);
        filter(dialog, row.filter);
        EXPECT_EQ(rows(list(dialog)), row.names);
    }
    filter(dialog, "B");
    // One row is selected, but with cb_onlyChecked pressed the other two listed rows are written
    // as well, because they are checked.
    selectRows(dialog, {0});
    press(dialog, "cb_onlyChecked");
    type(dialog, "tf_ofSize", "4");
    type(dialog, "tf_ofsx", "10");
    press(dialog, "bt_ofUpdate");
    for (size_t at = 0; at < layer().records.size(); ++at) {
        SCOPED_TRACE(at);
        // Records 3 to 5 are not hidden either, yet they keep size 1 and place 0: being filtered
        // out takes them from the Update altogether.
        EXPECT_EQ(layer().records[at].lineSize, at < 3 ? 4 : 1);
        EXPECT_EQ(layer().records[at].lowerLeft.x, at < 3 ? 10.0 : 0.0);
    }
}

TEST_F(OpenFltDialogTest, ARowClickShowsTheFirstSelectedRecordAndMarksActAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(openRecords({"Bridge", "Barn", "Base", "Dock"}));
    OpenFltLayer& second = layer().records[1];
    second.setColor(0x0000FF);
    second.lineSize = 3;
    second.filled = 1;
    second.autoColor = 1;
    TOpenFltProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Row 3 is clicked last, but the fields show record 1, the first selected one in list order;
    // its size 3 and its flags differ from the defaults of the others.
    selectRows(dialog, {1, 3});
    for (const char* name : kSettings)
        EXPECT_TRUE(usable(dialog, name)) << name;
    EXPECT_EQ(dialog->bt_ofColor->color(), 0x0000FF);
    // Red sits in the lowest byte of a colour number, so 0x0000FF is QColor(255, 0, 0).
    EXPECT_EQ(dialog->bt_ofColor->palette().color(QPalette::ButtonText), QColor(0xFF, 0, 0));
    EXPECT_EQ(textOf(dialog, "tf_ofSize"), "3");
    EXPECT_TRUE(checked(dialog, "cb_filled"));
    EXPECT_TRUE(checked(dialog, "cb_autocolor"));
    EXPECT_FALSE(checked(dialog, "cb_dbox"));
    // Filling the fields must not write anything back to the record.
    EXPECT_EQ(layer().records[1].lineSize, 3);
    // The keys select as the mouse does.
    QTest::keyClick(list(dialog), Qt::Key_Up);
    EXPECT_EQ(list(dialog)->selectedItems().size(), 1);
    // The expected size is looked up through the current row, which equals the record index here
    // because no filter is set.
    EXPECT_EQ(textOf(dialog, "tf_ofSize"), std::to_string(layer().records[list(dialog)->currentRow()].lineSize));

    // A tick on one row writes every listed record's flag from its own mark; the filter keeps
    // the others as they are.
    layer().records[3].hidden = 1;
    filter(dialog, "Ba");
    EXPECT_EQ(rows(list(dialog)), (Names{"Barn", "Base"}));
    // Changed behind the dialog, so the flag of "Base" now disagrees with its mark, which is still
    // checked.
    layer().records[2].hidden = 1;
    list(dialog)->item(0)->setCheckState(Qt::Unchecked);
    // Unticking "Barn" hides record 1, and "Base" is written from its own mark as well, which
    // turns its 1 back into 0. Records 0 and 3 are not listed and keep 0 and 1.
    EXPECT_EQ(hidden(), (std::vector<int>{0, 1, 0, 1}));
    // The cases build on each other. The marks start as {false, true}; bt_invert makes them {true,
    // false}, so records 1 and 2 get 0 and 1, then bt_none hides both and bt_all shows both. The
    // first and last flags stay 0 and 1 throughout.
    const struct {
        const char* button;
        std::vector<int> flags;
        std::vector<bool> marks;
    } cases[] = {
        {"bt_invert", {0, 0, 1, 1}, {true, false}},
        {"bt_none", {0, 1, 1, 1}, {false, false}},
        {"bt_all", {0, 0, 0, 1}, {true, true}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.button);
        press(dialog, row.button);
        EXPECT_EQ(hidden(), row.flags);
        EXPECT_EQ(marks(dialog), row.marks);
    }
}

TEST_F(OpenFltDialogTest, UpdateWritesTheSelectedRowsThenTheCheckedOnesAndMovesTheChecked)
{
    ASSERT_NO_FATAL_FAILURE(openRecords({"R0", "R1", "R2", "R3"}));
    // Its row comes up unchecked, so record 3 is reached neither by the selection of rows 1 and 2
    // nor by way of the checked rows.
    layer().records[3].hidden = 1;
    // In the first case the selected rows 1 and 2 are written; in the second the checked row 0
    // joins them. The size is read as far as it is a number: "7x" gives 7, and "x" gives 0.
    const struct {
        bool onlyChecked;
        const char* size;
        int lineSize;
        std::vector<bool> written;
    } cases[] = {
        {false, "7x", 7, {false, true, true, false}},
        {true, "x", 0, {true, true, true, false}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.size);
        // Every record goes back to values that the Update does not use, so a written record can
        // be told from an untouched one in both cases.
        for (OpenFltLayer& record : layer().records) {
            record.setColor(0xFFFFFF);
            record.lineSize = 1;
            record.filled = record.boxOnly = record.autoColor = 0;
        }
        TOpenFltProp* dialog = open();
        ASSERT_NE(dialog, nullptr);
        selectRows(dialog, {1, 2});
        dialog->bt_ofColor->setColor(0x00FF00);
        type(dialog, "tf_ofSize", row.size);
        // A press toggles, so only the boxes that are not ticked yet are pressed.
        for (const char* box : {"cb_filled", "cb_dbox", "cb_autocolor"})
            if (!checked(dialog, box))
                press(dialog, box);
        // The box may still be as the previous pass left it, so it is pressed only when its state
        // differs from the wanted one.
        if (checked(dialog, "cb_onlyChecked") != row.onlyChecked)
            press(dialog, "cb_onlyChecked");
        press(dialog, "bt_ofUpdate");
        for (size_t at = 0; at < layer().records.size(); ++at) {
            SCOPED_TRACE(at);
            const OpenFltLayer& record = layer().records[at];
            const bool written = row.written[at];
            EXPECT_EQ(record.color, written ? 0x00FF00 : 0xFFFFFF);
            EXPECT_EQ(record.lineSize, written ? row.lineSize : 1);
            // The sum is 3 only when all three flags were written and 0 only when none was.
            EXPECT_EQ(record.filled + record.boxOnly + record.autoColor, written ? 3 : 0);
        }
        EXPECT_TRUE(dialog->isVisible());
        press(dialog, "btn_Cancel");
    }

    // Text that is no number counts as 0, so "10" with "abc" moves x by 10 and leaves y alone. A
    // layer that is not movable stays in place, and "nan" and "inf" move nothing.
    const struct {
        int movable;
        const char* x;
        const char* y;
        double moved;
    } offsets[] = {{1, "10", "abc", 10.0}, {0, "10", "abc", 0.0}, {1, "0", "0", 0.0}, {1, "nan", "inf", 0.0}};
    for (const auto& row : offsets) {
        SCOPED_TRACE(std::string(row.x) + " " + std::to_string(row.movable));
        layer().movable = row.movable;
        // The moves add up over the cases: after the first one x is already 10, so each case is
        // measured from the positions just before it.
        std::vector<double> before;
        for (const OpenFltLayer& record : layer().records)
            before.push_back(record.lowerLeft.x);
        TOpenFltProp* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // Row 3 is selected but unchecked, and it stays where it is: the offsets go to the checked
        // rows, 0 to 2, whatever the selection.
        selectRows(dialog, {3});
        // A fixed layer's fields are disabled; what they hold moves nothing all the same.
        dialog->tf_ofsx->setText(fromLatin1(row.x));
        dialog->tf_ofsy->setText(fromLatin1(row.y));
        press(dialog, "bt_ofUpdate");
        for (size_t at = 0; at < layer().records.size(); ++at)
            EXPECT_EQ(layer().records[at].lowerLeft.x, before[at] + (at < 3 ? row.moved : 0.0)) << at;
        EXPECT_EQ(layer().records[0].lowerLeft.y, 0.0);
        // The Update sets the offsets back to 0, so a second press would not move the layer once
        // more.
        EXPECT_EQ(textOf(dialog, "tf_ofsx"), "0");
        EXPECT_EQ(textOf(dialog, "tf_ofsy"), "0");
        press(dialog, "btn_Cancel");
    }
}

TEST_F(OpenFltDialogTest, APickedColourIsKeptOnlyWhenConfirmedAndReachesNoRecordBeforeUpdate)
{
    ASSERT_NO_FATAL_FAILURE(openRecords({"Bridge"}));
    layer().records[0].setColor(0x0000FF);
    TOpenFltProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    selectRows(dialog, {0});
    // Only the answer 1 takes the colour over; 0 and -1 both leave the button as it was. The
    // picked QColor(0x00, 0x80, 0xFF) becomes 0xFF8000, blue in the highest byte and red in the
    // lowest.
    const struct {
        int answer;
        int color;
    } cases[] = {{-1, 0x0000FF}, {0, 0x0000FF}, {1, 0xFF8000}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.answer);
        // The log is emptied for each case, so that exactly one question can be expected below.
        messages.messages.clear();
        messages.script({{row.answer, 0}});
        {
            ScriptedModals script([](QDialog& modal) {
                // The cast to a reference throws if another kind of dialog turns up. The colour
                // dialog is always accepted here, which leaves the decision to the question's
                // answer.
                auto& colours = dynamic_cast<QColorDialog&>(modal);
                colours.setCurrentColor(QColor(0x00, 0x80, 0xFF));
                colours.accept();
            });
            press(dialog, "bt_ofColor");
        }
        const auto asked = messages.of("question");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, "Change color of ALL polygons?");
        EXPECT_EQ(asked[0].yes, "OK");
        EXPECT_EQ(asked[0].no, "Cancel");
        EXPECT_EQ(dialog->bt_ofColor->color(), row.color);
        EXPECT_EQ(layer().records[0].color, 0x0000FF);
    }
    // The button still holds the colour confirmed in the last case, and only this press carries it
    // into the record.
    press(dialog, "bt_ofUpdate");
    EXPECT_EQ(layer().records[0].color, 0xFF8000);
}

TEST_F(OpenFltDialogTest, TheHeaderWindowShowsARecordModallyAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openRecords({"Quay"}));
    // The layer is saved before and after the window is shown, and the two files are compared byte
    // by byte; that covers everything the file format holds, not just the fields shown.
    ASSERT_TRUE(layer().OpenFltDb::save((folder() + "/before.opf").c_str()));
    const std::string before = fileBytes(folder() + "/before.opf");
    auto* header = dynamic_cast<TOpenFltHdr*>(DialogRegistry::startupFormOf("TOpenFltHdr"));
    ASSERT_NE(header, nullptr);
    // Counts the modal runs, because the checks in the callback prove nothing unless it was
    // called.
    int runs = 0;
    ScriptedModals script([&](QDialog& modal) {
        ++runs;
        ASSERT_EQ(&modal, header);
        EXPECT_TRUE(header->isModal());
        EXPECT_EQ(latin1(header->windowTitle()), "Quay");
        EXPECT_EQ(textOf(header, "Label16"), "LambertLow Lat");
        EXPECT_EQ(textOf(header, "Label1"), "Revision");
        EXPECT_EQ(latin1(header->PageControl1->tabText(0)), "Header Data");
        // Plain values appear in their short form, 0.1 as "0.1" and 0.0 as "0", while the two axes
        // always have five decimals: 6356752.3142 becomes "6356752.31420".
        const struct {
            const char* edit;
            const char* text;
        } cases[] = {{"tf_revision", "1640"},      {"tf_vertex_unit", "Feet"},
                    {"tf_project_type", "UTM"},   {"tf_southwestX", "1234.5"},
                    {"tf_southwestY", "0.1"},     {"tf_deltaZ", "3.25"},
                    {"tf_originlat", "0"},        {"tf_earthModel", "User defined ellipsoid"},
                    {"tf_UTMzone", "33"},         {"tf_earthMajor", "6378137.00000"},
                    {"tf_earthMinor", "6356752.31420"}};
        for (const auto& row : cases)
            EXPECT_EQ(textOf(header, row.edit), row.text) << row.edit;
        for (QLineEdit* edit : header->edits)
            EXPECT_TRUE(edit->isReadOnly()) << latin1(edit->objectName());
        // Counted over all children of the window, not over the edits list checked above, so a
        // field missing from that list would change what this number covers.
        EXPECT_EQ(header->findChildren<QLineEdit*>().size(), 21);
        press(header, "btn_Help");
        press(header, "bt_close");
        EXPECT_FALSE(header->isVisible());
    });
    // Returns only after the window is closed, which the script does with bt_close, so the count
    // is final on the next line.
    header->setObject(layer().records[0]);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(guiLogText().find("Help context 5973"), std::string::npos);
    ASSERT_TRUE(layer().OpenFltDb::save((folder() + "/after.opf").c_str()));
    EXPECT_EQ(fileBytes(folder() + "/after.opf"), before);
}

TEST_F(OpenFltDialogTest, ADoubleClickShowsTheHeaderOfEachSelectedRowInTurn)
{
    ASSERT_NO_FATAL_FAILURE(openRecords({"R0", "R1", "R2", "R3"}));
    TOpenFltProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    Names captions;
    // Each window is rejected as soon as its title is noted, which lets the next one open; the
    // titles thus record the order.
    ScriptedModals script([&](QDialog& modal) {
        captions.push_back(latin1(modal.windowTitle()));
        modal.reject();
    });
    selectRows(dialog, {3, 0, 2});
    QListWidget* shown = list(dialog);
    // Ctrl keeps the other rows selected during the double click; without it the selection would
    // shrink to the clicked row.
    QTest::mouseDClick(shown->viewport(), Qt::LeftButton, Qt::ControlModifier,
                       shown->visualItemRect(shown->item(2)).center());
    QApplication::processEvents();
    // The second click of the double click may toggle the row: the windows follow the selection.
    Names expected;
    // Rows 0 and 3 are expected in any case, row 2 only if it ended up selected.
    for (int row = 0; row < shown->count(); ++row)
        if (shown->item(row)->isSelected())
            expected.push_back("R" + std::to_string(row));
    EXPECT_FALSE(captions.empty());
    EXPECT_EQ(captions, expected);
    captions.clear();
    selectRows(dialog, {3, 0, 2});
    press(dialog, "bt_prop");
    // The rows were clicked in the order 3, 0, 2, but the windows come in list order.
    EXPECT_EQ(captions, (Names{"R0", "R2", "R3"}));
}

TEST_F(OpenFltDialogTest, SaveWritesTheOpfFileOrTheChosenOneAndOkUpdatesFirst)
{
    ASSERT_NO_FATAL_FAILURE(openRecords({"R0", "R1"}));
    std::vector<FileQuery> queries;
    std::string answer = folder() + "/b";
    // Stands in for the file dialog: it keeps each query for the checks and replies with the name
    // in answer, given without an extension.
    ScriptedFiles files([&](const FileQuery& query) {
        queries.push_back(query);
        return answer;
    });

    // Read from OpenFlight files: the chosen name, ".opf" added, becomes the layer's file.
    TOpenFltProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    selectRows(dialog, {0});
    type(dialog, "tf_ofSize", "5");
    // Queued before the press because the question comes up during it; 1 agrees to the overwrite.
    messages.script({{1, 0}});
    press(dialog, "btn_Save");
    EXPECT_EQ(messages.shown("question"), (Names{"|Overwrite OpenFlt Database\nwith current settings?"}));
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_TRUE(queries[0].save);
    EXPECT_EQ(queries[0].folder, folder());
    EXPECT_EQ(queries[0].filter, "Polygon File (*.opf)");
    EXPECT_EQ(layer().fileName, folder() + "/b.opf");
    EXPECT_EQ(layer().records[0].lineSize, 5);
    EXPECT_FALSE(dialog->isVisible());
    // A separate database reads the file back. The size 5 in it shows that Save ran the Update
    // before writing, since bt_ofUpdate was never pressed.
    OpenFltDb reread;
    ASSERT_EQ(reread.read(folder() + "/b.opf"), 1);
    EXPECT_EQ(reread.records[0].lineSize, 5);

    // Read from an ".opf" file: written there without a file dialog, the bytes read back equal.
    const std::string opf = folder() + "/a.opf";
    // The layer is written out, closed and opened again from that file, so that its own file name
    // now ends in ".opf"; the next Save depends on that.
    ASSERT_TRUE(layer().OpenFltDb::save(opf.c_str()));
    layer().close();
    ASSERT_EQ(layer().open("a.opf"), 1);
    queries.clear();
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    selectRows(dialog, {1});
    type(dialog, "tf_ofSize", "8");
    messages.script({{1, 0}});
    press(dialog, "btn_Save");
    EXPECT_TRUE(queries.empty());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(reread.read(opf), 1);
    EXPECT_EQ(reread.records[1].lineSize, 8);
    // Reading the file and saving it again gives the same bytes, so nothing is lost on the way
    // through the format.
    ASSERT_TRUE(reread.save((folder() + "/again.opf").c_str()));
    EXPECT_EQ(fileBytes(folder() + "/again.opf"), fileBytes(opf));

    // No writes the Update alone; a failed write is reported and the dialog stays.
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    selectRows(dialog, {1});
    type(dialog, "tf_ofSize", "9");
    // With the answer 0 the new size 9 reaches the record in memory, while the file keeps the 8 of
    // the previous Save.
    messages.script({{0, 0}});
    press(dialog, "btn_Save");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(layer().records[1].lineSize, 9);
    ASSERT_EQ(reread.read(opf), 1);
    EXPECT_EQ(reread.records[1].lineSize, 8);

    const std::string kept = fileBytes(opf);
    // Taking away the write permission makes the Save fail. This relies on a user bound by file
    // modes, as root may write to a read-only file all the same.
    ASSERT_EQ(chmod(opf.c_str(), 0444), 0);
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    messages.script({{1, 0}});
    press(dialog, "btn_Save");
    EXPECT_EQ(messages.shown("error"), (Names{"Error|Cannot save database:\n" + opf}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(fileBytes(opf), kept);

    // Ok runs the Update, then closes.
    selectRows(dialog, {0});
    type(dialog, "tf_ofSize", "2");
    press(dialog, "bt_ok");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(layer().records[0].lineSize, 2);
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    selectRows(dialog, {0});
    type(dialog, "tf_ofSize", "6");
    // Cancel drops the typed 6, and the record keeps the 2 written by Ok.
    press(dialog, "btn_Cancel");
    EXPECT_EQ(layer().records[0].lineSize, 2);
}

TEST_F(OpenFltDialogTest, ALayerClosedOrReopenedBehindTheDialogIsListedAgain)
{
    ASSERT_NO_FATAL_FAILURE(openRecords({"R0", "R1", "R2"}));
    TOpenFltProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    selectRows(dialog, {0, 2});

    layer().close();
    ASSERT_NO_FATAL_FAILURE(openRecords({"S0", "S1"}));
    // With these the new layer has 32 records, so the old rows 0 and 2 would be valid indexes into
    // it. An Update going by row number alone would hit S0 and T0.
    for (int i = 0; i < 30; ++i) {
        OpenFltLayer more;
        more.name = "T" + std::to_string(i);
        layer().add(std::move(more));
    }
    type(dialog, "tf_ofSize", "4");
    press(dialog, "bt_ofUpdate");
    EXPECT_EQ(rows(list(dialog)).front(), "S0");
    // The Update changes nothing and only lists the new records, which also drops the selection
    // and with it the settings.
    EXPECT_EQ(layer().records[0].lineSize, 1);
    for (const char* name : kSettings)
        EXPECT_FALSE(usable(dialog, name)) << name;

    // The header windows of a list that lost its records are not shown.
    selectRows(dialog, {0, 1});
    layer().close();
    ASSERT_NO_FATAL_FAILURE(openRecords({"U0"}));
    // Stays 0: the selected rows belonged to S0 and S1, which are gone, so bt_prop rebuilds the
    // list instead of showing the header of U0.
    int headers = 0;
    {
        ScriptedModals script([&](QDialog& modal) {
            ++headers;
            modal.reject();
        });
        press(dialog, "bt_prop");
    }
    EXPECT_EQ(headers, 0);
    EXPECT_EQ(rows(list(dialog)), Names{"U0"});

    layer().close();
    // With the layer closed and no record left, the press empties the list; bt_prop then has
    // nothing to show.
    press(dialog, "bt_all");
    EXPECT_EQ(list(dialog)->count(), 0);
    press(dialog, "bt_prop");
}

} // namespace
