/*
 * Builds the state dialog and copies the bound StateRep into its widgets and back. fill() loads
 * the name, connections, both code pages and the description; store() writes the name, codes and
 * description. The page numbers and code slots run crosswise: page 1 edits slot 2 and page 2 edits
 * slot 1.
 */
#include "editors/behaviour/forms/TStateProp.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/TransitionList.h"
#include "model/behaviour/StateRep.h"

namespace {

constexpr const char* kSection = "StateProp";
constexpr int kHelpId = 276;

} // namespace

int TStateProp::rememberedPage = -1;

TStateProp::TStateProp(QWidget* parent) : NodeProp(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* general = rows.page(PageCtrl, "Prop");
    auto grid = new QGridLayout(general);
    tf_Name = rows.row(grid, "Label1", new QLineEdit, "tf_Name");
    tf_Group = rows.row(grid, "lb_Group", new QLineEdit, "tf_Group");
    tf_Group->setReadOnly(true);
    lb_Group = general->findChild<QLabel*>(QStringLiteral("lb_Group"));
    epoint_button = rows.captioned(new QPushButton(general), "epoint_button");
    grid->addWidget(epoint_button, grid->rowCount(), 0);
    transitions = new TransitionList(rows, grid);

    // The order of these calls fixes the page numbers that pageEditor() tests: general 0, SrcCode
    // 1, ExitCode 2 and HelpDef 3. A page put in between needs a change there too.
    SrcCode = addPageEditor(rows, PageCtrl, "Code", "SrcCode");
    ExitCode = addPageEditor(rows, PageCtrl, "on_exit", "ExitCode");
    // HelpDef is left out because it holds a description and no code.
    for (TExtendEdit* editor : {SrcCode, ExitCode}) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }
    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet1", "HelpDef");
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    opensPoint(epoint_button, kEntryPoint);
}

// Unchecked cast: object_ has to be a StateRep, the type that editedType() reports.
StateRep* TStateProp::state() const
{
    return static_cast<StateRep*>(object_);
}

int TStateProp::editedType() const
{
    return StateRep::kType;
}

void TStateProp::setEditorContexts()
{
    for (TExtendEdit* editor : {SrcCode, ExitCode})
        editor->setContextWithClass(logicClass().c_str(), "Qx_State");
}

TExtendEdit* TStateProp::pageEditor(int page) const
{
    // Page 2 gives ExitCode, for instance, while pages 0 and 3 give null because neither is a code
    // page.
    return page == 1 ? SrcCode : page == 2 ? ExitCode : nullptr;
}

void TStateProp::fill()
{
    if (!isBound())
        return;
    StateRep& node = *state();
    fillName(tf_Name, tf_Group, lb_Group);
    epoint_button->setEnabled(node.entry != nullptr);
    // A state has no exit leg, so null goes in the place where a task passes its exit link.
    transitions->fill(node, nullptr);
    for (TExtendEdit* editor : {SrcCode, ExitCode, HelpDef})
        editor->clear();
    SrcCode->set(node.getCode2());
    ExitCode->set(node.getCode1());
    HelpDef->set(node.description());
    enableForLogic();
}

void TStateProp::store()
{
    if (!isBound())
        return;
    StateRep& node = *state();
    node.rename(toLatin1(tf_Name->text()).constData(), 1);
    // The slots must match those read in fill(). Swapping them on one side only would exchange the
    // entering and leaving code the next time the dialog is filled.
    node.setCode2(SrcCode->code().constData());
    node.setCode1(ExitCode->code().constData());
    node.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    node.isNew = 0;
}
