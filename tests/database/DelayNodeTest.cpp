#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CanvasCalls.h"
#include "core/CanvasRecorder.h"
#include "DiagramKinds.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LogkRep.h"
#include "TestSupport.h"

namespace {

DelayRep* newDelay(LogkRep& logic, int x, int y, const char* name)
{
    return static_cast<DelayRep*>(logic.newItem(DelayRep::kType, x, y, name));
}

// The object record of a version before the root record line (138); lastBlock is the
// condition section.
std::string objectRecordAt(int version, const char* name, int id, int type, const std::string& lastBlock = "0\n")
{
    std::string text = std::string("NULL\n") + name + "\n" + std::to_string(id) + "\t" + std::to_string(type)
                       + "\t0\t0\n0\n-1\n0\n0\n";
    if (version >= 20)
        text += "0\n";
    return text + "0\n" + lastBlock;
}

// The free exit arrow of D1 in the layout of a version.
std::string exitArrowAt(int version)
{
    const std::string reaction = version >= 26 ? "0\t0\n???\n12\t35\t0\t0\n0\n" : "0\n";
    const std::string scope = version >= 68 ? "7\t0\n" : "7\n";
    return "1\t0\t2\n" + reaction + scope + "fire\n5\nfire\n"
           + "D1\n13\nNULL\n2\t-1\t100\t57\t100\t80\t0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n"
           + objectRecordAt(version, "Arrow", 21, 4);
}

// The operator part of D1 at (100, 50) and its rate.
std::string operatorAt(int version, const std::string& condition = "0\n")
{
    std::string text = version < 64 ? "NULL\n" : "";
    text += "109\t34\n";
    if (version >= 26)
        text += std::string("100\t50\t0\t0\n") + (version >= 64 ? "NULL\nNULL\n" : "");
    return text + objectRecordAt(version, "D1", 31, 13, condition) + "0\t6.000000\n";
}

TEST(Delay, ANewDelayHasItsCircleArrowAndRate)
{
    IdCounter ids;
    LogkRep logic("L1");
    DelayRep* delay = newDelay(logic, 100, 50, "D1");
    EXPECT_EQ(delay->radius, 7);
    EXPECT_EQ(delay->exitLink->getEnd(), (CanvasPoint{100, 80}));
    EXPECT_EQ(delay->exitLink->exitAnchor, 2);
    EXPECT_EQ(delay->exitLink->atEnd, ArrowRep::kDone);
    EXPECT_EQ(delay->anchorX, 109);
    EXPECT_EQ(delay->anchorY, 34);
    EXPECT_EQ(delay->width, 0);
    EXPECT_EQ(delay->height, 0);
    EXPECT_EQ(delay->period, 6.0f);
    EXPECT_EQ(delay->cycleAt, 0);
    EXPECT_EQ(delay->ownedByAction, 0);
    EXPECT_EQ(delay->identityOwner, delay);
    EXPECT_EQ(delay->isEmpty(), 1);

    const CanvasPoint anchors[] = {{100, 43}, {100, 43}, {100, 57}, {93, 50}, {107, 50}};
    for (int code = 0; code < 5; ++code) {
        CanvasPoint at;
        delay->anchorPoint(code, &at);
        EXPECT_EQ(at, anchors[code]) << code;
    }
    struct Probe {
        int x, y, code;
    };
    const Probe probes[] = {{100, 38, 1}, {105, 62, 2}, {88, 50, 3}, {112, 45, 4}, {100, 50, -1}, {100, 37, -1}};
    for (const Probe& p : probes)
        EXPECT_EQ(delay->handleAt(p.x, p.y), p.code) << p.x << "," << p.y;
}

TEST(Delay, TheNameAndTheWidenedCircleAreHit)
{
    IdCounter ids;
    LogkRep logic("L1");
    DelayRep* delay = newDelay(logic, 100, 50, "D1");
    struct Probe {
        int x, y;
        bool hit;
    };
    const Probe probes[] = {{100, 50, true}, {91, 41, true}, {90, 50, false}, {112, 40, true}, {123, 40, false},
                            {112, 49, false}};
    for (const Probe& p : probes) {
        Base* hit = delay->pointedBy(p.x, p.y, 0);
        EXPECT_EQ(hit == delay, p.hit) << p.x << "," << p.y;
        if (p.hit) {
            EXPECT_EQ(delay->hitPart, 5) << p.x << "," << p.y;
        }
    }
}

TEST(Delay, BodyTextsRunDownFifteenPixelsAtAnyZoom)
{
    IdCounter ids;
    LogkRep logic("L1");
    DelayRep* delay = newDelay(logic, 100, 50, "D1");
    delay->timeKind = TriggerRep::kFixedTime;
    delay->setTime("45");
    delay->reactionKind = TriggerRep::kOnEvent;
    delay->setReactNames("abcdefghijklmnopqrstu");
    delay->conditionKind = TriggerRep::kOnCondition;
    std::snprintf(delay->TriggerRep::label, TriggerRep::kLabelSize, "%s", "ready");
    for (float zoom : {1.0f, 2.0f}) {
        CanvasRecorder canvas;
        delay->drawScaled(&canvas, zoom);
        const char* lines[] = {"D1", "45c", "e: abcdefghijklmnopq...", "c: ready"};
        for (int i = 0; i < 4; ++i) {
            const CanvasRecorder::Call* call = textCall(canvas, lines[i]);
            ASSERT_NE(call, nullptr) << lines[i];
            EXPECT_EQ(call->args, (std::vector<int>{static_cast<int>(114 * zoom), static_cast<int>(34 * zoom) + 15 * i}))
                << lines[i] << " " << zoom;
        }
        const CanvasRecorder::Call circle = canvas.callsOf("ellipse").front();
        EXPECT_EQ(circle.args, (std::vector<int>{static_cast<int>(93 * zoom), static_cast<int>(43 * zoom),
                                                 static_cast<int>(107 * zoom), static_cast<int>(57 * zoom)}));
        EXPECT_EQ(circle.state.brushColor, 0xC08000);
    }
    delay->reactionKind = TriggerRep::kOnFact;
    CanvasRecorder canvas;
    delay->drawScaled(&canvas, 1.0f);
    EXPECT_NE(textCall(canvas, "f: abcdefghijklmnopq..."), nullptr);
    canvas.clear();
    delay->drawScaled(&canvas, 0.5f);
    EXPECT_TRUE(canvas.callsOf("textOut").empty());
}

TEST(Delay, TimeTexts)
{
    struct Case {
        int kind;
        const char* min;
        const char* max;
        const char* fixed;
        int absolute;
        const char* text;
    };
    const Case cases[] = {
        {TriggerRep::kRandomDelay, "00:01:00", "00:01:30", "", 0, "1m..1m30s"},
        {TriggerRep::kRandomDelay, "3", "9", "", 0, "3c..9c"},
        {TriggerRep::kRandomDelay, "00:01:00", "00:01:30", "", 1, "at: 00:01:00..00:01:30"},
        {TriggerRep::kFixedTime, "", "", "45", 0, "45c"},
        {TriggerRep::kFixedTime, "", "", "00:01:30", 0, "1m30s"},
        {TriggerRep::kFixedTime, "", "", "00:01:30", 1, "at: 00:01:30"},
    };
    for (const Case& c : cases) {
        DelayRep delay(0, 0, "D1");
        delay.timeKind = c.kind;
        delay.setRandomMin(c.min);
        delay.setRandomMax(c.max);
        delay.setTime(c.fixed);
        delay.absoluteTime = c.absolute;
        EXPECT_STREQ(delay.timeLabel(), c.text) << c.text;
    }
}

TEST(Delay, CycleAtWithoutFrequencyIsAnError)
{
    IdCounter ids;
    LogkRep logic("L1");
    DelayRep* delay = newDelay(logic, 100, 50, "D1");
    EXPECT_EQ(delay->checkErrors(), nullptr);
    delay->cycleAt = 1;
    EXPECT_EQ(delay->checkErrors(), nullptr);
    delay->period = kNoPeriod;
    EXPECT_STREQ(delay->checkErrors(), "L1::D1\nChoose a Frequency!");
}

TEST(DelayRecord, OldLayoutsReadIntoTheTrigger)
{
    struct Case {
        int version;
        std::string delayPart;
        std::string condition;
        int timeKind, reactionKind, conditionKind, absolute;
        const char* label;
        const char* triggerCode;
        const char* time;
    };
    const std::string tokens = "00:00:01\n00:00:09\n00:00:05\ngo\n";
    const std::string blocks = "0\n0\n";
    const Case cases[] = {
        {25, "100\t50\t7\t0\t3\t1\t0\t0\t0\t0\n", "0\n", 17, 0, 0, 3, "", nullptr, "00:00:00"},
        {64, "7\t2\t0\t0\t1\t0\t0\t0\n" + tokens, "0\n", 13, 0, 0, 2, "", nullptr, "00:00:05"},
        {68, "7\t2\t4\t0\t1\t0\t0\t0\n" + tokens + "lbl\n", "0\n", 13, 0, 0, 4, "lbl", nullptr, "00:00:05"},
        {68, "7\t0\t0\t1\t0\t0\t0\t0\n" + tokens + "lbl\n", "0\n", 17, 0, 0, 0, "lbl", nullptr, "00:00:05"},
        {68, "7\t0\t0\t0\t0\t1\t0\t0\n" + tokens + "lbl\n", "0\n", 0, 14, 0, 0, "lbl", nullptr, "00:00:05"},
        {68, "7\t0\t0\t0\t0\t0\t1\t0\n" + tokens + "lbl\n", "0\n", 0, 0, 15, 0, "lbl", nullptr, "00:00:05"},
        {70, "7\t0\t0\t0\t1\n0\t0\t0\n" + tokens + "lbl\n", "12\nreturn done;", 0, 0, 15, 0, "lbl", "return done;",
         "00:00:05"},
        {71, "7\t0\t1\t0\t0\n0\t0\t0\n" + tokens + "lbl\n" + blocks, "0\n", 13, 0, 0, 0, "lbl", nullptr, "00:00:05"},
        {72, "7\n17\t0\t0\t0\n" + tokens + "lbl\n" + blocks, "0\n", 17, 0, 0, 0, "lbl", nullptr, "00:00:05"},
    };
    for (const Case& c : cases) {
        IdCounter ids;
        FileOf file(exitArrowAt(c.version) + c.delayPart + operatorAt(c.version, c.condition) + "99\n");
        DelayRep delay(0, 0, "");
        ASSERT_EQ(delay.load(file, c.version), 1) << c.version;
        EXPECT_EQ(delay.x, 100) << c.version;
        EXPECT_EQ(delay.y, 50) << c.version;
        EXPECT_EQ(delay.radius, 7) << c.version;
        EXPECT_STREQ(delay.name, "D1") << c.version;
        EXPECT_EQ(delay.timeKind, c.timeKind) << c.version;
        EXPECT_EQ(delay.reactionKind, c.reactionKind) << c.version;
        EXPECT_EQ(delay.conditionKind, c.conditionKind) << c.version;
        EXPECT_EQ(delay.absoluteTime, c.absolute) << c.version;
        EXPECT_STREQ(delay.TriggerRep::label, c.label) << c.version;
        EXPECT_STREQ(delay.condition.text, c.triggerCode) << c.version;
        EXPECT_EQ(delay.code[BaseCode::kMethods].text, nullptr) << c.version;
        EXPECT_STREQ(delay.time, c.time) << c.version;
        int next = 0;
        ASSERT_EQ(std::fscanf(file, "%d", &next), 1) << c.version;
        EXPECT_EQ(next, 99) << c.version;
    }
}

TEST(DelayRecord, RoundTripsAndCopies)
{
    IdCounter ids;
    LogkRep logic("L1");
    DelayRep* delay = newDelay(logic, 100, 50, "D1");
    delay->timeKind = TriggerRep::kRandomDelay;
    delay->setRandomMin("00:01:00");
    delay->setRandomMax("00:01:30");
    delay->setReactNames("go,stop");
    delay->setCondition("return ready();\n");
    delay->cycleAt = 1;
    delay->exitLink->atEnd = ArrowRep::kQuit;
    const std::string bytes = written([&](FILE* f) { delay->save(f); });
    DelayRep read(0, 0, "");
    FileOf file(bytes);
    ASSERT_EQ(read.load(file, 490), 1);
    EXPECT_EQ(read.timeKind, TriggerRep::kRandomDelay);
    EXPECT_EQ(read.exitLink->atEnd, ArrowRep::kQuit);
    EXPECT_EQ(read.cycleAt, 1);
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), bytes);

    std::unique_ptr<DelayRep> copy(delay->clone());
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->identityOwner, copy.get());
    EXPECT_EQ(delay->identityOwner, delay);
    EXPECT_STREQ(copy->randomMax, "00:01:30");
    EXPECT_NE(copy->exitLink, delay->exitLink);
    EXPECT_EQ(copy->exitLink->target, nullptr);
    EXPECT_EQ(copy->exitLink->atEnd, ArrowRep::kQuit);
}

