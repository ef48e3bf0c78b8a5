#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "DiagramKinds.h"
#include "launch/DiagramOffset.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/behaviour/WatchRep.h"
#include "TestSupport.h"
#include "workspace/WorkspaceState.h"

namespace {

using Args = std::vector<int>;

// Scrolls the diagram view for the time of a test.
class Scrolled {
public:
    Scrolled(int x, int y) { setDiagOffset(x, y); }
    ~Scrolled() { setDiagOffset(0, 0); }
    Scrolled(const Scrolled&) = delete;
    Scrolled& operator=(const Scrolled&) = delete;
};

// Runs the simulation in a state for the time of a test.
class RunState {
public:
    explicit RunState(int32_t state)
    {
        std::memcpy(block_, &state, sizeof state);
        rtcBlock = block_;
    }
    ~RunState() { rtcBlock = nullptr; }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

private:
    unsigned char block_[16] = {};
};

// A node with an exit arrow that can be disabled.
class Switchable final : public StateObj {
public:
    Switchable(int px, int py, const char* text) : StateObj(5, px, py, text) {}
    void moveTo(CanvasPoint) override {}
    Switchable* clone() override { return nullptr; }
    void draw(Canvas*, int) override {}
    void generate(FILE*, int) override {}
    int kindOperation() override { return 0; }
    int isDisabled() override { return disabled; }
    int disabled = 0;
};

TEST(ConnectorShape, CyclingGoesCurvedElbowStraight)
{
    Spline spline(0, 0, 80, 40);
    ASSERT_EQ(spline.kind, Spline::kStraight);
    spline.cycleKind();
    EXPECT_EQ(spline.kind, Spline::kCurved);
    EXPECT_EQ(spline.curve[1], (CanvasPoint{10, 20}));
    EXPECT_EQ(spline.curve[2], (CanvasPoint{30, 60}));
    spline.cycleKind();
    EXPECT_EQ(spline.kind, Spline::kElbow);
    EXPECT_EQ(spline.curve[1], (CanvasPoint{0, 20}));
    EXPECT_EQ(spline.curve[2], (CanvasPoint{40, 60}));
    spline.cycleKind();
    EXPECT_EQ(spline.kind, Spline::kStraight);
    EXPECT_EQ(spline.curve[1], spline.start);
    EXPECT_EQ(spline.curve[2], spline.end);
}

TEST(ConnectorShape, MiddleAndRectangle)
{
    Spline spline(0, 0, 80, 40);
    spline.start = {10, 10};
    int x = 0;
    int y = 0;
    {
        Scrolled view(10, 21);
        spline.midPoint(&x, &y);
    }
    EXPECT_EQ(x, 30);  // (10 + 40 + 10) / 2
    EXPECT_EQ(y, 55);  // (10 + 80 + 21) / 2, toward zero
    spline.setCurved();
    spline.midPoint(&x, &y);
    EXPECT_EQ(x, (spline.curve[1].x + spline.curve[2].x) / 2);

    struct Case {
        int x1, y1, x2, y2;
        bool inside;
    };
    const Case cases[] = {
        {19, 19, 81, 161, true}, {20, 19, 81, 161, false}, {19, 19, 80, 161, false}, {19, 19, 81, 160, false}};
    for (const Case& c : cases)
        EXPECT_EQ(spline.inRect(c.x1, c.y1, c.x2, c.y2, 2.0f), c.inside) << c.x1 << " " << c.x2 << " " << c.y2;
}

TEST(ConnectorRelink, EndsByNameInTheirListOrAnEntryPointById)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 100, 100, "Move");
    auto* entry = task->addPoint(new PointRep(90, 60, kEntryPoint, task));
    ASSERT_NE(entry, nullptr);
    const std::string entryId = std::to_string(entry->id);
    const std::string numbers = "0\t1\t0\t0\t0\t0\t0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n";
    struct Case {
        std::string ends;
        Base* source;
        Base* target;
        bool pending;
    };
    const Case cases[] = {
        {"Move\n5\n" + entryId + "\n2\n", task, entry, true},
        {"Move\n77\nMove\n5\n", nullptr, task, true},
        {"Move\n70\n" + entryId + "x\n2\n", nullptr, nullptr, true},
        {"NULL\nNULL\n", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        FileOf file(c.ends + numbers);
        Spline spline(0, 0, 40);
        ASSERT_EQ(spline.load(file), 1) << c.ends;
        EXPECT_EQ(spline.pendingSourceName != nullptr, c.pending) << c.ends;
        EXPECT_EQ(spline.pendingTargetName != nullptr, c.pending) << c.ends;
        spline.relink(&logic, "");
        EXPECT_EQ(spline.source, c.source) << c.ends;
        EXPECT_EQ(spline.target, c.target) << c.ends;
        EXPECT_EQ(spline.targetAnchor, 1);
    }
}

