/*
 * Edits the properties of the current mesh, which MeshEditor holds for the whole program, through
 * the fields of a MeshEditor instance. Opening the form sets the mesh and shows the window;
 * showEvent then lets the editor load its fields and copies them to the widgets. The grid commands
 * and the wall command share act(), which reads the fields, runs the editor and shows the result,
 * while small changes such as a checkbox or the sampling text update only what they affect. OK and
 * Cancel close the form only if the editor agrees.
 */
#include "editors/terrain/forms/TMeshProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/FoundWindows.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "terrain/MeshRep.h"

namespace {

constexpr const char* kSection = "MeshProp";
constexpr const char* kClassName = "TMeshProp";
// Index of the page holding HelpDef. It follows from the order in which the pages are added:
// TabSheet1 is 0, TabSheet2 is 1 and TabSheet3 is 2, so a page inserted before it shifts the
// number.
constexpr int kHelpPage = 2;

QString textOf(const std::string& text)
{
    return fromLatin1(text.c_str());
}

std::string bytesOf(const QString& text)
{
    return toLatin1(text).toStdString();
}

std::string codeOf(const TExtendEdit* edit)
{
    return edit->code().toStdString();
}

} // namespace

TMeshProp::TMeshProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, kSection);
    setWindowTitle(QStringLiteral("Mesh Property Window"));
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    makeGeneralPage(rows);

    QWidget* codePage = rows.page(PageCtrl, "TabSheet2");
    CostFunc = rows.named(new TExtendEdit(codePage), "CostFunc");
    markRawBytes(CostFunc);
    (new QVBoxLayout(codePage))->addWidget(CostFunc);
    CostFunc->setCompletion(true);

    QWidget* helpPage = rows.page(PageCtrl, "TabSheet3");
    HelpDef = rows.named(new TExtendEdit(helpPage), "HelpDef");
    (new QVBoxLayout(helpPage))->addWidget(HelpDef);

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_ok, bt_cancel}));

    // The signals below for the sampling text, the mesh type and the checkboxes (textEdited,
    // activated, clicked) come only from the user. That is why showFields can set the same widgets
    // without blocking signals; with textChanged or toggled it would call the handlers back.
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TMeshProp::PageCtrlChange);
    connect(tf_sampling, &QLineEdit::textEdited, this, &TMeshProp::tf_samplingChange);
    connect(cb_mtype, &QComboBox::activated, this, &TMeshProp::cb_mtypeChange);
    connect(cb_hideAtDesign, &QCheckBox::clicked, this, &TMeshProp::cb_hideAtDesignClick);
    connect(cb_locked, &QCheckBox::clicked, this, &TMeshProp::cb_lockedClick);
    connect(bt_create, &QPushButton::clicked, this, &TMeshProp::bt_createClick);
    connect(bt_resample, &QPushButton::clicked, this, &TMeshProp::bt_resampleClick);
    connect(bt_clear, &QPushButton::clicked, this, &TMeshProp::bt_clearClick);
    connect(bt_delete, &QPushButton::clicked, this, &TMeshProp::bt_deleteClick);
    connect(bt_wallApply, &QPushButton::clicked, this, &TMeshProp::bt_wallApplyClick);
    connect(bt_export, &QPushButton::clicked, this, &TMeshProp::bt_exportClick);
    connect(bt_import, &QPushButton::clicked, this, &TMeshProp::bt_importClick);
    connect(bt_ok, &QPushButton::clicked, this, &TMeshProp::bt_okClick);
    connect(bt_cancel, &QPushButton::clicked, this, &TMeshProp::bt_cancelClick);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(MeshEditor::kHelpContext);
    });
}

