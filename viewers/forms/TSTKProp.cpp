/*
 * Edits the STK viewer, whose type (COM, Active-X or Connect) decides which fields, pages and
 * settings can be used. cb_typeChange applies a type and proposes the files that go with it;
 * copyIn runs it first and then puts the viewer's stored paths over the proposals. A type picked
 * but not yet stored is held in chosenMode_ while a file picker is open, so that the copyIn that
 * follows does not undo it. On storing, storeFiles has to come before storeOptions, which relies
 * on the mode just saved.
 */
#include "viewers/forms/TSTKProp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/Paths.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "viewers/VwrStk.h"
#include "viewers/forms/ModulesPage.h"
#include "viewers/forms/ViewerControls.h"

namespace {

QString runtimeFile(const char* name)
{
    return fromLatin1((std::string(getInstallDir()) + "/Runtime/STK/" + name).c_str());
}

// The text selected in the box; one it does not list becomes an item of its own.
void showText(QComboBox* box, const char* text)
{
    if (box->findText(fromLatin1(text)) < 0)
        box->addItem(fromLatin1(text));
    box->setCurrentText(fromLatin1(text));
}

// An emptied editor counts as not edited, so storeFiles then takes the path from the field and
// leaves the file's contents alone.
bool edited(const TExtendEdit* editor)
{
    return !editor->document()->isEmpty() && editor->document()->isModified();
}

void showPath(QLineEdit* field, const char* path)
{
    field->setText(fromLatin1(path));
    field->setToolTip(fromLatin1(fileOfPath(path)));
}

} // namespace

TSTKProp::TSTKProp(QWidget* parent)
    : TViewerFilesProp(parent, {"STKProp", 416, nullptr}, {"lb_hdr", "C/C++ Files (*.cpp *.c);;All Files (*)"})
{
    FormRows rows(this, kind().section);
    lb_type = rows.label("lb_type", GroupBox1);
    cb_type = rows.named(new QComboBox(GroupBox1), "cb_type");
    // The position in this list is stored as the viewer's mode and compared with kCom, kActiveX
    // and kConnect, so the order must match those constants.
    addItems(cb_type, {"COM", "Active-X", "Connect"});
    lb_scn = rows.label("lb_scn", GroupBox1);
    tf_scn = rows.named(new FileEdit(FileEdit::File, GroupBox1), "tf_scn");
    tf_scn->setFilter(QStringLiteral("STK Scenario (*.sc);;All Files (*)"));
    filesGrid->addWidget(lb_type, 2, 0);
    filesGrid->addWidget(cb_type, 2, 1);
    filesGrid->addWidget(lb_scn, 3, 0);
    filesGrid->addWidget(tf_scn, 3, 1);
    addPathField(tf_scn);

    gb_settings = rows.group("gb_settings", Setting);
    auto* settings = new QGridLayout(gb_settings);
    tf_ms = rows.row(settings, "lb_ms1", new QLineEdit(gb_settings), "tf_ms", "lb_ms2");
    cb_rmode = rows.row(settings, "lb_rmode", new QComboBox(gb_settings), "cb_rmode");
    addItems(cb_rmode, {"HighSpeed", "RefreshDelta"});
    tf_rdelta = rows.row(settings, "lb_rdelta", new QLineEdit(gb_settings), "tf_rdelta");
    cb_amode = rows.row(settings, "lb_amode", new QComboBox(gb_settings), "cb_amode");
    addItems(cb_amode, {"Normal", "RealTime", "XRealTime"});
    tf_xrt = rows.row(settings, "lb_xrt", new QLineEdit(gb_settings), "tf_xrt");
    settingLayout->addWidget(gb_settings);

    // activated comes only from the user's choice, not from setting the index in code; that is why
    // copyIn calls cb_typeChange itself.
    connect(cb_type, &QComboBox::activated, this, &TSTKProp::cb_typeChange);
    connect(tf_scn, &FileEdit::afterDialog, this, &TSTKProp::tf_scnAfterDialog);
    // The type is noted before the picker opens, because the copyIn after it sets the box from the
    // viewer's mode and would bring back the old type.
    for (FileEdit* field : {tf_src, tf_hdr, tf_scn})
        connect(field, &FileEdit::beforeDialog, this, [this] { chosenMode_ = cb_type->currentIndex(); });
}

VwrSTK* TSTKProp::stk() const
{
    // The result is null both without a viewer and for a viewer of another class, so a test of
    // stk() covers the two cases.
    return dynamic_cast<VwrSTK*>(object());
}

char* TSTKProp::headerFile()
{
    return stk()->headerFile;
}

void TSTKProp::setDefaultModules()
{
    stk()->setDefaultModules();
}

void TSTKProp::onActivate()
{
    // A type noted for an earlier activation must not be written into the viewer shown now.
    chosenMode_ = -1;
    TViewerFilesProp::onActivate();
}

void TSTKProp::keepChosenMode()
{
    if (stk() && chosenMode_ >= 0)
        stk()->mode = chosenMode_;
    // The noted type is used once. With -1 in place, a later copyIn shows the viewer's own mode.
    chosenMode_ = -1;
}

