#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/Preferences.h"
#include "database/DbOptions.h"
#include "tests/database/TestSupport.h"

namespace {

using Fields = std::map<std::string, std::string>;

std::string joined(const FArray<char>& list)
{
    std::string text;
    for (char* name : list)
        text += std::string(name) + "|";
    return text;
}

// Every field of the record but the file it was read from, as text.
Fields fieldsOf(const DbOptions& o)
{
    Fields f;
    auto number = [&f](const char* name, auto value) { f[name] = std::to_string(value); };
    auto text = [&f](const char* name, const char* value) { f[name] = value ? value : "<null>"; };
    number("monitor", o.monitor);
    number("rtIntfc", o.rtIntfc);
    number("rtEntHdl", o.rtEntHdl);
    number("rtcAccuracy", o.rtcAccuracy);
    number("rtcOverrun", o.rtcOverrun);
    number("rtcStart", o.rtcStart);
    number("fastTrace", o.fastTrace);
    number("watchers", o.watchers);
    number("slave", o.slave);
    number("version", o.version);
    number("rtcFreq", o.rtcFreq);
    number("clockFreq", o.clockFreq);
    number("intTime", o.intTime);
    number("rtMode", o.rtMode);
    number("mfc", o.mfc);
    number("out", o.out);
    number("wcoord", o.wcoord);
    number("debug", o.debug);
    number("optimize", o.optimize);
    number("glbOptimize", o.glbOptimize);
    number("feaOptimize", o.feaOptimize);
    number("sptOptimize", o.sptOptimize);
    number("mdlOptimize", o.mdlOptimize);
    number("bkgColor", o.bkgColor);
    number("movingEnt", o.movingEnt);
    number("mcoord", o.mcoord);
    number("mtypes", o.mtypes);
    number("pacificMap", o.pacificMap);
    number("preprocess", o.preprocess);
    number("genType", o.genType);
    number("aspectll", o.aspectll);
    number("ssDyn", o.ssDyn);
    number("wcoordDec", o.wcoordDec);
    number("mtypesDec", o.mtypesDec);
    number("gridType", o.gridType);
    number("gridX", o.gridX);
    number("gridY", o.gridY);
    number("gridColor", o.gridColor);
    number("zoomMode", o.zoomMode);
    number("zoomSpeed", o.zoomSpeed);
    number("zoomPrec", o.zoomPrec);
    number("guiFreq", o.guiFreq);
    text("symbolFile", o.symbolFile);
    text("symbol2525bFile", o.symbol2525bFile);
    text("compName", o.compName);
    text("compOpt", o.compOpt);
    text("compInc", o.compInc);
    text("compPath", o.compPath);
    text("linkName", o.linkName);
    text("linkOpt", o.linkOpt);
    text("linkInc", o.linkInc);
    text("linkIgn", o.linkIgn);
    text("linkPath", o.linkPath);
    text("simPath", o.simPath);
    text("simName", o.simName);
    text("envVar", o.envVar);
    text("extraCmd", o.extraCmd);
    text("welcome", o.welcome);
    text("oldText", o.oldText);
    f["list_dml"] = joined(o.list_dml);
    f["list_cmp"] = joined(o.list_cmp);
    return f;
}

// The fields of f named in expected, for comparing a subset.
Fields subset(const Fields& f, const Fields& expected)
{
    Fields picked;
    for (const auto& [name, value] : expected)
        picked[name] = f.count(name) ? f.at(name) : "<no such field>";
    return picked;
}

std::string optionsFixture(const std::string& name)
{
    return fixturePath() + "/database/options/" + name;
}

const std::string kDefaultDml = "default_dm.lst|user_dm.lst|";
const std::string kDefaultCmp = "default_cp.lst|military_cp.lst|user_cp.lst|";

TEST(DbOptionsTest, NewRecordHasTheStartValues)
{
    DbOptions o;
    Fields expected = {
        {"monitor", "1"}, {"rtEntHdl", "1"}, {"rtcOverrun", "1"}, {"rtcFreq", "30"}, {"clockFreq", "30"},
        {"mfc", "1"}, {"out", "0"}, {"optimize", "2"}, {"bkgColor", std::to_string(0xEEEEEE)},
        {"gridType", "1"}, {"gridColor", std::to_string(0x888888)}, {"zoomSpeed", "10.000000"},
        {"zoomPrec", "50.000000"}, {"ssDyn", "1"}, {"preprocess", "1"}, {"version", "490"}, {"guiFreq", "1"},
        {"compName", ""}, {"envVar", "<null>"}, {"list_dml", ""}, {"list_cmp", ""},
        {"symbolFile", std::string(getDataDir()) + "/Resource/ent_symbol.def"},
        {"symbol2525bFile", std::string(getDataDir()) + "/Resource/ent_2525b.def"},
    };
    EXPECT_EQ(subset(fieldsOf(o), expected), expected);
}

TEST(DbOptionsTest, ResetLeavesTheDisplaySettingsAlone)
{
    DbOptions o;
    o.wcoord = 2;
    o.zoomSpeed = 3.0f;
    o.bkgColor = 0x123456;
    o.monitor = 0;
    o.rtcFreq = 60;
    o.addDefaultLists(18);
    o.setEnvVars("set A=1");
    std::snprintf(o.compName, sizeof o.compName, "cl.exe");
    o.reset();
    Fields expected = {{"wcoord", "2"},  {"zoomSpeed", "3.000000"}, {"bkgColor", std::to_string(0x123456)},
                       {"monitor", "1"}, {"rtcFreq", "30"},          {"list_cmp", ""},
                       {"envVar", "<null>"}, {"compName", ""}};
    EXPECT_EQ(subset(fieldsOf(o), expected), expected);
}

TEST(DbOptionsTest, FreshRecordReadsBackWithTheDefaultListsOnce)
{
    TempDir dir;
    std::string path = dir.file("db.opt");
    DbOptions fresh;
    ASSERT_EQ(fresh.write(path.c_str()), 1);
    EXPECT_EQ(fileBytes(path).substr(0, 4), "490\n");
    EXPECT_STREQ(fresh.file, path.c_str());

    DbOptions first;
    ASSERT_EQ(first.read(path.c_str()), 1);
    Fields expected = fieldsOf(fresh);
    expected["list_dml"] = kDefaultDml;
    expected["list_cmp"] = kDefaultCmp;
    EXPECT_EQ(fieldsOf(first), expected);

    ASSERT_EQ(first.write(""), 1);
    DbOptions second;
    ASSERT_EQ(second.read(path.c_str()), 1);
    EXPECT_EQ(fieldsOf(second), expected);
}

// A value of its own in every field, so that two fields written in each other's place show.
void fillDistinct(DbOptions& o)
{
    int next = 2;
    for (int* field : {&o.monitor, &o.rtIntfc, &o.rtEntHdl, &o.rtcAccuracy, &o.rtcOverrun, &o.rtcStart,
                       &o.fastTrace, &o.watchers, &o.slave, &o.rtcFreq, &o.clockFreq, &o.intTime, &o.mfc,
                       &o.wcoord, &o.debug, &o.optimize, &o.glbOptimize, &o.feaOptimize, &o.sptOptimize,
                       &o.mdlOptimize, &o.bkgColor, &o.movingEnt, &o.mcoord, &o.mtypes, &o.pacificMap,
                       &o.preprocess, &o.genType, &o.aspectll, &o.ssDyn, &o.wcoordDec, &o.mtypesDec,
                       &o.gridType, &o.gridColor, &o.zoomMode, &o.guiFreq})
        *field = next++;
    o.out = DbOptions::kCom;
    o.gridX = 12.5f;
    o.gridY = -3.25f;
    o.zoomSpeed = 7.0f;
    o.zoomPrec = 0.5f;
    int n = 0;
    for (char* text : {o.compName, o.compOpt, o.compInc, o.compPath, o.linkName, o.linkOpt, o.linkIgn,
                       o.linkPath, o.simPath, o.symbolFile, o.symbol2525bFile})
        std::snprintf(text, 32, "text %d", n++);
    o.setDbName("sim");
    o.setExtraLibs("a.so b.so");
    o.setEnvVars("export A=1\nexport B=2\n");
    o.setExtraCmd("viewer &");
    o.setWelcomePage("file:///home/me/welcome.htm");
    o.addDml("mine_dm.lst");
    o.addCmp("mine_cp.lst");
}

TEST(DbOptionsTest, EveryFieldReadsBackInItsPlace)
{
    TempDir dir;
    std::string path = dir.file("db.opt");
    DbOptions o;
    fillDistinct(o);
    ASSERT_EQ(o.write(path.c_str()), 1);

    DbOptions back;
    ASSERT_EQ(back.read(path.c_str()), 1);
    Fields expected = fieldsOf(o);
    // A relative simulation folder lies in the installation folder.
    expected["simPath"] = std::string(getInstallDir()) + "/" + o.simPath;
    expected["list_dml"] = kDefaultDml + "mine_dm.lst|";
    expected["list_cmp"] = kDefaultCmp + "mine_cp.lst|";
    EXPECT_EQ(fieldsOf(back), expected);
}

// The simulation folder is stored relative to the installation folder when it lies inside it,
// and a stored relative one is read against the installation folder.
TEST(DbOptionsTest, TheSimulationFolderIsKeptRelativeToTheInstallation)
{
    const std::string install = getInstallDir();
    const struct {
        std::string inMemory;
        std::string stored;
    } cases[] = {
        {install + "/Runtime", "Runtime"},
        {install + "/Sims/A", "Sims/A"},
        {"/elsewhere/run", "/elsewhere/run"},
        {install, install},
        // A folder named as the empty token is written whole, not as the empty text.
        {install + "/***", install + "/***"},
        {install + "x/Runtime", install + "x/Runtime"},
    };
    TempDir dir;
    const std::string path = dir.file("db.opt");
    for (const auto& c : cases) {
        DbOptions o;
        o.setRuntimePath(c.inMemory.c_str());
        ASSERT_EQ(o.write(path.c_str()), 1);
        std::istringstream lines(fileBytes(path));
        std::string line;
        for (int i = 0; i < 4; ++i)
            std::getline(lines, line);
        EXPECT_EQ(line, c.stored) << c.inMemory;
        DbOptions back;
        ASSERT_EQ(back.read(path.c_str()), 1);
        EXPECT_STREQ(back.simPath, c.inMemory.c_str());
    }
}

TEST(DbOptionsTest, FileIsWrittenTheSameInAGermanLocale)
{
    DbOptions o;
    fillDistinct(o);
    FILE* inC = std::tmpfile();
    o.writeTo(inC);
    std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    FILE* inGerman = std::tmpfile();
    o.writeTo(inGerman);
    std::rewind(inGerman);
    DbOptions back;
    int parsed = back.parse(inGerman);
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_EQ(streamBytes(inGerman), streamBytes(inC));
    EXPECT_EQ(parsed, 1);
    EXPECT_EQ(back.gridY, -3.25f);
    std::fclose(inC);
    std::fclose(inGerman);
}

struct GateCase {
    const char* file;
    Fields expected;
};

void PrintTo(const GateCase& c, std::ostream* out)
{
    *out << c.file;
}

class DbOptionsGateTest : public ::testing::TestWithParam<GateCase> {};

// Each fixture holds exactly what its version wrote: the reader must take it whole and stop at
// its end.
TEST_P(DbOptionsGateTest, ReadsOnlyWhatTheVersionHas)
{
    const GateCase& gate = GetParam();
    FILE* file = std::fopen(optionsFixture(gate.file).c_str(), "r");
    ASSERT_NE(file, nullptr) << gate.file;
    DbOptions o;
    EXPECT_EQ(o.parse(file), 1);
    int c;
    while ((c = std::fgetc(file)) == '\n') {
    }
    EXPECT_EQ(c, EOF) << "the record was not read to its end";
    std::fclose(file);
    EXPECT_EQ(subset(fieldsOf(o), gate.expected), gate.expected);
}

const std::string kWelcomeNotes = std::string("file:///") + getInstallDir() + "/Doc/release_notes_6.htm";

INSTANTIATE_TEST_SUITE_P(
    Versions, DbOptionsGateTest,
    ::testing::Values(
        GateCase{"v026.opt",
                 {{"version", "26"}, {"compName", "C:\\Program Files\\DevStudio\\vc98\\bin\\cl.exe"},
                  {"simPath", "C:/Sim/Run"}, {"compOpt", "/Ox"}, {"simName", "old"}, {"monitor", "0"},
                  {"fastTrace", "0"}, {"slave", "1"}, {"mfc", "1"}, {"out", "1"}, {"movingEnt", "0"},
                  {"envVar", "set A"}, {"extraCmd", "<null>"}, {"rtcFreq", "15"}, {"clockFreq", "15"},
                  {"intTime", "40"}, {"rtMode", "1"}, {"wcoord", "2"}, {"mtypes", "2"},
                  {"bkgColor", std::to_string(0xEEEEEE)}, {"watchers", "1"}, {"list_dml", ""}}},
        GateCase{"v040.opt",
                 {{"oldText", "Old note"}, {"monitor", "0"}, {"rtcAccuracy", "2"}, {"rtcOverrun", "0"},
                  {"fastTrace", "0"}, {"slave", "1"}, {"out", "2"}, {"movingEnt", "0"}, {"simName", "sim"},
                  {"linkInc", "a.lib b.lib"}, {"rtcFreq", "20"}, {"clockFreq", "20"}}},
        GateCase{"v108.opt",
                 {{"rtIntfc", "0"}, {"rtcAccuracy", "1"}, {"rtcOverrun", "0"}, {"slave", "0"}, {"out", "1"},
                  {"guiFreq", "5"}, {"rtcFreq", "25"}, {"clockFreq", "25"}, {"mtypes", "2"},
                  {"bkgColor", "255"}, {"watchers", "0"}, {"list_dml", ""}, {"list_cmp", ""}}},
        GateCase{"v109.opt", {{"list_dml", kDefaultDml}, {"list_cmp", kDefaultCmp}, {"watchers", "0"}}},
        GateCase{"v200.opt",
                 {{"mtypes", "2"}, {"mfc", "1"}, {"gridX", "10.000000"}, {"preprocess", "1"},
                  {"list_dml", kDefaultDml}, {"welcome", kWelcomeNotes}, {"optimize", "2"}}},
        GateCase{"v311.opt",
                 {{"rtcStart", "2"}, {"mcoord", "1"}, {"mtypes", "2"}, {"wcoordDec", "1"},
                  {"list_dml", kDefaultDml}, {"list_cmp", kDefaultCmp + "extra_cp.lst|"}, {"gridType", "2"},
                  {"gridX", "100.500000"}, {"gridY", "200.250000"}, {"gridColor", std::to_string(0x404040)},
                  {"preprocess", "0"}, {"debug", "1"}, {"welcome", "file:///home/x.htm"}, {"optimize", "3"},
                  {"glbOptimize", "1"}, {"mdlOptimize", "0"}, {"feaOptimize", "0"}, {"zoomMode", "1"},
                  {"zoomSpeed", "5.000000"}, {"aspectll", "1"}, {"rtEntHdl", "1"},
                  {"bkgColor", std::to_string(0xEEEEEE)}}},
        GateCase{"v312.opt", {{"rtcStart", "0"}, {"fastTrace", "1"}, {"mcoord", "1"}, {"mtypes", "2"},
                              {"wcoordDec", "1"}, {"aspectll", "1"}}},
        GateCase{"v470.opt",
                 {{"compName", "g++"}, {"simPath", "/home/sim"}, {"simName", "demo"}, {"rtcStart", "1"},
                  {"rtEntHdl", "0"}, {"rtcFreq", "60"}, {"clockFreq", "20"}, {"ssDyn", "0"},
                  {"pacificMap", "1"}, {"symbolFile", "C:/Data/Resource/mine.def"}, {"symbol2525bFile", ""},
                  {"bkgColor", std::to_string(0xEEEEEE)}}}),
    [](const ::testing::TestParamInfo<GateCase>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(DbOptionsTest, WhiteBackgroundIsKeptFromVersion479)
{
    std::string bytes = fileBytes(optionsFixture("v470.opt"));
    bytes.replace(0, 3, "479");
    FILE* file = streamOf(bytes);
    DbOptions o;
    EXPECT_EQ(o.parse(file), 1);
    std::fclose(file);
    EXPECT_EQ(o.bkgColor, 0xFFFFFF);
}

TEST(DbOptionsTest, MissingFileLeavesTheRecordReset)
{
    DbOptions o;
    o.monitor = 0;
    EXPECT_EQ(o.read("/nonexistent/db.opt"), 0);
    EXPECT_EQ(o.monitor, 1);
    EXPECT_STREQ(o.file, "/nonexistent/db.opt");
}

TEST(DbOptionsTest, PathLongerThanTheFieldIsNeverCut)
{
    TempDir dir;
    std::string deep = dir.path() + "/" + std::string(300, 'd') + ".opt";
    DbOptions o;
    ASSERT_EQ(o.write(dir.file("db.opt").c_str()), 1);
    GuiLogCapture log;
    EXPECT_EQ(o.write(deep.c_str()), 0);
    EXPECT_EQ(o.read(deep.c_str()), 0);
    EXPECT_EQ(o.file, dir.file("db.opt")) << "the file of the record stays";
    EXPECT_NE(log.text().find("Options file path too long"), std::string::npos);
}

TEST(DbOptionsTest, BrokenFilesAreReportedWhereTheyStop)
{
    std::string strings = "490\n";
    for (int i = 0; i < 11; ++i)
        strings += "***\n";
    std::string head = strings + "1\t1\t0\t1\t0\t1\t0\t0\t0\n1\t0\t1\t1\n0\t0\n1\n0\n0\n";
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"empty", "", "the version"},
        {"cut in the strings", "490\ncl.exe\n", "the linker"},
        {"cut in the flags", strings + "1\t1\t0\n", "the run flags"},
        {"more list names than written", head + "30\t30\t0\t0\t0\t0\t0\t1\n3\nmine.lst\n", "a data-model list"},
        {"letters for numbers", head + "thirty\n", "the timing line"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file("broken.opt");
        writeBytes(path, c.bytes);
        GuiLogCapture log;
        DbOptions o;
        EXPECT_EQ(o.read(path.c_str()), 0);
        EXPECT_EQ(log.text(), "Cannot read the options <" + path + ">: expected " + c.expected + "\n");
    }
}

TEST(DbOptionsTest, WriteRefusesALockedFileAndKeepsIt)
{
    TempDir dir;
    std::string path = dir.file("db.opt");
    writeBytes(path, "old");
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    DbOptions o;
    EXPECT_EQ(o.write(path.c_str()), 0);
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(o.write("/nonexistent/folder/db.opt"), 0);
}

TEST(DbOptionsTest, AsynchronousWriteSetsTheFrequenciesAfterWriting)
{
    TempDir dir;
    std::string path = dir.file("db.opt");
    DbOptions o;
    o.rtMode = 1;
    o.intTime = 40;
    ASSERT_EQ(o.write(path.c_str()), 1);
    EXPECT_EQ(o.rtcFreq, 25);
    EXPECT_EQ(o.clockFreq, 25);
    DbOptions back;
    back.read(path.c_str());
    EXPECT_EQ(back.rtcFreq, 30) << "the file keeps the values written";

    o.intTime = 0;
    o.rtcFreq = 30;
    o.write("");
    EXPECT_EQ(o.rtcFreq, 30);
}

TEST(DbOptionsTest, SettersNormaliseTheirTexts)
{
    DbOptions o;
    o.setDbName("mysim.exe");
    EXPECT_STREQ(o.simName, "mysim");
    // Every extension goes, as a name read back drops one again: the name stays what a reopen gives.
    o.setDbName("my.sim.v2");
    EXPECT_STREQ(o.simName, "my");
    o.setDbName(("de" + std::string(200, '.') + "x").c_str());
    EXPECT_STREQ(o.simName, "de");
    o.setExtraLibs("-lm\t\t-lpthread    -ldl");
    EXPECT_STREQ(o.linkInc, "-lm -lpthread -ldl");

    std::string longPath(300, 'p');
    o.setRuntimePath(longPath.c_str());
    EXPECT_EQ(std::string(o.simPath), longPath.substr(0, sizeof o.simPath - 1));

    o.setEnvVars("export A=1");
    const char* kept = o.envVar;
    o.setEnvVars("export A=1");
    EXPECT_EQ(o.envVar, kept) << "an equal text is not copied again";
    o.setEnvVars("");
    EXPECT_EQ(o.envVar, nullptr);
    o.setWelcomePage(nullptr);
    EXPECT_EQ(o.welcome, nullptr);
}

TEST(DbOptionsTest, ListFilesAreAddedOnceIgnoringCase)
{
    DbOptions o;
    o.addDefaultLists(18);
    o.addDefaultLists(40);
    o.addDefaultLists(17);
    EXPECT_EQ(o.addCmp("DEFAULT_CP.LST"), 1);
    EXPECT_EQ(o.addDml("mine_dm.lst"), 1);
    o.addDefaultLists(18);
    EXPECT_EQ(joined(o.list_cmp), kDefaultCmp);
    EXPECT_EQ(joined(o.list_dml), kDefaultDml + "mine_dm.lst|");
}

TEST(DbOptionsTest, OutputExtensionsAreThoseOfLinux)
{
    struct Case {
        int out;
        const char* ext;
        const char* name;
    } cases[] = {
        {DbOptions::kExe, "", "sim"},
        {DbOptions::kDll, "so", "sim.so"},
        {DbOptions::kCom, "so", "sim.so"},
        {7, "???", "sim.???"},
    };
    DbOptions o;
    for (const Case& c : cases) {
        o.out = c.out;
        EXPECT_STREQ(o.outputExt(), c.ext) << c.out;
        EXPECT_STREQ(o.outputName("sim"), c.name) << c.out;
    }
}

class CompilerPreferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = {programPreferences().compilerKind, programPreferences().windows64};
    }
    void TearDown() override
    {
        programPreferences().compilerKind = saved_.first;
        programPreferences().windows64 = saved_.second;
    }

private:
    std::pair<int, int> saved_;
};

