/*
 * Runs the property window of one federation item, from binding it on show to writing it back on
 * Apply or OK. Showing binds the current item, makes settings_ for it and loads the controls;
 * controls() gathers them again and FedItemSettings does the work on the item. Loading sets the
 * values and then calls the handlers that a user's click would run, so enabling and labels are
 * decided in one place. The item can go away while a nested dialog is open, which is why isBound()
 * is tested again afterwards. unbound() and the destructor cut the links that open member dialogs
 * have to this one.
 */
#include "hla/federation/forms/TFedProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "editors/behaviour/forms/BehaviourDialog.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/forms/TFedItemProp.h"
#include "hla/forms/HlaFormTexts.h"
#include "model/entities/DModRep.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "navigation/forms/NavFormTexts.h"
#include "workspace/forms/DesignTree.h"

namespace {

constexpr const char* kSection = "FedProp";

// Fetches a label from the LexicalList section of the wording by its key, for captions that change
// with the state of the item.
QString lexical(const char* key)
{
    return fromLatin1(wording().getText(kLabelWord, "LexicalList", key));
}

// Gives the field's text as Latin-1 bytes. The Apply and OK handlers call acceptLatin1Texts before
// they read the fields this way.
std::string textOf(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

// Stacks a new group box on the page and returns its grid. The layout must already be installed on
// the page, since the box takes its parent from page->parentWidget(). Pass group when the box
// itself is needed later, to change its title or to disable it.
QGridLayout* groupGrid(FormRows& rows, QVBoxLayout* page, const char* name, QGroupBox** group = nullptr)
{
    QGroupBox* box = rows.group(name, page->parentWidget());
    page->addWidget(box);
    if (group)
        *group = box;
    return new QGridLayout(box);
}

}  // namespace

TFedProp::TFedProp(QWidget* parent) : BoundDialog(parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    // These five calls add the tabs in the order of kGeneralPage (0) to kHelpPage (4).
    // PageCtrlChange and btn_ApplyClick compare against those numbers, so the order must not
    // change alone.
    generalPage(rows);
    somPage(rows);
    VarDef = addPageEditor(rows, PageCtrl, "TabSheet3", "VarDef");
    InitCode = addPageEditor(rows, PageCtrl, "TabSheet4", "InitCode");
    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet5", "HelpDef");
    // The two code editors only; the help text gets its own preparation in showEvent.
    for (TExtendEdit* editor : {VarDef, InitCode}) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }
    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_help, {btn_ok, btn_Apply, btn_cancel}));
    setInterfaceTexts(*this, *hlaFormTexts("TFedProp"));
    // Connected last: the handlers use controls from several pages, and adding the tabs above must
    // not reach PageCtrlChange.
    connectControls();
    connectSomPage();
}

TFedProp::~TFedProp()
{
    // Open member dialogs outlive this one and would keep a pointer to it. The QPointers read null
    // for those already deleted.
    for (TFedItemProp* dialog : memberDialogs_)
        if (dialog)
            dialog->forgetOwner(this);
}

