// The plan-point dialog's buttons: leaving, the run-time exchange with the simulation, the map
// pick, the walk through the plan and the other dialogs it opens.

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/RoutineRep.h"
#include "model/entities/EntScnRep.h"
#include "model/entities/forms/ValuesGrid.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/forms/TPlanPointProp.h"
#include "model/scenario/forms/TPlanProp.h"
#include "model/scenario/forms/TRoutineProp.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kCrossCursor = Qt::CrossCursor;
constexpr int kPickShown = 2;
constexpr int kPickPoint = 4;

QString lexical(const char* key)
{
    return fromLatin1(wording().getText(kLabelWord, "LexicalList", key));
}

void repaintMain()
{
    if (MainApp)
        MainApp->repaintAll();
}

} // namespace

// Captions and controls follow whether the simulation runs. For a point already in a plan the OK
// button then takes the "lb_close" text, and Apply takes "lb_send" because apply() pushes values
// in that state instead of writing them back.
void TPlanPointProp::showRunState()
{
    const bool running = simulationActive();
    btn_OK->setText(lexical(running && inPlan() ? "lb_close" : "lb_OK"));
    btn_Apply->setText(lexical(running ? "lb_send" : "lb_apply"));
    cb_autoUpdate->setEnabled(running);
    bt_update->setEnabled(running);
    if (running) {
        bt_rebuildAll->setEnabled(false);
        updateTimer.start();
        // The first request goes out at once, and the timer started above lets updateTimerTimer()
        // show the answer when it arrives.
        request();
    }
}

// A true result can mean the point is gone: Yes for a plan point without routine ends in
// removeShown(), which deletes it and nulls point_. Callers must not use point_ afterwards without
// a test.
bool TPlanPointProp::checkBeforeLeaving()
{
    if (!point_->routine) {
        if (TQuestionDlg::AskQuestion("Error", "No routine selected!\nPlan will be removed", "") != 1)
            return false;
        // Yes takes the point out of its plan; a new point joins none (the plan dialog).
        if (inPlan() && point_->entity)
            removeShown();
        return true;
    }
    // The flag is cleared after sending, so a second pass does not send the same change again.
    if (inPlan() && routineChanged_) {
        point_->sendUpdate();
        routineChanged_ = false;
    }
    return true;
}

void TPlanPointProp::btn_OKClick()
{
    if (!isBound())
        return;
    // Writing back comes first because checkBeforeLeaving() may delete the point.
    writeBack();
    repaintMain();
    if (checkBeforeLeaving())
        accept();
}

void TPlanPointProp::apply()
{
    if (!isBound())
        return;
    if (!simulationActive()) {
        writeBack();
        repaintMain();
        return;
    }
    vl_bvalues->store();
    // A value the set refuses is not sent.
    if (point_->routine && !validate())
        push();
}

void TPlanPointProp::btn_ApplyClick()
{
    apply();
}

void TPlanPointProp::btn_CancelClick()
{
    // Nothing is written back here. The point is let go before reject(), so done() runs with no
    // point held.
    unbind();
    point_ = nullptr;
    reject();
}

// accept() and reject() both end here, so the timer, the grid rows and a pending map pick are
// cleaned up in one place.
void TPlanPointProp::done(int result)
{
    updateTimer.stop();
    cb_autoUpdate->setChecked(false);
    armed_ = false;
    vl_bvalues->clearRows();
    // A pick armed by another dialog is left alone, its cursor included.
    if (mapPick.dialog == this) {
        mapPick = {};
        if (MainApp)
            MainApp->setMapCursor(0);
    }
    BoundDialog::done(result);
}

void TPlanPointProp::request()
{
    if (isBound() && simulationActive())
        point_->requestValues();
}

void TPlanPointProp::push()
{
    UsrInterface* sets = point_->parameters;
    if (!sets || !database().options.rtIntfc)
        return;
    vl_bvalues->store();
    // The count is read after store(), so the latest grid edits are in the set. At 0 nothing is
    // sent and the set is reset instead.
    if (sets->pickCount)
        point_->pushInterface(kPushTries, kPushWaitMs);
    else
        sets->reset();
}

void TPlanPointProp::bt_updateClick()
{
    request();
}

void TPlanPointProp::cb_autoUpdateClick()
{
    if (cb_autoUpdate->isChecked())
        updateTimer.start();
}

