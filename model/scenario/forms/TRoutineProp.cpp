/*
 * Edits the routines of one RoutineList, shown one at a time in three text editors with a set of
 * rate controls. openOn() and open() choose the list, showEvent() binds to it, fill() rebuilds the
 * visible list and load() puts the current routine into the controls. The state they share is
 * list_->current: load() reads from it and writeBack() stores into it, so edits have to be written
 * back before that pointer moves to another routine. New, delete, rename, move, sort and import
 * act on the list first and then call fill() to show the result.
 */
#include "model/scenario/forms/TRoutineProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "editors/behaviour/forms/RateControls.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"
#include "model/scenario/forms/PlanDialogs.h"

namespace {

constexpr const char* kSection = "RoutineProp";
// The fields are the file filter, the import success and failure texts, then the export success
// and failure texts. Each constant fills only its own pair and leaves the other pair empty.
constexpr BoundDialog::Exchange kImport{TRoutineProp::kOpenFilter, "Routine imported successfully",
                                        "Cannot Import Routine!", "", ""};
constexpr BoundDialog::Exchange kExport{TRoutineProp::kSaveFilter, "", "", "Routine exported successfully",
                                        "Cannot Export Routine!"};

// Adds one tab holding a single editor. The layout is given the sheet as parent, so the editor
// fills the page and both are destroyed with it.
TExtendEdit* editorPage(FormRows& rows, QTabWidget* pages, const char* page, const char* name)
{
    QWidget* sheet = rows.page(pages, page);
    auto* editor = rows.named(new TExtendEdit(sheet), name);
    (new QVBoxLayout(sheet))->addWidget(editor);
    return editor;
}

} // namespace

// Controls are created first, then arranged, and connected last, because connectControls() uses
// the pointers set here.
TRoutineProp::TRoutineProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, kSection);
    auto* routines = new QGridLayout;
    lb_routines = rows.named(new QListWidget(this), "lb_routines");
    tf_routine = rows.named(new QLineEdit(this), "tf_routine");
    bt_newRoutine = iconButton<QPushButton>(rows, this, "bt_newRoutine", QStyle::SP_FileDialogNewFolder);
    bt_delRoutine = iconButton<QPushButton>(rows, this, "bt_delRoutine", QStyle::SP_TrashIcon);
    bt_updRoutine = iconButton<QPushButton>(rows, this, "bt_updRoutine", QStyle::SP_BrowserReload);
    bt_up = iconButton<QPushButton>(rows, this, "bt_up", QStyle::SP_ArrowUp);
    bt_down = iconButton<QPushButton>(rows, this, "bt_down", QStyle::SP_ArrowDown);
    bt_cmdSort = iconButton<QPushButton>(rows, this, "bt_cmdSort", QStyle::SP_FileDialogListView);
    routines->addWidget(lb_routines, 0, 0, 1, 6);
    routines->addWidget(tf_routine, 1, 0, 1, 6);
    // The six buttons take columns 0 to 5 of row 2, which is why the list and the name field above
    // them span six columns.
    int column = 0;
    for (QPushButton* button : {bt_newRoutine, bt_delRoutine, bt_updRoutine, bt_up, bt_down, bt_cmdSort})
        routines->addWidget(button, 2, column++);

    SourceCtrl = rows.named(new QTabWidget(this), "SourceCtrl");
    SrcDef = editorPage(rows, SourceCtrl, "TabSheet1", "SrcDef");
    VarDef = editorPage(rows, SourceCtrl, "TabSheet2", "VarDef");
    HelpDef = editorPage(rows, SourceCtrl, "TabSheet3", "HelpDef");
    for (TExtendEdit* editor : {SrcDef, VarDef})
        editor->setCompletion(true);
    prepareDescription(HelpDef);
    rates = new RateControls(rows, this);
    // These three are the controls RateControls created, not new ones. They are kept here so that
    // load() can enable or disable them without going through rates.
    cb_RunAt = rates->cb_RunAt;
    cb_Freq = rates->cb_Freq;
    cb_fixedFreq = rates->cb_fixedFreq;
    bt_import = rows.captioned(new QPushButton(this), "bt_import");
    bt_export = rows.captioned(new QPushButton(this), "bt_export");
    auto* settings = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{cb_RunAt, cb_Freq, cb_fixedFreq, bt_import, bt_export})
        settings->addWidget(control);

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    auto* page = new QHBoxLayout;
    page->addLayout(routines, 1);
    auto* source = new QVBoxLayout;
    source->addWidget(SourceCtrl);
    source->addLayout(settings);
    page->addLayout(source, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(page);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));
    // Without this, Enter in the name field would press one of the dialog's buttons. It has to
    // follow the creation of the last button, since findChildren() sees only those that exist by
    // now.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    connectControls();
}

