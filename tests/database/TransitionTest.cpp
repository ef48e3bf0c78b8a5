/*
 * Checks LinkRep, the transition of a LogkRep diagram, from its saved record to drawing, hit
 * testing and dragging. The record tests save with written(), read back through FileOf and load,
 * and then tie the ends to nodes with setOwnerLogic followed by resetModified. The drawing tests
 * render into a CanvasRecorder and inspect the recorded calls; drawing also changes the link, as
 * it places the label anchor and counts the highlight down. The drag tests choose a part through
 * hitPart, call moveTo, and let refresh attach an open end to the node found at its point.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "DiagramKinds.h"
#include "database/TypeIds.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "RecordText.h"
#include "TestSupport.h"
#include "workspace/WorkspaceState.h"

namespace {

using Args = std::vector<int>;

// A connector record with both ends free at (10, 20) and (30, 40).
const std::string kLooseSpline =
    "NULL\nNULL\n-1\t-1\t10\t20\t30\t40\t0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n";

// A reaction record without reaction, of a version before the root record.
const std::string kNoReaction = "0\t0\n???\n0\t0\t0\t0\n0\n6\t0\n***\n0\n***\n";

// Loads records of versions 64, 70 and 71 and checks how they map to the present trigger fields.
// One kind word of the old layouts goes to one of three fields while the other two stay 0: 13 ends
// up in timeKind and 14 in reactionKind at version 70, and 15 in conditionKind at version 64.
TEST(TransitionRecord, OlderLayoutsSetTheTrigger)
{
    // One record and the fields that load must set from it. A null condition or section means that
    // no text may be set at all, since EXPECT_STREQ holds null equal to null only and not to an
    // empty string.
    struct Case {
        int version;
        std::string bytes;
        int timeKind, reactionKind, conditionKind;
        const char* time;
        const char* label;
        const char* condition;
        const char* section;
    };
    // A code block is written as its length and then that many characters: 7 covers "x = 1;" with
    // its newline, and 12 covers "return done;". When a text changes, its length must change too,
    // or the fields after it are read from the wrong place.
    const Case cases[] = {
        // Before the trigger code: the old kind word, the time and names tokens, an old code block.
        {70,
         "40\t50\t13\t1\n00:01:30\ngo\n7\nx = 1;\n" + kLooseSpline + objectRecordAt(70, "T1", 21, 8, "12\nreturn done;")
             + rateAt(70) + kNoReaction + "wait_x\n",
         13, 0, 0, "00:01:30", "wait_x", "return done;", "x = 1;\n"},
        // No time reads as the time 0, as in the trigger record.
        {70, "40\t50\t14\t0\n***\ngo,run\n0\n" + kLooseSpline + objectRecordAt(70, "T1", 21, 8) + rateAt(70)
                 + kNoReaction + "***\n",
         0, 14, 0, "00:00:00", "", nullptr, nullptr},
        // Before the condition label the old code block is dropped.
        {64, "40\t50\t15\t0\n***\n***\n8\nx = 1;\n\n" + kLooseSpline + objectRecordAt(64, "T1", 21, 8) + rateAt(64)
                 + "0\t0\n???\n0\t0\t0\t0\n0\n6\n***\n0\n***\n",
         0, 0, 15, "00:00:00", "", nullptr, nullptr},
        // The version of the trigger record: a fixed time with a = 0 is a random delay.
        {71,
         "40\t50\t13\t0\t9\n0\t0\t0\n00:00:01\n00:00:09\n***\n***\n***\n0\n0\n" + kLooseSpline
             + objectRecordAt(71, "T1", 21, 8) + rateAt(71) + kNoReaction,
         17, 0, 0, "00:00:00", "", nullptr, nullptr},
        {71,
         "40\t50\t13\t1\t9\n0\t0\t0\n00:00:01\n00:00:09\n00:00:05\n***\n***\n0\n0\n" + kLooseSpline
             + objectRecordAt(71, "T1", 21, 8) + rateAt(71) + kNoReaction,
         13, 0, 0, "00:00:05", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // The 99 after the record is a marker. The fscanf at the end of the loop must find it,
        // which shows that load consumed the whole record and nothing beyond it, even where old
        // fields are dropped.
        FileOf file(c.bytes + "99\n");
        LinkRep link(nullptr, 0, nullptr, 0, "");
        ASSERT_EQ(link.load(file, c.version), 1) << c.version << c.bytes;
        EXPECT_EQ(link.labelAnchor, (CanvasPoint{40, 50}));
        EXPECT_EQ(link.timeKind, c.timeKind) << c.version;
        EXPECT_EQ(link.reactionKind, c.reactionKind) << c.version;
        EXPECT_EQ(link.conditionKind, c.conditionKind) << c.version;
        EXPECT_STREQ(link.time, c.time) << c.version;
        EXPECT_STREQ(link.TriggerRep::label, c.label) << c.version;
        EXPECT_STREQ(link.condition.text, c.condition) << c.version;
        EXPECT_STREQ(link.code[BaseCode::kMethods].text, c.section) << c.version;
        // kLooseSpline names no nodes, so both ends must come from the points stored in it.
        EXPECT_EQ(link.getStart(), (CanvasPoint{10, 20}));
        EXPECT_EQ(link.getEnd(), (CanvasPoint{30, 40}));
        EXPECT_EQ(link.id, 21);
        int next = 0;
        ASSERT_EQ(std::fscanf(file, "%d", &next), 1) << c.version;
        EXPECT_EQ(next, 99) << c.version;
    }
}

// Saves a link with a trigger, a reaction, code and two nodes, loads it into a bare LinkRep and
// compares the bytes of a second save. The comparison is made twice, before and after the ends are
// tied to their nodes, because both states have to write the same record.
TEST(TransitionRecord, TheCurrentRecordRoundTripsByteForByte)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 100, 100, "Move");
    BaseObj* state = logic.newItem(70, 300, 100, "Hold");
    LinkRep* link = logic.links.newLink(&logic, task, 4, state, 8, "Go");
    link->timeKind = TriggerRep::kFixedTime;
    link->setTime("00:00:45");
    link->labelAnchor = {200, 80};
    link->reaction.type = ReactRep::kEventReaction;
    link->reaction.setName("alarm");
    link->setCode2("return ready;");
    link->cycleKind();

    const std::string bytes = written([&](FILE* f) { link->save(f); });
    FileOf file(bytes);
    // Starts without nodes and with an empty name, so the names and settings in its own save can
    // only come from load.
    LinkRep read(nullptr, 0, nullptr, 0, "");
    ASSERT_EQ(read.load(file, kFormatVersion), 1);
    // At this point the nodes are known by name and type only and source is still null. Equal
    // bytes show that a link can be saved again before it is tied without losing its ends.
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), bytes);
    EXPECT_STREQ(read.pendingSourceName, "Move");
    EXPECT_EQ(read.pendingTargetType, 70);
    EXPECT_EQ(read.source, nullptr);

    // Load alone cannot find the nodes, as it has no diagram to search. Once the owner is set and
    // resetModified has run, the pending names are replaced by pointers to Move and Hold, with the
    // anchor codes 4 and 8 kept.
    read.setOwnerLogic(&logic);
    read.resetModified();
    EXPECT_EQ(read.source, task);
    EXPECT_EQ(read.target, state);
    EXPECT_EQ(read.sourceAnchor, 4);
    EXPECT_EQ(read.targetAnchor, 8);
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), bytes);
    // The local link was given the diagram as its owner but was not created by its list, so it is
    // detached before both go out of scope.
    read.setOwnerLogic(nullptr);
}

// Two tasks share the name Move, one at the top level and one in G1, so a name alone does not
// settle which one a link means. The link's own folder decides: with "" the source is the outer
// task, with "G1" the inner one.
TEST(TransitionRecord, EndsRelinkByNameInTheirFolder)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* top = logic.newItem(5, 100, 100, "Move");
    // While G1 is open, new items get it as their folder, so this second Move may keep the name of
    // the first. groupUp returns to the top level afterwards.
    logic.openGroupByName("G1");
    BaseObj* inner = logic.newItem(5, 100, 100, "Move");
    logic.groupUp(kAnyType);
    ASSERT_STREQ(inner->folder, "G1");
    // The record is put together by hand so that its target can have type 77, while default
    // trigger and reaction records fill the parts that do not matter here.
    const std::string record = "0\t0\n" + written([](FILE* f) { TriggerRep().save(f); })
                               + "Move\n5\nMove\n77\n0\t0\t0\t0\t0\t0\t0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n"
                               + objectRecordAt(kFormatVersion, "T1", 5, 8) + rateAt(kFormatVersion)
                               + written([](FILE* f) { ReactRep().save(f); });
    for (const char* folder : {"", "G1"}) {
        FileOf file(record);
        LinkRep link(nullptr, 0, nullptr, 0, "");
        ASSERT_EQ(link.load(file, kFormatVersion), 1);
        // The folder has to be set before resetModified runs, because the search for the source
        // depends on it.
        link.setFolder(folder);
        link.setOwnerLogic(&logic);
        link.resetModified();
        EXPECT_EQ(link.source, *folder ? inner : top) << folder;
        EXPECT_EQ(link.target, nullptr);  // type 77 has no list
        // An end that cannot be resolved keeps its pending name.
        EXPECT_STREQ(link.pendingTargetName, "Move");
        link.setOwnerLogic(nullptr);
    }
}

// followNode shifts the label anchor by the node's drag step if the link loops on that node or
// leaves it with a free end. With the step (7, -3) the anchor (50, 60) becomes (57, 57). A link to
// a second node keeps its anchor.
TEST(TransitionList, TransitionsFollowTheNodeTheyLoopOnOrLeaveFree)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 100, 100, "Move");
    BaseObj* other = logic.newItem(5, 300, 100, "Other");
    BaseObj* choice = logic.newItem(9, 300, 300, "Ask");
    LinkRep* loop = logic.links.newLink(&logic, task, 4, task, 8, "Loop");
    LinkRep* loose = logic.links.newLink(&logic, task, 4, nullptr, -1, "Loose");
    LinkRep* across = logic.links.newLink(&logic, task, 4, other, 8, "Across");
    LinkRep* fromChoice = logic.links.newLink(&logic, choice, 4, nullptr, -1, "FromChoice");
    for (LinkRep* link : {loop, loose, across, fromChoice})
        link->labelAnchor = {50, 60};
    // followNode reads the step from the node, so dragDx and dragDy must be set before the calls.
    task->dragDx = 7;
    task->dragDy = -3;
    choice->dragDx = 7;
    choice->dragDy = -3;
    logic.links.followNode(task);
    logic.links.followNode(choice);
    EXPECT_EQ(loop->labelAnchor, (CanvasPoint{57, 57}));
    EXPECT_EQ(loose->labelAnchor, (CanvasPoint{57, 57}));
    EXPECT_EQ(across->labelAnchor, (CanvasPoint{50, 60}));
    EXPECT_EQ(fromChoice->labelAnchor, (CanvasPoint{50, 60}));  // choices are not followed
}

// Follows one transition from creation to a valid state, removing one fault after another. The
// order matters, since checkErrors returns a single message: open ends first, then a reentrant
// group at one end, then the frequency.
TEST(TransitionChecks, ANewTransitionIsOpenRedAndLabelledAtItsMiddle)
{
    IdCounter ids;
    LogkRep logic("L1");
    auto* link = static_cast<LinkRep*>(logic.newItem(8, 0, 0, "T1"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->source, nullptr);
    EXPECT_EQ(link->target, nullptr);
    EXPECT_EQ(link->kind, Spline::kStraight);
    EXPECT_EQ(link->period, 6.0f);
    EXPECT_EQ(link->conditionKind, TriggerRep::kOnCondition);
    // A new transition is already held by its end handle. Tests that want one at rest therefore
    // set hitPart to kNoHandle.
    EXPECT_EQ(link->hitPart, Spline::kEndHandle);
    EXPECT_STREQ(link->checkErrors(), "T1: Close all Transitions!");
    // checkSelected looks at selected items only: the open link does not count until it is
    // selected, and then the result drops from 1 to 0.
    EXPECT_EQ(logic.checkSelected(), 1);
    link->select(1);
    EXPECT_EQ(logic.checkSelected(), 0);
    link->select(0);

    link->start = {10, 20};
    link->end = {50, 80};
    CanvasRecorder canvas;
    link->drawScaled(&canvas, 1.0f);
    // The link had no label position yet, so drawing puts it halfway between the ends: ((10 + 50)
    // / 2, (20 + 80) / 2) = (30, 50).
    EXPECT_EQ(link->labelAnchor, (CanvasPoint{30, 50}));
    // Colours hold red in the low byte, so 0x0000FF is the red of a link that is still open.
    EXPECT_EQ(canvas.callsOf("lineTo")[0].state.penColor, 0x0000FF);

    BaseObj* group = logic.newItem(7, 100, 100, "G1");
    BaseObj* task = logic.newItem(5, 300, 100, "Move");
    link->setSource(group, 0);
    link->setTarget(task, 0);
    // With both ends tied the first message is gone, and the group's flag is now what gets
    // reported. The message starts with the group's name, not the link's.
    static_cast<GroupRep*>(group)->reentrant = 1;
    EXPECT_STREQ(link->checkErrors(), "G1: Reentrant Groups cannot have Links!");
    static_cast<GroupRep*>(group)->reentrant = 0;
    EXPECT_EQ(link->checkErrors(), nullptr);
    // A negative period is refused once cycleAt is set, and this message names both the diagram
    // and the link.
    link->cycleAt = 1;
    link->period = -1;
    EXPECT_STREQ(link->checkErrors(), "L1::T1\nChoose a Frequency!");
}

// Checks the short text that triggerLabel builds for each sort of trigger. A time kind gives a
// time, a range or "Start", a reaction kind gives its names after "e: " or "f: ", and a label
// without either gives "c: ". With nothing set the text is empty.
TEST(TransitionDraw, TriggerLabels)
{
    struct Case {
        int timeKind;
        const char* time;
        const char* randomMax;
        int absolute;
        int reactionKind;
        const char* names;
        const char* label;
        const char* text;
    };
    // A relative time drops its zero parts, so 00:01:30 reads 1m30s, while an absolute one is
    // shown in full after "at: ". A time without colons gets a c. Names are cut to 17 characters
    // plus three dots: the 21 characters of engine_overheat_alarm become engine_overheat_a... with
    // 20.
    const Case cases[] = {
        {13, "00:01:30", "", 0, 0, "", "", "1m30s"},
        {13, "00:01:30", "", 1, 0, "", "", "at: 00:01:30"},
        {13, "45", "", 0, 0, "", "", "45c"},
        {17, "10", "20", 0, 0, "", "", "10c..20c"},
        {17, "00:01:00", "00:01:30", 0, 0, "", "", "1m..1m30s"},
        {17, "00:01:00", "00:01:30", 1, 0, "", "", "at: 00:01:00..00:01:30"},
        {12, "", "", 0, 0, "", "", "Start"},
        {0, "", "", 0, 14, "engine_overheat_alarm", "", "e: engine_overheat_a..."},
        {0, "", "", 0, 16, "low_fuel", "", "f: low_fuel"},
        {0, "", "", 0, 0, "", "ready", "c: ready"},
        {0, "", "", 0, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        LinkRep link(nullptr, 0, nullptr, 0, "T1");
        link.timeKind = c.timeKind;
        // A random delay has two limits and takes them through its own setters; other kinds use
        // the single time, which may be empty.
        if (c.timeKind == TriggerRep::kRandomDelay) {
            link.setRandomMin(c.time);
            link.setRandomMax(c.randomMax);
        } else {
            link.setTime(c.time);
        }
        link.absoluteTime = c.absolute;
        link.reactionKind = c.reactionKind;
        link.setReactNames(c.names);
        // The label is a fixed character array, so the copy is bounded by its size and ends in a
        // zero.
        std::snprintf(link.TriggerRep::label, sizeof link.TriggerRep::label, "%s", c.label);
        EXPECT_STREQ(link.triggerLabel(), c.text) << c.text;
    }
}

// Checks where the name, the trigger text and the marker are drawn around the label anchor, and
// how the highlight changes with each drawing.
TEST(TransitionDraw, NameLabelMarkerAndFade)
{
    TestState from(100, 100, "Move");
    TestState to(300, 100, "Hold");
    struct Case {
        int timeKind;
        float zoom;
        std::vector<std::string> texts;
        Args name;
    };
    // With a trigger text, the name sits 10 above the anchor and the text 5 below it, which gives
    // y = 90 and 105 for an anchor at 100. A name alone is drawn 5 above, at 95. At zoom 0.5 both
    // texts are left out, but the marker is still drawn.
    const Case cases[] = {
        {12, 1.0f, {"Go", "Start"}, {205, 90}},
        {0, 1.0f, {"Go"}, {205, 95}},
        {12, 0.5f, {}, {}},
    };
    for (const Case& c : cases) {
        LinkRep link(&from, 4, &to, 8, "Go");
        link.timeKind = c.timeKind;
        link.labelAnchor = {200, 100};
        CanvasRecorder canvas;
        link.drawScaled(&canvas, c.zoom);
        EXPECT_EQ(canvas.texts(), c.texts);
        if (!c.name.empty()) {
            EXPECT_EQ(canvas.callsOf("textOut")[0].args, c.name);
            if (c.texts.size() > 1) {
                EXPECT_EQ(canvas.callsOf("textOut")[1].args, (Args{205, 105}));
            }
        }
        ASSERT_EQ(canvas.callsOf("polygon").size(), 2u);  // the arrow head, then the marker
        const CanvasRecorder::Call marker = canvas.callsOf("polygon")[1];
        // The marker's corners are given in diagram units and scaled here: at zoom 0.5 the first
        // corner (188, 110) is expected at (94, 55).
        const auto at = [&](int v) { return static_cast<int>(v * c.zoom); };
        EXPECT_EQ(marker.args, (Args{at(188), at(110), at(194), at(98), at(200), at(110)}));
        EXPECT_EQ(marker.state.brushColor, 0x9A6A05);
    }

    LinkRep link(&from, 4, &to, 8, "Go");
    link.labelAnchor = {200, 100};
    link.highlight = 5;
    CanvasRecorder canvas;
    link.drawScaled(&canvas, 1.0f);
    EXPECT_EQ(link.highlight, 3);  // the connector's step and the texts' step
    EXPECT_EQ(canvas.callsOf("textOut")[0].state.fontColor, 0x0080FF);
    // A highlight of 6 is not counted down, unlike the 5 above, so it survives any number of
    // drawings until it is changed.
    link.highlight = 6;
    link.drawScaled(&canvas, 1.0f);
    EXPECT_EQ(link.highlight, 6);
}

// Go joins the centres of Move (100, 100) and Hold (300, 100), its label anchor beside their
// middle at (200, 80). The anchor keeps its place beside the middle of the ends: it follows a
// node that moves, stays where the marker or the name is dropped, and moves once when the
// transition moves with its nodes.
TEST(TransitionDraw, TheLabelFollowsTheMiddleOfTheEnds)
{
    // A step to apply between two drawings, and the label anchor expected after it.
    struct Case {
        const char* what;
        std::function<void(LinkRep&, TestState&, TestState&)> change;
        CanvasPoint label;
    };
    // Moving one end by some amount moves the middle by half of it: the target's (40, 60) shifts
    // the label by (20, 30) to (220, 110). If both ends move by (0, -20), so does the label. A
    // dropped marker puts the anchor at the drop point plus (10, -7).
    const Case cases[] = {
        {"nothing moves", [](LinkRep&, TestState&, TestState&) {}, {200, 80}},
        {"the target moves", [](LinkRep&, TestState&, TestState& to) { to.translate(40, 60); }, {220, 110}},
        {"both nodes move", [](LinkRep&, TestState& from, TestState& to) {
             from.translate(0, -20);
             to.translate(0, -20);
         }, {200, 60}},
        {"the nodes and the transition move", [](LinkRep& link, TestState& from, TestState& to) {
             link.translate(10, 20);
             from.translate(10, 20);
             to.translate(10, 20);
         }, {210, 100}},
        {"the marker is dropped", [](LinkRep& link, TestState&, TestState&) {
             link.hitPart = LinkRep::kMarkerPart;
             link.moveTo({150, 50});
         }, {160, 43}},
        {"the name is dragged", [](LinkRep& link, TestState&, TestState&) {
             link.hitPart = LinkRep::kNamePart;
             link.moveTo({300, 50});  // by (300 - (8 + 200), 50 - (80 + 12))
         }, {292, 38}},
    };
    for (const Case& c : cases) {
        TestState from(100, 100, "Move");
        TestState to(300, 100, "Hold");
        LinkRep link(&from, 0, &to, 0, "Go");
        link.hitPart = Spline::kNoHandle;  // released
        link.labelAnchor = {200, 80};
        CanvasRecorder canvas;
        // The first drawing must leave the given anchor alone, so that the final position is the
        // result of the change only.
        link.drawScaled(&canvas, 1.0f);
        ASSERT_EQ(link.labelAnchor, (CanvasPoint{200, 80})) << c.what;
        c.change(link, from, to);
        // Drawing twice shows that a shift is applied once: if the second drawing added it again,
        // the label would drift with every repaint.
        link.drawScaled(&canvas, 1.0f);
        link.drawScaled(&canvas, 1.0f);
        EXPECT_EQ(link.labelAnchor, c.label) << c.what;
    }
}

// A transition between nodes as far out as a diagram's values may put them starts, ends and is
// labelled past those values: the record it saves reads back.
TEST(TransitionRecord, ATransitionBetweenNodesAsFarAsMayBeReadsBack)
{
    TestState from(kMaxDiagramValue - 1, 100, "Move");
    TestState to(kMaxDiagramValue - 1, 300, "Hold");
    // Anchor 4 is the right middle of a node, so half of this width is added to an x that is
    // already one below the limit.
    from.width = to.width = kMaxDiagramValue - 1;
    LinkRep link(&from, 4, &to, 4, "Go");
    link.hitPart = Spline::kNoHandle;
    // Drawing replaces a label anchor of (0, 0) with the middle of the ends, which here lies past
    // the limit as well.
    link.labelAnchor = {0, 0};
    CanvasRecorder canvas;
    link.drawScaled(&canvas, 1.0f);
    // These two checks make sure that the points really exceed the limit; without them the round
    // trip below could pass without testing anything.
    ASSERT_GT(link.getStart().x, kMaxDiagramValue);
    ASSERT_GT(link.labelAnchor.x, kMaxDiagramValue);
    const std::string bytes = written([&](FILE* f) { link.save(f); });
    FileOf file(bytes);
    LinkRep read(nullptr, 0, nullptr, 0, "");
    ASSERT_EQ(read.load(file, kFormatVersion), 1);
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), bytes);
}

// A transition written without its geometry (every point 0 0), from the right middle of Move to
// a code its choice lacks, is read and drawn from its nodes, its label at the middle of its
// anchors.
TEST(TransitionDraw, ATransitionReadWithoutPointsIsRoutedFromItsNodes)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 100, 100, "Move");
    BaseObj* choice = logic.newItem(9, 300, 150, "Ask");
    LinkRep* original = logic.links.newLink(&logic, task, 4, choice, 8, "Back");
    // The original is saved before it has been drawn, so its record carries no route.
    FileOf file(written([&](FILE* f) { original->save(f); }));
    LinkRep read(nullptr, 0, nullptr, 0, "");
    ASSERT_EQ(read.load(file, kFormatVersion), 1);
    read.setOwnerLogic(&logic);
    read.resetModified();
    ASSERT_EQ(read.target, choice);

    CanvasRecorder canvas;
    read.drawScaled(&canvas, 1.0f);
    CanvasPoint right;
    // The expected start is asked from the node itself, so the test does not depend on the size of
    // a task.
    task->anchorPoint(4, &right);
    CanvasPoint centre;
    // Code 8 does not exist on the choice, so the expected end anchor is that of code 0, its
    // centre.
    choice->anchorPoint(0, &centre);
    EXPECT_EQ(canvas.callsOf("moveTo")[0].args, (Args{right.x, right.y}));
    // Drawn to the choice's outline, toward Move.
    EXPECT_EQ(canvas.callsOf("lineTo")[0].args, (Args{296, 149}));
    // The label uses the centre of the choice and not the outline point (296, 149) where the line
    // stops.
    EXPECT_EQ(read.labelAnchor, (CanvasPoint{(right.x + centre.x) / 2, (right.y + centre.y) / 2}));
    read.setOwnerLogic(nullptr);
}

// pointedBy and selectInRect take positions in screen units and the link divides them by its
// scale. With scale 2, the point (380, 400) is tested as (190, 200).
TEST(TransitionHits, HandlesMarkerNameAndRectangle)
{
    TestState from(100, 100, "Move");
    TestState to(300, 100, "Hold");
    LinkRep link(&from, 4, &to, 8, "Go");
    link.labelAnchor = {200, 200};
    link.scale = 2.0f;
    struct Case {
        int x, y;
        int part;
    };
    const Case cases[] = {
        {280, 200, Spline::kStartHandle},  // (140, 100) the source's right middle
        {380, 400, LinkRep::kMarkerPart},   // (190, 200)
        {420, 400, LinkRep::kNamePart},     // (210, 200)
        {433, 400, -1},                     // past the two letters of the name
        {380, 430, -1},                     // below the marker
    };
    // The cases share one link. The misses follow hits, so they also show that a miss resets
    // hitPart to -1 instead of keeping the last part.
    for (const Case& c : cases) {
        Base* hit = link.pointedBy(c.x, c.y, kAnyType);
        EXPECT_EQ(hit, c.part == -1 ? nullptr : &link) << c.x << "," << c.y;
        EXPECT_EQ(link.hitPart, c.part) << c.x << "," << c.y;
    }
    // At scale 2 this rectangle covers 195 to 205 in both directions, around the anchor (200,
    // 200).
    EXPECT_EQ(link.selectInRect(390, 390, 410, 410), 1);  // the label anchor only
    EXPECT_EQ(link.selected, 1);
    link.select(0);
    EXPECT_EQ(link.selectInRect(0, 0, 100, 100), 0);
}

// Drags the marker, the name and the start of a link in turn. Each step starts from the state the
// one before left behind, so the order of the steps matters for the expected numbers.
TEST(TransitionDrag, TheMarkerTheNameAndAFreeStart)
{
    IdCounter ids;
    LogkRep logic("L1");
    LinkRep* link = logic.links.newLink(&logic, nullptr, 0, nullptr, 0, "Go");
    link->labelAnchor = {200, 100};
    link->hitPart = LinkRep::kMarkerPart;
    link->moveTo({150, 90});
    // The marker's drop point is not the anchor itself: (150, 90) plus (10, -7) gives (160, 83).
    EXPECT_EQ(link->labelAnchor, (CanvasPoint{160, 83}));

    link->start = {0, 0};
    link->end = {40, 40};
    link->hitPart = LinkRep::kNamePart;
    link->moveTo({300, 300});  // by (300 - (8 + 160), 300 - (83 + 12))
    EXPECT_EQ(link->labelAnchor, (CanvasPoint{292, 288}));
    // Dragging the name takes a free end along. The step is (132, 205), so the end goes from (40,
    // 40) to (172, 245).
    EXPECT_EQ(link->end, (CanvasPoint{172, 245}));

    BaseObj* task = logic.newItem(5, 500, 500, "Move");
    link->setSource(task, 6);
    link->hitPart = Spline::kStartHandle;
    // Pulling the start handle away unties the source at once, before any refresh.
    link->moveTo({900, 900});
    EXPECT_EQ(link->source, nullptr);
    EXPECT_EQ(link->sourceAnchor, -1);
    // An anchor of -1 marks an end that refresh may attach. The target gets 0 so that only the
    // start is open.
    link->targetAnchor = 0;
    link->refresh();
    EXPECT_EQ(link->source, nullptr);
    EXPECT_EQ(link->sourceAnchor, -1);
    EXPECT_EQ(link->hitPart, -1);

    // The point is (20, 10) off the task's centre, yet refresh takes the task as source with
    // anchor 0.
    link->start = {520, 510};
    link->sourceAnchor = -1;
    link->refresh();
    EXPECT_EQ(link->source, task);
    EXPECT_EQ(link->sourceAnchor, 0);
}

// Drops the end of a link first on an entry point and then on a synchro. A synchro also lists the
// links that end on it, so both sides have to be kept in step when the link is attached, pulled
// away or deleted.
TEST(TransitionDrag, AnEndOnAnEntryPointOrASynchro)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 100, 100, "Move");
    PointRep* entry = task->addPoint(new PointRep(95, 60, kEntryPoint, task));
    auto* synchro = static_cast<SyncRep*>(logic.newItem(10, 400, 400, "Join"));
    LinkRep* link = logic.links.newLink(&logic, nullptr, 0, nullptr, 0, "Go");
    link->end = {95, 60};
    link->targetAnchor = -1;
    link->sourceAnchor = 0;
    link->refresh();
    EXPECT_EQ(link->target, entry);
    EXPECT_EQ(link->targetAnchor, 1);

    link->end = {410, 405};
    link->targetAnchor = -1;
    link->refresh();
    EXPECT_EQ(link->target, synchro);
    ASSERT_EQ(synchro->inputs.nbElem(), 1);
    EXPECT_EQ(synchro->inputs[0], link);
    EXPECT_EQ(synchro->width, 30);
    // Pulling the end away must also take the link off the synchro's inputs, or the synchro would
    // go on counting a link that no longer ends there.
    link->hitPart = Spline::kEndHandle;
    link->moveTo({700, 700});
    EXPECT_EQ(synchro->inputs.nbElem(), 0);
    link->end = {410, 405};
    link->targetAnchor = -1;
    link->refresh();
    EXPECT_EQ(synchro->inputs.nbElem(), 1);
    EXPECT_EQ(link->targetAnchor, 1);  // renumbered as the first input

    // The synchro holds a plain pointer to the link, so deleting the link has to remove it from
    // the inputs first.
    logic.delItem(link);
    EXPECT_EQ(synchro->inputs.nbElem(), 0);
}

// A second link with a name already used in the same group gets another name, while the first
// keeps its own. The second half checks which parts of a link a clone takes over.
TEST(TransitionList, NamesInAGroupAndCopies)
{
    IdCounter ids;
    LogkRep logic("L1");
    logic.openGroupByName("G1");
    LinkRep* first = logic.links.newLink(&logic, nullptr, 0, nullptr, 0, "T1");
    LinkRep* second = logic.links.newLink(&logic, nullptr, 0, nullptr, 0, "T1");
    EXPECT_STREQ(first->name, "T1");
    EXPECT_STRNE(second->name, "T1");
    EXPECT_STREQ(second->folder, "G1");
    EXPECT_EQ(logic.links.items[0], first);
    logic.groupUp(kAnyType);

    BaseObj* task = logic.newItem(5, 100, 100, "Move");
    first->setSource(task, 2);
    first->setTarget(task, 4);
    first->timeKind = TriggerRep::kFixedTime;
    first->setTime("00:00:05");
    first->CycleRate::set(12);
    first->reaction.type = ReactRep::kEventReaction;
    first->reaction.setName("done");
    first->setCode2("return ok;");
    first->labelAnchor = {40, 50};
    std::unique_ptr<LinkRep> copy(first->clone());
    // The source link has both ends tied to Move, but the copy starts with free ends and without
    // an id, so it cannot be mistaken for the original.
    EXPECT_EQ(copy->source, nullptr);
    EXPECT_EQ(copy->target, nullptr);
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->timeKind, TriggerRep::kFixedTime);
    EXPECT_STREQ(copy->time, "00:00:05");
    EXPECT_EQ(copy->period, 12.0f);
    EXPECT_STREQ(copy->reaction.eventName, "done");
    // The back pointers must lead to the copy. If they still led to the original, they would
    // dangle once it was deleted.
    EXPECT_EQ(copy->reaction.owner, copy.get());
    EXPECT_STREQ(copy->code[BaseCode::kMethods].text, "return ok;");
    EXPECT_EQ(copy->labelAnchor, (CanvasPoint{40, 50}));
    EXPECT_EQ(copy->identityOwner, copy.get());
    copy->setOwnerLogic(nullptr);
}

}  // namespace
