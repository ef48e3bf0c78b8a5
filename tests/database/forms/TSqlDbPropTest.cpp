#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

#include "SqlDialogs.h"
#include "codeedit/forms/TExtendEdit.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "database/forms/TSqlDbProp.h"

namespace {

class TSqlDbPropTest : public SqlDialogTest {
protected:
    void TearDown() override
    {
        dialog.close();
        SqlDialogTest::TearDown();
    }

    // The dialog as the workspace opens it on the schema.
    void open(SqlDbRep* target)
    {
        currentAttachment = target;
        dialog.show();
        settle();
    }

    QLineEdit* name() { return control<QLineEdit>(&dialog, "tf_Name"); }
    QListWidget* tables() { return control<QListWidget>(&dialog, "lb_tables"); }

    std::vector<std::string> lines()
    {
        std::vector<std::string> shown;
        for (int i = 0; i < tables()->count(); ++i)
            shown.push_back(latin1(tables()->item(i)->text()));
        return shown;
    }

    void chooseTable(int row)
    {
        tables()->setCurrentRow(row);
        QTest::mouseClick(tables()->viewport(), Qt::LeftButton, {}, tables()->visualItemRect(tables()->item(row)).center());
    }

    // Picks the file in the file dialog about to open.
    void pickFile(const std::string& path)
    {
        onceShown([path] {
            auto fileDialog = shownWindow<QFileDialog>();
            ASSERT_NE(fileDialog, nullptr);
            fileDialog->selectFile(fromLatin1(path.c_str()));
            static_cast<QDialog*>(fileDialog)->accept();
        });
    }

