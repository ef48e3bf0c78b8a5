/*
 * Builds the entity property dialog, binds it to one entity and moves values between its pages and
 * that entity. Opening sets the workspace's current entity just long enough for the show event to
 * bind to it; from then on the dialog works through entity_, which is null while unbound. Loading
 * fills the pages from the entity, and Apply checks the typed texts and numbers first, stores them
 * page by page, then refreshes the main window and relinks the entity. The page parts not defined
 * here are called in a fixed order from the constructor, loadEntity and apply. The last page index
 * is shared by all these dialogs.
 */
#include "model/entities/forms/TEntProp.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

#include "codeedit/forms/TExtendEdit.h"
#include "core/NamedText.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/DbOptions.h"
#include "launch/WarnBox.h"
#include "editors/terrain/forms/PointPick.h"
#include "model/entities/EntRep.h"
#include "model/entities/forms/ReactionPage.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TPlanProp.h"
#include "workspace/WorkspaceState.h"

int TEntProp::lastPage = -1;

namespace {

constexpr int kEntityType = 14;
constexpr int kPlayerType = 60;
constexpr int kCatalogType = 63;
constexpr int kHelpContext = 3696;
constexpr const char* kFilter = "Entity Files (*.ent)";

bool isEntityType(int type)
{
    return type == kEntityType || type == kPlayerType || type == kCatalogType;
}

// Types other than kEntityType and kCatalogType get the player title. That fits because showEvent
// turns away types that isEntityType refuses, so only 60 reaches the fallback.
const char* titleKey(int type)
{
    if (type == kEntityType)
        return "lb_entityProperties";
    return type == kCatalogType ? "lb_catalogEntityProperties" : "lb_playerProperties";
}

// Compares addresses and never reads through the entity pointer, so it can be asked about an
// entity that may already be deleted. A null list holds nothing.
bool holds(const DArray<EntRep>* list, const EntRep* entity)
{
    if (!list)
        return false;
    for (EntRep* member : *list)
        if (member == entity)
            return true;
    return false;
}

} // namespace

TEntProp::TEntProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, "EntProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    TabSheet1 = rows.page(PageCtrl, "TabSheet1");
    buildGeneral(rows);
    TabSheet14 = rows.page(PageCtrl, "TabSheet14");
    Initialization = rows.page(PageCtrl, "Initialization");
    buildCodePage(rows);
    for (TExtendEdit* editor : {InitCode, SrcCode, SimDisplay})
        editor->setCompletion(true);
    Events = rows.page(PageCtrl, "Events");
    buildReaction(rows);
    TabSheet6 = rows.page(PageCtrl, "TabSheet6");
    TabSheet4 = rows.page(PageCtrl, "TabSheet4");
    TabSheet2 = rows.page(PageCtrl, "TabSheet2");
    HelpDef = rows.named(new TExtendEdit(TabSheet2), "HelpDef");
    (new QVBoxLayout(TabSheet2))->addWidget(HelpDef);
    buildBehaviours(rows);
    buildModels(rows);
    buildAspect(rows);

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    bt_plan = rows.named(new QPushButton(this), "bt_plan");
    // Buttons in a QDialog are auto-default, so Enter in a line edit would click one of them.
    // Switching that off keeps Enter from applying or closing.
    for (QPushButton* button : {btn_OK, btn_Apply, btn_Cancel, btn_Help, bt_plan})
        button->setAutoDefault(false);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {bt_plan, btn_OK, btn_Apply, btn_Cancel}));

    connect(btn_OK, &QPushButton::clicked, this, &TEntProp::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TEntProp::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TEntProp::btn_CancelClick);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
    // Connected after the pages exist. Adding the first tab makes it current and emits
    // currentChanged, which would overwrite lastPage with 0 before showEvent could restore it.
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TEntProp::pageChange);
    connect(CodeCtrl, &QTabWidget::currentChanged, this, &TEntProp::CodeCtrlChange);
    connect(bt_import, &QPushButton::clicked, this, &TEntProp::bt_importClick);
    connect(bt_export, &QPushButton::clicked, this, &TEntProp::bt_exportClick);
    connect(bt_plan, &QPushButton::clicked, this, &TEntProp::bt_planClick);
    connect(Button1, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->runCommand("MM_MakeTmplClick");
    });
}

TEntProp::~TEntProp()
{
    withdrawPointPick(this);
}

void TEntProp::buildCodePage(FormRows& rows)
{
    CodeCtrl = rows.named(new QTabWidget(Initialization), "CodeCtrl");
    (new QVBoxLayout(Initialization))->addWidget(CodeCtrl);
    // Returns the sheet and its editor as a pair, so that each std::tie below fills both members
    // of one code page.
    auto editorPage = [&](const char* page, const char* editor) {
        QWidget* sheet = rows.page(CodeCtrl, page);
        auto edit = rows.named(new TExtendEdit(sheet), editor);
        (new QVBoxLayout(sheet))->addWidget(edit);
        return std::pair{sheet, edit};
    };
    std::tie(TabSheet12, InitCode) = editorPage("TabSheet12", "InitCode");
    std::tie(TabSheet13, SrcCode) = editorPage("TabSheet13", "SrcCode");
    std::tie(TabSheet10, SimDisplay) = editorPage("TabSheet10", "SimDisplay");
}

