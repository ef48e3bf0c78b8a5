/*
 * Builds the tabbed settings window and holds the rules between its controls. Showing it loads the
 * current options through fromObject; edits then mostly stay in the controls until OK, which
 * checks the texts, copies them back with toObject and applies the map interval, moving entities
 * and monitoring. The Pacific map box and the catalog and terrain modes act as soon as they are
 * changed. updateEnabledState derives what is greyed from the controls themselves, so a slot that
 * changes a control by code calls it afterwards.
 */
#include "database/forms/TDbProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/DbOptions.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "launch/UpdateBlock.h"

namespace {

// Indexed by the tab's position, so the order follows the constructor's calls and not the numbers
// in the page names: the second entry belongs to TabSheet3. A new tab needs its entry at the same
// position.
constexpr int kHelpContexts[] = {1135, 1176, 2458, 2526, 2572, 2626, 2661, 2683};

// The first file dialog of the run starts among the installed programs.
bool firstFileDialog = true;

} // namespace

TDbProp::TDbProp(QTimer* mapBeat, QWidget* parent) : QDialog(parent), mapBeat_(mapBeat)
{
    FormRows rows(this, "DbProp");
    PageControl = rows.named(new QTabWidget(this), "PageControl");
    buildCompilation(rows, rows.page(PageControl, "TabSheet1"));
    buildLink(rows, rows.page(PageControl, "TabSheet3"));
    buildRuntime(rows, rows.page(PageControl, "TabSheet2"));
    buildConfigure(rows, rows.page(PageControl, "TabSheet8"));
    buildMap(rows, rows.page(PageControl, "TabSheet7"));
    buildOptions(rows, rows.page(PageControl, "TabSheet4"));
    EnvVar = buildEditor(rows, rows.page(PageControl, "TabSheet5"), "EnvVar", "Label11", "Label12");
    ExtraCmd = buildEditor(rows, rows.page(PageControl, "TabSheet6"), "ExtraCmd", "Label14", "Label13");

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    btn_OK->setDefault(true);
    auto buttons = new QHBoxLayout;
    buttons->addWidget(btn_Help);
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);
    // Comes last because it dereferences the controls that the build methods create.
    connectRules();
}








// The check boxes and combos are connected by clicked and activated, which answer the user and not
// setChecked or a selection made by code. Filling the window in fromObject therefore asks no
// questions and writes nothing back.
void TDbProp::connectRules()
{
    connect(btn_OK, &QPushButton::clicked, this, &TDbProp::btn_OKClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TDbProp::btn_CancelClick);
    connect(btn_Help, &QPushButton::clicked, this, &TDbProp::btn_HelpClick);
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        EnvVar->repaint();
        ExtraCmd->repaint();
    });
    connect(cb_Slave, &QCheckBox::clicked, this, &TDbProp::cb_SlaveClick);
    connect(cb_reducedDb, &QCheckBox::clicked, this, &TDbProp::cb_SlaveClick);
    connect(cb_Monitor, &QCheckBox::clicked, this, &TDbProp::followMonitor);
    for (QCheckBox* box : {cb_debug, cb_GlbOptimize, cb_mcoord, cb_ssDyn, cb_aspectll})
        connect(box, &QCheckBox::clicked, this, &TDbProp::updateEnabledState);
    for (QComboBox* combo : {cb_rt_mode, cb_wcoord})
        connect(combo, &QComboBox::activated, this, &TDbProp::updateEnabledState);
    connect(cb_gridType, &QComboBox::activated, this, [this] {
        // The step texts depend on the grid type, so they are rebuilt from the stored steps; steps
        // typed but not saved are replaced.
        if (DbOptions* options = currentDbOptions())
            showGridSteps(*options);
        updateEnabledState();
    });
    connect(cb_singleCat, &QComboBox::activated, this, &TDbProp::cb_singleCatChange);
    connect(cb_singleTer, &QComboBox::activated, this, &TDbProp::cb_singleTerChange);
    connect(cb_pacific_map, &QCheckBox::clicked, this, [](bool checked) {
        if (DbOptions* options = currentDbOptions())
            options->pacificMap = checked;
        if (currentScenario)
            currentScenario->terrain->pacific = checked;
    });
    // Unlike clicked, textChanged also answers setText, so loading the first frequency overwrites
    // the clock field too. fromObject sets the clock field afterwards for that reason.
    connect(tf_rtcFreq, &QLineEdit::textChanged, tf_clockFreq, &QLineEdit::setText);
    connect(bt_CompDef, &QToolButton::clicked, this,
            [this] { tf_CompName->setText(fromLatin1(programPreferences().compilerPath)); });
    connect(bt_LinkDef, &QToolButton::clicked, this,
            [this] { tf_LinkName->setText(fromLatin1(programPreferences().linkerPath)); });
    // edit is captured by value, since the loop variable is gone when the signal arrives.
    for (FileEdit* edit : {tf_CompName, tf_LinkName})
        connect(edit, &FileEdit::beforeDialog, this, [this, edit] { firstDialogFolder(edit); });
}

void TDbProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LoadOptions();
}

void TDbProp::LoadOptions()
{
    if (DbOptions* options = currentDbOptions())
        fromObject(*options);
}



// Fast processing and watchers follow tracing.
void TDbProp::followMonitor()
{
    cb_FastTrace->setChecked(cb_Monitor->isChecked());
    cb_watchers->setChecked(cb_Monitor->isChecked());
    updateEnabledState();
}

