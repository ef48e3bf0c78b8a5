#pragma once

#include <QDialog>

#include <functional>

#include "database/MainHooks.h"
#include "navigation/flightplan/FPlanEditor.h"

class Base;
class FlightPlan;
class QLayout;
class ColorButton;
class FormRows;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The editor window of one flight plan, not modal, on top of its owner: the controls mirror the
// editor's texts and hand every command to it.
class TFPlanProp : public QDialog, public Form {
    Q_OBJECT
public:
    explicit TFPlanProp(QWidget* parent = nullptr);
    ~TFPlanProp() override;

    // A plan, or a point whose plan is shown with the point selected; another object does nothing.
    void openItem(Base* object);
    // A navigation record of the type and the ident typed, made at the position (degrees) in the
    // plan's database; the window then shows the plan.
    void newNavItemAt(FlightPlan* plan, double lat, double lon);

    void closeForm() override { close(); }
    void objectReleased() override;

    FPlanEditor dialog;
    QLineEdit* tf_name;
    QCheckBox* cb_visible;
    ColorButton* bt_color;
    QPushButton* bt_import;
    QPushButton* bt_export;
    QCheckBox* cb_wizard;
    QPushButton* bt_clearAll;
    QPushButton* bt_refresh;
    QTreeWidget* lv_list;
    QGroupBox* Edition;
    QComboBox* cb_type;
    QComboBox* cb_ident;
    QPushButton* bt_seeIdent;
    QComboBox* cb_runway;
    QPushButton* bt_seeRunway;
    QComboBox* cb_procedure;
    QLabel* lb_procedure;
    QPushButton* bt_seeProcedure;
    QLineEdit* tf_filter;
    QLineEdit* tf_desc;
    QComboBox* cb_via;
    QLineEdit* tf_freq;
    QLineEdit* tf_track;
    QLineEdit* tf_speed;
    QLineEdit* tf_alt;
    QLineEdit* tf_dist;
    QLineEdit* tf_eta;
    QLineEdit* tf_lat;
    QLineEdit* tf_lon;
    QLineEdit* tf_remark;
    QCheckBox* cb_overfly;
    QPushButton* bt_add;
    QPushButton* bt_update;
    QPushButton* bt_up;
    QPushButton* bt_down;
    QPushButton* bt_clear;
    QPushButton* bt_del;
    QGroupBox* PathTerminator;
    QComboBox* cb_term;
    QLineEdit* tf_t1;
    QLineEdit* tf_t2;
    QLineEdit* tf_t3;
    QLineEdit* tf_t4;
    QLineEdit* tf_la;
    QLineEdit* tf_lo;
    QComboBox* cb_wy;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildHeader(FormRows& rows);
    QGroupBox* buildEdition(FormRows& rows);
    QGroupBox* buildTerminator(FormRows& rows, QWidget* parent);
    // A row of the terminator group in its own strip, which enables its labels with it.
    QLineEdit* termRow(FormRows& rows, QLayout* group, const char* label, const char* name, const char* unit);
    void connectReference();
    // A command of the reference or terminator boxes on the controls' texts.
    void choose(const std::function<void()>& command);
    void openNavItem(const FPlanEditor::NavItem& item, bool modal);
    void showTerm();
    void connectCommands();
    // A command run on the controls' texts, the controls filled again; the window closes when
    // its plan is gone.
    void run(void (FPlanEditor::*command)());
    void takeBox();
    void showList();
    void showBox();
    void okClick();
    void exportClick();
    void importClick();

    bool closing_ = false;
};

// Makes TFPlanProp the window the registry opens for a flight plan and a flight point, with
// one more made for the owner at start-up.
void addFlightPlanDialog(QWidget* owner);
