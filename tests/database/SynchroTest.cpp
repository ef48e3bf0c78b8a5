#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CanvasRecorder.h"
#include "DiagramKinds.h"
#include "launch/RuntimeMsg.h"
#include "database/TypeIds.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/TaskRep.h"
#include "TestSupport.h"

namespace {

SyncRep* newSynchro(LogkRep& logic, int x, int y, const char* name)
{
    return static_cast<SyncRep*>(logic.newItem(SyncRep::kType, x, y, name));
}

TaskRep* newTask(LogkRep& logic, int x, int y, const char* name)
{
    return static_cast<TaskRep*>(logic.newItem(TaskRep::kType, x, y, name));
}

CanvasPoint anchorOf(SyncRep* synchro, int code)
{
    CanvasPoint at;
    synchro->anchorPoint(code, &at);
    return at;
}

// The synchro read back from its own record at a version.
std::unique_ptr<SyncRep> readBack(const std::string& bytes, int version)
{
    auto read = std::make_unique<SyncRep>(0, 0, "");
    FileOf file(bytes);
    EXPECT_EQ(read->load(file, version), 1);
    return read;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(Synchro, ANewSynchroHasItsBarArrowAndAnchors)
{
    IdCounter ids;
    LogkRep logic("L1");
    SyncRep* synchro = newSynchro(logic, 100, 100, "Y1");
    EXPECT_EQ(synchro->width, 20);
    EXPECT_EQ(synchro->height, 10);
    EXPECT_EQ(synchro->anchorX, 112);
    EXPECT_EQ(synchro->anchorY, 115);
    EXPECT_EQ(synchro->triggerDelay, 0);
    EXPECT_EQ(synchro->timeMode, 2);
    EXPECT_EQ(synchro->exitLink->getEnd(), (CanvasPoint{110, 140}));
    EXPECT_EQ(synchro->exitLink->atEnd, ArrowRep::kDone);
    EXPECT_EQ(synchro->exitLink->exitAnchor, 0);
    EXPECT_EQ(anchorOf(synchro, 0), (CanvasPoint{110, 110}));
    EXPECT_EQ(anchorOf(synchro, 99), (CanvasPoint{120, 105}));
    EXPECT_EQ(anchorOf(synchro, 1), (CanvasPoint{110, 100}));

    struct Probe {
        int x, y, code;
    };
    const Probe probes[] = {{98, 105, 1}, {97, 105, -1}, {122, 112, 1}, {123, 105, -1}, {110, 97, -1}};
    for (const Probe& p : probes)
        EXPECT_EQ(synchro->handleAt(p.x, p.y), p.code) << p.x << "," << p.y;
}

TEST(Synchro, GripsGrabAndResize)
{
    IdCounter ids;
    NoSnap noSnap;
    LogkRep logic("L1");
    SyncRep* synchro = newSynchro(logic, 100, 100, "Y1");
    struct Probe {
        int x, y, part;
    };
    const Probe probes[] = {{100, 105, 3}, {96, 109, 3}, {120, 105, 4}, {124, 101, 4}, {110, 105, 5}, {125, 105, -1}};
    for (const Probe& p : probes) {
        Base* hit = synchro->pointedBy(p.x, p.y, 0);
        EXPECT_EQ(hit == synchro, p.part != -1) << p.x << "," << p.y;
        if (hit == synchro) {
            EXPECT_EQ(synchro->hitPart, p.part) << p.x << "," << p.y;
        }
    }
    synchro->width = 6;
    ASSERT_EQ(synchro->pointedBy(103, 105, 0), synchro);
    EXPECT_EQ(synchro->hitPart, 4);  // both grips match: the right one wins
    synchro->width = 20;

    struct Drag {
        int grip, toX, x0, width;
    };
    const Drag drags[] = {{4, 140, 100, 40}, {3, 105, 105, 15}, {3, 115, 100, 20}, {4, 108, 100, 20}};
    for (const Drag& d : drags) {
        synchro->x = 100;
        synchro->width = 20;
        synchro->hitPart = static_cast<int16_t>(d.grip);
        synchro->moveTo({d.toX, 105});
        EXPECT_EQ(synchro->x, d.x0) << d.grip << " to " << d.toX;
        EXPECT_EQ(synchro->width, d.width) << d.grip << " to " << d.toX;
        EXPECT_EQ(synchro->anchorX, synchro->x + synchro->width / 2 + 2);
    }
}

TEST(Synchro, DrawsItsBarReactionAndExitLink)
{
    IdCounter ids;
    LogkRep logic("L1");
    SyncRep* synchro = newSynchro(logic, 100, 100, "Y1");
    synchro->arrival.setName("arrived");
    synchro->arrival.type = ReactRep::kEventReaction;
    CanvasRecorder canvas;
    synchro->drawScaled(&canvas, 1.0f);
    const CanvasRecorder::Call bar = canvas.callsOf("rectangle").front();
    EXPECT_EQ(bar.args, (std::vector<int>{100, 100, 120, 110}));
    EXPECT_EQ(bar.state.brushColor, 0x8CC503);
    EXPECT_EQ(synchro->arrival.x, 130);
    EXPECT_EQ(synchro->arrival.y, 105);

    SyncRep* plain = newSynchro(logic, 300, 100, "Y2");
    EXPECT_EQ(plain->pointedBy(310, 108, kAnyType), plain->exitLink);
    EXPECT_EQ(plain->pointedBy(310, 108, 0), plain);
}

TEST(SynchroInputs, EntryPointsComeFirstAndWidenTheBar)
{
    IdCounter ids;
    LogkRep logic("L1");
    SyncRep* synchro = newSynchro(logic, 100, 100, "Y1");
    TaskRep* task = newTask(logic, 100, 0, "T1");
    task->exitLink->setTarget(synchro, 1);
    ASSERT_EQ(synchro->inputs.nbElem(), 1);
    EXPECT_EQ(synchro->width, 20);  // connected, not widened

    auto* entry = new PointRep(100, 80, kEntryPoint, synchro);
    synchro->addPoint(entry);
    ASSERT_EQ(synchro->inputs.nbElem(), 2);  // tied to the synchro: connected, not widened
    EXPECT_EQ(synchro->width, 20);
    synchro->removeInput(entry);
    synchro->addInput(entry);
    ASSERT_EQ(synchro->inputs.nbElem(), 2);
    EXPECT_EQ(synchro->inputs[0], entry);
    EXPECT_EQ(synchro->width, 30);
    EXPECT_EQ(synchro->anchorX, 122);
    EXPECT_EQ(entry->ownerAnchor, 1);
    EXPECT_EQ(task->exitLink->targetAnchor, 2);
    EXPECT_EQ(synchro->addInput(entry), 2);  // nothing twice
    EXPECT_EQ(synchro->width, 30);

    EXPECT_EQ(synchro->removeInput(entry), 1);
    EXPECT_EQ(synchro->width, 20);
    EXPECT_EQ(task->exitLink->targetAnchor, 1);

    synchro->addInput(entry);
    synchro->width = 15;
    synchro->removeInput(entry);
    EXPECT_EQ(synchro->width, 15);

    synchro->forget(task);
    EXPECT_EQ(synchro->inputs.nbElem(), 0);
}

TEST(SynchroInputs, TransitionsReadBackAsInputsAlongTheTop)
{
    IdCounter ids;
    LogkRep logic("L1");
    SyncRep* synchro = newSynchro(logic, 100, 100, "Y1");
    for (const char* name : {"T1", "T2", "T3"}) {
        TaskRep* task = newTask(logic, 100, 0, name);
        synchro->addInput(logic.links.newLink(&logic, task, 4, synchro, 1, (std::string("To") + name).c_str()));
    }
    EXPECT_EQ(synchro->width, 50);
    ASSERT_EQ(synchro->inputs.nbElem(), 3);
    const std::string bytes = written([&](FILE* f) { logic.save(f); });

    LogkRep read("L1");
    FileOf file(bytes);
    ASSERT_EQ(read.load(file, 490), 1);
    read.resetModified();
    auto* again = static_cast<SyncRep*>(read.find(SyncRep::kType, "Y1", ""));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->inputs.nbElem(), 3);
    EXPECT_EQ(again->width, 50);
    for (int code = 1; code <= 3; ++code)
        EXPECT_EQ(anchorOf(again, code), (CanvasPoint{100 + 12 * code, 100})) << code;
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), bytes);
}