TEST(ConnectorRelink, AnAttachedEndTellsItsTargetWhereItComesFrom)
{
    TestState task(100, 100, "Move");
    SyncRep synchro(300, 300, "Join");
    Spline spline(&task, 6, nullptr, 0);
    spline.setTarget(&synchro, 1);
    ASSERT_EQ(synchro.inputs.nbElem(), 1);
    EXPECT_EQ(synchro.inputs[0], &task);
    EXPECT_EQ(synchro.width, 20);  // connecting does not widen it
}

TEST(ConnectorScroll, ALoopToTheSourcesOwnEntryPointIsNotScrolledTwice)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 100, 100, "Move");
    BaseObj* other = logic.newItem(5, 300, 100, "Other");
    PointRep* entry = task->addPoint(new PointRep(90, 40, kEntryPoint, task));
    CanvasPoint stem;
    entry->anchorPoint(0, &stem);
    for (BaseObj* source : {task, other}) {
        Scrolled view(10, 20);
        Spline spline(source, 6, nullptr, 0);
        spline.setStraight();
        spline.setTarget(entry, 1);
        TestState owner(0, 0, "Owner");
        CanvasRecorder canvas;
        spline.draw(&canvas, 1.0f, 0, 0, 0, &owner);
        const CanvasPoint expected = source == task ? stem : CanvasPoint{stem.x + 10, stem.y + 20};
        EXPECT_EQ(spline.curve[3], expected) << source->name;
        EXPECT_EQ(entry->scrollMark, 0);
    }
}

