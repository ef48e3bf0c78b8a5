/*
 * Edits what sets off a trigger, on three pages: a time, a reaction or a condition. bind supplies
 * the trigger and its rate and has to come first, since fill, store, activate and
 * showActivationPage do nothing without a trigger. fill loads the controls, and store resets the
 * trigger and writes back the fields of the given activation. activate changes the trigger at once
 * but leaves the controls alone, so they show the change after the next fill and
 * showActivationPage.
 */
#include "editors/behaviour/forms/TriggerPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <initializer_list>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/CycleRate.h"
#include "editors/behaviour/TimeCheck.h"
#include "editors/behaviour/forms/BehaviourDialog.h"
#include "model/behaviour/TriggerRep.h"

namespace {

// One less than the size of the trigger's field, which leaves room for the closing zero.
constexpr int kTimeLength = TriggerRep::kTimeSize - 1;
constexpr int kLabelLength = TriggerRep::kLabelSize - 1;
// These are tab indexes, so they must follow the order in which the constructor adds the pages.
enum InnerPage { kTimePage, kReactionPage, kConditionPage };
constexpr int kLockedBackground = 0xc0c0c0;

QLineEdit* timeField(FormRows& rows, QWidget* parent, const char* name)
{
    auto field = rows.named(new QLineEdit(parent), name);
    // The limit also applies to text set by code, so what fill loads is held to the same length as
    // what the user types.
    field->setMaxLength(kTimeLength);
    field->setText(QStringLiteral("00:00:00"));
    return field;
}

// A code editor writable with its activation; read-only, grey with teal text, without it.
void allowEditing(TExtendEdit* editor, bool writable)
{
    editor->setReadOnly(!writable);
    if (writable) {
        editor->getDefColor();
        return;
    }
    editor->setColor(kLockedBackground);
    QPalette shown = editor->palette();
    shown.setColor(QPalette::Text, QColor(0x00, 0x80, 0x80));
    editor->setPalette(shown);
}

} // namespace

TriggerPages::TriggerPages(FormRows& rows, QWidget* parent, const Names& names) : QObject(parent)
{
    pages = rows.named(new QTabWidget(parent), names.pages);
    buildTime(rows, rows.page(pages, names.timePage), names);
    buildReaction(rows, rows.page(pages, names.reactionPage), names);
    buildCondition(rows, rows.page(pages, names.conditionPage), names);
    for (TExtendEdit* editor : {CondCode, EvtCode}) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }
    // These signals come from user clicks only; setChecked does not send them, so fill calls the
    // handlers directly.
    connect(rb_TimeAct, &QRadioButton::clicked, this, &TriggerPages::rb_TimeActClick);
    connect(rb_RandAct, &QRadioButton::clicked, this, &TriggerPages::rb_RandActClick);
}

void TriggerPages::buildTime(FormRows& rows, QWidget* page, const Names& names)
{
    auto grid = new QGridLayout(page);
    // The two radio buttons have no caption: they stand beside their groups.
    rb_TimeAct = rows.named(new QRadioButton(page), names.timeAct);
    rb_RandAct = rows.named(new QRadioButton(page), names.randAct);
    for (QRadioButton* radio : {rb_TimeAct, rb_RandAct})
        radio->setAutoExclusive(false);

    QGroupBox* fixed = rows.group(names.fixedGroup, page);
    tf_OnTime = timeField(rows, fixed, names.onTime);
    (new QHBoxLayout(fixed))->addWidget(tf_OnTime);
    grid->addWidget(rb_TimeAct, 0, 0);
    grid->addWidget(fixed, 0, 1);

    QGroupBox* random = rows.group(names.randomGroup, page);
    auto randomGrid = new QGridLayout(random);
    tf_RandMin = rows.row(randomGrid, names.randMinLabel, timeField(rows, random, names.randMin), names.randMin);
    tf_RandMax = rows.row(randomGrid, names.randMaxLabel, timeField(rows, random, names.randMax), names.randMax);
    cb_RandType = rows.row(randomGrid, names.randTypeLabel, new QComboBox, names.randType);
    // The order matters: index 0 is stored as distribution 0 and index 1 as distribution 1.
    cb_RandType->addItems({QStringLiteral("Linear"), QStringLiteral("Gaussian")});
    // The labels are made inside rows.row and looked up by name, so that enableRandomTime can grey
    // them together with their fields.
    lb_RandMin = random->findChild<QLabel*>(fromLatin1(names.randMinLabel));
    lb_RandMax = random->findChild<QLabel*>(fromLatin1(names.randMaxLabel));
    lb_RandType = random->findChild<QLabel*>(fromLatin1(names.randTypeLabel));
    grid->addWidget(rb_RandAct, 1, 0);
    grid->addWidget(random, 1, 1);

    QGroupBox* accuracy = rows.group(names.accuracyGroup, page);
    cb_AbsoluteTime = rows.hinted(rows.captioned(new QCheckBox(accuracy), names.absoluteTime));
    (new QHBoxLayout(accuracy))->addWidget(cb_AbsoluteTime);
    grid->addWidget(accuracy, 2, 1);

    for (const char* name : {names.info1, names.info2}) {
        QLabel* info = rows.captioned(new QLabel(page), name);
        BehaviourDialog::paintInfo(info);
        // The groups take rows 0 to 2, so the two texts land in rows 3 and 4.
        grid->addWidget(info, grid->rowCount(), 0, 1, 2);
    }
}

