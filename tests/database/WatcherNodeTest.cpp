/*
 * Checks a watcher item of a logic: its defaults, how its lamp and text are drawn, its reaction to
 * runtime records, hit testing, and its saved form. The fixture makes one watcher and feeds it
 * through process-wide state: the watchers option, the run-state block and the runtime-copy flag.
 * Drawing goes to a recording canvas, so colours and coordinates are read back from the recorded
 * calls. Tests may change those globals freely because the teardown puts them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/CanvasRecorder.h"
#include "database/CodeItem.h"
#include "database/Database.h"
#include "DiagramKinds.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/WatchRep.h"
#include "TestSupport.h"
#include "workspace/WorkspaceState.h"

namespace {

// A logic with the watcher W1 at (200, 100); the watchers option and the run state are
// restored afterwards.
class Watcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        watcher = static_cast<WatchRep*>(logic.newItem(WatchRep::kType, 200, 100, "W1"));
        ASSERT_NE(watcher, nullptr);
    }
    void TearDown() override
    {
        database().options.watchers = savedOption;
        // The global points into this fixture's own block, so it must be cleared before the
        // fixture is destroyed.
        rtcBlock = nullptr;
        runtimeCopy = false;
    }
    // Writes the state into the first four bytes of the block and then publishes the block, so
    // code that reads the global sees the new state at once.
    void setRunState(int32_t state)
    {
        std::memcpy(block, &state, sizeof state);
        rtcBlock = block;
    }
    const CanvasRecorder::Call& lamp(const CanvasRecorder& canvas) { return canvas.calls()[lampIndex(canvas)]; }

    IdCounter ids;
    LogkRep logic{"L1"};
    WatchRep* watcher = nullptr;
    // Read while the fixture is constructed, before a test body can change the option.
    int savedOption = database().options.watchers;
    alignas(int32_t) unsigned char block[64] = {};

private:
    static size_t lampIndex(const CanvasRecorder& canvas)
    {
        for (size_t i = 0; i < canvas.calls().size(); ++i)
            if (canvas.calls()[i].op == "ellipse")
                return i;
        ADD_FAILURE() << "no lamp drawn";
        return 0;
    }
};

TEST_F(Watcher, ANewWatcherHasItsLampRateAndDefaultCode)
{
    EXPECT_EQ(watcher->size, 15);
    EXPECT_EQ(watcher->period, 30.0f);
    EXPECT_EQ(watcher->cycleAt, 1);
    EXPECT_EQ(watcher->fixedHz, 1);
    EXPECT_EQ(watcher->onColour, 0x00FF00);
    EXPECT_EQ(watcher->offColour, 0x999999);
    EXPECT_EQ(watcher->getPoint(kEntryPoint), nullptr);
    EXPECT_EQ(watcher->isPointFree(kEntryPoint), 0);
    EXPECT_STREQ(watcher->defaultCondition(),
                 "// Return ON or OFF to control the Lamp.\n// Set any Display string using set()\n\nreturn OFF;\n");
    watcher->period = kNoPeriod;
    EXPECT_STREQ(watcher->checkErrors(), "L1::W1\nChoose a Frequency!");
}

TEST_F(Watcher, DrawsTheLampAndTheNameOrTheDisplayText)
{
    database().options.watchers = 1;
    CanvasRecorder canvas;
    watcher->drawScaled(&canvas, 1.0f);
    // The lamp is centred on (200, 100) and reaches 7 to each side: 200 - 7 = 193 and 200 + 7 =
    // 207.
    EXPECT_EQ(lamp(canvas).args, (std::vector<int>{193, 93, 207, 107}));
    EXPECT_EQ(lamp(canvas).state.penColor, 0x000000);
    EXPECT_EQ(lamp(canvas).state.brushColor, 0x999999);
    ASSERT_EQ(canvas.callsOf("textOut").size(), 1u);
    EXPECT_EQ(canvas.callsOf("textOut")[0].args, (std::vector<int>{217, 91}));

    setRunState(kRunRunning);
    RuntimeMsg record("", "W1", 6, 1);  // any type with the watcher's folder and name
    // 200 characters go in and 127 are kept, so an overlong text is cut and not refused.
    record.setText(std::string(200, 'x').c_str());
    EXPECT_EQ(watcher->rtEnter(&record), 1);
    EXPECT_EQ(std::strlen(watcher->displayText), 127u);
    canvas.clear();
    watcher->drawScaled(&canvas, 1.0f);
    EXPECT_EQ(lamp(canvas).state.brushColor, 0x00FF00);
    const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "W1");
    // With a display text there are two lines, 15 apart at y 85 and 100, instead of the single
    // name at 91; both keep x 217, 10 right of the lamp.
    EXPECT_EQ(texts[0].args, (std::vector<int>{217, 85}));
    EXPECT_EQ(texts[1].args, (std::vector<int>{217, 100}));

    // An off colour other than the default tells the next two calls apart: leaving sets the lamp
    // to this colour, while fading sets it to 0x999999.
    watcher->offColour = 0x000080;
    EXPECT_EQ(watcher->rtLeave(&record), 1);
    EXPECT_EQ(watcher->lampColour, 0x000080);
    EXPECT_STREQ(watcher->displayText, "");
    EXPECT_EQ(watcher->rtEnter(&record), 1);
    watcher->fade();
    EXPECT_EQ(watcher->lampColour, 0x999999);
    EXPECT_STREQ(watcher->displayText, "");

    EXPECT_EQ(watcher->rtEnter(&record), 1);
    // The watcher is still entered here, and its off colour is 0x000080, yet with run state 0 the
    // lamp is drawn in 0x999999.
    setRunState(0);
    canvas.clear();
    watcher->drawScaled(&canvas, 1.0f);
    EXPECT_EQ(lamp(canvas).state.brushColor, 0x999999);

    // The name matches but the folder does not, so the record is turned down. The earlier record
    // had type 6 and was accepted, so folder and name decide.
    RuntimeMsg stranger("G1", "W1", 73, 1);
    EXPECT_EQ(watcher->rtEnter(&stranger), 0);
}

TEST_F(Watcher, GreyedWhenDisabledOrWatchersAreOff)
{
    struct Case {
        int option, disabled;
        bool greyed;
    };
    // Either cause is enough by itself: the disabled flag with the option on, or the option off
    // with the flag clear.
    const Case cases[] = {{1, 0, false}, {1, 1, true}, {0, 0, true}};
    for (const Case& c : cases) {
        database().options.watchers = c.option;
        watcher->disabled = c.disabled;
        CanvasRecorder canvas;
        watcher->drawScaled(&canvas, 1.0f);
        EXPECT_EQ(lamp(canvas).state.penColor, c.greyed ? 0x808080 : 0x000000) << c.option << c.disabled;
        EXPECT_EQ(lamp(canvas).state.brushColor, c.greyed ? diagramBackground : 0x999999) << c.option << c.disabled;
    }
}

TEST_F(Watcher, HitAndRubberBand)
{
    struct Probe {
        int x, y;
        bool hit;
    };
    // The sensitive area starts just inside the lamp's left edge (193 misses, 194 hits) and runs
    // past its right edge at 207 to take in x 220; y 107, the lamp's bottom edge, is outside.
    const Probe probes[] = {{194, 94, true}, {220, 106, true}, {221, 100, false}, {193, 100, false},
                            {200, 107, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(watcher->pointedBy(p.x, p.y, 0) == watcher, p.hit) << p.x << "," << p.y;
    EXPECT_EQ(watcher->selectInRect(192, 92, 208, 108), 1);
    EXPECT_EQ(watcher->selected, 1);
    EXPECT_EQ(watcher->mapMark, 0);
    // A band starting on the lamp's own corner (193, 93) does not select it; the one starting a
    // pixel further out does.
    EXPECT_EQ(watcher->selectInRect(193, 93, 208, 108), 0);
}

TEST_F(Watcher, RecordRoundTripsAndTheRuntimeCopyLeavesWatchersOut)
{
    watcher->disabled = 1;
    watcher->onColour = 0x0000FF;
    const std::string bytes = written([&](FILE* f) { watcher->save(f); });
    // Colours are written in decimal: 0x0000FF as 255 and the untouched off colour 0x999999 as
    // 10066329.
    EXPECT_NE(bytes.find("15\t0\t200\t100\t255\t10066329\t1\n"), std::string::npos);
    WatchRep read;
    FileOf file(bytes);
    ASSERT_EQ(read.load(file, 490), 1);
    EXPECT_EQ(read.disabled, 1);
    EXPECT_EQ(read.x, 200);
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), bytes);

    struct Case {
        bool runtime;
        int option;
        bool empty;
    };
    // Both conditions are needed to drop the watchers. An ordinary save with the option off still
    // writes them, so switching them off loses nothing.
    const Case cases[] = {{false, 0, false}, {true, 1, false}, {true, 0, true}};
    for (const Case& c : cases) {
        runtimeCopy = c.runtime;
        database().options.watchers = c.option;
        const std::string section = written([&](FILE* f) { logic.watchers.save(f); });
        if (c.empty)
            EXPECT_EQ(section, "0\n");
        else
            EXPECT_EQ(section.substr(0, 2), "1\n") << c.runtime << c.option;
    }
    runtimeCopy = false;
    std::unique_ptr<WatchRep> copy(watcher->clone());
    // The clone keeps colours and name but not the identity: its id is -1.
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->onColour, 0x0000FF);
    EXPECT_STREQ(copy->name, "W1");
    watcher->select(1);
    EXPECT_EQ(logic.watchers.checkSelected(), 1);  // a selected watcher never holds the selection back
}

}  // namespace