// Each tick does one thing: an arrived answer is shown first, and a new request waits for a later
// tick. Ticks also count with auto update off, so the answer to a single manual request still gets
// shown.
void TPlanPointProp::updateTimerTimer()
{
    if (!isBound() || !simulationActive())
        return;
    if (point_->parameters && point_->parameters->updated)
        applyRoutine();
    else if (cb_autoUpdate->isChecked())
        request();
}

void TPlanPointProp::sb_manualClick()
{
    if (!isBound())
        return;
    if (MainApp)
        MainApp->setMapCursor(kCrossCursor);
    mapPick = {};
    mapPick.state = kPickShown;
    mapPick.requester = kPickRequester;
    mapPick.dialog = this;
    mapPick.shape = kPickPoint;
    // hide() does not pass through done(), so the pick armed above stays in place until
    // onMapPick() brings the dialog back.
    hide();
}

// The pick and the cursor are released even when the point has gone meanwhile; the dialog then
// stays hidden. A locked point keeps its place, but the dialog still returns.
void TPlanPointProp::onMapPick(int x, int y)
{
    if (mapPick.dialog == this)
        mapPick = {};
    if (MainApp)
        MainApp->setMapCursor(0);
    if (!isBound())
        return;
    if (!point_->locked)
        point_->drag(x, y);
    showPosition();
    show();
    raise();
    activateWindow();
}

// The caller finds the neighbour before anything is removed, so the walk goes on even when
// checkBeforeLeaving() has deleted the point that was shown.
void TPlanPointProp::walkTo(PlanPoint* neighbour)
{
    if (!isBound() || !neighbour)
        return;
    writeBack();
    if (!checkBeforeLeaving())
        return;
    unbind();
    point_ = neighbour;
    showPoint();
}

void TPlanPointProp::pb_prevPointClick()
{
    if (inPlan())
        walkTo(point_->plan->findById(point_->id - 1));
}

void TPlanPointProp::pb_nextPointClick()
{
    if (inPlan())
        walkTo(point_->plan->findById(point_->id + 1));
}

void TPlanPointProp::pb_delPointClick()
{
    if (!isBound() || !inPlan() || !point_->entity)
        return;
    PlanDef* plan = point_->plan;
    PlanPoint* gone = point_;
    // The neighbour is looked up while the point still exists, since its id is needed. Deleting id
    // 3 shows id 2; if there is no lower id, the next higher one is tried.
    PlanPoint* neighbour = plan->findById(gone->id - 1);
    if (!neighbour)
        neighbour = plan->findById(gone->id + 1);
    removeShown();
    if (!neighbour) {
        close();
        return;
    }
    plan->selectOnly(neighbour);
    plan->changeCount = 1;
    point_ = neighbour;
    showPoint();
}

void TPlanPointProp::removeShown()
{
    PlanPoint* gone = point_;
    // The dialog lets go of the point before it is deleted.
    unbind();
    point_ = nullptr;
    gone->entity->removePlanPoint(gone);
}

void TPlanPointProp::bt_editRoutineClick()
{
    if (isBound() && point_->routine && point_->routine->list)
        TRoutineProp::openOn(point_->routine->list, point_->routine);
}

void TPlanPointProp::pb_seePlanClick()
{
    if (isBound() && point_->plan)
        TPlanProp::openOn(point_->plan);
}

void TPlanPointProp::bt_clearAllClick()
{
    CInterface* shown = isBound() && point_->parameters ? point_->parameters->find("") : nullptr;
    if (!shown || shown->items.nbElem() == 0)
        return;
    // The box is cleared before the question, so an earlier tick does not carry over. Its state
    // afterwards decides whether clearValues() works recursively.
    TQuestionDlg::setCheck("Recursive Clean", 0);
    if (TQuestionDlg::AskQuestion("Warning", "Clear the Interface", "") != 1)
        return;
    shown->clearValues(TQuestionDlg::isChecked() != 0);
    shown->rebuild();
    applyRoutine();
}

void TPlanPointProp::bt_rebuildAllClick()
{
    CInterface* shown = isBound() && point_->parameters ? point_->parameters->find("") : nullptr;
    if (!shown || shown->items.nbElem() == 0 || TQuestionDlg::AskQuestion("Warning", "Rebuild the Interface", "") != 1)
        return;
    // The old interface is released before a new one is built, and applyRoutine() then shows the
    // new values.
    point_->releaseInterface();
    point_->updateInterface();
    applyRoutine();
}