void TRoutineProp::connectControls()
{
    // itemClicked is emitted for user clicks only, so the setCurrentRow() call in fill() does not
    // come back into lb_routinesClick().
    connect(lb_routines, &QListWidget::itemClicked, this, &TRoutineProp::lb_routinesClick);
    connect(bt_newRoutine, &QPushButton::clicked, this, &TRoutineProp::bt_newRoutineClick);
    connect(bt_delRoutine, &QPushButton::clicked, this, &TRoutineProp::bt_delRoutineClick);
    connect(bt_updRoutine, &QPushButton::clicked, this, &TRoutineProp::bt_updRoutineClick);
    connect(bt_up, &QPushButton::clicked, this, &TRoutineProp::bt_upClick);
    connect(bt_down, &QPushButton::clicked, this, &TRoutineProp::bt_downClick);
    connect(bt_cmdSort, &QPushButton::clicked, this, &TRoutineProp::bt_cmdSortClick);
    connect(bt_import, &QPushButton::clicked, this, &TRoutineProp::bt_importClick);
    connect(bt_export, &QPushButton::clicked, this, &TRoutineProp::bt_exportClick);
    connect(btn_OK, &QPushButton::clicked, this, &TRoutineProp::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TRoutineProp::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpId);
    });
}

// Without a routine the registry opens the dialog for the list. With one, the list's dialog is
// looked up and told which routine to select; nothing happens if the list is null or no dialog is
// found.
void TRoutineProp::openOn(RoutineList* list, RoutineRep* routine)
{
    if (!routine) {
        DialogRegistry::openProperties("TRoutineProp", list);
        return;
    }
    if (auto* dialog = list ? planDialogFor<TRoutineProp>(*list, "TRoutineProp") : nullptr)
        dialog->open(list, routine);
}

// Points the dialog at a list and, optionally, a routine. A dialog already bound to this list
// switches routine here; otherwise the routine waits in toSelect_ until showEvent() has bound the
// list and fill() picks it.
void TRoutineProp::open(RoutineList* list, RoutineRep* routine)
{
    if (!list || list->type != RoutineList::kType)
        return;
    // One list at a time: the one shown before keeps its edits.
    if (isBound() && list_ != list)
        closeForm();
    // Set only after a previous list has been closed, because unbound() clears both of these
    // members.
    list_ = list;
    toSelect_ = routine;
    // Shown on the list already: the routine asked for becomes the current one.
    if (routine && isBound()) {
        // Must come before current changes: writeBack() stores the editors into list_->current, so
        // the other order would put the old routine's text into the new one.
        writeBack();
        list_->current = routine;
        fill();
    }
    // A named routine in a hidden dialog runs modally, and this call returns only when that run
    // ends. In the other cases the dialog is shown or raised without blocking.
    if (routine && !isVisible()) {
        runModal(*this);
        return;
    }
    show();
    activateWindow();
}

void TRoutineProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // A dialog that is still bound when shown again keeps its contents and unsaved edits.
    if (isBound())
        return;
    if (!list_) {
        closeSoon();
        return;
    }
    if (!bind(*list_))
        return;
    centreOnMainWindow();
    // Forgets the selection left in the list by an earlier session, so that fill() falls back to
    // toSelect_. With no routine asked for, nothing is selected and load() shows the empty state.
    list_->current = nullptr;
    fill();
    // A list named "Tank" gives the editors the context "Tank_Routine".
    const QByteArray context = QByteArray(list_->name) + "_Routine";
    for (TExtendEdit* editor : {SrcDef, VarDef})
        editor->setContextWithClass(context.constData(), "Qx_PlanPoint");
    setWindowTitle(QStringLiteral("%1 (%2)").arg(fromLatin1(list_->name),
                                                 fromLatin1(wording().getText(kLabelWord, kSection, kSection))));
    enablePicked(false);
}

bool TRoutineProp::alive() const
{
    // The list records its dialog in win. The cast compares against the Form part of this object,
    // whose address can differ from that of the whole dialog.
    return list_ && list_->win == static_cast<const Form*>(this);
}

void TRoutineProp::unbound()
{
    // The rate controls hold a routine of their own, so they must let go of it together with the
    // list.
    rates->bind(nullptr);
    list_ = nullptr;
    toSelect_ = nullptr;
}

// showEvent() turns these three buttons off and a click on a row turns them on.
void TRoutineProp::enablePicked(bool picked)
{
    for (QPushButton* button : {bt_export, bt_down, bt_up})
        button->setEnabled(picked);
}

// Trimmed, so a field holding only spaces counts as empty and the callers do nothing.
QByteArray TRoutineProp::typedName() const
{
    return toLatin1(tf_routine->text().trimmed());
}