void TMeshProp::makeGeneralPage(FormRows& rows)
{
    QWidget* page = rows.page(PageCtrl, "TabSheet1");
    auto pageLayout = new QVBoxLayout(page);

    QGroupBox* settings = rows.group("GroupBox1", page);
    auto settingsGrid = new QGridLayout(settings);
    cb_mtype = rows.named(new QComboBox(settings), "cb_mtype");
    // The order of the entries matters, because the index goes to the editor as typeRow. An index
    // of -1 selects none of them and lets the placeholder show.
    cb_mtype->addItems({QStringLiteral("Material"), QStringLiteral("Proximity"), QStringLiteral("User Data")});
    cb_mtype->setPlaceholderText(QStringLiteral("Choose..."));
    tf_name = rows.named(new QLineEdit(settings), "tf_name");
    tf_sampling = rows.hinted(rows.named(new QLineEdit(settings), "tf_sampling"));
    lb_size = rows.named(new QLabel(settings), "lb_size");
    lb_cells = rows.named(new QLabel(settings), "lb_cells");
    bt_create = rows.captioned(new QPushButton(settings), "bt_create");
    settingsGrid->addWidget(cb_mtype, 0, 0, 1, 2);
    settingsGrid->addWidget(tf_name, 1, 0, 1, 2);
    settingsGrid->addWidget(tf_sampling, 2, 0);
    settingsGrid->addWidget(rows.label("ut_sampling", settings), 2, 1);
    settingsGrid->addWidget(lb_size, 3, 0, 1, 2);
    settingsGrid->addWidget(lb_cells, 4, 0, 1, 2);
    settingsGrid->addWidget(bt_create, 5, 0, 1, 2);

    QGroupBox* actions = rows.group("GroupBox2", page);
    auto actionRow = new QHBoxLayout(actions);
    bt_clear = rows.hinted(rows.captioned(new QPushButton(actions), "bt_clear"));
    bt_resample = rows.hinted(rows.captioned(new QPushButton(actions), "bt_resample"));
    bt_delete = rows.hinted(rows.captioned(new QPushButton(actions), "bt_delete"));
    bt_import = rows.hinted(rows.captioned(new QPushButton(actions), "bt_import"));
    bt_export = rows.hinted(rows.captioned(new QPushButton(actions), "bt_export"));
    for (QPushButton* button : {bt_clear, bt_resample, bt_delete, bt_import, bt_export})
        actionRow->addWidget(button);

    QGroupBox* options = rows.group("GroupBox3", page);
    auto optionsGrid = new QGridLayout(options);
    cb_hideAtDesign = rows.check(optionsGrid, "cb_hideAtDesign");
    cb_hideAtRuntime = rows.check(optionsGrid, "cb_hideAtRuntime");
    cb_locked = rows.check(optionsGrid, "cb_locked");
    cb_grid = rows.check(optionsGrid, "cb_grid");
    tf_awall = rows.hinted(rows.row(optionsGrid, "lb_awall", new QLineEdit, "tf_awall", "ut_awall"));
    tf_wallc = rows.hinted(rows.row(optionsGrid, "lb_wallc", new QLineEdit, "tf_wallc", "ut_wallc"));
    // The row helper creates these captions and units, so they are looked up by name.
    // updateEnabledState greys them together with their fields and needs all four pointers.
    lb_awall = options->findChild<QLabel*>(QStringLiteral("lb_awall"));
    ut_awall = options->findChild<QLabel*>(QStringLiteral("ut_awall"));
    lb_wallc = options->findChild<QLabel*>(QStringLiteral("lb_wallc"));
    ut_wallc = options->findChild<QLabel*>(QStringLiteral("ut_wallc"));
    bt_wallApply = rows.hinted(rows.captioned(new QPushButton(options), "bt_wallApply"));
    // rowCount() is the first row after those in use, so the button lands below the options
    // however many rows they take.
    optionsGrid->addWidget(bt_wallApply, optionsGrid->rowCount(), 0, 1, 3);

    for (QGroupBox* group : {settings, actions, options})
        pageLayout->addWidget(group);
}

// The current mesh belongs to MeshEditor and not to the dialog, so it can be set before any form
// exists.
void TMeshProp::setCurrent(MeshRep* mesh)
{
    MeshEditor::setCurrent(mesh);
}

// The mesh is set before show(), because showEvent activates the editor on whatever mesh is
// current by then. If no form has been registered, the mesh is still made current and nothing is
// shown.
void TMeshProp::open(MeshRep* mesh)
{
    setCurrent(mesh);
    QDialog* form = DialogRegistry::startupFormOf(kClassName);
    if (!form)
        return;
    form->show();
    // Showing alone may leave the window behind others, so it is also raised and given the focus.
    form->raise();
    form->activateWindow();
}

