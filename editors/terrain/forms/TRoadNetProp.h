#pragma once

#include <QDialog>

#include "editors/terrain/RoadNetEditor.h"

class FormRows;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TExtendEdit;

// The road network of the current scenario, one form for the whole run: its roads with their
// strips, length and travel time, opened, deleted or pruned at once, and the network's way
// finding settings and cost function, stored at Apply or OK.
class TRoadNetProp : public QDialog {
    Q_OBJECT
public:
    explicit TRoadNetProp(QWidget* parent = nullptr);

    void onSelect();
    void bt_propClick();
    void bt_delClick();
    void bt_delAllClick();
    void bt_optimizeClick();
    void bt_applyClick();
    void bt_okClick();
    void cb_showSimpleClick();

    QTabWidget* PageCtrl;
    QListWidget* lb_roads;
    QLineEdit* tf_points;
    QPushButton* bt_prop;
    QPushButton* bt_del;
    QPushButton* bt_optimize;
    QPushButton* bt_delAll;
    QComboBox* cb_navigation;
    QLineEdit* tf_fdist;
    QCheckBox* cb_dway;
    QCheckBox* cb_showSimple;
    QLabel* lb_simpleDist;
    QLineEdit* tf_simpleDist;
    QLabel* ut_simpleDist;
    TExtendEdit* CostFunc;
    QPushButton* bt_ok;
    QPushButton* bt_apply;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void done(int code) override;

private:
    void makeGeneralPage(FormRows& rows);
    // The network filled again and shown; the form closes without a network.
    void showNetwork();
    void showFields();
    void showRows();
    void readFields();
    void updateEnabledState();
    // The settings stored and applied; false when a text was refused.
    bool applyEdits();
    // After a command: the rows shown again when they were filled again; without a network the
    // form closes.
    void showCommand(bool refilled);
    // Rows that no longer list the network's roads are filled again, the settings typed kept;
    // true when they were.
    bool refreshStale();

    RoadNetEditor editor_;
};

// Registers the road network dialog (a start-up form of owner) and has the find window show it
// for the roads.
void addRoadNetDialog(QWidget* owner);
