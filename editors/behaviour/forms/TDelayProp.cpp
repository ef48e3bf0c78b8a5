/*
 * Builds the tabbed property dialog for a delay node and moves its settings between the widgets
 * and the DelayRep it is bound to. The constructor lays out the pages and wires the clicks; fill()
 * copies the node into the widgets, the click handlers keep the trigger boxes and pages consistent
 * during editing, checksPass() has the times checked, and store() writes the result back. The
 * handlers meet in updateTriggerControls(), which does nothing until a fill has ended, because
 * loading_ is false up to then. The condition box also writes to the node at the click, before any
 * store().
 */
#include "editors/behaviour/forms/TDelayProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/CodeText.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "editors/behaviour/TimeCheck.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/RateControls.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LogkRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kHelpId = 6670;
// Both limits are one below the size in TriggerRep, which leaves a byte for the terminating null
// of the stored text.
constexpr int kTimeLength = TriggerRep::kTimeSize - 1;
constexpr int kLabelLength = TriggerRep::kLabelSize - 1;
// Page numbers within TPages, in the order buildGeneral() adds the pages: time 0, reaction 1,
// condition 2. Moving a page there without changing this order would show or hide the wrong one.
enum TriggerPage { kTimePage, kReactionPage, kConditionPage };

QLineEdit* timeField(FormRows& rows, QWidget* parent, const char* name)
{
    auto field = rows.named(new QLineEdit(parent), name);
    field->setMaxLength(kTimeLength);
    // The zero time stands until fill() puts the node's own time in.
    field->setText(QStringLiteral("00:00:00"));
    return field;
}

} // namespace

int TDelayProp::rememberedPage = -1;

TDelayProp::TDelayProp(QWidget* parent) : BehaviourDialog("DelayProp", kHelpId, rememberedPage, parent)
{
    FormRows rows(this, "DelayProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildGeneral(rows, rows.page(PageCtrl, "General"));
    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet2", "HelpDef");
    for (TExtendEdit* editor : {CondCode, EvtCode}) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    // The reaction belongs to the exit link, not to the delay itself, so without a link the getter
    // gives null. The lambda looks it up when called, so it follows whichever node is bound then.
    editsReaction(bt_react, [this] { return delay()->exitLink ? &delay()->exitLink->reaction : nullptr; },
                  [this] { showReaction(); });
    // Qt does not emit clicked for setChecked(), so the handlers can change boxes, and fill() can
    // load them, without setting off further handlers.
    connect(cb_TimeAct, &QCheckBox::clicked, this, [this] { timeBoxClick(cb_TimeAct, cb_RandAct); });
    connect(cb_RandAct, &QCheckBox::clicked, this, [this] { timeBoxClick(cb_RandAct, cb_TimeAct); });
    // This box mirrors whether a fixed or a random time is ticked. A click flips it, so the
    // handler sets it back to the derived state; with both time boxes clear it returns to
    // unticked.
    connect(cb_TimeReact, &QCheckBox::clicked, this, [this] {
        cb_TimeReact->setChecked(cb_TimeAct->isChecked() || cb_RandAct->isChecked());
    });
    connect(cb_ReactAct, &QCheckBox::clicked, this, [this] {
        cb_disabledClick(cb_ReactAct);
        updateTriggerControls();
    });
    connect(cb_CondAct, &QCheckBox::clicked, this, &TDelayProp::cb_CondActClick);
    connect(rate, &RateControls::runAtClicked, this, &TDelayProp::updateTriggerControls);
}

void TDelayProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "lb_name", new QLineEdit, "tf_Name");
    tf_Group = rows.row(grid, "lb_Group", new QLineEdit, "tf_Group");
    tf_Group->setReadOnly(true);
    // rows.row() hands back the field, so the label made with it is fetched by object name; fill()
    // greys the two together.
    lb_Group = page->findChild<QLabel*>(QStringLiteral("lb_Group"));

    auto triggered = rows.group("gb_whentriggered", page);
    auto triggeredGrid = new QGridLayout(triggered);
    cb_AtEnd = rows.row(triggeredGrid, "Label1", new QComboBox, "cb_AtEnd");
    addLegChoices(cb_AtEnd, {kConnect, kDone, kQuit});
    lb_react = rows.captioned(new QLabel(triggered), "lb_react");
    bt_react = rows.captioned(new QPushButton(triggered), "bt_react");
    triggeredGrid->addWidget(lb_react, 1, 0);
    triggeredGrid->addWidget(bt_react, 1, 1);
    grid->addWidget(triggered, grid->rowCount(), 0, 1, 2);

    auto triggers = rows.group("GroupBox3", page);
    auto triggersLayout = new QHBoxLayout(triggers);
    cb_ReactAct = rows.captioned(new QCheckBox(triggers), "cb_ReactAct");
    cb_CondAct = rows.captioned(new QCheckBox(triggers), "cb_CondAct");
    cb_TimeReact = rows.captioned(new QCheckBox(triggers), "cb_TimeReact");
    for (QCheckBox* box : {cb_TimeReact, cb_ReactAct, cb_CondAct})
        triggersLayout->addWidget(box);
    grid->addWidget(triggers, grid->rowCount(), 0, 1, 2);

    TPages = rows.named(new QTabWidget(page), "TPages");
    buildTime(rows, rows.page(TPages, "TabTime"));
    buildReaction(rows, rows.page(TPages, "TabReaction"));
    buildCondition(rows, rows.page(TPages, "TabCondition"));
    grid->addWidget(TPages, grid->rowCount(), 0, 1, 2);
}

