/*
 * Drives the warning pane both through the WarnBox functions and directly through its widgets,
 * then compares the text and document it ends up with. BRINDLEX_DIR points at a temporary folder,
 * so the gui_out.txt and sim_out.txt that a test writes there are the logs the pane loads. WarnBox
 * remembers the registered pane and the chosen mode between calls, so each test registers a fresh
 * pane first and unregisters it at the end.
 */
#include "launch/forms/TWarnBox.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestFiles.h"
#include "core/GuiLog.h"
#include "core/Str.h"

namespace {

class TWarnBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members are built before SetUp runs, so BRINDLEX_DIR already names the temporary
        // folder when the strings are freed and the pane is registered.
        freeGlobalStrings();
        WarnBox::init(&pane);
    }
    void TearDown() override
    {
        // The pane is destroyed soon after this, so its registration is dropped first; otherwise
        // WarnBox would keep the address of a dead widget.
        WarnBox::init(nullptr);
        freeGlobalStrings();
    }
    std::string text() const { return pane.text(); }

    TempDir install;
    // Reads the path of install, so it has to be declared after it.
    EnvironmentValue folder{"BRINDLEX_DIR", install.path().c_str()};
    TWarnBox pane;
};

TEST_F(TWarnBoxTest, ShowOpensAHiddenPaneOnItsGuiTabAndReloadsAShownOne)
{
    writeBytes(install.file("gui_out.txt"), "first\n");
    // The pane and the log hold different texts, which tells the two outcomes apart: "kept" means
    // show left the text alone, "first" means it read the file.
    pane.setText("kept");
    WarnBox::show();
    EXPECT_EQ(pane.tf_warnBox->height(), 60);
    EXPECT_FALSE(pane.ts_warnBox->isHidden());
    EXPECT_EQ(pane.ts_warnBox->tabText(pane.ts_warnBox->currentIndex()), QStringLiteral(" GUI "));
    EXPECT_EQ(text(), "kept");

    WarnBox::show();
    EXPECT_EQ(text(), "first\n");
}

