// Viewer items: their records, file lists, hit tests, drawing, copies and run-time highlight.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/SharedBitmap.h"
#include "launch/RuntimeMsg.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "viewers/Viewer.h"
#include "workspace/WorkspaceState.h"

namespace {

// The low byte of these colours is red and the high byte is blue, so 0xFF0000 is blue and 0x0000FF
// is red.
constexpr int kBlue = 0xFF0000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kRed = 0x0000FF;
constexpr int kGrey = 0x808080;

// Saves through the item, not its viewer alone, so the result holds the viewer's fields, then the
// position line, then the part that BaseObj writes.
std::string recordOf(ViewerRep& item)
{
    return written([&](FILE* f) { item.save(f); });
}

// The item's record read back into a new item of the kind; null when refused.
std::unique_ptr<ViewerRep> readBack(const std::string& bytes, int kind, int version = kFormatVersion)
{
    // The position 0, 0 is only a start value, which the record's position line replaces. The kind
    // matters, because load refuses a record whose first line names another kind.
    auto item = std::make_unique<ViewerRep>(0, 0, kind);
    File in = fileWith(bytes);
    if (!item->load(in.get(), version))
        return nullptr;
    return item;
}

// Owns the item under test. The reference that console() returns stays good until the next call of
// console() or the end of the test.
class ViewerTest : public DatabaseTest {
protected:
    // A Console item at (200, 150) with a box of 40 by 30 pixels.
    ViewerRep& console()
    {
        item_ = std::make_unique<ViewerRep>(200, 150, kConsoleViewer);
        std::snprintf(item_->name, sizeof item_->name, "Console");
        // With the centre at (200, 150), these halves give a box from 180 to 220 across and from
        // 135 to 165 down. The hit and selection tests count on these edges.
        item_->halfWidth = 20;
        item_->halfHeight = 15;
        // An empty path is written as *** and is no error, so neither the records nor the error
        // checks depend on a path set elsewhere.
        item_->viewer->sourceFile[0] = '\0';
        return *item_;
    }

