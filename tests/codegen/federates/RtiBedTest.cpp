// The compile bed of the generated federates: OpenRTI, built once per build folder, gives the
// headers and libraries of the RTI 1.3, IEEE 1516 and 1516-2010 interfaces; hand-written
// federates using what the writers emit compile against each, and a 1.3 federate creates,
// joins and resigns a federation on the in-process RTI and on a rtinode on loopback; the
// engine's base federate ambassadors take the callbacks of each interface, and its headers give
// what OpenRTI lacks; the fake RTIs record the calls and hand out scripted callbacks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeRti.h"
#include "FederateCompile.h"
#include "RtiNode.h"

namespace {

const std::string kRti = rtiPrefix();
const std::string kFederates = testPath("FEDERATE_TESTS") + "/federates";
const std::string kFake = testPath("FEDERATE_TESTS") + "/fake";
const std::string kEngineInclude = testPath("ENGINE_INCLUDE");
const std::string kFedFile = fixturePath() + "/hla/HelloWorld_openrti.fed";
const std::string kFomFile = fixturePath() + "/hla/openrti_fdd-1_1516e.xml";
constexpr double kRunSeconds = 60;

class RtiBed : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (kRti.empty())
            GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    }

    std::vector<std::string> includeOf(const char* interface) const { return {"-I", kRti + "/include/" + interface}; }

    TempDir dir;
};

// The 1.3 federate, built once for the tests of the program.
class Rti13Federate : public RtiBed {
protected:
    static void SetUpTestSuite()
    {
        if (kRti.empty())
            return;
        static TempDir bin;
        program_ = bin.file("federation13");
        const std::vector<std::string> args = {
            kFederates + "/Federation13.cpp", "-I", kRti + "/include/RTI13", "-o", program_, "-L", rtiLib(),
            "-Wl,-rpath," + rtiLib(), "-lRTI-NG", "-lFedTime"};
        built_ = gxx(bin, args, log_) == 0;
    }

    // The federate run on the federation: its status, with its output in output.
    int run(const std::string& federation, std::string& output)
    {
        const std::string out = dir.file("federate.out");
        const int status = runProgram({program_, federation, kFedFile},
                                      {.dir = dir.path().c_str(), .output = out.c_str(), .errors = out.c_str(),
                                       .environment = {"LD_LIBRARY_PATH=" + rtiLib()}},
                                      kRunSeconds);
        output = fileBytes(out);
        return status;
    }

    static inline std::string program_;
    static inline std::string log_;
    static inline bool built_ = false;
};

constexpr const char* kCalls = "createFederationExecution\njoinFederationExecution\nupdate\nresignFederationExecution\n";

TEST_F(Rti13Federate, CreatesJoinsAndResignsOnTheInProcessRti)
{
    ASSERT_TRUE(built_) << log_;
    std::string output;
    EXPECT_EQ(run("thread://probe", output), 0) << output;
    EXPECT_EQ(output, kCalls);
}

TEST_F(Rti13Federate, CreatesJoinsAndResignsOnARtinodeOnLoopback)
{
    ASSERT_TRUE(built_) << log_;
    const std::string log = dir.file("rtinode.out");
    RtiNode node(log);
    ASSERT_TRUE(node.listening()) << fileBytes(log);
    std::string output;
    const int status = run(node.federation("probe"), output);
    node.stop();
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, kCalls);
}