void TDelayProp::buildTime(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    auto fixed = rows.group("GroupBox1", page);
    auto fixedLayout = new QHBoxLayout(fixed);
    cb_TimeAct = rows.captioned(new QCheckBox(fixed), "cb_TimeAct");
    tf_TriggerTime = timeField(rows, fixed, "tf_TriggerTime");
    fixedLayout->addWidget(cb_TimeAct);
    fixedLayout->addWidget(tf_TriggerTime);
    grid->addWidget(fixed, 0, 0);

    auto random = rows.group("GroupBox2", page);
    auto randomGrid = new QGridLayout(random);
    cb_RandAct = rows.captioned(new QCheckBox(random), "cb_RandAct");
    randomGrid->addWidget(cb_RandAct, 0, 0, 1, 2);
    tf_RandMin = rows.row(randomGrid, "lb_RandMin", timeField(rows, random, "tf_RandMin"), "tf_RandMin");
    tf_RandMax = rows.row(randomGrid, "lb_RandMax", timeField(rows, random, "tf_RandMax"), "tf_RandMax");
    cb_RandType = rows.row(randomGrid, "lb_RandType", new QComboBox, "cb_RandType");
    // The index in this list is what store() puts in node.distribution and what fill() reads back:
    // 0 for Linear, 1 for Gaussian. Reordering the entries would change the meaning of nodes
    // already stored.
    cb_RandType->addItems({QStringLiteral("Linear"), QStringLiteral("Gaussian")});
    lb_RandMin = random->findChild<QLabel*>(QStringLiteral("lb_RandMin"));
    lb_RandMax = random->findChild<QLabel*>(QStringLiteral("lb_RandMax"));
    lb_RandType = random->findChild<QLabel*>(QStringLiteral("lb_RandType"));
    // The random group spans rows 0 and 1 of the second column, beside the fixed time and the
    // accuracy group below it.
    grid->addWidget(random, 0, 1, 2, 1);

    auto accuracy = rows.group("GroupBox4", page);
    cb_AbsoluteTime = rows.hinted(rows.captioned(new QCheckBox(accuracy), "cb_AbsoluteTime"));
    (new QVBoxLayout(accuracy))->addWidget(cb_AbsoluteTime);
    grid->addWidget(accuracy, 1, 0);

    lb_info1 = rows.captioned(new QLabel(page), "lb_info1");
    lb_info2 = rows.captioned(new QLabel(page), "lb_info2");
    for (QLabel* info : {lb_info1, lb_info2})
        paintInfo(info);
    grid->addWidget(lb_info1, 2, 0, 1, 2);
    grid->addWidget(lb_info2, 3, 0, 1, 2);
}

