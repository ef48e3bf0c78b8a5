/*
 * Runs parseCommandLine() on whole command lines and compares the flags, the two names, the return
 * value and the text it prints. One test goes through a table of lines, the other covers the
 * printed usage.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/shell/StartupOptions.h"
#include "TestFiles.h"

namespace {

// The eight flags as "lcrngbsx" letters for the ones set.
std::string flagsOf(const StartupOptions& o)
{
    std::string flags;
    // The order of this table fixes the order of the letters, whatever the order on the command
    // line: "/nosplash /ro /s /b" gives "rnbs".
    const std::pair<uint8_t, char> all[] = {{o.loadDatabase, 'l'}, {o.createDatabase, 'c'}, {o.readOnly, 'r'},
                                            {o.noSplash, 'n'},     {o.generateCode, 'g'},   {o.buildEngine, 'b'},
                                            {o.startEngine, 's'},  {o.exitWhenDone, 'x'}};
    for (auto [flag, letter] : all)
        if (flag)
            flags += letter;
    return flags;
}

// One command line with its expected results; ok stands for both the return value and an empty
// output.
struct Parse {
    std::string line;
    std::string flags;
    std::string dbName;
    std::string templateName;
    bool ok = true;
};

TEST(StartupOptionsTest, ReadsTheOptionsOfTheCommandLine)
{
    // The two lengths sit on either side of the limit: 255 characters are kept, while 256 leave
    // the name empty and make the call fail, though a later "/x" is still read.
    const std::string longName(256, 'n');
    const std::string fitting(255, 'n');
    const Parse cases[] = {
        {"", "", "", ""},
        {"/l a\\b", "l", "a/b", ""},
        {"/l /home/u/db", "l", "/home/u/db", ""},
        {"/c db /g", "cg", "db", ""},
        {"/c db tp /x", "cx", "db", "tp"},
        {"/L db /G /X", "", "", ""},
        {"/no-splash", "n", "", ""},
        {"/nosplash /ro /s /b", "rnbs", "", ""},
        {"/l", "l", "", ""},
        {"/c", "c", "", ""},
        {"  unknown   /g  ", "g", "", ""},
        {"/l " + fitting, "l", fitting, ""},
        {"/l " + longName + " /x", "lx", "", "", false},
        {"/c db " + longName, "c", "db", "", false},
    };
    for (const Parse& c : cases) {
        StartupOptions options;
        // The leftover name shows that parsing clears it even when the line names no database.
        std::snprintf(options.dbName, sizeof options.dbName, "stale");
        File out(std::tmpfile(), std::fclose);
        EXPECT_EQ(parseCommandLine(c.line.c_str(), options, out.get()), c.ok) << c.line;
        EXPECT_EQ(flagsOf(options), c.flags) << c.line;
        EXPECT_EQ(options.dbName, c.dbName) << c.line;
        EXPECT_EQ(options.templateName, c.templateName) << c.line;
        // A line that parses prints nothing, and a rejected one has to print something.
        EXPECT_EQ(streamBytes(out.get()).empty(), c.ok) << c.line;
    }
}

TEST(StartupOptionsTest, UsagePrintsEightLinesAndReadingGoesOn)
{
    StartupOptions options;
    File out(std::tmpfile(), std::fclose);
    // Asking for usage counts as success although it prints, unlike the lines of the table above.
    ASSERT_TRUE(parseCommandLine("/? /x", options, out.get()));
    EXPECT_EQ(streamBytes(out.get()),
              "[/c db tp]  // to create a db database base on template\n"
              "[/l db]     // to load a given db database\n"
              "[/g]        // to force generate code\n"
              "[/b]        // to force build the engine\n"
              "[/s]        // to load the associated engine\n"
              "[/ro]       // to enable the read-only mode\n"
              "[/nosplash] // start without splash window\n"
              "[/x]        // to force exit\n");
    EXPECT_EQ(flagsOf(options), "x");
}

} // namespace