TEST(SynchroInputs, PendingInputsThatMatchNothingAreDropped)
{
    IdCounter ids;
    GuiLogCapture log;
    LogkRep logic("L1");
    SyncRep* synchro = newSynchro(logic, 100, 100, "Y1");
    newTask(logic, 0, 0, "T1");
    const std::string bytes = written([&](FILE* f) { synchro->save(f); });
    const std::string inputs = "3\n5\tT1\t***\n5\tT9\t***\n5\t" + std::string(80, 'n') + "\t***\n";
    std::unique_ptr<SyncRep> read = readBack(replaced(bytes, "\n0\n112\t115\n", "\n" + inputs + "112\t115\n"), 490);
    EXPECT_EQ(read->pending.size(), 2u);
    EXPECT_NE(log.text().find("too long"), std::string::npos);
    read->setOwnerLogic(&logic);
    read->resetModified();
    ASSERT_EQ(read->inputs.nbElem(), 1);
    EXPECT_STREQ(read->inputs[0]->name, "T1");
    EXPECT_EQ(read->width, 30);
    EXPECT_TRUE(read->pending.empty());
}

TEST(SynchroInputs, ABadInputCountStopsTheRead)
{
    IdCounter ids;
    GuiLogCapture log;
    SyncRep synchro(100, 100, "Y1");
    const std::string bytes = written([&](FILE* f) { synchro.save(f); });
    for (const char* count : {"\n-1\n112\t115\n", "\n900000\n112\t115\n", "\n2\n5\tT1\t***\n112\t115\n"}) {
        SyncRep read(0, 0, "");
        FileOf file(replaced(bytes, "\n0\n112\t115\n", count));
        EXPECT_EQ(read.load(file, 490), 0) << count;
        EXPECT_TRUE(read.pending.empty()) << count;
    }
}

