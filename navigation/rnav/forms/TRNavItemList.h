#pragma once

#include <QDialog>

#include "database/MainHooks.h"
#include "navigation/rnav/RNavItemBrowser.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class RNavRep;

// The browser of the navigation database: the items of one kind, filtered by identifier and
// region; the chosen item highlighted on the map and opened in its window; items deleted one by
// one, all listed, all not listed, or the duplicated waypoints and navaids. A start-up form, on
// top, registered while shown.
class TRNavItemList : public QDialog, public Form {
    Q_OBJECT
public:
    explicit TRNavItemList(QWidget* parent = nullptr);

    // Keeps the database, lists the kind of the index with no filter and shows the window.
    void open(RNavRep* database, int index);
    // The lines of the kind as the filters and check boxes leave them.
    void fillList();

    void closeForm() override { close(); }

    RNavItemBrowser browser;
    QLabel* Label8;
    QComboBox* cb_select;
    QTableWidget* vl_data;
    QLineEdit* tf_filter;
    QLabel* lb_nb;
    QCheckBox* cb_errors;
    QCheckBox* cb_user;
    QPushButton* bt_get;
    QPushButton* bt_delSelect;
    QPushButton* bt_delListed;
    QPushButton* bt_delOthers;
    QPushButton* bt_clean;
    QPushButton* bt_add;
    QPushButton* bt_close;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cb_selectChange(int index);
    void tf_filterChange();
    void vl_dataSelectCell(int row);
    void bt_getClick();
    // Runs a deletion command, then shows the list again and repaints the views.
    void afterCommand(bool changed);

    RNavRep* rnavDb_ = nullptr;
    bool busy_ = false;
    bool placed_ = false;
};

// The form is made with the main window; TRNavItemList::open shows it.
void addRNavItemList(QWidget* owner);
