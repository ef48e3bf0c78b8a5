#pragma once

// The global database on folders of the test's own (DatabaseTest), with entity helpers, the
// run-time control block and the scenario name counter put back after every test.

#include <cstring>
#include <string>
#include <vector>

#include "launch/RtcBlock.h"
#include "model/scenario/ScnRep.h"
#include "tests/database/DatabaseFixture.h"

class ScenarioTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        counter_ = ScnRep::nameCounter;
        ScnRep::nameCounter = 1;
    }
    void TearDown() override
    {
        rtcBlock = nullptr;
        currentScenario = nullptr;
        ScnRep::nameCounter = counter_;
        DatabaseTest::TearDown();
    }

    // A new entity of the type named so, added to the scenario as a user adds it.
    EntRep* add(ScnRep& scenario, const char* text, int type = 14)
    {
        auto* entity = new EntRep(&scenario, type);
        entity->copyName(text, 0);
        scenario.addEntity(entity, 1);
        return entity;
    }

    // The run-time control block with the run state (4 running, 6 paused).
    void setRunState(int32_t state)
    {
        std::memcpy(rtc_.data(), &state, sizeof state);
        rtcBlock = rtc_.data();
    }
    // The simulation's elapsed seconds in the control block.
    void setRunTime(float seconds) { std::memcpy(rtc_.data() + rtc::kSimTime, &seconds, sizeof seconds); }

    static std::string record(ScnRep& scenario)
    {
        FILE* file = std::tmpfile();
        scenario.save(file);
        std::string bytes = streamBytes(file);
        std::fclose(file);
        return bytes;
    }

private:
    int counter_ = 1;
    std::vector<unsigned char> rtc_ = std::vector<unsigned char>(256, 0);
};
