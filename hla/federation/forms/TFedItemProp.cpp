/*
 * Edits the code and flags of one SOM entry through a FedItemCode, which stands between the
 * controls and the data. setObject only notes what to show; showEvent then links the dialog,
 * creates code_ and fills the controls. From there controls() gathers the edits, and apply() or a
 * name switch hands them to code_. Closing lets the owner dialog rebuild its tree, and unbound()
 * drops the item, the owner and code_. Handlers therefore test isBound() before they use code_,
 * and some test it again after a call that may have ended the link.
 */
#include "hla/federation/forms/TFedItemProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/forms/TFedProp.h"
#include "hla/forms/HlaFormTexts.h"
#include "navigation/forms/NavFormTexts.h"

namespace {

constexpr const char* kSection = "FedItemProp";

// The edit text is set last because choosing an index overwrites it; this way an editable box can
// show a text that is not among its items.
void fill(QComboBox* combo, const FedItemCode::Choice& choice, const std::string& text)
{
    combo->clear();
    for (const std::string& item : choice.items)
        combo->addItem(fromLatin1(item.c_str()));
    combo->setCurrentIndex(choice.selected);
    if (combo->isEditable())
        combo->setEditText(fromLatin1(text.c_str()));
}

std::string codeOf(const TExtendEdit* editor)
{
    return editor->code().toStdString();
}

}  // namespace

TFedItemProp::TFedItemProp(QWidget* parent) : BoundDialog(parent)
{
    setModal(false);
    FormRows rows(this, kSection);
    QWidget* bar = controlBar(rows);
    buildPages(rows);
    btn_Ok = rows.captioned(new QPushButton(this), "btn_Ok");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_Ok, btn_Apply, btn_Cancel}));
    setInterfaceTexts(*this, *hlaFormTexts("TFedItemProp"));
    for (TExtendEdit* editor : {RegDef, VarDef, PubDef, CodeDef, UserVal, DcvrDef, RemvDef})
        editor->setCompletion(true);
    // The filter sits on the six section editors, so typing in one of them marks a change and
    // activates the entry. VarDef and HelpDef are not watched.
    for (int section = 0; section < SomEntry::kSections; ++section) {
        markRawBytes(codeEditor(section));
        codeEditor(section)->installEventFilter(this);
    }
    markRawBytes(VarDef);
    // Connected after the pages are built: the controls must exist, and adding the first tab must
    // not already run a page handler.
    connectControls();
    resize(640, 480);
}

TFedItemProp::~TFedItemProp() = default;

void TFedItemProp::connectControls()
{
    connect(btn_Ok, &QPushButton::clicked, this, &TFedItemProp::btn_OkClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TFedItemProp::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(FedItemCode::kHelpId);
    });
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TFedItemProp::pageChange);
    connect(CodeCtrl, &QTabWidget::currentChanged, this, &TFedItemProp::CodeCtrlChange);
    connect(HelpCtrl, &QTabWidget::currentChanged, this, &TFedItemProp::HelpCtrlChange);
    // clicked comes from the user and not from setChecked, so filling the box does not call
    // setActive. Code that wants the effect calls the handler itself, as activate() does.
    connect(cb_enabled, &QCheckBox::clicked, this, &TFedItemProp::cb_enabledClick);
    connect(cb_spy, &QCheckBox::clicked, this, [this] {
        if (code_)
            code_->markChanged();
    });
    connect(cb_uvAuto, &QCheckBox::clicked, this, &TFedItemProp::cb_uvAutoClick);
    // activated is not emitted for changes made by code, so refilling the name list does not start
    // a switch.
    connect(cb_dname, &QComboBox::activated, this, &TFedItemProp::cb_dnameChange);
    connect(bt_codeWizard, &QPushButton::clicked, this, &TFedItemProp::bt_codeWizardClick);
    connect(bt_discoverWizard, &QPushButton::clicked, this, &TFedItemProp::bt_discoverWizardClick);
}

