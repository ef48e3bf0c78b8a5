#pragma once

#include "database/forms/BoundDialog.h"

class FormRows;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TColumn;
class TableRep;
class TExtendEdit;

// The column of a data table: name, SQL type and argument, default value, the seven flags, the
// relation to a column of another table of the schema, and the description. Shown modally by the
// table dialog, both for a new column and for one of the table's.
class TColumnProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TColumnProp(QWidget* parent = nullptr);

    // Shows the dialog modally on the column of the table; result tells how it ended.
    void edit(TableRep* table, TColumn* column);
    void load();
    void apply() override;
    int validate();

    int result = 0;  // 1 after a valid OK

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override { return column_ != nullptr; }
    void unbound() override;

private:
    void buildSettings(FormRows& rows, QWidget* page);
    void buildRelation(FormRows& rows, QWidget* page);
    void fillColumns(const char* tableName);
    // Writes the controls into the column; false when its name was refused (nameAccepted) and
    // the column kept its own.
    bool applyFields();
    // A name the column may take: not empty, and no other column of the table carries it in any
    // letter case. Otherwise shows why.
    bool nameAccepted(const char* text) const;

    void cb_typeChange();
    void cb_enabledClick();
    void cb_tableChange();
    void btn_OKClick();
    void btn_ApplyClick();
    void btn_HelpClick();

    TableRep* table_ = nullptr;
    TColumn* column_ = nullptr;

    QTabWidget* PageCtrl;
    QWidget* TabSheet1;
    QWidget* TabSheet3;
    QLineEdit* tf_name;
    QComboBox* cb_type;
    QLineEdit* tf_tvar;
    QLineEdit* tf_defv;
    QCheckBox* flagBoxes_[7];
    QComboBox* cb_lcard;
    QLabel* lb_table;
    QComboBox* cb_table;
    QLabel* lb_column;
    QComboBox* cb_column;
    QCheckBox* cb_enabled;
    QLabel* lb_rcard;
    QComboBox* cb_rcard;
    TExtendEdit* HelpDef;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;
};
