/*
 * Lists the snapshots by name and leaves the picked name and an OK flag for the caller to read
 * after the dialog closes. Each showing starts from a clean state: the flag 0, no name, OK
 * disabled and the list filled from the caller's SnapshotList. A click in the list sets the name,
 * and enables OK only while the run is paused. Deleting works on the files and on the caller's
 * list at once, so Cancel does not bring anything back.
 */
#include "launch/forms/TSnapSlctDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Preferences.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "launch/RtcBlock.h"

TSnapSlctDlg::TSnapSlctDlg(SnapshotList& snapshots, QWidget* parent) : QDialog(parent), snapshots_(snapshots)
{
    FormRows rows(this, "SnapSlctDlg");
    // buildList assigns the list, check box and delete button members through its reference
    // parameters, so it has to run before the connections below use them.
    gb_Snap = buildList(rows, "gb_Snap", lb_snap, "lb_snap", cb_AllSnap, "cb_AllSnap", bt_delSnap, "bt_delSnap");
    GroupBox1 = buildList(rows, "GroupBox1", lb_cont, "lb_cont", cb_AllCont, "cb_AllCont", bt_delCont, "bt_delCont");
    pb_EditCont = rows.hinted(rows.named(new QToolButton(GroupBox1), "pb_EditCont"));
    pb_AddCont = rows.hinted(rows.named(new QToolButton(GroupBox1), "pb_AddCont"));
    pb_EditCont->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    pb_AddCont->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    // The cast holds because buildList gives each group box a QVBoxLayout; a change of layout
    // there must be followed here.
    static_cast<QVBoxLayout*>(GroupBox1->layout())->addWidget(pb_EditCont);
    static_cast<QVBoxLayout*>(GroupBox1->layout())->addWidget(pb_AddCont);

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {bt_ok, bt_cancel, bt_help})
        buttons->addWidget(button);
    auto groups = new QHBoxLayout;
    groups->addWidget(gb_Snap);
    groups->addWidget(GroupBox1);
    auto layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    for (QListWidget* list : {lb_snap, lb_cont})
        connect(list, &QListWidget::clicked, this, &TSnapSlctDlg::lb_snapClick);
    // The clicked signal comes from the user's action only, not from a setChecked in code.
    for (QCheckBox* all : {cb_AllSnap, cb_AllCont})
        connect(all, &QCheckBox::clicked, this, &TSnapSlctDlg::cb_AllSnapClick);
    for (QToolButton* del : {bt_delSnap, bt_delCont})
        connect(del, &QToolButton::clicked, this, &TSnapSlctDlg::bt_delSnapClick);
    connect(bt_ok, &QPushButton::clicked, this, &TSnapSlctDlg::bt_okClick);
    connect(bt_cancel, &QPushButton::clicked, this, &TSnapSlctDlg::bt_cancelClick);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

QGroupBox* TSnapSlctDlg::buildList(FormRows& rows, const char* group, QListWidget*& list, const char* listName,
                                   QCheckBox*& all, const char* allName, QToolButton*& del, const char* delName)
{
    QGroupBox* box = rows.group(group, this);
    list = rows.named(new QListWidget(box), listName);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    all = rows.hinted(rows.captioned(new QCheckBox(box), allName));
    del = rows.hinted(rows.named(new QToolButton(box), delName));
    del->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    auto layout = new QVBoxLayout(box);
    layout->addWidget(list);
    layout->addWidget(all);
    layout->addWidget(del);
    return box;
}

void TSnapSlctDlg::showEvent(QShowEvent* event)
{
    // The same dialog can be shown again, so the answer of the last showing must not survive into
    // this one.
    ok_ = 0;
    bt_ok->setEnabled(false);
    fillList();
    chosen_.clear();
    QDialog::showEvent(event);
}

void TSnapSlctDlg::fillList()
{
    lb_snap->clear();
    for (const Snapshot& snapshot : snapshots_)
        lb_snap->addItem(fromLatin1(snapshot.name.c_str()));
}

// The list allows several selected rows but only one name is kept: the loop runs to the end, so
// the lowest selected row wins. With rows 1 and 3 selected, the name of row 3 is chosen.
void TSnapSlctDlg::lb_snapClick()
{
    for (int row = 0; row < lb_snap->count(); ++row)
        if (lb_snap->item(row)->isSelected())
            chosen_ = toLatin1(lb_snap->item(row)->text()).toStdString();
    if (rtcRunState() == kRunPaused)
        bt_ok->setEnabled(true);
}

void TSnapSlctDlg::cb_AllSnapClick()
{
    const bool all = cb_AllSnap->isChecked();
    for (int row = 0; row < lb_snap->count(); ++row)
        lb_snap->item(row)->setSelected(all);
    // Selecting all rows serves deletion, not a choice, so OK is disabled and the name dropped
    // until a single row is clicked again.
    bt_ok->setEnabled(false);
    chosen_.clear();
}

void TSnapSlctDlg::bt_delSnapClick()
{
    const std::string folder = programPreferences().snapshotPath;
    for (int row = 0; row < lb_snap->count(); ++row) {
        if (!lb_snap->item(row)->isSelected())
            continue;
        const std::string name = toLatin1(lb_snap->item(row)->text()).toStdString();
        // The row is matched by name, not by its index; a name no longer in the list only loses
        // its row.
        auto entry = std::find_if(snapshots_.begin(), snapshots_.end(),
                                  [&name](const Snapshot& snapshot) { return snapshot.name == name; });
        if (entry != snapshots_.end()) {
            // The file goes first, because erase invalidates entry and the name it holds.
            deleteSnapshotFile(folder, entry->name);
            snapshots_.erase(entry);
        }
        // takeItem hands the item over to the caller, who must delete it. The rows below move up
        // by one, so the scan restarts: -1 becomes 0 at the loop's increment.
        delete lb_snap->takeItem(row);
        row = -1;
    }
    fillList();
    bt_ok->setEnabled(false);
    chosen_.clear();
}

void TSnapSlctDlg::bt_okClick()
{
    ok_ = 1;
    accept();
}

void TSnapSlctDlg::bt_cancelClick()
{
    // Cleared before closing, so that a caller looking only at chosenName() sees no choice.
    chosen_.clear();
    reject();
}