void TEntProp::open(EntRep* entity)
{
    if (!entity)
        return;
    EntRep* previous = currentEntity;
    // Must precede show(): showEvent runs inside that call and takes its entity from
    // currentEntity. Once the dialog is bound the global is no longer needed here, so the previous
    // value is put back at the end.
    currentEntity = entity;
    // The cast gives null both when the entity has no window and when its window is of another
    // kind; either way a new dialog is made.
    auto dialog = dynamic_cast<TEntProp*>(entity->win);
    if (!dialog) {
        dialog = new TEntProp;
        if (MainApp)
            MainApp->registerOwnedDialog(dialog);
        else
            dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    currentEntity = previous;
}

void TEntProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // A dialog that was hidden, for instance during a map pick, is still bound when shown again.
    // Returning here keeps what the user has typed instead of loading the entity over it.
    if (isBound())
        return;
    EntRep* shown = currentEntity;
    if (!shown || !isEntityType(shown->type)) {
        closeSoon();
        return;
    }
    if (!bind(*shown))
        return;
    // Set only after bind succeeded and before loadEntity, which reads the entity through this
    // pointer.
    entity_ = shown;
    loadEntity();
    setCodeContext(entity_->className ? entity_->className : "Entity", "Entity");
    // A plan without entries counts as none: a count of 0 gives the define caption, 1 or more the
    // see caption.
    bt_plan->setText(fromLatin1(entity_->plan && entity_->plan->count() > 0
                                    ? strAddSpaced(namedText("lb_see"), namedText("lb_plan"))
                                    : namedText("lb_definePlan")));
    setCaptions();
    prepareDescription(HelpDef);
    showPagesForType();
    // Value 0 opens TabSheet15 and 2 opens TabSheet16; with other values the page stays as it was.
    if (database().options.wcoord == 0)
        pg_xyll->setCurrentWidget(TabSheet15);
    else if (database().options.wcoord == 2)
        pg_xyll->setCurrentWidget(TabSheet16);
    // Tab indexes count hidden tabs too, and the constructor adds the pages in one fixed order, so
    // an index saved by one dialog names the same page in another.
    if (lastPage != -1)
        PageCtrl->setCurrentIndex(lastPage);
    // Cleared after loading, so a value set while the controls were being filled does not remain.
    model3dChanged = 0;
}

void TEntProp::bt_planClick()
{
    if (!isBound())
        return;
    // The plan is made on first use and stored in the entity at once, without waiting for Apply;
    // Cancel does not remove it.
    if (!entity_->plan)
        entity_->plan = new PlanDef(entity_);
    TPlanProp::openOn(entity_->plan);
}

void TEntProp::setCodeContext(const char* className, const char* contextName)
{
    for (TExtendEdit* editor : {InitCode, SrcCode, SimDisplay, reaction->EvtSrcCode})
        editor->setContextWithClass(className, contextName);
}

void TEntProp::setCaptions()
{
    // The slot is -1 for an entity without a record. Entity "Tank" with id 12, no record and
    // scenario "Demo" gives a title ending in "(Tank) - 12 slot:-1 (Demo)".
    setWindowTitle(QString::asprintf("%s (%s) - %d slot:%d (%s)", namedText(titleKey(entity_->type)), entity_->name,
                                     entity_->id, entity_->rec ? entity_->rec->index() : -1,
                                     currentScenario ? currentScenario->name : ""));
}

void TEntProp::showPagesForType()
{
    const bool player = isPlayer();
    gb_options->setVisible(!player);
    gb_initial->setVisible(!player);
    tf_EntName->setEnabled(!player);
    PageCtrl->setTabVisible(PageCtrl->indexOf(TabSheet14), !player);
    PageCtrl->setTabVisible(PageCtrl->indexOf(Events), !player);
}

bool TEntProp::isPlayer() const
{
    return entity_ && entity_->type == kPlayerType;
}

// Looks for the entity's address in the catalog and in each scenario's player, entities, runtime
// players and own catalog. entity_ is not dereferenced, so the answer does not depend on the
// entity still existing.
bool TEntProp::alive() const
{
    Database& db = database();
    if (holds(&db.catalog, entity_))
        return true;
    for (ScnRep* scenario : db.scenarios)
        if (&scenario->player == entity_ || holds(&scenario->entities, entity_) || holds(&scenario->runtimePlayers, entity_)
            || holds(scenario->catalog, entity_))
            return true;
    return false;
}

void TEntProp::unbound()
{
    entity_ = nullptr;
}

void TEntProp::loadEntity()
{
    if (!isBound())
        return;
    loadGeneral();
    // A new entity starts on the first page with its name selected, so typing replaces it. apply()
    // clears isNew, so later loads leave page and focus alone.
    if (entity_->isNew) {
        PageCtrl->setCurrentWidget(TabSheet1);
        tf_EntName->selectAll();
        tf_EntName->setFocus();
    }
    loadCode();
    loadPosition();
    loadMotion();
    loadBehaviours();
    updateEnabledState();
    loadOptions();
    loadUnit();
    loadTrack();
    resetFutureTrack();
    reaction->loadCommands();
    reaction->loadEventsFacts();
    loadAspect();
}

