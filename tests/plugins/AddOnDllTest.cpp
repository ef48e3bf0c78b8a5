/*
 * Loads real shared libraries through loadSpriteDll and checks the result code, the error text and
 * the definitions left behind. The fixture builds a temporary installation, points BRINDLEX_DIR at
 * it and names a record file through BRX_PLUGIN_RECORD. Tests copy libraries in, load an entry and
 * read the record back as evidence of which plug-in functions ran, and in what order. An entry's
 * DLL word becomes a pair of file names: TestLamp gives libTestLampM.so for data and
 * libTestLampX.so for drawing.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PluginTexts.h"
#include "TestPaths.h"
#include "core/Str.h"
#include "plugins/BaseSprites.h"
#include "tests/database/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// An installation of the test's own whose Sprite folder receives copies of the example
// libraries; the plug-ins record their calls into a file of it.
class AddOnDllTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so BRINDLEX_DIR already names the temporary
    // folder when the global strings are dropped.
    AddOnDllTest()
    {
        freeGlobalStrings();
        fs::create_directories(install_.file("Sprite"));
    }
    ~AddOnDllTest() override { freeGlobalStrings(); }

    // The copy may take another name, which lets one built library play several pairs. copy_file
    // throws when the target exists, so a test can place each name only once.
    void place(const char* built, const std::string& as) const
    {
        fs::copy_file(testPath("TEST_ADDONS", std::string("/") + built), sprite(as));
    }
    std::string sprite(const std::string& file) const { return install_.file("Sprite/" + file); }
    std::vector<std::string> record() const { return recordLines(recordFile_); }
    // The texts are copied without a length check, so they must fit the fields of AddOnCfg.
    static AddOnCfg entry(const char* name, const char* dll)
    {
        AddOnCfg made;
        made.enabled = 1;
        std::strcpy(made.Name, name);
        std::strcpy(made.DLL, dll);
        std::strcpy(made.Lib, "lamp");
        std::strcpy(made.Include, "lamp_h");
        return made;
    }

    // The declaration order matters: the folder comes first because the variables and the record
    // path are built from it, and it is destroyed last.
    TempDir install_;
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.path()};
    std::string recordFile_ = install_.file("calls.txt");
    EnvironmentValue recordName_{"BRX_PLUGIN_RECORD", recordFile_};
};

TEST_F(AddOnDllTest, EachPairLoadsOrSaysWhy)
{
    place("libTestLampM.so", "libTestLampM.so");
    place("libTestLampX.so", "libTestLampX.so");
    place("libNoFactoryM.so", "libNoFactoryM.so");
    place("libThrowingM.so", "libThrowingM.so");
    // The lamp's data library again, under names whose drawing half is absent (NoDrawing) or has
    // no draw function (NoDraw).
    place("libTestLampM.so", "libNoDrawingM.so");
    place("libTestLampM.so", "libNoDrawM.so");
    place("libNoDrawX.so", "libNoDrawX.so");
    writeBytes(sprite("libBrokenM.so"), "not a library\n");
    struct Row {
        const char* dll;
        int result;
        std::string errorText;
        bool defined;
        bool drawn;
    };
    // A failure on the data side leaves no definition. Once the data half has loaded, a drawing
    // failure (-98 or -99) still leaves a definition, with a null draw.
    const Row rows[] = {
        {"TestLamp", 1, "", true, true},
        {"Missing", 0, "Cannot Find: " + sprite("libMissingM.so"), false, false},
        {"NoFactory", 0, "", false, false},
        {"Throwing", 0, "Error in " + sprite("libThrowingM.so") + ": no lamp today", false, false},
        {"NoDrawing", -98, "Cannot Find: " + sprite("libNoDrawingX.so"), true, false},
        {"NoDraw", -99, "Cannot find draw() function in libNoDrawX.so!\n", true, false},
        {"Broken", -2, dlopenError(sprite("libBrokenM.so")), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dll);
        // The previous row's definitions were destroyed at the end of its pass and may have
        // recorded their cleaning; removing the file lets the count of two calls below cover this
        // row alone.
        fs::remove(recordFile_);
        BaseSprites definitions;
        // Starts non-empty so that the rows expecting no text prove that the loader clears it.
        std::string errorText = "left over";
        EXPECT_EQ(loadSpriteDll(definitions, entry("Test_Lamp", row.dll), errorText), row.result);
        EXPECT_EQ(errorText, row.errorText);
        ASSERT_EQ(definitions.definitions.size(), row.defined ? 1u : 0u);
        if (!row.defined)
            continue;
        const SpriteDef& def = *definitions.definitions[0];
        EXPECT_STREQ(def.name, "Test_Lamp");
        EXPECT_STREQ(def.lib, "lamp");
        EXPECT_STREQ(def.include, "lamp_h");
        EXPECT_EQ(def.draw != nullptr, row.drawn);
        EXPECT_NE(def.guiContext, nullptr);
        const std::vector<std::string> calls = record();
        ASSERT_EQ(calls.size(), 2u);
        // rfind with position 0 can match only at the start, so this compares a prefix.
        EXPECT_EQ(calls[0].rfind("guiFactory (nil) ", 0), 0u) << calls[0];
        EXPECT_EQ(calls[1].rfind("dataFactory tmp (nil) (nil) -> ", 0), 0u) << calls[1];
    }
}

// At the end every manager goes to its plug-in's dataClean, then both libraries are released.
TEST_F(AddOnDllTest, UnloadingCleansTheManagersBeforeReleasingTheLibraries)
{
    place("libTestLampM.so", "libTestLampM.so");
    place("libTestLampX.so", "libTestLampX.so");
    std::string manager;
    {
        BaseSprites definitions;
        std::string errorText;
        ASSERT_EQ(loadSpriteDll(definitions, entry("Test_Lamp", "TestLamp"), errorText), 1) << errorText;
        // Kept as text, since the definition holding the pointer is gone when the record is
        // checked.
        manager = pointerText(definitions.definitions[0]->templateManager);
    }
    const std::vector<std::string> calls = record();
    // Two lines come from loading and three from leaving the scope above.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[2], "dataClean " + manager);
    EXPECT_EQ(calls[3], "released drawing library");
    EXPECT_EQ(calls[4], "released data library");
    for (const char* file : {"libTestLampM.so", "libTestLampX.so"}) {
        // RTLD_NOLOAD gives a handle only if the library is still resident. Such a handle counts
        // as one more reference, hence the dlclose.
        void* handle = dlopen(sprite(file).c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_EQ(handle, nullptr) << file;
        if (handle)
            dlclose(handle);
    }
}

TEST_F(AddOnDllTest, UseCountsAndLookupsGoByTheFirstDefinitionOfAName)
{
    place("libTestLampM.so", "libTestLampM.so");
    place("libTestLampX.so", "libTestLampX.so");
    BaseSprites definitions;
    std::string errorText;
    ASSERT_EQ(loadSpriteDll(definitions, entry("Test_Lamp", "TestLamp"), errorText), 1);
    AddOnCfg second = entry("Test_Lamp", "TestLamp");
    // A different Lib does not make the entry a new name: both are stored, and lookups stop at the
    // first.
    std::strcpy(second.Lib, "other");
    ASSERT_EQ(loadSpriteDll(definitions, second, errorText), 1);
    ASSERT_EQ(definitions.definitions.size(), 2u);
    EXPECT_EQ(findSpriteDef(definitions, "Test_Lamp"), definitions.definitions[0].get());
    EXPECT_EQ(findSpriteDef(definitions, "Test Lamp"), nullptr);

    // The uses of the first definition go 1, back to 0, then 1 and 2; the unknown name changes
    // nothing.
    countSpriteDefUse(definitions, "Test_Lamp");
    resetSpriteDefUse(definitions);
    countSpriteDefUse(definitions, "Test_Lamp");
    countSpriteDefUse(definitions, "Test_Lamp");
    countSpriteDefUse(definitions, "Unknown");
    EXPECT_EQ(definitions.definitions[0]->uses, 2);
    EXPECT_EQ(definitions.definitions[1]->uses, 0);
}

} // namespace