// Rebuilds the list from the model and then reloads the editors, replacing whatever they hold.
// Does nothing when unbound, so callers need not check first.
void TRoutineProp::fill()
{
    if (!isBound())
        return;
    lb_routines->clear();
    for (int index = 0; index < list_->count(); ++index) {
        RoutineRep* routine = list_->at(index);
        lb_routines->addItem(fromLatin1(routine->name));
        // The current routine wins. toSelect_ counts only while there is no current one, and its
        // match becomes current at once, so at most one row is selected. Comparing pointers lets
        // the highlight follow a routine that was moved, sorted or renamed.
        if (routine == list_->current || (!list_->current && routine == toSelect_)) {
            list_->current = routine;
            lb_routines->setCurrentRow(index);
        }
    }
    load();
}

// Shows the current routine. With none, the source tabs are hidden, the rate controls disabled,
// and the editors and name field emptied.
void TRoutineProp::load()
{
    RoutineRep* routine = isBound() ? list_->current : nullptr;
    rates->bind(routine);
    SourceCtrl->setVisible(routine != nullptr);
    for (QWidget* control : std::initializer_list<QWidget*>{cb_RunAt, cb_Freq, cb_fixedFreq})
        control->setEnabled(routine != nullptr);
    if (!routine) {
        for (TExtendEdit* editor : {SrcDef, VarDef, HelpDef})
            editor->set("");
        tf_routine->clear();
        return;
    }
    // A text never set is null, and the default template is shown in its place. writeBack() passes
    // the same default to set() beside the edited text, so the two methods must keep using
    // matching defaults.
    auto shown = [](const CodeItem& item, const char* fallback) { return item.text ? item.text : fallback; };
    SrcDef->set(shown(routine->code, RoutineRep::defaultCode()));
    VarDef->set(shown(routine->data, RoutineRep::defaultData()));
    HelpDef->set(shown(routine->description, RoutineList::defaultDescription()));
    tf_routine->setText(fromLatin1(routine->name));
    rates->fill();
}

// Stores the editors and rates into the current routine and does nothing if there is none. The
// name field is left out: only the rename button applies it.
void TRoutineProp::writeBack()
{
    RoutineRep* routine = isBound() ? list_->current : nullptr;
    if (!routine)
        return;
    routine->code.set(SrcDef->code().constData(), RoutineRep::defaultCode());
    routine->data.set(VarDef->code().constData(), RoutineRep::defaultData());
    routine->description.set(HelpDef->code().constData(), RoutineList::defaultDescription());
    // Runs after the three texts are set, so that it works on the new ones.
    routine->rebuildInterface();
    rates->store();
    // Set on every call with a current routine, even if no text differs.
    database().modified = 1;
}

void TRoutineProp::lb_routinesClick()
{
    QListWidgetItem* line = lb_routines->currentItem();
    if (!isBound() || !line)
        return;
    // Saves the routine being left while current still points to it; load() then replaces the
    // editors' contents.
    writeBack();
    list_->current = list_->find(toLatin1(line->text()).constData());
    enablePicked(true);
    load();
}

void TRoutineProp::bt_newRoutineClick()
{
    const QByteArray name = typedName();
    if (!isBound() || name.isEmpty())
        return;
    // The new routine takes over the editors in fill(), so the old one's edits are stored first.
    writeBack();
    list_->current = list_->newRoutine(name.constData());
    fill();
}

void TRoutineProp::bt_delRoutineClick()
{
    // Deletes the routine named in the text field, which need not be the selected row. The name is
    // copied before the question is asked, so the one confirmed is the one removed.
    const QByteArray name = typedName();
    if (!isBound() || name.isEmpty() || TQuestionDlg::AskQuestion("", "Delete Routine:", name.constData()) != 1)
        return;
    // The question may have outlived the list.
    if (!isBound())
        return;
    list_->removeRoutine(name.constData());
    fill();
}

void TRoutineProp::bt_updRoutineClick()
{
    const QByteArray name = typedName();
    if (!isBound() || name.isEmpty() || !list_->current)
        return;
    list_->renameRoutine(list_->current->name, name.constData());
    fill();
}

void TRoutineProp::bt_upClick()
{
    if (isBound() && list_->current)
        list_->moveUp(list_->current);
    fill();
}

void TRoutineProp::bt_downClick()
{
    if (isBound() && list_->current)
        list_->moveDown(list_->current);
    fill();
}

void TRoutineProp::bt_cmdSortClick()
{
    if (isBound())
        list_->sort();
    fill();
}

void TRoutineProp::bt_exportClick()
{
    RoutineRep* routine = isBound() ? list_->current : nullptr;
    if (!routine)
        return;
    exportFile(kExport, routine->name, [this](const char* path) { return list_->exportRoutine(list_->current, path); });
}

void TRoutineProp::bt_importClick()
{
    importFile(kImport, [this](const char* path) { return list_->importRoutine(path); });
    fill();
}

void TRoutineProp::btn_OKClick()
{
    writeBack();
    close();
}

// Reloading after the store shows the routine as it is now held.
void TRoutineProp::btn_ApplyClick()
{
    writeBack();
    load();
}
