/*
 * Edits the properties of the current scenario in a tabbed dialog. showEvent() binds the scenario
 * and keeps it in scenario_, fill() copies it into the controls, and apply() copies the controls
 * back. btn_ApplyClick() wraps apply() with input checks beforehand and a refresh of trees, time,
 * map size, orbits and views afterwards; OK does the same and then closes. The reaction page is a
 * separate object that reaches the scenario through callbacks set in the constructor. Nearly every
 * method relies on isBound(), since scenario_ is null once the dialog is unbound.
 */
#include "model/scenario/forms/TScnProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shell/MainTexts.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "launch/WarnBox.h"
#include "model/entities/forms/ReactionPage.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/ScenarioTexts.h"
#include "workspace/WorkspaceState.h"

// Index of the page last switched to, shared by all instances so that the next showing opens
// there. It is -1 until a page change has been seen.
int TScnProp::lastPage = -1;

namespace {

constexpr const char* kSection = "ScnProp";
constexpr int kHelpContext = 3283;
// These two are positions in PageCtrl and depend on the order in which the constructor adds the
// pages: general 0, entities 1, code 2, reactions 3, description 4. Adding or moving a page means
// changing them.
constexpr int kCodePage = 2;
constexpr int kDescriptionPage = 4;
constexpr const char* kFilter = "Scenario Files (*.scn)";
constexpr const char* kContextClass = "Scenario";
constexpr const char* kContextBase = "Qx_Scenario";

// The display check boxes in the order of the scenario's flags.
constexpr const char* kDisplayBoxes[ScnRep::kDisplayFlagCount] = {
    "cb_allEnt", "cb_allEName", "cb_allLogk", "cb_allKnow", "cb_allModl",
    "cb_allGraph", "cb_allPattn", "cb_allFplan", "cb_allOrbit"};

// Auto-default is switched off so that Enter in a text field does not press the button.
QPushButton* plainButton(FormRows& rows, const char* name, QWidget* parent)
{
    auto button = rows.captioned(new QPushButton(parent), name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TScnProp::TScnProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    tb_general = rows.page(PageCtrl, "tb_general");
    tab_entities = rows.page(PageCtrl, "tab_entities");
    tab_code = rows.page(PageCtrl, "tab_code");
    tab_reactions = rows.page(PageCtrl, "tab_reactions");
    tab_description = rows.page(PageCtrl, "tab_description");
    buildGeneral(rows);
    buildEntities(rows);
    buildCode(rows);
    reaction = new ReactionPage(kScenarioReaction, this);
    reaction->build(rows, tab_reactions);
    // Asked for on each use and not stored, so the page follows whichever scenario is bound. The
    // pointers lead straight into the scenario's own lists; an unbound dialog returns an empty
    // set.
    reaction->lists = [this]() -> ReactionLists {
        if (!isBound())
            return {};
        return {&scenario_->orders, &scenario_->events, &scenario_->facts};
    };
    reaction->refill = [this] { fill(); };
    reaction->afterValueChange = [this] { tf_timeChange(); };
    buildDescription(rows);

    btn_OK = plainButton(rows, "btn_OK", this);
    btn_Apply = plainButton(rows, "btn_Apply", this);
    btn_Cancel = plainButton(rows, "btn_Cancel", this);
    btn_Help = plainButton(rows, "btn_Help", this);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));
    applyInterfaceTexts(*this, kSection, scenarioFormTexts(kSection));
    // Has to follow the build calls and reaction->build(), which create these editors.
    for (TExtendEdit* editor : {reaction->EvtSrcCode, InitCode, SrcCode, SimDisplay})
        editor->setCompletion(true);

    connect(btn_OK, &QPushButton::clicked, this, &TScnProp::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TScnProp::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TScnProp::btn_CancelClick);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
    // Connected after the pages exist. A QTabWidget emits currentChanged when its first page is
    // added, which would otherwise overwrite lastPage during construction.
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TScnProp::pageChange);
    connect(CodeCtrl, &QTabWidget::currentChanged, this, &TScnProp::CodeCtrlChange);
}

