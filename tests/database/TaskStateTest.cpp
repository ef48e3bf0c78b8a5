#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/FormatVersion.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "DiagramKinds.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "TestSupport.h"
#include "tests/database/DataFolder.h"
#include "workspace/WorkspaceState.h"

namespace {

struct Box {
    int x, y, w, h;
    bool operator==(const Box&) const = default;
};

Box boxOf(const SimpleObj& node)
{
    return {node.x, node.y, node.width, node.height};
}

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

// The positions of the pictures drawn, with the file name they all share ("" for none).
std::vector<std::vector<int>> marksOf(const CanvasRecorder& canvas, std::string* file)
{
    std::vector<std::vector<int>> at;
    file->clear();
    for (const CanvasRecorder::Call& call : canvas.callsOf("drawBitmap")) {
        at.push_back(call.args);
        *file = std::filesystem::path(call.text).filename().string();
    }
    return at;
}

// Grabs the handle under the pointer, then drags it to (x, y).
template <class Node>
void dragHandle(Node& node, CanvasPoint from, CanvasPoint to)
{
    ASSERT_EQ(node.pointedBy(from.x, from.y, kAnyType), &node);
    node.moveTo(to);
}

}  // namespace

TEST(Task, ANewTaskAndItsDefaults)
{
    IdCounter ids;
    TaskRep task(100, 100, "Patrol");
    EXPECT_EQ(boxOf(task), (Box{60, 80, 80, 40}));
    EXPECT_EQ(task.colour, 0xD3D36Au);
    EXPECT_EQ(task.period, 2.0f);
    EXPECT_EQ(task.cycleAt, 1);
    EXPECT_EQ(task.restart, 1);
    ASSERT_NE(task.exitLink, nullptr);
    EXPECT_EQ(task.exitLink->getStart(), (CanvasPoint{100, 120}));
    EXPECT_EQ(task.exitLink->getEnd(), (CanvasPoint{100, 140}));
    EXPECT_EQ(task.exitLink->atEnd, ArrowRep::kDone);
    EXPECT_EQ(task.exitLink->exitAnchor, 6);
    EXPECT_EQ(task.exitLink->immediate, 0);
    EXPECT_EQ(task.hasExit(), 1);
    EXPECT_STREQ(task.defaultCondition(),
                 "// Put here the runtime code of the Task.\n// Use edata()/ename() for Event data/name\n"
                 "// chrono.time(\"activate\") is available \n\nreturn AGAIN;  // or DONE, ABORT or QUIT\n");
    EXPECT_STREQ(task.defaultLocalData(),
                 "// Declare here your task data\n\n// Data section:\npublic:\n\nprotected:\n\nprivate:\n\n");
}

TEST(Task, AMissingFrequencyIsAnErrorOnlyWhileCycled)
{
    IdCounter ids;
    LogkRep logic("Guard");
    auto* task = static_cast<TaskRep*>(logic.newItem(5, 100, 100, "Patrol"));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->checkErrors(), nullptr);
    task->period = kNoPeriod;
    EXPECT_STREQ(task->checkErrors(), "Guard::Patrol\nChoose a Frequency!");
    task->cycleAt = 0;
    EXPECT_EQ(task->checkErrors(), nullptr);
}

