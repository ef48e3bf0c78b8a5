#include "TestPaths.h"
#include "core/Preferences.h"

#include "core/Str.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Every field the file holds, away from its default.
void fill(Preferences& p)
{
    std::strcpy(p.databasePath, "/data/Db dir");
    std::strcpy(p.databaseName, "Tanks");
    std::strcpy(p.repositoryPath, "/data/Rep");
    std::strcpy(p.repositoryName, "base");
    std::strcpy(p.generationPath, "/inst/Gen");
    std::strcpy(p.pluginsPath, "/inst/Plugins");
    std::strcpy(p.modelPath, "/inst/Model");
    std::strcpy(p.compilerPath, "/usr/bin/g++-12");
    std::strcpy(p.linkerPath, "/usr/bin/ld");
    p.toolRepeat = 1;
    p.showHints = 0;
    p.autoLoadDatabase = 1;
    p.autoLoadRepository = 1;
    p.doubleClickMode = 0;
    p.autoBackup = 0;
    p.showRepository = 0;
    p.compilerKind = 9;
    p.textColor = 255;
    p.backColor = -16777200;
    p.maxEntities = 150;
    p.chineseFonts = 1;
    p.simGuiEvents = 70;
    p.guiSimEvents = 20;
    p.userProfile = 2;
    std::strcpy(p.snapshotPath, "/data/Snap");
    p.autoSaveMinutes = 5;
    p.saveAtGeneration = 1;
    p.oneFilePackaging = 0;
    p.gisViewer = 1;
    std::strcpy(p.validationPath, "/inst/Validation");
    std::strcpy(p.language, "deutsch");
    p.highlightFade = 9;
    std::strcpy(p.runtimePath, "/inst/Runtime");
    p.codeInsight = 0;
    p.codeColor = 0;
    p.codeIndent = 0;
    p.windows64 = 1;
    std::strcpy(p.importPath, "/inst/Import");
    p.maxIterations = 512;
    p.tabSize = 4;
    p.fontSize = 18;
    p.fontHeight = -13;
    std::strcpy(p.fontName, "DejaVu Sans Mono");
    std::strcpy(p.spritePath, "/inst/Sprite");
    std::strcpy(p.libraryPath, "/inst/Lib");
    p.setGlobeMap("map/globe/blue.map");
    p.daylight = 1;
    p.terminator = 1;
    p.checkUpdates = 1;
    std::strcpy(p.skinName, "Office");
    p.gridShow = 0;
    p.gridStep = 8;
    p.gridSnap = 0;
    p.defaultSkin = 1;
    p.editorMaxLength = 30000;
    p.ctrlMoveMap = 1;
    p.rightClickSelect = 0;
    p.defaultSetters = 0;
}

// The file of the filled record, line by line.
const std::vector<std::string> kFilledLines = {
    "490", "/data/Db@dir", "Tanks", "/data/Rep", "base", "/inst/Gen", "/inst/Plugins", "/inst/Model",
    "/usr/bin/g++-12", "/usr/bin/ld", "1\t0\t1\t1\t0\t0\t0", "9", "255\t-16777200", "150", "0", "1",
    "70", "20", "2", "/data/Snap", "5\t1", "0", "1", "/inst/Validation", "deutsch", "9", "0",
    "/inst/Runtime", "0", "0\t0\t0", "1", "/inst/Import", "512", "4", "18\t-13", "DejaVu@Sans@Mono",
    "/inst/Sprite", "/inst/Lib", "map/globe/blue.map", "1\t1", "1", "Office", "0\t8\t0\t1", "30000",
    "1\t0", "490\t0",
};

std::string joinLines(const std::vector<std::string>& lines, size_t count, const char* end = "\n")
{
    std::string text;
    for (size_t i = 0; i < count && i < lines.size(); ++i)
        text += lines[i] + end;
    return text;
}

std::string written(const Preferences& p)
{
    FILE* f = std::tmpfile();
    p.write(f);
    std::string bytes = streamBytes(f);
    std::fclose(f);
    return bytes;
}

TEST(PreferencesFile, WritesTheFortySixLinesInTheirOrder)
{
    Preferences p;
    fill(p);
    p.version = 300;
    EXPECT_EQ(written(p), joinLines(kFilledLines, 46)) << "490 is written whatever version holds";
}