TEST_F(TWarnBoxTest, ReloadShowsLongLinesWholeAndSkipsEmptyOnes)
{
    // Lines longer than any buffer, one whose end falls just past a 1,024-byte buffer's, and a
    // line holding NUL bytes, which show without them.
    const struct {
        // The last row's explicit length of 9 takes in its eight characters and the literal's
        // closing NUL, so that log ends in an unfinished line of one NUL, which shows nothing. In
        // the third row, 2046 is 2 x 1023, so the line fills two such buffers exactly and its end
        // comes after them.
        std::string log;
        std::string shown;
    } rows[] = {
        {"\n" + std::string(3000, 'L') + "\n\r\n\nshort\n", std::string(3000, 'L') + "\nshort\n"},
        {std::string(1023, 'L') + "\nshort\n", std::string(1023, 'L') + "\nshort\n"},
        {std::string(2046, 'L') + "\n\nshort", std::string(2046, 'L') + "\nshort"},
        {std::string("a\0b\n\0\nc\n", 9), "ab\nc\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.log.size());
        writeBytes(install.file("gui_out.txt"), row.log);
        // From the second row on the mode is already the GUI log's, and setting it again still has
        // to read the new file.
        WarnBox::setMode(WarnBox::kGuiLog);
        EXPECT_EQ(text(), row.shown);
    }
}

// Whatever the pane showed, a new text leaves the document that text set alone makes, and an
// added line leaves the one of both texts set at once.
TEST_F(TWarnBoxTest, ASetTextLeavesTheDocumentOfThatTextAlone)
{
    // Byte 0xA0 is the no-break space in Latin-1, the encoding the expected text is decoded with.
    const std::string nbsp = "\xa0";
    const struct {
        const char* name;
        std::string shown;
        std::string wanted;
    } rows[] = {
        {"grown", "head\nfirst\n", "head\nfirst\nsecond\n"},
        {"cut", "head\nfirst\n\nDone!\n", "head\n"},
        {"cut inside a line", "head line\n", "head"},
        {"other", "old\n", "new\n"},
        {"same", "same\n", "same\n"},
        {"from empty", "", "a\nb"},
        {"to empty", "a\nb\n", ""},
        {"carriage returns", "a\r\n", "a\r\nb\r\n"},
        {"no-break spaces", "a b\n", "a" + nbsp + "b\nc\n"},
        {"no-break spaces kept", "a" + nbsp + "b\n", "a" + nbsp + "b\nc\n"},
        {"spaces over no-break spaces", "a" + nbsp + "b\n", "a b\nc\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The first call only makes the starting state; the second is the change under test.
        pane.setText(row.shown);
        pane.setText(row.wanted);
        QPlainTextEdit alone;
        alone.setPlainText(QString::fromLatin1(row.wanted.c_str()));
        // The raw text is compared because toPlainText turns no-break spaces into plain ones,
        // which would hide what the last three rows look for.
        EXPECT_EQ(pane.tf_warnBox->document()->toRawText(), alone.document()->toRawText());
        EXPECT_EQ(pane.tf_warnBox->document()->blockCount(), alone.document()->blockCount());
        pane.appendText("\nmore\n");
        alone.setPlainText(QString::fromLatin1((row.wanted + "\nmore\n").c_str()));
        EXPECT_EQ(pane.tf_warnBox->document()->toRawText(), alone.document()->toRawText());
    }
}

TEST_F(TWarnBoxTest, AddGivesTheSameLineWithOrWithoutItsEnd)
{
    guiLog = std::tmpfile();
    for (const char* message : {"x", "x\n"}) {
        // Both rounds expect the same text, which holds only because registering the pane again
        // starts it empty.
        WarnBox::init(&pane);
        WarnBox::add(message);
        EXPECT_EQ(text(), "\nx\n") << message;
    }
    EXPECT_EQ(streamBytes(guiLog), "");
    std::fclose(guiLog);
    // Cleared once the stream is closed, so that nothing later writes through a dead pointer.
    guiLog = nullptr;
}

TEST_F(TWarnBoxTest, TheTabsPickTheLogAndCloseHidesThePane)
{
    writeBytes(install.file("gui_out.txt"), "gui line\n");
    writeBytes(install.file("sim_out.txt"), "sim line\n");
    WarnBox::show();
    pane.ts_warnBox->setCurrentIndex(1);
    EXPECT_EQ(WarnBox::mode(), WarnBox::kSimLog);
    EXPECT_EQ(text(), "sim line\n");
    pane.ts_warnBox->setCurrentIndex(0);
    EXPECT_EQ(text(), "gui line\n");

    pane.ts_warnBox->setCurrentIndex(2);
    EXPECT_EQ(WarnBox::mode(), WarnBox::kHidden);
    EXPECT_TRUE(pane.ts_warnBox->isHidden());
    EXPECT_EQ(pane.tf_warnBox->height(), 0);
    // Closing from the GUI tab leaves the simulation log's text in the hidden pane, not the GUI
    // line shown just before.
    EXPECT_EQ(text(), "sim line\n");
}

TEST_F(TWarnBoxTest, APaneShownBeforeItExistsIsShownOnceItDoes)
{
    {
        // Replaces the fixture's pane and then dies, so add and show below run with no pane at
        // all. The request to show is remembered until init brings a pane; the added line is not.
        TWarnBox other;
        WarnBox::init(&other);
    }
    WarnBox::add("x");
    WarnBox::show();
    EXPECT_TRUE(pane.ts_warnBox->isHidden());
    WarnBox::init(&pane);
    EXPECT_FALSE(pane.ts_warnBox->isHidden());
    EXPECT_EQ(pane.tf_warnBox->height(), 60);
    WarnBox::init(nullptr);
    WarnBox::init(&pane);
    EXPECT_EQ(text(), "");
}

} // namespace
