#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "PluginFolder.h"
#include "TestPaths.h"
#include "plugins/LayerDrawLib.h"
#include "plugins/Plugin.h"
#include "tests/database/TestSupport.h"

namespace {

namespace fs = std::filesystem;

int boundSlots(const Plugin& plugins)
{
    int n = 0;
    for (int slot = 0; slot < Plugin::kCalls; ++slot)
        n += plugins.bound(slot) ? 1 : 0;
    return n;
}

std::string libraryFile(const LayerDrawEntry& entry)
{
    const std::string dll(entry.dll);
    return dll.substr(0, dll.size() - 4) + ".so";
}

// Every slot's default file of the staged plug-in folder is a link to the one library, whose
// entries the slots bind.
TEST(LayerDrawLibTest, TheStagedFolderBindsEverySlotToTheOneLibrary)
{
    const std::string folder = stagedPath("/Plugins");
    void* library = dlopen((folder + "/libbrx_layerdraw.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const LayerDrawEntry& entry : kLayerDrawEntries) {
        const fs::path file = folder + "/" + libraryFile(entry);
        EXPECT_TRUE(fs::is_symlink(file)) << file;
        EXPECT_TRUE(fs::equivalent(file, folder + "/libbrx_layerdraw.so")) << file;
    }
    EXPECT_EQ(std::size(kLayerDrawEntries), 19u);

    PluginFolder plugins(folder);
    Plugin slots;
    loadLayerDrawSlots(slots);
    EXPECT_EQ(slots.loadErrors(), 0);
    EXPECT_EQ(boundSlots(slots), 19);
    for (const LayerDrawEntry& entry : kLayerDrawEntries) {
        EXPECT_STREQ(slots.calls[entry.slot].callName, entry.name);
        EXPECT_STREQ(slots.calls[entry.slot].dllName, entry.dll);
        EXPECT_EQ(reinterpret_cast<void*>(slots.calls[entry.slot].function), dlsym(library, entry.name)) << entry.name;
    }
    EXPECT_EQ(slots.call(Plugin::kPlanDraw, nullptr, nullptr, 0), 0) << "a call without a drawing";
    dlclose(library);
}

// A folder whose grid library is built for another ABI number and whose plan library lacks its
// entry: those two slots say why in their status and log line, the others bind.
TEST(LayerDrawLibTest, ABrokenLibraryLeavesItsSlotUnboundWithItsStatus)
{
    TempDir folder;
    fs::copy(stagedPath("/Plugins"), folder.path(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove(folder.file("def_grid.so"));
    fs::remove(folder.file("def_plan.so"));
    fs::copy_file(testPath("LAYERDRAW_OTHER_ABI"), folder.file("def_grid.so"));
    fs::copy_file(testPath("LAYERDRAW_MISSING_ENTRY"), folder.file("def_plan.so"));
    PluginFolder plugins(folder.path());
    GuiLogCapture log;
    Plugin slots;
    loadLayerDrawSlots(slots);
    EXPECT_EQ(slots.calls[Plugin::kGridDraw].status, PlugFunc::kLoadFailed);
    EXPECT_EQ(slots.calls[Plugin::kPlanDraw].status, PlugFunc::kNoCall);
    EXPECT_EQ(slots.loadErrors(), PlugFunc::kLoadFailed + PlugFunc::kNoCall);
    EXPECT_EQ(boundSlots(slots), 17);
    EXPECT_EQ(log.text(), "Cannot load Plugin: " + folder.file("def_grid.so") +
                              " (Error: ABI version 2, this program needs 1)\n"
                              "Cannot find call<PlanDraw> in Plugin: " + folder.file("def_plan.so") + "\n");
}

} // namespace
