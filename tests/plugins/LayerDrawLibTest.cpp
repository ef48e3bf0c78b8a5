#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "PluginFolder.h"
#include "TestPaths.h"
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

std::string libraryFile(const PlugFunc& slot)
{
    const std::string dll(slot.dllName);
    return dll.substr(0, dll.size() - 4) + ".so";
}

// Every slot's default file of the staged plug-in folder is a link to the one library, whose
// entries the 22 slots with a default bind: a fresh installation loads without an error.
TEST(LayerDrawLibTest, TheStagedFolderBindsEveryDefaultSlotToTheOneLibrary)
{
    const std::string folder = stagedPath("/Plugins");
    void* library = dlopen((folder + "/libbrx_layerdraw.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();

    PluginFolder plugins(folder);
    GuiLogCapture log;
    Plugin slots;
    slots.setDefaults();
    EXPECT_EQ(slots.loadErrors(), 0);
    EXPECT_EQ(boundSlots(slots), 22);
    EXPECT_EQ(log.text(), "");
    for (const PlugFunc& slot : slots.calls) {
        if (!slot.function)
            continue;
        const fs::path file = folder + "/" + libraryFile(slot);
        EXPECT_TRUE(fs::is_symlink(file)) << file;
        EXPECT_TRUE(fs::equivalent(file, folder + "/libbrx_layerdraw.so")) << file;
        EXPECT_EQ(reinterpret_cast<void*>(slot.function), dlsym(library, slot.callName)) << slot.callName;
    }
    for (int slot : {Plugin::kPlanDraw, Plugin::kEntDraw, Plugin::kEntList, Plugin::kGfxDraw})
        EXPECT_EQ(slots.call(slot, nullptr, nullptr, 0), 0) << "slot " << slot << ": a call without its object";
    slots.clear();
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
    slots.setDefaults();
    EXPECT_EQ(slots.calls[Plugin::kGridDraw].status, PlugFunc::kLoadFailed);
    EXPECT_EQ(slots.calls[Plugin::kPlanDraw].status, PlugFunc::kNoCall);
    EXPECT_EQ(slots.loadErrors(), PlugFunc::kLoadFailed + PlugFunc::kNoCall);
    EXPECT_EQ(boundSlots(slots), 20);
    EXPECT_EQ(log.text(), "Cannot load Plugin: " + folder.file("def_grid.so") +
                              " (Error: ABI version 2, this program needs 1)\n"
                              "Cannot find call<PlanDraw> in Plugin: " + folder.file("def_plan.so") + "\n");
}

} // namespace
