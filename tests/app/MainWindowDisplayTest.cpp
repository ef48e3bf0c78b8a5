#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLWidget>
#include <QPixmap>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "app/ProgramEntry.h"
#include "app/StartupOptions.h"
#include "app/TMainApp.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "launch/RuntimeLink.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "GlDrivers.h"
#include "DemoOnDisplay.h"
#include "TestFiles.h"

namespace {

// The window a user gets on the Demo, its logic Patrol picked in the design tree.
TEST_F(DemoOnDisplay, TheMainWindowShowsTheDemo)
{
    TMainApp& main = startedWindow();
    EXPECT_STREQ(preferences_.databaseName, "Demo");
    EXPECT_EQ(database().scenarios.nbElem(), 1);
    QTreeWidget* tree = main.DesignEnv;
    const QList<QTreeWidgetItem*> found =
        tree->findItems(QStringLiteral("Patrol"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    tree->scrollToItem(found[0]);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found[0]).center());
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    ASSERT_NE(currentLogic, nullptr);
    EXPECT_STREQ(currentLogic->name, "Patrol");
    const QImage grab = main.grab().toImage();
    ASSERT_FALSE(grab.isNull());
    EXPECT_FALSE(oneColour(grab));
    EXPECT_TRUE(grab.save(QStringLiteral(BRX_GRAB_FILE)));
}

// Whether a pixel of the entity symbol's colour lies within reach of the point (GL rows count
// from the bottom).
bool symbolNear(const QImage& frame, float x, float y)
{
    constexpr int kReach = 10;
    const QColor symbol(25, 51, 153);
    const int cx = static_cast<int>(x);
    const int cy = frame.height() - 1 - static_cast<int>(y);
    for (int row = cy - kReach; row <= cy + kReach; ++row)
        for (int column = cx - kReach; column <= cx + kReach; ++column) {
            if (!frame.valid(column, row))
                continue;
            const QColor pixel = frame.pixelColor(column, row);
            if (std::abs(pixel.red() - symbol.red()) + std::abs(pixel.green() - symbol.green())
                    + std::abs(pixel.blue() - symbol.blue()) < 24)
                return true;
        }
    return false;
}

// With no terrain the map draws the Demo's grid and each entity's default symbol at its place,
// the view fitted to the entities; the frame is kept as a picture.
TEST_F(DemoOnDisplay, TheMapDrawsTheDemosEntitiesWithoutTerrain)
{
    TMainApp& main = startedWindow();
    auto* map = main.findChild<QOpenGLWidget*>(QStringLiteral("MapArea"));
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    const QImage frame = map->grabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(frame.save(QStringLiteral(BRX_MAP_GRAB_FILE)));
    ScnRep* scenario = currentScenario;
    ASSERT_NE(scenario, nullptr);
    ASSERT_EQ(scenario->entities.nbElem(), 3);
    const TerrainRep& terrain = *scenario->terrain;
    EXPECT_GT(terrain.getZoom(), 1.0f) << "the view is fitted to the entities";
    for (EntRep* entity : scenario->entities) {
        const float x = terrain.toScreenX(entity->rec->x());
        const float y = terrain.toScreenY(entity->rec->y());
        EXPECT_TRUE(x >= 0 && x < frame.width() && y >= 0 && y < frame.height()) << entity->name;
        EXPECT_TRUE(symbolNear(frame, x, y)) << entity->name << " at " << x << ", " << y;
    }
    const int background = database().options.bkgColor;
    EXPECT_EQ(frame.pixelColor(2, 2), QColor(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF));
}

} // namespace
