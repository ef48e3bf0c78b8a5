/*
 * Shows the state of an OmtImportTool in a modal dialog and hands the user's choices back to it.
 * Showing the form activates the tool and fills the controls from it; the buttons read the
 * controls back, let the tool act and redraw the lists. The tool holds the lists of choices, and
 * the check lists mirror them row by row, so checks must be read back before the tool works on
 * them. A successful generation closes the dialog and refreshes the design tree.
 */
#include "hla/som/forms/TImpOMT.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/forms/BoundDialog.h"
#include "database/forms/TTmplSlctDlg.h"
#include "hla/forms/HlaFormTexts.h"
#include "hla/som/OmtRep.h"
#include "model/entities/EntRep.h"
#include "navigation/forms/NavFormTexts.h"

namespace {

// The template dialog of the database's entity templates.
class TemplateDialog : public OmtEntityTemplates {
public:
    // The owner is only the parent widget for the template dialogs and must outlive this object.
    explicit TemplateDialog(QWidget* owner) : owner_(owner) {}
    int choose(EntRep& entity, const char* name) override
    {
        // A new dialog for each call, so no choice carries over from one entity to the next.
        TTmplSlctDlg templates(owner_);
        templates.reset();
        templates.setObject(&entity);
        templates.execute(name);
        // Returns -1 before the entity's name is touched; any other result counts as a choice and
        // gives 1, after taking over a name the user changed.
        if (templates.result == -1)
            return -1;
        if (templates.nameChanged())
            entity.setName(templates.typedName);
        return 1;
    }

private:
    QWidget* owner_;
};

TImpOMT* startupForm()
{
    // Null when no start-up form is registered under the name or when it has another type;
    // showModalFor then sets no preset.
    return dynamic_cast<TImpOMT*>(DialogRegistry::startupFormOf("TImpOMT"));
}

// A check list on its page: the group box "What to Generate" (or the mapping's) and its invert
// button.
QListWidget* checkList(FormRows& rows, QTabWidget* pages, const char* page, const char* group, const char* list,
                       QPushButton*& invert, const char* invertName)
{
    // The list is returned and the button comes back through invert, because the caller keeps both
    // as members. Qt's parent widgets own everything made here.
    QWidget* sheet = rows.page(pages, page);
    auto* layout = new QVBoxLayout(sheet);
    QGroupBox* box = rows.group(group, sheet);
    auto* inner = new QVBoxLayout(box);
    auto* checks = rows.named(new QListWidget(box), list);
    inner->addWidget(checks);
    invert = rows.captioned(new QPushButton(sheet), invertName);
    layout->addWidget(box);
    layout->addWidget(invert);
    return checks;
}

}  // namespace

// Builds the widgets and connects them, but loads no data: the lists stay empty until the form is
// shown and OnActivate runs.
TImpOMT::TImpOMT(QWidget* parent) : QDialog(parent), tool(database())
{
    setModal(true);
    FormRows rows(this, "ImpOMT");
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");
    QWidget* maker = rows.page(PageControl1, "TabSheet1");
    auto* makerLayout = new QVBoxLayout(maker);
    QGroupBox* action = rows.group("GroupBox1", maker);
    auto* actionGrid = new QGridLayout(action);
    cb_makeObj = rows.check(actionGrid, "cb_makeObj");
    cb_makeFed = rows.check(actionGrid, "cb_makeFed");
    cb_models = rows.row(actionGrid, "Label2", new QComboBox, "cb_models");
    cb_models->setEditable(true);
    makerLayout->addWidget(action);
    auto* optimizeGrid = new QGridLayout;
    cb_optimize = rows.check(optimizeGrid, "cb_optimize");
    makerLayout->addLayout(optimizeGrid);
    PageControl2 = rows.named(new QTabWidget(maker), "PageControl2");
    makerLayout->addWidget(PageControl2);
    cl_objMap = checkList(rows, PageControl2, "TabSheet2", "GroupBox3", "cl_objMap", bt_objSelect, "bt_objSelect");
    cl_intMap = checkList(rows, PageControl2, "TabSheet3", "GroupBox4", "cl_intMap", bt_intSelect, "bt_intSelect");
    cl_entMap = checkList(rows, PageControl2, "TabSheet4", "GroupBox2", "cl_entMap", bt_allEnt, "bt_allEnt");

    bt_generate = rows.captioned(new QPushButton(this), "bt_generate");
    bt_close = rows.captioned(new QPushButton(this), "bt_close");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_generate, bt_close}));
    setInterfaceTexts(*this, *hlaFormTexts("TImpOMT"));

    connect(bt_generate, &QPushButton::clicked, this, &TImpOMT::bt_generateClick);
    connect(bt_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(OmtImportTool::kHelpId);
    });
    // Connected to clicked, which Qt does not emit for setChecked, so filling the box in
    // OnActivate does not refill the lists.
    connect(cb_optimize, &QCheckBox::clicked, this, &TImpOMT::cb_optimizeClick);
    connect(bt_objSelect, &QPushButton::clicked, this, [this] { invertClick(OmtImportTool::kObjects); });
    connect(bt_intSelect, &QPushButton::clicked, this, [this] { invertClick(OmtImportTool::kInteractions); });
    connect(bt_allEnt, &QPushButton::clicked, this, [this] { invertClick(OmtImportTool::kEntities); });
}

