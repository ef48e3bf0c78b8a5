// The boxes and arrows of the object-model diagram on the recording canvas: fills, pens,
// texts, grab pictures, type and super arrows, and the scrolled view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "database/Annotation.h"
#include "database/SharedBitmap.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "launch/DiagramOffset.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// A model of the test's own showing every kind; its items stand at (100, 100), their boxes
// running from (50, 75) to (150, 125) at zoom 1.
class OmtDrawTest : public ::testing::Test {
protected:
    // The display state and the current model are globals, so each test starts them from known
    // values.
    void SetUp() override
    {
        omtDisplay = {};
        def.currentTab = -1;
        currentOmtDef = &def;
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the model it
    // points to still exists.
    void TearDown() override
    {
        omtDisplay = {};
        currentOmtDef = nullptr;
    }

    // The cast is unchecked, so Item has to be the class that belongs to the kind; the default
    // suits tests that need just the common part.
    template <typename Item = OmtRep>
    Item* add(int kind, const char* name, int16_t px = 100, int16_t py = 100)
    {
        return static_cast<Item*>(def.newItem(kind, px, py, name));
    }

    // Declared ahead of the model, so the counter exists before it and is destroyed after it.
    IdCounter ids;
    OmtDef def;
};

// Expects a single call of the given operation. ASSERT cannot be used in a function that returns a
// value, so a miss is recorded by EXPECT and an empty call is returned when there is none.
CanvasRecorder::Call only(const CanvasRecorder& canvas, const char* op)
{
    const std::vector<CanvasRecorder::Call> calls = canvas.callsOf(op);
    EXPECT_EQ(calls.size(), 1u) << op;
    return calls.empty() ? CanvasRecorder::Call{} : calls.front();
}

TEST_F(OmtDrawTest, EveryKindFillsItsBox)
{
    const struct {
        int kind;
        int fill;
    } rows[] = {{kOmtEnum, 0xDAF3C7},  {kOmtComplex, 0xF3D8C7}, {kOmtVariant, 0xCCCCFF},
                {kOmtArray, 0x99FFFF}, {kOmtClass, 0xA6D2FF},   {kOmtBasic, 0xDDD5C1},
                {kOmtSimple, 0xEED9EA}, {kOmtInteraction, 0xC1EEEE}};
    for (const auto& row : rows) {
        SCOPED_TRACE(OmtRep::kindText(row.kind));
        OmtRep* item = add(row.kind, "Item");
        CanvasRecorder canvas;
        item->draw(&canvas, 0);
        const CanvasRecorder::Call box = only(canvas, "rectangle");
        // The box is centred on the position: 100 wide and 50 high around (100, 100) gives 50 to
        // 150 across and 75 to 125 down.
        EXPECT_EQ(box.args, (std::vector<int>{50, 75, 150, 125}));
        EXPECT_EQ(box.state.brushColor, row.fill);
        EXPECT_EQ(box.state.penColor, 0);
        EXPECT_EQ(box.state.penWidth, 1);
        EXPECT_EQ(box.state.penStyle, PenStyle::Solid);
        EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"Item"}));
        // Leaves the model empty again, so each row draws the one item it made.
        def.remove(item);
    }
}

