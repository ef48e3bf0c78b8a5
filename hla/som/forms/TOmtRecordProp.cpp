#include "hla/som/forms/TOmtRecordProp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "hla/federation/FedList.h"
#include "hla/forms/HlaFormTexts.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtTypes.h"
#include "navigation/forms/NavFormTexts.h"

namespace {

constexpr int kRecordHelp = 381;

std::string bytesOf(const QString& text)
{
    return toLatin1(text).toStdString();
}

QComboBox* editableCombo(QWidget* parent, std::initializer_list<const char*> items)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    for (const char* item : items)
        combo->addItem(fromLatin1(item));
    return combo;
}

QComboBox* listCombo(QWidget* parent, std::initializer_list<const char*> items)
{
    auto* combo = new QComboBox(parent);
    for (const char* item : items)
        combo->addItem(fromLatin1(item));
    return combo;
}

void setCombo(QComboBox* combo, const std::string& text)
{
    combo->setCurrentText(fromLatin1(text.c_str()));
}

void setChoices(QComboBox* combo, const std::vector<std::string>& names)
{
    combo->clear();
    for (const std::string& name : names)
        combo->addItem(fromLatin1(name.c_str()));
}

QGridLayout* gridOf(QWidget* page)
{
    return new QGridLayout(page);
}

// A new row at the bottom of the grid whose caption is two labels, one above the other.
template <class W>
W* twoLineRow(FormRows& rows, QGridLayout* grid, const char* upper, const char* lower, W* control, const char* name)
{
    const int at = grid->rowCount();
    auto* caption = new QVBoxLayout;
    QLabel* first = rows.label(upper, grid->parentWidget());
    first->setBuddy(control);
    caption->addWidget(first);
    caption->addWidget(rows.label(lower, grid->parentWidget()));
    grid->addLayout(caption, at, 0);
    grid->addWidget(rows.named(control, name), at, 1);
    return control;
}

}  // namespace

TOmtItemProp::TOmtItemProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "OmtItemProp");
    pages = rows.named(new QTabWidget(this), "pages");
    QGridLayout* general = gridOf(rows.page(pages, "TabSheet1"));
    tf_name = rows.row(general, "lb_name", new QLineEdit, "tf_name");
    tf_cardinality = rows.row(general, "lb_cardinality", new QLineEdit, "tf_cardinality");
    mm_description = rows.row(general, "lb_description", new QPlainTextEdit, "mm_description");
    QGridLayout* type = gridOf(rows.page(pages, "TabSheet2"));
    cb_type = rows.row(type, "lb_type", editableCombo(this, {}), "cb_type");
    tf_resolution = rows.row(type, "lb_resolution", new QLineEdit, "tf_resolution");
    cb_units = rows.row(type, "lb_units", editableCombo(this, {"N/A"}), "cb_units");
    cb_accuracy = rows.row(type, "lb_accuracy", editableCombo(this, {"perfect"}), "cb_accuracy");
    cb_acc_cond = twoLineRow(rows, type, "lb_acc1", "lb_acc2", editableCombo(this, {"always"}), "cb_acc_cond");
    QGridLayout* update = gridOf(rows.page(pages, "TabSheet3"));
    cb_update = rows.row(update, "lb_update",
                         editableCombo(this, {"NA", "Static", "Periodic", "Conditionnal"}), "cb_update");
    tf_upd_cond = twoLineRow(rows, update, "lb_upd1", "lb_upd2", new QLineEdit, "tf_upd_cond");
    cb_reflect = rows.row(update, "lb_reflect", listCombo(this, {"Publish", "Subscribe", "PublishSubscribe", "Neither"}),
                          "cb_reflect");
    cb_transfert = rows.row(update, "lb_transfert",
                            listCombo(this, {"Divest", "Acquire", "DivestAcquire", "NoTransfer"}), "cb_transfert");
    QGridLayout* space = gridOf(rows.page(pages, "TabSheet4"));
    cb_space = rows.row(space, "lb_space", editableCombo(this, {}), "cb_space");
    QGridLayout* fed = gridOf(rows.page(pages, "TabSheet5"));
    cb_delivery = rows.row(fed, "lb_delivery", editableCombo(this, {"reliable", "best_effort"}), "cb_delivery");
    cb_order = rows.row(fed, "lb_order", editableCombo(this, {"timestamp", "receive"}), "cb_order");
    for (QLineEdit* edit : {tf_name, tf_cardinality, tf_resolution, tf_upd_cond})
        edit->setMaxLength(edit == tf_name ? 511 : edit == tf_cardinality ? 29 : edit == tf_resolution ? 19 : 39);

    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(BoundDialog::buttonRow(btn_help, {btn_ok, btn_cancel}));
    setInterfaceTexts(*this, *hlaFormTexts("TOmtItemProp"));
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kRecordHelp);
    });
}

int TOmtItemProp::edit(OmtRecordClass recordClass, const OmtRecordFields& fields, int mode)
{
    result = -1;
    activate(recordClass, fields, mode);
    return runModal(*this) == Accepted ? 1 : -1;
}

int TOmtItemProp::editField(TypeItem* record, int mode)
{
    if (record && edit(OmtRecordClass::Field, omtRecordFields(*record), mode) == 1) {
        storeRecordFields(toFields(), *record);
        result = 1;
    }
    return result;
}

int TOmtItemProp::editAttribute(ClassAttribute* record, int mode)
{
    if (record && edit(OmtRecordClass::Attribute, omtRecordFields(*record), mode) == 1) {
        storeRecordFields(toFields(), *record);
        result = 1;
    }
    return result;
}

