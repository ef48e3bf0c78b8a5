/*
 * Exercises Networks, which holds the managers for LAN, HLA, DIS, STANAG 4586 and CIGI, from the
 * outside. The save and load tests compare exact bytes, either five list files beside Demo.db,
 * each with a header line, or the same records inline. A table of those files in save order drives
 * these tests, so its order is part of what is checked. Further tests cover making, finding,
 * renaming and selecting items by type number, the overview and panel drawing through a recording
 * canvas, and the generated network code. The fixture starts with folder packaging; a test that
 * wants one file switches it itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/TokenFile.h"
#include "hla/federation/FedRep.h"
#include "model/entities/DModRep.h"
#include "database/SharedBitmap.h"
#include "interop/Networks.h"
#include "interop/stanag4586/StnDef.h"
#include "launch/DiagramOffset.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "workspace/WorkspaceState.h"

namespace {

namespace fs = std::filesystem;

// The list files in the order of the save, with their first header numbers and notices, and
// the record of an empty list (null: the HLA or STANAG 4586 manager's, which hold their settings).
struct ListRow {
    // Serves as the file's name in the folder and as the token that Demo.db holds for it.
    const char* file;
    // The first line of the file without its line end: the list's number, a tab and the database
    // version.
    const char* header;
    // The text of the warning shown when this file cannot be written.
    const char* notice;
    // A null record is built by emptyRecord while the test runs.
    const char* empty;
};
// Like the other empty records, this is the text after the header line, so it serves both the list
// file and the inline form.
constexpr const char* kEmptyLan = "0\n0\n0\t0\n0\n1\t0\n0\n";
constexpr const char* kEmptyDis = "0\n0\n1\n0\n";
// With the manager's default settings.
constexpr const char* kEmptyCigi = "0\n0\n0\n0\n0\n8004\t8005\t0\t33\n1\t1\n224.0.0.1\n0\n0\n0\n0\n";
// Keep the save order: the version test takes the first two to five rows as the lists that an
// older database holds, and the folder test looks for the names in this sequence.
constexpr ListRow kLists[] = {
    {"sockets.db", "54\t490", "\nSockets are read-only!", kEmptyLan},
    {"feditems.db", "53\t490", "\nSOM is read-only!", nullptr},
    {"pdus.db", "55\t490", "\nPDUs are read-only!", kEmptyDis},
    {"stanag4586.db", "125\t490", "\nMSG is read-only!", nullptr},
    {"cigi.db", "101\t490", "\nCIGI is read-only!", kEmptyCigi},
};

// Text without a line end comes back whole, as find then gives npos. The table's headers pass
// through unchanged for that reason.
std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

class NetworksTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Set after the base fixture, so tests begin with one file per list whatever the
        // preference was.
        programPreferences().oneFilePackaging = 0;
    }
    // The shown section and the scroll offset are set by the drawing tests and are put back here
    // for the next test.
    void TearDown() override
    {
        net.shownSection = 0;
        setDiagOffset(0, 0);
        DatabaseTest::TearDown();
    }
    // Gives 1 when everything was written and 0 when some file failed.
    int saveDemo() { return db.save(dbs_.path().c_str(), "Demo"); }
    std::string demo(const std::string& file) const { return dbFile("Demo", file); }
    // The record of an empty list after its header.
    std::string emptyRecord(const ListRow& row)
    {
        // Call this while the managers are in the state that was saved: the two computed records
        // read their live settings.
        if (row.empty)
            return row.empty;
        // The HLA record is taken from the manager's own save, so comparisons with it check where
        // the record stands and what surrounds it, not its wording.
        if (std::string(row.file) == "feditems.db")
            return written([this](FILE* file) { net.hla.save(file); });
        // The lock word, the link's rate, edition, disabled and port, its address and nine empty
        // texts, the tag line, no messages, no definitions and the reserved word.
        std::string texts;
        for (int i = 0; i < 9; ++i)
            texts += "***\n";
        // The tag is read from the live manager, as it is not a fixed value that could be written
        // into the table.
        return "0\n0\t1.000000\t0\t30\n0\t0\t45125\n238.255.60.20\n" + texts + std::to_string(net.stanag.tag) +
               "\t0\t0\n0\n0\n0\n";
    }
    // The five records of an empty section as a one-file save writes them.
    std::string inlineRecords()
    {
        // The records follow one another with nothing between them, neither file names nor header
        // lines.
        std::string records;
        for (const ListRow& row : kLists)
            records += emptyRecord(row);
        return records;
    }
    // The five list files of an empty section in folder, each with the header's version.
    void writeLists(const std::string& folder, int version = 490)
    {
        // Keeps the list's number up to the tab and puts the wanted version behind it: with
        // version 233, \"54\t490\" becomes \"54\t233\".
        for (const ListRow& row : kLists)
            writeBytes(folder + "/" + row.file,
                       firstLine(row.header).substr(0, firstLine(row.header).find('\t')) + "\t" +
                           std::to_string(version) + "\n" + emptyRecord(row));
    }

    Networks& net = db.networks;
};

TEST_F(NetworksTest, FolderSaveWritesFiveListFilesNamedByTokensAndSavesBackTheSameBytes)
{
    // As a new database after its template: the object model holds its standard content.
    net.afterLoad();
    // The bytes are compared with records taken after afterLoad, since that call fills the object
    // model and so changes the HLA record.
    ASSERT_EQ(saveDemo(), 1);
    const std::string contents = fileBytes(demo("Demo.db"));
    size_t at = 0;
    for (const ListRow& row : kLists) {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(fileBytes(demo(row.file)), std::string(row.header) + "\n" + emptyRecord(row));
        // Each search starts where the last one ended, so a name that stands too early in Demo.db
        // is not found. The line ends on both sides keep a longer name from matching.
        const size_t found = contents.find(std::string("\n") + row.file + "\n", at);
        ASSERT_NE(found, std::string::npos) << "in the order LAN, HLA, DIS, STANAG 4586, CIGI";
        // Steps past the leading line end only. The line end after this name is the leading one of
        // the next, so names on adjacent lines are still found.
        at = found + 1;
    }
    // Keeps the bytes of the first save, because the second one writes into the same folder.
    const std::map<std::string, std::string> first = folderBytes(dbs_.file("Demo"));

    // Opening and saving again has to give the same bytes, which shows that what was written is
    // also read back completely.
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_EQ(db.saveRefusal(), nullptr);
    ASSERT_EQ(saveDemo(), 1);
    std::map<std::string, std::string> second = folderBytes(dbs_.file("Demo"));
    for (const char* file : {"Demo.db", "sockets.db", "feditems.db", "pdus.db", "stanag4586.db", "cigi.db"})
        EXPECT_EQ(second[file], first.at(file)) << file;
    EXPECT_TRUE(shown("error").empty());
}

TEST_F(NetworksTest, OneFileSaveWritesTheFiveRecordsInlineWithoutTokenOrHeader)
{
    // A null folder asks for the inline form, for the save here and for the load below.
    FILE* file = std::tmpfile();
    EXPECT_TRUE(net.save(file, nullptr));
    EXPECT_EQ(streamBytes(file), inlineRecords());
    // The load reads from the current position, so the stream has to go back to its start first.
    std::rewind(file);
    EXPECT_EQ(net.load(file, 490, nullptr), 1);
    std::fclose(file);

    // The same choice made through the preference and a full database save: no list file may
    // appear beside Demo.db.
    programPreferences().oneFilePackaging = 1;
    ASSERT_EQ(saveDemo(), 1);
    for (const ListRow& row : kLists)
        EXPECT_FALSE(fs::exists(demo(row.file))) << row.file;
}

// The lists a database version holds are read, each from its file; the rest stay as clear
// left them and their tokens are not read.
TEST_F(NetworksTest, TheDatabaseVersionChoosesTheListsRead)
{
    TempDir folder;
    writeLists(folder.path());
    // Each pair of versions sits on both sides of a limit: DIS is read from 234, STANAG 4586 from
    // 319 and CIGI from 392. The first two lists are read at each version here.
    const struct {
        int version;
        int lists;
    } rows[] = {{233, 2}, {234, 3}, {318, 3}, {319, 4}, {391, 4}, {392, 5}, {490, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        std::string tokens;
        // The stream holds exactly the names expected for the version, followed by a marker.
        for (int i = 0; i < row.lists; ++i)
            tokens += std::string(kLists[i].file) + "\n";
        FileOf file(tokens + "next\n");
        EXPECT_EQ(net.load(file, row.version, folder.path().c_str()), 1);
        // Reading the marker next proves that the load took neither a name too many nor one too
        // few.
        EXPECT_STREQ(loadString(file), "next");
        // A list's path is set once its name has been read, so it tells which lists were reached.
        // The versions rise from row to row, so a path set earlier is also expected later.
        EXPECT_EQ(net.dis.path != nullptr, row.lists >= 3);
        EXPECT_EQ(net.stanag.path != nullptr, row.lists >= 4);
        EXPECT_EQ(net.cigi.path != nullptr, row.lists >= 5);
        EXPECT_STREQ(net.lan.path, folder.file("sockets.db").c_str());
    }
}

TEST_F(NetworksTest, MissingListFilesReadNothingAndSayNothing)
{
    // The folder stays empty, so the names in the stream lead to files that do not exist. That
    // counts as empty lists, not as a failed load.
    TempDir folder;
    GuiLogCapture log;
    FileOf file("sockets.db\nfeditems.db\npdus.db\nstanag4586.db\ncigi.db\n");
    EXPECT_EQ(net.load(file, 490, folder.path().c_str()), 1);
    EXPECT_EQ(net.lan.items.nbElem(), 0);
    EXPECT_STREQ(net.lan.path, folder.file("sockets.db").c_str()) << "a lock made now goes to the folder's file";
    EXPECT_EQ(net.lan.locked, 0);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(log.text(), "");
}

TEST_F(NetworksTest, ListFilesThatCannotBeReadAreRefusedNamingTheFile)
{
    // One kind of damage for each list: a version above 490, records that end too soon, a header
    // with nothing after it and a file with no bytes at all.
    const struct {
        const char* file;
        const char* bytes;
        const char* logged;
    } rows[] = {
        {"pdus.db", "55\t491\n0\n0\n", "pdus.db: version 491 is newer"},
        {"sockets.db", "54\t490\n0\n2\n", "sockets.db: the list cannot be read"},
        {"feditems.db", "53\t490\n0\n1\n", "feditems.db: the list cannot be read"},
        {"cigi.db", "101\t490\n", "cigi.db: the list cannot be read"},
        {"stanag4586.db", "", "stanag4586.db: expected the header line"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        TempDir folder;
        // Writes five good files first, then replaces one, so the refusal can only come from the
        // damaged file.
        writeLists(folder.path());
        writeBytes(folder.file(row.file), row.bytes);
        GuiLogCapture log;
        FileOf file("sockets.db\nfeditems.db\npdus.db\nstanag4586.db\ncigi.db\n");
        EXPECT_EQ(net.load(file, 490, folder.path().c_str()), 0);
        // The folder is put before the expected text, so the log has to name the file with its
        // full path.
        EXPECT_NE(log.text().find(folder.file(row.logged)), std::string::npos) << log.text();
    }
    // A name that leads out of the database folder makes the load fail.
    FileOf outside("../sockets.db\n");
    EXPECT_EQ(net.load(outside, 490, dbs_.path().c_str()), 0);
}

TEST_F(NetworksTest, ALockedListFileIsWrittenAndLockedAgain)
{
    ASSERT_EQ(saveDemo(), 1);
    // Locks the file between two saves, so the second one meets a read-only file that it has to
    // replace.
    setReadOnly(demo("sockets.db").c_str());
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_TRUE(isReadOnly(demo("sockets.db").c_str()));
    // The manager now knows of the lock, yet the record below is still that of an unlocked empty
    // list: the lock shows in the file's permissions, not in the bytes.
    EXPECT_EQ(net.lan.locked, 1);
    EXPECT_EQ(fileBytes(demo("sockets.db")), std::string("54\t490\n") + kEmptyLan);
    EXPECT_TRUE(shown("warning").empty());
    // Gives the write permission back so that the lock does not outlast the test.
    chmod(demo("sockets.db").c_str(), 0644);
}

TEST_F(NetworksTest, AListFileThatCannotBeWrittenIsNoticedAndTheSaveFails)
{
    // Each list takes its turn as the one that fails, starting from a fresh folder, so nothing
    // from the row before can pass for a written file.
    for (const ListRow& row : kLists) {
        SCOPED_TRACE(row.file);
        fs::remove_all(dbs_.file("Demo"));
        // A directory of that name cannot be opened for writing.
        fs::create_directories(demo(row.file));  // a folder where the file should go
        messages.messages.clear();
        // Marked as changed beforehand, to show that a failed save does not clear the mark and the
        // user can still save again.
        db.modified = 1;
        EXPECT_EQ(saveDemo(), 0);
        EXPECT_EQ(db.modified, 1);
        EXPECT_EQ(shown("warning"), (std::vector<std::string>{std::string("Info|") + row.notice}));
        // One failure does not end the save: the other four lists and Demo.db are still written.
        for (const ListRow& other : kLists)
            if (&other != &row)
                EXPECT_EQ(firstLine(fileBytes(demo(other.file))), other.header) << other.file;
        EXPECT_TRUE(fs::exists(demo("Demo.db")));
    }
}

// Find and replace reach the code texts of the managers' settings, each manager a result.
TEST_F(NetworksTest, FindAndReplaceReachTheManagersCodeTexts)
{
    // Pairs each code text with the manager that is expected as the result, since a search reports
    // the owner and not the text itself.
    const struct {
        const char* what;
        Root* manager;
        CodeItem* text;
    } rows[] = {{"LAN declarations", &net.lan, &net.lan.declarations},
                {"DIS code", &net.dis, &net.dis.code},
                {"CIGI includes", &net.cigi, &net.cigi.settings.includes},
                {"CIGI declarations", &net.cigi, &net.cigi.settings.declarations},
                {"CIGI init", &net.cigi, &net.cigi.settings.init},
                {"CIGI runtime", &net.cigi, &net.cigi.settings.runtime},
                {"CIGI IG control", &net.cigi, &net.cigi.settings.igCtrl}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.text->set("int needle = needle;\n", nullptr);
        KArray<Root> found;
        // With 0 as the third argument the text is only searched. Both occurrences count, but the
        // manager is listed once.
        EXPECT_EQ(net.findText("needle", "pin", 0, 0, &found), 2);
        ASSERT_EQ(found.nbElem(), 1);
        EXPECT_EQ(found[0], row.manager);
        // With 1 the occurrences are replaced, and the return value is again their number. The
        // list of results may be null.
        EXPECT_EQ(net.findText("needle", "pin", 1, 0, nullptr), 2);
        EXPECT_STREQ(row.text->text, "int pin = pin;\n");
        // Emptied so that the next row finds its own text and nothing else.
        row.text->clear();
    }
}

TEST_F(NetworksTest, NewItemsAreNamedAddedAndFoundByType)
{
    // Cleared first, so the check after newItem shows that making an item marks the database as
    // changed.
    db.modified = 0;
    BaseObj* first = net.newItem(54, 10, 20, "Skt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(db.modified, 1);
    // A name already taken gets a number, starting at 2 for the second item.
    BaseObj* second = net.newItem(54, 10, 20, "Skt");
    BaseObj* third = net.newItem(54, 10, 20, "Skt");
    EXPECT_STREQ(first->name, "Skt");
    EXPECT_STREQ(second->name, "Skt2");
    EXPECT_STREQ(third->name, "Skt3");
    EXPECT_NE(first->id, -1);
    EXPECT_NE(first->id, second->id);
    BaseObj* packet = net.newItem(127, 0, 0, "Pkt");
    BaseObj* message = net.newItem(125, 0, 0, "Msg");

    db.modified = 0;
    // For these types newItem makes nothing, and the database must not be marked as changed by the
    // attempt.
    for (int type : {55, 90, 1, 0}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(net.newItem(type, 0, 0, "Pdu"), nullptr);
        EXPECT_EQ(net.getObjList2(type)->nbElem(), 0);
    }
    EXPECT_EQ(db.modified, 0);

    const struct {
        int type;
        BaseObj* item;
        const char* name;
    } rows[] = {{54, second, "Skt2"}, {127, packet, "Pkt"}, {125, message, "Msg"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(net.find(row.type, row.item->id), row.item);
        EXPECT_EQ(net.findByName(row.type, row.name), row.item);
        // An id counts only within its own type: a socket's id finds nothing among the packets,
        // and a packet's or message's id nothing among the sockets.
        EXPECT_EQ(net.find(row.type == 54 ? 127 : 54, row.item->id), nullptr);
        EXPECT_EQ(net.findByName(55, row.name), nullptr);
    }
    // Removing null is accepted and does nothing; of the three sockets only the second goes, which
    // leaves two.
    net.remove(nullptr);
    net.remove(second);
    EXPECT_EQ(net.findByName(54, "Skt2"), nullptr);
    EXPECT_EQ(net.lan.items.nbElem(), 2);
    net.clear();
    EXPECT_EQ(net.lan.items.nbElem() + net.cigi.items.nbElem() + net.stanag.items.nbElem(), 0);
}

TEST_F(NetworksTest, ARenameIsRefusedTheNameOfAnotherItemOfItsManagerOnly)
{
    // Definitions, type 126, are made by the list inside the STANAG 4586 manager, while the other
    // types go through newItem.
    auto make = [this](int type, const char* name) -> BaseObj* {
        if (type == 126)
            return net.stanag.defs.newDef(0, 0, name);
        return net.newItem(type, 0, 0, name);
    };
    for (int type : {54, 127, 125, 126}) {
        SCOPED_TRACE(type);
        make(type, "Alpha");
        BaseObj* bravo = make(type, "Bravo");
        ASSERT_NE(bravo, nullptr);
        // With 1 as the second argument a taken name is refused with 0 and the old name stays.
        // With 0 there is no such check, so the next rename does give two items the same name.
        EXPECT_EQ(bravo->rename("Alpha", 1), 0);
        EXPECT_STREQ(bravo->name, "Bravo");
        EXPECT_EQ(bravo->rename("Alpha", 0), 1);
        EXPECT_EQ(bravo->rename("Charlie", 1), 1);
        EXPECT_STREQ(bravo->name, "Charlie");
    }
    // Each kind is its own scope: a socket, a message and a definition "Charlie" leave the name
    // free for a packet once the packet "Charlie" is gone.
    BaseObj* packet = make(127, "Delta");
    // The packet that the loop renamed to \"Charlie\" is still there, so the name is taken within
    // this kind.
    EXPECT_EQ(packet->rename("Charlie", 1), 0);
    net.remove(net.findByName(127, "Charlie"));
    EXPECT_EQ(packet->rename("Charlie", 1), 1);
    net.clear();
}

// Whatever settings a manager had, once cleared it writes the record of a new manager.
TEST_F(NetworksTest, AClearedManagerWritesTheRecordOfANewOne)
{
    // Moves settings of three managers away from their defaults, numbers as well as code texts, so
    // that a field which clear forgets would show in the saved record.
    net.lan.sourceId = 9;
    net.lan.filterOut = 1;
    net.lan.connectMode = 2;
    net.lan.pragmaPack = 1;
    net.lan.declarations.set("class Msg {};", nullptr);
    net.cigi.settings.setAddress("10.9.9.9");
    net.cigi.settings.hostToIgPort = 9000;
    net.cigi.settings.version = 40;
    net.cigi.settings.init.set("igInit();", nullptr);
    net.stanag.link.edition = 3;
    net.stanag.link.port = 5000;
    net.stanag.reserved = 7;
    // Managers built on their own, never used, whose records are the measure for the cleared ones.
    SocketList lan;
    CigiList cigi;
    StnMsgList stanag;
    // The tag is part of the record and would otherwise make the two STANAG 4586 records differ.
    stanag.tag = net.stanag.tag;
    const struct {
        NetManager& cleared;
        NetManager& fresh;
    } rows[] = {{net.lan, lan}, {net.cigi, cigi}, {net.stanag, stanag}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fresh.kind.rootName);
        // Flips the flag, so it differs from a new manager's value whichever that is.
        row.cleared.disabled = 1 - row.fresh.disabled;
        const std::string before = written([&](FILE* file) { row.cleared.save(file); });
        const std::string fresh = written([&](FILE* file) { row.fresh.save(file); });
        // Makes sure that the records differ before the clear; without this the last comparison
        // could pass with nothing to reset.
        EXPECT_NE(before, fresh);
        row.cleared.clear();
        EXPECT_EQ(written([&](FILE* file) { row.cleared.save(file); }), fresh);
    }
}

TEST_F(NetworksTest, SelectionQueriesCoverTheListsOfTheirType)
{
    // With nothing selected the result is null, not an empty list, so callers have to test it
    // before use.
    EXPECT_EQ(net.getAllSelected(), nullptr);
    EXPECT_EQ(net.getSelected(), nullptr);
    BaseObj* socket = net.newItem(54, 0, 0, "Skt");
    BaseObj* packet = net.newItem(127, 0, 0, "Pkt");
    BaseObj* message = net.newItem(125, 0, 0, "Msg");
    // A second socket that stays unselected, so a count of 1 for type 54 shows that selected items
    // are counted, not all items.
    net.newItem(54, 0, 0, "Skt");
    for (BaseObj* item : {socket, packet, message})
        item->selected = 1;

    EXPECT_EQ(net.countSelected(), 3);
    // Type 1112 covers all the lists together; the other numbers count a single type and give 0
    // where nothing is selected.
    const struct {
        int type;
        int count;
    } rows[] = {{1112, 3}, {54, 1}, {127, 1}, {125, 1}, {55, 0}, {53, 0}, {90, 0}, {126, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(net.countSelectedOfType(row.type), row.count) << row.type;
    // The result is a new list held by the caller. Its order is that of the managers, not that in
    // which the items were made or selected.
    std::unique_ptr<KArray<Base>> all = net.getAllSelected();
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->nbElem(), 3);
    EXPECT_EQ((*all)[0], packet) << "CIGI packets before STANAG 4586 messages before sockets";
    EXPECT_EQ((*all)[1], message);
    EXPECT_EQ((*all)[2], socket);
    // The single selection is the first item in the same order, so the packet comes before the
    // socket that was made earlier.
    EXPECT_EQ(net.getSelected(), packet);
    EXPECT_EQ(net.getSelectedOfType(54), socket);
    net.unselectAll();
    EXPECT_EQ(net.countSelected(), 0);
}

TEST_F(NetworksTest, GetObjList2RefillsOneListSortedByName)
{
    // Made in reverse order, so that the sorting shows.
    net.newItem(54, 0, 0, "Beta");
    net.newItem(54, 0, 0, "Alpha");
    net.newItem(127, 0, 0, "Pkt");
    GfxObjList* sockets = net.getObjList2(54);
    ASSERT_EQ(sockets->nbElem(), 2);
    EXPECT_STREQ((*sockets)[0]->name, "Alpha");
    EXPECT_STREQ(sockets->label(), "Networks::getObjList2");
    GfxObjList* packets = net.getObjList2(127);
    // Both calls return the same list, refilled: after the second call the first pointer shows
    // packets too. Finish with one result, or copy it, before asking for the next.
    EXPECT_EQ(packets, sockets);
    ASSERT_EQ(packets->nbElem(), 1);
    EXPECT_STREQ((*packets)[0]->name, "Pkt");
    // A type without a list empties the shared result and does not return null.
    EXPECT_EQ(net.getObjList2(0)->nbElem(), 0);
    EXPECT_EQ(net.lan.items.nbElem(), 2) << "the result list never owns the items";
}

TEST_F(NetworksTest, TheCaptionFollowsTheShownSection)
{
    const struct {
        int section;
        const char* label;
    } rows[] = {{54, "LAN"}, {53, "HLA"}, {90, "OMT"}, {55, "DIS"}, {125, "4586"}, {126, "4586"}, {127, "CIGI"}, {0, "???"}, {86, "???"}};
    for (const auto& row : rows) {
        net.shownSection = row.section;
        EXPECT_STREQ(net.currentLabel(), row.label) << row.section;
    }
}

TEST_F(NetworksTest, OverviewIconsAreHitInsideTheirStrictBounds)
{
    // The icons are 50 pixels wide, and points on the border miss: x 99 hits, while 50 and 100 do
    // not. The icons stand 70 apart. The code names the one icon to test, so (75, 145) hits for
    // DIS and misses for HLA; a code without an icon misses everywhere.
    const struct {
        int x, y, code;
        bool hit;
    } rows[] = {
        {75, 75, Networks::kHla, true},    {50, 75, Networks::kHla, false},  {99, 75, Networks::kHla, true},
        {100, 75, Networks::kHla, false},  {75, 50, Networks::kHla, false},  {75, 145, Networks::kDis, true},
        {75, 145, Networks::kHla, false},  {75, 215, Networks::kLan, true},  {75, 285, Networks::kStanag, true},
        {75, 355, Networks::kCigi, true},  {75, 355, Networks::kLan, false}, {75, 75, 1024, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(net.pointedByOverview(row.x, row.y, row.code), row.hit ? &net : nullptr)
            << row.x << "," << row.y << " " << row.code;
}

TEST_F(NetworksTest, TheOverviewDrawsTheIconsTheirLabelsAndTheHelpLines)
{
    for (const char* file : {"network.bmp", "hdistrib.txt"})
        fs::copy_file(stagedPath() + "/Data/Resource/" + file, data_.file("Resource/") + file);
    // Replaces the copied help text with a short known one that holds a line end, a tab, dots and
    // spaces at the edges. The expected texts are \"First line\", \"Second\" and \"line\", so only
    // the space between words is kept.
    writeBytes(data_.file("Resource/hdistrib.txt"), "First line.\r\n Second\tline. ");
    CanvasRecorder canvas;
    net.drawOverview(&canvas);

    const std::string icon = resourceBitmap("network.bmp").path;
    const std::vector<CanvasRecorder::Call> bitmaps = canvas.callsOf("drawBitmap");
    // The corners stand in drawing order, with LAN last although its place on the page is the
    // third.
    const std::vector<std::vector<int>> corners = {{50, 50}, {50, 120}, {50, 260}, {50, 330}, {50, 190}};
    ASSERT_EQ(bitmaps.size(), corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(bitmaps[i].args, corners[i]);
        EXPECT_EQ(bitmaps[i].text, icon);
    }
    const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
    ASSERT_EQ(texts.size(), 8u);
    // The help lines come first, 20 apart. Each label stands 70 right of and 15 below its icon's
    // corner, as HLA at (120, 65) for the icon at (50, 50).
    const std::vector<std::pair<std::string, std::vector<int>>> expected = {
        {"First line", {20, 410}}, {"Second", {20, 430}}, {"line", {20, 450}}, {"HLA", {120, 65}},
        {"DIS", {120, 135}},       {"4586", {120, 275}},  {"CIGI", {120, 345}}, {"LAN", {120, 205}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i].first);
        EXPECT_EQ(texts[i].args, expected[i].second) << texts[i].text;
        EXPECT_EQ(texts[i].state.fontColor, 0);
        EXPECT_EQ(texts[i].state.fontStyle, i < 3 ? FontPlain : FontBold) << texts[i].text;
    }
    // The drawing has to put the font back to plain after the bold labels, or later drawing on the
    // canvas would inherit it.
    EXPECT_EQ(canvas.font().style, FontPlain);

    // The page moves with the view: the first icon goes from (50, 50) to (45, 57).
    setDiagOffset(-5, 7);
    canvas.clear();
    net.drawOverview(&canvas);
    EXPECT_EQ(canvas.callsOf("drawBitmap")[0].args, (std::vector<int>{45, 57}));
}

TEST_F(NetworksTest, AnOverviewWithoutItsResourcesDrawsTheLabelsOnly)
{
    // No resource is copied here, so the icons and help lines are left out without a message, and
    // the labels are still drawn.
    CanvasRecorder canvas;
    net.drawOverview(&canvas);
    EXPECT_TRUE(canvas.callsOf("drawBitmap").empty());
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"HLA", "DIS", "4586", "CIGI", "LAN"}));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(NetworksTest, ThePanelFrameDrawsTheBannerTheTitleBarAndTheSideLabels)
{
    // This test changes the pane size itself, so it keeps the old one and puts it back at the end.
    const int width = diagPaneWidth;
    const int height = diagPaneHeight;
    diagPaneWidth = 800;
    diagPaneHeight = 600;
    // The title bar is computed from the pane size, so the layout has to run after the size is
    // set.
    net.layout();
    EXPECT_EQ(std::vector<int>(net.lan.title, net.lan.title + 4), (std::vector<int>{0, 289, 800, 311}));

    // The same place as the drawing uses: 8000 / 17 - 43 is 427.6, cut to 427.
    const int side = static_cast<int>(800 * 10 / 17.0 - 43);
    const struct {
        int section;
        const char* title;
        const char* send;
        const char* receive;
        int colour;
    } rows[] = {
        {54, nullptr, "Send", "Receive", 0xBEBE64},
        {127, "LAN 224.0.0.1", "Send", "Receive", 0xBE64BE},
        {125, "STANAG 4586 - No Edition", "Emitters", "Receivers", 0x6EAEA0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.section);
        net.shownSection = row.section;
        CanvasRecorder canvas;
        net.drawPanel(&canvas);
        const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
        // Empty section, title, upper label and lower label, in this order; the indices below rely
        // on it.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0].text, "Empty");
        EXPECT_EQ(texts[0].args, (std::vector<int>{100, 100}));
        EXPECT_EQ(texts[0].state.brushColor, diagramBackground);
        // The LAN title holds this machine's address, which is known only when the test runs, so
        // its row has null instead of a text.
        EXPECT_EQ(texts[1].text, row.title ? std::string(row.title) : std::string("LAN ") + getLocalIp());
        EXPECT_EQ(texts[1].args, (std::vector<int>{10, 290}));
        EXPECT_EQ(texts[1].state.fontColor, 0xFFFFFF);
        EXPECT_EQ(texts[2].text, row.send);
        EXPECT_EQ(texts[2].args, (std::vector<int>{side, 10}));
        EXPECT_EQ(texts[3].text, row.receive);
        EXPECT_EQ(texts[3].args, (std::vector<int>{side, 560}));
        EXPECT_EQ(texts[3].state.fontColor, 0x00FFFF);
        EXPECT_EQ(texts[3].state.brushColor, 0xFF0000);
        const std::vector<CanvasRecorder::Call> bars = canvas.callsOf("rectangle");
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars[0].args, (std::vector<int>{0, 289, 800, 311}));
        EXPECT_EQ(bars[0].state.brushColor, row.colour);
    }

    // A disabled manager is announced first, and the view is scrolled by 30 to see what moves with
    // it.
    net.shownSection = 54;
    net.lan.disabled = 1;
    setDiagOffset(0, 30);
    CanvasRecorder canvas;
    net.drawPanel(&canvas);
    const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, " Disabled! ");
    EXPECT_EQ(texts[0].args, (std::vector<int>{10, 46}));
    EXPECT_EQ(texts[0].state.fontColor, 0xFFFFFF);
    EXPECT_EQ(texts[0].state.brushColor, 0x0000FF);
    EXPECT_EQ(canvas.callsOf("rectangle")[0].args, (std::vector<int>{0, 319, 800, 341})) << "moved by the view";
    // The bar is drawn at 289 + 30, but the stored rectangle must come out unchanged, or each
    // redraw of a scrolled page would shift it further.
    EXPECT_EQ(net.lan.title[1], 289) << "and moved back";

    // No section, or the definitions' section, has no panel, so nothing at all is drawn.
    for (int section : {0, 126}) {
        net.shownSection = section;
        canvas.clear();
        net.drawPanel(&canvas);
        EXPECT_TRUE(canvas.calls().empty()) << section;
    }
    diagPaneWidth = width;
    diagPaneHeight = height;
}

}  // namespace

TEST_F(NetworksTest, FederationItemsGoThroughTheHlaManagerAndSaveWithTheDatabase)
{
    // The y coordinate is given from the axis, because the side on which an item is made decides
    // its mode.
    BaseObj* made = net.newItem(53, 50, FedRep::axisY() + 160, "Fed");
    ASSERT_NE(made, nullptr);
    auto* fed = static_cast<FedRep*>(made);
    EXPECT_EQ(fed->mode, 1) << "below the axis: a subscriber";
    EXPECT_EQ(fed->manager, &net.hla);
    EXPECT_TRUE(net.hla.items.hasElem(fed));
    EXPECT_EQ(net.find(53, fed->id), fed);
    EXPECT_EQ(net.find(90, fed->id), nullptr);
    EXPECT_EQ(net.findByName(53, "Fed"), fed);
    BaseObj* second = net.newItem(53, 0, 0, "Fed");
    ASSERT_NE(second, nullptr);
    EXPECT_STRNE(second->name, "Fed") << "a taken name is not given twice";
    net.remove(second);
    EXPECT_EQ(net.hla.items.nbElem(), 1);

    // A data model named by the item lists it among its users.
    auto* model = new DModRep(0, 0, "Track");
    // The model gets its id before it joins the database's list.
    model->newId();
    db.models.members.add(model);
    // The link is the model's name and not a pointer, so getUsedBy has to find the item by
    // comparing names.
    setField(fed->dataModelName, "Track");
    KArray<Root> users("users");
    model->getUsedBy(&users);
    EXPECT_TRUE(users.hasElem(fed));

    // Changed from outside the item list, to show that the manager's own settings also survive the
    // save and the open.
    net.hla.rtiCode = 1;
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_NE(fileBytes(demo("feditems.db")).find("\nFed\n"), std::string::npos);
    EXPECT_TRUE(shown("warning").empty());
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_EQ(db.saveRefusal(), nullptr);
    // After the open the item is taken from the manager's list again; the pointer from before is
    // not used any more.
    ASSERT_EQ(net.hla.items.nbElem(), 1);
    EXPECT_STREQ(net.hla.items[0]->name, "Fed");
    EXPECT_EQ(net.hla.rtiCode, 1);
    // The two current definitions point into this database's HLA manager after an open, and clear
    // has to reset them to null so that they do not keep pointing at cleared content.
    EXPECT_EQ(currentHlaDef, &net.hla);
    EXPECT_EQ(currentOmtDef, &net.hla.omt);
    db.clear();
    EXPECT_EQ(currentHlaDef, nullptr);
    EXPECT_EQ(currentOmtDef, nullptr);
}

// The networks' class goes into the header before the federate's classes, its factory, which
// makes the DIS and CIGI managers, into the interface source, and its cycle calls the federate's runtime only when a federate of a whole
// writer runs with the automatic call.
TEST_F(NetworksTest, TheGlueWritesTheNetworksClassItsFactoryAndTheCycleOfTheFederate)
{
    // Each code selects one pass of the generator: 1 the class for the header, 2 the factory, 3
    // the cycle.
    const auto pass = [&](int code) { return written([&](FILE* file) { net.generate(file, code); }); };
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // output begins with this text.
    EXPECT_EQ(pass(1).rfind("//==================================\nclass Net : public Qx_Network \n{ \n", 0), 0u);
    EXPECT_NE(pass(1).find("inline Scenario*  Net::scen()  { return (Scenario*)qx_rtc->scenario; } \n"), std::string::npos);
    EXPECT_EQ(pass(2).rfind("\n\n//**********************************\nQx_Network* Qx_RTC::createNetwork()\n{\n"
                            "  Qx_Network* network = new Net(0); \n\n"
                            "  network->dis  = new DisMgr; \n  network->cigi = new CigiMgr; \n\n  return network; \n}\n\n",
                            0),
              0u);

    const std::string runtime = "int Net::tic()\n{\n  if (qx_amb) qx_amb->runtime();\n  return AGAIN;\n}\n\n";
    const std::string idle = "int Net::tic()\n{\n  return AGAIN;\n}\n\n";
    // Only the end of the third pass is compared, as the cycle is the last thing it writes.
    // Without a federation item the runtime call is left out.
    EXPECT_TRUE(pass(3).ends_with(idle)) << "no federation item";
    // From here on there is an item, so the rows depend on the settings alone.
    ASSERT_NE(net.newItem(53, 50, FedRep::axisY() - 160, "Pub"), nullptr);
    // The call needs both the manager enabled and the automatic call on; switching either one off
    // gives the idle cycle. The codes 5 and 3 both lead to the call.
    const struct {
        int rtiCode;
        int disabled;
        int rtmCall;
        bool calls;
    } rows[] = {{5, 0, 1, true}, {5, 1, 1, false}, {5, 0, 0, false}, {3, 0, 1, true}};
    for (const auto& row : rows) {
        net.hla.rtiCode = row.rtiCode;
        net.hla.hlaDisabled = row.disabled;
        net.hla.rtmCall = row.rtmCall;
        EXPECT_TRUE(pass(3).ends_with(row.calls ? runtime : idle)) << row.rtiCode << row.disabled << row.rtmCall;
    }
}
