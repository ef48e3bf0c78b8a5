#pragma once

#include <QDialog>

#include "hla/som/OmtImport.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;

// "OMT Conversion Tool": the chosen classes and interactions of the object model made into data
// models of a model group, FedItems and entity catalog entries.
class TImpOMT : public QDialog {
    Q_OBJECT
public:
    explicit TImpOMT(QWidget* parent = nullptr);

    // The start-up form shown modally for the whole object model, or with one OMT item preset.
    static void showModal();
    static void showModalFor(OmtRep* item);

    void OnActivate();
    void bt_generateClick();
    void cb_optimizeClick();

    OmtImportTool tool;
    QPushButton* bt_generate;
    QPushButton* bt_close;
    QPushButton* bt_help;
    QTabWidget* PageControl1;
    QCheckBox* cb_makeObj;
    QCheckBox* cb_makeFed;
    QComboBox* cb_models;
    QCheckBox* cb_optimize;
    QTabWidget* PageControl2;
    QListWidget* cl_objMap;
    QListWidget* cl_intMap;
    QListWidget* cl_entMap;
    QPushButton* bt_objSelect;
    QPushButton* bt_intSelect;
    QPushButton* bt_allEnt;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* listOf(OmtImportTool::List list) const;
    // The tool's lists into the check lists, and the user's checks back.
    void showLists();
    void takeChecks();
    void takeControls();
    void invertClick(OmtImportTool::List list);
};
