#pragma once

// The program entry: the options of the command line, the forms that live for the whole run,
// the message loop and the shutdown.

#include <QPointer>

#include <memory>
#include <vector>

#include "app/shell/MainShell.h"

class MessageWindows;
class Preferences;
class QWidget;
class TMainApp;
class TBaseClassList;
class TSplashForm;
struct StartupOptions;

// The forms of the run, made in their order: the main window first, the splash window second,
// then the message windows. They go in the reverse order.
class ProgramForms {
public:
    ProgramForms(const StartupOptions& options, Preferences& preferences, BeatLink link = BeatLink::live());
    ~ProgramForms();
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

    // Without noSplash the splash shows, the main window holds it and is maximised; with it the
    // splash is freed and the main window shows.
    void showFirst();

    TMainApp* mainApp() const { return mainApp_.get(); }
    // The windows in the order they were made.
    std::vector<QWidget*> made() const;

private:
    const StartupOptions& options_;
    std::unique_ptr<TMainApp> mainApp_;
    QPointer<TSplashForm> splash_;
    std::unique_ptr<MessageWindows> messages_;
    std::unique_ptr<TBaseClassList> baseClassList_;
};

// The whole program: options, forms, message loop, shutdown; returns the exit status.
int runBrindlex(int argc, char** argv);
