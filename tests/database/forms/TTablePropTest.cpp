#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextEdit>

#include <string>
#include <vector>

#include "SqlDialogs.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "database/forms/TColumnProp.h"
#include "database/forms/TSqlDbProp.h"
#include "database/forms/TTableProp.h"

namespace {

class TTablePropTest : public SqlDialogTest {
protected:
    void SetUp() override
    {
        SqlDialogTest::SetUp();
        table = addTable(*schema, "T", 100, 100, {{"a", "INT"}, {"b", "DOUBLE"}, {"c", "TEXT"}});
    }

    void TearDown() override
    {
        dialog.close();
        SqlDialogTest::TearDown();
    }

    void open()
    {
        currentAttachment = table;
        dialog.show();
        settle();
    }

    QListWidget* fields() { return control<QListWidget>(&dialog, "field_list"); }
    QCheckBox* check(const char* name) { return control<QCheckBox>(&dialog, name); }

    std::vector<std::string> lines()
    {
        std::vector<std::string> shown;
        for (int i = 0; i < fields()->count(); ++i)
            shown.push_back(latin1(fields()->item(i)->text()));
        return shown;
    }

    std::vector<std::string> columnNames() const
    {
        std::vector<std::string> names;
        for (TColumn* column : table->columns)
            names.push_back(column->name);
        return names;
    }

    void chooseColumn(int row)
    {
        QListWidgetItem* item = fields()->item(row);
        QTest::mouseClick(fields()->viewport(), Qt::LeftButton, {}, fields()->visualItemRect(item).center());
    }

    // Runs step inside the column dialog the next click opens.
    void inColumnDialog(std::function<void(TColumnProp&)> step)
    {
        onceShown([this, step] { step(columns); });
    }

