#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PluginFolder.h"
#include "PluginTexts.h"
#include "TestPaths.h"
#include "TextPane.h"
#include "core/MessageRecorder.h"
#include "database/MainHooksRecorder.h"
#include "plugins/PlugFunc.h"
#include "plugins/Plugin.h"
#include "tests/database/TestSupport.h"

namespace {

// The example plug-ins copied into a plug-in folder of the test's own, which the preferences
// name for the test's time; GridDraw records its calls into a file of the folder.
class PlugFuncTest : public ::testing::Test {
protected:
    PlugFuncTest()
    {
        for (const char* file : {"def_grid.so", "nocall.so", "oldabi.so", "broken.so"})
            copyPlugin(file, file);
    }
    void copyPlugin(const char* file, const char* as) const
    {
        std::filesystem::copy_file(testPath("TEST_PLUGINS", std::string("/") + file), folder_.file(as));
    }
    std::string path(const char* file) const { return folder_.file(file); }
    std::string record() const { return fileBytes(recordFile_); }
    // Whether the library is loaded in the process (a probe that takes no lasting reference).
    bool loaded(const char* file) const
    {
        void* handle = dlopen(path(file).c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }

    TempDir folder_;
    std::string recordFile_ = folder_.file("calls.txt");
    EnvironmentValue recordName_{"BRX_PLUGIN_RECORD", recordFile_};
    PluginFolder pluginFolder_{folder_.path()};
};

struct LoadRow {
    std::string name;
    int result;
    int status;
    std::string dllName;
    std::string log;  // the whole line, or "" for none
    bool keepsLibrary;
};

std::vector<LoadRow> loadRows(const std::string& folder, const std::string& brokenError)
{
    const std::string tooLong(300, 'x');
    return {
        {"elsewhere/def_grid.so", 1, 0, "def_grid.so", "", true},
        {"C:\\elsewhere\\def_grid.dll", 1, 0, "def_grid.dll", "", true},
        {"", 0, 0, "", "", false},
        {"dir/", 0, 0, "", "", false},
        {"missing.so", -1, 1, "missing.so", "Cannot find plugin: " + folder + "/missing.so\n", false},
        {"broken.so", 0, 2, "", "Cannot load Plugin: " + folder + "/broken.so (Error: " + brokenError + ")\n", false},
        {"nocall.so", 0, 3, "nocall.so", "Cannot find call<GridDraw> in Plugin: " + folder + "/nocall.so\n", true},
        {"oldabi.so", 0, 2, "",
         "Cannot load Plugin: " + folder + "/oldabi.so (Error: ABI version 2, this program needs 1)\n", false},
        // Names that must not reach dlopen as they stand.
        {"..", -1, 1, "..", "Cannot find plugin: " + folder + "/..\n", false},
        {"def\tgrid.so", -1, 1, "def\tgrid.so", "Cannot find plugin: " + folder + "/def\tgrid.so\n", false},
        {tooLong, -1, 1, "", "Cannot find plugin: " + folder + "/" + tooLong + "\n", false},
    };
}

// Each row loaded into a fresh binding with the GUI log open, its entry then called with the
// row's index as code: only bound rows reach the plug-in, and each failure is one log line with
// the output pane shown.
TEST_F(PlugFuncTest, LoadBindsTheFolderFileOrSaysWhyNot)
{
    const std::vector<LoadRow> rows = loadRows(folder_.path(), dlopenError(path("broken.so")));
    std::string expectedRecord;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LoadRow& row = rows[i];
        SCOPED_TRACE(row.name);
        GuiLogCapture log;
        TextPane pane;
        AttachedPane attached(pane);
        PlugFunc slot;
        ASSERT_TRUE(slot.setCallName("GridDraw"));
        EXPECT_EQ(slot.load(row.name.c_str()), row.result);
        EXPECT_EQ(slot.status, row.status);
        EXPECT_STREQ(slot.dllName, row.dllName.c_str());
        EXPECT_EQ(log.text(), row.log);
        EXPECT_EQ(pane.tabsVisible(), !row.log.empty());
        EXPECT_EQ(slot.module != nullptr, row.keepsLibrary);
        EXPECT_EQ(slot.function != nullptr, row.result == 1);
        EXPECT_EQ(slot.call(nullptr, &slot, static_cast<int>(i)), row.result == 1 ? static_cast<int>(i) + 1 : 0);
        if (row.result == 1)
            expectedRecord += "GridDraw (nil) " + pointerText(&slot) + " " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(record(), expectedRecord) << "the other ABI's entry is never called";
}

// With the log closed the same results; the splash line names each library that is opened.
TEST_F(PlugFuncTest, WithTheLogClosedNothingIsWrittenAndTheSplashNamesTheLibrary)
{
    ASSERT_EQ(guiLog, nullptr);
    const std::vector<LoadRow> rows = loadRows(folder_.path(), dlopenError(path("broken.so")));
    for (const LoadRow& row : rows) {
        SCOPED_TRACE(row.name);
        MainHooksRecorder main;
        PlugFunc slot;
        slot.setCallName("GridDraw");
        EXPECT_EQ(slot.load(row.name.c_str()), row.result);
        EXPECT_EQ(slot.status, row.status);
        EXPECT_STREQ(slot.dllName, row.dllName.c_str());
        const bool opened = row.status != 1 && !row.name.empty() && row.name.back() != '/';
        const std::string file = row.name.substr(row.name.find_last_of("/\\") + 1);
        const std::string library = file.ends_with(".dll") ? file.substr(0, file.size() - 4) + ".so" : file;
        EXPECT_EQ(main.splashLines, opened ? std::vector<std::string>{"Loading: " + path(library.c_str())}
                                           : std::vector<std::string>{});
    }
    EXPECT_EQ(guiLog, nullptr);
}

// An exception out of a call is the call's log line and answers 0; the binding stays.
TEST_F(PlugFuncTest, AThrowingCallIsLoggedAndAnswersZero)
{
    GuiLogCapture log;
    PlugFunc slot;
    slot.setCallName("GridDraw");
    ASSERT_EQ(slot.load("def_grid.so"), 1);
    EXPECT_EQ(slot.call(nullptr, nullptr, 99), 0);
    EXPECT_EQ(log.text(), "Error in call<GridDraw> of Plugin: def_grid.so (the grid is out of range)\n");
    EXPECT_EQ(slot.call(nullptr, nullptr, 4), 5);
}

TEST_F(PlugFuncTest, UnloadAndReloadReleaseTheirOwnReferences)
{
    PlugFunc first;
    first.setCallName("GridDraw");
    EXPECT_EQ(first.load("nocall.so"), 0);
    ASSERT_TRUE(loaded("nocall.so"));
    EXPECT_EQ(first.unload(), 0);
    EXPECT_FALSE(loaded("nocall.so"));
    EXPECT_EQ(first.status, PlugFunc::kNoCall) << "unload keeps the status";
    EXPECT_STREQ(first.dllName, "");

    ASSERT_EQ(first.load("def_grid.so"), 1);
    EXPECT_EQ(first.load("nocall.so"), 0);
    EXPECT_FALSE(loaded("def_grid.so")) << "a second load releases the first library";
    first.unload();

    PlugFunc second;
    second.setCallName("GridDraw");
    ASSERT_EQ(first.load("def_grid.so"), 1);
    ASSERT_EQ(second.load("def_grid.dll"), 1);
    first.unload();
    EXPECT_TRUE(loaded("def_grid.so"));
    EXPECT_EQ(second.call(nullptr, nullptr, 1), 2);
    second.unload();
    EXPECT_FALSE(loaded("def_grid.so"));

    // An in-process entry has no module and goes with unload.
    first.bindFunction([](Draw*, void*, int mode) { return mode * 2; });
    EXPECT_EQ(first.call(nullptr, nullptr, 4), 8);
    first.unload();
    EXPECT_EQ(first.function, nullptr);
}

TEST_F(PlugFuncTest, SaveWritesThreeTokensAndNamesTooLongAreRefused)
{
    GuiLogCapture log;
    PlugFunc slot;
    File empty(std::tmpfile(), std::fclose);
    EXPECT_EQ(slot.save(empty.get()), 1);
    EXPECT_EQ(streamBytes(empty.get()), "***\n***\n***\n");

    EXPECT_FALSE(slot.setCallName(std::string(80, 'c').c_str()));
    EXPECT_TRUE(slot.setCallName(std::string(79, 'c').c_str()));
    EXPECT_EQ(slot.setLib(("/some/folder/" + std::string(256, 'l')).c_str()), 0);
    EXPECT_EQ(slot.setLib("C:\\libs\\def_grid.lib"), 1);
    EXPECT_STREQ(slot.libName, "def_grid.lib");
    EXPECT_EQ(log.text(), "Plugin call name longer than 79 characters: " + std::string(80, 'c') +
                              "\nPlugin library name longer than 255 characters: " + std::string(256, 'l') + "\n");
}

// The renames of older files, with def_raster.so and def_map.so in the folder (copies of a
// library without the call, whose status 3 keeps the DLL name).
TEST_F(PlugFuncTest, ReadRenamesOldNamesAndDropsAMissingLibrary)
{
    copyPlugin("nocall.so", "def_raster.so");
    copyPlugin("nocall.so", "def_map.so");
    struct Row {
        std::string tokens;
        int version;
        std::string call, dll, lib;
        std::vector<std::string> errors;
    };
    const Row rows[] = {
        {"MapDraw\ndef_map.dll\ndef_map.lib\n", 46, "RasterDraw", "def_raster.dll", "def_raster.lib", {}},
        {"MapDraw\ndef_map.dll\ndef_map.lib\n", 47, "MapDraw", "def_map.dll", "def_map.lib", {}},
        {"TopoDraw\n***\ndef_topo.lib\n", 46, "CoastDraw", "", "def_coast.lib", {}},
        {"UsrScenDraw\n***\n***\n", 108, "ExtraDraw", "", "", {}},
        {"UsrScenDraw\n***\n***\n", 109, "UsrScenDraw", "", "", {}},
        {"GridDraw\nC:\\old\\missing.dll\nC:\\old\\grid.lib\n", 490, "GridDraw", "", "grid.lib",
         {"Error Loading Plugin|Cannot find: missing.dll"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tokens + std::to_string(row.version));
        MessageRecorder messages;
        File file = fileWith(row.tokens);
        PlugFunc slot;
        EXPECT_EQ(slot.read(file.get(), row.version), 1);
        EXPECT_STREQ(slot.callName, row.call.c_str());
        EXPECT_STREQ(slot.dllName, row.dll.c_str());
        EXPECT_STREQ(slot.libName, row.lib.c_str());
        EXPECT_EQ(messages.shown("error"), row.errors);
        for (const MessageRecorder::Message& message : messages.of("error"))
            EXPECT_FALSE(message.modal);
    }
}

// A library's path: the folder made absolute and normal, without a closing '/', then the file
// with a ".dll" ending of any case made ".so". Absolute and relative folders in turn each give
// their own.
TEST(LibraryPath, JoinsTheNormalFolderAndTheLibraryFile)
{
    const std::string here = std::filesystem::current_path().string();
    const std::string longFile = std::string(200, 'l') + ".DLL";
    const struct {
        std::string path;
        const char* folder;
        const char* file;
    } rows[] = {
        {"/opt/brx/Plugins/def_grid.so", "/opt/brx/Plugins", "def_grid.dll"},
        {"/opt/brx/Plugins/GRID.so", "/opt/brx/Plugins", "GRID.DLL"},
        {here + "/Plugins/def_grid.so", "Plugins", "def_grid.so"},
        {"/opt/brx/Plugins/x.dll.so", "/opt/brx/Plugins", "x.dll.Dll"},
        {here + "/.so", "", ".dll"},
        {"/opt/brx/Plugins/a.so", "/opt/./brx//Plugins/", "a.so"},
        {here + "/Plugins/dll", "Plugins/", "dll"},
        {"/opt/brx/Plugins/" + std::string(200, 'l') + ".so", "/opt/brx/Plugins", longFile.c_str()},
        {"//", "/", nullptr},
        {"/opt/brx/Plugins/", "/opt/brx/Plugins", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.folder) + " " + (row.file ? row.file : "(null)"));
        EXPECT_EQ(libraryPath(row.folder, row.file), row.path);
    }
}

} // namespace

// The recording library binds every slot of the set by its call; each call is recorded and
// answers what the test gives for its call and code.
TEST(RecordingSlots, EverySlotBindsTheLibraryAndAnswersAsTheTestSays)
{
    TempDir folder;
    std::filesystem::copy_file(testPath("TEST_PLUGINS", "/test_slots.so"), folder.file("test_slots.so"));
    PluginFolder pluginFolder{folder.path()};
    const std::string recordFile = folder.file("calls.txt");
    EnvironmentValue record{"BRX_PLUGIN_RECORD", recordFile};
    EnvironmentValue answers{"BRX_SLOTS_ANSWERS", "PlanDraw 27 12 OvrlyDraw 6 1"};
    Plugin set;
    std::string expected;
    for (PlugFunc& slot : set.calls) {
        SCOPED_TRACE(slot.callName);
        EXPECT_EQ(slot.load("test_slots.dll"), 1);
        EXPECT_EQ(slot.call(nullptr, nullptr, 0), 0);
        expected += std::string(slot.callName) + " 0\n";
    }
    EXPECT_EQ(set.loadErrors(), 0);
    EXPECT_EQ(set.calls[Plugin::kPlanDraw].call(nullptr, nullptr, 27), 12);
    EXPECT_EQ(set.calls[Plugin::kPlanDraw].call(nullptr, nullptr, 6), 0) << "the answer is the code's";
    EXPECT_EQ(set.calls[Plugin::kOvrlyDraw].call(nullptr, nullptr, 6), 1);
    EXPECT_EQ(fileBytes(recordFile), expected + "PlanDraw 27\nPlanDraw 6\nOvrlyDraw 6\n");
}
