// The launch scripts: their texts for each set of key variables, and a script that starts the
// simulation in the background.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MakefileTestSupport.h"
#include "TestFiles.h"
#include "core/Str.h"
#include "database/DbOptions.h"
#include "launch/StartScripts.h"
#include "viewers/ViewerList.h"

namespace {

// The key variables of the case: the named ones set, the others unset.
using KeyValues = std::vector<std::pair<const char*, const char*>>;

class Keys {
public:
    explicit Keys(const KeyValues& set)
    {
        for (const char* key : {"BRX_RTC_SHMKEY", "BRX_UPD_SHMKEY", "BRX_ENT_SHMKEY", "BRX_IFC_SHMKEY",
                                "BRX_SHM_INSTANCE"}) {
            const char* value = nullptr;
            for (auto [name, text] : set)
                if (std::string(name) == key)
                    value = text;
            values_.push_back(std::make_unique<EnvironmentValue>(key, value));
        }
    }

private:
    std::vector<std::unique_ptr<EnvironmentValue>> values_;
};

class StartScripts : public ::testing::Test {
protected:
    StartScripts()
    {
        setField(options.simPath, "/r/sim");
        setField(options.simName, "demo");
    }
    DbOptions options;
};

TEST_F(StartScripts, ExecutableScriptPerSetOfKeys)
{
    struct Case {
        KeyValues keys;
        std::string script;
    };
    const Case cases[] = {
        {{}, "\ncd '/r/sim'\n'./demo' 3>&- &\necho $! 2>/dev/null >&3\n"},
        {{{"BRX_UPD_SHMKEY", "4242"}}, "\nexport BRX_UPD_SHMKEY='4242'\ncd '/r/sim'\n'./demo' 3>&- &\necho $! 2>/dev/null >&3\n"},
        {{{"BRX_ENT_SHMKEY", "3"}, {"BRX_RTC_SHMKEY", "1"}, {"BRX_UPD_SHMKEY", "2"}, {"BRX_IFC_SHMKEY", "9"}},
         "\nexport BRX_RTC_SHMKEY='1'\nexport BRX_UPD_SHMKEY='2'\nexport BRX_ENT_SHMKEY='3'\n"
         "cd '/r/sim'\n'./demo' 3>&- &\necho $! 2>/dev/null >&3\n"},
        {{{"BRX_IFC_SHMKEY", "9"}}, "\ncd '/r/sim'\n'./demo' 3>&- &\necho $! 2>/dev/null >&3\n"},
        {{{"BRX_SHM_INSTANCE", "4242"}, {"BRX_RTC_SHMKEY", "1"}},
         "\nexport BRX_RTC_SHMKEY='1'\nexport BRX_SHM_INSTANCE='4242'\ncd '/r/sim'\n'./demo' 3>&- &\necho $! 2>/dev/null >&3\n"},
        {{{"BRX_RTC_SHMKEY", "x'$(id)"}}, "\nexport BRX_RTC_SHMKEY='x'\\''$(id)'\ncd '/r/sim'\n'./demo' 3>&- &\necho $! 2>/dev/null >&3\n"},
    };
    for (const Case& c : cases) {
        Keys keys(c.keys);
        EXPECT_EQ(startScript(options), c.script);
    }
}

TEST_F(StartScripts, DllScriptEndsEachKeyLineWithTheNext)
{
    options.setExtraCmd("host --load");
    {
        Keys keys(KeyValues{{"BRX_RTC_SHMKEY", "77"}});
        EXPECT_EQ(dllStartScript(options), "'host' '--load'\n\nexport BRX_RTC_SHMKEY='77'\n");
    }
    Keys none(KeyValues{{"BRX_IFC_SHMKEY", "9"}});
    EXPECT_EQ(dllStartScript(options), "'host' '--load'\n\n");
}

TEST_F(StartScripts, ViewerScriptStartsTheProgramOfTheSimulationFolder)
{
    Keys keys(KeyValues{{"BRX_RTC_SHMKEY", "1"}});
    setField(options.simPath, "/r/my sim");
    EXPECT_EQ(viewerStartScript(options), "\ncd '/r/my sim'\n'/r/my sim/demo' &\n");
}

TEST_F(StartScripts, QtScriptHasTheKeysAndTheViewersLines)
{
    Keys keys(KeyValues{{"BRX_UPD_SHMKEY", "5"}});
    ViewerList viewers;
    EXPECT_EQ(qtStartScript(options, viewers), "\nexport BRX_UPD_SHMKEY='5'\n");
}

TEST(LaunchCommands, EachLineBecomesQuotedWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {"viewer --fast $(id)", "'viewer' '--fast' '$(id)'"},
        {"start /b sim.exe -x", "'sim.exe' '-x' &"},
        {"tool a &", "'tool' 'a' &"},
        {"  it's\t`x`  ", "'it'\\''s' '`x`'"},
        {"one\r\n\ntwo; rm -rf /", "'one'\n\n'two;' 'rm' '-rf' '/'"},
        {"", ""},
        {"START /B x", "'START' '/B' 'x'"},
    };
    for (auto [text, commands] : cases)
        EXPECT_EQ(launchCommands(text), commands) << text;
    EXPECT_EQ(launchCommands(nullptr), "");
}