void TScnProp::buildGeneral(FormRows& rows)
{
    auto page = new QGridLayout(tb_general);
    auto names = new QGridLayout;
    tf_ScnName = rows.row(names, "Label1", new QLineEdit, "tf_ScnName");
    tf_ScnDb = rows.row(names, "Label2", new QLineEdit, "tf_ScnDb");
    tf_ScnDb->setReadOnly(true);
    tf_ClassName = rows.row(names, "Label38", new QLineEdit, "tf_ClassName");
    tf_ClassName->setReadOnly(true);
    bt_changeClass = rows.hinted(rows.captioned(new QToolButton, "bt_changeClass"));
    // Puts the button in the third column of the row just added, beside the class name.
    names->addWidget(bt_changeClass, names->rowCount() - 1, 2);
    page->addLayout(names, 0, 0, 1, 2);

    QGroupBox* runtime = rows.group("GroupBox1", tb_general);
    auto runtimeRows = new QGridLayout(runtime);
    cb_Default = rows.check(runtimeRows, "cb_Default");
    cb_Standalone = rows.check(runtimeRows, "cb_Standalone");
    cb_MuteSharedMem = rows.check(runtimeRows, "cb_MuteSharedMem");
    page->addWidget(runtime, 1, 0);

    QGroupBox* options = rows.group("GroupBox3", tb_general);
    cb_locked = rows.check(new QGridLayout(options), "cb_locked");
    page->addWidget(options, 2, 0);

    QGroupBox* display = rows.group("GroupBox10", tb_general);
    auto displayRows = new QGridLayout(display);
    // Box i stands for displayFlags[i]. fillGeneral() and apply() use the same index, so the order
    // of kDisplayBoxes must match that of the flags.
    for (int flag = 0; flag < ScnRep::kDisplayFlagCount; ++flag)
        displayBoxes[flag] = rows.check(displayRows, kDisplayBoxes[flag]);
    // Spans rows 1 and 2, to the right of the runtime and options groups.
    page->addWidget(display, 1, 1, 2, 1);

    QGroupBox* time = rows.group("GroupBox5", tb_general);
    buildTime(rows, time);
    page->addWidget(time, 3, 0, 1, 2);

    auto files = new QHBoxLayout;
    bt_makeTemplate = plainButton(rows, "bt_makeTemplate", tb_general);
    bt_scnImport = plainButton(rows, "bt_scnImport", tb_general);
    bt_scnExport = plainButton(rows, "bt_scnExport", tb_general);
    for (QPushButton* button : {bt_makeTemplate, bt_scnImport, bt_scnExport})
        files->addWidget(button);
    page->addLayout(files, 4, 0, 1, 2);

    connect(cb_Default, &QCheckBox::clicked, this, &TScnProp::cb_DefaultClick);
    connect(cb_locked, &QCheckBox::clicked, this, &TScnProp::cb_lockedClick);
    connect(bt_makeTemplate, &QPushButton::clicked, this, &TScnProp::bt_makeTemplateClick);
    connect(bt_scnImport, &QPushButton::clicked, this, &TScnProp::bt_importClick);
    connect(bt_scnExport, &QPushButton::clicked, this, &TScnProp::bt_exportClick);
}

void TScnProp::buildCode(FormRows& rows)
{
    CodeCtrl = rows.named(new QTabWidget(tab_code), "CodeCtrl");
    (new QVBoxLayout(tab_code))->addWidget(CodeCtrl);
    // Makes one tab with an editor filling it; the order of the calls below is the order of the
    // tabs.
    auto editorPage = [&](const char* page, const char* editor) {
        QWidget* sheet = rows.page(CodeCtrl, page);
        auto edit = rows.named(new TExtendEdit(sheet), editor);
        (new QVBoxLayout(sheet))->addWidget(edit);
        return edit;
    };
    InitCode = editorPage("tab_initialization", "InitCode");
    SrcCode = editorPage("tab_runtime", "SrcCode");
    SimDisplay = editorPage("tab_display", "SimDisplay");
}

void TScnProp::buildDescription(FormRows& rows)
{
    auto tabs = new QTabWidget(tab_description);
    QWidget* help = rows.page(tabs, "TabSheet13");
    HelpDef = rows.named(new TExtendEdit(help), "HelpDef");
    (new QVBoxLayout(help))->addWidget(HelpDef);
    (new QVBoxLayout(tab_description))->addWidget(tabs);
}

void TScnProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // Still bound means the dialog was only hidden, so the controls and any unsaved edits are left
    // alone.
    if (isBound())
        return;
    reaction->clearCurrent();
    selectedCount = 0;
    ScnRep* shown = currentScenario;
    if (!shown || shown->type != ScnRep::kType) {
        closeSoon();
        return;
    }
    // scenario_ is set only once bind() has succeeded, and fill() needs both.
    if (!bind(*shown))
        return;
    scenario_ = shown;
    centreOnMainWindow();
    fill();
    for (TExtendEdit* editor : {reaction->EvtSrcCode, InitCode, SrcCode, SimDisplay})
        editor->setContextWithClass(kContextClass, kContextBase);
    for (QLineEdit* edit : {reaction->tf_Event, reaction->tf_fact, reaction->tf_factDuration})
        edit->clear();
    reaction->cb_factMode->setCurrentIndex(0);
    resetTime();
    showCaption(kSection, scenario_->name);
    prepareDescription(HelpDef);
    pb_addEnt->setEnabled(false);
    pb_addCat->setEnabled(false);
    if (scenario_->isNew) {
        // If this changes the page, pageChange() runs at once and sets lastPage to 0, so the
        // setCurrentIndex() below stays on the general page.
        PageCtrl->setCurrentWidget(tb_general);
        tf_ScnName->selectAll();
        tf_ScnName->setFocus();
    }
    if (lastPage > -1)
        PageCtrl->setCurrentIndex(lastPage);
}