void TDelayProp::buildReaction(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    cb_Activation = rows.named(new QComboBox(page), "cb_Activation");
    cb_Activation->setPlaceholderText(QStringLiteral("Choose..."));
    cb_Activation->addItems({QStringLiteral("On Event"), QStringLiteral("On Fact")});
    // With index -1 the box shows its placeholder until the first fill(), which picks 0 or 1.
    cb_Activation->setCurrentIndex(-1);
    grid->addWidget(cb_Activation, 0, 0);
    tf_OnReact = rows.named(new QLineEdit(page), "tf_OnReact");
    bt_ListReact = rows.captioned(new QPushButton(page), "bt_ListReact");
    grid->addWidget(tf_OnReact, 1, 0);
    grid->addWidget(bt_ListReact, 1, 1);
    lb_onevent = rows.captioned(new QLabel(page), "lb_onevent");
    paintInfo(lb_onevent);
    grid->addWidget(lb_onevent, 2, 0, 1, 2);
    grid->addWidget(rows.label("Label8", page), 3, 0, 1, 2);
    EvtCode = rows.named(new TExtendEdit(page), "EvtCode");
    grid->addWidget(EvtCode, 4, 0, 1, 2);
}

void TDelayProp::buildCondition(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_Label = rows.row(grid, "Label4", new QLineEdit, "tf_Label");
    tf_Label->setMaxLength(kLabelLength);
    rate = new RateControls(rows, page);
    auto rateRow = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{rate->cb_RunAt, rate->cb_Freq, rate->cb_fixedFreq})
        rateRow->addWidget(control);
    grid->addLayout(rateRow, grid->rowCount(), 0, 1, 2);
    CondCode = rows.named(new TExtendEdit(page), "CondCode");
    grid->addWidget(CondCode, grid->rowCount(), 0, 1, 2);
}

DelayRep* TDelayProp::delay() const
{
    // The cast is unchecked and relies on the dialog being bound to a DelayRep, the type
    // editedType() reports. A null object_ stays null.
    return static_cast<DelayRep*>(object_);
}

int TDelayProp::editedType() const
{
    return DelayRep::kType;
}

bool TDelayProp::alive() const
{
    // The node counts as alive when its owner is a logic still in the database and a lookup of its
    // id there gives this same object. A missing owner, a removed logic or an id that leads to
    // another object gives false.
    auto* logic = object_ ? dynamic_cast<LogkRep*>(object_->ownerLogic) : nullptr;
    return logic && database().logics.members.hasElem(logic) && logic->findById(DelayRep::kType, object_->id) == object_;
}

void TDelayProp::setEditorContexts()
{
    // Both code editors share one context name: the identifier stem of the owner logic's name
    // followed by _Lgk.
    const std::string generated = std::string(strToIdentStem(object_->ownerLogic ? object_->ownerLogic->name : "")) + "_Lgk";
    for (TExtendEdit* editor : {CondCode, EvtCode})
        editor->setContextWithClass(generated.c_str(), "Qx_Delay");
}

void TDelayProp::markTree()
{
    logicTreeDirty = 1;
}

void TDelayProp::shown()
{
    // The name and group can be edited here when ownedByAction is 0; any other value greys both
    // fields.
    const bool own = delay()->ownedByAction == 0;
    tf_Name->setEnabled(own);
    tf_Group->setEnabled(own);
    // A starting trigger page is picked only while no page has been remembered and no time trigger
    // is set. The condition is tested first, so a node with both a condition and a reaction opens
    // on the condition page. With no trigger at all the current page stays.
    if (rememberedPage >= 0 || cb_TimeReact->isChecked())
        return;
    if (cb_CondAct->isChecked())
        TPages->setCurrentIndex(kConditionPage);
    else if (cb_ReactAct->isChecked())
        TPages->setCurrentIndex(kReactionPage);
}

