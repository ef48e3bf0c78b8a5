/*
 * Checks how a data model's box behaves in the diagram: finding handles, resizing and moving under
 * the mouse, the pen for each state, the texts and the connectors. Drawing goes to a recorder, and
 * the tests compare the recorded calls with coordinates worked out from the box's centre and size.
 * The mouse tests depend on order: a draw sets the scale and rect, pointedBy then picks what is
 * held, and moveTo acts on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "model/entities/DModRep.h"
#include "DataModelFixture.h"

class DataModelBoxTest : public DataModelTest {
protected:
    // The box at (100, 100), 110 x 60, drawn at the zoom so that its scale and rect are set.
    DModRep box{100, 100, "Nav"};
    CanvasRecorder canvas;

    void drawAt(int zoom)
    {
        canvas.clear();
        box.draw(&canvas, zoom);
    }
};

TEST_F(DataModelBoxTest, HandlesAreFoundWithinTenUnits)
{
    struct Row {
        int x, y, handle;
    };
    // The position is the centre, so the box spans 45 to 155 and 70 to 130. Handle 0 is the
    // centre, 1 the top-left corner, and the rest go clockwise to 8 at the middle of the left
    // edge. A distance of 10 still counts, as at (90, 90); 11 does not, as at (111, 111).
    const Row rows[] = {
        {110, 110, 0}, {90, 90, 0}, {111, 111, -1}, {45, 70, 1}, {100, 70, 2}, {155, 70, 3},
        {155, 100, 4}, {155, 130, 5}, {100, 130, 6}, {45, 130, 7}, {45, 100, 8}, {34, 59, -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(box.handleAt(row.x, row.y), row.handle) << row.x << "," << row.y;
}

TEST_F(DataModelBoxTest, ACornerResizesAndTheBodyMoves)
{
    struct Row {
        const char* what;
        int zoom;
        CanvasPoint press;
        CanvasPoint drag;
        int locked;
        bool hit;
        int x, y, width, height;
    };
    // The corner opposite the held one stays, and the centre lands midway between it and the
    // pointer: (45 + 175) / 2 = 110. This holds at the smallest size too, where (45 + 0) / 2
    // rounds to 23. Edge middles do not resize. At zoom 2 the mouse positions are doubled, so the
    // last row ends like the first.
    const Row rows[] = {
        {"bottom-right corner", 1, {155, 130}, {175, 150}, 0, true, 110, 110, 130, 80},
        {"top-left corner", 1, {45, 70}, {35, 60}, 0, true, 95, 95, 120, 70},
        {"never below 5", 1, {155, 130}, {0, 0}, 0, true, 23, 35, 5, 5},
        {"edge middle inside moves", 1, {150, 100}, {300, 300}, 0, true, 300, 300, 110, 60},
        {"edge middle outside misses", 1, {160, 100}, {300, 300}, 0, false, 100, 100, 110, 60},
        {"locked corner", 1, {155, 130}, {175, 150}, 1, true, 100, 100, 110, 60},
        {"corner at zoom 2", 2, {310, 260}, {350, 300}, 0, true, 110, 110, 130, 80},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // One box serves all rows, so the position, size and lock left by the row before are put
        // back first.
        box.x = 100;
        box.y = 100;
        box.width = 110;
        box.height = 60;
        box.locked = static_cast<int16_t>(row.locked);
        // Must come before pointedBy, which works on the scale and rect of the last draw.
        drawAt(row.zoom);
        Base* hit = box.pointedBy(row.press.x, row.press.y, 0);
        EXPECT_EQ(hit != nullptr, row.hit);
        if (hit)
            box.moveTo(row.drag);
        EXPECT_EQ(box.x, row.x);
        EXPECT_EQ(box.y, row.y);
        EXPECT_EQ(box.width, row.width);
        EXPECT_EQ(box.height, row.height);
    }
}

TEST_F(DataModelBoxTest, ThePenTellsTheState)
{
    struct Row {
        const char* what;
        void (*set)(DModRep&);
        int pen;
        PenStyle style;
    };
    const Row rows[] = {
        {"plain", [](DModRep&) {}, 0x000000, PenStyle::Solid},
        {"selected", [](DModRep& m) { m.selected = 1; }, 0xFF0000, PenStyle::Solid},
        {"disabled", [](DModRep& m) { m.disabled = 1; }, 0x808080, PenStyle::Solid},
        {"error", [](DModRep& m) { m.setParent("Missing"); }, 0x0000FF, PenStyle::Solid},
        {"external", [](DModRep& m) { m.libType = DModRep::kExternal; }, 0x000000, PenStyle::Dot},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new model for each row, so that one state does not carry over into the next.
        DModRep model(100, 100, "Nav");
        row.set(model);
        canvas.clear();
        model.draw(&canvas, 1);
        const auto boxes = canvas.callsOf("rectangle");
        // Exactly one rectangle in every state, the selected one included.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].state.penColor, row.pen);
        EXPECT_EQ(boxes[0].state.penStyle, row.style);
        EXPECT_EQ(boxes[0].args, (std::vector<int>{45, 70, 155, 130}));
    }
}

TEST_F(DataModelBoxTest, TheParentAndTheNameAreWrittenInTheBox)
{
    box.setParent("Base");
    drawAt(1);
    const auto texts = canvas.callsOf("textOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Base");
    // The parent's name starts 10 units inside the top-left corner (45, 70); the model's own name
    // stands 28 lower.
    EXPECT_EQ(texts[0].args, (std::vector<int>{55, 80}));
    EXPECT_EQ(texts[0].state.fontColor, 0x004080);
    EXPECT_EQ(texts[1].text, "Nav");
    EXPECT_EQ(texts[1].args, (std::vector<int>{55, 108}));
}

TEST_F(DataModelBoxTest, ConnectorsLeadToTheParentAndTheUsedDataModels)
{
    TestModel model("M");
    DModRep base(100, 300, "Base");
    DModRep gps(400, 100, "Gps");
    // The other data models are found by name, so they have to be listed and share an owner before
    // the links are drawn.
    box.ownerModel = base.ownerModel = gps.ownerModel = &model;
    model.items = {&base, &gps};
    models.objects = {&base, &gps};
    box.setParent("Base");
    box.addUse("Gps");
    box.selected = 1;
    models.showUseOf = 0;

    box.drawLinks(&canvas, 1.0f);
    auto heads = canvas.callsOf("polygon");
    ASSERT_EQ(heads.size(), 1u);
    // The second point of the polygon is the arrow's tip. It touches the upper edge of the
    // parent's box, 300 - 30 = 270.
    EXPECT_EQ(heads[0].args[2], 100);
    EXPECT_EQ(heads[0].args[3], 270);
    EXPECT_EQ(heads[0].state.brushColor, 0xC0C0C0);
    EXPECT_EQ(heads[0].state.penColor, 0xFF0000);

    models.showUseOf = 1;
    canvas.clear();
    box.drawLinks(&canvas, 1.0f);
    heads = canvas.callsOf("polygon");
    ASSERT_EQ(heads.size(), 2u);
    // The head of a use connector sits halfway, at (100 + 400) / 2 = 250, while its line runs on
    // to the left edge of the used box, 400 - 55 = 345.
    EXPECT_EQ(heads[1].args[2], 250);
    EXPECT_EQ(heads[1].args[3], 100);
    EXPECT_EQ(heads[1].state.penColor, 0x51A8FF);
    const auto lines = canvas.callsOf("lineTo");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].args, (std::vector<int>{345, 100}));
}