// Looks scenario_ up by address among the database's scenarios and never dereferences it, so the
// test also works for a scenario that has already been deleted.
bool TScnProp::alive() const
{
    for (const ScnRep* held : database().scenarios)
        if (held == scenario_)
            return true;
    return false;
}

void TScnProp::unbound()
{
    scenario_ = nullptr;
}

// Loads every page from the scenario, replacing unsaved edits. Used on showing, after Apply, after
// an import and by the reaction page.
void TScnProp::fill()
{
    if (!isBound())
        return;
    tf_ScnName->setText(fromLatin1(scenario_->name));
    HelpDef->set(scenario_->description());
    // A code text never set is null and its default is shown. apply() hands the same defaults to
    // set(), so the pairs must stay matched.
    InitCode->set(scenario_->callbackCode.text ? scenario_->callbackCode.text : ScnRep::defaultCallback());
    SrcCode->set(scenario_->cycleCode.text ? scenario_->cycleCode.text : ScnRep::defaultCycleCode());
    const DisplayCode& display = scenario_->displayCode;
    // Three steps: the scenario's own text, else the default from default3d, else an empty text
    // when that function pointer is null.
    SimDisplay->set(display.code3d.text ? display.code3d.text : display.default3d ? display.default3d() : "");
    tf_ScnDb->setText(repositoryMode ? QString() : fromLatin1(database().name));
    fillTime();
    fillEntities();
    fillGeneral();
    reaction->loadCommands();
    reaction->loadEventsFacts();
    repaintViews();
}

void TScnProp::fillGeneral()
{
    // The runtime options count only for the default scenario. With defaultScenario 3 and a
    // scenario whose id is 7, all three boxes are unticked and the last two disabled, whatever the
    // scenario holds.
    const bool active = !repositoryMode && database().defaultScenario == scenario_->id;
    cb_Default->setChecked(active);
    cb_Standalone->setChecked(active && scenario_->standalone != 0);
    cb_MuteSharedMem->setChecked(active && scenario_->muteSharedMem != 0);
    cb_Standalone->setEnabled(active);
    cb_MuteSharedMem->setEnabled(active);
    for (int flag = 0; flag < ScnRep::kDisplayFlagCount; ++flag)
        displayBoxes[flag]->setChecked(scenario_->displayFlags[flag] != 0);
    // A locked scenario or repository mode turns off OK, Apply and the add and delete buttons
    // listed here. The scenario can still be viewed.
    const bool editable = !scenario_->Base::locked && !repositoryMode;
    for (QPushButton* button : {btn_OK, btn_Apply, pb_EntAdd, pb_EntDel, reaction->pb_EvtAdd, reaction->pb_EvtDel})
        button->setEnabled(editable);
    pb_CatDel->setEnabled(false);
    cb_locked->setChecked(scenario_->Base::locked != 0);
}

// Copies the controls into the scenario. btn_ApplyClick() checks the texts and the year before
// calling it.
void TScnProp::apply()
{
    if (!isBound())
        return;
    const QByteArray name = toLatin1(tf_ScnName->text());
    // An empty name field leaves the old name in place.
    if (!name.isEmpty())
        scenario_->rename(name.constData(), 1);
    scenario_->desc.set(HelpDef->code().constData(), Base::defaultDescription());
    scenario_->callbackCode.set(InitCode->code().constData(), ScnRep::defaultCallback());
    scenario_->cycleCode.set(SrcCode->code().constData(), ScnRep::defaultCycleCode());
    DisplayCode& display = scenario_->displayCode;
    // Null is passed as the default when the display code has no default3d function.
    display.code3d.set(SimDisplay->code().constData(), display.default3d ? display.default3d() : nullptr);
    storeGeneral();
    reaction->storeEventCode();
    for (int flag = 0; flag < ScnRep::kDisplayFlagCount; ++flag)
        scenario_->displayFlags[flag] = displayBoxes[flag]->isChecked() ? 1 : 0;
    storeTime();
    scenario_->Base::locked = cb_locked->isChecked() ? 1 : 0;
    // Reloads the reaction lists from the scenario after the event code has been stored.
    reaction->loadCommands();
    reaction->loadEventsFacts();
    // Once applied, the scenario no longer opens on the general page with its name selected.
    scenario_->isNew = 0;
}