TEST_F(OmtDrawTest, ThePenTellsTheState)
{
    auto* enumeration = add<OmtEnum>(kOmtEnum, "Colour");
    // The rows fix which state wins: selected before highlighted, highlighted before an error. The
    // runtime highlight changes the width and not the colour, and it does so at 2 but not at 1.
    const struct {
        const char* what;
        int selected;
        int highlighted;
        bool duplicate;
        int highlight;
        int pen;
        int width;
    } rows[] = {
        {"plain", 0, 0, false, 0, 0x000000, 1},
        {"an error text", 0, 0, true, 0, 0x0000FF, 1},
        {"highlighted before the error", 0, 1, true, 0, 0xFF00FF, 1},
        {"selected before all", 1, 1, true, 0, 0xFF0000, 1},
        {"a runtime highlight of 1", 0, 0, false, 1, 0x000000, 1},
        {"a runtime highlight of 2", 0, 0, false, 2, 0x000000, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Without this the enumerators of the previous row would remain, and every row after the
        // first would contain duplicates.
        enumeration->clear();
        enumeration->addEnumerator("A", 1);
        // A repeated name makes the enumeration report an error by its own check, with no error
        // code set by the test.
        enumeration->addEnumerator(row.duplicate ? "A" : "B", 2);
        enumeration->selected = static_cast<int16_t>(row.selected);
        enumeration->highlighted = static_cast<int16_t>(row.highlighted);
        enumeration->highlight = static_cast<int16_t>(row.highlight);
        CanvasRecorder canvas;
        enumeration->draw(&canvas, 0);
        const CanvasRecorder::Call box = only(canvas, "rectangle");
        EXPECT_EQ(box.state.penColor, row.pen);
        EXPECT_EQ(box.state.penWidth, row.width);
    }
    // The classes' own error code turns them red as well.
    auto* car = add<OmtClass>(kOmtClass, "Car");
    car->errorCode = 1;
    CanvasRecorder canvas;
    car->draw(&canvas, 0);
    EXPECT_EQ(only(canvas, "rectangle").state.penColor, 0x0000FF);
}

TEST_F(OmtDrawTest, TextsShowAboveThreeQuartersAndEntriesWhileTheyFit)
{
    auto* car = add<OmtClass>(kOmtClass, "Car");
    car->height = 100;  // the box runs from 50 to 150 at zoom 1
    for (const char* name : {"A1", "A2", "A3", "A4", "A5"}) {
        ClassAttribute* attribute = OmtClass::newAttribute();
        setField(attribute->name, name);
        car->attributes.addElem(attribute, 0);
    }
    const struct {
        float zoom;
        int header;
        std::vector<std::string> texts;
    } rows[] = {
        {0.5f, 25 + 12, {}},
        {0.75f, 37 + 18, {}},
        {0.76f, 38 + 19, {"Car", "A1"}},  // the next entry would reach 116, below 114
        {1.0f, 50 + 25, {"Car", "A1", "A2", "A3"}},
        {2.0f, 100 + 50, {"Car", "A1", "A2", "A3", "A4", "A5"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.zoom);
        car->scale = row.zoom;
        CanvasRecorder canvas;
        car->draw(&canvas, 0);
        const CanvasRecorder::Call box = only(canvas, "rectangle");
        const CanvasRecorder::Call from = only(canvas, "moveTo");
        const CanvasRecorder::Call to = only(canvas, "lineTo");
        // The line runs from the left edge of the box to its right edge, at the same height on
        // both ends.
        EXPECT_EQ(from.args, (std::vector<int>{box.args[0], row.header}));
        EXPECT_EQ(to.args, (std::vector<int>{box.args[2], row.header}));
        EXPECT_EQ(canvas.texts(), row.texts);
        const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
        for (size_t i = 0; i < texts.size(); ++i) {
            const int left = box.args[0];
            const int top = box.args[1];
            // The first text is the item's name and the others are its entries, which have their
            // own indent and colour.
            if (i == 0) {
                EXPECT_EQ(texts[i].args, (std::vector<int>{left + 5, top + 5}));
                EXPECT_EQ(texts[i].state.fontColor, 0x000000);
            } else {
                // The distances are fixed pixels and do not grow with the zoom: the first entry
                // stands 40 below the top, the second 58, the third 76. That is why a larger zoom
                // makes room for more entries.
                EXPECT_EQ(texts[i].args, (std::vector<int>{left + 10, top + 40 + 18 * static_cast<int>(i - 1)}));
                EXPECT_EQ(texts[i].state.fontColor, 0x663399);
            }
        }
    }
    // The other listing kinds show their enumerators, fields and parameters.
    auto* enumeration = add<OmtEnum>(kOmtEnum, "Colour");
    enumeration->height = 100;
    enumeration->addEnumerator("Red", 1);
    auto* variant = add<OmtVariant>(kOmtVariant, "Shape");
    variant->height = 100;
    // The new field and the new parameter are not named here, so the expected texts are the names
    // they are created with.
    variant->fields.addElem(OmtComplex::newField(), 0);
    auto* radio = add<OmtInteraction>(kOmtInteraction, "Radio");
    radio->height = 100;
    radio->parameters.addElem(OmtInteraction::newParameter(), 0);
    const struct {
        OmtRep* item;
        std::vector<std::string> texts;
    } lists[] = {{enumeration, {"Colour", "Red"}}, {variant, {"Shape", "Field"}}, {radio, {"Radio", "Parameter"}}};
    // Every item gets a canvas of its own, so their shared position does not mix the texts.
    for (const auto& list : lists) {
        CanvasRecorder canvas;
        list.item->draw(&canvas, 0);
        EXPECT_EQ(canvas.texts(), list.texts);
    }
}

TEST_F(OmtDrawTest, SelectedItemsShowTheirGrabPictures)
{
    // The picture files have to be in place before the bitmaps are looked for again and the item
    // is drawn.
    DataFolder data({"handle.bmp", "hook.bmp"});
    lookForMissingBitmaps();
    auto* basic = add<OmtBasic>(kOmtBasic, "Octet");
    // At zoom 2 the box runs from (100, 150) to (300, 250), its centre at (200, 200). The expected
    // corners follow from that.
    basic->scale = 2.0f;
    const struct {
        int selected;
        int mapMark;
        const char* picture;
        std::vector<int> first;  // the top-left corner of the first picture
        size_t count;
    } rows[] = {
        {0, 0, "", {}, 0},
        {1, 0, "handle.bmp", {94, 144}, 4},
        {1, 1, "handle.bmp", {94, 144}, 4},
        {0, 1, "handle.bmp", {94, 144}, 4},
        {1, 1112, "hook.bmp", {194, 194}, 9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.selected << " " << row.mapMark);
        basic->selected = static_cast<int16_t>(row.selected);
        basic->mapMark = row.mapMark;
        CanvasRecorder canvas;
        basic->draw(&canvas, 0);
        const std::vector<CanvasRecorder::Call> pictures = canvas.callsOf("drawBitmap");
        // Stops the test on a wrong count, so that front below is not called on an empty list.
        ASSERT_EQ(pictures.size(), row.count);
        for (const CanvasRecorder::Call& picture : pictures)
            EXPECT_NE(picture.text.find(row.picture), std::string::npos) << picture.text;
        if (row.count)
            EXPECT_EQ(pictures.front().args, row.first);
    }
}

TEST_F(OmtDrawTest, TypeArrowsShowWhileTheUserIsSelected)
{
    auto* element = add(kOmtBasic, "Octet", 300, 100);
    auto* array = add<OmtArray>(kOmtArray, "Octets");
    auto* record = add<OmtComplex>(kOmtComplex, "Pos", 100, 300);
    // The used types are linked by hand, so the arrows do not depend on resolving type names.
    array->usedTypes.addElem(element, 0);
    record->usedTypes.addElem(element, 0);
    // Runs both users through each mix of options. The selection alone decides: the links option
    // must make no difference to a type arrow.
    for (int linksOnly : {0, 1})
        for (OmtRep* user : std::initializer_list<OmtRep*>{array, record})
            for (int selected : {0, 1}) {
                SCOPED_TRACE(testing::Message() << user->omtName << " selected " << selected << " links only "
                                                << linksOnly);
                omtDisplay.selectedLinksOnly = linksOnly;
                user->selected = static_cast<int16_t>(selected);
                CanvasRecorder canvas;
                user->draw(&canvas, 0);
                const std::vector<CanvasRecorder::Call> heads = canvas.callsOf("polygon");
                // Each arrow has one polygon as its head, so counting polygons counts arrows.
                ASSERT_EQ(heads.size(), selected ? 1u : 0u);
                if (selected)
                    EXPECT_EQ(heads[0].state.penStyle, PenStyle::Dot);
                // Takes the selection back, so each pass starts with neither user selected.
                user->selected = 0;
            }
    // A type the filter hides gets no arrow.
    array->selected = 1;
    // The array itself is still selected, so the missing arrow is due to the filter on its element
    // type.
    omtDisplay.currentTab = 5;
    CanvasRecorder canvas;
    array->draw(&canvas, 0);
    EXPECT_TRUE(canvas.callsOf("polygon").empty());
}

// Car has a super and a used type, so it can show two arrows: a solid one to Root and a dotted one
// to Speed. The solid one needs a selection when links are limited to selected items; the dotted
// one needs it in either case.
TEST_F(OmtDrawTest, ClassArrowsFollowSelectionAndTheLinksOption)
{
    auto* root = add<OmtClass>(kOmtClass, "Root", 100, 300);
    auto* car = add<OmtClass>(kOmtClass, "Car");
    auto* speed = add(kOmtSimple, "Speed", 300, 100);
    car->superItem = root;
    car->usedTypes.addElem(speed, 0);
    const struct {
        const char* what;
        int linksOnly;
        int selected;
        int highlighted;
        // The expected arrows in drawing order, the super's before the type's.
        std::vector<PenStyle> arrows;
        int pen;
    } rows[] = {
        {"links only, unselected", 1, 0, 0, {}, 0},
        {"links only, selected", 1, 1, 0, {PenStyle::Solid, PenStyle::Dot}, 0xFF0000},
        {"all links, unselected", 0, 0, 0, {PenStyle::Solid}, 0x008080},
        {"all links, highlighted", 0, 0, 1, {PenStyle::Solid}, 0xFF00FF},
        {"all links, selected", 0, 1, 1, {PenStyle::Solid, PenStyle::Dot}, 0xFF0000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        omtDisplay.selectedLinksOnly = row.linksOnly;
        car->selected = static_cast<int16_t>(row.selected);
        car->highlighted = static_cast<int16_t>(row.highlighted);
        CanvasRecorder canvas;
        // Calls the link pass directly, without the box, so every lineTo belongs to an arrow and
        // not to a header line.
        car->drawLinks(&canvas, 1.0f);
        const std::vector<CanvasRecorder::Call> lines = canvas.callsOf("lineTo");
        ASSERT_EQ(lines.size(), row.arrows.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].state.penStyle, row.arrows[i]);
            // Both arrows of a row share one colour. Selection wins over the highlight here too,
            // as the last row shows.
            EXPECT_EQ(lines[i].state.penColor, row.pen);
        }
    }
    // The model draws the arrows from its own option, before the boxes.
    car->selected = 0;
    car->highlighted = 0;
    // Set on the model and not on the display state, because the model's draw puts its own option
    // there.
    def.selectedLinksOnly = 1;
    CanvasRecorder canvas;
    def.draw(&canvas, 0);
    EXPECT_TRUE(canvas.callsOf("polygon").empty());
    def.selectedLinksOnly = 0;
    // Drops the calls of the first draw, so the first call seen below comes from the second one.
    canvas.clear();
    def.draw(&canvas, 0);
    ASSERT_FALSE(canvas.calls().empty());
    // The first call starts the arrow's line, so no box has been drawn before it. Car is not
    // selected, which leaves the super arrow as the one polygon.
    EXPECT_EQ(canvas.calls().front().op, "moveTo");
    EXPECT_EQ(canvas.callsOf("polygon").size(), 1u);
}

TEST_F(OmtDrawTest, AScrolledViewMovesTheDrawingOnly)
{
    auto* root = add<OmtClass>(kOmtClass, "Root", 100, 300);
    auto* car = add<OmtClass>(kOmtClass, "Car");
    car->superItem = root;
    // The offset is global. It is set back before the first check, so a failing expectation cannot
    // leave it to later tests.
    setDiagOffset(30, 40);
    CanvasRecorder canvas;
    car->draw(&canvas, 0);
    car->drawLinks(&canvas, 1.0f);
    setDiagOffset(0, 0);
    // Each edge moves by the offset: 50 + 30 and 150 + 30 across, 75 + 40 and 125 + 40 down.
    EXPECT_EQ(only(canvas, "rectangle").args, (std::vector<int>{80, 115, 180, 165}));
    EXPECT_EQ(canvas.callsOf("polygon").size(), 1u);
    EXPECT_EQ(car->x, 100);
    EXPECT_EQ(car->y, 100);
    // The stored box keeps the unscrolled coordinates, as the item's position does. Adding the
    // offset to either would shift the item further with each draw.
    EXPECT_EQ(car->box.left, 50);
    EXPECT_EQ(car->box.top, 75);
    EXPECT_EQ(root->y, 300);
}

}  // namespace
