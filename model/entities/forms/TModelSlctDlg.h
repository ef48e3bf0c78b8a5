#pragma once

#include <QDialog>

class BaseObj;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The selector of a model item: modal, it shows every model of the database with its data
// models, then its components (those flagged "Model Only" left out), and gives the item chosen.
class TModelSlctDlg : public QDialog {
    Q_OBJECT
public:
    explicit TModelSlctDlg(QWidget* parent = nullptr);

    // Fills the tree, then shows the window modally; the item chosen, null for none.
    BaseObj* execute();

    BaseObj* chosen = nullptr;
    QTreeWidget* lb_AvailModels;
    QToolButton* pb_AProp;
    QPushButton* bt_Ok;
    QPushButton* bt_Cancel;

private:
    void onActivate();
    void bt_OkClick();
    void onDSelect(QTreeWidgetItem* node);
    void pb_APropClick();
    // The model item an item node names, the first of that name over all models and kinds;
    // null for a model node or none.
    static BaseObj* itemOf(const QTreeWidgetItem* node);
    QTreeWidgetItem* selectedNode() const;
};
