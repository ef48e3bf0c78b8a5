#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "IdFileFixture.h"
#include "core/UniqueId.h"

namespace {

using UniqueIdTest = IdFileFixture;

TEST_F(UniqueIdTest, FileModeTakesTheFileOverAndKeepsTheLastIdInIt)
{
    writeFile("41\n");
    setIdFile(dir.c_str());
    EXPECT_EQ(newUniqueId(), 42);
    EXPECT_EQ(newUniqueId(), 43);
    EXPECT_EQ(fileValue(), 43);
    EXPECT_EQ(counter, 43);

    writeFile("100\n"); // another program handed out ids meanwhile
    EXPECT_EQ(newUniqueId(), 101);
    EXPECT_EQ(fileValue(), 101);
    EXPECT_EQ(readLastId(), 101);
}

TEST_F(UniqueIdTest, FailuresGiveMinusOneAndLeaveTheCounter)
{
    struct Case {
        const char* name;
        bool setFile;
        std::string expectedLine;
    };
    const Case cases[] = {
        {"no id file set", false, "Warning: setIdFile(null)!\n"},
        {"id file missing", true, "Cannot access the ID file (" + path + ")\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearIdFile();
        if (c.setFile)
            setIdFile(dir.c_str());
        counter = 7;
        testing::internal::CaptureStdout();
        EXPECT_EQ(newUniqueId(), -1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expectedLine);
        EXPECT_EQ(counter, 7);
        testing::internal::CaptureStdout();
        EXPECT_EQ(readLastId(), -1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expectedLine);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// A last id at or past the end of the int range, or below zero (where the next id would read as
// the failure -1 or as no id): no id, the line, the file as it was.
TEST_F(UniqueIdTest, ALastIdThatLeavesNoNextIntGivesMinusOne)
{
    setIdFile(dir.c_str());
    for (const char* text : {"2147483647\n", "2147483648\n", "99999999999\n", "-2147483649\n",
                             "123456789012345678901234567890123456789\n", "-2\n", "-41\n"}) {
        SCOPED_TRACE(text);
        writeFile(text);
        counter = 7;
        testing::internal::CaptureStdout();
        EXPECT_EQ(newUniqueId(), -1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot access the ID file (" + path + ")\n");
        EXPECT_EQ(counter, 7);
        EXPECT_EQ(fileText(), text);
    }
    for (const char* text : {"2147483648\n", "99999999999\n", "-41\n"}) {
        writeFile(text);
        testing::internal::CaptureStdout();
        EXPECT_EQ(readLastId(), -1) << text;
        testing::internal::GetCapturedStdout();
    }
    writeFile("+2147483646\n");
    EXPECT_EQ(newUniqueId(), 2147483647);
}

TEST_F(UniqueIdTest, CounterModeCountsTheGivenCounterAndLeavesTheFileAlone)
{
    setIdFile(dir.c_str());
    setIdMode(1);
    int own = 7;
    int* before = setIdCounter(&own);
    EXPECT_EQ(before, &counter);
    EXPECT_EQ(newUniqueId(), 8);
    EXPECT_EQ(newUniqueId(), 9);
    EXPECT_EQ(own, 9);
    EXPECT_EQ(readLastId(), 9);
    writeLastId(30);
    EXPECT_EQ(own, 30);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(setIdCounter(before), &own);
}

TEST_F(UniqueIdTest, ModeReloadSelectsFileMode)
{
    struct Case {
        const char* name;
        int modeBefore;
        const char* file;  // null: no file
        int counterAfter;
    };
    const Case cases[] = {
        {"file mode, file holds 12", 0, "12\n", 12},
        {"file mode, file holds no number", 0, "abc\n", 0},
        {"file mode, file missing", 0, nullptr, -1},
        {"counter mode keeps the counter", 1, "12\n", 5},
    };
    setIdFile(dir.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        if (c.file)
            writeFile(c.file);
        setIdMode(c.modeBefore);
        counter = 5;
        testing::internal::CaptureStdout();
        setIdMode(119);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(counter, c.counterAfter);
        // File mode now: the next id goes through the file.
        writeFile("20\n");
        EXPECT_EQ(newUniqueId(), 21);
    }
}

TEST_F(UniqueIdTest, WriteLastIdAndRaise)
{
    setIdFile(dir.c_str());
    EXPECT_FALSE(idFileExists());
    writeLastId(57);
    EXPECT_TRUE(idFileExists());
    EXPECT_EQ(fileValue(), 57);
    EXPECT_EQ(counter, 57);

    raiseIdCounter(40);
    EXPECT_EQ(counter, 57);
    raiseIdCounter(60);
    EXPECT_EQ(counter, 60);

    setIdFile((dir + "/missing").c_str());
    testing::internal::CaptureStdout();
    writeLastId(80);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot access the ID file (" + dir + "/missing/last_id.txt)\n");
    EXPECT_EQ(counter, 60);
    EXPECT_FALSE(idFileExists());
}

} // namespace