    std::unique_ptr<ViewerRep> item_;
};

TEST_F(ViewerTest, AConsoleRecordReadsBackToTheSameBytes)
{
    ViewerRep& item = console();
    item.id = 7;
    const std::string first = recordOf(item);
    // rfind with position 0 matches at the very start only, so this tests a prefix. The lines are
    // the kind 0, the empty source path, the empty description, the count of 0 files, and the
    // position line. Its 100 and 60 are not the halves 20 and 15 set in console().
    EXPECT_EQ(first.rfind("0\n***\n0\n0\n200\t150\t100\t60\t0\n", 0), 0u) << first;
    std::unique_ptr<ViewerRep> read = readBack(first, kConsoleViewer);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(recordOf(*read), first);
    EXPECT_STREQ(read->name, "Console");
    EXPECT_EQ(read->id, 7);
}

TEST_F(ViewerTest, RecordsOfOldVersionsAndHostileFieldsReadAsTheirRulesSay)
{
    ViewerRep& item = console();
    item.viewer->addFile("a.cpp");
    // The end that most cases share: a position line and the BaseObj part as it is written today.
    // The cases vary only what stands before it or, by cutting at the first line break, the
    // position line itself.
    const std::string tail = "10\t20\t100\t60\t1\n" + written([&](FILE* f) { item.BaseObj::save(f); });
    const std::string longPath(300, 'p');
    struct Case {
        const char* what;
        std::string bytes;
        int version;
        bool read;
        std::vector<std::string> files;
        std::string logged;
    };
    // Version 163 goes straight from the description to the position line, while 164 has a file
    // count between them. A count of 900000 with no such lines behind it must refuse the record. A
    // path that is too long or a coordinate out of range is repaired and logged, and the record is
    // still read.
    const Case cases[] = {
        {"163 has no file list", "0\n***\n0\n" + tail, 163, true, {}, ""},
        {"164 reads the files, '\\' turned", "0\n***\n0\n2\nC:\\a\\b.cpp\nx.cpp\n" + tail, 164, true, {"C:/a/b.cpp", "x.cpp"}, ""},
        {"a path at its limit is cut", "0\n" + longPath + "\n0\n0\n" + tail, 164, true, {}, "is cut to 255"},
        {"a count larger than the file", "0\n***\n0\n900000\n" + tail, 164, false, {}, "viewer files"},
        {"a kind that is not the item's", "1\n***\n0\n0\n" + tail, 164, false, {}, "kind line of a viewer"},
        {"a broken position line", "0\n***\n0\n0\n10\tx\n", 164, false, {}, "place, size and state"},
        {"values beyond 16 bits are held", "0\n***\n0\n0\n70000\t-70000\t100\t60\t1\n" + tail.substr(tail.find('\n') + 1), 164,
         true, {}, "held at 32767"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuiLogCapture log;
        std::unique_ptr<ViewerRep> read = readBack(c.bytes, kConsoleViewer, c.version);
        ASSERT_EQ(read != nullptr, c.read) << log.text();
        // An empty text is found in any log, so this line tests only the cases that name a
        // message.
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
        if (!read)
            continue;
        EXPECT_EQ(read->viewer->files, c.files);
        // The path of 300 letters keeps its first 255. The log text serves as the mark of the one
        // case that has such a path.
        if (c.logged == "is cut to 255")
            EXPECT_EQ(std::string(read->viewer->sourceFile), std::string(255, 'p'));
    }
    // An item read from the shorter layout is saved in the present one: the new fourth line is the
    // count 0, ahead of the position 10, 20.
    std::unique_ptr<ViewerRep> old = readBack("0\n***\n0\n" + tail, kConsoleViewer, 163);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(recordOf(*old).rfind("0\n***\n0\n0\n10\t20", 0), 0u) << "163 writes 0 files again";
    // The coordinates are held at the ends of the signed 16-bit range, so 70000 becomes 32767 and
    // -70000 becomes -32768 instead of wrapping round.
    std::unique_ptr<ViewerRep> held = readBack("0\n***\n0\n0\n70000\t-70000\t100\t60\t1\n" + tail.substr(tail.find('\n') + 1),
                                               kConsoleViewer);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->x, 32767);
    EXPECT_EQ(held->y, -32768);
}

TEST_F(ViewerTest, OnlyTheCodesOfTheKindTableMakeItems)
{
    // The codes cover both ends and the gap: -1 lies below the table, 8 is missing between 7 and
    // 9, and 14 follows the last kind, 13.
    for (int code : {-1, 8, 14, 100}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(viewerKind(code), nullptr);
        GuiLogCapture log;
        EXPECT_EQ(ViewerRep::create(code, stdin), nullptr);
        EXPECT_NE(log.text().find("no viewer has the kind " + std::to_string(code)), std::string::npos);
        // The constructor accepts a code that create() refuses, so kindName() must have an answer
        // for an item of no known kind.
        EXPECT_STREQ(ViewerRep(0, 0, code).kindName(), "???");
    }
    const std::pair<int, const char*> names[] = {{0, "Console"}, {1, "User"}, {2, "OpenGL"}, {3, "VegaPrime"},
                                                 {4, "GEarth"}, {5, "OSG"}, {6, "STK"}, {7, "Delta3D"},
                                                 {9, "GLStudio"}, {10, "Triton"}, {11, "Qt"}, {12, "Ostravel"},
                                                 {13, "SilverLining"}};
    for (auto [code, name] : names) {
        ViewerRep item(0, 0, code);
        ASSERT_NE(item.viewer, nullptr) << code;
        EXPECT_EQ(item.viewer->kind, code);
        EXPECT_EQ(item.viewer->owner, &item);
        EXPECT_STREQ(item.kindName(), name);
    }
    // The temporary item lives until the end of this whole expression, so its viewer still exists
    // while the cast looks at it. Only the result of the comparison is kept.
    EXPECT_NE(dynamic_cast<VwrOstravel*>(ViewerRep(0, 0, kOstravelViewer).viewer), nullptr);
}

TEST_F(ViewerTest, AddFileKeepsEachPathOnceAtTheEndAndRemoveFileIgnoresCase)
{
    Viewer& viewer = *console().viewer;
    viewer.addFile("c:/a/B.cpp");
    viewer.addFile("x.cpp");
    // With the backslashes turned, this path differs from the first one only in case. The old
    // entry goes and the new spelling is added at the end, which leaves x.cpp first.
    viewer.addFile("C:\\A\\b.cpp");
    EXPECT_EQ(viewer.files, (std::vector<std::string>{"x.cpp", "C:/A/b.cpp"}));
    viewer.removeFile("X.CPP");
    EXPECT_EQ(viewer.files, (std::vector<std::string>{"C:/A/b.cpp"}));
}

TEST_F(ViewerTest, CornersAnswerWithinTenPixelsAndTheBoxOnlyInside)
{
    ViewerRep& item = console();  // box 180..220 x 135..165
    struct Case {
        int x, y;
        bool hit;
        int part;
    };
    // Part 0 is the inside, and 1 to 4 are the corners clockwise from the upper left. Corner 1 is
    // at (180, 135), so (170, 125) is 10 away on both axes and hits, while 169 or 124 makes it 11
    // and misses. Points on an edge, such as (200, 135) and (180, 150), are not inside, and these
    // two are too far from the corners.
    const Case cases[] = {
        {170, 125, true, 1}, {169, 125, false, -1}, {170, 124, false, -1}, {230, 125, true, 2},
        {230, 175, true, 3}, {170, 175, true, 4},   {200, 150, true, 0},   {200, 135, false, -1},
        {181, 150, true, 0}, {180, 150, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(item.pointedBy(c.x, c.y, 0) == &item, c.hit);
        EXPECT_EQ(item.hitPart, c.part);
    }
    // A rectangle equal to the box does not select it. It has to reach past every edge, here by
    // one pixel.
    EXPECT_EQ(item.selectInRect(180, 135, 220, 165), 0);
    EXPECT_EQ(item.selected, 0);
    EXPECT_EQ(item.selectInRect(179, 134, 221, 166), 1);
    EXPECT_EQ(item.selected, 1);
    // The values -1, -1 show that an anchor number beyond the four corners leaves the caller's
    // point untouched.
    CanvasPoint corner{-1, -1};
    item.anchorPoint(5, &corner);
    EXPECT_EQ(corner, (CanvasPoint{-1, -1}));
    item.anchorPoint(3, &corner);
    EXPECT_EQ(corner, (CanvasPoint{220, 165}));
}

TEST_F(ViewerTest, MovesFollowThePointerUnlessLockedOrACornerIsHeld)
{
    ViewerRep& item = console();
    item.hitPart = 0;
    item.moveTo({250, 160});
    EXPECT_EQ((CanvasPoint{item.x, item.y}), (CanvasPoint{250, 160}));
    // With corner 2 held, the item stays at (250, 160) and only the drag distance is set: 300 -
    // 250 = 50 and 300 - 160 = 140.
    item.hitPart = 2;
    item.moveTo({300, 300});
    EXPECT_EQ((CanvasPoint{item.x, item.y}), (CanvasPoint{250, 160}));
    EXPECT_EQ((CanvasPoint{item.dragDx, item.dragDy}), (CanvasPoint{50, 140}));
    // Back to part 0, which moved the item before, so that only the lock can be what stops this
    // move.
    item.hitPart = 0;
    item.locked = 1;
    item.moveTo({300, 300});
    EXPECT_EQ(item.x, 250);
    item.locked = 0;
    GuiLogCapture log;
    // 250 + 40000 does not fit into 16 bits, so x is held at 32767 and the log says so.
    item.translate(40000, 0);
    EXPECT_EQ(item.x, 32767);
    EXPECT_NE(log.text().find("held at 32767"), std::string::npos);
}

// The drawing of one look: the calls that matter, in a table.
TEST_F(ViewerTest, TheLooksOfAnItemAreDrawnInTheirColours)
{
    // The three bitmaps must be in the test's data folder before the first item is drawn, because
    // the checks below look for their names in the recorded calls.
    writeBytes(data_.file("Resource/viewer_on.bmp"), fileBytes(stagedPath() + "/Data/Resource/viewer_on.bmp"));
    writeBytes(data_.file("Resource/viewer_off.bmp"), fileBytes(stagedPath() + "/Data/Resource/viewer_off.bmp"));
    writeBytes(data_.file("Resource/handle.bmp"), fileBytes(stagedPath() + "/Data/Resource/handle.bmp"));
    lookForMissingBitmaps();
    struct Case {
        const char* what;
        int enabled, selected, highlight;
        bool missingSource;
        int colour;
        const char* icon;
        int nameStyle;
        int handles;
    };
    // Only one thing changes from the plain enabled row to each of the three rows after it, so the
    // colour can be put down to that change. Selection also adds a handle at each of the four
    // corners.
    const Case cases[] = {
        {"disabled", 0, 0, 0, false, kGrey, "viewer_off.bmp", FontStrikeOut, 0},
        {"enabled", 1, 0, 0, false, 0x000000, "viewer_on.bmp", FontBold, 0},
        {"selected", 1, 1, 0, false, kBlue, "viewer_on.bmp", FontBold, 4},
        {"highlighted", 1, 0, 3, false, kMagenta, "viewer_on.bmp", FontBold, 0},
        {"erroneous", 1, 0, 0, true, kRed, "viewer_on.bmp", FontBold, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerRep item(200, 150, kConsoleViewer);
        std::snprintf(item.name, sizeof item.name, "Console");
        // The places expected below rest on these halves. The icon's upper left corner is 200 - 24
        // = 176 and 150 - 18 = 132.
        ASSERT_EQ(item.halfWidth, 24);
        ASSERT_EQ(item.halfHeight, 18);
        item.enabled = static_cast<int16_t>(c.enabled);
        item.selected = static_cast<int16_t>(c.selected);
        item.rtHighlight = static_cast<int16_t>(c.highlight);
        // missing.cpp is never written, so this path is an error. The other cases empty the path
        // to rule that error out.
        std::snprintf(item.viewer->sourceFile, kViewerPathSize, "%s", c.missingSource ? data_.file("missing.cpp").c_str() : "");
        CanvasRecorder canvas;
        item.draw(&canvas, 1.0f);
        const auto bitmaps = canvas.callsOf("drawBitmap");
        ASSERT_FALSE(bitmaps.empty());
        EXPECT_NE(bitmaps[0].text.find(c.icon), std::string::npos);
        EXPECT_EQ(bitmaps[0].args, (std::vector<int>{176, 132}));
        // The first bitmap is the icon, so the handles are what remains.
        EXPECT_EQ(bitmaps.size() - 1, static_cast<size_t>(c.handles));
        std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
        // The name is the last text drawn, whether or not the marker's text comes before it. It is
        // centred under the icon, at 150 + 18 + 5 = 173.
        const CanvasRecorder::Call& name = texts.back();
        EXPECT_EQ(name.text, "Console");
        EXPECT_EQ(name.args, (std::vector<int>{200 - canvas.textWidth("Console") / 2, 150 + 18 + 5}));
        EXPECT_EQ(name.state.fontColor, c.colour);
        EXPECT_EQ(name.state.fontStyle, c.nameStyle);
        // An enabled item draws two texts, the marker's and the name, and a disabled one draws the
        // name alone.
        const bool marker = texts.size() == 2;
        EXPECT_EQ(marker, c.enabled == 1);
        if (marker) {
            EXPECT_EQ(texts[0].text, "Start");
            EXPECT_EQ(texts[0].args, (std::vector<int>{180, 82}));
            EXPECT_EQ(canvas.callsOf("lineTo")[0].args, (std::vector<int>{170, 90}));
            const auto circle = canvas.callsOf("ellipse");
            ASSERT_EQ(circle.size(), 1u);
            // This circle of 10 by 10 pixels is centred on (170, 90), the point where the marker's
            // line ends.
            EXPECT_EQ(circle[0].args, (std::vector<int>{165, 85, 175, 95}));
            EXPECT_EQ(circle[0].state.brushColor, 0x00FF00);
        }
    }
    ViewerRep locked(200, 150, kConsoleViewer);
    locked.locked = 1;
    CanvasRecorder canvas;
    locked.draw(&canvas, 1.0f);
    const auto texts = canvas.callsOf("textOut");
    ASSERT_FALSE(texts.empty());
    // The label must be the first text drawn, and its place is fixed: it does not follow from the
    // item's position.
    EXPECT_EQ(texts[0].text, " Locked! ");
    EXPECT_EQ(texts[0].args, (std::vector<int>{10, 56}));
    EXPECT_EQ(texts[0].state.fontColor, 0x00FFFF);
    EXPECT_EQ(texts[0].state.brushColor, 0x0000AA);
}

TEST_F(ViewerTest, ACopyHasNoIdTheSameKindPlaceAndStateAndAViewerOfItsOwn)
{
    ViewerRep& item = console();
    item.id = 12;
    item.enabled = 1;
    item.viewer->addFile("m.cpp");
    std::unique_ptr<ViewerRep> copy(item.clone());
    EXPECT_EQ(copy->id, -1);
    EXPECT_STREQ(copy->name, "Console");
    EXPECT_EQ((CanvasPoint{copy->x, copy->y}), (CanvasPoint{200, 150}));
    EXPECT_EQ(copy->enabled, 1);
    // A viewer has one owner pointer, so two items cannot share a viewer. The copy's viewer has to
    // point back to the copy, and its file list is equal but separate.
    ASSERT_NE(copy->viewer, item.viewer);
    EXPECT_EQ(copy->viewer->kind, kConsoleViewer);
    EXPECT_EQ(copy->viewer->owner, copy.get());
    EXPECT_EQ(copy->viewer->files, item.viewer->files);
}

TEST_F(ViewerTest, AMissingSourceIsAnErrorOfAnEnabledItemOnly)
{
    ViewerRep& item = console();
    std::snprintf(item.viewer->sourceFile, kViewerPathSize, "%s", data_.file("gone.cpp").c_str());
    // The file is already missing here, yet there is no error, because the item has not been
    // enabled.
    EXPECT_EQ(item.checkErrors(), nullptr);
    item.enabled = 1;
    ASSERT_NE(item.checkErrors(), nullptr);
    EXPECT_STREQ(item.checkErrors(), "Source file not found \nfor Viewer: Console");
    // The item itself is unchanged. The answer changes because each check looks at the disk again.
    writeBytes(data_.file("gone.cpp"), "int x;\n");
    EXPECT_EQ(item.checkErrors(), nullptr);
}

TEST_F(ViewerTest, TheRunTimeHighlightFollowsRecordsOfTheItemsName)
{
    ViewerRep& item = console();
    RuntimeMsg mine(nullptr, "Console", kViewerType, 3);
    // The names are compared whole: Console2 begins with Console and still must not reach this
    // item.
    RuntimeMsg other(nullptr, "Console2", kViewerType, 5);
    EXPECT_EQ(item.rtEnter(&other), 0);
    EXPECT_EQ(item.rtHighlight, 0);
    EXPECT_EQ(item.rtEnter(&mine), 3);
    EXPECT_EQ(item.rtHighlight, 3);
    // A leave record of another name must not end the highlight. Only the item's own record sets
    // it back to 0.
    EXPECT_EQ(item.rtLeave(&other), 0);
    EXPECT_EQ(item.rtHighlight, 3);
    EXPECT_EQ(item.rtLeave(&mine), 3);
    EXPECT_EQ(item.rtHighlight, 0);
}

} // namespace