// The ends drawn from Move, a box of 80 x 40 centred on (100, 100), to the box Next centred on
// (300, 150), or to the choice Ask, a triangle round that point.
TEST(ConnectorDraw, AnEndAtTheCentreOfABoxIsDrawnOnItsBorder)
{
    TestState from(100, 100, "Move");
    TestState next(300, 150, "Next");
    ChoiceRep ask(300, 150, "Ask");
    CanvasPoint centre;
    ask.anchorPoint(0, &centre);
    ASSERT_EQ(centre, (CanvasPoint{300, 150}));
    struct Case {
        const char* what;
        int kind;
        int sourceAnchor;
        BaseObj* target;
        int targetAnchor;
        CanvasPoint start;
        CanvasPoint end;
    };
    const Case cases[] = {
        {"centres", Spline::kStraight, 0, &next, 0, {140, 110}, {260, 140}},
        {"border anchors", Spline::kStraight, 4, &next, 8, {140, 100}, {260, 150}},
        {"curved", Spline::kCurved, 0, &next, 0, {140, 110}, {260, 140}},
        {"a choice", Spline::kStraight, 0, &ask, 0, {140, 110}, {296, 149}},
        {"a code the choice lacks", Spline::kStraight, 0, &ask, 8, {140, 110}, {296, 149}},
    };
    for (const Case& c : cases) {
        Spline spline(&from, c.sourceAnchor, nullptr, 0);
        spline.setSource(&from, c.sourceAnchor);
        spline.setTarget(c.target, c.targetAnchor);
        if (c.kind == Spline::kCurved)
            spline.setCurved();
        else
            spline.setStraight();
        TestState owner(0, 0, "Owner");
        owner.selected = 1;
        CanvasRecorder canvas;
        spline.draw(&canvas, 1.0f, 0, 0, 0, &owner);
        if (c.kind == Spline::kStraight) {
            EXPECT_EQ(canvas.callsOf("moveTo")[0].args, (Args{c.start.x, c.start.y})) << c.what;
            EXPECT_EQ(canvas.callsOf("lineTo")[0].args, (Args{c.end.x, c.end.y})) << c.what;
        } else {
            const Args line = canvas.callsOf("polyline")[0].args;
            EXPECT_EQ((Args{line[0], line[1]}), (Args{c.start.x, c.start.y})) << c.what;
            EXPECT_EQ((Args{line[line.size() - 2], line.back()}), (Args{c.end.x, c.end.y})) << c.what;
        }
        // The arrow head's tip and the handles lie on the drawn ends, where the end is grabbed.
        EXPECT_EQ(spline.head[1], c.end) << c.what;
        EXPECT_EQ(canvas.callsOf("rectangle")[0].args, (Args{c.start.x - 4, c.start.y - 4, c.start.x + 4, c.start.y + 4}))
            << c.what;
        EXPECT_EQ(spline.hitHandle(c.end.x + 3, c.end.y - 3, 1.0f), Spline::kEndHandle) << c.what;
        // The stored ends stay on the anchors.
        const CanvasPoint anchor = c.sourceAnchor == 0 ? CanvasPoint{100, 100} : CanvasPoint{140, 100};
        EXPECT_EQ(spline.getStart(), anchor) << c.what;
    }
}

