/*
 * Builds the transition dialog and moves a bound LinkRep in and out of it. TriggerPages handles
 * the widgets for the time, reaction and condition triggers, while this class keeps the name,
 * code, description and the combo that picks the kind of activation. Choosing a kind passes it to
 * trigger->activate() and then reloads the whole dialog through fill(). Before a store,
 * checksPass() tests the times and cuts the label.
 */
#include "editors/behaviour/forms/TTransProp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/behaviour/TimeCheck.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/TriggerPages.h"
#include "model/behaviour/LinkRep.h"

namespace {

constexpr const char* kSection = "TransProp";
constexpr int kHelpId = 284;
// The index of the Code tab, which the constructor adds right after General. Adding a page before
// it means changing this number.
constexpr int kTriggerCodePage = 1;

// The names are matched to the fields of TriggerPages::Names by position alone. Two swapped
// strings would still compile and end up on the wrong widgets.
constexpr TriggerPages::Names kTriggerNames{
    "TPages",        "tpTime",      "tpEvent",       "tpCond",       "gb_FixedTime", "rb_TimeAct",
    "tf_OnTime",     "gb_RandomDelay", "rb_RandAct", "tf_RandMin",   "lb_RandMin",   "tf_RandMax",
    "lb_RandMax",    "cb_RandType", "lb_RandType",   "gb_Accuracy",  "cb_AbsoluteTime", "lb_info1",
    "lb_info2",      "cb_ReactType", "tf_OnEvent",   "lb_smwc",      "bt_ListReact", "Label8",
    "rt_OnEvent",    "tf_Label",    "Label4",        RateControls::kNames, "rt_OnCondition",
};

} // namespace

int TTransProp::rememberedPage = -1;

TTransProp::TTransProp(QWidget* parent) : NodeProp(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildGeneral(rows, rows.page(PageCtrl, "General"));
    SrcCode = addPageEditor(rows, PageCtrl, "Code", "SrcCode");
    markRawBytes(SrcCode);
    SrcCode->setCompletion(true);
    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet1", "HelpDef");
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    // activated is emitted when the user picks an entry, not when code sets the index.
    // activationChange() calls fill(), which sets this same combo, so currentIndexChanged could
    // lead back into the handler.
    connect(cb_Activation, &QComboBox::activated, this, &TTransProp::activationChange);
    editsReaction(bt_react, [this] { return &link()->reaction; }, [this] { showReaction(); });
}

void TTransProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "lb_name", new QLineEdit, "tf_Name");
    tf_Group = rows.row(grid, "lb_Group", new QLineEdit, "tf_Group");
    tf_Group->setReadOnly(true);
    lb_Group = page->findChild<QLabel*>(QStringLiteral("lb_Group"));
    cb_Activation = rows.row(grid, "Label1", new QComboBox, "cb_Activation");
    cb_Activation->setPlaceholderText(QStringLiteral("Choose..."));
    cb_Activation->addItem(QStringLiteral("On Time"), TriggerPages::kOnTime);
    cb_Activation->addItem(QStringLiteral("On Reaction"), TriggerPages::kOnReaction);
    cb_Activation->addItem(QStringLiteral("On Condition"), TriggerPages::kOnCondition);
    // Adding entries can make the combo select the first one; -1 brings the placeholder back until
    // fill() finds an activation to show.
    cb_Activation->setCurrentIndex(-1);
    // The reaction label and button come back through the last two arguments. The constructor
    // wires bt_react, so it has to do that after buildGeneral().
    addWhenDone(rows, grid, lb_react, bt_react);
    trigger = new TriggerPages(rows, page, kTriggerNames);
    grid->addWidget(trigger->pages, grid->rowCount(), 0, 1, 2);
}

// The cast trusts object_ to be a LinkRep and does not test it.
LinkRep* TTransProp::link() const
{
    return static_cast<LinkRep*>(object_);
}

int TTransProp::editedType() const
{
    return LinkRep::kType;
}

void TTransProp::setEditorContexts()
{
    // Two of these editors belong to the trigger pages, so the trigger must exist before contexts
    // are set.
    for (TExtendEdit* editor : {trigger->CondCode, trigger->EvtCode, SrcCode})
        editor->setContextWithClass(logicClass().c_str(), "Qx_Link");
}

TExtendEdit* TTransProp::pageEditor(int page) const
{
    return page == kTriggerCodePage ? SrcCode : nullptr;
}

void TTransProp::fill()
{
    if (!isBound())
        return;
    LinkRep& transition = *link();
    fillName(tf_Name, tf_Group, lb_Group);
    HelpDef->clear();
    HelpDef->set(transition.description());
    trigger->bind(&transition, &transition);
    trigger->fill();
    // A result of 0 means no activation, and the combo is then left as it is. Otherwise the entry
    // is found by its data, so the order in which buildGeneral() adds the entries does not matter.
    if (const int activation = TriggerPages::activationOf(transition))
        cb_Activation->setCurrentIndex(cb_Activation->findData(activation));
    SrcCode->clear();
    SrcCode->set(transition.getCode2());
    enableForLogic();
    showReaction();
    trigger->showActivationPage();
}

void TTransProp::store()
{
    if (!isBound())
        return;
    LinkRep& transition = *link();
    transition.rename(toLatin1(tf_Name->text()).constData(), 1);
    // An empty combo is passed on as 0, the same value that fill() takes from activationOf() as no
    // activation.
    trigger->store(cb_Activation->currentIndex() >= 0 ? cb_Activation->currentData().toInt() : 0);
    transition.setCode2(SrcCode->code().constData());
    transition.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    transition.isNew = 0;
}

bool TTransProp::checksPass()
{
    // The times are tested first, so a refused check returns before the label has been cut.
    if (!trigger->checkTimes(kTransitionTimeTexts))
        return false;
    trigger->cutLabel();
    return true;
}

void TTransProp::activationChange()
{
    if (!isBound())
        return;
    // The switch comes before the refill, so that the widgets show the transition as activate()
    // leaves it.
    trigger->activate(cb_Activation->currentData().toInt());
    fill();
}

// Serves both fill() and the reaction button's callback. It reads link() directly, so it relies on
// a bound transition.
void TTransProp::showReaction()
{
    showThrowCaption(lb_react, bt_react, link()->reaction, Flavour::kThen);
}