// activate() has to come first: the widgets and the window title are both filled from what it
// leaves in the editor.
void TMeshProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    editor_.activate();
    showFields();
    CostFunc->setContextWithClass("Qx_Mesh", nullptr);
    BoundDialog::prepareDescription(HelpDef);
    setWindowTitle(textOf(editor_.caption()));
}

void TMeshProp::done(int code)
{
    // Every way of closing ends here, so the map never keeps a special cursor after the form is
    // gone. The value 0 is Qt::ArrowCursor.
    if (MainApp)
        MainApp->setMapCursor(0);
    QDialog::done(code);
}

// Escape and the window's close button arrive as reject(). Sending them to the cancel handler
// gives the editor the same say as the Cancel button; that handler calls done() and not reject(),
// so there is no loop.
void TMeshProp::reject()
{
    bt_cancelClick();
}

// Takes over everything the user can edit, on all three pages. The size texts, the enabled flags
// and nameWanted are left alone, since they travel the other way, from the editor to the form.
void TMeshProp::readFields()
{
    MeshFields& fields = editor_.fields;
    fields.typeRow = cb_mtype->currentIndex();
    fields.name = bytesOf(tf_name->text());
    fields.sampling = bytesOf(tf_sampling->text());
    fields.autoWall = bytesOf(tf_awall->text());
    fields.wallCoat = bytesOf(tf_wallc->text());
    fields.hideAtDesign = cb_hideAtDesign->isChecked();
    fields.hideAtRuntime = cb_hideAtRuntime->isChecked();
    fields.locked = cb_locked->isChecked();
    fields.seeGrid = cb_grid->isChecked();
    fields.costCode = codeOf(CostFunc);
    fields.description = codeOf(HelpDef);
}

void TMeshProp::showFields()
{
    const MeshFields& fields = editor_.fields;
    cb_mtype->setCurrentIndex(fields.typeRow);
    tf_name->setText(textOf(fields.name));
    tf_sampling->setText(textOf(fields.sampling));
    tf_awall->setText(textOf(fields.autoWall));
    tf_wallc->setText(textOf(fields.wallCoat));
    cb_hideAtDesign->setChecked(fields.hideAtDesign);
    cb_hideAtRuntime->setChecked(fields.hideAtRuntime);
    cb_locked->setChecked(fields.locked);
    cb_grid->setChecked(fields.seeGrid);
    // The two code editors are written only when their text differs, so a command that did not
    // touch the code leaves them undisturbed. The plain fields above are simply set again.
    if (codeOf(CostFunc) != fields.costCode)
        CostFunc->set(fields.costCode.c_str());
    if (codeOf(HelpDef) != fields.description)
        HelpDef->set(fields.description.c_str());
    showSize();
    updateEnabledState();
}

// Kept apart from showFields so that a preview of the size can refresh the two labels without
// touching the field being typed in.
void TMeshProp::showSize()
{
    lb_size->setText(textOf(editor_.fields.sizeText));
    lb_cells->setText(textOf(editor_.fields.cellsText));
}

// Only copies flags that the editor has worked out. The rules for what is allowed stay there, and
// a handler that changes one flag can call this without rewriting the texts.
void TMeshProp::updateEnabledState()
{
    const MeshFields& fields = editor_.fields;
    bt_create->setEnabled(fields.createEnabled);
    bt_ok->setEnabled(fields.okEnabled);
    cb_hideAtRuntime->setEnabled(fields.hideAtRuntimeEnabled);
    for (QWidget* control : {static_cast<QWidget*>(lb_awall), static_cast<QWidget*>(tf_awall),
                             static_cast<QWidget*>(ut_awall), static_cast<QWidget*>(lb_wallc),
                             static_cast<QWidget*>(tf_wallc), static_cast<QWidget*>(ut_wallc)})
        control->setEnabled(fields.wallsEnabled);
}

// Frame for the commands that work on the whole form. If the text check fails, nothing is read and
// the command does not run. The template can be defined here because its uses are all further down
// in the same file.
template <class Action>
void TMeshProp::act(Action action)
{
    if (!acceptLatin1Texts(this))
        return;
    readFields();
    action();
    showFields();
    // The editor asks for a name by setting nameWanted. The first page is brought forward because
    // tf_name lies on it, and the text is selected after showFields, since setText would drop the
    // selection.
    if (editor_.fields.nameWanted) {
        PageCtrl->setCurrentIndex(0);
        tf_name->selectAll();
        tf_name->setFocus();
    }
}

