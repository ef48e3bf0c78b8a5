#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/CompileOut.h"
#include "database/Database.h"
#include "database/DbOptions.h"
#include "tests/support/TestFiles.h"
#include "tests/database/TestSupport.h"
#include "viewers/ViewerList.h"
#include "CaseNumber.h"

namespace {

int scan(const std::string& output)
{
    CompileOut out;
    FileOf file(output);
    return out.scanBuildOutput(file);
}

struct LineCase {
    const char* line;
    int error;
};

class BuildOutputLineTest : public testing::TestWithParam<LineCase> {};

// Raw lines as MSVC, nmake, g++, GNU make and ld print them.
TEST_P(BuildOutputLineTest, CountsErrorLinesOnly)
{
    EXPECT_EQ(scan(GetParam().line), GetParam().error) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, BuildOutputLineTest, testing::Values(
    LineCase{"tank.cpp(12) : error C2065: 'speed' : undeclared identifier\n", 1},
    LineCase{"tank.cpp(12) : warning C4244: conversion from 'double' to 'float'\n", 0},
    LineCase{"NMAKE : fatal error U1077: 'cl.exe' : return code '0x2'\n", 1},
    LineCase{"Error: cannot open sim.mak\n", 1},
    LineCase{"error: lower-case tool message\n", 0},
    LineCase{"Sim_code.cpp:41:7: error: 'speed' was not declared in this scope\n", 1},
    LineCase{"Sim.h:3:10: fatal error: engine.h: No such file or directory\n", 1},
    LineCase{"Sim.h:9:2: error: #error unsupported engine\n", 1},
    LineCase{"Sim_code.cpp:8:14: warning: unused variable 'n' [-Wunused-variable]\n", 0},
    LineCase{"Sim.h:5:2: warning: #warning check the rates [-Wcpp]\n", 0},
    LineCase{"Sim_code.cpp: In member function 'void Tank_EntDef::update()':\n", 0},
    LineCase{"   41 |     speed = 3;\n", 0},
    LineCase{"      |     ^~~~~\n", 0},
    LineCase{"/usr/bin/ld: Sim_code.o: in function `main':\n", 0},
    LineCase{"Sim_code.cpp:(.text+0x1c): undefined reference to `rt_start()'\n", 1},
    LineCase{"collect2: error: ld returned 1 exit status\n", 1},
    LineCase{"make: *** [Sim.mak:12: Sim] Error 1\n", 0},
    LineCase{"g++ -c -O2 Sim_code.cpp -o Sim_code.o\n", 0}), CaseNumber());

TEST(BuildOutputTest, TheLastRelevantLineDecides)
{
    EXPECT_EQ(scan("a.cpp(1) : error C2143: syntax error\n"
                   "\tlink.exe /OUT:sim.exe sim.obj\n"), 0);
    EXPECT_EQ(scan("\tlink.exe /OUT:sim.exe sim.obj\n"
                   "LINK : fatal error LNK1104: cannot open file 'x.lib'\n"), 1);
    EXPECT_EQ(scan("Sim.cpp:3:1: error: expected ';'\n"
                   "Sim.cpp:9:1: warning: no return statement\n"), 1);
    EXPECT_EQ(scan(""), 0);
    CompileOut out;
    EXPECT_EQ(out.scanBuildOutput(nullptr), 0);
}

TEST(BuildOutputTest, LongLinesAreReadInPieces)
{
    std::string line(3000, 'x');
    EXPECT_EQ(scan(line + ": error: at the end\n"), 1);
    EXPECT_EQ(scan(line + "\nok\n"), 0);
}

TEST(BuildOutputTest, RemovesTheOutputFilesThatExist)
{
    TempDir dir;
    writeBytes(dir.file("io1.err"), "out");
    writeBytes(dir.file("other.txt"), "kept");
    CompileOut out;
    out.removeErrorFiles(dir.path().c_str());
    EXPECT_FALSE(std::filesystem::exists(dir.file("io1.err")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("other.txt")));
    out.removeErrorFiles(dir.path().c_str());
}

// A build folder with the two output files and maybe the target.
class BuildResultTest : public testing::Test {
protected:
    BuildResultTest()
    {
        options.setRuntimePath(dir.path().c_str());
        options.setDbName("Sim");
    }

