/*
 * Moves the preferences between record and controls, checks the texts before saving and proposes
 * compiler paths. fromObject fills the controls; acceptTexts has to succeed before toObject, which
 * copies into fixed-size fields; needsRestart compares controls and record and so belongs between
 * the two. Folders are stored as absolute paths, which is why the length check measures the
 * completed path rather than the typed one. Choosing a compiler version overwrites both tool
 * paths, and editing the compiler path rewrites the linker path through tf_CompNameChange.
 */
#include "app/forms/TPreferencesProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <cstdlib>
#include <string>

#include "core/Environment.h"
#include "core/Files.h"
#include "core/Format.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/ColorButton.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"

// The copy of the record into the controls and back, in the order of the record's fields.

namespace {

// Shown for a stored length of 0 and turned back into 0 by toObject.
constexpr int kNoMaxLength = 65535;

QByteArray typed(const QLineEdit* field)
{
    return toLatin1(field->text());
}

// An empty or non-numeric text gives 0 and "12ab" gives 12, as atoi stops at the first character
// it cannot use.
int number(const QLineEdit* field)
{
    return std::atoi(typed(field).constData());
}

void showNumber(QLineEdit* field, int value)
{
    field->setText(QString::number(value));
}

void showText(QLineEdit* field, const char* text)
{
    field->setText(fromLatin1(text));
}

// Sets the field and shows its text as its hint too, so a long path can be read.
void showPath(QLineEdit* field, const char* text)
{
    showText(field, text);
    field->setToolTip(field->text());
}

// A folder as stored: a relative one lies under the installation folder.
QByteArray folder(const QLineEdit* field)
{
    return makeAbsolutePath(getInstallDir(), typed(field).constData());
}

// The array reference ties this to fields of exactly 180 bytes: a record folder of another size
// would not compile here.
void storeFolder(const QLineEdit* field, char (&path)[180])
{
    copyLatin1(fromLatin1(folder(field).constData()), path);
}

void storeText(const QLineEdit* field, char* text, size_t size)
{
    copyLatin1(field->text(), text, size);
}

bool checked(const QCheckBox* box)
{
    return box->isChecked();
}

} // namespace

// Fills the controls without touching the record. Setting check boxes and lists in code emits no
// clicked or activated signal, so the handlers that propose compiler paths or store the LAN switch
// stay quiet.
void TPreferencesProp::fromObject(const Preferences& record)
{
    showPath(tf_DbPath, record.databasePath);
    showText(tf_DbName, record.databaseName);
    showPath(tf_RepPath, record.repositoryPath);
    showText(tf_RpName, record.repositoryName);
    showPath(tf_GenPath, record.generationPath);
    showPath(tf_PlgPath, record.pluginsPath);
    showPath(tf_MdlPath, record.modelPath);
    showPath(tf_CompName, record.compilerPath);
    // Stays after tf_CompName: a new text there fires tf_CompNameChange, which derives a linker
    // path, and this line puts the stored one back.
    showPath(tf_LinkName, record.linkerPath);
    cb_ToolRepeat->setChecked(record.toolRepeat);
    cb_ShowHint->setChecked(record.showHints);
    cb_DbAutoLoad->setChecked(record.autoLoadDatabase);
    cb_RpAutoLoad->setChecked(record.autoLoadRepository);
    selectValue(cb_dkbehav, record.doubleClickMode);
    cb_DbAutoBack->setChecked(record.autoBackup);
    selectValue(cb_ShowRep, record.showRepository);
    selectValue(cb_compilerVersion, record.compilerKind);
    // A stored kind that the list does not offer leaves nothing selected; the unknown entry is
    // chosen instead.
    if (cb_compilerVersion->currentIndex() < 0)
        selectValue(cb_compilerVersion, kCompilerUnknown);
    bt_textColor->setColor(record.textColor);
    bt_backColor->setColor(record.backColor);
    showNumber(tf_maxEnt, record.maxEntities);
    cb_chinaFt->setChecked(record.chineseFonts);
    showNumber(tf_simGuiEvt, record.simGuiEvents);
    showNumber(tf_guiSimEvt, record.guiSimEvents);
    selectValue(cb_proftype, record.userProfile);
    showPath(tf_SnrPath, record.snapshotPath);
    selectValue(cb_autoSave, record.autoSaveMinutes);
    // An interval missing from the list is shown as 0, and OK then stores that 0.
    if (cb_autoSave->currentIndex() < 0)
        selectValue(cb_autoSave, 0);
    cb_saveGen->setChecked(record.saveAtGeneration);
    // Any nonzero value counts as 1, so a stored 3 selects the entry for 1.
    selectValue(cb_packaging, record.oneFilePackaging != 0);
    selectValue(cb_gisViewer, record.gisViewer);
    showPath(tf_VldPath, record.validationPath);
    showText(tf_language, record.language);
    tb_hiFade->setValue(record.highlightFade);
    showPath(tf_RunPath, record.runtimePath);
    cb_codeInsight->setChecked(record.codeInsight);
    cb_codeColor->setChecked(record.codeColor);
    cb_codeIndent->setChecked(record.codeIndent);
    cb_os64->setChecked(record.windows64);
    showPath(tf_ImpPath, record.importPath);
    showNumber(tf_maxIterp, record.maxIterations);
    showNumber(tf_tabSize, record.tabSize);
    showPath(tf_SptPath, record.spritePath);
    showPath(tf_LibPath, record.libraryPath);
    showText(tf_globeSkin, record.globeMap());
    cb_hasDaylight->setChecked(record.daylight);
    cb_hasTerminator->setChecked(record.terminator);
    cb_checkUpdates->setChecked(record.checkUpdates);
    cb_gridMode->setChecked(record.gridShow);
    showNumber(tf_gridSize, record.gridStep);
    cb_gridSnap->setChecked(record.gridSnap);
    cb_defSkin->setChecked(record.defaultSkin);
    showNumber(tf_mLength, record.editorMaxLength ? record.editorMaxLength : kNoMaxLength);
    cb_ctrlMove->setChecked(record.ctrlMoveMap);
    cb_RClickSel->setChecked(record.rightClickSelect);
    cb_cgenDef->setChecked(record.defaultSetters);
    cb_shdolan->setChecked(record.lanEnabled);
    showText(tf_gIp, record.guiIp);
    showNumber(tf_gPort, record.guiPort);
    showText(tf_sIp, record.simIp);
    showNumber(tf_sPort, record.simPort);
    cb_shostUnix->setChecked(record.simHostUnix);
}

