/*
 * Builds a dialog with one tab per kind of object-model item and shows just the tab of the item
 * being edited. On show, the editor opens the current attachment, the dialog binds to the item,
 * and fromObject and showRows fill the controls from the editor's working copy. Record commands go
 * straight to the editor and the list is then redrawn from it, while names, texts and check boxes
 * wait until OK or Apply collects them through toObject. The tabs, the pages array and the
 * editor's page numbers share one index, so their order has to stay the same.
 */
#include "hla/som/forms/TOmtObjProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>
#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "hla/federation/FedList.h"
#include "hla/forms/HlaFormTexts.h"
#include "hla/som/forms/TOmtDataProp.h"
#include "hla/som/forms/TOmtRecordProp.h"
#include "navigation/forms/NavFormTexts.h"

namespace {

// The editor keeps its texts as Latin-1 bytes, so control text passes through here on its way in
// and through textOf on its way out.
std::string bytesOf(const QString& text)
{
    return toLatin1(text).toStdString();
}

// The text is handed over as a C string, so it ends at the first zero byte.
QString textOf(const std::string& text)
{
    return fromLatin1(text.c_str());
}

// Adding the first item to an empty combo box makes it current, so a box built with items starts
// on the first of them. An empty list gives an empty box, whose choices are filled in when an item
// is shown.
QComboBox* comboOf(std::initializer_list<const char*> items, bool editable)
{
    auto* combo = new QComboBox;
    combo->setEditable(editable);
    for (const char* item : items)
        combo->addItem(fromLatin1(item));
    return combo;
}

// Replaces the choices. The first name becomes the current text as a side effect, so callers set
// the wanted text after this call, not before it.
void setChoices(QComboBox* combo, const std::vector<std::string>& names)
{
    // clear and the first addItem both change the current entry; the blocker keeps those steps
    // from reaching listeners as if they were choices.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const std::string& name : names)
        combo->addItem(textOf(name));
}

// The record dialogs are the start-up forms of their classes.
class StartupRecordDialogs : public OmtRecordDialogs {
public:
    int editEnumerator(EnumItem* record, int mode) override
    {
        // The form is looked up at each call and not kept. A form that is absent or of another
        // class gives a null pointer here, and the caller then receives -1.
        auto* form = dynamic_cast<TOmtEnumProp*>(DialogRegistry::startupFormOf("TOmtEnumProp"));
        return form ? form->editEnumerator(record, mode) : -1;
    }
    int editField(TypeItem* record, int mode) override
    {
        TOmtItemProp* form = itemForm();
        return form ? form->editField(record, mode) : -1;
    }
    int editAttribute(ClassAttribute* record, int mode) override
    {
        TOmtItemProp* form = itemForm();
        return form ? form->editAttribute(record, mode) : -1;
    }
    int editParameter(InterParameter* record, int mode) override
    {
        TOmtItemProp* form = itemForm();
        return form ? form->editParameter(record, mode) : -1;
    }

private:
    // Fields, attributes and parameters are edited by the same form, in different modes of entry.
    // The result is null when the form is absent or of another class, so each caller tests it
    // before use.
    static TOmtItemProp* itemForm()
    {
        return dynamic_cast<TOmtItemProp*>(DialogRegistry::startupFormOf("TOmtItemProp"));
    }
};

}  // namespace

// The components of a page: its tab, the letter of its controls, the labels of the name and MOM,
// the groups of the semantics and of the records (none on a page without records) and the
// records' column titles.
struct OmtPageNames {
    const char* page;
    // Goes between the prefix and the rest of a control's name: 'e' with "tf_" and "Name" gives
    // "tf_eName". buildPage also tests for 'e' to choose the kind of sort button.
    char letter;
    const char* nameLabel;
    const char* momLabel;
    const char* semantics;
    // Null makes buildPage stop before the list, which leaves the page's list and command pointers
    // null.
    const char* records;
    const char* key;
    const char* value;
};

namespace {

// In the order of the editor's pages.
constexpr OmtPageNames kPageNames[] = {
    {"Enum", 'e', "Label1", "Label2", "GroupBox1", "GroupBox2", "Enumerator", "Value"},
    {"Complex", 'c', "Label4", "Label5", "GroupBox3", "GroupBox4", "Field", "Type"},
    {"TabSheet3", 'v', "Label6", "Label7", "GroupBox5", "GroupBox6", "Alternative", "Type"},
    {"TabSheet4", 'a', "Label10", "Label11", "GroupBox8", nullptr, nullptr, nullptr},
    {"CObject", 'o', "Label16", "Label17", "GroupBox9", "GroupBox10", "Attribute", "Type"},
    {"Interaction", 'i', "Label20", "Label21", "GroupBox11", "GroupBox12", "Parameter", "Type"},
};

}  // namespace

