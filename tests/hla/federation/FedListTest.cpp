// The HLA manager: its record over the versions, its list file and ".som" files, the checks
// before generation, the merged SOM list and its lookups, the code sections and new items.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/hla/FomFiles.h"
#include "TestFiles.h"
#include "core/Environment.h"
#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/som/OmtRep.h"
#include "interop/Networks.h"
#include "model/entities/EntRep.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Replaces the manager's random source, so the first entry id counter is known: tests that check
// the counter start from 15.
int fixedSeed()
{
    return 117;  // 117 % 51 == 15
}

// The record alone, as the manager writes it, without the version line that list files and ".som"
// files put before it. Comparing these bytes compares whatever the record stores.
std::string saved(FedList& manager)
{
    return written([&manager](FILE* file) { manager.save(file); });
}

// One code section in its saved form, used to put records of older versions together by hand.
std::string block(const char* text)
{
    CodeItem code;
    code.set(text, nullptr);
    return written([&code](FILE* file) { code.save(file); });
}

// A manager of the networks section, the open database's, with a fixed entry id source.
class FedListTest : public ::testing::Test {
protected:
    // The random source is replaced before the Networks is made, because its manager draws the
    // entry counter when it is constructed. The old globals are taken in the initializers, before
    // the body changes any of them.
    FedListTest()
        : seed_(FedList::randomSource), networks_(currentNetworks), hla_(currentHlaDef), omt_(currentOmtDef)
    {
        FedList::randomSource = fixedSeed;
        startingUp = 0;
        net = std::make_unique<Networks>();
        currentNetworks = net.get();
        currentHlaDef = &hla();
        currentOmtDef = &hla().omt;
    }
    ~FedListTest() override
    {
        // The manager goes while the current pointers still name it; after that they get their old
        // values back.
        net.reset();
        FedList::randomSource = seed_;
        startingUp = startedUp_;
        currentNetworks = networks_;
        currentHlaDef = hla_;
        currentOmtDef = omt_;
    }

    FedList& hla() { return net->hla; }

    // An item of the manager holding Car { Speed } below the class root.
    FedRep* item(FedList& manager, const char* name, int mode, int disabled = 0)
    {
        auto* fed = new FedRep(0, 0, name);
        // The manager is set before the entries are made, since the entry ids come from its
        // counter: each item built here raises that counter by 2, one for Car and one for Speed.
        fed->manager = &manager;
        fed->setMode(mode);
        fed->disabled = disabled;
        for (const auto& [entryName, parent, kind] :
             std::vector<std::tuple<const char*, const char*, int>>{{"Car", "HLAobjectRoot", 0}, {"Speed", "Car", 1}}) {
            auto* entry = new SomEntry(fed);
            entry->copyName(entryName, 0);
            setField(entry->parent, parent);
            entry->kind = kind;
            entry->active = 1;
            entry->id = fed->nextEntryId();
            fed->entries.addElem(entry, 0);
        }
        // The manager takes the item over, and the caller keeps only a pointer to it.
        return manager.addItem(fed);
    }

    // Every field of the record away from its default.
    void fill(FedList& manager)
    {
        manager.rtiCode = 1;
        setField(manager.rtiIncPath, "$(PITCH_RTIDIR)/include/HLA13");
        setField(manager.syncLabel, "Ready");
        manager.trace = 1;
        manager.fedCall = 2;
        manager.rtmCall = 0;
        manager.reqUpdD = 0;
        manager.syncNumFed = 3;
        manager.forceGeneration = 1;
        manager.useRegions = 1;
        for (int i = 0; i < FedList::kSections; ++i) {
            // Each section gets a text with its own number, so a section read into the wrong slot
            // shows up by its text.
            manager.code[i].set(("section_" + std::to_string(i) + "();\n").c_str(), nullptr);
            // Section 0 has no placement, so the array is one shorter and shifted by one: section
            // i uses placements[i - 1]. Sections 1 to 6 get 1, 2, 3, 0, 1, 2, which covers all
            // four values.
            if (i > 0)
                manager.placements[i - 1] = i % 4;
        }
        // The three items cover a publisher, a subscriber and a disabled one, in an order that is
        // not alphabetical.
        item(manager, "Zed", 0);
        item(manager, "Alpha", 1);
        item(manager, "Mid", 0, 1);
        manager.omt.newItem(kOmtEnum, 10, 10, "Colour");
        manager.omt.newItem(kOmtClass, 40, 10, "Vehicle");
    }

