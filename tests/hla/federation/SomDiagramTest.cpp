// The SOM diagram on the recording canvas: the band and its labels, the federation items'
// geometry, outlines and tags, their hits, selection and drags, and the hit told to a run.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Format.h"
#include "database/Annotation.h"
#include "database/CurrentObjects.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/som/OmtRep.h"
#include "interop/Networks.h"
#include "launch/DiagramOffset.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeMsg.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"
#include "tests/support/GuiEventCapture.h"
#include "workspace/WorkspaceState.h"

namespace {

// The axis lies at half of the view height of 600. With the default box of 90 by 50, an item
// centred at kPublisherY 240 spans 215 to 265, above the axis, and one at kSubscriberY 400 spans
// 375 to 425, below it.
constexpr int kAxis = 300;
constexpr int kPublisherY = kAxis - 60;
constexpr int kSubscriberY = kAxis + 100;

using Call = CanvasRecorder::Call;

// The HLA manager of the open networks on a view of 1000 by 600, not scrolled, showing the SOM
// tab: the axis at 300, the band from 289 to 311.
class SomDiagramTest : public ::testing::Test {
protected:
    // The initializers read the three globals before the body overwrites them, so the destructor
    // can put the former values back. The members are built in declaration order, so ids and
    // networks already exist when previous_ is read.
    SomDiagramTest() : previous_(currentNetworks), width_(diagPaneWidth), height_(diagPaneHeight)
    {
        currentNetworks = &networks;
        diagPaneWidth = 1000;
        diagPaneHeight = 600;
        setDiagOffset(0, 0);
        mouseMoving = 0;
        networks.shownSection = FedList::kItemType;
        // The layout works from the pane size and the offset, so it comes after both are set. A
        // test that changes either one and then reads the band calls it again.
        networks.layout();
    }
    // The offset and mouseMoving go back to zero rather than to saved values. The body runs before
    // networks is destroyed, so the global no longer points at it by then.
    ~SomDiagramTest() override
    {
        setDiagOffset(0, 0);
        mouseMoving = 0;
        diagPaneWidth = width_;
        diagPaneHeight = height_;
        currentNetworks = previous_;
    }

    // An item centred at (300, y), added to the manager.
    FedRep* add(int y, const char* name)
    {
        return networks.hla.addItem(new FedRep(300, y, name));
    }
    // A fresh recorder holds the calls of one drawing only. Drawing is not free of effects: each
    // one also counts a highlight down, so the number of calls matters in the blink test.
    CanvasRecorder drawn()
    {
        CanvasRecorder canvas;
        networks.drawPanel(&canvas);
        return canvas;
    }
    // The text must match in full, blanks included, as in " Locked! ". An empty result is how the
    // tests show that a text was not drawn.
    static std::vector<Call> textsOf(const CanvasRecorder& canvas, const std::string& text)
    {
        std::vector<Call> found;
        for (const Call& call : canvas.callsOf("textOut"))
            if (call.text == text)
                found.push_back(call);
        return found;
    }
    // ASSERT macros can't be used in a function that returns a value, so a wrong count is reported
    // with EXPECT. The empty Call then keeps the test going instead of calling front() on an empty
    // vector.
    static Call oneText(const CanvasRecorder& canvas, const std::string& text)
    {
        const std::vector<Call> found = textsOf(canvas, text);
        EXPECT_EQ(found.size(), 1u) << text;
        return found.empty() ? Call{} : found.front();
    }