using DbOptionsCompilerTest = CompilerPreferences;

TEST_F(DbOptionsCompilerTest, GenerationFollowsTheCompilerPath)
{
    programPreferences().compilerKind = kCompilerVc9;
    struct Case {
        const char* path;
        int generation;
    } cases[] = {
        {"/usr/bin/g++", kCompilerGcc},
        {"/usr/bin/g++-12", kCompilerGcc},
        {"/usr/bin/c++", kCompilerGcc},
        {"/opt/cross/bin/x86_64-linux-gnu-g++", kCompilerGcc},
        {"C:\\Program Files\\Microsoft Visual Studio\\VC98\\Bin\\cl.exe", 1},
        {"C:\\Program Files\\Microsoft Visual Studio .NET\\Vc7\\bin\\cl.exe", 2},
        {"C:\\Program Files\\Microsoft Visual Studio .NET 2003\\bin\\cl.exe", 2},
        {"C:\\Program Files\\Microsoft Visual Studio 8\\VC\\bin\\cl.exe", kCompilerVc8},
        {"C:\\Program Files\\Microsoft Visual Studio 9.0\\VC\\bin\\cl.exe", kCompilerVc9},
        {"C:\\Program Files (x86)\\Microsoft Visual Studio 10.0\\VC\\bin\\cl.exe", kCompilerVc10},
        {"C:\\Program Files (x86)\\Microsoft Visual Studio 10.0\\VC\\bin\\amd64\\cl.exe", kCompilerVc10x64},
        {"C:\\Program Files (x86)\\Microsoft Visual Studio 11.0\\VC\\bin\\cl.exe", kCompilerVc12},
        {"C:\\VS\\2017\\Community\\VC\\bin\\HostX86\\x86\\cl.exe", kCompilerVc2017},
        {"C:\\VS\\2017\\Community\\VC\\bin\\HostX64\\x64\\cl.exe", kCompilerVc14x64},
        {"C:/VS/2017/Community/VC/bin/HostX64/x64/cl.exe", kCompilerVc14x64},
        {"C:\\Tools\\cl.exe", kCompilerVc9},
        {"", kCompilerVc9},
    };
    DbOptions o;
    for (const Case& c : cases) {
        std::snprintf(o.compName, sizeof o.compName, "%s", c.path);
        EXPECT_EQ(o.compilerVersion(), c.generation) << c.path;
    }
}

