#pragma once

#include "database/forms/BoundDialog.h"

#include <optional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class SqlDbRep;
class TExtendEdit;

// The properties of one SQL schema: its name, its enable switch, its description, its tables (with
// delete) and its ".sql" import and export. It edits the workspace's current object when that is
// a schema, else the schema shown in the diagram pane.
class TSqlDbProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TSqlDbProp(QWidget* parent = nullptr);

    void load();
    void fillTables();
    void apply() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void unbound() override;

private:
    void btn_OKClick();
    void bt_ApplyClick();
    void lb_tablesClick();
    void bt_delClick();
    void bt_TblImportClick();
    void bt_TblExportClick();

    SqlDbRep* schema_ = nullptr;
    // The id of the clicked table, not its address: the table may go while the dialog is open.
    std::optional<int> selectedId_;

    QTabWidget* PageCtrl;
    QWidget* Prop;
    QWidget* TabSheet1;
    QLineEdit* tf_Name;
    QListWidget* lb_tables;
    QToolButton* bt_del;
    QCheckBox* cb_disabled;
    QPushButton* bt_TblImport;
    QPushButton* bt_TblExport;
    TExtendEdit* HelpDef;
    QPushButton* btn_OK;
    QPushButton* bt_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;
};
