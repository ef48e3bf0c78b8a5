#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "TestPaths.h"
#include "core/GuiLog.h"
#include "plugins/LayerDrawLib.h"
#include "plugins/Plugin.h"
#include "TestFiles.h"

namespace {

const std::string kStaged = stagedPath() + "/" + kLayerDrawFile;

int boundSlots(const Plugin& plugins)
{
    int n = 0;
    for (int slot = 0; slot < Plugin::kCalls; ++slot)
        n += plugins.bound(slot) ? 1 : 0;
    return n;
}

TEST(LayerDrawLibTest, TheStagedLibraryOffersTheVersionAndEveryEntryAndBindsThem)
{
    void* library = dlopen(kStaged.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto abi = reinterpret_cast<std::intptr_t (*)()>(dlsym(library, kLayerDrawAbiEntry));
    ASSERT_NE(abi, nullptr);
    EXPECT_EQ(abi(), kLayerDrawAbi);
    for (const LayerDrawEntry& entry : kLayerDrawEntries)
        EXPECT_NE(dlsym(library, entry.name), nullptr) << entry.name;
    EXPECT_EQ(std::size(kLayerDrawEntries), 19u);

    Plugin plugins;
    std::string error;
    ASSERT_TRUE(bindLayerDraw(plugins, kStaged, error)) << error;
    EXPECT_EQ(boundSlots(plugins), 19);
    for (const LayerDrawEntry& entry : kLayerDrawEntries)
        EXPECT_EQ(reinterpret_cast<void*>(plugins.calls[entry.slot]), dlsym(library, entry.name)) << entry.name;
    EXPECT_EQ(plugins.call(Plugin::kPlanDraw, nullptr, nullptr, 0), 0) << "a call without a drawing";
    dlclose(library);
}

TEST(LayerDrawLibTest, ABrokenOrMissingLibraryBindsNothingAndSaysWhy)
{
    struct Row {
        std::string path;
        std::string expected;
    };
    const Row rows[] = {
        {testPath("LAYERDRAW_OTHER_ABI"), ": ABI version " + std::to_string(kLayerDrawAbi + 1) + ", this program needs " +
                                  std::to_string(kLayerDrawAbi)},
        {testPath("LAYERDRAW_MISSING_ENTRY"), "missing symbol PlanDraw"},
        {"/nonexistent/lib/libbrx_layerdraw.so", "dlopen: "},
    };
    for (const Row& row : rows) {
        Plugin plugins;
        std::string error;
        EXPECT_FALSE(bindLayerDraw(plugins, row.path, error)) << row.path;
        EXPECT_NE(error.find(row.expected), std::string::npos) << error;
        EXPECT_EQ(boundSlots(plugins), 0) << row.path;
    }
}

TEST(LayerDrawLibTest, AnInstallationWithoutTheLibraryLogsOneLine)
{
    TempDir install;
    TempDir logs;
    FILE* saved = guiLog;
    guiLog = std::fopen(logs.file("gui_out.txt").c_str(), "w");
    ASSERT_NE(guiLog, nullptr);
    Plugin plugins;
    bindInstalledLayerDraw(plugins, install.path().c_str());
    std::fclose(guiLog);
    guiLog = saved;
    const std::string text = fileBytes(logs.file("gui_out.txt"));
    EXPECT_EQ(text.rfind("Layer drawing not bound: dlopen: ", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(boundSlots(plugins), 0);
}

} // namespace
