/*
 * Checks patterns, the formations and search paths they hold, and the list that saves, loads,
 * names and draws them. Most tests use a fixture that points the global preferences at a temporary
 * database folder and restores them afterwards. Record tests save a list either inline or as a
 * catalog with one .ptn file for each pattern, then load it into a second list and compare bytes,
 * or alter the bytes first to see them refused. Drawing tests read the calls from a
 * CanvasRecorder, and click tests derive their pixels from the formation's own mapping, which
 * depends on the global pane size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Files.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"
#include "database/TypeIds.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/PatternList.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/SearchPathRep.h"
#include "workspace/WorkspaceState.h"
#include "../../database/DatabaseFixture.h"
#include "../../database/TestSupport.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Gives the first call that drew exactly this text, or null. The pointer leads into the canvas's
// own calls, so it is to be used before the canvas is cleared.
const CanvasRecorder::Call* textCall(const CanvasRecorder& canvas, const std::string& text)
{
    for (const auto& call : canvas.calls())
        if (call.text == text)
            return &call;
    return nullptr;
}

FormSlot slotAt(float x, float y, float z = 0.0f)
{
    FormSlot slot;
    slot.x = x;
    slot.y = y;
    slot.z = z;
    return slot;
}

} // namespace

// Keeps the globals that its tests change, so that one test cannot leak its folder or pane size
// into the next.
class PatternTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        Preferences& preferences = programPreferences();
        // The old values are copied into strings first, because the buffers are overwritten just
        // below.
        savedPath_ = preferences.databasePath;
        savedName_ = preferences.databaseName;
        std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", databases.path().c_str());
        std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "db");
        // The database folder is the path joined with the name; files of search paths are looked
        // for in it.
        std::filesystem::create_directories(databases.file("db"));
        savedWidth_ = diagPaneWidth;
        savedHeight_ = diagPaneHeight;
    }
    void TearDown() override
    {
        Preferences& preferences = programPreferences();
        std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", savedPath_.c_str());
        std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "%s", savedName_.c_str());
        diagPaneWidth = savedWidth_;
        diagPaneHeight = savedHeight_;
        // The base goes last, mirroring SetUp, where it goes first.
        DatabaseTest::TearDown();
    }

    // A pattern with a formation of three slots and a search path whose file exists.
    PatternRep* filledPattern(const char* name)
    {
        PatternRep* pattern = list.newPattern(name);
        auto* formation = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 40, 60, "Wedge"));
        for (FormSlot slot : {slotAt(0, 0), slotAt(10, -10, 2), slotAt(-10, -10)})
            formation->appendSlot(slot);
        auto* path = static_cast<SearchPathRep*>(pattern->newItem(SearchPathRep::kType, 200, 80, "Sweep"));
        // setFile adds the extension: "sweep" is stored as "sweep.spn", the name under which the
        // file is written next.
        path->setFile("sweep");
        writeBytes(databases.file("db/sweep.spn"), "path bytes\n");
        return pattern;
    }

    // Without a folder the text holds the patterns whole. With one it is just the count and the
    // names, and the call also writes a .ptn file for each pattern into that folder.
    std::string listRecord(const char* folder = nullptr)
    {
        return written([&](FILE* f) { list.save(f, folder); });
    }

    TempDir databases;
    // An alias of the list inside the fixture's database, not a list of its own.
    PatternList& list = db.patterns;
    MessageRecorder messages;

private:
    std::string savedPath_;
    std::string savedName_;
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

TEST_F(PatternTest, RecordsReadBackToTheSameBytesInlineAndInOwnFiles)
{
    filledPattern("Recon");
    const std::string inline_ = listRecord();
    {
        PatternList read;
        FileOf file(inline_);
        ASSERT_EQ(read.load(file, 490, nullptr), 1);
        read.relink();
        EXPECT_EQ(written([&](FILE* f) { read.save(f, nullptr); }), inline_);
    }
    TempDir folder;
    const std::string catalog = listRecord(folder.path().c_str());
    EXPECT_EQ(catalog, "1\nRecon\n");
    const std::string own = fileBytes(folder.file("Recon.ptn"));
    // An own file starts with a line of its own that carries the version, ahead of the pattern's
    // record.
    EXPECT_EQ(own.substr(0, 7), "98\t490\n");
    PatternList read;
    FileOf file(catalog);
    ASSERT_EQ(read.load(file, 490, folder.path().c_str()), 1);
    read.relink();
    // This save writes Recon.ptn a second time, so comparing it with the bytes taken earlier
    // checks the own file's round trip as well as the catalog's.
    EXPECT_EQ(written([&](FILE* f) { read.save(f, folder.path().c_str()); }), catalog);
    EXPECT_EQ(fileBytes(folder.file("Recon.ptn")), own);
    auto* pattern = static_cast<PatternRep*>(read.find("Recon", nullptr));
    ASSERT_NE(pattern, nullptr);
    auto* formation = static_cast<FormPattern*>(pattern->find(FormPattern::kType, "Wedge"));
    ASSERT_NE(formation, nullptr);
    EXPECT_EQ(formation->formSlots.size(), 3u);
    // Loaded items must point at the pattern that was read, not at the one they were saved from.
    EXPECT_EQ(formation->ownerPattern, pattern);
    EXPECT_STREQ(static_cast<SearchPathRep*>(pattern->find(SearchPathRep::kType, "Sweep"))->file, "sweep.spn");
}

TEST_F(PatternTest, AnOwnFileWhoseRecordNamesThePatternAsNoRenameWouldIsRefused)
{
    filledPattern("Recon");
    TempDir folder;
    const std::string catalog = listRecord(folder.path().c_str());
    const std::string path = folder.file("Recon.ptn");
    const std::string own = fileBytes(path);
    const size_t name = own.find("\nRecon\n");
    ASSERT_NE(name, std::string::npos);
    // A record naming "NULL" is refused as every record is.
    for (const char* hostile : {"../x", "a/b", "a\\b", "x-y"}) {
        SCOPED_TRACE(hostile);
        // The match starts at the line break before the name. The name therefore begins at +1, and
        // +6 is the break after its five letters, which stays.
        const std::string bytes = own.substr(0, name + 1) + hostile + own.substr(name + 6);
        writeBytes(path, bytes);
        GuiLogCapture log;
        PatternList read;
        FileOf file(catalog);
        EXPECT_EQ(read.load(file, 490, folder.path().c_str()), 0);
        EXPECT_NE(log.text().find(path + ":2: the name <" + hostile + "> is not one a rename gives"), std::string::npos)
            << log.text();
        // Refusing a file must also leave it as it was found.
        EXPECT_EQ(fileBytes(path), bytes);
    }
}

// A pattern whose own file is missing keeps the name of its file, which a save writes back: a
// file name whose stored name is the none word, or none, would be written as one no open reads.
TEST_F(PatternTest, AMissingOwnFileNamedTheNoneWordAsStoredIsRefused)
{
    TempDir folder;
    // The check applies to the name as stored. "NULL\xac" and "NU<LL#" lose characters and end up
    // as the none word, ">>#" loses all of them, while "NULL?" becomes "NULL_" and passes. No .ptn
    // file exists here, so the catalog's token is the sole source of the name.
    const struct {
        const char* token;
        const char* name;  // null when refused
    } cases[] = {
        {"Recon", "Recon"}, {"NULL", nullptr}, {"NULL\xac", nullptr}, {"NU<LL#", nullptr}, {">>#", nullptr}, {"NULL?", "NULL_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        GuiLogCapture log;
        PatternList read;
        FileOf file(std::string("1\n") + c.token + "\n");
        ASSERT_EQ(read.load(file, 490, folder.path().c_str()), c.name ? 1 : 0);
        if (c.name) {
            EXPECT_NE(read.find(c.name, nullptr), nullptr);
        } else {
            // ">>#" is stored as no name at all.
            const char* refusal = c.token[0] == '>' ? "expected a name of characters a name keeps"
                                                    : "expected a name other than \"NULL\"";
            EXPECT_NE(log.text().find(refusal), std::string::npos) << log.text();
        }
    }
}

TEST_F(PatternTest, FormationLineAndSearchPathsFollowTheVersion)
{
    FormPattern formation(10, 20, "Line");
    formation.disabled = 1;
    formation.setWideness(50.0f);
    const std::string record = written([&](FILE* f) { formation.save(f); });
    const std::string box = written([&](FILE* f) { formation.SimpleObj::save(f); });
    // The formation's record begins with the object part, so what follows box is the formation's
    // own line.
    ASSERT_EQ(record.substr(0, box.size()), box);
    EXPECT_EQ(record.substr(box.size(), 14), "1\t1\t50.000000\n");

    // Records of those versions end the object part before the colour line.
    const std::string colourless = box.substr(0, box.rfind('\n', box.size() - 2) + 1);
    struct Case { int version; std::string line; float wideness; };
    // Version 153 has one number before the wideness and 154 has two. Reading either with the
    // other's layout would put the wrong number into the wideness.
    for (const Case& c : {Case{153, "1\t75.000000\n", 75.0f}, Case{154, "1\t1\t75.000000\n", 75.0f}}) {
        // After that line come a slot count of 0 and two axes, each a line of minimum, maximum and
        // step and a line with the unit.
        std::string old = colourless + c.line + "0\n-75.0\t75.0\t7.5\nm\n-75.0\t75.0\t7.5\nm\n";
        FormPattern read(0, 0, "");
        FileOf file(old);
        ASSERT_EQ(read.load(file, c.version), 1) << c.version;
        EXPECT_EQ(read.disabled, 1);
        EXPECT_FLOAT_EQ(read.wideness, c.wideness);
    }

    PatternRep pattern("Old");
    const std::string full = written([&](FILE* f) { pattern.save(f); });
    // The record of an empty pattern ends with two counts, formations and then search paths; the
    // next steps cut both off.
    ASSERT_EQ(full.substr(full.size() - 4), "0\n0\n");
    // Before 410 the object part ends without its colour line; before 303 no search paths follow.
    const std::string object = full.substr(0, full.size() - 4);
    // The search for a line break starts at size - 2 to skip the final one. It finds the break
    // before the last line, so the colour line is dropped, and one count is added back.
    const std::string before303 = object.substr(0, object.rfind('\n', object.size() - 2) + 1) + "0\n";
    {
        PatternRep read("");
        FileOf file(before303);
        ASSERT_EQ(read.load(file, 302), 1);
        EXPECT_EQ(read.searchPaths.members.nbElem(), 0);
        // Success alone would not show that the reader stopped in the right place; nothing may be
        // left over either.
        EXPECT_TRUE(onlySpaceLeft(file));
    }
    GuiLogCapture log;
    PatternRep read("");
    FileOf file(before303);
    // The same bytes fail one version later, because the count of search paths is now expected and
    // the text has ended.
    EXPECT_EQ(read.load(file, 303), 0);
}

// A wideness must be one also as a save writes it, with six decimals, read or set.
TEST_F(PatternTest, AWidenessThatIsNoneAsSavedIsRefused)
{
    const std::string box = written([](FILE* f) { FormPattern(10, 20, "Line").SimpleObj::save(f); });
    // The limit lies where six decimals round to zero: 0.0000006 is saved as 0.000001 and passes,
    // 0.0000004 would be saved as 0.000000 and is refused.
    const struct {
        const char* wideness;
        int read;
    } rows[] = {{"0.000001", 1}, {"0.0000006", 1}, {"0.0000004", 0}, {"0", 0}, {"-5", 0}, {"nan", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wideness);
        GuiLogCapture log;
        FormPattern read(0, 0, "");
        FileOf file(box + "0\t1\t" + row.wideness + "\n0\n-1.0\t1.0\t0.1\nm\n-1.0\t1.0\t0.1\nm\n");
        EXPECT_EQ(read.load(file, 490), row.read);
        FormPattern set(0, 0, "");
        // The setter has to agree with the reader in each row; a value accepted by one alone could
        // be saved and then not be read back.
        EXPECT_EQ(set.setWideness(std::stof(row.wideness)), row.read == 1);
        if (row.read == 0)
            EXPECT_NE(log.text().find("the wideness of the formation"), std::string::npos) << log.text();
    }
}

// A wideness finer than six decimals is read as saved: the axes a formation takes from it (as
// at its picture's size) were those of the finer one, whose step of 0.0000948 saved "0.000009",
// and read back those of 0.000095, which saved "0.000010".
TEST_F(PatternTest, AFormationTakesItsAxesFromItsWidenessAsSaved)
{
    const std::string box = written([](FILE* f) { FormPattern(10, 20, "Line").SimpleObj::save(f); });
    // One full pass: read the record, compute the slots, and save again.
    auto readAndSaved = [](const std::string& record) {
        FormPattern read(0, 0, "");
        FileOf file(record);
        EXPECT_EQ(read.load(file, 490), 1);
        read.computeSlots();
        return written([&](FILE* f) { read.save(f); });
    };
    const std::string once = readAndSaved(box + "0\t1\t0.0000948\n0\n-1.0\t1.0\t0.1\nm\n-1.0\t1.0\t0.1\nm\n");
    EXPECT_NE(once.find("\t0.000095\n"), std::string::npos) << once;
    // A second pass over the first one's output must not change a byte. Rounding 0.0000948 to
    // 0.000095 on reading settles the value before anything is derived from it.
    EXPECT_EQ(readAndSaved(once), once);
}

TEST_F(PatternTest, ReadPatternsAreStackedBeforeTheirRecordsPlaceThem)
{
    for (const char* name : {"A", "B", "C"})
        list.newPattern(name);
    TempDir folder;
    const std::string catalog = listRecord(folder.path().c_str());
    // Without their own files the patterns keep the place the list gives them: 100, 150 and 200
    // for the three. The load still succeeds and logs the missing files.
    for (const char* name : {"A", "B", "C"})
        std::filesystem::remove(folder.file(std::string(name) + ".ptn"));
    GuiLogCapture log;
    PatternList read;
    FileOf file(catalog);
    ASSERT_EQ(read.load(file, 490, folder.path().c_str()), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<PatternRep*>(read.members[i])->iconY, 100 + 50 * i);
    EXPECT_NE(log.text().find("A.ptn"), std::string::npos) << log.text();
}

TEST_F(PatternTest, BrokenCountsAndNewerFilesStopTheRead)
{
    GuiLogCapture log;
    PatternList read;
    // The catalog promises five patterns and ends there.
    FileOf beyond("5\n");
    EXPECT_EQ(read.load(beyond, 490, nullptr), 0);
    TempDir folder;
    // Version 491 is above the 490 that a save writes, so the own file is refused, and the whole
    // load with it.
    writeBytes(folder.file("New.ptn"), "98\t491\n0\n");
    FileOf catalog("1\nNew\n");
    EXPECT_EQ(read.load(catalog, 490, folder.path().c_str()), 0);
    EXPECT_NE(log.text().find("New.ptn"), std::string::npos) << log.text();
}

TEST_F(PatternTest, ReadOnlyOwnFileIsReportedAndTheOthersAreWritten)
{
    list.newPattern("Free");
    list.newPattern("Held");
    TempDir folder;
    // A folder in the place of the file makes opening it for writing fail, even for a user whom
    // permissions do not stop.
    std::filesystem::create_directory(folder.file("Held.ptn"));
    GuiLogCapture log;
    listRecord(folder.path().c_str());
    ASSERT_NE(db.info, nullptr);
    EXPECT_NE(std::string(db.info).find("Graph <Held> is read-only!\n"), std::string::npos) << db.info;
    // The failure for one pattern must not keep the others from being written.
    EXPECT_EQ(fileBytes(folder.file("Free.ptn")).substr(0, 7), "98\t490\n");
}

TEST_F(PatternTest, UnreadableOwnFileIsNotWrittenOver)
{
    TempDir folder;
    filledPattern("Locked");
    const std::string catalog = listRecord(folder.path().c_str());
    const std::string bytes = fileBytes(folder.file("Locked.ptn"));
    std::filesystem::permissions(folder.file("Locked.ptn"), std::filesystem::perms::none);
    // Some users, such as root, can read the file whatever its permissions are. The test would
    // then prove nothing, so it is skipped.
    if (FILE* readable = std::fopen(folder.file("Locked.ptn").c_str(), "r")) {
        std::fclose(readable);
        GTEST_SKIP() << "the files of this user cannot be locked from reading";
    }
    GuiLogCapture log;
    PatternList read;
    FileOf file(catalog);
    ASSERT_EQ(read.load(file, 490, folder.path().c_str()), 1);
    EXPECT_NE(read.find("Locked", nullptr), nullptr);
    // The pattern stays in the list under its name although its content was never read. Writing it
    // out would replace the user's file with an empty pattern, so the save writes the catalog
    // entry and leaves the file alone.
    EXPECT_EQ(written([&](FILE* f) { read.save(f, folder.path().c_str()); }), catalog);
    // The permissions come back before the comparison, which has to read the file.
    std::filesystem::permissions(folder.file("Locked.ptn"), std::filesystem::perms::owner_all);
    EXPECT_EQ(fileBytes(folder.file("Locked.ptn")), bytes);
}

TEST_F(PatternTest, NewPatternsAndCopiesTakeTheirPlacesAndOwnItems)
{
    PatternRep* first = list.newPattern("P");
    EXPECT_EQ(first->iconX, 100);
    EXPECT_EQ(first->iconY, 150);
    EXPECT_EQ(first->stored, 0);
    PatternRep* second = filledPattern("Q");
    EXPECT_EQ(second->iconY, 250);
    PatternRep* copy = list.add(second->clone());
    // A copy lands 10 to the right and 10 below its original at 100, 250, and its taken name gets
    // a number.
    EXPECT_EQ(copy->iconX, 110);
    EXPECT_EQ(copy->iconY, 260);
    EXPECT_STREQ(copy->name, "Q1");
    ASSERT_EQ(copy->formations.members.nbElem(), 1);
    ASSERT_EQ(copy->searchPaths.members.nbElem(), 1);
    // The items are copied along with the pattern, and each copy must name the new pattern as its
    // owner; sharing them would let an edit of one pattern change the other.
    EXPECT_NE(copy->formations.members[0], second->formations.members[0]);
    EXPECT_NE(copy->searchPaths.members[0], second->searchPaths.members[0]);
    EXPECT_EQ(copy->formations.members[0]->ownerPattern, copy);
    EXPECT_EQ(copy->searchPaths.members[0]->ownerPattern, copy);
    EXPECT_EQ(static_cast<FormPattern*>(copy->formations.members[0])->formSlots.size(), 3u);
}

TEST_F(PatternTest, TakenNamesAreNumberedAndSchemasKeepTheirs)
{
    list.newPattern("Ptn");
    EXPECT_STREQ(list.newPattern("Ptn")->name, "Ptn1");
    auto* schema = new PatternRep("Shared");  // any object named like a schema
    GfxObjList schemas;
    schemas.add(schema);
    list.schemas = &schemas;
    // Names of schemas count as taken too. A new pattern gets a number appended, while a rename to
    // such a name is refused outright.
    EXPECT_STREQ(list.newPattern("Shared")->name, "Shared1");
    EXPECT_EQ(list.rename("Ptn", "Shared"), 0);
    // The list must point at the real schemas again before the local ones go out of scope.
    // Clearing the local list does not delete its object, so the test does.
    list.schemas = &db.sqlDbs.schemas;
    schemas.clear();
    delete schema;
    EXPECT_EQ(db.sqlDbs.patterns, &list);
}

TEST_F(PatternTest, ItemNamesClashWithinThePatternAndAcrossPatterns)
{
    PatternRep* pattern = filledPattern("P");
    auto* other = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 0, 0, "Column"));
    // A refused rename leaves the old name in place and tells the user through a message.
    EXPECT_EQ(other->rename("Wedge", 1), 0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Rename Error");
    EXPECT_EQ(messages.messages[0].text, "Pattern [P] has an item\nwith the same name: Wedge");
    EXPECT_STREQ(other->name, "Column");

    auto* path = static_cast<SearchPathRep*>(list.newPattern("R")->newItem(SearchPathRep::kType, 0, 0, "Loop"));
    // "Sweep" belongs to pattern P and this path to R, so the clash is found beyond the path's own
    // pattern.
    EXPECT_EQ(path->rename("Sweep", 1), 0);
    EXPECT_STREQ(path->name, "Loop");
    SearchPathList paths;
    paths.add(new SearchPathRep(0, 0, "Loop"));
    SearchPathRep* twin = paths.add(new SearchPathRep(0, 0, "Loop"));
    EXPECT_STREQ(twin->name, "Loop1");
    SearchPathRep* unnamed = paths.add(new SearchPathRep(0, 0, ""));
    // An empty name is replaced by "Srp", which is then numbered like any other taken name.
    EXPECT_STREQ(unnamed->name, "Srp");
    SearchPathRep* again = paths.add(new SearchPathRep(0, 0, ""));
    EXPECT_STREQ(again->name, "Srp1");
}

TEST_F(PatternTest, SlotGeometry)
{
    struct Case { const char* what; FormSlot other; double bearing; double elevation; double distance; };
    // Bearings start at the y axis and grow towards x: 10 to the right gives pi/2, 10 to the left
    // gives -pi/2. For a slot straight above the master the expected values are those of a
    // sideways offset of 1e-7, which keeps the angles defined: bearing pi/2 and elevation atan(3 /
    // 1e-7).
    const Case cases[] = {
        {"ahead", slotAt(0, 10), 0.0, 0.0, 10.0},
        {"right", slotAt(10, 0), kPi / 2, 0.0, 10.0},
        {"behind", slotAt(0, -10), kPi, 0.0, 10.0},
        {"left", slotAt(-10, 0), -kPi / 2, 0.0, 10.0},
        {"on the master", slotAt(0, 0, 3), kPi / 2, std::atan(3 / 1e-7), 3.0},
    };
    for (const Case& c : cases) {
        FormPattern formation(0, 0, "F");
        formation.appendSlot(slotAt(0, 0));
        formation.appendSlot(c.other);
        const FormSlot& s = formation.formSlots[1];
        EXPECT_NEAR(s.bearing, c.bearing, 1e-5) << c.what;
        EXPECT_NEAR(s.elevation, c.elevation, 1e-5) << c.what;
        EXPECT_NEAR(s.distance, c.distance, 1e-5) << c.what;
        EXPECT_EQ(s.number, 2);
        EXPECT_EQ(s.master, 0);
    }
    FormPattern lone(0, 0, "L");
    lone.appendSlot(slotAt(5, 5, 5));
    // The first slot is the master and is measured against itself, so its distance is 0 even at 5,
    // 5, 5.
    EXPECT_EQ(lone.formSlots[0].master, 1);
    EXPECT_EQ(lone.formSlots[0].bearing, 0.0f);
    EXPECT_EQ(lone.formSlots[0].distance, 0.0f);
}

TEST_F(PatternTest, DeletingTheMasterEitherWayPromotesTheNext)
{
    // Both ways of deleting must end in the same state.
    for (bool selected : {false, true}) {
        FormPattern formation(0, 0, "F");
        for (float x : {0.0f, 10.0f, 20.0f})
            formation.appendSlot(slotAt(x, 0));
        if (selected) {
            formation.formSlots[0].selected = 1;
            EXPECT_EQ(formation.deleteSelectedSlots(), 1);
        } else {
            formation.removeSlot(0);
        }
        ASSERT_EQ(formation.formSlots.size(), 2u);
        EXPECT_EQ(formation.formSlots[0].master, 1);
        EXPECT_EQ(formation.formSlots[0].number, 1);
        EXPECT_EQ(formation.formSlots[1].number, 2);
        // Distances are measured anew from the promoted slot: the one at x = 20 is now 10 away
        // from the master at 10, where it was 20 before.
        EXPECT_NEAR(formation.formSlots[1].distance, 10.0, 1e-5);
    }
}

TEST_F(PatternTest, WidenessSetsTheAxesAndTheViewMapping)
{
    diagPaneWidth = 600;
    diagPaneHeight = 400;
    FormPattern formation(0, 0, "F");
    ASSERT_TRUE(formation.setWideness(50.0f));
    // Both axes run from minus to plus the wideness with a step of a tenth of it: 50 gives a step
    // of 5.
    for (const FormAxis* axis : {&formation.xAxis, &formation.yAxis}) {
        EXPECT_FLOAT_EQ(axis->min, -50.0f);
        EXPECT_FLOAT_EQ(axis->max, 50.0f);
        EXPECT_FLOAT_EQ(axis->step, 5.0f);
        EXPECT_STREQ(axis->unit, "m");
    }
    // In a pane of 600 by 400 the plane leaves 50 pixels on each side, so x runs over 50 to 550
    // and y over 50 to 350. Screen y grows downwards, hence the top at 50 maps to +50, and the
    // origin falls on 300, 200.
    EXPECT_FLOAT_EQ(formation.screenToX(50), -50.0f);
    EXPECT_FLOAT_EQ(formation.screenToX(550), 50.0f);
    EXPECT_FLOAT_EQ(formation.screenToY(50), 50.0f);
    EXPECT_FLOAT_EQ(formation.screenToY(350), -50.0f);
    EXPECT_EQ(formation.xToScreen(0.0f), 300);
    EXPECT_EQ(formation.yToScreen(0.0f), 200);
    for (float bad : {0.0f, -3.0f, NAN, INFINITY})
        EXPECT_FALSE(formation.setWideness(bad));
    // A refused wideness changes neither the value nor the axes derived from it.
    EXPECT_FLOAT_EQ(formation.wideness, 50.0f);
    EXPECT_FLOAT_EQ(formation.xAxis.step, 5.0f);
}

TEST_F(PatternTest, EmptyAndLockedViews)
{
    {
        CanvasRecorder canvas;
        list.draw(&canvas);
        const auto* empty = textCall(canvas, "Empty");
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->args, (std::vector<int>{100, 100}));
    }
    PatternRep pattern("P");
    CanvasRecorder canvas;
    pattern.draw(&canvas, 1);
    ASSERT_NE(textCall(canvas, "Empty"), nullptr);
    pattern.locked = 1;
    // Drops the calls of the unlocked drawing, so that the banner can come from the locked one
    // alone.
    canvas.clear();
    pattern.draw(&canvas, 1);
    const auto* banner = textCall(canvas, " Locked! ");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->args, (std::vector<int>{10, 56}));
    EXPECT_EQ(banner->state.brushColor, 0x0000AA);
}

TEST_F(PatternTest, OpenFormationDrawsItsPlaneAndSelectsNearSlots)
{
    diagPaneWidth = 600;
    diagPaneHeight = 400;
    PatternRep* pattern = filledPattern("P");
    auto* formation = static_cast<FormPattern*>(pattern->find(FormPattern::kType, "Wedge"));
    formation->open = 1;
    for (int mode : {0, 1}) {
        repositoryMode = mode;
        CanvasRecorder canvas;
        pattern->draw(&canvas, 1);
        const auto* title = textCall(canvas, "Formation: Wedge");
        ASSERT_NE(title, nullptr);
        // The title starts at 200 and moves 70 pixels to the right in mode 1.
        EXPECT_EQ(title->args, (std::vector<int>{200 + 70 * mode, 10}));
        bool masterMarked = false;
        for (const auto& call : canvas.callsOf("ellipse"))
            masterMarked |= call.state.brushColor == 0x0000ff;
        EXPECT_TRUE(masterMarked);
        // While a formation is open, the pattern shows its plane in place of the icons of the
        // other items.
        EXPECT_EQ(textCall(canvas, "Sweep"), nullptr);
    }
    repositoryMode = 0;
    // The click is computed from the slot at 10, -10 with the same mapping the drawing uses, so it
    // holds for the pane size set above.
    const int sx = formation->xToScreen(10.0f);
    const int sy = formation->yToScreen(-10.0f);
    EXPECT_EQ(pattern->pointedBy(sx + 4, sy, 0), formation);
    EXPECT_EQ(formation->countSelectedSlots(), 1);
    EXPECT_EQ(formation->formSlots[1].selected, 1);
    // A click 4 pixels beside the slot still hits it, one 6 pixels away misses, and a miss clears
    // the selection.
    pattern->pointedBy(sx + 6, sy, 0);
    EXPECT_EQ(formation->countSelectedSlots(), 0);

    // A width of 90 cannot hold the two margins of 50, so nothing at all is drawn.
    diagPaneWidth = 90;
    CanvasRecorder small;
    pattern->draw(&small, 1);
    EXPECT_EQ(small.calls().size(), 0u);
}

TEST_F(PatternTest, IconClicksAndSearchPathHits)
{
    PatternRep* pattern = list.newPattern("P");
    pattern->select(1);
    EXPECT_EQ(list.pointedBy(pattern->iconX + 2, pattern->iconY + 2, 0), pattern);
    // Both clicks hit nothing. With 1118 as the last argument the selection survives, with 0 it is
    // cleared.
    EXPECT_EQ(list.pointedBy(5, 5, 1118), nullptr);
    EXPECT_EQ(pattern->selected, 1);
    EXPECT_EQ(list.pointedBy(5, 5, 0), nullptr);
    EXPECT_EQ(pattern->selected, 0);

    SearchPathRep path(100, 100, "S");
    path.width = 32;
    path.height = 32;
    // The left edge itself does not belong to the path: x = 100 misses and 101 hits. The rectangle
    // below is strict in the same way, since it starts exactly on that edge.
    EXPECT_EQ(path.pointedBy(100, 110, 0), nullptr);
    EXPECT_EQ(path.pointedBy(101, 110, 0), &path);
    EXPECT_EQ(path.selectInRect(100, 99, 200, 200), 0);
    path.locked = 1;
    path.moveTo({300, 300});
    EXPECT_EQ(path.x, 100);
    EXPECT_EQ(path.y, 100);
    path.locked = 0;
    path.moveTo({300, 300});
    // The point given becomes the centre: 300 less half the width of 32 is 284. While locked, the
    // path ignored the same move.
    EXPECT_EQ(path.x, 284);
}

TEST_F(PatternTest, SearchPathsAndFormationsReportWhatIsMissing)
{
    PatternRep* pattern = list.newPattern("P");
    auto* path = static_cast<SearchPathRep*>(pattern->newItem(SearchPathRep::kType, 10, 10, "S"));
    path->setFile("s");
    EXPECT_STREQ(path->checkErrors(), "SearchPath S::P:\nCannot find reference: s.spn");
    for (float zoom : {1.0f, 0.5f}) {
        path->scale = zoom;
        CanvasRecorder canvas;
        path->draw(&canvas, 1);
        const auto* label = textCall(canvas, "S");
        // The label is left out when zoomed below 1. Its colour is checked while the file of the
        // path does not exist yet.
        EXPECT_EQ(label != nullptr, zoom >= 1.0f) << zoom;
        if (label) {
            EXPECT_EQ(label->state.fontColor, 0x0000FF);
        }
    }
    writeBytes(databases.file("db/s.spn"), "x");
    // The file is looked up at each check, so creating it is enough to clear the error, and null
    // means that none is left.
    EXPECT_EQ(path->checkErrors(), nullptr);
    auto* formation = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 0, 0, "F"));
    EXPECT_STREQ(formation->checkErrors(), "Formation F of P is empty!");
    // The list passes on the error of an item deep inside one of its patterns.
    EXPECT_STREQ(list.checkErrors(), "Formation F of P is empty!");

    for (const char* unsafe : {"../up", "a/b", "/abs"}) {
        // Names that could lead out of the database folder are not kept: the field becomes empty
        // and does not fall back to the earlier "s.spn".
        path->setFile(unsafe);
        EXPECT_STREQ(path->file, "") << unsafe;
    }
}

TEST_F(PatternTest, SearchPathCopyCopiesItsFileOnceIntoTheDatabaseFolder)
{
    PatternRep* pattern = filledPattern("P");
    auto* source = static_cast<SearchPathRep*>(pattern->find(SearchPathRep::kType, "Sweep"));
    std::unique_ptr<SearchPathRep> copy(source->clone());
    // The copy's file is named after the pattern, the path and the copy's id, so copies of one
    // path do not share a file.
    const std::string name = "P_Sweep_" + std::to_string(copy->id) + ".spn";
    EXPECT_NE(copy->id, source->id);
    EXPECT_EQ(std::string(copy->file), name);
    EXPECT_EQ(fileBytes(databases.file("db/" + name)), "path bytes\n");

    const std::string taken = "P_Sweep_" + std::to_string(copy->id + 1) + ".spn";
    // Ids are given in sequence, so the file name of the next copy can be foreseen and occupied
    // with an empty file.
    writeBytes(databases.file("db/" + taken), "");
    std::unique_ptr<SearchPathRep> next(source->clone());
    // Confirms that guess; with another id the checks below would look at the wrong file.
    ASSERT_EQ(next->id, copy->id + 1);
    EXPECT_EQ(std::string(next->file), taken);
    // The file already there is used as it is and not written over, so it stays empty.
    EXPECT_EQ(fileBytes(databases.file("db/" + taken)), "");
}
