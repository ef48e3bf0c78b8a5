/*
 * Edits a rule of a knowledge context: its condition, its then and else code, its description and
 * what happens after it fires. fill() loads the bound rule into the controls, checksPass()
 * validates the restart time and store() writes everything back. The list of follow-up actions is
 * tied to the rule's action code by position, one row per code starting at 1, and waits() derives
 * from it whether the time field matters.
 */
#include "editors/behaviour/forms/TRuleProp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Format.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/RuleRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kHelpId = 297;
// Shown, and so also stored, for an action that does not wait.
constexpr const char* kNoWait = "00:00:00";

// Wraps an editor in a captioned box and appends it to the page. The page must already have a
// layout, since page->layout() is used without a test.
TExtendEdit* groupedEditor(FormRows& rows, QWidget* page, const char* group, const char* name)
{
    auto box = rows.group(group, page);
    auto editor = rows.hinted(rows.named(new TExtendEdit(box), name));
    (new QVBoxLayout(box))->addWidget(editor);
    page->layout()->addWidget(box);
    return editor;
}

} // namespace

int TRuleProp::rememberedPage = -1;

TRuleProp::TRuleProp(QWidget* parent) : BehaviourDialog("RuleProp", kHelpId, rememberedPage, parent)
{
    FormRows rows(this, "RuleProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* general = rows.page(PageCtrl, "General");
    new QVBoxLayout(general);
    IfDef = groupedEditor(rows, general, "If", "IfDef");
    ThenDef = groupedEditor(rows, general, "GroupBox1", "ThenDef");
    ElseDef = groupedEditor(rows, general, "GroupBox3", "ElseDef");
    auto after = rows.group("GroupBox2", general);
    auto afterLayout = new QHBoxLayout(after);
    cb_AfterFire = rows.hinted(rows.named(new QComboBox(after), "cb_AfterFire"));
    // The order is fixed by the action codes: row 0 is action 1 and row 6, "Exit Knowledge", is
    // action 7. Inserting a row would shift the meaning of those after it.
    cb_AfterFire->addItems({QStringLiteral("Rule is Done"), QStringLiteral("Restart Rule"),
                            QStringLiteral("Restart Rule After"), QStringLiteral("Restart Context"),
                            QStringLiteral("Restart Context After"), QStringLiteral("Exit Context"),
                            QStringLiteral("Exit Knowledge")});
    tf_AfterFireTime = rows.hinted(rows.named(new QLineEdit(after), "tf_AfterFireTime"));
    // Leaves one byte of the fixed-size time for the terminating zero.
    tf_AfterFireTime->setMaxLength(RuleRep::kTimeSize - 1);
    afterLayout->addWidget(cb_AfterFire);
    afterLayout->addWidget(tf_AfterFireTime);
    general->layout()->addWidget(after);
    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet1", "HelpDef");
    for (TExtendEdit* editor : {IfDef, ThenDef, ElseDef}) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));
    connect(cb_AfterFire, &QComboBox::activated, this, &TRuleProp::cb_AfterFireChange);
}

RuleRep* TRuleProp::rule() const
{
    return static_cast<RuleRep*>(record_);
}

Base* TRuleProp::shownObject() const
{
    return workspace.currentRule;
}

int TRuleProp::editedType() const
{
    return RuleRep::kType;
}

// Walks down from the database: the knowledge must be listed there, the context in that knowledge
// and the rule in that context. Each list is searched only once its owner has been found, and a
// missing context, or one whose knowledge is no KnowRep, counts as not alive.
bool TRuleProp::alive() const
{
    const RuleRep* shown = rule();
    auto* knowledge = shown && shown->context ? dynamic_cast<KnowRep*>(shown->context->knowledge()) : nullptr;
    return knowledge && database().knowledges.members.hasElem(knowledge) &&
           knowledge->contexts.members.hasElem(shown->context) && shown->context->rules.hasElem(shown);
}

void TRuleProp::setEditorContexts()
{
    const CntxtRep* context = rule()->context;
    const BaseObj* knowledge = context ? context->knowledge() : nullptr;
    // Knowledge Guard with context Idle gives Guard_Ctx_Idle; a missing part is left empty.
    const std::string generated =
        std::string(knowledge ? knowledge->name : "") + "_Ctx_" + (context ? context->name : "");
    for (TExtendEdit* editor : {IfDef, ThenDef, ElseDef})
        editor->setContextWithClass(generated.c_str(), "Qx_Context");
}

void TRuleProp::markTree()
{
    knowledgeTreeDirty = 1;
    if (rule()->context)
        rule()->context->fitRules();
}

// Action codes are one higher than rows, hence the subtraction: "Restart Rule After" is row 2 and
// action 3.
bool TRuleProp::waits() const
{
    const int item = cb_AfterFire->currentIndex();
    return item == RuleRep::kRestartRuleAfter - 1 || item == RuleRep::kRestartContextAfter - 1;
}

void TRuleProp::fill()
{
    if (!isBound())
        return;
    RuleRep& shown = *rule();
    // A code text may be null, which is shown as an empty editor.
    IfDef->set(shown.condition.text ? shown.condition.text : "");
    ThenDef->set(shown.thenCode.text ? shown.thenCode.text : "");
    ElseDef->set(shown.elseCode.text ? shown.elseCode.text : "");
    HelpDef->set(shown.description());
    // An action outside this range, such as 0, shows as row 0, "Rule is Done", and is then stored
    // as 1.
    const bool known = shown.action >= RuleRep::kRestartRule && shown.action <= RuleRep::kExitKnowledge;
    cb_AfterFire->setCurrentIndex(known ? shown.action - 1 : 0);
    tf_AfterFireTime->setText(fromLatin1(shown.restartTime));
    // waits() reads the list, so this has to come after the row is set.
    tf_AfterFireTime->setEnabled(waits());
    // Storing needs the frame's rule: an edit of a knowledge whose file is not written is lost.
    const CntxtRep* context = shown.context;
    const BaseObj* knowledge = context ? context->knowledge() : nullptr;
    enableStoring(knowledge && knowledge->locked != 0);
}

void TRuleProp::cb_AfterFireChange()
{
    const bool delayed = waits();
    tf_AfterFireTime->setEnabled(delayed);
    // Returning to an action that waits brings back the time held in the rule, not one typed
    // before and left unstored.
    tf_AfterFireTime->setText(delayed && isBound() ? fromLatin1(rule()->restartTime) : QString::fromLatin1(kNoWait));
}

bool TRuleProp::checksPass()
{
    // The time is checked only where it is used, so a malformed one does not block the other
    // actions.
    if (!waits() || isTimeText(toLatin1(tf_AfterFireTime->text()).constData()))
        return true;
    TErrorDlg::ShowError("Time", "Wrong time format!", 1);
    return false;
}

void TRuleProp::store()
{
    if (!isBound())
        return;
    RuleRep& edited = *rule();
    edited.condition.set(IfDef->code().constData(), "");
    edited.thenCode.set(ThenDef->code().constData(), "");
    edited.elseCode.set(ElseDef->code().constData(), "");
    edited.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    edited.setRestartTime(toLatin1(tf_AfterFireTime->text()).constData());
    // Without a chosen row the rule keeps its action; otherwise the row is turned back into its
    // code, the reverse of the step in fill().
    if (cb_AfterFire->currentIndex() >= 0)
        edited.action = cb_AfterFire->currentIndex() + 1;
}