    // Declared ahead of networks, so it is built before it and destroyed after it.
    IdCounter ids;
    Networks networks;

private:
    Networks* previous_;
    int width_;
    int height_;
};

TEST_F(SomDiagramTest, GeometryFollowsTheViewTheScrollAndTheZoom)
{
    // The axis is half the height, rounded down, plus the vertical offset: 401 / 2 - 20 = 180. The
    // band stays around the unscrolled middle, 200 - 11 = 189 to 211. In that row the item's y is
    // 35 and its zoom 2, so its top is 180 + 70 = 250 and its bottom 350. The left side takes the
    // offset but not the zoom: 255 + 30 = 285, then a width of 180 up to 465.
    const struct {
        int height, offsetX, offsetY;
        float zoom;
        int axis, bandTop, bandBottom;
        CanvasPoint anchors[5];
    } rows[] = {
        {600, 0, 0, 1.0f, 300, 289, 311, {{300, 360}, {255, 360}, {300, 335}, {345, 360}, {300, 385}}},
        {401, 30, -20, 2.0f, 180, 189, 211, {{375, 300}, {285, 300}, {375, 250}, {465, 300}, {375, 350}}},
        {600, 0, 15, 0.5f, 315, 289, 311, {{277, 344}, {255, 344}, {277, 332}, {300, 344}, {277, 357}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.height * 100 + row.offsetY);
        diagPaneHeight = row.height;
        setDiagOffset(row.offsetX, row.offsetY);
        networks.hla.layout();
        EXPECT_EQ(FedRep::axisY(), row.axis);
        EXPECT_EQ(std::vector<int>(networks.hla.band, networks.hla.band + 4),
                  (std::vector<int>{0, row.bandTop, 1000, row.bandBottom}));
        // A point on the axis itself counts as above. An item centred 25 below the axis has its
        // top exactly on it, and neither this nor the overlap at one pixel below makes it a
        // publisher: the centre decides, not the top.
        const int points[] = {row.axis - 1, row.axis, row.axis + 1, row.axis + 25, row.axis + 26};
        const int above[] = {1, 1, 0, 0, 0};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(networks.hla.isAboveAxis(0, points[i]), above[i]) << points[i];
            const FedRep made(300, points[i], "Made");
            EXPECT_EQ(made.isPublisher(), above[i] == 1) << points[i];
            EXPECT_EQ(made.width, 90);
            EXPECT_EQ(made.height, 50);
        }
        FedRep item(300, row.axis + 60, "Item");
        item.scale = row.zoom;
        // The zoom is set after construction, so the box has to be computed again before the
        // anchors are read from it.
        item.updateBox();
        for (int index = 0; index < 5; ++index) {
            CanvasPoint at{-1, -1};
            item.anchorPoint(index, &at);
            EXPECT_EQ(at, row.anchors[index]) << index;
        }
        // Indexes 0 to 4 are the centre, left, top, right and bottom. Any value past them must
        // leave the caller's point as it was, which the odd start value shows.
        CanvasPoint untouched{-7, -7};
        item.anchorPoint(5, &untouched);
        EXPECT_EQ(untouched, (CanvasPoint{-7, -7}));
    }
}

TEST_F(SomDiagramTest, HandlesAreHitWithinTenPixelsInTheirOrder)
{
    FedRep item(300, kAxis + 60, "Item");  // box 255, 335 to 345, 385
    // The reach is a square and includes its border. (245, 350) is 10 away from the left handle
    // (255, 360) both ways and still hits, while x 244 is 11 away and misses.
    const struct {
        int x, y, code;
    } rows[] = {{300, 360, 0}, {245, 350, 1}, {244, 360, -1}, {300, 325, 2}, {355, 370, 3},
                {300, 395, 4}, {300, 396, -1}, {310, 350, 0}, {100, 100, -1}};
    for (const auto& row : rows)
        EXPECT_EQ(item.hitHandle(row.x, row.y), row.code) << row.x << "," << row.y;
    // On a box of 5 by 5 all five anchors lie within reach of the point, so only the order of the
    // checks decides the result.
    item.width = 5;
    item.height = 5;
    item.updateBox();
    EXPECT_EQ(item.hitHandle(258, 337), 0) << "the centre comes first";
    for (int code : {-1, 0, 5})
        EXPECT_FALSE(FedRep::isSideHandle(code));
    for (int code : {1, 2, 3, 4})
        EXPECT_TRUE(FedRep::isSideHandle(code));
}

TEST_F(SomDiagramTest, AnEmptyDiagramShowsTheBandAndItsLabels)
{
    setField(networks.hla.fomName, "Fed");
    const CanvasRecorder canvas = drawn();
    const Call empty = oneText(canvas, "Empty");
    EXPECT_EQ(empty.args, (std::vector<int>{100, 100}));
    const std::vector<Call> boxes = canvas.callsOf("rectangle");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].args, (std::vector<int>{0, 289, 1000, 311}));
    EXPECT_EQ(boxes[0].state.brushColor, makeColor(113, 130, 190));
    EXPECT_EQ(boxes[0].state.penColor, 0);
    EXPECT_EQ(boxes[0].state.penWidth, 1);
    const Call title = oneText(canvas, "FOM: Fed");
    EXPECT_EQ(title.args, (std::vector<int>{10, 290}));
    EXPECT_EQ(title.state.fontColor, 0xFFFFFF);
    EXPECT_EQ(title.state.fontSize, -12);
    for (const auto& [label, y] : {std::pair{"Publishers", 10}, std::pair{"Subscribers", 560}}) {
        const Call side = oneText(canvas, label);
        EXPECT_EQ(side.args, (std::vector<int>{545, y})) << label;
        EXPECT_EQ(side.state.fontColor, 0xFFFF);
        EXPECT_EQ(side.state.brushColor, 0xFF0000);
    }
    EXPECT_EQ(canvas.font().size, 8) << "the former font size is back";
    EXPECT_TRUE(textsOf(canvas, " Disabled! ").empty());

    // The flag adds a banner to the drawing; the same text was absent from the canvas drawn before
    // it was set.
    networks.hla.hlaDisabled = 1;
    const Call disabled = oneText(drawn(), " Disabled! ");
    EXPECT_EQ(disabled.args, (std::vector<int>{10, 46}));
    EXPECT_EQ(disabled.state.fontColor, 0xFFFFFF);
    EXPECT_EQ(disabled.state.brushColor, 0xFF);
}

