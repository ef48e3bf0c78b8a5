#pragma once

#include <QDialog>

#include <vector>

#include "model/entities/ModelList.h"

class QGroupBox;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Import Components": one entry of the list files of available components (kind 18) or data
// models (40), picked in a tree of their groups. The caller sets the kind, shows the window
// modally and reads the selection (an empty label: none) and the cancel flag.
class TImpCompList : public QDialog {
    Q_OBJECT
public:
    explicit TImpCompList(QWidget* parent = nullptr);

    void setKind(int kind) { kind_ = kind; }
    int kind() const { return kind_; }
    CompData& selection() { return selection_; }
    // 1 after Cancel or a close by the frame, 0 after Import or Ignore.
    int cancelled = 1;
    // Escape: as Ignore.
    void reject() override;

    QGroupBox* gb;
    QTreeWidget* tv_CList;
    QToolButton* pb_CHelp;
    QPushButton* bt_import;
    QPushButton* bt_ignore;
    QPushButton* bt_cancel;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillTree();
    void readListFile(const char* fileName);
    // The node of that text among the children of parent (the top level for none), made when
    // missing.
    QTreeWidgetItem* groupNode(QTreeWidgetItem* parent, const QString& text);
    // The entry of the selected node; null for a group or no node.
    const CompData* selectedEntry() const;
    // Closes with the selection taken (entry or none) and the cancel flag.
    void finish(const CompData* chosen, int cancel);
    void bt_importClick();
    void bt_cancelClick();

    int kind_ = ModelList::kComponents;
    CompData selection_;
    std::vector<CompData> entries_;  // the entries shown, while the window is open
};