    IdCounter ids;
    MessageRecorder messages;
    std::unique_ptr<Networks> net;

private:
    FedList::RandomSource seed_;
    int startedUp_ = startingUp;
    Networks* networks_;
    HlaDef* hla_;
    OmtDef* omt_;
};

TEST_F(FedListTest, AFullRecordSavedAndReadBackSavesTheSameBytes)
{
    fill(hla());
    const std::string bytes = saved(hla());
    EXPECT_EQ(bytes.rfind("0\n", 0), 0u) << "the lock line first";

    // A manager outside the networks section, so nothing can be taken over from the one that was
    // saved.
    FedList back;
    FileOf in(bytes);
    GuiLogCapture log;
    ASSERT_EQ(back.load(in, kFormatVersion), 1) << log.text();
    // The load must stop exactly at the end of the record, since in a database other data follows
    // it.
    EXPECT_TRUE(onlySpaceLeft(in));
    // Saving again covers all stored fields at once; the checks below look at a few of them
    // directly, in case save and load were to share a mistake.
    EXPECT_EQ(saved(back), bytes);
    ASSERT_EQ(back.items.nbElem(), 3);
    EXPECT_EQ(back.omt.items.nbElem(), 2);
    EXPECT_STREQ(back.syncLabel, "Ready");
    EXPECT_EQ(back.placements[FedList::kDisconnect - 1], FedList::kDisconnect % 4);
    EXPECT_STREQ(back.code[FedList::kSynchro].text, "section_4();\n");
    // The back pointer is not in the bytes; the load must set it to the manager that reads.
    EXPECT_EQ(static_cast<FedRep*>(back.items[0])->manager, &back);
}

TEST_F(FedListTest, TheRprFomWithTwoItemsReadsBackToTheSameBytes)
{
    hla().setFomFile(fomFixture("RPR_FOM_v2.0_1516-2010.xml").c_str());
    ASSERT_EQ(hla().readFom(), 1);
    ASSERT_GT(hla().objects.nbElem(), 10);
    for (const auto& [name, className, kind] : {std::tuple{"Platforms", "BaseEntity", 0},
                                                 std::tuple{"Fire", "WeaponFire", 2}}) {
        auto* fed = new FedRep(0, 0, name);
        fed->manager = &hla();
        // The category must fit the class: kind 0 is an object class and goes with category 0,
        // kind 2 is an interaction and goes with category 1.
        fed->category = kind == 0 ? 0 : 1;
        FomItem* found = hla().findClass(kind, className);
        ASSERT_NE(found, nullptr) << className;
        // Takes the class with its members, so the items hold entries that came from the FOM and
        // not from the helper above.
        fed->addEntryTree(found);
        hla().addItem(fed);
    }
    const std::string bytes = saved(hla());
    FedList back;
    FileOf in(bytes);
    ASSERT_EQ(back.load(in, kFormatVersion), 1);
    EXPECT_EQ(back.fomFormat, 3);
    EXPECT_EQ(back.objects.nbElem(), hla().objects.nbElem());
    EXPECT_EQ(saved(back), bytes);
}

// The settings part of an older record: no federate name before 230, no ambassador files
// before 53, no rate before 54.
std::string settingsOf(int version, const std::string& fomFile)
{
    std::string bytes = "0\t0\t1\t0.100000\n***\n" + fomFile + "\nlocalhost\n";
    // From this version on the line also has one more number after the port, besides the name line
    // before it.
    bytes += version >= kVersionHlaFederateName ? "Brindlex\n8989\t0\t0\n" : "8989\t0\n";
    bytes += "***\n***\n***\n***\n***\n";
    if (version >= kVersionHlaAmbassador)
        bytes += "***\n***\n";
    if (version >= kVersionHlaRate)
        bytes += "0\t2.000000\n";
    return bytes;
}