TOmtObjProp::TOmtObjProp(QWidget* parent)
    : BoundDialog(parent), editor(database().networks.hla.omt, database().networks.hla)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    FormRows rows(this, "OmtObjProp");
    Pages = rows.named(new QTabWidget(this), "Pages");
    for (int index = 0; index < static_cast<int>(std::size(kPageNames)); ++index)
        buildPage(rows, index, kPageNames[index]);
    // Has to follow the loop above, because it adds to the grids and command rows that buildPage
    // creates.
    buildKindControls(rows);

    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttonRow(btn_help, {btn_ok, btn_Apply, btn_cancel}));
    // Runs after the last control is made, so the texts are applied to the complete dialog. The
    // result of hlaFormTexts is dereferenced directly, so an entry for this form name has to
    // exist.
    setInterfaceTexts(*this, *hlaFormTexts("TOmtObjProp"));
    // When the dialog is not bound, the test is already true at its first half: nothing is written
    // and the dialog simply accepts.
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        // A refused number keeps the dialog open.
        if (!isBound() || editor.apply(toObject()))
            accept();
    });
    connect(btn_Apply, &QPushButton::clicked, this, &TOmtObjProp::apply);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_help, &QPushButton::clicked, this, [this] {
        // A help id of 0 means there is no topic to show, and the button then does nothing.
        if (MainApp && editor.helpId())
            MainApp->showHelp(editor.helpId());
    });
}

// Creates the part that the kinds have in common: name, MOM, semantics and, where the names give a
// records group, the list with its commands. The result lives in the pages array under the given
// index, and buildKindControls later appends to its grid and command row.
TOmtObjProp::ItemPage& TOmtObjProp::buildPage(FormRows& rows, int index, const OmtPageNames& names)
{
    ItemPage& page = pages[index];
    // Puts a control name together as prefix, page letter and rest. The string is a temporary, so
    // the pointer from c_str is good just for the call it is passed to.
    auto control = [&names](const char* prefix, const char* rest) {
        return std::string(prefix) + names.letter + rest;
    };
    page.page = rows.page(Pages, names.page);
    auto* body = new QVBoxLayout(page.page);
    page.grid = new QGridLayout;
    body->addLayout(page.grid);
    page.name = rows.row(page.grid, names.nameLabel, new QLineEdit, control("tf_", "Name").c_str());
    page.name->setMaxLength(511);
    page.mom = rows.row(page.grid, names.momLabel, comboOf({"False", "True"}, true), control("cb_", "Mom").c_str());
    QGroupBox* semantics = rows.group(names.semantics, page.page);
    page.semantics = rows.named(new QPlainTextEdit(semantics), control("mm_", "Desc").c_str());
    (new QVBoxLayout(semantics))->addWidget(page.semantics);
    body->addWidget(semantics);
    // The array page leaves here. Its list stays null, which is what showRows tests, and
    // connectList is not reached, so no null button gets connected.
    if (!names.records)
        return page;
    QGroupBox* records = rows.group(names.records, page.page);
    page.list = rows.named(new QTableWidget(0, 2, records), control("vl_", "List").c_str());
    page.list->setHorizontalHeaderLabels({fromLatin1(names.key), fromLatin1(names.value)});
    page.list->horizontalHeader()->setStretchLastSection(true);
    page.list->setSelectionBehavior(QAbstractItemView::SelectRows);
    page.list->setSelectionMode(QAbstractItemView::SingleSelection);
    page.commands = new QHBoxLayout;
    auto button = [&](const char* rest, const char* caption) {
        auto* made = new QPushButton(fromLatin1(caption), records);
        page.commands->addWidget(rows.hinted(rows.named(made, control("bt_", rest).c_str())));
        return made;
    };
    page.add = button("Add", "Add");
    page.remove = button("Del", "Delete");
    page.properties = button("Prop", "Properties");
    page.up = button("Up", "Up");
    page.down = button("Down", "Down");
    // The enumeration page has two sort buttons. This one sorts without an argument like those of
    // the other pages, and buildKindControls places bt_eVSort next to it in the same row.
    if (names.letter == 'e') {
        page.sort = rows.hinted(rows.captioned(new QPushButton(records), "bt_eESort"));
        page.commands->addWidget(page.sort);
    } else {
        page.sort = button("Sort", "Sort");
    }
    auto* list = new QVBoxLayout(records);
    list->addWidget(page.list);
    list->addLayout(page.commands);
    body->addWidget(records, 1);
    // Comes last because it connects the list and all six buttons without testing them for null.
    connectList(page);
    return page;
}