// The lock rule.
void TEntProp::updateEnabledState()
{
    btn_OK->setEnabled(editable());
    btn_Apply->setEnabled(editable());
}

// Reads entity_ without a null check, so it may be called only while bound.
bool TEntProp::editable() const
{
    return !entity_->Base::locked && !repositoryMode;
}

// A null text means the entity has no code of its own, and the default is shown. apply() passes
// the same defaults to the setters, so a default changed here must change there as well.
void TEntProp::loadCode()
{
    if (!isBound())
        return;
    HelpDef->set(entity_->description());
    InitCode->set(entity_->code1.text ? entity_->code1.text : EntRep::defaultEntityCallback());
    SrcCode->set(entity_->code2.text ? entity_->code2.text : EntRep::defaultCycleCode());
    const DisplayCode& display = entity_->display;
    // Takes the entity's own 3D code first, then the default if there is a function for it, else
    // an empty text.
    SimDisplay->set(display.code3d.text ? display.code3d.text : display.default3d ? display.default3d() : "");
}

void TEntProp::apply()
{
    if (!isBound())
        return;
    DisplayCode& display = entity_->display;
    entity_->desc.set(HelpDef->code().constData(), Base::defaultDescription());
    entity_->code1.set(InitCode->code().constData(), EntRep::defaultEntityCallback());
    entity_->code2.set(SrcCode->code().constData(), EntRep::defaultCycleCode());
    display.code3d.set(SimDisplay->code().constData(), display.default3d ? display.default3d() : nullptr);
    display.codeMap.clear();
    applyGeneral();
    // A refused number keeps the stored position and motion.
    if (refusedNumbers().empty())
        applyPosition();
    applyAspect();
    applyOptions();
    applyUnitAndTrack();
    reaction->storeEventCode();
    applyBitmap();
    entity_->isNew = 0;
    tellModelChange();
}

void TEntProp::btn_ApplyClick()
{
    if (!isBound() || !acceptLatin1Texts(this) || !numbersAccepted())
        return;
    apply();
    if (MainApp) {
        MainApp->requestScenarioNodeRefresh();
        MainApp->refreshAll();
    }
    // The refresh above runs main window code that may unbind the dialog, which sets entity_ to
    // null, so the binding is tested again before the entity is used.
    if (!isBound())
        return;
    entity_->relink();
    entity_->registerValidation();
    loadCode();
    if (PageCtrl->currentWidget() == Initialization)
        CodeCtrlChange();
}

void TEntProp::btn_OKClick()
{
    // btn_ApplyClick returns nothing, so a refusal inside it would go unnoticed and accept() would
    // close the dialog. Checking here first keeps it open with the typed values. An unbound dialog
    // skips the number check and simply closes.
    if (!acceptLatin1Texts(this) || (isBound() && !numbersAccepted()))
        return;
    btn_ApplyClick();
    accept();
}

// Drops only what was not yet applied; values stored by an earlier Apply stay in the entity.
void TEntProp::btn_CancelClick()
{
    if (MainApp)
        MainApp->refreshAll();
    reject();
}

void TEntProp::FormDeactivate(QObject* sender)
{
    if (!sender)
        btn_OKClick();
}

void TEntProp::pageChange()
{
    if (PageCtrl->currentWidget() == Initialization)
        CodeCtrlChange();
    else if (PageCtrl->currentWidget() == TabSheet2)
        HelpDef->repaint();
    // Runs for page changes made by code as well as by the user, so lastPage also follows
    // setCurrentWidget and setCurrentIndex calls.
    lastPage = PageCtrl->currentIndex();
}

void TEntProp::CodeCtrlChange()
{
    refocusShownEditor(CodeCtrl);
}

void TEntProp::bt_importClick()
{
    if (!isBound())
        return;
    QByteArray path = openExchangeFile(kFilter);
    // An empty path means no file was chosen, and nothing changes.
    if (path.isEmpty())
        return;
    if (entity_->importFile(path.constData()))
        TInformDlg::ShowInform("Importer", "Entity imported successfully", 0);
    else
        TErrorDlg::ShowError("Importer", "Cannot Import Entity!", 1);
    // These steps and the reload below run after a failed import too. The reload replaces edits
    // that were not applied with the entity's values.
    if (currentScenario) {
        currentScenario->newId();
        currentScenario->fixLinks();
    }
    if (MainApp)
        MainApp->refreshEntityTrees();
    loadEntity();
}

void TEntProp::bt_exportClick()
{
    if (!isBound())
        return;
    QByteArray path = saveExchangeFile(kFilter, fromLatin1(entity_->name));
    if (path.isEmpty())
        return;
    // Writes the entity as stored: edits still waiting for Apply are not in the file.
    if (entity_->exportFile(path.constData()))
        WarnBox::add("Entity exported successfully");
    else
        TErrorDlg::ShowError("", "Cannot Export Entity!", 1);
}
