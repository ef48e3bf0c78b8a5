/*
 * Runs a viewer's dialog from the moment it is shown until it closes. Showing or activating the
 * window calls onActivate, whose copyIn refills the controls and editors from viewer_; OK and
 * Apply go through copyOut, which checks the input before it stores anything. Picked and Save As
 * paths skip copyOut and go into the viewer at once. viewer_ can be null, and listsChanged clears
 * it when its owner has left the database, so copyIn, copyOut and done test it first. Derived
 * dialogs extend the virtual steps and add their own rows and pages.
 */
#include "viewers/forms/TViewerProp.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/forms/BoundDialog.h"
#include "viewers/ViewerList.h"

namespace {

constexpr const char* kNoDescription = "No Description";

// The path is too long for a viewer's path field: shown, naming the field.
void refusePath(const QString& field)
{
    // One byte of the buffer is for the terminating zero, so the longest path is one less than
    // kViewerPathSize.
    const std::string text = "The path of " + toLatin1(field).toStdString() + " is longer than "
                             + std::to_string(kViewerPathSize - 1) + " characters!\nThe viewer cannot store it.";
    TErrorDlg::ShowError("", text.c_str(), 1);
}

} // namespace

TViewerProp::TViewerProp(QWidget* parent, const Kind& kind) : QDialog(parent), kind_(kind)
{
    FormRows rows(this, kind.section);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    Setting = rows.page(PageCtrl, "Setting");
    Source = rows.page(PageCtrl, "Source");
    Help = rows.page(PageCtrl, "Help");

    settingLayout = new QVBoxLayout(Setting);
    GroupBox1 = rows.group("GroupBox1", Setting);
    filesGrid = new QGridLayout(GroupBox1);
    // addFileRow places its widgets in GroupBox1 and filesGrid, so both have to exist before this
    // call.
    const FileRow source = addFileRow("Label1", "tf_src", kind.sourceFilter, "bt_saveSrc", QStyle::SP_DialogSaveButton);
    Label1 = source.label;
    tf_src = source.field;
    bt_saveSrc = source.button;
    GroupBox2 = rows.group("GroupBox2", Setting);
    optionsGrid = new QGridLayout(GroupBox2);
    cb_enabled = rows.check(optionsGrid, "cb_enabled");
    // Without its own filled background the check box would not show the Window colour that
    // cb_enabledClick gives it.
    cb_enabled->setAutoFillBackground(true);
    settingLayout->addWidget(GroupBox1);
    settingLayout->addWidget(GroupBox2);

    SrcCode = rows.named(new TExtendEdit(Source), "SrcCode");
    SrcCode->setCompletion(true);
    markRawBytes(SrcCode);
    (new QVBoxLayout(Source))->addWidget(SrcCode);
    HelpDef = rows.named(new TExtendEdit(Help), "HelpDef");
    (new QVBoxLayout(Help))->addWidget(HelpDef);

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(BoundDialog::buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    connect(btn_OK, &QPushButton::clicked, this, &TViewerProp::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TViewerProp::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TViewerProp::btn_CancelClick);
    connect(btn_Help, &QPushButton::clicked, this, &TViewerProp::btn_HelpClick);
    connect(cb_enabled, &QCheckBox::clicked, this, &TViewerProp::cb_enabledClick);
    // Connected after the three pages are added, so adding them does not run pageChange.
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TViewerProp::pageChange);
    connect(bt_saveSrc, &QToolButton::clicked, this, &TViewerProp::bt_saveSrcClick);
    connect(tf_src, &FileEdit::beforeDialog, this, &TViewerProp::tf_srcBeforeDialog);
    connect(tf_src, &FileEdit::afterDialog, this, &TViewerProp::tf_srcAfterDialog);
}

void TViewerProp::onActivate()
{
    BoundDialog::prepareDescription(HelpDef);
    SrcCode->document()->setModified(false);
    copyIn();
    setCodeContext();
}

void TViewerProp::copyIn()
{
    if (!viewer_)
        return;
    tf_src->setText(fromLatin1(viewer_->sourceFile));
    loadEditor(SrcCode, viewer_->sourceFile);
    const char* description = viewer_->description.text;
    HelpDef->setPlainText(fromLatin1(description ? description : kNoDescription));
    // A viewer without an owner is shown as not enabled.
    cb_enabled->setChecked(viewer_->owner && viewer_->owner->isEnabled());
    // setChecked does not emit clicked, so the colour has to be brought up to date by hand.
    cb_enabledClick();
}

bool TViewerProp::copyOut()
{
    // All checks come before the first store, so refused input leaves the viewer as it was.
    if (!viewer_ || !acceptLatin1Texts(this) || !acceptPathLengths())
        return false;
    storeDescription();
    // A failed write does not stop the rest: the options and the enabled state are still stored
    // and the database is marked modified. The false result keeps OK from closing the dialog and
    // Apply from reloading it.
    const bool written = storeFiles();
    storeOptions();
    storeEnabled();
    // The edits are the database's: closing it asks to save them.
    database().modified = 1;
    return written;
}