// Points every quarter pixel along the outline a node painted first: an ellipse, a rounded or
// plain rectangle, or a polygon.
std::vector<std::pair<double, double>> paintedOutline(const CanvasRecorder& canvas)
{
    std::vector<std::pair<double, double>> out;
    auto segment = [&](double x1, double y1, double x2, double y2) {
        const int steps = std::max(1, static_cast<int>(4 * std::hypot(x2 - x1, y2 - y1)));
        for (int i = 0; i <= steps; ++i)
            out.emplace_back(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
    };
    auto arc = [&](double cx, double cy, double rx, double ry) {
        for (int i = 0; i < 4000; ++i)
            out.emplace_back(cx + rx * std::cos(i * M_PI / 2000), cy + ry * std::sin(i * M_PI / 2000));
    };
    for (const CanvasRecorder::Call& call : canvas.calls()) {
        const Args& a = call.args;
        if (call.op == "ellipse") {
            arc((a[0] + a[2]) / 2.0, (a[1] + a[3]) / 2.0, (a[2] - a[0]) / 2.0, (a[3] - a[1]) / 2.0);
        } else if (call.op == "rectangle" || call.op == "roundRect") {
            const double rx = call.op == "roundRect" ? a[4] / 2.0 : 0;
            const double ry = call.op == "roundRect" ? a[5] / 2.0 : 0;
            segment(a[0] + rx, a[1], a[2] - rx, a[1]);
            segment(a[0] + rx, a[3], a[2] - rx, a[3]);
            segment(a[0], a[1] + ry, a[0], a[3] - ry);
            segment(a[2], a[1] + ry, a[2], a[3] - ry);
            // Each corner's quarter lies on the ellipse round its centre.
            for (double cx : {a[0] + rx, a[2] - rx})
                for (double cy : {a[1] + ry, a[3] - ry})
                    arc(cx, cy, rx, ry);
        } else if (call.op == "polygon") {
            for (std::size_t i = 0; i < a.size(); i += 2) {
                const std::size_t j = (i + 2) % a.size();
                segment(a[i], a[i + 1], a[j], a[j + 1]);
            }
        } else {
            continue;
        }
        break;
    }
    return out;
}

// A transition from a box up and to the left of each kind of node, dropped on the node's
// middle: its drawn end and arrow tip lie on the outline the node paints.
TEST(ConnectorDraw, ALinkFromTheLeftEndsOnEachNodesPaintedOutline)
{
    TaskRep task(300, 200, "Task");
    StateRep state(300, 200, "State");
    ActnRep action(300, 200, "Action");
    ChoiceRep choice(300, 200, "Choice");
    DelayRep delay(300, 200, "Delay");
    SplitRep split(300, 200, "Split");
    SyncRep sync(300, 200, "Sync");
    WatchRep watch(300, 200, "Watch");
    for (BaseObj* node : std::initializer_list<BaseObj*>{&task, &state, &action, &choice, &delay, &split, &sync, &watch}) {
        CanvasPoint middle;
        node->anchorPoint(0, &middle);
        TestState from(middle.x - 200, middle.y - 90, "From");
        Spline spline(&from, 0, nullptr, 0);
        spline.setSource(&from, 0);
        spline.setTarget(node, 0);
        spline.setStraight();
        TestState owner(0, 0, "Owner");
        CanvasRecorder lineCanvas;
        spline.draw(&lineCanvas, 1.0f, 0, 0, 0, &owner);
        const Args end = lineCanvas.callsOf("lineTo")[0].args;
        CanvasRecorder nodeCanvas;
        node->draw(&nodeCanvas, 1);
        const auto outline = paintedOutline(nodeCanvas);
        ASSERT_FALSE(outline.empty()) << node->name;
        double nearest = HUGE_VAL;
        for (const auto& [x, y] : outline)
            nearest = std::min(nearest, std::hypot(x - end[0], y - end[1]));
        EXPECT_LE(nearest, 1.0) << node->name << " ends at " << end[0] << ", " << end[1];
        EXPECT_EQ(spline.head[1], (CanvasPoint{end[0], end[1]})) << node->name;
    }
}

TEST(ArrowDraw, HighlightFadesThroughItsColours)
{
    struct Case {
        int16_t before;
        int colour;
        int16_t after;
        int width;
    };
    const Case cases[] = {
        {6, 0xFF00FF, 6, 2}, {5, 0x0080FF, 4, 2}, {4, 0x0080FF, 3, 2}, {3, 0x008000, 2, 2}, {2, 0x008000, 1, 1}};
    for (const Case& c : cases) {
        TestState node(100, 100, "Move");
        ArrowRep* arrow = node.exitLink;
        arrow->highlight = c.before;
        CanvasRecorder canvas;
        arrow->drawScaled(&canvas, 1.0f);
        ASSERT_EQ(canvas.callsOf("lineTo").size(), 1u);
        EXPECT_EQ(canvas.callsOf("lineTo")[0].state.penColor, c.colour) << c.before;
        EXPECT_EQ(canvas.callsOf("lineTo")[0].state.penWidth, c.width) << c.before;
        EXPECT_EQ(arrow->highlight, c.after) << c.before;
    }
}

TEST(ArrowDraw, LineColoursAndEndMarks)
{
    struct Case {
        int atEnd;
        int immediate;
        int selected;
        bool withTarget;
        int line;
        PenStyle style;
        int fill;
        const char* letter;
    };
    const Case cases[] = {
        {1, 0, 0, false, 0x000000, PenStyle::Solid, 0x51A8FF, "d"},
        {2, 0, 0, false, 0x000000, PenStyle::Solid, 0x0000FF, "x"},
        {4, 0, 1, false, 0xFF0000, PenStyle::Solid, 0xFFFFFF, "i"},
        {0, 1, 0, true, 0x88AA88, PenStyle::Dot, 0xC0C0C0, nullptr},
        {0, 0, 1, false, 0xFF0000, PenStyle::Solid, 0x0000FF, nullptr},
    };
    for (const Case& c : cases) {
        TestState node(100, 100, "Move");
        TestState next(100, 300, "Next");
        ArrowRep* arrow = node.exitLink;
        if (c.withTarget)
            arrow->setTarget(&next, 2);
        arrow->atEnd = c.atEnd;
        arrow->immediate = c.immediate;
        arrow->selected = static_cast<int16_t>(c.selected);
        CanvasRecorder canvas;
        arrow->drawScaled(&canvas, 1.0f);
        const CanvasRecorder::Call line = canvas.callsOf("lineTo")[0];
        EXPECT_EQ(line.state.penColor, c.line) << c.atEnd;
        EXPECT_EQ(line.state.penStyle, c.style) << c.atEnd;
        ASSERT_EQ(canvas.callsOf("polygon").size(), 1u);
        EXPECT_EQ(canvas.callsOf("polygon")[0].state.brushColor, c.fill) << c.atEnd;
        if (c.letter) {
            const CanvasPoint end = arrow->getEnd();
            EXPECT_EQ(canvas.callsOf("polygon")[0].args,
                      (Args{end.x - 5, end.y, end.x, end.y - 5, end.x + 5, end.y, end.x, end.y + 5}));
            ASSERT_EQ(canvas.texts(), std::vector<std::string>{c.letter});
            const CanvasRecorder::Call text = canvas.callsOf("textOut")[0];
            EXPECT_EQ(text.args, (Args{end.x - 16, end.y - 9}));
            EXPECT_EQ(text.state.fontColor, c.line);
            EXPECT_EQ(text.state.brushColor, diagramBackground);
        } else {
            EXPECT_TRUE(canvas.texts().empty());
        }
    }
}

TEST(ArrowDraw, HalfZoomAndHandles)
{
    TestState node(100, 100, "Move");
    ArrowRep* arrow = node.exitLink;
    CanvasRecorder canvas;
    arrow->drawScaled(&canvas, 0.5f);
    const CanvasPoint end = arrow->getEnd();
    EXPECT_EQ(canvas.callsOf("polygon")[0].args,
              (Args{static_cast<int>((end.x - 5) * 0.5f), end.y / 2, end.x / 2, static_cast<int>((end.y - 5) * 0.5f),
                    static_cast<int>((end.x + 5) * 0.5f), end.y / 2, end.x / 2, static_cast<int>((end.y + 5) * 0.5f)}));
    EXPECT_TRUE(canvas.texts().empty());
    EXPECT_TRUE(canvas.callsOf("rectangle").empty());

    struct Case {
        int32_t state;
        size_t handles;
    };
    for (const Case c : {Case{0, 1u}, Case{4, 0u}, Case{6, 0u}, Case{2, 1u}}) {
        RunState run(c.state);
        arrow->selected = 1;
        CanvasRecorder selected;
        arrow->drawScaled(&selected, 2.0f);
        ASSERT_EQ(selected.callsOf("rectangle").size(), c.handles) << c.state;
        if (c.handles) {
            const CanvasPoint start = arrow->getStart();
            EXPECT_EQ(selected.callsOf("rectangle")[0].args,
                      (Args{2 * start.x - 8, 2 * start.y - 8, 2 * start.x + 8, 2 * start.y + 8}));
            EXPECT_EQ(selected.callsOf("rectangle")[0].state.brushColor, 0x00FFFF);
        }
    }
}

TEST(ArrowDraw, ANewNodesArrowAndADisabledSource)
{
    Switchable node(100, 100, "Move");
    ArrowRep* arrow = node.exitLink;
    EXPECT_EQ(arrow->sourceAnchor, 6);
    EXPECT_EQ(arrow->getEnd(), (CanvasPoint{100, 140}));
    EXPECT_EQ(arrow->atEnd, ArrowRep::kDone);
    CanvasRecorder canvas;
    arrow->drawScaled(&canvas, 1.0f);
    EXPECT_EQ(canvas.callsOf("polygon")[0].state.brushColor, 0x51A8FF);
    EXPECT_EQ(canvas.texts(), std::vector<std::string>{"d"});

    node.disabled = 1;
    arrow->immediate = 1;
    CanvasRecorder grey;
    arrow->drawScaled(&grey, 1.0f);
    EXPECT_EQ(grey.callsOf("lineTo")[0].state.penColor, 0x808080);
    EXPECT_EQ(grey.callsOf("lineTo")[0].state.penStyle, PenStyle::Dot);
}

// A logic with an action A1 whose arrow is dragged, a task T1 over a group G1, a task T2 with
// an exit point, a state S1 and a choice C1.
class ArrowDrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        action = logic.newItem(6, 300, 300, "A1");
        task = logic.newItem(5, 100, 100, "T1");
        logic.newItem(7, 90, 90, "G1");
        withExit = logic.newItem(5, 500, 100, "T2");
        exitPoint = withExit->addPoint(new PointRep(600, 200, kExitPoint, withExit));
        state = logic.newItem(70, 100, 400, "S1");
        choice = logic.newItem(9, 500, 400, "C1");
        arrow = std::make_unique<ArrowRep>(340, 340, action);
        arrow->setOwnerLogic(&logic);
    }

    // Drops the arrow's end at a point.
    void dropAt(int px, int py)
    {
        arrow->end = {px, py};
        arrow->hitPart = Spline::kEndHandle;
        EXPECT_EQ(arrow->refresh(), 1);
        EXPECT_EQ(arrow->hitPart, -1);
    }

    IdCounter ids;
    LogkRep logic{"L1"};
    BaseObj* action = nullptr;
    BaseObj* task = nullptr;
    BaseObj* withExit = nullptr;
    PointRep* exitPoint = nullptr;
    BaseObj* state = nullptr;
    BaseObj* choice = nullptr;
    std::unique_ptr<ArrowRep> arrow;
};