// Adds the controls that belong to one kind. They are all created whatever item is shown later, so
// toObject can read them without null tests.
void TOmtObjProp::buildKindControls(FormRows& rows)
{
    QGridLayout* grid = pages[OmtObjEditor::kEnumPage].grid;
    cb_eSize = rows.row(grid, "Label3", comboOf({"Long (64)", "Normal (32)", "Short (16)", "Octet (8)"}, true),
                        "cb_eSize");
    cb_eSafe = rows.hinted(rows.check(grid, "cb_eSafe"));
    bt_eVSort = rows.hinted(rows.captioned(new QPushButton, "bt_eVSort"));
    // The button was made without a parent; adding it to the command row, which already sits in
    // the records group, gives it one and so an owner.
    pages[OmtObjEditor::kEnumPage].commands->addWidget(bt_eVSort);
    connect(bt_eVSort, &QPushButton::clicked, this, [this] {
        // The argument true asks for the other order than the page's plain sort button, which
        // calls sortRecords with its default.
        editor.sortRecords(true);
        showRows();
    });

    const ItemPage& variant = pages[OmtObjEditor::kVariantPage];
    QGroupBox* discriminant = rows.group("GroupBox7", variant.page);
    // rowCount names the first row after the existing ones, and the group spans both the label and
    // the control column.
    variant.grid->addWidget(discriminant, variant.grid->rowCount(), 0, 1, 2);
    grid = new QGridLayout(discriminant);
    tf_vhName = rows.row(grid, "Label8", new QLineEdit, "tf_vhName");
    tf_vhName->setMaxLength(511);
    cb_vhType = rows.row(grid, "Label9", comboOf({}, true), "cb_vhType");
    bt_vhProp = rows.hinted(rows.named(new QPushButton(QStringLiteral("Properties"), discriminant), "bt_vhProp"));
    grid->addWidget(bt_vhProp, grid->rowCount(), 1);
    connect(bt_vhProp, &QPushButton::clicked, this, [this] {
        StartupRecordDialogs dialogs;
        editor.editDiscriminant(dialogs);
        showRows();
    });

    grid = pages[OmtObjEditor::kArrayPage].grid;
    cb_aType = rows.row(grid, "Label12", comboOf({}, true), "cb_aType");
    tf_aCard = rows.row(grid, "Label13", new QLineEdit, "tf_aCard");
    tf_aEncode = rows.row(grid, "Label15", new QLineEdit, "tf_aEncode");
    tf_aCard->setMaxLength(29);
    tf_aEncode->setMaxLength(29);

    grid = pages[OmtObjEditor::kClassPage].grid;
    tf_oID = rows.row(grid, "Label18", new QLineEdit, "tf_oID");
    cb_oPub = rows.check(grid, "cb_oPub");
    cb_oSub = rows.check(grid, "cb_oSub");
    cb_oSuper = rows.row(grid, "Label19", comboOf({}, true), "cb_oSuper");

    grid = pages[OmtObjEditor::kInteractionPage].grid;
    // The settings of an interaction are divided over two inner tabs, placed below the shared name
    // and MOM rows of its page.
    auto* inner = rows.named(new QTabWidget(pages[OmtObjEditor::kInteractionPage].page), "InteractionPages");
    grid->addWidget(inner, grid->rowCount(), 0, 1, 2);
    grid = new QGridLayout(rows.page(inner, "TabSheet1"));
    tf_iID = rows.row(grid, "Label22", new QLineEdit, "tf_iID");
    cb_iPub = rows.check(grid, "cb_iPub");
    cb_iSub = rows.check(grid, "cb_iSub");
    cb_iSuper = rows.row(grid, "Label23", comboOf({}, true), "cb_iSuper");
    grid = new QGridLayout(rows.page(inner, "TabSheet2"));
    cb_delivery = rows.row(grid, "Label24", comboOf({"reliable", "best_effort"}, true), "cb_delivery");
    cb_order = rows.row(grid, "Label25", comboOf({"timestamp", "receive"}, true), "cb_order");
    cb_space = rows.row(grid, "Label26", comboOf({}, true), "cb_space");
    // activated comes from a choice by the user and not from setCurrentText or from filling the
    // list, so loading an item in fromObject does not call chooseSuper. The item data is the
    // pointer that fillSuper stored, and it has to be cast back to the same type.
    for (QComboBox* combo : {cb_oSuper, cb_iSuper})
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            editor.chooseSuper(static_cast<OmtRep*>(combo->itemData(index).value<void*>()));
        });
}