QWidget* TFedProp::generalPage(FormRows& rows)
{
    QWidget* page = rows.page(PageCtrl, "TabSheet1");
    auto* layout = new QVBoxLayout(page);
    QGridLayout* naming = groupGrid(rows, layout, "gb_settings");
    tf_name = rows.row(naming, "Label1", new QLineEdit, "tf_name");
    cb_mode = rows.row(naming, "Label2", new QComboBox, "cb_mode");
    // The numbers are the values stored in the item's mode and category. cb_modeChange and
    // cb_categChange test them for 0, publisher and objects.
    addItems(cb_mode, {{"Publisher", 0}, {"Subscriber", 1}});
    cb_categ = rows.row(naming, "Type", new QComboBox, "cb_categ");
    addItems(cb_categ, {{"Objects", 0}, {"Interactions", 1}});

    QGridLayout* rate = groupGrid(rows, layout, "gb_Mode", &gb_Mode);
    cb_Freq = rows.row(rate, "lb_Freq", new QComboBox, "cb_Freq");
    cb_Freq->setEditable(true);
    // rows.row returns only the field, so the label it made is looked up by name; cb_modeChange
    // and cb_FreqChange enable it and change its text.
    lb_Freq = gb_Mode->findChild<QLabel*>(QStringLiteral("lb_Freq"));
    cb_fixedFreq = rows.hinted(rows.check(rate, "cb_fixedFreq"));
    tf_OnEvent = rows.hinted(rows.row(rate, "lb_OnEvent", new QLineEdit, "tf_OnEvent"));
    lb_OnEvent = gb_Mode->findChild<QLabel*>(QStringLiteral("lb_OnEvent"));

    QGridLayout* modeling = groupGrid(rows, layout, "gb_modeling");
    cb_dmod_list = rows.row(modeling, "Label3", new QComboBox, "cb_dmod_list");
    bt_dmProp = rows.hinted(rows.named(new QPushButton(QStringLiteral("..."), page), "bt_dmProp"));
    // Column 2 of the last row puts the button to the right of the data model's label and list.
    modeling->addWidget(bt_dmProp, modeling->rowCount() - 1, 2);

    QGridLayout* usedBy = groupGrid(rows, layout, "gb_usedby", &gb_usedby);
    cl_entList = rows.named(new QListWidget(gb_usedby), "cl_entList");
    usedBy->addWidget(cl_entList, 0, 0, 1, 2);
    bt_entAdd = rows.hinted(rows.named(new QPushButton(QStringLiteral("Add"), gb_usedby), "bt_entAdd"));
    bt_entDel = rows.hinted(rows.named(new QPushButton(QStringLiteral("Delete"), gb_usedby), "bt_entDel"));
    usedBy->addWidget(bt_entAdd, 1, 0);
    usedBy->addWidget(bt_entDel, 1, 1);
    cb_hdl_rt = rows.hinted(rows.check(usedBy, "cb_hdl_rt"));

    QGridLayout* options = groupGrid(rows, layout, "gb_options");
    cb_disabled = rows.check(options, "cb_disabled");
    cb_trace = rows.check(options, "cb_trace");
    bt_import = rows.captioned(new QPushButton(page), "bt_import");
    bt_export = rows.captioned(new QPushButton(page), "bt_export");
    options->addWidget(bt_import, 0, 1);
    options->addWidget(bt_export, 1, 1);
    return page;
}

// Uses activated and clicked where it can, which fire for the user's actions but not for
// setCurrentIndex or setChecked. Loading therefore doesn't set off these handlers, and
// loadControls calls the ones it needs itself. The itemChanged signal of cl_entList does fire
// while the list is filled, hence filling_.
void TFedProp::connectControls()
{
    connect(btn_ok, &QPushButton::clicked, this, &TFedProp::btn_okClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TFedProp::btn_ApplyClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(FedItemSettings::kHelpId);
    });
    connect(cb_mode, &QComboBox::activated, this, [this] { cb_modeChange(true); });
    connect(cb_categ, &QComboBox::activated, this, &TFedProp::cb_categChange);
    connect(cb_Freq, &QComboBox::activated, this, &TFedProp::cb_FreqChange);
    // A typed rate counts once editing ends, as a picked one does at once.
    connect(cb_Freq->lineEdit(), &QLineEdit::editingFinished, this, &TFedProp::cb_FreqChange);
    connect(cb_fixedFreq, &QCheckBox::clicked, this, &TFedProp::cb_fixedFreqClick);
    connect(cb_disabled, &QCheckBox::clicked, this, &TFedProp::cb_disabledClick);
    connect(cb_trace, &QCheckBox::clicked, this, &TFedProp::cb_disabledClick);
    connect(bt_dmProp, &QPushButton::clicked, this, &TFedProp::bt_dmPropClick);
    connect(bt_entAdd, &QPushButton::clicked, this, &TFedProp::bt_entAddClick);
    connect(bt_entDel, &QPushButton::clicked, this, &TFedProp::bt_entDelClick);
    connect(cl_entList, &QListWidget::itemChanged, this, &TFedProp::cl_entListClickCheck);
    connect(bt_import, &QPushButton::clicked, this, &TFedProp::bt_importClick);
    connect(bt_export, &QPushButton::clicked, this, &TFedProp::bt_exportClick);
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TFedProp::PageCtrlChange);
}

