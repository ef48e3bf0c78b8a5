/*
 * Edits the HLA settings of the database's federation manager in a tabbed window that stays on top
 * without being modal. On first show the dialog binds to the manager, and fill copies the loaded
 * Fields into the controls; OK and Apply gather them again through controls() and store them. The
 * rate, the FOM file and the ambassador files take another route: choosing one goes to the
 * settings at once, and the display is then read back. Because the window is not modal, the
 * binding can end while it is open, so most handlers test isBound() first.
 */
#include "hla/federation/forms/THlaProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "editors/behaviour/forms/BehaviourDialog.h"
#include "hla/forms/HlaFormTexts.h"
#include "navigation/forms/NavFormTexts.h"

namespace {

constexpr const char* kSomFilter = "SOM Files (*.som)";
// A tab index in HlaPages, so it depends on the order in which the constructor adds the pages.
constexpr int kRegionsPage = 4;

std::string textOf(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

void setText(QLineEdit* edit, const std::string& text)
{
    edit->setText(fromLatin1(text.c_str()));
}

// The base is decoded as a file name in the system's encoding, while the part below it is Latin-1
// program text.
QString folderOf(const char* base, const char* below)
{
    return QFile::decodeName(base) + fromLatin1(below);
}

}  // namespace

THlaProp::THlaProp(QWidget* parent) : BoundDialog(parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    FormRows rows(this, "HlaProp");
    HlaPages = rows.named(new QTabWidget(this), "HlaPages");
    propertiesPage(rows);
    QWidget* rti = rows.page(HlaPages, "TabSheet2");
    RtiPages = rows.named(new QTabWidget(rti), "RtiPages");
    generalPage(rows);
    servicesPage(rows);
    tuningPage(rows);
    (new QVBoxLayout(rti))->addWidget(RtiPages);
    for (int section = 0; section < HlaSettings::kCodeSections; ++section)
        codePage(rows, section);

    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HlaPages);
    layout->addLayout(buttonRow(btn_help, {btn_ok, btn_Apply, btn_cancel}));
    setInterfaceTexts(*this, *hlaFormTexts("THlaProp"));
    // Connecting comes last because it dereferences controls that the page builders create.
    connectControls();
}

void THlaProp::connectControls()
{
    connect(btn_ok, &QPushButton::clicked, this, &THlaProp::btn_okClick);
    connect(btn_Apply, &QPushButton::clicked, this, &THlaProp::btn_ApplyClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(HlaSettings::kHelpId);
    });
    // activated reports only choices made by the user, so showing a loaded RTI does not set off
    // chooseRti and overwrite the loaded paths.
    connect(cb_rti, &QComboBox::activated, this, &THlaProp::cb_rtiChange);
    connect(cb_HlaDisabled, &QCheckBox::toggled, this, [this] { BehaviourDialog::cb_disabledClick(cb_HlaDisabled); });
    for (QCheckBox* box : {cb_RtiTimeRegulating, cb_RtiTimeConstrained, cb_syncOn, cb_allowRegions})
        connect(box, &QCheckBox::toggled, this, &THlaProp::updateEnabledState);
    // clicked, unlike the toggled used above, stays silent when code calls setChecked. That is why
    // fill calls cb_fixedFreqClick itself.
    connect(cb_fixedFreq, &QCheckBox::clicked, this, &THlaProp::cb_fixedFreqClick);
    connect(cb_Freq, &QComboBox::activated, this, [this] { cb_FreqChange(cb_Freq->currentText()); });
    // activated covers a rate picked from the list; this covers one typed into the edit field,
    // once Enter is pressed or the focus leaves.
    connect(cb_Freq->lineEdit(), &QLineEdit::editingFinished, this, [this] { cb_FreqChange(cb_Freq->currentText()); });
    connect(bt_getIP, &QPushButton::clicked, this, [this] { tf_crcIP->setText(fromLatin1(getLocalIp())); });
    connect(bt_clearFom, &QPushButton::clicked, this, &THlaProp::bt_clearFomClick);
    connect(bt_reloadFOM, &QPushButton::clicked, this, [this] {
        if (isBound())
            settings().reload();
    });
    connect(tf_fomFile, &FileEdit::beforeDialog, this,
            [this] { tf_fomFile->setDialogFolder(folderOf(getDataDir(), "/Fom")); });
    connect(tf_fomFile, &FileEdit::afterDialog, this, &THlaProp::tf_fomFileAfterDialog);
    connect(tf_rtiDec, &FileEdit::beforeDialog, this, [this] {
        tf_rtiDec->setDialogFolder(folderOf(getInstallDir(), "/include"));
        tf_rtiDec->setFilter(QStringLiteral("Header files (*.h *.hh)"));
    });
    connect(tf_rtiMet, &FileEdit::beforeDialog, this, [this] {
        tf_rtiMet->setDialogFolder(folderOf(getInstallDir(), "/src"));
        tf_rtiMet->setFilter(QStringLiteral("Source files (*.cpp *.cxx *.c)"));
    });
    connect(tf_rtiDec, &FileEdit::afterDialog, this, [this] { ambassadorAfterDialog(true); });
    connect(tf_rtiMet, &FileEdit::afterDialog, this, [this] { ambassadorAfterDialog(false); });
    connect(bt_HlaImport, &QPushButton::clicked, this, &THlaProp::bt_HlaImportClick);
    connect(bt_HlaExport, &QPushButton::clicked, this, &THlaProp::bt_HlaExportClick);
}

