// The staging of the shipped files into an installation folder (cmake/StageInstall.cmake), run
// as the build runs it, on folders of the test's own.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "RunProgram.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

class InstallStagingTest : public ::testing::Test {
protected:
    // Stages the shipped folder into the installation folder; whether it succeeded.
    bool stage()
    {
        SpawnOptions spawn;
        spawn.output = spawn.errors = output_.c_str();
        const int status = runProgram({testPath("CMAKE"), "-DFROM=" + shipped_.path(), "-DTO=" + install_.path(), "-P",
                                       testPath("STAGE_SCRIPT")}, spawn, 60);
        return status == 0;
    }
    static void write(const std::string& path, const std::string& bytes)
    {
        fs::create_directories(fs::path(path).parent_path());
        writeBytes(path, bytes);
    }
    void ship(const std::string& file, const std::string& bytes) { write(shipped_.file(file), bytes); }
    std::string staged(const std::string& file) const { return fileBytes(install_.file(file)); }
    // The staged file's inode, which a copy renamed over it changes; 0 when there is none.
    ino_t inode(const std::string& file) const
    {
        struct stat status {};
        return stat(install_.file(file).c_str(), &status) == 0 ? status.st_ino : 0;
    }
    std::string output() const { return fileBytes(output_); }

    TempDir shipped_;
    TempDir install_;
    TempDir scratch_;
    std::string output_ = scratch_.file("output.txt");
};

TEST_F(InstallStagingTest, CopiesWhatIsMissingOrUntouchedAndKeepsWhatTheProgramWrote)
{
    struct Case {
        const char* file;
        const char* firstShipped;  // at the first staging; null when not shipped yet
        const char* written;       // by the program after it, "" removes the staged copy
        const char* shipped;       // at the second staging
        const char* expected;
        bool copied;  // by the second staging
    };
    const Case cases[] = {
        {"Data/Db/New/New.db", nullptr, nullptr, "v1", "v1", true},
        {"Data/Resource/english.xml", "v1", nullptr, "v2", "v2", true},
        {"Data/Db/Demo/Demo.db", "v1", "saved", "v2", "saved", false},
        {"default.db", "v1", "saved", "v1", "saved", false},
        {"Data/Resource/keywords.txt", "v1", nullptr, "v1", "v1", false},
        {"Data/Db/Demo/Scenario_1.msh", "v1", "", "v1", "v1", true},
    };
    for (const Case& row : cases)
        if (row.firstShipped)
            ship(row.file, row.firstShipped);
    ASSERT_TRUE(stage()) << output();
    for (const Case& row : cases) {
        if (row.written && *row.written)
            writeBytes(install_.file(row.file), row.written);
        else if (row.written)
            fs::remove(install_.file(row.file));
        ship(row.file, row.shipped);
    }
    std::vector<ino_t> before;
    for (const Case& row : cases)
        before.push_back(inode(row.file));
    ASSERT_TRUE(stage()) << output();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].file);
        EXPECT_EQ(staged(cases[i].file), cases[i].expected);
        EXPECT_EQ(inode(cases[i].file) != before[i], cases[i].copied);
    }

    // The program's copies stay over later changes of the shipped files; the others follow.
    for (const Case& row : cases)
        ship(row.file, "v3");
    ASSERT_TRUE(stage()) << output();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(staged(row.file), row.written && *row.written ? row.written : "v3");
    }
}

// A folder staged before the list of staged files existed: a copy that differs from the shipped
// file is taken for the program's unless it is older than the shipped file.
TEST_F(InstallStagingTest, InAFolderStagedWithoutTheListReplacesOnlyCopiesOlderThanTheShippedFile)
{
    const auto now = fs::file_time_type::clock::now();
    struct Case {
        const char* file;
        const char* staged;
        std::chrono::hours age;  // of the staged copy, against the shipped file's
        const char* expected;
    };
    const Case cases[] = {
        {"Data/Resource/english.xml", "v1", std::chrono::hours(1), "v1"},
        {"Data/Resource/keywords.txt", "v0", std::chrono::hours(1), "v1"},
        {"Data/Db/Demo/Demo.db", "saved", std::chrono::hours(-1), "saved"},
    };
    for (const Case& row : cases) {
        ship(row.file, "v1");
        write(install_.file(row.file), row.staged);
        fs::last_write_time(install_.file(row.file), now - row.age);
    }
    ASSERT_TRUE(stage()) << output();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(staged(row.file), row.expected);
    }
    EXPECT_NE(output().find("Demo.db: it differs from the shipped one"), std::string::npos) << output();

    // From then on the list holds: the program's copy stays, the others follow the shipped files.
    for (const Case& row : cases)
        ship(row.file, "v2");
    ASSERT_TRUE(stage()) << output();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(staged(row.file), std::string(row.expected) == "saved" ? "saved" : "v2");
    }
}

// A staging stopped after a copy's rename, before the list was written, or in the middle of a
// copy to its temporary name: the next staging ends what it began.
TEST_F(InstallStagingTest, AStagingStoppedHalfWayIsCompletedByTheNext)
{
    ship("default.db", "v1");
    ship("Data/Resource/english.xml", "v1");
    ASSERT_TRUE(stage()) << output();
    const std::string firstList = fileBytes(install_.file(".staged"));
    ship("default.db", "v2");
    ship("Data/Resource/english.xml", "v2");
    ASSERT_TRUE(stage()) << output();
    // Stopped after default.db was renamed, and while english.xml was being copied.
    writeBytes(install_.file(".staged"), firstList);
    writeBytes(install_.file("Data/Resource/english.xml"), "v1");
    writeBytes(install_.file("Data/Resource/english.xml.staging"), "v");

    ASSERT_TRUE(stage()) << output();
    EXPECT_EQ(staged("default.db"), "v2");
    EXPECT_EQ(staged("Data/Resource/english.xml"), "v2");
    EXPECT_FALSE(fs::exists(install_.file("Data/Resource/english.xml.staging")));
    ship("default.db", "v3");
    ASSERT_TRUE(stage()) << output();
    EXPECT_EQ(staged("default.db"), "v3");
}

} // namespace
