// The glue of the loaded feature and sprite plug-ins: includes, factories and the features'
// build, with the optimize options and the use counts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GenRows.h"
#include "GuiLogCapture.h"
#include "codegen/GenFailure.h"
#include "codegen/PluginGen.h"
#include "database/Database.h"
#include "plugins/BaseSprites.h"
#include "plugins/sdk/FeatureMgr.h"
#include "plugins/sdk/SpriteMgr.h"

namespace {

// The template managers of the plug-ins, answering the manager class they are given.
class ClassedFeatures final : public FeatureMgr {
public:
    // Keeps the pointer and not a copy, so the text has to outlive the manager. The tests pass
    // string literals.
    explicit ClassedFeatures(const char* text) : text_(text) {}
    ~ClassedFeatures() = default;
    const char* newFeature(const char*, int) override { return nullptr; }
    void copyTo(FeatureMgr*) override {}
    int save(const char*, const char*, const char*) override { return 1; }
    int load(const char*, const char*, const char*) override { return 1; }
    void saveRuntime(const char*, const char*) override {}
    // The answer goes unchecked into the generator, which lets a test hand in a class such as
    // "Points Mgr" that cannot stand in C++ code.
    const char* className() override { return text_; }

private:
    const char* text_;
};

class ClassedSprites final : public SpriteMgr {
public:
    explicit ClassedSprites(const char* text) : text_(text) {}
    ~ClassedSprites() = default;
    const char* newSprite(const char*, int) override { return nullptr; }
    int save(const char*, const char*) override { return 1; }
    void load(const char*, const char*, int) override {}
    void loadScenario(const char*, const char*, const char*) override {}
    void writeRuntime(FILE*) override {}
    const char* className() override { return text_; }

private:
    const char* text_;
};

// Loaded plug-ins of a name, use count and manager class (none: no template manager); the
// options are given back at the end.
class PluginGlue : public ::testing::Test {
protected:
    // The options belong to the global database and the failure flag outlives a test too, so both
    // are put back here. Otherwise a test that ends with feaOptimize at 0 or with a failed
    // generation would change the outcome of the next one.
    void TearDown() override
    {
        database().options.feaOptimize = keptFeatures_;
        database().options.sptOptimize = keptSprites_;
        resetGenerationFailure();
    }
    // Appends a definition and returns a reference to it. The vector holds unique_ptrs, so the
    // reference stays valid when later definitions make the vector grow.
    AddOnDef& load(AddOnDefs& definitions, const char* name, int uses)
    {
        auto entry = std::make_unique<AddOnDef>();
        std::snprintf(entry->name, sizeof entry->name, "%s", name);
        // The include name derives from the plug-in's name: "TestPoints" gives "TestPointsInc",
        // which the generator writes as "TestPointsInc.h". A name too long for either array is cut
        // and still ends in a zero.
        std::snprintf(entry->include, sizeof entry->include, "%sInc", name);
        entry->uses = uses;
        definitions.definitions.push_back(std::move(entry));
        return *definitions.definitions.back();
    }
    void loadFeature(AddOnDefs& definitions, const char* name, int uses, const char* managerClass)
    {
        AddOnDef& entry = load(definitions, name, uses);
        // A null class leaves the definition without a manager from here, which is the case the
        // generator reports as having no manager.
        if (managerClass) {
            featureManagers_.push_back(std::make_unique<ClassedFeatures>(managerClass));
            // The manager stays owned by the fixture and the definition gets a plain pointer. The
            // cast makes it the address of the FeatureMgr base before it is stored.
            entry.templateManager = static_cast<FeatureMgr*>(featureManagers_.back().get());
        }
    }
    // Unlike loadFeature this makes a manager in any case, so managerClass must be a real text
    // here.
    void loadSprite(AddOnDefs& definitions, const char* name, int uses, const char* managerClass)
    {
        AddOnDef& entry = load(definitions, name, uses);
        spriteManagers_.push_back(std::make_unique<ClassedSprites>(managerClass));
        entry.templateManager = static_cast<SpriteMgr*>(spriteManagers_.back().get());
    }