// Looked up through database() on each call and not kept, so no pointer to the manager has to be
// maintained here.
FedList& THlaProp::manager() const
{
    return database().networks.hla;
}

void THlaProp::closeForm()
{
    if (isVisible())
        close();
}

// The dialog counts as alive while the manager's win refers to it. The cast yields the address of
// the Form part, which can differ from that of the whole dialog.
bool THlaProp::alive() const
{
    return manager().win == static_cast<const Form*>(this);
}

void THlaProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    for (QLabel* label : infoLabels)
        BehaviourDialog::paintInfo(label);
    // A dialog that is still bound may be shown again, for instance when restored from minimised.
    // Returning here keeps entries the user has not stored, which loadControls would replace.
    if (isBound() || !bind(manager()))
        return;
    loadControls();
    for (TExtendEdit* editor : editors)
        editor->setContextWithClass("", nullptr);
    centreOnMainWindow();
}

void THlaProp::loadControls()
{
    fill(settings().load());
}

void THlaProp::fill(const HlaSettings::Fields& fields)
{
    cb_HlaDisabled->setChecked(fields.disabled);
    // Called directly because toggled is not raised when the box already had the loaded state.
    BehaviourDialog::cb_disabledClick(cb_HlaDisabled);
    cb_force_ccg->setChecked(fields.forceGeneration);
    setText(tf_crcIP, fields.crcIp);
    setText(tf_crcPort, fields.crcPort);
    // The FOM name and file come from the manager and not from fields, as does the rate text that
    // cb_fixedFreqClick sets below.
    showFom();
    setText(tf_fedName, fields.fedName);
    selectValue(cb_rti, fields.rti);
    cb_nopath->setChecked(fields.noPath);
    showRti(fields);
    selectValue(cb_fedCall, fields.fedCall);
    selectValue(cb_rtmCall, fields.rtmCall);
    setText(tf_tkMin, fields.tickMin);
    setText(tf_tkMax, fields.tickMax);
    cb_reqUpdD->setChecked(fields.reqUpdD);
    cb_fixedFreq->setChecked(fields.fixedHz);
    cb_fixedFreqClick();
    cb_RtiTimeRegulating->setChecked(fields.timeRegulating);
    cb_RtiTimeConstrained->setChecked(fields.timeConstrained);
    cb_RtiAsynchronous->setChecked(fields.asynchronous);
    setText(tf_RtiLookAhead, fields.lookahead);
    for (int section = 0; section < HlaSettings::kCodeSections; ++section)
        editors[section]->set(fields.code[section].c_str());
    for (int i = 0; i < HlaSettings::kPlacements; ++i)
        selectValue(placements[i], fields.placements[i]);
    cb_allowRegions->setChecked(fields.useRegions);
    cb_syncOn->setChecked(fields.syncOn);
    setText(tf_syncNumFed, fields.syncNumFed);
    setText(tf_syncStart, fields.syncStart);
    (fields.syncMaster ? cb_syncMaster : cb_syncSlave)->setChecked(true);
    cb_trace->setChecked(fields.trace);
    // The toggled handlers ran only for boxes whose state changed, and at points where others were
    // not yet loaded. This last call brings the enabled states and the regions tab in line with
    // the complete set.
    updateEnabledState();
}

