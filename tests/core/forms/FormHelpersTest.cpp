/*
 * Tests helpers for building dialogs and moving their values: Latin-1 conversion and checks, combo
 * boxes with stored values, rows with captions from a text table, and a field that browses for a
 * file. The controls are built in code and looked up by object name, the key that also selects
 * their captions. Messages and log lines are captured, so a test can compare what was reported and
 * how often.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <functional>
#include <vector>

#include "GuiTest.h"
#include "core/MessageRecorder.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"

namespace {

TEST(Latin1Test, FieldsTakeLatin1BytesCutToTheirCapacity)
{
    struct Case {
        QString text;
        bool latin1;
        std::string stored;  // in a field of 6 bytes
    };
    // A field of 6 bytes holds 5 characters and the closing zero, so "toolong" is stored as
    // "toolo".
    const std::vector<Case> cases = {
        {QStringLiteral("abc"), true, "abc"},
        {QString(QChar(0xE9)) + QStringLiteral("t") + QChar(0xE9), true, "\xE9t\xE9"},
        {QStringLiteral("toolong"), true, "toolo"},
        {QStringLiteral("\u20AC5"), false, ""},
        {QString(), true, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(latin1(test.text));
        EXPECT_EQ(isLatin1(test.text), test.latin1);
        // A text that Latin-1 cannot hold is only classified; the copy is tried just for the
        // others.
        if (!test.latin1)
            continue;
        // Filled beforehand, so the empty text passes only if the copy really writes its closing
        // zero.
        char field[6] = "xxxxx";
        copyLatin1(test.text, field);
        EXPECT_EQ(std::string(field), test.stored);
        EXPECT_EQ(fromLatin1(field), test.text.left(5));
    }
}

TEST(Latin1Test, AFormWithATextOutsideLatin1IsRefusedNamingTheField)
{
    // Each case types the euro sign into one kind of control, so every kind handled here is
    // refused on its own and named in the message.
    struct Case {
        const char* field;
        std::function<void(QDialog&)> type;
    };
    const QString euro = QStringLiteral("Tank \u20AC");
    const std::vector<Case> cases = {
        {"tf_name", [&](QDialog& form) { control<QLineEdit>(&form, "tf_name")->setText(euro); }},
        {"HelpDef", [&](QDialog& form) { control<QPlainTextEdit>(&form, "HelpDef")->setPlainText(euro); }},
        {"cb_kind", [&](QDialog& form) { control<QComboBox>(&form, "cb_kind")->setEditText(euro); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.field);
        QDialog form;
        FormRows rows(&form, "Test");
        // The accent lies inside Latin-1, so the first check has to accept the form.
        rows.named(new QLineEdit(&form), "tf_name")->setText(QStringLiteral("caf\u00E9"));
        rows.named(new QPlainTextEdit(&form), "HelpDef");
        // Only an editable combo box has a line edit, and without one setEditText() would have no
        // effect.
        rows.named(new QComboBox(&form), "cb_kind")->setEditable(true);
        MessageRecorder recorder;
        EXPECT_TRUE(acceptLatin1Texts(&form));

        test.type(form);
        EXPECT_FALSE(acceptLatin1Texts(&form));
        // The recorder has seen both checks, so a single message also shows that the accepted form
        // raised none.
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].kind, "error");
        EXPECT_EQ(recorder.messages[0].text, std::string("The text of ") + test.field +
                                                 " holds characters outside Latin-1!\n"
                                                 "The database cannot store them.");
    }
}

// A field marked as raw bytes is left out of the check. The text stays the same between the two
// calls, and the one message recorded belongs to the first.
TEST(Latin1Test, AFieldOfRawBytesIsNotChecked)
{
    QDialog form;
    auto code = new QPlainTextEdit(&form);
    code->setPlainText(QStringLiteral("const char* s = \"\u20AC\";"));
    MessageRecorder recorder;
    EXPECT_FALSE(acceptLatin1Texts(&form));
    markRawBytes(code);
    EXPECT_TRUE(acceptLatin1Texts(&form));
    EXPECT_EQ(recorder.messages.size(), 1u);
}

TEST(ComboItemsTest, ItemsCarryTheirStoredValues)
{
    QComboBox combo;
    addItems(&combo, {{"Single Catalog", 1}, {"Multiple Catalogs", 0}});
    struct Case {
        int stored;
        int shownIndex;
        int readBack;  // with 7 as the value kept when nothing is shown
    };
    // The stored value is not the index: 1 is shown at index 0. The unknown value 5 comes last,
    // when an item is already shown, so selectValue() has to clear the selection, and comboValue()
    // then returns its fallback 7.
    for (const Case& test : std::vector<Case>{{1, 0, 1}, {0, 1, 0}, {5, -1, 7}}) {
        SCOPED_TRACE(test.stored);
        selectValue(&combo, test.stored);
        EXPECT_EQ(combo.currentIndex(), test.shownIndex);
        EXPECT_EQ(comboValue(&combo, 7), test.readBack);
    }
    EXPECT_EQ(latin1(combo.itemText(1)), "Multiple Catalogs");
}

class FormRowsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so captions are never compared
    // without the text table.
    void SetUp() override { ASSERT_TRUE(loadEnglishTexts()); }
};

TEST_F(FormRowsTest, CaptionsAndHintsComeFromTheFormsSectionAndAMissShowsTheKey)
{
    // Has to exist before the rows are built, since the missing caption is logged while that
    // happens.
    TemporaryGuiLog log;
    QDialog form;
    FormRows rows(&form, "DbProp");
    auto tabs = new QTabWidget(&form);
    QWidget* page = rows.page(tabs, "TabSheet7");
    auto grid = new QGridLayout(page);
    // One call places the label, the field and the trailing unit label in the grid, names the
    // field and makes it the buddy of its label. The hint is then found by the field's name.
    auto guiFreq = rows.hinted(rows.row(grid, "Label18", new QLineEdit, "tf_guiFreq", "Label17"));
    auto monitor = rows.hinted(rows.captioned(new QCheckBox(page), "cb_Monitor"));
    auto group = rows.group("GroupBox6", page);
    auto unknown = rows.captioned(new QLabel(page), "lb_notInTheTable");

    EXPECT_EQ(latin1(form.objectName()), "DbProp");
    EXPECT_EQ(latin1(form.windowTitle()), "Database Properties");
    EXPECT_EQ(latin1(tabs->tabText(0)), "Map");
    EXPECT_EQ(latin1(page->objectName()), "TabSheet7");
    EXPECT_EQ(latin1(guiFreq->objectName()), "tf_guiFreq");
    EXPECT_EQ(latin1(guiFreq->toolTip()), "Gui (map) refresh rate (1hz-10hz)");
    // For an input field the caption belongs to the label; the field itself must stay empty.
    EXPECT_TRUE(guiFreq->text().isEmpty());
    EXPECT_EQ(latin1(control<QLabel>(&form, "Label18")->text()), "Base Cycle");
    EXPECT_EQ(control<QLabel>(&form, "Label18")->buddy(), guiFreq);
    EXPECT_EQ(latin1(control<QLabel>(&form, "Label17")->text()), "Hz");
    EXPECT_EQ(latin1(monitor->text()), "Enable Tracing");
    EXPECT_EQ(latin1(monitor->toolTip()), "Allow monitoring execution in real-time");
    EXPECT_EQ(latin1(group->title()), "Terrain Map");
    EXPECT_EQ(latin1(unknown->text()), "lb_notInTheTable");
    // Comparing the whole log proves that the unknown label was the only miss.
    EXPECT_EQ(log.text(), "Translator: Cannot find Label lb_notInTheTable in DbProp\n");
}

TEST(FileEditTest, TheFolderSetBeforeTheDialogIsUsedOnce)
{
    FileEdit edit(FileEdit::File);
    edit.setText(QStringLiteral("/tmp/gcc"));
    int asked = 0;
    QObject::connect(&edit, &FileEdit::beforeDialog, [&] {
        // Only the first request sets a folder. The second dialog must fall back to the folder of
        // the text "/tmp/gcc", which is /tmp.
        if (++asked == 1)
            edit.setDialogFolder(QStringLiteral("/usr/bin"));
    });
    std::vector<std::string> folders;
    // Has to be set up before each browse(), which brings up the dialog that this handler inspects
    // and rejects.
    auto closeDialog = [&] {
        onceShown([&] {
            auto dialog = shownWindow<QFileDialog>();
            ASSERT_NE(dialog, nullptr);
            folders.push_back(latin1(dialog->directory().absolutePath()));
            dialog->reject();
        });
    };
    closeDialog();
    edit.browse();
    closeDialog();
    edit.browse();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(folders, (std::vector<std::string>{"/usr/bin", "/tmp"}));
    // A rejected dialog leaves the text unchanged.
    EXPECT_EQ(latin1(edit.text()), "/tmp/gcc");
}

} // namespace
