// The behaviour dialog while the simulation runs or is paused: captions, run-time commands,
// value requests and the sending of changed values.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/Wording.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "editors/behaviour/forms/TBehavProp.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/BhvRuntime.h"

namespace {

QString lexical(const char* key)
{
    return fromLatin1(wording().getText(kLabelWord, "LexicalList", key));
}

} // namespace

// During a run values can be requested but the interface cannot be rebuilt, and the code warnings
// stay hidden. The timer and a first request start at once, so values are asked for even with
// auto-update unticked.
void TBehavProp::showRunState()
{
    const bool running = simulationActive();
    btn_OK->setText(lexical(running ? "lb_close" : "lb_OK"));
    cb_autoUpdate->setEnabled(running);
    bt_update->setEnabled(running);
    bt_rebuild->setEnabled(!running);
    const bool warn = !running && codeMightModify();
    lb_codeWarn1->setVisible(warn);
    lb_codeWarn2->setVisible(warn);
    if (!running)
        return;
    updateTimer.start();
    requestUpdate();
}

void TBehavProp::SettingCtrlChange()
{
    // Apply reads "lb_send" only with page 1 and inner page 0 in front during a run; in other
    // cases it reads "lb_apply".
    const bool values = PageCtrl->currentIndex() == 1 && SettingCtrl->currentIndex() == 0;
    btn_Apply->setText(lexical(values && simulationActive() ? "lb_send" : "lb_apply"));
}

void TBehavProp::showRuntimeControls()
{
    BehaviourDialog::showRuntimeControls({gb_runtime, bt_start, bt_freeze, bt_stop, bt_end}, *behaviour(),
                                         cb_disabled, cb_idle);
}

// Callers make sure a behaviour is bound, since it is dereferenced here.
void TBehavProp::command(const char* event)
{
    sendBehaviourCommand(*behaviour(), event);
    showRuntimeControls();
}

void TBehavProp::bt_startClick()
{
    if (BhvRep* attached = behaviour()) {
        startBehaviour(*attached);
        showRuntimeControls();
    }
}

void TBehavProp::bt_freezeClick()
{
    if (BhvRep* attached = behaviour()) {
        freezeBehaviour(*attached);
        showRuntimeControls();
    }
}

void TBehavProp::bt_stopClick()
{
    if (behaviour())
        command("_StopBhv");
}

void TBehavProp::bt_endClick()
{
    if (BhvRep* attached = behaviour()) {
        // The flag is cleared before the event goes out; bt_stopClick() leaves it alone.
        attached->disabled = 0;
        command("_LeaveBhv");
    }
}

void TBehavProp::requestUpdate()
{
    requestBehaviourValues(*behaviour());
}

void TBehavProp::bt_updateClick()
{
    if (behaviour() && simulationActive())
        requestUpdate();
}

void TBehavProp::cb_autoUpdateClick()
{
    // Unticking does not stop the timer, so values requested with bt_update are still picked up by
    // a later tick.
    if (cb_autoUpdate->isChecked())
        updateTimer.start();
}

void TBehavProp::updateTimerTimer()
{
    BhvRep* attached = behaviour();
    if (!attached || !simulationActive())
        return;
    // Arrived values are shown first, which clears the flag; a later tick that finds it clear
    // sends the next request. With auto-update on, filling and requesting therefore never share a
    // tick.
    if (attached->userInterface && attached->userInterface->updated)
        fillValues();
    else if (cb_autoUpdate->isChecked())
        requestUpdate();
}

void TBehavProp::sendValues()
{
    if (BhvRep* attached = behaviour())
        BehaviourValues::send(*attached, guiInterface());
}

void TBehavProp::runtimeOK()
{
    // Closes without storing, as changed values leave the dialog only through runtimeApply()
    // during a run.
    reject();
}

void TBehavProp::runtimeApply()
{
    if (!database().options.rtIntfc)
        return;
    // The grid is stored first because the check and the sending both work from the behaviour, and
    // an error stops the sending.
    storeValues();
    if (checkValues())
        return;
    sendValues();
}