    int result(const std::string& output, const std::string& errors, bool targetBuilt, int exitStatus = 0)
    {
        writeBytes(dir.file("io1.err"), output);
        writeBytes(dir.file("io2.err"), errors);
        if (targetBuilt)
            writeBytes(dir.file("Sim"), "ELF");
        else
            std::filesystem::remove(dir.file("Sim"));
        return CompileOut().checkBuildResult(options, exitStatus);
    }

    TempDir dir;
    DbOptions options;
};

const std::string kClean = "g++ -c Sim_code.cpp -o Sim_code.o\n";
const std::string kError = "Sim_code.cpp:4:1: error: 'x' does not name a type\n";
const std::string kLinkError = "Sim_code.cpp:(.text+0x5): undefined reference to `rt_go'\n"
                               "collect2: error: ld returned 1 exit status\n";

TEST_F(BuildResultTest, ShortOutputMeansNothingWasBuilt)
{
    EXPECT_EQ(result("12345", kError, false), -1);
    EXPECT_EQ(result("", kClean, true), -1);
    EXPECT_EQ(result(kClean, "", false), 0) << "a clean g++ build writes nothing to standard error";
    EXPECT_EQ(result(kError, "12345", false), 1) << "the second file is read only without errors";
}

TEST_F(BuildResultTest, ErrorsCountOnlyWithoutTheTarget)
{
    EXPECT_EQ(result(kClean, kClean, false), 0);
    EXPECT_EQ(result(kError, kClean, false), 1);
    EXPECT_EQ(result(kClean, kLinkError, false), 1);
    EXPECT_EQ(result(kClean, kLinkError, true), 0);
    writeBytes(dir.file("Sim.exe"), "MZ");
    EXPECT_EQ(result(kError, kClean, false), 1) << "the target has no extension";
}

TEST_F(BuildResultTest, AFailedBuildScriptIsNeverASuccess)
{
    const std::string stopped = "make: *** No rule to make target 'Sim_code.o'.  Stop.\n";
    const struct {
        std::string output, errors;
        bool targetBuilt;
        int exitStatus, expected;
    } rows[] = {
        {kClean, "", false, 0, 0},
        {kClean, "", false, 2, 1},
        {kClean, stopped, true, 2, 1},
        {kClean, kLinkError, true, 1, 1},
        {kClean, "", true, -1, 1},
        {"", "", false, 2, -1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(result(row.output, row.errors, row.targetBuilt, row.exitStatus), row.expected)
            << row.errors << " status " << row.exitStatus;
}

TEST_F(BuildResultTest, MissingFilesMeanNothingWasBuilt)
{
    EXPECT_EQ(CompileOut().checkBuildResult(options), -1);
}

TEST_F(BuildResultTest, TheSisterViewerBuildsInItsOwnFolder)
{
    TempDir viewerDir;
    // The database's list decides, not the one the window shows.
    ViewerList& viewers = database().viewers;
    ViewerList shown;
    ViewerRep* ostravel = viewers.add(new ViewerRep(0, 0, kOstravelViewer));
    ostravel->enabled = 1;
    std::snprintf(static_cast<VwrOstravel*>(ostravel->viewer)->buildDir, 256, "%s", viewerDir.path().c_str());
    currentViewers = &shown;
    EXPECT_EQ(CompileOut::buildFolder(options), viewerDir.path());
    EXPECT_EQ(result(kError, kClean, false), -1) << "nothing in the viewer's folder";
    writeBytes(viewerDir.file("io1.err"), kClean);
    writeBytes(viewerDir.file("io2.err"), kLinkError);
    EXPECT_EQ(CompileOut().checkBuildResult(options), 1);
    currentViewers = nullptr;
    viewers.remove(ostravel);
    EXPECT_EQ(CompileOut::buildFolder(options), dir.path());
}

} // namespace
