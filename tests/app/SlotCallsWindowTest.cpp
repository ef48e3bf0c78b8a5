// The recording map-drawing plug-in test_slots.so bound to the overlay, scenario and plan slots
// of the database: what the real main window's presses and keys call it with, and what the
// window does with its answers.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

#include "model/scenario/PlanDef.h"
#include "terrain/MeshMgr.h"
#include "terrain/MeshRep.h"
#include "model/scenario/PlanPoint.h"
#include "plugins/Plugin.h"
#include "MapPane.h"
#include "PluginFolder.h"
#include "tests/plugins/PluginTexts.h"

namespace {

using Lines = std::vector<std::string>;

class SlotCallsWindowTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        std::filesystem::copy_file(testPath("TEST_PLUGINS", "/test_slots.so"), folder_.file("test_slots.so"));
        PluginFolder own(folder_.path());
        for (int slot : {Plugin::kOvrlyDraw, Plugin::kScenDraw, Plugin::kPlanDraw})
            ASSERT_EQ(database().plugins.calls[slot].load("test_slots.dll"), 1);
    }
    void TearDown() override
    {
        currentMesh = nullptr;
        main().hide();
        database().plugins.setDefaults();
        MapPaneTest::TearDown();
    }

    // The calls recorded since the last look of that call name and one of the codes.
    Lines takeCalls(const std::string& call, std::initializer_list<int> codes)
    {
        Lines found;
        for (const std::string& line : recordLines(record_))
            for (int code : codes)
                if (line == call + " " + std::to_string(code))
                    found.push_back(line);
        std::filesystem::remove(record_);
        return found;
    }

    TempDir folder_;
    std::string record_ = folder_.file("calls.txt");
    EnvironmentValue recording_{"BRX_PLUGIN_RECORD", record_};
};

// A press while the overview shows goes first to the overlay's code 6. An answer that takes it
// leaves the meshes tab's picking out and the picked mesh the current item, named in the status
// labels; 0 lets the tab's press pick what is under it: nothing.
TEST_F(SlotCallsWindowTest, AnOverviewPressTheOverlayTakesKeepsTheCurrentItem)
{
    const struct {
        const char* answers;
        bool taken;
    } rows[] = {{"OvrlyDraw 6 1", true}, {"OvrlyDraw 6 0", false}};
    showWithMapTabs();
    showTab(MainShell::kMeshes);
    auto* dock = new MeshRep("Dock");
    dock->lowerLeft = terrain().toWorld(100, 100);
    dock->upperRight = terrain().toWorld(300, 250);
    currentScenario->meshes.add(dock);
    main().viewAction("MM_ViewOV")->trigger();
    ASSERT_TRUE(main().mainDraw.overviewShown());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answers);
        clickMap(main(), at(200, 200));
        ASSERT_EQ(currentAttachment, dock);
        takeCalls("OvrlyDraw", {6});

        EnvironmentValue answers{"BRX_SLOTS_ANSWERS", row.answers};
        clickMap(main(), at(400, 200));
        EXPECT_EQ(takeCalls("OvrlyDraw", {6}), Lines{"OvrlyDraw 6"});
        EXPECT_EQ(currentAttachment, row.taken ? dock : nullptr);
        EXPECT_EQ(currentMesh, row.taken ? dock : nullptr);
        EXPECT_EQ(latin1(main().lb_ObjSelected->text()), row.taken ? "Dock" : "");
    }
}

// Escape ends the sight tool that is down: the scenario slot hears its end code once, the tool
// button comes up and no tool is left.
TEST_F(SlotCallsWindowTest, EscapeEndingASightToolTellsTheScenarioSlot)
{
    const struct {
        const char* button;
        int end;
    } rows[] = {{"sl_sline", 18}, {"sl_slos", 19}, {"sl_saos", 20}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        auto* button = main().TB_Scn->findChild<QToolButton*>(fromLatin1(row.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(button->isChecked());
        dragOnMap(main(), Qt::LeftButton, {at(100, 100), at(200, 150), at(300, 200)});
        takeCalls("ScenDraw", {18, 19, 20});

        QTest::keyClick(main().MapArea, Qt::Key_Escape);
        EXPECT_EQ(takeCalls("ScenDraw", {18, 19, 20}), Lines{"ScenDraw " + std::to_string(row.end)});
        EXPECT_FALSE(button->isChecked());
        EXPECT_EQ(workspace.currentTool, 0);
        EXPECT_EQ(workspace.mapMouseMode, 0);
    }
}

// A press away from an entity whose plan has points asks the plan slot's hit test: 12 picks the
// entity by its plan, any other answer leaves the press on no entity.
TEST_F(SlotCallsWindowTest, APlanHitAnsweredTwelvePicksThePlansEntity)
{
    const struct {
        const char* answers;
        bool hit;
    } rows[] = {{"PlanDraw 27 12", true}, {"PlanDraw 27 11", false}};
    EntRep* tank = entityAt("Tank", 100, 100);
    tank->newPlanPoint(new PlanPoint("Way"));
    ASSERT_EQ(tank->plan->count(), 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answers);
        // Unanswered, the press picks nothing and leaves nothing selected.
        clickMap(main(), at(400, 300));
        ASSERT_EQ(tank->selected, 0);
        takeCalls("PlanDraw", {27});

        EnvironmentValue answers{"BRX_SLOTS_ANSWERS", row.answers};
        clickMap(main(), at(400, 300));
        EXPECT_EQ(takeCalls("PlanDraw", {27}), Lines{"PlanDraw 27"});
        EXPECT_EQ(tank->selected != 0, row.hit);
        EXPECT_EQ(currentAttachment, nullptr) << "an entity is no attachment";
        EXPECT_EQ(workspace.currentEntity, row.hit ? tank : nullptr);
    }
}

} // namespace