TEST(SynchroInputs, ACopyHasNoInputsAndItsOwnExitPoint)
{
    IdCounter ids;
    LogkRep logic("L1");
    SyncRep* synchro = newSynchro(logic, 100, 100, "Y1");
    TaskRep* task = newTask(logic, 100, 0, "T1");
    task->exitLink->setTarget(synchro, 1);
    auto* exitPoint = new PointRep(130, 110, kExitPoint, synchro);
    ASSERT_EQ(synchro->addPoint(exitPoint), exitPoint);
    EXPECT_EQ(synchro->isPointFree(kExitPoint), 0);
    std::unique_ptr<SyncRep> copy(synchro->clone());
    EXPECT_EQ(copy->id, -1);
    ASSERT_NE(copy->exitPoint, nullptr);
    ASSERT_EQ(copy->inputs.nbElem(), 1);  // only its own exit point
    EXPECT_EQ(copy->inputs[0], copy->exitPoint);
    EXPECT_NE(copy->exitPoint, synchro->exitPoint);
    EXPECT_NE(copy->exitLink, synchro->exitLink);
    EXPECT_EQ(copy->exitLink->target, nullptr);
}

TEST(SynchroRecord, TheDelayLineOfEachVersion)
{
    IdCounter ids;
    SyncRep synchro(100, 100, "Y1");
    synchro.timeMode = 1;
    const std::string current = written([&](FILE* f) { synchro.save(f); });
    const std::string v413 = replaced(current, "0\t1\n", "1\n00:01:30\n");
    std::unique_ptr<SyncRep> read = readBack(v413, 413);
    EXPECT_EQ(read->triggerDelay, 90);
    EXPECT_EQ(read->timeMode, 1);
    EXPECT_EQ(written([&](FILE* f) { read->save(f); }), replaced(current, "0\t1\n", "90\t1\n"));

    read->setTriggerDelay("00:02 30");
    EXPECT_EQ(read->triggerDelay, -1);
    read->setTriggerDelay("01:00:05");
    EXPECT_EQ(read->triggerDelay, 3605);
}

TEST(SynchroRecord, RoundTripsWithInputsAndExitPoint)
{
    IdCounter ids;
    LogkRep logic("L1");
    SyncRep* synchro = newSynchro(logic, 100, 100, "Y1");
    TaskRep* task = newTask(logic, 100, 0, "T1");
    logic.newItem(7, 0, 0, "G1");
    task->setFolder("G1");
    synchro->addInput(task);
    synchro->triggerDelay = 12;
    synchro->arrival.setName("arrived");
    synchro->addPoint(new PointRep(130, 110, kExitPoint, synchro));
    const std::string bytes = written([&](FILE* f) { synchro->save(f); });
    EXPECT_NE(bytes.find("2\n5\tT1\tG1\n3\tY1\t***\n"), std::string::npos);
    EXPECT_NE(bytes.find("XPOINT\n"), std::string::npos);

    std::unique_ptr<SyncRep> read = readBack(bytes, 490);
    ASSERT_EQ(read->pending.size(), 2u);
    EXPECT_EQ(read->pending[0].folder, "G1");
    EXPECT_EQ(read->pending[1].folder, "");
    ASSERT_NE(read->exitPoint, nullptr);
    EXPECT_EQ(read->triggerDelay, 12);
    read->setOwnerLogic(&logic);
    read->resetModified();
    GfxObjList none("none");
    read->relink(&none);
    ASSERT_EQ(read->inputs.nbElem(), 2);
    EXPECT_EQ(read->inputs[0], task);
    EXPECT_EQ(read->inputs[1], read->exitPoint);
    EXPECT_EQ(written([&](FILE* f) { read->save(f); }), bytes);
    read->setOwnerLogic(nullptr);

    const std::size_t word = bytes.rfind("XPOINT\n");
    std::unique_ptr<SyncRep> without = readBack(bytes.substr(0, word) + "NULL\n", 490);
    EXPECT_EQ(without->exitPoint, nullptr);
}

