#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "database/MainHooks.h"
#include "navigation/rnav/RNavItemDialog.h"

class QPushButton;
class QTableWidget;
class QToolButton;
class RNavRep;

// "RNav Item": one item of the navigation database as a list of its fields, whose values the
// user edits and saves; the item can be deleted, or a navaid, waypoint or airport moved to a
// point clicked on the map. A new window for every opening, owned by the main window, on top.
class TRNavItemProp : public QDialog, public Form {
    Q_OBJECT
public:
    static constexpr int kPickRequester = 1040;
    static constexpr int kWidth = 454;
    static constexpr int kHeight = 486;
    static constexpr int kKeyColumnWidth = 234;
    static constexpr int kValueColumnWidth = 185;
    static constexpr int kRowHeight = 20;

    explicit TRNavItemProp(QWidget* parent = nullptr);
    ~TRNavItemProp() override;

    // A new window over the owner, registered as owned with the main window, opened on the item
    // and brought to the front.
    static TRNavItemProp* openItem(QWidget* owner, RNavRep* database, int kind, void* item);

    // Keeps the item; shows the window, or fills it again when it is shown.
    void open(RNavRep* database, int kind, void* item);
    // Keeps the item and shows the window modally; returns when it closes.
    void openModal(RNavRep* database, int kind, void* item);
    // The map click of this window's pick: shown again, the item moved to the point.
    void positionPicked();
    // The rows and the caption of the item.
    void showItem();

    void closeForm() override { close(); }

    RNavItemDialog dialog;
    QWidget* Panel1;
    QTableWidget* vl_data;
    QPushButton* bt_save;
    QPushButton* bt_cancel;
    QPushButton* bt_help;
    QToolButton* sb_updatepos;
    QToolButton* bt_delete;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void bt_saveClick();
    void bt_deleteClick();
    void sb_updateposClick();
    // The values of the rows as Latin-1 bytes; false, with the error shown, when one holds a
    // character the record cannot.
    bool takeValues(std::vector<std::string>& values);

    bool placed_ = false;
    bool filling_ = false;
};