void TFedItemProp::setObject(TFedProp* owner, FedRep* item, SomEntry* entry)
{
    // While linked, a new item or entry is ignored. A null owner does not displace the present
    // one, so opening the entry from elsewhere keeps the tie to the owner dialog.
    if (isBound()) {
        if (owner)
            owner_ = owner;
        return;
    }
    owner_ = owner;
    item_ = item;
    shownFor_ = entry;
}

void TFedItemProp::forgetOwner(const TFedProp* owner)
{
    if (owner_ == owner)
        owner_ = nullptr;
}

void TFedItemProp::entriesChanged()
{
    // code_ may have been switched to a sibling, so this asks about the entry being edited, not
    // the one that holds the link.
    if (isBound() && !code_->entry())
        close();
}

bool TFedItemProp::alive() const
{
    // The item is looked up in the database before it is dereferenced, as it may have been
    // deleted. The entry is then found by its id rather than by a kept pointer, and must still
    // name this dialog as its window.
    if (!item_ || !code_ || !database().networks.hla.items.hasElem(item_))
        return false;
    const SomEntry* linked = item_->entryById(linkedId_);
    return linked && linked->win == static_cast<const Form*>(this);
}

void TFedItemProp::done(int result)
{
    // Asked before the base class closes the dialog, since unbound() clears both owner_ and code_.
    if (owner_ && isBound() && code_->changed())
        owner_->rebuildSelected();
    BoundDialog::done(result);
}

void TFedItemProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // Changes count from this show on, even when the dialog is already linked and its controls
    // stay as they are.
    if (code_)
        code_->forgetChanges();
    if (isBound())
        return;
    SomEntry* entry = shownFor_;
    // Used for one show only, so a later one cannot pick up an outdated pointer.
    shownFor_ = nullptr;
    // Item and entry may have gone since setObject. The order matters: the item must be known to
    // exist before its entries are searched.
    if (!item_ || !entry || !database().networks.hla.items.hasElem(item_) || !item_->entries.hasElem(entry)) {
        closeSoon();
        return;
    }
    if (!bind(*entry))
        return;
    // The id of the linked entry; switching the name box leaves it alone, and alive() relies on
    // that.
    linkedId_ = entry->id;
    code_ = std::make_unique<FedItemCode>(*item_, *entry);
    loadControls(true);
    for (TExtendEdit* editor : {RegDef, VarDef, PubDef, CodeDef, UserVal, DcvrDef, RemvDef})
        editor->setContextWithClass(code_->editorClass().c_str(), FedItemCode::kEditorBase);
    setWindowTitle(fromLatin1(code_->caption().c_str()));
    PageCtrl->setCurrentIndex(kRuntimePage);
    showPages();
    prepareDescription(HelpDef);
    if (owner_)
        move(owner_->geometry().center() - rect().center());
    else
        centreOnMainWindow();
}

void TFedItemProp::loadControls(bool names)
{
    const FedItemCode::Fields fields = code_->load(names);
    for (int section = 0; section < SomEntry::kSections; ++section)
        codeEditor(section)->set(fields.code[section].c_str());
    VarDef->set(fields.localData.c_str());
    fill(cb_dtype, fields.dataTypes, fields.dataType);
    // A switch to a sibling passes false, which leaves the name list and the choice just made in
    // it untouched.
    if (names)
        fill(cb_dname, fields.names, fields.name);
    cb_spy->setChecked(fields.spy);
    cb_enabled->setChecked(fields.active);
    cb_uvAuto->setChecked(fields.automatic);
    // setChecked emits no clicked, so the enabling of UserVal has to be brought in line by hand.
    cb_uvAutoClick();
    fill(cb_dparent, fields.parents, "");
    cb_dparent->setEnabled(fields.membersOnly);
    cb_dtype->setEnabled(fields.membersOnly);
    HelpDef->set(fields.help.c_str());
}

