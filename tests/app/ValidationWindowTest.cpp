// The validation routines of the example library test_valid.so at work in the real main window:
// the behaviour dialog's value check, the bindings kept across the terrain dialog's Apply and
// dropped with a plan point the plan dialog removes, and the map's notify calls.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editors/behaviour/forms/TBehavProp.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelRep.h"
#include "model/entities/forms/TEntProp.h"
#include "model/entities/forms/ValuesGrid.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/forms/TPlanProp.h"
#include "plugins/Validation.h"
#include "workspace/forms/DesignTree.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "ParameterValues.h"
#include "ValidationFolder.h"

namespace {

using Lines = std::vector<std::string>;

// The values grid as the user types into it.
struct Grid : ParameterValuesTest {
    using ParameterValuesTest::type;
};

constexpr int kSettingsNode = 1057;

// A double click on the list's row of that text.
void doubleClickRow(QListWidget* list, const char* text)
{
    const QList<QListWidgetItem*> found = list->findItems(fromLatin1(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    const QPoint at = list->visualItemRect(found[0]).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// The routines "Way" (a plan routine) and "Radar" (a model routine) selected; the data model
// "Radar" of the model "Kit", whose first value is its range; the entity "Tank" on the map.
class ValidationWindowTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        selectRoutines("");
        ModelRep* kit = database().models.newModel("Kit");
        radarModel = static_cast<DModRep*>(kit->newItem(40, 100, 100, "Radar"));
        radarModel->rename("Radar", 0);
        radarModel->setCode3("double range; //&& DEF[10]\n");
        tank = addEntity("Tank");
        messages.messages.clear();
    }
    void TearDown() override
    {
        if (QDialog* form = DialogRegistry::startupFormOf("TTerrainProp"))
            form->reject();
        runtimeLink().rtc.setInt32(rtc::kLoaded, 0);
        MapPaneTest::TearDown();
    }

    // The list offering both routines, each line ending with that text, read; both selected.
    void selectRoutines(const std::string& end)
    {
        valid_.list("2\nPlan\tWay\tNotify\tCheck\ttest_valid.so" + end + "\nModel\tRadar\tNotify\tCheck\ttest_valid.so" +
                    end + "\n");
        Validation& set = database().validation;
        way = set.findAvailable(Validation::kPlan, "Way");
        radar = set.findAvailable(Validation::kModel, "Radar");
        ASSERT_NE(way, nullptr);
        ASSERT_NE(radar, nullptr);
        ASSERT_EQ(set.select(way), 1);
        ASSERT_EQ(set.select(radar), 1);
    }
    // The entity dialog as the design tree's double click on the entity opens it.
    TEntProp* entityDialog()
    {
        main().designTree->refreshScenarioNode(true);
        doubleClickTreeNode(14, tank->id);
        return dynamic_cast<TEntProp*>(tank->win);
    }
    // The codes of the notify calls of one frame of the main window's map, in call order.
    Lines notifiedInFrame(GlRecorder& gl)
    {
        valid_.forgetCalls();
        paintRecordedMap(gl);
        Lines codes;
        for (const std::string& call : callsOf("Notify"))
            codes.push_back(call.substr(call.rfind(' ') + 1));
        return codes;
    }
    // The routines' recorded calls of that kind ("Check", "Notify").
    Lines callsOf(const std::string& kind) const
    {
        Lines found;
        for (const std::string& call : valid_.calls())
            if (call.starts_with(kind + " "))
                found.push_back(call);
        return found;
    }

    ValidationFolder valid_;
    ValidFunc* way = nullptr;
    ValidFunc* radar = nullptr;
    DModRep* radarModel = nullptr;
    EntRep* tank = nullptr;
};

// OK on the behaviour dialog of the entity's Radar runs the routine: 99 is refused with its
// message and the dialog stays open with the value; 98 passes and closes it.
TEST_F(ValidationWindowTest, TheModelRoutineRefusesAValueOfTheBehaviourDialogWhichStaysOpen)
{
    BhvRep* attached = tank->addModel(radarModel, 0, 0);
    ASSERT_NE(attached, nullptr);
    TEntProp* entity = entityDialog();
    ASSERT_NE(entity, nullptr);
    showPage(entity, "TabSheet4");
    doubleClickRow(control<QListWidget>(entity, "lb_SelectModl"), "Radar");
    auto* dialog = dynamic_cast<TBehavProp*>(attached->win);
    ASSERT_NE(dialog, nullptr);
    dialog->PageCtrl->setCurrentIndex(1);
    dialog->SettingCtrl->setCurrentIndex(0);

    Grid::type(dialog->vl_bvalues, "Range", "99");
    messages.messages.clear();
    valid_.forgetCalls();
    press(dialog, "btn_OK");
    EXPECT_EQ(shown("error"), Lines{"Value Error!|Value 99 is out of range"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(attached->win, dialog);
    const Lines checks = callsOf("Check");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_TRUE(checks[0].starts_with("Check 134 ")) << checks[0];

    Grid::type(dialog->vl_bvalues, "Range", "98");
    messages.messages.clear();
    press(dialog, "btn_OK");
    EXPECT_TRUE(shown("error").empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_STREQ(attached->userInterface->sets[0]->findItem("range")->value, "98");
}

// Apply in the terrain dialog rebinds the scenario's objects, each kept once; the plan dialog's
// removal of a point unbinds it; the map's frame notifies once per binding with code 0.
TEST_F(ValidationWindowTest, TerrainApplyKeepsOneBindingPerObjectAndARemovedPointIsUnbound)
{
    BhvRep* attached = tank->addModel(radarModel, 0, 0);
    PlanPoint* point = tank->newPlanPoint(new PlanPoint("Way"));
    tank->newPlanPoint(new PlanPoint("Stop"));
    currentScenario->refreshLinks();
    ASSERT_EQ(radar->bindings.size(), 1u);
    ASSERT_EQ(way->bindings.size(), 1u);

    main().designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
    main().refreshAll();
    route(nodeOfKind(kSettingsNode));
    QApplication::processEvents();
    QDialog* terrainDialog = DialogRegistry::startupFormOf("TTerrainProp");
    ASSERT_NE(terrainDialog, nullptr);
    press(terrainDialog, "btn_Apply");
    press(terrainDialog, "btn_Apply");
    ASSERT_EQ(radar->bindings.size(), 1u);
    EXPECT_EQ(radar->bindings[0].attachment, attached);
    ASSERT_EQ(way->bindings.size(), 1u);
    EXPECT_EQ(way->bindings[0].planPoint, point);
    press(terrainDialog, "btn_Cancel");

    GlRecorder gl;
    EXPECT_EQ(notifiedInFrame(gl), (Lines{"0", "0"}));

    // The plan dialog, from the entity dialog's plan button: the first line removed.
    TEntProp* entity = entityDialog();
    ASSERT_NE(entity, nullptr);
    QTest::mouseClick(control<QPushButton>(entity, "bt_plan"), Qt::LeftButton);
    QApplication::processEvents();
    auto* plan = dynamic_cast<TPlanProp*>(tank->plan->win);
    ASSERT_NE(plan, nullptr);
    QListWidget* lines = plan->lb_routineList;
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(0)).center());
    messages.script({{1, 0}});
    QTest::mouseClick(plan->bt_routineDel, Qt::LeftButton);
    EXPECT_EQ(shown("question"), Lines{"Deletion|Remove selected Routine?"});
    ASSERT_EQ(tank->plan->count(), 1);
    EXPECT_TRUE(way->bindings.empty());
    EXPECT_EQ(radar->bindings.size(), 1u);

    EXPECT_EQ(notifiedInFrame(gl), Lines{"0"}) << "the Radar binding only";
}

// The run the beat sees start binds the players' objects only for a routine that runs while the
// simulation runs (the list's sixth column); a frame of the running map notifies every binding
// with code 35; the players' bindings go with the run.
TEST_F(ValidationWindowTest, WhileTheSimulationRunsTheMapNotifiesWithCode35)
{
    const struct {
        const char* end;
        size_t whileRunning;
    } rows[] = {{"", 1}, {"\t1", 2}};
    tank->addModel(radarModel, 0, 0);
    tank->newPlanPoint(new PlanPoint("Way"));
    runtimeLink().rtc.setInt32(rtc::kLoaded, getpid());
    GlRecorder gl;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.end);
        selectRoutines(row.end);
        currentScenario->refreshLinks();
        setState(rtc::kStopped);
        main().mapBeatTimer();
        ASSERT_TRUE(main().sl_start->isEnabled());
        QTest::mouseClick(main().sl_start, Qt::LeftButton);
        EXPECT_EQ(runState(), rtc::kStartRequest);
        setState(rtc::kRunning);
        main().mapBeatTimer();
        ASSERT_EQ(currentScenario->runtimePlayers.nbElem(), 1);
        EXPECT_EQ(radar->bindings.size(), row.whileRunning);
        EXPECT_EQ(way->bindings.size(), row.whileRunning);

        EXPECT_EQ(notifiedInFrame(gl), Lines(2 * row.whileRunning, "35"));

        setState(rtc::kStopped);
        main().mapBeatTimer();
        EXPECT_EQ(currentScenario->runtimePlayers.nbElem(), 0);
        EXPECT_EQ(radar->bindings.size(), 1u);
        EXPECT_EQ(way->bindings.size(), 1u);
        EXPECT_EQ(notifiedInFrame(gl), (Lines{"0", "0"}));
    }
}

// A database opened without a ".vld": the routine named like a data model the entity dialog
// attaches is offered at Apply, once for that attachment; No leaves it available, Yes selects it
// bound to the attachment.
class ValidationOfferTest : public ValidationWindowTest {
protected:
    void SetUp() override
    {
        ValidationWindowTest::SetUp();
        database().validation.clearSelected();
        std::filesystem::remove(dbFolder() + "/A/A.vld");
        ASSERT_EQ(window().openDatabase(dbFile("A").c_str(), 1), 1);
        ASSERT_EQ(database().validation.version, -1);
        ModelRep* kit = database().models.newModel("Kit");
        radarModel = static_cast<DModRep*>(kit->newItem(40, 100, 100, "Radar"));
        radarModel->rename("Radar", 0);
        messages.messages.clear();
    }
    // The entity's dialog: the data model attached by a double click in the offered tree, then
    // Apply, the question answered.
    void attachAndApply(EntRep* entity, int answer)
    {
        tank = entity;
        TEntProp* dialog = entityDialog();
        ASSERT_NE(dialog, nullptr);
        showPage(dialog, "TabSheet4");
        auto* offered = control<QTreeWidget>(dialog, "lb_AvailDmod");
        const QList<QTreeWidgetItem*> found = offered->findItems(QStringLiteral("Radar"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        offered->scrollToItem(found[0]);
        const QPoint at = offered->visualItemRect(found[0]).center();
        QTest::mouseClick(offered->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(offered->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_EQ(entity->models.nbElem(), 1);
        messages.script({{answer, 0}});
        press(dialog, "btn_Apply");
    }
};

TEST_F(ValidationOfferTest, ARoutineNamedLikeTheAttachedModelIsOfferedOnce)
{
    Validation& set = database().validation;
    attachAndApply(addEntity("Tank"), 0);
    EXPECT_EQ(shown("question"), Lines{"Validation|Add Validation Routine: Radar?"});
    EXPECT_TRUE(set.selected.empty());
    EXPECT_NE(set.findAvailable(Validation::kModel, "Radar"), nullptr);
    press(dynamic_cast<TEntProp*>(tank->win), "btn_OK");
    currentScenario->refreshLinks();
    EXPECT_EQ(shown("question").size(), 1u) << "OK and the scenario's refresh ask no more";

    messages.messages.clear();
    EntRep* jeep = addEntity("Jeep");
    attachAndApply(jeep, 1);
    EXPECT_EQ(shown("question"), Lines{"Validation|Add Validation Routine: Radar?"});
    ASSERT_EQ(set.selected.size(), 1u);
    ValidFunc* selected = set.selected[0];
    EXPECT_STREQ(selected->name, "Radar");
    EXPECT_EQ(set.findAvailable(Validation::kModel, "Radar"), nullptr);
    ASSERT_EQ(selected->bindings.size(), 1u);
    EXPECT_EQ(selected->bindings[0].attachment, jeep->models[0]);

    messages.messages.clear();
    currentScenario->refreshLinks();
    EXPECT_TRUE(shown("question").empty()) << "selected, it is bound without asking";
    EXPECT_EQ(selected->bindings.size(), 2u) << "the Tank's attachment too";
}

} // namespace
