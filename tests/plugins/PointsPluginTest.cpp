/*
 * Runs the TestPoints plug-in as the host does: it is loaded from a feature list in a temporary
 * installation, its managers are made by dataFactory, and its calls are read back from the record
 * file. PointsInstall does the loading; on top of it one fixture drives a single manager directly,
 * one works through a scenario's ScnFeatures list, and one goes through the database's scenarios
 * to the generated glue. The record is a file that calls append to, so a test removes it after its
 * preparation to see only the calls it is about. The order of the recorded lines shows in which
 * order features were asked and where a search stopped.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "PluginTexts.h"
#include "TestFeature.h"
#include "TestPaths.h"
#include "codegen/PluginGen.h"
#include "core/Str.h"
#include "launch/RtEnds.h"
#include "database/Database.h"
#include "model/scenario/ScnRep.h"
#include "plugins/BaseSprites.h"
#include "plugins/ScnFeatures.h"
#include "plugins/sdk/FeatureMgr.h"
#include "tests/database/TestSupport.h"

namespace {

// TestPoints' data library, built against the staged SDK headers alone, loaded from an
// installation whose feature list names it.
class PointsInstall : public ::testing::Test {
protected:
    // The members are initialized before this body, so the environment already names the temporary
    // installation when the list is written and loaded.
    PointsInstall()
    {
        freeGlobalStrings();
        std::filesystem::create_directories(install_.file("Feature"));
        std::filesystem::copy_file(testPath("TEST_FEATURES", "/libTestPointsM.so"),
                                   install_.file("Feature/libTestPointsM.so"));
        writeBytes(install_.file("Feature/features.lst"), "1\tPoints\tTestPoints\t-\t-\n");
        AddOnCfg entry;
        entry.enabled = 1;
        std::strcpy(entry.Name, "Points");
        std::strcpy(entry.DLL, "TestPoints");
        std::string errorText;
        // -98 is the answer with the data library loaded and no drawing library beside it;
        // definitions_ is filled all the same, as the fixtures below rely on its first entry.
        EXPECT_EQ(loadFeatureDll(definitions_, entry, errorText), -98) << "no drawing library here";
        std::filesystem::remove(recordFile_);
    }
    ~PointsInstall() override { freeGlobalStrings(); }

    std::vector<std::string> record() const { return recordLines(recordFile_); }

    TempDir install_;
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.path()};
    std::string recordFile_ = install_.file("calls.txt");
    EnvironmentValue recordName_{"BRX_PLUGIN_RECORD", recordFile_};
    // Declared last and so destroyed first, while the installation folder and the environment
    // values still stand.
    BaseFeatures definitions_;
};

// The host makes a manager through dataFactory, drives every slot of it and of its points, and
// hands it back to dataClean.
class PointsPluginTest : public PointsInstall {
protected:
    PointsPluginTest()
    {
        manager_ = static_cast<FeatureMgr*>(definitions_.definitions.at(0)->dataFactory("Points", nullptr, nullptr));
    }
    // The manager goes back to the plug-in that made it and is not deleted here.
    ~PointsPluginTest() override { definitions_.definitions.at(0)->dataClean(manager_); }

    // Two points of the plug-in, Pt1 and Pt2, and the record emptied.
    void addPoints()
    {
        // newFeature answers nullptr on success and otherwise the text of the refusal.
        ASSERT_EQ(manager_->newFeature("Pt1", 1), nullptr);
        ASSERT_EQ(manager_->newFeature("Pt2", 1), nullptr);
        std::filesystem::remove(recordFile_);
    }

    FeatureMgr* manager_ = nullptr;
};

TEST_F(PointsPluginTest, TheHostDrivesEverySlotOfThePlugInsManagerAndPoints)
{
    ASSERT_NE(manager_, nullptr);
    EXPECT_STREQ(manager_->name, "Points");
    EXPECT_EQ(manager_->id, 1);
    EXPECT_TRUE(manager_->isEditKind());
    int input = 2;
    EXPECT_EQ(manager_->dispatchInput(&input), 0) << "no features";

    EXPECT_EQ(manager_->newFeature("Pt1", 1), nullptr);
    EXPECT_EQ(manager_->newFeature("Pt2", 0), nullptr);
    // The refused call is still recorded, but adds no feature: the manager holds two afterwards.
    EXPECT_STREQ(manager_->newFeature("My Point", 1), "A point name has no blank");
    ASSERT_EQ(manager_->features.nbElem(), 2);
    Feature* point = manager_->features[0];
    // The cast back from Root succeeds only if the host and the library agree on Feature's type
    // information.
    EXPECT_NE(dynamic_cast<Feature*>(static_cast<Root*>(point)), nullptr) << "one type across the boundary";
    // These values come back three times: in the search by 10, 20, in the coordinates of the text,
    // and after the load.
    point->attrA = 10;
    point->attrB = 20;
    point->setSelected(1);

    std::filesystem::create_directories(install_.file("Demo"));
    EXPECT_EQ(manager_->save("Harbour", install_.path().c_str(), "Demo"), 1);
    manager_->saveRuntime(install_.path().c_str(), "run");
    EXPECT_EQ(fileBytes(install_.file("run.rt")), "points 2\n");
    // Input goes from the last feature to the first until one answers: Pt2 is not selected and
    // passes, then Pt1 answers 1.
    EXPECT_EQ(manager_->dispatchInput(&input), 1) << "the selected point answers";
    // Both points answer 0, so the move reaches both, this time from the first to the last.
    EXPECT_EQ(manager_->mouseMove(3, 4), 0);
    // Pt1 answers, so Pt2 never hears of the release and has no line in the record.
    EXPECT_EQ(manager_->mouseUp(5, 6), 1);
    EXPECT_EQ(manager_->edit(point), 1);
    EXPECT_EQ(manager_->findFeature3(10, 20, 0), point);
    // The manager asks canClone before clone, and the copy gets the next free name, Pt3.
    Feature* copy = manager_->cloneFeature(point, 7, 8);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->name, "Pt3");
    manager_->removeFeature(copy);
    manager_->draw(nullptr);
    point->reserved11();
    point->reserved45();
    FILE* kml = std::tmpfile();
    manager_->writeText(kml, 100);
    EXPECT_EQ(streamBytes(kml), "<Placemark><name>Pt1</name><Point><coordinates>10,20</coordinates></Point></Placemark>\n"
                                "<Placemark><name>Pt2</name><Point><coordinates>0,0</coordinates></Point></Placemark>\n");
    std::fclose(kml);
    // Emptied first, so that the two points and the value 10 found below can come only from the
    // saved file.
    manager_->clearFeatures();
    EXPECT_EQ(manager_->load("Harbour", install_.path().c_str(), "Demo"), 1);
    ASSERT_EQ(manager_->features.nbElem(), 2);
    EXPECT_EQ(manager_->features[0]->attrA, 10);

    // The whole record in order. The input sent before there were features left no line, and load
    // restores the points without going through newFeature.
    EXPECT_EQ(record(), (std::vector<std::string>{
                            "dataFactory Points (nil) (nil) -> " + pointerText(manager_),
                            "newFeature Pt1 1",
                            "newFeature Pt2 0",
                            "newFeature My Point 1",
                            "save Harbour " + install_.path() + " Demo",
                            "saveRuntime run",
                            "Pt2 dispatchInput 2",
                            "Pt1 dispatchInput 2",
                            "Pt1 mouseMove 3 4",
                            "Pt2 mouseMove 3 4",
                            "Pt1 mouseUp 5 6",
                            "Pt1 edit Pt1",
                            "Pt1 lookup3 10 20 0",
                            "Pt1 canClone",
                            "Pt1 clone 7 8",
                            "~Point Pt3",
                            "Pt1 draw (nil)",
                            "Pt2 draw (nil)",
                            "Pt1 reserved11",
                            "Pt1 reserved45",
                            "Pt1 generateText 100",
                            "Pt2 generateText 100",
                            "clearFeatures",
                            "~Point Pt1",
                            "~Point Pt2",
                            "load Harbour " + install_.path() + " Demo",
                        }));
}

TEST_F(PointsPluginTest, ARuntimeRecordReachesOnlyTheFeatureOfItsKindAndName)
{
    addPoints();
    // The event's argument has to equal the manager's kind, 1 here, and its text the whole name:
    // "Pt" is a beginning of both names and reaches neither.
    for (const auto& [kind, featureName, expected] : std::vector<std::tuple<int, const char*, std::vector<std::string>>>{
             {1, "Pt2", {"Pt2 runtimeUpdate"}},
             {2, "Pt2", {}},
             {1, "Pt", {}},
         }) {
        SCOPED_TRACE(std::to_string(kind) + " " + featureName);
        EvtItem event;
        event.code = 1003;
        event.argument = kind;
        std::strcpy(event.text, featureName);
        manager_->runtimeUpdate(&event);
        EXPECT_EQ(record(), expected);
        // Each case starts without a record, so an empty list means that no point was called in
        // this one.
        std::filesystem::remove(recordFile_);
    }
}


// The features of a scenario on the TestPoints definitions.
class ScnFeaturesTest : public PointsInstall {
protected:
    ScnFeaturesTest()
    {
        features_.definitions = &definitions_;
        // One manager is made for each definition, so definitions has to be set before.
        features_.addManagers();
        features_.setContext(&database(), nullptr, nullptr);
        // Making the manager was recorded; the tests count only what follows.
        std::filesystem::remove(recordFile_);
    }
    FeatureMgr& points() const { return *features_.managers.at(0); }

    ScnFeatures features_;
};

TEST_F(ScnFeaturesTest, AScenarioWithoutFeaturePlugInsHasNoManagersAndWritesOnlyItsCount)
{
    BaseFeatures none;
    ScnFeatures features;
    features.definitions = &none;
    features.addManagers();
    features.setContext(&database(), nullptr, nullptr);
    EXPECT_TRUE(features.managers.empty());
    // The list's save and load answer the number of managers that failed, so 0 is success, while a
    // manager's own save and load answer 1 for it.
    EXPECT_EQ(features.save("Harbour", install_.path().c_str(), "Demo"), 0);
    EXPECT_EQ(features.load("Harbour", install_.path().c_str(), "Demo"), 0);
    EXPECT_FALSE(std::filesystem::exists(install_.file("Demo/Harbour.pts")));
    features.saveRuntime(install_.path().c_str(), "run");
    // The count is written even when it is 0.
    EXPECT_EQ(fileBytes(install_.file("run.rt")), "0\n");
    EXPECT_FALSE(std::filesystem::exists(recordFile_)) << "no plug-in was asked";
}

TEST_F(ScnFeaturesTest, TheRuntimePartCountsTheManagersOrThoseHoldingFeatures)
{
    const int option = database().options.feaOptimize;
    for (const int restricted : {0, 1}) {
        SCOPED_TRACE(restricted);
        database().options.feaOptimize = restricted;
        std::filesystem::remove(install_.file("run.rt"));
        features_.saveRuntime(install_.path().c_str(), "run");
        // Unrestricted, an empty manager counts and writes its part; restricted, it is left out
        // and only the count 0 remains. The 9 equals the length in bytes of "points 0" with its
        // line end.
        EXPECT_EQ(fileBytes(install_.file("run.rt")), restricted ? "0\n" : "1\nPoints\n         9\npoints 0\n");
    }
    // The option is still 1 from the loop's last pass: a single point is enough for the manager to
    // be counted.
    ASSERT_EQ(points().newFeature("Pt1", 1), nullptr);
    std::filesystem::remove(install_.file("run.rt"));
    features_.saveRuntime(install_.path().c_str(), "run");
    EXPECT_EQ(fileBytes(install_.file("run.rt")), "1\nPoints\n         9\npoints 1\n");
    // The option belongs to the shared database, so the value found at the start is put back for
    // the tests that follow.
    database().options.feaOptimize = option;
}

TEST_F(ScnFeaturesTest, ACopyGetsNewManagersFilledByTheSourcesCopy)
{
    ASSERT_EQ(points().newFeature("Pt1", 1), nullptr);
    ASSERT_EQ(points().newFeature("Pt2", 1), nullptr);
    // A selected feature in the source makes the empty selection of the copy below mean something.
    features_.select(points().features[0]);
    std::filesystem::remove(recordFile_);
    ScnFeatures copy;
    features_.copy(copy);
    ASSERT_EQ(copy.managers.size(), 1u);
    FeatureMgr* made = copy.managers[0];
    EXPECT_NE(made, &points());
    EXPECT_EQ(copy.definitions, &definitions_);
    EXPECT_EQ(copy.selection.nbElem(), 0);
    ASSERT_EQ(made->features.nbElem(), 2);
    EXPECT_STREQ(made->features[1]->name, "Pt2");
    EXPECT_NE(made->features[1], points().features[1]);
    // A copied feature must point to the manager that now holds it, not to the source's.
    EXPECT_EQ(made->features[1]->manager, made);
    const std::vector<std::string> calls = record();
    ASSERT_EQ(calls.size(), 2u);
    // rfind from position 0 tests how the line begins; the rest of it holds values that the test
    // does not fix.
    EXPECT_EQ(calls[0].rfind("dataFactory Points " + pointerText(&database()), 0), 0u) << calls[0];
    // The source's manager copies both points in a single call, with no newFeature for each.
    EXPECT_EQ(calls[1], "copyTo Points 2");
}

TEST_F(ScnFeaturesTest, KeysStopAtTheFirstAnswerListsLastUntilTheNextCallAndRecordsFindTheirFeature)
{
    TestFeatureMgr first("First", 1, 7);
    TestFeatureMgr second("Second", 1, 8);
    first.add("Quiet");
    second.add("Loud")->inputAnswer = 4;
    TestFeatureMgr third("Third", 1, 9);
    third.add("Louder")->inputAnswer = 6;
    // The casts give the braced list one element type, which the loop needs.
    for (FeatureMgr* manager : {static_cast<FeatureMgr*>(&first), static_cast<FeatureMgr*>(&second),
                                static_cast<FeatureMgr*>(&third)})
        features_.addManager(manager);
    int input = 2;
    // The managers are asked in list order: Quiet does not answer, Loud answers 4, and the 6 of
    // Louder is not reached.
    EXPECT_EQ(features_.dispatchKey(&input), 4);

    // The result is a list that ScnFeatures keeps and reuses. A caller who needs it beyond the
    // next call has to copy it.
    KArray<Feature>* loud = features_.empty(8);
    ASSERT_EQ(loud->nbElem(), 1);
    EXPECT_EQ(features_.empty(99)->nbElem(), 0);
    EXPECT_EQ(loud->nbElem(), 0) << "the second call empties the first result";

    ASSERT_EQ(points().newFeature("Pt1", 1), nullptr);
    ASSERT_EQ(points().newFeature("Pt2", 1), nullptr);
    std::filesystem::remove(recordFile_);
    EvtItem event;
    event.code = 1003;
    event.argument = 1;
    std::strcpy(event.text, "Pt2");
    features_.runtimeUpdate(&event);
    EXPECT_EQ(record(), std::vector<std::string>{"Pt2 runtimeUpdate"});
    // features_ outlives the managers on this test's stack, so its list is cut back to the
    // TestPoints manager before they go.
    features_.managers.resize(1);
}

TEST_F(ScnFeaturesTest, FeaturesSaveAndLoadThroughTheListAndAFailedSaveIsCountedAndShown)
{
    ASSERT_EQ(points().newFeature("Pt1", 1), nullptr);
    points().features[0]->attrA = 12;
    const std::string folder = install_.path();
    std::filesystem::create_directories(install_.file("Demo"));
    EXPECT_EQ(features_.save("Harbour", folder.c_str(), "Demo"), 0);
    features_.select(points().features[0]);
    // Loading replaces the features, so a selection kept across it would point to deleted ones.
    EXPECT_EQ(features_.load("Harbour", folder.c_str(), "Demo"), 0);
    EXPECT_EQ(features_.selection.nbElem(), 0) << "no selection keeps a deleted feature";
    ASSERT_EQ(points().features.nbElem(), 1);
    EXPECT_EQ(points().features[0]->attrA, 12);

    // The plug-in fails to save a point of this name, which gives one failed manager and its
    // warning in the log.
    points().features[0]->copyName("Unsaveable", 0);
    GuiLogCapture log;
    EXPECT_EQ(features_.save("Harbour", folder.c_str(), "Demo"), 1);
    EXPECT_NE(log.text().find("Warning Warning: Cannot save Feature<Points> in:\n" + folder + "/Demo\n"),
              std::string::npos)
        << log.text();
}

TEST_F(ScnFeaturesTest, DeletingAFeatureUnselectsEveryFeatureOfItsName)
{
    TestFeatureMgr twins("Twins", 1, 5);
    features_.addManager(&twins);
    TestFeature* one = twins.add("Twin");
    TestFeature* other = twins.add("Twin");
    features_.select(one);
    features_.select(other);
    // Both twins go, as the deletion works by name. The selection has to lose the second as well,
    // or it would keep a pointer to a deleted feature.
    features_.deleteFeature(one);
    EXPECT_EQ(twins.features.nbElem(), 0);
    EXPECT_EQ(features_.selection.nbElem(), 0);
    features_.managers.resize(1);
}

// The database's scenarios made on the loaded TestPoints, as a generation counts their features.
class FeatureUseTest : public PointsInstall {
protected:
    ~FeatureUseTest() override
    {
        // The scenarios' managers come from definitions_, so they are cleared while it is still
        // loaded and before the previous baseFeatures returns.
        db_.clear();
        baseFeatures = baseFeatures_;
        db_.options.feaOptimize = optimize_;
    }
    FeatureMgr& points(ScnRep& scenario) const { return *scenario.features.managers.at(0); }
    std::string glue(int pass)
    {
        // Pass 0 gives the glue's includes, pass 2 its factory code.
        return written([&](FILE* out) { genFeatures(&definitions_, out, pass); });
    }

    Database& db_ = database();
    // The base class is complete by now, so the scenarios made later find TestPoints loaded; the
    // former pointer is kept for the destructor.
    BaseFeatures* baseFeatures_ = std::exchange(baseFeatures, &definitions_);
    int optimize_ = database().options.feaOptimize;
};

// The use count is the number of scenarios whose TestPoints manager holds a feature; with
// "Optimize Features" a plug-in no scenario uses is left out of the glue.
TEST_F(FeatureUseTest, TheScenariosUseCountsLeaveOutTheFeaturePlugInsWithoutFeatures)
{
    // Scenarios left in the shared database would be counted too.
    db_.clear();
    std::vector<ScnRep*> scenarios;
    for (const char* name : {"Harbour", "Coast"}) {
        auto* scenario = new ScnRep(&db_);
        scenario->setName(name);
        db_.addScenario(scenario);
        scenarios.push_back(scenario);
    }
    // Each new scenario has made its own manager from baseFeatures; points() relies on it.
    ASSERT_EQ(scenarios[0]->features.managers.size(), 1u);
    struct Case {
        const char* what;
        int optimize;
        std::vector<int> holding;  // the scenarios whose manager holds a point
        int uses;
        bool glued;
    };
    // The last case separates the two results: its use count is 0, yet the plug-in is glued in
    // because the option is off.
    const Case cases[] = {
        {"optimized, unused", 1, {}, 0, false},
        {"optimized, one scenario", 1, {1}, 1, true},
        {"optimized, both scenarios", 1, {0, 1}, 2, true},
        {"not optimized, unused", 0, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db_.options.feaOptimize = c.optimize;
        for (int at : c.holding) {
            ASSERT_EQ(points(*scenarios[static_cast<size_t>(at)]).newFeature("Pt1", 1), nullptr);
        }
        // The glue depends on the counts, so they are taken after the points are added and before
        // genFeatures runs.
        db_.countFeatures();
        EXPECT_EQ(definitions_.definitions.at(0)->uses, c.uses);
        EXPECT_EQ(glue(0).find("#include \"") != std::string::npos, c.glued) << glue(0);
        const std::string factory = glue(2);
        EXPECT_EQ(factory.find("  if (SAMESTR(name, \"Points\")) return new PointsMgr(") != std::string::npos, c.glued)
            << factory;
        EXPECT_EQ(factory.find("  if (!db->findMgr(\"Points\")) db->addList(createFeature(\"Points\"));\n")
                      != std::string::npos,
                  c.glued)
            << factory;
        // The points are removed again so that the next case starts with empty managers; otherwise
        // its count would include these.
        for (int at : c.holding)
            points(*scenarios[static_cast<size_t>(at)]).removeFeatureByName("Pt1");
    }
}

} // namespace
