// The CIGI manager: its records and files, the exit links kept by name, the points of its
// packets, the settings' checks and the monitor records.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/PointRep.h"
#include "CigiFixture.h"
#include "CigiPacketKinds.h"

namespace {

namespace fs = std::filesystem;

// The record with the first occurrence of what replaced by by.
std::string replacedOnce(std::string text, const std::string& what, const std::string& by)
{
    // Only the first match is replaced, and a text without a match comes back unchanged. The link
    // test leans on this: Alpha's record precedes Bravo's, so the first "Bravo" is the target name
    // inside Alpha's link and Bravo's own record keeps its name.
    const size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), by);
    return text;
}

// A hand-made packet record of an older version: the node part (or, before 468, the object
// record), the dropped token before 473, the owner entity, the on-message name from 456, the
// flags line and the rate.
std::string packetRecord(CigiPkt& model, int version, const std::string& flags, const char* message = "Cmd@Ack")
{
    // The qualified calls bypass virtual dispatch, so just the base class's part of the packet is
    // written; a plain save would write the whole packet record instead.
    std::string text = version < kVersionCigiPktNode ? written([&](FILE* f) { model.BaseObj::save(f); })
                                                     : written([&](FILE* f) { model.StateObj::save(f); });
    if (version < kVersionCigiPktTokenGone)
        text += "obsolete\n";
    text += "Tank\n";
    // Below this version the line is absent altogether, not empty: an extra line would shift the
    // flags that follow.
    if (version >= kVersionCigiPktOnMessage)
        text += std::string(message) + "\n";
    // The flags text must bring its own line end, or the rate would run into it.
    return text + flags + written([&](FILE* f) { model.CycleRate::save(f); });
}

} // namespace

// Saves, opens and saves again: the second file must match the first byte for byte, so a field
// that the open changes or drops shows up.
TEST_F(CigiTest, ANewDatabaseWritesTheCigiListFileWithItsHeader)
{
    // With one-file packaging off, the list goes to a cigi.db of its own, which is read back
    // below.
    programPreferences().oneFilePackaging = 0;
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    const std::string bytes = fileBytes(dbFile("Demo", "cigi.db"));
    // The header starts with the file type 101, a tab and the format version 490, seven characters
    // in all.
    EXPECT_EQ(bytes.substr(0, 7), "101\t490");
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_EQ(fileBytes(dbFile("Demo", "cigi.db")), bytes);
}

// Every setting and code section changed, 34 packets sending and receiving chained by their
// exit links: the record read back writes the same bytes.
TEST_F(CigiTest, AFullManagerSavesReopensAndSavesTheSameBytes)
{
    const std::vector<std::string> kinds = packetKinds();
    ASSERT_EQ(kinds.size(), 34u);
    CigiDef& s = cigi.settings;
    s.setAddress("10.1.2.3");
    s.service = CigiDef::kMulticast;
    s.hostToIgPort = 9004;
    s.igToHostPort = 9005;
    s.mode = 1;
    s.version = 32;
    s.terrainId = 7;
    s.smoothing = 0;
    const char* texts[] = {"#include <a.h>\n", "int shared;\n", "init();\n", "run();\n", "igCtrl.x = 1;\n"};
    for (int i = 0; i < 5; ++i)
        s.sections[i]->set(texts[i], nullptr);
    cigi.disabled = 1;
    std::vector<CigiPkt*> packets;
    // The different remainders mix the states. Packet 0 is above the middle line, once, disabled,
    // set to 15 and has an exit point; packet 1 is below it, monitored, set to 2 and has none of
    // the rest.
    for (size_t i = 0; i < kinds.size(); ++i) {
        CigiPkt* p = place(kinds[i].c_str(), 100 + 20 * static_cast<int>(i), i % 2 ? 200 : -200);
        p->once = i % 3 == 0;
        p->disabled = i % 5 == 0;
        p->trace = 1;
        p->monitor = i % 2;
        p->set(i % 4 == 0 ? 15.0f : 2.0f);
        std::snprintf(p->ownerEntity, sizeof p->ownerEntity, "Tank%zu", i);
        std::snprintf(p->onMessage, sizeof p->onMessage, "Msg%zu", i);
        p->code[BaseCode::kCallback].set("callback();\n", nullptr);
        p->code[BaseCode::kMethods].set("user();\n", nullptr);
        // Points go in before the links are made, since addPoint refuses a packet on which a link
        // ends.
        if (i % 7 == 0)
            p->addPoint(kExitPoint);
        packets.push_back(p);
    }
    // The anchors cycle from 1 to 6: packet 0 links to anchor 1 of packet 1, packet 5 to anchor 6
    // of packet 6, and packet 6 starts again at anchor 1. The last packet's link stays free.
    for (size_t i = 0; i + 1 < packets.size(); ++i)
        link(packets[i], packets[i + 1], 1 + static_cast<int>(i % 6));

    // The ids that the after-load step gives, in the same order.
    ids = 1000;
    for (BaseObj* p : cigi.items)
        p->newId();
    const std::string first = record(cigi);
    CigiList reopened;
    // The counter goes back to the same start, or the reopened packets would get ids after those
    // of the first record and the bytes would differ.
    ids = 1000;
    ASSERT_EQ(reread(reopened, first), 1);
    EXPECT_EQ(record(reopened), first);
    EXPECT_STREQ(reopened.settings.address, "10.1.2.3");
    EXPECT_STREQ(reopened.settings.igCtrl.text, "igCtrl.x = 1;\n");
    EXPECT_EQ(pane.shown, 0) << "every link found its packet";
}

