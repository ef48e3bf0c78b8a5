// The hint dialog and its list of hints the user switched off.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "GuiTest.h"
#include "TestFiles.h"
#include "app/THintDlg.h"
#include "core/Str.h"

namespace {

class THintDlgTest : public ::testing::Test {
protected:
    // The installation folder is read afresh.
    THintDlgTest() { freeGlobalStrings(); }
    ~THintDlgTest() override { freeGlobalStrings(); }
    std::string list() const { return fileBytes(install.file("hint.lst")); }

    EnglishTexts texts;
    TempDir install;
    EnvironmentValue installDir{"BRINDLEX_DIR", install.path().c_str()};
    THintDlg dialog;
};

TEST_F(THintDlgTest, AListedHintIsNotShown)
{
    writeBytes(install.file("hint.lst"), "1000\n1006\n");
    EXPECT_EQ(dialog.showHint("Hint", "Plan View only", 1006), 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.showHint("Code", "Generate first", 1001), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.hintId, 1001);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Code"));
    EXPECT_EQ(latin1(dialog.wn_text->text()), "Generate first");
    EXPECT_EQ(dialog.showHint("", "Again", 1002), 1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Code")) << "no title keeps the caption";
}

TEST_F(THintDlgTest, DoNotDisplayAgainAppendsTheIdEachTime)
{
    EXPECT_EQ(latin1(dialog.cb_forgetMe->text()), "Do Not Display Again!");
    ASSERT_EQ(dialog.showHint("Hint", "Once", 1005), 1);
    dialog.cb_forgetMe->setChecked(true);
    QTest::mouseClick(dialog.btn_Ok, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.showHint("Hint", "Once", 1005), 0);
    // The same hint ticked off a second time, as from a window shown before the first OK.
    dialog.show();
    QTest::mouseClick(dialog.btn_Ok, Qt::LeftButton);
    EXPECT_EQ(list(), "1005\n1005\n");
    EXPECT_TRUE(THintDlg::isSuppressed(1005));
    EXPECT_TRUE(dialog.cb_forgetMe->isChecked()) << "the box is not cleared between hints";
    THintDlg::resetHints();
    EXPECT_FALSE(THintDlg::isSuppressed(1005));
}

// A list whose last line has no line end, as an editor leaves it: the id goes on a line of its
// own, and the last id stays listed.
TEST_F(THintDlgTest, AnIdIsAppendedOnALineOfItsOwn)
{
    for (const char* text : {"1004", "1004\n", "abc"}) {
        writeBytes(install.file("hint.lst"), text);
        THintDlg::suppress(1005);
        EXPECT_EQ(list(), std::string(text).ends_with('\n') ? std::string(text) + "1005\n" : std::string(text) + "\n1005\n");
        EXPECT_TRUE(THintDlg::isSuppressed(1005)) << text;
        EXPECT_EQ(THintDlg::isSuppressed(1004), text[0] == '1') << text;
    }
}

TEST_F(THintDlgTest, TheListIsReadToItsEndWhateverItsLinesHold)
{
    const struct {
        std::string text;
        bool listed;
    } rows[] = {
        {"", false},
        {"1004", true},
        {"abc\n1004\n", true},
        {"-\n--x\n1004\n", true},
        {"12 1004x\n", true},
        {"10040\n", false},
        {std::string(100000, '9') + "\n1004\n", true},
        {std::string("\0\0\n1004\n", 8), true},
    };
    EXPECT_FALSE(THintDlg::isSuppressed(1004)) << "no list";
    for (const auto& row : rows) {
        writeBytes(install.file("hint.lst"), row.text);
        EXPECT_EQ(THintDlg::isSuppressed(1004), row.listed) << row.text.substr(0, 20);
    }
}

} // namespace
