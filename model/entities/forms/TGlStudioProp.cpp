/*
 * Moves the properties of one GL Studio component between the object and a tabbed dialog.
 * showEvent() accepts the current attachment if it is such a component, binds it and lets
 * fromObject() fill the fields. OK, Apply and a deactivation without a sender go through
 * applyEdits(), which stores the fields, re-reads the design and reports errors. Choosing a design
 * file or folder, or pressing refresh, acts on the component at once and then reloads the fields.
 * component_ is the state they share, and unbound() clears it, so handlers test isBound() before
 * using it.
 */
#include "model/entities/forms/TGlStudioProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>
#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/RateControls.h"
#include "model/entities/GlStRep.h"
#include "platform/Process.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kSection = "GlStudioProp";
constexpr int kHelpId = 7172;

// Replaces the whole content, so calling it again on each reload does not double the rows.
void fillList(QListWidget* list, const std::vector<std::string>& rows)
{
    list->clear();
    for (const std::string& row : rows)
        list->addItem(fromLatin1(row.c_str()));
}

} // namespace

TGlStudioProp::TGlStudioProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    General = rows.page(PageCtrl, "General");
    TabSheet2 = rows.page(PageCtrl, "TabSheet2");
    Interface = rows.page(PageCtrl, "Interface");
    Help = rows.page(PageCtrl, "Help");
    buildGeneral(General);
    buildInterface(TabSheet2);
    buildCode(Interface);
    HelpDef = rows.named(new TExtendEdit(Help), "HelpDef");
    (new QVBoxLayout(Help))->addWidget(HelpDef);

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    connect(btn_OK, &QPushButton::clicked, this, &TGlStudioProp::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TGlStudioProp::btn_ApplyClick);
    // Goes to reject() with no applyEdits() on the way. What Apply, the file dialogs or refresh
    // have already put into the component is not taken back here.
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, &TGlStudioProp::btn_HelpClick);
    connect(tf_Design, &FileEdit::afterDialog, this, &TGlStudioProp::tf_DesignAfterDialog);
    connect(tf_Path, &FileEdit::afterDialog, this, &TGlStudioProp::tf_PathAfterDialog);
    connect(bt_edit, &QToolButton::clicked, this, &TGlStudioProp::bt_editClick);
    connect(bt_refresh, &QToolButton::clicked, this, &TGlStudioProp::bt_refreshClick);
    // Connected after the pages are built, because a QTabWidget emits currentChanged when its
    // first page is added, and the handlers would then run while the dialog is still being put
    // together.
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TGlStudioProp::PageCtrlChange);
    connect(SourceCtrl, &QTabWidget::currentChanged, this, &TGlStudioProp::SourceCtrlChange);
}

void TGlStudioProp::buildGeneral(QWidget* page)
{
    FormRows rows(this, kSection);
    auto grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "Label1", new QLineEdit(page), "tf_Name");
    tf_Design = rows.row(grid, "Label4", new FileEdit(FileEdit::File, page), "tf_Design");
    tf_Design->setFilter(QStringLiteral("GL-Studio Files (*.gls)|*.gls|All Files (*.*)|*.*"));
    tf_Path = rows.row(grid, "Label5", new FileEdit(FileEdit::Folder, page), "tf_Path");
    bt_edit = rows.hinted(rows.named(new QToolButton(page), "bt_edit"));
    bt_edit->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    bt_refresh = rows.hinted(rows.named(new QToolButton(page), "bt_refresh"));
    bt_refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    // The row numbers are fixed: they set the buttons beside tf_Design and tf_Path, the second and
    // third fields added above. A field inserted before those two means changing the numbers here.
    grid->addWidget(bt_edit, 1, 2);
    grid->addWidget(bt_refresh, 2, 2);
    cb_disabled = rows.check(grid, "cb_disabled");
    cb_gencode = rows.check(grid, "cb_gencode");
    lb_submodels = rows.row(grid, "Label7", new QListWidget(page), "lb_submodels");

    QGroupBox* runtime = rows.group("GroupBox1", page);
    auto runtimeGrid = new QGridLayout(runtime);
    // RateControls supplies the two frequency widgets, and this method only places them in the
    // box. The same object later loads and stores their values for the bound component.
    rate = new RateControls(rows, runtime, {nullptr, "cb_Freq", "cb_fixedFreq"});
    rate->cb_Freq->setPlaceholderText(QStringLiteral("Choose..."));
    runtimeGrid->addWidget(rows.label("Label6", runtime), 0, 0);
    runtimeGrid->addWidget(rate->cb_Freq, 0, 1);
    runtimeGrid->addWidget(rate->cb_fixedFreq, 1, 0, 1, 2);
    grid->addWidget(runtime, grid->rowCount(), 0, 1, -1);
}