TEST_F(DbOptionsCompilerTest, FreshOptionsBuildWithGpp)
{
    programPreferences().compilerKind = Preferences().compilerKind;
    DbOptions o;
    EXPECT_EQ(o.compilerVersion(), kCompilerGcc);
    EXPECT_STREQ(o.vsvarsPath(), "");
    EXPECT_STREQ(o.compilerName(), Preferences::compilerKindName(kCompilerGcc));
}

TEST_F(DbOptionsCompilerTest, EnvironmentScriptOfTheWindowsGenerations)
{
    struct Case {
        const char* path;
        int windows64;
        const char* script;
    } cases[] = {
        {"C:\\Program Files\\Microsoft Visual Studio 9.0\\VC\\bin\\cl.exe", 0,
         "C:\\Program Files\\Microsoft Visual Studio 9.0\\Common7\\Tools\\vsvars32.bat"},
        {"C:\\Program Files (x86)\\Microsoft Visual Studio 10.0\\VC\\bin\\cl.exe", 1,
         "C:\\Program Files (x86)\\Microsoft Visual Studio 10.0\\Common7\\Tools\\vsvars32.bat"},
        {"C:\\Program Files (x86)\\Microsoft Visual Studio 11.0\\VC\\bin\\cl.exe", 1,
         "C:\\Program Files (x86)\\Microsoft Visual Studio 11.0\\Common7\\Tools\\vsvars32.bat"},
        {"C:\\Program Files (x86)\\Microsoft Visual Studio 10.0\\VC\\bin\\amd64\\cl.exe", 1, ""},
        {"C:\\VS\\2017\\VC\\bin\\HostX86\\x86\\cl.exe", 1, ""},
        {"/usr/bin/g++", 1, ""},
    };
    DbOptions o;
    for (const Case& c : cases) {
        programPreferences().windows64 = c.windows64;
        std::snprintf(o.compName, sizeof o.compName, "%s", c.path);
        EXPECT_STREQ(o.vsvarsPath(), c.script) << c.path;
    }
}

TEST(DbOptionsTest, PublishedOptionsReachCoreServices)
{
    {
        DbOptions o;
        o.rtcFreq = 60;
        o.preprocess = 0;
        setCurrentDbOptions(&o);
        EXPECT_EQ(currentDbOptions(), &o);
        EXPECT_EQ(rtcBaseFrequency(), 60);
        EXPECT_EQ(preprocessUserCode(), 0);
    }
    EXPECT_EQ(currentDbOptions(), nullptr) << "destroyed options are withdrawn";
    EXPECT_EQ(rtcBaseFrequency(), kDefaultRtcFrequency);
}

} // namespace
