// Batch runs: their records and list file, the enabled chain, geometry, drawing and run time.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/SharedBitmap.h"
#include "launch/LinkLayout.h"
#include "launch/RuntimeMsg.h"
#include "launch/WarnBox.h"
#include "model/behaviour/ArrowRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "ScenarioFixture.h"
#include "TextPane.h"
#include "tests/database/TestSupport.h"

namespace {

// With a folder the list goes into its own file there, and the text returned is just that file's
// name line. Without one the whole list is in the returned text. Tests of the file's content
// therefore read it from the folder.
std::string listText(BatchList& list, const char* folder = nullptr)
{
    return written([&](FILE* f) { list.save(f, folder); });
}

// Gives the names in member order, so a comparison checks the order of the list as well as its
// content.
std::vector<std::string> names(const BatchList& list)
{
    std::vector<std::string> out;
    for (BaseObj* batch : list.members)
        out.push_back(batch->name);
    return out;
}

// The flags follow the order of the vector passed in, not the order of the list, so a test can
// name its batches by position.
std::vector<int> disabledFlags(const std::vector<BatchRep*>& batches)
{
    std::vector<int> out;
    for (BatchRep* batch : batches)
        out.push_back(batch->disabled);
    return out;
}

} // namespace

// Runs the tests on the batch list of the shared database, with the run state at 0 and a counting
// pane behind WarnBox. Batches made through the list member are therefore the ones that db.save()
// and db.open() work on.
class BatchTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        setRunState(0);
        WarnBox::init(&pane_);
    }
    void TearDown() override
    {
        // WarnBox holds a pointer to a member of this fixture, so it has to let go of the pane
        // before the fixture is destroyed.
        WarnBox::forget(&pane_);
        ScenarioTest::TearDown();
    }

    // The control block's batch flag.
    int32_t batchFlag() const
    {
        int32_t flag = -1;
        // The control block is plain bytes, so the flag is copied out at its offset and not read
        // through a cast pointer.
        std::memcpy(&flag, rtcBlock + rtc::kBatch, sizeof flag);
        return flag;
    }

    // A -> B -> C, created in that order at distinct places.
    std::vector<BatchRep*> chainOfThree()
    {
        BatchRep* a = list.create(100, 100, "A");
        BatchRep* b = list.create(300, 100, "B");
        BatchRep* c = list.create(500, 100, "C");
        // The second argument is the anchor on the target where the link ends; 1 is the left one.
        // The batches stand 200 apart with a radius of 30, so neither their circles nor their
        // anchors overlap.
        a->exitLink->setTarget(b, 1);
        b->exitLink->setTarget(c, 1);
        return {a, b, c};
    }

    // A reference, not a copy: saving, opening and resetting the database act on this same list.
    BatchList& list = db.batches;
    CountingPane pane_;
};

// ---------------------------------------------------------------------------------------
// Records and the list file

TEST_F(BatchTest, NewListFileStartsWithTypeAndVersionAndEmptyListHoldsNoBatch)
{
    TempDir folder;
    EXPECT_EQ(listText(list, folder.path().c_str()), "batchs.db\n");
    // The first line holds the type and the version, and the last one the number of batches. The
    // inline form checked next has no header line.
    EXPECT_EQ(fileBytes(folder.file("batchs.db")), "81\t490\n0\n0\n");
    EXPECT_EQ(listText(list), "0\n0\n");
}

TEST_F(BatchTest, ThreeBatchesSaveLoadAndSaveToTheSameBytes)
{
    std::vector<BatchRep*> batches = chainOfThree();
    BatchRep* a = batches[0];
    // The link is cut here and set again below with anchor 2, so the saved target and anchor
    // differ from those of chainOfThree().
    a->exitLink->setTarget(nullptr, -1);
    a->setCode0("#include <cmath>\n");
    // The blanks at both ends and the comment in the fourth text are there on purpose: a reader
    // that trimmed or reshaped code would fail the comparison of bytes.
    a->setCode1("  init(); \n");
    a->setCode2("  return DONE;\n");
    a->setCode3("  int count = 0;\n");
    a->setCode4("  return DONE;   // at once\n");
    a->desc.set("The first runs", nullptr);
    a->runs = 12;
    std::snprintf(a->scenario, sizeof a->scenario, "Harbour");
    a->exitLink->setTarget(batches[1], 2);
    // B now ends the chain. Starting at B thus enables B alone and leaves A and C disabled, which
    // gives the file both values of the flag.
    batches[1]->exitLink->setTarget(nullptr, -1);
    list.setActive(batches[1]);
    ASSERT_EQ(disabledFlags(batches), (std::vector<int>{1, 0, 1}));

    for (bool inFolder : {true, false}) {
        SCOPED_TRACE(inFolder ? "Multiple Files" : "inline");
        TempDir folder;
        const char* dir = inFolder ? folder.path().c_str() : nullptr;
        const std::string first = listText(list, dir);
        // Read before the second save, because that one writes to the same folder and replaces the
        // file.
        const std::string firstFile = inFolder ? fileBytes(folder.file("batchs.db")) : "";
        BatchList read;
        File in = fileWith(first);
        ASSERT_EQ(read.load(in.get(), kFormatVersion, dir), 1);
        // Links are read as names, and relink() turns them into pointers once the whole list is
        // there. successor() can be checked only after this step.
        read.relink();
        ASSERT_EQ(names(read), (std::vector<std::string>{"A", "B", "C"}));
        auto* loadedA = static_cast<BatchRep*>(read.find("A", nullptr));
        EXPECT_EQ(loadedA->successor(), read.find("B", nullptr));
        EXPECT_EQ(loadedA->runs, 12);
        EXPECT_STREQ(loadedA->scenario, "Harbour");
        EXPECT_STREQ(loadedA->code[BaseCode::kInlines].text, "  return DONE;   // at once\n");
        EXPECT_EQ(read.startingBatch(), read.find("B", nullptr));
        // Saving what was read must give the same bytes again. This covers fields that the checks
        // above do not look at one by one.
        EXPECT_EQ(listText(read, dir), first);
        if (inFolder) {
            EXPECT_EQ(first, "batchs.db\n");
            EXPECT_EQ(fileBytes(folder.file("batchs.db")), firstFile);
            // Finding the text at position 0 means that the file starts with it: the header, a 0,
            // the count of 3 and the type line of the first batch.
            EXPECT_EQ(firstFile.rfind("81\t490\n0\n3\n81\n", 0), 0u) << firstFile;
        }
    }
}

