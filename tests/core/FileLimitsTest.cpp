/*
 * Tests the helpers that name a place in an open stream, tell how many bytes are left, load an
 * item count and read whole lines. Most tests put known bytes in a temporary file and compare the
 * answer with a hand-counted one. Streams that have no path or cannot be sought, made with
 * fmemopen and pipe, cover the cases where the name or the size cannot be known. Several tests
 * also read on or call ftell afterwards, because a query must leave the stream where it was.
 */
#include "core/FileLimits.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <unistd.h>
#include "CaseNumber.h"

namespace {

TEST(StreamPlace, NamesThePathAndTheLineAndKeepsThePosition)
{
    TempDir dir;
    std::string path = dir.file("list.txt");
    writeBytes(path, "a\nb\nc\n");
    File file(std::fopen(path.c_str(), "r"), std::fclose);
    char line[8];
    ASSERT_NE(std::fgets(line, sizeof line, file.get()), nullptr);
    ASSERT_EQ(std::fgetc(file.get()), 'b');

    EXPECT_EQ(streamPlace(file.get()), path + ":2");
    EXPECT_EQ(streamPlace(file.get(), 0), path + ":1");
    EXPECT_EQ(streamPlace(file.get(), 6), path + ":4");
    // Counting lines means reading from the start of the file, so both the position and the next
    // character are checked.
    EXPECT_EQ(std::ftell(file.get()), 3);
    EXPECT_EQ(std::fgetc(file.get()), '\n');
}

// The place named again after the file, or the stream, changed between two reports.
TEST(StreamPlace, NamesTheFileByTheNameItHasAtEachReport)
{
    // An open stream outlives changes to its path. A rename of the file or its folder must show in
    // the next report, while a removed file has no name left. A new file at the old path is not
    // the one the stream reads, so that path must not be reported either.
    const struct {
        const char* change;
        std::function<void(const std::string& dir, File& file)> apply;
        std::string name;  // within dir; empty for "<stream>"
    } cases[] = {
        {"none", [](const std::string&, File&) {}, "sub/a.txt"},
        {"renamed",
         [](const std::string& dir, File&) { std::rename((dir + "/sub/a.txt").c_str(), (dir + "/sub/b.txt").c_str()); },
         "sub/b.txt"},
        {"its folder renamed",
         [](const std::string& dir, File&) { std::rename((dir + "/sub").c_str(), (dir + "/other").c_str()); },
         "other/a.txt"},
        {"removed", [](const std::string& dir, File&) { std::remove((dir + "/sub/a.txt").c_str()); }, ""},
        {"replaced by another file",
         [](const std::string& dir, File&) {
             std::remove((dir + "/sub/a.txt").c_str());
             writeBytes(dir + "/sub/a.txt", "b\n");
         },
         ""},
        {"closed and another opened",
         [](const std::string& dir, File& file) {
             // The old stream is closed before the next one is opened, so the new one may get the
             // same descriptor or address; a name remembered under either would be out of date.
             file.reset();
             writeBytes(dir + "/sub/c.txt", "c\n");
             file.reset(std::fopen((dir + "/sub/c.txt").c_str(), "r"));
         },
         "sub/c.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        TempDir dir;
        ASSERT_TRUE(std::filesystem::create_directory(dir.file("sub")));
        writeBytes(dir.file("sub/a.txt"), "a\n");
        File file(std::fopen(dir.file("sub/a.txt").c_str(), "r"), std::fclose);
        // The first report comes before the change, so that a name kept from it would show up as a
        // wrong answer in the second.
        ASSERT_EQ(streamPlace(file.get(), 0), dir.file("sub/a.txt") + ":1");
        c.apply(dir.path(), file);
        ASSERT_TRUE(file);
        EXPECT_EQ(streamPlace(file.get(), 0), (c.name.empty() ? "<stream>" : dir.file(c.name)) + ":1");
    }
}

// Lines of two bytes, many blocks of the file long: the line of an offset is one more than
// the line ends before it, and an offset past the end counts them all.
TEST(StreamPlace, CountsTheLinesOfALongFileToTheOffset)
{
    std::string text;
    for (int i = 0; i < 6000; ++i)
        text += "x\n";
    File file = fileWith(text);
    ASSERT_EQ(std::fseek(file.get(), 9001, SEEK_SET), 0);
    const struct {
        long at;
        const char* line;
    } cases[] = {{1, ":1"}, {2, ":2"}, {4095, ":2048"}, {4096, ":2049"}, {4097, ":2049"},
                 {8193, ":4097"}, {11999, ":6000"}, {12000, ":6001"}, {50000, ":6001"}};
    for (const auto& [at, line] : cases) {
        const std::string place = streamPlace(file.get(), at);
        // Just the ending is compared, since the name of the file does not matter here.
        EXPECT_TRUE(place.ends_with(line)) << at << ": " << place;
        EXPECT_EQ(std::ftell(file.get()), 9001) << at;
    }
}

TEST(StreamPlace, AStreamWithoutAPathIsNamedAsAStream)
{
    char bytes[] = "x\ny";
    // A memory stream has no file descriptor to look a path up by, but its position can still be
    // used to count lines. The size 3 leaves out the closing NUL.
    File memory(fmemopen(bytes, 3, "r"), std::fclose);
    std::fgetc(memory.get());
    std::fgetc(memory.get());
    EXPECT_EQ(streamPlace(memory.get()), "<stream>:2");
}

// The read end of a pipe holding the bytes, which cannot be sought.
File pipeWith(const std::string& bytes)
{
    int ends[2];
    if (pipe(ends) != 0)
        return File(nullptr, std::fclose);
    // The bytes are written before anyone reads, so they must fit in the buffer of the pipe or
    // this call would block.
    EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // With the write end closed, the reader meets the end of the file after the bytes instead of
    // waiting for more.
    close(ends[1]);
    return File(fdopen(ends[0], "r"), std::fclose);
}

TEST(BytesLeft, CountsToTheEndOrAnswersMinusOneForAPipe)
{
    File file = fileWith("0123456789");
    std::fgetc(file.get());
    EXPECT_EQ(bytesLeft(file.get()), 9);
    EXPECT_EQ(std::fgetc(file.get()), '1');
    File pipeEnd = pipeWith("abc");
    ASSERT_TRUE(pipeEnd);
    EXPECT_EQ(bytesLeft(pipeEnd.get()), -1);
}

// count is compared only when loaded is 1; what a refused call leaves in it is not checked.
struct CountCase {
    const char* bytes;
    int loaded;
    int32_t count;
};

class LoadCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(LoadCount, RefusesACountTheRestOfTheFileCannotHold)
{
    const CountCase& c = GetParam();
    File file = fileWith(c.bytes);
    int32_t count = -7;
    EXPECT_EQ(loadCount(file.get(), "items", count), c.loaded) << c.bytes;
    if (c.loaded) {
        EXPECT_EQ(count, c.count);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, LoadCount,
                         ::testing::Values(CountCase{"3\nabc", 1, 3}, CountCase{"0\n", 1, 0},
                                           CountCase{"4\nabc", 0, 0}, CountCase{"-1\nabc", 0, 0},
                                           CountCase{"x\n", 0, 0}, CountCase{"", 0, 0},
                                           CountCase{"99999999999\n", 0, 0}), CaseNumber());

TEST(LoadCountOnAPipe, TakesTheCountItCannotCheck)
{
    File pipeEnd = pipeWith("5\nab");
    ASSERT_TRUE(pipeEnd);
    int32_t count = 0;
    // Two bytes follow the 5, which a normal file would be refused for, but a pipe cannot tell how
    // much is left.
    EXPECT_EQ(loadCount(pipeEnd.get(), "items", count), 1);
    EXPECT_EQ(count, 5);
}


TEST(ReadWholeLine, GivesEachLineWithoutItsEndNulBytesAndAll)
{
    const std::string longLine(70000, 'x');
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // One CR before the line end, or before the end of the file, belongs to the line end, so
    // "a\r\r\n" keeps its first CR. A last line without a line end still counts, but nothing
    // follows a final line feed. The lengths given to std::string keep the NUL bytes in the test
    // data.
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb\r", {"a", "", "b"}},
        {"a\r\r\n", {"a\r"}},
        {std::string("a\0b\n\0", 5), {std::string("a\0b", 3), std::string(1, '\0')}},
        {longLine + "\nshort\n", {longLine, "short"}},
    };
    for (const Case& c : cases) {
        File file = fileWith(c.bytes);
        std::vector<std::string> lines;
        std::string line = "stale";
        while (readWholeLine(file.get(), line))
            lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << c.bytes.substr(0, 20);
        // The call that finds no more lines also clears the string, even the "stale" text when the
        // file is empty.
        EXPECT_EQ(line, "");
    }
}

}  // namespace
