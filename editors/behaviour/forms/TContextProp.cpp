/*
 * Edits a context of a knowledge: its name, rules, points, reaction, rate and code sections. The
 * constructor builds the pages and wires the buttons; fill() loads the controls from the CntxtRep
 * and store() writes back the name, code and rate. Rules are handled at once rather than at store
 * time: the list rows follow the order of the context's rules, a click turns the row into
 * selectedRule_, and the property and delete buttons act on that pointer after selectedRule() has
 * checked it against the context.
 */
#include "editors/behaviour/forms/TContextProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "editors/behaviour/forms/RateControls.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/RuleRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kHelpId = 6901;

// Both texts go into one arg() call, which replaces the markers in a single pass, so a "%2" inside
// the condition is not taken for a marker. Condition "x > 2" with code "stop()" gives "x > 2 ->
// stop()".
QString ruleRow(const RuleRep& rule)
{
    return QStringLiteral("%1 -> %2").arg(fromLatin1(rule.condition.text), fromLatin1(rule.thenCode.text));
}

} // namespace

int TContextProp::rememberedPage = -1;

const QStringList& TContextProp::designRates()
{
    // The list is built on the first call and shared afterwards, so the returned reference stays
    // valid for callers.
    static const QStringList rates = [] {
        QStringList texts;
        for (const char* rate : {"30 Hz", "15 Hz", "10 Hz", "5 Hz", "2 Hz", "1 Hz", "2 sec", "5 sec", "10 sec",
                                 "20 sec", "30 sec", "1 min", "5 min", "10 min", "15 min", "30 min", "1 h", "2 h"})
            texts.push_back(fromLatin1(rate));
        return texts;
    }();
    return rates;
}

TContextProp::TContextProp(QWidget* parent) : BehaviourDialog("ContextProp", kHelpId, rememberedPage, parent)
{
    FormRows rows(this, "ContextProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    // The general page is added before the code pages, which makes it page 0.
    buildGeneral(rows, rows.page(PageCtrl, "General"));
    code_.build(rows, PageCtrl);
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    connect(lb_RleList, &QListWidget::itemSelectionChanged, this, &TContextProp::ruleListClick);
    connect(lb_RleList, &QListWidget::itemDoubleClicked, this, &TContextProp::getRuleProp);
    connect(pb_Prop, &QToolButton::clicked, this, &TContextProp::getRuleProp);
    connect(pb_Del, &QToolButton::clicked, this, &TContextProp::delClick);
    // The object is looked up at the click, so the button follows whatever context is bound by
    // then.
    connect(bt_epoint, &QPushButton::clicked, this, [this] {
        if (isBound())
            openPoint(*object_, kEntryPoint);
    });
    connect(bt_xpoint, &QPushButton::clicked, this, [this] {
        if (isBound())
            openPoint(*object_, kExitPoint);
    });
    connect(bt_react, &QPushButton::clicked, this, [this] {
        if (!isBound())
            return;
        // The reaction is edited in place in the context, so only the caption needs refreshing
        // afterwards and store() does not touch it.
        editReaction(context()->reaction);
        showReaction();
    });
}

void TContextProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "Label1", new QLineEdit, "tf_Name");
    tf_Know = rows.row(grid, "Label2", new QLineEdit, "tf_Know");
    tf_Know->setReadOnly(true);

    const ObjectList rules = addObjectList(rows, grid, "gb_compobj", "lb_RleList");
    lb_RleList = rules.list;
    pb_Prop = rules.prop;
    pb_Del = rules.del;

    auto points = new QHBoxLayout;
    bt_epoint = rows.captioned(new QPushButton(page), "bt_epoint");
    bt_xpoint = rows.captioned(new QPushButton(page), "bt_xpoint");
    points->addWidget(bt_epoint);
    points->addWidget(bt_xpoint);
    grid->addLayout(points, grid->rowCount(), 0, 1, 2);

    addWhenDone(rows, grid, lb_react, bt_react);

    auto runtime = rows.group("GroupBox1", page);
    auto runtimeLayout = new QHBoxLayout(runtime);
    runtimeLayout->addWidget(rows.label("Label3", runtime));
    rate = new RateControls(rows, runtime, {nullptr, "cb_Freq", "cb_fixedFreq"});
    // The combo gets its choices here, before fill() binds a context to the rate controls.
    rate->setDesignItems(designRates());
    runtimeLayout->addWidget(rate->cb_Freq);
    runtimeLayout->addWidget(rate->cb_fixedFreq);
    grid->addWidget(runtime, grid->rowCount(), 0, 1, 2);
}

