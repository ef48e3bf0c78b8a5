#pragma once

#include <functional>
#include <utility>

#include "navigation/flightplan/FPlanRuntime.h"

// A timer source that ticks only when the test fires it, and only while started.
class HandTicks final : public TickSource {
public:
    void start(std::function<void()> tick) override
    {
        tick_ = std::move(tick);
        running = true;
    }
    void stop() override { running = false; }
    void fire()
    {
        if (running)
            tick_();
    }
    bool running = false;

private:
    std::function<void()> tick_;
};