TEST_F(BatchTest, DatabaseContentsNameTheBatchFile)
{
    // With this setting off, the database is saved as several files and the batch list gets its
    // own.
    programPreferences().oneFilePackaging = 0;
    addScenario("Harbour");
    list.create(100, 100, "A");
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Runs"), 1);
    const std::string contents = fileBytes(dbFile("Runs", "Runs.db"));
    EXPECT_NE(contents.find("\nbatchs.db\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dbFile("Runs", "batchs.db")));
    // Empties the database in memory, so that the name found after the open comes from the file.
    reset();
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Runs"), 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"A"}));
}

TEST_F(BatchTest, ScenarioNameFromVersion287AndCutTo79)
{
    // A batch without exit link: the rest of its record is the box and the object record, whose
    // last line, the colour, came with version 410.
    BatchRep source(&list, 0, 0, "A");
    delete source.exitLink;
    // The pointer is cleared after the delete, so that neither the save nor the destructor meets
    // the freed arrow.
    source.exitLink = nullptr;
    const std::string record = written([&](FILE* f) { source.save(f); });
    // Cuts the record into three parts: the line of numbers, the scenario line and the rest. An
    // empty scenario is written as ***, and the ASSERT checks that the cut fell in the right place
    // before old records are built from the parts.
    const size_t firstLine = record.find('\n') + 1;
    const size_t secondLine = record.find('\n', firstLine) + 1;
    ASSERT_EQ(record.substr(firstLine, secondLine - firstLine), "***\n");
    const std::string numbers = record.substr(0, firstLine);
    const std::string rest = record.substr(secondLine);
    // Drops the last line. The search starts at size - 2 to step over the final line end, and the
    // + 1 keeps the line end before it: from a, b and c on three lines, a and b remain.
    const std::string withoutColour = rest.substr(0, rest.rfind('\n', rest.size() - 2) + 1);

    struct Case {
        const char* what;
        std::string bytes;
        int version;
        std::string scenario;
        bool logged;
    };
    // Versions 286 and 287 stand on either side of the change that brought the scenario line.
    // Their records also leave out the colour line, which came later; the last row has the current
    // version and so keeps it.
    const Case cases[] = {
        {"286 has no scenario token", numbers + withoutColour, 286, "", false},
        {"287 reads *** as empty", numbers + "***\n" + withoutColour, 287, "", false},
        {"287 reads the name", numbers + "Harbour\n" + withoutColour, 287, "Harbour", false},
        {"a long name is cut", numbers + std::string(100, 'S') + "\n" + rest, kFormatVersion, std::string(79, 'S'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuiLogCapture log;
        BatchRep read(&list, 0, 0, nullptr);
        File in = fileWith(c.bytes);
        ASSERT_EQ(read.load(in.get(), c.version), 1) << log.text();
        // Nothing but blanks may be left. Reading one line too many or too few for a version would
        // shift the lines after it and show up here or in the radius.
        EXPECT_TRUE(onlySpaceLeft(in.get()));
        EXPECT_EQ(read.scenario, c.scenario);
        EXPECT_EQ(read.radius, 30);
        EXPECT_EQ(log.text().find("cut to 79") != std::string::npos, c.logged) << log.text();
    }
}

TEST_F(BatchTest, UnwritableListFileIsReportedAndTheOldFileKept)
{
    TempDir folder;
    // A directory with the name of the list file makes writing it fail on any system, without
    // touching permissions.
    std::filesystem::create_directory(folder.file("batchs.db"));
    list.create(0, 0, "A");
    listText(list, folder.path().c_str());
    ASSERT_NE(db.info, nullptr);
    // The failure is added to the database's info text as a line of its own, hence the line end in
    // front.
    EXPECT_NE(std::string(db.info).find("\nBatchs are read-only!"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("batchs.db")));
}

TEST_F(BatchTest, ListFileThatCannotBeReadStopsTheLoad)
{
    TempDir folder;
    const std::string good = "81\t490\n0\n1\n81\n";
    struct Case {
        const char* what;
        const char* token;
        std::string file;  // empty: no file
        int read;
        const char* logged;
    };
    // A missing file counts as an empty list and the load goes on; the other rows stop it. Among
    // them, 491 is one above the current version 490, a count of 40 has no records behind it, and
    // the last file promises one batch but ends inside its first line.
    const Case cases[] = {
        {"a missing file leaves the list empty", "batchs.db", "", 1, ""},
        {"a file outside the folder", "../batchs.db", "", 0, "is not a file of the database folder"},
        {"no header", "batchs.db", "x", 0, "batchs.db:1: cannot read the type and version line"},
        {"a newer version", "batchs.db", "81\t491\n0\n0\n", 0, "newer than this program"},
        {"a count beyond the file", "batchs.db", "81\t490\n0\n40\n81\n", 0, "batchs.db:"},
        {"a batch that breaks off", "batchs.db", good + "30\t1\n", 0, "cannot read a batch run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the file of the previous case, so that a row without a file really finds
        // none.
        std::filesystem::remove(folder.file("batchs.db"));
        if (!c.file.empty())
            writeBytes(folder.file("batchs.db"), c.file);
        GuiLogCapture log;
        // The load is given just the file name line, as a database's contents hold it, and finds
        // the list file through the folder.
        File in = fileWith(std::string(c.token) + "\n");
        EXPECT_EQ(list.load(in.get(), kFormatVersion, folder.path().c_str()), c.read);
        // A stopped load must not leave half a list behind, so the count is 0 in the failing cases
        // as well.
        EXPECT_EQ(list.members.nbElem(), 0);
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
}

TEST_F(BatchTest, UnreadableListFileLeavesTheDatabaseUnsaveable)
{
    programPreferences().oneFilePackaging = 0;
    list.create(100, 100, "A");
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Runs"), 1);
    // A list file that promises one batch and breaks off after its radius.
    const std::string kept = "81\t490\n0\n1\n81\n30\n";
    writeBytes(dbFile("Runs", "batchs.db"), kept);
    reset();
    db.open(dbs_.path().c_str(), "Runs");
    // The refusal protects the file. Saving now would replace it with the empty list that the
    // failed load left in memory, so save() returns 0 and the bytes stay as they were.
    ASSERT_NE(db.saveRefusal(), nullptr);
    EXPECT_EQ(db.save(dbs_.path().c_str(), "Runs"), 0);
    EXPECT_EQ(fileBytes(dbFile("Runs", "batchs.db")), kept);
}

TEST_F(BatchTest, ARadiusWhoseCircleLeavesTheDiagramIsRefusedWithItsPlace)
{
    programPreferences().oneFilePackaging = 0;
    list.create(100, 100, "A");
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Runs"), 1);
    const std::string saved = fileBytes(dbFile("Runs", "batchs.db"));
    const size_t radius = saved.find("\n30\t") + 1;  // the batch's first line: radius, flags, runs
    // find() returns npos when nothing matches, and npos + 1 wraps around to 0. The check has to
    // compare with that value, because the 1 has already been added.
    ASSERT_NE(radius, std::string::npos + 1);
    // The line number expected in the message is the count of line ends before the radius, plus
    // one.
    const std::string line = std::to_string(std::count(saved.begin(), saved.begin() + radius, '\n') + 1);
    struct Case {
        const char* radius;
        int read;  // the radius read, 0 when the record is refused
    };
    // The batch stands at 100, 100, and its circle may reach 16777216 at most: 16777116 + 100 just
    // fits, while one more is refused. A radius of 3 is not refused but raised to the smallest
    // one, 5.
    const Case cases[] = {
        {"2147483647", 0}, {"99999999", 0}, {"16777117", 0}, {"16777116", 16777116}, {"3", 5}, {"400", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        // Replaces the two digits of the saved radius 30 and leaves the rest of the file alone, so
        // the radius is the one thing that can cause a refusal.
        const std::string hostile = saved.substr(0, radius) + c.radius + saved.substr(radius + 2);
        writeBytes(dbFile("Runs", "batchs.db"), hostile);
        reset();
        GuiLogCapture log;
        db.open(dbs_.path().c_str(), "Runs");
        if (!c.read) {
            EXPECT_NE(log.text().find("batchs.db:" + line + ": the radius " + c.radius + " of batch <A> reaches beyond the diagram"),
                      std::string::npos) << log.text();
            EXPECT_EQ(list.members.nbElem(), 0);
            ASSERT_NE(db.saveRefusal(), nullptr);
            // As with a broken file, a refused radius blocks saving, so the file with the odd
            // value is kept for the user to mend.
            EXPECT_EQ(db.save(dbs_.path().c_str(), "Runs"), 0);
            EXPECT_EQ(fileBytes(dbFile("Runs", "batchs.db")), hostile);
            continue;
        }
        ASSERT_EQ(list.members.nbElem(), 1) << log.text();
        EXPECT_EQ(static_cast<BatchRep*>(list.members[0])->radius, c.read);
        // What the open took, the next save writes and the open after it reads.
        ASSERT_EQ(db.save(dbs_.path().c_str(), "Runs"), 1);
        reset();
        ASSERT_EQ(db.open(dbs_.path().c_str(), "Runs"), 1) << log.text();
        ASSERT_EQ(list.members.nbElem(), 1);
        EXPECT_EQ(static_cast<BatchRep*>(list.members[0])->radius, c.read);
    }
}

TEST_F(BatchTest, LinkToAMissingBatchIsLoggedShownAndKept)
{
    BatchRep* a = list.create(100, 100, "A");
    BatchRep* b = list.create(300, 100, "B");
    a->exitLink->setTarget(b, 1);
    const std::string withB = listText(list);
    BatchList read;
    File in = fileWith(withB);
    ASSERT_EQ(read.load(in.get(), kFormatVersion, nullptr), 1);
    // B goes after the load but before relink(), so the name stored in A's link finds no batch.
    read.remove(read.find("B", nullptr));
    GuiLogCapture log;
    // The warning box is hidden first, so the rise in the pane's count can come only from
    // relink().
    WarnBox::hide();
    const int shownBefore = pane_.shown;
    read.relink();
    EXPECT_EQ(log.text(), "Cannot link Batch <A>!!\n");
    EXPECT_GT(pane_.shown, shownBefore);
    auto* loaded = static_cast<BatchRep*>(read.find("A", nullptr));
    EXPECT_EQ(loaded->successor(), nullptr);
    EXPECT_NE(listText(read).find("\nB\n"), std::string::npos) << "the name it could not link is kept";
}

// ---------------------------------------------------------------------------------------
// Names and the chain

TEST_F(BatchTest, NewBatchesAreNamedBatThenTheNextBatName)
{
    EXPECT_STREQ(list.create(0, 0, nullptr)->name, "Bat");
    // The next name is asked for before the batch is made, and create() must arrive at the same
    // one. The test does not fix how the name is formed.
    const std::string next = list.newName("Bat", nullptr);
    EXPECT_STREQ(list.create(0, 0, nullptr)->name, next.c_str());
    EXPECT_STREQ(list.create(0, 0, "Own")->name, "Own");
}

// A checked rename compares the name as it would be stored: blanks become underscores and the text
// is cut to the name size. Big Run would thus become Big_Run, and the long name with an x added
// would lose the x; both are taken. A batch's own name is no clash.
TEST_F(BatchTest, ACheckedRenameRefusesANameAnotherBatchWouldHoldOnceStored)
{
    // The longest name that fits, leaving one place for the closing zero. One more character gives
    // a text that differs from it but is stored as the same name.
    const std::string longName(Root::kNameSize - 1, 'L');
    const std::string cutToLongName = longName + "x";
    BatchRep* run = list.create(0, 0, "Run");
    list.create(0, 0, "Big_Run");
    list.create(0, 0, longName.c_str());
    const struct {
        const char* text;
        int renamed;
        std::string name;
    } cases[] = {
        {"Big_Run", 0, "Run"},
        {"Big Run", 0, "Run"},
        {cutToLongName.c_str(), 0, "Run"},
        {"Run", 1, "Run"},
        {"Small Run", 1, "Small_Run"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run->rename(c.text, 1), c.renamed) << c.text;
        EXPECT_EQ(run->name, c.name) << c.text;
    }
    // Without the check, the batch takes a name that another one already has.
    EXPECT_EQ(run->rename("Big_Run", 0), 1) << "unchecked, as a load does";
}

TEST_F(BatchTest, StartingBatchEnablesItsChain)
{
    std::vector<BatchRep*> batches = chainOfThree();
    struct Case {
        int starting;
        std::vector<int> disabled;
    };
    // The rows change the flags in both directions, from 1,0,0 to 0,0,0 and then to 1,1,0.
    // setActive() must therefore clear old flags as well as set new ones, and cannot simply add to
    // the last result.
    for (const Case& c : {Case{1, {1, 0, 0}}, Case{0, {0, 0, 0}}, Case{2, {1, 1, 0}}}) {
        list.setActive(batches[c.starting]);
        EXPECT_EQ(disabledFlags(batches), c.disabled) << "starting " << c.starting;
        EXPECT_EQ(list.startingBatch(), batches[c.starting]);
    }
    list.setActive(nullptr);
    EXPECT_EQ(disabledFlags(batches), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(list.startingBatch(), nullptr);
}

// The links form a ring, so following successors until there is none would not end. The walk has
// to stop at a batch it has already enabled, and both batches end up enabled from either start.
TEST_F(BatchTest, TwoBatchesLinkingEachOtherEndTheWalk)
{
    BatchRep* a = list.create(100, 100, "A");
    BatchRep* b = list.create(300, 100, "B");
    a->exitLink->setTarget(b, 1);
    b->exitLink->setTarget(a, 3);
    for (BatchRep* start : {a, b}) {
        list.setActive(start);
        EXPECT_EQ(disabledFlags({a, b}), (std::vector<int>{0, 0}));
    }
}

TEST_F(BatchTest, ControlBlockBatchFlagFollowsTheStartingBatch)
{
    BatchRep* a = list.create(100, 100, "A");
    list.setActive(a);
    list.refreshGeometry();
    EXPECT_EQ(batchFlag(), 1);
    list.remove(a);
    // Removing the starting batch clears the flag at once, without another refreshGeometry().
    EXPECT_EQ(batchFlag(), 0);

    list.create(100, 100, "B");
    list.refreshGeometry();
    // Saved while no batch is the starting one. Loading this text later has to bring the flag back
    // from 1 to 0.
    const std::string noStart = listText(list);
    list.setActive(static_cast<BatchRep*>(list.find("B", nullptr)));
    list.refreshGeometry();
    ASSERT_EQ(batchFlag(), 1);
    File in = fileWith(noStart);
    ASSERT_EQ(list.load(in.get(), kFormatVersion, nullptr), 1);
    // The flag is checked after relink(), the step that completes a load; no refreshGeometry() is
    // needed for it.
    list.relink();
    EXPECT_EQ(batchFlag(), 0);
}

TEST_F(BatchTest, NewBatchLinkEndsFreeBelowItsBottomAnchor)
{
    BatchRep* batch = list.create(200, 150, "A");
    ArrowRep* link = batch->exitLink;
    CanvasPoint bottom;
    batch->anchorPoint(4, &bottom);
    // The bottom anchor lies one radius below the centre, at 150 + 30 = 180, and the free end of
    // the link hangs 50 below that, at 230.
    EXPECT_EQ(bottom, (CanvasPoint{200, 180}));
    EXPECT_EQ(link->target, nullptr);
    EXPECT_EQ(link->sourceAnchor, 4);
    EXPECT_EQ(link->getEnd(), (CanvasPoint{200, 230}));
    EXPECT_EQ(link->atEnd, 1);
    EXPECT_EQ(link->immediate, 0);
    EXPECT_EQ(link->reaction.scope, 15);
}

// The expected order follows from the links alone, A to B to C, and neither from the order of
// creation nor from the places on the diagram.
TEST_F(BatchTest, ChainOrderPutsEachBatchBeforeItsSuccessor)
{
    BatchRep* c = list.create(500, 100, "C");
    BatchRep* a = list.create(100, 100, "A");
    BatchRep* b = list.create(300, 100, "B");
    a->exitLink->setTarget(b, 1);
    b->exitLink->setTarget(c, 1);
    list.members.swap(0, 2);  // C, B, A
    list.orderByChain();
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "B", "C"}));
}

// In a ring no order can put every batch before its successor, so one link has to be passed over.
// The walk starts at the starting batch if there is one: from B it gives B, C, A and passes over
// the link from A back to B.
TEST_F(BatchTest, ChainOrderLeavesOutTheLinkThatClosesALoop)
{
    struct Case {
        const char* what;
        const char* starting;
        std::vector<std::string> order;
        const char* logged;
    };
    const Case cases[] = {
        {"from the starting batch", "B", {"B", "C", "A"}, "the link from <A> to <B>"},
        {"from the loop's first batch", nullptr, {"A", "B", "C"}, "the link from <C> to <A>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.clear();
        BatchRep* a = list.create(100, 100, "A");
        BatchRep* b = list.create(300, 100, "B");
        BatchRep* cc = list.create(500, 100, "C");
        a->exitLink->setTarget(b, 1);
        b->exitLink->setTarget(cc, 1);
        cc->exitLink->setTarget(a, 1);
        list.setActive(c.starting ? static_cast<BatchRep*>(list.find(c.starting, nullptr)) : nullptr);
        GuiLogCapture log;
        list.orderByChain();
        EXPECT_EQ(names(list), c.order);
        const std::string logged = log.text();
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        // One line end means one message: the link left out is reported once and no other is
        // named.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
        EXPECT_EQ(a->successor(), b) << "the links themselves stay";
    }
}

// ---------------------------------------------------------------------------------------
// Geometry, hit tests, drags

TEST_F(BatchTest, HandleDragChangesTheRadiusAtLeastFive)
{
    BatchRep* batch = list.create(200, 200, "A");
    struct Case {
        CanvasPoint to;
        int radius;
    };
    // The centre is 200, 200, and the results match half the sum of the two distances: (40 + 20) /
    // 2 = 30 and (50 + 50) / 2 = 50. For 3 and 4 this falls below 5, where the radius stops.
    for (const Case& c : {Case{{203, 204}, 5}, Case{{240, 220}, 30}, Case{{150, 150}, 50}}) {
        // Marks the corner handle as held, the way pointedBy() would on a click there; moveTo()
        // goes by this value.
        batch->hitPart = 5;
        batch->moveTo(c.to);
        EXPECT_EQ(batch->radius, c.radius) << c.to.x << "," << c.to.y;
    }
    // With part 0 the batch itself is held, so the same call moves the centre and keeps the radius
    // of 50 from the last case. The left edge follows, to 210.
    batch->hitPart = 0;
    batch->moveTo({260, 210});
    EXPECT_EQ(batch->x, 260);
    EXPECT_EQ(batch->left, 260 - 50);
}

TEST_F(BatchTest, AnchorsAreFoundWithinTenPixels)
{
    BatchRep* batch = list.create(200, 200, "A");  // square 170..230
    struct Case {
        int x;
        int y;
        int anchor;
    };
    // Anchors 1 to 4 are the middles of the left, top, right and bottom sides; 5 and 6 are the top
    // left and bottom right corners. The left one lies at 170, 200, so 160 is ten pixels off and
    // still counts, while 159 is eleven off and does not.
    const Case cases[] = {
        {160, 200, 1}, {170, 210, 1}, {159, 200, -1}, {200, 160, 2}, {240, 190, 3},
        {200, 240, 4}, {175, 175, 5}, {225, 225, 6}, {200, 200, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(batch->anchorAt(c.x, c.y), c.anchor) << c.x << "," << c.y;
    EXPECT_EQ(batch->pointedBy(200, 200, kAnyType), batch);
    // pointedBy() also leaves the part that was hit in the batch: 0 for the body, otherwise the
    // anchor's number. The point 200, 160 lies outside the circle and is found through its anchor.
    EXPECT_EQ(batch->hitPart, 0);
    EXPECT_EQ(batch->pointedBy(200, 160, kAnyType), batch);
    EXPECT_EQ(batch->hitPart, 2);
    EXPECT_EQ(batch->pointedBy(400, 400, kAnyType), nullptr);
}

TEST_F(BatchTest, DroppedLinkEndConnectsOrIsFreed)
{
    BatchRep* a = list.create(100, 100, "A");
    BatchRep* b = list.create(300, 100, "B");
    list.setActive(a);
    ASSERT_EQ(b->disabled, 1);
    ArrowRep* link = a->exitLink;
    // Dropped on B's left anchor.
    link->hitPart = Spline::kEndHandle;
    link->end = {272, 100};
    EXPECT_EQ(a->refresh(), 1);
    EXPECT_EQ(link->target, b);
    EXPECT_EQ(link->targetAnchor, 1);
    EXPECT_EQ(link->atEnd, 0);
    EXPECT_EQ(b->disabled, 0) << "the chain is recomputed";
    EXPECT_EQ(link->hitPart, -1);
    // Dropped on empty space.
    link->hitPart = Spline::kEndHandle;
    // The target is cleared by hand, as if the end had been pulled off B. With no anchor near 600,
    // 600 the link stays free, and B, no longer reached from A, is disabled again.
    link->target = nullptr;
    link->end = {600, 600};
    a->refresh();
    EXPECT_EQ(link->target, nullptr);
    EXPECT_EQ(link->atEnd, 1);
    EXPECT_EQ(link->immediate, 0);
    EXPECT_EQ(b->disabled, 1);
}

TEST_F(BatchTest, RemovedBatchIsForgottenByTheLinksToIt)
{
    std::vector<BatchRep*> batches = chainOfThree();
    list.remove(batches[1]);
    EXPECT_EQ(batches[0]->successor(), nullptr);
    // The link from A must not keep pointing at the removed batch, so its end becomes free. C
    // stays in the list although nothing leads to it any more.
    EXPECT_EQ(batches[0]->exitLink->atEnd, 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "C"}));
}

TEST_F(BatchTest, AForgottenScenarioEmptiesTheScenarioNameOfItsBatches)
{
    ScnRep* harbour = addScenario("Harbour");
    BatchRep* batch = list.create(100, 100, "A");
    // A batch with the scenario's name. Removing it must not empty the field, which names a
    // scenario; a test by name alone would confuse the two.
    BatchRep* namesake = list.create(300, 100, "Harbour");
    std::snprintf(batch->scenario, sizeof batch->scenario, "Harbour");
    list.remove(namesake);
    EXPECT_STREQ(batch->scenario, "Harbour") << "a batch of that name is no scenario";
    db.forget(harbour);
    EXPECT_STREQ(batch->scenario, "");
}

// ---------------------------------------------------------------------------------------
// Drawing

namespace {

// Finds the call of the given kind at position nth, counted from 0. The count goes down only on a
// matching call, because the second half of the condition is not reached otherwise. The pointer
// leads into the recorder's own list, so the canvas must outlive it.
const CanvasRecorder::Call* callOf(const CanvasRecorder& canvas, const std::string& op, size_t nth = 0)
{
    for (const auto& call : canvas.calls())
        if (call.op == op && nth-- == 0)
            return &call;
    return nullptr;
}

// Compares the whole text, so Start is not found inside a longer text. Like callOf(), it gives
// null when there is no match, and callers check that before using it.
const CanvasRecorder::Call* textCall(const CanvasRecorder& canvas, const std::string& text)
{
    for (const auto& call : canvas.calls())
        if (call.op == "textOut" && call.text == text)
            return &call;
    return nullptr;
}

} // namespace

TEST_F(BatchTest, EmptyListDrawsEmpty)
{
    CanvasRecorder canvas;
    list.draw(&canvas, 1);
    const auto* empty = textCall(canvas, "Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->args, (std::vector<int>{100, 100}));
    EXPECT_EQ(empty->state.fontColor, 0);
}

TEST_F(BatchTest, CircleShadowNameAndBitmapByZoomStateAndFlags)
{
    // The picture is copied into the test's data folder first, since the rows that expect a bitmap
    // need a file to draw.
    writeBytes(data_.file("Resource/batch.bmp"), fileBytes(stagedPath() + "/Data/Resource/batch.bmp"));
    lookForMissingBitmaps();
    struct Case {
        const char* what;
        float zoom;
        int runState;
        int selected;
        int running;
        int disabled;
        int pen;
        int penWidth;
        bool shadow;
        bool bitmap;
        const char* name;  // null: no name
        bool struck;
    };
    // The selected row also has running 1, yet with run state 0 it gets the selection colour and a
    // thin pen. The iteration joins the name for enabled batches in run states 4 and 6, but not
    // for the disabled one. The zoom rows set the limits: the bitmap appears between 0.75 and 0.8,
    // and the name needs more than 0.8.
    const Case cases[] = {
        {"plain", 1.0f, 0, 0, 0, 0, 0x000000, 1, true, true, "A", false},
        {"selected", 1.0f, 0, 1, 1, 0, 0xFF0000, 1, true, true, "A", false},
        {"running", 1.0f, 4, 0, 4, 0, 0xFF00FF, 2, true, true, "A (7)", false},
        {"disabled while running", 1.0f, 4, 0, 0, 1, 0x808080, 1, false, true, "A", true},
        {"paused, enabled", 1.5f, 6, 0, 0, 0, 0x000000, 1, true, true, "A (7)", false},
        {"zoom 0.75: no bitmap, no name", 0.75f, 0, 0, 0, 0, 0x000000, 1, true, false, nullptr, false},
        {"zoom 0.8: bitmap, no name", 0.8f, 0, 0, 0, 0, 0x000000, 1, true, true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.clear();
        BatchRep* batch = list.create(200, 200, "A");
        batch->iteration = 7;
        batch->selected = static_cast<int16_t>(c.selected);
        batch->running = c.running;
        batch->disabled = c.disabled;
        setRunState(c.runState);
        CanvasRecorder canvas;
        batch->drawScaled(&canvas, c.zoom);
        // Sizes are scaled and then cut, not rounded: at zoom 0.75 the radius is 22.5 and becomes
        // 22, and the shadow's shift is 3.75 and becomes 3.
        const int reach = static_cast<int>(30 * c.zoom);
        const int shift = static_cast<int>(5 * c.zoom);
        const std::vector<int> square = {200 - reach, 200 - reach, 200 + reach, 200 + reach};
        // The shadow has to be drawn first to lie under the circle, so the circle is the second
        // ellipse when there is a shadow and the first when there is none.
        const auto* first = callOf(canvas, "ellipse");
        ASSERT_NE(first, nullptr);
        const auto* circle = c.shadow ? callOf(canvas, "ellipse", 1) : first;
        ASSERT_NE(circle, nullptr);
        if (c.shadow) {
            EXPECT_EQ(first->args, (std::vector<int>{square[0] + shift, square[1] + shift, square[2] + shift,
                                                     square[3] + shift}));
            EXPECT_EQ(first->state.brushColor, 0x808080);
        }
        EXPECT_EQ(circle->args, square);
        EXPECT_EQ(circle->state.penColor, c.pen);
        EXPECT_EQ(circle->state.penWidth, c.penWidth);
        EXPECT_EQ(circle->state.brushColor, 0xFFFFFF);
        // No further ellipse may follow. A start marker would be one, but no batch is the starting
        // one here.
        EXPECT_EQ(callOf(canvas, "ellipse", c.shadow ? 2 : 1), nullptr);
        const auto* bitmap = callOf(canvas, "drawBitmap");
        EXPECT_EQ(bitmap != nullptr, c.bitmap);
        if (bitmap) {
            // The bitmap's corner is at 184, 184 for each zoom that draws it, so its place does
            // not scale with the circle.
            EXPECT_EQ(bitmap->args, (std::vector<int>{184, 184}));
        }
        // The exit link, drawn at zoom 1, marks its free end with "d".
        const CanvasRecorder::Call* label = nullptr;
        // Kept in a local vector because label points into it and is used after the loop.
        const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
        for (const auto& call : texts)
            if (call.text != "d")
                label = label ? label : &call;
        ASSERT_EQ(label != nullptr, c.name != nullptr);
        if (label) {
            EXPECT_EQ(label->text, c.name);
            // The name starts at the top right corner of the square around the circle, in the same
            // colour as the circle's pen.
            EXPECT_EQ(label->args, (std::vector<int>{square[2], square[1]}));
            EXPECT_EQ(label->state.fontColor, c.pen);
            EXPECT_EQ((label->state.fontStyle & FontStrikeOut) != 0, c.struck);
        }
    }
}

TEST_F(BatchTest, StartingBatchDrawsItsStartMarker)
{
    for (float zoom : {1.0f, 2.0f}) {
        list.clear();
        BatchRep* batch = list.create(200, 200, "A");
        list.setActive(batch);
        CanvasRecorder canvas;
        batch->drawScaled(&canvas, zoom);
        // The marker sits one radius left of the centre and two above it: 170, 140 at zoom 1 and
        // 140, 80 at zoom 2. Its dot scales as well, but the text's offset of 10 and -8 does not.
        const int sx = 200 - static_cast<int>(30 * zoom);
        const int sy = 200 - static_cast<int>(60 * zoom);
        const int dot = static_cast<int>(5 * zoom);
        const auto* line = callOf(canvas, "lineTo");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->args, (std::vector<int>{sx, sy}));
        // The marker is expected as the first ellipse, so it is drawn before the batch's shadow
        // and circle.
        const auto* marker = callOf(canvas, "ellipse");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->args, (std::vector<int>{sx - dot, sy - dot, sx + dot, sy + dot}));
        EXPECT_EQ(marker->state.brushColor, 0x00FF00);
        const auto* start = textCall(canvas, "Start");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->args, (std::vector<int>{sx + 10, sy - 8}));
    }
}

TEST_F(BatchTest, LockedBannerAndMarks)
{
    // Any readable picture will do for the two marks, as the test looks at the file name, place
    // and brush of the call and not at the pixels.
    writeBytes(data_.file("Resource/hook.bmp"), fileBytes(stagedPath() + "/Data/Resource/batch.bmp"));
    writeBytes(data_.file("Resource/handle.bmp"), fileBytes(stagedPath() + "/Data/Resource/batch.bmp"));
    lookForMissingBitmaps();
    BatchRep* batch = list.create(200, 200, "A");
    batch->locked = 1;
    struct Case {
        int mark;
        std::vector<std::vector<int>> at;
        int brush;
    };
    // At zoom 0.5 the radius of 30 becomes 15. Mark 1112 draws on the left, top and right anchors:
    // the left one at 185, 200 gives 182, 197. Mark 1 draws on the two corners, so 185, 185 gives
    // 182, 182.
    const Case cases[] = {
        // At zoom 0.5 the square is 185..215; each mark 3 pixels up and left of its point.
        {1112, {{182, 197}, {197, 182}, {212, 197}}, 0xFF00FF},
        {1, {{182, 182}, {212, 212}}, 0x00FFFF},
    };
    for (const Case& c : cases) {
        batch->mapMark = c.mark;
        CanvasRecorder canvas;
        batch->drawScaled(&canvas, 0.5f);
        const auto* banner = textCall(canvas, " Locked! ");
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->args, (std::vector<int>{10, 56}));
        EXPECT_EQ(banner->state.fontColor, 0x00FFFF);
        EXPECT_EQ(banner->state.brushColor, 0x0000AA);
        // The places are gathered in drawing order, so the comparison below also fails on a
        // missing mark, an extra one or a changed order.
        std::vector<std::vector<int>> marks;
        for (const auto& call : canvas.callsOf("drawBitmap"))
            if (call.text.find("hook.bmp") != std::string::npos || call.text.find("handle.bmp") != std::string::npos) {
                marks.push_back(call.args);
                EXPECT_EQ(call.state.brushColor, c.brush);
            }
        EXPECT_EQ(marks, c.at) << "mark " << c.mark;
    }
}

// ---------------------------------------------------------------------------------------
// Run time

TEST_F(BatchTest, MonitorRecordsSetRunningAndIteration)
{
    BatchRep* batch = list.create(100, 100, "A");
    RuntimeMsg record("", "A", BatchRep::kType, 4);
    // The text of a monitor record carries the iteration, its code the running state. rtEnter()
    // takes both and returns the code.
    record.setText("7");
    EXPECT_EQ(batch->rtEnter(&record), 4);
    EXPECT_EQ(batch->running, 4);
    EXPECT_EQ(batch->iteration, 7);
    // A record with another batch's name gets 0 from both calls and changes nothing, so one record
    // can be offered to batch after batch until one takes it.
    RuntimeMsg other("", "B", BatchRep::kType, 4);
    EXPECT_EQ(batch->rtEnter(&other), 0);
    EXPECT_EQ(batch->rtLeave(&other), 0);
    EXPECT_EQ(batch->running, 4);
    // Leaving returns the record's code, here 3, but sets running to 0 and does not store the
    // code.
    record.code = 3;
    EXPECT_EQ(batch->rtLeave(&record), 3);
    EXPECT_EQ(batch->running, 0);
    batch->running = 4;
    batch->fade();
    EXPECT_EQ(batch->running, 0);
    // A new run resets the iteration, which leaving and fading are not checked for here.
    batch->runStart();
    EXPECT_EQ(batch->iteration, 0);
}
