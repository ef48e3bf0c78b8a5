/*
 * Drives TExtendEdit as a user would, through key, mouse, focus and context-menu events, and
 * compares text, colours, selections, palette and dialogs with literal expectations. The editors
 * get their highlighter words, preferences and focus slot through pointers installed by
 * initExtendEdit, so the fixture installs them before a test creates an editor and clears them
 * once the test's editors are gone. A test may change the shared Preferences, or share none, and
 * then call set to see the effect. The last test does without the fixture and covers use as a
 * simple text field.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "codeedit/CodeInsight.h"
#include "codeedit/forms/CodeSearchDialog.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Preferences.h"

namespace {

// The expected colours are spelled out here rather than read from the editor, so a new highlighter
// palette has to be entered here as well.
const QColor kComment(0, 128, 0);
const QColor kString(170, 0, 0);
const QColor kKeyword(0, 0, 255);

// The engine, the preferences (or none) and the focus slot every editor of a test shares.
class TExtendEditTest : public ::testing::Test {
protected:
    EnglishTexts texts;
    TExtendEditTest()
    {
        // Two words are enough for the colour cases: one plain identifier and one that starts with
        // a character no identifier has.
        insight.keywords = {"#include", "int"};
        share(&preferences);
    }
    // The installed pointers lead to members of this fixture, so they are cleared before those
    // members die. Editors local to a test body are already destroyed by then.
    ~TExtendEditTest() override { TExtendEdit::initExtendEdit(nullptr, nullptr, nullptr); }

    // Calling this again in the middle of a test swaps the preferences for editors made
    // afterwards; null selects the fallback settings while the engine and the slot stay in place.
    void share(Preferences* shared) { TExtendEdit::initExtendEdit(&insight, shared, &focused); }

    // The colour the highlighter gave the character, none when it is uncoloured.
    static std::optional<QColor> colourAt(const TExtendEdit& editor, int line, int index)
    {
        const QTextBlock block = editor.document()->findBlockByNumber(line);
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (index >= range.start && index < range.start + range.length && range.format.hasProperty(QTextFormat::ForegroundBrush))
                return range.format.foreground().color();
        return std::nullopt;
    }

    // Collects one string per text block, so a trailing empty line shows up as an extra empty
    // entry.
    static std::vector<std::string> lines(const TExtendEdit& editor)
    {
        std::vector<std::string> shown;
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
            shown.push_back(latin1(block.text()));
        return shown;
    }

    // Types Latin-1 characters, which QTest's key names do not all cover.
    static void typeAtEnd(TExtendEdit& editor, const char* keys)
    {
        editor.moveCursor(QTextCursor::End);
        for (QChar c : fromLatin1(keys)) {
            QKeyEvent press(QEvent::KeyPress, c.unicode() < 0x80 ? c.toUpper().unicode() : 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&editor, &press);
        }
    }

    CodeInsight insight;
    Preferences preferences;
    // Compared with the address of an editor, or with null, to see who holds the focus.
    TExtendEdit* focused = nullptr;
};

// One expectation: the character at a zero-based line and index of text, and its colour, where
// nullopt means uncoloured.
struct ColourCase {
    const char* text;
    int line;
    int index;
    std::optional<QColor> colour;
};

TEST_F(TExtendEditTest, SetColoursCommentsStringsAndKeywordsLineByLine)
{
    // Indexes count characters after C++ unescaping. The text "a\"b" int has its escaped quote at
    // 3 and its closing quote at 5, so int at 7 is a keyword. In s = "a\\" int the two backslashes
    // form a pair, so the quote at 8 does close the string. A quote inside '"' opens no string,
    // and an unclosed string runs to the end of its line. Int and integer stay uncoloured, since
    // keywords match by case and as whole words.
    const ColourCase cases[] = {
        {"x//note", 0, 0, std::nullopt},
        {"x//note", 0, 1, kComment},
        {"x//note", 0, 6, kComment},
        {"/*\nint a;\nint b;\n*/ int c;", 1, 0, kComment},
        {"/*\nint a;\n\nint b;\n*/ int c;", 3, 4, kComment},
        {"/*\nint a;\nint b;\n*/ int c;", 3, 1, kComment},
        {"/*\nint a;\nint b;\n*/ int c;", 3, 3, kKeyword},
        {"/*\nint a;\nint b;\n*/ int c;", 3, 7, std::nullopt},
        {"/* a */ int", 0, 8, kKeyword},
        {"\"a\\\"b\" int", 0, 0, kString},
        {"\"a\\\"b\" int", 0, 5, kString},
        {"\"a\\\"b\" int", 0, 7, kKeyword},
        {"s = \"a\\\\\" int", 0, 8, kString},
        {"s = \"a\\\\\" int", 0, 10, kKeyword},
        {"c = '\"'; int", 0, 5, std::nullopt},
        {"c = '\"'; int", 0, 9, kKeyword},
        {"s = \"open int", 0, 10, kString},
        {"#include <a> Int int", 0, 0, kKeyword},
        {"#include <a> Int int", 0, 7, kKeyword},
        {"#include <a> Int int", 0, 13, std::nullopt},
        {"#include <a> Int int", 0, 17, kKeyword},
        {"integer", 0, 0, std::nullopt},
    };
    for (const ColourCase& c : cases) {
        // A new editor per row keeps the comment state of one text from reaching the next.
        TExtendEdit editor;
        editor.set(c.text);
        EXPECT_EQ(colourAt(editor, c.line, c.index), c.colour) << c.text << " line " << c.line << " at " << c.index;
    }
}

