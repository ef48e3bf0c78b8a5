#include "FedCodeFixture.h"
#include "FakeRti.h"
#include "Federate13Run.h"

#include <regex>

#include "core/CodeText.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedSomDecl.h"
#include "codegen/federates/FedWords.h"

namespace {

class FedAmbConnectTest : public FedCodeFixture {
protected:
    FedAmbConnectTest() : FedCodeFixture(2)
    {
        setField(hla().fomName, "fed");
        setField(hla().fomFile, "/fom/x.xml");
        setField(hla().federateName, "Brindlex");
        setField(hla().crcHost, "localhost");
        hla().crcPort = 8989;
    }

    std::string connection(int code)
    {
        return written([&](FILE* file) { writeConnection(*fedWords(code), hla(), file); });
    }
    std::string disconnection(int code)
    {
        return written([&](FILE* file) { writeDisconnect(*fedWords(code), hla(), file); });
    }
    // The body of a function of the text, from its opening brace to its closing one.
    static std::string body(const std::string& text, const std::string& head)
    {
        const size_t start = text.find(head + "\n{\n");
        if (start == std::string::npos)
            return "(no " + head + ")";
        const size_t open = start + head.size() + 3;
        return text.substr(open, text.find("\n}\n", open) + 1 - open);
    }
    void place(FedList::Section section, FedList::Placement placement) { hla().placements[section - 1] = placement; }
};

constexpr int kCodes[] = {4, 1, 3, 2, 7};

TEST_F(FedAmbConnectTest, TheCreateCallNamesTheFomFileOnEveryInterfaceAndLeavesTheSettingAlone)
{
    struct Row {
        const char* fomFile;
        int discardPath;
        const char* path;
    };
    const Row rows[] = {
        {"/fom/x.xml", 1, "x.xml"},
        {"/fom/x.xml", 0, "/fom/x.xml"},
        {"/fom//x.xml", 0, "/fom/x.xml"},
        {"C:\\fom\\x.xml", 0, "C:/fom/x.xml"},
        {"C:\\fom\\x.xml", 1, "x.xml"},
    };
    for (const Row& row : rows)
        for (int code : kCodes) {
            setField(hla().fomFile, row.fomFile);
            hla().noPath = row.discardPath;
            const std::string wide = code == 2 || code == 7 ? "" : "L";
            const std::string fom = wide + "\"" + row.path + "\"";
            // The 1516-2010 federation is made of its FOM modules, with its time's name.
            const std::string create =
                code == 3 ? "   FOMmoduleUrls.push_back(" + fom + ");\n" :
                            std::string("createFederationExecution(") + wide + "\"fed\", " + fom + ");";
            EXPECT_NE(connection(code).find(create), std::string::npos) << code << " " << row.fomFile;
            if (code == 3)
                EXPECT_NE(connection(code).find("createFederationExecution(L\"fed\", FOMmoduleUrls, L\"HLAfloat64Time\");"),
                          std::string::npos);
            EXPECT_STREQ(hla().fomFile, row.fomFile);
        }
}

TEST_F(FedAmbConnectTest, AnEmptyFederationNameGivesEmptyLiteralsAndOnlyPitchNamesTheCrc)
{
    hla().fomName[0] = '\0';
    struct Row {
        int code;
        std::vector<std::string> calls;
        bool crc;
    };
    const std::vector<Row> rows = {
        {4, {"createFederationExecution(L\"\", ", "joinFederationExecution(wlocal, L\"\", *this);",
             "destroyFederationExecution(L\"\");"}, false},
        {1, {"createFederationExecution(L\"\", ",
             "joinFederationExecution(wlocal, L\"\", *this, _myTimeFactory, _myIntervalFactory);",
             "destroyFederationExecution(L\"\");"}, true},
        {2, {"createFederationExecution(\"\", ", "joinFederationExecution(_fedname, \"\", this);",
             "destroyFederationExecution(\"\");"}, false},
    };
    for (const Row& row : rows) {
        const std::string text = connection(row.code) + disconnection(row.code);
        for (const std::string& call : row.calls)
            EXPECT_NE(text.find(call), std::string::npos) << row.code << " " << call;
        EXPECT_EQ(text.find("args.push_back(L\"crcHost = localhost\");\n   args.push_back(L\"crcPort = 8989\");\n") !=
                      std::string::npos,
                  row.crc)
            << row.code;
        EXPECT_EQ(text.find("crcHost") != std::string::npos, row.crc) << row.code;
    }
}

// The placement lines of connect, createRegions and disconnect, each around its own code.
TEST_F(FedAmbConnectTest, EachPlacementPutsTheHookBeforeAfterOrInPlaceOfTheOwnCode)
{
    struct Row {
        FedList::Placement placement;
        const char* regions;
        const char* connectStart;
        const char* disconnectStart;
        const char* connectEnd;
        const char* disconnectEnd;
    };
    const Row rows[] = {
        {FedList::kIgnore, "   return 1;\n", "   if (_enabled && _joined) return 1;\n   printf(", "   if (_enabled && _joined) {\n",
         "   return _joined;\n", "   _joined = 0;\n   return 1;\n"},
        {FedList::kAddBefore, "   if (!usrCreateRegions()) return 0;\n   return 1;\n",
         "   if (_enabled && _joined) return 1;\n   if (!usrConnect()) return 0;\n   printf(",
         "   if (!usrDisconnect()) return 0;\n   if (_enabled && _joined) {\n", "   return _joined;\n",
         "   _joined = 0;\n   return 1;\n"},
        {FedList::kAddAfter, "   return usrCreateRegions();\n", "   if (_enabled && _joined) return 1;\n   printf(",
         "   if (_enabled && _joined) {\n", "   return usrConnect();\n", "   _joined = 0;\n   return usrDisconnect();\n"},
        {FedList::kFullReplace, "   return usrCreateRegions();\n",
         "   if (_enabled && _joined) return 1;\n   return usrConnect();\n", "   return usrDisconnect();\n",
         "   return usrConnect();\n", "   return usrDisconnect();\n"},
    };
    for (const Row& row : rows) {
        for (FedList::Section section : {FedList::kConnect, FedList::kRegions, FedList::kDisconnect})
            place(section, row.placement);
        const std::string text = connection(2);
        const std::string connect = body(text, "int BrindlexAmbassador::connect()");
        const std::string disconnect = body(disconnection(2), "int BrindlexAmbassador::disconnect()");
        EXPECT_EQ(body(text, "int BrindlexAmbassador::createRegions()"), row.regions) << row.placement;
        EXPECT_EQ(connect.rfind(row.connectStart, 0), 0u) << row.placement << "\n" << connect;
        EXPECT_EQ(disconnect.rfind(row.disconnectStart, 0), 0u) << row.placement << "\n" << disconnect;
        EXPECT_TRUE(connect.ends_with(row.connectEnd)) << row.placement << "\n" << connect;
        EXPECT_TRUE(disconnect.ends_with(row.disconnectEnd)) << row.placement << "\n" << disconnect;
    }
}

// A manager never edited: the six hooks of the default texts, and none of them called.
TEST_F(FedAmbConnectTest, AnUneditedManagerWritesTheDefaultHooksAndCallsNone)
{
    const std::string hooks = written([&](FILE* file) { writeUserHooks(hla(), file); });
    for (FedList::Section section : {FedList::kConnect, FedList::kSynchro, FedList::kRegions, FedList::kPubSub,
                                     FedList::kRuntime, FedList::kDisconnect})
        EXPECT_NE(hooks.find(std::string("{ \n") + expandCodeShortcuts(FedList::defaultText(section)) + "   return 1;\n}\n"),
                  std::string::npos)
            << section;
    for (int code : kCodes)
        EXPECT_EQ((connection(code) + disconnection(code)).find("usr"), std::string::npos) << code;
}

TEST_F(FedAmbConnectTest, DisconnectReleasesOnlyThePublishedActivatedClassesWithAttributes)
{
    FedRep* pub = item(1, "Pub", 0, 0,
                       {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Speed", "Aircraft", 1, 12}, {"Tower", "HLAobjectRoot", 0, 13},
                        {"Ship", "HLAobjectRoot", 0, 14}, {"Knots", "Ship", 1, 15}});
    pub->entries[3]->active = 0;
    pub->entries[3]->spy = 1;
    item(2, "Sub", 1, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"Wheels", "Car", 1, 22}});
    hla().buildSom();
    for (int code : kCodes) {
        const std::string text = disconnection(code);
        EXPECT_NE(text.find("   if (_enabled && _joined) {\n      _pOaircraft.instances.release();\n      _rtiAmbassador"),
                  std::string::npos)
            << code << "\n" << text;
        EXPECT_EQ(text.find("instances.release();"), text.rfind("instances.release();")) << code;
    }
}