// Each command first changes the editor and then calls showRows, because the table is a mere
// picture of the editor's rows and does not follow them by itself.
void TOmtObjProp::connectList(ItemPage& page)
{
    // Table rows count from 0 and the editor's from 1: row 0 selects 1, and the table's -1 for no
    // current cell becomes 0.
    connect(page.list, &QTableWidget::currentCellChanged, this, [this](int row) { editor.selectRow(row + 1); });
    // Shared by the double click and the Properties button. The dialogs object has no state and is
    // needed just for the length of the call.
    auto properties = [this] {
        StartupRecordDialogs dialogs;
        editor.showProperties(dialogs);
        showRows();
    };
    connect(page.list, &QTableWidget::cellDoubleClicked, this, properties);
    connect(page.properties, &QPushButton::clicked, this, properties);
    connect(page.add, &QPushButton::clicked, this, [this] {
        StartupRecordDialogs dialogs;
        editor.addRecord(dialogs);
        showRows();
    });
    connect(page.remove, &QPushButton::clicked, this, [this] {
        editor.removeRow();
        showRows();
    });
    connect(page.up, &QPushButton::clicked, this, [this] {
        editor.moveUp();
        showRows();
    });
    connect(page.down, &QPushButton::clicked, this, [this] {
        editor.moveDown();
        showRows();
    });
    connect(page.sort, &QPushButton::clicked, this, [this] {
        editor.sortRecords();
        showRows();
    });
}

// Opening, binding and filling depend on each other in this order: bind needs the item that open
// provides, and the tab to show is known once the editor is open.
void TOmtObjProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    if (isBound())
        return;
    if (!editor.open(currentAttachment)) {
        closeSoon();
        return;
    }
    // The editor was opened a moment ago, so a refused bind has to close it again, or the working
    // copy would outlive the attempt.
    if (!bind(*editor.item())) {
        editor.close();
        closeSoon();
        return;
    }
    setWindowTitle(textOf(editor.caption()));
    // The tabs were added in the order of kPageNames, so a tab's index can be compared with the
    // editor's page number directly.
    for (int index = 0; index < Pages->count(); ++index)
        Pages->setTabVisible(index, index == editor.page());
    if (editor.page() != OmtObjEditor::kNoPage)
        Pages->setCurrentIndex(editor.page());
    fromObject();
    // Stands before showRows, which reads the rows and the selection from the editor.
    editor.refill(-1);
    showRows();
}

// Guards the array access: kNoPage is not a usable index, so it becomes a null pointer that
// fromObject and showRows test.
TOmtObjProp::ItemPage* TOmtObjProp::shownPage()
{
    return editor.page() == OmtObjEditor::kNoPage ? nullptr : &pages[editor.page()];
}

// Rebuilds the table from the editor's row texts and puts the cursor on the editor's selected row.
// A page without a list is left alone.
void TOmtObjProp::showRows()
{
    ItemPage* page = shownPage();
    if (!page || !page->list)
        return;
    // Changing the row count or the current cell would emit currentCellChanged, whose handler
    // calls selectRow and would overwrite the selection that is about to be shown.
    const QSignalBlocker blocker(page->list);
    const std::vector<std::string> rows = editor.rowTexts();
    page->list->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < page->list->rowCount(); ++row) {
        const std::string& text = rows[static_cast<size_t>(row)];
        // The first '=' separates the columns: "A=b=c" gives "A" and "b=c". Without one, find
        // returns npos, npos + 1 wraps to 0, and both columns show the whole text.
        const size_t equals = text.find('=');
        // The table takes ownership of the new item and deletes the one it replaces, so repeated
        // redraws need no clean-up here.
        page->list->setItem(row, 0, new QTableWidgetItem(textOf(text.substr(0, equals))));
        page->list->setItem(row, 1, new QTableWidgetItem(textOf(text.substr(equals + 1))));
    }
    // The editor's row 3 is table row 2. A value below 1 means that no row is selected, and the
    // cursor is taken off the table.
    if (editor.selectedRow() >= 1)
        page->list->setCurrentCell(editor.selectedRow() - 1, 0);
    else
        page->list->setCurrentCell(-1, -1);
}

void TOmtObjProp::fillSuper(QComboBox* combo)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    // Each entry carries its item as a void pointer, so two items of the same name can still be
    // told apart when one is chosen. The combo box does not own the items.
    for (OmtRep* item : editor.superChoices())
        combo->addItem(fromLatin1(item->omtName), QVariant::fromValue(static_cast<void*>(item)));
}

