/*
 * Tests how the program finds its install, data and viewer folders, how it reads tagged values
 * from a runtime header, and the form of the local address text. The folder getters keep their
 * first answer, so the folder tests change an environment variable, call freeGlobalStrings and
 * then ask again. The header tests write a header into a temporary model folder and point the
 * shared preferences at that folder, so the old path has to be put back afterwards.
 */
#include "TestPaths.h"
#include "core/Environment.h"

#include "core/Files.h"
#include "core/Preferences.h"
#include "core/Str.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Sets or clears the folder variables and forgets the cached folders around each test.
class InstallFolders : public ::testing::Test {
protected:
    void SetUp() override { restore(); }
    // Runs before the EnvironmentValue members are destroyed, so folders cached under the test's
    // values are gone by the time the variables are put back.
    void TearDown() override { restore(); }

    // A null value removes the variable, while an empty string leaves it present but empty; the
    // test of the defaults depends on that difference.
    static void set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    static void restore() { freeGlobalStrings(); }

    // Unset for the test, put back after it.
    EnvironmentValue install_{"BRINDLEX_DIR", nullptr};
    EnvironmentValue data_{"BRINDLEX_DATA", nullptr};
    EnvironmentValue viewer_{"OSTRAVEL_DIR", nullptr};
};

TEST_F(InstallFolders, TheVariablesNameTheFolders)
{
    // Trailing separators of both kinds are cut from the install folder, as in "/opt/y\/" giving
    // "/opt/y", but a data folder that is set comes back unchanged, "/srv/data/" keeping its
    // slash. Without a data variable the result is the trimmed install folder plus "/Data", joined
    // with a forward slash even after "D:\sim".
    const struct {
        const char* install;
        const char* data;
        const char* expectedInstall;
        const char* expectedData;
    } cases[] = {
        {"/opt/x/", nullptr, "/opt/x", "/opt/x/Data"},
        {"/opt/x//", "/srv/data/", "/opt/x", "/srv/data/"},
        {"D:\\sim\\", nullptr, "D:\\sim", "D:\\sim/Data"},
        {"/opt/y\\/", nullptr, "/opt/y", "/opt/y/Data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.install);
        set("BRINDLEX_DIR", c.install);
        set("BRINDLEX_DATA", c.data);
        // Without this the second row would still get the folders cached by the first.
        freeGlobalStrings();
        EXPECT_STREQ(getInstallDir(), c.expectedInstall);
        EXPECT_STREQ(getDataDir(), c.expectedData);
    }
}

TEST_F(InstallFolders, AreComputedOnceUntilFreeGlobalStrings)
{
    set("BRINDLEX_DIR", "/opt/first");
    set("OSTRAVEL_DIR", "/opt/viewer");
    EXPECT_STREQ(getInstallDir(), "/opt/first");
    EXPECT_STREQ(getViewerDir(), "/opt/viewer");
    set("BRINDLEX_DIR", "/opt/second");
    set("OSTRAVEL_DIR", "/opt/other");
    EXPECT_STREQ(getInstallDir(), "/opt/first");
    // This is the first request for the data folder and comes after the variable changed, yet it
    // follows the cached install folder and not "/opt/second".
    EXPECT_STREQ(getDataDir(), "/opt/first/Data");
    EXPECT_STREQ(getViewerDir(), "/opt/viewer");
    freeGlobalStrings();
    EXPECT_STREQ(getInstallDir(), "/opt/second");
    EXPECT_STREQ(getViewerDir(), "/opt/other");
}

TEST_F(InstallFolders, WithoutVariablesTheBuiltInDefaultsHold)
{
    // The default depends on the machine: the fixed folder if it exists there, otherwise the
    // staged path.
    const std::string expected = dirExists("/opt/brindlex") ? std::string("/opt/brindlex") : stagedPath();
    EXPECT_EQ(std::string(getInstallDir()), expected);
    EXPECT_EQ(std::string(getDataDir()), expected + "/Data");
    EXPECT_STREQ(getViewerDir(), "/opt/ostravel");
    set("BRINDLEX_DIR", "");
    freeGlobalStrings();
    EXPECT_STREQ(getInstallDir(), expected.c_str()) << "an empty variable counts as not set";
}

TEST(ProductDataPath, NeedsTheThreeWordsAndTheGivenOne)
{
    // Case is ignored and a word may be part of a longer name, as in "BRINDLEX6". The third row
    // has the three fixed words but lacks "elev", and the fourth lacks one of the fixed words, so
    // an empty extra word does not help it.
    const struct {
        const char* path;
        const char* word;
        bool expected;
    } cases[] = {
        {"/opt/Quarrymoor/Brindlex/Data/Elev/x.dem", nullptr, true},
        {"C:\\QUARRYMOOR\\BRINDLEX6\\DATA\\Elev\\x.dem", "elev", true},
        {"/opt/quarrymoor/brindlex/data/map.jpg", "elev", false},
        {"/opt/brindlex/data/x", "", false},
        {nullptr, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isProductDataPath(c.path, c.word), c.expected) << (c.path ? c.path : "null");
}

// A runtime header in the include folder of a model folder of its own.
class HeaderTags : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The preferences are shared by the whole program, so the old path is saved before it is
        // overwritten.
        std::strcpy(savedModel, programPreferences().modelPath);
        std::strcpy(programPreferences().modelPath, dir.path().c_str());
        std::filesystem::create_directory(dir.file("include"));
        writeBytes(dir.file("include/rt.h"),
                   "// runtime header\n"
                   "#define X 1 //[!VL] Frequency 60 // per second\n"
                   "//[!VL] Switch On\n"
                   "//[!VL] Upper OFF\n"
                   "//[!VL] Number 2\n"
                   "//[!VL] Word maybe\n"
                   "//[!VL] Empty\n"
                   "// Plain 5 (not tagged)\n"
                   "//[!QX] Tabbed \t a\tb \t\r\n"
                   "//[!QX] Code\n"
                   "line one\r\n"
                   "  line two\n"
                   "// [!QX] END\n"
                   "//[!QX] Open\n"
                   "rest of file\n");
    }
    void TearDown() override { std::strcpy(programPreferences().modelPath, savedModel); }

    TempDir dir;
    char savedModel[180] = "";
};

