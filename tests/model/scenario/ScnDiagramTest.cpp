/*
 * Draws a scenario's diagram page and description into a recorder instead of a window, and
 * compares the recorded calls, in their order, with positions worked out by hand. The same entity
 * positions serve the checks of point hits, rectangle selection, column layout and moves. The
 * set-up copies the pictures and turns on the entities view; the tear-down sets the view word and
 * the scroll offset back, since the tests change both. One test goes through the diagram pane,
 * which takes the scenario from the current one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "database/SharedBitmap.h"
#include "launch/DiagramOffset.h"
#include "ScenarioFixture.h"
#include "workspace/DiagramPaint.h"
#include "workspace/WorkspaceState.h"

namespace {

// Colour words hold blue in the high byte and red in the low one, so this is not red.
constexpr int kBlue = 0xFF0000;

class ScnDiagramTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        // The pictures have to be in place before the lookup that follows. copy_file throws when
        // the target exists, so the data folder must not hold them yet.
        for (const char* picture : {"entity.bmp", "handle.bmp"})
            std::filesystem::copy_file(stagedPath() + "/Data/Resource/" + picture,
                                       data_.file("Resource/") + picture);
        lookForMissingBitmaps();
        diagramMode = ScnRep::kEntitiesView;
    }
    void TearDown() override
    {
        diagramMode = 0;
        setDiagOffset(0, 0);
        ScenarioTest::TearDown();
    }

    // A design entity at a diagram position.
    EntRep* at(const char* text, int x, int y, int type = 14)
    {
        // Type 14 joins the scenario's entities, while 63 goes to its catalog, which the entities
        // view neither draws nor hits.
        EntRep* item = add(scenario, text, type);
        // The box fields are set from 16-bit values, so test positions must stay within
        // -32768..32767.
        item->boxX = static_cast<int16_t>(x);
        item->boxY = static_cast<int16_t>(y);
        return item;
    }
    // The recorder keeps a bitmap's path as the text of its call, so expected calls need the
    // resolved path and not the bare picture name.
    static std::string bitmap(const char* picture) { return resourceBitmap(picture).path; }

    ScnRep scenario{&db};
    CanvasRecorder canvas;
};

// Leaves the drawing state out, so that whole lists can be compared for what was drawn and in
// which order; colours and fonts are checked call by call.
struct Drawn {
    std::string op;
    std::vector<int> args;
    std::string text;
    bool operator==(const Drawn&) const = default;
};

// GoogleTest finds this by the argument's namespace and prints readable calls when two lists
// differ, so it must stay in the namespace of the type.
std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    out << d.op << "(";
    for (int a : d.args)
        out << a << " ";
    return out << d.text << ")";
}

std::vector<Drawn> drawn(const CanvasRecorder& canvas)
{
    std::vector<Drawn> found;
    for (const CanvasRecorder::Call& c : canvas.calls())
        found.push_back({c.op, c.args, c.text});
    return found;
}

TEST_F(ScnDiagramTest, AScenarioWithoutEntitiesSaysSo)
{
    scenario.drawDiagram(&canvas);
    const auto& calls = canvas.calls();
    // An assertion rather than an expectation, because the lines below index the two calls.
    ASSERT_EQ(drawn(canvas), (std::vector<Drawn>{{"textOut", {10, 10}, "Entities: 0"}, {"textOut", {100, 100}, "Empty"}}));
    EXPECT_EQ(calls[0].state.fontColor, 0);
    EXPECT_EQ(calls[0].state.brushColor, 0xFFFFFF);
    EXPECT_EQ(calls[0].state.fontStyle, FontPlain);
    EXPECT_EQ(calls[1].state.fontColor, 0);
    EXPECT_EQ(calls[1].state.brushColor, diagramBackground);
    EXPECT_EQ(calls[1].state.fontStyle, FontBold);
}

TEST_F(ScnDiagramTest, EntitiesShowTheirIconAndNameScrolledAndTheSelectedOneItsHandles)
{
    at("Jeep", 100, 200);
    at("Tank", 300, 50)->select(1);
    // The scroll is added to each entity: Jeep goes from (100, 200) to (130, 240) and Tank from
    // (300, 50) to (330, 90). The count line stays at (10, 10).
    setDiagOffset(30, 40);
    scenario.drawDiagram(&canvas);
    // Drawn after the diagram to show which font state the diagram leaves behind.
    canvas.textOut(0, 0, "after");
    const std::string icon = bitmap("entity.bmp");
    const std::string handle = bitmap("handle.bmp");
    const int x = 330;
    const int y = 90;
    // The four handles come between the icon and the name, clockwise from the top left: (314, 74),
    // (350, 74), (350, 114) and (314, 114) for an icon at (330, 90).
    const std::vector<Drawn> expected = {
        {"textOut", {10, 10}, "Entities: 2"},
        {"drawBitmap", {130, 240}, icon},
        {"textOut", {150, 240}, "Jeep"},
        {"drawBitmap", {x, y}, icon},
        {"drawBitmap", {x - 16, y - 16}, handle},
        {"drawBitmap", {x + 16 + 4, y - 16}, handle},
        {"drawBitmap", {x + 16 + 4, y + 16 + 8}, handle},
        {"drawBitmap", {x - 16, y + 16 + 8}, handle},
        {"textOut", {x + 20, y}, "Tank"},
        {"textOut", {0, 0}, "after"},
    };
    EXPECT_EQ(drawn(canvas), expected);
    const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
    EXPECT_EQ(texts[1].state.fontColor, 0);
    EXPECT_EQ(texts[2].state.fontColor, kBlue);
    EXPECT_EQ(texts[2].state.fontStyle, FontBold);
    EXPECT_EQ(texts[3].state.fontStyle, FontPlain) << "the font style is reset";
}

TEST_F(ScnDiagramTest, TheCatalogViewDrawsNoScenarioPage)
{
    at("Tank", 100, 100);
    diagramMode = ScnRep::kCatalogView;
    scenario.drawDiagram(&canvas);
    // Not even the count line is drawn in this view.
    EXPECT_TRUE(canvas.calls().empty());
}

TEST_F(ScnDiagramTest, TheDescriptionIsDrawnLineByLineScrolled)
{
    scenario.desc.set("a\nb", nullptr);
    setDiagOffset(5, 7);
    scenario.drawDescription(&canvas);
    // The first line starts at (20, 50) plus the scroll (5, 7), and the next one is 20 lower.
    EXPECT_EQ(drawn(canvas), (std::vector<Drawn>{{"textOut", {25, 57}, "a"}, {"textOut", {25, 77}, "b"}}));
    for (const CanvasRecorder::Call& c : canvas.calls()) {
        EXPECT_EQ(c.state.fontColor, 0);
        EXPECT_EQ(c.state.brushColor, diagramBackground);
    }
}

TEST_F(ScnDiagramTest, ArrangedEntitiesFillColumnsOf71AndTheCatalogStartsAgain)
{
    for (int i = 0; i < 72; ++i)
        add(scenario, "Unit");
    add(scenario, "Spare", 63);
    scenario.arrangeEntities();
    auto place = [](const EntRep* item) { return std::pair<int, int>(item->boxX, item->boxY); };
    EXPECT_EQ(place(scenario.entities[0]), std::pair(50, 100));
    EXPECT_EQ(place(scenario.entities[1]), std::pair(50, 130));
    // Rows are 30 apart, so the 71st lies at 100 + 70 * 30 = 2200. The next entity opens a column
    // 130 further right, at 50 + 130 = 180.
    EXPECT_EQ(place(scenario.entities[70]), std::pair(50, 2200));
    EXPECT_EQ(place(scenario.entities[71]), std::pair(180, 100));
    EXPECT_EQ(place((*scenario.catalog)[0]), std::pair(50, 100));
}

TEST_F(ScnDiagramTest, AnItemIsHitOnlyStrictlyInsideItsTextBox)
{
    EntRep* tank = at("Tank", 100, 200);
    struct Case {
        int x, y;
        bool hit;
    };
    // The box of Tank at (100, 200) spans 95..148 by 195..220. Points one inside two opposite
    // corners hit, and points on each of the four borders miss.
    const Case cases[] = {{96, 196, true}, {147, 219, true}, {95, 200, false}, {148, 200, false},
                          {120, 195, false}, {120, 220, false}};
    for (const Case& c : cases)
        EXPECT_EQ(scenario.diagramHit(c.x, c.y, ScnRep::kKeepSelection), c.hit ? tank : nullptr) << c.x << "," << c.y;
    EntRep* entry = at("Spare", 400, 400, 63);
    EXPECT_EQ(scenario.diagramHit(410, 410, 0), nullptr) << "entities only in view 1027";
    diagramMode = ScnRep::kCatalogView;
    EXPECT_EQ(scenario.diagramHit(410, 410, 0), entry);
    EXPECT_EQ(scenario.diagramHit(110, 210, 0), nullptr);
}

TEST_F(ScnDiagramTest, AMissKeepsTheSelectionOnlyInMode1118)
{
    EntRep* tank = at("Tank", 100, 200);
    EntRep* entry = at("Spare", 400, 400, 63);
    // Both items are selected again in each pass, since the miss in mode 0 clears entities and
    // catalog entries alike, whichever view is shown.
    for (int mode : {1118, 0}) {
        tank->select(1);
        entry->select(1);
        EXPECT_EQ(scenario.diagramHit(700, 700, mode), nullptr);
        EXPECT_EQ(tank->selected >= 1, mode == 1118) << mode;
        EXPECT_EQ(entry->selected >= 1, mode == 1118) << mode;
    }
}

TEST_F(ScnDiagramTest, ARectangleSelectsTheTextBoxesStrictlyInside)
{
    EntRep* tank = at("Tank", 100, 200);  // box 95..148 x 195..220
    at("Jeep", 400, 400);
    struct Case {
        int x1, y1, x2, y2, count;
    };
    // The first rectangle lies one unit outside the box on every side. Moving its left edge to 95
    // or its right edge to 148 puts it on the border and loses the entity.
    for (const Case& c : {Case{94, 194, 149, 221, 1}, Case{95, 194, 149, 221, 0}, Case{94, 194, 148, 221, 0},
                          Case{0, 0, 1000, 1000, 2}}) {
        scenario.unselectAll(kAnyType);
        EXPECT_EQ(scenario.diagramSelectInRect(c.x1, c.y1, c.x2, c.y2), c.count) << c.x1 << " " << c.x2;
    }
    scenario.unselectAll(kAnyType);
    scenario.diagramSelectInRect(94, 194, 149, 221);
    EXPECT_EQ(tank->selected, 1);
}

TEST_F(ScnDiagramTest, MovingTheSelectionTakesTheMembersOfSelectedUnitsAlong)
{
    EntRep* company = at("Company", 100, 100);
    EntRep* platoon = at("Platoon", 200, 100);
    EntRep* tank = at("Tank", 300, 100);
    EntRep* scout = at("Scout", 400, 100);
    EntRep* alone = at("Alone", 500, 100);
    company->makeUnit(1);
    platoon->makeUnit(1);
    company->joinUnit(platoon);
    platoon->joinUnit(tank);
    company->select(1);
    scout->select(1);
    // The count includes members taken along: company and scout are selected, platoon follows
    // company, and tank follows platoon one level deeper.
    EXPECT_EQ(scenario.diagramMoveSelected(5, 5), 4);
    // 105 and not 110 shows that each was moved once.
    for (EntRep* moved : {company, platoon, tank, scout})
        EXPECT_EQ(moved->boxY, 105) << moved->name;
    EXPECT_EQ(alone->boxX, 500);
    EXPECT_EQ(alone->boxY, 100);
}

TEST_F(ScnDiagramTest, TheDiagramPaneShowsTheCurrentScenariosPageAndDescription)
{
    at("Tank", 100, 100);
    scenario.desc.set("a\nb", nullptr);
    currentScenario = &scenario;
    DiagramPane pane;
    pane.width = 800;
    pane.height = 600;
    paintDiagram(canvas, pane);
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"Entities: 1", "Tank"}));
    // Without this the page's texts would still stand before those of the description.
    canvas.clear();
    pane.tab = kDescriptionTab;
    paintDiagram(canvas, pane);
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
