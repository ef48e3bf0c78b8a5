#include "launch/RuntimeLink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/ViewMemory.h"
#include "core/Wording.h"

namespace {

TEST(RuntimeLinkTest, InterfaceTextsAndViewMemoryLiveFromStartToQuit)
{
    setenv("BRINDLEX_DATA", BRX_STAGED_INSTALL "/Data", 1);
    freeGlobalStrings();

    initRuntimeLink();
    EXPECT_STREQ(wording().getText(kLabelWord, "LexicalList", "lb_error"), "Error");
    storeViewPos(viewMemory(), 1, 7, 1.5f, 10, 20);
    ASSERT_NE(findViewPos(viewMemory(), 1, 7), nullptr);

    closeRuntimeLink();
    EXPECT_EQ(wording().classes.nbElem(), 0);
    EXPECT_EQ(viewMemory().nbElem(), 0);

    unsetenv("BRINDLEX_DATA");
    freeGlobalStrings();
}

TEST(RuntimeLinkTest, StartUpReadsTheRecentDatabases)
{
    TempDir install;
    writeBytes(install.file("lastdb.lst"), "Tanks\nShips\n");
    EnvironmentValue folder("BRINDLEX_DIR", install.path().c_str());
    EnvironmentValue data("BRINDLEX_DATA", BRX_STAGED_INSTALL "/Data");
    freeGlobalStrings();

    initRuntimeLink();
    std::vector<std::string> recent;
    for (char* name : programPreferences().recentDatabases)
        recent.push_back(name);
    EXPECT_EQ(recent, (std::vector<std::string>{"Tanks", "Ships"}));

    closeRuntimeLink();
    std::filesystem::remove(install.file("lastdb.lst"));
    programPreferences().loadRecent();
    freeGlobalStrings();
}

} // namespace