TEST_F(ArrowDrop, TheEndAttachesToTheNodeUnderItOrIsDoneAgain)
{
    struct Case {
        int x, y;
        BaseObj* target;
        int atEnd;
    };
    const Case cases[] = {
        {100, 100, task, ArrowRep::kConnected},  // the task (centred on 100, 100) over the group
        {900, 900, nullptr, ArrowRep::kDone},    // empty space
        {320, 320, nullptr, ArrowRep::kDone},    // its own source
        {600, 200, nullptr, ArrowRep::kDone},    // an exit point
        {120, 420, state, ArrowRep::kConnected},
    };
    for (const Case& c : cases) {
        arrow->setTarget(task, 0);
        arrow->immediate = 1;
        dropAt(c.x, c.y);
        EXPECT_EQ(arrow->target, c.target) << c.x << "," << c.y;
        EXPECT_EQ(arrow->atEnd, c.atEnd) << c.x << "," << c.y;
        EXPECT_EQ(arrow->immediate, c.atEnd == ArrowRep::kConnected ? 1 : 0);
    }
    dropAt(60, 80);  // on the task's top-left anchor
    EXPECT_EQ(arrow->targetAnchor, 1);
}

TEST_F(ArrowDrop, ImmediateTargetsAndTheReactionsPlace)
{
    arrow->setTarget(state, 2);
    arrow->immediate = 1;
    EXPECT_STREQ(arrow->checkErrors(), "<A1> cannot Immediate to <S1>!\n");
    arrow->setTarget(choice, 2);
    arrow->immediate = 1;
    EXPECT_EQ(arrow->checkErrors(), nullptr);

    arrow->hitPart = Spline::kEndHandle;
    arrow->moveTo({460, 520});
    const CanvasPoint start = arrow->getStart();
    const CanvasPoint end = arrow->getEnd();
    EXPECT_EQ(end, (CanvasPoint{460, 520}));
    EXPECT_EQ(arrow->reaction.x, (2 * start.x + end.x) / 3 + 13);
    EXPECT_EQ(arrow->reaction.y, (2 * start.y + end.y) / 3 - 5);
}

