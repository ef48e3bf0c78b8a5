// The CIGI packet as a node of the networks diagram: its outline and anchors, hits, drags,
// link drops, drawing and the run-time highlight.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "core/Preferences.h"
#include "database/SharedBitmap.h"
#include "launch/DiagramOffset.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/PointRep.h"
#include "CigiFixture.h"

namespace {

// The colours have blue in the high byte and red in the low one: 0x0080FF is red 255, green 128,
// blue 0.
constexpr int kMagenta = 0xFF00FF;
constexpr int kOrange = 0x0080FF;
constexpr int kGreen = 0x008000;
constexpr int kBlue = 0xFF0000;
constexpr int kGrey = 0x808080;

// Lists the points as x, y, x, y, so that one comparison covers a whole outline and a failure
// prints its numbers.
std::vector<int> flat(const CanvasPoint* points, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(points[i].x);
        out.push_back(points[i].y);
    }
    return out;
}

} // namespace

// Adds to the CIGI fixture what drawing needs: a known fade length and the handle bitmap in the
// test's data folder. It also offers draw, which records one drawing of a packet and picks out
// what the tests compare.
class CigiNodeTest : public CigiTest {
protected:
    void SetUp() override
    {
        CigiTest::SetUp();
        // The fade length is a program-wide preference: it is fixed at 10 so that drawings can be
        // counted, and the old value is kept for TearDown.
        fadeBefore_ = programPreferences().highlightFade;
        programPreferences().highlightFade = 10;
        // The copy comes before the search for missing bitmaps, which could not find the file
        // otherwise.
        std::filesystem::copy_file(stagedPath() + "/Data/Resource/handle.bmp",
                                   data_.file("Resource/handle.bmp"));
        lookForMissingBitmaps();
    }
    void TearDown() override
    {
        programPreferences().highlightFade = fadeBefore_;
        mouseMoving = 0;
        CigiTest::TearDown();
    }

    // The octagon's outline colour, brush and the texts of one drawing.
    struct Drawn {
        // Pen and brush are -1 when no polygon was drawn, which equals none of the expected
        // colours.
        int pen;
        int brush;
        std::vector<std::string> texts;
        std::vector<CanvasRecorder::Call> bitmaps;
    };
    // Each call is a real drawing and moves a fading highlight one step on, so a test that needs
    // several facts of one state keeps the result.
    static Drawn draw(CigiPkt* p)
    {
        CanvasRecorder canvas;
        p->draw(&canvas, 1);
        // The octagon comes first, then the link's arrow head.
        const auto polygons = canvas.callsOf("polygon");
        // Eight corners with two coordinates each make 16 arguments.
        EXPECT_EQ(polygons.empty() ? 0u : polygons[0].args.size(), 16u);
        Drawn drawn{polygons.empty() ? -1 : polygons[0].state.penColor,
                    polygons.empty() ? -1 : polygons[0].state.brushColor, canvas.texts(), canvas.callsOf("drawBitmap")};
        return drawn;
    }

private:
    int fadeBefore_ = 6;
};

TEST_F(CigiNodeTest, TheOutlineFollowsTheBoxAroundTheMiddleLine)
{
    // The centre is at y 300 - 120 = 180, so the box of 90 by 40 spans 155 to 245 and 160 to 200.
    // The corners are cut by 15 across and 10 down. The last two points are the middles of the
    // bottom and top edges, not corners of the octagon.
    CigiPkt* p = place("Alpha", 200, -120);
    EXPECT_EQ(flat(p->outline, CigiPkt::kOutlinePoints),
              (std::vector<int>{155, 170, 170, 160, 230, 160, 245, 170, 245, 190, 230, 200, 170, 200, 155, 190,
                                200, 200, 200, 160}));
    // The side of the middle line sets the mode. A packet made 10 from the line is pushed out to
    // 120 on its own side, while one at -200 stays there.
    const struct {
        int createdAt, mode, laidOut;
    } rows[] = {{10, CigiPkt::kReceiving, 120}, {-10, CigiPkt::kSending, -120}, {-200, CigiPkt::kSending, -200}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.createdAt);
        CigiPkt* made = place("Made", 300, row.createdAt);
        EXPECT_EQ(made->mode, row.mode);
        EXPECT_EQ(made->y, row.laidOut);
        EXPECT_EQ(made->width, 90);
        EXPECT_EQ(made->height, 40);
        cigi.remove(made);
    }

    // The entry point lies 5 left of and 30 above anchor 1 (170, 160), the exit point 5 right of
    // and 30 below anchor 3 (230, 200).
    ASSERT_EQ(p->addPoint(kEntryPoint), 1);
    ASSERT_EQ(p->addPoint(kExitPoint), 1);
    EXPECT_EQ((std::vector<int>{p->entry->x, p->entry->y}), (std::vector<int>{165, 130}));
    EXPECT_EQ((std::vector<int>{p->exit->x, p->exit->y}), (std::vector<int>{235, 230}));
}

