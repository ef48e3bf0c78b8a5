#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Environment.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "TestFiles.h"

namespace {

TEST(PreferencesTest, AFreshRecordHoldsTheDefaults)
{
    Preferences p;
    struct Field {
        const char* name;
        int value;
        int expected;
    };
    const Field numbers[] = {
        {"version", p.version, 490},
        {"showRepository", p.showRepository, 1},
        {"doubleClickMode", p.doubleClickMode, 1},
        {"toolRepeat", p.toolRepeat, 0},
        {"chineseFonts", p.chineseFonts, 0},
        {"autoSaveMinutes", p.autoSaveMinutes, 20},
        {"autoLoadDatabase", p.autoLoadDatabase, 0},
        {"autoBackup", p.autoBackup, 1},
        {"autoLoadRepository", p.autoLoadRepository, 0},
        {"saveAtGeneration", p.saveAtGeneration, 0},
        {"maxEntities", p.maxEntities, 100},
        {"simGuiEvents", p.simGuiEvents, 50},
        {"guiSimEvents", p.guiSimEvents, 10},
        {"maxIterations", p.maxIterations, 256},
        {"userProfile", p.userProfile, 0},
        {"oneFilePackaging", p.oneFilePackaging, 1},
        {"gisViewer", p.gisViewer, 0},
        {"codeInsight", p.codeInsight, 1},
        {"codeIndent", p.codeIndent, 1},
        {"codeColor", p.codeColor, 1},
        {"editorMaxLength", p.editorMaxLength, 0},
        {"tabSize", p.tabSize, 8},
        {"highlightFade", p.highlightFade, 6},
        {"notLoaded", p.notLoaded, 0},
        {"windows64", p.windows64, 0},
        {"showHints", p.showHints, 1},
        {"daylight", p.daylight, 0},
        {"terminator", p.terminator, 0},
        {"checkUpdates", p.checkUpdates, 0},
        {"gridShow", p.gridShow, 1},
        {"gridStep", p.gridStep, 12},
        {"gridSnap", p.gridSnap, 1},
        {"defaultSkin", p.defaultSkin, 0},
        {"ctrlMoveMap", p.ctrlMoveMap, 0},
        {"rightClickSelect", p.rightClickSelect, 1},
        {"defaultSetters", p.defaultSetters, 1},
        {"recentDatabases", p.recentDatabases.nbElem(), 0},
        {"lanEnabled", p.lanEnabled, 0},
        {"guiPort", p.guiPort, 0},
        {"simPort", p.simPort, 0},
        {"simHostUnix", p.simHostUnix, 0},
        {"textColor", p.textColor, 0},
        {"backColor", p.backColor, -16777211},
        {"fontHeight", p.fontHeight, -11},
        {"fontSize", p.fontSize, 14},
        {"compilerKind", p.compilerKind, 10},
    };
    for (const Field& f : numbers)
        EXPECT_EQ(f.value, f.expected) << f.name;

    struct Text {
        const char* name;
        const char* value;
        const char* expected;
    };
    const Text texts[] = {
        {"guiIp", p.guiIp, ""},
        {"simIp", p.simIp, ""},
        {"fontName", p.fontName, "Courier New"},
        {"fileName", p.fileName, ""},
        {"language", p.language, "english"},
        {"skinName", p.skinName, "WEB2"},
        {"repositoryName", p.repositoryName, ""},
        {"databaseName", p.databaseName, ""},
        {"compilerPath", p.compilerPath, "/usr/bin/g++"},
        {"linkerPath", p.linkerPath, "/usr/bin/g++"},
    };
    for (const Text& t : texts)
        EXPECT_STREQ(t.value, t.expected) << t.name;
    EXPECT_EQ(p.globeMapPath, nullptr);
    EXPECT_STREQ(p.globeMap(), "Map/Globe/earth.map");
}

TEST(PreferencesTest, FoldersDefaultUnderTheInstallationAndDataFolders)
{
    EnvironmentValue install("BRINDLEX_DIR", "/opt/brx");
    EnvironmentValue data("BRINDLEX_DATA", "/home/u/Data");
    freeGlobalStrings();
    Preferences p;
    const struct {
        const char* value;
        const char* expected;
    } folders[] = {
        {p.databasePath, "/home/u/Data/Db"},       {p.repositoryPath, "/home/u/Data/Rep"},
        {p.generationPath, "/opt/brx/Gen"},        {p.pluginsPath, "/opt/brx/Plugins"},
        {p.spritePath, "/opt/brx/Sprite"},         {p.libraryPath, "/opt/brx/Lib"},
        {p.validationPath, "/opt/brx/Validation"}, {p.importPath, "/opt/brx/Import"},
        {p.runtimePath, "/opt/brx/Runtime"},       {p.modelPath, "/opt/brx/Model"},
        {p.snapshotPath, "/home/u/Data/Snap"},
    };
    for (const auto& f : folders)
        EXPECT_STREQ(f.value, f.expected);
    freeGlobalStrings();
}

TEST(PreferencesTest, TheProgramsRecordIsReadFromTheInstalledPreferencesFile)
{
    EXPECT_STREQ(programPreferences().fileName, "default.db");
    const std::string install = getInstallDir();
    EXPECT_EQ(install.rfind("/opt/brindlex", 0), std::string::npos) << "tests run on the staged folder";
}

TEST(PreferencesTest, CompilerKindFromThePath)
{
    struct Case {
        const char* path;
        int stored;
        int detected;
    };
    const Case cases[] = {
        {"C:\\Program Files (x86)\\Microsoft Visual Studio 9.0\\VC\\bin\\cl.exe", 0, 4},
        {"C:\\Program Files\\Microsoft Visual Studio 10.0\\VC\\bin\\cl.exe", 0, 5},
        {"C:\\Program Files\\Microsoft Visual Studio 10.0\\VC\\bin\\amd64\\cl.exe", 0, 8},
        {"c:\\program files\\microsoft visual STUDIO 11.0\\vc\\bin\\cl.exe", 0, 6},
        {"C:\\Program Files\\Microsoft Visual Studio\\2017\\Enterprise\\VC\\Tools\\MSVC\\14.16.27023\\bin\\Hostx86\\x86\\cl.exe",
         0, 7},
        {"C:\\Program Files\\Microsoft Visual Studio\\2017\\Enterprise\\VC\\Tools\\MSVC\\14.16.27023\\bin\\Hostx86\\x64\\cl.exe",
         0, 9},
        {"C:/VS/2017/bin/Hostx64/x64/cl.exe", 0, 9},
        {"C:\\Studio 9.0\\2017\\x64\\cl.exe", 0, 4},  // the first match wins
        {"/usr/bin/g++", 4, 10},
        {"/usr/bin/g++-12", 4, 10},
        {"/usr/bin/c++", 4, 10},
        {"/opt/cross/bin/x86_64-linux-gnu-g++", 4, 10},
        {"/home/c++/bin/clang", 6, 6},                 // only the file name counts for g++
        {"C:\\tools\\cl.exe", 6, 6},
        {"", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Preferences p;
        snprintf(p.compilerPath, sizeof p.compilerPath, "%s", c.path);
        p.compilerKind = c.stored;
        EXPECT_EQ(p.detectCompilerKind(), c.detected);
        EXPECT_STREQ(p.compilerName(), Preferences::compilerKindName(c.detected));
    }
}

TEST(PreferencesTest, CompilerKindNamesAndWidth)
{
    const char* names[] = {"Unsupported",    "Unsupported",        "Unsupported",        "VC++ 8 (2005)",
                           "VC++ 9 (2008)",  "VC++ 10 (2010)",     "VC++ 12 (2012)",     "Unsupported",
                           "VC++ 10 x64 (2010)", "VC++ 14 x64 (2017)", "g++ (Linux)",    "Unsupported"};
    for (int kind = 0; kind < 12; ++kind)
        EXPECT_STREQ(Preferences::compilerKindName(kind), names[kind]) << kind;
    EXPECT_STREQ(Preferences::compilerKindName(-1), "Unsupported");

    Preferences p;
    for (int kind = 0; kind < 12; ++kind) {
        p.compilerKind = kind;
        EXPECT_EQ(p.isX64(), kind == 8 || kind == 9) << kind;
    }
    // The stored choice counts, not the path.
    snprintf(p.compilerPath, sizeof p.compilerPath, "%s", "C:\\VS\\2017\\bin\\Hostx86\\x64\\cl.exe");
    p.compilerKind = 4;
    EXPECT_FALSE(p.isX64());
}

TEST(PreferencesTest, CheckCompiler)
{
    char pattern[] = "/tmp/brx_prefs_XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string compiler = dir + "/g++", linker = dir + "/ld";
    std::ofstream(compiler) << "";
    std::ofstream(linker) << "";

    struct Case {
        std::string compiler;
        std::string linker;
        int result;
    };
    const Case cases[] = {
        {compiler, linker, 0},
        {dir + "/missing", linker, -1},
        {compiler, dir + "/missing", -2},
        {dir + "/missing", "", -3},
        {dir, dir, -3},  // folders are no files
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compiler + " " + c.linker);
        Preferences p;
        snprintf(p.compilerPath, sizeof p.compilerPath, "%s", c.compiler.c_str());
        snprintf(p.linkerPath, sizeof p.linkerPath, "%s", c.linker.c_str());
        EXPECT_EQ(p.checkCompiler(), c.result);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