CntxtRep* TContextProp::context() const
{
    return static_cast<CntxtRep*>(object_);
}

int TContextProp::editedType() const
{
    return CntxtRep::kType;
}

// A context counts as alive when its owner is a knowledge listed in the database and that
// knowledge still lists the context. An owner of another type gives false.
bool TContextProp::alive() const
{
    auto* knowledge = object_ ? dynamic_cast<KnowRep*>(object_->ownerKnowledge) : nullptr;
    return knowledge && database().knowledges.members.hasElem(knowledge) &&
           knowledge->contexts.members.hasElem(object_);
}

void TContextProp::setEditorContexts()
{
    const BaseObj* knowledge = context()->knowledge();
    // Joins the knowledge's and the context's names: "Guard" and "Idle" give "Guard_Ctx_Idle".
    // Without a knowledge the first part is empty, giving "_Ctx_Idle".
    const std::string generated = std::string(knowledge ? knowledge->name : "") + "_Ctx_" + object_->name;
    code_.setContexts(generated.c_str(), "Qx_Context");
}

void TContextProp::markTree()
{
    knowledgeTreeDirty = 1;
}

void TContextProp::fill()
{
    if (!isBound())
        return;
    CntxtRep& shown = *context();
    tf_Name->setText(fromLatin1(shown.name));
    const BaseObj* knowledge = shown.knowledge();
    tf_Know->setText(fromLatin1(knowledge ? knowledge->name : nullptr));
    if (shown.isNew)
        nameFirst(tf_Name);
    fillRules();
    code_.fill(shown);
    enableStoring(knowledge && knowledge->locked != 0);
    // A point's button is usable only while the context has that point.
    bt_epoint->setEnabled(shown.getPoint(kEntryPoint) != nullptr);
    bt_xpoint->setEnabled(shown.getPoint(kExitPoint) != nullptr);
    // The rate controls must know their context before fill() reads from it, and rate->store()
    // later takes no argument for the same reason.
    rate->bind(&shown);
    rate->fill();
    showReaction();
}

// Only the rule list is redone, so text typed into the other controls but not yet stored survives.
void TContextProp::listsChanged()
{
    if (isBound())
        fillRules();
}

// The selection is dropped with the old rows. The new rows keep the order of the context's rules,
// which ruleListClick() relies on to turn a row into a rule.
void TContextProp::fillRules()
{
    selectedRule_ = nullptr;
    lb_RleList->clear();
    for (RuleRep* rule : context()->rules)
        lb_RleList->addItem(ruleRow(*rule));
}

RuleRep* TContextProp::selectedRule() const
{
    return isBound() && context()->rules.hasElem(selectedRule_) ? selectedRule_ : nullptr;
}

void TContextProp::store()
{
    if (!isBound())
        return;
    CntxtRep& edited = *context();
    // The name is converted to Latin-1 because the model holds it as char text; fill() makes the
    // opposite conversion.
    edited.rename(toLatin1(tf_Name->text()).constData(), 1);
    code_.store(edited);
    rate->store();
    edited.isNew = 0;
}

// Takes the first selected row: with rows 1 and 3 selected, rule 1 is used. No selection, or a row
// past the end of the rules, leaves selectedRule_ null.
void TContextProp::ruleListClick()
{
    selectedRule_ = nullptr;
    if (!isBound())
        return;
    for (int row = 0; row < lb_RleList->count(); ++row)
        if (lb_RleList->item(row)->isSelected()) {
            if (row < context()->rules.nbElem())
                selectedRule_ = context()->rules[row];
            return;
        }
}

void TContextProp::getRuleProp()
{
    RuleRep* rule = selectedRule();
    if (!rule)
        return;
    // The old selection in the context is cleared first, so this rule is the one left selected
    // when its dialog opens.
    context()->unselect();
    rule->select(1);
    workspace.currentRule = rule;
    DialogRegistry::openProperties("TRuleProp", rule);
}

void TContextProp::delClick()
{
    RuleRep* rule = selectedRule();
    if (!rule)
        return;
    // The pointer is forgotten and the dialogs on the rule are closed before removeRule() takes it
    // out, so neither keeps hold of a removed rule. The local copy serves the remaining calls.
    selectedRule_ = nullptr;
    closeDialogsOn(*rule);
    context()->removeRule(rule, 1);
    // Reloads all controls from the context, not just the list, so edits not yet stored are
    // replaced by the object's values.
    fill();
    // The other open dialogs list what is left.
    MainApp->runCommand("refillDialogs");
}

void TContextProp::showReaction()
{
    showThrowCaption(lb_react, bt_react, context()->reaction, Flavour::kPlain);
}
