/*
 * Exercises the STANAG 4586 manager that the database fixture keeps inside its Networks: name
 * tables, the list of definitions, their layout, drawing and hit tests. Table tests put files into
 * an edition's folder and set link.edition before loadTables, because the edition picks the
 * folder. Panel tests go through paint, which draws a section into a recorder whose calls are then
 * compared. The fixture's references reach into one database, so a change made through one shows
 * through the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "core/Str.h"
#include "interop/Networks.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "launch/DiagramOffset.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "workspace/WorkspaceState.h"

namespace {

namespace fs = std::filesystem;

// The definitions, the name tables and the panels of the STANAG 4586 manager.
class StanagDiagramTest : public DatabaseTest {
protected:
    // The offset is set through a free function and paint changes shownSection, so both return to
    // zero here, lest a moved diagram or a chosen tab reach a later test.
    void TearDown() override
    {
        net.shownSection = 0;
        setDiagOffset(0, 0);
        DatabaseTest::TearDown();
    }
    // A table file of the edition in the user's data folder.
    void writeTable(int edition, const char* file, const std::string& bytes)
    {
        const std::string folder = std::string(getDataDir()) + "/data/4586/ed" + std::to_string(edition);
        fs::create_directories(folder);
        writeBytes(folder + "/" + file, bytes);
    }
    // The section stays selected after the call, so later hits through net work on that tab. The
    // layout has to follow the choice of section and precede the drawing.
    CanvasRecorder paint(int section)
    {
        net.shownSection = section;
        net.layout();
        CanvasRecorder canvas;
        net.drawPanel(&canvas);
        return canvas;
    }
    static bool hasText(const CanvasRecorder& canvas, const std::string& text)
    {
        const std::vector<std::string> texts = canvas.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Gives the arguments of the first textOut with exactly this text; an empty result means that
    // it was not drawn.
    static std::vector<int> textAt(const CanvasRecorder& canvas, const std::string& text)
    {
        for (const CanvasRecorder::Call& call : canvas.callsOf("textOut"))
            if (call.text == text)
                return call.args;
        return {};
    }
    static std::vector<std::pair<int, std::string>> entries(const StnNameTable& table)
    {
        std::vector<std::pair<int, std::string>> found;
        for (const StnName& entry : table)
            found.emplace_back(entry.value, entry.name);
        return found;
    }

    Networks& net = db.networks;
    StnMsgList& stanag = db.networks.stanag;
    StnDefList& defs = db.networks.stanag.defs;
};

using Entries = std::vector<std::pair<int, std::string>>;

// After leading blanks, the first space ends the number part, and a tab does not. In "21\tTab
// Name" that part is everything up to "Tab"; its digits give 21, the rest of it is dropped and the
// name is "Name". The same rule reads "40x Forty" as 40.
TEST_F(StanagDiagramTest, NameTablesReadTheLineGrammar)
{
    const struct {
        const char* what;
        std::string bytes;
        Entries expected;
    } rows[] = {
        {"words joined", "12 Vehicle Configuration\n", {{12, "VehicleConfiguration"}}},
        {"CRLF and leading blanks", " \t20 Air  Vehicle\r\n21\tTab Name \r\n", {{20, "AirVehicle"}, {21, "Name"}}},
        {"no blank skipped", "30\n31 Kept\n\n", {{31, "Kept"}}},
        {"a letter first gives 0", "Name Value\n", {{0, "Value"}}},
        {"digits up to the first other", "40x Forty\n", {{40, "Forty"}}},
        {"a name of blanks skipped", "50   \n", {}},
    };
    stanag.link.edition = 2;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        writeTable(2, "message_names.def", row.bytes);
        // Each row overwrites the file of the row before. Old entries have to go: the last row
        // expects an empty table right after 40 was loaded.
        defs.loadTables();
        EXPECT_EQ(entries(defs.msgNames), row.expected);
    }
}

TEST_F(StanagDiagramTest, TheEditionChoosesTheTablesAndLongNamesAreCut)
{
    // Every file is written for both editions, so an empty table below comes from the edition, not
    // from an absent file.
    for (int edition : {2, 3})
        for (const char* file : {"message_names.def", "vehicle_names.def", "country_names.def"})
            writeTable(edition, file, "1 " + std::string(file).substr(0, 3) + std::to_string(edition) + "\n");
    const struct {
        int edition;
        Entries messages, vehicles, countries;
    } rows[] = {
        {0, {}, {}, {}},
        {2, {{1, "mes2"}}, {{1, "veh2"}}, {}},
        {3, {{1, "mes3"}}, {{1, "veh3"}}, {{1, "cou3"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        stanag.link.edition = row.edition;
        defs.loadTables();
        EXPECT_EQ(entries(defs.msgNames), row.messages);
        EXPECT_EQ(entries(defs.vehicleNames), row.vehicles);
        EXPECT_EQ(entries(defs.countryNames), row.countries);
        ASSERT_EQ(defs.typeNames.size(), 14u);
        EXPECT_EQ(defs.typeNames[10], "int48");
        EXPECT_EQ(defs.typeNames[12], "int64");
        EXPECT_EQ(defs.typeNames[13], "array");
    }

    GuiLogCapture log;
    writeTable(3, "message_names.def", "7 " + std::string(200, 'n') + "\n");
    defs.loadTables();
    ASSERT_EQ(defs.msgNames.size(), 1u);
    EXPECT_EQ(std::string(defs.msgNames[0].name), std::string(127, 'n'));
    EXPECT_NE(log.text().find("message_names.def:1: name cut to 127 characters"), std::string::npos) << log.text();
}

// The search goes file by file: the installation holds message_names.def alone, so the vehicle
// table is empty, without a log line or a message box.
TEST_F(StanagDiagramTest, WithoutAUserTableTheInstallationsIsReadAndAMissingOneLeavesItEmpty)
{
    TempDir install;
    fs::create_directories(install.file("data/4586/ed3"));
    writeBytes(install.file("data/4586/ed3/message_names.def"), "5 Installed\n");
    EnvironmentValue dir("BRINDLEX_DIR", install.path().c_str());
    // Has to come after BRINDLEX_DIR is set and before the first loadTables, so that no string
    // kept from earlier decides the folder.
    freeGlobalStrings();
    stanag.link.edition = 3;
    GuiLogCapture log;
    defs.loadTables();
    EXPECT_EQ(entries(defs.msgNames), (Entries{{5, "Installed"}}));
    EXPECT_TRUE(defs.vehicleNames.empty());
    // Once the user's file exists it replaces the installed one as a whole; entry 5 is gone, not
    // merged with 6.
    writeTable(3, "message_names.def", "6 Users\n");
    defs.loadTables();
    EXPECT_EQ(entries(defs.msgNames), (Entries{{6, "Users"}}));
    EXPECT_EQ(log.text(), "");
    EXPECT_TRUE(messages.messages.empty());
    freeGlobalStrings();
}

TEST_F(StanagDiagramTest, DefinitionsAreNamedRemovedClonedAndFound)
{
    StnDef* first = defs.newDef(10, 10, "NewDef");
    StnDef* second = defs.newDef(10, 10, "NewDef");
    StnDef* third = defs.newDef(10, 10, "NewDef");
    EXPECT_STREQ(first->name, "NewDef");
    EXPECT_STREQ(second->name, "NewDef2");
    EXPECT_STREQ(third->name, "NewDef3");
    EXPECT_NE(first->id, -1);
    EXPECT_EQ(defs.addDef(first), first);
    EXPECT_EQ(defs.defs.nbElem(), 3);

    // A message that uses the definition keeps it.
    auto* message = static_cast<StnMsg*>(net.newItem(StnMsg::kType, 0, 0, "Msg"));
    // This link alone makes removeDef refuse. The refusal keeps the definition in the list but
    // clears its selection.
    message->def = second;
    second->select(1);
    defs.removeDef(second);
    EXPECT_EQ(shown("warning"), (std::vector<std::string>{"Deletion|NewDef2 is used.\nCannot delete!"}));
    EXPECT_EQ(second->selected, 0);
    EXPECT_EQ(defs.defs.nbElem(), 3);

    // A clone has fields of its own.
    StnField field = first->newField();
    EXPECT_STREQ(field.name, "Param~1");
    field.description = "kept";
    first->fields.push_back(field);
    auto* copy = static_cast<StnDef*>(first->clone());
    // A clone starts with id -1 and gets a free name in addDef, here NewDef4 because the three
    // before it are taken.
    EXPECT_EQ(copy->id, -1);
    defs.addDef(copy);
    EXPECT_STREQ(copy->name, "NewDef4");
    defs.removeDef(copy);
    ASSERT_EQ(first->fields.size(), 1u);
    EXPECT_EQ(first->fields[0].description, "kept");

    // The manager finds messages first, then definitions; selections count both lists.
    EXPECT_EQ(stanag.find("Msg", nullptr), message);
    EXPECT_EQ(stanag.find("NewDef3", nullptr), third);
    EXPECT_EQ(net.findByName(StnDef::kType, "NewDef3"), third);
    EXPECT_EQ(net.find(StnDef::kType, third->id), third);
    message->select(1);
    third->select(1);
    // One message and one definition are selected. The manager answers 2 for either type, and the
    // total of net is 2 as well, not 4.
    EXPECT_EQ(stanag.countSelected(StnMsg::kType), 2);
    EXPECT_EQ(stanag.countSelected(StnDef::kType), 2);
    EXPECT_EQ(net.countSelected(), 2);
    net.unselectAll();
    EXPECT_EQ(stanag.countSelected(StnDef::kType), 0);

    // Without users a definition goes.
    net.remove(message);
    net.remove(second);
    EXPECT_EQ(defs.find("NewDef2", nullptr), nullptr);
    defs.removeAll(5);
    EXPECT_EQ(defs.defs.nbElem(), 2);
    defs.removeAll(1112);
    EXPECT_EQ(defs.defs.nbElem(), 0);
}

// Position (0, 0) counts as unplaced. The first column takes 24 rows, y from 100 to 100 + 23 * 80
// = 1940, as 2020 would pass 2000. The last two of the 26 go 250 to the right, where y starts at
// 80 and not at 100.
TEST_F(StanagDiagramTest, ArrangePlacesTheUnplacedInColumns)
{
    StnDef* placed = defs.newDef(500, 600, "Placed");
    for (int i = 0; i < 26; ++i)
        defs.newDef(0, 0, "D");
    defs.arrange(0);
    EXPECT_EQ(placed->x, 500);
    EXPECT_EQ(placed->y, 600);
    std::vector<std::pair<int, int>> expected;
    for (int row = 100; row <= 2000; row += 80)
        expected.emplace_back(100, row);
    expected.emplace_back(350, 80);
    expected.emplace_back(350, 160);
    std::vector<std::pair<int, int>> got;
    for (int i = 1; i < defs.defs.nbElem(); ++i)
        got.emplace_back(static_cast<StnDef*>(defs.defs[i])->x, static_cast<StnDef*>(defs.defs[i])->y);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(expected[23], (std::pair<int, int>{100, 1940}));
    const auto* last = static_cast<StnDef*>(defs.defs[26]);
    EXPECT_EQ(last->box[StnDef::kLeft], 300) << "the box follows";

    defs.arrange(1);
    EXPECT_EQ(placed->x, 100);
    EXPECT_EQ(placed->y, 100);
    EXPECT_EQ(static_cast<StnDef*>(defs.defs[1])->y, 180);
}

TEST_F(StanagDiagramTest, ADefinitionDrawsItsNameAndTypeAboveThreeQuartersZoom)
{
    const struct {
        int msgType;
        float zoom;
        bool texts;
    } rows[] = {{0, 1.0f, true}, {20, 1.0f, true}, {-1, 1.0f, true}, {-7, 1.0f, true}, {20, 0.75f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.msgType);
        StnDef def(200, 100, "Vehicle");
        def.msgType = row.msgType;
        CanvasRecorder canvas;
        def.drawAt(&canvas, row.zoom);
        const int left = def.box[StnDef::kLeft];
        const int right = def.box[StnDef::kRight];
        EXPECT_EQ(canvas.callsOf("rectangle")[0].args, (std::vector<int>{left, def.box[1], right, def.box[3]}));
        if (!row.texts) {
            EXPECT_TRUE(canvas.texts().empty());
            continue;
        }
        // The number moves left as it grows: for 20 the shift is 2 * ln 21, about 6.09, so the
        // centre 200 becomes 193 after the cast. The max holds the logarithm's argument at 1 or
        // more, so -1 and -7 give shift 0 instead of minus infinity or NaN.
        const double shift = 2 * std::log(std::max(row.msgType + 1, 1));
        EXPECT_EQ(textAt(canvas, std::to_string(row.msgType)),
                  (std::vector<int>{static_cast<int>((left + right) / 2 - shift), def.box[StnDef::kBottom] - 20}));
        EXPECT_EQ(textAt(canvas, "Vehicle"), (std::vector<int>{left + 5, def.box[StnDef::kTop] + 5}));
    }
}

// The box starts with corners (50, 75) and (150, 125). Handle 0 moves the centre; a corner handle
// moves its corner while the opposite one stays. Handle 1 at (40, 65) gives 110 by 60 around (95,
// 95). Handle 5 at (20, 20) would give negative sides, which become 5, while the centre is still
// halfway between the pointer and (50, 75): 35 and 47.5, rounded to 48.
TEST_F(StanagDiagramTest, HandlesHitAndResizeTheBoxAndKeepItAtLeastFive)
{
    const struct {
        int handle;
        CanvasPoint press;   // on the handle
        CanvasPoint to;
        int x, y, width, height;
    } rows[] = {
        {0, {100, 100}, {140, 90}, 140, 90, 100, 50},
        {1, {50, 75}, {40, 65}, 95, 95, 110, 60},
        {3, {150, 75}, {170, 85}, 110, 105, 120, 40},
        {5, {150, 125}, {20, 20}, 35, 48, 5, 5},
        {7, {50, 125}, {60, 135}, 105, 105, 90, 60},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.handle);
        StnDef def(100, 100, "Box");
        // pointedBy leaves the part it hit in hitPart and moveTo acts on that part, so the press
        // has to come first.
        ASSERT_EQ(def.pointedBy(row.press.x, row.press.y, 0), &def);
        EXPECT_EQ(def.hitPart, row.handle);
        def.moveTo(row.to);
        EXPECT_EQ((std::vector<int>{def.x, def.y, def.width, def.height}),
                  (std::vector<int>{row.x, row.y, row.width, row.height}));
    }
    StnDef def(100, 100, "Box");
    EXPECT_EQ(def.pointedBy(100, 80, 0), &def) << "a middle handle hits as the body";
    EXPECT_EQ(def.hitPart, 0);
    EXPECT_EQ(def.pointedBy(170, 100, 0), nullptr);
    EXPECT_EQ(def.selectInRect(49, 74, 151, 126), 1);
    EXPECT_EQ(def.selected, 1);
    EXPECT_EQ(def.selectInRect(50, 74, 151, 126), 0) << "strictly inside";
    def.locked = 1;
    def.pointedBy(100, 100, 0);
    def.moveTo({10, 10});
    EXPECT_EQ(def.x, 100);
}

TEST_F(StanagDiagramTest, ThePanelNamesTheEditionAndShowsEmptyBandAndLabels)
{
    const struct {
        int edition;
        const char* title;
    } rows[] = {{0, "STANAG 4586 - No Edition"}, {1, "STANAG 4586 - No Edition"}, {3, "STANAG 4586 - Edition 3"}};
    for (const auto& row : rows) {
        stanag.link.edition = row.edition;
        CanvasRecorder canvas = paint(StnMsg::kType);
        EXPECT_TRUE(hasText(canvas, row.title)) << row.edition;
    }
    CanvasRecorder canvas = paint(StnMsg::kType);
    EXPECT_EQ(textAt(canvas, "Empty"), (std::vector<int>{100, 100}));
    EXPECT_FALSE(textAt(canvas, "Emitters").empty());
    EXPECT_FALSE(textAt(canvas, "Receivers").empty());
    const CanvasRecorder::Call band = canvas.callsOf("rectangle").back();
    EXPECT_EQ(band.args, (std::vector<int>{0, diagPaneHeight / 2 - 11, diagPaneWidth, diagPaneHeight / 2 + 11}));
    // Red sits in the low byte: 0xA0 is 160, 0xAE is 174 and 0x6E is 110.
    EXPECT_EQ(band.state.brushColor, 0x6EAEA0) << "(160, 174, 110)";
    EXPECT_FALSE(hasText(canvas, " Disabled! "));

    stanag.disabled = 1;
    defs.newDef(300, 300, "Shown");
    for (int section : {StnMsg::kType, StnDef::kType}) {
        SCOPED_TRACE(section);
        EXPECT_EQ(textAt(paint(section), " Disabled! "), (std::vector<int>{10, 46}));
    }
    canvas = paint(StnDef::kType);
    EXPECT_TRUE(hasText(canvas, "Shown"));
    EXPECT_FALSE(hasText(canvas, "Emitters")) << "the definitions tab has no band";
}

// The boxes span (150, 175) to (250, 225) and (170, 185) to (270, 235). The point (210, 205) lies
// in both, so it tests the order; (155, 220) lies in the first alone.
TEST_F(StanagDiagramTest, TheDefinitionsTabHitsAndDrawsTheFirstOnTop)
{
    StnDef* under = defs.newDef(200, 200, "First");
    StnDef* over = defs.newDef(220, 210, "Second");
    CanvasRecorder canvas = paint(StnDef::kType);
    const std::vector<std::string> texts = canvas.texts();
    const auto first = std::find(texts.begin(), texts.end(), "First");
    const auto second = std::find(texts.begin(), texts.end(), "Second");
    // Only this search needs a guard: if "Second" were not drawn, its iterator would be the end
    // and the next check would fail.
    ASSERT_NE(first, texts.end());
    EXPECT_LT(second, first) << "drawn last to first";
    EXPECT_EQ(net.pointedBy(210, 205, 0), over) << "the hit test goes from the last";
    EXPECT_EQ(net.pointedBy(155, 220, 0), under);
    net.shownSection = StnMsg::kType;
    EXPECT_EQ(net.pointedBy(210, 205, 0), nullptr) << "the messages tab hits messages";
    net.shownSection = StnDef::kType;
    EXPECT_EQ(net.selectInRect(0, 0, 400, 400), 2);
}

} // namespace
