/*
 * Copies the database options into the controls of the settings window and back. fromObject fills
 * the controls and finishes with the steps that read other controls, namely the grid texts and the
 * greying. On saving, acceptPathLengths has to succeed before toObject copies the texts into the
 * fixed fields of the options and writes them out. Texts are converted to Latin-1 on the way, and
 * numbers are read leniently, so unreadable input becomes 0 rather than an error.
 */
#include "database/forms/TDbProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/Format.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/ColorButton.h"
#include "core/forms/Colors.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FileEdit.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/DbOptions.h"

// The copy of the options into the controls and back, in the order of the options.

namespace {

constexpr int kTeal = 0x808000;
constexpr int kSkyBlue = 0xF0CAA6;

// Option texts from text fields have each ';' turned into ',' unless they are kept as typed.
QString commaText(const QLineEdit* field)
{
    // The replacement is one character for one, so "a;b" becomes "a,b" and the length does not
    // change.
    return field->text().replace(u';', u',');
}

QByteArray typed(const QLineEdit* field)
{
    return toLatin1(field->text());
}

// Sets the field and shows its text as its hint too, so a long path can be read.
void showPath(QLineEdit* field, const char* text)
{
    field->setText(fromLatin1(text));
    field->setToolTip(field->text());
}

// Reads the leading digits: "12 ms" gives 12, and an empty field gives 0. An empty integration
// time is thus stored as 0 and found later by integrationTimeMissing.
int number(const QLineEdit* field)
{
    return std::atoi(toLatin1(field->text()).constData());
}

// An empty or unreadable field gives 0. atof follows the decimal separator of the C locale in
// force.
double real(const QLineEdit* field)
{
    return std::atof(toLatin1(field->text()).constData());
}

// The runtime folder as stored: relative to the installation folder.
const char* runtimePath(const QLineEdit* field)
{
    return makeAbsolutePath(getInstallDir(), typed(field).constData());
}

} // namespace

bool TDbProp::acceptPathLengths()
{
    // Each text is prepared just as toObject will store it, with commas replaced or the runtime
    // folder converted, so the length tested is the length stored. sizeof takes the size from the
    // field's declaration, so changing a buffer in DbOptions needs no change here.
    const struct {
        QLineEdit* field;
        QByteArray text;
        size_t size;
    } paths[] = {
        {tf_CompName, typed(tf_CompName), sizeof DbOptions::compName},
        {tf_CompPath, toLatin1(commaText(tf_CompPath)), sizeof DbOptions::compPath},
        {tf_LinkName, typed(tf_LinkName), sizeof DbOptions::linkName},
        {tf_LinkPath, toLatin1(commaText(tf_LinkPath)), sizeof DbOptions::linkPath},
        {tf_SimPath, runtimePath(tf_SimPath), sizeof DbOptions::simPath},
        {tf_symbols, typed(tf_symbols), sizeof DbOptions::symbolFile},
        {tf_2525b, typed(tf_2525b), sizeof DbOptions::symbol2525bFile},
    };
    for (const auto& path : paths) {
        // The comparison is strict to leave room for the terminating zero: a field of 256 bytes,
        // for example, would take 255 characters and refuse 256. The message therefore names size
        // - 1 as the limit.
        if (static_cast<size_t>(path.text.size()) < path.size)
            continue;
        QByteArray name = toLatin1(path.field->objectName());
        TErrorDlg::ShowError("", strAdd3("The path of ", name.constData(),
                                         strAdd3(" is longer than ", intToStr(static_cast<int>(path.size - 1)),
                                                 " characters!\nThe settings cannot store it.")),
                             1);
        path.field->setFocus();
        return false;
    }
    return true;
}

void TDbProp::showCoord(QComboBox* combo, int kind, int decimal)
{
    // The decimal flag counts for kind 2 alone. Kind 2 with the flag gives item 258 (2 | 1 << 8),
    // without it item 2, and kind 0 gives item 0 whatever the flag holds.
    if (kind == 0 || kind == 2)
        selectValue(combo, coordItem(kind, kind == 2 && decimal));
}

