/*
 * Edits one table column in a modal dialog with three tabs: settings, relation and description.
 * The constructor builds the controls and connects them; edit then stores the table and column
 * pointers and runs the dialog, and showEvent binds to the column's window and calls load to fill
 * the controls. OK and Apply both write the controls back through applyFields and then let
 * validate judge the stored column. The column pointer is the shared state: once unbound has
 * cleared it, applyFields refuses to store anything. OK closes the dialog after name and flags
 * have passed, while Apply keeps it open.
 */
#include "database/forms/TColumnProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "codeedit/forms/TExtendEdit.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/ObjectRecord.h"
#include "database/Root.h"
#include "database/TColumn.h"
#include "database/TableList.h"
#include "database/TableRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kSettingsHelp = 8694;
constexpr int kRelationHelp = 8738;

// These are suggestions, since the combo is editable. The pair "()" in an entry is what
// cb_typeChange looks for when it decides whether the argument field is open.
constexpr const char* kTypes[] = {"INT",    "INT()",     "DECIMAL", "DECIMAL()", "FLOAT", "DOUBLE",   "BINARY",
                                  "VARBINARY()", "CHAR", "VARCHAR()", "TEXT",    "LONGTEXT", "BLOB",  "LONGBLOB",
                                  "BIT",    "DATE",      "DATETIME", "TIME",     "TIMESTAMP", "YEAR", "ENUM"};

// The check boxes of the flags and the flags they show, in the form's order.
struct FlagBox {
    const char* name;
    int16_t TColumn::*flag;
};
// The position in this table is also the index into flagBoxes_, which the header sizes at 7, so a
// further row here needs a larger array there. The flag is a pointer to member, which lets load
// and applyFields handle the flags in one loop.
constexpr FlagBox kFlags[] = {
    {"cb_pk", &TColumn::primaryKey}, {"cb_nn", &TColumn::notNull},    {"cb_ui", &TColumn::uniqIndex},
    {"cb_ai", &TColumn::autoInc},    {"cb_un", &TColumn::isUnsigned}, {"cb_fz", &TColumn::zeroFill},
    {"cb_bin", &TColumn::isBinary},
};

QComboBox* editableCombo()
{
    auto combo = new QComboBox;
    combo->setEditable(true);
    return combo;
}

QComboBox* cardinalityCombo()
{
    QComboBox* combo = editableCombo();
    combo->addItems({QStringLiteral("1"), QStringLiteral("n")});
    return combo;
}

QByteArray textOf(const QComboBox* combo)
{
    return toLatin1(combo->currentText());
}

// atoi reads leading digits, so "1" gives 1, while "n" or an empty text gives 0.
int cardinalityOf(const QComboBox* combo)
{
    return std::atoi(textOf(combo).constData());
}

// A missing list gives null, just as a name that is not found does, so callers have one case to
// test. The cast is unchecked and relies on the list holding TableRep objects.
TableRep* tableNamed(TableList* list, const char* name)
{
    return list ? static_cast<TableRep*>(list->find(name, nullptr)) : nullptr;
}

} // namespace

TColumnProp::TColumnProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, "ColumnProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    TabSheet1 = rows.page(PageCtrl, "TabSheet1");
    buildSettings(rows, TabSheet1);
    buildRelation(rows, rows.page(PageCtrl, "TabSheet2"));
    TabSheet3 = rows.page(PageCtrl, "TabSheet3");
    HelpDef = rows.named(new TExtendEdit(TabSheet3), "HelpDef");
    (new QVBoxLayout(TabSheet3))->addWidget(HelpDef);

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    // The signals are connected after both pages are built. Adding the first item to an empty
    // combo changes its current text, so earlier connections would run the slots on a half-built
    // dialog.
    connect(btn_OK, &QPushButton::clicked, this, &TColumnProp::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TColumnProp::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, &TColumnProp::btn_HelpClick);
    connect(PageCtrl, &QTabWidget::currentChanged, this, [this] {
        if (PageCtrl->currentWidget() == TabSheet3)
            HelpDef->repaint();
    });
    connect(cb_type, &QComboBox::currentTextChanged, this, &TColumnProp::cb_typeChange);
    // clicked is not emitted by setChecked, so load has to call cb_enabledClick itself after
    // setting the box.
    connect(cb_enabled, &QCheckBox::clicked, this, &TColumnProp::cb_enabledClick);
    connect(cb_table, &QComboBox::currentTextChanged, this, &TColumnProp::cb_tableChange);
}

