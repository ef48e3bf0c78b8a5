/*
 * Maintains two lists of list-file names in the database options through one set of methods, each
 * working on a Catalog that ties a list box and a file edit to its list. buildPage() creates a
 * page and wires its buttons to add(), remove() and reload(). Adding and removing change the
 * options directly, and refill() then rebuilds the boxes from them. The changed flags, cleared at
 * each show, tell btn_OKClick() which catalogs to read again; Cancel skips that reading but leaves
 * the options as edited.
 */
#include "model/entities/forms/TModelConfig.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <cstring>

#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/entities/ModelList.h"

namespace {

constexpr int kHelpContext = 1737;

// The button has no parent yet; it gets one through the layout that buildPage() puts it in.
QToolButton* toolButton(FormRows& rows, const char* name, QStyle::StandardPixmap icon)
{
    auto* button = rows.hinted(rows.named(new QToolButton, name));
    button->setIcon(button->style()->standardIcon(icon));
    return button;
}

// A list file's name as the list shows it: without its suffix, then without ".lst".
QString shownName(const char* name, const char* suffix)
{
    // The suffix must go first: plant_cp.lst becomes plant, while taking .lst off first would
    // leave plant_cp. A name without the suffix, such as motor.lst, still loses its .lst.
    return fromLatin1(strRemove(strRemove(name, suffix), ".lst"));
}

}  // namespace

TModelConfig::TModelConfig(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "ModelConfig");
    PageCtrl = rows.named(new QTabWidget, "PageCtrl");
    // Kind and suffix are set before buildPage(), which fills in the two null pointers.
    components_ = {ModelList::kComponents, "_cp.lst", nullptr, nullptr, false};
    dataModels_ = {ModelList::kDataModels, "_dm.lst", nullptr, nullptr, false};
    ts_components = buildPage(rows, components_,
                              {"ts_components", "pg_comp", "TabSheet3", "GroupBox1", "lb_comp", "Label2", "tf_compFile",
                               "bt_addComp", "bt_delComp", "bt_reloadComp"});
    ts_datamodels = buildPage(rows, dataModels_,
                              {"ts_datamodels", "pg_modl", "TabSheet5", "GroupBox2", "lb_dml", "Label1", "tf_dmlFile",
                               "bt_addDml", "bt_delDml", "bt_reloadDml"});
    btn_OK = rows.captioned(new QPushButton, "btn_OK");
    btn_Cancel = rows.captioned(new QPushButton, "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton, "btn_Help");
    // Without this, Enter in a file edit could press a button, as push buttons in a QDialog are
    // auto-default.
    for (QPushButton* button : {btn_OK, btn_Cancel, btn_Help})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_Help);
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttons);
    // The controls of the pages, found once they are the window's.
    pg_comp = findChild<QTabWidget*>(QStringLiteral("pg_comp"));
    pg_modl = findChild<QTabWidget*>(QStringLiteral("pg_modl"));
    TabSheet3 = findChild<QWidget*>(QStringLiteral("TabSheet3"));
    TabSheet5 = findChild<QWidget*>(QStringLiteral("TabSheet5"));
    GroupBox1 = findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    GroupBox2 = findChild<QGroupBox*>(QStringLiteral("GroupBox2"));
    Label1 = findChild<QLabel*>(QStringLiteral("Label1"));
    Label2 = findChild<QLabel*>(QStringLiteral("Label2"));
    // These four are at hand in the catalogs since buildPage() and need no search by name.
    lb_comp = components_.names;
    lb_dml = dataModels_.names;
    tf_compFile = components_.file;
    tf_dmlFile = dataModels_.file;
    bt_addComp = findChild<QToolButton*>(QStringLiteral("bt_addComp"));
    bt_delComp = findChild<QToolButton*>(QStringLiteral("bt_delComp"));
    bt_reloadComp = findChild<QToolButton*>(QStringLiteral("bt_reloadComp"));
    bt_addDml = findChild<QToolButton*>(QStringLiteral("bt_addDml"));
    bt_delDml = findChild<QToolButton*>(QStringLiteral("bt_delDml"));
    bt_reloadDml = findChild<QToolButton*>(QStringLiteral("bt_reloadDml"));

    connect(btn_OK, &QPushButton::clicked, this, &TModelConfig::btn_OKClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

QWidget* TModelConfig::buildPage(FormRows& rows, Catalog& catalog, const PageNames& names)
{
    QWidget* page = rows.page(PageCtrl, names.tab);
    auto* inner = rows.named(new QTabWidget, names.inner);
    QWidget* sheet = rows.page(inner, names.sheet);
    QGroupBox* group = rows.group(names.group, sheet);
    catalog.names = rows.named(new QListWidget, names.list);
    catalog.names->setSelectionMode(QAbstractItemView::ExtendedSelection);
    catalog.file = rows.named(new FileEdit(FileEdit::File), names.file);
    catalog.file->setFilter(QStringLiteral("Definition Files (*.lst)"));
    QToolButton* addButton = toolButton(rows, names.add, QStyle::SP_FileDialogNewFolder);
    QToolButton* delButton = toolButton(rows, names.del, QStyle::SP_TrashIcon);
    QToolButton* reloadButton = toolButton(rows, names.reload, QStyle::SP_BrowserReload);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(rows.label(names.label, sheet));
    fileRow->addWidget(catalog.file);
    for (QToolButton* button : {addButton, delButton, reloadButton})
        fileRow->addWidget(button);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(catalog.names);
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->addWidget(group);
    sheetLayout->addLayout(fileRow);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(inner);

    // The lambdas keep a reference to the catalog, which must live as long as the page: it is
    // components_ or dataModels_, members of this window, and must not become a local.
    connect(addButton, &QToolButton::clicked, this, [this, &catalog] { add(catalog); });
    connect(delButton, &QToolButton::clicked, this, [this, &catalog] { remove(catalog); });
    connect(reloadButton, &QToolButton::clicked, this, [this, &catalog] { reload(catalog); });
    // Set at each opening of the chooser, so a changed model path in the preferences takes effect
    // without rebuilding the window.
    connect(catalog.file, &FileEdit::beforeDialog, this,
            [&catalog] { catalog.file->setDialogFolder(fromLatin1(programPreferences().modelPath)); });
    // Choosing a file marks the catalog even before add(), so OK reads it again.
    connect(catalog.file, &FileEdit::afterDialog, this, [&catalog] { catalog.changed = true; });
    return page;
}

FArray<char>& TModelConfig::namesOf(const Catalog& catalog) const
{
    // Looked up on each call rather than kept, so the list is that of the current database. A kind
    // other than kComponents gives the data model list, which fits the two catalogs of this
    // window.
    DbOptions& options = database().options;
    return catalog.kind == ModelList::kComponents ? options.list_cmp : options.list_dml;
}

void TModelConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    components_.changed = false;
    dataModels_.changed = false;
    refill();
}

