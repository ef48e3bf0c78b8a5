/*
 * Checks the manager of DIS PDUs from its saved record up to its panel: writing, reading old and
 * broken records, drawing, hit tests, drags, selection and runtime states. The tests share one
 * fixture that opens a database and refers to its networks and to their DIS list, so items added
 * through the networks show up in that list. Records are made by saving a PDU to text, edited as
 * strings and loaded again. Drawing is judged by the calls a recording canvas collects. Tests that
 * go through the networks for a section first choose it with shownSection, which the fixture
 * resets afterwards along with the ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "interop/Networks.h"
#include "interop/dis/PduRep.h"
#include "launch/RuntimeMsg.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"

namespace {

// Colours hold red in the low byte and blue in the high one, so 0x0000FF is red and 0xFF0000 is
// blue, the reverse of the usual web order.
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x008000;
constexpr int kBlue = 0xFF0000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kGrey = 0x808080;

// The bytes of a capture of the DIS fixtures.
std::string capture(const char* file)
{
    // Binary mode keeps the bytes unchanged on each platform. A file that cannot be opened gives
    // an empty string, which the caller has to check before it indexes into it.
    std::ifstream in(fixturePath() + "/interop/dis/" + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts each test from the database of DatabaseTest and puts back the state that outlives a test:
// the shown section and the two ids.
class PduTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The tests read pdus.db from the database folder, so the database must not be packed into
        // one file.
        programPreferences().oneFilePackaging = 0;
    }
    void TearDown() override
    {
        // Reset before the base class takes the database down, so that no section stays shown from
        // a test that chose one.
        net.shownSection = 0;
        // The ids live as long as the program: the next test starts as a new program would.
        dis.siteId = 85;
        dis.applicationId = 1;
        DatabaseTest::TearDown();
    }
    int saveDemo() { return db.save(dbs_.path().c_str(), "Demo"); }
    std::string pdusFile() const { return dbFile("Demo", "pdus.db"); }

    // A PDU of the manager at (x, y), its outline made at zoom 1.
    PduRep* addPdu(const char* name, int x = 200, int y = 200)
    {
        // The item is handed to the networks and never deleted here. The returned pointer serves
        // as long as the list keeps the item, so it must not be used after a clear or an open.
        auto* pdu = new PduRep(x, y, name);
        net.addItem(pdu);
        // Tests that point at or select a PDU do so without drawing it first, so the outline has
        // to exist already.
        pdu->updateShape();
        return pdu;
    }
    // The PDU's record.
    static std::string record(PduRep& pdu)
    {
        // Gives the bare record, without the header line of kind and version that pdus.db starts
        // with. It can therefore go straight to PduRep::load.
        return written([&](FILE* file) { pdu.save(file); });
    }

    // Both refer into the fixture's database. They stay valid across db.open and db.clear, while
    // the items in the list do not.
    Networks& net = db.networks;
    PduList& dis = db.networks.dis;
};

TEST_F(PduTest, ANewDatabaseWritesTheDisabledEmptyManager)
{
    // A list made on its own shows the start values independently of what the fixture's database
    // did to its own list.
    const PduList started;
    EXPECT_EQ(started.disabled, 1);
    EXPECT_EQ(started.siteId, 85);
    EXPECT_EQ(started.applicationId, 1);
    EXPECT_EQ(dis.disabled, 1);
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_EQ(fileBytes(pdusFile()), "55\t490\n0\n0\n1\n0\n") << "the header, the lock word, the code, disabled, no PDU";

    // Set to 0 first, as the list starts at 1 and the check after the clear would otherwise pass
    // without any reset.
    dis.disabled = 0;
    db.clear();
    EXPECT_EQ(dis.disabled, 1) << "a cleared manager is disabled again";
}

// Gives the first PDU values that differ from the defaults, so that a field lost or swapped on the
// way shows up either in the checks after the open or in the bytes of the second save.
TEST_F(PduTest, AManagerWithCodeAndTwoPdusSavesReopensAndSavesTheSameBytes)
{
    dis.code.set("int sent = 0;\n", nullptr);
    dis.disabled = 0;
    PduRep* first = addPdu("Fire", 150, 120);
    std::strcpy(first->identText, "Fire");
    std::strcpy(first->linkName, "Tank");
    first->width = 90;
    first->height = 44;
    first->disabled = 1;
    first->period = 3;
    first->cycleAt = 1;
    first->fixedHz = 1;
    first->code[BaseCode::kCallback].set("fire();\n", nullptr);
    PduRep* second = addPdu("Detonation", 400, 300);
    std::strcpy(second->identText, "Detonation");
    second->code[BaseCode::kMethods].set("// sent\n", nullptr);
    ASSERT_EQ(saveDemo(), 1);
    const std::string bytes = fileBytes(pdusFile());

    // Changed between the save and the open. If the file held the ids, the open would bring back
    // 85 and 1.
    dis.siteId = 12;
    dis.applicationId = 7;
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_EQ(dis.siteId, 12) << "the ids are not in the record";
    EXPECT_EQ(dis.applicationId, 7);
    EXPECT_STREQ(dis.code.text, "int sent = 0;\n");
    EXPECT_EQ(dis.disabled, 0);
    ASSERT_EQ(dis.items.nbElem(), 2);
    // The name lookup returns a base object. The cast gives null both for a missing name and for
    // another type, and the assertion stops the test before the pointer is used.
    auto* fire = dynamic_cast<PduRep*>(net.findByName(55, "Fire"));
    ASSERT_NE(fire, nullptr);
    EXPECT_STREQ(fire->identText, "Fire");
    EXPECT_STREQ(fire->linkName, "Tank");
    EXPECT_EQ(std::vector<int>({fire->x, fire->y, fire->width, fire->height, fire->disabled}),
              std::vector<int>({150, 120, 90, 44, 1}));
    EXPECT_EQ(fire->period, 3.0f);
    EXPECT_EQ(fire->cycleAt, 1);
    EXPECT_EQ(fire->fixedHz, 1);
    EXPECT_STREQ(fire->code[BaseCode::kCallback].text, "fire();\n");
    // Detonation was added second, so finding it at index 0 shows that the list was reordered.
    EXPECT_STREQ((*net.getObjList2(55))[0]->name, "Detonation") << "sorted by name after the load";

    ASSERT_EQ(saveDemo(), 1);
    EXPECT_EQ(fileBytes(pdusFile()), bytes);
}

TEST_F(PduTest, TheLinkNameIsReadFromVersion34On)
{
    // The record of a file before the root record and the rate of today.
    const std::string head = "NULL\nPdu1\n7\t55\t0\t0\n0\n0\n0\n0\n0\n0\n0\nEntityState\n";
    // Position, size and disabled flag, then the short rate line of two values. Version 33 has
    // this directly after the ident text. Taking a link name there would swallow the box line and
    // shift all that follows.
    const std::string tail = "10\t20\t120\t60\t1\n0\t1\n";
    const struct {
        int version;
        std::string bytes;
        const char* linkName;
    } rows[] = {{33, head + tail, "Kept"}, {34, head + "Target\n" + tail, "Target"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        PduRep pdu(0, 0, "");
        // Preset so that the two cases can be told apart: version 33 must leave the field alone
        // and keep Kept, while version 34 must overwrite it with Target.
        std::strcpy(pdu.linkName, "Kept");
        FileOf file(row.bytes);
        ASSERT_EQ(pdu.load(file, row.version), 1);
        EXPECT_STREQ(pdu.linkName, row.linkName);
        EXPECT_STREQ(pdu.identText, "EntityState");
        EXPECT_EQ(std::vector<int>({pdu.x, pdu.y, pdu.width, pdu.height, pdu.disabled}),
                  std::vector<int>({10, 20, 120, 60, 1}));
        // Nothing may be left over, since in a list the next PDU is read from where this one
        // stops.
        EXPECT_EQ(readToEnd(file), 1);
    }
}

// The ident texts name the kinds of the captured PDUs, whose header says their type.
TEST_F(PduTest, IdentTextsRoundTripWithoutTheirBlanks)
{
    // The last row repeats the first capture with a blank in the ident text: Entity State goes in
    // and EntityState comes back.
    const struct {
        const char* file;
        int pduType;
        const char* ident;
        const char* readBack;
    } rows[] = {
        {"EntityStatePdu-26.raw", 1, "EntityState", "EntityState"},
        {"SignalPdu.raw", 26, "Signal", "Signal"},
        {"TransmitterPdu.raw", 25, "Transmitter", "Transmitter"},
        {"SetDataPdu-multi-variable-datums.raw", 19, "SetData", "SetData"},
        {"ElectromagneticEmissionPdu-single-system.raw", 23, "ElectromagneticEmission", "ElectromagneticEmission"},
        {"EntityStatePdu-26.raw", 1, "Entity State", "EntityState"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ident);
        const std::string bytes = capture(row.file);
        // A DIS header is 12 bytes long. This also catches a capture that is missing, which reads
        // as empty, before bytes[2] is touched.
        ASSERT_GT(bytes.size(), 12u);
        // The third byte of a DIS header is the PDU type. The cast keeps values above 127 from
        // turning negative where char is signed.
        EXPECT_EQ(static_cast<unsigned char>(bytes[2]), row.pduType) << "the capture is of that kind";
        PduRep pdu(0, 0, "Pdu");
        std::strcpy(pdu.identText, row.ident);
        PduRep read(0, 0, "");
        FileOf file(record(pdu));
        ASSERT_EQ(read.load(file, 490), 1);
        EXPECT_STREQ(read.identText, row.readBack);
    }
}

TEST_F(PduTest, ALongTextIsCutAndReportedWithItsPlace)
{
    PduRep pdu(0, 0, "Long");
    // The longest text that fits beside the closing null: 79 characters, as the log messages below
    // say.
    const std::string cut(PduRep::kTextSize - 1, 'a');
    std::string bytes = record(pdu);
    // An empty text is written as three stars, so a new PDU has two such lines in a row, the ident
    // text and the link name. Each is replaced by 82 characters, three more than fit.
    const std::string empty = "***\n***\n";
    bytes.replace(bytes.find(empty), empty.size(), cut + "bbb\n" + cut + "ccc\n");
    TempDir folder;
    writeBytes(folder.file("pdu.txt"), bytes);
    // A named file is used because the expected message starts with the path and line of the text.
    FILE* file = std::fopen(folder.file("pdu.txt").c_str(), "r");
    GuiLogCapture log;
    PduRep read(0, 0, "");
    EXPECT_EQ(read.load(file, 490), 1);
    std::fclose(file);
    EXPECT_EQ(read.identText, cut);
    EXPECT_EQ(read.linkName, cut);
    const std::string line = std::to_string(std::count(bytes.begin(), bytes.begin() + bytes.find(cut), '\n') + 1);
    EXPECT_NE(log.text().find(folder.file("pdu.txt") + ":" + line + ": the ident text of <Long> was cut to 79"),
              std::string::npos)
        << log.text();
    EXPECT_NE(log.text().find("the link name of <Long> was cut to 79"), std::string::npos);
}

TEST_F(PduTest, ABrokenListIsRefusedAndKeepsNoPdu)
{
    PduRep pdu(0, 0, "Pdu1");
    const std::string one = record(pdu);
    std::string farBox = one;
    // The box line of a PDU made at (0, 0) with the default size of 120 by 60, not disabled. Only
    // its x is replaced, so the record stays well formed and must be refused for its value.
    const std::string box = "0\t0\t120\t60\t0\n";
    farBox.replace(farBox.find(box), box.size(), "99999999\t0\t120\t60\t0\n");
    // The texts follow the order lock word, code, disabled flag, count, PDUs. In the row cut short
    // the first of two PDUs is whole, so the load has already read one when it fails and must
    // still leave the list empty.
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"no disabled flag", "0\n0\n"},
        {"no count", "0\n0\n1\n"},
        {"a negative count", "0\n0\n1\n-1\n"},
        {"more PDUs than the file holds", "0\n0\n1\n900\n" + one},
        {"a PDU cut short", "0\n0\n1\n2\n" + one + one.substr(0, one.size() / 2)},
        {"a box beyond the diagram", "0\n0\n1\n1\n" + farBox},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        GuiLogCapture log;
        // The rows share the fixture's list, so what a failed load left behind would also show in
        // the next row.
        FileOf file(row.bytes);
        EXPECT_EQ(dis.load(file, 490), 0);
        EXPECT_EQ(dis.items.nbElem(), 0);
        EXPECT_NE(log.text(), "");
    }
}

TEST_F(PduTest, ClearKeepsTheIdsAndEmptiesTheRest)
{
    dis.siteId = 3;
    dis.applicationId = 4;
    dis.code.set("x();\n", nullptr);
    addPdu("Pdu1");
    dis.clear();
    EXPECT_EQ(dis.siteId, 3);
    EXPECT_EQ(dis.applicationId, 4);
    EXPECT_EQ(dis.code.text, nullptr);
    EXPECT_EQ(dis.items.nbElem(), 0);
}

TEST_F(PduTest, NewPdusComeOnlyFromListsAndPastes)
{
    // Asking for a new item of section 55 gives null, unlike addItem, which accepts a PDU that
    // already exists.
    EXPECT_EQ(net.newItem(55, 10, 10, "Pdu"), nullptr);
    // An empty name is replaced by Pdu on adding. The clone below carries that name too and
    // becomes Pdu2, with an id of its own, so that names and ids stay distinct in the list.
    PduRep* pdu = addPdu("");
    EXPECT_STREQ(pdu->name, "Pdu");
    BaseObj* pasted = net.addItem(pdu->clone());
    ASSERT_NE(pasted, nullptr);
    EXPECT_STREQ(pasted->name, "Pdu2");
    EXPECT_NE(pasted->id, pdu->id);
    EXPECT_EQ(dis.items.nbElem(), 2);
}

TEST_F(PduTest, NewPdusStartWithTheDefaultCodeTexts)
{
    // The texts are compared character by character, with their tabs, blanks and line ends, so a
    // change of wording in the defaults has to be made here as well.
    PduRep pdu(0, 0, "Pdu");
    EXPECT_STREQ(pdu.defaultCallback(),
                 "// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) {\n\n"
                 "  case INIT: {  // Note that scenario is not created yet!\n  } break;\n\n  case RESET: {\n  } break;\n\n"
                 "  case CLEAN: {\n  } break;\n\n  case SNAPSHOT: {\n  } break;\n\n  case RESTORE: {\n  } break;\n\n"
                 "  case REBUILD: {\n  } break;\n\n  case ADD_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n"
                 "  case DEL_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n}\n");
    EXPECT_STREQ(pdu.defaultCondition(),
                 "// If pdu mode is:\n// Receive: use msg of type MsgData* and cast it.\n"
                 "// Send   : if \"Cycle on Event\" set, use getEvent() of type Event*.\n"
                 "//        : if \"Cycle at\" set, no argument available. Use scen()\n\n");
    EXPECT_STREQ(pdu.defaultLocalData(),
                 "// Declare here your private pdu data\n// Put in Global all message declaration\n"
                 "// class MyMsg : public MsgData { }; \n\n");
}

TEST_F(PduTest, TheEmptyPanelSaysWhenPdusComeAndHasNoFrame)
{
    net.shownSection = 55;
    // The layout comes before the drawing, as the panel is drawn here through the networks and not
    // through the list.
    net.layout();
    CanvasRecorder canvas;
    net.drawPanel(&canvas);
    ASSERT_EQ(canvas.calls().size(), 1u) << "no title bar, side labels or banner";
    const CanvasRecorder::Call& text = canvas.calls()[0];
    EXPECT_EQ(text.op, "textOut");
    EXPECT_EQ(text.text, "Will be available in version 7");
    EXPECT_EQ(text.args, (std::vector<int>{100, 100}));
    EXPECT_EQ(text.state.fontColor, kRed);
    EXPECT_EQ(text.state.brushColor, kWhite);
    EXPECT_EQ(net.shownLockList(), nullptr);
}

TEST_F(PduTest, APduIsDrawnInTheColourOfItsState)
{
    PduRep* pdu = addPdu("Fire");
    // The colour goes by rank: selected, then runtime state, then disabled, then black. The
    // strike-out follows the disabled flag alone, so a disabled PDU in state 1 is red and struck
    // out. The pen is as wide as the highlight count but at least 1: counts 0 and 1 give 1, count
    // 2 gives 2.
    const struct {
        const char* what;
        int selected, rtState, disabled, highlight;
        int pen, width, fontStyle;
    } rows[] = {
        {"plain", 0, 0, 0, 0, kBlack, 1, FontPlain},
        {"selected above the state", 1, 2, 0, 0, kBlue, 1, FontPlain},
        {"state 1", 0, 1, 0, 0, kRed, 1, FontPlain},
        {"state 2", 0, 2, 0, 0, kGreen, 1, FontPlain},
        {"state 3", 0, 3, 0, 0, kMagenta, 1, FontPlain},
        {"disabled", 0, 0, 1, 0, kGrey, 1, FontStrikeOut},
        {"a state above disabled", 0, 1, 1, 0, kRed, 1, FontStrikeOut},
        {"one highlight", 0, 0, 0, 1, kBlack, 1, FontPlain},
        {"two highlights", 0, 0, 0, 2, kBlack, 2, FontPlain},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The same PDU serves all rows, so each row sets all four fields and nothing carries over
        // from the row before.
        pdu->selected = static_cast<int16_t>(row.selected);
        pdu->rtState = row.rtState;
        pdu->disabled = row.disabled;
        pdu->highlight = static_cast<int16_t>(row.highlight);
        CanvasRecorder canvas;
        dis.drawPanel(&canvas, 1.0f);
        const std::vector<CanvasRecorder::Call> outline = canvas.callsOf("polygon");
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_EQ(outline[0].state.penColor, row.pen);
        EXPECT_EQ(outline[0].state.penWidth, row.width);
        EXPECT_EQ(outline[0].state.brushColor, kWhite);
        // Six points with an x and a y each.
        EXPECT_EQ(outline[0].args.size(), 12u);
        const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Fire");
        EXPECT_EQ(texts[0].state.fontColor, row.pen);
        EXPECT_EQ(texts[0].state.fontStyle, row.fontStyle);
    }
}

TEST_F(PduTest, TheOutlineAndTheNameFollowThePositionAndTheZoom)
{
    PduRep* pdu = addPdu("Fire", 200, 100);
    CanvasRecorder canvas;
    dis.drawPanel(&canvas, 1.0f);
    // The PDU's position is the middle of its height: 100 less and plus half of 60 gives 70 and
    // 130. The body runs 40 to either side of x = 200, and the tip on the right lies at 256. The
    // points go round from the upper left and end at the middle of the left side.
    EXPECT_EQ(canvas.callsOf("polygon")[0].args,
              (std::vector<int>{160, 70, 240, 70, 256, 100, 240, 130, 160, 130, 160, 100}));
    EXPECT_EQ(canvas.callsOf("textOut")[0].args, (std::vector<int>{165, 90}));

    canvas.clear();
    dis.drawPanel(&canvas, 0.5f);
    // Half of each coordinate above, for instance 256 to 128 and 70 to 35. The position scales
    // with the zoom as well as the size.
    EXPECT_EQ(canvas.callsOf("polygon")[0].args, (std::vector<int>{80, 35, 120, 35, 128, 50, 120, 65, 80, 65, 80, 50}));
    EXPECT_TRUE(canvas.callsOf("textOut").empty()) << "no name below zoom 1.0";
    EXPECT_EQ(pdu->scale, 0.5f);
}

TEST_F(PduTest, ALockedPduSaysSo)
{
    PduRep* pdu = addPdu("Fire");
    pdu->locked = 1;
    CanvasRecorder canvas;
    dis.drawPanel(&canvas, 1.0f);
    const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
    ASSERT_EQ(texts.size(), 2u);
    // The label comes before the other text, in yellow on dark red.
    EXPECT_EQ(texts[0].text, " Locked! ");
    EXPECT_EQ(texts[0].args, (std::vector<int>{10, 56}));
    EXPECT_EQ(texts[0].state.fontColor, 0x00FFFF);
    EXPECT_EQ(texts[0].state.brushColor, 0x0000AA);
}

TEST_F(PduTest, ARuntimeRecordShowsItsStateUntilTheBeatOrTheLeave)
{
    PduRep* pdu = addPdu("Fire");
    // The last argument is the code that a matching PDU takes as its state and returns: 2 here,
    // which is drawn in green. A record with another name is answered with 0 and changes nothing.
    RuntimeMsg record("", "Fire", 55, 2);
    record.kind = 16;
    RuntimeMsg other("", "Other", 55, 3);
    other.kind = 16;
    // Each call draws on a fresh canvas, so index 0 is the outline of this drawing and not of an
    // earlier one.
    auto pen = [&] {
        CanvasRecorder canvas;
        dis.drawPanel(&canvas, 1.0f);
        return canvas.callsOf("polygon")[0].state.penColor;
    };
    EXPECT_EQ(pdu->rtEnter(&other), 0);
    net.rtEnter(&other);
    EXPECT_EQ(pen(), kBlack);
    EXPECT_EQ(pdu->rtEnter(&record), 2);
    EXPECT_EQ(pen(), kGreen);
    // Asked twice on purpose: drawing must not use up the state.
    EXPECT_EQ(pen(), kGreen);
    net.fadeAll();
    EXPECT_EQ(pen(), kBlack);
    // Sent through the networks this time, to show that the record finds its way to the PDU and
    // that the state can return after a fade.
    net.rtEnter(&record);
    EXPECT_EQ(pdu->rtLeave(&other), 0);
    net.rtLeave(&other);
    EXPECT_EQ(pen(), kGreen);
    net.rtLeave(&record);
    EXPECT_EQ(pen(), kBlack);
    EXPECT_EQ(pdu->rtState, 0);
}

// The PDU at (200, 200), 120 by 60: its outline runs from (160, 170) to (240, 230), the tip at
// (256, 200).
TEST_F(PduTest, PointsHitTheBodyOrAHandle)
{
    PduRep* pdu = addPdu("Fire");
    // Handles 1 to 4 sit on the body's corners, clockwise from the upper left, and win over the
    // body: (165, 175) is inside but gives handle 1. They reach 10 units: (150, 160) still hits
    // the corner at (160, 170), while (149, 170) is 11 away and misses. hitPart is 0 for the body
    // and -1 after a miss.
    const struct {
        int x, y;
        bool hit;
        int handle;
    } rows[] = {
        {200, 200, true, 0},  {161, 199, true, 0},  {255, 201, true, 0},  {165, 175, true, 1},
        {150, 160, true, 1},  {149, 170, false, -1}, {240, 170, true, 2},  {245, 235, true, 3},
        {160, 230, true, 4},  {300, 200, false, -1}, {200, 250, false, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.x << "," << row.y);
        // pointedBy is given no section, so the one to search has to be chosen beforehand.
        net.shownSection = 55;
        EXPECT_EQ(net.pointedBy(row.x, row.y, 0), row.hit ? pdu : nullptr);
        EXPECT_EQ(pdu->hitPart, row.handle);
    }
}

TEST_F(PduTest, DragsMoveOrResizeByTheHandleHeld)
{
    // A corner drag keeps the opposite corner in place: the size changes by the drag and the
    // centre by half of it. Handle 1 by (-20, -10) turns 120 by 60 into 140 by 70 and moves the
    // centre to (190, 195). Sizes stop at 5, but the centre still moves by half: 200 to the right
    // gives width 5 and x 300.
    const struct {
        const char* what;
        int handle;
        int dx, dy;
        bool locked;
        std::vector<int> box;  // x, y, width, height
    } rows[] = {
        {"the body moves to the pointer", 0, 30, -20, false, {230, 180, 120, 60}},
        {"handle 1 to the right", 1, 200, 0, false, {300, 200, 5, 60}},
        {"handle 1 up and left", 1, -20, -10, false, {190, 195, 140, 70}},
        {"handle 2 to the right", 2, 20, 0, false, {210, 200, 140, 60}},
        {"handle 3 down", 3, 0, 20, false, {200, 210, 120, 80}},
        {"handle 4 far down and right", 4, 300, 100, false, {350, 250, 5, 160}},
        {"a locked PDU stays", 1, 50, 50, true, {200, 200, 120, 60}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PduRep pdu(200, 200, "Fire");
        pdu.updateShape();
        pdu.locked = row.locked;
        // anchorPoint puts the point of the handle held into this variable, and the pointer starts
        // from there. For handle 0 that is the centre.
        CanvasPoint from{pdu.x, pdu.y};
        pdu.anchorPoint(row.handle, &from);
        pdu.hitPart = static_cast<int16_t>(row.handle);
        pdu.moveTo({from.x + row.dx, from.y + row.dy});
        EXPECT_EQ(std::vector<int>({pdu.x, pdu.y, pdu.width, pdu.height}), row.box);
        // The drag offset is measured from the centre at the start, 200, and not from the moved
        // one. It is kept for the locked PDU too, although its box stays.
        EXPECT_EQ(pdu.dragDx, from.x + row.dx - 200);
    }
}

TEST_F(PduTest, ARectangleSelectsOnlyAPduStrictlyInside)
{
    PduRep* pdu = addPdu("Fire");
    // The outline spans 160 to 256 and 170 to 230, with the tip as its right end. The first
    // rectangle clears it by 1 on each side. Each of the others puts one side exactly on the
    // outline, which is not enough.
    const struct {
        std::vector<int> rect;
        int selected;
    } rows[] = {
        {{159, 169, 257, 231}, 1},
        {{160, 169, 257, 231}, 0},
        {{159, 170, 257, 231}, 0},
        {{159, 169, 256, 231}, 0},
        {{159, 169, 257, 230}, 0},
    };
    net.shownSection = 55;
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.rect[0] << "," << row.rect[1] << "," << row.rect[2] << "," << row.rect[3]);
        pdu->selected = 0;
        // A value other than 0, to show that selecting clears the mark and that a miss leaves it
        // alone.
        pdu->mapMark = 7;
        EXPECT_EQ(net.selectInRect(row.rect[0], row.rect[1], row.rect[2], row.rect[3]), row.selected);
        EXPECT_EQ(pdu->selected, row.selected);
        EXPECT_EQ(pdu->mapMark, row.selected ? 0 : 7);
    }
}

TEST_F(PduTest, ForgettingTheLinkedObjectEmptiesTheLink)
{
    PduRep* pdu = addPdu("Fire");
    std::strcpy(pdu->linkName, "Tank");
    PlainBase other(14, "Truck");
    net.forgetEntity(&other);
    EXPECT_STREQ(pdu->linkName, "Tank");
    // A new object that the PDU has never met: the link is a name, so the match goes by name and
    // not by address.
    PlainBase linked(14, "Tank");
    net.forgetEntity(&linked);
    EXPECT_STREQ(pdu->linkName, "");
}

// The templates hold the DIS record inline: a new database from either reads it whole.
TEST_F(PduTest, TheShippedTemplatesReadTheDisabledManager)
{
    for (const char* name : {"Basic", "Blank"}) {
        SCOPED_TRACE(name);
        // Set to the opposite of the expected value, so that the 1 below has to come from creating
        // the database.
        dis.disabled = 0;
        EXPECT_TRUE(db.createFromTemplate(name));
        EXPECT_EQ(db.saveRefusal(), nullptr);
        EXPECT_EQ(dis.disabled, 1);
        EXPECT_EQ(dis.items.nbElem(), 0);
        db.clear();
    }
}

}  // namespace