void TColumnProp::buildSettings(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_name = rows.row(grid, "lb_name", new QLineEdit, "tf_name");
    // One character less than the buffer, which leaves room for the terminating zero.
    tf_name->setMaxLength(Root::kNameSize - 1);
    cb_type = rows.row(grid, "lb_type", editableCombo(), "cb_type");
    for (const char* type : kTypes)
        cb_type->addItem(fromLatin1(type));
    tf_tvar = rows.named(new QLineEdit(page), "tf_tvar");
    markBlockText(tf_tvar);
    // rowCount() - 1 is the row just made for the type, so the argument field stands beside the
    // combo in column 2.
    grid->addWidget(tf_tvar, grid->rowCount() - 1, 2);
    tf_defv = rows.row(grid, "lb_default_value", new QLineEdit, "tf_defv");
    tf_defv->setMaxLength(TColumn::kDefValueSize - 1);
    QGroupBox* flags = rows.group("GroupBox2", page);
    auto flagRows = new QGridLayout(flags);
    for (std::size_t i = 0; i < std::size(kFlags); ++i)
        flagBoxes_[i] = rows.check(flagRows, kFlags[i].name);
    grid->addWidget(flags, grid->rowCount(), 0, 1, -1);
    // After the group box is added, rowCount() names the empty row below it. Stretching that row
    // keeps the controls together at the top of the page.
    grid->setRowStretch(grid->rowCount(), 1);
}

void TColumnProp::buildRelation(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    cb_lcard = rows.row(grid, "lb_lcard", cardinalityCombo(), "cb_lcard");
    QGroupBox* related = rows.group("GroupBox1", page);
    auto relatedRows = new QGridLayout(related);
    cb_table = rows.row(relatedRows, "lb_table", editableCombo(), "cb_table");
    cb_column = rows.row(relatedRows, "lb_column", editableCombo(), "cb_column");
    cb_enabled = rows.check(relatedRows, "cb_enabled");
    cb_rcard = rows.row(relatedRows, "lb_rcard", cardinalityCombo(), "cb_rcard");
    // The labels come into being inside rows.row, so they are fetched by object name once their
    // rows exist. cb_enabledClick uses these pointers to grey them with their combos.
    lb_table = findChild<QLabel*>(QStringLiteral("lb_table"));
    lb_column = findChild<QLabel*>(QStringLiteral("lb_column"));
    lb_rcard = findChild<QLabel*>(QStringLiteral("lb_rcard"));
    grid->addWidget(related, grid->rowCount(), 0, 1, -1);
    grid->setRowStretch(grid->rowCount(), 1);
}

// The pointers are kept, not copied, so both objects have to outlive the dialog or be dropped
// through unbound. The result is cleared first, and leaving by Cancel therefore reports 0 even
// after an earlier OK.
void TColumnProp::edit(TableRep* table, TColumn* column)
{
    table_ = table;
    column_ = column;
    result = 0;
    runModal(*this);
}

void TColumnProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    if (!column_) {
        closeSoon();
        return;
    }
    // A failed bind ends the handler before load, which reads the column without testing it.
    if (!bind(column_->win))
        return;
    load();
    showCaption("ColumnProp", column_->name);
    PageCtrl->setCurrentWidget(TabSheet1);
    prepareDescription(HelpDef);
    tf_name->setFocus();
}

// With column_ null, alive() turns false, and applyFields, validate and cb_typeChange take their
// no-column branches instead of following an old pointer.
void TColumnProp::unbound()
{
    column_ = nullptr;
    table_ = nullptr;
}

// Fills the controls from the column. The order matters in the relation part, because changing the
// text of cb_table runs cb_tableChange, which refills the column list and empties its text.
void TColumnProp::load()
{
    tf_name->setText(fromLatin1(column_->name));
    cb_type->setCurrentText(fromLatin1(column_->type));
    tf_defv->setText(fromLatin1(column_->defValue));
    for (std::size_t i = 0; i < std::size(kFlags); ++i)
        flagBoxes_[i]->setChecked(column_->*kFlags[i].flag != 0);
    cb_lcard->setCurrentText(QString::number(column_->cardinality));
    cb_rcard->setCurrentText(QString::number(column_->relCardinality));
    cb_enabled->setChecked(column_->related != nullptr);
    cb_enabledClick();
    HelpDef->set(column_->description);

    TableRep* relatedTable = column_->related ? column_->related->table : nullptr;
    // The first name added becomes the current text and makes cb_tableChange list that table's
    // columns. The explicit fillColumns below replaces that list: with no relation it gets null
    // and leaves it empty. The column text is set last, or the table signal would wipe it.
    cb_table->clear();
    if (TableList* list = table_ ? table_->list : nullptr)
        for (BaseObj* other : list->tables)
            if (other != table_)
                cb_table->addItem(fromLatin1(other->name));
    cb_table->setCurrentText(relatedTable ? fromLatin1(relatedTable->name) : QString());
    // Called directly because setCurrentText above emits nothing when the type equals the text
    // already shown, and the argument would then still be that of the previous column.
    cb_typeChange();
    fillColumns(relatedTable ? relatedTable->name : nullptr);
    cb_column->setCurrentText(column_->related ? fromLatin1(column_->related->name) : QString());
}

// The list is emptied first, so a null name, a missing table or a name that tableNamed does not
// find leaves no columns on offer. This is usual while a table name is being typed.
void TColumnProp::fillColumns(const char* tableName)
{
    cb_column->clear();
    if (TableRep* other = tableName && table_ ? tableNamed(table_->list, tableName) : nullptr)
        for (TColumn* column : other->columns)
            cb_column->addItem(fromLatin1(column->name));
}

