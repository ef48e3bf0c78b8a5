// The orbit page of the real main window: the hover, the erase and the clipboard of its orbits.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <string>
#include <vector>

#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/Undelete.h"
#include "navigation/Navigation.h"
#include "navigation/forms/TOrbitProp.h"
#include "WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;
constexpr MessageRecorder::Reply kYes{1, 0};

class OrbitPageTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        route(root(1067));
        ASSERT_EQ(currentOrbits, &orbits());
        first = orbits().create(100, 200, 0, "A");
        second = orbits().create(300, 200, 0, "B");
        messages.messages.clear();
    }
    void TearDown() override
    {
        undeleteObj.clear();
        cutPaste.clear();
        orbits().clear();
        currentOrbits = nullptr;
        currentTool = 0;
        preferences.showHints = 0;
        WorkspaceCommandsTest::TearDown();
    }
    static OrbitList& orbits() { return database().navigation.orbits; }
    static Lines names()
    {
        Lines out;
        for (BaseObj* orbit : orbits().orbits)
            out.push_back(orbit->name);
        return out;
    }
    void press(const char* name, std::vector<MessageRecorder::Reply> answers = {})
    {
        messages.script(answers);
        main().MainToolBar->setEnabled(true);
        click(name);
    }
    void moveTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, area()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(area(), &move);
    }

    OrbitRep* first = nullptr;
    OrbitRep* second = nullptr;
};

TEST_F(OrbitPageTest, AHoverOverAnOrbitsIconShowsTheOrbit)
{
    second->desc.set("A polar orbit", nullptr);
    paint();
    preferences.showHints = 1;
    moveTo({second->iconX + 10, second->iconY + 10});
    EXPECT_EQ(main().hintObject, second);
    moveTo({700, 500});
    EXPECT_EQ(main().hintObject, nullptr);
}

TEST_F(OrbitPageTest, EraseAsksAndRemovesTheSelectedOrbitButNotWhileRunning)
{
    second->select(1);
    press("sl_erase", {kYes});
    EXPECT_EQ(messages.shown("question"), (Lines{"|Delete Orbit: B?"}));
    EXPECT_EQ(names(), (Lines{"A"}));
    ASSERT_EQ(undeleteObj.items.nbElem(), 1);
    EXPECT_EQ(undeleteObj.items[0]->clone, second);

    messages.messages.clear();
    setState(4);
    first->select(1);
    press("sl_erase");
    EXPECT_EQ(messages.shown("warning"), (Lines{"Orbit|Forbiden during Runtime"}));
    EXPECT_TRUE(messages.shown("question").empty());
    EXPECT_EQ(names(), (Lines{"A"}));
    setState(2);
}

TEST_F(OrbitPageTest, ACutOrbitComesBackByPasteAndAnotherPasteIsNamedAnew)
{
    second->select(1);
    press("sl_cut");
    EXPECT_EQ(names(), (Lines{"A"}));
    ASSERT_EQ(cutPaste.items.nbElem(), 1);
    ASSERT_EQ(currentOrbits, &orbits());
    press("sl_paste");
    EXPECT_EQ(names(), (Lines{"A", "B"}));
    press("sl_paste");
    EXPECT_EQ(names(), (Lines{"A", "B", "Orb1"}));
    currentOrbits = nullptr;
    press("sl_paste");
    EXPECT_EQ(orbits().orbits.nbElem(), 3);
}

TEST_F(OrbitPageTest, ADoubleClickOrThePropertiesCommandOpensTheOrbitsOneDialog)
{
    paint();
    currentAttachment = nullptr;
    const QPoint icon(second->iconX + 10, second->iconY + 10);
    QTest::mouseClick(area(), Qt::LeftButton, {}, icon);
    QTest::mouseDClick(area(), Qt::LeftButton, {}, icon);
    auto* dialog = dynamic_cast<TOrbitProp*>(second->win);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Orbit Property Window"));
    EXPECT_EQ(dialog->elementFields[0]->text(), QStringLiteral("20000.00000"));
    EXPECT_EQ(dialog->elementFields[1]->text(), QStringLiteral("0.0003000000"));
    EXPECT_FALSE(dialog->tb_meanAnomaly->isEnabled());
    EXPECT_FALSE(dialog->tf_coordEpoch->isEnabled());
    EXPECT_TRUE(dialog->dt_coordEpoch->isEnabled());
    EXPECT_FALSE(dialog->pages->isTabVisible(1)) << "a Keplerian orbit has no TLE page";

    currentAttachment = second;
    main().sel_properties(nullptr);
    EXPECT_EQ(second->win, dialog) << "the open dialog is reused";

    dialog->elementFields[2]->setFocus();
    EXPECT_TRUE(dialog->tb_meanAnomaly->isEnabled());
    dialog->elementFields[2]->selectAll();
    QTest::keyClicks(dialog->elementFields[2], QStringLiteral("45.5"));
    QTest::mouseClick(dialog->bt_ok, Qt::LeftButton);
    runPostedDeletes();
    EXPECT_EQ(second->win, nullptr);
    EXPECT_EQ(second->inclination, 45.5);
}

} // namespace