void TDelayProp::fill()
{
    if (!isBound())
        return;
    // Despite its name, loading_ is false while the fill runs and true afterwards. timeBoxClick()
    // and cb_CondActClick() call updateTriggerControls() from here, and it returns early
    // meanwhile, so nothing is switched on the strength of half-loaded boxes. The one effective
    // update comes at the end.
    loading_ = false;
    DelayRep& node = *delay();
    tf_Name->setText(fromLatin1(node.name));
    // A null folder and an empty one both mean no group: the field is emptied and greyed with its
    // label.
    const bool grouped = node.folder && *node.folder;
    tf_Group->setText(grouped ? fromLatin1(node.folder) : QString());
    lb_Group->setEnabled(grouped);
    tf_Group->setEnabled(grouped);
    // A new node starts at its name, but a disabled name field must not keep the focus.
    if (node.isNew) {
        nameFirst(tf_Name);
        if (!tf_Name->isEnabled())
            tf_Name->clearFocus();
    }
    if (node.exitLink)
        showLegChoice(cb_AtEnd, *node.exitLink);
    HelpDef->clear();
    HelpDef->set(node.description());

    // The node holds a single timeKind, so at most one of the two time boxes is ticked here. Any
    // other kind leaves both clear, and timeBoxClick() then derives cb_TimeReact from them.
    cb_TimeAct->setChecked(node.timeKind == TriggerRep::kFixedTime);
    tf_TriggerTime->setText(fromLatin1(node.time));
    cb_RandAct->setChecked(node.timeKind == TriggerRep::kRandomDelay);
    cb_RandType->setCurrentIndex(node.distribution);
    tf_RandMin->setText(fromLatin1(node.randomMin));
    tf_RandMax->setText(fromLatin1(node.randomMax));
    cb_AbsoluteTime->setChecked(node.absoluteTime == 1);
    cb_AbsoluteTime->setEnabled(true);
    timeBoxClick(cb_TimeAct, cb_RandAct);

    cb_ReactAct->setChecked(node.reactionKind != 0);
    cb_disabledClick(cb_ReactAct);
    // Any reactionKind but kOnFact shows On Event, including 0 for no reaction, so a valid choice
    // is ready if the user ticks the reaction later.
    cb_Activation->setCurrentIndex(node.reactionKind == TriggerRep::kOnFact ? 1 : 0);
    tf_OnReact->setText(fromLatin1(node.reactNames));

    cb_CondAct->setChecked(node.conditionKind != 0);
    cb_CondActClick();
    CondCode->clear();
    // A node without code of its own shows the default text. The TriggerRep:: prefix picks that
    // class's version directly, even if DelayRep declares another.
    CondCode->set(node.condition.text ? node.condition.text : node.TriggerRep::defaultCondition());
    EvtCode->clear();
    EvtCode->set(node.validation.text ? node.validation.text : node.TriggerRep::defaultValidation());
    tf_Label->setText(fromLatin1(node.label));
    rate->bind(&node);
    rate->fill();

    // The argument is true when the owner logic's locked field is non-zero; it is false for 0 and
    // for a node without an owner logic.
    enableStoring(node.ownerLogic && node.ownerLogic->locked != 0);
    showReaction();
    loading_ = true;
    updateTriggerControls();
}

