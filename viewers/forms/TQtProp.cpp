/*
 * Holds the forms of two Qt-based viewers, both without the source editor and with a folder field
 * for the build. Each copyIn fills the form's own fields before the base form's, and each
 * storeOptions writes the options back. TQtProp hides the source path and proposes an executable
 * name from the chosen folder, while TOstravelProp uses the source path for its project file and
 * checks that a picked one exists.
 */
#include "viewers/forms/TQtProp.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>

#include <cstdlib>

#include "core/Environment.h"
#include "core/Files.h"
#include "core/Ui.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "viewers/ViewerQt.h"

namespace {

QString desktop()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// The pages keep their components' names.
void namePages(TViewerProp& form)
{
    form.PageCtrl->widget(0)->setObjectName(QStringLiteral("TabSheet1"));
    form.Help->setObjectName(QStringLiteral("TabSheet4"));
}

} // namespace

TQtProp::TQtProp(QWidget* parent) : TViewerProp(parent, {"QtProp", 8527, nullptr, true})
{
    FormRows rows(this, "QtProp");
    // This viewer has no source, so the editor is dropped and the path field hidden. The base's
    // members Label1 and tf_src still exist and may be used by base code.
    dropSourceEditor();
    Label1->hide();
    tf_src->hide();
    tf_build = rows.row(filesGrid, "Label2", new FileEdit(FileEdit::Folder, GroupBox1), "tf_build");
    tf_exe = rows.row(filesGrid, "Label3", new QLineEdit(GroupBox1), "tf_exe");
    addPathField(tf_build);
    cb_opengl = rows.check(optionsGrid, "cb_opengl");
    namePages(*this);
    // Set before each opening, so the picker starts at the desktop every time, wherever it was
    // left before.
    connect(tf_build, &FileEdit::beforeDialog, this, [this] { tf_build->setDialogFolder(desktop()); });
    connect(tf_build, &FileEdit::afterDialog, this, &TQtProp::tf_buildAfterDialog);
}

VwrQt* TQtProp::qt() const
{
    return static_cast<VwrQt*>(object());
}

void TQtProp::copyIn()
{
    if (!object())
        return;
    tf_build->setText(fromLatin1(qt()->buildDir));
    tf_exe->setText(fromLatin1(qt()->exeName));
    cb_opengl->setChecked(qt()->openGl != 0);
    TViewerProp::copyIn();
}

// The proposal replaces a name typed earlier. It is made only after the picker; typing a folder by
// hand leaves the name alone.
void TQtProp::tf_buildAfterDialog()
{
    tf_exe->setText(fromLatin1(proposedExeName(toLatin1(tf_build->text()).constData())));
}

// The base version is not called, so the hidden source field is never copied to the viewer.
// Nothing is written to disk here, so there is no failure to report.
bool TQtProp::storeFiles()
{
    copyLatin1(tf_build->text(), qt()->buildDir);
    return true;
}

void TQtProp::storeOptions()
{
    // The comparison includes equality because the array also has to hold the closing zero. A name
    // that is too long is refused whole rather than cut, and the OpenGL flag below is stored all
    // the same.
    if (toLatin1(tf_exe->text()).size() >= kQtExeNameSize)
        TErrorDlg::ShowError("", "The executable's name is longer than 79 characters!\nThe viewer keeps the one it had.", 1);
    else
        copyLatin1(tf_exe->text(), qt()->exeName);
    qt()->openGl = cb_opengl->isChecked() ? 1 : 0;
}

TOstravelProp::TOstravelProp(QWidget* parent)
    : TViewerProp(parent, {"OstravelProp", 8544, nullptr, true, "Qt Pro Files (*.pro);;All Files (*)"})
{
    FormRows rows(this, "OstravelProp");
    dropSourceEditor();
    // The base's source field serves as the project field, so its path lives in the viewer's
    // sourceFile, where tf_srcAfterDialog checks it.
    tf_src->setObjectName(QStringLiteral("tf_pro"));
    tf_build = rows.row(filesGrid, "Label2", new FileEdit(FileEdit::Folder, GroupBox1), "tf_build");
    addPathField(tf_build);
    cb_incHmi = rows.check(optionsGrid, "cb_incHmi");
    Button1 = rows.captioned(new QPushButton(Setting), "Button1");
    Button1->setEnabled(false);
    Button1->setToolTip(QStringLiteral("Visual Studio solutions are not made on Linux"));
    settingLayout->addWidget(Button1);
    namePages(*this);
    connect(cb_incHmi, &QCheckBox::clicked, this, &TOstravelProp::cb_enabledClick);
    connect(tf_build, &FileEdit::beforeDialog, this, &TOstravelProp::tf_buildBeforeDialog);
}

VwrOstravel* TOstravelProp::ostravel() const
{
    return static_cast<VwrOstravel*>(object());
}

void TOstravelProp::copyIn()
{
    if (!object())
        return;
    tf_build->setText(fromLatin1(ostravel()->buildDir));
    cb_incHmi->setChecked(ostravel()->includeHmi != 0);
    TViewerProp::copyIn();
}

void TOstravelProp::tf_srcBeforeDialog()
{
    tf_src->setDialogFolder(QFile::decodeName(getViewerDir()) + QStringLiteral("/Gui"));
}

void TOstravelProp::tf_srcAfterDialog()
{
    if (!object() || !acceptChosenPath(tf_src, object()->sourceFile))
        return;
    if (!fileExists(object()->sourceFile)) {
        // The path has already been accepted into the viewer by now, so it is emptied there; the
        // copyIn below then shows the empty field.
        object()->sourceFile[0] = '\0';
        TWarningDlg::ShowWarning("Error", "Cannot find/open selected file", 1);
    }
    copyIn();
}

void TOstravelProp::tf_buildBeforeDialog()
{
    // getenv gives null when the variable is not set; the picker then gets an empty folder name.
    const char* folder = std::getenv("OSTRAVEL_DIR");
    tf_build->setDialogFolder(QFile::decodeName(folder ? folder : ""));
}

void TOstravelProp::storeOptions()
{
    // The build folder is stored here and not in storeFiles, so the base's storeFiles stays in
    // force for the project path.
    copyLatin1(tf_build->text(), ostravel()->buildDir);
    ostravel()->includeHmi = cb_incHmi->isChecked() ? 1 : 0;
}