TEST_F(TExtendEditTest, TypedTextIsColouredButAddedTextAndEditorsWithoutColouringAreNot)
{
    TExtendEdit typed;
    typed.set("");
    QTest::keyClicks(&typed, QStringLiteral("int"));
    EXPECT_EQ(colourAt(typed, 0, 0), kKeyword);

    TExtendEdit added;
    added.set("int");
    // Text from add stays uncoloured even though the line before it, shown by set, has its colour.
    added.add("\nint");
    EXPECT_EQ(colourAt(added, 0, 0), kKeyword);
    EXPECT_EQ(colourAt(added, 1, 0), std::nullopt);

    TExtendEdit help;
    // Colouring is switched off before set, as set is the call that would colour the text.
    help.autoColoring(false);
    help.set("int // note");
    EXPECT_EQ(colourAt(help, 0, 0), std::nullopt);
    EXPECT_EQ(colourAt(help, 0, 5), std::nullopt);
}

TEST_F(TExtendEditTest, SetShowsLinesWithoutCarriageReturnsAndTrailingBlanks)
{
    TExtendEdit editor;
    // The final line end closes "b" and opens no third line, hence two entries rather than three.
    editor.set("a \t\r\nb\r\n");
    EXPECT_EQ(lines(editor), (std::vector<std::string>{"a", "b"}));
    editor.set(nullptr);
    EXPECT_TRUE(editor.toPlainText().isEmpty());
}

// Untouched code comes back byte for byte, carriage returns included. After an edit it is rebuilt
// from the shown lines: "\r\n" becomes "\n", a final line end that is not shown is put back, and
// characters are written in the encoding the text was read in. Pure ASCII text gives no hint of an
// encoding, and an \xE9 typed into it comes out as that single byte.
TEST_F(TExtendEditTest, CodeCrossesByteExactlyAndEditsKeepTheEncodingShown)
{
    struct {
        const char* stored;
        const char* typed;
        const char* edited;
    } cases[] = {
        {"x = \xE9;\r\n", "1", "x = \xE9;1\n"},           // CP-1252
        {"x = \xC3\xA9;\r\n", "1", "x = \xC3\xA9;1\n"},   // UTF-8
        {"int a;", "\xE9", "int a;\xE9"},
        // The block's final line end stays when its last line is edited.
        {"y = \xE9; // end\n", "x", "y = \xE9; // endx\n"},
    };
    for (const auto& c : cases) {
        TExtendEdit editor;
        editor.set(c.stored);
        EXPECT_EQ(editor.code().toStdString(), c.stored);
        // The rows with an equals sign hold their accented character at index 4. Whether stored as
        // one byte or as two, it must be shown as the single character U+00E9.
        if (std::string(c.stored).find('=') != std::string::npos) {
            EXPECT_EQ(editor.toPlainText().mid(4, 1), QString(QChar(0xE9))) << c.stored;
        }
        typeAtEnd(editor, c.typed);
        EXPECT_EQ(editor.code().toStdString(), c.edited) << c.stored;
    }
}

TEST_F(TExtendEditTest, TabIndentsWithThePreferencesOrTheFallbackWidth)
{
    // The cast gives both pairs the same type, pair of Preferences* and int, which the braced list
    // needs for its element type to be deduced; a bare nullptr would make the second pair a
    // different type.
    for (auto [shared, width] : {std::pair{&preferences, 8}, std::pair{static_cast<Preferences*>(nullptr), 10}}) {
        share(shared);
        TExtendEdit editor;
        editor.set("");
        QTest::keyClick(&editor, Qt::Key_Tab);
        EXPECT_EQ(editor.toPlainText(), QString(width, u' '));
    }
}