void TGlStudioProp::buildInterface(QWidget* page)
{
    FormRows rows(this, kSection);
    auto grid = new QGridLayout(page);
    grid->addWidget(rows.label("Label2", page), 0, 0);
    grid->addWidget(rows.label("Label3", page), 0, 1);
    lb_propy = rows.named(new QListWidget(page), "lb_propy");
    lb_callb = rows.named(new QListWidget(page), "lb_callb");
    grid->addWidget(lb_propy, 1, 0);
    grid->addWidget(lb_callb, 1, 1);
}

void TGlStudioProp::buildCode(QWidget* page)
{
    FormRows rows(this, kSection);
    SourceCtrl = rows.named(new QTabWidget(page), "SourceCtrl");
    (new QVBoxLayout(page))->addWidget(SourceCtrl);
    VarDef = addPageEditor(rows, SourceCtrl, "TabSheet3", "VarDef");
    InitCode = addPageEditor(rows, SourceCtrl, "TabInit", "InitCode");
    RuntimeCode = addPageEditor(rows, SourceCtrl, "TabInput", "RuntimeCode");
    CleanCode = addPageEditor(rows, SourceCtrl, "TabOutput", "CleanCode");
    // Only the code editors get completion; HelpDef holds the description and is left out.
    for (TExtendEdit* editor : {VarDef, InitCode, RuntimeCode, CleanCode})
        editor->setCompletion(true);
}

void TGlStudioProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // A window that already has its component keeps its fields when shown again, so edits in
    // progress are not loaded over.
    if (component_)
        return;
    // The type is tested before the cast, and a missing attachment, another type or a failed cast
    // all end as null, which closes the form.
    auto* shown = currentAttachment && currentAttachment->type == GlStRep::kType ? dynamic_cast<GlStRep*>(currentAttachment)
                                                                                  : nullptr;
    if (!shown) {
        closeSoon();
        return;
    }
    // If binding is refused, component_ stays null and nothing is loaded.
    if (!bind(*shown))
        return;
    // Set before fromObject(), which dereferences component_ without a test of its own.
    component_ = shown;
    fromObject();
    const char* className = component_->defName(nullptr, component_->name);
    for (TExtendEdit* editor : {VarDef, InitCode, RuntimeCode, CleanCode})
        editor->setContextWithClass(className, "Qx_Component");
    showCaption(kSection, component_->name);
    prepareDescription(HelpDef);
    centreOnMainWindow();
}

bool TGlStudioProp::alive() const
{
    // The component must still name this form as its window; a component whose win points
    // elsewhere does not count as shown here.
    return component_ && component_->win == static_cast<const Form*>(this);
}

void TGlStudioProp::fromObject()
{
    GlStRep& shown = *component_;
    tf_Name->setText(fromLatin1(shown.name));
    tf_Design->setText(fromLatin1(shown.designFile));
    tf_Path->setText(fromLatin1(shown.sourceDir));
    cb_disabled->setChecked(shown.disabled != 0);
    cb_gencode->setChecked(shown.regenerate != 0);
    // A new component opens on the General page with its name selected, ready to be typed over.
    // applyEdits() clears the flag, so the reload after Apply does not switch pages.
    if (shown.isNew) {
        PageCtrl->setCurrentWidget(General);
        tf_Name->setFocus();
        tf_Name->selectAll();
    }
    std::vector<std::string> properties, callbacks, subs;
    // A property called speed of type float is listed as "speed (float)"; callbacks and submodels
    // below appear by name or file alone.
    for (const GLParam* property : shown.properties)
        properties.push_back(std::string(property->name) + " (" + property->type + ")");
    for (const GLParam* callback : shown.callbacks)
        callbacks.emplace_back(callback->name);
    for (const GLComponent* sub : shown.subComponents)
        subs.emplace_back(sub->file);
    fillList(lb_propy, properties);
    fillList(lb_callb, callbacks);
    fillList(lb_submodels, subs);
    VarDef->set(shown.getCode3());
    InitCode->set(shown.initCode.text);
    RuntimeCode->set(shown.runtimeCode.text);
    CleanCode->set(shown.cleanCode.text);
    HelpDef->set(shown.description());
    for (TExtendEdit* editor : {VarDef, InitCode, RuntimeCode, CleanCode, HelpDef})
        editor->repaint();
    // Binding comes first, as fill() takes no component itself. The store() in applyEdits() relies
    // on this same binding.
    rate->bind(&shown);
    rate->fill();
}

