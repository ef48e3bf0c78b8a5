// The flight-plan page of the real main window: plans made by the tree's New, their icons, and
// the commands that reach them: select all, the hover, the database icon, erase and undelete,
// cut and paste.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "database/CurrentObjects.h"
#include "database/Undelete.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/forms/TRNavProp.h"
#include "tests/database/CanvasCalls.h"
#include "NavigationPageTest.h"

namespace {

// Makes flight plans on the page, by the tree's New or straight in the list, and checks that
// commands given through the main window reach them. Results are read from several sides: the
// list, the tree branch, the recorded drawing calls, the messages shown and the dialogs requested.
// Questions and modal dialogs need their answers prepared before the command that raises them. The
// commands share one table-driven test, whose rows run in order on the same two plans and so
// depend on what earlier rows left behind.
class FlightPlanPageTest : public NavigationPageTest<FPlanList> {
protected:
    FlightPlanPageTest() : NavigationPageTest(1054, currentFlightPlans, &Navigation::fplans) {}

    // Reads the branch's nodes rather than the list, so a plan that is in the list but missing
    // from the tree is noticed.
    Lines treeNames()
    {
        Lines out;
        QTreeWidgetItem* branch = root(1054);
        for (int i = 0; i < branch->childCount(); ++i)
            out.push_back(latin1(branch->child(i)->text(0)));
        return out;
    }
    // Edit > Undelete answered Yes, the menu opened first as it offers the entry only then.
    void undelete()
    {
        // The answer has to be waiting before trigger(), because the question is asked while the
        // action runs.
        messages.script({kYes});
        emit main().findChild<QMenu*>(QStringLiteral("MM_Edit"))->aboutToShow();
        main().findChild<QAction*>(QStringLiteral("MM_Undelete"))->trigger();
    }
    // A point ten pixels inside the plan's corner, so that it hits the icon: a plan at (100, 200)
    // gives (110, 210).
    static QPoint iconOf(const FlightPlan* plan) { return {plan->x + 10, plan->y + 10}; }
};

// The name dialog of the tree's New is taken as it is offered.
ScriptedModals takeOfferedName()
{
    // The caller's variable holds the script and so decides how long it answers dialogs; the loop
    // below makes a new one for each plan.
    return ScriptedModals([](QDialog& shown) {
        auto* field = shown.findChild<QLineEdit*>(QStringLiteral("tf_name"));
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_Return);
    });
}

TEST_F(FlightPlanPageTest, TheTreesNewMakesNumberedPlansShownInTheTreeAndOnThePage)
{
    root(1054)->setExpanded(true);
    for (int i = 0; i < 2; ++i) {
        ScriptedModals script = takeOfferedName();
        route(root(1054));
        click("btn_new");
    }
    ASSERT_EQ(names(), (Lines{"Fpl1", "Fpl2"}));
    EXPECT_EQ(treeNames(), (Lines{"Fpl1", "Fpl2"}));
    auto* first = static_cast<FlightPlan*>(list().find("Fpl1", nullptr));
    auto* second = static_cast<FlightPlan*>(list().find("Fpl2", nullptr));
    // Gives the second icon a known column of its own, so that the click further down goes to x =
    // 230 and not to wherever New placed the plan.
    second->x = 220;
    route(root(1054));
    // Nothing may be selected beforehand, or the checks after the click could not tell that the
    // click did the selecting.
    list().unselectAll();
    CanvasRecorder drawn = paint();
    ASSERT_NE(textCall(drawn, "Fpl1"), nullptr);
    ASSERT_NE(textCall(drawn, "Fpl2"), nullptr);

    QTest::mouseClick(area(), Qt::LeftButton, {}, iconOf(second));
    EXPECT_GE(second->selected, 1);
    EXPECT_EQ(first->selected, 0);
    drawn = paint();
    ASSERT_NE(textCall(drawn, "Fpl2"), nullptr);
    // The caption of the selected plan turns green; the value reads the same whichever end of it
    // holds red.
    EXPECT_EQ(textCall(drawn, "Fpl2")->state.fontColor, 0x008000);
    const QImage page = area()->grab().toImage();
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.save(QString::fromStdString(testPath("FPLAN_PAGE_FILE"))));
}

TEST_F(FlightPlanPageTest, TheLandedCommandsReachThePlansOfThePage)
{
    FlightPlan* west = list().create(100, 200, "West");
    FlightPlan* east = list().create(300, 200, "East");
    east->desc.set("The eastern leg", nullptr);
    // act gives the command and check looks at the outcome. The rows share west and east, so a row
    // that takes a plan out must also bring it back for the next one.
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } rows[] = {
        {"select all selects both plans",
         [&] { main().sel_selectall(nullptr); },
         [&] {
             EXPECT_GE(west->selected, 1);
             EXPECT_GE(east->selected, 1);
         }},
        {"a hover shows the plan",
         [&] {
             paint();
             preferences.showHints = 1;
             moveTo(iconOf(east));
         },
         [&] {
             EXPECT_EQ(main().hintObject, east);
             // Moving to an empty spot has to end the hint, which also keeps the hovered plan from
             // lingering into the next row.
             moveTo({700, 500});
             EXPECT_EQ(main().hintObject, nullptr);
         }},
        {"erase asks, the undelete gives the plan back",
         [&] {
             // The loop has unselected everything, so the erase meets east alone and asks exactly
             // one question.
             east->select(1);
             press("sl_erase", {kYes});
             EXPECT_EQ(names(), (Lines{"West"}));
             EXPECT_EQ(messages.shown("question"), (Lines{"|Delete Flight-Plan: East?"}));
             undelete();
         },
         [&] {
             EXPECT_EQ(messages.shown("question").back(), "Undelete|Undelete Flight-Plan <East> ?");
             // East returns ahead of West here, and West returns behind East in the cut row, so
             // the order read does not depend on which plan came back last.
             EXPECT_EQ(names(), (Lines{"East", "West"}));
             EXPECT_EQ(undeleteObj.items.nbElem(), 0);
         }},
        {"cut takes the plan out and paste puts it back",
         [&] {
             west->select(1);
             press("sl_cut");
             EXPECT_EQ(names(), (Lines{"East"}));
             press("sl_paste");
         },
         [&] { EXPECT_EQ(names(), (Lines{"East", "West"})); }},
        // Last: after the modal window this click shows, the tool-bar commands of the rows
        // above no longer reach the page on the offscreen display.
        {"a click on the database icon opens its dialog on the section",
         [&] {
             paint();
             // The script lives inside act and is in place before the click; reject() ends the
             // modal run, which lets the click return.
             ScriptedModals closeShown([&](QDialog& shown) {
                 auto* window = dynamic_cast<TRNavProp*>(&shown);
                 ASSERT_NE(window, nullptr);
                 EXPECT_EQ(window->dialog.section, &database().navigation);
                 shown.reject();
             });
             QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(60, 60));
         },
         [&] {
             // The cast to BWin matters because the recorded pointer is of that base, whose
             // address may differ from that of the whole object.
             EXPECT_EQ(requests.requests,
                       (std::vector<Request>{{"TRNavProp", static_cast<BWin*>(&database().navigation), false}}));
             EXPECT_FALSE(DialogRegistry::startupFormOf("TRNavProp")->isVisible());
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        route(root(1054));
        list().unselectAll();
        // Requests and messages are emptied per row, so that the exact lists in the checks hold
        // nothing of the rows before.
        requests.requests.clear();
        messages.messages.clear();
        row.act();
        row.check();
    }
}

} // namespace
