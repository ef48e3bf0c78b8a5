/*
 * Tests a small STANAG 4586 message manager by driving its objects directly: messages are made
 * around a horizontal midline, given code, events and definitions, saved to text and loaded again.
 * Most checks compare a record's bytes before and after such a round trip, because a message names
 * its definition in the file while it holds a pointer to it in memory. That pointer is matched by
 * name in afterLoad(), which therefore has to follow load(). Geometry tests rely on a new box
 * being 90 by 50 around its centre, with offset counted from the midline to the box's top. The
 * remaining tests cover drawing, the runtime highlight, cloning and a complete database save and
 * reopen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "core/TokenFile.h"
#include "database/UsrInterface.h"
#include "interop/Networks.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "launch/RuntimeMsg.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "workspace/WorkspaceState.h"

namespace {

namespace fs = std::filesystem;

// Brush colours expected from drawAt(): khaki once the user has added code, grey while the code
// still counts as the template.
constexpr int kKhaki = 0xAFE0E8;
constexpr int kGrey = 0xC8C8C8;

// The messages of the STANAG 4586 manager: their record, files, sides, drawing and highlight.
class StanagMessageTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        net.shownSection = 0;
        DatabaseTest::TearDown();
    }
    // A message made at its centre (x, midline + dy), as the section makes it.
    StnMsg* message(int x, int dy, const char* name)
    {
        return static_cast<StnMsg*>(net.newItem(StnMsg::kType, x, StnMsg::panelMidline() + dy, name));
    }
    // The text is built from the template each time, not from the message's current code, so what
    // an earlier call added is not carried into the next one.
    static void addCode(StnMsg& message, const char* more)
    {
        message.setCode2((std::string(message.defaultCondition()) + more).c_str());
    }
    static std::string record(StnMsgList& manager)
    {
        return written([&](FILE* file) { manager.save(file); });
    }
    static std::string record(StnMsg& message)
    {
        return written([&](FILE* file) { message.save(file); });
    }
    // Expects text that ends in a newline. The search starts one character before that newline, so
    // it finds the break ahead of the last line: for "a\nb\n" it starts at index 2, finds index 1
    // and returns "b\n". With a single line there is no earlier break and the whole text comes
    // back.
    static std::string lastLine(const std::string& bytes)
    {
        const size_t start = bytes.rfind('\n', bytes.size() - 2);
        return bytes.substr(start == std::string::npos ? 0 : start + 1);
    }
    // Compares whole drawn texts, so a name that is merely part of a longer text does not count.
    static bool hasText(const CanvasRecorder& canvas, const std::string& text)
    {
        const std::vector<std::string> texts = canvas.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Both references are bound after the base fixture has been built, so they reach into the
    // database that the inherited helpers save and open.
    Networks& net = db.networks;
    StnMsgList& stanag = db.networks.stanag;
};

TEST_F(StanagMessageTest, AnEmitterAndAReceiverWithTheirDefinitionsWriteThemselvesBackToTheSameBytes)
{
    StnDef* vehicle = stanag.defs.newDef(100, 100, "Vehicle");
    StnDef* payload = stanag.defs.newDef(300, 100, "Payload");
    StnMsg* up = message(200, -120, "Up");
    StnMsg* down = message(400, 140, "Down");
    ASSERT_EQ(up->mode, StnMsg::kEmitter);
    ASSERT_EQ(down->mode, StnMsg::kReceiver);
    // The event "On Alt" carries a blank on purpose, since loading is expected to strip it. The
    // bindings are copies, but they are copies of pointers, so the messages themselves are
    // changed.
    for (auto [item, def, event] : {std::tuple{up, vehicle, "On Alt"}, {down, payload, "Tick"}}) {
        item->def = def;
        addCode(*item, "send(msg); // the user's code");
        item->set(2.0f);
        std::snprintf(item->triggerEvent, sizeof item->triggerEvent, "%s", event);
    }
    // One message is disabled and the other is not, so the flag has to travel with its own
    // message.
    down->disabled = 1;
    const std::string first = record(stanag);
    EXPECT_EQ(lastLine(record(*up)), "Vehicle\n");
    EXPECT_NE(first.find("\n2\n"), std::string::npos) << "the message count";

    // A separate manager with definitions of its own: the pointers checked below must lead into
    // this manager and not into the one that was saved.
    StnMsgList reread;
    FileOf file(first);
    ASSERT_EQ(reread.load(file, 490), 1);
    // The messages stand ahead of the definitions in the record, so their definition names are
    // resolved after everything has been read.
    reread.afterLoad();
    ASSERT_EQ(reread.items.nbElem(), 2);
    auto* readUp = static_cast<StnMsg*>(reread.find("Up", nullptr));
    auto* readDown = static_cast<StnMsg*>(reread.find("Down", nullptr));
    ASSERT_TRUE(readUp && readDown);
    EXPECT_EQ(readUp->def, reread.defs.find("Vehicle", nullptr));
    EXPECT_EQ(readDown->def, reread.defs.find("Payload", nullptr));
    EXPECT_STREQ(readUp->triggerEvent, "OnAlt") << "blanks removed";
    EXPECT_EQ(readDown->offset, down->offset);
    EXPECT_EQ(readDown->disabled, 1);
    EXPECT_EQ(readUp->getInterface(), nullptr) << "the parameter set is dropped after the load";
    EXPECT_EQ(readUp->checkErrors(), nullptr);
    // The loaded message has lost the blank in its event. The original gets the same spelling
    // here, otherwise the two records would differ by that one character.
    std::snprintf(up->triggerEvent, sizeof up->triggerEvent, "OnAlt");
    EXPECT_EQ(record(reread), record(stanag));

    // Without a definition pointer the record still needs its last line, and the word NULL fills
    // it.
    up->def = nullptr;
    EXPECT_EQ(lastLine(record(*up)), "NULL\n");
}

// Covers a reference that cannot be resolved. The message keeps the name it read in defName,
// reports an error and writes the same name again, so loading and saving does not lose what the
// user once chose. The literal word NULL is treated the same way.
TEST_F(StanagMessageTest, ANameThatNoDefinitionHoldsIsReportedAndWrittenBack)
{
    // Gives the lookup a list that is not empty, so the names below fail by not matching.
    stanag.defs.newDef(100, 100, "Kept");
    for (const char* wanted : {"Gone", "NULL"}) {
        SCOPED_TRACE(wanted);
        StnMsg source(200, 100, "Lost");
        std::snprintf(source.defName, sizeof source.defName, "%s", wanted);
        const std::string bytes = record(source);
        ASSERT_EQ(lastLine(bytes), std::string(wanted) + "\n");
        StnMsg read(0, 0, "");
        // A message made outside the section has no manager yet, and afterLoad() needs one whose
        // definitions it can search.
        read.list = &stanag;
        FileOf file(bytes);
        ASSERT_EQ(read.load(file, 490), 1);
        read.afterLoad();
        EXPECT_EQ(read.def, nullptr);
        EXPECT_STREQ(read.checkErrors(), "Cannot find definition message!");
        EXPECT_EQ(record(read), bytes) << "the name goes back unchanged";
    }
    // Made without a definition, so the manager's own check now has a message to complain about
    // and passes on that message's text.
    StnMsg* lost = message(200, -100, "Lost");
    EXPECT_STREQ(stanag.checkErrors(), "Cannot find definition message!");
    stanag.disabled = 1;
    EXPECT_EQ(stanag.checkErrors(), nullptr) << "a disabled link reports nothing";
    // The link is enabled again before the definition is set, so the silence that follows comes
    // from the resolved definition and not from the disabled flag.
    stanag.disabled = 0;
    lost->def = static_cast<StnDef*>(stanag.defs.find("Kept", nullptr));
    EXPECT_EQ(stanag.checkErrors(), nullptr);
}

// Separates two kinds of bad input. A record that ends early or holds an impossible box is refused
// with 0, while a text that is too long is shortened, logged and still loaded with 1. In each case
// the log names the file, and for a cut text also the line.
TEST_F(StanagMessageTest, BrokenRecordsAreRefusedAndLongTextsCutWithTheirPlace)
{
    StnMsg source(200, 100, "Cut");
    std::snprintf(source.triggerEvent, sizeof source.triggerEvent, "EVT");
    const std::string good = record(source);
    const std::string rate = "\n0\t30.000000\t0\t30\n";
    // The box line of a message centred at (200, 100): left is 200 - 45 = 155, and top is 100 - 25
    // = 75, which is 225 above the midline at 300. Width 90 and height 50 follow.
    const std::string box = "\n155\t-225\t90\t50\t0\n";
    ASSERT_NE(good.find(box), std::string::npos) << good;
    // Each row damages a copy of the good record in one place. The record ends in "NULL\n", so
    // dropping five characters removes exactly the definition name, and appending to the shortened
    // text puts another name in its place.
    const struct {
        const char* what;
        std::string bytes;
        int loaded;
        const char* logged;
        std::string cut;  // the text cut, logged with its line
    } rows[] = {
        {"cut short", good.substr(0, good.size() - 5), 0, "cannot read the message's definition name", ""},
        {"a width beyond 16 bits", std::string(good).replace(good.find(box), box.size(), "\n155\t-225\t70000\t50\t0\n"),
         0, "a message box within the diagram", ""},
        {"a long event", std::string(good).replace(good.find("\nEVT\n"), 5, "\n" + std::string(100, 'e') + "\n"), 1,
         "trigger event cut to 79 characters", std::string(100, 'e')},
        {"a long definition name", good.substr(0, good.size() - 5) + std::string(90, 'd') + "\n", 1,
         "message's definition name cut to 79 characters", std::string(90, 'd')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir folder;
        // A real file is used because the log entry is expected to start with the file's name.
        writeBytes(folder.file("m.txt"), row.bytes);
        FILE* file = std::fopen(folder.file("m.txt").c_str(), "r");
        // A new capture for each row, so a message logged for an earlier row cannot satisfy this
        // one.
        GuiLogCapture log;
        StnMsg read(0, 0, "");
        EXPECT_EQ(read.load(file, 490), row.loaded);
        std::fclose(file);
        EXPECT_NE(log.text().find(row.logged), std::string::npos) << log.text();
        EXPECT_NE(log.text().find("m.txt:"), std::string::npos) << "the file and line: " << log.text();
        if (!row.cut.empty()) {
            const auto cutAt = row.bytes.begin() + static_cast<std::ptrdiff_t>(row.bytes.find(row.cut));
            const std::string line = std::to_string(std::count(row.bytes.begin(), cutAt, '\n') + 1);
            EXPECT_NE(log.text().find("m.txt:" + line + ": " + row.logged), std::string::npos) << log.text();
        }
    }
    EXPECT_NE(good.find(rate), std::string::npos) << "a new message's rate of 30 cycles";

    StnMsgList manager;
    // A manager record that announces 40 messages and then ends. The load must fail on it and
    // leave the list empty instead of holding messages that were never read.
    const std::string tooMany = "0\n" + written([](FILE* file) { Stn4586().save(file, 0); }) + "1\t0\t0\n40\n";
    FileOf file(tooMany);
    GuiLogCapture log;
    EXPECT_EQ(manager.load(file, 490), 0);
    EXPECT_EQ(manager.items.nbElem(), 0);
}

// A bare name goes to the shared folder and a path stays where it points; in both cases the
// extension comes from the mode, .4586e for an emitter and .4586r for a receiver. An import takes
// the file's contents but not its identity, and an import that fails must leave the message as it
// was.
TEST_F(StanagMessageTest, MessageFilesAreWrittenBesideThePathOrSharedAndImportedUnderAFreshName)
{
    fs::create_directories(data_.file("shared"));
    StnMsg* emitter = message(200, -100, "Up");
    StnMsg* receiver = message(400, 100, "Down");
    // A recognisable id, so the import below can show that the file's id is not taken over.
    emitter->id = 4242;
    ASSERT_EQ(emitter->exportFile("m1"), 1);
    const std::string shared = data_.file("shared/m1.4586e");
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for a prefix.
    EXPECT_EQ(fileBytes(shared).rfind("125\t490\n", 0), 0u);
    TempDir folder;
    ASSERT_EQ(receiver->exportFile(folder.file("m1.txt").c_str()), 1);
    EXPECT_TRUE(fs::exists(folder.file("m1.4586r")));

    // Scripts the answer that declines the overwrite question, upon which the export gives up and
    // returns 0.
    messages.script({{0, 0}});
    EXPECT_EQ(emitter->exportFile("m1"), 0);
    ASSERT_EQ(shown("question").size(), 1u);
    EXPECT_EQ(shown("question")[0].rfind("|Overwrite existing file: ", 0), 0u) << shown("question")[0];

    // The import must give this message a generated name starting with "Msg" and an id that is
    // neither its former one nor the one in the file, so that two messages never share them.
    StnMsg* other = message(600, -100, "Other");
    const int before = other->id;
    ASSERT_EQ(other->importFile("m1"), 1);
    EXPECT_EQ(std::string(other->name).rfind("Msg", 0), 0u) << other->name;
    EXPECT_NE(other->id, before);
    EXPECT_NE(other->id, 4242);
    EXPECT_EQ(other->storedX, emitter->storedX) << "the file's message";

    const std::string file = fileBytes(shared);
    // Taken after the successful import, as the state that all the failing imports below have to
    // preserve.
    const std::string unchanged = record(*other);
    for (const std::string& header : {std::string("124\t490\n"), std::string("125\t491\n")}) {
        SCOPED_TRACE(header);
        // The header "125\t490\n" is eight characters long, so cutting eight leaves the body
        // intact. Each round changes one of the two numbers, which shows that both are checked.
        writeBytes(shared, header + file.substr(8));
        EXPECT_EQ(other->importFile("m1"), 0);
        EXPECT_EQ(record(*other), unchanged);
    }
    // The header is valid this time and the body breaks off, so the failure comes after reading
    // has begun. The message must still be untouched.
    writeBytes(shared, file.substr(0, file.size() / 2));
    EXPECT_EQ(other->importFile("m1"), 0);
    EXPECT_EQ(record(*other), unchanged);
    EXPECT_EQ(other->importFile("missing"), 0);
}

TEST_F(StanagMessageTest, TheSideFollowsThePlaceTheModeAndTheDrag)
{
    const int mid = StnMsg::panelMidline();
    // The side follows the top of the box, not its centre. The top lies 25 above the centre, so dy
    // 40 gives offset 15 and a receiver, while dy 20 gives offset -5 and an emitter although its
    // centre is below the midline.
    const struct {
        int dy;
        int mode;
        int offset;
    } made[] = {{40, StnMsg::kReceiver, 15}, {20, StnMsg::kEmitter, -5}, {-100, StnMsg::kEmitter, -125}};
    for (const auto& row : made) {
        SCOPED_TRACE(row.dy);
        StnMsg made(100, mid + row.dy, "M");
        EXPECT_EQ(made.mode, row.mode);
        EXPECT_EQ(made.offset, row.offset);
    }

    // The dialog's mode flips: the box lands wholly on the new side, at any zoom.
    for (float zoom : {1.0f, 0.5f}) {
        SCOPED_TRACE(zoom);
        StnMsg up(100, mid - 100, "Up");
        up.scale = zoom;
        up.setMode(StnMsg::kReceiver);
        // setMode() is followed by fixSide(), which brings the box to the side that the new mode
        // demands.
        up.fixSide();
        EXPECT_GT(up.top, mid);
        StnMsg near(100, mid + 40, "Near");
        near.scale = zoom;
        near.setMode(StnMsg::kEmitter);
        near.fixSide();
        // The bottom edge uses the zoomed height: at zoom 0.5 a box 50 high covers 25.
        EXPECT_LE(near.top + static_cast<int>(near.height * zoom), mid);
    }

    StnMsg up(200, mid - 100, "Up");
    // pointedBy() records in hitPart what was pressed, and moveTo() acts on it, so a press has to
    // come before each drag. Part 0 is the body, which moves the box as a whole.
    ASSERT_EQ(up.pointedBy(200, mid - 100, 0), &up);
    EXPECT_EQ(up.hitPart, 0);
    up.moveTo({210, mid + 80});
    EXPECT_LE(up.top + up.height, mid) << "an emitter stays above the midline";
    // offset has to follow top after a drag, since it is the offset that the record stores.
    EXPECT_EQ(up.offset, up.top - mid);

    // Handles 1 to 4 at left, top, right and bottom middle; sizes kept from 5 to 16 bits.
    const int top = mid - 125;
    // A handle moves its own edge and leaves the opposite one in place: pulling the left edge from
    // 155 to 145 widens 90 to 100 with the right edge still at 245. Dragging the right edge past
    // the left one stops at width 5, and dragging it to 100000 would give 99845, which is held at
    // 32767.
    const struct {
        int handle;
        CanvasPoint press, to;
        int left, top, width, height;
    } handles[] = {
        {1, {155, top + 25}, {145, top + 25}, 145, top, 100, 50},
        {2, {200, top}, {200, top - 10}, 155, top - 10, 90, 60},
        {3, {245, top + 25}, {300, top + 25}, 155, top, 145, 50},
        {4, {200, top + 50}, {200, top + 52}, 155, top, 90, 52},
        {3, {245, top + 25}, {150, top + 25}, 155, top, 5, 50},
        {4, {200, top + 50}, {200, top - 20}, 155, top, 90, 5},
        {3, {245, top + 25}, {100000, top + 25}, 155, top, 32767, 50},
    };
    for (const auto& row : handles) {
        SCOPED_TRACE(row.handle);
        // A new box for each row, because the drag changes the one it is applied to.
        StnMsg box(200, mid - 100, "Box");
        ASSERT_EQ(box.pointedBy(row.press.x, row.press.y, 0), &box);
        ASSERT_EQ(box.hitPart, row.handle);
        box.moveTo(row.to);
        EXPECT_EQ((std::vector<int>{box.left, box.top, box.width, box.height}),
                  (std::vector<int>{row.left, row.top, row.width, row.height}));
    }
    StnMsg box(200, mid - 100, "Box");
    EXPECT_EQ(box.pointedBy(300, mid - 100, 0), nullptr);
    // The rectangle must enclose the box with at least one unit to spare: 154 lies outside the
    // left edge at 155 and selects it, while 155 touches the edge and does not.
    EXPECT_EQ(box.selectInRect(154, top - 1, 246, top + 51), 1);
    EXPECT_EQ(box.selectInRect(155, top - 1, 246, top + 51), 0) << "strictly inside";
    // The midline itself belongs to the emitters; the receivers start one unit below it.
    EXPECT_EQ(StnMsgList::isEmitterSide(0, mid), 1);
    EXPECT_EQ(StnMsgList::isEmitterSide(0, mid + 1), 0);
}

// The rows build on one message. Ten added characters leave the fill grey, the thirteen of "x = 1;
// // set" turn it khaki, and at zoom 0.9 the fill stays khaki while the name and the event are no
// longer drawn.
TEST_F(StanagMessageTest, TheFillShowsUserCodeAndSmallZoomsDrawNoTexts)
{
    StnMsg* up = message(200, -100, "Up");
    std::snprintf(up->triggerEvent, sizeof up->triggerEvent, "Tick");
    const struct {
        const char* code;
        float zoom;
        int fill;
        bool texts;
    } rows[] = {
        {nullptr, 1.0f, kGrey, true},
        {"0123456789", 1.0f, kGrey, true},
        {"x = 1; // set", 1.0f, kKhaki, true},
        {"x = 1; // set", 0.9f, kKhaki, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code ? row.code : "template");
        // The first row leaves the code as the new message has it.
        if (row.code)
            addCode(*up, row.code);
        CanvasRecorder canvas;
        up->drawAt(&canvas, row.zoom);
        ASSERT_EQ(canvas.callsOf("roundRect").size(), 1u);
        const CanvasRecorder::Call box = canvas.callsOf("roundRect")[0];
        EXPECT_EQ(box.state.brushColor, row.fill);
        // The last two arguments are the corner sizes, expected to be 20 at both zooms.
        EXPECT_EQ(std::vector<int>(box.args.end() - 2, box.args.end()), (std::vector<int>{20, 20}));
        EXPECT_EQ(hasText(canvas, "Up"), row.texts);
        EXPECT_EQ(hasText(canvas, "Tick"), row.texts);
        EXPECT_EQ(canvas.callsOf("ellipse").size(), 1u) << "the trigger's dot at every zoom";
    }
}

// The rows are steps on one message, so each expected highlight depends on the rows before it. A
// record for another name answers 0 and changes nothing. A record without text acts: entering sets
// the highlight to the code and leaving clears it to 0. A record with text leaves the highlight
// alone.
TEST_F(StanagMessageTest, MonitorRecordsOfTheNameSetAndClearTheHighlight)
{
    StnMsg* up = message(200, -100, "Up");
    // In the second row the record carries code 1 but the answer is 2, the highlight already
    // there. In the third, leaving with text answers its own code 5 and the highlight stays 2.
    const struct {
        bool enter;
        const char* name;
        const char* text;
        int code;
        int answer, highlight;
    } rows[] = {
        {true, "Up", "", 2, 2, 2},      {true, "Up", "shown", 1, 2, 2}, {false, "Up", "shown", 5, 5, 2},
        {true, "Other", "", 1, 0, 2},   {false, "Other", "", 7, 0, 2},  {false, "Up", "", 4, 4, 0},
        {true, "Up", "", 3, 3, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.text + " " + std::to_string(row.code));
        RuntimeMsg record("", row.name, StnMsg::kType, row.code);
        record.setText(row.text);
        EXPECT_EQ(row.enter ? up->rtEnter(&record) : up->rtLeave(&record), row.answer);
        EXPECT_EQ(up->highlight, row.highlight);
    }
    RuntimeMsg record("", "Up", StnMsg::kType, 5);
    record.kind = 21;
    // Goes through the networks object instead of the message, so the record has to be routed by
    // its kind and name first.
    net.rtEnter(&record);
    EXPECT_EQ(up->highlight, 5) << "the STANAG 4586 records reach the message";
    up->highlight = 3;
    // One fade lowers the highlight by one and stops at 0: from 3 it goes to 2, 1, 0 and stays
    // there.
    for (int expected : {2, 1, 0, 0}) {
        net.fadeAll();
        EXPECT_EQ(up->highlight, expected);
    }
}

TEST_F(StanagMessageTest, ACopyOwnsItsParameterSetAndADatabaseKeepsItsMessages)
{
    // With packaging in one file switched off, the manager's list gets a file of its own, which is
    // read below.
    programPreferences().oneFilePackaging = 0;
    StnDef* def = stanag.defs.newDef(100, 100, "Vehicle");
    StnMsg* up = message(200, -100, "Up");
    up->def = def;
    // The clone gets its own parameter set but points to the same definition. The definition
    // belongs to the manager's list, while the copy is destroyed at the end of the test.
    std::unique_ptr<StnMsg> copy(up->clone());
    ASSERT_NE(copy->getInterface(), nullptr);
    EXPECT_NE(copy->getInterface(), up->getInterface());
    EXPECT_EQ(copy->def, def);

    db.networks.afterLoad();
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    const std::string list = fileBytes(dbFile("Demo", "stanag4586.db"));
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    // Looked up by name after the reopening; the pointers taken before it are not used again.
    auto* read = static_cast<StnMsg*>(stanag.find("Up", nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->def, stanag.defs.find("Vehicle", nullptr));
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_EQ(fileBytes(dbFile("Demo", "stanag4586.db")), list);
}

}  // namespace