// Orphans of the test's children become its own, so that it reaps them.
class Subreaper {
public:
    Subreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~Subreaper() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
};

bool waitUntil(const std::function<bool()>& done, double seconds = 30)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(WriteStartBat, StartsTheSimulationInItsFolderWithTheKeysAndReturns)
{
    TempDir install;
    TempDir runs;
    EnvironmentValue installDir("BRINDLEX_DIR", install.path().c_str());
    freeGlobalStrings();
    Keys keys(KeyValues{{"BRX_RTC_SHMKEY", "1234"}, {"BRX_ENT_SHMKEY", "it's"}, {"BRX_SHM_INSTANCE", "4242"}});
    const std::string sim = runs.file("my sim");
    std::filesystem::create_directories(sim);
    writeBytes(sim + "/demo", "#!/bin/sh\npwd > cwd\nenv > env\n[ -e /proc/self/fd/3 ] && touch fd3\n"
                              "echo $$ > pid.new\nmv pid.new pid\nexec sleep 60\n");
    chmod((sim + "/demo").c_str(), 0755);
    DbOptions options;
    setField(options.simPath, sim);
    setField(options.simName, "demo");

    Subreaper subreaper;
    const pid_t started = writeStartBat(options);
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(sim + "/pid"); }));
    const pid_t pid = std::stoi(fileBytes(sim + "/pid"));
    EXPECT_EQ(started, pid) << "the script reports the simulation's pid";
    EXPECT_FALSE(std::filesystem::exists(sim + "/fd3")) << "the simulation keeps no descriptor of the report";
    EXPECT_EQ(kill(pid, 0), 0) << "the program still runs";
    EXPECT_EQ(fileBytes(sim + "/cwd"), sim + "\n");
    const std::string env = fileBytes(sim + "/env");
    EXPECT_NE(env.find("BRX_RTC_SHMKEY=1234\n"), std::string::npos) << env;
    EXPECT_NE(env.find("BRX_ENT_SHMKEY=it's\n"), std::string::npos) << env;
    EXPECT_NE(env.find("BRX_SHM_INSTANCE=4242\n"), std::string::npos) << env;
    EXPECT_EQ(fileBytes(install.file("start.sh")), startScript(options));
    kill(pid, SIGKILL);
    EXPECT_EQ(waitpid(pid, nullptr, 0), pid);
    freeGlobalStrings();
}

TEST(WriteStartBat, ScriptThatCannotBeWrittenRunsNothing)
{
    TempDir runs;
    EnvironmentValue installDir("BRINDLEX_DIR", runs.file("missing").c_str());
    freeGlobalStrings();
    DbOptions options;
    setField(options.simPath, runs.path());
    setField(options.simName, "demo");
    writeBytes(runs.file("demo"), "#!/bin/sh\ntouch ran\n");
    chmod(runs.file("demo").c_str(), 0755);
    EXPECT_EQ(writeStartBat(options), 0);
    EXPECT_FALSE(std::filesystem::exists(runs.file("missing")));
    EXPECT_FALSE(std::filesystem::exists(runs.file("ran")));
    freeGlobalStrings();
}

} // namespace
