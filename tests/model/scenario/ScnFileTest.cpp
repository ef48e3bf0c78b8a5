/*
 * Writes scenarios to records, own files, shared exports and templates and reads them back, mostly
 * comparing the bytes of a second write with those of the first. Records of older format versions
 * are put together by hand, field by field, so that each version's layout can be read without
 * stored files. Damaged, cut, newer or missing input must be refused or leave an empty scenario,
 * with a log line that names the place where that is checked. The tests share the fixture's
 * database, some of whose options change what a scenario writes or reads, so those are set just
 * before the call they concern.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "database/SqlExchange.h"
#include "ScenarioFixture.h"
#include "tests/database/KeptHmi.h"
#include "tests/database/TestSupport.h"
#include "tests/model/entities/EntityRecordText.h"
#include "tests/navigation/flightplan/FlightFixture.h"

namespace {

namespace fs = std::filesystem;

class ScnFileTest : public ScenarioTest {
protected:
    // A scenario with something in every part of its record.
    ScnRep* populated(const char* text = "Demo")
    {
        ScnRep* scenario = addScenario(text);
        // Two entities and, by type 63, one catalog entry: the counts that later tests expect. The
        // list keeps name order, so Jeep is at 0 and Tank at 1.
        add(*scenario, "Tank")->desc.set("the first", nullptr);
        add(*scenario, "Jeep");
        add(*scenario, "Truck", 63);
        std::string fact = "landed";
        scenario->facts.set(fact.data(), 1, 20, 7);
        std::string event = "arrived";
        std::string code = "count += 1;";
        scenario->events.add(event.data(), code.data());
        scenario->orders.set("go", "Moves", 1, 0, nullptr, nullptr, 1, 1);
        scenario->callbackCode.set("int started = 1;\n", nullptr);
        scenario->cycleCode.set("return AGAIN;\n", nullptr);
        scenario->terrain->setSize(2500.0f, 1500.0f);
        scenario->editor3D.setFile("world.osg");
        scenario->editor3D.showAtStart = 1;
        ScnDate& date = scenario->date;
        // The calendar fields, the time value and the Julian date name the same moment, 4 July
        // 2024 at 10:30, the last without its seconds. The fractions .5 and .9375 are exact in
        // binary and in six decimals, so writing them as text loses nothing.
        date.setYear(2024);
        date.setMonth(7);
        date.setDay(4);
        date.setHour(10);
        date.setMinute(30);
        date.setSeconds(12.5f);
        date.setTimeValue(1720089012);
        date.setJulian(2460495.9375);
        date.setUtc(1);
        date.setEnabled(1);
        scenario->viewCentre = WCoord(WC_XYZ, 120.0, -40.0, 0.0);
        scenario->viewZoom = 2.5f;
        scenario->standalone = 1;
        scenario->muteSharedMem = 1;
        scenario->compilerAsked = 1;
        scenario->verticalScale = 3.0f;
        // Set to 0 so that a flag skipped or shifted by the read shows up in the comparison.
        scenario->displayFlags[ScnRep::kAllOrbits] = 0;
        // Laid out in the diagram as every link after a read lays them out.
        scenario->arrangeEntities();
        return scenario;
    }

    // A scenario of the database read from the record at the version.
    std::unique_ptr<ScnRep> read(const std::string& bytes, int version)
    {
        // Belongs to the caller and is not added to the database's list, so its name cannot clash
        // with the scenario it was written from.
        auto scenario = std::make_unique<ScnRep>(&db);
        FileOf file(bytes);
        if (!scenario->load(file, version))
            return nullptr;
        return scenario;
    }

    // A scenario record of an older version as its writer wrote it: no entity, an empty own
    // catalog, compilerAsked written 1, the player and the terrain in the version's layout.
    std::string oldRecord(int v, int standalone, const ScnDate& date)
    {
        std::string text = baseRecord(v, "Old", 7, ScnRep::kType) + (v >= kVersionListLock ? "0\n" : "");
        // The display line grows with the version: 7 integers before 288, 9 before 465 and 11 from
        // then on.
        text += v < 288 ? "0\t1\t1\t1\t1\t1\t1\n" : v < 465 ? "0\t1\t1\t1\t1\t1\t1\t1\t1\n" : "0\t1\t1\t1\t1\t1\t1\t1\t1\t0\t1\n";
        const std::string options = "100\t100\t" + std::to_string(standalone);
        // The options line holds three values before 216, four before 426 and five afterwards.
        text += options + (v < 216 ? "\n" : v < 426 ? "\t1\n" : "\t0\t1\n");
        // The vertical scale joins this line at 122; an older record leaves the scenario's own
        // 1.0.
        text += v < 122 ? "1\t0\n" : "1\t0\t2.500000\n";
        if (v < 204)
            text += "old@text\n";
        // Events, two code blocks, the display code's two, no entity, no catalog entry, no fact.
        text += "0\n0\n0\n0\n0\n0\n0\n0\n" + terrainAt(v);
        if (v >= 163)
            text += written([](FILE* file) { Editor3D().save(file); });
        HandRecord player{v};
        player.name = "ScnPlayer";
        player.type = 60;
        if (v >= kVersionEntityTree && v < kVersionEntityLabelsGone)
            player.retired = "0\n0\n";
        text += player.text() + "0\n" + dateAt(v, date);
        // The centre and zoom of the view are in the record from 280 on, which is what sets
        // viewStored after a read.
        if (v >= 280)
            text += written([](FILE* file) { WCoord(WC_XYZ, 120.0, -40.0, 0.0).save(file); }) + "2.500000\n";
        // This line exists in two separate ranges, 352 to 369 and 388 to 401. Of the versions in
        // the table of old records, 400 has it and 350 does not.
        if ((v > 351 && v < 370) || (v > 387 && v < 402))
            text += "3\t4\n";
        return text;
    }
    // The terrain record as written now, its web map in the layout of the version: before 462
    // it has no server, hills, token or save-memory line.
    static std::string terrainAt(int v)
    {
        TerrainRep terrain;
        std::string text = written([&](FILE* file) { terrain.save(file); });
        if (v >= kVersionWebMapServer)
            return text;
        const std::string webMap = written([&](FILE* file) { terrain.webMap.save(file); });
        size_t lineEnds[6] = {};
        // Each entry is the offset just past a line break, so entry 1 ends the second line and
        // entry 5 the sixth.
        for (size_t i = 0, at = 0; i < 6; ++i)
            at = lineEnds[i] = webMap.find('\n', at) + 1;
        // Keeps the first two lines and what follows the sixth, which drops the four lines in
        // between.
        const std::string old = webMap.substr(0, lineEnds[1]) + webMap.substr(lineEnds[5]);
        // Works because the terrain writes its web map exactly as the web map writes itself, so
        // the block can be found by its text.
        return text.replace(text.find(webMap), webMap.size(), old);
    }
    static std::string dateAt(int v, const ScnDate& date)
    {
        const char* raw = reinterpret_cast<const char*>(date.bytes);
        // There is no date before 294, a raw block up to 403 and three lines of text from 404 on.
        // The raw block is the short one below 397.
        if (v < 294)
            return "";
        // Built with a length, because the raw bytes may contain zeros that would end a plain C
        // string.
        if (v < 404)
            return std::string(raw, v < 397 ? ScnDate::kShortSize : ScnDate::kSize);
        char lines[200];
        std::snprintf(lines, sizeof lines, "%d\t%d\t%d\t%d\t%d\n%f\t%d\t%f\n%d\t%d\t%d\t%d\n", date.year(),
                      date.month(), date.day(), date.hour(), date.minute(), date.seconds(), date.timeValue(),
                      date.julian(), date.wallClock(), date.utc(), date.startAtTime(), date.enabled());
        return lines;
    }

    void useTemplate()
    {
        // Both the name and the folder are needed: without a template name the scenario neither
        // writes nor reads templates.
        std::snprintf(db.templateName, sizeof db.templateName, "%s", "Basic");
        fs::create_directories(data_.file("Template/Basic"));
    }
    std::string templateFile(const char* text) const { return data_.file("Template/Basic/Scn_") + text + ".db"; }
};

TEST_F(ScnFileTest, APopulatedScenarioComesBackToTheSameBytesInline)
{
    ScnRep* scenario = populated();
    const std::string first = record(*scenario);
    std::unique_ptr<ScnRep> again = read(first, kFormatVersion);
    ASSERT_NE(again, nullptr);
    // Equal bytes cover each field that is written; the checks below add what the read derives for
    // itself.
    EXPECT_EQ(record(*again), first);
    EXPECT_EQ(again->entities.nbElem(), 2);
    EXPECT_EQ(again->catalog->nbElem(), 1);
    EXPECT_EQ(again->date, scenario->date);
    EXPECT_EQ(again->viewStored, 1);
    EXPECT_EQ(again->mapFocus, ScnRep::kFocusTerrain);
    EXPECT_EQ(again->entities[1]->rec->index(), 1) << "the entities are numbered";
}

TEST_F(ScnFileTest, TheOwnFileStartsWithTypeAndVersionAndReadsBackTheScenario)
{
    ScnRep* scenario = populated();
    TempDir folder;
    const std::string contents = written([&](FILE* file) { scenario->saveOwnFile(file, folder.path().c_str()); });
    // The database's file receives just this name, while the record goes into a file of that name
    // in the folder.
    EXPECT_EQ(contents, "Demo.db\n");
    const std::string own = fileBytes(folder.file("Demo.db"));
    // The type 17 of a scenario and the format version come first, so a reader can refuse the file
    // before its record.
    EXPECT_EQ(own.rfind("17\t490\n", 0), 0u);
    ScnRep again(&db);
    FileOf token(contents);
    ASSERT_EQ(again.loadOwnFile(token, kFormatVersion, folder.path().c_str()), 1);
    EXPECT_EQ(record(again), record(*scenario));
}

TEST_F(ScnFileTest, AnOwnFileThatCannotBeOpenedLeavesAnEmptyScenarioThatNeverReplacesIt)
{
    GuiLogCapture log;
    TempDir folder;
    // A folder that is not empty stands where the file belongs. The path exists but cannot be read
    // as a file, which is a different case from a missing one.
    fs::create_directories(folder.file("Lost.db/keep"));
    ScnRep scenario(&db);
    FileOf token("Lost.db\n");
    ASSERT_EQ(scenario.loadOwnFile(token, kFormatVersion, folder.path().c_str()), 1);
    EXPECT_STREQ(scenario.name, "Lost");
    EXPECT_EQ(scenario.unreadable, 1);
    EXPECT_NE(log.text().find("Cannot open the scenario file"), std::string::npos);
    // The name is still written, so the database keeps its reference, but what stands at the path
    // is not replaced.
    EXPECT_EQ(written([&](FILE* file) { scenario.saveOwnFile(file, folder.path().c_str()); }), "Lost.db\n");
    // The info text may be null, and building a string from a null pointer is undefined.
    EXPECT_NE(std::string(db.info ? db.info : "").find("\nScenario <Lost> is read-only!"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder.file("Lost.db/keep")));
}

TEST_F(ScnFileTest, AnOwnFileReportsTheSamePlacesAsTheFileReadFromItsStart)
{
    ScnRep* scenario = populated();
    // Enough entities to make the record longer than three stdio buffers, so that places have to
    // be right beyond the first refill.
    for (int i = 0; i < 200; ++i)
        add(*scenario, ("Entity" + std::to_string(i)).c_str());
    std::vector<std::string> lines;
    const std::string whole = record(*scenario);
    // Splits the record into lines without their breaks. The last line needs its break too:
    // without one, end + 1 would wrap to 0 and the loop would start again.
    for (size_t start = 0; start < whole.size();) {
        const size_t end = whole.find('\n', start);
        lines.push_back(whole.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_GT(whole.size(), size_t{3 * BUFSIZ}) << "the breaks lie past the first buffers";
    TempDir folder;
    const std::string own = folder.file("Demo.db");
    // The log of a break read from a stream opened plainly, whose places come from the file;
    // empty when the break reads as a record.
    auto plainLog = [&](size_t broken) {
        std::string bytes = "17\t490\n";
        // Puts an x in place of one whole line and leaves the others, so the break has a known
        // line number.
        for (size_t i = 0; i < lines.size(); ++i)
            bytes += (i == broken ? std::string("x") : lines[i]) + "\n";
        writeBytes(own, bytes);
        GuiLogCapture log;
        FILE* in = std::fopen(own.c_str(), "r");
        int version = 0;
        // The header is read first, as it gives the version the record is read with; a refused
        // header skips the record.
        const bool read = readFileHeader(in, own.c_str(), ScnRep::kType, &version) && ScnRep(&db).load(in, version);
        std::fclose(in);
        return read ? std::string() : log.text();
    };
    // From each start, the first break whose report names its line.
    for (size_t broken : {size_t{1}, lines.size() / 2, lines.size() - 8}) {
        std::string expected;
        // Moves on while the broken line still reads as a record, as free text does, or while the
        // report does not name the file and a line.
        while (broken < lines.size() && (expected = plainLog(broken)).find(own + ":") == std::string::npos)
            ++broken;
        ASSERT_LT(broken, lines.size());
        SCOPED_TRACE(broken);
        GuiLogCapture log;
        ScnRep again(&db);
        FileOf token("Demo.db\n");
        EXPECT_EQ(again.loadOwnFile(token, kFormatVersion, folder.path().c_str()), 0);
        // Compares the start of the log, as loading through the token may add lines of its own
        // after the same report.
        EXPECT_EQ(log.text().substr(0, expected.size()), expected);
    }
}

TEST_F(ScnFileTest, TheOpenNamesTheScenariosWhoseFilesStayEmpty)
{
    // Each scenario then gets a file of its own, which the test can take away behind the database.
    programPreferences().oneFilePackaging = 0;
    addScenario("Ghost");
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    fs::remove(dbFile("Demo", "Ghost.db"));
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    ASSERT_EQ(db.scenarios.nbElem(), 1);
    EXPECT_STREQ(db.scenarios[0]->name, "Ghost");
    EXPECT_EQ(db.scenarios[0]->unreadable, 0) << "a missing file is written at the next save";
    // The scenario stays in the list under its name, and one warning lists it.
    EXPECT_EQ(shown("warning"),
              (std::vector<std::string>{"Open|The files of these scenarios cannot be read; they stay empty: Ghost"}));
}

// A scenario whose own file is missing keeps the name of its file, which a save writes back:
// a file name whose stored name is the none word, or none, would be written as one no open reads.
TEST_F(ScnFileTest, AMissingOwnFileKeepsItsNameUnlessTheNameStoredIsTheNoneWord)
{
    // An ending .db is optional and dropped. The check applies to the name as it would be stored:
    // "NU<LL#" loses two characters and becomes the none word, while "NULL?" turns into "NULL_"
    // and "NULLs" merely begins with it, so both are accepted.
    const struct {
        const char* token;
        const char* name;  // null when refused
    } cases[] = {
        {"Ghost.db\n", "Ghost"},
        {"Ghost\n", "Ghost"},
        {"NULL.db\n", nullptr},
        {"NULL\xac.db\n", nullptr},
        {"NULL\xac\n", nullptr},
        {"NU<LL#\n", nullptr},
        {">>#\n", nullptr},
        {"NULL?\n", "NULL_"},
        {"NULLs\n", "NULLs"},
    };
    TempDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        GuiLogCapture log;
        ScnRep scenario(&db);
        FileOf token(c.token);
        EXPECT_EQ(scenario.loadOwnFile(token, kFormatVersion, folder.path().c_str()), c.name ? 1 : 0);
        if (c.name) {
            EXPECT_STREQ(scenario.name, c.name);
            // Marks a file that does not exist, as opposed to one that exists and cannot be read.
            EXPECT_EQ(scenario.fileMissing, 1);
        } else {
            // ">>#" is stored as no name at all.
            const char* refusal = c.token[0] == '>' ? "expected a name of characters a name keeps"
                                                    : "expected a name other than \"NULL\"";
            EXPECT_NE(log.text().find(refusal), std::string::npos) << log.text();
        }
    }
}

TEST_F(ScnFileTest, AnOwnFileThatBreaksOffOrIsNewerIsRefused)
{
    ScnRep* scenario = populated();
    const std::string whole = record(*scenario);
    TempDir folder;
    // The first file stops halfway through its record. The second is complete but claims version
    // 491, one above the current 490.
    for (const std::string& bytes : {"17\t490\n" + whole.substr(0, whole.size() / 2), "17\t491\n" + whole}) {
        writeBytes(folder.file("Demo.db"), bytes);
        ScnRep again(&db);
        FileOf token("Demo.db\n");
        EXPECT_EQ(again.loadOwnFile(token, kFormatVersion, folder.path().c_str()), 0);
    }
}

TEST_F(ScnFileTest, ASharedCatalogIsWrittenAsMinusOneAndComesBackShared)
{
    // Set before the scenario is constructed, so that it works with the database's catalog from
    // the start.
    db.singleCatalog = 1;
    ScnRep scenario(&db);
    const std::string bytes = record(scenario);
    EXPECT_NE(bytes.find("\n0\n-1\n"), std::string::npos) << "no entity, then the shared catalog";
    // Switched off before the read, so the sharing can come from the -1 in the record and not from
    // the option.
    db.singleCatalog = 0;
    std::unique_ptr<ScnRep> again = read(bytes, kFormatVersion);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->catalog, &db.catalog);
}

// The catalog count, read once for the shared mark and its checks, stops a negative or too large
// count with the place of its line.
TEST_F(ScnFileTest, ACatalogCountThatIsNegativeOrBeyondTheFileStopsWithTheLineOfTheCount)
{
    db.singleCatalog = 1;
    ScnRep scenario(&db);
    const std::string shared = record(scenario);
    db.singleCatalog = 0;
    const size_t at = shared.find("\n0\n-1\n");
    ASSERT_NE(at, std::string::npos);
    const std::string line = std::to_string(std::count(shared.begin(), shared.begin() + at + 3, '\n') + 1);
    const struct {
        const char* count;
        std::string logged;
    } cases[] = {
        {"-2", ":" + line + ": the number of catalog entries of a scenario is negative (-2)"},
        {"999999999", ":" + line + ": 999999999 catalog entries of a scenario cannot fit in the"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        GuiLogCapture log;
        std::string bytes = shared;
        // Replaces the two characters of -1 and leaves the rest of the record, so nothing but the
        // count is wrong.
        bytes.replace(at + 3, 2, c.count);
        EXPECT_EQ(read(bytes, kFormatVersion), nullptr);
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
}

TEST_F(ScnFileTest, AVersion14RecordFillsOnlyAllEntitiesAndAllLogicsOnItsDisplayLine)
{
    // Static, so the value an earlier read left must go before the check that this read does not
    // touch it.
    ScnRep::displayWord = 0;
    // The name line with id, type, word and lock, the description, the display line with its
    // word, the old text, events, three code blocks and no entity.
    const std::string old = "Old\n7\t17\t0\t0\n0\n0\t0\tword\nold@text\n0\n0\n0\n0\n0\n";
    std::unique_ptr<ScnRep> scenario = read(old, 14);
    ASSERT_NE(scenario, nullptr);
    // The two zeros of the display line land in flags 0 and 2, and the others keep their default
    // of 1.
    const int16_t expected[ScnRep::kDisplayFlagCount] = {0, 1, 0, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < ScnRep::kDisplayFlagCount; ++i)
        EXPECT_EQ(scenario->displayFlags[i], expected[i]) << i;
    EXPECT_EQ(ScnRep::displayWord, 0) << "no reserved integer before 15";
    EXPECT_STREQ(scenario->name, "Old");
    EXPECT_EQ(scenario->viewStored, 0);
}

TEST_F(ScnFileTest, OldRecordsReadTheFieldsOfTheirVersions)
{
    const ScnDate date = populated()->date;
    struct Case {
        int version;
        int standalone;
        int startBefore;  // the database's start mode: 0 "Launch Only", 1 "Start and Pause", 2 "Auto-Start"
        int startAfter;
        int compilerAsked;
        float verticalScale;  // 1.0: not in the record
        size_t dateBytes;     // how much of the date record is read
    };
    // A standalone scenario read from a version up to 476 turns start mode 0 into 2. Mode 1 stays,
    // a scenario that is not standalone changes nothing, and from 480 the mode is left alone. The
    // 1 written for compilerAsked is taken over at 490 and ignored before.
    for (const Case& c : std::vector<Case>{{121, 1, 0, 2, 0, 1.0f, 0},
                                           {350, 0, 0, 0, 0, 2.5f, ScnDate::kShortSize},
                                           {400, 1, 0, 2, 0, 2.5f, ScnDate::kSize},
                                           {476, 1, 0, 2, 0, 2.5f, ScnDate::kSize},
                                           {476, 1, 1, 1, 0, 2.5f, ScnDate::kSize},
                                           {480, 1, 0, 0, 0, 2.5f, ScnDate::kSize},
                                           {490, 1, 0, 0, 1, 2.5f, ScnDate::kSize}}) {
        // Set for each case, because the read before may have changed it.
        db.options.rtcStart = c.startBefore;
        ScnRep scenario(&db);
        // The extra line shows where the read stopped: one byte too few or too many and the next
        // string would not be "Next".
        FileOf file(oldRecord(c.version, c.standalone, date) + "Next\n");
        ASSERT_EQ(scenario.load(file, c.version), 1) << c.version;
        EXPECT_STREQ(loadString(file), "Next") << c.version << ": the whole record and no more";
        EXPECT_EQ(db.options.rtcStart, c.startAfter) << c.version;
        EXPECT_EQ(scenario.standalone, c.standalone) << c.version;
        EXPECT_EQ(scenario.compilerAsked, c.compilerAsked) << c.version;
        EXPECT_FLOAT_EQ(scenario.verticalScale, c.verticalScale) << c.version;
        ScnDate expected;
        // Starts from an empty date and copies what the version stores: nothing for 121, the short
        // block for 350, the whole date for the others.
        std::memcpy(expected.bytes, date.bytes, c.dateBytes);
        EXPECT_EQ(scenario.date, expected) << c.version;
        EXPECT_STREQ(scenario.player.name, "ScnPlayer") << c.version;
        EXPECT_EQ(scenario.viewStored, c.version >= 280 ? 1 : 0) << c.version;
    }
}

TEST_F(ScnFileTest, ACrLfFileOf400ReadsItsRawDateAsItsLfForm)
{
    ScnDate date = populated()->date;
    // These values put the bytes of a line feed and a carriage return into the raw date, where a
    // reader that handles line ends could take them for one.
    date.setMonth(10);  // 0x0A in the raw block
    date.setDay(13);    // 0x0D
    const std::string lf = oldRecord(400, 0, date);
    std::string crLf;
    // Turns each line feed into a pair, also the one inside the raw date, as a text-mode writer
    // would.
    for (char c : lf)
        crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The length of 3 is needed because the literal contains a zero byte: the upper part of the
    // month after its 0x0A.
    ASSERT_NE(crLf.find(std::string("\r\n\0", 3)), std::string::npos) << "the raw block's 0x0A is written as CR LF";
    for (const std::string& bytes : {lf, crLf}) {
        ScnRep scenario(&db);
        FileOf file(bytes + "Next\n");
        ASSERT_EQ(scenario.load(file, 400), 1);
        EXPECT_EQ(scenario.date, date);
        EXPECT_STREQ(loadString(file), "Next");
    }
}

TEST_F(ScnFileTest, ShortOrDamagedRecordsStopWithThePlace)
{
    GuiLogCapture log;
    const std::string whole = record(*populated());
    for (size_t cut : {whole.size() / 4, whole.size() / 2, whole.size() * 3 / 4}) {
        EXPECT_EQ(read(whole.substr(0, cut), kFormatVersion), nullptr) << cut;
    }
    std::string hugeCount = whole;
    // The count of 2 directly before Jeep, the first entity in name order, identifies the line of
    // the entity count.
    const size_t entities = hugeCount.find("\n2\nJeep\n");
    ASSERT_NE(entities, std::string::npos);
    // Replaces the count with its two line breaks. The read must refuse it by the size of the file
    // and not try to read or reserve so many entities.
    hugeCount.replace(entities, 3, "\n999999999\n");
    EXPECT_EQ(read(hugeCount, kFormatVersion), nullptr);
    EXPECT_NE(log.text().find("999999999 entities of a scenario cannot fit"), std::string::npos) << log.text();
}

// The first integer of the display line stays the program's for every save: only a scenario read
// whole changes it.
TEST_F(ScnFileTest, OnlyAScenarioReadWholeSetsTheWordEverySaveWrites)
{
    GuiLogCapture log;
    ScnRep* scenario = populated();
    // Static and so shared by the program: the 7 goes into the record, and the 3 set afterwards
    // tells whether a read has changed it.
    ScnRep::displayWord = 7;
    const std::string whole = record(*scenario);
    ScnRep::displayWord = 3;
    // The display line lies before the cut, so the word has already been read when the record
    // fails; it may be taken over only at the end.
    EXPECT_EQ(read(whole.substr(0, whole.size() / 2), kFormatVersion), nullptr);
    EXPECT_EQ(ScnRep::displayWord, 3) << "after a refused read";
    ASSERT_NE(read(whole, kFormatVersion), nullptr);
    EXPECT_EQ(ScnRep::displayWord, 7) << "after a whole read";
    // Set back, as the value would otherwise go into the records of later tests.
    ScnRep::displayWord = 0;
}

TEST_F(ScnFileTest, UnitIdsReadAreTheIdsWrittenAlsoForAUnitIdBeyond16Bits)
{
    for (int unitId : {5, 40000}) {
        SCOPED_TRACE(unitId);
        ScnRep* scenario = addScenario(("Units" + std::to_string(unitId)).c_str());
        EntRep* unit = add(*scenario, "U");
        EntRep* member = add(*scenario, "M");
        unit->makeUnit(1);
        unit->id = unitId;
        unit->joinUnit(member);
        scenario->arrangeEntities();
        const std::string bytes = record(*scenario);
        // The unit id is written as 16 bits: 5 stays 5, while 40000 becomes 40000 - 65536 =
        // -25536.
        const std::string written = std::to_string(static_cast<int16_t>(unitId));
        // Searches from the member's name line, so that a similar line of another entity is not
        // taken for its unit id.
        ASSERT_NE(bytes.find("\n0\t" + written + "\t", bytes.find("\nM\n")), std::string::npos);
        GuiLogCapture log;
        std::unique_ptr<ScnRep> again = read(bytes, kFormatVersion);
        ASSERT_NE(again, nullptr) << log.text();
        again->resetModified();
        EXPECT_EQ(record(*again), bytes) << "the unit ids read are written back";
        // The member must find its unit although the id in its record is -25536 and the unit's own
        // is 40000.
        EXPECT_EQ(again->findEntity("M")->unit, again->findEntity("U"));
        EXPECT_EQ(log.text(), "");
    }
}

TEST_F(ScnFileTest, AnEntityRecordOfAnotherKindReadsAsAnEntityThatKeepsItsUnit)
{
    // A type word of no kind, and the catalog entries'.
    for (const int kind : {410, 63}) {
        SCOPED_TRACE(kind);
        ScnRep* scenario = addScenario(("Kinds" + std::to_string(kind)).c_str());
        EntRep* unit = add(*scenario, "U");
        EntRep* member = add(*scenario, "M");
        unit->makeUnit(1);
        unit->joinUnit(member);
        scenario->arrangeEntities();
        const std::string bytes = record(*scenario);
        // The name line, then the id and a tab: what follows directly is the type, the one value
        // the test replaces.
        const std::string head = "\nM\n" + std::to_string(member->id) + "\t";
        const size_t at = bytes.find(head + std::to_string(member->type) + "\n");
        ASSERT_NE(at, std::string::npos);
        const std::string other
            = bytes.substr(0, at) + head + std::to_string(kind) + bytes.substr(bytes.find('\n', at + head.size()));
        GuiLogCapture log;
        std::unique_ptr<ScnRep> again = read(other, kFormatVersion);
        ASSERT_NE(again, nullptr) << log.text();
        again->resetModified();
        EXPECT_EQ(again->findEntity("M")->unit, again->findEntity("U"));
        // The second write has the entity's own type again, so the foreign kind does not survive
        // the read.
        EXPECT_EQ(record(*again), bytes) << "read as an entity of its unit";
        EXPECT_EQ(log.text(), "");
    }
}

TEST_F(ScnFileTest, HmiAndFlightPlanFilesStopWithAClearError)
{
    GuiLogCapture log;
    // The record of version 14 again, read as 250 and 290, whose layouts it does not fit. Both
    // reads must fail and leave a message.
    const std::string old = "Old\n7\t17\t0\t0\n0\n0\t0\tword\nold@text\n0\n0\n0\n0\n0\n";
    EXPECT_EQ(read(old, 250), nullptr);
    EXPECT_EQ(read(old, 290), nullptr);
    EXPECT_FALSE(log.text().empty());
}

TEST_F(ScnFileTest, AScenarioOf198To306CarriesTheDatabasesHmiDesign)
{
    const ScnDate date = populated()->date;
    const std::string hmi = fileBytes(fixturePath("/database/hmi/hmi-283.txt"));
    KeptHmi kept(db.hmi);
    for (int v : {283, 306}) {
        SCOPED_TRACE(v);
        std::string record = oldRecord(v, 1, date);
        const std::string terrain = terrainAt(v);
        // The design stands directly after the terrain, before the 3D editor's block.
        record.insert(record.find(terrain) + terrain.size(), hmi);
        // Reset in each pass, so that the values of the first version cannot pass for those of the
        // second.
        db.hmi.reset();
        FileOf file(record + "Next\n");
        ScnRep scenario(&db);
        ASSERT_EQ(scenario.load(file, v), 1);
        EXPECT_STREQ(loadString(file), "Next");
        EXPECT_STREQ(db.hmi.title, "Ops Desk");
        EXPECT_EQ(db.hmi.width, 800);
        EXPECT_EQ(db.hmi.x, 60);
    }
}

TEST_F(ScnFileTest, AScenarioOf288To291ReadsItsFlightPlansAndDropsThem)
{
    const ScnDate date = populated()->date;
    const std::string hmi = fileBytes(fixturePath("/database/hmi/hmi-283.txt"));
    KeptHmi kept(db.hmi);
    const int v = 289;
    PlanOnList owner;
    // One plan, shown, without points, then the list's lock line.
    const std::string plans = "1\n" + baseRecord(owner.plan, v) + "1\n0\n0\n";
    std::string record = oldRecord(v, 1, date);
    const std::string terrain = terrainAt(v);
    record.insert(record.find(terrain) + terrain.size(), hmi);
    const std::string view = written([](FILE* file) { WCoord(WC_XYZ, 120.0, -40.0, 0.0).save(file); }) + "2.500000\n";
    // At 289 the view's centre and zoom end the record, and the plans stand directly before them.
    const size_t plansAt = record.size() - view.size();
    record.insert(plansAt, plans);

    GuiLogCapture log;
    FileOf file(record + "Next\n");
    ScnRep scenario(&db);
    ASSERT_EQ(scenario.load(file, v), 1) << log.text();
    EXPECT_STREQ(loadString(file), "Next");
    EXPECT_STREQ(scenario.player.name, "ScnPlayer");
    EXPECT_EQ(scenario.viewStored, 1);
    EXPECT_EQ(db.navigation.fplans.plans.nbElem(), 0) << "the plans are not kept";
    EXPECT_EQ(log.text(), "");

    // Written again at the current version, the scenario reads back whole.
    const std::string current = ScnFileTest::record(scenario);
    std::unique_ptr<ScnRep> again = read(current, kFormatVersion);
    ASSERT_NE(again, nullptr) << log.text();
    again->resetModified();
    EXPECT_EQ(ScnFileTest::record(*again), current);

    // Cut inside the plans' block: refused with the place.
    const std::string cut = record.substr(0, plansAt + plans.size() / 2);
    FileOf cutFile(cut);
    ScnRep refused(&db);
    EXPECT_EQ(refused.load(cutFile, v), 0);
    // The line number depends on the hand-made record and on the design fixture before the plans:
    // a line added to either moves it.
    EXPECT_NE(log.text().find("<stream>:120: cannot read the flight plans of a scenario"), std::string::npos)
        << log.text();
}

TEST_F(ScnFileTest, ExportWritesTheSharedFileAndAsksBeforeReplacingIt)
{
    ScnRep* scenario = populated();
    fs::create_directories(data_.file("shared"));
    ASSERT_EQ(scenario->exportScn("demo"), 1);
    const std::string file = data_.file("shared/demo.scn");
    EXPECT_EQ(fileBytes(file).rfind("17\t490\n", 0), 0u);

    // Known contents in place of the export, to show that the refused one leaves the file alone.
    writeBytes(file, "kept");
    messages.script({{0, 0}});
    EXPECT_EQ(scenario->exportScn("demo"), 0);
    // One message in all, so the first export, which found no file, asked nothing.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "");
    EXPECT_EQ(messages.messages[0].text, "Overwrite existing file:  " + file + "?");
    EXPECT_EQ(fileBytes(file), "kept");
}

TEST_F(ScnFileTest, ImportTakesAWholeFileOfTheKindWithFreshIdsAndAFreeName)
{
    ScnRep* scenario = populated();
    fs::create_directories(data_.file("shared"));
    ASSERT_EQ(scenario->exportScn("demo"), 1);
    const int tankId = scenario->entities[1]->id;

    ScnRep* other = addScenario("Other");
    add(*other, "Keep");
    const std::string before = record(*other);
    const std::string file = data_.file("shared/demo.scn");
    const std::string exported = fileBytes(file);
    // The first seven characters are the header with its break. One file gets the kind 14 in place
    // of 17, the other stops halfway through.
    for (const std::string& bytes : {"14\t490\n" + exported.substr(7), exported.substr(0, exported.size() / 2)}) {
        writeBytes(data_.file("shared/bad.scn"), bytes);
        EXPECT_EQ(other->importScn("bad"), 0);
        // The target is compared as a whole record, so an import that fails late must not leave
        // parts behind.
        EXPECT_EQ(record(*other), before) << "nothing changed";
    }
    ASSERT_EQ(other->importScn("demo"), 1);
    // Demo belongs to the scenario that was exported, which keeps it, as the last check shows.
    EXPECT_STRNE(other->name, "Demo") << "the database's unique name";
    // The two imported entities replace the one that was there, and they get new ids because the
    // originals are still in the database.
    EXPECT_EQ(other->entities.nbElem(), 2);
    EXPECT_NE(other->entities[1]->id, tankId);
    EXPECT_EQ(db.getScenario("Demo"), scenario);
}

TEST_F(ScnFileTest, ATemplateHoldsNoEntitiesAndReadsBackTheSameBytes)
{
    useTemplate();
    ScnRep* scenario = populated();
    ASSERT_EQ(scenario->writeTemplate("Base"), 1);
    const std::string first = fileBytes(templateFile("Base"));
    EXPECT_EQ(first.find("Tank"), std::string::npos);
    EXPECT_NE(first.find("Truck"), std::string::npos) << "the catalog is kept";

    ScnRep* target = addScenario("Target");
    // A template brings no entities, so those of the scenario reading it have to stay.
    EntRep* kept = add(*target, "Kept");
    ASSERT_EQ(target->readTemplate("Base"), 1);
    EXPECT_STREQ(target->name, "Base");
    // The template window gives the scenario its name back.
    target->rename("Demo", 0);
    // The bytes below can match only with the same name in the record, which is why the name is
    // set before writing again.
    ASSERT_EQ(target->entities.nbElem(), 1);
    EXPECT_EQ(target->entities[0], kept);
    EXPECT_EQ(target->date, scenario->date);
    ASSERT_EQ(target->writeTemplate("Again"), 1);
    std::string again = fileBytes(templateFile("Again"));
    EXPECT_EQ(again, first);
}

// The lock a template's record gives keeps the user's renames out, not the read's: the
// scenario read takes the template's name, and writes its template again under it.
TEST_F(ScnFileTest, ALockedTemplateNamesItsScenarioAndKeepsItLocked)
{
    useTemplate();
    ScnRep* scenario = populated();
    scenario->Base::locked = 1;
    ASSERT_EQ(scenario->writeTemplate("Locked"), 1);
    ScnRep* target = addScenario("Target");
    ASSERT_EQ(target->readTemplate("Locked"), 1);
    // The lock comes with the same record as the name, and must not stop the read from setting
    // that name.
    EXPECT_STREQ(target->name, "Locked");
    EXPECT_EQ(target->Base::locked, 1);
    // The same lock refuses a rename from outside.
    EXPECT_EQ(target->rename("Other", 0), 0);
    ASSERT_EQ(target->writeTemplate(target->name), 1);
    // A template starts with the version alone, without the type number that an own file or an
    // export has before it.
    EXPECT_EQ(fileBytes(templateFile("Locked")).substr(0, 4), "490\n");
}

TEST_F(ScnFileTest, ATemplateOfCrLfLinesReadsItsRawDateAsItsLfForm)
{
    useTemplate();
    ScnRep* scenario = populated();
    // A template keeps the date as raw bytes even at the current version, so it meets the same
    // bytes that look like line ends.
    scenario->date.setMonth(10);  // 0x0A in the raw block
    scenario->date.setDay(13);    // 0x0D
    ASSERT_EQ(scenario->writeTemplate("Lf"), 1);
    const std::string lf = fileBytes(templateFile("Lf"));
    std::string crLf;
    for (char c : lf)
        crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    writeBytes(templateFile("CrLf"), crLf);
    for (const char* text : {"Lf", "CrLf"}) {
        ScnRep* target = addScenario(text);
        ASSERT_EQ(target->readTemplate(text), 1) << text;
        EXPECT_EQ(target->date, scenario->date) << text;
    }
}

TEST_F(ScnFileTest, NoTemplateNameWritesAndReadsNothing)
{
    ScnRep* scenario = populated();
    // The database has no template name yet, so there is no folder to write to or read from.
    EXPECT_EQ(scenario->writeTemplate("Base"), 0);
    EXPECT_EQ(scenario->readTemplate("Base"), 0);
    useTemplate();
    // With the folder in place, a null name and a template that does not exist are both refused by
    // returning 0.
    EXPECT_EQ(scenario->readTemplate(nullptr), 0);
    EXPECT_EQ(scenario->readTemplate("Missing"), 0);
}

}  // namespace