void TViewerProp::setCodeContext()
{
    SrcCode->setContextWithClass("", "");
}

void TViewerProp::cb_enabledClick()
{
    QPalette shown = cb_enabled->palette();
    // The colours come from the dialog's palette, not from the check box's own, which this method
    // changes.
    shown.setColor(QPalette::Window, palette().color(cb_enabled->isChecked() ? QPalette::Button : QPalette::ToolTipBase));
    cb_enabled->setPalette(shown);
}

void TViewerProp::pageChange(int index)
{
    if (!kind_.pageFocus)
        return;
    QWidget* page = PageCtrl->widget(index);
    if (page == Source)
        SrcCode->refocus();
    else if (page == Help)
        HelpDef->repaint();
}

void TViewerProp::bt_saveSrcClick()
{
    if (!viewer_)
        return;
    const QByteArray chosen = saveAs(viewer_->sourceFile);
    if (chosen.isEmpty())
        return;
    // saveAs has already refused a path that does not fit, so nothing is cut off here.
    std::snprintf(viewer_->sourceFile, kViewerPathSize, "%s", chosen.constData());
    writeEditor(SrcCode, viewer_->sourceFile);
    tf_src->setText(fromLatin1(viewer_->sourceFile));
}

void TViewerProp::tf_srcBeforeDialog()
{
    startInKindFolder(tf_src);
}

void TViewerProp::tf_srcAfterDialog()
{
    if (viewer_ && acceptChosenPath(tf_src, viewer_->sourceFile))
        copyIn();
}

void TViewerProp::btn_OKClick()
{
    if (copyOut())
        close();
}

void TViewerProp::btn_ApplyClick()
{
    // Reloading makes the controls show what the viewer now holds, not what was typed.
    if (copyOut())
        copyIn();
}

void TViewerProp::btn_HelpClick()
{
    if (MainApp)
        MainApp->showHelp(kind_.helpContext);
}

void TViewerProp::listsChanged()
{
    if (!viewer_)
        return;
    for (BaseObj* item : database().viewers.members)
        if (item == viewer_->owner)
            return;
    // Cleared before closing, so that done does not ask about edits to a viewer that has left the
    // list.
    viewer_ = nullptr;
    close();
}

void TViewerProp::dropSourceEditor()
{
    // removeTab does not delete the page, so SrcCode lives on and copyIn and storeFiles keep using
    // it. Afterwards indexOf(Source) is -1, so pages placed relative to the source have to be
    // inserted earlier.
    PageCtrl->removeTab(PageCtrl->indexOf(Source));
    bt_saveSrc->hide();
}

bool TViewerProp::acceptChosenPath(QLineEdit* field, char* path, bool refuseAtOnce)
{
    if (!viewer_)
        return false;
    const QByteArray chosen = toLatin1(field->text());
    // A text of exactly kViewerPathSize characters is already too long, as the terminating zero
    // needs a byte.
    if (chosen.size() >= kViewerPathSize) {
        // Else the path stays in the field, for OK to refuse with its message.
        if (!refuseAtOnce)
            return false;
        refusePath(field->objectName());
        // The field goes back to the stored path, so it agrees with the viewer again after the
        // refusal.
        field->setText(fromLatin1(path));
        return false;
    }
    std::snprintf(path, kViewerPathSize, "%s", chosen.constData());
    return true;
}

TViewerProp::FileRow TViewerProp::addFileRow(const char* labelName, const char* fieldName, const char* filter,
                                             const char* buttonName, int icon)
{
    FormRows rows(this, kind_.section);
    const FileRow row{rows.label(labelName, GroupBox1), rows.named(new FileEdit(FileEdit::File, GroupBox1), fieldName),
                      rows.hinted(rows.named(new QToolButton(GroupBox1), buttonName))};
    row.field->setFilter(QString::fromLatin1(filter));
    row.button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    // Each row puts three widgets into the grid, so the count gives the next free row: 0 widgets
    // give row 0 and 6 give row 2. Adding anything else to filesGrid would upset this.
    const int at = filesGrid->count() / 3;
    filesGrid->addWidget(row.label, at, 0);
    filesGrid->addWidget(row.field, at, 1);
    filesGrid->addWidget(row.button, at, 2);
    addPathField(row.field);
    return row;
}

QWidget* TViewerProp::insertPage(int index, const char* name)
{
    return insertPage(index, new QWidget(PageCtrl), name);
}

QWidget* TViewerProp::insertPage(int index, QWidget* page, const char* name)
{
    FormRows rows(this, kind_.section);
    PageCtrl->insertTab(index, rows.named(page, name), rows.label(name));
    return page;
}