int TOmtItemProp::editParameter(InterParameter* record, int mode)
{
    if (record && edit(OmtRecordClass::Parameter, omtRecordFields(*record, database().networks.hla.omt), mode) == 1) {
        storeRecordFields(toFields(), *record);
        result = 1;
    }
    return result;
}

void TOmtItemProp::activate(OmtRecordClass recordClass, const OmtRecordFields& fields, int mode)
{
    setWindowTitle(fromLatin1(fields.name.c_str()));
    FedList& manager = database().networks.hla;
    setChoices(cb_type, omtDataTypeNames(manager.omt));
    setChoices(cb_space, omtSpaceNames(manager));
    for (QLineEdit* edit : {tf_name, tf_resolution, tf_upd_cond})
        edit->clear();
    mm_description->clear();
    for (QComboBox* combo : {cb_type, cb_units, cb_accuracy, cb_acc_cond, cb_update, cb_transfert, cb_reflect})
        combo->setCurrentText(QString());
    updateEnabledState(recordClass);
    fromFields(fields);
    if (mode == 1) {
        pages->setCurrentIndex(0);
        tf_name->selectAll();
        tf_name->setFocus();
    }
}

void TOmtItemProp::updateEnabledState(OmtRecordClass recordClass)
{
    const OmtRecordControls controls = omtRecordControls(recordClass);
    tf_cardinality->setEnabled(controls.cardinality);
    for (QWidget* control : {static_cast<QWidget*>(tf_resolution), static_cast<QWidget*>(cb_units),
                             static_cast<QWidget*>(cb_accuracy), static_cast<QWidget*>(cb_acc_cond)})
        control->setEnabled(controls.typeDetails);
    for (QWidget* control : {static_cast<QWidget*>(cb_update), static_cast<QWidget*>(tf_upd_cond),
                             static_cast<QWidget*>(cb_reflect), static_cast<QWidget*>(cb_transfert),
                             static_cast<QWidget*>(cb_space), static_cast<QWidget*>(cb_delivery),
                             static_cast<QWidget*>(cb_order)})
        control->setEnabled(controls.update);
}

void TOmtItemProp::fromFields(const OmtRecordFields& fields)
{
    tf_name->setText(fromLatin1(fields.name.c_str()));
    tf_cardinality->setText(fromLatin1(fields.cardinality.c_str()));
    mm_description->setPlainText(fromLatin1(fields.description.c_str()));
    setCombo(cb_type, fields.type);
    tf_resolution->setText(fromLatin1(fields.resolution.c_str()));
    setCombo(cb_units, fields.units);
    setCombo(cb_accuracy, fields.accuracy);
    setCombo(cb_acc_cond, fields.accuracyCondition);
    setCombo(cb_update, fields.updateType);
    tf_upd_cond->setText(fromLatin1(fields.updateCondition.c_str()));
    cb_reflect->setCurrentIndex(fields.sharing);
    cb_transfert->setCurrentIndex(fields.ownership);
    setCombo(cb_space, fields.space);
    setCombo(cb_delivery, fields.delivery);
    setCombo(cb_order, fields.order);
}

OmtRecordFields TOmtItemProp::toFields() const
{
    OmtRecordFields fields;
    fields.name = bytesOf(tf_name->text());
    fields.cardinality = bytesOf(tf_cardinality->text());
    fields.description = bytesOf(mm_description->toPlainText());
    fields.type = bytesOf(cb_type->currentText());
    fields.resolution = bytesOf(tf_resolution->text());
    fields.units = bytesOf(cb_units->currentText());
    fields.accuracy = bytesOf(cb_accuracy->currentText());
    fields.accuracyCondition = bytesOf(cb_acc_cond->currentText());
    fields.updateType = bytesOf(cb_update->currentText());
    fields.updateCondition = bytesOf(tf_upd_cond->text());
    fields.sharing = cb_reflect->currentIndex();
    fields.ownership = cb_transfert->currentIndex();
    fields.space = bytesOf(cb_space->currentText());
    fields.delivery = bytesOf(cb_delivery->currentText());
    fields.order = bytesOf(cb_order->currentText());
    return fields;
}

TOmtEnumProp::TOmtEnumProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "OmtEnumProp");
    auto* grid = new QGridLayout;
    tf_enum = rows.row(grid, "lb_enumerator", new QLineEdit, "tf_enum");
    tf_enum->setMaxLength(511);
    tf_value = rows.row(grid, "lb_value", new QLineEdit, "tf_value");
    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_ok);
    buttons->addWidget(bt_cancel);
    layout->addLayout(buttons);
    setInterfaceTexts(*this, *hlaFormTexts("TOmtEnumProp"));
    connect(bt_ok, &QPushButton::clicked, this, [this] {
        if (record_ && storeEnumerator(*record_, bytesOf(tf_enum->text()), bytesOf(tf_value->text()))) {
            result = 1;
            accept();
        }
    });
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TOmtEnumProp::editEnumerator(EnumItem* record, int mode)
{
    result = -1;
    if (!record)
        return result;
    record_ = record;
    tf_enum->setText(fromLatin1(record->name));
    tf_value->setText(QString::number(record->value));
    if (mode == 1) {
        tf_enum->selectAll();
        tf_enum->setFocus();
    }
    runModal(*this);
    record_ = nullptr;
    return result;
}

void addOmtRecordDialogs(QWidget* owner)
{
    DialogRegistry::addStartupForm("TOmtItemProp", DialogRegistry::childForm<TOmtItemProp>(owner));
    DialogRegistry::addStartupForm("TOmtEnumProp", DialogRegistry::childForm<TOmtEnumProp>(owner));
}
