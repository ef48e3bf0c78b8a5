// The map tools on the real main window's map pane of the Demo, drawn through the installed
// layer drawing while dragged and gone at Escape.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "DemoOnDisplay.h"
#include "MapPane.h"

namespace {

class MapToolsOnMap : public DemoOnDisplay {};

TEST_F(MapToolsOnMap, ADragOfEachToolDrawsItsLineAndEscapeRemovesIt)
{
    static constexpr const char* kTools[] = {"sl_sline", "sl_slos", "sl_saos"};
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    ASSERT_TRUE(database().plugins.bound(Plugin::kScenDraw));
    const int w = map->width();
    const int h = map->height();
    const QPoint from{w / 4, h / 2};
    const QPoint to{w * 3 / 4, h / 2};
    const QPoint middle{w / 2, h / 2};
    for (const char* name : kTools) {
        SCOPED_TRACE(name);
        auto* button = main_->TB_Scn->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        const QImage before = map->grabFramebuffer();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(button->isChecked());
        dragOnMap(*main_, Qt::LeftButton, {from, middle, to});
        const QImage drawn = map->grabFramebuffer();
        EXPECT_TRUE(changedNear(before, drawn, middle.x() + 10, middle.y())) << "the tool's drawing";

        QTest::keyClick(main_->MapArea, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(button->isChecked());
        const QImage ended = map->grabFramebuffer();
        EXPECT_FALSE(changedNear(before, ended, middle.x() + 10, middle.y())) << "Escape removes it";
    }
}

} // namespace
