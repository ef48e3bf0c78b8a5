/*
 * Checks that a navigation database survives being written to .rnav files and session blocks and
 * read back, and that text of older versions is understood. Small helpers build that text by hand,
 * with each line included or left out by version number, so the readers meet layouts that the
 * present writer does not produce. The tests then go through save and open, loadSettings,
 * readItems, the block load, the file search, reread and the conversion of ARINC examples. An
 * item's added flag runs through many of them: it decides whether a save writes the item to the
 * file, and what a reread keeps.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "tests/database/DataFolder.h"
#include "tests/database/TestSupport.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"
#include "database/BaseObj.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/RNavFile.h"
#include "navigation/rnav/RNavRep.h"

namespace {

// Numbers written and read under the locale given, for the time of a test.
class NumericLocale {
public:
    // The name returned by setlocale is copied into a string at once, because a later setlocale
    // call may overwrite the buffer it points to. The destructor needs the old name after the
    // locale has changed.
    explicit NumericLocale(const char* name) : previous_(std::setlocale(LC_NUMERIC, nullptr))
    {
        // A null name changes nothing and counts as active. A locale that is not installed leaves
        // active false and the current locale as it was, so the test can skip.
        active = !name || std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    // A copy would restore the locale a second time, at the end of its own life, so copying is
    // ruled out.
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;
    bool active = false;

private:
    std::string previous_;
};

// German writes a decimal comma, so a number formatted or parsed through the C library changes its
// text there. "C" comes first, so its pass is finished before a machine without the German locale
// skips.
const char* const kLocales[] = {"C", "de_DE.UTF-8"};

// Puts a new value-initialised element into the list and returns it so the caller can fill it in
// place. Nothing here deletes it.
template <class T>
T* append(DArray<T>& list)
{
    T* item = new T();
    list.addElem(item, MULTIPLE);
    return item;
}

// Taking the array by reference keeps its size N in the type for setField; a plain char pointer
// does not compile here.
template <std::size_t N>
void put(char (&field)[N], const char* text)
{
    setField(field, text);
}

// A database of one item of every kind, legs and boundary points included, with values in
// most fields.
void fillEveryKind(RNavDb& db, char added)
{
    // The add calls set the added flag themselves, so the flag is overwritten with the argument
    // right after each one. Items made through append get it too; legs and boundary points do not.
    GeoRefNavaid* navaid = db.addNavaid("SEA", "K1");
    navaid->added = added;
    put(navaid->name, "SEATTLE VORTAC");
    navaid->frequency = 116.8f;
    navaid->lat = 47.435372;
    navaid->lon = -122.309617;
    navaid->fileRecord = 12;
    GeoRefWaypoint* waypoint = db.addWaypoint("ALDER", "K1");
    waypoint->added = added;
    waypoint->subCode = 'C';
    waypoint->elevation = 120.5f;
    waypoint->link.outside = 1;
    GeoRefHolding* holding = db.addHolding("SEA", "K1");
    holding->added = added;
    holding->fixSection = 'D';
    holding->turnDir = 'R';
    holding->inboundCourse = 160.0f;
    holding->minAlt = 5000.0f;
    GndRefAirport* airport = db.addAirport("KSEA", "K1");
    airport->added = added;
    put(airport->name, "SEATTLE-TACOMA INTL");
    airport->lat = 47.449167;
    airport->lon = -122.308083;
    airport->ifr = 'Y';
    GndRefRunway* runway = append(db.makeGndRef().runways);
    runway->added = added;
    put(runway->ident, "16L");
    put(runway->airportIdent, "KSEA");
    put(runway->airportIcao, "K1");
    runway->length = 11900.0f;
    runway->bearing = 160.4f;
    runway->locClass = '1';

    RNavAirways& airways = db.makeAirways();
    AirRefEnroute* airway = append(airways.enroutes);
    airway->added = added;
    put(airway->ident, "J1");
    // Two legs with different fixes, sections and sequence numbers (10 ALDER, 20 SEA), so a
    // swapped or dropped leg changes the saved bytes.
    for (int i = 0; i < 2; ++i) {
        AirRefRouteLeg* leg = append(airway->legs);
        put(leg->routeIdent, "J1");
        put(leg->fixIdent, i ? "SEA" : "ALDER");
        leg->seqNr = static_cast<std::int16_t>(10 * (i + 1));
        leg->fixSection = i ? 'D' : 'E';
        leg->minAlt = 18000.0f;
    }
    // The three procedure kinds share one record type and differ by list and type number, so one
    // loop fills them. The pointers refer to lists inside airways, which outlives the table.
    const struct {
        DArray<AirRefProcedure>* list;
        std::int16_t type;
        const char* ident;
    } procedures[] = {{&airways.sids, kProcSid, "SUMMA1"}, {&airways.stars, kProcStar, "GLASR2"},
                      {&airways.approaches, kProcApproach, "I16R"}};
    for (const auto& p : procedures) {
        AirRefProcedure* procedure = append(*p.list);
        procedure->added = added;
        procedure->type = p.type;
        put(procedure->ident, p.ident);
        put(procedure->airportIdent, "KSEA");
        put(procedure->airportIcao, "K1");
        for (int i = 0; i < 2; ++i) {
            RNavProcLeg* leg = append(procedure->legs);
            put(leg->procIdent, p.ident);
            put(leg->airportIdent, "KSEA");
            put(leg->airportIcao, "K1");
            // The first leg belongs to the PAE transition and the second has an empty transition,
            // so both forms of the field pass through the file.
            put(leg->transIdent, i ? "" : "PAE");
            put(leg->pathTerm, i ? "TF" : "IF");
            leg->seqNr = static_cast<std::int16_t>(10 * (i + 1));
            leg->timeDist = 'D';
            leg->vertAngle = -3.0f;
        }
    }

    RNavSpaces& spaces = db.makeSpaces();
    RNavRegion* region = append(spaces.regions);
    region->added = added;
    region->flag2 = 'F';
    region->classCode = kRegionFir;
    put(region->ident, "KZSE");
    put(region->name, "SEATTLE CENTER");
    for (int i = 0; i < 3; ++i) {
        RNavSpacePoint* point = append(region->points);
        point->number = static_cast<std::int16_t>(i + 1);
        point->position = WCoord(WC_LLA, 47.0 + i, -122.0, 0.0);
        point->arcDist = 12.5f;
    }
    RNavRestrict* area = append(spaces.restricts);
    area->added = added;
    put(area->designation, "R6703A");
    // The two limits and their two units all differ, so a reader that takes them in the wrong
    // order is noticed.
    area->upperLimit = 5000.0f;
    area->lowerLimit = 1000.0f;
    area->lowerUnit = 'M';
    area->upperUnit = 'A';
    append(area->points)->number = 1;
}

std::string bytesOf(const std::string& path)
{
    return fileBytes(path);
}

// A file of the bytes in the folder.
std::string fileOf(const TempDir& dir, const char* name, const std::string& bytes)
{
    const std::string path = dir.file(name);
    writeBytes(path, bytes);
    return path;
}

// Text of a display record of that settings version.
std::string displayText(int version, int zoom = 10, int textMode = 0, int symbolMode = 0)
{
    // The record has five lines up to version 104, six from 105 with the mode line, and seven from
    // 111 with the text line. The zoom stands second on the fifth line, where the test of the
    // stored order looks for it.
    std::string text = "0\t0\t0\t0\t0\t0\t1.000000\n***\nndb\nndb.tga\n1\t" + std::to_string(zoom)
                       + "\t1.000000\t0.200000\t20.000000\t1.000000\t0\t0\n";
    if (version > 104)
        text += std::to_string(textMode) + "\t" + std::to_string(symbolMode) + "\n";
    if (version > 110)
        text += "0\t4\t0\t1.000000\t0.080000\n";
    return text;
}

// Text of a settings block of that version, display i with the text zoom threshold 100 + i.
std::string settingsText(int version, int textMode = 0, int symbolMode = 0)
{
    // Numbers above 999999 stand for layout 101: 1000000 gives 33 switch bytes and five displays.
    // No line break follows the switches, so the first display starts directly after the last
    // byte.
    const int read = version > 999999 ? 101 : version;
    std::string text = std::to_string(version) + "\n" + std::string(read >= 103 ? 34 : 33, '\1');
    // The stored order is not the index order. Version 111 gives 0 to 5, 6, 8, 7, 9, 10; version
    // 107 lacks 6; version 104 ends with 5, 8, 7; version 101 stops at 4. Since each zoom is 100
    // plus the index, a loaded zoom tells which record a display came from.
    std::vector<int> order = {0, 1, 2, 3, 4};
    if (read > 101) {
        order.push_back(5);
        if (read >= 108)
            order.push_back(6);
        order.push_back(8);
    }
    if (read > 102)
        order.push_back(7);
    if (read > 105) {
        order.push_back(9);
        order.push_back(10);
    }
    for (int index : order)
        text += displayText(read, 100 + index, textMode, symbolMode);
    return text;
}

// The mark of a record as that items version writes it.
std::string markText(int version, const char* character)
{
    return version >= 110 ? std::string("0\n") : std::string(character) + "\n";
}

// Only the mark depends on the version; it is the first line of the record. The ident is not
// shortened, so tests can pass one that is too long for its field.
std::string navaidText(int version, const char* ident, const char* mark = "E")
{
    return markText(version, mark) + "***\n***\n***\n" + ident + "\nK1\n0\t116.800000\n***\n"
           + "47.435372\t-122.309617\t0.000000\n***\n***\n***\n***\n0\t0\n";
}

// The record carries its own route name, which may differ from the airway heading above it; the
// test of legs making their airways relies on that.
std::string routeLegText(int version, const char* route, int sequence)
{
    std::string seq = std::to_string(sequence) + "\n";
    return markText(version, "E") + "***\n" + route + "\n" + seq + "SEA\nK1\nD\n\1\n0\n***\n\1\n\1\n\1\n\1\n***\n\1\n"
           + "***\n***\n***\n0\t0\t0\t0\t0\n0\t0\t0\t0\n0\t0\n";
}

// The mark is written as 0 whatever the version, so this text suits tests that do not look at a
// procedure leg's mark.
std::string procLegText(const char* ident)
{
    return std::string("0\n***\n") + ident + "\nKSEA\nK1\n\1\n\1\n***\n10\nSEA\nK1\nD\n\1\n0\n***\n\1\n0\n"
           + "TF\n\1\n***\n***\n0\t0\t0\t0\n\1\n0\n\1\n\1\n0\t0\t0\t0\t0\n***\n***\n\1\n\1\n\1\n0\t0\n";
}

std::string regionText(int version, double arc)
{
    std::string text = markText(version, "E") + "***\n\1\n\1\n***\nKZSE\n***\n\1\n0\t0\n***\n***\n\1\n\1\n\1\n***\n"
                       + "0\t0\t0\t0\n0\t0\t0\t0\t0\n***\nSEATTLE\n0\t0\n";
    // The class line exists from version 108 on. An older text must leave it out, or the reader
    // would take 211 for the next value.
    if (version >= 108)
        text += "211\n";
    char point[200];
    // One boundary point, with the arc distance open to the caller. The largest value used,
    // 123456789.0, gives a text of under 130 characters, well inside the buffer.
    std::snprintf(point, sizeof point,
                  "1\n0\n1\n1.000000\t2.000000\t0.000000\n2\t24\t78\n0.000000\n0.000000\t0.000000\t0.000000\n0\t24\t78\n"
                  "0.000000\n%f\t0\t0\t0\n",
                  arc);
    return text + point;
}

} // namespace

// Compares the file with a second save of what was read from it, so a value lost or changed by the
// reader shows up as different bytes. The separate checks on counts and fields tell which part
// went wrong.
TEST(RNavFile, ASavedDatabaseReadsBackToTheSameBytes)
{
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        NumericLocale numbers(locale);
        if (!numbers.active)
            GTEST_SKIP() << locale << " is not installed";
        TempDir dir;
        RNavDb db;
        fillEveryKind(db, 1);
        // Saving with 1 merges: the added items are written and their flags cleared. The second
        // save can therefore pass 0 and still write the same items.
        ASSERT_EQ(db.save(dir.file("first").c_str(), 1), 1);
        EXPECT_EQ(db.countAdded(), 0);

        RNavDb read;
        ASSERT_EQ(read.open(dir.file("first.rnav").c_str()), 1);
        EXPECT_EQ(read.countEnroutes(), 1);
        EXPECT_EQ(read.airways()->enroutes[0]->legs.nbElem(), 2);
        EXPECT_EQ(read.countSids() + read.countStars() + read.countApproaches(), 3);
        EXPECT_EQ(read.spaces()->regions[0]->points.nbElem(), 3);
        EXPECT_EQ(read.spaces()->restricts[0]->upperLimit, 5000.0f);
        EXPECT_EQ(read.spaces()->restricts[0]->lowerLimit, 1000.0f);
        EXPECT_STREQ(read.geoRef()->navaids[0]->name, "SEATTLE VORTAC");
        EXPECT_EQ(read.geoRef()->holdings[0]->turnDir, 'R');
        ASSERT_EQ(read.save(dir.file("second.rnav").c_str(), 0), 1);
        EXPECT_EQ(bytesOf(dir.file("first.rnav")), bytesOf(dir.file("second.rnav")));
    }
}

TEST(RNavFile, TheFileStartsWithItsVersionsSwitchesAndDisplaysInStoredOrder)
{
    TempDir dir;
    RNavDb db;
    for (int i = 0; i < kRNavDisplays; ++i)
        db.settings.displays[i].textZoom = static_cast<std::int16_t>(100 + i);
    // Index 33 is the switch that blocks with 33 bytes do not have, so this shows that the full
    // set is written.
    db.settings.switches[33] = 7;
    // The extension is appended when the name lacks it and not doubled when it is there; the three
    // exists checks below cover both.
    ASSERT_EQ(db.save(dir.file("x").c_str(), 0), 1);
    ASSERT_EQ(db.save(dir.file("y.rnav").c_str(), 0), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.file("x.rnav")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("y.rnav")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("y.rnav.rnav")));

    const std::string bytes = bytesOf(dir.file("x.rnav"));
    // Two version lines of four bytes each: the first belongs to the file and its items, the
    // second to the settings block. The switches therefore start at byte 8.
    ASSERT_EQ(bytes.compare(0, 8, "111\n111\n"), 0);
    EXPECT_EQ(bytes.substr(8, kRNavSwitches), std::string(db.settings.switches, kRNavSwitches));
    std::vector<int> zooms;
    FILE* file = std::fopen(dir.file("x.rnav").c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 8 + kRNavSwitches, SEEK_SET);
    char line[300];
    for (int i = 0; i < kRNavDisplays; ++i) {
        // Seven lines make one display record at version 111. The fifth, index 4, begins with two
        // whole numbers, and the second of them is the zoom.
        for (int l = 0; l < 7; ++l) {
            ASSERT_TRUE(std::fgets(line, sizeof line, file));
            int use = 0;
            int zoom = 0;
            if (l == 4 && std::sscanf(line, "%d\t%d", &use, &zoom) == 2)
                zooms.push_back(zoom);
        }
    }
    std::string rest;
    while (std::fgets(line, sizeof line, file))
        rest += line;
    std::fclose(file);
    EXPECT_EQ(zooms, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 108, 107, 109, 110}));
    // In an empty database the four groups (navaids with waypoints and holdings, airports with
    // runways, airways, airspace) are each written as an absent 0, followed by the final 1.
    EXPECT_EQ(rest, "0\n0\n0\n0\n1\n");
}

// A save with 0 leaves added items out of the file, but the block written beside it carries them
// with their flags. A later merge moves them into the file.
TEST(RNavFile, AddedItemsGoToTheBlockAndOnlyMergedOnesToTheFile)
{
    TempDir dir;
    RNavRep db;
    fillEveryKind(db, 1);
    // Taken before the merge below, which resets the flags and would make this 0.
    const int added = db.countAdded();
    ASSERT_EQ(db.save(dir.file("added").c_str(), 0), 1);
    const std::string bytes = bytesOf(dir.file("added.rnav"));
    // The groups exist but their lists are written as empty: 1 and three zeros for navaids,
    // waypoints and holdings, 1 and two for airports and runways, 1 and four for the airway lists,
    // 1 and two for airspace, then the final 1.
    EXPECT_TRUE(bytes.ends_with("1\n0\n0\n0\n1\n0\n0\n1\n0\n0\n0\n0\n1\n0\n0\n1\n")) << bytes.substr(bytes.size() - 40);

    File block(std::tmpfile(), std::fclose);
    db.save(block.get());
    std::rewind(block.get());
    RNavRep read;
    ASSERT_EQ(read.load(block.get(), kFormatVersion), 1);
    EXPECT_EQ(read.countAdded(), added);
    EXPECT_EQ(read.countEnroutes(), 1);
    EXPECT_EQ(read.countFlagged(RNAV_ENROUTE, 1), 1);
    EXPECT_EQ(read.countFlagged(RNAV_APPROACH, 1), 1);
    EXPECT_EQ(read.countFlagged(RNAV_REGION, 1, kRegionFir), 1);

    ASSERT_EQ(db.save(dir.file("merged").c_str(), 1), 1);
    EXPECT_EQ(db.countAdded(), 0);
    RNavDb merged;
    ASSERT_EQ(merged.open(dir.file("merged.rnav").c_str()), 1);
    EXPECT_EQ(merged.countNavaids() + merged.countRunways() + merged.countRegions(), 3);
}

// Each case loads a hand-made block and checks which fields came from it. Zooms of 100 and above
// were stored; a zoom of 10 is the default of a display that the version does not hold.
TEST(RNavFile, SettingsVersionsGateTheirFields)
{
    struct Case {
        int version;
        int textMode;
        std::function<void(const RNavSettings&)> check;
    };
    // The stored text mode is 3 in each case. Version 107 turns it into text mode 2 with symbol
    // mode 1, version 110 keeps it as 3, and version 104 has no mode line, so it stays 0.
    const Case cases[] = {
        {107, 3,
         [](const RNavSettings& s) {
             EXPECT_EQ(s.displays[DSP_STARS].textZoom, 105); // a copy of display 5
             EXPECT_EQ(s.displays[DSP_NAVAIDS].textMode, 2);
             EXPECT_EQ(s.displays[DSP_NAVAIDS].symbolMode, 1);
             EXPECT_EQ(s.displays[DSP_REGIONS].textZoom, 109);
         }},
        {104, 3,
         [](const RNavSettings& s) {
             EXPECT_EQ(s.displays[DSP_NAVAIDS].textMode, 0);
             EXPECT_EQ(s.displays[DSP_APPROACHES].textZoom, 107);
             EXPECT_EQ(s.displays[DSP_REGIONS].textZoom, 10); // not stored before 106
         }},
        {110, 3,
         [](const RNavSettings& s) {
             EXPECT_EQ(s.displays[DSP_NAVAIDS].textMode, 3);
             EXPECT_EQ(s.displays[DSP_STARS].textZoom, 106);
             EXPECT_EQ(s.displays[DSP_NAVAIDS].font, 4); // the text line came with 111
         }},
        {1000000, 3,
         [](const RNavSettings& s) {
             EXPECT_EQ(s.switches[32], 1);
             EXPECT_EQ(s.switches[33], 0); // 33 switch bytes
             EXPECT_EQ(s.displays[DSP_ENROUTES].textZoom, 104);
             EXPECT_EQ(s.displays[DSP_SIDS].textZoom, 10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        RNavDb db;
        // Cleared first, so that switch 33 still being 0 after a 33-byte block shows that no byte
        // was read into it.
        std::memset(db.settings.switches, 0, sizeof db.settings.switches);
        File file = fileWith(settingsText(c.version, c.textMode, 0) + "0\n");
        int version = 0;
        ASSERT_EQ(db.loadSettings(file.get(), &version), 1);
        // The caller gets the layout that was used, so 1000000 comes back as 101.
        EXPECT_EQ(version, c.version > 999999 ? 101 : c.version);
        c.check(db.settings);
        int rest = -1;
        // The extra 0 behind the block is there for this call: a loader that read too far would
        // have used it up and no number would be left.
        EXPECT_EQ(loadNumbers(file.get(), rest), 1); // the block was read to its end
    }
}

// Feeds the item sections alone to readItems, with the version as an argument. Sections come in a
// fixed order, each led by a 0 or 1 for presence, and each list by its count.
TEST(RNavFile, ItemVersionsGateTheirFields)
{
    struct Case {
        const char* name;
        int version;
        std::string sections;
        std::function<void(const RNavDb&)> check;
    };
    // Version 105 has a type line, 113 here, between the airport and the leg count, which version
    // 102 lacks. Under 104 the 1 after three zeros is not taken for an airspace section, as it is
    // under 105. An old mark E reads as 0, while another character keeps its code, so X gives 88.
    const Case cases[] = {
        {"102 reads no approach or STAR list", 102,
         "0\n0\n1\n0\n1\n" + std::string("***\nKSEA\nK1\n1\n") + procLegText("SUMMA1") + "0\n1\n",
         [](const RNavDb& db) {
             EXPECT_EQ(db.countSids(), 1);
             EXPECT_EQ(db.countApproaches() + db.countStars(), 0);
         }},
        {"105 reads the approaches after the SIDs", 105,
         "0\n0\n1\n0\n0\n1\n" + std::string("***\nKSEA\nK1\n113\n1\n") + procLegText("I16R") + "1\n1\n"
             + regionText(105, 1.0) + "0\n1\n",
         [](const RNavDb& db) {
             EXPECT_EQ(db.countApproaches(), 1);
             EXPECT_EQ(db.countRegions(), 1);
             EXPECT_EQ(db.spaces()->regions[0]->classCode, 0); // no class before 108
         }},
        {"104 skips the airspace section", 104, "0\n0\n0\n1\n1\n",
         [](const RNavDb& db) { EXPECT_EQ(db.spaces(), nullptr); }},
        {"109 reads character marks", 109,
         "1\n2\n" + navaidText(109, "SEA", "E") + navaidText(109, "PAE", "X") + "0\n0\n0\n0\n0\n1\n",
         [](const RNavDb& db) {
             EXPECT_EQ(db.geoRef()->navaids[0]->link.outside, 0);
             EXPECT_EQ(db.geoRef()->navaids[1]->link.outside, 88);
         }},
        {"106 reads sequence numbers as texts", 106,
         "0\n0\n1\n1\nJ1\n1\n" + routeLegText(106, "J1", 30) + "0\n0\n0\n1\n",
         [](const RNavDb& db) { EXPECT_EQ(db.airways()->enroutes[0]->legs[0]->seqNr, 30); }},
        {"an arc distance above 99999999 reads 0", 111, "0\n0\n0\n1\n1\n" + regionText(111, 123456789.0) + "0\n1\n",
         [](const RNavDb& db) {
             EXPECT_EQ(db.spaces()->regions[0]->points[0]->arcDist, 0.0f);
             EXPECT_EQ(db.spaces()->regions[0]->classCode, 211);
         }},
        {"runways from 101", 100, "0\n1\n0\n0\n0\n1\n",
         [](const RNavDb& db) { EXPECT_EQ(db.countRunways(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiLogCapture log;
        RNavDb db;
        File file = fileWith(c.sections);
        ASSERT_EQ(db.readItems(file.get(), c.version, 0), 1) << log.text();
        c.check(db);
    }
}

// Airways are built from the route names in the legs, not from the headings. Headings J1 and J2
// hold legs of j2 and J2, which match without regard to case, so one airway with two legs results,
// spelled as in the first leg. The procedure of type 114 leaves nothing behind, though it has a
// leg.
TEST(RNavFile, LegsMakeTheirAirwaysAndProcedures)
{
    const std::string text = "0\n0\n1\n2\nJ1\n1\n" + routeLegText(111, "j2", 10) + "J2\n1\n" + routeLegText(111, "J2", 20)
                             + "1\n" + "***\nKSEA\nK1\n114\n1\n" + procLegText("BAD1") + "0\n0\n0\n1\n";
    RNavDb db;
    File file = fileWith(text);
    ASSERT_EQ(db.readItems(file.get(), 111, 0), 1);
    ASSERT_EQ(db.countEnroutes(), 1);
    const AirRefEnroute* airway = db.airways()->enroutes[0];
    EXPECT_STREQ(airway->ident, "j2");
    EXPECT_EQ(airway->added, 0);
    EXPECT_EQ(airway->legs.nbElem(), 2);
    EXPECT_EQ(db.countProcedures(), 0);
}

// The block holds name, path, settings and the hidden flag, then what its version adds: three
// numbers at 247, the items at 300, a fourth number for the item counter at 301, and a separate
// items version at 328.
TEST(RNavFile, TheBlockReadsTheFieldsOfItsDatabaseVersion)
{
    TempDir dir;
    RNavDb file;
    // The file named in the block is saved empty, so the navaids counted later can only come from
    // the block.
    ASSERT_EQ(file.save(dir.file("my nav").c_str(), 0), 1);
    const std::string path = dir.file("my nav.rnav");
    struct Case {
        int version;
        std::string numbers;
        std::string items;
        int counter;
        int navaids;
    };
    const std::string items = "111\n1\n1\n" + navaidText(111, "SEA") + "0\n0\n0\n0\n0\n1\n";
    const std::string oldItems = "1\n1\n" + navaidText(109, "SEA") + "0\n0\n0\n0\n0\n1\n";
    const Case cases[] = {
        {245, "", "", 0, 0},
        {247, "5\t6\t7\n", "", 0, 0},
        {300, "5\t6\t7\n", "1\n1\n" + navaidText(111, "SEA") + "0\n0\n0\n0\n0\n1\n", 0, 1},
        {301, "5\t6\t7\t8\n", "1\n1\n" + navaidText(111, "SEA") + "0\n0\n0\n0\n0\n1\n", 8, 1},
        {327, "5\t6\t7\t8\n", "1\n1\n" + navaidText(111, "SEA") + "0\n0\n0\n0\n0\n1\n", 8, 1},
        {328, "5\t6\t7\t8\n", items, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        GuiLogCapture log;
        // Spaces in the path are stored as @ and must be turned back to find the file. The stored
        // name my@name does not survive: the name comes from the file, with its space as an
        // underscore.
        RNavRep db;
        File block = fileWith("my@name\n" + std::string(path).replace(path.find(' '), 1, "@") + "\n" + settingsText(111)
                              + "1\n" + c.numbers + c.items);
        ASSERT_EQ(db.load(block.get(), c.version), 1) << log.text();
        EXPECT_STREQ(db.name, "my_nav");
        EXPECT_EQ(db.hidden, 1);
        // At version 245 the block has no numbers, so the parameter keeps its default of 20.
        EXPECT_EQ(db.params[0], c.numbers.empty() ? 20 : 5);
        EXPECT_EQ(db.itemCounter, c.counter);
        EXPECT_EQ(db.countNavaids(), c.navaids);
        EXPECT_EQ(db.countFlagged(RNAV_NAVAID, 1), c.navaids);
        EXPECT_EQ(db.settings.displays[DSP_RESTRICTS].textZoom, 110);
        int none = 0;
        EXPECT_EQ(loadNumbers(block.get(), none), 0); // read to its end
    }
    // Before 328 the items have the settings version: 109 reads character marks.
    RNavRep db;
    File block = fileWith("n\n***\n" + settingsText(109) + "0\n5\t6\t7\t8\n" + oldItems);
    ASSERT_EQ(db.load(block.get(), 327), 1);
    EXPECT_EQ(db.countNavaids(), 1);
}

// The folders in the given paths do not hold the files, so the search works from the file name: k
// lies in the RNav folder of the data directory, d in the folder of the current database, and e in
// neither.
TEST(RNavFile, TheFileIsFoundInTheDataAndDatabaseFolders)
{
    DataFolder data({});
    TempDir databases;
    Preferences& preferences = programPreferences();
    // The preferences are shared by the whole program and overwritten below, so their texts are
    // copied here and put back at the end.
    const std::string savedPath = preferences.databasePath;
    const std::string savedName = preferences.databaseName;
    put(preferences.databasePath, databases.path().c_str());
    put(preferences.databaseName, "Demo");
    std::filesystem::create_directories(databases.file("Demo"));
    std::filesystem::create_directories(std::string(getDataDir()) + "/RNav");
    RNavDb source;
    source.addNavaid("SEA", "K1");
    // An added navaid would be left out by a save with 0, and the files would then be empty.
    source.clearAddedFlags();
    ASSERT_EQ(source.save((std::string(getDataDir()) + "/RNav/k.rnav").c_str(), 0), 1);
    ASSERT_EQ(source.save(databases.file("Demo/d.rnav").c_str(), 0), 1);

    const struct {
        const char* path;
        int read;
        const char* name;
    } cases[] = {
        {"/nowhere/k.rnav", 1, "k"},
        {"..\\RNav\\k.rnav", 1, "k"},
        {"/nowhere/d.rnav", 1, "d"},
        {"/nowhere/e.rnav", 0, "ErrorRNav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        GuiLogCapture log;
        RNavRep db;
        db.setPath(c.path);
        EXPECT_EQ(db.openFile(), c.read);
        EXPECT_STREQ(db.name, c.name);
        // Each file holds one navaid, so the expected return value is also the expected count.
        EXPECT_EQ(db.countNavaids(), c.read);
        EXPECT_EQ(db.filePath() != nullptr, c.read == 1);
        if (db.filePath()) {
            EXPECT_EQ(std::strchr(db.filePath(), '\\'), nullptr);
        }
        Navigation section;
        EXPECT_EQ(section.loadRNav(c.path), c.read);
        EXPECT_EQ(section.rnav.countNavaids(), c.read);
        section.clearRNav();
        EXPECT_EQ(section.rnav.geoRef(), nullptr);
    }
    put(preferences.databasePath, savedPath.c_str());
    put(preferences.databaseName, savedName.c_str());
}

// Each broken text must fail as a whole: the item held before is gone, the name is ErrorRNav, no
// path is kept, and the log gives both the path and the cause.
TEST(RNavFile, ABrokenFileLeavesTheDatabaseEmpty)
{
    const std::string head = "111\n" + settingsText(111);
    const std::string navaid = navaidText(111, "SEA");
    const struct {
        const char* name;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"empty", "", "cannot read the navigation database version"},
        {"cut inside a record", head + "1\n1\n" + navaid.substr(0, 30), "cannot read"},
        {"huge count", head + "1\n2147483647\n" + navaid, "navaids"},
        {"negative count", head + "1\n-3\n" + navaid, "negative"},
        {"a word for a count", head + "1\nmany\n" + navaid, "expected the number of navaids"},
        {"a 300-character token", head + "1\n1\n" + navaidText(111, std::string(300, 'A').c_str()) + "0\n0\n0\n0\n0\n1\n",
         "longer than any field"},
        {"a newer file", "112\n" + settingsText(111) + "0\n0\n0\n0\n1\n", "version 112 is newer"},
        {"a newer settings block", "111\n" + settingsText(112) + "0\n0\n0\n0\n1\n", "version 112 is newer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = fileOf(dir, "bad.rnav", c.bytes);
        GuiLogCapture log;
        RNavRep db;
        // An item from before the load, so the null geoRef below proves that old content is
        // dropped too, not just the partly read one.
        db.addNavaid("OLD", "K1");
        db.setPath(path.c_str());
        EXPECT_EQ(db.openFile(), 0);
        EXPECT_STREQ(db.name, "ErrorRNav");
        EXPECT_EQ(db.filePath(), nullptr);
        EXPECT_EQ(db.geoRef(), nullptr);
        EXPECT_NE(log.text().find(path), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
}

// With write permission removed the save must return 0 and leave the bytes alone. The added flags
// must stay as well, or the navaid would no longer count as added although no file holds it.
TEST(RNavFile, AFailedSaveKeepsTheOldFile)
{
    TempDir dir;
    RNavDb db;
    ASSERT_EQ(db.save(dir.file("kept").c_str(), 0), 1);
    const std::string before = bytesOf(dir.file("kept.rnav"));
    std::filesystem::permissions(dir.file("kept.rnav"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    db.addNavaid("SEA", "K1");
    GuiLogCapture log;
    EXPECT_EQ(db.save(dir.file("kept").c_str(), 1), 0);
    EXPECT_EQ(bytesOf(dir.file("kept.rnav")), before);
    EXPECT_EQ(db.countAdded(), 1) << "a merge not written keeps the added flags";
    EXPECT_EQ(db.save(dir.file("gone/x").c_str(), 0), 0);
    EXPECT_NE(log.text().find("cannot save"), std::string::npos);
}

// A reread replaces the unflagged items with those of the file and carries the added ones over.
// The flag 0 in fillEveryKind matters: it gets the items into the base file and keeps them from
// being counted as added afterwards.
TEST(RNavFile, ARereadTakesTheFileAndKeepsTheAddedItems)
{
    TempDir dir;
    RNavRep db;
    fillEveryKind(db, 0);
    ASSERT_EQ(db.save(dir.file("base").c_str(), 0), 1);
    db.addWaypoint("NEWWP", "K1");
    db.addAirport("KNEW", "K1");
    db.geoRef()->navaids[0]->frequency = 0.0f;  // an edit the file does not hold
    db.reread(dir.file("base.rnav").c_str());
    EXPECT_STREQ(db.filePath(), dir.file("base.rnav").c_str());
    EXPECT_STREQ(db.name, "base");
    EXPECT_EQ(db.countAdded(), 2);
    EXPECT_EQ(db.countFlagged(RNAV_WAYPOINT, 1), 1);
    EXPECT_EQ(db.countFlagged(RNAV_AIRPORT, 1), 1);
    EXPECT_EQ(db.countNavaids(), 1);
    EXPECT_NE(db.geoRef()->navaids[0]->frequency, 0.0f) << "the file's items replace the ones held";
    EXPECT_NE(db.findWaypoint("NEWWP", "K1"), nullptr) << "processed: the lists are searchable";

    RNavRep plain;
    plain.reread(dir.file("base.rnav").c_str());
    EXPECT_EQ(plain.countAdded(), 0);
    EXPECT_EQ(plain.countRunways(), 1);
}

// Opens ARINC source data through the same open call as a .rnav file and compares some known
// records with the result.
TEST(RNavFile, TheArincExamplesConvertIntoAFileThatOpens)
{
    GuiLogCapture log;
    RNavDb db;
    ASSERT_EQ(db.open(testPath("ARINC_RNAV").c_str()), 1) << log.text();
    ASSERT_NE(db.geoRef(), nullptr);
    ASSERT_NE(db.gndRef(), nullptr);
    ASSERT_NE(db.airways(), nullptr);
    ASSERT_NE(db.spaces(), nullptr);
    const struct {
        const char* kind;
        int count;
    } present[] = {{"navaids", db.countNavaids()},       {"waypoints", db.countWaypoints()},
                   {"holdings", db.countHoldings()},     {"airports", db.countAirports()},
                   {"runways", db.countRunways()},       {"airways", db.countEnroutes()},
                   {"SIDs", db.countSids()},             {"STARs", db.countStars()},
                   {"approaches", db.countApproaches()}, {"regions", db.countRegions()},
                   {"restrictive areas", db.countRestricts()}};
    for (const auto& p : present)
        EXPECT_GT(p.count, 0) << p.kind;

    const GndRefAirport* ksea = db.findAirport("KSEA", "K1");
    ASSERT_NE(ksea, nullptr);
    // The expected degrees are rounded to six decimals: 47 degrees, 26 minutes and 57 seconds make
    // 47.449167. The tolerance covers that rounding.
    EXPECT_NEAR(ksea->lat, 47.449167, 1e-6);
    EXPECT_NEAR(ksea->lon, -122.308083, 1e-6);
    EXPECT_EQ(ksea->fileRecord, 4569);
    EXPECT_EQ(ksea->fileCycle, 8808);

    const GndRefRunway* runway = nullptr;
    // The runway ident alone is not unique, since other airports can have a 16L, so the airport is
    // compared as well.
    for (const GndRefRunway* r : db.gndRef()->runways)
        if (std::strcmp(r->ident, "16L") == 0 && std::strcmp(r->airportIdent, "KSEA") == 0)
            runway = r;
    ASSERT_NE(runway, nullptr);
    EXPECT_EQ(runway->length, 11900.0f);
    EXPECT_FLOAT_EQ(runway->bearing, 160.4f);

    const AirRefProcedure* approach = nullptr;
    for (const AirRefProcedure* p : db.airways()->approaches)
        if (std::strcmp(p->ident, "I16R") == 0)
            approach = p;
    ASSERT_NE(approach, nullptr);
    ASSERT_EQ(approach->legs.nbElem(), 7);
    int pae = 0;
    int none = 0;
    // Transition and common legs share one list and are told apart by the transition name. The two
    // counts, 2 for PAE and 5 without a name, add up to the 7 legs, so no other transition is
    // present.
    for (const RNavProcLeg* leg : approach->legs) {
        pae += std::strcmp(leg->transIdent, "PAE") == 0;
        none += leg->transIdent[0] == '\0';
    }
    EXPECT_EQ(pae, 2);
    EXPECT_EQ(none, 5);
}

// A text somewhat too long is not an error: ten characters are cut to the five the ident holds,
// and the file still opens. The 300-character token among the broken files, by contrast, makes the
// load fail.
TEST(RNavFile, ATextLongerThanItsFieldIsCutAndLogged)
{
    TempDir dir;
    const std::string path = fileOf(dir, "long.rnav",
                                    "111\n" + settingsText(111) + "1\n1\n" + navaidText(111, "ABCDEFGHIJ")
                                        + "0\n0\n0\n0\n0\n1\n");
    GuiLogCapture log;
    RNavDb db;
    ASSERT_EQ(db.open(path.c_str()), 1) << log.text();
    EXPECT_STREQ(db.geoRef()->navaids[0]->ident, "ABCDE");
    EXPECT_NE(log.text().find(path), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("the text <ABCDEFGHIJ> was cut to 5 characters"), std::string::npos) << log.text();
}