// The band is painted 40 lower, 289 + 40 = 329 to 351, while the stored band keeps its values. If
// the shift stayed in the band, repeated drawings would move it further each time.
TEST_F(SomDiagramTest, AScrolledDrawingMovesTheBandForItsDrawingOnly)
{
    setDiagOffset(0, 40);
    const CanvasRecorder canvas = drawn();
    ASSERT_EQ(canvas.callsOf("rectangle").size(), 1u);
    EXPECT_EQ(canvas.callsOf("rectangle")[0].args, (std::vector<int>{0, 329, 1000, 351}));
    EXPECT_EQ(networks.hla.band[1], 289);
    EXPECT_EQ(networks.hla.band[3], 311);
}

TEST_F(SomDiagramTest, ItemsAreOvalsJoinedToTheAxisFilledByCategory)
{
    add(kPublisherY, "Pub");
    FedRep* interactions = add(kSubscriberY, "Sub");
    interactions->category = 1;
    const CanvasRecorder canvas = drawn();
    // Ovals come in the order the items were added, so index 0 is the publisher of category 0 and
    // index 1 the subscriber of category 1. The count is asserted because the lines below index
    // into the list.
    const std::vector<Call> ovals = canvas.callsOf("ellipse");
    ASSERT_EQ(ovals.size(), 2u);
    EXPECT_EQ(ovals[0].args, (std::vector<int>{255, 215, 345, 265}));
    EXPECT_EQ(ovals[0].state.brushColor, 0xF0CAA6);
    EXPECT_EQ(ovals[1].args, (std::vector<int>{255, 375, 345, 425}));
    EXPECT_EQ(ovals[1].state.brushColor, makeColor(255, 255, 0x77));
    // Both joins end on the axis under the item's centre, whichever side the item is on.
    const std::vector<Call> joins = canvas.callsOf("lineTo");
    ASSERT_EQ(joins.size(), 2u);
    EXPECT_EQ(joins[0].args, (std::vector<int>{300, kAxis}));
    EXPECT_EQ(joins[1].args, (std::vector<int>{300, kAxis}));
    EXPECT_EQ(textsOf(canvas, "Empty").size(), 0u);
    EXPECT_EQ(oneText(canvas, "Pub").state.fontColor, 0);
    EXPECT_EQ(oneText(canvas, "Sub").args[1], 375 + 17);
    EXPECT_TRUE(textsOf(canvas, " Locked! ").empty());
    EXPECT_TRUE(canvas.callsOf("drawBitmap").empty());
}