// Rebuilds both pages whichever one changed, and empties both file edits, so a path typed on the
// other page goes too. Row n of a box is element n of its options list; remove() relies on that,
// so the rows must not be sorted or filtered.
void TModelConfig::refill()
{
    for (Catalog* catalog : {&components_, &dataModels_}) {
        catalog->file->clear();
        catalog->names->clear();
        for (const char* name : namesOf(*catalog))
            catalog->names->addItem(shownName(name, catalog->suffix));
    }
}

void TModelConfig::add(Catalog& catalog)
{
    const QByteArray path = toLatin1(catalog.file->text());
    // The options keep the bare file name and drop the folder: /models/plant_cp.lst is stored as
    // plant_cp.lst.
    const char* name = fileOfPath(path.constData());
    // A refused name leaves the edit as it is, so it can be corrected, and adds nothing to the
    // options.
    if (!*name || std::strcmp(name, "..") == 0 || std::strcmp(name, ".") == 0) {
        guiLogPrintf("The list file <%s> names no file of the model folder and is not added\n", path.constData());
        return;
    }
    // The list gets a string of its own, because path ends with this method.
    namesOf(catalog).addElem(strAlloc(name), MULTIPLE);
    catalog.file->clear();
    catalog.changed = true;
    refill();
}

void TModelConfig::remove(Catalog& catalog)
{
    for (int row = 0; row < catalog.names->count(); ++row)
        if (catalog.names->item(row)->isSelected()) {
            // The row serves as the index into the options. The loop stops at once, since after a
            // deletion the later rows are one ahead of the list until refill().
            namesOf(catalog).delElem(row, MFREE);
            break;
        }
    // Set even when no row was selected; the cost is one extra read at OK.
    catalog.changed = true;
    refill();
}

void TModelConfig::reload(Catalog& catalog)
{
    // The changed flag is left alone, so OK may read the same catalog once more.
    database().models.reloadCatalog(catalog.kind);
    refill();
}

void TModelConfig::btn_OKClick()
{
    // An unmarked catalog is skipped, so OK without edits reads nothing.
    for (const Catalog* catalog : {&components_, &dataModels_})
        if (catalog->changed)
            database().models.reloadCatalog(catalog->kind);
    accept();
}