void TImpOMT::showModal()
{
    showModalFor(nullptr);
}

void TImpOMT::showModalFor(OmtRep* item)
{
    // The preset must be in the tool before the dialog opens, because showing it runs
    // tool.activate(). A null item, as showModal passes, clears the preset of an earlier call.
    if (TImpOMT* form = startupForm())
        form->tool.preset = item;
    DialogRegistry::openModal("TImpOMT");
}

void TImpOMT::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OnActivate();
}

void TImpOMT::OnActivate()
{
    // The tool is activated first, since the controls below are filled from its fields.
    tool.activate();
    cb_makeObj->setChecked(tool.makeObjects);
    cb_makeFed->setChecked(tool.makeFedItems);
    cb_models->clear();
    for (const std::string& name : tool.models)
        cb_models->addItem(fromLatin1(name.c_str()));
    cb_models->setCurrentIndex(tool.modelIndex);
    cb_optimize->setChecked(tool.optimize);
    showLists();
    // Set last, because clearing the box and choosing an index both change the edit text. The
    // group's name thus shows even when it is not among the models.
    cb_models->setEditText(fromLatin1(tool.group.c_str()));
}

QListWidget* TImpOMT::listOf(OmtImportTool::List list) const
{
    // The order must match the values of OmtImportTool::List, which index this array directly.
    QListWidget* const lists[] = {cl_objMap, cl_intMap, cl_entMap};
    return lists[list];
}

void TImpOMT::showLists()
{
    for (int list = 0; list < OmtImportTool::kListCount; ++list) {
        QListWidget* checks = listOf(static_cast<OmtImportTool::List>(list));
        checks->clear();
        for (const OmtChoice& choice : tool.lists[list]) {
            // Constructed with the list as its parent, the entry appends itself and belongs to the
            // list, and the next clear() deletes it. Row n is therefore entry n of
            // tool.lists[list], which takeChecks relies on.
            auto* entry = new QListWidgetItem(fromLatin1(choice.item->omtName), checks);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(choice.checked ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void TImpOMT::takeChecks()
{
    for (int list = 0; list < OmtImportTool::kListCount; ++list) {
        QListWidget* checks = listOf(static_cast<OmtImportTool::List>(list));
        // Pairs rows with choices by position: the check of row 2 goes to tool.lists[list][2].
        // This holds only while the tool's list is the one showLists last drew, so refill and
        // redraw belong together.
        for (int row = 0; row < checks->count(); ++row)
            tool.lists[list][static_cast<size_t>(row)].checked = checks->item(row)->checkState() == Qt::Checked;
    }
}

void TImpOMT::takeControls()
{
    takeChecks();
    tool.makeObjects = cb_makeObj->isChecked();
    tool.makeFedItems = cb_makeFed->isChecked();
    tool.optimize = cb_optimize->isChecked();
    // The group is taken from the edit text and not from the index, so a typed name that is not in
    // the box counts as well.
    tool.group = toLatin1(cb_models->currentText()).toStdString();
}

void TImpOMT::cb_optimizeClick()
{
    // The new setting must reach the tool before fillLists. The rows are then redrawn from the
    // tool's lists, not from the checks on screen.
    tool.optimize = cb_optimize->isChecked();
    tool.fillLists();
    showLists();
}

void TImpOMT::invertClick(OmtImportTool::List list)
{
    // The user's clicks live only in the widgets until now; without this step the inversion would
    // start from older checks and the redraw would lose the clicks.
    takeChecks();
    tool.invert(list);
    showLists();
}

void TImpOMT::bt_generateClick()
{
    // Checked before anything is copied, so a refused text leaves the tool as it was and the
    // dialog open.
    if (!acceptLatin1Texts(this))
        return;
    takeControls();
    TemplateDialog templates(this);
    // False also keeps the dialog open, with the controls already taken into the tool.
    if (!tool.generateClick(templates))
        return;
    accept();
    // The tree is refreshed only when the main window exists and is a TMainApp.
    if (auto* main = dynamic_cast<TMainApp*>(MainApp))
        main->designTree->populateModels(false);
}
