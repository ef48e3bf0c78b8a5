// The progress window: its label, its bar and a Cancel that only marks the run; the window model
// code reaches over it.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "GuiTest.h"
#include "app/TProgressDlg.h"
#include "tests/map/WebMapFixture.h"

namespace {

TEST(TProgressDlg, StartStepCancel)
{
    EnglishTexts texts;
    TProgressDlg progress;
    progress.start(nullptr, false);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(latin1(progress.lb_label->text()), "Wait...");
    EXPECT_FALSE(progress.bt_cancel->isVisible());
    for (auto [value, shown] : {std::pair{40, 40}, {100, 0}, {150, 50}}) {
        progress.step(value);
        EXPECT_EQ(progress.Progress->value(), shown) << value;
    }
    progress.hide();

    progress.start("Processing...", true);
    EXPECT_EQ(progress.Progress->value(), 0);
    EXPECT_EQ(latin1(progress.lb_label->text()), "Processing...");
    EXPECT_EQ(latin1(progress.bt_cancel->text()), "Cancel");
    QTest::mouseClick(progress.bt_cancel, Qt::LeftButton);
    EXPECT_EQ(progress.cancelled, 1);
    EXPECT_TRUE(progress.isVisible());
    progress.setLabelNumber(12);
    EXPECT_EQ(latin1(progress.lb_label->text()), "12");
    progress.hide();
    progress.start("again", true);
    EXPECT_EQ(progress.cancelled, 0);
}

} // namespace

namespace {

// Making tiles ahead through the installed progress window: the dialog shows the count, and a
// press of Cancel while it runs stops the pass.
class TileProgressTest : public WebMapFixture {};

TEST_F(TileProgressTest, CreatingTilesShowsTheCountAndCancelStopsThePass)
{
    EnglishTexts texts;
    QWidget owner;
    auto* window = new ProgressDialogWindow(&owner);
    ASSERT_EQ(progressWindow, window);
    placeOverCachedTile();
    terrain.webMap.open();
    ASSERT_NE(tree(), nullptr);

    EXPECT_EQ(terrain.webMap.createTiles(12), 20);
    EXPECT_EQ(latin1(window->dialog->lb_label->text()), "20");
    EXPECT_EQ(window->dialog->Progress->value(), 20);
    EXPECT_TRUE(window->dialog->bt_cancel->isVisibleTo(window->dialog));
    EXPECT_FALSE(window->dialog->isVisible()) << "closed when done";

    terrain.webMap.close();
    terrain.webMap.open();
    // The press lands while the first step lets the window take its events.
    QTimer::singleShot(0, window->dialog->bt_cancel, [window] {
        QTest::mouseClick(window->dialog->bt_cancel, Qt::LeftButton);
    });
    EXPECT_EQ(terrain.webMap.createTiles(12), 4);
    delete window;
    EXPECT_EQ(progressWindow, nullptr);
}

} // namespace