TEST_F(ArrowDrop, ASynchroTargetKeepsTheSourceAsInputWhileTheEndIsOnIt)
{
    auto* synchro = static_cast<SyncRep*>(logic.newItem(10, 700, 600, "Y1"));
    dropAt(710, 605);
    EXPECT_EQ(arrow->target, synchro);
    ASSERT_EQ(synchro->inputs.nbElem(), 1);
    EXPECT_EQ(synchro->inputs[0], action);
    arrow->hitPart = Spline::kEndHandle;
    arrow->moveTo({900, 900});
    EXPECT_EQ(synchro->inputs.nbElem(), 0);
    dropAt(900, 900);
    EXPECT_EQ(arrow->target, nullptr);

    arrow->setTargetObject(synchro);
    synchro->connectFrom(action);
    arrow->setTargetObject(nullptr);
    EXPECT_EQ(synchro->inputs.nbElem(), 0);
    EXPECT_EQ(arrow->atEnd, ArrowRep::kDone);
}

TEST_F(ArrowDrop, AfterALoadTheTargetIsFoundAgain)
{
    arrow->setTarget(state, 2);
    const std::string bytes = written([&](FILE* f) { arrow->save(f); });
    FileOf file(bytes);
    ArrowRep read(0, 0, action);
    ASSERT_EQ(read.load(file, 490), 1);
    read.setOwnerLogic(&logic);
    EXPECT_EQ(read.target, nullptr);
    read.resetModified();
    EXPECT_EQ(read.target, state);
    EXPECT_EQ(read.targetAnchor, 2);
}