    TableRep* table = nullptr;
    TColumnProp columns;
    TTableProp dialog{columns};
};

TEST_F(TTablePropTest, TheColumnLinesShowTypesArgumentsAndFlags)
{
    TColumn* id = table->newColumn();
    id->setName("id");
    id->setType("INT()");
    id->setTypeArg("11");
    id->primaryKey = 1;
    id->notNull = 1;
    table->addColumn(id);
    open();
    EXPECT_EQ(latin1(dialog.windowTitle()), "Table Properties (T)");
    EXPECT_EQ(latin1(control<QLineEdit>(&dialog, "tf_Owner")->text()), "Shop");
    EXPECT_EQ(lines(), (std::vector<std::string>{"a - INT", "b - DOUBLE", "c - TEXT", "id - INT(11) | PK NN     "}));
    ASSERT_NE(fields()->currentItem(), nullptr);
    EXPECT_EQ(latin1(fields()->currentItem()->text()), "id - INT(11) | PK NN     ");
    EXPECT_EQ(latin1(control<QWidget>(&dialog, "bt_up")->toolTip()), "Move the selected column up");

    chooseColumn(1);
    EXPECT_EQ(table->selectedColumn(), table->columns[1]);
}

TEST_F(TTablePropTest, TheWizardWritesTheInsertStatement)
{
    table->removeColumn(table->columns[2]);
    open();
    auto pages = control<QTabWidget>(&dialog, "PageCtrl");
    pages->setCurrentWidget(control<QWidget>(&dialog, "sTabSheet1"));
    QStringList wizard = control<QTextEdit>(&dialog, "mm_wizard")->toPlainText().split(u'\n');
    EXPECT_EQ(wizard, (QStringList{QStringLiteral("INSERT INTO T"), QStringLiteral("(a, b)"), QString(),
                                   QStringLiteral("VALUES('%d', '%f')"), QString(), QStringLiteral("a, b"), QString()}));
}

TEST_F(TTablePropTest, TheActionRulesTheDropAndGenerateSwitches)
{
    table->dropFirst = 1;
    table->generateFlag = 1;
    open();
    EXPECT_TRUE(check("cb_drop")->isEnabled());
    EXPECT_TRUE(check("cb_drop")->isChecked());
    EXPECT_FALSE(check("cb_generate")->isEnabled());
    EXPECT_FALSE(check("cb_generate")->isChecked());

    auto action = control<QComboBox>(&dialog, "cb_action");
    action->setCurrentIndex(1);
    emit action->activated(1);
    EXPECT_FALSE(check("cb_drop")->isEnabled());
    EXPECT_FALSE(check("cb_drop")->isChecked());
    EXPECT_TRUE(check("cb_generate")->isEnabled());
    check("cb_generate")->setChecked(true);
    click(&dialog, "btn_Apply");
    EXPECT_EQ(table->action, TableRep::kOpen);
    EXPECT_EQ(table->dropFirst, 0);
    EXPECT_EQ(table->generateFlag, 1);
    EXPECT_EQ(sqlBranchDirty, 1);
    EXPECT_EQ(mainWindow.refreshes, 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(TTablePropTest, ARefusedRenameKeepsTheOldName)
{
    addTable(*schema, "Used", 300, 100, {{"id"}});
    open();
    control<QLineEdit>(&dialog, "tf_Name")->setText(QStringLiteral("Used"));
    click(&dialog, "btn_OK");
    EXPECT_STREQ(table->name, "T");
    ASSERT_EQ(messagesOf("error").size(), 1u);
    EXPECT_EQ(messagesOf("error")[0].title, "Rename Error");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(table->win, nullptr);
}

TEST_F(TTablePropTest, UpAndDownMoveTheSelectedColumnExceptPastTheEnds)
{
    open();
    struct Case {
        int row;
        const char* button;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, "bt_up", {"a", "b", "c"}},
        {2, "bt_down", {"a", "b", "c"}},
        {0, "bt_down", {"b", "a", "c"}},
        {2, "bt_up", {"b", "c", "a"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.button) + " " + std::to_string(test.row));
        chooseColumn(test.row);
        click(&dialog, test.button);
        EXPECT_EQ(columnNames(), test.order);
    }
    EXPECT_EQ(table->selectedColumn(), table->columns[1]);
    chooseColumn(0);
    click(&dialog, "bt_del");
    EXPECT_EQ(columnNames(), (std::vector<std::string>{"c", "a"}));
}

TEST_F(TTablePropTest, AddedColumnsJoinOnlyAfterAValidOk)
{
    open();
    chooseColumn(1);
    inColumnDialog([](TColumnProp& form) { click(&form, "btn_Cancel"); });
    click(&dialog, "bt_add");
    EXPECT_EQ(columnNames(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(table->selectedColumn(), table->columns[1]);

    for (const char* refused : {"", "A"}) {
        inColumnDialog([refused](TColumnProp& form) {
            control<QLineEdit>(&form, "tf_name")->setText(fromLatin1(refused));
            click(&form, "btn_OK");
            EXPECT_TRUE(form.isVisible()) << "OK stays open on a refused name";
            click(&form, "btn_Cancel");
        });
        click(&dialog, "bt_add");
        EXPECT_EQ(columnNames(), (std::vector<std::string>{"a", "b", "c"})) << refused;
    }

    inColumnDialog([](TColumnProp& form) {
        control<QLineEdit>(&form, "tf_name")->setText(QStringLiteral("price"));
        control<QComboBox>(&form, "cb_type")->setCurrentText(QStringLiteral("DECIMAL()"));
        control<QLineEdit>(&form, "tf_tvar")->setText(QStringLiteral("8,2"));
        click(&form, "btn_OK");
    });
    click(&dialog, "bt_add");
    EXPECT_EQ(columnNames(), (std::vector<std::string>{"a", "b", "c", "price"}));
    EXPECT_EQ(lines().back(), "price - DECIMAL(8,2)");
    EXPECT_EQ(latin1(fields()->currentItem()->text()), "price - DECIMAL(8,2)");
}

TEST_F(TTablePropTest, ADoubleClickEditsTheColumnInPlace)
{
    open();
    inColumnDialog([](TColumnProp& form) {
        control<QLineEdit>(&form, "tf_name")->setText(QStringLiteral("amount"));
        click(&form, "btn_OK");
    });
    QListWidgetItem* item = fields()->item(1);
    QPoint at = fields()->visualItemRect(item).center();
    QTest::mouseClick(fields()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(fields()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(columnNames(), (std::vector<std::string>{"a", "amount", "c"}));
    EXPECT_EQ(lines()[1], "amount - DOUBLE");
}

TEST_F(TTablePropTest, ATableDeletedWhileItsDialogIsOpenIsNotWritten)
{
    open();
    TSqlDbProp schemaDialog;
    currentAttachment = schema;
    schemaDialog.show();
    settle();
    auto list = control<QListWidget>(&schemaDialog, "lb_tables");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    click(&schemaDialog, "bt_del");
    EXPECT_EQ(schema->tables.tables.nbElem(), 0);

    control<QLineEdit>(&dialog, "tf_Name")->setText(QStringLiteral("Gone"));
    click(&dialog, "btn_Apply");
    click(&dialog, "btn_OK");
    EXPECT_FALSE(dialog.isVisible());
    schemaDialog.close();
}

TEST_F(TTablePropTest, WithoutACurrentTableTheDialogCloses)
{
    currentAttachment = schema;
    dialog.show();
    settle();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