TEST(Task, ResizingKeepsAtLeastFiveByFive)
{
    IdCounter ids;
    NoSnap snap;
    struct Case {
        const char* what;
        CanvasPoint grab, to;
        Box box;
    } cases[] = {
        {"bottom-right left of and above the top-left", {140, 120}, {20, 30}, {60, 80, 5, 5}},
        {"bottom-right outward", {140, 120}, {160, 150}, {60, 80, 100, 70}},
        {"top-left inward", {60, 80}, {70, 90}, {70, 90, 70, 30}},
        {"top-right up", {140, 80}, {150, 70}, {60, 70, 90, 50}},
        {"bottom-left right of the right edge", {60, 120}, {200, 130}, {200, 80, 5, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskRep task(100, 100, "T");
        dragHandle(task, c.grab, c.to);
        EXPECT_EQ(boxOf(task), c.box);
    }
}

TEST(Task, ABodyDragMovesTheBoxItsPointsAndItsFreeExitLink)
{
    IdCounter ids;
    NoSnap snap;
    LogkRep logic("L");
    auto* task = static_cast<TaskRep*>(logic.newItem(5, 100, 100, "T"));
    task->addPoint(new PointRep(0, 0, kEntryPoint, task));
    const CanvasPoint entry{task->entry->x, task->entry->y};
    ASSERT_EQ(task->pointedBy(100, 100, kAnyType), task);
    task->moveTo({130, 110});
    EXPECT_EQ(boxOf(*task), (Box{90, 90, 80, 40}));
    EXPECT_EQ(task->dragDx, 30);
    EXPECT_EQ(task->dragDy, 10);
    EXPECT_EQ((CanvasPoint{task->entry->x, task->entry->y}), (CanvasPoint{entry.x + 30, entry.y + 10}));
    EXPECT_EQ(task->exitLink->getEnd(), (CanvasPoint{130, 150}));
}

TEST(Task, ABodyDragTakesTheLoopingAndTheFreeTransitionsAlong)
{
    IdCounter ids;
    NoSnap snap;
    LogkRep logic("L");
    auto* task = static_cast<TaskRep*>(logic.newItem(5, 100, 100, "T"));
    BaseObj* other = logic.newItem(70, 400, 100, "S");
    auto* loop = static_cast<LinkRep*>(logic.newLink(8, task, 3, task, 1, "Loop"));
    auto* free = static_cast<LinkRep*>(logic.newLink(8, task, 4, nullptr, -1, "Free"));
    auto* away = static_cast<LinkRep*>(logic.newLink(8, task, 4, other, 2, "Away"));
    ASSERT_TRUE(loop && free && away);
    const CanvasPoint loopLabel = loop->labelAnchor;
    const CanvasPoint awayLabel = away->labelAnchor;
    const CanvasPoint freeEnd = free->getEnd();
    const CanvasPoint awayEnd = away->getEnd();
    ASSERT_EQ(task->pointedBy(100, 100, kAnyType), task);
    task->moveTo({130, 110});
    EXPECT_EQ(loop->labelAnchor, (CanvasPoint{loopLabel.x + 30, loopLabel.y + 10}));
    EXPECT_EQ(away->labelAnchor, awayLabel);
    EXPECT_EQ(free->getEnd(), (CanvasPoint{freeEnd.x + 30, freeEnd.y + 10}));
    EXPECT_EQ(away->getEnd(), awayEnd);
}

TEST(Task, ALockedTaskOnlyRecordsTheDelta)
{
    IdCounter ids;
    NoSnap snap;
    TaskRep task(100, 100, "T");
    task.locked = 1;
    ASSERT_EQ(task.pointedBy(100, 100, kAnyType), &task);
    task.moveTo({130, 110});
    EXPECT_EQ(boxOf(task), (Box{60, 80, 80, 40}));
    EXPECT_EQ(task.dragDx, 30);
}

TEST(Task, MarksAndTheExitLinkInTheDrawing)
{
    IdCounter ids;
    DataFolder data({"handle.bmp"});
    std::filesystem::copy_file(data.resource("handle.bmp"), data.resource("hook.bmp"));
    // The box (60, 80, 80, 40): its anchors less (3, 3).
    const std::vector<std::vector<int>> nine = {{97, 97},  {57, 77},  {97, 77},  {137, 77}, {137, 97},
                                                {137, 117}, {97, 117}, {57, 117}, {57, 97}};
    const std::vector<std::vector<int>> corners = {{57, 77}, {137, 77}, {137, 117}, {57, 117}};
    struct Case {
        const char* what;
        int selected, mapMark;
        std::vector<std::vector<int>> at;
        std::string file;
        int brush;
    } cases[] = {
        {"plain", 0, 0, {}, "", 0},
        {"hooked", 0, 1112, nine, "hook.bmp", 0xFF00FF},
        {"selected", 1, 0, corners, "handle.bmp", 0x00FFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskRep task(100, 100, "T");
        task.selected = static_cast<int16_t>(c.selected);
        task.mapMark = c.mapMark;
        CanvasRecorder canvas;
        task.drawScaled(&canvas, 1.0f);
        std::string file;
        EXPECT_EQ(marksOf(canvas, &file), c.at);
        EXPECT_EQ(file, c.file);
        const auto boxes = canvas.callsOf("rectangle");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].args, (std::vector<int>{60, 80, 140, 120}));
        EXPECT_EQ(boxes[0].state.brushColor, 0xD3D36A);
        EXPECT_EQ(boxes[0].state.penColor, c.selected ? 0xFF0000 : 0);
        if (!c.at.empty()) {
            EXPECT_EQ(canvas.callsOf("drawBitmap")[0].state.brushColor, c.brush);
        }
    }
}

TEST(Task, AnExitLinkEndingInNothingIsNotDrawn)
{
    IdCounter ids;
    auto callsWith = [](int atEnd) {
        TaskRep task(100, 100, "T");
        task.exitLink->atEnd = atEnd;
        CanvasRecorder canvas;
        task.drawScaled(&canvas, 1.0f);
        return canvas.calls().size();
    };
    EXPECT_GT(callsWith(ArrowRep::kDone), callsWith(ArrowRep::kNothing));
}

TEST(Task, RunTimeHighlightColours)
{
    IdCounter ids;
    struct Case {
        int highlight, pen, width, after;
    } cases[] = {
        {0, 0, 1, 0}, {6, 0xFF00FF, 2, 6}, {5, 0x0080FF, 2, 4}, {3, 0x008000, 2, 2}, {1, 0x008000, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highlight);
        TaskRep task(100, 100, "T");
        task.highlight = static_cast<int16_t>(c.highlight);
        CanvasRecorder canvas;
        task.drawScaled(&canvas, 1.0f);
        const auto boxes = canvas.callsOf("rectangle");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].state.penColor, c.pen);
        EXPECT_EQ(boxes[0].state.penWidth, c.width);
        EXPECT_EQ(task.highlight, c.after);
    }
}