void TDelayProp::store()
{
    if (!isBound())
        return;
    DelayRep& node = *delay();
    node.rename(toLatin1(tf_Name->text()).constData(), 1);
    // The blocks below write just the ticked triggers, so an unticked one keeps whatever reset()
    // leaves. The call has to come before them, or it could undo what they write.
    node.reset();
    if (node.exitLink)
        storeLegChoice(cb_AtEnd, *node.exitLink, "Cannot connect from the Property window!");
    // A ticked box is stored as 1 and a clear one as 2, and only along with a time trigger. fill()
    // ticks the box for 1 alone, so 2 comes back unticked.
    const int accuracy = cb_AbsoluteTime->isChecked() ? 1 : 2;
    if (cb_TimeAct->isChecked()) {
        node.timeKind = TriggerRep::kFixedTime;
        node.setTime(toLatin1(tf_TriggerTime->text()).constData());
        node.absoluteTime = accuracy;
    }
    // timeBoxClick() keeps this box and the fixed one from being ticked together. If both were,
    // the random delay would win, because its block sets timeKind last.
    if (cb_RandAct->isChecked()) {
        node.timeKind = TriggerRep::kRandomDelay;
        node.setRandomMin(toLatin1(tf_RandMin->text()).constData());
        node.setRandomMax(toLatin1(tf_RandMax->text()).constData());
        node.distribution = cb_RandType->currentIndex();
        node.absoluteTime = accuracy;
    }
    if (cb_ReactAct->isChecked()) {
        // Index 0 is On Event and anything else is stored as On Fact. After a fill the index is 0
        // or 1, no longer the -1 of an empty choice.
        node.reactionKind = cb_Activation->currentIndex() == 0 ? TriggerRep::kOnEvent : TriggerRep::kOnFact;
        node.setValidation(EvtCode->code().constData());
        node.setReactNames(toLatin1(tf_OnReact->text()).constData());
    }
    if (cb_CondAct->isChecked()) {
        node.conditionKind = TriggerRep::kOnCondition;
        node.setCondition(CondCode->code().constData());
        rate->store();
        copyLatin1(tf_Label->text(), node.label);
    }
    node.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    // From here on a fill no longer moves the focus to the name.
    node.isNew = 0;
}

bool TDelayProp::checksPass()
{
    // These arrays own the text behind the bare pointers given to checkTimes(), so they must live
    // until it returns.
    const QByteArray fixed = toLatin1(tf_TriggerTime->text());
    const QByteArray low = toLatin1(tf_RandMin->text());
    const QByteArray high = toLatin1(tf_RandMax->text());
    return checkTimes({cb_TimeAct->isChecked(), fixed.constData(), cb_RandAct->isChecked(), low.constData(),
                       high.constData()},
                      kDelayTimeTexts);
}

void TDelayProp::timeBoxClick(QCheckBox* clicked, QCheckBox* other)
{
    // Fixed and random time exclude each other, and the box just clicked wins. With random ticked,
    // ticking fixed clears random and cb_TimeReact stays ticked; unticking fixed then leaves both
    // clear, and cb_TimeReact is cleared too.
    if (clicked->isChecked() && other->isChecked())
        other->setChecked(false);
    cb_TimeReact->setChecked(cb_TimeAct->isChecked() || cb_RandAct->isChecked());
    cb_disabledClick(cb_TimeReact);
    updateTriggerControls();
}

void TDelayProp::cb_CondActClick()
{
    // Unlike the time and reaction boxes, this one changes the node at the click. fill() also
    // comes through here, so a non-zero conditionKind it has loaded becomes kOnCondition.
    if (isBound())
        delay()->conditionKind = cb_CondAct->isChecked() ? TriggerRep::kOnCondition : 0;
    cb_disabledClick(cb_CondAct);
    updateTriggerControls();
}

void TDelayProp::updateTriggerControls()
{
    if (!loading_)
        return;
    const bool random = cb_RandAct->isChecked();
    // The list type is spelled out because a braced list of different widget classes has no common
    // type to deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{tf_RandMin, tf_RandMax, lb_RandMin, lb_RandMax,
                                                           cb_RandType, lb_RandType})
        control->setEnabled(random);
    tf_TriggerTime->setEnabled(cb_TimeAct->isChecked());
    const bool reaction = cb_ReactAct->isChecked();
    cb_Activation->setEnabled(reaction);
    tf_OnReact->setEnabled(reaction);
    EvtCode->setReadOnly(!reaction);
    const bool condition = cb_CondAct->isChecked();
    rate->cb_RunAt->setEnabled(condition);
    CondCode->setEnabled(condition);
    CondCode->setReadOnly(!condition);
    // The time page is visible in every state, so TPages has a page to show even with no trigger
    // ticked.
    TPages->setTabVisible(kTimePage, true);
    TPages->setTabVisible(kReactionPage, reaction);
    TPages->setTabVisible(kConditionPage, condition);
}

void TDelayProp::showReaction()
{
    // Without an exit link there is no reaction to name, and the label and button keep their
    // former texts.
    if (ArrowRep* out = delay()->exitLink)
        showThrowCaption(lb_react, bt_react, out->reaction, Flavour::kThen);
}