// Writes the record from the controls. It relies on acceptTexts having passed, since the copies go
// into fields of fixed size. The colours, the font and lanEnabled are not copied here; their
// handlers have already stored them.
void TPreferencesProp::toObject(Preferences& record)
{
    storeFolder(tf_DbPath, record.databasePath);
    storeFolder(tf_RepPath, record.repositoryPath);
    storeFolder(tf_GenPath, record.generationPath);
    storeFolder(tf_PlgPath, record.pluginsPath);
    storeFolder(tf_MdlPath, record.modelPath);
    storeText(tf_CompName, record.compilerPath, sizeof record.compilerPath);
    storeText(tf_LinkName, record.linkerPath, sizeof record.linkerPath);
    record.toolRepeat = checked(cb_ToolRepeat);
    record.showHints = checked(cb_ShowHint);
    record.autoLoadDatabase = checked(cb_DbAutoLoad);
    record.autoLoadRepository = checked(cb_RpAutoLoad);
    // The stored value is passed as the fallback, so a list with nothing selected leaves it as it
    // was.
    record.doubleClickMode = comboValue(cb_dkbehav, record.doubleClickMode);
    record.autoBackup = checked(cb_DbAutoBack);
    record.showRepository = comboValue(cb_ShowRep, record.showRepository);
    record.compilerKind = comboValue(cb_compilerVersion, kCompilerUnknown);
    record.maxEntities = number(tf_maxEnt);
    record.chineseFonts = checked(cb_chinaFt);
    record.simGuiEvents = number(tf_simGuiEvt);
    record.guiSimEvents = number(tf_guiSimEvt);
    record.userProfile = comboValue(cb_proftype, record.userProfile);
    storeFolder(tf_SnrPath, record.snapshotPath);
    record.autoSaveMinutes = comboValue(cb_autoSave, 0);
    record.saveAtGeneration = checked(cb_saveGen);
    record.oneFilePackaging = comboValue(cb_packaging, 1);
    record.gisViewer = comboValue(cb_gisViewer, record.gisViewer);
    storeFolder(tf_VldPath, record.validationPath);
    storeText(tf_language, record.language, sizeof record.language);
    record.highlightFade = tb_hiFade->value();
    // The program's own preferences get the new fade as well, which matters when record is a
    // different object.
    programPreferences().highlightFade = record.highlightFade;
    storeFolder(tf_RunPath, record.runtimePath);
    record.codeInsight = checked(cb_codeInsight);
    record.codeColor = checked(cb_codeColor);
    record.codeIndent = checked(cb_codeIndent);
    record.windows64 = checked(cb_os64);
    storeFolder(tf_ImpPath, record.importPath);
    record.maxIterations = number(tf_maxIterp);
    record.tabSize = number(tf_tabSize);
    storeFolder(tf_SptPath, record.spritePath);
    storeFolder(tf_LibPath, record.libraryPath);
    record.setGlobeMap(typed(tf_globeSkin).constData());
    record.daylight = checked(cb_hasDaylight);
    record.terminator = checked(cb_hasTerminator);
    record.checkUpdates = checked(cb_checkUpdates);
    record.gridShow = checked(cb_gridMode);
    record.gridStep = number(tf_gridSize);
    record.gridSnap = checked(cb_gridSnap);
    record.defaultSkin = checked(cb_defSkin);
    // With the default skin off, WEB2 replaces the skin name that LoadPreferences put into the
    // record.
    if (!record.defaultSkin)
        copyLatin1(QStringLiteral("WEB2"), record.skinName);
    const int maxLength = number(tf_mLength);
    // Reverses the display rule of fromObject: 65535 becomes 0, while 200 stays 200.
    record.editorMaxLength = maxLength == kNoMaxLength ? 0 : maxLength;
    record.ctrlMoveMap = checked(cb_ctrlMove);
    record.rightClickSelect = checked(cb_RClickSel);
    record.defaultSetters = checked(cb_cgenDef);
    storeText(tf_gIp, record.guiIp, sizeof record.guiIp);
    record.guiPort = number(tf_gPort);
    storeText(tf_sIp, record.simIp, sizeof record.simIp);
    record.simPort = number(tf_sPort);
    record.simHostUnix = checked(cb_shostUnix);
    // Runs last because the grid is set up from the record, which has to hold the new gridShow,
    // gridStep and gridSnap by then.
    database().grid.init(record);
}

