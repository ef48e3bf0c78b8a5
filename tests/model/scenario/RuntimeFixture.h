/*
 * Puts a scenario in the running state and lets a test send it simulation events and look at the
 * effects. creation and Event write an event's bytes at fixed offsets, handle passes them to the
 * scenario, and the recorders and bound plug-in slots collect what follows. The list of plug-in
 * calls is static and so shared between tests, which is why SetUp empties it.
 */
#pragma once

// A running scenario with its design entities, the "gui" event ring captured, the GUI log on
// a temporary file and the plug-in calls recorded.

#include <cstring>
#include <string>
#include <vector>

#include "core/MessageRecorder.h"
#include "database/MainHooksRecorder.h"
#include "launch/RtEnds.h"
#include "plugins/RtTree.h"
#include "ScenarioFixture.h"
#include "tests/database/TestSupport.h"
#include "tests/support/GuiEventCapture.h"

struct PluginCall {
    int slot;
    void* data;
    int code;
    bool operator==(const PluginCall&) const = default;
};

class RuntimeTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        calls().clear();
        setRunState(4);
        scenario.runtimeTree = &tree;
    }
    void TearDown() override
    {
        for (int slot : {Plugin::kScenDraw, Plugin::kExtraDraw, Plugin::kGfxDraw, Plugin::kEntList, Plugin::kEditor3D})
            db.plugins.calls[slot].bindFunction(nullptr);
        currentEntity = nullptr;
        ScenarioTest::TearDown();
    }

    static std::vector<PluginCall>& calls()
    {
        static std::vector<PluginCall> made;
        return made;
    }
    // The callback is not told which slot it was called through, so each slot gets its own
    // function. The name hides ScenarioTest::record, which a test has to qualify to call.
    template <int Slot>
    static int record(Draw*, void* data, int code)
    {
        calls().push_back({Slot, data, code});
        return 0;
    }
    template <int Slot>
    void bindPlugin()
    {
        db.plugins.calls[Slot].bindFunction(&record<Slot>);
    }

    // An event whose data block is written at offsets.
    struct Event {
        EvtItem item;
        explicit Event(const char* eventName) { std::strncpy(item.name, eventName, sizeof item.name - 1); }
        // Nothing checks the range: offset plus the size of T must fit in the data block, and T
        // decides how many bytes are written.
        template <typename T>
        Event& at(size_t offset, T value)
        {
            std::memcpy(item.data + offset, &value, sizeof value);
            return *this;
        }
        Event& text(size_t offset, const char* value)
        {
            std::memcpy(item.data + offset, value, std::strlen(value));
            return *this;
        }
    };
    // The entity creation layout.
    static Event creation(const char* eventName, int entityId, int slot, int unitId, const char* newName,
                          const char* source, float x = 0, float y = 0, float alt = 0)
    {
        // The names start at 12 and 92 and the floats at 172, so a name of more than 80 bytes
        // would run into the next field.
        Event event(eventName);
        event.at<int32_t>(0, entityId).at<int32_t>(4, slot).at<int32_t>(8, unitId);
        event.text(12, newName).text(92, source);
        event.at(172, x).at(176, y).at(180, alt);
        return event;
    }
    void handle(const Event& event) { scenario.handleSimEvent(&event.item); }

    // A design entity; inserted while designing, so that it lands among the design entities.
    EntRep* design(const char* text, int type = 14)
    {
        // Ends in state 4 whatever the state was before, so a test that needs another one has to
        // set it afterwards.
        setRunState(2);
        EntRep* entity = add(scenario, text, type);
        setRunState(4);
        return entity;
    }
    EntRep* playerNamed(const char* text)
    {
        for (EntRep* runtimePlayer : scenario.runtimePlayers)
            if (std::strcmp(runtimePlayer->name, text) == 0)
                return runtimePlayer;
        return nullptr;
    }

    MainHooksRecorder main;
    MessageRecorder messages;
    GuiLogCapture log;
    GuiEventCapture events;
    // Declared before scenario, which holds its address, and so destroyed after it.
    RtTreeEntry tree{};
    ScnRep scenario{&db};
};