void TScnProp::storeGeneral()
{
    Database& db = database();
    if (cb_Default->isChecked()) {
        // The database holds a single default id, so ticking the box here replaces any other
        // default. fillGeneral() compares this value with the scenario's id, so the id has to fit
        // in 16 bits.
        db.defaultScenario = static_cast<int16_t>(scenario_->id);
        scenario_->standalone = cb_Standalone->isChecked() ? 1 : 0;
        scenario_->muteSharedMem = cb_MuteSharedMem->isChecked() ? 1 : 0;
        return;
    }
    // Clears the default only if it was this scenario. With defaultScenario 3, applying scenario 7
    // unticked leaves 3 in place.
    if (db.defaultScenario == scenario_->id)
        db.defaultScenario = 0;
    scenario_->standalone = 0;
    scenario_->muteSharedMem = 0;
}

// A refused text or year returns before anything is stored.
void TScnProp::btn_ApplyClick()
{
    if (!isBound() || !acceptLatin1Texts(this) || !yearAccepted())
        return;
    apply();
    if (MainApp) {
        MainApp->requestScenarioTreeRefresh();
        MainApp->requestScenarioNodeRefresh();
        MainApp->requestCatalogTreeRefresh();
    }
    // Shows what was really stored, for example the old name after an empty one was typed, and
    // sets the buttons by the new lock state.
    fill();
    scenario_->endDrag();
    scenario_->updateTime();
    // The scenario is fitted first, so that followMapSize() works with the result.
    scenario_->fitToTerrain();
    if (MainApp)
        MainApp->followMapSize();
    // Reads the scenario's date, so it comes after apply() and updateTime(); the repaint then
    // draws the new orbits.
    computeOrbits();
    repaintViews();
    if (PageCtrl->currentWidget() == tab_code)
        CodeCtrlChange();
}

void TScnProp::btn_OKClick()
{
    // The checks are made here as well because btn_ApplyClick() gives no result: after a refusal
    // accept() would still close the dialog. An unbound dialog skips them and just closes.
    if (isBound() && (!acceptLatin1Texts(this) || !yearAccepted()))
        return;
    btn_ApplyClick();
    accept();
}

void TScnProp::btn_CancelClick()
{
    // The time is put back before the repaint, so the views draw the restored one.
    restoreTime();
    repaintViews();
    reject();
}

void TScnProp::repaintViews()
{
    if (MainApp)
        MainApp->repaintAll();
}

void TScnProp::computeOrbits()
{
    if (isBound())
        database().navigation.orbits.computeAll(scenario_->date.julian());
}

void TScnProp::pageChange()
{
    if (PageCtrl->currentIndex() == kCodePage)
        CodeCtrlChange();
    else if (PageCtrl->currentIndex() == kDescriptionPage)
        HelpDef->repaint();
    lastPage = PageCtrl->currentIndex();
}

void TScnProp::CodeCtrlChange()
{
    refocusShownEditor(CodeCtrl);
}

// The two boxes keep their ticks while disabled, but storeGeneral() writes 0 for both when the
// default box is unticked.
void TScnProp::cb_DefaultClick()
{
    cb_Standalone->setEnabled(cb_Default->isChecked());
    cb_MuteSharedMem->setEnabled(cb_Default->isChecked());
}

void TScnProp::cb_lockedClick()
{
    // fillGeneral() disables Apply for a locked scenario, so unticking the lock must enable it or
    // the unlocking could not be stored. The other buttons follow when Apply calls fill().
    if (!cb_locked->isChecked())
        btn_Apply->setEnabled(true);
}

// The main window's command that saves the database as a template.
void TScnProp::bt_makeTemplateClick()
{
    if (MainApp)
        MainApp->runCommand("MM_MakeTmplClick");
}

void TScnProp::bt_importClick()
{
    if (!isBound())
        return;
    const QByteArray path = openExchangeFile(kFilter);
    // The file dialog runs its own event loop, in which the scenario may be released, so the
    // binding is tested again. An empty path means no file was chosen.
    if (path.isEmpty() || !isBound())
        return;
    report(scenario_->importScn(path.constData()), "Importer", "Scenario imported successfully",
           "Cannot Import Scenario!");
    // Runs whether or not the import succeeded, so the controls match the scenario as it now
    // stands.
    fill();
    if (!MainApp)
        return;
    MainApp->refreshEntityTrees();
    MainApp->refreshAll();
}

void TScnProp::bt_exportClick()
{
    if (!isBound())
        return;
    // The scenario's name is offered as the file name. As in the import, the binding is tested
    // again once the dialog returns.
    const QByteArray path = saveExchangeFile(kFilter, fromLatin1(scenario_->name));
    if (path.isEmpty() || !isBound())
        return;
    if (scenario_->exportScn(path.constData()))
        WarnBox::add("Scenario exported successfully");
    else
        TErrorDlg::ShowError("", "Cannot Export Scenario!", 1);
}
