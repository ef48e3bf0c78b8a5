/*
 * Takes the program from its command line to its exit status. runBrindlex fills the shared
 * startupOptions, makes the long-lived program objects, then the Qt application, and last a
 * ProgramForms that owns the windows while the message loop runs. After the loop the main window
 * is closed if it wasn't already, the runtime link is closed, the forms go, and endRuntimeLink
 * follows. The status is 0, or 1 when an exitWhenDone run has a failed build.
 */
#include "app/shell/ProgramEntry.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/shell/Application.h"
#include "app/MessageWindows.h"
#include "app/shell/StartupOptions.h"
#include "app/run/StopSignals.h"
#include "app/shell/TMainApp.h"
#include "app/shell/TSplashForm.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/ViewMemory.h"
#include "database/Database.h"
#include "database/Repository.h"
#include "launch/RuntimeLink.h"
#include "model/entities/forms/TBaseClassList.h"

// The main window is made in the initialiser list because the message windows take a pointer to it
// in the body.
ProgramForms::ProgramForms(const StartupOptions& options, Preferences& preferences, BeatLink link)
    : options_(options), mainApp_(std::make_unique<TMainApp>(options, preferences, std::move(link)))
{
    SplashForm = new TSplashForm;
    // splash_ is a QPointer, so it turns null by itself when TMainApp::releaseSplash deletes the
    // form.
    splash_ = SplashForm;
    messages_ = std::make_unique<MessageWindows>(mainApp_.get());
    baseClassList_ = std::make_unique<TBaseClassList>();
    BaseClassList = baseClassList_.get();
}

ProgramForms::~ProgramForms()
{
    BaseClassList = nullptr;
    baseClassList_.reset();
    messages_.reset();
    // Deleting is harmless when the splash has already gone, since the QPointer then yields null.
    delete splash_.data();
    SplashForm = nullptr;
    mainApp_.reset();
}

void ProgramForms::showFirst()
{
    if (options_.noSplash) {
        delete splash_.data();
        SplashForm = nullptr;
        mainApp_->show();
        return;
    }
    splash_->show();
    mainApp_->setSplash(splash_);
    mainApp_->showFillingScreen();
}

// The splash is listed while it exists; the base class list is left out.
std::vector<QWidget*> ProgramForms::made() const
{
    std::vector<QWidget*> forms{mainApp_.get()};
    if (splash_)
        forms.push_back(splash_);
    for (QWidget* window : {static_cast<QWidget*>(&messages_->questionWindow), static_cast<QWidget*>(&messages_->errorWindow),
                            static_cast<QWidget*>(&messages_->warningWindow), static_cast<QWidget*>(&messages_->informWindow)})
        forms.push_back(window);
    return forms;
}

namespace {

// The command line without the program name, its words joined by blanks.
std::string commandLine(int argc, char** argv)
{
    std::string line;
    // Counting starts at 1 to skip the program name; the arguments "/l" and "plane" give "/l
    // plane".
    for (int i = 1; i < argc; ++i)
        line += (i > 1 ? " " : "") + std::string(argv[i]);
    return line;
}

// The program's objects, made in this order so that they go in the reverse one at exit.
void makeProgramObjects()
{
    programPreferences();
    database();
    viewMemory();
    repository();
    runtimeLink();
}

} // namespace

int runBrindlex(int argc, char** argv)
{
    parseCommandLine(commandLine(argc, argv).c_str(), startupOptions, stdout);
    // Set before the program objects and the windows are made, so that code run from here on can
    // already see it.
    unattended = startupOptions.exitWhenDone;
    makeProgramObjects();
    Application application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brindlex"));
    StopSignals stopSignals;
    int status = 0;
    {
        // The inner block ends the forms before endRuntimeLink and while the QApplication still
        // lives, which widgets need for their destruction.
        ProgramForms forms(startupOptions, programPreferences());
        forms.showFirst();
        QCoreApplication::exec();
        // A stop signal leaves the loops without the window's close, which runs now, as the
        // Exit command runs it.
        if (!forms.mainApp()->windowClosing)
            forms.mainApp()->OnClose(nullptr);
        // A /x run tells whether its Generate and Build went well.
        if (startupOptions.exitWhenDone && forms.mainApp()->build().failed)
            status = 1;
        closeRuntimeLink();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    endRuntimeLink();
    return status;
}
