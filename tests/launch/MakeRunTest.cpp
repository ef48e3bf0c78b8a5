// The written makefile run by GNU make: it builds the engine's fixture simulation with g++, also
// with parallel jobs, and no option text runs a command of its own.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "TestPaths.h"
#include "MakefileTestSupport.h"
#include "RunProgram.h"
#include "launch/SimMakefile.h"

namespace fs = std::filesystem;

namespace {

// Runs GNU make on makefiles the database writes and judges them by exit status, captured output
// and the files left on disk. MakeRun puts the fixture sources into the generation folder; a test
// then sets options, has the makefile written and runs it in the simulation folder. The options
// must be set before the makefile is written, since make sees only the written text. ComMakeRun
// keeps these folders and options but runs another makefile, in the COM folder below a temporary
// runtime path.
const std::string kSim = testPath("ENGINE_SIM");

class MakeRun : public ::testing::Test {
protected:
    // The folders member is complete before this body runs, so the generation folder already
    // exists for the copies. The simulation name has to match the copied file names.
    MakeRun()
    {
        for (const char* file : {"Sim.h", "Sim_code.cpp", "Sim_intf.cpp"})
            fs::copy_file(kSim + "/" + file, folders.gen() + "/" + file);
        setField(folders.db.options.simName, "Sim");
    }

    // Read from the options on each call, so make, its logs and log() follow a test that moves the
    // simulation folder.
    std::string simPath() const { return folders.db.options.simPath; }
    // make with the arguments in the simulation folder; the output goes to io1.err and io2.err.
    int make(std::vector<std::string> args)
    {
        // The fixed words go in front of the caller's: {"-j16"} becomes "/usr/bin/make -f Sim.mak
        // -j16". A test therefore has to write its makefile under the name Sim.
        args.insert(args.begin(), {"/usr/bin/make", "-f", "Sim.mak"});
        const std::string out = simPath() + "/io1.err";
        const std::string err = simPath() + "/io2.err";
        return runProgram(args, {.dir = simPath().c_str(), .output = out.c_str(), .errors = err.c_str()}, 300);
    }
    std::string log() const { return fileBytes(simPath() + "/io1.err") + fileBytes(simPath() + "/io2.err"); }

    // True only for a regular file with the owner's execute bit; a path that does not exist gives
    // false.
    static bool isProgram(const std::string& path)
    {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
    }

    MakefileFolders folders;
};

TEST_F(MakeRun, BuildsTheProgramAgainstTheEngine)
{
    ASSERT_FALSE(folders.makefile("Sim").empty());
    // With -n make reads the makefile and prints its commands without running them, so a syntax
    // error shows up before the real build.
    ASSERT_EQ(make({"-n"}), 0) << log();
    ASSERT_EQ(make({}), 0) << log();
    EXPECT_TRUE(isProgram(folders.sim.file("Sim")));
    const std::string output = fileBytes(folders.sim.file("io1.err"));
    EXPECT_NE(output.find("g++ -O2 -std=gnu++17"), std::string::npos) << output;
    EXPECT_NE(output.find("-c '" + folders.gen() + "/Sim_code.cpp' -o '" + folders.sim.path() + "/Release/Sim_code.o'"),
              std::string::npos) << output;
    EXPECT_NE(output.find("-lbrindlex -lbrindlex_mil"), std::string::npos) << output;
}

// Every compile starts at once into a folder that does not exist yet: each waits for the folder,
// the link for every object.
TEST_F(MakeRun, BuildsWholeWithAJobForEveryRule)
{
    ASSERT_FALSE(folders.makefile("Sim").empty());
    ASSERT_FALSE(fs::exists(folders.sim.file("Release")));
    ASSERT_EQ(make({"-j16"}), 0) << log();
    EXPECT_TRUE(isProgram(folders.sim.file("Sim")));
    // Writing the objects changes the time of the Release folder. If the objects depended on that
    // time, this second run would compile again instead of finding nothing to do.
    EXPECT_EQ(make({"-j16"}), 0) << log();
    EXPECT_NE(fileBytes(folders.sim.file("io1.err")).find("Nothing to be done for 'ALL'"), std::string::npos) << log();
}

TEST_F(MakeRun, BuildsTheSharedObjectForOutputKindOne)
{
    folders.db.options.out = DbOptions::kDll;
    setField(folders.db.options.compOpt, "SIM_DLL");
    ASSERT_FALSE(folders.makefile("Sim").empty());
    ASSERT_EQ(make({}), 0) << log();
    EXPECT_TRUE(fs::is_regular_file(folders.sim.file("Sim.so")));
    EXPECT_FALSE(fs::exists(folders.sim.file("Sim")));
    EXPECT_NE(fileBytes(folders.sim.file("io1.err")).find(" -shared "), std::string::npos);
}

TEST_F(MakeRun, BuildsInAFolderWithBlanksAndMarks)
{
    // A blank separates words in make and the shell, # starts a comment in both, and $x is a
    // variable reference in both; unescaped, each would break or change the path.
    const std::string sim = folders.sim.file("my sim #1 $x");
    // The folder must exist before make() is called, because make starts in it and its output
    // files are placed there.
    fs::create_directories(sim);
    setField(folders.db.options.simPath, sim);
    ASSERT_FALSE(folders.makefile("Sim").empty());
    ASSERT_EQ(make({}), 0) << log();
    EXPECT_TRUE(isProgram(sim + "/Sim"));
    // A second run with nothing to do shows that make finds its targets under their real names; a
    // mangled name would look missing and be built again.
    EXPECT_EQ(make({}), 0) << log();
    EXPECT_NE(fileBytes(sim + "/io1.err").find("Nothing to be done for 'ALL'"), std::string::npos) << log();
}

TEST_F(MakeRun, OptionTextsRunNoCommand)
{
    TempDir marks;
    // Four ways to slip in a command: a $( ) substitution, backquotes, a semicolon, and a line
    // break that would begin a new line in the makefile.
    const std::string payloads[] = {"$(touch " + marks.file("a") + ")", "`touch " + marks.file("b") + "`",
                                    "x; touch " + marks.file("c"), "x\ntouch " + marks.file("d")};
    DbOptions& options = folders.db.options;
    // Each payload goes into each field: the compiler options, the linker options, the include paths.
    for (int shift = 0; shift < 4; ++shift) {
        setField(options.compOpt, payloads[shift % 4]);
        setField(options.linkOpt, payloads[(shift + 1) % 4]);
        setField(options.compPath, payloads[(shift + 2) % 4]);
        ASSERT_FALSE(folders.makefile("Sim").empty());
        EXPECT_EQ(make({"-n"}), 0) << log();
        // The status is left unchecked, since a build with such option texts may well fail; only
        // the marks decide.
        make({});
        for (const char* mark : {"a", "b", "c", "d"})
            EXPECT_FALSE(fs::exists(marks.file(mark))) << mark << " after shift " << shift << "\n" << log();
    }
}

// The COM library: the project's two files of the COM folder and the generated sources, with
// the database's options, into "libqxCOM.so" there.
class ComMakeRun : public MakeRun {
protected:
    // saved_ takes the old runtime path in the initializer list, before the body overwrites the
    // preference, which is shared by the whole process. The destructor puts it back for later
    // tests.
    ComMakeRun() : saved_(programPreferences().runtimePath)
    {
        setField(programPreferences().runtimePath, runtime.path());
        folders.db.options.out = DbOptions::kCom;
    }
    ~ComMakeRun() override { setField(programPreferences().runtimePath, saved_); }