// Kept apart from fill so that cb_rtiChange can refresh these fields alone and leave unsaved
// entries elsewhere untouched.
void THlaProp::showRti(const HlaSettings::Fields& fields)
{
    setText(tf_rti_cpp, fields.rtiCpp);
    setText(tf_rti_inc_path, fields.rtiIncPath);
    setText(tf_rti_options, fields.rtiOptions);
    setText(tf_rti_lib, fields.rtiLib);
    setText(tf_rti_lib_path, fields.rtiLibPath);
    setText(tf_rtiDec, fields.ambHeader);
    setText(tf_rtiMet, fields.ambSource);
}

// The federation name and the FOM file as the manager holds them.
void THlaProp::showFom()
{
    const FedList& fed = manager();
    tf_fomName->setText(fromLatin1(fed.fomName));
    tf_fomFile->setText(fromLatin1(fed.fomFile));
    cb_nopath->setEnabled(fed.fomFile[0] != '\0');
}

// Gathers what the controls show, stored or not, without changing the manager. The FOM file and
// the two ambassador files are left out, since chooseFom and chooseAmbassador pass those on.
HlaSettings::Fields THlaProp::controls() const
{
    HlaSettings::Fields fields{};
    fields.disabled = cb_HlaDisabled->isChecked();
    fields.forceGeneration = cb_force_ccg->isChecked();
    fields.noPath = cb_nopath->isChecked();
    fields.crcIp = textOf(tf_crcIP);
    fields.crcPort = textOf(tf_crcPort);
    fields.fomName = textOf(tf_fomName);
    fields.fedName = textOf(tf_fedName);
    fields.rti = comboValue(cb_rti, manager().rtiCode);
    fields.rtiCpp = textOf(tf_rti_cpp);
    fields.rtiIncPath = textOf(tf_rti_inc_path);
    fields.rtiOptions = textOf(tf_rti_options);
    fields.rtiLib = textOf(tf_rti_lib);
    fields.rtiLibPath = textOf(tf_rti_lib_path);
    fields.fedCall = comboValue(cb_fedCall, manager().fedCall);
    fields.rtmCall = comboValue(cb_rtmCall, manager().rtmCall);
    fields.tickMin = textOf(tf_tkMin);
    fields.tickMax = textOf(tf_tkMax);
    fields.reqUpdD = cb_reqUpdD->isChecked();
    fields.fixedHz = cb_fixedFreq->isChecked();
    fields.rate = toLatin1(cb_Freq->currentText()).toStdString();
    fields.timeRegulating = cb_RtiTimeRegulating->isChecked();
    fields.timeConstrained = cb_RtiTimeConstrained->isChecked();
    fields.asynchronous = cb_RtiAsynchronous->isChecked();
    fields.lookahead = textOf(tf_RtiLookAhead);
    for (int section = 0; section < HlaSettings::kCodeSections; ++section)
        fields.code[section] = editors[section]->code().toStdString();
    for (int i = 0; i < HlaSettings::kPlacements; ++i)
        fields.placements[i] = comboValue(placements[i], manager().placements[i]);
    fields.useRegions = cb_allowRegions->isChecked();
    fields.syncOn = cb_syncOn->isChecked();
    fields.syncNumFed = textOf(tf_syncNumFed);
    fields.syncStart = textOf(tf_syncStart);
    fields.syncMaster = cb_syncMaster->isChecked();
    fields.trace = cb_trace->isChecked();
    return fields;
}

// Returns false as soon as one step refuses, and then OK leaves the dialog open and Apply does not
// reload. The Latin-1 check comes first because the later steps convert the texts to Latin-1.
bool THlaProp::store()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return false;
    // A FOM file typed into its field is chosen as one picked by its dialog.
    const std::string typed = toLatin1(tf_fomFile->text()).constData();
    // An unchanged path skips chooseFom. If the manager holds a.fed and the field says b.fed, the
    // new file is chosen first, and a refusal ends the store before the other fields are applied.
    if (typed != manager().fomFile) {
        if (!settings().chooseFom(typed.c_str()))
            return false;
        // Choosing a file can change the name the manager holds. The fields must be refreshed
        // before controls() reads tf_fomName, or the old name would be applied over the new one.
        showFom();
    }
    // apply and checkTuning work on a copy, so what they change in its members does not touch the
    // dialog's own settings object. The tuning check runs only after apply has succeeded.
    HlaSettings work = settings();
    return work.apply(controls()) && work.checkTuning();
}