TEST_F(SomDiagramTest, LockSelectionAndMapMarksArePictures)
{
    DataFolder data({"handle.bmp", "hook.bmp"});
    // The folder is set up with two pictures, so the lock picture is made as a copy under its own
    // name. The recorded path then tells the pictures apart.
    std::filesystem::copy_file(data.resource("handle.bmp"), data.resource("lock.bmp"));
    FedRep* item = add(kPublisherY, "Cars");  // box 255, 215 to 345, 265
    // A handle picture starts 3 left of and 3 above its anchor: the left anchor (255, 240) gives
    // (252, 237). Selection and a map mark of 1 show the four side handles. A mark of 1112 uses
    // the other picture and adds the centre, drawn first.
    const struct {
        const char* what;
        int locked, selected, mapMark;
        const char* file;
        std::vector<std::vector<int>> at;
    } rows[] = {
        {"locked", 1, 0, 0, "lock.bmp", {{335, 240}}},
        {"selected", 0, 1, 0, "handle.bmp", {{252, 237}, {297, 212}, {342, 237}, {297, 262}}},
        {"marked", 0, 0, 1, "handle.bmp", {{252, 237}, {297, 212}, {342, 237}, {297, 262}}},
        {"marked by any", 0, 0, 1112, "hook.bmp", {{297, 237}, {252, 237}, {297, 212}, {342, 237}, {297, 262}}},
    };
    // Each row sets all three fields, so nothing is carried over from the row before.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        item->locked = static_cast<int16_t>(row.locked);
        item->selected = static_cast<int16_t>(row.selected);
        item->mapMark = row.mapMark;
        const CanvasRecorder canvas = drawn();
        std::vector<std::vector<int>> at;
        for (const Call& picture : canvas.callsOf("drawBitmap")) {
            EXPECT_EQ(picture.text, data.resource(row.file));
            at.push_back(picture.args);
        }
        EXPECT_EQ(at, row.at);
        EXPECT_EQ(textsOf(canvas, " Locked! ").size(), row.locked ? 1u : 0u);
    }
    // The last row left a map mark of 1112 behind, so the fields are set again before the banner
    // is read.
    item->locked = 1;
    item->selected = 0;
    item->mapMark = 0;
    const Call banner = oneText(drawn(), " Locked! ");
    EXPECT_EQ(banner.args, (std::vector<int>{10, 56}));
    EXPECT_EQ(banner.state.fontColor, 0xFFFF);
    EXPECT_EQ(banner.state.brushColor, 0xAA);
}

// A nonempty event name adds a second oval and a second line to the item. The tag shrinks with the
// zoom, from 10 to 5 at one half, and below a zoom of 1 neither name is written while the shapes
// remain.
TEST_F(SomDiagramTest, EventTagsAndNamesFollowTheZoom)
{
    FedRep* item = add(kPublisherY, "Cars");
    setField(item->eventName, "Tick");
    for (float zoom : {1.0f, 0.5f}) {
        SCOPED_TRACE(zoom);
        CanvasRecorder canvas;
        networks.hla.draw(&canvas, zoom);
        const std::vector<Call> ovals = canvas.callsOf("ellipse");
        ASSERT_EQ(ovals.size(), 2u) << "the oval and the tag";
        const Call& tag = ovals[1];
        EXPECT_EQ(tag.state.brushColor, 0xEDF000);
        EXPECT_EQ(tag.args[2] - tag.args[0], static_cast<int>(10 * zoom));
        EXPECT_EQ(canvas.callsOf("lineTo").size(), 2u) << "the join and the tag's line";
        EXPECT_EQ(canvas.callsOf("rectangle").size(), 1u);
        const bool written = zoom >= 1.0f;
        EXPECT_EQ(textsOf(canvas, "Cars").size(), written ? 1u : 0u);
        EXPECT_EQ(textsOf(canvas, "Tick").size(), written ? 1u : 0u);
    }
    CanvasRecorder canvas;
    networks.hla.draw(&canvas, 1.0f);
    const Call name = oneText(canvas, "Tick");
    EXPECT_EQ(name.state.fontStyle, FontUnderline);
    // Anchor 1 at (255, 240): the dot 12 left and 50 above it.
    EXPECT_EQ(name.args, (std::vector<int>{243 + 10, 190 - 7}));
}

