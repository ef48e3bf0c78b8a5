/*
 * Edits one batch: its name, flags, run count, scenario, code sections and description. The first
 * show binds the dialog to the current attachment, and fromObject then copies the batch into the
 * fields. Apply and OK go the other way through toObject, after the texts have passed the Latin-1
 * check. The page last looked at is shared by all instances, so the next dialog opens on it.
 */
#include "model/scenario/forms/TBatchProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <string>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/LeadingDecimal.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/ScenarioTexts.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kSection = "BatchProp";
constexpr int kHelpId = 8580;

// A group of the page with a grid of its own.
QGridLayout* groupGrid(FormRows& rows, QVBoxLayout* page, const char* name)
{
    // The layout was created on the page, so its parent widget is the page and the group becomes a
    // child of it.
    QGroupBox* group = rows.group(name, page->parentWidget());
    page->addWidget(group);
    return new QGridLayout(group);
}

} // namespace

// -1 means that no page has been chosen yet, and showEvent then leaves the tab as it is.
int TBatchProp::rememberedPage = -1;

TBatchProp::TBatchProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* general = rows.page(PageCtrl, "TabSheet1");
    auto generalLayout = new QVBoxLayout(general);
    QGridLayout* options = groupGrid(rows, generalLayout, "GroupBox1");
    cb_disabled = rows.check(options, "cb_disabled");
    cb_start = rows.check(options, "cb_start");
    tf_name = rows.row(groupGrid(rows, generalLayout, "GroupBox2"), "Label2", new QLineEdit, "tf_name");
    QGridLayout* runsGrid = groupGrid(rows, generalLayout, "GroupBox3");
    tf_runs = rows.row(runsGrid, "Label3", new QLineEdit, "tf_runs");
    ExitDef = rows.row(runsGrid, "Label4", new TExtendEdit(general), "ExitDef");
    QGridLayout* scenarioGrid = groupGrid(rows, generalLayout, "GroupBox4");
    cb_scnlist = rows.named(new QComboBox(general), "cb_scnlist");
    scenarioGrid->addWidget(cb_scnlist, 0, 0);

    VarDef = addPageEditor(rows, PageCtrl, "TabSheet2", "VarDef");
    InitDef = addPageEditor(rows, PageCtrl, "TabSheet5", "InitDef");
    CodeDef = addPageEditor(rows, PageCtrl, "TabSheet4", "CodeDef");
    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet3", "HelpDef");
    // HelpDef is left out because it holds the description, not code; showEvent prepares it
    // separately.
    for (TExtendEdit* editor : {CodeDef, VarDef, ExitDef, InitDef}) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }

    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_help, {btn_ok, btn_Apply, btn_cancel}));
    // Runs after all components have been created and named, since the texts are matched to them
    // by name.
    applyInterfaceTexts(*this, kSection, scenarioFormTexts(kSection));

    connect(btn_ok, &QPushButton::clicked, this, &TBatchProp::btn_okClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TBatchProp::btn_ApplyClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpId);
    });
    // Connected last on purpose: adding the first page already emits currentChanged, which would
    // overwrite the remembered page with 0.
    connect(PageCtrl, &QTabWidget::currentChanged, this, [](int index) { rememberedPage = index; });
}

void TBatchProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // Puts the middle of the dialog on the middle of the main window: with that at (500, 400), a
    // dialog of 300 by 200 has its own centre at (149, 99) and moves to (351, 301).
    if (auto main = dynamic_cast<QWidget*>(MainApp))
        move(main->geometry().center() - rect().center());
    // A later show of the same dialog keeps its batch and the edits in its fields.
    if (isBound())
        return;
    // The batch to edit is taken from shared state, so it must be set before the dialog is shown.
    auto* batch = dynamic_cast<BatchRep*>(currentAttachment);
    if (!batch) {
        closeSoon();
        return;
    }
    if (!bind(*batch))
        return;
    batch_ = batch;
    fromObject();
    for (TExtendEdit* editor : {CodeDef, VarDef, ExitDef, InitDef})
        editor->setContextWithClass((std::string(batch->name) + "_BatDef").c_str(), "Qx_Batch");
    setWindowTitle(QStringLiteral("%1 %2 (%3)")
                       .arg(fromLatin1(batch->name),
                            fromLatin1(wording().getText(kLabelWord, "LexicalList", "lb_properties")))
                       .arg(batch->id));
    prepareDescription(HelpDef);
    fromObject();
    if (rememberedPage >= 0)
        PageCtrl->setCurrentIndex(rememberedPage);
}

