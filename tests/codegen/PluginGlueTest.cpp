// The glue of the loaded feature and sprite plug-ins: includes, factories and the features'
// build, with the optimize options and the use counts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GenRows.h"
#include "codegen/GenFailure.h"
#include "codegen/PluginGen.h"
#include "database/Database.h"
#include "plugins/BaseSprites.h"

namespace {

// One loaded plug-in of the name with its use count; the options are given back at the end.
class PluginGlue : public ::testing::Test {
protected:
    void TearDown() override
    {
        database().options.feaOptimize = keptFeatures_;
        database().options.sptOptimize = keptSprites_;
        resetGenerationFailure();
    }
    static void load(AddOnDefs& definitions, const char* name, int uses)
    {
        auto entry = std::make_unique<AddOnDef>();
        std::snprintf(entry->name, sizeof entry->name, "%s", name);
        std::snprintf(entry->include, sizeof entry->include, "%sInc", name);
        entry->uses = uses;
        definitions.definitions.push_back(std::move(entry));
    }

    BaseFeatures features;
    BaseSprites sprites;

private:
    int keptFeatures_ = database().options.feaOptimize;
    int keptSprites_ = database().options.sptOptimize;
};

TEST_F(PluginGlue, EachPlugInIsWrittenUnlessTheOptionSkipsItForWantOfUse)
{
    const std::string include = "\n#include \"TestPointsInc.h\"\n";
    const std::string factory =
        "  if (SAMESTR(name, \"TestPoints\")) return new TestPoints(\"TestPoints\", qx_rtc->getDatabase(), &qx_rtc->sim_events);\n";
    const std::string build = "  if (!db->findMgr(\"TestPoints\")) db->addList(createFeature(\"TestPoints\"));\n";
    struct Row {
        const char* what;
        bool loaded;
        int uses;
        int optimize;
        bool written;
    };
    const Row rows[] = {
        {"loaded and used", true, 1, 1, true},
        {"option set, used by no scenario", true, 0, 1, false},
        {"option clear, used by no scenario", true, 0, 0, true},
    };
    for (const Row& row : rows) {
        BaseFeatures loaded;
        load(loaded, "TestPoints", row.uses);
        database().options.feaOptimize = row.optimize;
        const Match match = row.written ? Match::Holds : Match::Lacks;
        expectRows([&](FILE* out, int pass) { genFeatures(&loaded, out, pass); },
                   {{row.what, 0, include, match}, {row.what, 39, include, match}, {row.what, 2, factory, match},
                    {row.what, 2, build, match}});
    }
    expectRows([&](FILE* out, int pass) { genFeatures(&features, out, pass); },
               {{"none loaded", 0, "\n", Match::Is},
                {"none loaded", 2,
                 "\n//==================================\nFeatureMgr* createFeature(char* name)\n{\n  return NULL;\n}\n\n"
                 "\n//==================================\nvoid Qx_Features::build()\n{\n}\n\n",
                 Match::Is}});
}

TEST_F(PluginGlue, SpritesHaveTheirThreeFixedLinesFirstAndAFactoryOnlyForAGeneratedHmi)
{
    const std::string head = "\n#define _HMI\n#define HMI_ENABLED // Deprecated !\n#include \"geometry.h\"\n";
    const std::string factory = "  if (SAMESTR(name, \"TestLamp\")) return new TestLamp(\"\", NULL, NULL);\n";
    load(sprites, "TestLamp", 0);
    database().options.sptOptimize = 0;
    expectRows([&](FILE* out, int pass) { genSprites(&sprites, out, pass); },
               {{"option clear", 0, head + "#include \"TestLampInc.h\"\n", Match::Is},
                {"option clear", 39, head + "#include \"TestLampInc.h\"\n", Match::Is},
                {"option clear: the HMI is generated", 2, factory},
                {"no build function", 2, "build", Match::Lacks}});
    database().options.sptOptimize = 1;
    expectRows([&](FILE* out, int pass) { genSprites(&sprites, out, pass); },
               {{"option set, unused", 0, head, Match::Is}, {"option set, unused", 2, "TestLamp", Match::Lacks}});
    sprites.definitions[0]->uses = 1;
    expectRows([&](FILE* out, int pass) { genSprites(&sprites, out, pass); },
               {{"option set, used", 39, head + "#include \"TestLampInc.h\"\n", Match::Is},
                {"an HMI without sprites is not generated: the factory names no plug-in", 2, "TestLamp", Match::Lacks},
                {"the factory is still there", 2, "SpriteMgr* createSprite(char* name)\n{\n  return NULL;\n}\n"}});
}

TEST_F(PluginGlue, AManagerClassThatIsNoCppNameStopsTheGenerationAndWritesNoFactory)
{
    database().options.feaOptimize = 0;
    load(features, "Test\"Points", 1);
    const std::string out = written([&](FILE* file) { genFeatures(&features, file, 2); });
    EXPECT_TRUE(generationFailed());
    EXPECT_EQ(out.find("Test\"Points"), std::string::npos) << out;
    EXPECT_EQ(out.find("createFeature"), std::string::npos) << "nothing of the factory is written" << out;
}

} // namespace
