// The version page's reply and the answers of the version check.

#include <gtest/gtest.h>

#include <string>

#include "app/shell/VersionCheck.h"

namespace {

// The length is passed along with the bytes, so zero bytes inside a body count towards its size.
// The last row of the table needs that to reach 10 bytes.
ServerVersion read(const std::string& body)
{
    return readVersionReply(body.data(), body.size());
}

TEST(VersionCheckTest, TheReplyNamesVersionAndRelease)
{
    // The version is the number before the TAB times ten, rounded: 6.25 gives 62.5 and so 63,
    // while 6.24 gives 62. In the row with 15 spaces, 3 characters, the spaces and the TAB fill 19
    // of the 20 bytes read, so one digit of 1234 is left and the release is 1. A part out of range
    // becomes 0 without spoiling the other part.
    const struct {
        std::string body;
        int version;
        int release;
    } rows[] = {
        {"6.2\t17    ", 62, 17},
        {"6.25\t3\r\n   ", 63, 3},
        {"6.24\t3\r\n   ", 62, 3},
        {"7\t0       ", 70, 0},
        {" 6.3\t 21\n\n\n", 63, 21},
        {"6.2\t17", 0, 0},                          // shorter than 10 bytes
        {"6.2 17    padding", 0, 0},                // no TAB
        {std::string(20, ' ') + "\t17", 0, 0},      // the TAB is past the 20 bytes read
        {"6.2" + std::string(15, ' ') + "\t1234", 62, 1},  // the release cut at the 20th byte
        {"abc\txyz   ", 0, 0},
        {"1e300\t17  ", 0, 17},                     // a version out of range
        {"6.2\t99999999999", 62, 0},                // a release out of range
        {std::string("6.2\t17\0\0\0\0", 10), 62, 17},
    };
    for (const auto& row : rows) {
        const ServerVersion server = read(row.body);
        EXPECT_EQ(server.version, row.version) << row.body;
        EXPECT_EQ(server.release, row.release) << row.body;
    }
    // A null body gives version 0 even when a length of 40 comes with it.
    EXPECT_EQ(readVersionReply(nullptr, 40).version, 0);
}

TEST(VersionCheckTest, AnswersCompareWithTheProgramsOwnVersion)
{
    const VersionSites sites;
    // The expected texts follow from the program being version 62, release 17. The version decides
    // first and the release matters between equal versions, so 61 with release 40 still counts as
    // older. A reply that could not be read, 0 and 0, gets the same answer as an older server.
    const struct {
        ServerVersion server;
        const char* quiet;
        std::string message;
    } rows[] = {
        {{62, 17}, "The product is up to date.", "The product is up to date."},
        {{63, 0}, "A new version is available!",
         "A new version is available!\nContact Quarrymoor to download it\nat sales@quarrymoor.example"},
        {{62, 18}, "A new update is available!",
         "A new update is available!\nVisit http://www.brindlex.example to upgrade."},
        {{62, 16}, "", ""},
        {{61, 17}, "", "This version is not released yet"},
        {{61, 40}, "", "This version is not released yet"},
        {{0, 0}, "", "This version is not released yet"},
    };
    for (const auto& row : rows) {
        EXPECT_STREQ(quietVersionText(row.server), row.quiet) << row.server.version << " " << row.server.release;
        EXPECT_EQ(versionMessage(row.server, sites), row.message) << row.server.version << " " << row.server.release;
    }
    VersionSites other;
    other.salesMail = "orders@elsewhere.example";
    other.productSite = "http://elsewhere.example";
    EXPECT_EQ(versionMessage({70, 0}, other),
              "A new version is available!\nContact Quarrymoor to download it\nat orders@elsewhere.example");
    EXPECT_EQ(versionMessage({62, 20}, other), "A new update is available!\nVisit http://elsewhere.example to upgrade.");
}

TEST(VersionCheckTest, NewsAreTheAnswersNamingNewInAnyCase)
{
    EXPECT_TRUE(announcesNews("A new update is available!"));
    EXPECT_TRUE(announcesNews("A NEW version"));
    // The match is a plain substring, so a word with "new" inside it counts too.
    EXPECT_TRUE(announcesNews("Renewed"));
    EXPECT_FALSE(announcesNews("The product is up to date."));
    EXPECT_FALSE(announcesNews("Cannot access Internet"));
    EXPECT_FALSE(announcesNews(""));
}

} // namespace
