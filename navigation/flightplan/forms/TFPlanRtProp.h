#pragma once

#include <QDialog>

#include <memory>

#include "database/MainHooks.h"
#include "navigation/flightplan/FPlanRuntime.h"

class Base;
class QComboBox;
class QTimer;
class QTreeWidget;
class QPushButton;

// The run-time window of a flight plan, not modal, on top of the main window: the controls
// mirror the presenter's texts, refreshed at each tick of the Refresh timer.
class TFPlanRtProp : public QDialog, public Form {
    Q_OBJECT
public:
    explicit TFPlanRtProp(QWidget* parent = nullptr);
    ~TFPlanRtProp() override;

    // A flight plan is shown; for another object nothing is, and the main window lets the window go.
    void open(Base* object);
    using QDialog::open;
    // The refresh is driven by the source from now on (null: the Refresh timer again).
    void useTickSource(TickSource* source);

    void closeForm() override { close(); }
    void objectReleased() override;

    FPlanRuntime runtime;
    QComboBox* cb_fplan;
    QComboBox* cb_entity;
    QTreeWidget* lv_list;
    QTimer* Refresh;
    QPushButton* bt_ok;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showTexts();
    void showList();
    // Closes the window when the presenter's answer says so, else shows its texts again.
    void closeUnless(bool keep);

    std::unique_ptr<TickSource> timerTicks_;
    bool closing_ = false;
};

// Makes TFPlanRtProp the window the registry opens, anew at every opening, on a flight plan.
void addFlightPlanRuntimeDialog();