TEST_F(CigiNodeTest, AHitGrabsAHandleOrTheBoxStrictlyInside)
{
    CigiPkt* p = place("Alpha", 200, -120);
    // State 0 is the box, other numbers are the handle grabbed. Anchor 2 is at (230, 160) and its
    // handle reaches 10 right and down, not 11. Anchors 3 and 4 lie on the bottom edge, y 200,
    // which is no hit; one pixel higher the box is grabbed.
    const struct {
        const char* where;
        int x, y;
        bool hit;
        int state;
    } rows[] = {
        {"10 right and below anchor 2", 240, 170, true, 2},
        {"11 right of anchor 2", 241, 170, true, 0},
        {"on anchor 3", 230, 200, false, -1},
        {"on anchor 4", 170, 200, false, -1},
        {"inside near anchor 3", 230, 199, true, 0},
        {"inside near anchor 4", 171, 198, true, 0},
        {"on anchor 1", 170, 160, true, 1},
        {"outside", 300, 300, false, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        Base* hit = p->pointedBy(row.x, row.y, 0);
        EXPECT_EQ(hit, row.hit ? p : nullptr);
        // The -1 of the rows without a hit is a filler and is not compared.
        if (row.hit) {
            EXPECT_EQ(p->hitPart, row.state);
        }
    }

    // The box must lie strictly inside the rectangle: a left side of 155 equals the box's own and
    // fails, while one pixel of room on each side is enough. Being selected also clears the map
    // mark.
    p->mapMark = 1;
    EXPECT_EQ(p->selectInRect(155, 100, 300, 300), 0) << "the left edge on the rectangle";
    EXPECT_EQ(p->selected, 0);
    EXPECT_EQ(p->selectInRect(154, 159, 246, 201), 1);
    EXPECT_EQ(p->selected, 1);
    EXPECT_EQ(p->mapMark, 0);
}

TEST_F(CigiNodeTest, DragsKeepTheSideTheSizeAndTheLock)
{
    CigiPkt* sending = place("Alpha", 200, -120);
    CigiPkt* receiving = place("Bravo", 400, 120);
    // With part 0 the whole box moves. Dragged 50 past the middle line, a packet stops at 40 on
    // its own side, while x still follows the pointer.
    sending->hitPart = 0;
    sending->moveTo({210, kMiddle + 50});
    EXPECT_EQ(sending->y, -40);
    EXPECT_EQ(sending->x, 210);
    receiving->hitPart = 0;
    receiving->moveTo({400, kMiddle - 50});
    EXPECT_EQ(receiving->y, 40);

    sending->defaultSize();
    // Handle 3 pulled far beyond the opposite corner stops at 5 by 5 instead of turning the box
    // over. The relayout then restores 90 by 40, which the next resize starts from.
    sending->hitPart = 3;
    sending->moveTo({-500, -500});
    EXPECT_EQ(sending->width, 5);
    EXPECT_EQ(sending->height, 5);
    cigi.relayoutAll();
    EXPECT_EQ(sending->width, 90);
    EXPECT_EQ(sending->height, 40);

    // A resize by a handle moves that handle with the pointer.
    sending->hitPart = 2;
    // Handle 2 is the upper right one: 30 right and 20 up make 90 by 40 into 120 by 60.
    sending->moveTo({sending->outline[2].x + 30, sending->outline[2].y - 20});
    EXPECT_EQ(sending->width, 120);
    EXPECT_EQ(sending->height, 60);

    sending->locked = 1;
    const int x = sending->x;
    sending->hitPart = 0;
    sending->moveTo({x + 100, kMiddle - 200});
    EXPECT_EQ(sending->x, x);
    sending->locked = 0;

    sending->hitPart = 0;
    // The pointer is at 300 - 100300 from the top, thus y would be -100300. Stored in 16 bits
    // unclamped it would wrap to 30772, below the middle line.
    sending->moveTo({100, -100000});
    EXPECT_EQ(sending->y, INT16_MIN) << "y stays in 16 bits";
}

TEST_F(CigiNodeTest, TheExitLinkIsDroppedOnAnAnchorOrStaysFree)
{
    CigiPkt* a = place("Alpha", 200, -120);
    CigiPkt* b = place("Bravo", 400, -120);
    // Bravo gets an entry point first, so that the drop on its anchor can be seen to remove it.
    ASSERT_EQ(b->addPoint(kEntryPoint), 1);
    CanvasPoint anchor2;
    b->anchorPoint(2, &anchor2);
    CanvasPoint centre{b->x, b->centreY()};
    // The order counts: the attaching row comes last, since the checks after the loop need the
    // link on Bravo.
    const struct {
        const char* where;
        CanvasPoint at;
        bool attached;
    } rows[] = {{"empty space", {600, 50}, false}, {"away from the anchors", centre, false}, {"anchor 2", anchor2, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        const CanvasPoint end = a->exitLink->getEnd();
        ASSERT_EQ(a->pointedBy(end.x, end.y, kAnyType), a->exitLink);
        EXPECT_EQ(a->hitPart, CigiPkt::kLinkEnd);
        // The drag goes through the packet, which passes it to the grabbed link; refresh then
        // carries out the drop and clears the grabbed part on both, so the next row starts fresh.
        a->moveTo(row.at);
        EXPECT_EQ(a->refresh(), 1);
        EXPECT_EQ(a->exitLink->target, row.attached ? b : nullptr);
        EXPECT_EQ(a->hitPart, -1);
        EXPECT_EQ(a->exitLink->hitPart, -1);
    }
    EXPECT_EQ(a->exitLink->targetAnchor, 2);
    EXPECT_EQ(b->entry, nullptr) << "a linked packet has no entry point";

    // The start dragged where no anchor is takes anchor 4.
    const CanvasPoint start = a->exitLink->getStart();
    ASSERT_EQ(a->pointedBy(start.x, start.y, kAnyType), a->exitLink);
    a->moveTo({50, 20});
    a->refresh();
    EXPECT_EQ(a->exitLink->sourceAnchor, 4);
}

TEST_F(CigiNodeTest, TheHighlightFadesFromMagentaThroughOrangeToGreen)
{
    CigiPkt* p = place("Alpha", 200, -120);
    RuntimeMsg record(nullptr, "Alpha", CigiPkt::kType, 1);
    EXPECT_EQ(p->rtEnter(&record), 10);
    EXPECT_EQ(draw(p).pen, kMagenta);
    EXPECT_EQ(draw(p).pen, kMagenta) << "held until the leave record";
    EXPECT_EQ(p->rtLeave(&record), 1);
    std::vector<int> pens;
    // After the leave record each drawing takes one step off the 10: four in orange, five in
    // green, and the tenth in the normal black.
    for (int i = 0; i < 10; ++i)
        pens.push_back(draw(p).pen);
    EXPECT_EQ(pens, (std::vector<int>{kOrange, kOrange, kOrange, kOrange, kGreen, kGreen, kGreen, kGreen, kGreen, 0}));
}

TEST_F(CigiNodeTest, TheNodeDrawsItsStateItsSideAndItsLabel)
{
    CigiPkt* sending = place("Alpha", 200, -120);
    CigiPkt* receiving = place("Bravo", 400, 120);
    std::snprintf(receiving->onMessage, sizeof receiving->onMessage, "ReceiveAllMessages");
    EXPECT_EQ(draw(sending).texts.back(), "d") << "the free link marks its end";
    // Without the link's end mark, the texts are the node's own.
    for (CigiPkt* p : {sending, receiving})
        p->exitLink->atEnd = ArrowRep::kNothing;

    // A sending packet is labelled with its rate, a receiving one with its message.
    Drawn plain = draw(sending);
    EXPECT_EQ(plain.pen, 0);
    EXPECT_EQ(plain.brush, 0xCDF5CD);
    EXPECT_EQ(plain.texts, (std::vector<std::string>{"Alpha", "30 hz"}));
    EXPECT_TRUE(plain.bitmaps.empty());
    Drawn below = draw(receiving);
    EXPECT_EQ(below.brush, 0xCDCDF5);
    // The message is shortened to its first ten characters and three dots until the packet is
    // selected.
    EXPECT_EQ(below.texts, (std::vector<std::string>{"Bravo", "ReceiveAll..."}));
    receiving->select(1);
    Drawn chosen = draw(receiving);
    EXPECT_EQ(chosen.pen, kBlue);
    EXPECT_EQ(chosen.texts, (std::vector<std::string>{"Bravo", "ReceiveAllMessages"}));
    receiving->unselect();
    receiving->onMessage[0] = '\0';
    EXPECT_EQ(draw(receiving).texts, (std::vector<std::string>{"Bravo", "???"}));
    std::string longest(79, 'M');
    std::snprintf(receiving->onMessage, sizeof receiving->onMessage, "%s", longest.c_str());
    receiving->select(1);
    EXPECT_EQ(draw(receiving).texts.back(), longest);
    receiving->unselect();

    sending->disabled = 1;
    EXPECT_EQ(draw(sending).pen, kGrey);
    sending->disabled = 0;
    sending->period = 946728000.0f;
    EXPECT_EQ(draw(sending).texts, (std::vector<std::string>{"Alpha"})) << "a manual rate has no label";
    // A rate that would normally be labelled is set again, so that the missing label below is due
    // to once alone.
    sending->set(1.0f);
    sending->once = 1;
    EXPECT_EQ(draw(sending).texts, (std::vector<std::string>{"Alpha"})) << "a once packet has no label";

    sending->mapMark = 1112;
    CanvasRecorder canvas;
    sending->draw(&canvas, 1);
    const auto marks = canvas.callsOf("drawBitmap");
    ASSERT_EQ(marks.size(), 5u);
    std::vector<int> at;
    for (const auto& call : marks) {
        at.push_back(call.args[0]);
        at.push_back(call.args[1]);
        EXPECT_EQ(call.state.brushColor, kMagenta);
    }
    // Each mark is drawn 3 left of and above its point: anchor 1 at (170, 160) gives (167, 157).
    // The fifth belongs to the middle of the top edge, (200, 160).
    EXPECT_EQ(at, (std::vector<int>{167, 157, 227, 157, 227, 197, 167, 197, 197, 157}));
}

TEST_F(CigiNodeTest, MonitorRecordsGoToTheNamedPoint)
{
    CigiPkt* p = place("Alpha", 200, -120);
    ASSERT_EQ(p->addPoint(kEntryPoint), 1);
    ASSERT_EQ(p->addPoint(kExitPoint), 1);
    const struct {
        int kind;
        int entry, exit, node;
    } rows[] = {{kEntryPoint, 10, 0, 0}, {kExitPoint, 0, 10, 0}, {CigiPkt::kType, 0, 0, 10}};
    // The record's type picks the entry point, the exit point or the node. The packet returns the
    // fade count 10 just for its own type and 0 when a point took the record.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        p->entry->highlight = p->exit->highlight = p->highlight = 0;
        RuntimeMsg record(nullptr, "Alpha", row.kind, 1);
        EXPECT_EQ(p->rtEnter(&record), row.node);
        EXPECT_EQ((std::vector<int>{p->entry->highlight, p->exit->highlight, p->highlight}),
                  (std::vector<int>{row.entry, row.exit, row.node}));
    }
    // A record that names another packet is ignored, both on entering and on leaving.
    RuntimeMsg other(nullptr, "Bravo", CigiPkt::kType, 1);
    EXPECT_EQ(p->rtEnter(&other), 0);
    EXPECT_EQ(p->rtLeave(&other), 0);
}