// Takes the packed item apart: 258 gives kind 2 and decimal 1. The present pair is handed in as
// the fallback, so the arguments must hold usable values before the call.
void TDbProp::readCoord(const QComboBox* combo, int& kind, int& decimal)
{
    int item = comboValue(combo, coordItem(kind, decimal));
    kind = item & 0xFF;
    decimal = item >> 8;
}

void TDbProp::fromObject(DbOptions& options)
{
    // The palette is copied, changed in one role and set again, so the label keeps its other
    // colours.
    QPalette teal = lb_info->palette();
    teal.setColor(QPalette::WindowText, toQColor(kTeal));
    lb_info->setPalette(teal);
    showPath(tf_CompName, options.compName);
    showPath(tf_CompOpt, options.compOpt);
    showPath(tf_CompInc, options.compInc);
    showPath(tf_CompPath, options.compPath);
    showPath(tf_LinkName, options.linkName);
    showPath(tf_LinkOpt, options.linkOpt);
    showPath(tf_LinkInc, options.linkInc);
    showPath(tf_LinkIgn, options.linkIgn);
    showPath(tf_LinkPath, options.linkPath);
    showPath(tf_SimPath, options.simPath);
    showPath(tf_SimName, options.simName);
    selectValue(cb_MFC, options.mfc);
    selectValue(cb_OUT, options.out);
    tf_url->setText(fromLatin1(options.welcome));
    cb_preprocess->setChecked(options.preprocess);
    selectValue(cb_gen_type, options.genType);
    tf_symbols->setText(fromLatin1(options.symbolFile));
    tf_2525b->setText(fromLatin1(options.symbol2525bFile));

    // An empty path shows the program's preference instead. This touches the field alone; the
    // options receive the path when the window is saved.
    const Preferences& preferences = programPreferences();
    if (tf_CompName->text().isEmpty())
        tf_CompName->setText(fromLatin1(preferences.compilerPath));
    if (tf_LinkName->text().isEmpty())
        tf_LinkName->setText(fromLatin1(preferences.linkerPath));
    if (tf_SimPath->text().isEmpty())
        tf_SimPath->setText(fromLatin1(preferences.runtimePath));

    cb_Monitor->setChecked(options.monitor);
    cb_FastTrace->setChecked(options.fastTrace);
    cb_pacific_map->setChecked(options.pacificMap);
    cb_Slave->setChecked(options.slave);
    cb_mcoord->setChecked(options.mcoord);
    selectValue(cb_rtcAccuracy, options.rtcAccuracy);
    selectValue(cb_rtcOverrun, options.rtcOverrun);
    selectValue(cb_rtcStart, options.rtcStart);

    for (TExtendEdit* editor : {EnvVar, ExtraCmd})
        editor->setColor(kSkyBlue);
    EnvVar->set(options.envVar);
    ExtraCmd->set(options.extraCmd);

    tf_intTime->setText(fromLatin1(intToStr(options.intTime)));
    tf_rtcFreq->setText(fromLatin1(intToStr(options.rtcFreq)));
    // Has to follow the line above: setting tf_rtcFreq copies its text into tf_clockFreq, and the
    // stored clock frequency must win.
    tf_clockFreq->setText(fromLatin1(intToStr(options.clockFreq)));
    // The comparison reduces the mode to 0 or 1, so any nonzero mode selects item 1.
    selectValue(cb_rt_mode, options.rtMode != 0);
    selectValue(cb_zoomMode, options.zoomMode);
    tf_zoomSpeed->setText(fromLatin1(doubleToStr(options.zoomSpeed, 1)));
    tf_zoomPrec->setText(fromLatin1(doubleToStr(options.zoomPrec, 1)));

    showCoord(cb_wcoord, options.wcoord, options.wcoordDec);
    showCoord(cb_mtypes, options.mtypes, options.mtypesDec);

    cb_aspectll->setChecked(options.aspectll);
    cb_ssDyn->setChecked(options.ssDyn);
    bkg_color->setColor(options.bkgColor);
    cb_debug->setChecked(options.debug);
    selectValue(cb_optimize, options.optimize);
    cb_GlbOptimize->setChecked(options.glbOptimize);
    cb_MdlOptimize->setChecked(options.mdlOptimize);
    cb_FeaOptimize->setChecked(options.feaOptimize);
    cb_SptOptimize->setChecked(options.sptOptimize);
    cb_MovingEnt->setChecked(options.movingEnt);
    cb_RtIntfc->setChecked(options.rtIntfc);
    cb_RtEntHdl->setChecked(options.rtEntHdl);
    cb_watchers->setChecked(options.watchers);
    // These two modes come from the database and not from the options. toObject does not copy them
    // back, because askModeChange has already applied a change by then.
    selectValue(cb_singleCat, database().singleCatalog);
    selectValue(cb_singleTer, database().singleTerrain);

    selectValue(cb_gridType, options.gridType);
    bt_gridColor->setColor(options.gridColor);
    tf_guiFreq->setText(fromLatin1(intToStr(options.guiFreq)));

    // Reads the grid type from the combo, so it must come after that combo is set.
    showGridSteps(options);
    // Comes last because it ends in updateEnabledState, which reads the boxes and combos filled
    // above.
    followMonitor();
}