void TSTKProp::copyIn()
{
    VwrSTK* v = stk();
    if (!v)
        return;
    // The noted type has to reach the viewer before the box is set from its mode.
    keepChosenMode();
    selectIndex(cb_type, v->mode);
    // This must come before the paths are shown: it writes the proposed files into the fields, and
    // run later it would cover the stored paths with them.
    cb_typeChange();
    TViewerFilesProp::copyIn();
    showPath(tf_hdr, v->headerFile);
    showPath(tf_src, v->sourceFile);
    showPath(tf_scn, v->scenarioFile);
    tf_ms->setText(QString::number(v->refreshRate, 'f', 0));
    tf_rdelta->setText(QString::number(v->refreshDelta, 'f', 2));
    tf_xrt->setText(QString::number(v->multiplier, 'f', 2));
    showText(cb_rmode, v->refreshMode);
    showText(cb_amode, v->animMode);
}

void TSTKProp::cb_typeChange()
{
    const int type = cb_type->currentIndex();
    for (QWidget* control : {static_cast<QWidget*>(lb_scn), static_cast<QWidget*>(tf_scn)})
        control->setEnabled(type != VwrSTK::kCom);
    for (QWidget* control : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(tf_src), static_cast<QWidget*>(bt_saveSrc)})
        control->setEnabled(type != VwrSTK::kActiveX);
    for (QWidget* control : {static_cast<QWidget*>(lb_hdr), static_cast<QWidget*>(tf_hdr), static_cast<QWidget*>(bt_saveHdr)})
        control->setEnabled(type == VwrSTK::kConnect);
    // The group's labels and fields are switched one by one. For Connect they stay visible but
    // greyed, while for COM the whole group is hidden below.
    for (QWidget* control : gb_settings->findChildren<QWidget*>())
        control->setEnabled(type != VwrSTK::kConnect);
    // A hidden tab keeps its page and its index, so indexOf still finds it on the next change. COM
    // is left with Source, Active-X with Modules, and Connect with Header and Source.
    PageCtrl->setTabVisible(PageCtrl->indexOf(Header), type == VwrSTK::kConnect);
    PageCtrl->setTabVisible(PageCtrl->indexOf(Source), type != VwrSTK::kActiveX);
    PageCtrl->setTabVisible(PageCtrl->indexOf(Modules), type == VwrSTK::kActiveX);
    gb_settings->setVisible(type != VwrSTK::kCom);
    // The fields get the files from the installation's Runtime/STK folder as proposals; the
    // viewer's own paths change only when the form is stored. With no type selected, none of the
    // branches runs and the fields keep their text.
    if (type == VwrSTK::kCom) {
        tf_hdr->clear();
        tf_src->setText(runtimeFile("qx_com.cpp"));
    } else if (type == VwrSTK::kActiveX) {
        tf_hdr->clear();
        tf_src->clear();
        if (stk()) {
            stk()->setDefaultModules();
            Modules->fill();
        }
    } else if (type == VwrSTK::kConnect) {
        tf_hdr->setText(runtimeFile("qx_connect.h"));
        tf_src->setText(runtimeFile("qx_connect.cpp"));
    }
}

void TSTKProp::tf_scnAfterDialog()
{
    const QByteArray chosen = toLatin1(tf_scn->text());
    // A path too long for the field stays in it, for OK to refuse with its message.
    if (!stk() || chosen.size() >= kViewerPathSize)
        return;
    // The length was tested above, so the path is never cut here. copyIn then refreshes the field
    // and its hint.
    std::snprintf(stk()->scenarioFile, kViewerPathSize, "%s", chosen.constData());
    copyIn();
}

bool TSTKProp::storeFiles()
{
    VwrSTK* v = stk();
    // Saved first, since storeOptions later decides by this mode whether files is emptied.
    v->mode = cb_type->currentIndex();
    bool written = true;
    const std::pair<TExtendEdit*, std::pair<QLineEdit*, char*>> files[] = {{HdrDef, {tf_hdr, v->headerFile}},
                                                                          {SrcCode, {tf_src, v->sourceFile}}};
    for (auto [editor, field] : files) {
        // writeEditor stands before the && so that the source is still written after the header
        // has failed; one failure is enough to make the result false.
        if (edited(editor))
            written = writeEditor(editor, field.second) && written;
        else
            copyLatin1(field.first->text(), field.second, kViewerPathSize);
    }
    copyLatin1(tf_scn->text(), v->scenarioFile);
    return written;
}

void TSTKProp::storeOptions()
{
    VwrSTK* v = stk();
    copyLatin1(cb_rmode->currentText(), v->refreshMode);
    copyLatin1(cb_amode->currentText(), v->animMode);
    v->refreshRate = static_cast<float>(leadingNumber(tf_ms));
    v->refreshDelta = static_cast<float>(leadingNumber(tf_rdelta));
    v->multiplier = static_cast<float>(leadingNumber(tf_xrt));
    // A COM viewer keeps no entries in files, so those left from another type are dropped once COM
    // is stored.
    if (v->mode == VwrSTK::kCom)
        v->files.clear();
}
