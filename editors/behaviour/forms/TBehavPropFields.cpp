/*
 * Moves a behaviour's settings between the bound BhvRep and the dialog's controls, with the values
 * of its UsrInterface shown in a grid one class at a time. prepare() builds the value sets, fill()
 * loads the controls, and shown() finishes the window and sets loaded_ last. OK and Apply branch
 * on simulationActive(); the design path stores, checks and then commits, so the object already
 * holds the edits when the check runs. The grid, shownClass_ and the interface's updated flag are
 * shared state that has to stay in step.
 */
#include "editors/behaviour/forms/TBehavProp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <cstdio>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/ColorButton.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/entities/forms/ValuesGrid.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

// prepare() passes this number to checkModel() and ignores the answer, so a failed check does not
// hold up the opening.
constexpr int kShownCheck = 111;
// checkValues() passes this one and treats a true answer as an error that keeps the dialog open.
constexpr int kValuesCheck = 134;

} // namespace

// Null while nothing is bound, so handlers test it or isBound() first. The static_cast relies on
// the bound object being a BhvRep, the type accepts() tests for.
BhvRep* TBehavProp::behaviour() const
{
    return isBound() ? static_cast<BhvRep*>(object_) : nullptr;
}

// Call only while a behaviour is bound, because the pointer is dereferenced here without a test.
bool TBehavProp::isModel() const
{
    return behaviour()->isKindOf(BaseBhv::kModelKind);
}

bool TBehavProp::accepts(const Base& object) const
{
    return isAttachment(object) && dynamic_cast<const BhvRep*>(&object);
}

bool TBehavProp::alive() const
{
    return attachedAnywhere(object_);
}

// accept() and reject() both end here, so the timer stops and auto-update is unticked whichever
// button closed the dialog.
void TBehavProp::done(int result)
{
    loaded_ = false;
    vl_bvalues->clearRows();
    updateTimer.stop();
    cb_autoUpdate->setChecked(false);
    BehaviourDialog::done(result);
}

void TBehavProp::prepare()
{
    loaded_ = false;
    BhvRep* attached = behaviour();
    if (!attached->isDisabled())
        database().validation.checkModel(kShownCheck, attached, nullptr);
    bx_whenStarting->setVisible(!isModel());
    bx_whenEnding->setVisible(!isModel());
    cb_idle->setEnabled(isModel());
    buildSets();
    fillClassList();
}

void TBehavProp::buildSets()
{
    BhvRep* attached = behaviour();
    if (UsrInterface* sets = attached->userInterface) {
        // build() makes the sets from the definition before update() and reset() work on them.
        // bt_rebuildClick() repeats the first two calls after a clear(), but not the reset().
        sets->build(attached->definition);
        sets->update(attached->definition);
        sets->reset();
    }
}

void TBehavProp::fill()
{
    BhvRep* attached = behaviour();
    if (!attached)
        return;
    tf_Name->setText(fromLatin1(attached->name));
    tf_Target->setText(fromLatin1(attached->definition ? attached->definition->name : "???"));
    const bool grouped = attached->isInGroup();
    for (QWidget* control : std::initializer_list<QWidget*>{lb_Group, tf_Group, bt_groupOut})
        control->setEnabled(grouped);
    tf_Group->setText(grouped ? fromLatin1(attached->parentGroup->name) : QString());
    // A new behaviour starts with its name, an existing one on page 1. store() clears isNew, so
    // the fill() that follows a successful Apply takes the second branch.
    if (attached->isNew)
        nameFirst(tf_Name);
    else
        PageCtrl->setCurrentIndex(1);
    HelpDef->set(attached->description());
    fillDefinition();
    const bool model = isModel();
    lb_AtEnd->setEnabled(!model);
    cb_AtEnd->setEnabled(!model);
    if (!model && attached->exitLink)
        showLegChoice(cb_AtEnd, *attached->exitLink);
    InitCode->set(attached->getCode1());
    cb_disabled->setChecked(attached->isDisabled());
    // setChecked() does not emit clicked(), so the handler is called directly.
    cb_disabledClick(cb_disabled);
    cb_idle->setChecked(attached->inactiveAtStart != 0);
    bt_epoint->setEnabled(attached->getPoint(kEntryPoint) != nullptr);
    bt_xpoint->setEnabled(attached->getPoint(kExitPoint) != nullptr);
    if (!model) {
        showThrowCaption(lb_StartReact, bt_StartReact, attached->reaction, Flavour::kPlain);
        if (attached->exitLink)
            showThrowCaption(lb_EndReact, bt_EndReact, attached->exitLink->reaction, Flavour::kPlain);
    }
    // The colour passes through int and returns through uint32_t in store() with its bits intact:
    // 0xFF0000FF becomes -16776961 here and converts back to the same value.
    bt_color->setColor(static_cast<int>(attached->colour));
    showRuntimeControls();
    fillValues();
}

void TBehavProp::setEditorContexts()
{
    for (TExtendEdit* editor : {Declare, Define, InitCode})
        editor->setContextWithClass("Qx_Behavior", nullptr);
}

void TBehavProp::shown()
{
    BhvRep* attached = behaviour();
    if (!attached->definition)
        bt_seeObjClick();
    // snprintf() cuts the caption at 399 characters plus the terminator, so long names cannot
    // overrun the buffer. Entity "Door", behaviour "Open" and id 12 give "Door Behavior [Open] ...
    // - 12", with the localized word in between.
    char caption[400];
    std::snprintf(caption, sizeof caption, "%s Behavior [%s] %s - %d", attached->entity ? attached->entity->name : "",
                  attached->name, wording().getText(kLabelWord, "LexicalList", "lb_properties"), attached->id);
    setWindowTitle(fromLatin1(caption));
    // showValues() sets this flag before it runs the dialog. It is used once, so the next ordinary
    // opening does not jump to the values.
    if (openOnValues_) {
        PageCtrl->setCurrentIndex(1);
        SettingCtrl->setCurrentIndex(0);
        openOnValues_ = false;
    }
    for (QLabel* warning : {lb_codeWarn1, lb_codeWarn2}) {
        QPalette red = warning->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        red.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
        warning->setPalette(red);
    }
    showRunState();
    bt_seeObj->setEnabled(true);
    SettingCtrlChange();
    HelpDef->repaint();
    tf_infos->clear();
    tf_infos->setToolTip(QString());
    loaded_ = true;
}