// A task far outside the view is drawn only when its exit arrow can reach into the view: a
// straight arrow by its stored ends, the other kinds by their curve points.
TEST(ConnectorView, ATaskOutOfViewIsDrawnWhenItsExitArrowReachesIn)
{
    const DiagramView view{0, 0, 1200, 800};
    const CanvasPoint far{5000, 5000};
    const CanvasPoint inside{600, 400};
    const struct {
        const char* name;
        int kind;
        CanvasPoint start, end;
        CanvasPoint curve[4];
        bool meets;
    } cases[] = {
        {"straight into the view", Spline::kStraight, far, inside, {far, far, far, far}, true},
        {"straight across the view", Spline::kStraight, {-3000, 400}, {3000, 400}, {far, far, far, far}, true},
        {"straight far away", Spline::kStraight, far, {5200, 5100}, {inside, inside, inside, inside}, false},
        {"curved through a control point", Spline::kCurved, far, far, {far, inside, far, far}, true},
        {"curved, its stored ends unused", Spline::kCurved, inside, inside, {far, far, far, far}, false},
        {"elbow ending in the view", Spline::kElbow, far, far, {far, far, far, inside}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskRep task(far.x, far.y, "Far");
        Spline& exit = *task.exitLink;
        exit.kind = c.kind;
        exit.start = c.start;
        exit.end = c.end;
        std::copy(std::begin(c.curve), std::end(c.curve), exit.curve);
        EXPECT_EQ(meetsView(&task, view), c.meets);
    }
    TaskRep shown(inside.x, inside.y, "Shown");
    shown.exitLink->start = shown.exitLink->end = far;
    EXPECT_TRUE(meetsView(&shown, view));
}

}  // namespace