// Looks the pointer up among the current members without reading through it, so it can be asked
// after the batch has been removed.
bool TBatchProp::alive() const
{
    return batch_ && database().batches.members.hasElem(batch_);
}

void TBatchProp::fromObject()
{
    if (!isBound())
        return;
    BatchRep& batch = *batch_;
    tf_name->setText(fromLatin1(batch.name));
    cb_disabled->setChecked(batch.disabled != 0);
    cb_start->setChecked(batch.starting != 0);
    tf_runs->setText(QString::number(batch.runs));
    // The code numbers do not follow the page order: exit is 4, variables 3, initialisation 1 and
    // main code 2. toObject must use the same pairing, or the sections would swap places on Apply.
    ExitDef->set(batch.getCode4());
    VarDef->set(batch.getCode3());
    InitDef->set(batch.getCode1());
    CodeDef->set(batch.getCode2());
    cb_scnlist->clear();
    for (ScnRep* scenario : database().scenarios)
        cb_scnlist->addItem(fromLatin1(scenario->name), fromLatin1(scenario->name));
    // No stored name, or one that no scenario has, gives -1 and an empty choice.
    cb_scnlist->setCurrentIndex(batch.scenario[0] ? cb_scnlist->findData(fromLatin1(batch.scenario)) : -1);
    HelpDef->set(batch.description());
}

void TBatchProp::toObject()
{
    BatchRep& batch = *batch_;
    BatchList& list = database().batches;
    // A refused name only brings a warning; the remaining fields are still stored.
    if (!list.renameMember(batch.name, toLatin1(tf_name->text()).constData()))
        TWarningDlg::ShowWarning("Rename", "Batch name already exist!", 1);
    // Clearing the box resets the active batch only if this one was starting. With A starting,
    // applying B unchecked leaves A alone.
    if (cb_start->isChecked())
        list.setActive(&batch);
    else if (batch.starting)
        list.setActive(nullptr);
    batch.disabled = cb_disabled->isChecked() ? 1 : 0;
    batch.runs = leadingDecimal(toLatin1(tf_runs->text()).constData());
    batch.setCode4(ExitDef->code().constData());
    batch.setCode3(VarDef->code().constData());
    batch.setCode1(InitDef->code().constData());
    batch.setCode2(CodeDef->code().constData());
    batch.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    const QByteArray scenario = cb_scnlist->currentIndex() < 0 ? QByteArray() : toLatin1(cb_scnlist->currentData().toString());
    // No choice writes an empty name; a name too long for the field is cut, with its closing zero
    // kept.
    std::snprintf(batch.scenario, sizeof batch.scenario, "%s", scenario.constData());
    // Both calls come after the fields are stored, so that they work from the new values.
    list.recomputeChain();
    list.refreshGeometry();
}

void TBatchProp::apply()
{
    toObject();
    if (MainApp)
        MainApp->refreshAll();
}

void TBatchProp::btn_ApplyClick()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    apply();
    // Reloading shows what was really stored, for instance the kept name after a refused rename.
    fromObject();
}

void TBatchProp::btn_okClick()
{
    // A text that fails the check leaves the dialog open with nothing stored.
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    apply();
    accept();
}

// Acts only on a null sender: it applies as the button does and then closes the dialog if it is
// still visible.
void TBatchProp::FormDeactivate(QObject* sender)
{
    if (sender)
        return;
    btn_ApplyClick();
    if (isVisible())
        close();
}

void addBatchDialog()
{
    // Hands over a function that makes the dialog, so no widget is created at registration.
    DialogRegistry::addForm("TBatchProp", [] { return new TBatchProp; });
}