    BaseFeatures features;
    BaseSprites sprites;

private:
    // Owns the managers behind the template pointers. They live as long as the fixture, and so
    // outlast the local lists that the tests fill inside their loops.
    std::vector<std::unique_ptr<ClassedFeatures>> featureManagers_;
    std::vector<std::unique_ptr<ClassedSprites>> spriteManagers_;
    // Read while the fixture is constructed, before a test body can change the option, so TearDown
    // gives back the value found at the start.
    int keptFeatures_ = database().options.feaOptimize;
    int keptSprites_ = database().options.sptOptimize;
};

// A plug-in is left out just when the option is set and its use count is 0. With optimize 1, one
// use writes it and no use skips it; with optimize 0 it is written even without a use.
TEST_F(PluginGlue, EachPlugInIsWrittenUnlessTheOptionSkipsItForWantOfUse)
{
    const std::string include = "\n#include \"TestPointsInc.h\"\n";
    const std::string factory =
        "  if (SAMESTR(name, \"TestPoints\")) return new PointsMgr(\"TestPoints\", qx_rtc->getDatabase(), &qx_rtc->sim_events);\n";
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
        // A new list for each row, so the plug-in of the row before cannot supply the text that
        // this row expects to be missing.
        BaseFeatures loaded;
        loadFeature(loaded, "TestPoints", row.uses, "PointsMgr");
        database().options.feaOptimize = row.optimize;
        // A skipped plug-in must be missing from all the places at once: the include of passes 0
        // and 39, and the factory line and build line of pass 2. An include without its factory,
        // or the reverse, would fail here.
        const Match match = row.written ? Match::Holds : Match::Lacks;
        expectRows([&](FILE* out, int pass) { genFeatures(&loaded, out, pass); },
                   {{row.what, 0, include, match}, {row.what, 39, include, match}, {row.what, 2, factory, match},
                    {row.what, 2, build, match}});
    }
    // The fixture's own list was never filled. The factory and the build function are still
    // written with empty bodies, so code that calls them has something to link to.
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
    const std::string factory = "  if (SAMESTR(name, \"TestLamp\")) return new LampMgr(\"\", NULL, NULL);\n";
    // Loaded with no use, so the option alone decides in the first two blocks whether the sprite
    // is written.
    loadSprite(sprites, "TestLamp", 0, "LampMgr");
    database().options.sptOptimize = 0;
    // With the option clear the unused sprite gets both its include and its factory line. The head
    // is matched exactly, which also fixes that its lines come before the plug-in's include.
    expectRows([&](FILE* out, int pass) { genSprites(&sprites, out, pass); },
               {{"option clear", 0, head + "#include \"TestLampInc.h\"\n", Match::Is},
                {"option clear", 39, head + "#include \"TestLampInc.h\"\n", Match::Is},
                {"option clear: the HMI is generated", 2, factory},
                {"no build function", 2, "build", Match::Lacks}});
    // The same sprite, now skipped for want of use: the head remains and the include goes.
    database().options.sptOptimize = 1;
    expectRows([&](FILE* out, int pass) { genSprites(&sprites, out, pass); },
               {{"option set, unused", 0, head, Match::Is}, {"option set, unused", 2, "TestLamp", Match::Lacks}});
    // The list holds one sprite, so index 0 is TestLamp. Its count is raised in place to show that
    // include and factory follow different conditions: the use brings the include back, but the
    // factory line also needs a generated HMI.
    sprites.definitions[0]->uses = 1;
    expectRows([&](FILE* out, int pass) { genSprites(&sprites, out, pass); },
               {{"option set, used", 39, head + "#include \"TestLampInc.h\"\n", Match::Is},
                {"an HMI without sprites is not generated: the factory names no plug-in", 2, "TestLamp", Match::Lacks},
                {"the factory is still there", 2, "SpriteMgr* createSprite(char* name)\n{\n  return NULL;\n}\n"}});
}

// The plug-in's name is quoted as a C++ text; a manager class that is no C++ name, or no
// template manager, stops the generation with a line naming the plug-in, and no factory is written.
TEST_F(PluginGlue, AManagerClassThatIsNoCppNameStopsTheGenerationAndWritesNoFactory)
{
    struct Row {
        const char* what;
        const char* managerClass;
        const char* written;
        const char* logged;
    };
    // The name holds a quote in each row. In the generated code it has to be escaped, while the
    // log line shows it as it is.
    const Row rows[] = {
        {"a quote in the name", "PointsMgr",
         "  if (SAMESTR(name, \"Test\\\"Points\")) return new PointsMgr(\"Test\\\"Points\", ", nullptr},
        {"a blank in the class", "Points Mgr", nullptr,
         "The manager class of the feature plug-in \"Test\"Points\" is not a C++ name\n"},
        {"no template manager", nullptr, nullptr, "The feature plug-in \"Test\"Points\" has no manager\n"},
    };
    database().options.feaOptimize = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BaseFeatures loaded;
        loadFeature(loaded, "Test\"Points", 1, row.managerClass);
        // Clears the failure that the row before may have left, so the check below sees the
        // outcome of this row.
        resetGenerationFailure();
        // Set up before the generation, as the message is logged while genFeatures runs.
        GuiLogCapture log;
        const std::string out = written([&](FILE* file) { genFeatures(&loaded, file, 2); });
        // The failure flag and the log line go together: a row that expects a message expects a
        // failed generation, and the first row expects neither.
        EXPECT_EQ(generationFailed(), row.logged != nullptr);
        if (row.written) {
            EXPECT_NE(out.find(row.written), std::string::npos) << out;
            continue;
        }
        EXPECT_EQ(log.text(), row.logged);
        // A search for the bare "Points" covers the plug-in's name and its manager class alike, so
        // even half a factory line would be found.
        EXPECT_EQ(out.find("Points"), std::string::npos) << out;
        EXPECT_EQ(out.find("createFeature"), std::string::npos) << "nothing of the factory is written" << out;
    }
}

} // namespace