// A node out of view is drawn when its outline, its exit arrow with the head and end mark, or
// its name (as long as it is, left-written or centred) can reach in; its points, marks and lock
// by their own positions and reach. A one-wide outline covers its box but the right and bottom
// edges; a two-wide one reaches further.
TEST(ConnectorView, ANodeOutOfViewIsDrawnWhenOneOfItsPartsReachesIn)
{
    const DiagramView view{0, 0, 1200, 800};
    const std::string longName(30, 'N');
    enum Kind { kTask, kAction };
    auto arrowAway = [](StateObj& node) { node.exitLink->start = node.exitLink->end = {5000, 5000}; };
    const struct {
        const char* name;
        Kind kind;
        CanvasPoint centre;
        std::string text;
        void (*dress)(StateObj& node);
        bool meets;
    } cases[] = {
        {"outline on the view's first column", kTask, {-39, 400}, "Far", nullptr, true},
        {"box ending on the view's left edge", kTask, {-40, 400}, "Far", nullptr, false},
        {"box ending on the view's top edge, its arrow away", kTask, {600, -20}, "Far", arrowAway, false},
        {"box on the view's first row, its arrow away", kTask, {600, -19}, "Far", arrowAway, true},
        {"outline just left of the view, highlighted", kTask, {-46, 400}, "Far",
         [](StateObj& node) { node.highlight = 2; }, true},
        {"outline just left of the view, lit one wide", kTask, {-46, 400}, "Far",
         [](StateObj& node) { node.highlight = 1; }, false},
        {"action's outline on the view's first column", kAction, {-1000, 400}, "Far",
         [](StateObj& node) { node.x = -node.width + 1; }, true},
        {"action's box ending on the view's left edge", kAction, {-1000, 400}, "Far",
         [](StateObj& node) { node.x = -node.width; }, false},
        {"box 20 left of the view", kTask, {-60, 400}, "Far", nullptr, false},
        {"long name written in from the left", kTask, {-300, 400}, longName, nullptr, true},
        {"long name in rows above the view", kTask, {-300, -100}, longName, nullptr, false},
        {"arrow end 15 above the view", kTask, {600, -55}, "Far", nullptr, true},
        {"arrow end 30 above the view", kTask, {600, -70}, "Far", nullptr, false},
        {"long name written away to the right", kTask, {1300, 400}, longName.substr(0, 20), nullptr, false},
        {"long name centred back into the view", kAction, {1300, 400}, longName.substr(0, 20), nullptr, true},
        {"box 50 left of the view, locked", kTask, {-90, 400}, "Far", [](StateObj& node) { node.locked = 1; }, true},
        {"box 50 left of the view, marked", kTask, {-90, 400}, "Far", [](StateObj& node) { node.mapMark = 1; },
         true},
        {"box 50 left of the view, plain", kTask, {-90, 400}, "Far", nullptr, false},
        {"entry point dragged into the view", kTask, {5000, 5000}, "Far",
         [](StateObj& node) {
             PointRep* entry = node.addPoint(new PointRep(0, 0, kEntryPoint, &node));
             entry->x = 600;
             entry->y = 400;
         },
         true},
        {"entry point far away", kTask, {5000, 5000}, "Far",
         [](StateObj& node) { node.addPoint(new PointRep(5000, 5000, kEntryPoint, &node)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<StateObj> node;
        if (c.kind == kTask)
            node = std::make_unique<TaskRep>(c.centre.x, c.centre.y, c.text.c_str());
        else
            node = std::make_unique<ActnRep>(c.centre.x, c.centre.y, c.text.c_str());
        ASSERT_STREQ(node->name, c.text.c_str());
        if (c.dress)
            c.dress(*node);
        EXPECT_EQ(meetsView(node.get(), view), c.meets);
    }
}

// The view's letter is the pane font's widest or highest letter: a larger font reaches further.
TEST(ConnectorView, TheViewsLetterFollowsThePaneFont)
{
    setDiagOffset(0, 0);
    const int paneWidth = diagPaneWidth;
    const int paneHeight = diagPaneHeight;
    diagPaneWidth = 1200;
    diagPaneHeight = 800;
    CanvasRecorder plain;
    CanvasRecorder large;
    large.charWidth = 40;
    const DiagramView usual = paneView(&plain, 1.0f);
    const DiagramView wide = paneView(&large, 1.0f);
    EXPECT_EQ(usual.letter, std::max(plain.charWidth, plain.lineHeight));
    EXPECT_EQ(wide.letter, 40);
    EXPECT_EQ(wide.x1, 1200);
    TaskRep named(-700, 300, std::string(20, 'N').c_str());
    EXPECT_FALSE(meetsView(&named, usual));
    EXPECT_TRUE(meetsView(&named, wide));
    diagPaneWidth = paneWidth;
    diagPaneHeight = paneHeight;
}
