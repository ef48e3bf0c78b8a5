/*
 * Runs arinc424_to_rnav as a separate process on ARINC 424 record files and checks what it leaves:
 * the exit status, the text on both output streams and the .rnav file, which is opened again with
 * RNavDb. convert() does the running and returns the first three as a Conversion. Tests that read
 * the database first assert status 0, because a failed run writes no new file. The output goes to
 * a folder that belongs to the test, so runs of different tests do not mix.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "navigation/flightplan/FlightPoint.h"
#include "navigation/rnav/RNavDb.h"

namespace {

const char* const kExamples[] = {"airport",   "runway",        "navaid_vhf",       "navaid_ndb",
                                 "enroute_waypoint", "terminal_waypoint", "enroute_holding", "enroute_airway",
                                 "sids",      "stars",         "instrument_approaches", "restrictive_airspace",
                                 "fir_uir"};

std::string example(const char* name)
{
    return fixturePath("/navdata/arinc424-18/") + name + ".txt";
}

struct Conversion {
    // Starts as a value other than success, so a Conversion that was never filled cannot pass for
    // a good run.
    int status = -1;
    std::string output;
    std::string errors;
};

// The installed converter, run as a user runs it, into out.rnav of the test's folder.
class Arinc424Command : public ::testing::Test {
protected:
    Conversion convert(const std::vector<std::string>& files)
    {
        // The program expects its output file first and the record files after it.
        std::vector<std::string> args{stagedPath("/bin/arinc424_to_rnav"), out};
        args.insert(args.end(), files.begin(), files.end());
        SpawnOptions options;
        // Both streams go to files in the test's folder and are read back once the program has
        // ended.
        const std::string output = dir.file("stdout");
        const std::string errors = dir.file("stderr");
        options.output = output.c_str();
        options.errors = errors.c_str();
        // Turns off the leak check in a child built with AddressSanitizer, whose report would
        // change the exit status and the error text that the tests compare.
        options.environment = {"ASAN_OPTIONS=detect_leaks=0"};
        Conversion run;
        run.status = runProgram(args, options, 60);
        run.output = fileBytes(output);
        run.errors = fileBytes(errors);
        return run;
    }

    std::vector<std::string> examples() const
    {
        std::vector<std::string> files;
        for (const char* name : kExamples)
            files.push_back(example(name));
        return files;
    }

    TempDir dir;
    // Has to stay below dir: members are initialised in the order of their declaration, and this
    // path comes from it.
    const std::string out = dir.file("out.rnav");
};

TEST_F(Arinc424Command, TheExamplesGiveADatabaseOfEveryKindWithKnownLegCodes)
{
    const Conversion run = convert(examples());
    ASSERT_EQ(run.status, 0) << run.errors;
    // Only the airway legs, which the worked examples print two columns left, are told of.
    const std::string prefix = "arinc424_to_rnav: " + example("enroute_airway") + ":";
    const std::string realigned = ": realigned: the courses and the distance stood in columns 69-80";
    std::istringstream lines(run.output);
    int told = 0;
    for (std::string line; std::getline(lines, line); ++told) {
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        // The record's line number stands between the prefix and the next colon. The search starts
        // behind the prefix, so a colon inside the path is not mistaken for that one.
        EXPECT_EQ(line.substr(line.find(':', prefix.size())), realigned) << line;
    }
    // Each line of the output has been matched above, so 53 counts the realigned legs and shows
    // that nothing else was reported.
    EXPECT_EQ(told, 53);
    RNavDb db;
    ASSERT_EQ(db.open(out.c_str()), 1);
    db.process();
    EXPECT_EQ(db.countNavaids(), 23);
    EXPECT_EQ(db.countWaypoints(), 22);
    EXPECT_EQ(db.countHoldings(), 14);
    EXPECT_EQ(db.countSids(), 1);
    EXPECT_EQ(db.countStars(), 1);
    EXPECT_EQ(db.countApproaches(), 2);
    ASSERT_NE(db.airways(), nullptr);
    for (const AirRefProcedure* sid : db.airways()->sids)
        for (const RNavProcLeg* leg : sid->legs)
            EXPECT_TRUE(FlightPoint::isPathTerminator(leg->pathTerm)) << leg->fixIdent << " " << leg->pathTerm;
}

TEST_F(Arinc424Command, ALegOneColumnLeftIsRealignedAndOtherSectionsAreCounted)
{
    // The SID record as the worked examples print it: a column short before the code, one more
    // blank before the record number.
    std::string sid = "SUSAP KSEAK1DMOUNT12ALL   010ELN  K1D 1VE      IF";
    // Taking out the blank at index 43 moves IF from columns 48-49 to 47-48, the place the message
    // names. Padding to 123 and the nine closing characters bring the record back to 132 columns.
    sid.erase(43, 1);
    sid.resize(123, ' ');
    sid += "045968507";
    ASSERT_EQ(sid.size(), 132u);
    // Columns 5 and 6 hold AS, the section named in the summary. Two such records are written to
    // show that they are counted in one line and not reported singly.
    std::string mora = "SEEUASN46W008";
    mora.resize(132, ' ');
    const std::string records = dir.file("records.txt");
    writeBytes(records, "HEADING\n" + sid + "\n" + mora + "\n" + mora + "\n");
    const Conversion run = convert({example("navaid_vhf"), example("airport"), records});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "arinc424_to_rnav: " + records + ":2: realigned: the path/terminator stood in columns 47-48\n"
                          "arinc424_to_rnav: section AS not converted: 2 records skipped\n");
    RNavDb db;
    ASSERT_EQ(db.open(out.c_str()), 1);
    db.process();
    ASSERT_EQ(db.countSids(), 1);
    ASSERT_EQ(db.airways()->sids[0]->legs.nbElem(), 1);
    EXPECT_STREQ(db.airways()->sids[0]->legs[0]->pathTerm, "IF");
}

// Example lines of the shared set, read at the columns of the layout: their published positions,
// elevations, courses, distance and altitudes.
TEST_F(Arinc424Command, TheExampleLinesGiveTheirPublishedNumbers)
{
    const Conversion run = convert({example("airport"), example("runway"), example("enroute_airway")});
    ASSERT_EQ(run.status, 0) << run.errors;
    RNavDb db;
    ASSERT_EQ(db.open(out.c_str()), 1);
    ASSERT_NE(db.gndRef(), nullptr);
    ASSERT_EQ(db.gndRef()->airports.nbElem(), 1);
    const GndRefAirport* ksea = db.gndRef()->airports[0];
    // Degrees, minutes and seconds with two decimals, west being negative. A hundredth of a second
    // is 2.8e-6 degrees, so a tolerance of 1e-6 shows even a lost last digit.
    EXPECT_NEAR(ksea->lat, 47.0 + 26.0 / 60 + 57.00 / 3600, 1e-6);
    EXPECT_NEAR(ksea->lon, -(122.0 + 18.0 / 60 + 29.10 / 3600), 1e-6);
    EXPECT_EQ(ksea->elevation, 429.0f);
    ASSERT_GE(db.gndRef()->runways.nbElem(), 1);
    const GndRefRunway* runway = db.gndRef()->runways[0];
    EXPECT_STREQ(runway->ident, "16L");
    EXPECT_NEAR(runway->lat, 47.0 + 27.0 / 60 + 45.46 / 3600, 1e-6);
    EXPECT_NEAR(runway->lon, -(122.0 + 18.0 / 60 + 23.51 / 3600), 1e-6);
    EXPECT_EQ(runway->thresholdElevation, 428.0f);

    ASSERT_NE(db.airways(), nullptr);
    const AirRefRouteLeg* oakland = nullptr;
    // The leg is searched for by route and fix, so the test does not depend on the order in which
    // the routes are stored.
    for (const AirRefEnroute* route : db.airways()->enroutes)
        for (const AirRefRouteLeg* leg : route->legs)
            if (std::strcmp(leg->routeIdent, "J1") == 0 && std::strcmp(leg->fixIdent, "OAK") == 0)
                oakland = leg;
    ASSERT_NE(oakland, nullptr);
    EXPECT_FLOAT_EQ(oakland->outboundCourse, 343.0f);
    EXPECT_FLOAT_EQ(oakland->distance, 142.0f);
    EXPECT_FLOAT_EQ(oakland->inboundCourse, 301.0f);
    // Whole numbers of this size are exact in a float, so equality is the right comparison.
    EXPECT_EQ(oakland->minAlt, 18000.0f);
    EXPECT_EQ(oakland->minAlt2, 22000.0f);
    EXPECT_EQ(oakland->maxAlt, 45000.0f);
}

TEST_F(Arinc424Command, ARecordCutShortStopsTheRunAndKeepsTheOldFile)
{
    std::string line = fileBytes(example("airport"));
    // Takes the record from its first column but one column short of 132.
    line = line.substr(line.find("SUSAP"), 131);
    const std::string records = dir.file("short.txt");
    writeBytes(records, "AIRPORT (PA)\n" + line + "\n");
    // An earlier result already stands at the output path. It has to survive the failed run, even
    // though the first record file given is a good one.
    writeBytes(out, "old");
    const Conversion run = convert({example("navaid_vhf"), records});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "arinc424_to_rnav: " + records + ":2: cannot read a record of 131 columns, not 132\n");
    EXPECT_EQ(fileBytes(out), "old");
    // No temporary file may stay behind in the folder either.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().extension() != ".tmp") << entry.path();
}

TEST_F(Arinc424Command, AWrongCallGivesTheUsage)
{
    // Either no record file at all or one that does not exist: both have to fail without creating
    // the output file. The exact usage text is asked only of the call without files.
    for (const std::vector<std::string>& files : {std::vector<std::string>{}, {dir.file("missing.txt")}}) {
        const Conversion run = convert(files);
        SCOPED_TRACE(files.size());
        EXPECT_NE(run.status, 0);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    EXPECT_EQ(convert({}).errors, "usage: arinc424_to_rnav <output .rnav> <record file>...\n");
}

} // namespace