TEST(Task, RecordsAcrossTheRestartGate)
{
    IdCounter ids;
    TaskRep task(100, 100, "Patrol");
    task.restart = 0;
    const std::string bytes = written([&](FILE* file) { task.save(file); });
    TaskRep back;
    FileOf file(bytes);
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    EXPECT_EQ(back.restart, 0);
    EXPECT_EQ(boxOf(back), boxOf(task));
    EXPECT_EQ(written([&](FILE* out) { back.save(out); }), bytes);

    // A record of version 206: the old rate line, no exit link, the box without points, the
    // object record without colour and no restart flag.
    const std::string old = "1\t2.000000\nNULL\n60\t80\t80\t40\nNULL\nNULL\nNULL\nOld\n7\t5\n0\t0\n0\n-1\n0\n0\n0\n0\n0\n";
    for (int start : {0, 1}) {
        TaskRep older;
        older.restart = start;
        FileOf oldFile(old);
        ASSERT_EQ(older.load(oldFile, kVersionTaskRestart - 1), 1);
        EXPECT_EQ(older.restart, start) << "the constructor's value is kept";
        EXPECT_STREQ(older.name, "Old");
    }
    TaskRep cut;
    FileOf cutFile(bytes.substr(0, bytes.size() - 2));
    EXPECT_EQ(cut.load(cutFile, kFormatVersion), 0) << "a 490 record needs its restart flag";
}

