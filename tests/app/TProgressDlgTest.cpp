// The progress window: its label, its bar and a Cancel that only marks the run.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "GuiTest.h"
#include "app/TProgressDlg.h"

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