// The record names the target item and carries the highlight in its code. The test expects rtEnter
// to return that same value for an item of this name.
RuntimeMsg highlightRecord(const char* object, int highlight)
{
    RuntimeMsg record;
    record.setName(object);
    record.setText("");
    record.code = highlight;
    return record;
}

// A highlight of 2 lasts 22 drawings, 11 in the first colour and 11 in the second, and the next
// one shows the plain outline again with the highlight at 0.
TEST_F(SomDiagramTest, AHighlightBlinksDownToTheStateOutline)
{
    FedRep* item = add(kPublisherY, "Cars");
    const RuntimeMsg record = highlightRecord("Cars", 2);
    ASSERT_EQ(item->rtEnter(&record), 2);
    // Calling this draws the panel and so moves the blink one step on; one more call would shift
    // all the counts below. With no oval drawn it returns a pair that matches no expected outline.
    auto outline = [this] {
        const std::vector<Call> ovals = drawn().callsOf("ellipse");
        return ovals.empty() ? std::pair{-1, -1} : std::pair{ovals[0].state.penColor, ovals[0].state.penWidth};
    };
    for (int draw = 0; draw < 11; ++draw)
        EXPECT_EQ(outline(), (std::pair{0xFF00FF, 2})) << draw;
    for (int draw = 0; draw < 11; ++draw)
        EXPECT_EQ(outline(), (std::pair{0x8000, 2})) << draw;
    EXPECT_EQ(outline(), (std::pair{0, 1}));
    EXPECT_EQ(item->highlight, 0);

    item->select(1);
    EXPECT_EQ(outline(), (std::pair{0xFF0000, 1}));
    // The selection is taken off before the item is disabled, so the grey outline is read without
    // it.
    item->unselect();
    item->disabled = 1;
    EXPECT_EQ(outline(), (std::pair{0x808080, 1}));
    const Call name = oneText(drawn(), "Cars");
    EXPECT_EQ(name.state.fontColor, 0x808080);
    EXPECT_EQ(name.state.fontStyle, FontStrikeOut);
}