TEST_F(HeaderTags, ValuesOfTaggedKeys)
{
    const struct {
        const char* key;
        const char* value;
        // The fallback passed in is -7, so -7 here means that the tag gave no value, while 0 is a
        // real answer.
        int asBool;
    } cases[] = {
        {"Frequency", "60", 60},
        {"Switch", "On", 1},
        {"Upper", "OFF", 0},
        {"Number", "2", 2},
        {"Word", "maybe", 0},
        {"Empty", "", -7},
        {"Plain", "", -7},
        {"Tabbed", "ab", 0},
        {"Code", "line one\n  line two\n", 0},
        {"Open", "rest of file\n", 0},
        {"Missing", "", -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const char* value = getHeaderTag(c.key, "rt");
        ASSERT_NE(value, nullptr);
        EXPECT_STREQ(value, c.value);
        // The name works with or without its ".h" ending.
        EXPECT_STREQ(getHeaderTag(c.key, "rt.h"), c.value);
        EXPECT_EQ(getHeaderBool(c.key, "rt", -7), c.asBool);
    }
}

TEST_F(HeaderTags, NoHeaderGivesNull)
{
    // A header that cannot be found gives null, unlike a key missing from a header that exists,
    // which gives an empty string. The bool form returns the fallback in both cases.
    EXPECT_EQ(getHeaderTag("Frequency", ""), nullptr);
    EXPECT_EQ(getHeaderTag("Frequency", nullptr), nullptr);
    EXPECT_EQ(getHeaderTag("Frequency", "absent"), nullptr);
    EXPECT_EQ(getHeaderBool("Frequency", "absent", 3), 3);
}

TEST(LocalIp, IsADottedIpv4Address)
{
    in_addr address;
    EXPECT_EQ(inet_pton(AF_INET, getLocalIp(), &address), 1) << getLocalIp();
}

} // namespace