    TempDir exchangeDir;
    TSqlDbProp dialog;
};

TEST_F(TSqlDbPropTest, ANewSchemaOpensWithItsNameSelectedAndItsTablesListed)
{
    TableRep* first = addTable(*schema, "T1", 100, 100, {{"id"}, {"name", "TEXT"}, {"price", "DOUBLE"}});
    TableRep* second = addTable(*schema, "T2", 300, 100, {{"id"}});
    second->action = TableRep::kOpen;
    open(schema);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(latin1(dialog.windowTitle()), "Schema Properties (Shop)");
    EXPECT_EQ(schema->win, static_cast<Form*>(&dialog));
    ASSERT_EQ(mainWindow.registered.size(), 1u);
    EXPECT_EQ(latin1(control<QTabWidget>(&dialog, "PageCtrl")->currentWidget()->objectName()), "Prop");
    EXPECT_EQ(latin1(name()->selectedText()), "Shop");
    EXPECT_EQ(lines(), (std::vector<std::string>{"T1 (Create 3 columns)", "T2 (Open 1 columns)"}));
    EXPECT_EQ(latin1(control<TExtendEdit>(&dialog, "HelpDef")->toPlainText()), "No Description");
    (void)first;

    dialog.close();
    EXPECT_EQ(schema->win, nullptr);
    ASSERT_EQ(mainWindow.unregistered.size(), 1u);
}

TEST_F(TSqlDbPropTest, ItEditsTheCurrentSchemaElseTheShownOneElseNothing)
{
    SqlDbRep* shown = database().sqlDbs.create("Shown");
    currentSqlDb = shown;
    open(nullptr);
    EXPECT_EQ(latin1(name()->text()), "Shown");
    dialog.close();

    open(schema);
    EXPECT_EQ(latin1(name()->text()), "Shop");
    dialog.close();

    currentSqlDb = nullptr;
    open(nullptr);
    EXPECT_FALSE(dialog.isVisible());

    // A schema bound to a dialog already stays with it; the other loads nothing.
    open(schema);
    TSqlDbProp second;
    second.show();
    settle();
    EXPECT_EQ(schema->win, static_cast<Form*>(&dialog));
    EXPECT_EQ(control<QLineEdit>(&second, "tf_Name")->text(), QString());
    second.close();
    EXPECT_EQ(schema->win, static_cast<Form*>(&dialog));
}

TEST_F(TSqlDbPropTest, ApplyWritesNameSwitchAndDescription)
{
    database().sqlDbs.create("Other");
    schema->isNew = 1;
    open(schema);
    name()->setText(QStringLiteral("Other"));
    control<QCheckBox>(&dialog, "cb_disabled")->setChecked(true);
    control<TExtendEdit>(&dialog, "HelpDef")->setPlainText(QStringLiteral("Orders and stock"));
    click(&dialog, "bt_Apply");
    EXPECT_STREQ(schema->name, "Shop");
    EXPECT_EQ(latin1(name()->text()), "Shop");
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(schema->disabled, 1);
    EXPECT_STREQ(schema->description(), "Orders and stock");
    EXPECT_EQ(schema->isNew, 0);

    name()->setText(QStringLiteral("Store room"));
    control<TExtendEdit>(&dialog, "HelpDef")->setPlainText(QStringLiteral("No Description"));
    click(&dialog, "btn_OK");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_STREQ(schema->name, "Store_room");
    EXPECT_EQ(schema->desc.text, nullptr);
}

TEST_F(TSqlDbPropTest, DeletingTheSelectedTableTwiceDeletesOne)
{
    addTable(*schema, "A", 100, 100, {{"id"}});
    addTable(*schema, "B", 300, 100, {{"id"}});
    addTable(*schema, "C", 500, 100, {{"id"}});
    open(schema);
    chooseTable(1);
    click(&dialog, "bt_del");
    click(&dialog, "bt_del");
    EXPECT_EQ(lines(), (std::vector<std::string>{"A (Create 1 columns)", "C (Create 1 columns)"}));
    EXPECT_EQ(schema->tables.tables.nbElem(), 2);
}

// The dialog keeps the clicked table's id, so a table that went away under it is never touched
// (the freed one may even share its address with an imported table).
TEST_F(TSqlDbPropTest, DeleteTakesTheClickedTableOnlyWhileTheSchemaHoldsIt)
{
    struct Case {
        const char* name;
        std::function<void(TableRep* clicked)> between;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"the list filled again", [this](TableRep*) { click(&dialog, "bt_Apply"); }, {"B (Create 1 columns)"}},
        {"removed from the schema", [this](TableRep* clicked) { schema->removeTable(clicked); },
         {"B (Create 1 columns)"}},
        {"every table replaced by an import",
         [this](TableRep*) {
             pickFile(exchangeDir.file("shop.sql"));
             click(&dialog, "bt_TblImport");
         },
         {"A (Create 1 columns)", "B (Create 1 columns)"}},
    };
    const auto fill = [this] {
        schema->clear();
        TableRep* first = addTable(*schema, "A", 100, 100, {{"id"}});
        addTable(*schema, "B", 300, 100, {{"id"}});
        return first;
    };
    fill();
    ASSERT_EQ(schema->exportSql(exchangeDir.file("shop.sql").c_str()), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableRep* clicked = fill();
        open(schema);
        chooseTable(0);
        c.between(clicked);
        click(&dialog, "bt_del");
        EXPECT_EQ(lines(), c.left);
        EXPECT_EQ(schema->tables.tables.nbElem(), static_cast<int>(c.left.size()));
        dialog.close();
    }
}

TEST_F(TSqlDbPropTest, ExportAndImportGoThroughTheSharedFolderDialogs)
{
    TempDir folder;
    addTable(*schema, "Stock", 100, 100, {{"id"}, {"count"}});
    open(schema);
    pickFile(folder.file("shop.sql"));
    click(&dialog, "bt_TblExport");
    ASSERT_EQ(messagesOf("inform").size(), 1u);
    EXPECT_EQ(messagesOf("inform")[0].title, "Exporter");
    EXPECT_EQ(messagesOf("inform")[0].text, "Schema exported successfully");
    dialog.close();

    SqlDbRep* other = database().sqlDbs.create("Empty");
    open(other);
    pickFile(folder.file("shop.sql"));
    click(&dialog, "bt_TblImport");
    ASSERT_EQ(messagesOf("inform").size(), 2u);
    EXPECT_EQ(messagesOf("inform")[1].text, "Schema imported successfully");
    EXPECT_EQ(lines(), (std::vector<std::string>{"Stock (Create 2 columns)"}));

    writeBytes(folder.file("broken.sql"), "not a schema\n");
    pickFile(folder.file("broken.sql"));
    click(&dialog, "bt_TblImport");
    ASSERT_EQ(messagesOf("error").size(), 1u);
    EXPECT_EQ(messagesOf("error")[0].title, "Importer");
    EXPECT_EQ(messagesOf("error")[0].text, "Cannot Import Schema!");
    EXPECT_EQ(lines(), (std::vector<std::string>{"Stock (Create 2 columns)"}));
}

} // namespace