bool TPreferencesProp::acceptTexts()
{
    // After this each character is one Latin-1 byte, so the byte counts below equal the number of
    // characters.
    if (!acceptLatin1Texts(this))
        return false;
    // Folder lengths are taken after completion: "db" under an installation folder /opt/app counts
    // as /opt/app/db, 11 characters, not 2.
    const struct {
        QLineEdit* field;
        QByteArray text;
        size_t size;
    } texts[] = {
        {tf_DbPath, folder(tf_DbPath), sizeof Preferences::databasePath},
        {tf_RepPath, folder(tf_RepPath), sizeof Preferences::repositoryPath},
        {tf_GenPath, folder(tf_GenPath), sizeof Preferences::generationPath},
        {tf_PlgPath, folder(tf_PlgPath), sizeof Preferences::pluginsPath},
        {tf_SptPath, folder(tf_SptPath), sizeof Preferences::spritePath},
        {tf_LibPath, folder(tf_LibPath), sizeof Preferences::libraryPath},
        {tf_MdlPath, folder(tf_MdlPath), sizeof Preferences::modelPath},
        {tf_RunPath, folder(tf_RunPath), sizeof Preferences::runtimePath},
        {tf_SnrPath, folder(tf_SnrPath), sizeof Preferences::snapshotPath},
        {tf_VldPath, folder(tf_VldPath), sizeof Preferences::validationPath},
        {tf_ImpPath, folder(tf_ImpPath), sizeof Preferences::importPath},
        {tf_CompName, typed(tf_CompName), sizeof Preferences::compilerPath},
        {tf_LinkName, typed(tf_LinkName), sizeof Preferences::linkerPath},
        {tf_language, typed(tf_language), sizeof Preferences::language},
        {tf_gIp, typed(tf_gIp), sizeof Preferences::guiIp},
        {tf_sIp, typed(tf_sIp), sizeof Preferences::simIp},
    };
    for (const auto& text : texts) {
        // Strictly less leaves one byte for the terminating null: a 180-byte field takes 179
        // characters and refuses 180.
        if (static_cast<size_t>(text.text.size()) < text.size)
            continue;
        refuseLongText(text.field, text.size);
        return false;
    }
    return true;
}

void TPreferencesProp::refuseLongText(QWidget* control, size_t size)
{
    const QByteArray name = toLatin1(rowCaption(control));
    TErrorDlg::ShowError("", strAdd3("The text of ", name.constData(),
                                     strAdd3(" is longer than ", intToStr(static_cast<int>(size - 1)),
                                             " characters!\nThe preferences cannot store it.")),
                         1);
    control->setFocus();
}