TEST(PreferencesFile, SaveThenLoadGivesBackEveryFieldOfTheFile)
{
    TempDir dir;
    std::string path = dir.file("default.db");
    Preferences filled;
    fill(filled);
    ASSERT_TRUE(filled.save(path.c_str()));
    EXPECT_STREQ(filled.fileName, path.c_str());

    Preferences loaded;
    loaded.version = 0;
    EXPECT_TRUE(loaded.load(path.c_str()));
    EXPECT_EQ(loaded.notLoaded, 0);
    EXPECT_EQ(loaded.version, 490);
    EXPECT_EQ(written(loaded), written(filled));
    EXPECT_STREQ(loaded.databasePath, "/data/Db dir");
    EXPECT_STREQ(loaded.fontName, "DejaVu Sans Mono");
    EXPECT_STREQ(loaded.globeMap(), "map/globe/blue.map");
    EXPECT_EQ(loaded.defaultSetters, 0);
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    return lines;
}

TEST(PreferencesFile, AFileThatEndsEarlyLeavesTheLaterFieldsAtTheirDefaults)
{
    const std::vector<std::string> defaults = splitLines(written(Preferences()));
    ASSERT_EQ(defaults.size(), 46u);
    for (size_t lines : {12, 23, 36, 40}) {
        SCOPED_TRACE(lines);
        FILE* f = streamOf(joinLines(kFilledLines, lines));
        Preferences p;
        p.read(f);
        std::fclose(f);

        std::vector<std::string> expected = kFilledLines;
        std::copy(defaults.begin() + static_cast<long>(lines), defaults.end(),
                  expected.begin() + static_cast<long>(lines));
        EXPECT_EQ(written(p), joinLines(expected, 46));
    }
}

TEST(PreferencesFile, RepairsADoubleClickModeAndAnOldModelFolder)
{
    const struct {
        std::string mode;
        std::string modelPath;
        int expectedMode;
        const char* expectedPath;
    } cases[] = {
        {"5", "C:\\Brindlex6\\component", 0, "C:/Brindlex6/Model"},
        {"4", "/opt/brindlex/component/x", 0, "/opt/brindlex/Model/x"},
        {"3", "/opt/brindlex/Components", 3, "/opt/brindlex/Components"},
        {"1", "/opt/brindlex/Model", 1, "/opt/brindlex/Model"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modelPath);
        std::vector<std::string> lines = kFilledLines;
        lines[7] = c.modelPath;
        lines[10] = "1\t0\t1\t1\t" + c.mode + "\t0\t0";
        for (size_t count : {size_t(12), size_t(46)}) {
            FILE* f = streamOf(joinLines(lines, count));
            Preferences p;
            p.read(f);
            std::fclose(f);
            EXPECT_EQ(p.doubleClickMode, c.expectedMode);
            EXPECT_STREQ(p.modelPath, c.expectedPath);
        }
    }
}

TEST(PreferencesFile, AWindowsMadeFileReadsWithItsPathsInLinuxForm)
{
    std::vector<std::string> lines = kFilledLines;
    lines[1] = "C:\\Quarrymoor\\Brindlex6\\Data\\Db";
    lines[8] = "C:\\Program@Files\\Microsoft@Visual@Studio\\2017\\bin\\x64\\cl.exe";
    FILE* f = streamOf(joinLines(lines, 46, "\r\n"));
    Preferences p;
    p.read(f);
    std::fclose(f);
    EXPECT_STREQ(p.databasePath, "C:/Quarrymoor/Brindlex6/Data/Db");
    EXPECT_STREQ(p.compilerPath, "C:/Program Files/Microsoft Visual Studio/2017/bin/x64/cl.exe");
    EXPECT_EQ(p.detectCompilerKind(), 9);
    EXPECT_STREQ(p.databaseName, "Tanks");
    EXPECT_EQ(p.defaultSetters, 0);
    EXPECT_EQ(p.editorMaxLength, 30000);
}

TEST(PreferencesFile, AFolderWhoseDotsTakeItsDriveOrEndItsCutReadsBackAsItWasWritten)
{
    EnvironmentValue install("BRINDLEX_DIR", "/srv/brx");
    freeGlobalStrings();
    // The last: cut to the field's width right after "/.".
    const std::string cutAfterADot = std::string(168, 'a') + "/.bcd";
    for (const char* folder : {"C:/x/../../Db", "::/./../x/", "D:/Data/../Db", cutAfterADot.c_str()}) {
        SCOPED_TRACE(folder);
        std::vector<std::string> lines = kFilledLines;
        lines[1] = folder;
        FILE* f = streamOf(joinLines(lines, 46));
        Preferences first;
        first.read(f);
        std::fclose(f);
        const std::string once = written(first);
        f = streamOf(once);
        Preferences second;
        second.read(f);
        std::fclose(f);
        EXPECT_EQ(written(second), once);
        EXPECT_STREQ(second.databasePath, first.databasePath);
        EXPECT_EQ(std::strncmp(second.databasePath, "/srv/brx", 8) == 0, folder == cutAfterADot.c_str())
            << second.databasePath;
    }
    freeGlobalStrings();
}