TEST(SynchroRecord, RunTimeCodeTwoLightsTheExitLink)
{
    IdCounter ids;
    LogkRep logic("L1");
    SyncRep* synchro = newSynchro(logic, 100, 100, "Y1");
    struct Case {
        int code;
        int linkLight;
    };
    for (const Case& c : {Case{2, 6}, Case{1, 0}, Case{3, 0}}) {
        synchro->highlight = 0;
        synchro->exitLink->highlight = 0;
        RuntimeMsg record("", "Y1", SyncRep::kType, c.code);
        EXPECT_EQ(synchro->rtEnter(&record), c.code);
        EXPECT_EQ(synchro->highlight, 6) << c.code;
        EXPECT_EQ(synchro->exitLink->highlight, c.linkLight) << c.code;
    }
    RuntimeMsg other("", "Y1", TaskRep::kType, 2);
    EXPECT_EQ(synchro->rtEnter(&other), 0);
}

TEST(SynchroList, ASelectedSynchroNeedsAnInputAndASelectedTarget)
{
    IdCounter ids;
    LogkRep logic("L1");
    SyncRep* synchro = newSynchro(logic, 100, 100, "Y1");
    TaskRep* next = newTask(logic, 100, 300, "T2");
    synchro->select(1);
    EXPECT_EQ(logic.synchros.checkSelected(), 0);
    TaskRep* task = newTask(logic, 100, 0, "T1");
    task->exitLink->setTarget(synchro, 1);
    EXPECT_EQ(logic.synchros.checkSelected(), 1);
    synchro->exitLink->setTarget(next, 1);
    EXPECT_EQ(logic.synchros.checkSelected(), 0);
    next->select(1);
    EXPECT_EQ(logic.synchros.checkSelected(), 1);
}

}  // namespace

namespace {

// The anchor of the synchro at which an input ends.
int anchorOfInput(BaseObj* input, SyncRep* synchro)
{
    if (auto* link = dynamic_cast<LinkRep*>(input))
        return link->targetAnchor;
    if (auto* point = dynamic_cast<PointRep*>(input))
        return point->ownerAnchor;
    if (auto* node = dynamic_cast<StateObj*>(input))
        return node->exitLink->targetAnchor;
    if (auto* splitter = dynamic_cast<SplitRep*>(input))
        return (splitter->right->target == synchro ? splitter->right : splitter->left)->targetAnchor;
    return -1;
}

void expectNumberedInOrder(SyncRep* synchro)
{
    for (int i = 0; i < synchro->inputs.nbElem(); ++i)
        EXPECT_EQ(anchorOfInput(synchro->inputs[i], synchro), i + 1) << synchro->inputs[i]->name;
}

TEST(SynchroInputs, EveryKindOfInputIsRenumberedWhenAnEntryComesFirst)
{
    IdCounter ids;
    LogkRep logic("L1");
    SyncRep* synchro = newSynchro(logic, 300, 300, "Y1");
    TaskRep* source = newTask(logic, 100, 100, "T0");
    synchro->addInput(logic.links.newLink(&logic, source, 4, synchro, 1, "L1"));
    for (int type : {TaskRep::kType, ActnRep::kType, GroupRep::kType})
        static_cast<StateObj*>(logic.newItem(type, 100, 200, nullptr))->exitLink->setTarget(synchro, 1);
    auto* splitter = static_cast<SplitRep*>(logic.newItem(SplitRep::kType, 500, 100, "P1"));
    splitter->right->setTarget(synchro, 1);
    splitter->left->setTarget(synchro, 1);
    ASSERT_EQ(synchro->inputs.nbElem(), 5) << "the splitter once";
    EXPECT_EQ(synchro->width, 30);

    auto* entry = new PointRep(300, 280, kEntryPoint, synchro);
    synchro->addPoint(entry);
    synchro->removeInput(entry);
    EXPECT_EQ(synchro->width, 20);
    EXPECT_EQ(synchro->addInput(entry), 6);
    EXPECT_EQ(synchro->inputs[0], entry);
    EXPECT_EQ(synchro->width, 30);
    expectNumberedInOrder(synchro);

    EXPECT_EQ(synchro->removeInput(entry), 5);
    EXPECT_EQ(synchro->width, 20);
    expectNumberedInOrder(synchro);
}

}  // namespace