// Has to be asked while the record still holds the old values. The record's flags are reduced to
// true or false before they meet a check box, so any nonzero flag equals a ticked one. The globe
// map is compared without regard to case, the language exactly.
bool TPreferencesProp::needsRestart() const
{
    const Preferences& record = record_;
    return number(tf_maxEnt) != record.maxEntities || number(tf_simGuiEvt) != record.simGuiEvents ||
           number(tf_guiSimEvt) != record.guiSimEvents ||
           tf_globeSkin->text().compare(fromLatin1(record.globeMap()), Qt::CaseInsensitive) != 0 ||
           comboValue(cb_gisViewer, record.gisViewer) != record.gisViewer ||
           checked(cb_codeInsight) != (record.codeInsight != 0) || checked(cb_codeColor) != (record.codeColor != 0) ||
           checked(cb_defSkin) != (record.defaultSkin != 0) || typed(tf_language) != record.language;
}

namespace {

struct CompilerFiles {
    const char* folder;    // under "C:\Program Files"
    const char* fallback;  // the folder when the first one's compiler is missing; null for none
};

// Looks the kind up in a static table, so the returned pointer stays valid for the run. Null means
// that there is no proposal, as for kCompilerUnknown.
const CompilerFiles* proposalOf(int kind)
{
    static const struct {
        int kind;
        CompilerFiles files;
    } proposals[] = {
        {kCompilerVc9, {"\\Microsoft Visual Studio 9.0\\VC\\bin\\", nullptr}},
        {kCompilerVc10, {"\\Microsoft Visual Studio 10.0\\VC\\bin\\", nullptr}},
        {kCompilerVc12, {"\\Microsoft Visual Studio 11.0\\VC\\bin\\", nullptr}},
        {kCompilerVc2017,
         {"\\Microsoft Visual Studio 14.0\\VC\\bin\\",
          "\\Microsoft Visual Studio\\2017\\Enterprise\\VC\\Tools\\MSVC\\14.16.27023\\bin\\Hostx86\\x86\\"}},
        {kCompilerVc10x64, {"\\Microsoft Visual Studio 10.0\\VC\\bin\\amd64\\", nullptr}},
        {kCompilerVc14x64,
         {"\\Microsoft Visual Studio 14.0\\VC\\bin\\amd64\\",
          "\\Microsoft Visual Studio\\2017\\Enterprise\\VC\\Tools\\MSVC\\14.16.27023\\bin\\Hostx86\\x64\\"}},
    };
    for (const auto& proposal : proposals)
        if (proposal.kind == kind)
            return &proposal.files;
    return nullptr;
}

} // namespace

// Replaces both tool paths with a proposal for the selected version. With kCompilerVc10 and
// cb_os64 ticked, the compiler becomes C:\Program Files (x86)\Microsoft Visual Studio
// 10.0\VC\bin\cl.exe and the linker is link.exe in the same folder.
void TPreferencesProp::cb_compilerVersionChange()
{
    const int kind = comboValue(cb_compilerVersion, kCompilerUnknown);
    // These two names remain when the kind has no proposal.
    std::string compiler = "compiler.exe";
    std::string linker = "linker.exe";
    if (kind == kCompilerGcc) {
        compiler = linker = "/usr/bin/g++";
    } else if (const CompilerFiles* files = proposalOf(kind)) {
        const std::string programs = std::string("C:\\Program Files") + (cb_os64->isChecked() ? " (x86)" : "");
        std::string folder = programs + files->folder;
        // Only cl.exe in the first folder is tested; the fallback is taken as it is, and
        // showValidity marks it if its files are missing.
        if (files->fallback && !fileExists((folder + "cl.exe").c_str()))
            folder = programs + files->fallback;
        compiler = folder + "cl.exe";
        linker = folder + "link.exe";
    }
    tf_CompName->setText(fromLatin1(compiler.c_str()));
    // Has to follow the compiler: tf_CompNameChange derives a linker from that text, and for
    // compiler.exe, which does not contain cl.exe, it would leave compiler.exe here.
    tf_LinkName->setText(fromLatin1(linker.c_str()));
    showValidity();
}

void TPreferencesProp::tf_CompNameChange()
{
    tf_LinkName->setText(tf_CompName->text().replace(QStringLiteral("cl.exe"), QStringLiteral("link.exe")));
}
