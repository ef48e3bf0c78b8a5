// Every fuzz target on the good file of its kind, its committed corpus and the inputs that once
// broke it, in a child process each, so that a fault names its input.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "RunProgram.h"
#include "database/Database.h"
#include "model/scenario/ScnRep.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const char* target, std::initializer_list<const char*> kinds)
{
    std::vector<fs::path> inputs;
    for (const char* kind : kinds) {
        const fs::path folder = fs::path(BRX_FUZZ_DIR) / kind / target;
        if (fs::is_directory(folder))
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// How a target took an input, as its child's exit status tells.
enum Took { kRoundTrip = 0, kWrittenOtherwise = 10, kInPart = 11 };

// The exit status of a child that runs body and exits with what it answers.
int runInChild(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        const int took = body();
        std::fflush(stderr);
        _exit(took);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// The target on an input: read whole and written byte for byte as it stands (a reader without a
// writer: read whole), written otherwise, or read in part or not at all.
int took(const FuzzTarget& target, const std::string& input)
{
    const FuzzRead read = target.run(input);
    if (!read.whole)
        return kInPart;
    if (read.written && *read.written != input) {
        const std::string& out = *read.written;
        const size_t at = std::mismatch(out.begin(), out.end(), input.begin(), input.end()).first - out.begin();
        const size_t line = input.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t from = line == std::string::npos ? 0 : line + 1;
        std::fprintf(stderr, "%s writes otherwise from byte %zu: \"%s\" for \"%s\"\n", target.name, at,
                     out.substr(from, 40).c_str(), input.substr(from, 40).c_str());
        return kWrittenOtherwise;
    }
    return kRoundTrip;
}

bool ranClean(int status)
{
    return WIFEXITED(status) && (WEXITSTATUS(status) == kRoundTrip || WEXITSTATUS(status) == kWrittenOtherwise
                                 || WEXITSTATUS(status) == kInPart);
}

bool roundTrip(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == kRoundTrip;
}

TEST(FuzzSeedTest, EveryTargetReadsItsOwnFileWholeAndWritesItByteForByte)
{
    ASSERT_FALSE(fuzzTargets().empty());
    for (const FuzzTarget& target : fuzzTargets()) {
        const int status = runInChild([&] { return took(target, target.seed()); });
        EXPECT_TRUE(roundTrip(status)) << target.name << " on its own file: status " << status;
    }
}

TEST(FuzzSeedTest, EveryCorpusHoldsAFileThatReadsWholeAndWritesItselfByteForByte)
{
    for (const FuzzTarget& target : fuzzTargets()) {
        int whole = 0;
        for (const fs::path& input : inputsOf(target.name, {"corpus"}))
            whole += roundTrip(runInChild([&] { return took(target, fuzz::fileBytes(input.string())); }));
        EXPECT_GT(whole, 0) << "no corpus file of " << target.name << " reads whole and writes itself";
    }
}

TEST(FuzzSeedTest, EveryTargetReadsItsCorpusAndFixedCrashesWithoutFault)
{
    for (const FuzzTarget& target : fuzzTargets()) {
        for (const fs::path& input : inputsOf(target.name, {"corpus", "regressions"})) {
            const int status = runInChild([&] { return took(target, fuzz::fileBytes(input.string())); });
            EXPECT_TRUE(ranClean(status)) << target.name << " broke on " << input << " (status " << status << ")";
        }
    }
}

const FuzzTarget& targetNamed(std::string_view name)
{
    const std::vector<FuzzTarget>& targets = fuzzTargets();
    return *std::find_if(targets.begin(), targets.end(), [name](const FuzzTarget& target) { return target.name == name; });
}

// The targets that write each input over the file of the one before read it as it stands: their
// good file cut short is refused after the whole file, in one process.
TEST(FuzzSeedTest, AnInputShorterThanTheOneBeforeIsReadAsItStands)
{
    for (const char* name : {"fed", "fom", "fomevolved"}) {
        const FuzzTarget& target = targetNamed(name);
        const int status = runInChild([&target] {
            const std::string whole = target.seed();
            return target.run(whole).whole && !target.run(whole.substr(0, whole.size() / 2)).whole ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << name << ": the whole file, then its first half";
    }
}

// A process's scratch folder goes once the process is gone, whether it exits, aborts or is
// killed.
TEST(FuzzSeedTest, AScratchFolderGoesHoweverItsProcessEnds)
{
    const struct {
        const char* end;
        void (*die)();
    } cases[] = {
        {"exit", [] { _exit(3); }},
        {"abort", [] { std::abort(); }},
        {"kill", [] { raise(SIGKILL); }},
    };
    const fs::path parent = fs::temp_directory_path() / ("brx-scratch-test-" + std::to_string(getpid()));
    for (const auto& c : cases) {
        const fs::path folder = parent / c.end;
        fs::create_directories(folder / "inside");
        const pid_t child = fork();
        if (child == 0) {
            fuzz::removeWhenGone(folder.string());
            c.die();
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(waitUntil(20, [&] { return !fs::exists(folder); })) << "the folder stays after " << c.end;
    }
    fs::remove_all(parent);
}

}  // namespace

// A timer whose handler does not restart calls, as libFuzzer's is, interrupts folder copies.
TEST(FuzzSeedTest, AFolderCopiesWholeUnderATimerSignal)
{
    struct sigaction counting {};
    counting.sa_handler = [](int) {};
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGALRM, &counting, &before), 0);
    const itimerval often{{0, 100}, {0, 100}};
    const itimerval off{};
    setitimer(ITIMER_REAL, &often, nullptr);

    const std::string from = BRX_FUZZ_DIR "/../resources/Data/Template";
    const std::string to = fuzz::freshFolder("timed-copy") + "/Template";
    const auto source = fuzz::folderBytes(from);
    int differing = 0;
    for (int i = 0; i < 200; ++i) {
        fs::remove_all(to);
        try {
            fuzz::copyFolder(from, to);
        } catch (const fs::filesystem_error&) {
            ++differing;
            continue;
        }
        differing += fuzz::folderBytes(to) != source;
    }
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &before, nullptr);
    EXPECT_EQ(differing, 0) << "copies broken or different under the timer";
}

// The folders' walks take nested files and a link to a file as the file; emptying a folder
// removes its links, not what they lead to.
TEST(FuzzSeedTest, AFolderIsReadWholeAndEmptiedWithoutFollowingItsLinks)
{
    const std::string outside = fuzz::freshFolder("outside");
    fuzz::writeBytes(outside + "/kept", "kept");
    const std::string folder = fuzz::freshFolder("walked");
    fs::create_directories(folder + "/a/b");
    fuzz::writeBytes(folder + "/top", "1");
    fuzz::writeBytes(folder + "/a/b/deep", "22");
    fs::create_symlink(outside + "/kept", folder + "/a/file-link");
    fs::create_directory_symlink(outside, folder + "/folder-link");

    const std::map<std::string, std::string> bytes = {{"a/b/deep", "22"}, {"a/file-link", "kept"}, {"top", "1"}};
    EXPECT_EQ(fuzz::folderBytes(folder), bytes);
    std::set<std::string> entries;
    EXPECT_EQ(fuzz::folderBytes(folder, &entries), bytes);
    EXPECT_EQ(entries, (std::set<std::string>{"a", "a/b", "a/b/deep", "a/file-link", "folder-link", "top"}))
        << "every entry, the links as they are";
    std::vector<std::string> stamped;
    for (const auto& [path, stamp] : fuzz::folderStamps(folder))
        stamped.push_back(path);
    EXPECT_EQ(stamped, (std::vector<std::string>{"a/b/deep", "top"})) << "a link has no stamp of its own";

    fuzz::freshFolder("walked");
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(fuzz::fileBytes(outside + "/kept"), "kept");
    // A link in the folder's place gives way to a folder, and a link removed goes alone.
    fuzz::removeFolder(folder);
    fs::create_directory_symlink(outside, folder);
    fuzz::freshFolder("walked");
    EXPECT_FALSE(fs::is_symlink(folder));
    EXPECT_TRUE(fs::is_directory(folder) && fs::is_empty(folder));
    fs::create_directory_symlink(outside, folder + "/link");
    fuzz::removeFolder(folder + "/link");
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/link")));
    EXPECT_EQ(fuzz::fileBytes(outside + "/kept"), "kept");
    fuzz::removeFolder(outside);
    EXPECT_FALSE(fs::exists(outside));
}

namespace {

// The entries under folder by path, each with its mode and, for a file, its bytes.
std::map<std::string, std::string> folderListing(const std::string& folder)
{
    std::set<std::string> entries;
    std::map<std::string, std::string> files = fuzz::folderBytes(folder, &entries);
    std::map<std::string, std::string> listing;
    for (const std::string& path : entries) {
        const fs::file_status status = fs::symlink_status(folder + "/" + path);
        const std::string mode = std::to_string(static_cast<int>(status.permissions()));
        listing[path] = status.type() == fs::file_type::directory ? "folder " + mode : mode + " " + files[path];
    }
    return listing;
}

}  // namespace

// Two saves are the same byte for byte, but that the mark of a CR in a text block stands for the
// blank its next read writes.
TEST(FuzzSeedTest, TwoSavesAreTheSameButForTheMarkOfACR)
{
    struct SaveRow {
        std::string first;
        std::string second;
        bool same;
    };
    const std::vector<SaveRow> rows = {
        {"", "", true},
        {"490\nText\n", "490\nText\n", true},
        {"a\xBD" "b", "a b", true},
        {"a b", "a\xBD" "b", true},
        {"\xBD\xBD", "\xBD ", true},
        {"a\xBD" "b", "axb", false},
        {"a\tb", "a b", false},
        {"ab", "ab ", false},
        {"a\xBD", "a", false},
        {std::string("a\0b", 3), std::string("a\0c", 3), false},
    };
    for (const SaveRow& row : rows) {
        EXPECT_EQ(fuzz::sameSaves(row.first, row.second), row.same) << row.first << " | " << row.second;
        EXPECT_EQ(fuzz::sameSaves(row.second, row.first), row.same) << row.second << " | " << row.first;
    }
}

// An image of a folder writes its folders and files, with their bytes and modes, into an empty
// one, as they were when it was taken.
TEST(FuzzSeedTest, AFolderImageWritesTheFolderAsItWasTaken)
{
    const std::string folder = fuzz::freshFolder("imaged");
    fs::create_directories(folder + "/a/b");
    fs::create_directories(folder + "/empty");
    struct FileRow {
        const char* path;
        std::string bytes;
        fs::perms mode;
    };
    const std::vector<FileRow> rows = {
        {"top", "1\n", fs::perms(0644)},
        {"a/b/deep", std::string("with\0nul", 8), fs::perms(0600)},
        {"a/none", "", fs::perms(0644)},
        {"a/read-only", "r", fs::perms(0444)},
        {"large", std::string(200000, 'x'), fs::perms(0640)},
    };
    for (const FileRow& row : rows) {
        fuzz::writeBytes(folder + "/" + row.path, row.bytes);
        fs::permissions(folder + "/" + row.path, row.mode);
    }
    fs::permissions(folder + "/a/b", fs::perms(0700));
    const std::map<std::string, std::string> taken = folderListing(folder);
    const fuzz::FolderImage image(folder, "fuzz");
    fuzz::writeBytes(folder + "/top", "changed after");
    for (const char* name : {"written", "written-again"}) {
        const std::string into = fuzz::freshFolder(name);
        image.writeInto(into);
        EXPECT_EQ(folderListing(into), taken) << name;
    }
    fs::remove_all(folder);
}

namespace {

// A fresh folder of the home holding "top" and "a/deep".
std::string twoFileFolder(const char* name)
{
    const std::string folder = fuzz::freshFolder(name);
    fs::create_directories(folder + "/a");
    fuzz::writeBytes(folder + "/top", "1");
    fuzz::writeBytes(folder + "/a/deep", "2");
    return folder;
}

}  // namespace

// The home's record tells a file written, replaced, removed or added anywhere below it from a
// home left as it was; a link or an empty folder has no stamp. After a change the stamps are
// taken again.
TEST(FuzzSeedTest, TheHomesRecordTellsEveryChangedFile)
{
    struct Row {
        const char* change;
        std::function<void(const std::string& folder)> make;
        bool unchanged;
    };
    const std::vector<Row> rows = {
        {"nothing", [](const std::string&) {}, true},
        {"a file written longer", [](const std::string& f) { fuzz::writeBytes(f + "/top", "longer"); }, false},
        {"a file replaced",
         [](const std::string& f) {
             fuzz::writeBytes(f + "/new", "1");
             fs::rename(f + "/new", f + "/a/deep");
         },
         false},
        {"a file removed", [](const std::string& f) { fs::remove(f + "/a/deep"); }, false},
        {"a nested file added", [](const std::string& f) { fuzz::writeBytes(f + "/a/other", ""); }, false},
        {"a link added", [](const std::string& f) { fs::create_symlink(f + "/top", f + "/link"); }, true},
        {"a folder added", [](const std::string& f) { fs::create_directories(f + "/b/c"); }, true},
    };
    for (const Row& row : rows) {
        const std::string folder = twoFileFolder("recorded");
        fuzz::KnownHome home;
        home.stamps();
        row.make(folder);
        EXPECT_EQ(home.unchanged(), row.unchanged) << row.change;
        EXPECT_TRUE(home.unchanged()) << row.change << ", then nothing";
    }
    fuzz::removeFolder(fuzz::fuzzHome() + "/recorded");
}

// Stamps settled after the target's own writes take them in, whether a walk or the watch alone
// tells them, and still tell the next change of what the writes made.
TEST(FuzzSeedTest, SettledStampsTakeInTheTargetsOwnWrites)
{
    const struct {
        const char* write;
        std::function<void(const std::string& folder)> make;
        const char* changedAfter;
    } rows[] = {
        {"a file written longer", [](const std::string& f) { fuzz::writeBytes(f + "/top", "longer"); }, "top"},
        {"a file removed", [](const std::string& f) { fs::remove(f + "/a/deep"); }, "a/deep"},
        {"a nested file added", [](const std::string& f) { fuzz::writeBytes(f + "/a/other", ""); }, "a/other"},
        {"a folder added with a file", [](const std::string& f) { fuzz::writeFolder(f, {{"b/new", "3"}}); }, "b/new"},
    };
    for (const auto& row : rows) {
        const std::string folder = twoFileFolder("settled");
        fuzz::KnownHome home;
        home.stamps();
        row.make(folder);
        home.settle();
        home.stamps();
        EXPECT_TRUE(home.unchanged()) << row.write;
        fuzz::writeBytes(folder + "/" + row.changedAfter, "written after");
        EXPECT_FALSE(home.unchanged()) << row.write << ", then " << row.changedAfter << " written";
    }
    fuzz::removeFolder(fuzz::fuzzHome() + "/settled");
}

// Each exchange read reads into the fill of a cleared database, whatever the process did before:
// read inputs, whole or refused (one that changed the database outside its object too), or
// filled the database itself after a reset or an open's preparation.
TEST(FuzzSeedTest, AnExchangeReadFillsAClearedDatabaseWhateverCameBefore)
{
    const auto addScenario = [](const char* name) {
        auto* scenario = new ScnRep(&database());
        scenario->setName(name);
        database().addScenario(scenario);
    };
    std::vector<int> met;
    std::vector<std::string> readInto;
    const fuzz::ExchangeReader probe{
        "probe", ".prb",
        [&met, addScenario] {
            met.push_back(database().scenarios.nbElem());
            addScenario("Probe");
        },
        [&readInto](const std::string& path) {
            std::string names;
            for (const ScnRep* scenario : database().scenarios)
                names += std::string(scenario->name) + " ";
            readInto.push_back(names);
            const std::string input = fuzz::fileBytes(path);
            if (input == "renaming")
                database().scenarios[0]->setName("Renamed");
            return input == "whole" ? 1 : 0;
        },
        [](const std::string& base) {
            fuzz::writeBytes(base + ".prb", "whole");
            return 1;
        },
        [] { return std::to_string(database().scenarios.nbElem()); }};
    const auto read = [&probe](const char* input) { return [&probe, input] { fuzz::checkExchange(probe, input); }; };
    const auto ownScenario = [addScenario](void (*reset)()) {
        return [reset, addScenario] {
            reset();
            addScenario("Own");
        };
    };
    const std::function<void()> refused = read("broken");
    const std::function<void()> renaming = read("renaming");
    const std::function<void()> whole = read("whole");
    const std::function<void()> afterReset = ownScenario(fuzz::resetDatabase);
    const std::function<void()> afterPreparation = ownScenario(fuzz::prepareOpen);
    const struct {
        const char* steps;
        std::vector<std::function<void()>> run;
    } rows[] = {
        {"refused, refused, refused", {refused, refused, refused}},
        {"whole, refused, whole", {whole, refused, whole}},
        {"refused, own scenario after a reset, refused", {refused, afterReset, refused}},
        {"whole, own scenario after an open's preparation, whole", {whole, afterPreparation, whole}},
        {"refused, own scenario after a reset, whole", {refused, afterReset, whole}},
        {"refused renaming, refused, refused renaming, whole", {renaming, refused, renaming, whole}},
    };
    // In a child each, which a broken oracle aborts.
    for (const auto& row : rows) {
        const int status = runInChild([&] {
            for (const std::function<void()>& step : row.run)
                step();
            const bool cleared = std::ranges::all_of(met, [](int scenarios) { return scenarios == 0; });
            const bool fresh = std::ranges::all_of(readInto, [](const std::string& names) { return names == "Probe "; });
            return !met.empty() && cleared && !readInto.empty() && fresh ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << row.steps;
    }
}

// A folder's watch names each entry written, replaced, removed, added or changed in its mode, in
// the folder or the one below it watched too, once, and nothing that was only read; a file
// replaced names the temporary file too. The next look names nothing.
TEST(FuzzSeedTest, AFolderWatchNamesEveryEntryTouched)
{
    struct Row {
        const char* change;
        std::function<void(const std::string& folder)> make;
        std::set<std::string> touched;
    };
    const std::vector<Row> rows = {
        {"nothing", [](const std::string&) {}, {}},
        {"a file read",
         [](const std::string& f) {
             (void)fuzz::fileBytes(f + "/top");
             (void)fuzz::fileStamp(f + "/a/deep");
         },
         {}},
        {"a file written in place with its bytes",
         [](const std::string& f) { fuzz::writeBytes(f + "/top", "1"); },
         {"top"}},
        {"a file replaced",
         [](const std::string& f) {
             fuzz::writeBytes(f + "/a/new", "1");
             fs::rename(f + "/a/new", f + "/a/deep");
         },
         {"a/deep", "a/new"}},
        {"a file removed", [](const std::string& f) { fs::remove(f + "/a/deep"); }, {"a/deep"}},
        {"a file added twice",
         [](const std::string& f) {
             fuzz::writeBytes(f + "/a/other", "");
             fuzz::writeBytes(f + "/a/other", "2");
         },
         {"a/other"}},
        {"a mode changed", [](const std::string& f) { fs::permissions(f + "/top", fs::perms::owner_read); }, {"top"}},
        {"a folder added with a file",
         [](const std::string& f) {
             fs::create_directories(f + "/b");
             fuzz::writeBytes(f + "/b/c", "");
         },
         {"b"}},
    };
    for (const Row& row : rows) {
        const std::string folder = twoFileFolder("watched");
        fuzz::FolderWatch watch;
        watch.watch(folder, "");
        watch.watch(folder + "/a", "a/");
        row.make(folder);
        EXPECT_EQ(watch.touched("test"), row.touched) << row.change;
        EXPECT_EQ(watch.touched("test"), std::set<std::string>()) << row.change << ", then nothing";
    }
    fuzz::removeFolder(fuzz::fuzzHome() + "/watched");
}
