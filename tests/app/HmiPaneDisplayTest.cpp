// The HMI design on the real main window's map pane of the Demo: the runtime window area
// selected by a press by its outline and resized by a drag of its corner.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLWidget>
#include <QTabBar>
#include <QTest>

#include <filesystem>
#include <vector>

#include "DemoOnDisplay.h"
#include "MapPane.h"
#include "database/Database.h"
#include "plugins/HmiSprites.h"

namespace {

class HmiPaneOnDisplay : public DemoOnDisplay {
protected:
    // The window's pane on the HMI tab, drawn once.
    QOpenGLWidget* hmiPane()
    {
        QOpenGLWidget* map = startedMap();
        if (!map)
            return nullptr;
        main_->setFullMapTabs();
        QTabBar* tabs = main_->MapControl;
        const QString caption = QString::fromLatin1(main_->shell.caption(MainShell::kHmi));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption)
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        redraw(map);
        return map;
    }
    void redraw(QOpenGLWidget* map)
    {
        map->grabFramebuffer();
        QApplication::processEvents();
    }
    // The pane pixel of a point of the screen rectangle's units (y from the bottom).
    QPoint pixel(float x, float y) const { return fromBottom(*main_, int(x), int(y)); }
    HmiSprites& hmi() { return database().hmi; }
};

TEST_F(HmiPaneOnDisplay, APressByTheAreasOutlineSelectsItAndItsCornerStopsAHundredPixelsShort)
{
    QOpenGLWidget* map = hmiPane();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    ASSERT_EQ(main_->shell.spritePageShown, 1);
    hmi().setFrame(40, 30, 300, 200);
    hmi().automatic = 1;
    redraw(map);
    const float* area = hmi().areaScreen;
    ASSERT_EQ(std::vector<float>(area, area + 4), (std::vector<float>{40, 30, 340, 230})) << "drawn";

    clickMap(*main_, pixel(area[0] + 20, area[1] + 100));
    EXPECT_EQ(hmi().areaEdit, 0) << "20 px inside: not selected";
    clickMap(*main_, pixel(area[0] - 3, area[1] + 100));
    EXPECT_EQ(hmi().areaEdit, 1) << "3 px from the outline";

    // The corner follows toward the other one, and stops within 100 px of it.
    dragOnMap(*main_, Qt::LeftButton,
              {pixel(40, 30), pixel(50, 30), pixel(90, 60), pixel(150, 100), pixel(250, 140), pixel(300, 200)});
    EXPECT_EQ(hmi().areaEdit, 2);
    EXPECT_EQ(hmi().automatic, 0);
    EXPECT_EQ(std::vector<int>({hmi().x, hmi().y}), std::vector<int>({150, 100}));
    EXPECT_EQ(std::vector<int>({hmi().frameWidth, hmi().frameHeight}), std::vector<int>({190, 130}));
    EXPECT_GE(hmi().frameWidth, 100);
    EXPECT_GE(hmi().frameHeight, 100);

    redraw(map);
    const QImage shown = map->grabFramebuffer();
    std::filesystem::create_directories(testPath("BUILD_TESTS", "/viewers"));
    EXPECT_TRUE(shown.save(QString::fromStdString(testPath("BUILD_TESTS", "/viewers/hmi_pane.png"))));
    const QRgb handle = shown.pixel(pixel(146, 104));
    EXPECT_EQ(std::vector<int>({qRed(handle), qGreen(handle), qBlue(handle)}), std::vector<int>({255, 0, 255}))
        << "the magenta handle by the corner";
    hmi().unselect();
    hmi().setDefaultRuntimeWindow();
}

} // namespace