TEST_F(TExtendEditTest, EnterIndentsAsTheLineAbove)
{
    // The new line is indented with spaces even when the line above begins with a tab. That row,
    // which also ends in an opening brace, expects 10; two leading blanks give 2, and a line
    // without indentation gives an empty string.
    for (auto [above, spaces] : {std::pair{"\tif (x) {", 10}, std::pair{"  y;", 2}, std::pair{"z", 0}}) {
        TExtendEdit editor;
        editor.set(above);
        editor.moveCursor(QTextCursor::End);
        QTest::keyClick(&editor, Qt::Key_Return);
        EXPECT_EQ(lines(editor).back(), std::string(spaces, ' ')) << above;
    }
}

TEST_F(TExtendEditTest, EveryKeyButF5IsCountedAndF5ColoursAgain)
{
    TExtendEdit editor;
    editor.set("");
    QTest::keyClicks(&editor, QStringLiteral("ab"));
    EXPECT_EQ(editor.keyCount, 2);
    // Added text is left uncoloured, which is what makes the effect of F5 on the same characters
    // visible below.
    editor.add(" int");
    EXPECT_EQ(colourAt(editor, 0, 3), std::nullopt);
    QTextCursor caret = editor.textCursor();
    caret.setPosition(1);
    // A selection from 1 to 3 is set up so that both its ends can be checked: F5 must keep anchor
    // and position while it colours the whole text again.
    caret.setPosition(3, QTextCursor::KeepAnchor);
    editor.setTextCursor(caret);
    QTest::keyClick(&editor, Qt::Key_F5);
    EXPECT_EQ(editor.keyCount, 2);
    EXPECT_EQ(colourAt(editor, 0, 3), kKeyword);
    EXPECT_EQ(editor.textCursor().anchor(), 1);
    EXPECT_EQ(editor.textCursor().position(), 3);
}

TEST_F(TExtendEditTest, AClosingBracketMarksItsOpeningOneUntilTheNextKey)
{
    TExtendEdit editor;
    editor.set("f(a");
    typeAtEnd(editor, ")");
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(editor.extraSelections().size(), 1);
    const QTextEdit::ExtraSelection mark = editor.extraSelections().front();
    // In "f(a)" the opening bracket is character 1, so the mark spans 1 to 2. It is an extra
    // selection, which leaves the document text and the user's own selection alone.
    EXPECT_EQ(mark.cursor.selectionStart(), 1);
    EXPECT_EQ(mark.cursor.selectionEnd(), 2);
    EXPECT_EQ(mark.format.foreground().color(), QColor(255, 0, 255));
    EXPECT_EQ(mark.format.fontWeight(), QFont::Bold);
    EXPECT_EQ(latin1(editor.toPlainText()), "f(a)");

    QTest::keyClick(&editor, Qt::Key_X);
    EXPECT_TRUE(editor.extraSelections().isEmpty());

    // Three closings: "f()" gives no mark, as the brackets are adjacent; the bracket typed after
    // "g(b) + h" has no partner, since the inner pair is already matched; the brace skips the
    // balanced (y) and marks the brace at the start.
    for (const char* text : {"f(", "g(b) + h", "{ x(y) "}) {
        TExtendEdit none;
        none.set(text);
        typeAtEnd(none, text[0] == '{' ? "}" : ")");
        EXPECT_EQ(none.extraSelections().size(), text[0] == '{' ? 1 : 0) << text;
    }
}

