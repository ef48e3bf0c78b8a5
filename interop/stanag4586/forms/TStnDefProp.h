#pragma once

#include "database/forms/BoundDialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class StnDef;
class StnDefList;

// "Message Definition Window": one STANAG 4586 definition, its name, message type and
// description (stored by OK and Apply) and its fields (changed at once). Several may be open,
// one per definition, each the definition's window while it is shown.
class TStnDefProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TStnDefProp(QWidget* parent = nullptr);

    // Shows the dialog modally on the definition, its name box marked while it failed to
    // import. A definition with a dialog of its own brings that one forward instead.
    void open(StnDef* def);
    void closeForm() override;
    void objectReleased() override { dropObject(); }

    QTabWidget* Pages;
    QWidget* Enum;
    QWidget* Description;
    QGroupBox* cb_definition;
    QLineEdit* tf_eName;
    QComboBox* cb_eType;
    QTableWidget* vl_eList;
    QToolButton* bt_prop;
    QToolButton* bt_add;
    QToolButton* bt_up;
    QToolButton* bt_down;
    QToolButton* bt_eSort;
    QToolButton* bt_vSort;
    QToolButton* bt_del;
    QPlainTextEdit* mm_eDesc;
    QPushButton* btn_ok;
    QPushButton* btn_apply;
    QPushButton* btn_cancel;
    QPushButton* btn_help;

protected:
    // FormShow: the definition given, else the current attachment, bound and loaded.
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override { storeDef(); }
    void unbound() override { def_ = nullptr; }

private:
    void buildButtons(QWidget* page);
    StnDefList& list() const;
    void loadDef();
    // The rows again, the row given selected (-1: the first while there are fields).
    void fillFieldList(int row);
    void storeDef();
    // The selected field's row, -1 for none.
    int selectedField() const;
    void cb_eTypeChange();
    void bt_propClick();
    void bt_addClick();
    void moveField(int by);
    void sortFields(int mode);
    void bt_delClick();
    void btn_applyClick();

    StnDef* def_ = nullptr;
    StnDef* given_ = nullptr;
    int selected_ = -1;
};

// Registers "TStnDefProp", made on demand and at start-up.
void addStanagDefDialogs(QWidget* owner);
