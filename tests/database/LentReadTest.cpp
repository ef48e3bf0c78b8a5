// Streams opened with a lent buffer: a regular file knows its place without asking the system;
// a pipe reads as a plain stream, whose place cannot be had.

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "database/OwnFile.h"
#include "TestFiles.h"

namespace {

constexpr const char* kLine = "12\n";

struct LentCase {
    const char* what;
    bool pipe;
    long placeAfterLine;  // ftell after the first line
    bool readsAgain;      // the line once more after a seek back to the start
};

const LentCase kLentCases[] = {
    {"a regular file", false, 3, true},
    {"a pipe", true, -1, false},
};

TEST(LentReadTest, ARegularFileKnowsItsPlaceAndAPipeReadsAsAPlainStream)
{
    for (const LentCase& c : kLentCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("body");
        int writer = -1;
        if (c.pipe) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            // A writer that is there already lets the read open without waiting.
            writer = open(path.c_str(), O_RDWR | O_NONBLOCK);
            ASSERT_GE(writer, 0);
            ASSERT_EQ(write(writer, kLine, 3), 3);
        } else {
            writeBytes(path, kLine);
        }
        char buffer[BUFSIZ];
        FILE* in = openLentForReading(path.c_str(), buffer, sizeof buffer);
        ASSERT_NE(in, nullptr);
        char line[16] = {};
        ASSERT_NE(std::fgets(line, sizeof line, in), nullptr);
        EXPECT_STREQ(line, kLine);
        EXPECT_EQ(std::ftell(in), c.placeAfterLine);
        const bool again = std::fseek(in, 0, SEEK_SET) == 0 && std::fgets(line, sizeof line, in) != nullptr;
        EXPECT_EQ(again, c.readsAgain);
        if (again) {
            EXPECT_STREQ(line, kLine);
        }
        std::fclose(in);
        if (writer >= 0)
            close(writer);
    }
}

TEST(LentReadTest, AMissingFileIsNoStream)
{
    TempDir dir;
    char buffer[BUFSIZ];
    EXPECT_EQ(openLentForReading(dir.file("none").c_str(), buffer, sizeof buffer), nullptr);
}

}  // namespace
