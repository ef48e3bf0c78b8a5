/*
 * Checks scenario upkeep: the default code texts, what a saved record leaves out, whether a logic
 * is in use, class renaming and text search. Apart from the plain text comparison, each test
 * builds its own ScnRep on the fixture's db, fills in just the parts it needs and checks what one
 * or two operations return or change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/LogkRep.h"
#include "terrain/MeshRep.h"
#include "terrain/RoadRep.h"
#include "ScenarioFixture.h"
#include "TestFeature.h"

namespace {

class ScnMaintainTest : public ScenarioTest {};

TEST_F(ScnMaintainTest, TheDefaultTextsAreTheSystemsOwn)
{
    // Adjacent literals join into one string, so the match is exact down to trailing blanks and
    // empty lines.
    EXPECT_EQ(std::string(ScnRep::defaultCycleCode()),
              "// Part called at every cycle.\n// Return SKIP to avoid processing the entity behaviors\n\n\n return AGAIN; \n");
    EXPECT_EQ(std::string(ScnRep::default3dCode()),
              "// Put here the code displayable in the 3D window for the current scenario.\n"
              "// You can use ogl_draw | hmi_draw objects. this == Scenario*\n\nswitch (_phase) {\n\n"
              "  case BEFORE_DRAW: { // called before entity draw\n  } break;\n\n"
              "  case AFTER_DRAW: {  // called after entity draw\n  } break;\n\n}\n");
    EXPECT_EQ(std::string(ScnRep::defaultMapCode()),
              "// Parameter: (Scenario* caller).\n"
              "// Put here the OpenGL code needed for the Scenario display in the GUI Map.\n"
              "// Because the code is embedded into a DLL, only caller can be used.\n\n");
    EXPECT_EQ(std::string(ScnRep::defaultCallback()),
              "// Instance scenario callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) "
              "{\n\n  case INIT: {\n  } break;\n\n  case RESET: {\n  } break;\n\n  case START: {  // when SIM start\n  } "
              "break;\n\n  case PAUSE: {  // when SIM pause\n  } break;\n\n  case RESUME: { // when SIM resume\n  } "
              "break;\n\n  case STOP: {   // when SIM stop\n  } break;\n\n  case CLEAN: {  // at exit\n  } break;\n\n  "
              "case EXIT: {\n  } break;\n\n  case SNAPSHOT: {\n  } break;\n\n  case RESTORE: {\n  } break;\n\n  case "
              "REBUILD: {\n  } break;\n\n  case RESIZE: {  // called at qx_rtc->scenario->resize()\n  } break;\n\n  "
              "case TIME_JUMP: {\n    int new_time = *((int*)udata()); // in seconds \n  } break;\n}\n");
}

TEST_F(ScnMaintainTest, ANewScenarioSavedUnchangedStoresNoCodeText)
{
    ScnRep scenario(&db);
    // Value and second argument are the same text, which is the unchanged case; the record must
    // then hold neither copy.
    scenario.callbackCode.set(ScnRep::defaultCallback(), ScnRep::defaultCallback());
    scenario.cycleCode.set(ScnRep::defaultCycleCode(), ScnRep::defaultCycleCode());
    const std::string bytes = record(scenario);
    // The 3D and map texts are not set in this test, but their defaults must be absent from the
    // record too.
    for (const char* text : {"Instance scenario callback", "Part called at every cycle", "3D window", "GUI Map"})
        EXPECT_EQ(bytes.find(text), std::string::npos) << text;
}

TEST_F(ScnMaintainTest, ALogicAttachedOnlyToThePlayerIsInUse)
{
    ScnRep scenario(&db);
    add(scenario, "Tank");
    LogkRep logic("Patrol");
    auto* attached = new EntLogkRep(&scenario.player);
    // The name "Patrol" is given only to the definition, so the lookup has to reach it through
    // this pointer. Tank itself gets no logic.
    attached->definition = &logic;
    scenario.player.logics.add(attached);
    EXPECT_EQ(scenario.usesLogic("Patrol"), 1);
    EXPECT_EQ(scenario.usesLogic("Other"), 0);
    // A logic's name must not count as a knowledge of the same name.
    EXPECT_EQ(scenario.usesKnowledge("Patrol"), 0);
}

TEST_F(ScnMaintainTest, RenameClassLeavesMembersOfTheDefaultClass)
{
    ScnRep scenario(&db);
    EntRep* plain = add(scenario, "Plain");
    EntRep* named = add(scenario, "Named");
    // Only this entity stores the class name as text. The other keeps a null className, and the
    // rename must leave it null rather than write "X" there.
    named->className.set("Entity");
    scenario.renameClass("Entity", "X");
    EXPECT_EQ(plain->className, nullptr);
    EXPECT_STREQ(named->className, "X");
}

TEST_F(ScnMaintainTest, FindTextWithTheFeatureFlagAloneCountsMeshRoadAndFeatureHits)
{
    ScnRep scenario(&db);
    scenario.setName("Needle");
    add(scenario, "NeedleTank");
    auto* mesh = new MeshRep("Walls");
    mesh->desc.set("a needle in the mesh", nullptr);
    ASSERT_EQ(scenario.meshes.add(mesh), 1);
    auto* road = new RoadRep("Main");
    road->desc.set("a needle on the road", nullptr);
    scenario.roads.add(road);
    TestFeatureMgr zones("Special_Zones");
    zones.add("Pin")->mainCode.set("int needle = 1;", nullptr);
    scenario.features.addManager(&zones);
    KArray<Root> found;
    // The three hits are the mesh description, the road description and the code of the feature
    // "Pin". The scenario's name and NeedleTank also contain the word in another case, but add
    // nothing under this flag.
    EXPECT_EQ(scenario.findText("needle", nullptr, 0, 0, ScnRep::kFindFeatures, &found), 3);
    EXPECT_TRUE(found.hasElem(zones.features[0]));
    // With a null result list the search must still run; only a non-negative count is required.
    EXPECT_GE(scenario.findText("Needle", nullptr, 0, 0, ScnRep::kFindOwnFields | ScnRep::kFindEntities, nullptr), 0);
    // The manager is a local declared after the scenario, so it is destroyed first. Emptying the
    // list keeps the scenario from holding a pointer to it by then.
    scenario.features.managers.clear();
}

}  // namespace
