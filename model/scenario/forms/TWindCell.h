#pragma once

#include <vector>

#include "database/forms/BoundDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class WindRep;
struct WindNode;

// The cells of one column of a wind object, top first: an area's column at its picked cell, or a
// tube's nodes. One window per object, not modal; every edit acts on the cells at once.
class TWindCell : public BoundDialog {
    Q_OBJECT
public:
    explicit TWindCell(QWidget* parent = nullptr);

    // Shows the window on the object's column when it has one.
    void openOn(WindRep* wind);

    void bt_updateClick();
    void bt_toAllClick();
    void bt_interpolateClick();

    QTreeWidget* lv_list;
    QLineEdit* tf_force;
    QLineEdit* tf_orient;
    QLineEdit* tf_temp;
    QLineEdit* tf_press;
    QPushButton* bt_update;
    QPushButton* bt_toAll;
    QPushButton* bt_interpolate;
    QPushButton* bt_apply;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override {}
    void unbound() override;

private:
    // The column's rows, the current cell's selected; the fields emptied.
    void fillList();
    void lv_listSelectItem();
    // Every rule of what is enabled, from the selected cells.
    void updateEnabledState();
    // The fields' values into a cell.
    void store(WindNode& cell) const;

    WindRep* wind_ = nullptr;
    WindNode* current_ = nullptr;
    // In the order the rows were selected.
    std::vector<WindNode*> selected_;
    std::vector<QWidget*> fieldControls_;
};
