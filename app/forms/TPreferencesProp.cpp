/*
 * Builds the preferences dialog, wires its controls and drives the cycle of fill, edit and save.
 * Each showing selects the remembered page and copies the record into the controls; OK checks the
 * texts, compares them with the old record for a restart warning, then copies back and saves.
 * Colours, font and the LAN switch go another way: their handlers write the record as soon as the
 * user chooses, and toObject does not copy them. The record is held by reference and has to
 * outlive the dialog.
 */
#include "app/forms/TPreferencesProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "app/shell/MainTexts.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/forms/ColorButton.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/MainHooks.h"
#include "platform/Process.h"

TPreferencesProp::TPreferencesProp(Preferences& record, QWidget* parent) : QDialog(parent), record_(record)
{
    FormRows rows(this, "PreferencesProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    PageCtrl->setUsesScrollButtons(false);
    // The order of these calls fixes the page numbers that showPage and setPage take:
    // kCompilationPage is 2 because TabSheet1 is made third. A page inserted before it would shift
    // it.
    buildPaths(rows, rows.page(PageCtrl, "General"));
    buildDatabase(rows, rows.page(PageCtrl, "TabSheet3"));
    buildCompilation(rows, rows.page(PageCtrl, "TabSheet1"));
    buildRuntime(rows, rows.page(PageCtrl, "TabSheet4"));
    buildEditors(rows, rows.page(PageCtrl, "TabSheet6"));
    buildForms(rows, rows.page(PageCtrl, "TabSheet2"));
    rows.page(PageCtrl, "Dump");
    buildProfiles(rows, rows.page(PageCtrl, "TabSheet5"));

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    btn_OK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_Help);
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl, 1);
    layout->addLayout(buttons);
    setModal(true);
    setMinimumSize(490, 299);
    applyInterfaceTexts(*this, "PreferencesProp", preferencesPropTexts());
    // Connected last, so nothing that happens while the pages are built reaches a handler.
    connectHandlers();
}

void TPreferencesProp::connectHandlers()
{
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TPreferencesProp::PageCtrlChange);
    connect(btn_OK, &QPushButton::clicked, this, &TPreferencesProp::btn_OKClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TPreferencesProp::btn_CancelClick);
    connect(btn_Help, &QPushButton::clicked, this, &TPreferencesProp::btn_HelpClick);
    // activated and clicked are not emitted by setCurrentIndex or setChecked, so filling the
    // dialog from the record does not replace the stored compiler paths with proposed ones.
    connect(cb_compilerVersion, &QComboBox::activated, this, &TPreferencesProp::cb_compilerVersionChange);
    connect(cb_os64, &QCheckBox::clicked, this, &TPreferencesProp::cb_compilerVersionChange);
    // textChanged also fires for setText, so a new text in tf_CompName rewrites tf_LinkName even
    // when code sets it; code that sets both must set the linker last.
    connect(tf_CompName, &QLineEdit::textChanged, this, &TPreferencesProp::tf_CompNameChange);
    connect(bt_textColor, &ColorButton::colorChosen, this, [this](int color) { record_.textColor = color; });
    connect(bt_backColor, &ColorButton::colorChosen, this, [this](int color) { record_.backColor = color; });
    connect(bt_fonts, &QPushButton::clicked, this, &TPreferencesProp::bt_fontsClick);
    connect(bt_langEditor, &QPushButton::clicked, this, &TPreferencesProp::bt_langEditorClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TPreferencesProp::BitBtn2Click);
    for (QCheckBox* box : {cb_shdolan, cb_shdomem})
        connect(box, &QCheckBox::clicked, this, &TPreferencesProp::cb_shdolanClick);
    for (QCheckBox* box : {cb_codeIndent, cb_gridMode})
        connect(box, &QCheckBox::clicked, this, &TPreferencesProp::updateEnabledState);
    connect(tf_globeSkin, &FileEdit::beforeDialog, this, [this] {
        tf_globeSkin->setDialogFolder(QFile::decodeName((std::string(getInstallDir()) + "/Data/Map/Globe").c_str()));
    });
    connect(tf_language, &FileEdit::beforeDialog, this, [this] {
        tf_language->setDialogFolder(QFile::decodeName((std::string(getDataDir()) + "/Resource").c_str()));
    });
}

void TPreferencesProp::showPage(int page)
{
    // Set before the modal run, because FormShow reads page_ when the dialog appears.
    setPage(page);
    runModal(*this);
}

void TPreferencesProp::setPage(int page)
{
    if (page >= 0)
        page_ = page;
}