// The unit labels and the step texts of the grid type shown, from the stored steps.
void TDbProp::showGridSteps(const DbOptions& options)
{
    // A stored step of 0 counts as not set and shows the default, 100 for type 2 and 5 for type 3.
    // Type 2 shows whole numbers, so 250.7 appears as 250. Other types show an empty text, which
    // toObject reads back as 0; choosing type 2 after such a save starts again at 100.
    auto stepText = [&](float step) -> QString {
        switch (comboValue(cb_gridType, -1)) {
        case 2:
            return fromLatin1(step == 0 ? "100" : intToStr(static_cast<int>(step)));
        case 3:
            return fromLatin1(step == 0 ? "5" : doubleToStr(step, 5));
        default:
            return QString();
        }
    };
    tf_gridX->setText(stepText(options.gridX));
    tf_gridY->setText(stepText(options.gridY));
    const char* unit = comboValue(cb_gridType, -1) == 3 ? "deg" : "m";
    // For types below 2 the labels keep their last unit; the step fields are greyed then.
    if (comboValue(cb_gridType, -1) >= 2) {
        ut_gridX->setText(fromLatin1(unit));
        ut_gridY->setText(fromLatin1(unit));
    }
}

// Expects the checks of saveOptions to have passed, since the paths go into fields of fixed size.
// Combos hand in the present option as the fallback value.
void TDbProp::toObject(DbOptions& options)
{
    copyLatin1(tf_CompName->text(), options.compName);
    copyLatin1(commaText(tf_CompInc), options.compInc);
    copyLatin1(commaText(tf_CompPath), options.compPath);
    copyLatin1(commaText(tf_CompOpt), options.compOpt);
    copyLatin1(tf_LinkName->text(), options.linkName);
    options.setExtraLibs(toLatin1(commaText(tf_LinkInc)).constData());
    copyLatin1(commaText(tf_LinkIgn), options.linkIgn);
    copyLatin1(commaText(tf_LinkPath), options.linkPath);
    copyLatin1(commaText(tf_LinkOpt), options.linkOpt);
    options.mfc = comboValue(cb_MFC, options.mfc);
    options.out = comboValue(cb_OUT, options.out);
    options.setWelcomePage(typed(tf_url).constData());
    options.setRuntimePath(runtimePath(tf_SimPath));
    options.setDbName(typed(tf_SimName).constData());

    // Cleared before readCoord, which packs the present flag into its fallback: a combo without a
    // usable item then keeps its kind and gets decimal 0.
    options.wcoordDec = options.mtypesDec = 0;
    options.zoomMode = comboValue(cb_zoomMode, options.zoomMode);
    options.zoomSpeed = static_cast<float>(real(tf_zoomSpeed));
    options.zoomPrec = static_cast<float>(real(tf_zoomPrec));
    copyLatin1(tf_symbols->text(), options.symbolFile);
    copyLatin1(tf_2525b->text(), options.symbol2525bFile);

    readCoord(cb_wcoord, options.wcoord, options.wcoordDec);
    readCoord(cb_mtypes, options.mtypes, options.mtypesDec);
    // Must follow readCoord, so that the flag passed on is the one just chosen.
    setDecimalDegrees(options.wcoordDec);

    options.mcoord = cb_mcoord->isChecked();
    options.pacificMap = cb_pacific_map->isChecked();
    options.aspectll = cb_aspectll->isChecked();
    options.ssDyn = cb_ssDyn->isChecked();
    options.bkgColor = bkg_color->color();
    options.debug = cb_debug->isChecked();
    options.optimize = comboValue(cb_optimize, options.optimize);
    options.glbOptimize = cb_GlbOptimize->isChecked();
    options.mdlOptimize = cb_MdlOptimize->isChecked();
    options.feaOptimize = cb_FeaOptimize->isChecked();
    options.sptOptimize = cb_SptOptimize->isChecked();
    options.monitor = cb_Monitor->isChecked();
    options.fastTrace = cb_FastTrace->isChecked();
    options.preprocess = cb_preprocess->isChecked();
    options.genType = comboValue(cb_gen_type, options.genType);
    options.slave = cb_Slave->isChecked();
    options.rtcAccuracy = comboValue(cb_rtcAccuracy, options.rtcAccuracy);
    options.rtcOverrun = comboValue(cb_rtcOverrun, options.rtcOverrun);
    options.rtcStart = comboValue(cb_rtcStart, options.rtcStart);

    options.setEnvVars(toLatin1(EnvVar->toPlainText()).constData());
    options.setExtraCmd(toLatin1(ExtraCmd->toPlainText()).constData());

    options.intTime = number(tf_intTime);
    // The old value is compared before it is overwritten, so the warning appears only for a real
    // change: 50 to 100 warns, 50 to 50 does not. The new frequency is stored in either case.
    if (int rtcFreq = number(tf_rtcFreq); rtcFreq != options.rtcFreq) {
        options.rtcFreq = rtcFreq;
        TWarningDlg::ShowWarning("RTC Frequency", "Save and Reload the database\nto validate the change!", 1);
    }
    options.clockFreq = number(tf_clockFreq);
    options.rtMode = comboValue(cb_rt_mode, options.rtMode) != 0;
    // An empty field reads as 0 and becomes 1, and 60 becomes 20. The lower bound matters to
    // btn_OKClick, which divides by this value.
    options.guiFreq = std::clamp(number(tf_guiFreq), 1, 20);

    options.movingEnt = cb_MovingEnt->isChecked();
    options.rtIntfc = cb_RtIntfc->isChecked();
    options.rtEntHdl = cb_RtEntHdl->isChecked();
    options.watchers = cb_watchers->isChecked();

    options.gridType = comboValue(cb_gridType, options.gridType);
    options.gridX = static_cast<float>(real(tf_gridX));
    options.gridY = static_cast<float>(real(tf_gridY));
    options.gridColor = bt_gridColor->color();

    // Writes after the last field is copied, so the file gets the complete set. A failure is shown
    // here but not returned: the options in memory keep the new values, and saveOptions goes on.
    if (!options.write(""))
        TErrorDlg::ShowError("", "Cannot Save the Settings!\nCheck that the database has a name.", 1);
}
