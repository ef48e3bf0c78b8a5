#pragma once

#include <QDialog>

#include "editors/terrain/ShapeTable.h"

class QItemSelection;
class QPushButton;
class QStatusBar;
class QToolButton;
class QTreeWidget;

// The shapes of one GIS layer, one row each with a column per attribute field, drawn in the
// shape's colour: sorted by a column click, selected (Ctrl keeps the earlier ones) and
// coloured by hand or at random. Shown modally by the GIS layer dialog.
class TAifLayers : public QDialog {
    Q_OBJECT
public:
    explicit TAifLayers(QWidget* parent = nullptr);

    // The layer the next showing lists.
    void setLayer(ArcInfLayer* layer) { table_.setLayer(layer); }
    ShapeTable& table() { return table_; }

    // Columns and rows from the layer, the status text.
    void onActivate();

    void lv_listColumnClick(int column);
    void bt_colorClick();
    void bt_autocolorClick();
    void bt_selectAllClick();
    void bt_deselectAllClick();
    void bt_closeClick();

    QTreeWidget* lv_list;
    QPushButton* bt_close;
    QPushButton* bt_manualColor;
    QPushButton* bt_selectAll;
    QPushButton* bt_deselectAll;
    QToolButton* bt_autoColor;
    QPushButton* bt_help;
    QStatusBar* StatusBar;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The columns sized to their titles and values.
    void fitColumns();
    // The rows from the table, the selection of the shapes shown.
    void fillRows();
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    ShapeTable table_;
    bool filling_ = false;
};