TEST(PreferencesFile, FieldsAreCutToTheirWidth)
{
    std::vector<std::string> lines = kFilledLines;
    lines[2] = std::string(300, 'n');
    lines[41] = std::string(50, 's');
    FILE* f = streamOf(joinLines(lines, 46));
    Preferences p;
    p.read(f);
    std::fclose(f);
    EXPECT_EQ(std::string(p.databaseName), std::string(79, 'n'));
    EXPECT_EQ(std::string(p.skinName), std::string(19, 's'));
    EXPECT_EQ(p.gridStep, 8) << "the lines after a long token still read";
}

TEST(PreferencesFile, AMissingFileLeavesTheDefaultsAndSetsNotLoaded)
{
    TempDir dir;
    std::string path = dir.file("none.db");
    Preferences p;
    std::string before = written(p);
    EXPECT_FALSE(p.load(path.c_str()));
    EXPECT_EQ(p.notLoaded, 1);
    EXPECT_EQ(written(p), before);

    Preferences constructed(path.c_str());
    EXPECT_EQ(constructed.notLoaded, 1);
}

TEST(PreferencesFile, ANameWithoutAFolderIsInTheInstallationFolder)
{
    TempDir dir;
    auto install = std::make_unique<EnvironmentValue>("BRINDLEX_DIR", dir.path().c_str());
    freeGlobalStrings();
    Preferences filled;
    fill(filled);
    EXPECT_TRUE(filled.save("default.db"));
    Preferences loaded("default.db");
    install.reset();
    freeGlobalStrings();

    EXPECT_EQ(fileBytes(dir.file("default.db")), joinLines(kFilledLines, 46));
    EXPECT_EQ(loaded.notLoaded, 0);
    EXPECT_STREQ(loaded.databaseName, "Tanks");
}

TEST(PreferencesFile, SaveFailsOnALockedFileAndKeepsIt)
{
    TempDir dir;
    std::string path = dir.file("default.db");
    writeBytes(path, "490\n");
    chmod(path.c_str(), 0444);
    Preferences p;
    EXPECT_FALSE(p.save(path.c_str()));
    EXPECT_EQ(fileBytes(path), "490\n");
    EXPECT_FALSE(p.save(dir.file("no/folder/default.db").c_str()));
}

// saveChanged replaces the file only when its bytes differ from those the record writes: a
// replaced file is a new one (another inode), a kept one is the same file.
TEST(PreferencesFile, SaveChangedReplacesOnlyAFileThatDiffers)
{
    Preferences p;
    fill(p);
    const std::string same = written(p);
    const struct {
        const char* label;
        bool exists;
        std::string bytes;
        bool replaced;
    } cases[] = {
        {"missing", false, "", true},
        {"the same bytes", true, same, false},
        {"empty", true, "", true},
        {"one byte other", true, std::string(same).replace(same.find("Tanks"), 1, "R"), true},
        {"a line more", true, same + "0\n", true},
        {"cut short", true, same.substr(0, same.size() - 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::string path = dir.file("default.db");
        struct stat before = {};
        if (c.exists) {
            writeBytes(path, c.bytes);
            ASSERT_EQ(stat(path.c_str(), &before), 0);
        }
        EXPECT_TRUE(p.saveChanged(path.c_str()));
        EXPECT_STREQ(p.fileName, path.c_str());
        EXPECT_EQ(fileBytes(path), same);
        struct stat after = {};
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        if (c.exists)
            EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
    }
}

TEST(PreferencesFile, TheShippedPreferencesPutTheFoldersInTheInstallationFolder)
{
    EnvironmentValue install("BRINDLEX_DIR", "/srv/brx");
    freeGlobalStrings();
    Preferences p;
    ASSERT_TRUE(p.load(stagedPath("/default.db").c_str()));
    EXPECT_STREQ(p.databasePath, "/srv/brx/Data/Db");
    EXPECT_STREQ(p.modelPath, "/srv/brx/Model");
    EXPECT_STREQ(p.compilerPath, "/usr/bin/g++");
    EXPECT_STREQ(p.language, "english");
    freeGlobalStrings();
}

// Written back, the shipped preferences are the shipped bytes: the folders inside the
// installation folder stay relative to it, so that a copied installation reads its own.
TEST(PreferencesFile, TheShippedPreferencesWriteBackTheirRelativeFolders)
{
    EnvironmentValue install("BRINDLEX_DIR", "/srv/brx");
    freeGlobalStrings();
    Preferences p;
    ASSERT_TRUE(p.load(stagedPath("/default.db").c_str()));
    EXPECT_EQ(written(p), fileBytes(stagedPath("/default.db")));
    std::snprintf(p.runtimePath, sizeof p.runtimePath, "%s", "/srv/brxother/Runtime");
    std::snprintf(p.generationPath, sizeof p.generationPath, "%s", "/srv/brx");
    const std::vector<std::string> lines = splitLines(written(p));
    EXPECT_EQ(lines[5], "/srv/brx") << "the installation folder itself stays whole";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "/srv/brxother/Runtime"), lines.end());
    freeGlobalStrings();
}