// "VARCHAR()" opens the argument field and shows the argument stored in the column; "INT" closes
// and empties it. "VARCHAR(20)" does not contain the pair "()", so it closes the field too.
// Changing the type replaces an argument typed but not yet applied.
void TColumnProp::cb_typeChange()
{
    bool withArgument = cb_type->currentText().contains(QStringLiteral("()"));
    tf_tvar->setEnabled(withArgument);
    tf_tvar->setText(withArgument && column_ ? fromLatin1(column_->typeArg) : QString());
}

void TColumnProp::cb_enabledClick()
{
    for (QWidget* control : std::initializer_list<QWidget*>{lb_table, cb_table, lb_column, cb_column, lb_rcard, cb_rcard})
        control->setEnabled(cb_enabled->isChecked());
}

void TColumnProp::cb_tableChange()
{
    QByteArray name = textOf(cb_table);
    if (name.isEmpty())
        return;
    fillColumns(name.constData());
    // Filling the list selects its first column by itself. Clearing the text leaves the choice to
    // the user and drops a column name that belonged to the former table.
    cb_column->setCurrentText(QString());
}

void TColumnProp::apply()
{
    // The outcome is dropped: a refused name has already been reported, and the other fields are
    // stored regardless.
    applyFields();
}

// A null reason means the name is accepted. column_ goes into the search as the exception, so
// keeping the column's present name is not taken for a duplicate.
bool TColumnProp::nameAccepted(const char* text) const
{
    const char* why = nullptr;
    if (!text || !*text)
        why = "A column needs a name!\nThe column keeps its name.";
    else if (table_ && table_->columnNamedLike(text, column_))
        why = strAdd3("The table already has a column named\n", text, "!\nThe column keeps its name.");
    if (!why)
        return true;
    TErrorDlg::ShowError("Error", why, 1);
    return false;
}

bool TColumnProp::applyFields()
{
    if (!column_ || !acceptLatin1Texts(this))
        return false;
    char name[Root::kNameSize];
    // The check below runs on the converted and shortened name, which is the one that would be
    // stored, not on the text as typed.
    cutName(name, toObjectName(toLatin1(tf_name->text()).constData()));
    // A refused name does not stop the rest: the other fields are still written, the focus goes to
    // the name, and the false returned at the end keeps OK from closing the dialog.
    const bool named = nameAccepted(name);
    if (named)
        column_->setName(name);
    else
        tf_name->setFocus();
    QByteArray type = textOf(cb_type);
    column_->setType(type.constData());
    // Without a type there is no argument either, so null is passed. The converted text is a
    // temporary that lives until the end of the statement, so its pointer must not be used after
    // the setter returns.
    column_->setTypeArg(type.isEmpty() ? nullptr : toLatin1(tf_tvar->text()).constData());
    column_->setDefValue(toLatin1(tf_defv->text()).constData());
    for (std::size_t i = 0; i < std::size(kFlags); ++i)
        column_->*kFlags[i].flag = flagBoxes_[i]->isChecked() ? 1 : 0;
    column_->setDescription(toLatin1(HelpDef->toPlainText()).constData());
    column_->cardinality = cardinalityOf(cb_lcard);
    column_->relCardinality = cardinalityOf(cb_rcard);
    if (cb_enabled->isChecked()) {
        // The relation is stored as two names first; resolveRelation then works on the column from
        // there. Without a table the names are stored and nothing is resolved.
        column_->setRelation(textOf(cb_table).constData(), textOf(cb_column).constData());
        if (table_)
            table_->resolveRelation(column_);
    } else {
        // Switching the relation off has to clear the names, the pointer and the unresolved mark
        // together, or load would still find a related column.
        column_->setRelation(nullptr, nullptr);
        column_->related = nullptr;
        column_->unresolved = 0;
    }
    return named;
}

// Reads the column and not the check boxes, so it tells about the new values only after
// applyFields. Primary key 1 with not null 0 gives the message and 0; the stored flags stay as
// they are.
int TColumnProp::validate()
{
    if (column_ && column_->primaryKey && !column_->notNull) {
        TErrorDlg::ShowError("Error", "Primary key must be set Not Null", 1);
        return 0;
    }
    return 1;
}

void TColumnProp::btn_OKClick()
{
    // The order counts: validate needs the fields already written. If a step fails, the dialog
    // stays open and result stays 0, though the column may by then hold the new values.
    if (!acceptLatin1Texts(this) || !applyFields() || !validate())
        return;
    sqlBranchDirty = 1;
    result = 1;
    if (MainApp)
        MainApp->refreshAll();
    accept();
}

void TColumnProp::btn_ApplyClick()
{
    if (!acceptLatin1Texts(this))
        return;
    apply();
    // The answer is not used here: the message informs the user, and the refresh follows either
    // way. result is left alone, since it reports OK.
    validate();
    sqlBranchDirty = 1;
    if (MainApp)
        MainApp->refreshAll();
}

void TColumnProp::btn_HelpClick()
{
    // The description tab shares the help page of the relation tab.
    if (MainApp)
        MainApp->showHelp(PageCtrl->currentWidget() == TabSheet1 ? kSettingsHelp : kRelationHelp);
}