    // Only names the folder. A test has to create it, by copying or by create_directories, before
    // makeCom can run in it.
    std::string com() const { return runtime.file("COM"); }
    int makeCom(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"/usr/bin/make", "-f", "qxCOM.mak"});
        const std::string out = com() + "/io1.err";
        const std::string err = com() + "/io2.err";
        return runProgram(args, {.dir = com().c_str(), .output = out.c_str(), .errors = err.c_str()}, 300);
    }
    std::string comLog() const { return fileBytes(com() + "/io1.err") + fileBytes(com() + "/io2.err"); }

    TempDir runtime;

private:
    std::string saved_;
};

// The COM folder as it is staged in the installation, whose project files the library is built
// from; every name of the library is resolved in the link.
TEST_F(ComMakeRun, BuildsTheComLibraryOfTheGeneratedSourcesWithTheDatabaseOptions)
{
    fs::copy(stagedPath("/Runtime/COM"), com(), fs::copy_options::recursive);
    // A bare word in the compiler options is expected as a quoted define in the plan: FROM_OPTIONS
    // becomes '-DFROM_OPTIONS'.
    setField(folders.db.options.compOpt, "FROM_OPTIONS");
    // A shared library normally links even with unresolved names; --no-undefined turns such a name
    // into a link error.
    setField(folders.db.options.linkOpt, "-Wl,-O1 -Wl,--no-undefined");
    ASSERT_EQ(folders.db.makefileCOM("Sim"), 1);
    ASSERT_EQ(makeCom({"-n"}), 0) << comLog();
    // The plan is read now because the real run below sends its output to the same file.
    const std::string planned = fileBytes(com() + "/io1.err");
    for (const char* source : {"Sim_code", "Sim_intf"})
        EXPECT_NE(planned.find("-c '" + folders.gen() + "/" + source + ".cpp' -o 'Release/" + source + ".o'"),
                  std::string::npos) << planned;
    for (const char* word : {"-fPIC ", "'-DFROM_OPTIONS'", "-c 'qxCOM.cpp'", "-c 'qxRTC.cpp'", " -shared ",
                             "-Wl,-O1", "-o 'libqxCOM.so'"})
        EXPECT_NE(planned.find(word), std::string::npos) << word << "\n" << planned;
    ASSERT_EQ(makeCom({}), 0) << comLog();
    ASSERT_TRUE(fs::is_regular_file(com() + "/libqxCOM.so"));
    const std::string symbols = com() + "/nm.txt";
    ASSERT_EQ(runProgram({"/usr/bin/nm", "-D", "--defined-only", com() + "/libqxCOM.so"}, {.output = symbols.c_str()}, 60), 0);
    const std::string defined = fileBytes(symbols);
    // nm marks a global function with T. The blank before and the line break after pin the whole
    // name, so a C++-mangled entry would not match.
    for (const char* entry : {"initRtc", "startRtc", "stopRtc", "getRtc", "ticRtc", "pollRtc", "cleanRtc"})
        EXPECT_NE(defined.find(std::string(" T ") + entry + "\n"), std::string::npos) << entry << "\n" << defined;
}

TEST_F(ComMakeRun, AComFolderThatCannotTakeTheMakefileAnswersZero)
{
    EXPECT_EQ(folders.db.makefileCOM("Sim"), 0);
    EXPECT_FALSE(fs::exists(com()));
    // With the folder in place, the next zero can no longer come from its absence, which leaves
    // the path inside the name.
    fs::create_directories(com());
    EXPECT_EQ(folders.db.makefileCOM("../Sim"), 0);
    EXPECT_FALSE(fs::exists(com() + "/qxCOM.mak"));
}

} // namespace