TEST_F(TExtendEditTest, FindSearchesOnFromTheSelectionCaseSensitiveAndStopsAtTheLast)
{
    TExtendEdit editor;
    editor.set("ab AB ab ab");
    QTest::keyClick(&editor, Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(editor.findDialog(), nullptr);
    EXPECT_TRUE(editor.findDialog()->isVisible());
    EXPECT_EQ(latin1(editor.findDialog()->windowTitle()), "Find");
    EXPECT_EQ(latin1(editor.findDialog()->bt_findNext->text()), "Find Next");
    EXPECT_EQ(latin1(editor.toPlainText()), "ab AB ab ab");

    editor.findDialog()->tf_find->setText(QStringLiteral("ab"));
    std::vector<int> starts;
    // "ab" stands at 0, 6 and 9, with "AB" at 3 skipped for its case. Each press goes on from the
    // current selection; the fourth finds nothing more, does not wrap round, and leaves the
    // selection at 9.
    for (int press = 0; press < 4; ++press) {
        QTest::mouseClick(editor.findDialog()->bt_findNext, Qt::LeftButton);
        starts.push_back(editor.textCursor().selectionStart());
    }
    EXPECT_EQ(starts, (std::vector<int>{0, 6, 9, 9}));
    EXPECT_FALSE(editor.findNext(QStringLiteral("Ab")));
    editor.findDialog()->close();
}

TEST_F(TExtendEditTest, ReplaceChangesTheFirstOccurrenceOfTheWholeTextEachPress)
{
    TExtendEdit editor;
    editor.set("one two one");
    // With the caret at the end, a search onward from it would find nothing, so the first press
    // shows that Replace looks from the start of the text.
    editor.moveCursor(QTextCursor::End);
    QTest::keyClick(&editor, Qt::Key_H, Qt::ControlModifier);
    CodeSearchDialog* replace = editor.replaceDialog();
    ASSERT_NE(replace, nullptr);
    replace->tf_find->setText(QStringLiteral("one"));
    replace->tf_replace->setText(QStringLiteral("1"));
    QTest::mouseClick(replace->bt_replace, Qt::LeftButton);
    EXPECT_EQ(latin1(editor.toPlainText()), "1 two one");
    QTest::mouseClick(replace->bt_replaceAll, Qt::LeftButton);
    EXPECT_EQ(latin1(editor.toPlainText()), "1 two 1");
    // No "one" is left, so another press must leave the text as it is.
    QTest::mouseClick(replace->bt_replace, Qt::LeftButton);
    EXPECT_EQ(latin1(editor.toPlainText()), "1 two 1");
    replace->close();
}

TEST_F(TExtendEditTest, TheContextMenuFollowsTheSelection)
{
    TExtendEdit editor;
    editor.set("text");
    // Sends the event to the viewport, where a scroll area receives its mouse and menu events, and
    // lists the menu as caption, action number and state. The menu opens without blocking, so it
    // can be read and closed right after sendEvent returns.
    auto menuOf = [&editor] {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), editor.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(editor.viewport(), &click);
        std::vector<std::string> entries;
        for (QAction* action : editor.popupMenu()->actions())
            entries.push_back(action->isSeparator() ? "-"
                                                    : latin1(action->text()) + " " + std::to_string(action->data().toInt()) +
                                                          (action->isEnabled() ? " on" : " off"));
        editor.popupMenu()->close();
        return entries;
    };
    EXPECT_EQ(menuOf(), (std::vector<std::string>{"Undo 6 off", "-", "Copy 1 off", "Paste 2 on", "Cut 3 off", "-",
                                                   "Select All 4 on", "Clear 5 off", "-", "Find... 7 on",
                                                   "Replace... 8 on"}));
    editor.selectAll();
    EXPECT_EQ(menuOf(), (std::vector<std::string>{"Undo 6 off", "-", "Copy 1 on", "Paste 2 on", "Cut 3 on", "-",
                                                   "Select All 4 off", "Clear 5 on", "-", "Find... 7 off",
                                                   "Replace... 8 off"}));
    // Index 7 counts the separators too: Undo, separator, Copy, Paste, Cut, separator, Select All,
    // Clear. Everything is still selected, so Clear empties the editor.
    editor.popupMenu()->actions()[7]->trigger();
    EXPECT_TRUE(editor.toPlainText().isEmpty());

    TExtendEdit output;
    // A read-only editor still takes text from set, but refuses Tab and the replace shortcut. With
    // everything selected, Copy is the one entry left enabled.
    output.setReadOnly(true);
    output.set("line");
    QTest::keyClick(&output, Qt::Key_Tab);
    QTest::keyClick(&output, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(output.replaceDialog(), nullptr);
    EXPECT_EQ(latin1(output.toPlainText()), "line");
    output.selectAll();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), output.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(output.viewport(), &click);
    std::vector<std::string> enabled;
    for (QAction* action : output.popupMenu()->actions())
        if (!action->isSeparator() && action->isEnabled())
            enabled.push_back(latin1(action->text()));
    output.popupMenu()->close();
    EXPECT_EQ(enabled, (std::vector<std::string>{"Copy"}));
}

