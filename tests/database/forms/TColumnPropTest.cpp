/*
 * Drives the column properties dialog through its named controls and checks what reaches the
 * column. The fixture builds three tables, one with a column related to another table, and opens
 * the dialog with a step that runs while it is shown. Checks inside the step look at the live
 * controls; those after it look at the column, the dialog's result and the recorded messages. A
 * step that leaves the dialog open has it cancelled.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <string>

#include "SqlDialogs.h"
#include "database/TColumn.h"
#include "database/TableRep.h"
#include "database/forms/TColumnProp.h"

namespace {

class TColumnPropTest : public SqlDialogTest {
protected:
    void SetUp() override
    {
        // Must come first: it empties the database and creates the schema that the tables are
        // added to.
        SqlDialogTest::SetUp();
        orders = addTable(*schema, "Orders", 100, 100, {{"id"}, {"item", "INT", 0, "Items", "code"}});
        items = addTable(*schema, "Items", 300, 100, {{"code"}, {"label", "TEXT"}});
        addTable(*schema, "Stores", 500, 100, {{"town", "TEXT"}, {"size"}});
        // Orders names Items before that table exists, so its relation can only be resolved once
        // all the tables have been added.
        orders->resolveAll();
        item = orders->findColumn("item");
    }

    // Opens the dialog on the column and runs step inside it; false when it did not show.
    bool edit(TColumn* column, std::function<void()> step)
    {
        bool shown = false;
        // Registered before the dialog opens, because the step has to run inside the edit call
        // below. The captured locals stay valid since that call returns before this method does.
        onceShown([&] {
            shown = dialog.isVisible();
            if (shown)
                step();
            // Without this, a step that does not close the dialog would leave the edit call
            // waiting. It is also why such tests find a result of 0.
            if (dialog.isVisible())
                click(&dialog, "btn_Cancel");
        });
        dialog.edit(orders, column);
        return shown;
    }

    // Shares its name with the method that opens the dialog; the argument types pick the right
    // one.
    QLineEdit* edit(const char* name) { return control<QLineEdit>(&dialog, name); }
    QComboBox* combo(const char* name) { return control<QComboBox>(&dialog, name); }
    QCheckBox* check(const char* name) { return control<QCheckBox>(&dialog, name); }

    static std::vector<std::string> itemsOf(const QComboBox* box)
    {
        std::vector<std::string> shown;
        for (int i = 0; i < box->count(); ++i)
            shown.push_back(latin1(box->itemText(i)));
        return shown;
    }

    TableRep* orders = nullptr;
    TableRep* items = nullptr;
    TColumn* item = nullptr;
    TColumnProp dialog;
};

TEST_F(TColumnPropTest, APrimaryKeyMustBeNotNull)
{
    EXPECT_TRUE(edit(item, [&] {
        check("cb_pk")->setChecked(true);
        click(&dialog, "btn_OK");
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(messagesOf("error").size(), 1u);
        EXPECT_EQ(messagesOf("error")[0].title, "Error");
        EXPECT_EQ(messagesOf("error")[0].text, "Primary key must be set Not Null");
        // The refused OK has already written the key flag to the column: the rule is checked after
        // the fields are stored, and only closing is held back.
        EXPECT_EQ(item->primaryKey, 1);
        check("cb_nn")->setChecked(true);
        click(&dialog, "btn_OK");
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(item->notNull, 1);
    EXPECT_EQ(sqlBranchDirty, 1);
    // OK was clicked twice, but only the accepted one refreshed the main window.
    EXPECT_EQ(mainWindow.refreshes, 1);
    // The column points to its dialog while that is open, and closing must clear the pointer.
    EXPECT_EQ(item->win.win, nullptr);
}

TEST_F(TColumnPropTest, OkWritesTheSettingsBack)
{
    EXPECT_TRUE(edit(item, [&] {
        EXPECT_EQ(latin1(dialog.windowTitle()), "Column Properties (item)");
        EXPECT_EQ(item->win.win, static_cast<Form*>(&dialog));
        edit("tf_name")->setText(QStringLiteral("my col"));
        // The type keeps its empty brackets, and the length is stored apart from it: "VARCHAR()"
        // and "40". Choosing such a type is what enables the length field.
        combo("cb_type")->setCurrentText(QStringLiteral("VARCHAR()"));
        EXPECT_TRUE(edit("tf_tvar")->isEnabled());
        edit("tf_tvar")->setText(QStringLiteral("40"));
        edit("tf_defv")->setText(QStringLiteral("none"));
        check("cb_un")->setChecked(true);
        combo("cb_lcard")->setCurrentText(QStringLiteral("n"));
        click(&dialog, "btn_OK");
    }));
    EXPECT_STREQ(item->name, "my_col");
    EXPECT_STREQ(item->type, "VARCHAR()");
    EXPECT_STREQ(item->typeArg, "40");
    EXPECT_STREQ(item->defValue, "none");
    EXPECT_EQ(item->isUnsigned, 1);
    // The entry "n" is stored as 0, and on reopening the box shows "0", not "n".
    EXPECT_EQ(item->cardinality, 0);

    EXPECT_TRUE(edit(item, [&] {
        EXPECT_EQ(latin1(combo("cb_lcard")->currentText()), "0");
        EXPECT_EQ(latin1(edit("tf_tvar")->text()), "40");
        // A type without a length empties and disables the field at once, but only in the dialog:
        // the step ends without OK, so the column still has VARCHAR() afterwards.
        combo("cb_type")->setCurrentText(QStringLiteral("TEXT"));
        EXPECT_FALSE(edit("tf_tvar")->isEnabled());
        EXPECT_EQ(edit("tf_tvar")->text(), QString());
    }));
    EXPECT_EQ(dialog.result, 0);
    EXPECT_STREQ(item->type, "VARCHAR()");
}

TEST_F(TColumnPropTest, ANameThatIsEmptyOrAnotherColumnsIsRefusedAndOkStaysOpen)
{
    struct Case {
        const char* typed;
        std::string why;
    } cases[] = {
        {"", "A column needs a name!\nThe column keeps its name."},
        {"<>", "A column needs a name!\nThe column keeps its name."},
        {"ID", "The table already has a column named\nID!\nThe column keeps its name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The recorder keeps adding up, and each case expects exactly two errors, one from Apply
        // and one from OK.
        messages.messages.clear();
        EXPECT_TRUE(edit(item, [&] {
            edit("tf_name")->setText(QString::fromLatin1(c.typed));
            edit("tf_defv")->setText(QStringLiteral("5"));
            click(&dialog, "btn_Apply");
            click(&dialog, "btn_OK");
            EXPECT_TRUE(dialog.isVisible());
        }));
        EXPECT_STREQ(item->name, "item");
        // Only the name is held back. The value written along with the refused name also survives
        // the closing Cancel.
        EXPECT_STREQ(item->defValue, "5") << "the other fields are written";
        EXPECT_EQ(dialog.result, 0);
        ASSERT_EQ(messagesOf("error").size(), 2u);
        EXPECT_EQ(messagesOf("error")[1].text, c.why);
    }

    // The new column is not in the table yet, but its name is still checked against the table's:
    // "Item" clashes with item. Once it is renamed in the dialog, addColumn accepts it.
    TColumn* fresh = orders->newColumn();
    EXPECT_TRUE(edit(fresh, [&] {
        edit("tf_name")->setText(QStringLiteral("Item"));
        click(&dialog, "btn_OK");
        EXPECT_TRUE(dialog.isVisible()) << "a new column is refused as the table would refuse it";
        edit("tf_name")->setText(QStringLiteral("quantity"));
        click(&dialog, "btn_OK");
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(orders->addColumn(fresh), 1);
    EXPECT_STREQ(fresh->name, "quantity");
}

TEST_F(TColumnPropTest, TheRelationListsTheOtherTablesAndTheirColumns)
{
    EXPECT_TRUE(edit(item, [&] {
        EXPECT_TRUE(check("cb_enabled")->isChecked());
        EXPECT_TRUE(combo("cb_table")->isEnabled());
        // Orders itself is missing from the list, as a column is related to other tables only.
        EXPECT_EQ(itemsOf(combo("cb_table")), (std::vector<std::string>{"Items", "Stores"}));
        EXPECT_EQ(latin1(combo("cb_table")->currentText()), "Items");
        EXPECT_EQ(itemsOf(combo("cb_column")), (std::vector<std::string>{"code", "label"}));
        EXPECT_EQ(latin1(combo("cb_column")->currentText()), "code");

        combo("cb_table")->setCurrentText(QStringLiteral("Stores"));
        EXPECT_EQ(itemsOf(combo("cb_column")), (std::vector<std::string>{"town", "size"}));
        // Changing the table refills the column list and leaves nothing chosen, so the old "code"
        // cannot be carried over to Stores.
        EXPECT_EQ(combo("cb_column")->currentText(), QString());
        combo("cb_column")->setCurrentText(QStringLiteral("town"));
        click(&dialog, "btn_OK");
    }));
    EXPECT_STREQ(item->relTable, "Stores");
    // The table is kept by name and the column as a pointer; OK must have resolved the pointer to
    // the newly chosen table's column.
    ASSERT_NE(item->related, nullptr);
    EXPECT_STREQ(item->related->name, "town");

    EXPECT_TRUE(edit(item, [&] {
        check("cb_enabled")->click();
        EXPECT_FALSE(combo("cb_table")->isEnabled());
        EXPECT_FALSE(control<QLabel>(&dialog, "lb_rcard")->isEnabled());
        click(&dialog, "btn_OK");
    }));
    // Switching the relation off clears both the pointer and the table name.
    EXPECT_EQ(item->related, nullptr);
    EXPECT_EQ(item->relTable, nullptr);
}

TEST_F(TColumnPropTest, ApplyWritesAndStaysOpenWhileCancelWritesNothing)
{
    EXPECT_TRUE(edit(item, [&] {
        edit("tf_defv")->setText(QStringLiteral("7"));
        click(&dialog, "btn_Apply");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_STREQ(item->defValue, "7");
        edit("tf_defv")->setText(QStringLiteral("8"));
        click(&dialog, "btn_Help");
        // Help depends on the page shown, so the two clicks ask for different contexts, 8694 and
        // then 8738.
        dialog.findChild<QTabWidget*>(QStringLiteral("PageCtrl"))->setCurrentIndex(1);
        click(&dialog, "btn_Help");
    }));
    // Apply wrote to the column, yet the result is 0, as it tells only whether the dialog was
    // closed by OK. The later "8" was never applied and is lost.
    EXPECT_EQ(dialog.result, 0);
    EXPECT_STREQ(item->defValue, "7");
    EXPECT_EQ(mainWindow.helpContexts, (std::vector<int>{8694, 8738}));
}

TEST_F(TColumnPropTest, WithoutAColumnTheDialogClosesAtOnce)
{
    onceShown([] {});
    // Without a column the call returns by itself, with no button pressed, and reports 0 just as
    // Cancel does.
    dialog.edit(orders, nullptr);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result, 0);
}

} // namespace
