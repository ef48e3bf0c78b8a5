#pragma once

// A progress window for tests: it records what it is shown and presses Cancel once it has taken
// a number of steps (0: never). Installed for its lifetime.

#include <string>
#include <vector>

#include "core/ProgressWindow.h"

class ProgressRecorder final : public ProgressWindow {
public:
    explicit ProgressRecorder(int cancelAfter = 0) : cancelAfter_(cancelAfter), previous_(progressWindow)
    {
        progressWindow = this;
    }
    ~ProgressRecorder() override { progressWindow = previous_; }
    ProgressRecorder(const ProgressRecorder&) = delete;
    ProgressRecorder& operator=(const ProgressRecorder&) = delete;

    void start(const char* text, bool canCancel) override
    {
        label = text ? text : "";
        cancellable = canCancel;
        ++starts;
    }
    void showCount(int count) override { counts.push_back(count); }
    void step(int value) override { steps.push_back(value); }
    bool cancelled() override { return cancelAfter_ > 0 && static_cast<int>(steps.size()) >= cancelAfter_; }
    void finish() override { ++finishes; }

    std::string label;
    bool cancellable = false;
    int starts = 0;
    int finishes = 0;
    std::vector<int> counts;
    std::vector<int> steps;

private:
    int cancelAfter_;
    ProgressWindow* previous_;
};