// Returns false both when nothing is bound and when the component reports an error. In the second
// case the edits are already in the component and stay there, so false means "keep the window
// open", not "nothing changed".
bool TGlStudioProp::applyEdits()
{
    if (!isBound())
        return false;
    GlStRep& edited = *component_;
    const QByteArray name = toLatin1(tf_Name->text());
    // Renaming and the scenario update are skipped when the name is unchanged.
    if (std::strcmp(name.constData(), edited.name) != 0) {
        edited.rename(name.constData(), 1);
        database().updateScenarios();
    }
    edited.setDesignFile(toLatin1(tf_Design->text()).constData());
    edited.setSourceDir(toLatin1(tf_Path->text()).constData());
    edited.disabled = cb_disabled->isChecked() ? 1 : 0;
    edited.regenerate = cb_gencode->isChecked() ? 1 : 0;
    rate->store();
    edited.setCode3(VarDef->code().constData());
    edited.initCode.set(InitCode->code().constData(), nullptr);
    edited.runtimeCode.set(RuntimeCode->code().constData(), nullptr);
    edited.cleanCode.set(CleanCode->code().constData(), nullptr);
    edited.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    // Follows setDesignFile() and setSourceDir(), so the design is read from the places just
    // entered. The interface is built after it.
    edited.readDesign();
    modelsNodeDirty = 1;
    edited.isNew = 0;
    edited.usrInterface->build(&edited);
    // Checked last, on the fully updated component. A null result means no error; otherwise the
    // text is shown.
    if (const char* error = edited.checkErrors()) {
        TErrorDlg::ShowError("GL-Studio", error, 1);
        return false;
    }
    return true;
}

void TGlStudioProp::btn_ApplyClick()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    // The result is not needed, since the window stays open either way and applyEdits() has shown
    // the error itself.
    applyEdits();
    // Asked again because the binding may have ended while the edits were applied. The reload then
    // shows the values as the component now holds them.
    if (isBound())
        fromObject();
}

void TGlStudioProp::btn_OKClick()
{
    // The order matters: the texts are checked before anything is written, and the dialog closes
    // only if applyEdits() succeeds.
    if (isBound() && acceptLatin1Texts(this) && applyEdits())
        accept();
}

void TGlStudioProp::btn_HelpClick()
{
    if (MainApp)
        MainApp->showHelp(kHelpId);
}

void TGlStudioProp::tf_DesignAfterDialog()
{
    if (!isBound())
        return;
    // The chosen file goes into the component immediately, without waiting for Apply, so that
    // readDesign() below works on it.
    component_->setDesignFile(toLatin1(tf_Design->text()).constData());
    tf_Name->setText(fromLatin1(component_->name));
    component_->readDesign();
    fromObject();
}

void TGlStudioProp::tf_PathAfterDialog()
{
    if (!isBound())
        return;
    // Like the design file, the folder is stored first, because the read that follows depends on
    // it.
    component_->setSourceDir(toLatin1(tf_Path->text()).constData());
    component_->readDesign();
    fromObject();
}

void TGlStudioProp::bt_editClick()
{
    // Takes the path from the field, not from the component, so a path typed but not yet applied
    // can be opened. An empty path or a file that does not exist does nothing.
    const QByteArray design = toLatin1(tf_Design->text());
    if (!design.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(design)))
        openWithDesktop(design.toStdString());
}

void TGlStudioProp::bt_refreshClick()
{
    if (!isBound())
        return;
    // Only this flag is taken from the fields before the refresh. It decides whether the
    // application is built first or the design merely read again.
    component_->regenerate = cb_gencode->isChecked() ? 1 : 0;
    if (component_->regenerate)
        component_->buildApp();
    // buildApp() may have led to the component being unbound, and component_ would then be null in
    // the lines below.
    if (!isBound())
        return;
    // A failed read only warns; the fields are reloaded in both cases.
    if (!component_->readDesign())
        TWarningDlg::ShowWarning("Warning", "Cannot process App code!\nCheck that File and Path are correct.", 1);
    fromObject();
}

void TGlStudioProp::PageCtrlChange()
{
    // Bringing the outer page to the front does not change the inner tab, so SourceCtrl sends no
    // signal of its own and its handler is called from here.
    if (PageCtrl->currentWidget() == Interface)
        SourceCtrlChange();
}

void TGlStudioProp::SourceCtrlChange()
{
    refocusShownEditor(SourceCtrl);
}

void TGlStudioProp::FormDeactivate(QObject* sender)
{
    // A call that names a sender is ignored; only a null sender applies and closes.
    if (sender || !isBound())
        return;
    // The result is ignored: the window closes even if an error was shown.
    applyEdits();
    close();
}
