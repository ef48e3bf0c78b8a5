// The Help menu: the web site, the about box and the version check with messages.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/TMainApp.h"
#include "app/forms/TAboutForm.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"

void TMainApp::buildHelpMenu()
{
    // The menu is found by its object name, so an existing one is extended and a new one must be
    // given that name.
    auto* help = findChild<QMenu*>(QStringLiteral("MM_Help"));
    if (!help) {
        help = menuBar()->addMenu(QStringLiteral("&Help"));
        help->setObjectName(QStringLiteral("MM_Help"));
    }
    addMenuEntries(help, {{"MM_Web", "See Web Site", &TMainApp::MM_WebClick},
                          {"MM_CheckUpdate", "Check for Updates", &TMainApp::MM_CheckUpdateClick},
                          {"MM_About", "About...", &TMainApp::MM_AboutClick}});
}

// Made on first use, with the main window as the parent that deletes it.
TAboutForm& TMainApp::aboutForm()
{
    if (!AboutForm)
        AboutForm = new TAboutForm(this);
    return *AboutForm;
}

void TMainApp::MM_AboutClick(QObject*)
{
    // A box already on screen is not run modally a second time.
    if (!aboutForm().isVisible())
        runModal(aboutForm());
}

void TMainApp::MM_CheckUpdateClick(QObject*)
{
    aboutForm().checkVersion(false);
}

void TMainApp::MM_WebClick(QObject*)
{
    selectMapTab(shell.caption(MainShell::kWelcome));
    // The flag is 1 only during this onMapChange call, so later tab changes see 0.
    showWebPage = 1;
    onMapChange(nullptr);
    showWebPage = 0;
}

const char* TMainApp::checkVersion(bool quiet)
{
    return aboutForm().checkVersion(quiet);
}