void TDbProp::cb_SlaveClick()
{
    // A slave gets mode item 1, otherwise item 0. updateEnabledState then locks the mode combo
    // while the slave box is checked and opens the time fields that suit the mode.
    selectValue(cb_rt_mode, cb_Slave->isChecked() ? 1 : 0);
    updateEnabledState();
}

void TDbProp::cb_singleCatChange()
{
    askModeChange(cb_singleCat, database().singleCatalog, "Catalog", "Make All Catalogs Uniq",
                  "Make Catalogs Multiple", [](bool on) { return database().setSingleCatalog(on); });
}

void TDbProp::cb_singleTerChange()
{
    askModeChange(cb_singleTer, database().singleTerrain, "Terrain", "Make All Terrains Uniq",
                  "Make Terrain Multiple", [](bool on) { return database().setSingleTerrain(on); });
}

// Both modes are compared as yes or no: with current at 1, choosing the single item again returns
// without a question. Answer 1 calls apply, and another answer puts the combo back. apply is a
// plain function pointer, so the lambdas handed in cannot capture anything.
void TDbProp::askModeChange(QComboBox* combo, uint16_t current, const char* title, const char* toSingle,
                            const char* toMultiple, int (*apply)(bool))
{
    bool single = comboValue(combo, current) != 0;
    if (single == (current != 0))
        return;
    if (TQuestionDlg::AskQuestion(title, single ? toSingle : toMultiple, nullptr) == 1)
        apply(single);
    else
        selectValue(combo, current);
    if (MainApp)
        MainApp->refreshAll();
}

// The widgets are reached by object name, which covers labels that have no member. The result is
// used untested, so a name here must match a widget of the window.
void TDbProp::enable(std::initializer_list<const char*> names, bool on)
{
    for (const char* name : names)
        findChild<QWidget*>(fromLatin1(name))->setEnabled(on);
}

// Recomputes the dependent controls from scratch, so it can be called after any change and in any
// order.
void TDbProp::updateEnabledState()
{
    bool slave = cb_Slave->isChecked();
    bool realTime = comboValue(cb_rt_mode, 0) == 0;
    int gridType = comboValue(cb_gridType, 0);
    cb_rt_mode->setEnabled(!slave);
    enable({"lb_rtcFreq", "tf_rtcFreq", "ut_rtcFreq"}, realTime);
    enable({"lb_intTime", "tf_intTime", "ut_intTime"}, !realTime);
    enable({"lb_rtcAccuracy", "cb_rtcAccuracy", "lb_rtcOverrun", "cb_rtcOverrun"}, !slave);
    enable({"cb_FastTrace", "cb_watchers"}, cb_Monitor->isChecked());
    enable({"cb_optimize", "lb_optimize", "cb_GlbOptimize"}, !cb_debug->isChecked());
    enable({"lb_mtypes", "cb_mtypes"}, cb_mcoord->isChecked());
    enable({"cb_aspectll"}, comboValue(cb_wcoord, 0) != 0);
    enable({"cb_ssDyn"}, cb_aspectll->isChecked());
    // Grid type 0 needs neither steps nor colour, type 1 the colour alone, and types 2 and 3 both.
    enable({"lb_gridX", "tf_gridX", "lb_gridY", "tf_gridY"}, gridType >= 2);
    enable({"lb_gridColor", "bt_gridColor"}, gridType >= 1);
}

bool TDbProp::saveOptions()
{
    DbOptions* options = currentDbOptions();
    // The checks run before the first field is copied, so a refused text leaves the options as
    // they were.
    if (!options || !acceptLatin1Texts(this) || !acceptPathLengths())
        return false;
    toObject(*options);
    // A new coordinate kind or map shows at once.
    if (currentScenario)
        currentScenario->reproject(1);
    return true;
}


// Tests the stored options and not the field, so OK has to save first. Mode 1 with time 0 is
// refused; in mode 0 the time is not looked at.
bool TDbProp::integrationTimeMissing() const
{
    const DbOptions* options = currentDbOptions();
    if (!options || options->rtMode != 1 || options->intTime >= 1)
        return false;
    TErrorDlg::ShowError("Error", "Integration Time cannot be 0!", 1);
    return true;
}

void TDbProp::btn_OKClick()
{
    if (!saveOptions() || integrationTimeMissing())
        return;
    // Needs no null test, because saveOptions has just succeeded and that requires options.
    const DbOptions& options = *currentDbOptions();
    setMovingEntities(options.movingEnt);
    if (mapBeat_)
        mapBeat_->setInterval(1000 / options.guiFreq);
    setMonitoring(options.monitor);
    accept();
}

void TDbProp::btn_CancelClick()
{
    // An OK refused for a zero time has already stored that zero, so Cancel makes the same test
    // before it lets the window go.
    if (!integrationTimeMissing())
        reject();
}

void TDbProp::btn_HelpClick()
{
    if (MainApp)
        MainApp->showHelp(kHelpContexts[PageControl->currentIndex()]);
}

// The flag is shared by both file fields and by later windows of the same run; after the first
// dialog the folder is no longer set here.
void TDbProp::firstDialogFolder(FileEdit* edit)
{
    if (!firstFileDialog)
        return;
    edit->setDialogFolder(QStringLiteral("/usr/bin"));
    firstFileDialog = false;
}
