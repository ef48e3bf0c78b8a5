#pragma once

// The shared state an entity reaches, put back to its defaults around every test: the run-time
// control and update blocks, the pool, the event ring, the output pane, the plug-in calls, the
// symbol sets and the map flags.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "database/Database.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "launch/RuntimeLink.h"
#include "launch/RtcBlock.h"
#include "launch/UpdateBlock.h"
#include "launch/WarnBox.h"
#include "map/Draw.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"
#include "TextPane.h"

// One plug-in call as a bound slot received it.
struct PluginCall {
    int slot;
    Draw* draw;
    void* data;
    int mode;
};

inline std::vector<PluginCall>& pluginCalls()
{
    static std::vector<PluginCall> calls;
    return calls;
}

template <int Slot>
int recordCall(Draw* draw, void* data, int mode)
{
    pluginCalls().push_back({Slot, draw, data, mode});
    return 0;
}

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startedUp_ = startingUp;
        startingUp = 0;
        reset();
        WarnBox::init(&pane_);
    }
    void TearDown() override
    {
        WarnBox::forget(&pane_);
        reset();
        startingUp = startedUp_;
    }

    static void reset()
    {
        rtcBlock = nullptr;
        updBlock = nullptr;
        runtimeLink().entities.map({}, {});
        EntScnRep::resetPoolWarning();
        Database& db = database();
        for (PlugFunc& call : db.plugins.calls)
            call.unload();
        db.logger.rewind = 0;
        db.symbols.clean(MDELETE);
        db.binder.entityBinds.clean(MDELETE);
        db.symbols2525b.clean(MDELETE);
        pluginCalls().clear();
        mapDragging = 0;
        repositoryMode = 0;
        currentScenario = nullptr;
    }

    static void bindPlugins()
    {
        Plugin& plugins = database().plugins;
        plugins.calls[Plugin::kEntDraw].bindFunction(recordCall<Plugin::kEntDraw>);
        plugins.calls[Plugin::kPlanDraw].bindFunction(recordCall<Plugin::kPlanDraw>);
        plugins.calls[Plugin::kEditor3D].bindFunction(recordCall<Plugin::kEditor3D>);
    }

    // The run-time control block with a run state (4 running, 6 paused, 2 stopped) and a
    // logger mode.
    void setRun(int32_t state, int32_t loggerMode = 0, float time = 0.0f)
    {
        std::memcpy(rtc_.data(), &state, sizeof state);
        std::memcpy(rtc_.data() + 4, &loggerMode, sizeof loggerMode);
        std::memcpy(rtc_.data() + 140, &time, sizeof time);
        rtcBlock = rtc_.data();
    }

    // A design entity of the scenario at a world position.
    EntRep* addEntity(ScnRep& scenario, const char* text, int entityId, double x = 0.0, double y = 0.0)
    {
        auto* entity = new EntRep(&scenario, 14);
        entity->copyName(text, 0);
        entity->id = entityId;
        entity->rec->setX(x);
        entity->rec->setY(y);
        scenario.entities.addElem(entity, MULTIPLE);
        return entity;
    }

    // An output pane that stays hidden and counts how often it was shown.
    CountingPane pane_;

private:
    int startedUp_ = 0;
    std::vector<unsigned char> rtc_ = std::vector<unsigned char>(256, 0);
};