TEST(GlobeMap, IsStoredRelativeToTheDataFolderUnlessItIsTheDefault)
{
    setenv("BRINDLEX_DATA", "/srv/Brx/Data", 1);
    freeGlobalStrings();
    const struct {
        const char* path;
        const char* stored;
    } cases[] = {
        {"/srv/Brx/Data/Map/Globe/Blue.map", "Map/Globe/Blue.map"},
        {"/SRV/brx/data/Map/Globe/Blue.map", "Map/Globe/Blue.map"},
        {"/srv/Brx/Data/Map/Globe/earth.map", nullptr},
        {"\\srv\\Brx\\Data\\Map\\Globe\\earth.map", nullptr},
        {"MAP/GLOBE/EARTH.MAP", nullptr},
        {"Maps/Other.map", "Maps/Other.map"},
        {"/srv/Brx/DataX/m.map", "/srv/Brx/DataX/m.map"},
        {"/old/srv/Brx/Data/m.map", "/old/srv/Brx/Data/m.map"},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "(null)");
        Preferences p;
        p.setGlobeMap("old/one.map");
        p.setGlobeMap(c.path);
        EXPECT_STREQ(p.globeMapPath, c.stored);
        EXPECT_STREQ(p.globeMap(), c.stored ? c.stored : "Map/Globe/earth.map");
        EXPECT_STREQ(p.globeMap(true), "Map/Globe/earth.map");
    }
    Preferences p;
    p.setGlobeMap("maps/own.map");
    p.setGlobeMap(p.globeMap());
    EXPECT_STREQ(p.globeMapPath, "maps/own.map");
    unsetenv("BRINDLEX_DATA");
    freeGlobalStrings();
}

// The recent-database list lives in the installation folder.
class RecentList : public ::testing::Test {
protected:
    void SetUp() override { freeGlobalStrings(); }
    void TearDown() override { freeGlobalStrings(); }
    static std::vector<std::string> names(const Preferences& p)
    {
        std::vector<std::string> result;
        for (char* name : p.recentDatabases)
            result.push_back(name);
        return result;
    }

    TempDir dir;
    EnvironmentValue install{"BRINDLEX_DIR", dir.path().c_str()};
};

TEST_F(RecentList, LoadReadsEveryWordOfTheListFileButThoseWithANulByte)
{
    using V = std::vector<std::string>;
    writeBytes(dir.file("lastdb.lst"), "Tanks\r\nShips\n\n  Tanks\t" + std::string(100, 'x') + "\n"
                                            + std::string("\0\0x\nab\0cd\n", 10) + "last");
    Preferences p;
    p.addRecent("stale");
    EXPECT_TRUE(p.loadRecent());
    EXPECT_EQ(names(p), (V{"Tanks", "Ships", "Tanks", std::string(79, 'x'), "last"}));

    std::remove(dir.file("lastdb.lst").c_str());
    EXPECT_FALSE(p.loadRecent());
    EXPECT_EQ(names(p), V{});
}

TEST_F(RecentList, AddRecentMovesANameToTheFrontOnce)
{
    using V = std::vector<std::string>;
    Preferences p;
    for (const char* name : {"c", "b", "a"})
        p.addRecent(name);
    EXPECT_EQ(names(p), (V{"a", "b", "c"}));
    p.addRecent("c");
    EXPECT_EQ(names(p), (V{"c", "a", "b"}));
    p.addRecent("C");
    EXPECT_EQ(names(p), (V{"C", "c", "a", "b"})) << "names compare exactly";
}

TEST_F(RecentList, SaveWritesTheFirstElevenAndLoadReadsThemBack)
{
    Preferences p;
    for (int i = 12; i >= 1; --i)
        p.addRecent(("Db" + std::to_string(i)).c_str());
    EXPECT_TRUE(p.saveRecent());
    std::string expected;
    for (int i = 1; i <= 11; ++i)
        expected += "Db" + std::to_string(i) + "\n";
    EXPECT_EQ(fileBytes(dir.file("lastdb.lst")), expected);

    Preferences q;
    EXPECT_TRUE(q.loadRecent());
    EXPECT_EQ(q.recentDatabases.nbElem(), 11);
    EXPECT_STREQ(q.recentDatabases[0], "Db1");

    chmod(dir.file("lastdb.lst").c_str(), 0444);
    EXPECT_FALSE(p.saveRecent());
}

} // namespace