// Looks for the item in the database's list before reading item_->win, because an item no longer
// listed may be deleted already. The last test makes sure that the item still names this form as
// its window.
bool TFedProp::alive() const
{
    return item_ && database().networks.hla.items.hasElem(item_) && item_->win == static_cast<const Form*>(this);
}

void TFedProp::unbound()
{
    // The member dialogs stay open, without owner.
    for (TFedItemProp* dialog : memberDialogs_)
        if (dialog)
            dialog->forgetOwner(this);
    // Cleared so that the destructor does not tell the same dialogs a second time.
    memberDialogs_.clear();
    // settings_ was made for the item, so it goes together with the pointer and the nodes taken
    // from it.
    settings_.reset();
    item_ = nullptr;
    availableNodes_.clear();
    selectedNodes_.clear();
}

void TFedProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    keepSomButtonsWhole();
    if (isBound())
        return;
    // The opener leaves the item in currentAttachment; an object of another type gives null and
    // the dialog closes.
    auto* item = currentAttachment && currentAttachment->type == FedRep::kType ? dynamic_cast<FedRep*>(currentAttachment)
                                                                               : nullptr;
    if (!item) {
        closeSoon();
        return;
    }
    if (!bind(*item))
        return;
    item_ = item;
    settings_ = std::make_unique<FedItemSettings>(*item);
    // Lets the settings refill the main window's tree without knowing the form. The cast also
    // gives null when there is no MainApp.
    settings_->populateHla = [] {
        if (auto* main = dynamic_cast<TMainApp*>(MainApp))
            main->designTree->populateHla(false);
    };
    // Before loadControls, which builds the selected tree from these entries.
    item->refreshEntries();
    loadControls();
    for (TExtendEdit* editor : {VarDef, InitCode})
        editor->setContextWithClass(settings_->editorClass().c_str(), FedItemSettings::kEditorBase);
    setWindowTitle(fromLatin1(settings_->caption(toLatin1(lexical("lb_properties")).constData()).c_str()));
    // Neither tree has a chosen node yet; onSelectSelect and onAvailSelect switch these two
    // buttons from then on.
    pb_del->setEnabled(false);
    pb_add->setEnabled(false);
    // Sets the box without a clicked signal; the available tree reads it when cb_categChange
    // builds it below.
    cb_excludesys->setChecked(true);
    prepareDescription(HelpDef);
    currentEntryId_ = 0;
    // Stays -1 until the first page change; after that the window opens on the page last shown.
    if (lastPage_ >= 0)
        PageCtrl->setCurrentIndex(lastPage_);
    // Fills the available tree, which loadControls leaves alone, and sets the used-by group for
    // the category.
    cb_categChange();
    // After the loading, since its handlers call chooseCategory and chooseRate, which are not
    // edits by the user.
    settings_->forgetChanges();
    centreOnMainWindow();
}