// The fill runs once per showing: the activations that follow the dialog's own colour, font
// and message windows would wipe what was typed meanwhile.
void TPreferencesProp::showEvent(QShowEvent* event)
{
    FormShow();
    LoadPreferences();
    QDialog::showEvent(event);
}

void TPreferencesProp::FormShow()
{
    PageCtrl->setCurrentIndex(page_);
}

void TPreferencesProp::PageCtrlChange()
{
    page_ = PageCtrl->currentIndex();
}

void TPreferencesProp::LoadPreferences()
{
    fromObject(record_);
    updateEnabledState();
    showValidity();
    // Puts the skin in use into the record, so OK saves that name unless toObject replaces it
    // because the default skin is off.
    if (MainApp)
        if (const char* skin = MainApp->skinInUse())
            copyLatin1(fromLatin1(skin), record_.skinName);
}

void TPreferencesProp::showValidity()
{
    lb_CompErr->setVisible(!fileExists(toLatin1(tf_CompName->text()).constData()));
    lb_LinkErr->setVisible(!fileExists(toLatin1(tf_LinkName->text()).constData()));
}

void TPreferencesProp::updateEnabledState()
{
    const bool indent = cb_codeIndent->isChecked();
    const bool grid = cb_gridMode->isChecked();
    // Taken from the record, not the check box, so cb_shdolanClick stores the box before it calls
    // here.
    const bool lan = record_.lanEnabled != 0;
    // Each name must be the object name of a child widget, since the findChild result is used
    // without a test.
    for (const auto& [name, on] : std::initializer_list<std::pair<const char*, bool>>{
             {"lb_tabSize", indent}, {"tf_tabSize", indent}, {"cb_gridSnap", grid}, {"lb_gridSize", grid},
             {"tf_gridSize", grid}, {"lb_gPort", lan}, {"tf_gPort", lan}, {"lb_gIp", lan},
             {"tf_gIp", lan}, {"lb_sPort", lan}, {"tf_sPort", lan}, {"lb_sIp", lan}, {"tf_sIp", lan},
             {"cb_shostUnix", lan}})
        findChild<QWidget*>(fromLatin1(name))->setEnabled(on);
}

void TPreferencesProp::cb_shdolanClick()
{
    record_.lanEnabled = cb_shdolan->isChecked();
    updateEnabledState();
}

void TPreferencesProp::BitBtn2Click()
{
    tf_gIp->setText(fromLatin1(getLocalIp()));
}

void TPreferencesProp::btn_OKClick()
{
    if (!acceptTexts())
        return;
    // Has to run before toObject: it compares the controls with the record, and after the copy no
    // difference would be left.
    if (needsRestart())
        TWarningDlg::ShowWarning("Warning", "Brindlex needs to be restarted!", 1);
    toObject(record_);
    // A failed save is only reported; the dialog still closes and the record keeps the new values
    // in memory.
    if (!record_.save("default.db"))
        TErrorDlg::ShowError("", "Cannot Save the Options!", 1);
    accept();
}

void TPreferencesProp::btn_CancelClick()
{
    reject();
}

void TPreferencesProp::btn_HelpClick()
{
    if (MainApp)
        MainApp->showHelp(kHelpContext);
}

void TPreferencesProp::bt_fontsClick()
{
    QFont font(fromLatin1(record_.fontName));
    // A negative height is a size in pixels, so -13 asks for 13 pixels; zero or more leaves the
    // font at its default size.
    if (record_.fontHeight < 0)
        font.setPixelSize(-record_.fontHeight);
    QFontDialog dialog(font, this);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    if (runModal(dialog) != QDialog::Accepted)
        return;
    const QFont chosen = dialog.selectedFont();
    if (!isLatin1(chosen.family()) || toLatin1(chosen.family()).size() >= qsizetype(sizeof record_.fontName)) {
        refuseLongText(bt_fonts, sizeof record_.fontName);
        return;
    }
    copyLatin1(chosen.family(), record_.fontName);
    // QFont reports a pixel size of -1 when its size was set in points, so the resolved size is
    // read from QFontInfo.
    record_.fontHeight = -QFontInfo(chosen).pixelSize();
    record_.fontSize = QFontInfo(chosen).pointSize();
}

void TPreferencesProp::bt_langEditorClick()
{
    // Opens the language stored in the record; a name typed in tf_language counts only after OK.
    const std::string editor = std::string(getInstallDir()) + "/Lintrope";
    if (!startDetached({editor, "/l", record_.language}))
        guiLogPrintf("Cannot start %s\n", editor.c_str());
}
