/*
 * Edits one MFilRep in a tabbed window: fill() copies the component into the controls, writeBack()
 * stores them again, and refreshEditors() reloads the three text editors when the file behind them
 * may have changed. The modified flags of SrcCode and VarDef are the shared state: they decide
 * whether the M-file is written and whether countChange() raises the database's compile count, so
 * they are cleared after they have been read. Choosing a path, by bt_save or in tf_mfile, sets it
 * on the component at once, ahead of writeBack().
 */
#include "model/entities/forms/TMFileProp.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <cstring>
#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "model/entities/MFilRep.h"
#include "model/entities/ModelList.h"
#include "platform/Process.h"

namespace {

constexpr int kHelpContext = 7077;
constexpr const char* kFilter = "Matlab Files (*.m);;All Files (*)";
// An interface text shorter than this counts as undefined in closing(): once comments are
// stripped, "f()" has 3 characters and brings the warning.
constexpr size_t kShortestInterface = 5;

// The path of a file-name edit as the file system names it.
std::string pathOf(const QLineEdit* edit)
{
    return QFile::encodeName(edit->text()).toStdString();
}

bool modified(const TExtendEdit* editor)
{
    return editor->document()->isModified();
}

} // namespace

int TMFileProp::rememberedPage = -1;

TMFileProp::TMFileProp(QWidget* parent) : MatlabDialog("MFileProp", kHelpContext, rememberedPage, "Matlab", parent)
{
    FormRows rows(this, "MFileProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* general = rows.page(PageCtrl, "TabSheet1");
    auto* grid = new QGridLayout(general);
    tf_Name = rows.row(grid, "lb_Name", new QLineEdit(general), "tf_Name");
    tf_Model = rows.row(grid, "lb_Model", new QLineEdit(general), "tf_Model");
    tf_Model->setReadOnly(true);
    tf_mfile = rows.row(grid, "lb_mfile", new FileEdit(FileEdit::File, general), "tf_mfile");
    tf_mfile->setFilter(QString::fromLatin1(kFilter));
    auto* tools = new QHBoxLayout;
    bt_save = toolButton(rows, general, "bt_save", QStyle::SP_DialogSaveButton);
    bt_edit = toolButton(rows, general, "bt_edit", QStyle::SP_FileDialogContentsView);
    bt_refresh = toolButton(rows, general, "bt_refresh", QStyle::SP_BrowserReload);
    cb_matlab_only = rows.captioned(new QCheckBox(general), "cb_matlab_only");
    cb_disabled = rows.captioned(new QCheckBox(general), "cb_disabled");
    for (QWidget* control : std::initializer_list<QWidget*>{bt_save, bt_edit, bt_refresh})
        tools->addWidget(control);
    tools->addStretch();
    tools->addWidget(cb_matlab_only);
    tools->addWidget(cb_disabled);
    // rowCount() is the row after the last one in use, so the order of these calls is the order on
    // the page; the span of 2 columns covers labels and edits.
    grid->addLayout(tools, grid->rowCount(), 0, 1, 2);
    lb_funcDef = rows.label("lb_funcDef", general);
    grid->addWidget(lb_funcDef, grid->rowCount(), 0, 1, 2);
    SrcCode = rows.named(new TExtendEdit(general), "SrcCode");
    grid->addWidget(SrcCode, grid->rowCount(), 0, 1, 2);
    VarDef = addPageEditor(rows, PageCtrl, "TabSheet2", "VarDef");
    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet3", "HelpDef");
    for (TExtendEdit* editor : {SrcCode, VarDef}) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }
    setPages(PageCtrl);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));
    resize(560, 480);

    connect(bt_save, &QToolButton::clicked, this, &TMFileProp::bt_saveClick);
    connect(bt_edit, &QToolButton::clicked, this, &TMFileProp::bt_editClick);
    connect(bt_refresh, &QToolButton::clicked, this, &TMFileProp::bt_refreshClick);
    connect(tf_mfile, &FileEdit::afterDialog, this, &TMFileProp::tf_mfileAfterDialog);
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { cb_disabledClick(cb_disabled); });
}

int TMFileProp::editedType() const
{
    return MFilRep::kType;
}

MFilRep* TMFileProp::component() const
{
    return static_cast<MFilRep*>(object_);
}

TExtendEdit* TMFileProp::pageEditor(int page) const
{
    // The help page gives null here; its editor is handed out by helpEditor().
    return page == 0 ? SrcCode : page == 1 ? VarDef : nullptr;
}

void TMFileProp::setEditorContexts()
{
    const char* className = component()->defName("", "");
    for (TExtendEdit* editor : {SrcCode, VarDef})
        editor->setContextWithClass(className, "");
}

void TMFileProp::fill()
{
    if (!isBound())
        return;
    MFilRep& mfile = *component();
    tf_Name->setText(fromLatin1(mfile.name));
    tf_Model->setText(fromLatin1(mfile.ownerModel ? mfile.ownerModel->name : ""));
    cb_matlab_only->setChecked(mfile.matlabOnly != 0);
    cb_disabled->setChecked(mfile.isDisabled() != 0);
    // setChecked() does not emit clicked, so the handler is called by hand to follow the new state
    // of the box.
    cb_disabledClick(cb_disabled);
    if (mfile.isNew)
        nameFirst(tf_Name);
    // File paths go through fromFileName, not Latin-1 like the names, because pathOf() reads them
    // back with encodeName.
    tf_mfile->setText(fromFileName(mfile.mfile));
    refreshEditors();
}

