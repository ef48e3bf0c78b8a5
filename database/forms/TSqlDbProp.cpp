#include "database/forms/TSqlDbProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kHelpContext = 8617;
constexpr const char* kFilter = "SQL Schema (*.sql)";

std::optional<int> tableIdOf(const QListWidgetItem* item)
{
    if (!item)
        return std::nullopt;
    return item->data(Qt::UserRole).toInt();
}

// The schema the dialog opens on.
SqlDbRep* schemaToEdit()
{
    if (currentAttachment && currentAttachment->type == SqlDbRep::kType)
        return static_cast<SqlDbRep*>(currentAttachment);
    return currentSqlDb;
}

} // namespace

TSqlDbProp::TSqlDbProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, "SqlDbProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    Prop = rows.page(PageCtrl, "Prop");
    auto grid = new QGridLayout(Prop);
    tf_Name = rows.row(grid, "lb_name", new QLineEdit, "tf_Name");
    QGroupBox* tables = rows.group("GroupBox2", Prop);
    auto tableRows = new QGridLayout(tables);
    lb_tables = rows.named(new QListWidget(tables), "lb_tables");
    bt_del = rows.named(new QToolButton(tables), "bt_del");
    bt_del->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    tableRows->addWidget(lb_tables, 0, 0, 2, 1);
    tableRows->addWidget(bt_del, 0, 1);
    grid->addWidget(tables, grid->rowCount(), 0, 1, -1);
    cb_disabled = rows.check(grid, "cb_disabled");
    bt_TblImport = rows.captioned(new QPushButton(Prop), "bt_TblImport");
    bt_TblExport = rows.captioned(new QPushButton(Prop), "bt_TblExport");
    int row = grid->rowCount();
    grid->addWidget(bt_TblImport, row, 0);
    grid->addWidget(bt_TblExport, row, 1);

    TabSheet1 = rows.page(PageCtrl, "TabSheet1");
    HelpDef = rows.named(new TExtendEdit(TabSheet1), "HelpDef");
    (new QVBoxLayout(TabSheet1))->addWidget(HelpDef);

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    bt_Apply = rows.captioned(new QPushButton(this), "bt_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, bt_Apply, btn_Cancel}));

    connect(btn_OK, &QPushButton::clicked, this, &TSqlDbProp::btn_OKClick);
    connect(bt_Apply, &QPushButton::clicked, this, &TSqlDbProp::bt_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
    connect(PageCtrl, &QTabWidget::currentChanged, this, [this] {
        if (PageCtrl->currentWidget() == TabSheet1)
            HelpDef->repaint();
    });
    connect(lb_tables, &QListWidget::itemClicked, this, &TSqlDbProp::lb_tablesClick);
    connect(bt_del, &QToolButton::clicked, this, &TSqlDbProp::bt_delClick);
    connect(bt_TblImport, &QPushButton::clicked, this, &TSqlDbProp::bt_TblImportClick);
    connect(bt_TblExport, &QPushButton::clicked, this, &TSqlDbProp::bt_TblExportClick);
}

void TSqlDbProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    if (isBound())
        return;
    SqlDbRep* schema = schemaToEdit();
    if (!schema) {
        closeSoon();
        return;
    }
    if (!bind(*schema))
        return;
    schema_ = schema;
    load();
    showCaption("SqlDbProp", schema_->name);
    prepareDescription(HelpDef);
    PageCtrl->setCurrentWidget(Prop);
}

bool TSqlDbProp::alive() const
{
    return schema_ && database().sqlDbs.schemas.hasElem(schema_);
}

void TSqlDbProp::unbound()
{
    schema_ = nullptr;
    selectedId_.reset();
}

void TSqlDbProp::load()
{
    if (!isBound())
        return;
    tf_Name->setText(fromLatin1(schema_->name));
    if (schema_->isNew) {
        PageCtrl->setCurrentWidget(Prop);
        tf_Name->selectAll();
        tf_Name->setFocus();
    }
    cb_disabled->setChecked(schema_->disabled != 0);
    HelpDef->set(schema_->description());
    fillTables();
}

void TSqlDbProp::fillTables()
{
    lb_tables->clear();
    for (BaseObj* object : schema_->tables.tables) {
        auto table = static_cast<TableRep*>(object);
        char line[Root::kNameSize + 32];
        std::snprintf(line, sizeof line, "%s (%s %d columns)", table->name,
                      table->action == TableRep::kOpen ? "Open" : "Create", table->columns.nbElem());
        auto item = new QListWidgetItem(fromLatin1(line), lb_tables);
        item->setData(Qt::UserRole, table->id);
        if (table->id == selectedId_)
            lb_tables->setCurrentItem(item);
    }
}

void TSqlDbProp::apply()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return;
    QByteArray name = toLatin1(tf_Name->text());
    if (std::strcmp(name.constData(), schema_->name) != 0) {
        schema_->rename(name.constData(), 1);
        database().updateScenarios();
    }
    schema_->disabled = cb_disabled->isChecked() ? 1 : 0;
    schema_->desc.set(toLatin1(HelpDef->toPlainText()).constData(), Base::defaultDescription());
    schema_->isNew = 0;
}

void TSqlDbProp::btn_OKClick()
{
    if (!acceptLatin1Texts(this))
        return;
    apply();
    accept();
}

void TSqlDbProp::bt_ApplyClick()
{
    if (!acceptLatin1Texts(this))
        return;
    apply();
    load();
}

void TSqlDbProp::lb_tablesClick()
{
    selectedId_ = tableIdOf(lb_tables->currentItem());
}

void TSqlDbProp::bt_delClick()
{
    if (!isBound() || !selectedId_)
        return;
    if (BaseObj* table = schema_->findById(TableRep::kType, *selectedId_))
        schema_->removeTable(table);
    selectedId_.reset();
    fillTables();
}

void TSqlDbProp::bt_TblImportClick()
{
    if (!isBound())
        return;
    QByteArray path = openExchangeFile(kFilter);
    if (path.isEmpty())
        return;
    selectedId_.reset();
    report(schema_->importSql(path.constData()), "Importer", "Schema imported successfully", "Cannot Import Schema!");
    load();
}

void TSqlDbProp::bt_TblExportClick()
{
    if (!isBound())
        return;
    QByteArray path = saveExchangeFile(kFilter, QString());
    if (path.isEmpty())
        return;
    report(schema_->exportSql(path.constData()), "Exporter", "Schema exported successfully", "Cannot Export Schema!");
}
