#include "core/SaveFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

mode_t modeOf(const std::string& path)
{
    struct stat st;
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

int entriesIn(const std::string& dir)
{
    int n = 0;
    for (auto it = fs::directory_iterator(dir); it != fs::directory_iterator(); ++it)
        ++n;
    return n;
}

bool save(const std::string& path, const std::string& text, SaveFile::Backup backup = SaveFile::NoBackup)
{
    SaveFile out(path, backup);
    if (!out.open())
        return false;
    std::fputs(text.c_str(), out.file());
    return out.commit();
}

TEST(SaveFile, ANewFileGetsTheTextAndTheUsualMode)
{
    TempDir dir;
    std::string path = dir.file("new.db");
    mode_t mask = umask(022);
    EXPECT_TRUE(save(path, "490\n"));
    umask(mask);
    EXPECT_EQ(fileBytes(path), "490\n");
    EXPECT_EQ(modeOf(path), 0644u);
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

// Written in many small pieces, through many fills of the file's buffer.
TEST(SaveFile, AFileOfManyPiecesIsWrittenWhole)
{
    TempDir dir;
    const std::string path = dir.file("large.h");
    std::string expected;
    SaveFile out(path);
    ASSERT_TRUE(out.open());
    for (int i = 0; i < 50000; ++i) {
        const std::string line = "line " + std::to_string(i) + "\n";
        std::fputs(line.c_str(), out.file());
        expected += line;
    }
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(fileBytes(path), expected);
}

// Files open at the same time, written in turns through many fills of their buffers, and a file
// opened after they are closed: each holds its own bytes.
TEST(SaveFile, FilesOpenTogetherAndAfterEachKeepTheirOwnBytes)
{
    TempDir dir;
    const std::vector<std::string> paths = {dir.file("a.cpp"), dir.file("b.cpp")};
    std::vector<std::string> expected(paths.size());
    {
        std::vector<std::unique_ptr<SaveFile>> files;
        for (const std::string& path : paths) {
            files.push_back(std::make_unique<SaveFile>(path));
            ASSERT_TRUE(files.back()->open());
        }
        for (int i = 0; i < 100000; ++i) {
            for (size_t f = 0; f < files.size(); ++f) {
                const std::string line = std::to_string(f) + " line " + std::to_string(i) + "\n";
                std::fputs(line.c_str(), files[f]->file());
                expected[f] += line;
            }
        }
        ASSERT_TRUE(files[1]->commit());
        ASSERT_TRUE(files[0]->commit());
    }
    for (size_t f = 0; f < paths.size(); ++f)
        EXPECT_EQ(fileBytes(paths[f]), expected[f]) << paths[f];
    const std::string after = dir.file("c.cpp");
    EXPECT_TRUE(save(after, "after\n"));
    EXPECT_EQ(fileBytes(after), "after\n");
}

TEST(SaveFile, ReplacingAFileKeepsItsMode)
{
    TempDir dir;
    std::string path = dir.file("x.ent");
    writeBytes(path, "old\n");
    chmod(path.c_str(), 0640);
    EXPECT_TRUE(save(path, "new\n"));
    EXPECT_EQ(fileBytes(path), "new\n");
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

// A new file's mode comes from the umask, an old file's mode stays whatever the umask; while
// it is written, the temporary file is never more open than the file it becomes.
TEST(SaveFile, TheModeComesFromTheOldFileOrElseTheUmask)
{
    struct Case {
        mode_t mask;
        mode_t old;  // 0: no file yet
        mode_t expected;
    };
    const Case cases[] = {
        {022, 0, 0644}, {077, 0, 0600}, {002, 0, 0664}, {022, 0600, 0600},
        {077, 0666, 0666}, {027, 0604, 0604}, {0, 0640, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << "umask " << c.mask << ", old " << c.old);
        TempDir dir;
        const std::string path = dir.file("a.db");
        if (c.old) {
            writeBytes(path, "old\n");
            chmod(path.c_str(), c.old);
        }
        const mode_t mask = umask(c.mask);
        SaveFile out(path);
        const bool opened = out.open();
        umask(mask);
        ASSERT_TRUE(opened);
        std::vector<std::string> temporaries;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
            if (entry.path() != path)
                temporaries.push_back(entry.path().string());
        ASSERT_EQ(temporaries.size(), 1u);
        EXPECT_EQ(modeOf(temporaries[0]) & ~c.expected, 0u);
        std::fputs("new\n", out.file());
        ASSERT_TRUE(out.commit());
        EXPECT_EQ(modeOf(path), c.expected);
        EXPECT_EQ(entriesIn(dir.path()), 1);
    }
}

TEST(SaveFile, ALockedFileIsNeverReplacedEvenByRoot)
{
    TempDir dir;
    std::string path = dir.file("locked.lgk");
    writeBytes(path, "keep\n");
    chmod(path.c_str(), 0444);
    SaveFile out(path);
    EXPECT_FALSE(out.open());
    EXPECT_EQ(out.errorText(), path + ": the file is read-only");
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(fileBytes(path), "keep\n");
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

TEST(SaveFile, AFailedWriteLeavesTheOldFileWhole)
{
    TempDir dir;
    std::string path = dir.file("big.db");
    writeBytes(path, "the good file\n");

    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);

    SaveFile out(path);
    bool opened = out.open();
    for (int i = 0; opened && i < 10000; ++i)
        std::fputs("0123456789\n", out.file());
    bool committed = out.commit();

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(opened);
    EXPECT_FALSE(committed);
    EXPECT_NE(out.errorText().find(path + ": "), std::string::npos);
    EXPECT_EQ(fileBytes(path), "the good file\n");
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

ino_t inodeOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Saved with LeaveSame, a file that holds the bytes already keeps its inode and mode; any other is
// replaced, and a locked one is refused as ever.
TEST(SaveFile, LeaveSameLeavesOnlyAFileHoldingTheBytes)
{
    const std::string large(200000, 'x');
    const std::string largeEnd = large.substr(1) + "y";
    // More than the stream's buffer, so that it reaches memory in several pieces.
    std::string huge;
    for (int i = 0; huge.size() < (3u << 20); ++i)
        huge += std::to_string(i) + "\n";
    enum Outcome { Replaced, Left, Refused };
    struct Case {
        const char* what;
        std::optional<std::string> old;
        mode_t mode;
        std::string text;
        Outcome outcome;
    };
    const Case cases[] = {
        {"no file", std::nullopt, 0644, "490\n", Replaced},
        {"the same bytes", "490\n", 0640, "490\n", Left},
        {"both empty", "", 0644, "", Left},
        {"an empty file", "", 0644, "1", Replaced},
        {"written empty", "1", 0644, "", Replaced},
        {"one byte other", "490\n", 0644, "491\n", Replaced},
        {"a longer file", "490\n1\n", 0644, "490\n", Replaced},
        {"a shorter file", "490\n", 0644, "490\n1\n", Replaced},
        {"many blocks alike", large, 0600, large, Left},
        {"many blocks but the last byte", large, 0644, largeEnd, Replaced},
        {"more than a buffer, new", std::nullopt, 0644, huge, Replaced},
        {"more than a buffer alike", huge, 0644, huge, Left},
        {"a locked file", "490\n", 0444, "490\n", Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("list.db");
        if (c.old) {
            writeBytes(path, *c.old);
            chmod(path.c_str(), c.mode);
        }
        const ino_t before = inodeOf(path);
        SaveFile out(path, SaveFile::NoBackup, SaveFile::LeaveSame);
        ASSERT_EQ(out.open(), c.outcome != Refused);
        if (c.outcome == Refused) {
            EXPECT_EQ(out.errorText(), path + ": the file is read-only");
            continue;
        }
        std::fwrite(c.text.data(), 1, c.text.size(), out.file());
        ASSERT_TRUE(out.commit()) << out.errorText();
        EXPECT_EQ(out.leftSame(), c.outcome == Left);
        EXPECT_EQ(out.pendingPath(), path);
        EXPECT_EQ(fileBytes(path), c.text);
        EXPECT_EQ(inodeOf(path) == before, c.outcome == Left);
        if (c.old)
            EXPECT_EQ(modeOf(path), c.mode);
        EXPECT_EQ(entriesIn(dir.path()), 1);
    }
}

TEST(SaveFile, NothingIsLeftWhenTheSaveIsAbandonedOrTheFolderIsMissing)
{
    TempDir dir;
    std::string path = dir.file("a.db");
    writeBytes(path, "before\n");
    {
        SaveFile out(path);
        ASSERT_TRUE(out.open());
        std::fputs("half", out.file());
    }
    EXPECT_EQ(fileBytes(path), "before\n");
    EXPECT_EQ(entriesIn(dir.path()), 1);

    SaveFile missing(dir.file("no/such/folder.db"));
    EXPECT_FALSE(missing.open());
    EXPECT_FALSE(missing.errorText().empty());
}

} // namespace