// Fields that an older list file does not hold keep what the cleared manager had.
TEST_F(CigiTest, OlderListRecordsReadTheFieldsOfTheirVersion)
{
    // In rows 450 and 475 the ports line ends in a 5 that must not land in terrainId, which stays
    // 1. Row 480 has a line of its own for 4 and 0, read as terrainId and smoothing. The service 1
    // comes from the record in rows 475 and 480, while row 450 keeps the default 0.
    const struct {
        int version;
        const char* record;
        int service, terrainId, smoothing;
        bool igCtrlDefault;
    } rows[] = {
        {450, "0\n0\n9004\t9005\t1\t32\t5\n10.0.0.9\n0\n0\n", 0, 1, 1, false},
        {475, "0\n0\n0\n0\n1\n9004\t9005\t1\t32\t5\n10.0.0.9\n0\n0\n0\n0\n", 1, 1, 1, true},
        {480, "0\n0\n0\n0\n1\n9004\t9005\t1\t32\n4\t0\n10.0.0.9\n0\n0\n0\n0\n", 1, 4, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        // A new list for each row, so that a value left by the row before cannot pass for a
        // default.
        CigiList list;
        FileOf file(row.record);
        ASSERT_EQ(list.load(file, row.version), 1);
        EXPECT_EQ(list.settings.service, row.service);
        EXPECT_EQ(list.settings.terrainId, row.terrainId);
        EXPECT_EQ(list.settings.smoothing, row.smoothing);
        EXPECT_EQ(list.settings.hostToIgPort, 9004);
        EXPECT_EQ(list.settings.version, 32);
        EXPECT_STREQ(list.settings.address, "10.0.0.9");
        for (CodeItem* section : {&list.settings.init, &list.settings.runtime, &list.settings.includes})
            EXPECT_EQ(section->text, nullptr);
        // Of the three rows just 475 expects the default igCtrl text; the other two expect no text
        // at all.
        if (row.igCtrlDefault)
            EXPECT_STREQ(list.settings.igCtrl.text, CigiDef::defaultIgCtrl());
        else
            EXPECT_EQ(list.settings.igCtrl.text, nullptr);
    }
}

TEST_F(CigiTest, OlderPacketRecordsReadTheirFlagsPositionAndOnMessage)
{
    // The model lends its name, id, base fields and rate to the hand-made records; the owner,
    // message and flags are put in by packetRecord.
    CigiPkt model(0, kMiddle, "Old");
    model.newId();
    // The flags line differs by version. In 460 it starts with the position 250, -200 and the
    // values 90 and 40, then mode 0, disabled 1, trace 1, monitor 0. In 470 it is mode 1, disabled
    // 1, trace 0, monitor 1. In 472 once takes the second place: mode 1, once 1, disabled 0, trace
    // 1, monitor 0.
    const struct {
        int version;
        const char* head;  // the manager's record up to the packet count 1
        std::string flags;
        int x, y, mode, once, disabled, trace, monitor;
        bool entry;
    } rows[] = {
        {460, "0\n0\n9004\t9005\t0\t33\t0\n10.0.0.1\n0\n1\n", "250\t-200\t90\t40\t0\t1\t1\t0\n", 250, -200,
         0, 0, 1, 1, 0, true},
        {470, "0\n0\n0\n0\n0\n9004\t9005\t0\t33\t0\n10.0.0.1\n0\n1\n", "1\t1\t0\t1\n", 0, -120, 1, 0, 1, 0,
         1, false},
        {472, "0\n0\n0\n0\n0\n9004\t9005\t0\t33\t0\n10.0.0.1\n0\n0\n1\n", "1\t1\t0\t1\t0\n", 0, -120, 1, 1,
         0, 1, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        // Head and packet must be built for the same version, as load reads both by the one number
        // it is given.
        FileOf file(row.head + packetRecord(model, row.version, row.flags));
        CigiList list;
        ASSERT_EQ(list.load(file, row.version), 1);
        ASSERT_EQ(list.items.nbElem(), 1);
        auto* p = static_cast<CigiPkt*>(list.items[0]);
        EXPECT_EQ(p->x, row.x);
        EXPECT_EQ(p->y, row.y);
        EXPECT_EQ(p->mode, row.mode);
        EXPECT_EQ(p->once, row.once);
        EXPECT_EQ(p->disabled, row.disabled);
        EXPECT_EQ(p->trace, row.trace);
        EXPECT_EQ(p->monitor, row.monitor);
        EXPECT_STREQ(p->ownerEntity, "Tank");
        // The record holds "Cmd@Ack"; the name read back has lost the character between the two
        // words.
        EXPECT_STREQ(p->onMessage, "CmdAck") << "spaces are taken out";
        // Of the three records only the one of 460 leaves its packet with an entry point.
        EXPECT_EQ(p->entry != nullptr, row.entry);
    }
}

TEST_F(CigiTest, BrokenOrCutRecordsAreRefusedOrReported)
{
    CigiPkt model(0, kMiddle, "Old");
    model.newId();
    GuiLogCapture log;
    // A count of 9999 with nothing behind it is refused, and so is a flags line that stops after
    // two values; neither leaves a half-read packet in the list. An address of 22 characters is
    // cut to 19 and reported, but the load still returns 1.
    const struct {
        const char* name;
        std::string bytes;
        int read;
        const char* logged;
    } rows[] = {
        {"count beyond the file", "0\n0\n0\n0\n1\n9004\t9005\t1\t32\n4\t0\n10.0.0.9\n0\n0\n0\n9999\n", 0, "packet count"},
        {"flags cut", "0\n0\n0\n0\n1\n9004\t9005\t1\t32\n4\t0\n10.0.0.9\n0\n0\n0\n1\n" +
                          packetRecord(model, 490, "1\t1\n"), 0, "flags"},
        {"long address", "0\n0\n0\n0\n1\n9004\t9005\t1\t32\n4\t0\n10.0.0.1.2.3.4.5.6.7.8\n0\n0\n0\n0\n", 1, "cut to 19"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CigiList list;
        FileOf file(row.bytes);
        EXPECT_EQ(list.load(file, 490), row.read);
        EXPECT_EQ(list.items.nbElem(), 0);
        // One capture serves the three rows, so each looks for a phrase of its own.
        EXPECT_NE(log.text().find(row.logged), std::string::npos) << log.text();
        // A length below the array's size shows that the cut text still has its terminator.
        EXPECT_LT(std::strlen(list.settings.address), sizeof list.settings.address);
    }
}

TEST_F(CigiTest, AnExitLinkIsFoundAgainByNameOrByWhatLiesUnderItsEnd)
{
    CigiPkt* a = place("Alpha", 200, -120);
    CigiPkt* b = place("Bravo", 400, -120);
    link(a, b, 2);
    ASSERT_EQ(a->exitLink->target, b);
    const std::string saved = record(cigi);
    // Kept by value: the reread clears the list first, so a and b must be looked up again before
    // they are used.
    const int oldIdA = a->id;

    ASSERT_EQ(reread(cigi, saved), 1);
    a = packet("Alpha");
    b = packet("Bravo");
    EXPECT_EQ(a->exitLink->target, b);
    EXPECT_EQ(a->exitLink->targetAnchor, 2);
    EXPECT_NE(a->id, oldIdA) << "ids are fresh after a load";
    EXPECT_NE(a->id, b->id);

    // The link names a packet that is no longer there: the packet under its end takes it.
    ASSERT_EQ(reread(cigi, replacedOnce(saved, "Bravo", "Gone")), 1);
    // The link's name was changed and Bravo's own record was not, so the search by name fails. The
    // stored end still lies on Bravo's anchor 2, and that position decides.
    EXPECT_EQ(packet("Alpha")->exitLink->target, packet("Bravo"));
    EXPECT_EQ(pane.shown, 0);

    // Nothing under its end either: the link stays free and the output pane says why.
    b = packet("Bravo");
    // Bravo goes from x 400 to 600, so its box, 90 wide, spans 555 to 645. The link's end stays
    // behind at the old anchor 2, x 430, where no packet lies any more.
    b->translate(200, 0);
    const std::string moved = record(cigi);
    // The capture starts here so that the exact comparison below sees the messages of this one
    // reread.
    GuiLogCapture log;
    ASSERT_EQ(reread(cigi, replacedOnce(moved, "Bravo", "Gone")), 1);
    EXPECT_EQ(packet("Alpha")->exitLink->target, nullptr);
    EXPECT_EQ(log.text(), "Cannot link Cigi Packet <Alpha>!!\n");
    EXPECT_EQ(pane.shown, 1);
}

TEST_F(CigiTest, RemovingAPacketFreesTheLinksThatEndedOnIt)
{
    CigiPkt* a = place("Alpha", 200, -120);
    CigiPkt* b = place("Bravo", 400, -120);
    link(a, b, 2);
    cigi.remove(b);
    EXPECT_EQ(cigi.items.nbElem(), 1);
    // The link must let go of the removed packet, since later steps on Alpha go through this
    // pointer.
    EXPECT_EQ(a->exitLink->target, nullptr);
    EXPECT_NE(a->exitLink->atEnd, ArrowRep::kConnected);
    // Saving Alpha after the removal takes the freed link along: a target left behind would be
    // used here.
    EXPECT_NE(written([&](FILE* f) { a->save(f); }).find("Alpha"), std::string::npos);
}

TEST_F(CigiTest, PointsAreAddedOnceAndNotToALinkedPacket)
{
    CigiPkt* a = place("Alpha", 200, -120);
    CigiPkt* b = place("Bravo", 400, -120);
    // Alpha gets an outgoing link and Bravo an incoming one. Only the incoming one bars points:
    // Alpha takes both kinds below.
    link(a, b, 2);
    EXPECT_EQ(b->addPoint(kEntryPoint), 0) << "a link ends on it";
    EXPECT_EQ(b->entry, nullptr);

    // The pointer to member lets one loop body check both fields. An entry point has type 2 and
    // sits on anchor 1, an exit point has type 3 and sits on anchor 3.
    const struct {
        int kind, type, anchor;
        PointRep* CigiPkt::*point;
    } rows[] = {{kEntryPoint, 2, 1, &CigiPkt::entry}, {kExitPoint, 3, 3, &CigiPkt::exit}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(a->addPoint(row.kind), 1);
        PointRep* point = a->*row.point;
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->type, row.type);
        EXPECT_EQ(point->ownerAnchor, row.anchor);
        EXPECT_EQ(a->addPoint(row.kind), 0) << "a second point";
        // A refused second point must also leave the first one in place, so the address is
        // compared.
        EXPECT_EQ(a->*row.point, point);
    }
}

TEST_F(CigiTest, TheManagerIsExportedBesideAFolderOrIntoTheSharedFolder)
{
    place("Alpha", 200, -120);
    TempDir folder;
    // The extension given is replaced: set.txt is written as set.cigi in the same folder.
    ASSERT_EQ(cigi.exportFile(folder.file("set.txt").c_str()), 1);
    EXPECT_EQ(fileBytes(folder.file("set.cigi")).substr(0, 8), "101\t490\n");
    // A bare name without a folder goes to the shared folder of the data directory, which has to
    // exist before the export.
    fs::create_directories(data_.file("shared"));
    ASSERT_EQ(cigi.exportFile("set"), 1);
    EXPECT_EQ(fileBytes(data_.file("shared/set.cigi")), fileBytes(folder.file("set.cigi")));

    // An existing file is replaced only after a Yes.
    writeBytes(folder.file("set.cigi"), "kept");
    // The scripted reply declines, so the export returns 0 and the four bytes stay.
    messages.script({{0, 0}});
    EXPECT_EQ(cigi.exportFile(folder.file("set.txt").c_str()), 0);
    EXPECT_EQ(fileBytes(folder.file("set.cigi")), "kept");
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_NE(messages.of("question")[0].text.find("Overwrite existing file: "), std::string::npos);
}

TEST_F(CigiTest, TheSettingsImportReplacesTheManagerOnlyByAWholeCigiFile)
{
    TempDir folder;
    // The exported state differs from the one set up after the clear in address, packet names and
    // count, so a partial import would show.
    cigi.settings.setAddress("10.9.9.9");
    place("Alpha", 200, -120);
    place("Bravo", 400, 120);
    ASSERT_EQ(cigi.exportFile(folder.file("set").c_str()), 1);
    packet("Alpha")->exportFile(folder.file("alpha").c_str());
    // A packet file offered under the settings' extension.
    fs::copy_file(folder.file("alpha.pkt"), folder.file("alpha.cigi"));

    cigi.clear();
    cigi.settings.setAddress("224.0.0.1");
    // This is the packet that a refused import must not lose.
    place("Other", 300, -120);
    GuiLogCapture log;
    // Empty bytes mean that the file is taken as it is on disk: the copied packet file, or none at
    // all. The cut file is the first 40 bytes of a good one. The last has the right type 101 but
    // version 491, one above the current 490.
    const struct {
        const char* name;
        std::string file;
        std::string bytes;
    } refused[] = {
        {"a packet file", folder.file("alpha.cigi"), ""},
        {"a missing file", folder.file("none.cigi"), ""},
        {"a cut file", folder.file("cut.cigi"), fileBytes(folder.file("set.cigi")).substr(0, 40)},
        {"a newer version", folder.file("new.cigi"), "101\t491\n0\n0\n0\n0\n0\n0\n0\n0\n0\n"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        // Writing for the rows without bytes would overwrite the packet file or create the missing
        // one.
        if (!row.bytes.empty())
            writeBytes(row.file, row.bytes);
        EXPECT_EQ(cigi.importFile(row.file.c_str()), 0);
        // The address and the one packet are as before after each refusal, so the import must not
        // touch the manager until the file has proved whole.
        EXPECT_STREQ(cigi.settings.address, "224.0.0.1");
        ASSERT_EQ(cigi.items.nbElem(), 1);
        EXPECT_STREQ(cigi.items[0]->name, "Other");
    }
    // A packet file carries type 127 in its header, the manager's file 101.
    EXPECT_NE(log.text().find("holds type 127, not 101"), std::string::npos) << log.text();

    ASSERT_EQ(cigi.importFile(folder.file("set.cigi").c_str()), 1);
    EXPECT_STREQ(cigi.settings.address, "10.9.9.9");
    ASSERT_EQ(cigi.items.nbElem(), 2);
    // Imported packets must point at the manager that now holds them, not at a list used while
    // reading.
    EXPECT_EQ(packet("Alpha")->list, &cigi);
}

TEST_F(CigiTest, AnImportedPacketTakesAFreshNameOfItsManager)
{
    TempDir folder;
    // Placed below the middle line, so the file holds a receiving packet. Ping is placed above it
    // as a sending one, which makes the change of mode visible.
    CigiPkt* source = place("Source", 200, 120);
    std::snprintf(source->onMessage, sizeof source->onMessage, "Start");
    ASSERT_EQ(source->exportFile(folder.file("source").c_str()), 1);
    EXPECT_EQ(fileBytes(folder.file("source.pkt")).substr(0, 8), "127\t490\n");
    // With Source gone its name is free again, yet the import does not take it.
    cigi.remove(source);
    // These take the first three generated names, so the next free one is Pkt4.
    for (const char* name : {"Pkt1", "Pkt2", "Pkt3"})
        place(name, 100, -120);
    CigiPkt* ping = place("Ping", 300, -120);

    ASSERT_EQ(ping->importFile(folder.file("source").c_str()), 1);
    EXPECT_STREQ(ping->name, "Pkt4");
    EXPECT_STREQ(ping->onMessage, "Start");
    EXPECT_EQ(ping->mode, CigiPkt::kReceiving);
    // The new name leads to the same object: the import fills Ping in place and adds no packet.
    EXPECT_EQ(packet("Pkt4"), ping);

    // Thirty bytes keep the 8-byte header whole and end inside the packet, so the failure comes
    // while reading and must leave Ping as it was.
    writeBytes(folder.file("cut.pkt"), fileBytes(folder.file("source.pkt")).substr(0, 30));
    EXPECT_EQ(ping->importFile(folder.file("cut").c_str()), 0);
    EXPECT_STREQ(ping->name, "Pkt4");
    EXPECT_STREQ(ping->onMessage, "Start");
}

TEST_F(CigiTest, TheSettingsCheckMatchesTheServiceToTheAddress)
{
    const struct {
        const char* address;
        int service;
        bool packets;
        const char* message;
    } rows[] = {
        {"224.0.0.1", CigiDef::kUnicast, true, "CIGI: Unicast and IP are incompatible!"},
        {"224.0.0.1", CigiDef::kUnicast, false, nullptr},
        {"239.1.1.1", CigiDef::kMulticast, true, nullptr},
        {"240.0.0.1", CigiDef::kMulticast, true, "CIGI: Multicast and IP are incompatible!"},
        {"10.0.0.1", CigiDef::kUnicast, true, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.address) + (row.packets ? " with a packet" : " without packets"));
        CigiList list;
        list.settings.setAddress(row.address);
        list.settings.service = row.service;
        if (row.packets)
            place(list, "Alpha", 200, -120);
        const char* message = list.checkErrors();
        // Null counts as an empty text on both sides, so nullptr in a row means no message.
        EXPECT_STREQ(message ? message : "", row.message ? row.message : "");
        EXPECT_EQ(list.checkWarnings(), nullptr);
    }
    EXPECT_STREQ(db.networks.checkErrors() ? db.networks.checkErrors() : "", "") << "no packet, no check";
    // The default settings clash as well, but that is reported only once the manager holds a
    // packet.
    place("Alpha", 200, -120);
    EXPECT_STREQ(db.networks.checkErrors(), "CIGI: Unicast and IP are incompatible!");

    CigiDef settings;
    // The first pair spells out its type so that the braces after it can be deduced. Versions 32
    // and 33 give their last digit; 31 gives '0', not '1'.
    for (auto [version, digit] : {std::pair{32, '2'}, {33, '3'}, {31, '0'}}) {
        settings.version = static_cast<int16_t>(version);
        EXPECT_EQ(settings.versionDigit(), digit) << version;
    }
}

TEST_F(CigiTest, AMonitorRecordOfTheCigiKindReachesThePackets)
{
    CigiPkt* a = place("Alpha", 200, -120);
    // Name and type fit Alpha, so the kind alone decides whether the record reaches the CIGI
    // manager: 16 does not, 24 does.
    RuntimeMsg record(nullptr, "Alpha", CigiPkt::kType, 5);
    record.kind = 16;
    db.networks.rtEnter(&record);
    EXPECT_EQ(a->highlight, 0) << "a record of another interface";
    record.kind = 24;
    EXPECT_EQ(db.networks.rtEnter(&record), 5);
    EXPECT_EQ(a->highlight, programPreferences().highlightFade);
}