void THlaProp::updateEnabledState()
{
    // Either time box is enough: with only time constrained ticked, the lookahead field and the
    // asynchronous box are both enabled.
    const bool timed = cb_RtiTimeRegulating->isChecked() || cb_RtiTimeConstrained->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{lb_RtiLookAhead, tf_RtiLookAhead, cb_RtiAsynchronous})
        control->setEnabled(timed);
    const bool sync = cb_syncOn->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{lb_syncNumFed, tf_syncNumFed, lb_syncStart, tf_syncStart,
                                                            cb_syncMaster, cb_syncSlave})
        control->setEnabled(sync);
    // A hidden tab keeps its index, so kRegionsPage stays valid, and controls() still reads what
    // its page holds.
    HlaPages->setTabVisible(kRegionsPage, cb_allowRegions->isChecked());
}

void THlaProp::btn_okClick()
{
    if (store())
        accept();
}

void THlaProp::btn_ApplyClick()
{
    // Loading again after a successful store replaces the entries with the values the settings now
    // report.
    if (store())
        loadControls();
}

void THlaProp::cb_rtiChange(int item)
{
    if (!isBound())
        return;
    // chooseRti starts from the current entries, unsaved ones included, and alters this local set.
    // Only the RTI fields and the CRC address and port are written back, so the other pages keep
    // what the user typed.
    HlaSettings::Fields fields = controls();
    settings().chooseRti(fields, item, database().options.compilerVersion());
    showRti(fields);
    setText(tf_crcIP, fields.crcIp);
    setText(tf_crcPort, fields.crcPort);
}

void THlaProp::cb_fixedFreqClick()
{
    // Clearing the box or adding its first label changes the current text, and listeners should
    // not take that for a chosen rate.
    const QSignalBlocker quiet(cb_Freq);
    const std::vector<std::string> labels = HlaSettings::rateLabels(cb_fixedFreq->isChecked());
    // No labels means an empty list. Otherwise labels are added only to an empty box, so a second
    // call with the same state adds no duplicates.
    if (labels.empty())
        cb_Freq->clear();
    else if (cb_Freq->count() == 0)
        for (const std::string& label : labels)
            cb_Freq->addItem(fromLatin1(label.c_str()));
    // The steps above may have wiped or replaced the text, so the rate is put back from the
    // settings. The box is editable and can therefore show a rate that is not among its labels.
    cb_Freq->setCurrentText(fromLatin1(settings().rateText().c_str()));
}

void THlaProp::cb_FreqChange(const QString& text)
{
    if (isBound())
        settings().setRate(toLatin1(text).constData());
}

void THlaProp::tf_fomFileAfterDialog()
{
    if (isBound())
        settings().chooseFom(toLatin1(tf_fomFile->text()).constData());
    // Reading back from the manager shows the outcome: if the choice was refused, the field
    // returns to the file still held.
    showFom();
}

void THlaProp::ambassadorAfterDialog(bool header)
{
    if (!isBound())
        return;
    FileEdit* edit = header ? tf_rtiDec : tf_rtiMet;
    settings().chooseAmbassador(header, toLatin1(edit->text()).constData());
    // As with the FOM file, the field ends up showing what the manager holds after the choice, not
    // simply what was picked.
    edit->setText(fromLatin1(header ? manager().ambHeader : manager().ambSource));
}

void THlaProp::bt_clearFomClick()
{
    // When clearAll returns false, the fields stay as they are.
    if (!isBound() || !settings().clearAll())
        return;
    showFom();
    cb_nopath->setEnabled(false);
}

void THlaProp::bt_HlaImportClick()
{
    if (!isBound())
        return;
    FileQuery query;
    query.folder = QFile::encodeName(folderOf(getDataDir(), "/shared")).toStdString();
    query.filter = kSomFilter;
    query.proposed = manager().fomName;
    const std::string path = chooseFile(query);
    // An empty path means no file was chosen. The binding is tested again because the database may
    // have closed while the chooser was open.
    if (path.empty() || !isBound())
        return;
    report(manager().importSom(path.c_str()) == 1, "Importer", "SOM imported successfully", "Cannot Import SOM!");
    // The controls are reloaded whether or not the import succeeded, so unsaved entries give way
    // to what the settings hold.
    loadControls();
}

void THlaProp::bt_HlaExportClick()
{
    // The export is made from the manager, so entries that exist only in the controls are not part
    // of it. The FOM name is the proposed file name.
    exportObject(kSomFilter, manager().fomName, [this](const char* path) { return manager().exportSom(path); },
                 "SOM exported successfully", "Cannot Export SOM!");
}

void addHlaDialog()
{
    // Registers a maker and not a window: a parentless THlaProp is built when the registry calls
    // it.
    DialogRegistry::addForm("THlaProp", [] { return new THlaProp; });
}
