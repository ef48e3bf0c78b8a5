// The navigation page of the real main window: the environment tree's "Navigation" node shows
// it, and its select all reaches the section.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTreeWidget>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "core/NamedText.h"
#include "database/Database.h"
#include "database/SharedBitmap.h"
#include "navigation/Navigation.h"
#include "tests/database/CanvasCalls.h"
#include "WorkspaceCommands.h"

namespace {

// Drives the real main window on the navigation section's page. One test reaches the page by a
// mouse click on its tree node, then compares the recorded canvas calls with the pixels grabbed
// from the drawing area. The other runs select all with the section set to one kind after another.
// Both work on the shared database, so the teardown empties the section before the base fixture's
// own teardown runs.
class NavigationSectionPageTest : public WorkspaceCommandsTest {
protected:
    void TearDown() override
    {
        database().navigation.clear();
        database().navigation.currentKind = 0;
        WorkspaceCommandsTest::TearDown();
    }
};

TEST_F(NavigationSectionPageTest, ClickingTheNavigationNodeShowsThePageWithItsTwoIcons)
{
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    QTreeWidgetItem* node = root(Navigation::kPageKind);
    ASSERT_NE(node, nullptr);
    QTreeWidget* tree = main().DesignEnv;
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    // The mode is polled for up to 5000 ms, as the page need not have changed by the time
    // mouseClick returns.
    ASSERT_TRUE(QTest::qWaitFor([] { return diagramMode == Navigation::kPageKind; }, 5000)) << diagramMode;

    const CanvasRecorder drawn = paint();
    ASSERT_NE(textCall(drawn, namedText("lb_rnav")), nullptr);
    ASSERT_NE(textCall(drawn, namedText("lb_orbits")), nullptr);
    const std::vector<CanvasRecorder::Call> icons = drawn.callsOf("drawBitmap");
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].text, Navigation::planIcon().path);
    EXPECT_EQ(icons[1].text, Navigation::orbitIcon().path);
    const QImage page = area()->grab().toImage();
    ASSERT_FALSE(page.isNull());
    for (const CanvasRecorder::Call& icon : icons) {
        EXPECT_FALSE(QPixmap(QString::fromLocal8Bit(icon.text.c_str())).isNull()) << icon.text;
        // The first two arguments are the icon's recorded left and top. The pixel one step inside
        // that corner must be white in the grabbed page, which ties the recorded call to what the
        // widget really shows.
        EXPECT_EQ(page.pixelColor(icon.args[0] + 1, icon.args[1] + 1), QColor(Qt::white)) << icon.text;
    }
    EXPECT_TRUE(page.save(QString::fromStdString(testPath("NAVIGATION_PAGE_FILE"))));
}

// Select all on the page selects in the list of the section's current kind.
TEST_F(NavigationSectionPageTest, SelectAllOnThePageSelectsTheCurrentKindsList)
{
    Navigation& navigation = database().navigation;
    FlightPlan* plan = navigation.fplans.create(100, 100, "Route");
    OrbitRep* orbit = navigation.orbits.create(100, 200, 0, "Track");
    main().show();
    main().activateWindow();
    QApplication::setActiveWindow(&main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    route(root(Navigation::kPageKind));
    ASSERT_EQ(diagramMode, Navigation::kPageKind);
    const struct {
        int kind;
        bool plan, orbit;
    } rows[] = {{0, false, false}, {FlightPlan::kType, true, false}, {OrbitRep::kType, false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // Both objects start a row unselected, so the plan selected in the second row cannot pass
        // for a selection made in the third.
        navigation.unselectAll();
        navigation.currentKind = row.kind;
        main().sel_selectall(nullptr);
        EXPECT_EQ(plan->selected >= 1, row.plan);
        EXPECT_EQ(orbit->selected >= 1, row.orbit);
    }
}

} // namespace
