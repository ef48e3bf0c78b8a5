// The test that tells MOM and HLA-reserved names from user names, on lists of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.h"
#include "TextPane.h"
#include "hla/som/MomNames.h"
#include "tests/database/DataFolder.h"
#include "tests/database/TestSupport.h"

namespace {

// Writes name lists into a data folder, asks isMomName about names and compares its 0 or 1
// answers, the log text and the warnings shown. A case pairs the bytes of a mom.txt with names and
// their expected answers. The folder and the log capture must stand before the first lookup, since
// the tests expect the list to be read from that folder and any complaint to reach that log. The
// last test asks about the shipped list instead.
struct Case {
    const char* what;
    const char* file;  // null: no mom.txt
    std::vector<std::pair<const char*, int>> names;
};

TEST(MomNamesTest, NamesOfTheListAndTheHlaPrefix)
{
    // Letter case is ignored for plain letters but not for Latin-1 ones: the line \xC9t\xE9
    // answers to \xC9T\xE9 and not to \xE9t\xE9. Leading blanks of a line are dropped while
    // trailing ones belong to the name, so "Manager \n" knows "manager " but not "manager".
    const Case cases[] = {
        {"no file",
         nullptr,
         {{"HLAinteractionRoot", 1},
          {"HLAobjectRoot", 1},
          {"  HLAx", 1},
          {"\thlaY", 1},
          {"MyHLAclass", 0},
          {"Manager", 0},
          {"", 0},
          {nullptr, 0}}},
        {"a name", "Manager\n", {{"Manager", 1}, {"manager", 1}, {"MANAGER", 1}, {"manager ", 0}, {"Manage", 0}}},
        {"a name with a trailing blank", "Manager \n", {{"manager ", 1}, {"Manager", 0}, {"manager", 0}}},
        {"CRLF lines, leading blanks and empty lines", "  Federate\r\n\r\n\tManager\r\n",
         {{"Federate", 1}, {"MANAGER", 1}, {"Federate\r", 0}, {"  Federate", 0}, {"", 0}}},
        {"a last line without its end", "Federation\nManager", {{"Manager", 1}, {"Federation", 1}}},
        {"an empty file", "", {{"Manager", 0}, {"HLAx", 1}}},
        {"names of capitals, signs and Latin-1 letters, in no order",
         "Zeta\nalpha\n\xC9t\xE9\nMid_Name\nbeta\n~x\nMid\n",
         {{"ZETA", 1},          {"Alpha", 1},     {"MID_NAME", 1},      {"mid", 1},  {"mid_nam", 0}, {"mid_namex", 0},
          {"\xC9T\xE9", 1},   {"\xE9t\xE9", 0}, {"\xC9t\xC9", 0}, {"~X", 1},   {"gamma", 0},   {"beta ", 0},
          {"  HlA", 1},         {"h", 0},         {"hl", 0}}},
    };
    for (const Case& c : cases) {
        DataFolder data({});
        if (c.file)
            writeBytes(data.resource("mom.txt"), c.file);
        GuiLogCapture log;
        CountingPane pane;
        WarnBox::init(&pane);
        const int shownBefore = pane.shown;
        // Repeated rounds show that later lookups answer like the first and that a list that
        // cannot be opened is reported once, not once per lookup.
        for (int round = 0; round < 3; ++round)
            for (const auto& [name, expected] : c.names)
                EXPECT_EQ(isMomName(name), expected) << c.what << ": " << (name ? name : "null");
        // The pane is a local of this round, so WarnBox must let go of it before it is destroyed.
        WarnBox::forget(&pane);
        if (c.file) {
            EXPECT_EQ(log.text(), "") << c.what;
        } else {
            EXPECT_EQ(log.text(), "Cannot open resource file: " + data.resource("mom.txt") + "!\n") << "reported once";
            EXPECT_EQ(pane.shown, shownBefore + 1);
        }
    }
}

TEST(MomNamesTest, ALongLineIsCutAndLogged)
{
    DataFolder data({});
    const std::string name(600, 'm');
    writeBytes(data.resource("mom.txt"), "Manager\n" + name + "\nFederate\n");
    GuiLogCapture log;
    // Of the 600 letters the first 511 are the name; neither the full 600 nor the 89 left over may
    // match.
    EXPECT_EQ(isMomName(name.substr(0, 511).c_str()), 1);
    EXPECT_EQ(isMomName(name.c_str()), 0);
    EXPECT_EQ(isMomName("Federate"), 1) << "the rest of the long line is no name";
    EXPECT_EQ(isMomName(name.substr(511).c_str()), 0);
    EXPECT_EQ(log.text(), data.resource("mom.txt") + ":2: the name is cut to 511 characters\n");
}

TEST(MomNamesTest, TheShippedListNamesTheMomClassesAndMembers)
{
    DataFolder data({"mom.txt"});
    GuiLogCapture log;
    for (const char* name : {"ObjectRoot", "privilegeToDelete", "Manager", "Federation", "Federate",
                             "RequestPublications", "InteractionRoot", "ReportServiceInvocation"})
        EXPECT_EQ(isMomName(name), 1) << name;
    for (const char* name : {"BaseEntity", "PhysicalEntity", "Vehicle"})
        EXPECT_EQ(isMomName(name), 0) << name;
    EXPECT_EQ(log.text(), "");
    const std::string text = fileBytes(data.resource("mom.txt"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 137);
    // rfind from position 0 can match only at the start, so this compares the first four lines
    // alone.
    EXPECT_EQ(text.rfind("ObjectRoot\nprivilegeToDelete\nManager\nFederation\n", 0), 0u);
}

}  // namespace