// The 1516 text, with a published class to release, against its headers.
TEST_F(FedAmbConnectTest, ThePitch1516TextCompilesAgainstItsHeaders)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    item(1, "Pub", 0, 0, {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Speed", "Aircraft", 1, 12}});
    hla().buildSom();
    setField(hla().fomName, "a\"b\\c");
    setField(hla().crcHost, "lo\"cal");
    struct Row {
        int code;
        const char* header;
        const char* timeFactories;
    };
    // Code 4's handle integer, int(handle._impl), is its RTI's own member, which OpenRTI's
    // headers keep protected: only code 1 builds here.
    const Row rows[] = {
        {1, "Hla1516/PitchFederateAmbassador.h",
         "LogicalTimeDoubleFactory _myTimeFactory; LogicalTimeIntervalFactoryDouble _myIntervalFactory;"},
    };
    for (const Row& row : rows) {
        const FedWords& words = *fedWords(row.code);
        const std::string source =
            std::string("#include \"") + row.header + "\"\n" + words.usingDirectives + "#define TIME_FACTORIES " +
            row.timeFactories + "\n#include \"" + testPath("FEDERATE_TESTS") + "/federates/Ambassador1516.h\"\n" +
            written([&](FILE* file) {
                writeInstanceTable(words, hla(), file);
                writeConnection(words, hla(), file);
                writeDisconnect(words, hla(), file);
                writeUserHooks(hla(), file);
            });
        TempDir dir;
        std::string log;
        EXPECT_EQ(compileFederateText(dir, "ambassador.cpp", source, row.code, log), 0) << row.code << "\n" << log;
    }
}

// The run of connect and disconnect, twice, on the fake RTI 1.3.
class FedAmbConnectRun : public FedAmbConnectTest {
protected:
    void SetUp() override
    {
        if (rtiPrefix().empty())
            GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    }

    FederateRun connectTwice(const std::string& script = "")
    {
        std::string log;
        const std::string program = buildAmbassador13(dir_, ambassador13Text(hla()), log);
        if (program.empty())
            ADD_FAILURE() << log;
        return runAmbassador13(dir_, program, "connect", script);
    }
    // The record with the federate's number as N, each number checked to be 0 to 999.
    static std::string numbered(const std::string& record)
    {
        static const std::regex number("-([0-9]+)([ \n])");
        for (std::sregex_iterator at(record.begin(), record.end(), number), end; at != end; ++at)
            EXPECT_LT(std::stoi((*at)[1]), 1000) << record;
        return std::regex_replace(record, number, "-N$2");
    }

    TempDir dir_;
};

constexpr const char* kRound = "createFederationExecution fed x.xml\n"
                               "joinFederationExecution Brindlex-N fed\n"
                               "tick\n"
                               "resignFederationExecution 3\n"
                               "attributeSetsAlive 0\n"
                               "destroyFederationExecution fed\n";

TEST_F(FedAmbConnectRun, ConnectCreatesAndJoinsAndDisconnectResignsAndDestroys)
{
    const FederateRun run = connectTwice();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(numbered(run.record), std::string(kRound) + kRound);
    EXPECT_EQ(run.output, "Create Federation Execution: fed\nJoin Federation Execution \nJoined Federation\nconnect 1\n"
                          "disconnect 1\n"
                          "Create Federation Execution: fed\nJoin Federation Execution \nJoined Federation\nconnect 1\n"
                          "disconnect 1\n");
}

// The creation's wide-worded message leaves the standard error narrow: the RTI's own narrow log
// line of the join's refusal after it is there too.
TEST_F(FedAmbConnectRun, AnExistingFederationAndARefusedJoinAreBothInTheErrors)
{
    const FederateRun run = connectTwice("refuseCreate\nrefuseJoin\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    const size_t exists = run.errors.find("Federation Already Exists");
    ASSERT_NE(exists, std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("RTI log: join refused\n", exists), std::string::npos) << run.errors;
}

TEST_F(FedAmbConnectRun, AConnectHookReturningZeroBeforeKeepsTheFederateOut)
{
    hla().code[FedList::kConnect].set("return 0;\n", nullptr);
    place(FedList::kConnect, FedList::kAddBefore);
    const FederateRun run = connectTwice();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.record, "");
    EXPECT_EQ(run.output, "connect 0\ndisconnect 1\nconnect 0\ndisconnect 1\n");
}

// Quotes, backslashes and a percent sign reach the RTI as they were typed, and a name of 79
// characters fits the federate's name with its number.
TEST_F(FedAmbConnectRun, HostileNamesAreEscapedAndTheLongestFederateNameFits)
{
    setField(hla().fomName, "a\"b\\c");
    const std::string federate = "50%x" + std::string(75, 'n');
    setField(hla().federateName, federate.c_str());
    const FederateRun run = connectTwice();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(numbered(run.record).rfind("createFederationExecution a\"b\\c x.xml\njoinFederationExecution " + federate +
                                             "-N a\"b\\c\n",
                                         0),
              0u)
        << run.record;
    setField(hla().crcHost, "lo\"cal");
    EXPECT_NE(connection(1).find("args.push_back(L\"crcHost = lo\\\"cal\");"), std::string::npos);
}

// The 1516-2010 connection: the CRC address and port as written, a URL address as the
// designator's start, the callbacks evoked by the federate; the disconnection leaves the RTI.
TEST_F(FedAmbConnectTest, TheEvolvedFederateConnectsToItsCrcAddressWithEvokedCallbacks)
{
    struct Row {
        const char* host;
        int port;
        std::vector<std::string> lines;
    };
    const std::vector<Row> rows = {
        {"localhost", 8989,
         {"   wstring host = L\"localhost\";\n", "   wstring port = L\"8989\";\n",
          "   wstring localSettingsDesignator(L\"crcAddress=\" + host + L\":\" + port);\n"}},
        {"rti://127.0.0.1", 14321,
         {"   wstring host = L\"rti://127.0.0.1\";\n", "   wstring port = L\"14321\";\n",
          "   wstring localSettingsDesignator(host + L\":\" + port);\n"}},
        {"lo\"cal", 1, {"   wstring host = L\"lo\\\"cal\";\n"}},
    };
    for (const Row& row : rows) {
        setField(hla().crcHost, row.host);
        hla().crcPort = row.port;
        const std::string text = connection(3);
        for (const std::string& line : row.lines)
            EXPECT_NE(text.find(line), std::string::npos) << row.host << " " << line << text;
        EXPECT_NE(text.find("      _rtiAmbassador = rtiAmbassadorFactory->createRTIambassador();\n"
                            "      _rtiAmbassador->connect(*this, HLA_EVOKED, localSettingsDesignator);\n"
                            "      _rtiAmbassador->createFederationExecution(L\"fed\", FOMmoduleUrls, L\"HLAfloat64Time\");\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("federateHandle = _rtiAmbassador->joinFederationExecution(wlocal, L\"Brindlex\", L\"fed\");\n"),
                  std::string::npos)
            << text;
    }
    // The federate that gave up its joins is not enabled, in every interface.
    for (int code : kCodes)
        EXPECT_NE(connection(code).find("      puts(\"Giving up.\");\n      _enabled = 0;\n"), std::string::npos) << code;
    const std::string left = disconnection(3);
    EXPECT_NE(left.find("      }\n      _rtiAmbassador->disconnect();\n   }\n   _enabled = 0;\n"), std::string::npos) << left;
    for (int code : {1, 4})
        EXPECT_EQ(disconnection(code).find("disconnect();"), std::string::npos) << code;
}

// The connection text of code 3 built with its driver, against the recording fake or OpenRTI's
// own libraries, and run twice under a time-out.
class FedAmbConnectEvolvedRun : public FedAmbConnectRun {
protected:
    // The program's run; the fake stands in for the RTI when asked.
    FederateRun connectTwiceEvolved(bool fake, const std::string& script = "")
    {
        const std::string generated = dir_.file("generated.inc");
        writeBytes(generated, written([&](FILE* file) {
                       const FedWords& words = *fedWords(3);
                       writeConnection(words, hla(), file);
                       writeDisconnect(words, hla(), file);
                       writeUserHooks(hla(), file);
                   }));
        const std::string program = dir_.file("ambassador1516e");
        const std::string tests = testPath("FEDERATE_TESTS");
        std::vector<std::string> args = {tests + "/federates/Ambassador1516e.cpp", "-DGENERATED=\"" + generated + "\"",
                                         "-o", program};
        for (const std::string& arg : federateIncludes(3))
            args.push_back(arg);
        if (fake) {
            const std::string unfaked = dir_.file("unfaked.inc");
            EXPECT_TRUE(writeUnfakedCalls1516e(rtiPrefix(), unfaked));
            args.insert(args.end(), {tests + "/fake/FakeRti1516e.cpp", "-DUNFAKED_CALLS=\"" + unfaked + "\""});
        }
        args.insert(args.end(), {"-L", rtiLib(), "-Wl,-rpath," + rtiLib(), "-lrti1516e", "-lfedtime1516e"});
        std::string log;
        if (gxx(dir_, args, log) != 0) {
            ADD_FAILURE() << log;
            return {};
        }
        return runFederateProgram(dir_, {program}, script);
    }
};

constexpr const char* kEvolvedRound = "createRTIambassador\n"
                                      "connect 1 crcAddress=localhost:8989\n"
                                      "createFederationExecution fed x.xml HLAfloat64Time\n"
                                      "joinFederationExecution Brindlex-N Brindlex fed\n"
                                      "resignFederationExecution 1\n"
                                      "destroyFederationExecution fed\n"
                                      "disconnect\n";

TEST_F(FedAmbConnectEvolvedRun, TheFakeSeesConnectCreateJoinResignDestroyAndDisconnect)
{
    const FederateRun run = connectTwiceEvolved(true);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(numbered(run.record), std::string(kEvolvedRound) + kEvolvedRound);
    EXPECT_EQ(numbered(run.output), "Create Federation Execution: fed\nJoin Federation Execution \nJoined Federation\n"
                                    "connect 1 Brindlex-N\ndisconnect 1\n"
                                    "Create Federation Execution: fed\nJoin Federation Execution \nJoined Federation\n"
                                    "connect 1 Brindlex-N\ndisconnect 1\n");
}

// Five refusals: "Giving up.", a pause, 0; the disconnect then leaves the federation alone, and
// the next connect tries again, on the fake of each interface.
TEST_F(FedAmbConnectEvolvedRun, AJoinRefusedFiveTimesGivesUpAndIsNotResigned)
{
    struct Row {
        int code;
        std::string start;  // the record up to the joins
        const char* join;
        const char* round;
        const char* givenUp;
    };
    const Row rows[] = {
        {2, "createFederationExecution fed x.xml\n", "joinFederationExecution Brindlex-N fed\n", kRound,
         "connect 0\ndisconnect 1\n"},
        {3, "createRTIambassador\nconnect 1 crcAddress=localhost:8989\ncreateFederationExecution fed x.xml HLAfloat64Time\n",
         "joinFederationExecution Brindlex-N Brindlex fed\n", kEvolvedRound, "connect 0 \ndisconnect 1\n"},
    };
    const std::string refusals = "refuseJoin\nrefuseJoin\nrefuseJoin\nrefuseJoin\nrefuseJoin\n";
    for (const Row& row : rows) {
        const FederateRun run = row.code == 2 ? connectTwice(refusals) : connectTwiceEvolved(true, refusals);
        EXPECT_EQ(run.status, 0) << run.errors;
        std::string refused = row.start;
        for (int attempt = 0; attempt < 5; ++attempt)
            refused += row.join;
        EXPECT_EQ(numbered(run.record), refused + row.round) << row.code;
        EXPECT_EQ(run.output.rfind(std::string("Create Federation Execution: fed\nJoin Federation Execution \nGiving up.\n"
                                               "qxPause\n") +
                                       row.givenUp,
                                   0),
                  0u)
            << run.output;
        EXPECT_NE(run.errors.find("join refused"), std::string::npos) << run.errors;
    }
}

// On OpenRTI in the process: the federation is created and joined under the federate's name,
// left and destroyed, then created again.
TEST_F(FedAmbConnectEvolvedRun, OpenRtiCreatesJoinsAndDestroysTheFederationTwice)
{
    setField(hla().crcHost, "thread://connect");
    setField(hla().fomFile, (testPath("FEDERATE_TESTS") + "/federates/HelloWorld1516e.xml").c_str());
    const FederateRun run = connectTwiceEvolved(false);
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string round = "Create Federation Execution: fed\nJoin Federation Execution \nJoined Federation\n"
                              "connect 1 Brindlex-N\ndisconnect 1\n";
    EXPECT_EQ(numbered(run.output), round + round) << run.errors;
    EXPECT_EQ(run.errors.find("Federation Already Exists"), std::string::npos) << run.errors;

    // Without a federate name the federate joins as its number after the hyphen.
    setField(hla().federateName, "");
    const FederateRun unnamed = connectTwiceEvolved(false);
    EXPECT_EQ(unnamed.status, 0) << unnamed.errors;
    EXPECT_TRUE(std::regex_search(unnamed.output, std::regex("\nconnect 1 -[0-9]+\n"))) << unnamed.output << unnamed.errors;
}

} // namespace