void TriggerPages::buildReaction(FormRows& rows, QWidget* page, const Names& names)
{
    auto grid = new QGridLayout(page);
    cb_ReactType = rows.named(new QComboBox(page), names.reactType);
    // The kind travels as the item's data, so reactionKind does not depend on the order of the
    // items.
    cb_ReactType->addItem(QStringLiteral("On Event"), TriggerRep::kOnEvent);
    cb_ReactType->addItem(QStringLiteral("On Fact"), TriggerRep::kOnFact);
    grid->addWidget(cb_ReactType, 0, 0);
    tf_OnReact = rows.named(new QLineEdit(page), names.onReact);
    // No list of known events or facts is offered yet.
    auto list = rows.captioned(new QPushButton(page), names.listReact);
    list->setEnabled(false);
    grid->addWidget(tf_OnReact, 1, 0);
    grid->addWidget(list, 1, 1);
    QLabel* separator = rows.captioned(new QLabel(page), names.separator);
    BehaviourDialog::paintInfo(separator);
    grid->addWidget(separator, 2, 0, 1, 2);
    grid->addWidget(rows.label(names.validationLabel, page), 3, 0, 1, 2);
    EvtCode = rows.named(new TExtendEdit(page), names.validation);
    grid->addWidget(EvtCode, 4, 0, 1, 2);
}

void TriggerPages::buildCondition(FormRows& rows, QWidget* page, const Names& names)
{
    auto grid = new QGridLayout(page);
    // Longer labels are cut on store, with a warning.
    tf_Label = rows.row(grid, names.labelLabel, new QLineEdit, names.label);
    rate = new RateControls(rows, page, names.rate);
    auto rateRow = new QHBoxLayout;
    // The three boxes differ in class, so the list names their common base.
    for (QWidget* control : std::initializer_list<QWidget*>{rate->cb_RunAt, rate->cb_Freq, rate->cb_fixedFreq})
        rateRow->addWidget(control);
    grid->addLayout(rateRow, grid->rowCount(), 0, 1, 2);
    CondCode = rows.named(new TExtendEdit(page), names.condition);
    grid->addWidget(CondCode, grid->rowCount(), 0, 1, 2);
}

// Both pointers are kept, not copied, so the objects must outlive their use here. No control is
// filled yet. The parameter hides the member of the same name, hence this->rate for the controls,
// while rate_ is the data they edit.
void TriggerPages::bind(TriggerRep* trigger, CycleRate* rate)
{
    trigger_ = trigger;
    rate_ = rate;
    this->rate->bind(rate);
}

// The kinds are tested in a fixed order and the first one set wins: with both a reaction and a
// condition set, the result is kOnReaction. The start is itself a time kind, so it has to be
// tested before the general time test, which would report it as kOnTime.
int TriggerPages::activationOf(const TriggerRep& trigger)
{
    if (trigger.timeKind == TriggerRep::kOnStart)
        return kOnStart;
    if (trigger.timeKind)
        return kOnTime;
    if (trigger.reactionKind)
        return kOnReaction;
    return trigger.conditionKind ? kOnCondition : kNoActivation;
}

int TriggerPages::reactionKind() const
{
    // With no item chosen the data would convert to 0, which stands for no reaction at all, so the
    // event kind is used instead.
    return cb_ReactType->currentIndex() >= 0 ? cb_ReactType->currentData().toInt() : int(TriggerRep::kOnEvent);
}