// Each fake records the federation calls of a federate built against it, in their order, and
// its pumps hand the federate the scripted callbacks, one each; a call the fake does not play
// is recorded and refused.
TEST_F(RtiBed, TheFakeRtisRecordTheFederationCallsAndHandOutTheScript)
{
    const std::string unfaked = dir.file("unfaked.inc");
    ASSERT_TRUE(writeUnfakedCalls1516e(kRti, unfaked));
    struct Row {
        const char* federate;
        const char* fake;
        std::vector<std::string> build;
        std::string url;
        std::string fom;
        const char* script;
        const char* record;
        const char* output;
    };
    const std::vector<Row> rows = {
        {"Join13.cpp", "FakeRti13.cpp",
         {"-I", kRti + "/include/RTI13", "-L", rtiLib(), "-Wl,-rpath," + rtiLib(), "-lFedTime"}, "thread://probe", kFedFile,
         "announceSynchronizationPoint ReadyToRun go\n",
         "createFederationExecution thread://probe HelloWorld_openrti.fed\n"
         "joinFederationExecution probe thread://probe\n"
         "tick\n"
         "tick\n"
         "resignFederationExecution 4\n"
         "attributeSetsAlive 0\n"
         "destroyFederationExecution thread://probe\n",
         "announceSynchronizationPoint ReadyToRun go\n"},
        {"Join1516e.cpp", "FakeRti1516e.cpp",
         {"-I", kRti + "/include/rti1516e", "-DUNFAKED_CALLS=\"" + unfaked + "\"", "-L", rtiLib(),
          "-Wl,-rpath," + rtiLib(), "-lrti1516e", "-lfedtime1516e"},
         "thread://", kFomFile,
         "announceSynchronizationPoint ReadyToRun go\n"
         "timeAdvanceGrant 2.5\n",
         "createRTIambassador\n"
         "connect 1 thread://\n"
         "createFederationExecution probe openrti_fdd-1_1516e.xml\n"
         "joinFederationExecution probe probe\n"
         "getObjectClassHandle (not in the fake)\n"
         "evokeMultipleCallbacks\n"
         "evokeMultipleCallbacks\n"
         "evokeMultipleCallbacks\n"
         "resignFederationExecution 5\n"
         "destroyFederationExecution probe\n"
         "disconnect\n",
         "getObjectClassHandle refused\n"
         "announceSynchronizationPoint ReadyToRun go\n"
         "timeAdvanceGrant 2.5\n"},
    };
    for (const Row& row : rows) {
        const std::string program = dir.file("federate");
        std::vector<std::string> args = {kFederates + "/" + row.federate, kFake + "/" + row.fake, "-o", program};
        args.insert(args.end(), row.build.begin(), row.build.end());
        std::string log;
        ASSERT_EQ(gxx(dir, args, log), 0) << row.fake << "\n" << log;
        const std::string script = dir.file("script.txt");
        writeBytes(script, row.script);
        const std::string record = dir.file("record.txt");
        std::filesystem::remove(record);
        const std::string out = dir.file("federate.out");
        EXPECT_EQ(runProgram({program, row.url, row.fom},
                             {.output = out.c_str(),
                              .errors = out.c_str(),
                              .environment = {"BRX_FAKE_RTI_RECORD=" + record, "BRX_FAKE_RTI_SCRIPT=" + script}},
                             kRunSeconds),
                  0)
            << row.fake << "\n" << fileBytes(out);
        EXPECT_EQ(fileBytes(record), row.record) << row.fake;
        EXPECT_EQ(fileBytes(out), row.output) << row.fake;
    }
}

TEST_F(RtiBed, TheIeee1516InterfacesTakeTheTypesAndCallsOfTheWriters)
{
    struct Row {
        const char* source;
        const char* interface;
    };
    for (const Row& row : {Row{"Calls1516.cpp", "rti1516"}, Row{"Calls1516e.cpp", "rti1516e"}}) {
        std::vector<std::string> args = {"-c", kFederates + "/" + row.source, "-o", dir.file("calls.o")};
        const std::vector<std::string> include = includeOf(row.interface);
        args.insert(args.end(), include.begin(), include.end());
        std::string log;
        EXPECT_EQ(gxx(dir, args, log), 0) << row.source << "\n" << log;
    }
}

