#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLWidget>
#include <QPixmap>
#include <QTest>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "TestPaths.h"
#include "app/shell/Application.h"
#include "app/shell/ProgramEntry.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/MainToolBars.h"
#include "core/forms/Latin1.h"
#include "app/shell/TMainApp.h"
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
    EXPECT_TRUE(grab.save(QString::fromStdString(testPath("GRAB_FILE"))));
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
    EXPECT_TRUE(frame.save(QString::fromStdString(testPath("MAP_GRAB_FILE"))));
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

// The buttons of the tool bar that it hides for want of room, in order.
std::vector<StickyToolButton*> hiddenButtons(const QToolBar& bar)
{
    std::vector<StickyToolButton*> hidden;
    for (StickyToolButton* button : bar.findChildren<StickyToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (!button->isVisibleTo(&bar))
            hidden.push_back(button);
    return hidden;
}

// The Demo's window fills the screen and its diagram pane takes its third of the display. The
// logic picked in the tree shows with its tool bar, whose buttons that do not fit are listed by
// its overflow, an entry clicking its button; in the diagram view they all fit.
TEST_F(DemoOnDisplay, TheDiagramPaneTakesItsShareAndItsToolBarListsWhatDoesNotFit)
{
    TMainApp& main = startedWindow();
    EXPECT_EQ(main.geometry(), main.screen()->availableGeometry());
    EXPECT_NEAR(main.DiagPanel->width(), main.GDisplay->width() / 3, main.MainSplitr->handleWidth());
    QTreeWidget* tree = main.DesignEnv;
    const QList<QTreeWidgetItem*> found =
        tree->findItems(QStringLiteral("Patrol"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    tree->scrollToItem(found[0]);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found[0]).center());
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    QToolBar& bar = *main.TB_Lgk;
    ASSERT_TRUE(bar.isVisible());
    auto* more = bar.findChild<QToolButton*>(QStringLiteral("TB_Lgk_more"));
    ASSERT_NE(more, nullptr);
    const std::vector<StickyToolButton*> hidden = hiddenButtons(bar);
    ASSERT_FALSE(hidden.empty()) << "the pane is narrower than the bar";
    EXPECT_TRUE(more->isVisible());
    EXPECT_TRUE(more->isEnabled());
    EXPECT_TRUE(bar.rect().contains(more->geometry().center()));
    QMenu& menu = *more->menu();
    emit menu.aboutToShow();
    ASSERT_EQ(menu.actions().size(), qsizetype(hidden.size()));
    for (size_t i = 0; i < hidden.size(); ++i)
        EXPECT_EQ(menu.actions()[i]->text(), hidden[i]->toolTip().isEmpty() ? hidden[i]->objectName()
                                                                            : hidden[i]->toolTip());
    StickyToolButton* last = hidden.back();
    EXPECT_FALSE(last->isChecked());
    menu.actions().back()->trigger();
    EXPECT_TRUE(last->isChecked()) << toLatin1(last->objectName()).constData();

    QTest::mouseClick(main.bt_diagv, Qt::LeftButton);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(hiddenButtons(bar).empty());
    EXPECT_FALSE(more->isVisible());
}

} // namespace
