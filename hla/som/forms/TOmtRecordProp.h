#pragma once

// The record dialogs of the object-model items: a field, alternative, attribute or parameter
// in TOmtItemProp, an enumerator in TOmtEnumProp. Start-up forms shown modally on a record the
// caller owns; OK writes the controls into it and answers 1, anything else leaves it and
// answers -1.

#include <QDialog>

#include "hla/som/OmtEdit.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TOmtItemProp : public QDialog {
    Q_OBJECT
public:
    explicit TOmtItemProp(QWidget* parent = nullptr);

    // The record shown modally in a mode (1 new, 0 edit); the result afterwards.
    int editField(TypeItem* record, int mode);
    int editAttribute(ClassAttribute* record, int mode);
    int editParameter(InterParameter* record, int mode);

    int result = -1;
    QTabWidget* pages;
    QLineEdit* tf_name;
    QLineEdit* tf_cardinality;
    QPlainTextEdit* mm_description;
    QComboBox* cb_type;
    QLineEdit* tf_resolution;
    QComboBox* cb_units;
    QComboBox* cb_accuracy;
    QComboBox* cb_acc_cond;
    QComboBox* cb_update;
    QLineEdit* tf_upd_cond;
    QComboBox* cb_reflect;
    QComboBox* cb_transfert;
    QComboBox* cb_space;
    QComboBox* cb_delivery;
    QComboBox* cb_order;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;
    QPushButton* btn_help;

private:
    int edit(OmtRecordClass recordClass, const OmtRecordFields& fields, int mode);
    // FormActivate: the caption, the choices, the enabled controls and the record's fields.
    void activate(OmtRecordClass recordClass, const OmtRecordFields& fields, int mode);
    void fromFields(const OmtRecordFields& fields);
    OmtRecordFields toFields() const;
    void updateEnabledState(OmtRecordClass recordClass);
};

class TOmtEnumProp : public QDialog {
    Q_OBJECT
public:
    explicit TOmtEnumProp(QWidget* parent = nullptr);

    int editEnumerator(EnumItem* record, int mode);

    int result = -1;
    QLineEdit* tf_enum;
    QLineEdit* tf_value;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;

private:
    EnumItem* record_ = nullptr;
};

// Registers both as start-up forms of the owner.
void addOmtRecordDialogs(QWidget* owner);
