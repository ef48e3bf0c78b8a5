#include "hla/som/forms/TOmtObjProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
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
#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "hla/federation/FedList.h"
#include "hla/som/forms/TOmtDataProp.h"
#include "hla/som/forms/TOmtRecordProp.h"

namespace {

std::string bytesOf(const QString& text)
{
    return toLatin1(text).toStdString();
}

QString textOf(const std::string& text)
{
    return fromLatin1(text.c_str());
}

QComboBox* comboOf(std::initializer_list<const char*> items, bool editable)
{
    auto* combo = new QComboBox;
    combo->setEditable(editable);
    for (const char* item : items)
        combo->addItem(fromLatin1(item));
    return combo;
}

void setChoices(QComboBox* combo, const std::vector<std::string>& names)
{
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
    static TOmtItemProp* itemForm()
    {
        return dynamic_cast<TOmtItemProp*>(DialogRegistry::startupFormOf("TOmtItemProp"));
    }
};

}  // namespace

TOmtObjProp::TOmtObjProp(QWidget* parent)
    : BoundDialog(parent), editor(database().networks.hla.omt, database().networks.hla)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    FormRows rows(this, "OmtObjProp");
    Pages = rows.named(new QTabWidget(this), "Pages");
    buildPage(rows, OmtObjEditor::kEnumPage, "Enum", 'e', "Enumerator", "Value", true);
    buildPage(rows, OmtObjEditor::kComplexPage, "Complex", 'c', "Field", "Type", true);
    buildPage(rows, OmtObjEditor::kVariantPage, "TabSheet3", 'v', "Alternative", "Type", true);
    buildPage(rows, OmtObjEditor::kArrayPage, "TabSheet4", 'a', nullptr, nullptr, false);
    buildPage(rows, OmtObjEditor::kClassPage, "CObject", 'o', "Attribute", "Type", true);
    buildPage(rows, OmtObjEditor::kInteractionPage, "Interaction", 'i', "Parameter", "Type", true);
    buildKindControls(rows);

    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttonRow(btn_help, {btn_ok, btn_Apply, btn_cancel}));
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        // A refused number keeps the dialog open.
        if (!isBound() || editor.apply(toObject()))
            accept();
    });
    connect(btn_Apply, &QPushButton::clicked, this, &TOmtObjProp::apply);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_help, &QPushButton::clicked, this, [this] {
        if (MainApp && editor.helpId())
            MainApp->showHelp(editor.helpId());
    });
}

TOmtObjProp::ItemPage& TOmtObjProp::buildPage(FormRows& rows, int index, const char* name, char letter,
                                              const char* key, const char* value, bool withList)
{
    ItemPage& page = pages[index];
    auto control = [letter](const char* prefix, const char* rest) {
        return std::string(prefix) + letter + rest;
    };
    page.page = rows.page(Pages, name);
    page.grid = new QGridLayout(page.page);
    page.name = rows.row(page.grid, control("lb_", "Name").c_str(), new QLineEdit, control("tf_", "Name").c_str());
    page.name->setMaxLength(511);
    page.mom = rows.row(page.grid, control("lb_", "Mom").c_str(), comboOf({"False", "True"}, true),
                        control("cb_", "Mom").c_str());
    page.semantics = rows.row(page.grid, control("lb_", "Desc").c_str(), new QPlainTextEdit,
                              control("mm_", "Desc").c_str());
    if (!withList)
        return page;
    page.list = rows.named(new QTableWidget(0, 2, page.page), control("vl_", "List").c_str());
    page.list->setHorizontalHeaderLabels({fromLatin1(key), fromLatin1(value)});
    page.list->horizontalHeader()->setStretchLastSection(true);
    page.list->setSelectionBehavior(QAbstractItemView::SelectRows);
    page.list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* rest) {
        auto* made = rows.hinted(rows.captioned(new QPushButton(page.page), control("bt_", rest).c_str()));
        buttons->addWidget(made);
        return made;
    };
    page.add = button("Add");
    page.remove = button("Del");
    page.properties = button("Prop");
    page.up = button("Up");
    page.down = button("Down");
    page.sort = button(letter == 'e' ? "ESort" : "Sort");
    const int at = page.grid->rowCount();
    page.grid->addWidget(page.list, at, 0, 1, 2);
    page.grid->addLayout(buttons, at + 1, 0, 1, 2);
    connectList(page);
    return page;
}