void TriggerPages::fill()
{
    if (!trigger_)
        return;
    TriggerRep& trigger = *trigger_;
    tf_OnTime->clear();
    tf_OnReact->clear();
    rb_TimeAct->setChecked(false);
    // Both time groups start out disabled; the handler called below enables the one that the
    // trigger uses.
    enableFixedTime(false);
    enableRandomTime(false);
    rate->cb_RunAt->setEnabled(false);
    CondCode->clear();
    // A null text means that none was set, and the default is shown in its place; an empty text
    // that was set stays empty.
    CondCode->set(trigger.condition.text ? trigger.condition.text : trigger.defaultCondition());
    EvtCode->clear();
    EvtCode->set(trigger.validation.text ? trigger.validation.text : trigger.defaultValidation());

    // A start trigger also has a time kind, but it has no time to show, so it is left out here.
    if (trigger.timeKind == TriggerRep::kFixedTime || trigger.timeKind == TriggerRep::kRandomDelay) {
        QRadioButton* radio = trigger.timeKind == TriggerRep::kFixedTime ? rb_TimeAct : rb_RandAct;
        radio->setChecked(true);
        // The handler does more than keep the buttons apart: it enables the group and loads the
        // stored times into its fields.
        radio == rb_TimeAct ? rb_TimeActClick() : rb_RandActClick();
        cb_RandType->setCurrentIndex(trigger.distribution == 1 ? 1 : 0);
        pages->setCurrentIndex(kTimePage);
    }
    const bool reaction = trigger.reactionKind != 0;
    allowEditing(EvtCode, reaction);
    if (reaction) {
        pages->setCurrentIndex(kReactionPage);
        tf_OnReact->setText(fromLatin1(trigger.reactNames));
        // Any reaction kind other than kOnFact is shown as "On Event".
        cb_ReactType->setCurrentIndex(cb_ReactType->findData(trigger.reactionKind == TriggerRep::kOnFact
                                                                 ? TriggerRep::kOnFact
                                                                 : TriggerRep::kOnEvent));
    }
    const bool condition = trigger.conditionKind == TriggerRep::kOnCondition;
    allowEditing(CondCode, condition);
    if (condition)
        pages->setCurrentIndex(kConditionPage);
    tf_Label->setText(fromLatin1(trigger.label));
    rate->fill();
    // Set after rate->fill(), so that the condition has the last word on whether this box can be
    // used.
    rate->cb_RunAt->setEnabled(condition);
    cb_AbsoluteTime->setChecked(trigger.absoluteTime == 1);
    cb_AbsoluteTime->setEnabled(true);
}

void TriggerPages::store(int activation)
{
    if (!trigger_)
        return;
    TriggerRep& trigger = *trigger_;
    // Comes before the switch, which sets the kind of one activation. A time kind left over from
    // earlier would make activationOf report a condition trigger as timed.
    trigger.reset();
    // 1 is absolute and 2 is not. The value is written with a fixed or a random time; the other
    // activations do not use it.
    const int accuracy = cb_AbsoluteTime->isChecked() ? 1 : 2;
    switch (activation) {
    case kOnStart:
        trigger.timeKind = TriggerRep::kOnStart;
        break;
    case kOnTime:
        if (rb_TimeAct->isChecked()) {
            trigger.timeKind = TriggerRep::kFixedTime;
            trigger.setTime(toLatin1(tf_OnTime->text()).constData());
            trigger.absoluteTime = accuracy;
        } else if (rb_RandAct->isChecked()) {
            trigger.timeKind = TriggerRep::kRandomDelay;
            trigger.setRandomMin(toLatin1(tf_RandMin->text()).constData());
            trigger.setRandomMax(toLatin1(tf_RandMax->text()).constData());
            trigger.distribution = cb_RandType->currentIndex() == 1 ? 1 : 0;
            trigger.absoluteTime = accuracy;
        }
        break;
    case kOnReaction:
        trigger.reactionKind = reactionKind();
        trigger.setReactNames(toLatin1(tf_OnReact->text()).constData());
        trigger.setValidation(EvtCode->code().constData());
        break;
    case kOnCondition:
        trigger.conditionKind = TriggerRep::kOnCondition;
        trigger.setCondition(CondCode->code().constData());
        break;
    default:
        break;
    }
    // The rate and the label are written for every activation, and after reset() so that it cannot
    // undo them.
    rate->store();
    copyLatin1(tf_Label->text(), trigger.label);
}