TEST_F(SomDiagramTest, PointsHitTheBodyOrASideHandle)
{
    FedRep* item = add(kSubscriberY, "Calls");  // box 255, 375 to 345, 425
    // Handles reach past the box: (250, 400) is outside but 5 from the left handle, so it hits
    // with code 1. Inside the box and away from the handles the code is 0, and a miss sets hitPart
    // to -1 instead of keeping the last hit.
    const struct {
        int x, y;
        bool hit;
        int code;
    } rows[] = {{300, 400, true, 0}, {256, 376, true, 0}, {250, 400, true, 1}, {300, 370, true, 2},
                {350, 400, true, 3}, {300, 430, true, 4}, {256, 426, false, -1}, {100, 100, false, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        EXPECT_EQ(networks.pointedBy(row.x, row.y, 0), row.hit ? item : nullptr);
        EXPECT_EQ(item->hitPart, row.code);
    }
    // Outside a drag the centre point would set hitPart to 0. While mouseMoving is set the old
    // handle stays, so a resize doesn't turn into a move when the pointer crosses the body.
    item->hitPart = 3;
    mouseMoving = 1;
    EXPECT_EQ(networks.pointedBy(300, 400, 0), item);
    EXPECT_EQ(item->hitPart, 3) << "a drag keeps its handle";
    mouseMoving = 0;

    setDiagOffset(30, 0);
    networks.hla.layout();  // box 285 to 375
    // With the offset added the point becomes 300, inside the box. Taken as it is, 270 would be 15
    // left of the side and out of reach of its handle.
    EXPECT_EQ(networks.pointedBy(270, 400, 0), item) << "the point is shifted by the offset";
    EXPECT_EQ(item->hitPart, 0);
}

TEST_F(SomDiagramTest, ARectangleSelectsTheItemsStrictlyInside)
{
    FedRep* item = add(kSubscriberY, "Calls");  // box 255, 375 to 345, 425
    // The rectangle shares its left side, 255, with the box, and that is enough to leave the item
    // out. One pixel more on that side, as below, takes it in and also clears its map mark.
    EXPECT_EQ(networks.selectInRect(255, 370, 350, 430), 0);
    EXPECT_EQ(item->selected, 0);
    item->mapMark = 1112;
    EXPECT_EQ(networks.selectInRect(254, 374, 346, 426), 1);
    EXPECT_EQ(item->selected, 1);
    EXPECT_EQ(item->mapMark, 0);
    EXPECT_EQ(networks.countSelected(), 1);
    EXPECT_EQ(networks.getSelected(), item);
    networks.unselectAll();
    EXPECT_EQ(networks.countSelected(), 0);
}

TEST_F(SomDiagramTest, TheObjectModelTabTakesDrawingAndPicking)
{
    FedRep* item = add(kSubscriberY, "Calls");
    OmtRep* omtItem = networks.hla.omt.newItem(kOmtClass, 600, 100, "Vehicle");
    // With this section shown, drawing, picking and the rectangle go to the object model. The
    // federation item stays in the manager, which is why it can be selected by hand below and then
    // counts next to the object model's item.
    networks.shownSection = 90;
    const CanvasRecorder canvas = drawn();
    EXPECT_TRUE(textsOf(canvas, "Publishers").empty());
    EXPECT_TRUE(textsOf(canvas, "Calls").empty());
    EXPECT_TRUE(canvas.callsOf("ellipse").empty());
    EXPECT_EQ(networks.pointedBy(300, 400, 0), nullptr);
    EXPECT_EQ(networks.selectInRect(0, 0, 1000, 600), 1) << "the object model's item only";
    EXPECT_EQ(item->selected, 0);

    item->select(1);
    EXPECT_EQ(networks.hla.countSelected(), 2);
    EXPECT_EQ(networks.hla.getSelected(), omtItem) << "the object model first";
    EXPECT_EQ(networks.hla.getSelectedOfType(FedRep::kType), item);
    networks.hla.unselectAll();
    EXPECT_EQ(networks.hla.countSelected(), 0);
    networks.shownSection = 0;
    EXPECT_EQ(networks.pointedBy(300, 400, 0), nullptr);
}

TEST_F(SomDiagramTest, BodyDragsKeepTheirSideOfTheAxis)
{
    FedRep* publisher = add(kPublisherY, "Cars");  // y -85
    publisher->hitPart = 3;
    // The pointer is 20 below the axis, but the item stays a publisher. Its centre is held one
    // height above the axis, at 250, which gives y -75.
    publisher->dragTo(300, kAxis + 20);
    EXPECT_EQ(publisher->hitPart, 0) << "the drag became a body drag";
    EXPECT_EQ(publisher->x, 255);
    EXPECT_EQ(publisher->y, 250 - 25 - kAxis) << "placed as at the axis less the height";

    FedRep* subscriber = add(kSubscriberY, "Calls");  // y 75
    subscriber->hitPart = 1;
    // The pointer at 310 is on the subscriber's own side but nearer to the axis than the height of
    // 50, so the centre is held at 350 and y becomes 25.
    subscriber->dragTo(300, kAxis + 10);
    EXPECT_EQ(subscriber->hitPart, 0);
    EXPECT_EQ(subscriber->y, 350 - 25 - kAxis);

    // A locked item ignores the drag, so x and y keep the values of the first drag.
    publisher->locked = 1;
    publisher->dragTo(100, 100);
    EXPECT_EQ(publisher->x, 255);
    EXPECT_EQ(publisher->y, -75);
}

TEST_F(SomDiagramTest, SideHandlesResize)
{
    FedRep* item = add(kPublisherY, "Cars");  // box 255, 215, 90 x 50, y -85
    item->hitPart = 1;
    // The left side follows the pointer to 400, past the right side at 345. The width stops at 5
    // instead of turning negative.
    item->dragTo(400, 200);
    EXPECT_EQ(item->width, 5) << "past the right side";
    EXPECT_EQ(item->x, 400);

    item->resetSize();
    item->x = 255;
    // The position is put back by hand after resetSize, and the box is computed again because the
    // next drag measures from it.
    item->updateBox();
    item->hitPart = 2;
    // The top moves from 215 to 195, so the height grows by 20. Half of that goes to y, which
    // keeps the centre at 240: the box now spans 205 to 275.
    item->dragTo(300, 195);
    EXPECT_EQ(item->height, 70);
    EXPECT_EQ(item->y, -85 - 10) << "down by half of dy";

    item->resetSize();
    item->y = -85;
    item->updateBox();
    item->hitPart = 3;
    // The right side goes to the pointer and x stays: 400 - 255 = 145. Likewise the bottom handle
    // below gives 245 - 215 = 30.
    item->dragTo(400, 230);
    EXPECT_EQ(item->width, 145);
    item->hitPart = 4;
    item->dragTo(300, 245);
    EXPECT_EQ(item->height, 30);
}

// x and y are held at the ends of the 16 bit range instead of wrapping round: 255 + 40000 gives
// 32767. The second step of 100000 does not fit 16 bits itself, so the sum has to be made in a
// wider type before it is cut.
TEST_F(SomDiagramTest, BoxValuesAreHeldAtTheirRange)
{
    FedRep* item = add(kPublisherY, "Cars");
    item->translate(40000, -40000);
    EXPECT_EQ(item->x, INT16_MAX);
    EXPECT_EQ(item->y, INT16_MIN);
    item->translate(-100000, 100000);
    EXPECT_EQ(item->x, INT16_MIN);
    EXPECT_EQ(item->y, INT16_MAX);

    item->x = 255;
    item->y = -85;
    item->updateBox();
    item->hitPart = 3;
    item->dragTo(INT_MAX / 2, 200);
    EXPECT_EQ(item->width, INT16_MAX);

    item->scale = 0.0f;
    item->placeAt(10, 10);
    EXPECT_EQ(item->x, 255) << "a zoom of 0 keeps the box";
    EXPECT_EQ(item->y, -85);
}

// Adds a simulation block in plain memory, zeroed, so the run state starts at 0. The pointer is
// set once rtc_ exists and cleared before rtc_ is freed.
class SomDiagramRun : public SomDiagramTest {
protected:
    SomDiagramRun() { rtcBlock = rtc_.data(); }
    ~SomDiagramRun() override { rtcBlock = nullptr; }
    // The run state is read from the first four bytes of the block. They are copied in because the
    // buffer holds plain bytes.
    void setRunState(int32_t state) { std::memcpy(rtc_.data(), &state, sizeof state); }

    std::vector<unsigned char> rtc_ = std::vector<unsigned char>(rtc::kSize, 0);
    GuiEventCapture events;
};

TEST_F(SomDiagramRun, AHitDuringARunSelectsTheItemInTheSimulation)
{
    FedRep* item = add(kSubscriberY, "Calls");
    item->id = 4321;
    // In both of these run states a hit sends exactly one event. The capture is cleared in each
    // pass so that the count covers this hit alone.
    for (int state : {4, 6}) {
        SCOPED_TRACE(state);
        setRunState(state);
        events.clear();
        ASSERT_EQ(networks.pointedBy(300, 400, 0), item);
        const std::vector<PushedEvent>& sent = events.pushed();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, "_SelectFedItem");
        EXPECT_EQ(sent[0].text, "");
        EXPECT_EQ(sent[0].code, 1008);
        EXPECT_EQ(sent[0].argument, 0);
        // The event data holds two 32 bit numbers, the item's id first, and then the name from
        // byte 8 on, ended by a zero.
        int32_t words[2] = {};
        std::memcpy(words, sent[0].data.data(), sizeof words);
        EXPECT_EQ(words[0], 4321);
        EXPECT_EQ(words[1], 10);
        EXPECT_STREQ(reinterpret_cast<const char*>(sent[0].data.data() + 8), "Calls");
    }
    // With run state 0 the hit still returns the item but sends nothing.
    setRunState(0);
    events.clear();
    ASSERT_EQ(networks.pointedBy(300, 400, 0), item);
    EXPECT_TRUE(events.pushed().empty());
    EXPECT_EQ(networks.pointedBy(100, 100, 0), nullptr);
}

}  // namespace
