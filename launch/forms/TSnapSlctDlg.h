/*
 * Declares a modal-style picker that works directly on the caller's snapshot list and reports its
 * outcome through ok() and chosenName(), both of which start afresh at each showing.
 */
#pragma once

#include <QDialog>

#include <string>

#include "launch/Snapshots.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QToolButton;

// Picks the snapshot to restore from the snapshot list, or deletes snapshot files.
class TSnapSlctDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 168;

    explicit TSnapSlctDlg(SnapshotList& snapshots, QWidget* parent = nullptr);

    // 1 when the dialog closed by OK.
    int ok() const { return ok_; }
    // The snapshot chosen; empty for none.
    const std::string& chosenName() const { return chosen_; }

    QGroupBox* gb_Snap;
    QListWidget* lb_snap;
    QCheckBox* cb_AllSnap;
    QToolButton* bt_delSnap;
    QGroupBox* GroupBox1;
    QListWidget* lb_cont;
    QCheckBox* cb_AllCont;
    QToolButton* bt_delCont;
    QToolButton* pb_EditCont;
    QToolButton* pb_AddCont;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Makes one group of list, check box and delete button, and stores the three in the pointers
    // passed by reference.
    QGroupBox* buildList(class FormRows& rows, const char* group, QListWidget*& list, const char* listName,
                         QCheckBox*& all, const char* allName, QToolButton*& del, const char* delName);
    void fillList();
    void lb_snapClick();
    void cb_AllSnapClick();
    void bt_delSnapClick();
    void bt_okClick();
    void bt_cancelClick();

    // A reference, not a copy: the list must outlive the dialog, and deletions here change it for
    // its owner too.
    SnapshotList& snapshots_;
    int ok_ = 0;
    // The name as Latin-1 bytes, compared with Snapshot::name.
    std::string chosen_;
};