TEST_F(TExtendEditTest, SettingsComeFromThePreferencesOrTheFallbacks)
{
    TExtendEdit preferred;
    preferred.set("x");
    EXPECT_EQ(preferred.font().pointSize(), 7);
    EXPECT_EQ(preferred.tabWidth, 8);
    EXPECT_TRUE(preferred.font().fixedPitch());

    preferences.fontSize = 20;
    preferences.codeIndent = 0;
    preferences.textColor = 0x0000FF;
    // Changed preferences take effect when set runs again, so an existing editor picks them up. A
    // fontSize of 20 shows as 10 points, and a codeIndent of 0 turns automatic indentation off.
    preferred.set("x");
    EXPECT_EQ(preferred.font().pointSize(), 10);
    EXPECT_FALSE(preferred.autoIndent);
    // Colour numbers hold red in the lowest byte, so 0x0000FF is red, and 0x000080 below becomes
    // QColor(128, 0, 0).
    EXPECT_EQ(preferred.palette().color(QPalette::Text), QColor(255, 0, 0));

    share(nullptr);
    TExtendEdit fallback;
    // The first argument is the text colour, the second the background.
    fallback.setDefColor(0x00FF00, 0x000080);
    fallback.set("x");
    EXPECT_EQ(fallback.font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(fallback.font().pointSize(), 7);
    EXPECT_TRUE(fallback.autoIndent);
    EXPECT_EQ(fallback.tabWidth, 10);
    EXPECT_EQ(fallback.palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(fallback.palette().color(QPalette::Base), QColor(128, 0, 0));
}

TEST_F(TExtendEditTest, TheMaximumLengthCapsTypingAndPastingButNeverSet)
{
    // A preference above 0 wins over the environment variable, as in the row with 5000 and 3000.
    // Otherwise a positive number from the variable counts; an unset, non-numeric, negative or
    // zero one gives 0.
    struct {
        const char* environment;
        int preference;
        int limit;
    } cases[] = {{"5000", 0, 5000}, {"5000", 3000, 3000}, {nullptr, 3000, 3000}, {"abc", 0, 0},
                 {"-5", 0, 0},     {"0", 0, 0},          {nullptr, 0, 0}};
    for (const auto& c : cases) {
        EnvironmentValue length("CODE_MLENGTH", c.environment);
        preferences.editorMaxLength = c.preference;
        TExtendEdit editor;
        EXPECT_EQ(editor.maxLength(), c.limit) << (c.environment ? c.environment : "unset") << " " << c.preference;
    }

    EnvironmentValue length("CODE_MLENGTH", "5000");
    preferences.editorMaxLength = 0;
    TExtendEdit editor;
    const std::string almost(4998, 'a');
    editor.set(almost.c_str());
    // Two characters of room are left, so of "bcdef" just "bc" gets in: 4998 + 2 = 5000. The Tab
    // and the paste that follow then find no room at all.
    typeAtEnd(editor, "bcdef");
    EXPECT_EQ(editor.toPlainText().size(), 5000);
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(editor.toPlainText().size(), 5000);
    editor.selectAll();
    editor.copy();
    editor.moveCursor(QTextCursor::End);
    editor.paste();
    EXPECT_EQ(editor.toPlainText().size(), 5000);

    const std::string longer(6000, 'z');
    // Stored code longer than the limit must not be cut when shown, as it would be lost on the way
    // back through code().
    editor.set(longer.c_str());
    EXPECT_EQ(editor.code().size(), 6000);
}

TEST_F(TExtendEditTest, TheFocusedEditorFillsTheSlot)
{
    auto editor = std::make_unique<TExtendEdit>();
    // The focus events are sent directly, so the test does not depend on a window manager giving
    // the editor real focus.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(editor.get(), &in);
    EXPECT_EQ(focused, editor.get());
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(editor.get(), &out);
    EXPECT_EQ(focused, nullptr);

    QApplication::sendEvent(editor.get(), &in);
    // Destroying the focused editor must empty the slot as well, or it would keep a dangling
    // pointer.
    editor.reset();
    EXPECT_EQ(focused, nullptr);
}

TEST(TExtendEditField, ATextFieldForLatin1TextsWithColourAndFontSize)
{
    TExtendEdit editor;
    editor.set("set MY_DIR=/tmp\n\xE9t\xE9");
    EXPECT_EQ(latin1(editor.toPlainText()), "set MY_DIR=/tmp\n\xE9t\xE9");
    editor.set(nullptr);
    EXPECT_TRUE(editor.toPlainText().isEmpty());

    editor.setColor(0xF0CAA6);
    EXPECT_EQ(editor.palette().color(QPalette::Base), QColor(0xA6, 0xCA, 0xF0));
    editor.setFontSize(7);
    EXPECT_EQ(editor.font().pointSize(), 7);
    // A size of 0 is ignored and the previous 7 points stay.
    editor.setFontSize(0);
    EXPECT_EQ(editor.font().pointSize(), 7);
}

} // namespace
