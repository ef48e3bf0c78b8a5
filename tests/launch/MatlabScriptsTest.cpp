// The MATLAB scripts run by sh with a stand-in compiler of the test's own, which records its
// folder and its arguments, one a line, and leaves the library it was asked for.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MakefileTestSupport.h"
#include "StandIns.h"
#include "TestFiles.h"
#include "core/MessageRecorder.h"
#include "core/Str.h"
#include "model/entities/MFilRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"

namespace {

// Checks what the database's MATLAB calls run, by putting recording programs where mcc and mbuild
// are expected. A test adds functions to the model, sets the compile request, makes the call and
// compares its answer, the recorded lines, the files left behind and the request afterwards. Both
// programs write to one record file, whose first line is the folder they ran in and whose other
// lines are the arguments. The record holds the latest run only, so it has to be read before the
// next call.
class MatlabScriptsTest : public ::testing::Test {
protected:
    MatlabScriptsTest()
    {
        freeGlobalStrings();
        std::filesystem::create_directories(matlabDir + "/bin");
        std::filesystem::create_directories(functions);
        writeStandIn(matlabDir + "/bin/mcc", record());
        writeStandIn(matlabDir + "/bin/mbuild", record());
        MatlabSettings& settings = matlab();
        settings.matlabDir = matlabDir;
        settings.mfileDir = functions;
        setField(settings.mccPath, matlabDir + "/bin/mcc");
        setField(settings.name, "lib_of_m");
        model = folders.db.models.newModel("M");
    }
    ~MatlabScriptsTest() override { freeGlobalStrings(); }

    MatlabSettings& matlab() { return folders.db.models.matlab; }
    std::string record() const { return install.file("record"); }
    std::vector<std::string> recorded() const { return textLines(fileBytes(record())); }
    void addFunction(const std::string& path)
    {
        auto* function = static_cast<MFilRep*>(model->newItem(MFilRep::kType, 10, 10, nullptr));
        function->setMFile(path.c_str());
    }

    // Members are initialized in this order, and it matters: the paths and environment values
    // below are built from install, and matlabVariable needs matlabDir to exist already.
    TempDir install;
    EnvironmentValue installDir{"BRINDLEX_DIR", install.path().c_str()};
    std::string matlabDir = install.file("matlab");
    EnvironmentValue matlabVariable{"MATLAB", matlabDir.c_str()};
    std::string functions = install.file("functions");
    MakefileFolders folders;
    ModelRep* model = nullptr;
    MessageRecorder messages;
};

TEST_F(MatlabScriptsTest, CompilesTheBareFileNamesInTheFunctionFolderAndCopiesTheLibrary)
{
    // The same kind of file from two folders and one without a folder; only the part after the
    // last slash should reach the compiler, so "/a/first.m" arrives as "first.m".
    for (const char* path : {"/a/first.m", "/b/second.m", "third.m"})
        addFunction(path);
    matlab().compile = 2;
    ASSERT_EQ(folders.db.compileMFiles(), 1);
    const std::vector<std::string> expected = {functions, "-W", "cpplib:lib_of_m", "-T", "link:lib",
                                               "first.m", "second.m", "third.m"};
    EXPECT_EQ(recorded(), expected);
    // The file name is "lib", the library name and ".so", so the name lib_of_m gives
    // liblib_of_m.so.
    EXPECT_TRUE(std::filesystem::exists(std::string(folders.db.options.simPath) + "/liblib_of_m.so"));
    // A successful compile moves the request from 2 to 1, a value for which compileMFiles runs
    // nothing.
    EXPECT_EQ(matlab().compile, 1);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(MatlabScriptsTest, FoldersAndNamesReachTheCompilerAsOneWordEach)
{
    // The apostrophe would end a single-quoted shell word, and blanks, double quotes and $x would
    // split or change an unquoted one. Since arguments are recorded one a line, any such damage
    // changes the list.
    const std::string hostile = install.file("it's a \"$x\" folder");
    std::filesystem::create_directories(hostile);
    matlab().mfileDir = hostile;
    setField(matlab().name, "o'k $x");
    addFunction("/m/my 'own' $x.m");
    matlab().compile = 3;
    ASSERT_EQ(folders.db.compileMFiles(), 1);
    const std::vector<std::string> expected = {hostile, "-W", "cpplib:o'k $x", "-T", "link:lib", "my 'own' $x.m"};
    EXPECT_EQ(recorded(), expected);
    EXPECT_TRUE(std::filesystem::exists(std::string(folders.db.options.simPath) + "/libo'k $x.so"));
}

TEST_F(MatlabScriptsTest, NothingPendingOrNoFunctionRunsNothing)
{
    // The model has no function yet, so even a pending request answers -2.
    matlab().compile = 2;
    EXPECT_EQ(folders.db.compileMFiles(), -2);
    addFunction("/a/first.m");
    // Now there is a function but no pending request: the answer is again -2 and the request keeps
    // its value.
    for (int request : {0, 1}) {
        matlab().compile = request;
        EXPECT_EQ(folders.db.compileMFiles(), -2) << request;
        EXPECT_EQ(matlab().compile, request);
    }
    EXPECT_FALSE(std::filesystem::exists(record()));
    EXPECT_FALSE(std::filesystem::exists(install.file("mbuild.sh")));
}

TEST_F(MatlabScriptsTest, AMissingCompilerStopsTheCompileAndTheTest)
{
    addFunction("/a/first.m");
    matlab().compile = 2;
    setField(matlab().mccPath, install.file("none/mcc"));
    EXPECT_EQ(folders.db.compileMFiles(), -1);
    EXPECT_EQ(messages.shown("error"),
              std::vector<std::string>{"Matlab Error|Could not find MCC compiler!\nAborting m-files compilation."});
    // After the failure the request still stands at 2, so the compile remains pending.
    EXPECT_EQ(matlab().compile, 2);
    EXPECT_EQ(folders.db.writeMccTest(), -1);
    EXPECT_FALSE(std::filesystem::exists(record()));
}

TEST_F(MatlabScriptsTest, TheTestCompilesFooAndTheSetUpRunsMbuildInTheMatlabBinFolder)
{
    ASSERT_EQ(folders.db.writeMccTest(), 1);
    const std::vector<std::string> test = {functions, "-W", "cpplib:lib_of_m", "-T", "link:lib", "foo"};
    EXPECT_EQ(recorded(), test);
    // mbuild writes to the same record, so the lines compared below replace those of the test run.
    ASSERT_EQ(folders.db.writeMbuildSetup(), 1);
    const std::vector<std::string> setup = {matlabDir + "/bin", "-setup"};
    EXPECT_EQ(recorded(), setup);
}

TEST_F(MatlabScriptsTest, WithoutTheMatlabVariableNeitherSetUpNorTestRuns)
{
    EnvironmentValue unset{"MATLAB", nullptr};
    // The compiler is missing as well, yet the test answers -2 and not the -1 of a missing
    // compiler: the absent variable takes precedence.
    setField(matlab().mccPath, install.file("none/mcc"));
    EXPECT_EQ(folders.db.writeMbuildSetup(), -2);
    EXPECT_EQ(folders.db.writeMccTest(), -2);
    EXPECT_FALSE(std::filesystem::exists(install.file("mbuild.sh")));
}

} // namespace