void TMeshProp::PageCtrlChange()
{
    // The description editor is redrawn when its page comes to the front; the other pages need no
    // such step.
    if (PageCtrl->currentIndex() == kHelpPage)
        HelpDef->repaint();
}

// Runs at each keystroke. It reads the sampling alone and refreshes only the size labels, because
// a full showFields would call setText on the field and throw the cursor to its end while the user
// is typing.
void TMeshProp::tf_samplingChange()
{
    editor_.fields.sampling = bytesOf(tf_sampling->text());
    editor_.previewSize();
    showSize();
}

void TMeshProp::cb_mtypeChange()
{
    // The other fields are read first so that showFields below brings back what was typed and not
    // the values from before the change of type.
    readFields();
    editor_.changeType(cb_mtype->currentIndex());
    showFields();
}

// Passes on just this one flag; the editor then decides what else it affects, such as whether
// cb_hideAtRuntime can be used. Texts typed elsewhere stay in their widgets until a command or OK
// reads them.
void TMeshProp::cb_hideAtDesignClick()
{
    editor_.fields.hideAtDesign = cb_hideAtDesign->isChecked();
    editor_.hideAtDesignClicked();
    updateEnabledState();
}

void TMeshProp::cb_lockedClick()
{
    // The flag must be in the fields before lockedClicked(), which takes no argument and so works
    // from the editor's own state.
    editor_.fields.locked = cb_locked->isChecked();
    editor_.lockedClicked();
    updateEnabledState();
}

void TMeshProp::bt_createClick()
{
    act([this] { editor_.create(); });
}

void TMeshProp::bt_resampleClick()
{
    act([this] { editor_.resample(); });
}

void TMeshProp::bt_clearClick()
{
    act([this] { editor_.clearAll(); });
}

void TMeshProp::bt_deleteClick()
{
    act([this] { editor_.deleteGrid(); });
}

void TMeshProp::bt_wallApplyClick()
{
    act([this] { editor_.applyWalls(); });
}

void TMeshProp::bt_exportClick()
{
    // Without a current mesh there is no name to propose, and reading it below would follow a null
    // pointer.
    const MeshRep* mesh = MeshEditor::current();
    if (!mesh)
        return;
    FileQuery query;
    query.save = true;
    query.folder = MeshEditor::sharedFolder();
    query.filter = "Meshes Database (*.msh)";
    query.proposed = mesh->name;
    // The export asks before it replaces a file.
    query.askOverwrite = false;
    const std::string chosen = chooseFile(query);
    // An empty path means that no file was chosen, and the export is then skipped.
    if (!chosen.empty())
        editor_.exportTo(chosen.c_str());
}

void TMeshProp::bt_importClick()
{
    if (!MeshEditor::current())
        return;
    // The query keeps its default for save, unlike the export, and proposes no name; only the
    // shared folder is the same for both.
    FileQuery query;
    query.folder = MeshEditor::sharedFolder();
    query.filter = "Mesh Database (*.msh)";
    const std::string chosen = chooseFile(query);
    if (!chosen.empty())
        editor_.importFrom(chosen.c_str());
}

// Does not use act() because the editor's answer is needed here. The fields are shown even when
// ok() refuses, so the form presents the state the editor left and stays open for correction.
void TMeshProp::bt_okClick()
{
    if (!acceptLatin1Texts(this))
        return;
    readFields();
    const bool closes = editor_.ok();
    showFields();
    if (closes)
        done(Accepted);
}

void TMeshProp::bt_cancelClick()
{
    // A false answer from cancel() keeps the form open. As reject() leads here too, that also
    // holds for Escape and the close button.
    if (editor_.cancel())
        done(Rejected);
}

void addMeshDialog(QWidget* owner)
{
    // Registered under the same name that open() looks up, so the two must keep sharing
    // kClassName.
    DialogRegistry::addStartupForm(kClassName, DialogRegistry::childForm<TMeshProp>(owner));
    // Ties the mesh type to this form for found objects. An object that is no MeshRep comes out of
    // the cast as null, so open() has to cope with a null mesh, as the export and import handlers
    // do.
    foundWindows().add(MeshRep::kType, [](Root* object) { TMeshProp::open(dynamic_cast<MeshRep*>(object)); });
}