void TViewerProp::startInKindFolder(FileEdit* field) const
{
    // The folder is appended without a separator and so brings its own: "/VegaPrime" under a
    // runtime path of /opt/rt gives /opt/rt/VegaPrime. A null folder leaves the picker's start
    // alone.
    if (kind_.folder)
        field->setDialogFolder(QFile::decodeName(programPreferences().runtimePath) + QString::fromLatin1(kind_.folder));
}

// Proposes the current file name in its own folder. An empty result tells the callers to leave the
// path and the file untouched, and is also the answer to a path that is too long.
QByteArray TViewerProp::saveAs(const char* path)
{
    FileQuery query;
    query.save = true;
    query.folder = std::filesystem::path(path).parent_path().string();
    query.proposed = fileOfPath(path);
    query.filter = kind_.saveFilter;
    const std::string chosen = chooseFile(query);
    if (chosen.size() >= static_cast<size_t>(kViewerPathSize)) {
        refusePath(QStringLiteral("SaveDlg"));
        return {};
    }
    return QByteArray::fromStdString(chosen);
}

bool TViewerProp::writeEditor(TExtendEdit* editor, const char* path, bool evenUnmodified)
{
    // An empty editor is never written, and an unmodified one only with evenUnmodified. Both skips
    // count as success, so they do not hold back OK.
    if (editor->document()->isEmpty() || !(evenUnmodified || editor->document()->isModified()))
        return true;
    if (!writeFile(path, editor->code().constData())) {
        TErrorDlg::ShowError("Error", ("Cannot write the file " + std::string(path)).c_str(), 1);
        return false;
    }
    // The mark is cleared only after a successful write, so text that could not be written still
    // counts as modified and closing asks about it.
    editor->document()->setModified(false);
    return true;
}

void TViewerProp::loadEditor(TExtendEdit* editor, const char* path)
{
    char* text = readFile(path);
    editor->set(text);
    // The buffer from readFile belongs to this method, which releases it once the editor has taken
    // the text.
    std::free(text);
    // Freshly loaded text is not an edit; with the mark left set, closing would ask to save it and
    // storeFiles would write it back.
    editor->document()->setModified(false);
}

bool TViewerProp::askToSave(const TExtendEdit* editor, const char* what)
{
    return editor->document()->isModified()
           && TQuestionDlg::AskQuestion("", ("Save modified " + std::string(what)).c_str(), nullptr) == 1;
}

bool TViewerProp::storeFiles()
{
    // The path is stored first because the editor is written to the viewer's path: after typing a
    // new name and pressing OK, edited text goes to the new file.
    copyLatin1(tf_src->text(), viewer_->sourceFile);
    return writeEditor(SrcCode, viewer_->sourceFile);
}

void TViewerProp::askAboutEdits()
{
    if (askToSave(SrcCode, "Source Code"))
        bt_saveSrcClick();
}

bool TViewerProp::event(QEvent* event)
{
    // Coming back from a modal window, such as a file picker, must not reload the editors over
    // unsaved edits. Losing activation to one sets skipActivation_, and the next activation uses
    // the flag up and skips onActivate. Switching to another program and back leaves it false, so
    // the dialog reloads. The exchange runs only for WindowActivate, so other events do not reset
    // the flag.
    if (event->type() == QEvent::WindowActivate && !std::exchange(skipActivation_, false))
        onActivate();
    else if (event->type() == QEvent::WindowDeactivate)
        skipActivation_ = QApplication::activeModalWidget() != nullptr;
    return QDialog::event(event);
}

void TViewerProp::done(int result)
{
    // Asked while the dialog is still open. After a successful OK the editors written are no
    // longer marked modified, so no question appears for them.
    if (viewer_)
        askAboutEdits();
    QDialog::done(result);
    if (MainApp)
        MainApp->unregisterDialog(this);
}

void TViewerProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (MainApp)
        MainApp->registerDialog(this);
    // A window shown while it was the active one gets no activation.
    onActivate();
}

bool TViewerProp::acceptPathLengths() const
{
    // Stops at the first path that is too long, names its field and moves the focus there, so
    // several long paths are reported one at a time.
    for (QLineEdit* field : pathFields_)
        if (toLatin1(field->text()).size() >= kViewerPathSize) {
            refusePath(field->objectName());
            field->setFocus();
            return false;
        }
    return true;
}

void TViewerProp::storeDescription()
{
    // The placeholder that copyIn shows for a missing description is passed along with the text.
    viewer_->description.set(toLatin1(plainTextOf(HelpDef)).constData(), kNoDescription);
}

void TViewerProp::storeEnabled()
{
    // Enabling goes through the viewer list, while disabling only clears the owner's flag; without
    // an owner there is no flag to clear.
    if (cb_enabled->isChecked())
        database().viewers.enable(viewer_);
    else if (viewer_->owner)
        viewer_->owner->enabled = 0;
}
