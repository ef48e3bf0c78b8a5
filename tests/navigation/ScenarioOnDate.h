#pragma once

// The current scenario of a navigation test, on 1 January 2000 at 12:00 (J2000).

#include <cstdint>

#include "database/MainHooks.h"
#include "model/scenario/ScnDate.h"
#include "model/scenario/ScnRep.h"

// The current scenario on a calendar date for the time of a test.
class ScenarioOnDate {
public:
    explicit ScenarioOnDate(int enabled = 1) : previous_(currentScenario)
    {
        ScnDate& date = scenario.date;
        date.setEnabled(static_cast<std::int16_t>(enabled));
        date.setYear(2000);
        date.setMonth(1);
        date.setDay(1);
        date.setHour(12);
        currentScenario = &scenario;
    }
    ~ScenarioOnDate() { currentScenario = previous_; }
    ScenarioOnDate(const ScenarioOnDate&) = delete;
    ScenarioOnDate& operator=(const ScenarioOnDate&) = delete;

    ScnRep scenario;

private:
    ScnRep* previous_;
};