TEST(State, ANewStateItsPointsAndItsDefaults)
{
    IdCounter ids;
    StateRep state(100, 100, "Wait");
    EXPECT_EQ(boxOf(state), (Box{100, 100, 80, 40}));
    auto* entry = new PointRep(0, 0, kEntryPoint, &state);
    entry->persistent = 1;
    ASSERT_EQ(state.addPoint(entry), entry);
    EXPECT_EQ(entry->persistent, 0);
    state.addPoint(new PointRep(0, 0, kExitPoint, &state));
    CanvasPoint stem;
    state.anchorPoint(state.entry->ownerAnchor, &stem);
    EXPECT_EQ(stem, (CanvasPoint{103, 103}));
    state.anchorPoint(state.exit->ownerAnchor, &stem);
    EXPECT_EQ(stem, (CanvasPoint{177, 137}));
    EXPECT_STREQ(state.defaultCondition(), "// Put here the State code.\n\n");
    EXPECT_STREQ(state.defaultCallback(), "// Put here the On Exit State code.\n\n");
}

TEST(State, HandlesAndResizing)
{
    IdCounter ids;
    NoSnap snap;
    struct Case {
        const char* what;
        CanvasPoint grab, to;
        Box box;
    } cases[] = {
        {"top, 5 above the edge", {140, 95}, {140, 80}, {100, 80, 80, 60}},
        {"right, left of the left edge", {180, 120}, {50, 120}, {100, 100, 5, 40}},
        {"left, inward", {100, 120}, {120, 120}, {120, 100, 60, 40}},
        {"bottom, above the top", {140, 140}, {140, 50}, {100, 100, 80, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StateRep state(100, 100, "S");
        dragHandle(state, c.grab, c.to);
        EXPECT_EQ(boxOf(state), c.box);
    }
    StateRep state(100, 100, "S");
    EXPECT_EQ(state.pointedBy(140, 95, kAnyType), &state);
    EXPECT_EQ(state.hitPart, 1);
    EXPECT_EQ(state.pointedBy(140, 120, kAnyType), &state);
    EXPECT_EQ(state.hitPart, 0);
    EXPECT_EQ(state.pointedBy(100, 100, kAnyType), nullptr) << "a corner is no handle";
}

TEST(State, AtZoomTwoTheHandlesAreMeasuredInDiagramUnits)
{
    IdCounter ids;
    StateRep state(100, 100, "S");
    state.scale = 2.0f;
    EXPECT_EQ(state.pointedBy(280, 190, kAnyType), &state);
    EXPECT_EQ(state.hitPart, 1);
}

TEST(State, TheCornerEllipseIsNotZoomed)
{
    IdCounter ids;
    for (float zoom : {1.0f, 2.0f}) {
        StateRep state(100, 100, "S");
        CanvasRecorder canvas;
        state.drawScaled(&canvas, zoom);
        const auto boxes = canvas.callsOf("roundRect");
        ASSERT_EQ(boxes.size(), 1u);
        const int z = static_cast<int>(zoom);
        EXPECT_EQ(boxes[0].args, (std::vector<int>{100 * z, 100 * z, 180 * z, 140 * z, 26, 13}));
        EXPECT_EQ(boxes[0].state.brushColor, 0xFBF3D0);
    }
}

TEST(State, HookedMarksAtTheEightAnchors)
{
    IdCounter ids;
    DataFolder data({"handle.bmp"});
    std::filesystem::copy_file(data.resource("handle.bmp"), data.resource("hook.bmp"));
    StateRep state(100, 100, "S");
    state.mapMark = 1112;
    CanvasRecorder canvas;
    state.drawScaled(&canvas, 1.0f);
    std::string file;
    EXPECT_EQ(marksOf(canvas, &file), (std::vector<std::vector<int>>{{137, 97}, {97, 117}, {177, 117}, {137, 137},
                                                                     {100, 100}, {100, 134}, {174, 100}, {174, 134}}));
    EXPECT_EQ(file, "hook.bmp");
}

TEST(State, ACopyHasItsOwnPointsAndNoId)
{
    IdCounter ids;
    StateRep state(100, 100, "S");
    state.newId();
    state.addPoint(new PointRep(0, 0, kEntryPoint, &state));
    StateRep copy(state);
    EXPECT_EQ(boxOf(copy), boxOf(state));
    EXPECT_EQ(copy.id, -1);
    ASSERT_NE(copy.entry, nullptr);
    EXPECT_NE(copy.entry, state.entry);
}