bool TBehavProp::codeMightModify() const
{
    // Comments go first, then newlines, so code made only of comment lines counts as empty. Spaces
    // are not removed, and one left over still counts as code.
    const char* code = strRemoveChar(strNoComment(behaviour()->getCode1(), false), '\n');
    return code && *code;
}

void TBehavProp::store()
{
    BhvRep* attached = behaviour();
    if (!attached)
        return;
    attached->rename(toLatin1(tf_Name->text()).constData(), 1);
    if (!isModel() && attached->exitLink)
        storeLegChoice(cb_AtEnd, *attached->exitLink, "Cannot connect from the Property window!");
    attached->setCode1(InitCode->code().constData());
    attached->desc.set(HelpDef->code().constData(), Base::defaultDescription());
    attached->disabled = cb_disabled->isChecked() ? 1 : 0;
    attached->inactiveAtStart = cb_idle->isChecked() ? 1 : 0;
    storeValues();
    attached->colour = static_cast<uint32_t>(bt_color->color());
    attached->isNew = 0;
}

// Returns 1 once an error has been shown, 0 when the values may be committed. Interface errors
// come first; the model check is skipped for a non-model, during a simulation and while
// cb_disabled is ticked.
int TBehavProp::checkValues()
{
    BhvRep* attached = behaviour();
    if (const char* error = attached->userInterface ? attached->userInterface->errorText() : nullptr) {
        TErrorDlg::ShowError("Value Error!", error, 1);
        return 1;
    }
    const char* message = nullptr;
    if (isModel() && !simulationActive() && !cb_disabled->isChecked()
        && database().validation.checkModel(kValuesCheck, attached, &message)) {
        TErrorDlg::ShowError("Value Error!", message ? message : "", 1);
        return 1;
    }
    return 0;
}

void TBehavProp::btn_OKClick()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    if (simulationActive())
        return runtimeOK();
    designOK();
}

void TBehavProp::btn_ApplyClick()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    if (simulationActive())
        return runtimeApply();
    designApply();
}

void TBehavProp::designOK()
{
    // The check reads the interface and the behaviour, not the grid, so the edits must be stored
    // first. On an error the dialog stays open and the object keeps what was stored.
    store();
    if (checkValues())
        return;
    commitValues();
    accept();
}

void TBehavProp::designApply()
{
    store();
    if (checkValues())
        return;
    // Reloads the controls from the object, so they show for example the name as rename() left it.
    fill();
    commitValues();
}

void TBehavProp::commitValues()
{
    BhvRep* attached = behaviour();
    if (attached->userInterface)
        attached->userInterface->commit();
    if (!cb_disabled->isChecked() && attached->entity)
        attached->entity->registerValidation();
    if (MainApp)
        MainApp->repaintAll();
}

void TBehavProp::showValues()
{
    openOnValues_ = true;
    runModal(*this);
}

void TBehavProp::HelpCtrlPagesChange(int page)
{
    showHelpPage(page, {Define, Declare, HelpDef});
}

void TBehavProp::fillClassList()
{
    ValuesGrid::fillClasses(cb_vClass, behaviour()->userInterface);
}

void TBehavProp::fillValues()
{
    BhvRep* attached = behaviour();
    vl_bvalues->fill(attached->userInterface, shownClass_.c_str(), attached);
    // The grid now shows the current values. If the flag stayed set, updateTimerTimer() would
    // refill on each tick and not reach its request branch.
    if (UsrInterface* sets = attached->userInterface)
        sets->updated = 0;
}

void TBehavProp::storeValues()
{
    vl_bvalues->store();
}

void TBehavProp::cb_vClassChange()
{
    if (!isBound())
        return;
    // The grid still holds the rows of the old class, so they are stored before shownClass_
    // changes and fillValues() replaces them.
    storeValues();
    shownClass_ = toLatin1(cb_vClass->currentText()).toStdString();
    fillValues();
}

void TBehavProp::bt_clearallClick()
{
    if (!isBound())
        return;
    // The tick box starts cleared, and its state after the question is what clearValues()
    // receives. An answer other than 1 leaves the interface as it was.
    TQuestionDlg::setCheck("Recursive Clean", 0);
    if (TQuestionDlg::AskQuestion("Warning", "Clear the Interface", "") != 1)
        return;
    BhvRep* attached = behaviour();
    if (CInterface* shown = attached->userInterface ? attached->userInterface->find(shownClass_.c_str()) : nullptr) {
        shown->clearValues(TQuestionDlg::isChecked() != 0);
        shown->rebuild();
    }
    fillValues();
}

void TBehavProp::bt_rebuildClick()
{
    if (!isBound() || TQuestionDlg::AskQuestion("Warning", "Rebuild the Interface", "") != 1)
        return;
    BhvRep* attached = behaviour();
    if (UsrInterface* sets = attached->userInterface) {
        // Windows opened on these sets are closed before clear() empties them.
        closeNestedWindows(*sets);
        sets->clear(kAnyType);
        sets->build(attached->definition);
        sets->update(attached->definition);
    }
    fillClassList();
    fillValues();
}
