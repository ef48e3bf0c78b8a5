#pragma once

// The main window's map pane as a user works it: presses, moves, releases and double clicks
// sent to MapArea at pixels counted from its top, as the mouse gives them.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPoint>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/TMainApp.h"
#include "core/Preferences.h"
#include "map/GlRecorder.h"
#include "map/MapPaint.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "WorkspaceCommands.h"

inline void sendMapMouse(TMainApp& main, QEvent::Type type, Qt::MouseButton button, QPoint at,
                         Qt::KeyboardModifiers keys = {})
{
    QWidget* map = main.MapArea;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, map->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held, keys);
    QCoreApplication::sendEvent(map, &event);
}

// A press at the first point, moves through the others and the release at the last.
inline void dragOnMap(TMainApp& main, Qt::MouseButton button, std::initializer_list<QPoint> path)
{
    const QPoint* point = path.begin();
    sendMapMouse(main, QEvent::MouseButtonPress, button, *point);
    for (++point; point != path.end(); ++point)
        sendMapMouse(main, QEvent::MouseMove, button, *point);
    sendMapMouse(main, QEvent::MouseButtonRelease, button, path.end()[-1]);
}

inline void clickMap(TMainApp& main, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    dragOnMap(main, button, {at});
}

// The press, release, double click and release of a double click.
inline void doubleClickMap(TMainApp& main, QPoint at)
{
    clickMap(main, at);
    sendMapMouse(main, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    sendMapMouse(main, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}

// The pane pixel (from the top) of a point with y counted up from the pane's bottom edge.
inline QPoint fromBottom(TMainApp& main, int x, int y)
{
    return {x, main.MapArea->height() - y};
}

// The main window's map pane on the shown scenario's own terrain, with the right button not
// selecting and no Ctrl needed to pan.
class MapPaneTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        currentScenario->terrain = std::make_unique<TerrainRep>();
        currentScenario->terrain->setScenario(currentScenario);
        main().refreshAll();
        preferences.ctrlMoveMap = 0;
        preferences.rightClickSelect = 0;
    }
    void TearDown() override
    {
        main().shell.mapPageShown = 1;
        main().mainDraw.viewMode = Draw::kPlanView;
        main().popupMenu()->hide();
        preferences.rightClickSelect = 1;
        WorkspaceCommandsTest::TearDown();
    }
    TerrainRep& terrain() { return *currentScenario->terrain; }
    // A frame of the main window's map, the scenario shown, drawn on the recorded context.
    void paintRecordedMap(GlRecorder& gl)
    {
        Draw& draw = main().mainDraw;
        int surface = 0;
        draw.createContext(nullptr, &surface, nullptr, main().MapArea->width(), main().MapArea->height());
        gl.reset();
        MapFrame frame;
        frame.mapShowsScenario = 1;
        frame.paneWidth = main().MapArea->width();
        frame.paneHeight = main().MapArea->height();
        paintMapFrame(draw, frame);
        draw.releaseContext();
    }
    // The main window on the display at 1000 x 800, every map tab offered.
    void showWithMapTabs()
    {
        main().resize(1000, 800);
        main().show();
        QApplication::processEvents();
        main().setFullMapTabs();
    }
    QPoint at(int x, int y) { return fromBottom(main(), x, y); }
    // A real click on the map tab of that caption.
    void showTab(MainShell::Caption page)
    {
        QTabBar* tabs = main().MapControl;
        const QString text = fromLatin1(main().shell.caption(page));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == text) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "no tab " << main().shell.caption(page);
    }
    // The right press's menu at the pane point (y from the bottom): the texts of its entries;
    // the entry of the chosen text, when given, clicked where the menu draws it.
    std::vector<std::string> mapMenu(QPoint point, const char* chosen)
    {
        clickMap(main(), at(point.x(), point.y()), Qt::RightButton);
        QMenu& menu = *main().popupMenu();
        EXPECT_TRUE(menu.isVisible());
        std::vector<std::string> texts;
        QAction* picked = nullptr;
        for (QAction* action : menu.actions())
            if (!action->isSeparator()) {
                texts.push_back(latin1(action->text()));
                if (chosen && texts.back() == chosen)
                    picked = action;
            }
        if (picked)
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(picked).center());
        else
            menu.hide();
        EXPECT_EQ(picked != nullptr, chosen != nullptr) << (chosen ? chosen : "");
        QApplication::processEvents();
        return texts;
    }
    // An entity standing at pane pixel (x, y), y from the bottom.
    EntRep* entityAt(const char* name, int x, int y)
    {
        EntRep* entity = addEntity(name);
        entity->rec->setX(terrain().toWorldX(x));
        entity->rec->setY(terrain().toWorldY(y));
        return entity;
    }
};