void TOmtObjProp::buildKindControls(FormRows& rows)
{
    QGridLayout* grid = pages[OmtObjEditor::kEnumPage].grid;
    cb_eSize = rows.row(grid, "lb_eSize", comboOf({"Long (64)", "Normal (32)", "Short (16)", "Octet (8)"}, true),
                        "cb_eSize");
    cb_eSafe = rows.hinted(rows.check(grid, "cb_eSafe"));
    bt_eVSort = rows.hinted(rows.captioned(new QPushButton, "bt_eVSort"));
    grid->addWidget(bt_eVSort, grid->rowCount(), 0);
    connect(bt_eVSort, &QPushButton::clicked, this, [this] {
        editor.sortRecords(true);
        showRows();
    });

    grid = pages[OmtObjEditor::kVariantPage].grid;
    tf_vhName = rows.row(grid, "lb_vhName", new QLineEdit, "tf_vhName");
    tf_vhName->setMaxLength(511);
    cb_vhType = rows.row(grid, "lb_vhType", comboOf({}, true), "cb_vhType");
    bt_vhProp = rows.captioned(new QPushButton, "bt_vhProp");
    grid->addWidget(bt_vhProp, grid->rowCount(), 1);
    connect(bt_vhProp, &QPushButton::clicked, this, [this] {
        StartupRecordDialogs dialogs;
        editor.editDiscriminant(dialogs);
        showRows();
    });

    grid = pages[OmtObjEditor::kArrayPage].grid;
    cb_aType = rows.row(grid, "lb_aType", comboOf({}, true), "cb_aType");
    tf_aCard = rows.row(grid, "lb_aCard", new QLineEdit, "tf_aCard");
    tf_aEncode = rows.row(grid, "lb_aEncode", new QLineEdit, "tf_aEncode");
    tf_aCard->setMaxLength(29);
    tf_aEncode->setMaxLength(29);

    grid = pages[OmtObjEditor::kClassPage].grid;
    tf_oID = rows.row(grid, "lb_oID", new QLineEdit, "tf_oID");
    cb_oPub = rows.check(grid, "cb_oPub");
    cb_oSub = rows.check(grid, "cb_oSub");
    cb_oSuper = rows.row(grid, "lb_oSuper", comboOf({}, true), "cb_oSuper");

    grid = pages[OmtObjEditor::kInteractionPage].grid;
    tf_iID = rows.row(grid, "lb_iID", new QLineEdit, "tf_iID");
    cb_iPub = rows.check(grid, "cb_iPub");
    cb_iSub = rows.check(grid, "cb_iSub");
    cb_iSuper = rows.row(grid, "lb_iSuper", comboOf({}, true), "cb_iSuper");
    cb_delivery = rows.row(grid, "lb_delivery", comboOf({"reliable", "best_effort"}, true), "cb_delivery");
    cb_order = rows.row(grid, "lb_order", comboOf({"timestamp", "receive"}, true), "cb_order");
    cb_space = rows.row(grid, "lb_space", comboOf({}, true), "cb_space");
    for (QComboBox* combo : {cb_oSuper, cb_iSuper})
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            editor.chooseSuper(static_cast<OmtRep*>(combo->itemData(index).value<void*>()));
        });
}

void TOmtObjProp::connectList(ItemPage& page)
{
    connect(page.list, &QTableWidget::currentCellChanged, this, [this](int row) { editor.selectRow(row + 1); });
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

void TOmtObjProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    if (isBound())
        return;
    if (!editor.open(currentAttachment)) {
        closeSoon();
        return;
    }
    if (!bind(*editor.item())) {
        editor.close();
        closeSoon();
        return;
    }
    setWindowTitle(textOf(editor.caption()));
    for (int index = 0; index < Pages->count(); ++index)
        Pages->setTabVisible(index, index == editor.page());
    if (editor.page() != OmtObjEditor::kNoPage)
        Pages->setCurrentIndex(editor.page());
    fromObject();
    editor.refill(-1);
    showRows();
}

TOmtObjProp::ItemPage* TOmtObjProp::shownPage()
{
    return editor.page() == OmtObjEditor::kNoPage ? nullptr : &pages[editor.page()];
}

void TOmtObjProp::showRows()
{
    ItemPage* page = shownPage();
    if (!page || !page->list)
        return;
    const QSignalBlocker blocker(page->list);
    const std::vector<std::string> rows = editor.rowTexts();
    page->list->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < page->list->rowCount(); ++row) {
        const std::string& text = rows[static_cast<size_t>(row)];
        const size_t equals = text.find('=');
        page->list->setItem(row, 0, new QTableWidgetItem(textOf(text.substr(0, equals))));
        page->list->setItem(row, 1, new QTableWidgetItem(textOf(text.substr(equals + 1))));
    }
    if (editor.selectedRow() >= 1)
        page->list->setCurrentCell(editor.selectedRow() - 1, 0);
    else
        page->list->setCurrentCell(-1, -1);
}

void TOmtObjProp::fillSuper(QComboBox* combo)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (OmtRep* item : editor.superChoices())
        combo->addItem(fromLatin1(item->omtName), QVariant::fromValue(static_cast<void*>(item)));
}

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
        cb_eSize->setCurrentText(textOf(fields.size));
        if (fields.sizeIndex >= 0)
            cb_eSize->setCurrentIndex(fields.sizeIndex);
        cb_eSafe->setChecked(fields.safeNaming != 0);
        break;
    case OmtObjEditor::kVariantPage:
        tf_vhName->setText(textOf(fields.discriminantName));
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

OmtObjFields TOmtObjProp::toObject() const
{
    OmtObjFields fields = editor.fields();
    if (editor.page() == OmtObjEditor::kNoPage)
        return fields;
    const ItemPage& page = pages[editor.page()];
    fields.name = bytesOf(page.name->text());
    fields.mom = bytesOf(page.mom->currentText());
    fields.semantics = bytesOf(page.semantics->toPlainText());
    fields.sizeIndex = cb_eSize->currentIndex();
    fields.safeNaming = cb_eSafe->isChecked();
    fields.discriminantName = bytesOf(tf_vhName->text());
    fields.discriminantType = bytesOf(cb_vhType->currentText());
    fields.elementType = bytesOf(cb_aType->currentText());
    fields.cardinality = bytesOf(tf_aCard->text());
    fields.encoding = bytesOf(tf_aEncode->text());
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

void TOmtObjProp::apply()
{
    if (isBound())
        editor.apply(toObject());
}

void addOmtItemDialogs(QWidget* owner)
{
    DialogRegistry::addForm("TOmtObjProp", [] { return new TOmtObjProp; });
    addOmtDataDialog();
    addOmtRecordDialogs(owner);
}