// Fills every page from settings_->load(). Order counts: setting a value comes first, then the
// handler that draws the consequences from it.
void TFedProp::loadControls()
{
    if (!isBound())
        return;
    filling_ = true;
    const FedItemSettings::Fields fields = settings_->load();
    tf_name->setText(fromLatin1(fields.name.c_str()));
    selectValue(cb_mode, fields.mode);
    selectValue(cb_categ, fields.category);
    // A new item opens on its name, selected so that typing replaces it.
    if (item_->isNew) {
        PageCtrl->setCurrentIndex(kGeneralPage);
        tf_name->selectAll();
        tf_name->setFocus();
    }
    cb_fixedFreq->setChecked(fields.fixedHz);
    tf_OnEvent->setText(fromLatin1(fields.event.c_str()));
    cb_disabled->setChecked(fields.disabled);
    cb_trace->setChecked(fields.trace);
    cb_hdl_rt->setChecked(fields.allowRuntimeEntities);
    // setChecked gives no clicked signal, so the two handlers are called by hand.
    // cb_fixedFreqClick also writes the rate text that cb_FreqChange reads further down.
    cb_disabledClick();
    cb_fixedFreqClick();
    buildSelected();
    VarDef->set(fields.localData.c_str());
    InitCode->set(fields.callback.c_str());
    HelpDef->set(fields.help.c_str());
    fillDataModels();
    // Before cb_FreqChange: for a publisher this enables both the event field and the fixed rate
    // box, and the rate then turns one of them off. The other way round, a timed rate would leave
    // the event field enabled. False keeps the loaded event text.
    cb_modeChange(false);
    cb_FreqChange();
    fillUsedBy();
    settings_->refreshHlaTree();
    filling_ = false;
}

void TFedProp::fillDataModels()
{
    cb_dmod_list->clear();
    for (const std::string& name : settings_->dataModels())
        cb_dmod_list->addItem(fromLatin1(name.c_str()));
    // Index -1 shows an empty choice, both for an item without a model and for a name not in the
    // list; controls() reads it back as an empty name.
    cb_dmod_list->setCurrentIndex(item_->dataModelName[0] ? cb_dmod_list->findText(fromLatin1(item_->dataModelName)) : -1);
}

// Collects the controls without changing the item. Needs a bound item, because item_ supplies the
// second argument of comboValue.
FedItemSettings::Fields TFedProp::controls() const
{
    FedItemSettings::Fields fields;
    fields.name = textOf(tf_name);
    fields.mode = comboValue(cb_mode, item_->mode);
    fields.category = comboValue(cb_categ, item_->category);
    fields.fixedHz = cb_fixedFreq->isChecked();
    // Taken as text, not as an index, since the box is editable and its list is empty while the
    // rate is fixed.
    fields.rate = toLatin1(cb_Freq->currentText()).toStdString();
    fields.event = textOf(tf_OnEvent);
    fields.disabled = cb_disabled->isChecked();
    fields.trace = cb_trace->isChecked();
    fields.allowRuntimeEntities = cb_hdl_rt->isChecked();
    fields.localData = VarDef->code().toStdString();
    fields.callback = InitCode->code().toStdString();
    fields.help = HelpDef->code().toStdString();
    fields.dataModel = cb_dmod_list->currentIndex() < 0 ? "" : toLatin1(cb_dmod_list->currentText()).toStdString();
    return fields;
}

void TFedProp::apply()
{
    if (isBound())
        settings_->apply(controls());
}

void TFedProp::btn_ApplyClick()
{
    // Tested from left to right: nothing is written when the item is gone or when a text fails the
    // Latin-1 check, and a refusal by the settings leaves the controls as typed.
    if (!isBound() || !acceptLatin1Texts(this) || !settings_->applyButton(controls()))
        return;
    // Shows the values as the item now holds them. This sets the editors' text anew, so the one on
    // the shown page gets its focus back.
    loadControls();
    if (PageCtrl->currentIndex() == kDeclarationsPage || PageCtrl->currentIndex() == kInitializationPage)
        refocusShownEditor(PageCtrl);
}

void TFedProp::btn_okClick()
{
    // Any failed test keeps the window open with the user's input in it.
    if (!isBound() || !acceptLatin1Texts(this) || !settings_->ok(controls()))
        return;
    accept();
}

