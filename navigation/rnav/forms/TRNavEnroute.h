#pragma once

#include <QDialog>

#include "database/MainHooks.h"
#include "navigation/rnav/RNavLegList.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class RNavRep;

// The legs of one airway, SID, STAR or approach as a table: a leg highlighted on the map, edited
// or deleted. A new window for every opening, owned by the main window, on top; released when
// it closes.
class TRNavEnroute : public QDialog, public Form {
    Q_OBJECT
public:
    explicit TRNavEnroute(QWidget* parent = nullptr);

    // A new window over the owner, registered as owned with the main window, opened on the
    // airway or procedure and brought to the front.
    static TRNavEnroute* openOn(QWidget* owner, RNavRep* database, int kind, void* item);

    // Keeps the three and shows the window.
    void open(RNavRep* database, int kind, void* item);
    // The rows of the legs; Edit and Delete disabled until a row is chosen.
    void fillLegs();

    void closeForm() override { close(); }

    RNavLegList list;
    QTreeWidget* lv_list;
    QPushButton* bt_edit;
    QPushButton* bt_del;
    QPushButton* bt_add;
    QLabel* lb_revolFrom;
    QComboBox* cb_newWpoint;
    QPushButton* bt_close;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void lv_listSelectItem(int row);
    void bt_editClick();
    void bt_delClick();
    void bt_addClick();

    RNavRep* rnavDb_ = nullptr;
    int currentRow_ = -1;
    bool placed_ = false;
};