// Switches the trigger to another activation without reading the times, names or code from the
// controls. It needs the rate too, because cycleAt follows the activation: 1 for a condition, 0
// for the rest.
void TriggerPages::activate(int activation)
{
    if (!trigger_ || !rate_)
        return;
    rate_->cycleAt = 0;
    trigger_->reset();
    switch (activation) {
    case kOnStart:
        trigger_->timeKind = TriggerRep::kOnStart;
        break;
    case kOnTime:
        // A time activation starts out as a fixed time; the random delay is chosen later with its
        // radio button and written by store.
        trigger_->timeKind = TriggerRep::kFixedTime;
        break;
    case kOnReaction:
        trigger_->reactionKind = reactionKind();
        break;
    case kOnCondition:
        trigger_->conditionKind = TriggerRep::kOnCondition;
        rate_->cycleAt = 1;
        break;
    default:
        break;
    }
}

void TriggerPages::showActivationPage()
{
    if (!trigger_)
        return;
    // All tabs are hidden first, so a trigger that fires on start or has no activation ends up
    // showing none.
    for (int page : {kTimePage, kReactionPage, kConditionPage})
        pages->setTabVisible(page, false);
    const TriggerRep& trigger = *trigger_;
    int shown = -1;
    // Tested before the general time kind, which it would also satisfy and so bring up the time
    // page.
    if (trigger.timeKind == TriggerRep::kOnStart)
        return;
    if (trigger.timeKind)
        shown = kTimePage;
    else if (trigger.reactionKind)
        shown = kReactionPage;
    else if (trigger.conditionKind)
        shown = kConditionPage;
    if (shown < 0)
        return;
    pages->setTabVisible(shown, true);
    pages->setCurrentIndex(shown);
}

bool TriggerPages::checkTimes(const TimeCheckTexts& texts)
{
    // The texts are held in local arrays because the check receives bare pointers, which must stay
    // valid until it returns.
    const QByteArray fixed = toLatin1(tf_OnTime->text());
    const QByteArray low = toLatin1(tf_RandMin->text());
    const QByteArray high = toLatin1(tf_RandMax->text());
    // The leading :: picks the free function; without it the name would mean this method. The
    // states of the radio buttons go along with the texts, so the check can tell which times are
    // in use.
    return ::checkTimes({rb_TimeAct->isChecked(), fixed.constData(), rb_RandAct->isChecked(), low.constData(),
                         high.constData()},
                        texts);
}

void TriggerPages::cutLabel()
{
    if (tf_Label->text().size() <= kLabelLength)
        return;
    // The field itself is cut, so the user sees the text that a later store will write. A label of
    // 79 characters passes unchanged; one of 80 loses its last character.
    tf_Label->setText(tf_Label->text().left(kLabelLength));
    TWarningDlg::ShowWarning("Label", "The label is cut to 79 characters!", 1);
}

void TriggerPages::rb_TimeActClick()
{
    // The button is not auto-exclusive, so clicking it while checked would switch it off; this
    // switches it back on.
    rb_TimeAct->setChecked(true);
    rb_RandAct->setChecked(false);
    enableRandomTime(false);
    enableFixedTime(true);
}

void TriggerPages::rb_RandActClick()
{
    // As with the fixed time, a second click must not leave the button unchecked.
    rb_RandAct->setChecked(true);
    rb_TimeAct->setChecked(false);
    enableRandomTime(true);
    enableFixedTime(false);
}

void TriggerPages::enableFixedTime(bool on)
{
    tf_OnTime->setEnabled(on);
    // Enabling reloads the stored time, so text typed but not yet stored is replaced when the user
    // clicks the button again. Disabling leaves the text as it is.
    if (on && trigger_)
        tf_OnTime->setText(fromLatin1(trigger_->time));
}

void TriggerPages::enableRandomTime(bool on)
{
    for (QWidget* control : std::initializer_list<QWidget*>{lb_RandMin, tf_RandMin, lb_RandMax, tf_RandMax,
                                                           cb_RandType, lb_RandType})
        control->setEnabled(on);
    // The stored limits are loaded on enabling alone; before bind the fields are enabled with the
    // text they already have.
    if (on && trigger_) {
        tf_RandMin->setText(fromLatin1(trigger_->randomMin));
        tf_RandMax->setText(fromLatin1(trigger_->randomMax));
    }
}