// Sets the rate and event controls for the chosen mode. Only a choice by the user replaces the
// event text; loadControls passes false and keeps the one just loaded.
void TFedProp::cb_modeChange(bool byUser)
{
    const int mode = comboValue(cb_mode, item_->mode);
    const bool publisher = mode == 0;
    for (QWidget* control : std::initializer_list<QWidget*>{lb_Freq, cb_Freq, cb_fixedFreq, lb_OnEvent, tf_OnEvent})
        control->setEnabled(publisher);
    lb_OnEvent->setText(lexical(FedItemSettings::eventLabelKey(mode)));
    gb_Mode->setTitle(lexical(FedItemSettings::modeGroupKey(mode)));
    if (byUser)
        tf_OnEvent->setText(fromLatin1(settings_->eventAfterModeChange(mode, textOf(tf_OnEvent)).c_str()));
}

// Lets a publisher either wait for an event or send at a rate: the event field and the fixed rate
// box are enabled in turn, not together. Runs for picked and typed rates and at the end of
// loading.
void TFedProp::cb_FreqChange()
{
    if (!isBound())
        return;
    // The item's own mode decides here, not the choice in cb_mode. Without a publisher the rate is
    // a fixed text.
    if (!item_->isPublisher()) {
        cb_Freq->setCurrentText(QStringLiteral("On Interaction"));
        return;
    }
    const std::string rate = toLatin1(cb_Freq->currentText()).toStdString();
    const bool waits = FedItemSettings::waitsForEvent(rate);
    tf_OnEvent->setEnabled(waits);
    lb_OnEvent->setEnabled(waits);
    cb_fixedFreq->setEnabled(!waits);
    // A timed rate has no trigger, so the event name is dropped and the rate goes to the settings
    // at once, without waiting for Apply.
    if (!waits) {
        tf_OnEvent->clear();
        settings_->chooseRate(rate);
    }
}

void TFedProp::cb_fixedFreqClick()
{
    if (!isBound())
        return;
    // A fixed rate is typed, so its list is emptied. Otherwise the labels are added only to an
    // empty list, as loadControls comes through here repeatedly and would double them.
    if (cb_fixedFreq->isChecked())
        cb_Freq->clear();
    else if (cb_Freq->count() == 0)
        for (const std::string& label : FedItemSettings::rateLabels(false))
            cb_Freq->addItem(fromLatin1(label.c_str()));
    // Clearing the box took its text too, so the rate is written back last.
    cb_Freq->setCurrentText(fromLatin1(settings_->rateText().c_str()));
}

void TFedProp::cb_disabledClick()
{
    BehaviourDialog::cb_disabledClick(cb_disabled);
}

// Acts on the item at once. Users can be assigned to objects only, category 0, so the group is off
// for interactions.
void TFedProp::cb_categChange()
{
    if (!isBound())
        return;
    const int category = comboValue(cb_categ, item_->category);
    settings_->chooseCategory(category);
    for (QWidget* control : std::initializer_list<QWidget*>{gb_usedby, cl_entList, bt_entAdd, bt_entDel, cb_hdl_rt})
        control->setEnabled(category == 0);
    // The available records depend on the category; loadControls rebuilds the selected tree but
    // not this one.
    buildAvailable();
    loadControls();
}

void TFedProp::bt_dmPropClick()
{
    if (!isBound() || !item_->dataModelName[0])
        return;
    auto* model = dynamic_cast<DModRep*>(database().models.find(DModRep::kType, item_->dataModelName));
    if (!model)
        return;
    // A property dialog can take its object from currentAttachment, as showEvent does here, so the
    // model stands in for the item while it is open.
    BaseObj* previous = currentAttachment;
    currentAttachment = model;
    DialogRegistry::openProperties("TDataModelProp", model, [](QWidget& form) {
        // exec keeps control until the dialog closes; one that is already visible is left as it
        // is.
        if (auto* dialog = qobject_cast<QDialog*>(&form); dialog && !dialog->isVisible())
            dialog->exec();
    });
    currentAttachment = previous;
}

// Rebuilds the list under filling_, because setting a row's check state fires itemChanged. It also
// lowers the flag raised by loadControls, so a step there that needs the guard must come before
// this call.
void TFedProp::fillUsedBy()
{
    filling_ = true;
    cl_entList->clear();
    for (const FedItemSettings::UsedByLine& line : settings_->usedBy(currentScenario)) {
        auto* row = new QListWidgetItem(fromLatin1(line.text.c_str()), cl_entList);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
        // The user's number from the settings, by which cl_entListClickCheck and bt_entDelClick
        // name the row's user.
        row->setData(Qt::UserRole, line.user);
    }
    filling_ = false;
}