// Fills the shared controls and then those of the shown kind; controls of the other kinds keep
// their contents.
void TOmtObjProp::fromObject()
{
    ItemPage* page = shownPage();
    if (!page)
        return;
    const OmtObjFields fields = editor.fields();
    page->name->setText(textOf(fields.name));
    page->mom->setCurrentText(textOf(fields.mom));
    page->semantics->setPlainText(textOf(fields.semantics));
    switch (editor.page()) {
    case OmtObjEditor::kEnumPage:
        // The text goes in first and a known index then overrides it: index 1 shows "Normal (32)"
        // whatever the text was. A negative index leaves the free text standing.
        cb_eSize->setCurrentText(textOf(fields.size));
        if (fields.sizeIndex >= 0)
            cb_eSize->setCurrentIndex(fields.sizeIndex);
        cb_eSafe->setChecked(fields.safeNaming != 0);
        break;
    case OmtObjEditor::kVariantPage:
        tf_vhName->setText(textOf(fields.discriminantName));
        // The choices come before the current text, since filling the list would otherwise replace
        // the text with the first choice.
        setChoices(cb_vhType, editor.discriminantTypes());
        cb_vhType->setCurrentText(textOf(fields.discriminantType));
        break;
    case OmtObjEditor::kArrayPage:
        setChoices(cb_aType, editor.elementTypes());
        cb_aType->setCurrentText(textOf(fields.elementType));
        tf_aCard->setText(textOf(fields.cardinality));
        tf_aEncode->setText(textOf(fields.encoding));
        break;
    case OmtObjEditor::kClassPage:
        tf_oID->setText(textOf(fields.id));
        cb_oPub->setChecked(fields.publish != 0);
        cb_oSub->setChecked(fields.subscribe != 0);
        fillSuper(cb_oSuper);
        cb_oSuper->setCurrentText(textOf(fields.super));
        break;
    case OmtObjEditor::kInteractionPage:
        tf_iID->setText(textOf(fields.id));
        cb_iPub->setChecked(fields.publish != 0);
        cb_iSub->setChecked(fields.subscribe != 0);
        fillSuper(cb_iSuper);
        cb_iSuper->setCurrentText(textOf(fields.super));
        setChoices(cb_space, editor.spaceNames());
        cb_delivery->setCurrentText(textOf(fields.delivery));
        cb_order->setCurrentText(textOf(fields.order));
        cb_space->setCurrentText(textOf(fields.space));
        break;
    default:
        break;
    }
}

// Starts from the editor's own fields, so values that have no control here pass through unchanged.
OmtObjFields TOmtObjProp::toObject() const
{
    OmtObjFields fields = editor.fields();
    if (editor.page() == OmtObjEditor::kNoPage)
        return fields;
    const ItemPage& page = pages[editor.page()];
    fields.name = bytesOf(page.name->text());
    fields.mom = bytesOf(page.mom->currentText());
    fields.semantics = bytesOf(page.semantics->toPlainText());
    // From here on the controls of the kinds are read without asking which page is shown. Fields
    // of another kind therefore carry whatever its hidden controls hold.
    fields.sizeIndex = cb_eSize->currentIndex();
    fields.safeNaming = cb_eSafe->isChecked();
    fields.discriminantName = bytesOf(tf_vhName->text());
    fields.discriminantType = bytesOf(cb_vhType->currentText());
    fields.elementType = bytesOf(cb_aType->currentText());
    fields.cardinality = bytesOf(tf_aCard->text());
    fields.encoding = bytesOf(tf_aEncode->text());
    // Object classes and interactions have separate controls but share the id, publish and
    // subscribe fields, so the page decides which set is read.
    const bool isClass = editor.page() == OmtObjEditor::kClassPage;
    fields.id = bytesOf((isClass ? tf_oID : tf_iID)->text());
    fields.publish = (isClass ? cb_oPub : cb_iPub)->isChecked();
    fields.subscribe = (isClass ? cb_oSub : cb_iSub)->isChecked();
    fields.super = bytesOf(cb_oSuper->currentText());
    fields.delivery = bytesOf(cb_delivery->currentText());
    fields.order = bytesOf(cb_order->currentText());
    fields.space = bytesOf(cb_space->currentText());
    return fields;
}

// Unlike the OK handler, this ignores the editor's answer: the dialog stays open whether the
// values were taken or refused.
void TOmtObjProp::apply()
{
    if (isBound())
        editor.apply(toObject());
}

void addOmtItemDialogs(QWidget* owner)
{
    // The factory makes a new dialog without a parent at each call, so several items can have
    // their windows open side by side.
    DialogRegistry::addForm("TOmtObjProp", [] { return new TOmtObjProp; });
    addOmtDataDialog();
    addOmtRecordDialogs(owner);
}
