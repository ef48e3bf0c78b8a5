#include "launch/forms/TWarnBox.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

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
        freeGlobalStrings();
        WarnBox::init(&pane);
    }
    void TearDown() override
    {
        WarnBox::init(nullptr);
        freeGlobalStrings();
    }
    std::string text() const { return pane.text(); }

    TempDir install;
    EnvironmentValue folder{"BRINDLEX_DIR", install.path().c_str()};
    TWarnBox pane;
};

TEST_F(TWarnBoxTest, ShowOpensAHiddenPaneOnItsGuiTabAndReloadsAShownOne)
{
    writeBytes(install.file("gui_out.txt"), "first\n");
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
    const std::string line(3000, 'L');
    writeBytes(install.file("gui_out.txt"), "\n" + line + "\n\r\n\nshort\n");
    WarnBox::setMode(WarnBox::kGuiLog);
    EXPECT_EQ(text(), line + "\nshort\n");
}

TEST_F(TWarnBoxTest, AddGivesTheSameLineWithOrWithoutItsEnd)
{
    guiLog = std::tmpfile();
    for (const char* message : {"x", "x\n"}) {
        WarnBox::init(&pane);
        WarnBox::add(message);
        EXPECT_EQ(text(), "\nx\n") << message;
    }
    EXPECT_EQ(streamBytes(guiLog), "");
    std::fclose(guiLog);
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
    EXPECT_EQ(text(), "sim line\n");
}

TEST_F(TWarnBoxTest, APaneShownBeforeItExistsIsShownOnceItDoes)
{
    {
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