// The project's headers for what OpenRTI lacks: the includes of the KD-RTI sources and the
// namespace RTI of the Pitch RTI 1516 (the join with the time factories, handles as integers),
// each in a federate written as the generated text writes them, built and run.
TEST_F(RtiBed, TheProjectHeadersGiveTheNamesAndCallsOpenRtiLacks)
{
    struct Row {
        const char* source;
        const char* interface;
        std::vector<std::string> libraries;
        std::vector<std::string> arguments;
    };
    const std::vector<Row> rows = {
        {"CallsKd13.cpp", "RTI13", {"-lRTI-NG", "-lFedTime"}, {}},
        {"CallsPitch1516.cpp", "rti1516", {"-lrti1516", "-lfedtime1516"},
         {"thread://pitch", kFederates + "/Probe1516.xml"}},
    };
    for (const Row& row : rows) {
        const std::string program = dir.file("federate");
        // The generated text catches the RTI's exceptions by value and holds auto_ptr.
        std::vector<std::string> args = {"-Wno-deprecated-declarations", "-Wno-catch-value", "-I", kEngineInclude,
                                         "-I", kRti + "/include/" + row.interface, kFederates + "/" + row.source,
                                         "-o", program, "-L", rtiLib(), "-Wl,-rpath," + rtiLib()};
        args.insert(args.end(), row.libraries.begin(), row.libraries.end());
        std::string log;
        ASSERT_EQ(gxx(dir, args, log), 0) << row.source << "\n" << log;
        std::vector<std::string> run = {program};
        run.insert(run.end(), row.arguments.begin(), row.arguments.end());
        const std::string out = dir.file("federate.out");
        EXPECT_EQ(runProgram(run, {.output = out.c_str(), .errors = out.c_str()}, kRunSeconds), 0)
            << row.source << "\n" << fileBytes(out);
    }
}

// Each base federate ambassador header of the RTI choices: a generated ambassador's callbacks
// override its members, and an RTI callback reaches them.
TEST_F(RtiBed, TheBaseAmbassadorOfEachInterfaceHandsTheCallbacksOn)
{
    struct Row {
        const char* source;
        const char* header;
        const char* interface;
        std::vector<std::string> libraries;
        const char* define;
    };
    const std::vector<Row> rows = {
        {"Base13.cpp", "Hla13/PitchFederateAmbassador.h", "RTI13", {"-lRTI-NG", "-lFedTime"}, nullptr},
        {"Base13.cpp", "Hla13/MakFederateAmbassador.h", "RTI13", {"-lRTI-NG", "-lFedTime"}, nullptr},
        {"Base13.cpp", "Hla13/KdFederateAmbassador.h", "RTI13", {"-lRTI-NG", "-lFedTime"}, nullptr},
        {"Base13.cpp", "hla13/PitchFederateAmbassador.h", "RTI13", {"-lRTI-NG", "-lFedTime"}, nullptr},
        {"Base1516.cpp", "Hla1516/MakFederateAmbassador.h", "rti1516", {"-lrti1516", "-lfedtime1516"}, nullptr},
        {"Base1516.cpp", "HlaEvolved/PitchFederateAmbassador.h", "rti1516e", {"-lrti1516e", "-lfedtime1516e"},
         "-DHLA_EVOLVED"},
        {"BasePitch1516.cpp", "Hla1516/PitchFederateAmbassador.h", "rti1516", {"-lrti1516", "-lfedtime1516"}, nullptr},
    };
    for (const Row& row : rows) {
        const std::string program = dir.file("base");
        std::vector<std::string> args = {"-Wno-deprecated-declarations", std::string("-DBASE_HEADER=\"") + row.header + "\"",
                                         "-I", kEngineInclude, "-I", kRti + "/include/" + row.interface,
                                         kFederates + "/" + row.source, "-o", program, "-L", rtiLib(),
                                         "-Wl,-rpath," + rtiLib()};
        args.insert(args.end(), row.libraries.begin(), row.libraries.end());
        if (row.define)
            args.push_back(row.define);
        std::string log;
        ASSERT_EQ(gxx(dir, args, log), 0) << row.header << "\n" << log;
        const std::string out = dir.file("base.out");
        EXPECT_EQ(runProgram({program}, {.output = out.c_str(), .errors = out.c_str()}, kRunSeconds), 0)
            << row.header << "\n" << fileBytes(out);
    }
}

} // namespace
