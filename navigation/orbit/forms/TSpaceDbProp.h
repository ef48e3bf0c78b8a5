#pragma once

#include <QDialog>

#include "navigation/orbit/SpaceDbDialog.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class SpaceDb;

// "Space Database": the entries of the satellite catalogue, their import and their
// instantiation as orbits with entities. One for the whole run, not modal, over the main
// window; every action takes effect at once.
class TSpaceDbProp : public QDialog {
    Q_OBJECT
public:
    explicit TSpaceDbProp(QWidget* parent = nullptr);

    // The catalogue the window shows next; the caller then shows it.
    void setSpaceDb(SpaceDb* catalogue) { dialog.spaceDb = catalogue; }
    // Without a sender: closes.
    void FormDeactivate(QObject* sender);

    SpaceDbDialog dialog;
    QTabWidget* TerrainPages;
    QWidget* RNavTab;
    QLabel* Label17;
    QListWidget* lb_entries;
    QPushButton* bt_import;
    QPushButton* bt_export;
    QPushButton* bt_clearAll;
    QPushButton* bt_selectAll;
    QPushButton* bt_deselectAll;
    QPushButton* bt_instanciate;
    QLabel* sLabel1;
    QComboBox* cb_catalog;
    QLabel* sLabel2;
    QComboBox* cb_models;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The dialog's lists and selection into the controls.
    void showLists();
    void showSelection();
    void bt_importClick();
    void bt_instanciateClick();
};

// Makes the window a start-up form of the owner, which the satellite catalogue's icon opens.
void addSpaceDbDialog(QWidget* owner);
// The start-up window on the catalogue, shown and raised.
void openSpaceDbDialog(SpaceDb* catalogue);