void TFedProp::cl_entListClickCheck()
{
    // While the list is being filled, a row's state would be written back before it is complete.
    if (filling_ || !isBound())
        return;
    // The states of all rows are passed on, not just that of the row clicked.
    for (int i = 0; i < cl_entList->count(); ++i) {
        const QListWidgetItem* row = cl_entList->item(i);
        settings_->setUserChecked(row->data(Qt::UserRole).toInt(), row->checkState() == Qt::Checked);
    }
}

// Sets up the shared entity picker, runs it modally and adds what was chosen. The picker must be
// filled and configured before openModal.
void TFedProp::bt_entAddClick()
{
    auto* picker = dynamic_cast<TSlctEntList*>(DialogRegistry::startupFormOf("TSlctEntList"));
    ScnRep* scenario = currentScenario;
    if (!isBound() || !picker || !scenario)
        return;
    picker->lb_availEnt->clear();
    // The player comes first, then the scenario's entities in their order, so row 1 is the first
    // entity.
    picker->lb_availEnt->addItem(fromLatin1(scenario->player.name));
    for (const EntRep* entity : scenario->entities)
        picker->lb_availEnt->addItem(fromLatin1(entity->name));
    picker->keepList = 1;
    picker->runtime = 0;
    picker->lb_availEnt->setSelectionMode(QAbstractItemView::MultiSelection);
    picker->kind = TSlctEntList::kEntities;
    const QPointer<TFedProp> alive(this);
    DialogRegistry::openModal("TSlctEntList");
    // The modal loop may have deleted this dialog, released the item or changed the scenario the
    // names came from. The pointer is tested first, since isBound() needs a living dialog.
    if (!alive || !isBound() || currentScenario != scenario)
        return;
    std::vector<EntRep*> picked;
    for (EntRep* entity : TSlctEntList::selection())
        if (entity)
            picked.push_back(entity);
    settings_->addUsers(picked);
    fillUsedBy();
}

void TFedProp::bt_entDelClick()
{
    if (!isBound())
        return;
    const QListWidgetItem* row = cl_entList->currentItem();
    // Only answer 1 removes. The item can be released while the question is open, hence the second
    // isBound().
    if (TQuestionDlg::AskQuestion("", "Delete Selected", "") == 1 && row && isBound())
        settings_->removeUser(row->data(Qt::UserRole).toInt());
    if (isBound())
        fillUsedBy();
}

void TFedProp::bt_importClick()
{
    if (!isBound())
        return;
    const QByteArray path = openExchangeFile(settings_->fileFilter().c_str());
    // An empty path means that no file was chosen; the binding is tested again because the file
    // dialog runs its own event loop.
    if (path.isEmpty() || !isBound())
        return;
    settings_->importFile(path.constData());
    // The import changed the item behind the controls, so they are read again.
    loadControls();
}

void TFedProp::bt_exportClick()
{
    if (!isBound())
        return;
    // Proposes the item's own name as the file name.
    const QByteArray path = saveExchangeFile(settings_->fileFilter().c_str(), fromLatin1(item_->name));
    if (!path.isEmpty() && isBound())
        settings_->exportFile(path.constData());
}

// Gives the shown code editor the focus and only repaints the help. The page is noted for the next
// showEvent, also when loadControls turned it for a new item.
void TFedProp::PageCtrlChange(int page)
{
    if (page == kDeclarationsPage)
        VarDef->refocus();
    else if (page == kInitializationPage)
        InitCode->refocus();
    else if (page == kHelpPage)
        HelpDef->repaint();
    lastPage_ = page;
}

void addFedItemDialog()
{
    DialogRegistry::addForm("TFedProp", [] { return new TFedProp; });
}
