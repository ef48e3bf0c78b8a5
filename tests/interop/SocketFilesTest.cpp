/*
 * Checks how the LAN's sockets are written to and read from files, and how the live objects
 * respond to monitor records, the loss of their owner and the question of when to connect. Records
 * are produced by saving an object to text, or put together by hand for older versions, then
 * loaded into fresh objects and compared field by field or byte by byte. Three containers are
 * covered: the database folder, a package holding the whole manager, and a file with a single
 * socket. They open with a line of kind and version, which the bare records given to load do not
 * have.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/Environment.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "interop/Networks.h"
#include "interop/lan/SocketRep.h"
#include "launch/RuntimeMsg.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The object part of a socket record as a file of the version holds it: the colour line
// closes it only from the version that has it.
std::string objectPart(const char* name, int version)
{
    // The qualified call to BaseObj::save below writes the base part alone and leaves out the
    // socket's own fields, which the tests append by hand.
    SocketRep plain(0, 0, name);
    plain.id = 7;
    std::string bytes = written([&](FILE* file) { plain.BaseObj::save(file); });
    // The last character is a line end, so the search starts one before it and finds the end of
    // the line above. Erasing from there on removes exactly the last line: "a\nb\n" becomes "a\n".
    if (version < kVersionObjectColour)
        bytes.erase(bytes.rfind('\n', bytes.size() - 2) + 1);
    return bytes;
}

// A socket with every field away from its default.
void changeEveryField(SocketRep& socket)
{
    socket.sockType = SocketRep::kUdp;
    socket.mode = SocketRep::kReceive;
    // The port is a signed 16-bit field, so 50000 is held as 50000 - 65536 = -15536 and is written
    // to the file that way.
    socket.port = static_cast<int16_t>(50000);
    socket.cast = 2;
    std::snprintf(socket.ip, sizeof socket.ip, "192.168.10.200");
    std::snprintf(socket.eventName, sizeof socket.eventName, "Tick");
    std::snprintf(socket.ownerEntity, sizeof socket.ownerEntity, "Tank");
    socket.configFile = "/etc/brx/link.cfg";
    // The vertical position is positive because a receiver lies below the bus.
    socket.posX = 210;
    socket.posY = 140;
    socket.width = 130;
    socket.height = 55;
    socket.disabled = 1;
    socket.trace = 0;
    socket.monitor = 0;
    socket.useMsgData = 0;
    socket.set(2.0f);
    socket.fixedHz = 1;
    socket.desc.set("A link", nullptr);
}

// Gives the tests the networks and their LAN list. Sockets made through net.newItem land in
// lan.items.
class SocketFilesTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        net.shownSection = 0;
        DatabaseTest::TearDown();
    }

    Networks& net = db.networks;
    SocketList& lan = db.networks.lan;
};

TEST_F(SocketFilesTest, ASocketWithEveryFieldChangedSavesAndLoadsToTheSameBytes)
{
    SocketRep socket(0, 0, "Uplink");
    changeEveryField(socket);
    const std::string bytes = written([&](FILE* file) { socket.save(file); });
    // Starts 8 bytes before the length of a plain object part, so that the line end which opens
    // the expected text lies within the tail.
    const std::string tail = bytes.substr(objectPart("Uplink", 490).size() - 8);
    // The lines hold type, mode, port and cast; address, event and owner; the box with the
    // disabled, trace, monitor and message data switches; the config file; and the rate.
    EXPECT_NE(tail.find("\n1\t1\t-15536\t2\n192.168.10.200\nTick\nTank\n210\t140\t130\t55\t1\t0\t0\t0\n"
                        "/etc/brx/link.cfg\n0\t2.000000\t1\t30\n"),
              std::string::npos)
        << bytes;

    SocketRep read(0, 0, "");
    FileOf file(bytes);
    ASSERT_EQ(read.load(file, 490), 1);
    EXPECT_EQ(written([&](FILE* out) { read.save(out); }), bytes);
    // portNumber turns the stored -15536 back into the unsigned port.
    EXPECT_EQ(portNumber(read.port), 50000u);
}

TEST_F(SocketFilesTest, TheManagerRecordPutsItsOwnFieldsBeforeItsSettings)
{
    lan.disabled = 1;
    lan.sourceId = 77;
    lan.filterOut = 1;
    lan.connectMode = 2;
    lan.pragmaPack = 1;
    lan.declarations.set("class Hello : public MsgData {};\n", nullptr);
    net.newItem(SocketRep::kType, 100, 100, "Out");
    net.newItem(SocketRep::kType, 300, 500, "In");
    const std::string bytes = written([&](FILE* file) { lan.save(file); });
    // Nine characters: the lock word, the disabled switch, then the source id and the filter on
    // one line.
    EXPECT_EQ(bytes.substr(0, 9), "0\n1\n77\t1\n") << bytes;
    // The search starts at the declarations, so the same digits earlier in the record cannot
    // satisfy it. If the declarations are missing, the search finds nothing and the check fails.
    EXPECT_NE(bytes.find("2\t1\n2\n", bytes.find("Hello")), std::string::npos)
        << "declarations, connect mode, packing, count";

    SocketList read;
    FileOf file(bytes);
    ASSERT_EQ(read.load(file, 490), 1);
    EXPECT_EQ(read.items.nbElem(), 2);
    EXPECT_EQ(written([&](FILE* out) { read.save(out); }), bytes);
}

// Hand-made records of older versions: the geometry line and the tokens that each version holds.
TEST_F(SocketFilesTest, OlderSocketRecordsReadTheValuesTheirVersionHolds)
{
    // The two values after the disabled switch depend on the version: at 360 they are trace and
    // useMsgData, at 400 trace and monitor. A switch the record lacks stays 1. At version 300 only
    // x is taken from the geometry line. The height is set from the mode, -150 for mode 0 and 150
    // for mode 1, and the size becomes 120 by 50.
    const struct {
        int version;
        const char* kinds;     // line 2
        const char* geometry;  // the geometry line and, when the version has it, the config token
        int mode;
        int posY, width, height, trace, monitor, useMsgData;
        const char* configFile;
    } rows[] = {
        {375, "1\t0\t80\t1\n", "10\t-30\t90\t40\t1\n", 0, -30, 90, 40, 1, 1, 1, ""},
        {360, "1\t0\t80\t1\n", "10\t-30\t90\t40\t1\t0\t0\nlink.cfg\n", 0, -30, 90, 40, 0, 1, 0, "link.cfg"},
        {400, "1\t0\t80\t1\n", "10\t-30\t90\t40\t1\t0\t0\n***\n", 0, -30, 90, 40, 0, 0, 1, ""},
        {300, "1\t0\t80\n", "10\t30\t90\t40\t1\n", 0, -150, 120, 50, 1, 1, 1, ""},
        {300, "1\t1\t80\n", "10\t-30\t90\t40\t1\n", 1, 150, 120, 50, 1, 1, 1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        // Newer versions write the period with decimals and two more values; older ones have two
        // values in all.
        const std::string rate = row.version >= kVersionCycleRate ? "0\t1.000000\t0\t30\n" : "0\t1\n";
        FileOf file(objectPart("Old", row.version) + row.kinds + "10.@0.0.1\nTi@ck\nTank\n" + row.geometry + rate);
        // A fresh socket for each row, so that a value missing from the record shows its default
        // and not that of the row before.
        SocketRep socket(0, 0, "");
        ASSERT_EQ(socket.load(file, row.version), 1);
        EXPECT_STREQ(socket.name, "Old");
        EXPECT_STREQ(socket.ip, "10.0.0.1");
        EXPECT_STREQ(socket.eventName, "Tick");
        EXPECT_STREQ(socket.ownerEntity, "Tank");
        EXPECT_EQ(socket.mode, row.mode);
        EXPECT_EQ(socket.port, 80);
        EXPECT_EQ(socket.posX, 10);
        EXPECT_EQ(socket.posY, row.posY);
        EXPECT_EQ(socket.width, row.width);
        EXPECT_EQ(socket.height, row.height);
        EXPECT_EQ(socket.disabled, 1);
        EXPECT_EQ(socket.trace, row.trace);
        EXPECT_EQ(socket.monitor, row.monitor);
        EXPECT_EQ(socket.useMsgData, row.useMsgData);
        EXPECT_EQ(socket.configFile, row.configFile);
        EXPECT_EQ(socket.cast, row.version >= kVersionSocketCast ? 1 : 0);
        // What is left unread here would be taken for the start of the next socket when a list is
        // loaded.
        EXPECT_EQ(std::fgetc(file), EOF) << "the whole record is read";
    }
}

TEST_F(SocketFilesTest, OlderManagerRecordsReadTheSettingsTheirVersionHolds)
{
    // At 420 the line with source id and filter is present and has to be read past, but its values
    // are dropped: 1125 and 1 become 0 and 0. At 385 the line does not exist. The packing stands
    // beside the connect mode at 432 and is absent at 430.
    const struct {
        int version;
        const char* settings;  // after the lock word
        int sourceId, filterOut, connectMode, pragmaPack;
    } rows[] = {
        {420, "0\n1125\t1\n0\n0\n0\n", 0, 0, 0, 0},
        {432, "0\n1125\t1\n0\n0\t1\n0\n", 1125, 1, 0, 1},
        {430, "0\n5\t1\n0\n2\n0\n", 5, 1, 2, 0},
        {385, "0\n0\n2\n0\n", 0, 0, 2, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        SocketList read;
        // Preset to 1 so that a version without the packing shows that the load leaves the field
        // alone. The 0 in such a row of the table is not used.
        read.pragmaPack = 1;
        FileOf file(std::string("0\n") + row.settings);
        ASSERT_EQ(read.load(file, row.version), 1);
        EXPECT_EQ(read.sourceId, row.sourceId);
        EXPECT_EQ(read.filterOut, row.filterOut);
        EXPECT_EQ(read.connectMode, row.connectMode);
        EXPECT_EQ(read.pragmaPack, row.version >= kVersionLanPragmaPack ? row.pragmaPack : 1) << "kept";
    }
}

TEST_F(SocketFilesTest, BrokenRecordsAreRefusedOrCutAndSayWhere)
{
    SocketRep socket(0, 0, "Uplink");
    const std::string good = written([&](FILE* file) { socket.save(file); });
    // Bounded by line ends on both sides, so that the address is matched as a whole line and not
    // as part of another text.
    const std::string ipLine = std::string("\n") + socket.ip + "\n";
    std::string longIp = good;
    longIp.replace(longIp.find(ipLine), ipLine.size(), "\n123.123.123.123.123.123\n");
    {
        GuiLogCapture log;
        FileOf file(longIp);
        SocketRep read(0, 0, "");
        ASSERT_EQ(read.load(file, 490), 1);
        // Five groups of three digits with four dots make 19 characters, the most the field holds.
        // The load succeeds all the same, as a long address is cut and not refused.
        EXPECT_STREQ(read.ip, "123.123.123.123.123");
        // The text before the address is the same in both records, so the line can be counted in
        // the good one. The + 1 inside the range takes in the line end in front of the address.
        const size_t line = std::count(good.begin(), good.begin() + good.find(ipLine) + 1, '\n') + 1;
        EXPECT_NE(log.text().find(":" + std::to_string(line) +
                                  ": the socket's address <123.123.123.123.123.123> was cut to 19 characters"),
                  std::string::npos)
            << log.text();
    }
    // In the first row the count of 40 is followed by nothing. In the second the only socket lacks
    // its last 12 characters, and the message counts sockets from 1. The third ends after the lock
    // word.
    const struct {
        const char* what;
        std::string bytes;
        const char* logged;
    } rows[] = {
        {"a count larger than the file", "0\n0\n0\t0\n0\n1\t0\n40\n", "sockets"},
        {"a socket cut short", "0\n0\n0\t0\n0\n1\t0\n1\n" + good.substr(0, good.size() - 12),
         "socket 1 of the LAN cannot be read"},
        {"no settings", "0\n", "disabled switch"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        GuiLogCapture log;
        FileOf file(row.bytes);
        SocketList read;
        EXPECT_EQ(read.load(file, 490), 0);
        EXPECT_EQ(read.items.nbElem(), 0);
        EXPECT_NE(log.text().find(row.logged), std::string::npos) << log.text();
    }
}

// A database saved in its folder writes its sockets into sockets.db and reads them back.
TEST_F(SocketFilesTest, TheSocketsOfADatabaseFolderSurviveASaveAndAnOpen)
{
    // With one-file packaging there would be no sockets.db of its own to look at.
    programPreferences().oneFilePackaging = 0;
    net.newItem(SocketRep::kType, 120, 100, "Out");
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    const std::string bytes = fileBytes(dbFile("Demo", "sockets.db"));
    EXPECT_EQ(bytes.substr(0, 7), "54\t490\n");
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    ASSERT_EQ(lan.items.nbElem(), 1);
    EXPECT_STREQ(lan.items[0]->name, "Out");
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    // The second save starts from what the open read, so equal bytes mean that nothing was lost or
    // changed in between.
    EXPECT_EQ(fileBytes(dbFile("Demo", "sockets.db")), bytes);
}

TEST_F(SocketFilesTest, APackageIsWrittenBesideThePathOrInTheSharedFolder)
{
    TempDir folder;
    fs::create_directories(folder.file("a"));
    fs::create_directories(data_.file("shared"));
    net.newItem(SocketRep::kType, 100, 100, "Out");
    // The extension given is replaced: pkg.x becomes pkg.lan in the same folder. The name without
    // a folder further down goes to the shared folder of the data directory.
    ASSERT_TRUE(lan.exportFile(folder.file("a/pkg.x").c_str()));
    EXPECT_EQ(fileBytes(folder.file("a/pkg.lan")).substr(0, 7), "86\t490\n");
    ASSERT_TRUE(lan.exportFile("bare"));
    EXPECT_TRUE(fs::exists(data_.file("shared/bare.lan")));

    const std::string before = fileBytes(folder.file("a/pkg.lan"));
    // The manager has to differ from the file by now; otherwise equal bytes after the refusal
    // would prove nothing.
    net.newItem(SocketRep::kType, 100, 100, "Second");
    // The next question is answered with 0, which is No. The later script answers 1 and lets the
    // export overwrite the file.
    messages.script({{0, 0}});
    EXPECT_FALSE(lan.exportFile(folder.file("a/pkg.lan").c_str()));
    // One question in all, so the two exports to new paths asked nothing.
    ASSERT_EQ(shown("question").size(), 1u);
    // Searching backwards from position 0 can match only there, so this tests how the text begins.
    EXPECT_EQ(shown("question")[0].rfind("|Overwrite existing file: ", 0), 0u) << shown("question")[0];
    EXPECT_NE(shown("question")[0].find("pkg.lan"), std::string::npos);
    EXPECT_EQ(fileBytes(folder.file("a/pkg.lan")), before) << "No writes nothing";
    messages.script({{1, 0}});
    EXPECT_TRUE(lan.exportFile(folder.file("a/pkg.lan").c_str()));
    EXPECT_NE(fileBytes(folder.file("a/pkg.lan")), before);
}

TEST_F(SocketFilesTest, APackageImportReplacesTheManagerOnlyWhenItIsWhole)
{
    TempDir folder;
    net.newItem(SocketRep::kType, 100, 100, "Out");
    lan.sourceId = 9;
    const std::string record = written([&](FILE* file) { lan.save(file); });
    // Remembered before the clear, to show later that an imported socket does not bring its old id
    // along.
    const int oldId = lan.items[0]->id;
    lan.clear();
    net.newItem(SocketRep::kType, 100, 100, "Kept");
    // The kind must be 86 or, as in the row of version 470, 12. A socket file's 54 is refused, and
    // so is version 491, one above the version written here. A package cut at its end is refused
    // too, and the socket Kept and the source id 0 stay as they were.
    const struct {
        const char* header;
        std::string record;
        bool imported;
    } rows[] = {
        {"54\t490\n", record, false},
        {"86\t491\n", record, false},
        {"86\t490\n", record.substr(0, record.size() - 20), false},
        {"12\t470\n", record, true},
        {"86\t490\n", record, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.header);
        writeBytes(folder.file("pkg.lan"), row.header + row.record);
        EXPECT_EQ(lan.importFile(folder.file("pkg.lan").c_str()), row.imported);
        ASSERT_EQ(lan.items.nbElem(), 1);
        EXPECT_STREQ(lan.items[0]->name, row.imported ? "Out" : "Kept");
        EXPECT_EQ(lan.sourceId, row.imported ? 9 : 0);
        if (row.imported) {
            EXPECT_NE(lan.items[0]->id, oldId) << "a fresh id";
            EXPECT_EQ(lan.items[0]->isNew, 0);
        }
        // Puts the starting state back after each row, so that a successful import does not pass
        // its socket and source id on to the next.
        lan.clear();
        net.newItem(SocketRep::kType, 100, 100, "Kept");
    }
    EXPECT_FALSE(lan.importFile(folder.file("missing.lan").c_str()));
}

TEST_F(SocketFilesTest, ASocketImportKeepsTheNameAndIdOfTheFile)
{
    TempDir folder;
    SocketRep source(0, 0, "Uplink");
    changeEveryField(source);
    // A number of its own, so that the check after the import can tell the file's id from the one
    // newItem gave. A package import, in contrast, hands out new ids.
    source.id = 4242;
    ASSERT_TRUE(source.exportFile(folder.file("link").c_str()));
    EXPECT_EQ(fileBytes(folder.file("link.skt")).substr(0, 7), "54\t490\n");

    auto* socket = static_cast<SocketRep*>(net.newItem(SocketRep::kType, 100, 100, "Other"));
    ASSERT_TRUE(socket->importFile(folder.file("link.skt").c_str()));
    EXPECT_STREQ(socket->name, "Uplink");
    EXPECT_EQ(socket->id, 4242);
    EXPECT_EQ(socket->posY, 140) << "a receiver below the bus";
    // Comparing the saved texts covers the fields that have no check of their own here.
    EXPECT_EQ(written([&](FILE* file) { socket->save(file); }), written([&](FILE* file) { source.save(file); }));

    // Swaps the first 7 characters, the header line, for that of a package. The record behind it
    // is whole, so the kind alone must cause the refusal.
    writeBytes(folder.file("bad.skt"), "86\t490\n" + fileBytes(folder.file("link.skt")).substr(7));
    EXPECT_FALSE(socket->importFile(folder.file("bad.skt").c_str()));
    writeBytes(folder.file("cut.skt"), fileBytes(folder.file("link.skt")).substr(0, 60));
    EXPECT_FALSE(socket->importFile(folder.file("cut.skt").c_str()));
    EXPECT_STREQ(socket->name, "Uplink") << "unchanged";
}

TEST_F(SocketFilesTest, MonitorRecordsOfTheSocketsNameHighlightIt)
{
    auto* socket = static_cast<SocketRep*>(net.newItem(SocketRep::kType, 100, 100, "Uplink"));
    // The rows build on each other, so their order matters. Entering with 2 or 99 gives highlight
    // 1, with 3 it gives 3. Leaving with -99 clears active and keeps the highlight; leaving with 5
    // clears the highlight and keeps active. Records for Other are answered with 0 and leave both
    // as the row before set them.
    const struct {
        bool enter;
        const char* name;
        int code;
        int answer, highlight, active;
    } rows[] = {
        {true, "Uplink", 2, 1, 1, 1},   {false, "Uplink", -99, -99, 1, 0}, {true, "Uplink", 99, 1, 1, 1},
        {false, "Uplink", 5, 5, 0, 1},  {true, "Uplink", 3, 3, 3, 1},      {true, "Other", 2, 0, 3, 1},
        {false, "Other", -99, 0, 3, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.code));
        RuntimeMsg record("", row.name, SocketRep::kType, row.code);
        record.kind = 9;
        EXPECT_EQ(row.enter ? socket->rtEnter(&record) : socket->rtLeave(&record), row.answer);
        EXPECT_EQ(socket->highlight, row.highlight);
        EXPECT_EQ(socket->active, row.active);
    }
    net.fadeAll();
    EXPECT_EQ(socket->highlight, 0);
    RuntimeMsg record("", "Uplink", SocketRep::kType, 2);
    record.kind = 9;
    // Goes through the networks, where the rows above called the socket directly.
    net.rtEnter(&record);
    EXPECT_EQ(socket->highlight, 1) << "the LAN's records reach the socket";
}

TEST_F(SocketFilesTest, RemovingTheOwnerEntityEmptiesIt)
{
    auto* socket = static_cast<SocketRep*>(net.newItem(SocketRep::kType, 100, 100, "Uplink"));
    std::snprintf(socket->ownerEntity, sizeof socket->ownerEntity, "Tank");
    PlainBase other(14, "Truck");
    net.forgetEntity(&other);
    EXPECT_STREQ(socket->ownerEntity, "Tank");
    // Another object than any the socket has seen: the owner is kept as a name, and an equal name
    // is enough to empty it.
    PlainBase owner(14, "Tank");
    net.forgetEntity(&owner);
    EXPECT_STREQ(socket->ownerEntity, "");
}

TEST_F(SocketFilesTest, SocketsConnectBeforeTheStartOnlyWhenTheLanAsksAndHoldsOne)
{
    EXPECT_FALSE(lan.connectsBeforeStart()) << "no socket";
    net.newItem(SocketRep::kType, 100, 100, "Uplink");
    EXPECT_FALSE(lan.connectsBeforeStart()) << "after the start by default";
    // Mode 0 asks for connecting before the start. The disabled switch set below outweighs it,
    // even with a socket in the list.
    lan.connectMode = 0;
    EXPECT_TRUE(lan.connectsBeforeStart());
    lan.disabled = 1;
    EXPECT_FALSE(lan.connectsBeforeStart());
}

}  // namespace
