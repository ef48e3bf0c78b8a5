#pragma once

#include <string>
#include <vector>

#include "core/ProgressWindow.h"

// Stands in for the progress dialog: records the labels and steps, and presses Cancel at the
// first step of the label it is told.
struct ProgressRecorder final : ProgressWindow {
    explicit ProgressRecorder(const char* cancelAt = nullptr) : cancelAt(cancelAt), previous(progressWindow)
    {
        progressWindow = this;
    }
    ~ProgressRecorder() override { progressWindow = previous; }
    ProgressRecorder(const ProgressRecorder&) = delete;
    ProgressRecorder& operator=(const ProgressRecorder&) = delete;

    void start(const char* label, bool cancellable) override
    {
        labels.push_back(label ? label : "");
        cancellables.push_back(cancellable);
        stepped = false;
    }
    void showCount(int) override {}
    void step(int value) override
    {
        steps.push_back(value);
        stepped = true;
    }
    bool cancelled() override { return cancelAt && stepped && labels.back() == cancelAt; }
    void finish() override { ++finished; }

    const char* cancelAt;
    ProgressWindow* previous;
    std::vector<std::string> labels;
    std::vector<bool> cancellables;
    std::vector<int> steps;
    bool stepped = false;
    int finished = 0;
};