// Callers have tested isBound(). Text typed but not yet stored is replaced by what the component
// holds.
void TMFileProp::refreshEditors()
{
    MFilRep& mfile = *component();
    SrcCode->set(mfile.mfileText().c_str());
    // The parse comes before getCode3() and description() are read, so both editors show the state
    // it leaves.
    mfile.parseInterface(false);
    VarDef->set(mfile.getCode3());
    HelpDef->set(mfile.description());
    // Freshly loaded text must not count as an edit, or the next writeBack() would write the file
    // and raise the compile count for nothing.
    for (TExtendEdit* editor : {SrcCode, VarDef})
        editor->document()->setModified(false);
}

void TMFileProp::countChange()
{
    // 0 is the unchecked box and stays 0; otherwise the count rises, so 1 becomes 2, the value
    // TMatlabProp sets itself just before it compiles.
    MatlabSettings& matlab = database().models.matlab;
    if (matlab.compile != 0)
        ++matlab.compile;
}

bool TMFileProp::saveMFile(const char* path)
{
    if (writeFile(path, SrcCode->code().constData()))
        return true;
    TErrorDlg::ShowError("Error", "Cannot Save the M-File!", 1);
    return false;
}

bool TMFileProp::writeBack()
{
    MFilRep& mfile = *component();
    storeName(tf_Name);
    mfile.matlabOnly = cb_matlab_only->isChecked() ? 1 : 0;
    mfile.disabled = cb_disabled->isChecked() ? 1 : 0;
    // Asked here because the flags are cleared further down.
    if (modified(SrcCode) || modified(VarDef))
        countChange();
    mfile.setMFile(pathOf(tf_mfile).c_str());
    mfile.setCode2(SrcCode->code().constData());
    mfile.setCode3(VarDef->code().constData());
    const bool unsaved = mfile.mfile[0] && !SrcCode->code().isEmpty() && modified(SrcCode);
    // saveMFile() runs only if unsaved is true. A failed write gives true && !false, so the text
    // stays marked and the next writeBack() tries again; a good write, or nothing to write, clears
    // the mark.
    SrcCode->document()->setModified(unsaved && !saveMFile(mfile.mfile));
    VarDef->document()->setModified(false);
    storeDescription(HelpDef);
    mfile.parseInterface(false);
    return freeOfErrors();
}

void TMFileProp::closing()
{
    // Looks at the interface stored in the component, not at VarDef, so text that was never
    // applied does not count. The warning cannot hold the window open, since closing() returns
    // nothing.
    char* interface = strNoComment(component()->getCode3(), false);
    const bool undefined = !interface || std::strlen(interface) < kShortestInterface;
    if (undefined)
        TWarningDlg::ShowWarning("Interface", "Interface must be defined", 1);
}

void TMFileProp::bt_saveClick()
{
    if (!isBound())
        return;
    MFilRep& mfile = *component();
    FileQuery query;
    query.save = true;
    query.folder = mfile.mfile[0] ? dirOfPath(mfile.mfile) : "";
    query.proposed = fileOfPath(mfile.mfile);
    query.filter = kFilter;
    const std::string chosen = chooseFile(query);
    // An empty answer leaves the component and its path as they were.
    if (chosen.empty())
        return;
    // A true result marks the text modified, so that the test below writes unedited text to the
    // chosen path too.
    if (mfile.setMFile(chosen.c_str()))
        SrcCode->document()->setModified(true);
    // The mark is cleared and the change counted only after the write succeeded; an empty text is
    // not written.
    if (!SrcCode->code().isEmpty() && modified(SrcCode) && saveMFile(mfile.mfile)) {
        SrcCode->document()->setModified(false);
        countChange();
    }
    tf_mfile->setText(fromFileName(mfile.mfile));
}

void TMFileProp::bt_editClick()
{
    // Opens the file on disk at the path in the edit, so unsaved text of SrcCode is not in it; a
    // path with no file does nothing.
    const std::string path = pathOf(tf_mfile);
    if (fileExists(path.c_str()))
        openWithDesktop(path);
}

void TMFileProp::bt_refreshClick()
{
    if (!isBound())
        return;
    // The parse is asked for with true here; refreshEditors() then parses again with false and
    // shows the result.
    component()->parseInterface(true);
    refreshEditors();
}

void TMFileProp::tf_mfileAfterDialog()
{
    if (!isBound())
        return;
    MFilRep& mfile = *component();
    mfile.setMFile(pathOf(tf_mfile).c_str());
    // An existing file is loaded into the editors, replacing their text; for a path with no file
    // yet, the present text of SrcCode is written there to create it.
    if (fileExists(mfile.mfile)) {
        // A new component is offered the file's base name, in the edit alone; writeBack() stores
        // it.
        if (mfile.isNew)
            tf_Name->setText(fromLatin1(baseName(mfile.mfile)));
        tf_mfile->setText(fromFileName(mfile.mfile));
        refreshEditors();
    } else {
        saveMFile(mfile.mfile);
    }
    countChange();
}