FedItemCode::Fields TFedItemProp::controls() const
{
    // Name, parent and local data are not collected: the name reaches code_ through switchTo, and
    // the other two stay at their defaults in these fields.
    FedItemCode::Fields fields;
    for (int section = 0; section < SomEntry::kSections; ++section)
        fields.code[section] = codeOf(codeEditor(section));
    fields.help = codeOf(HelpDef);
    fields.dataType = toLatin1(cb_dtype->currentText()).toStdString();
    fields.spy = cb_spy->isChecked();
    fields.active = cb_enabled->isChecked();
    fields.automatic = cb_uvAuto->isChecked();
    return fields;
}

void TFedItemProp::apply()
{
    // The box shows the active state that results from applying, which can differ from the one
    // passed in. Setting it does not call setActive again.
    if (isBound())
        cb_enabled->setChecked(code_->apply(controls()));
}

void TFedItemProp::btn_OkClick()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    apply();
    accept();
}

void TFedItemProp::btn_ApplyClick()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    apply();
    // Applying may have ended the link, and then code_ is gone and loadControls would dereference
    // null.
    if (!isBound())
        return;
    loadControls(true);
    pageChange();
}

bool TFedItemProp::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that produce no text, such as the arrows, do not count as an edit. The event still goes
    // on to the editor.
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        DcvrDefKeyPress();
    return BoundDialog::eventFilter(watched, event);
}

void TFedItemProp::DcvrDefKeyPress()
{
    if (!isBound())
        return;
    code_->markChanged();
    if (!cb_enabled->isChecked())
        activate();
}

void TFedItemProp::activate()
{
    cb_enabled->setChecked(true);
    cb_enabledClick();
}

void TFedItemProp::cb_enabledClick()
{
    // Takes effect at once, without waiting for Apply.
    if (isBound())
        code_->setActive(cb_enabled->isChecked());
}

void TFedItemProp::cb_uvAutoClick()
{
    UserVal->setEnabled(!cb_uvAuto->isChecked());
}

void TFedItemProp::cb_dnameChange()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    // The current controls go along, so code_ receives the edits made for the entry being left.
    // The controls are refilled only when the switch succeeded.
    if (code_->switchTo(toLatin1(cb_dname->currentText()).toStdString(), controls()) && isBound())
        loadControls(false);
}

void TFedItemProp::bt_codeWizardClick()
{
    if (!isBound())
        return;
    const FedItemCode::WizardAnswer answer = code_->codeWizard();
    if (!answer.refusal.empty()) {
        TWarningDlg::ShowWarning("Wizard", answer.refusal.c_str(), 1);
        return;
    }
    if (!answer.wrote())
        return;
    // The text goes into the editor and not yet into the entry. It raises no key event there, so
    // activation has to be requested explicitly below.
    if (answer.append)
        CodeDef->add(answer.text.c_str());
    else
        CodeDef->set(answer.text.c_str());
    if (answer.activates)
        activate();
}

void TFedItemProp::bt_discoverWizardClick()
{
    if (!isBound())
        return;
    const FedItemCode::WizardAnswer answer = code_->discoverWizard();
    // Unlike the code wizard, this one always appends and leaves the enabled box alone.
    if (!answer.refusal.empty())
        TWarningDlg::ShowWarning("Wizard", answer.refusal.c_str(), 1);
    else if (answer.wrote())
        DcvrDef->add(answer.text.c_str());
}

void TFedItemProp::unbound()
{
    // The owner is told first, while the pointer to it is still held.
    if (owner_)
        owner_->forgetMemberDialog(this);
    owner_ = nullptr;
    code_.reset();
    item_ = nullptr;
    linkedId_ = 0;
}

void addFedItemCodeDialog()
{
    DialogRegistry::addForm("TFedItemProp", [] { return new TFedItemProp; });
    // Opened on an entry without an owner dialog: the entry's item is its owner.
    DialogRegistry::setOpener("TFedItemProp", [](QWidget& window, BWin& object) {
        auto* dialog = qobject_cast<TFedItemProp*>(&window);
        auto* entry = dynamic_cast<SomEntry*>(&object);
        // setObject has to come before show(), because showEvent reads what it stored. If either
        // cast fails, the window is shown without a new entry.
        if (dialog && entry)
            dialog->setObject(nullptr, entry->owner, entry);
        window.show();
    });
}