// A hand-made record of that version: counter 12, disabled stored as 5, the sections each
// named by its text, placements (0 1 2 0 1), Disconnect line (2 1 1 0 0), no FedItem.
std::string olderRecord(int version, const std::string& fomFile = "***")
{
    // The lock line came in with kVersionListLock; older records begin directly with the settings.
    std::string bytes = version >= kVersionListLock ? "0\n" : "";
    bytes += settingsOf(version, fomFile);
    // The stored 5 for disabled tests that the load turns a value other than 0 into 1. The third
    // number, force generation, is absent from older records.
    bytes += version < kVersionHlaForceGeneration ? "12\t5\n" : "12\t5\t1\n";
    bytes += block("definitions_here();\n");
    // Two sections that were later given up stood between Definitions and Connect. Their texts are
    // distinct, so a load that fails to skip them would show one of them in Connect.
    if (version < kVersionHlaTwoBlocksGone)
        bytes += block("dropped_one();\n") + block("dropped_two();\n");
    bytes += block("connect_here();\n") + block("runtime_here();\n");
    // A single token stood here for a span of versions and must be read past in just those.
    if (version >= kVersionHlaRuntimeToken && version < kVersionHlaRuntimeTokenGone)
        bytes += "obsolete\n";
    if (version >= kVersionHlaSections)
        bytes += block("regions_here();\n") + block("pubsub_here();\n") + block("synchro_here();\n")
                 + "0\t1\t2\t0\t1\n1\t0\t4\t1\nGo\n";
    if (version >= kVersionHlaDisconnect) {
        bytes += block("disconnect_here();\n");
        const char* lines[] = {"2\n", "2\t1\n", "2\t1\t1\t0\n", "2\t1\t1\t0\t0\n"};
        // Each later version only appended numbers to this line, so counting the versions reached
        // gives the index: 0 for the placement alone, up to 3 for the line with trace, both call
        // modes and request updates.
        bytes += lines[(version >= kVersionHlaTrace) + (version >= kVersionHlaCalls)
                       + (version >= kVersionHlaRequestUpdates)];
    }
    bytes += "0\n";
    // An empty object model, so a test can tell it from one built from the FOM.
    if (version >= kVersionHlaObjectModel)
        bytes += written([](FILE* file) { OmtDef().save(file); });
    // The marker shows where the load stopped: a field too many or too few read leaves something
    // other than END next in the file.
    return bytes + "END\n";
}

