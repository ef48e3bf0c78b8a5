/*
 * Builds the task dialog and moves the settings of a bound TaskRep in and out. buildGeneral() lays
 * out the first page; the constructor then adds the three code pages and the description. fill()
 * loads code slots 1, 2 and 3 into InitCode, SrcCode and VarDef, and store() writes them back by
 * the same pairing. The execution rate is delegated to RateControls, which must be bound to the
 * node before it can fill or store.
 */
#include "editors/behaviour/forms/TTaskProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Wording.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/RateControls.h"
#include "editors/behaviour/forms/TransitionList.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TaskRep.h"

namespace {

constexpr const char* kSection = "TaskProp";
constexpr int kHelpId = 277;

} // namespace

int TTaskProp::rememberedPage = -1;

TTaskProp::TTaskProp(QWidget* parent) : NodeProp(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    // The general page comes first and so takes index 0; pageEditor() counts the code pages from 1
    // on that basis.
    buildGeneral(rows, rows.page(PageCtrl, "Prop"));
    VarDef = addPageEditor(rows, PageCtrl, "Variables", "VarDef");
    InitCode = addPageEditor(rows, PageCtrl, "TabSheet1", "InitCode");
    SrcCode = addPageEditor(rows, PageCtrl, "Code", "SrcCode");
    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet2", "HelpDef");
    for (TExtendEdit* editor : {VarDef, InitCode, SrcCode}) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    opensPoint(bt_epoint, kEntryPoint);
    opensPoint(bt_xpoint, kExitPoint);
    keepColour(bt_color);
}

void TTaskProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    name = rows.row(grid, "Label1", new QLineEdit, "name");
    group = rows.row(grid, "Label2", new QLineEdit, "group");
    group->setReadOnly(true);
    bt_color = rows.captioned(new ColorButton(page), "bt_color");
    grid->addWidget(bt_color, grid->rowCount(), 0);

    QGroupBox* runtime = rows.group("GroupBox1", page);
    rate = new RateControls(rows, runtime);
    auto rateRow = new QHBoxLayout(runtime);
    // Naming QWidget* as the element type lets controls of different widget classes share one
    // list, where deduction from the members would fail.
    for (QWidget* control : std::initializer_list<QWidget*>{rate->cb_RunAt, rate->cb_Freq, rate->cb_fixedFreq})
        rateRow->addWidget(control);
    grid->addWidget(runtime, grid->rowCount(), 0, 1, 2);

    bt_epoint = rows.captioned(new QPushButton(page), "bt_epoint");
    bt_xpoint = rows.captioned(new QPushButton(page), "bt_xpoint");
    const int pointRow = grid->rowCount();
    grid->addWidget(bt_epoint, pointRow, 0);
    grid->addWidget(bt_xpoint, pointRow, 1);

    transitions = new TransitionList(rows, grid);

    // The reaction label and button are made inside this call, so the two name lookups below must
    // follow it; made earlier, they would find nothing.
    cb_AtEnd = addLegGroup(rows, grid, "gb_whenfinished", "Label4", {kConnect, kDone, kQuit, kNothing});
    lb_react = page->findChild<QLabel*>(QStringLiteral("lb_react"));
    bt_react = page->findChild<QPushButton*>(QStringLiteral("bt_react"));

    cb_restartEpoint = rows.check(grid, "cb_restartEpoint");
}

// Plain downcast without a check; it holds as long as object_ is of the type given by
// editedType().
TaskRep* TTaskProp::task() const
{
    return static_cast<TaskRep*>(object_);
}

int TTaskProp::editedType() const
{
    return TaskRep::kType;
}

void TTaskProp::setEditorContexts()
{
    // A task outside any logic passes an empty logic name, which avoids reading the name through a
    // null pointer.
    char* generated = task()->defName(task()->folder, logic() ? logic()->name : "");
    for (TExtendEdit* editor : {SrcCode, VarDef, InitCode})
        editor->setContextWithClass(generated, "Qx_Task");
}

TExtendEdit* TTaskProp::pageEditor(int page) const
{
    // Listed in tab order, not in the order of the code slots. Page 1 gives editors[0], VarDef,
    // and page 3 gives editors[2], SrcCode. The range test comes before the indexing, so page 0
    // and the description on page 4 yield null.
    TExtendEdit* const editors[] = {VarDef, InitCode, SrcCode};
    return page >= 1 && page <= 3 ? editors[page - 1] : nullptr;
}

void TTaskProp::fill()
{
    if (!isBound())
        return;
    TaskRep& node = *task();
    fillName(name, group, nullptr);
    // Binding comes first because neither rate->fill() nor the later rate->store() is told which
    // node to use.
    rate->bind(&node);
    rate->fill();
    if (node.exitLink)
        showLegChoice(cb_AtEnd, *node.exitLink);
    bt_epoint->setEnabled(node.entry != nullptr);
    bt_xpoint->setEnabled(node.exit != nullptr);
    transitions->fill(node, node.exitLink);
    for (TExtendEdit* editor : {InitCode, SrcCode, VarDef, HelpDef})
        editor->clear();
    InitCode->set(node.getCode1());
    SrcCode->set(node.getCode2());
    VarDef->set(node.getCode3());
    HelpDef->set(node.description());
    enableForLogic();
    // A persistent entry point rules out restarting, so the box is then both cleared and locked.
    // With restart at 1 and a persistent entry it shows unchecked, and a following store() writes
    // 0. This comes after enableForLogic(), so the lock holds whatever that call enables.
    const bool persistentEntry = node.entry && node.entry->persistent;
    cb_restartEpoint->setChecked(node.restart != 0 && !persistentEntry);
    cb_restartEpoint->setEnabled(!persistentEntry);
    bt_color->setColor(static_cast<int>(node.colour));
    showLegReaction();
}

void TTaskProp::store()
{
    if (!isBound())
        return;
    TaskRep& node = *task();
    node.rename(toLatin1(name->text()).constData(), 1);
    if (node.exitLink)
        storeLegChoice(cb_AtEnd, *node.exitLink, wording().getText(kLabelWord, "LexicalList", "lb_cannotConnect"));
    node.setCode1(InitCode->code().constData());
    node.setCode2(SrcCode->code().constData());
    node.setCode3(VarDef->code().constData());
    node.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    rate->store();
    node.restart = cb_restartEpoint->isChecked() ? 1 : 0;
    // The colour travels through the button as a signed int and returns with the same 32 bits. A
    // value with the top bit set turns negative on the way: 0xFF000000 goes out as -16777216 and
    // comes back as 0xFF000000.
    node.colour = static_cast<uint32_t>(bt_color->color());
    node.isNew = 0;
}
