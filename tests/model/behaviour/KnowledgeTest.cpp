/*
 * Exercises knowledge objects and the list that holds them: placing, naming, drawing, copying,
 * deleting, and saving and loading. A list is saved either inline, with every record in one
 * stream, or as a catalogue of names with one .knw file per knowledge in a folder. Most record
 * tests write bytes, read them into a fresh object and compare what it holds or saves. The others
 * damage the input or bar access to a file, and check what is refused, what is reported and what
 * stays untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Files.h"
#include "core/TokenFile.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"
#include "../../database/BehaviourFixtures.h"
#include "../../database/DatabaseFixture.h"
#include "../../database/TestSupport.h"

namespace {

// Finds the first drawn call whose text matches exactly, blanks included, or gives null when there
// is none.
const CanvasRecorder::Call* textCall(const CanvasRecorder& canvas, const std::string& text)
{
    for (const auto& call : canvas.calls())
        if (call.text == text)
            return &call;
    return nullptr;
}

// The saved bytes also serve as a snapshot: equal bytes before and after a step show that no saved
// field changed.
std::string recordOf(KnowRep* knowledge)
{
    return written([&](FILE* f) { knowledge->save(f); });
}

} // namespace

class KnowledgeTest : public DatabaseTest {
protected:
    // Refers to the database's own list, so what a test adds here is part of the database. Tests
    // that need a separate list create their own.
    KnowList& list = db.knowledges;
    MessageRecorder messages;
};

TEST_F(KnowledgeTest, NewKnowledgeIsEmptyAtItsPlace)
{
    KnowRep knowledge("Scout");
    EXPECT_EQ(knowledge.iconX, 100);
    EXPECT_EQ(knowledge.iconY, 100);
    EXPECT_EQ(knowledge.isEnabled(), 1);
    EXPECT_EQ(knowledge.count(kAnyType), 0);

    struct Case { int disabled; int locked; const char* banner; std::vector<int> at; int brush; };
    const Case cases[] = {
        {0, 0, "Empty", {100, 100}, diagramBackground},
        {1, 0, " Disabled! ", {10, 46}, 0x0000FF},
        {0, 1, " Locked! ", {10, 56}, 0x0000AA},
    };
    // Both flags are set anew for each case, so one knowledge serves them all and no flag carries
    // over.
    for (const Case& c : cases) {
        knowledge.disabled = c.disabled;
        knowledge.locked = static_cast<int16_t>(c.locked);
        CanvasRecorder canvas;
        knowledge.draw(&canvas, 0);
        const auto* call = textCall(canvas, c.banner);
        ASSERT_NE(call, nullptr) << c.banner;
        EXPECT_EQ(call->args, c.at);
        EXPECT_EQ(call->state.brushColor, c.brush);
    }
}

TEST_F(KnowledgeTest, NewKnowGoesBelowTheLowest)
{
    KnowRep* first = list.newKnow("A");
    EXPECT_EQ(first->iconY, 150);
    first->iconY = 420;
    // A new knowledge goes 100 below the greatest iconY, here 420 + 100 = 520. The first one in an
    // empty list lands at 150.
    EXPECT_EQ(list.newKnow("B")->iconY, 520);
}

TEST_F(KnowledgeTest, CopyIsShiftedWithoutIdAndHasItsOwnInterface)
{
    KnowRep* source = filledKnowledge(list, "Scout");
    source->iconX = source->iconY = 100;
    std::unique_ptr<KnowRep> copy(source->clone());
    EXPECT_EQ(copy->iconX, 110);
    EXPECT_EQ(copy->iconY, 110);
    EXPECT_EQ(copy->id, -1);
    EXPECT_NE(copy->getInterface(), source->getInterface());
    ASSERT_EQ(copy->contexts.members.nbElem(), 1);
    // The copied context must point at the copy; a pointer still at the source would dangle once
    // the source is deleted.
    EXPECT_EQ(copy->contexts.members[0]->ownerKnowledge, copy.get());
}

TEST_F(KnowledgeTest, DeletedKnowledgeIsForgottenFirst)
{
    KnowRep* knowledge = list.newKnow("Scout");
    // Drops whatever was noted before, so that the single entry expected below comes from delKnow.
    mainWindow.forgotten.clear();
    list.delKnow(knowledge);
    EXPECT_EQ(list.members.nbElem(), 0);
    ASSERT_EQ(mainWindow.forgotten.size(), 1u);
    // Only the address is compared. The knowledge has been taken out of the list and must not be
    // dereferenced here.
    EXPECT_EQ(mainWindow.forgotten[0], knowledge);
}

TEST_F(KnowledgeTest, UnnamedKnowledgeBesideAnotherIsNumberedById)
{
    KnowRep* first = list.add(new KnowRep(""));
    KnowRep* second = list.add(new KnowRep(""));
    EXPECT_EQ(std::string(first->name), "Know_" + std::to_string(first->id));
    EXPECT_EQ(std::string(second->name), "Know_" + std::to_string(second->id));
    EXPECT_STREQ(list.newKnow("Scout")->name, "Scout");
    // The name is taken by the line above, so a number is appended.
    EXPECT_STREQ(list.newKnow("Scout")->name, "Scout1");
}

TEST_F(KnowledgeTest, RecordReadsBackToTheSameBytesInlineAndInItsOwnFile)
{
    filledKnowledge(list, "Scout");
    list.newKnow("Idle");
    // A null folder puts the whole records inline; further down, a folder path leaves the names in
    // the stream and sends each record to its own file.
    const std::string inline_ = written([&](FILE* f) { list.save(f, nullptr); });
    {
        KnowList read;
        FileOf file(inline_);
        ASSERT_EQ(read.load(file, 490, nullptr), 1);
        read.relink();
        EXPECT_EQ(written([&](FILE* f) { read.save(f, nullptr); }), inline_);
    }
    TempDir folder;
    const std::string catalog = written([&](FILE* f) { list.save(f, folder.path().c_str()); });
    const std::string own = fileBytes(folder.file("Scout.knw"));
    // The header is the kind 28, a tab, the version 490 and a line end, seven bytes in all.
    EXPECT_EQ(own.substr(0, 7), "28\t490\n");
    KnowList read;
    FileOf file(catalog);
    ASSERT_EQ(read.load(file, 490, folder.path().c_str()), 1);
    read.relink();
    // This save goes to the same folder, so Scout.knw is compared with the bytes kept from the
    // first save.
    EXPECT_EQ(written([&](FILE* f) { read.save(f, folder.path().c_str()); }), catalog);
    EXPECT_EQ(fileBytes(folder.file("Scout.knw")), own);
}

TEST_F(KnowledgeTest, ReaderTakesExactlyTheFieldsOfTheRecord)
{
    KnowRep source("Scout");
    source.iconX = 300;
    source.reserved = 7;
    // Starts without a name, so the names checked below can only come from the record.
    KnowRep read("");
    FileOf file(recordOf(&source) + "END\n");
    ASSERT_EQ(read.load(file, 490), 1);
    EXPECT_EQ(read.iconX, 300);
    EXPECT_EQ(read.reserved, 7);
    EXPECT_STREQ(read.name, "Scout");
    EXPECT_STREQ(read.getInterface()->name, "Scout");
    EXPECT_STREQ(loadString(file), "END");
}

// The record of an empty knowledge as a file of that version holds it, then "END".
std::string olderRecord(KnowRep& knowledge, int version)
{
    const std::string whole = recordOf(&knowledge);
    const std::string head = written([&](FILE* f) {
        saveNumbers(f, knowledge.reserved, knowledge.disabled);
        saveNumbers(f, knowledge.iconX, knowledge.iconY);
    });
    std::string reaction = written([&](FILE* f) { knowledge.reaction.save(f); });
    std::string object = written([&](FILE* f) { knowledge.BaseObj::save(f); });
    // An empty knowledge is saved as head, reaction, object, "0\n", interface, "0\n". The first 2
    // steps over the zero between object and interface; the 2 taken off the length below leaves
    // out the closing zero, the number of labels.
    const size_t interfaceAt = head.size() + reaction.size() + object.size() + 2;
    const std::string interface = whole.substr(interfaceAt, whole.size() - interfaceAt - 2);

    // Before version 26 the first line holds the reserved number alone: "7\t1\n" becomes "7\n".
    std::string record = version >= 26 ? head.substr(0, head.find('\n') + 1) : std::to_string(knowledge.reserved) + "\n";
    if (version >= 39)
        record += head.substr(head.find('\n') + 1);
    // Reactions before 68 have no scope argument, before 26 no position and no object part.
    const size_t scope = reaction.rfind("6\t0\n");
    // The scope line "6\t0\n" is four characters long. Before 26 everything ahead of it is
    // replaced by "0\n" and the line by "6\n"; from 26 to 67 only the line itself shrinks to
    // "6\n".
    if (version < 26)
        reaction = "0\n6\n" + reaction.substr(scope + 4);
    else if (version < 68)
        reaction.replace(scope, 4, "6\n");
    // Objects before 410 have no colour line.
    object.erase(object.rfind('\n', object.size() - 2) + 1);
    record += reaction + object + "0\n";
    if (version >= 58)
        record += interface;
    if (version >= 66)
        record += "0\n";
    return record;
}

TEST_F(KnowledgeTest, OlderRecordsHoldFewerFields)
{
    struct Case { int version; int disabled; int x; int y; };
    // Each version is the last one before a field appears: the disabled flag at 26, the position
    // at 39, the interface at 58 and the labels at 66. Missing fields keep their defaults, so
    // version 38 reads disabled as 1 but leaves the position at 100, 100.
    const Case cases[] = {{25, 0, 100, 100}, {38, 1, 100, 100}, {57, 1, 300, 400}, {65, 1, 300, 400}};
    KnowRep source("Scout");
    source.reserved = 7;
    source.disabled = 1;
    source.iconX = 300;
    source.iconY = 400;
    for (const Case& c : cases) {
        KnowRep read("");
        FileOf file(olderRecord(source, c.version) + "END\n");
        ASSERT_EQ(read.load(file, c.version), 1) << c.version;
        EXPECT_STREQ(read.name, "Scout");
        EXPECT_EQ(read.reserved, 7);
        EXPECT_EQ(read.disabled, c.disabled) << c.version;
        EXPECT_EQ(read.iconX, c.x) << c.version;
        EXPECT_EQ(read.iconY, c.y) << c.version;
        EXPECT_STREQ(loadString(file), "END") << c.version;
    }
}

TEST_F(KnowledgeTest, OwnFileIsReadAtTheVersionOfItsHeader)
{
    TempDir folder;
    KnowRep source("Scout");
    source.iconX = 300;
    // The record lacks the count of labels that later versions end with. It loads only if the 65
    // in the header is used rather than the 490 passed for the catalogue.
    writeBytes(folder.file("Scout.knw"), "28\t65\n" + olderRecord(source, 65));
    KnowList read;
    FileOf file("1\nScout\n");
    ASSERT_EQ(read.load(file, 490, folder.path().c_str()), 1);
    ASSERT_EQ(read.members.nbElem(), 1);
    EXPECT_EQ(static_cast<KnowRep*>(read.members[0])->iconX, 300);
}

TEST_F(KnowledgeTest, ABrokenLabelStopsTheRead)
{
    KnowRep source("Scout");
    std::string record = recordOf(&source);
    // Turns the closing number of labels from 0 into 1. The lone word after it is not a whole
    // label, and no half-read label may stay in the list.
    record.replace(record.size() - 2, 2, "1\n");
    GuiLogCapture log;
    KnowRep read("");
    FileOf file(record + "Info\n");
    EXPECT_EQ(read.load(file, 490), 0);
    EXPECT_EQ(read.labels.nbElem(), 0);
}

TEST_F(KnowledgeTest, ExchangeFileImportsOnlyAWholeKnowledgeOfTheKind)
{
    TempDir folder;
    KnowRep* source = filledKnowledge(list, "Scout");
    const std::string path = folder.file("scout.knw");
    ASSERT_EQ(source->exportFile(path.c_str()), 1);
    const std::string bytes = fileBytes(path);
    EXPECT_EQ(bytes.substr(0, 7), "28\t490\n");

    KnowRep* target = list.newKnow("Target");
    const std::string before = recordOf(target);
    GuiLogCapture log;
    // The bad files have another kind, a version one above 490, and a record cut in half. The last
    // has a valid header, so the import has already begun when it fails, and the target must still
    // save the same bytes.
    for (const std::string& bad : {"1\t490\n" + bytes.substr(7), "28\t491\n" + bytes.substr(7),
                                   bytes.substr(0, bytes.size() / 2)}) {
        writeBytes(folder.file("bad.knw"), bad);
        EXPECT_EQ(target->importFile(folder.file("bad.knw").c_str()), 0);
        EXPECT_EQ(recordOf(target), before);
    }
    ASSERT_EQ(target->importFile(path.c_str()), 1);
    EXPECT_STREQ(target->name, "Scout1") << "renamed past the exported one";
    EXPECT_EQ(target->contexts.members.nbElem(), 1);
}

TEST_F(KnowledgeTest, UnwritableOwnFileIsReportedAndTheSaveGoesOn)
{
    KnowList own;
    own.newKnow("Scout");
    GuiLogCapture log;
    // On Linux nothing can be created under /proc, not even by root, so opening the file for
    // writing fails whoever runs the test.
    written([&](FILE* f) { own.save(f, "/proc/no-such-folder"); });
    // The report is a plain char pointer; building a std::string from null would be undefined,
    // hence the assertion first.
    ASSERT_NE(db.info, nullptr);
    EXPECT_NE(std::string(db.info).find("\nKnowledge <Scout> is read-only!"), std::string::npos) << db.info;
}

TEST_F(KnowledgeTest, MissingOwnFileKeepsItsName)
{
    TempDir folder;
    GuiLogCapture log;
    KnowList read;
    FileOf file("1\nGone\n");
    // A missing file does not fail the load: a knowledge of that name takes its place, so the
    // catalogue saved below still lists it.
    ASSERT_EQ(read.load(file, 490, folder.path().c_str()), 1);
    ASSERT_EQ(read.members.nbElem(), 1);
    ASSERT_NE(read.find("Gone", nullptr), nullptr);
    // Its parameter sets go under its name, as a knowledge read from its file has them.
    EXPECT_STREQ(static_cast<KnowRep*>(read.find("Gone", nullptr))->interface->name, "Gone");
    EXPECT_NE(log.text().find("Gone.knw"), std::string::npos) << log.text();
    EXPECT_EQ(written([&](FILE* f) { read.save(f, folder.path().c_str()); }), "1\nGone\n");
}

TEST_F(KnowledgeTest, ANameItsOwnFileCannotHoldIsRefusedWithItsPlace)
{
    // Names whose line end or blank a string token holds (the none word itself: the hostile tests),
    // and names stored as none or as the none word.
    for (const char* contents : {"1\nNULL\xAC\n", "1\nGone@again\n", "1\n>>#\n", "1\nNU<LL\n"}) {
        // The folder is empty, but a missing file alone would let the load succeed, so the refusal
        // can only come from the name.
        TempDir folder;
        GuiLogCapture log;
        KnowList read;
        FileOf file(contents);
        EXPECT_EQ(read.load(file, 490, folder.path().c_str()), 0) << contents;
        EXPECT_NE(log.text().find("the name of a knowledge: one word other than \"NULL\""), std::string::npos)
            << log.text();
    }
}

TEST_F(KnowledgeTest, UnreadableOwnFileIsNotWrittenOver)
{
    TempDir folder;
    KnowList own;
    filledKnowledge(own, "Locked");
    const std::string catalog = written([&](FILE* f) { own.save(f, folder.path().c_str()); });
    const std::string bytes = fileBytes(folder.file("Locked.knw"));
    std::filesystem::permissions(folder.file("Locked.knw"), std::filesystem::perms::none);
    // Permissions do not stop a user such as root from reading. The test would then prove nothing,
    // so it probes first and skips.
    if (FILE* readable = std::fopen(folder.file("Locked.knw").c_str(), "r")) {
        std::fclose(readable);
        GTEST_SKIP() << "the files of this user cannot be locked from reading";
    }
    GuiLogCapture log;
    KnowList read;
    FileOf file(catalog);
    ASSERT_EQ(read.load(file, 490, folder.path().c_str()), 1);
    EXPECT_EQ(written([&](FILE* f) { read.save(f, folder.path().c_str()); }), catalog);
    std::filesystem::permissions(folder.file("Locked.knw"), std::filesystem::perms::owner_all);
    EXPECT_EQ(fileBytes(folder.file("Locked.knw")), bytes);
    ASSERT_NE(db.info, nullptr);
    EXPECT_NE(std::string(db.info).find("Knowledge <Locked> is read-only!"), std::string::npos);
}

TEST_F(KnowledgeTest, BrokenOwnFileFailsTheLoad)
{
    TempDir folder;
    // The header and the first line are whole, but the record ends before the position. Unlike a
    // missing file, a damaged one fails the whole load and leaves no member behind.
    writeBytes(folder.file("Half.knw"), "28\t490\n0\t0\n");
    GuiLogCapture log;
    KnowList read;
    FileOf file("1\nHalf\n");
    EXPECT_EQ(read.load(file, 490, folder.path().c_str()), 0);
    EXPECT_EQ(read.members.nbElem(), 0);
}

TEST_F(KnowledgeTest, CountBeyondTheFileStopsTheRead)
{
    GuiLogCapture log;
    // Nothing follows either count, so 900000 has to be refused against the bytes left before
    // members are made for it.
    for (const char* bytes : {"-1\n", "900000\n"}) {
        KnowList read;
        FileOf file(bytes);
        EXPECT_EQ(read.load(file, 490, nullptr), 0) << bytes;
        EXPECT_EQ(read.members.nbElem(), 0);
    }
}

TEST_F(KnowledgeTest, WarnsOnlyWithoutAnEntryPointOnAContext)
{
    KnowRep* knowledge = list.newKnow("Scout");
    BaseObj* context = knowledge->newItem(CntxtRep::kType, 100, 200, "Watch");
    // A context alone is not enough; the warning goes away once that context has an entry point.
    EXPECT_STREQ(knowledge->checkWarnings(), "Knowledge Scout has no entry point!");
    ASSERT_NE(context->addPoint(new PointRep(100, 160, kEntryPoint, context)), nullptr);
    EXPECT_EQ(knowledge->checkWarnings(), nullptr);
}