TEST(DelayRecord, ABrokenRecordIsRefused)
{
    IdCounter ids;
    GuiLogCapture log;
    FileOf file(exitArrowAt(72) + "7\n17\t0\n");
    DelayRep delay(0, 0, "");
    EXPECT_EQ(delay.load(file, 72), 0);
}

TEST(DelayList, TheChecksAndTheCopySkipActionsDelays)
{
    IdCounter ids;
    LogkRep logic("L1");
    DelayRep* free = newDelay(logic, 100, 50, "D1");
    ActnRep* action = static_cast<ActnRep*>(logic.newItem(ActnRep::kType, 300, 100, "A1"));
    ActnRep* next = static_cast<ActnRep*>(logic.newItem(ActnRep::kType, 100, 200, "A2"));
    DelayRep* held = action->getDelay();
    free->select(1);
    EXPECT_EQ(logic.delays.checkSelected(), 0);  // nothing leads into it
    action->exitLink->setTarget(free, 1);
    EXPECT_EQ(logic.delays.checkSelected(), 1);
    free->exitLink->setTarget(next, 2);
    EXPECT_EQ(logic.delays.checkSelected(), 0);  // its arrow ends on an unselected node
    next->select(1);
    EXPECT_EQ(logic.delays.checkSelected(), 1);

    DelayList copies;
    logic.delays.copyTo(&copies);
    ASSERT_EQ(copies.items.nbElem(), 1);
    EXPECT_STREQ(copies.items[0]->name, "D1");
    EXPECT_NE(held, nullptr);

    logic.newItem(7, 0, 0, "G1");
    free->setFolder("G1");
    DelayList none;
    logic.delays.copyTo(&none);
    EXPECT_EQ(none.items.nbElem(), 0);
}

TEST(DelayList, RunTimeCodeTwoLightsTheExitArrow)
{
    IdCounter ids;
    LogkRep logic("L1");
    DelayRep* delay = newDelay(logic, 100, 50, "D1");
    RuntimeMsg record("", "D1", DelayRep::kType, 2);
    EXPECT_EQ(delay->rtEnter(&record), 2);
    EXPECT_EQ(delay->highlight, 6);
    EXPECT_EQ(delay->exitLink->highlight, 6);
    EXPECT_EQ(delay->rtLeave(&record), 2);
    EXPECT_EQ(delay->exitLink->highlight, 5);
    delay->fade();
    EXPECT_EQ(delay->exitLink->highlight, 4);
    RuntimeMsg other("", "D1", ActnRep::kType, 2);
    EXPECT_EQ(delay->rtEnter(&other), 0);
}

}  // namespace
