/*
 * Shows and edits the Matlab settings of the current database. showEvent() takes the address of
 * those settings and load() copies them into the controls; store() copies the controls back.
 * Picking a folder or the compiler stores at once, as do the compiler default and compile buttons,
 * so Cancel closes without taking back what is already stored. The compile button follows the path
 * in tf_mcc: the handlers that set that path also call updateCompileButton(), directly or through
 * load().
 */
#include "model/entities/forms/TMatlabProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <string>

#include "core/Ui.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/entities/ModelList.h"

namespace {

constexpr int kHelpContext = 1772;
constexpr const char* kTitle = "Matlab";
constexpr const char* kNoMatlab = "Define %MATLAB% Environment variable\npointing to the Matlab directory";

std::string textOf(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

} // namespace

TMatlabProp::TMatlabProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "MatlabProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* page = rows.page(PageCtrl, "TabSheet1");
    auto* grid = new QGridLayout(page);
    tf_appDir = rows.row(grid, "lb_appDir", new FileEdit(FileEdit::Folder, page), "tf_appDir");
    tf_funcDir = rows.row(grid, "lb_funcDir", new FileEdit(FileEdit::Folder, page), "tf_funcDir");
    tf_mcc = rows.row(grid, "lb_mcc", new FileEdit(FileEdit::File, page), "tf_mcc");
    tf_mcc->setFilter(QStringLiteral("Compiler (mcc);;All Files (*)"));
    bt_CompDef = rows.hinted(rows.named(new QToolButton(page), "bt_CompDef"));
    bt_CompDef->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    // rowCount() - 1 is the row just made for tf_mcc; column 2 puts the button beside its edit,
    // which is why the button row below spans 3 columns.
    grid->addWidget(bt_CompDef, grid->rowCount() - 1, 2);
    tf_lib = rows.row(grid, "lb_lib", new QLineEdit(page), "tf_lib");
    // Limits the library name before store() copies it into the settings; QLineEdit also cuts
    // longer text that load() sets.
    tf_lib->setMaxLength(79);
    cb_force_compile = rows.check(grid, "cb_force_compile");
    bt_compileNow = rows.hinted(rows.captioned(new QPushButton(page), "bt_compileNow"));
    bt_checkNow = rows.hinted(rows.captioned(new QPushButton(page), "bt_checkNow"));
    bt_setup = rows.hinted(rows.captioned(new QPushButton(page), "bt_setup"));
    auto* tools = new QHBoxLayout;
    for (QPushButton* button : {bt_setup, bt_checkNow, bt_compileNow})
        tools->addWidget(button);
    grid->addLayout(tools, grid->rowCount(), 0, 1, 3);

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_Help);
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit could
    // then press one of them, such as a compile.
    for (QPushButton* button : {btn_OK, btn_Cancel, btn_Help, bt_setup, bt_checkNow, bt_compileNow})
        button->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttons);

    connect(btn_OK, &QPushButton::clicked, this, &TMatlabProp::btn_OKClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
    connect(tf_appDir, &FileEdit::afterDialog, this, &TMatlabProp::store);
    connect(tf_funcDir, &FileEdit::afterDialog, this, &TMatlabProp::store);
    connect(tf_mcc, &FileEdit::afterDialog, this, [this] {
        store();
        updateCompileButton();
    });
    connect(bt_CompDef, &QToolButton::clicked, this, &TMatlabProp::bt_CompDefClick);
    connect(bt_compileNow, &QPushButton::clicked, this, &TMatlabProp::bt_compileNowClick);
    connect(bt_checkNow, &QPushButton::clicked, this, &TMatlabProp::bt_checkNowClick);
    connect(bt_setup, &QPushButton::clicked, this, &TMatlabProp::bt_setupClick);
}

void TMatlabProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Taken anew at each show, so the window follows the database that is current then; until the
    // first show the pointer is null.
    settings_ = &database().models.matlab;
    load();
}

void TMatlabProp::load()
{
    tf_appDir->setText(fromLatin1(settings_->matlabDir.c_str()));
    tf_funcDir->setText(fromLatin1(settings_->mfileDir.c_str()));
    tf_mcc->setText(fromLatin1(settings_->mccPath));
    tf_lib->setText(fromLatin1(settings_->name));
    // A count raised by an M-file change, such as 2, shows as checked just like 1.
    cb_force_compile->setChecked(settings_->compile != 0);
    updateCompileButton();
}

void TMatlabProp::store()
{
    // Before the first showEvent() there is nothing to store into.
    if (!settings_)
        return;
    settings_->matlabDir = textOf(tf_appDir);
    settings_->mfileDir = textOf(tf_funcDir);
    copyLatin1(tf_mcc->text(), settings_->mccPath);
    copyLatin1(tf_lib->text(), settings_->name);
    settings_->compile = cb_force_compile->isChecked() ? 1 : 0;
}

void TMatlabProp::updateCompileButton()
{
    // The error_code form reports a failure as false instead of throwing, so an empty or
    // unreadable path simply disables the button. A relative path is looked up from the current
    // directory.
    std::error_code error;
    bt_compileNow->setEnabled(std::filesystem::is_regular_file(textOf(tf_mcc), error));
}

void TMatlabProp::btn_OKClick()
{
    store();
    accept();
}

void TMatlabProp::bt_CompDefClick()
{
    // With the folder /opt/matlab the compiler becomes /opt/matlab/bin/mcc; an empty folder clears
    // the path, which also disables the compile button.
    const std::string folder = textOf(tf_appDir);
    tf_mcc->setText(folder.empty() ? QString() : fromLatin1((folder + "/bin/mcc").c_str()));
    store();
    updateCompileButton();
}

void TMatlabProp::bt_compileNowClick()
{
    // Stored first so that compileMFiles() runs with settings that match the window.
    store();
    // Raised to 2 for the duration of the compile whatever the box says, then set back to the
    // box's own 0 or 1. load() afterwards shows the settings as the compile left them.
    settings_->compile = 2;
    database().compileMFiles();
    settings_->compile = cb_force_compile->isChecked() ? 1 : 0;
    load();
}

void TMatlabProp::bt_checkNowClick()
{
    // store() is not called here, so text typed by hand and not yet stored plays no part in the
    // test.
    switch (database().writeMccTest()) {
    case 1: TInformDlg::ShowInform(kTitle, "Compiler ok", 1); break;
    case -1: TWarningDlg::ShowWarning(kTitle, "Cannot find mcc.exe", 1); break;
    case -2: TErrorDlg::ShowError(kTitle, kNoMatlab, 1); break;
    default: break;  // the script could not be written, which was told
    }
}

void TMatlabProp::bt_setupClick()
{
    // Results other than 1 and -2 pass without a message here.
    switch (database().writeMbuildSetup()) {
    case 1: TInformDlg::ShowInform(kTitle, "Compiler setup", 1); break;
    case -2: TErrorDlg::ShowError(kTitle, kNoMatlab, 1); break;
    default: break;
    }
}
