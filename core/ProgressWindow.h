#pragma once

// The progress window of a long operation, as model code sees it. The app installs one over its
// progress dialog, tests a recorder; with none installed nothing shows and nothing is cancelled.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    // Shows the window with the label, with a Cancel button when the operation can stop.
    virtual void start(const char* label, bool cancellable) = 0;
    // The label shows the number.
    virtual void showCount(int count) = 0;
    virtual void step(int value) = 0;
    // Cancel was pressed since start.
    virtual bool cancelled() = 0;
    virtual void finish() = 0;
};

// The installed window; null when none is.
extern ProgressWindow* progressWindow;