TEST_F(FedListTest, OlderRecordsReadTheFieldsOfTheirVersion)
{
    // The expected values of one version. Where a field is missing from the record, the value set
    // before the load stays, except for reqUpdates: a record with a Disconnect line that ends
    // before that number sets it to 1.
    struct Row {
        int version;
        int force;
        int placement;   // of Disconnect; 3 kept
        int trace;       // 0 kept
        int fedCall;     // 2 kept
        int rtmCall;     // 1 kept
        int reqUpdates;  // 0 kept
        bool sections;   // Regions, Pub-Sub, Synchro and the start label
    };
    const Row rows[] = {
        {52, 0, 3, 0, 2, 1, 0, false},  {83, 0, 3, 0, 2, 1, 0, false},   {93, 1, 2, 0, 2, 1, 1, true},
        {94, 1, 2, 1, 2, 1, 1, true},   {100, 1, 2, 1, 1, 0, 1, true},   {114, 1, 2, 1, 1, 0, 1, true},
        {230, 1, 2, 1, 1, 0, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        FedList manager;
        // Values that differ from those in the Disconnect line (2 1 1 0 0) where it can be told,
        // so a kept field is distinguishable from a read one. At version 93 the line holds just
        // the placement 2, so trace stays 0 and fedCall stays 2.
        manager.trace = 0;
        manager.fedCall = 2;
        manager.rtmCall = 1;
        manager.reqUpdD = 0;
        GuiLogCapture log;
        FileOf in(olderRecord(row.version));
        ASSERT_EQ(manager.load(in, row.version), 1) << log.text();
        // The load has read the record exactly, no more and no less, whatever the version.
        EXPECT_STREQ(loadString(in), "END");
        EXPECT_EQ(manager.entryIdCounter, 12);
        EXPECT_EQ(manager.hlaDisabled, 1) << "stored as 0 or 1";
        EXPECT_EQ(manager.forceGeneration, row.force);
        EXPECT_STREQ(manager.code[FedList::kDefinitions].text, "definitions_here();\n");
        EXPECT_STREQ(manager.code[FedList::kConnect].text, "connect_here();\n");
        EXPECT_STREQ(manager.code[FedList::kRuntime].text, "runtime_here();\n");
        EXPECT_EQ(manager.code[FedList::kRegions].text != nullptr, row.sections);
        EXPECT_EQ(manager.code[FedList::kDisconnect].text != nullptr, row.version >= 92);
        // The hand-made placements are 0 1 2 0 1 and Regions is at index 1, hence 1. Without the
        // line the default of a new manager remains.
        EXPECT_EQ(manager.placements[FedList::kRegions - 1], row.sections ? 1 : FedList::kIgnore);
        EXPECT_STREQ(manager.syncLabel, row.sections ? "Go" : "");
        EXPECT_EQ(manager.syncNumFed, row.sections ? 4 : 1);
        EXPECT_EQ(manager.placements[FedList::kDisconnect - 1], row.placement);
        EXPECT_EQ(manager.trace, row.trace);
        EXPECT_EQ(manager.fedCall, row.fedCall);
        EXPECT_EQ(manager.rtmCall, row.rtmCall);
        EXPECT_EQ(manager.reqUpdD, row.reqUpdates);
        // Saving writes the current form, with the counter 12 and the disabled flag already turned
        // into 1.
        EXPECT_NE(saved(manager).find("\n12\t1\t"), std::string::npos);
    }
}

TEST_F(FedListTest, TheObjectModelFollowsTheFomAtALoadAndTheSavedModelComesAfter)
{
    GuiLogCapture log;
    const std::string fom = fomFixture("RPR_FOM_v2.0_1516-2010.xml");
    FedList older;
    // One version before the object model was stored: the load has to build the model from the FOM
    // file that the record names, and takes its name from the file without the extension.
    FileOf in(olderRecord(kVersionHlaObjectModel - 1, fom));
    ASSERT_EQ(older.load(in, kVersionHlaObjectModel - 1), 1) << log.text();
    EXPECT_EQ(older.omt.countKind(kOmtClass), 64);
    EXPECT_EQ(older.omt.countKind(kOmtInteraction), 79);
    EXPECT_STREQ(older.omt.name, "RPR_FOM_v2.0_1516-2010");

    FedList current;
    // The same FOM, but now the record brings a model of its own. The one in the record is empty
    // and comes last, so it replaces what the FOM gave.
    FileOf again(olderRecord(kVersionHlaObjectModel, fom));
    ASSERT_EQ(current.load(again, kVersionHlaObjectModel), 1) << log.text();
    // The record itself holds only the path, so the class list is read from the file in both
    // versions.
    EXPECT_EQ(current.objects.nbElem(), older.objects.nbElem());
    EXPECT_EQ(current.omt.items.nbElem(), 0) << "the model the record holds";
}

TEST_F(FedListTest, FedItemsAreSortedByNameAfterThePassAndTheModelCompleted)
{
    fill(hla());
    const std::string bytes = saved(hla());
    FedList back;
    FileOf in(bytes);
    ASSERT_EQ(back.load(in, kFormatVersion), 1);
    // The record keeps the order it was saved in; the pass sorts.
    back.items.addElem(back.items.extract(0), MULTIPLE);
    // The pass sorts the items, completes the object model and builds the merged list, none of
    // which the load alone is relied on for.
    back.afterLoad();
    std::vector<std::string> names;
    for (BaseObj* fed : back.items)
        names.push_back(fed->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Mid", "Zed"}));
    EXPECT_GT(back.omt.items.nbElem(), 2) << "the standard content is added";
    // Zed and Alpha bring two entries each, Car and Speed, which makes 4; Mid is disabled.
    EXPECT_EQ(back.merged.nbElem(), 4) << "the disabled item adds nothing";
}

TEST_F(FedListTest, BrokenRecordsAreRefusedNamingThePlace)
{
    fill(hla());
    const std::string bytes = saved(hla());
    const std::string count = "\n3\n";
    // The search for the item count starts at the label Ready, so that a 3 alone on an earlier
    // line cannot be taken for it. The row below then skips the three characters of "\n3\n" and
    // puts 999999 there.
    const size_t itemsAt = bytes.find(count, bytes.find("\nReady\n"));
    ASSERT_NE(itemsAt, std::string::npos);
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"empty", ""},
        {"cut in the sections", bytes.substr(0, bytes.find("section_3"))},
        {"more FedItems than the file holds", bytes.substr(0, itemsAt) + "\n999999\n" + bytes.substr(itemsAt + 3)},
        {"cut in the object model", bytes.substr(0, bytes.size() - 12)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        FedList manager;
        GuiLogCapture log;
        FileOf in(row.bytes);
        // The load fails where the data ends instead of trusting the count, and it says so in the
        // log.
        EXPECT_EQ(manager.load(in, kFormatVersion), 0);
        EXPECT_FALSE(log.text().empty());
    }
}

// A text counts as plain when it has no line break and no backquote, and when each $( is closed
// around a plain variable name. $(MAK_RTIDIR) passes; $(shell ...), the empty $() and $(A-B) do
// not.
TEST_F(FedListTest, RtiTextsThatWouldChangeTheBuildRefuseTheLoad)
{
    const struct {
        const char* text;
        bool plain;
    } rows[] = {
        {"$(PITCH_RTIDIR)/include/HLA13", true},
        {"$(MAK_RTIDIR)/lib $(KD_RTI)/lib -lrti", true},
        {"-DX=1 /opt/rti/include", true},
        {"$(shell rm -rf ~)", false},
        {"a`id`b", false},
        {"one\ntwo", false},
        {"cr\rhere", false},
        {"$(UNCLOSED", false},
        {"$()", false},
        {"$(A-B)", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(isPlainBuildText(row.text), row.plain);
        FedList manager;
        setField(manager.rtiOptions, row.text);
        // Null means no objection; otherwise the message names the field, here the RTI options.
        const char* refusal = rtiTextRefusal(manager);
        EXPECT_EQ(refusal == nullptr, row.plain);
        if (refusal)
            EXPECT_NE(std::string(refusal).find("The RTI options"), std::string::npos) << refusal;
        // A token holds no line break: the file rows are the others.
        if (std::strpbrk(row.text, "\r\n"))
            continue;
        // The save writes the text as it stands. The check comes at the load, which refuses the
        // whole record and logs the same field name.
        const std::string bytes = saved(manager);
        FedList back;
        GuiLogCapture log;
        FileOf in(bytes);
        EXPECT_EQ(back.load(in, kFormatVersion), row.plain ? 1 : 0);
        if (!row.plain)
            EXPECT_NE(log.text().find("The RTI options"), std::string::npos) << log.text();
    }
}

TEST_F(FedListTest, TheListFileGoesBesideTheDatabaseOrInline)
{
    TempDir dir;
    fill(hla());
    const std::string record = saved(hla());
    FILE* db = std::tmpfile();
    // With a folder given, the database stream gets only the file name, while the record goes to
    // that file behind a version line.
    ASSERT_TRUE(hla().saveList(db, dir.path().c_str()));
    EXPECT_EQ(streamBytes(db), "feditems.db\n");
    const std::string file = dir.file("feditems.db");
    EXPECT_EQ(fileBytes(file), "53\t490\n" + record);

    // The stream has to be at its start again, because loadList reads the file name from it before
    // it opens the file.
    std::rewind(db);
    FedList back;
    ASSERT_EQ(back.loadList(db, kFormatVersion, dir.path().c_str()), 1);
    EXPECT_EQ(saved(back), record);
    std::fclose(db);

    // Locked: written all the same and locked again.
    chmod(file.c_str(), 0444);
    // A changed value shows that the read-only file was really rewritten and not just left in
    // place.
    hla().syncNumFed = 9;
    db = std::tmpfile();
    ASSERT_TRUE(hla().saveList(db, dir.path().c_str()));
    EXPECT_NE(fileBytes(file).find("\t9\t"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    // 0200 is the owner's write bit; it is off again after the save, and the manager notes the
    // file as locked.
    EXPECT_EQ(status.st_mode & 0200, 0u);
    EXPECT_EQ(hla().locked, 1);
    chmod(file.c_str(), 0644);
    std::fclose(db);

    // A missing file reads nothing and leaves the manager as it was.
    fs::remove(file);
    db = streamOf("feditems.db\n");
    const std::string before = saved(back);
    // A missing list file is not an error: the call returns 1 and the saved form of the manager is
    // unchanged.
    EXPECT_EQ(back.loadList(db, kFormatVersion, dir.path().c_str()), 1);
    EXPECT_EQ(saved(back), before);
    std::fclose(db);

    // A list file of a newer version is refused.
    writeBytes(file, "53\t491\n" + record);
    db = streamOf("feditems.db\n");
    // The version in the list file decides, not the one passed in, which is the current one here.
    EXPECT_EQ(FedList().loadList(db, kFormatVersion, dir.path().c_str()), 0);
    std::fclose(db);

    db = std::tmpfile();
    // Without a folder the record goes straight into the stream, with neither a file name nor a
    // version line.
    ASSERT_TRUE(hla().saveList(db, nullptr));
    EXPECT_EQ(streamBytes(db), saved(hla()));
    std::fclose(db);
}

TEST_F(FedListTest, AListFileThatCannotBeOpenedIsNoticedAndLosesNothing)
{
    TempDir dir;
    fill(hla());
    fs::create_directories(dir.file("feditems.db"));  // a folder where the file should go
    // The text can be null, and a std::string must not be built from a null pointer.
    const std::string before = database().info ? database().info : "";
    FILE* db = std::tmpfile();
    // The save reports failure, yet the file name is already in the database stream, so the stream
    // keeps its form for a later load.
    EXPECT_FALSE(hla().saveList(db, dir.path().c_str()));
    EXPECT_EQ(streamBytes(db), "feditems.db\n");
    std::fclose(db);
    // The notice is appended to the database's info text, after whatever stood there.
    EXPECT_EQ(std::string(database().info ? database().info : ""), before + "\nSOM is read-only!");
    EXPECT_TRUE(fs::is_directory(dir.file("feditems.db")));
}

TEST_F(FedListTest, SomFilesAreExportedAndImportedWhole)
{
    DataFolder data({});
    fs::create_directories(std::string(getDataDir()) + "/shared");
    TempDir dir;
    fill(hla());
    const std::string record = saved(hla());

    // A bare name goes into the shared folder of the data directory and gets the ".som" extension.
    ASSERT_EQ(hla().exportSom("Fed1"), 1);
    const std::string shared = std::string(getDataDir()) + "/shared/Fed1.som";
    EXPECT_EQ(fileBytes(shared), "53\t490\n" + record);
    fs::create_directories(dir.file("a"));
    const std::string own = dir.file("a/b.som");
    // A name with a folder is used as the path it is, again with the extension added.
    ASSERT_EQ(hla().exportSom(dir.file("a/b").c_str()), 1);
    EXPECT_EQ(fileBytes(own), "53\t490\n" + record);

    writeBytes(own, "old");
    // The answer scripted here turns the question down, so the export returns 0 and the old
    // content stays. The path already ends in ".som", and the question shows that the extension is
    // not added a second time.
    messages.script({{0, 0}});
    EXPECT_EQ(hla().exportSom(own.c_str()), 0);
    EXPECT_EQ(fileBytes(own), "old");
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_NE(messages.of("question")[0].text.find("Overwrite existing file: "), std::string::npos);

    FedList other;
    item(other, "Lone", 0);
    const std::string kept = saved(other);
    // The four refused files differ in the first number, in the format version, by being cut after
    // 300 characters of the record, and by being empty. The cut one fails in the middle of
    // reading, and still the manager must keep what it had.
    for (const std::string& bad : {"54\t490\n" + record, "53\t491\n" + record, "53\t490\n" + record.substr(0, 300),
                                   std::string("")}) {
        writeBytes(own, bad);
        GuiLogCapture log;
        EXPECT_EQ(other.importSom(own.c_str()), 0);
        EXPECT_EQ(saved(other), kept);
    }
    EXPECT_EQ(other.importSom(dir.file("a/none").c_str()), 0);

    writeBytes(own, "53\t490\n" + record);
    // The ids in the file are those of the items still alive in the first manager. The import has
    // to give new ones, or two items would share an id.
    std::vector<int> oldIds;
    for (BaseObj* fed : hla().items)
        oldIds.push_back(fed->id);
    ASSERT_EQ(other.importSom(own.c_str()), 1);
    ASSERT_EQ(other.items.nbElem(), 3);
    EXPECT_EQ(other.find("Lone", nullptr), nullptr) << "the whole content is replaced";
    EXPECT_STREQ(other.items[0]->name, "Alpha");
    EXPECT_GT(other.omt.items.nbElem(), 2) << "the after-load pass ran";
    for (BaseObj* fed : other.items) {
        EXPECT_EQ(std::find(oldIds.begin(), oldIds.end(), fed->id), oldIds.end()) << fed->name;
        // The imported items must point at the manager they now belong to, not at one used while
        // reading.
        EXPECT_EQ(static_cast<FedRep*>(fed)->manager, &other);
    }
    EXPECT_EQ(other.rtiCode, 1);
}

TEST_F(FedListTest, ChecksBeforeGeneration)
{
    const struct {
        const char* what;
        int disabled;
        int rti;
        int force;
        bool withItem;
        bool brokenItem;
        const char* expected;
    } rows[] = {
        {"disabled, no RTI", 1, 0, 1, true, true, nullptr},
        {"items without RTI", 0, 0, 0, true, false, "Set an RTI for HLA!"},
        {"forced without RTI", 0, 0, 1, false, false, "Set an RTI for HLA!"},
        {"no item, no force: the model only", 0, 0, 0, false, false, nullptr},
        {"the first item error", 0, 1, 0, true, true, "FedItem Aaa has no declaration!"},
        {"good items", 0, 1, 0, true, false, nullptr},
    };
    // A disabled HLA part ends the checks at once, even with a broken item. An RTI is demanded as
    // soon as there is an item or generation is forced. After that the items are checked, and the
    // first error is returned.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        FedList manager;
        manager.hlaDisabled = row.disabled;
        manager.rtiCode = row.rti;
        manager.forceGeneration = row.force;
        if (row.withItem)
            item(manager, "Bbb", 0);
        // This item has no entries, which is the error expected of it. It is added after Bbb, so a
        // good item does not end the check.
        if (row.brokenItem)
            manager.addItem(new FedRep(0, 0, "Aaa"));
        const char* error = manager.checkErrors();
        if (row.expected)
            EXPECT_STREQ(error, row.expected);
        else
            EXPECT_EQ(error, nullptr) << error;
    }
}

TEST_F(FedListTest, TheMergedListAndItsLookups)
{
    FedRep* first = item(hla(), "First", 0);
    FedRep* off = item(hla(), "Off", 1, 1);
    FedRep* second = item(hla(), "Second", 1);
    auto* sub = new SomEntry(second);
    sub->copyName("Truck", 0);
    setField(sub->parent, "Car");
    sub->kind = SomEntry::kObjectClass;
    sub->active = 1;
    second->entries.addElem(sub, 0);
    // The merged list follows the items: First gives Car and Speed at 0 and 1, Second gives Car,
    // Speed and Truck at 2 to 4. The indexes used below rest on this order.
    hla().buildSom();
    ASSERT_EQ(hla().merged.nbElem(), 5) << "two of First, three of Second, none of Off";
    for (const SomEntry* entry : hla().merged)
        EXPECT_NE(entry->owner, off);

    // Searches for the same class after the given index: from 0 the next Car is at 2, and from 2
    // there is no further one, hence -1.
    EXPECT_EQ(hla().findMergedEntry(0, hla().merged[0]), 2);
    EXPECT_EQ(hla().findMergedEntry(2, hla().merged[2]), -1);
    // The name is built by following the parents up; the class root is not part of it, so Car
    // alone stays "Car".
    EXPECT_STREQ(hla().getFullName(hla().merged[4]), "Car.Truck");
    EXPECT_STREQ(hla().getFullName(hla().merged[3]), "Speed") << "a member gives its own name";
    EXPECT_STREQ(hla().getFullName(hla().merged[0]), "Car");

    // The second argument is the mode of the item wanted. Truck is only in Second, a subscriber,
    // so mode 0 finds nothing.
    EXPECT_EQ(hla().findItemWithEntry(sub, 1), second);
    EXPECT_EQ(hla().findItemWithEntry(sub, 0), nullptr);
    EXPECT_EQ(hla().findItemWithEntry(first->entries[0], 0), first);
    EXPECT_EQ(hla().findItemForClass(SomEntry::kObjectClass, "Truck"), second);
    // The path is set after buildSom, and the lookup sees it without a new build. A class is found
    // by one part of the path too, so "Road" finds the item with "Road.Car".
    setField(first->entries[0]->classPath, "Road.Car");
    EXPECT_EQ(hla().findItemForClass(SomEntry::kObjectClass, "Road"), first);
    // The kind must match as well as the name: Car is an object class here.
    EXPECT_EQ(hla().findItemForClass(SomEntry::kInteractionClass, "Car"), nullptr);

    // Removing an item drops its merged copies.
    hla().removeItem(first);
    EXPECT_EQ(hla().merged.nbElem(), 3);
    EXPECT_EQ(hla().find("First", nullptr), nullptr);
}

// Three levels below Car each add a dot and a path of 511 characters, so the full name has 3 + 3 *
// 512 = 1539 characters, far more than one field holds.
TEST_F(FedListTest, FullNamesOfLongPathsGrowWithoutLimit)
{
    FedRep* fed = item(hla(), "Deep", 0);
    std::string parent = "Car";
    std::string expected = "Car";
    for (int level = 0; level < 3; ++level) {
        auto* entry = new SomEntry(fed);
        const std::string name = std::string(100, static_cast<char>('a' + level)) + std::to_string(level);
        entry->copyName(name.c_str(), 0);
        // Where a class path is set it is used in the full name in place of the entry's own name;
        // the letters differ, so the two cannot be confused.
        setField(entry->classPath, std::string(511, static_cast<char>('A' + level)).c_str());
        setField(entry->parent, parent.c_str());
        entry->kind = SomEntry::kObjectClass;
        fed->entries.addElem(entry, 0);
        // The next level links to the name as the entry stored it, so the parent chain holds even
        // if copying were to shorten it.
        parent = entry->name;
        expected += "." + std::string(511, static_cast<char>('A' + level));
    }
    hla().buildSom();
    EXPECT_EQ(hla().getFullName(hla().merged[hla().merged.nbElem() - 1]), expected);
}

TEST_F(FedListTest, CodeSectionsTheirDefaultsAndTheirTests)
{
    const char* defaults[] = {
        "// Add here your FedAmbassador #include, #define and #typedef\n\n",
        "// Add here the code to Create and Connect to the Federation\n// or simply put code at Create/Join time.\n\n",
        "// Create here the Region and initialize its bounds\n// Use Class variables (1516):\n//    RegionHandleSet "
        "_userRegion;\n//    AttributeHandleSetRegionHandleSetPairVector _regionHandleSet;\n// or (1.3):\n//    "
        "Region* _regions[5]; \n//    AttributeHandle _attrHandlesArray[1]; \n// This code is called before "
        "Publishing-Subscription\n\n",
        "// Publish and Subscribe all Object class Attributes.\n// Publish and Subscribe all interaction class "
        "Parameters.\n// or simply the code at Publish-Subscribe time.\n\n",
        "// Synchronization code. Called before the Runtime loop\n\n",
        "// Main Federate runtime loop (called at each cycle)\n// If you use Manual Runtime Call (RTI tunning)\n// do "
        "not forget: _rtiAmbassador.tick(0.001, 0.01); // 1.3\n// or: _rtiAmbassador->evokeMultipleCallbacks(0.001, "
        "0.01); // 1516\n// to receive & update attributes and interactions!\n\n",
        "// Add here the code to Leave the Federation\n// or simply put code at Leave/Exit time.\n\n",
    };
    FedList& manager = hla();
    for (int i = 0; i < FedList::kSections; ++i) {
        SCOPED_TRACE(i);
        // No section of the new manager has been set, so codeOf falls back to the default text.
        // The default is made of comments and adds no code.
        EXPECT_STREQ(manager.codeOf(static_cast<FedList::Section>(i)), defaults[i]);
    }
    EXPECT_STREQ(FedList::defaultIncludes(), defaults[0]);
    EXPECT_STREQ(FedList::defaultDisconnect(), defaults[6]);

    const struct {
        const char* text;
        int has;
    } rows[] = {
        {nullptr, 0},                               // the default: comments only
        {"// only a comment\n/* and a block */\n", 0},
        {"tick();\n", 0},
        {"connect();\n", 1},
        {"// call it\nconnect(); // now\n", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text ? row.text : "default");
        // Comments are ignored when looking for code, and a lone tick(); does not count as a
        // connection either. Setting null goes back to the default text, which therefore counts as
        // none.
        manager.code[FedList::kConnect].set(row.text, nullptr);
        EXPECT_EQ(manager.hasConnectCode(), row.has);
    }

    const FedList fresh;
    for (int32_t placement : fresh.placements)
        EXPECT_EQ(placement, FedList::kIgnore);
    // A new manager and a reset one differ on purpose in this test: the placements are kIgnore
    // after construction and kAddAfter after reset.
    manager.reset();
    for (int32_t placement : manager.placements)
        EXPECT_EQ(placement, FedList::kAddAfter);
}

TEST_F(FedListTest, InstanceNames)
{
    EntRep entity;
    entity.copyName("Tank", 0);
    EXPECT_STREQ(FedList::instanceName(&entity), "Tank");
    // An empty profile counts like an unset one, so no name begins with a bare colon.
    entity.profile.set("");
    EXPECT_STREQ(FedList::instanceName(&entity), "Tank");
    entity.profile.set("Blue");
    EXPECT_STREQ(FedList::instanceName(&entity), "Blue:Tank");
}

TEST_F(FedListTest, NewItemsAreNamedAndTheEntryCounterIsSaved)
{
    EXPECT_EQ(hla().entryIdCounter, 117 % 51);
    auto* nameless = new FedRep(0, 0, "x");
    // The constructor is given a name, which is then blanked, because addItem picks one only for
    // an item without a name.
    nameless->name[0] = '\0';
    hla().addItem(nameless);
    EXPECT_STREQ(nameless->name, "Fed1");
    EXPECT_NE(nameless->id, -1);

    // Object-model items carry the next numbered name and the prefix itself.
    hla().omt.newItem(kOmtEnum, 0, 0, "Fed2");
    hla().omt.newItem(kOmtEnum, 0, 0, "Fed");
    auto* taken = new FedRep(0, 0, "x");
    taken->name[0] = '\0';
    // The id is set beforehand to make the fallback name known; addItem keeps it.
    taken->id = 4242;
    hla().addItem(taken);
    EXPECT_STREQ(taken->name, "Fed_4242");
    EXPECT_EQ(hla().items.nbElem(), 2);

    item(hla(), "Counted", 0);
    // The two items without entries used no entry ids, so the counter has moved only by the two
    // entries of Counted, from 15 to 17.
    EXPECT_EQ(hla().entryIdCounter, 15 + 2);
    // The line holds the counter, the disabled flag and the force flag; with the counter stored,
    // ids given after a load go on from there.
    EXPECT_NE(saved(hla()).find("\n17\t0\t0\n"), std::string::npos);
}

}  // namespace
