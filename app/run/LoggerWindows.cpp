/*
 * Creates the run's logging and replay windows for the main window and passes replay commands on
 * to one of them. addLoggerForms must run first, as the replay methods use replayProp_ without a
 * null check.
 */
#include <QAction>

#include "app/shell/TMainApp.h"
#include "core/forms/Latin1.h"
#include "launch/forms/TDebugEvtProp.h"
#include "launch/forms/TLoggerProp.h"
#include "launch/forms/TReplayProp.h"
#include "launch/forms/TReviewerProp.h"
#include "launch/forms/TSnapSlctDlg.h"

void TMainApp::addLoggerForms()
{
    replayProp_ = new TReplayProp([this] { sl_pauseClick(nullptr); }, this);
    new TReviewerProp(this);
    new TDebugEvtProp(this);
    DialogRegistry::addStartupForm("TLoggerProp", DialogRegistry::childForm<TLoggerProp>(this));
    // The QPointer turns null once the main window is destroyed, and the factory then yields no
    // dialog. An existing direct child is reused, so repeated calls do not pile up dialogs.
    DialogRegistry::addStartupForm("TSnapSlctDlg", [owner = QPointer<TMainApp>(this)]() -> QDialog* {
        if (!owner)
            return nullptr;
        auto* form = owner->findChild<TSnapSlctDlg*>(QString(), Qt::FindDirectChildrenOnly);
        return form ? form : new TSnapSlctDlg(owner->snapshots, owner);
    });
}

bool TMainApp::runLoggerCommand(const std::string& name)
{
    if (name != "resumeReplay")
        return false;
    replayProp_->resumeReplay();
    return true;
}

void TMainApp::refreshReplayWindow()
{
    replayProp_->refresh();
}

void TMainApp::hideReplayWindow()
{
    replayProp_->hide();
}

void TMainApp::setMenuChecked(const char* name, bool on)
{
    // A name without a matching action is ignored.
    if (auto* action = findChild<QAction*>(fromLatin1(name)))
        action->setChecked(on);
}
