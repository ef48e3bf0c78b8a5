#pragma once

#include <QTimer>
#include <QWidget>

#include <string>

#include "database/MainHooks.h"

class EntRep;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class ScnRep;

// The live list of a scenario's runtime entities while the simulation runs or is paused, with
// force, status and position as the entity pool publishes them; adds an entity from the catalog
// at a map pick, deletes, disables or activates the current one, or opens its hook window. The
// scenario keeps the window; a row goes before its runtime entity does.
class THookScnWin : public QWidget, public Form {
    Q_OBJECT
public:
    static constexpr int kRequester = 952;
    static constexpr int kHelpContext = 4363;

    THookScnWin(ScnRep* scenario, QWidget* owner);
    ~THookScnWin() override;

    // Hides the window, empties it, withdraws its map pick, lets go of the scenario and is
    // released by the main window.
    void closeForm() override;

    void open();
    void refresh();
    QTreeWidgetItem* findRow(const EntRep* entity) const;
    void addRow(QTreeWidgetItem* row, EntRep* entity);
    void updateRow(QTreeWidgetItem* row, EntRep* entity);
    void removeEntity(const EntRep* entity);
    // The map's release at a pane pixel while this window's pick stands.
    void positionPicked(float x, float y);
    // The entity a row holds.
    static EntRep* entityOf(const QTreeWidgetItem* row);
    // The refresher's tick: a refresh while the simulation runs or is paused, else the window
    // closes.
    void refresherTimer();

    QTabWidget* PageControl;
    QWidget* TabSheet1;
    QTreeWidget* lv_report;
    QPushButton* bt_add;
    QPushButton* bt_hookwin;
    QPushButton* bt_disable;
    QPushButton* bt_enable;
    QPushButton* bt_delete;
    QPushButton* bt_Close;
    QPushButton* bt_help;
    QTimer refresher;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    // The scenario the rows come from: the window's own while it is the current one.
    ScnRep* shownScenario() const;
    void onActivate();
    // Writes the columns; keepUnknown leaves a force or status outside its table as it was.
    void fillRow(QTreeWidgetItem* row, EntRep* entity, bool keepUnknown);
    void lv_reportClick();
    void bt_hookwinClick();
    void bt_deleteClick();
    void sendToCurrent(const char* eventName);
    void bt_addClick();
    void letGo();

    ScnRep* scenario_;
    std::string pickedEntry_;  // the catalog entry's name while its pick stands
};
