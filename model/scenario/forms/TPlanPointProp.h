#pragma once

#include <QTimer>

#include "database/forms/BoundDialog.h"

class FormRows;
class PlanPoint;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class RoutineRep;
class ValuesGrid;

// One plan point: its routine and the values of the routine's parameters, its position typed in
// or picked on the map, and its flags. While the simulation runs it asks the simulation for the
// point's values and sends the edited ones back.
class TPlanPointProp : public BoundDialog {
    Q_OBJECT
public:
    static constexpr int kHelpId = 4120;
    static constexpr int kTimerMs = 1000;
    static constexpr int kPickRequester = 1152;
    static constexpr int kPushTries = 50;
    static constexpr int kPushWaitMs = 100;

    explicit TPlanPointProp(QWidget* parent = nullptr);

    // The point's dialog, shown modally; asCurrent: opened as the plan's current point. True
    // when it ended with OK still holding the point.
    static bool runOn(PlanPoint* point, bool asCurrent);
    // Shown non-modally.
    static void openOn(PlanPoint* point);
    // Keeps the point and shows the dialog; the answer of a modal show is runOn's.
    bool open(PlanPoint* point, bool modal, bool asCurrent);
    void objectReleased() override { dropObject(); }

    // The map's click ends the pick mode at the pixel.
    void onMapPick(int x, int y);

    void load();
    void applyRoutine();
    void writeBack();
    void request();
    void push();
    // 1 after showing "Value Error!", else 0.
    int validate();

    void cb_routineChange();
    void btn_OKClick();
    void btn_ApplyClick();
    void btn_CancelClick();
    void bt_updateClick();
    void bt_rebuildAllClick();
    void bt_clearAllClick();
    void cb_onMapClick();
    void cb_autoUpdateClick();
    void cb_lockedClick();
    void cb_groundedClick();
    void sb_manualClick();
    void pb_prevPointClick();
    void pb_nextPointClick();
    void pb_delPointClick();
    void bt_editRoutineClick();
    void pb_seePlanClick();
    void updateTimerTimer();

    PlanPoint* point() const { return point_; }

    QTabWidget* PageCtrl;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QComboBox* cb_routine;
    QLabel* lb_id;
    QGroupBox* gb_parameters;
    ValuesGrid* vl_bvalues;
    QLineEdit* tf_infos;
    QToolButton* bt_update;
    QPushButton* bt_rebuildAll;
    QPushButton* bt_clearAll;
    QCheckBox* cb_onMap;
    QCheckBox* cb_autoUpdate;
    QCheckBox* cb_showLine;
    QPushButton* pb_delPoint;
    QPushButton* bt_editRoutine;
    QPushButton* pb_seePlan;
    QTabWidget* pg_xyll;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    QLineEdit* tf_xy_X;
    QLineEdit* tf_xy_Y;
    QLineEdit* tf_xy_Z;
    QLineEdit* tf_ll_Lat;
    QLineEdit* tf_ll_Lon;
    QLineEdit* tf_ll_Alt;
    QToolButton* sb_xymanual;
    QToolButton* sb_llmanual;
    QCheckBox* cb_locked;
    QCheckBox* cb_grounded;
    QLabel* lb_description;
    QPlainTextEdit* mm_help;
    QPushButton* pb_prevPoint;
    QPushButton* pb_nextPoint;
    QPushButton* btn_OK;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;
    QPushButton* btn_Apply;
    QTimer updateTimer;

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override;
    void unbound() override;
    void done(int result) override;

private:
    void buildSettings(FormRows& rows);
    void buildPosition(FormRows& rows);
    void connectControls();
    // FormShow for the point shown.
    void showPoint();
    void showRunState();
    void fillRoutines();
    void showPosition();
    void enableNavigation();
    bool inPlan() const;
    // The question about a point without routine, and the update of a changed routine; false
    // when the user keeps the dialog open.
    bool checkBeforeLeaving();
    // The entity removes the point shown from its plan and deletes it; the dialog shows none.
    void removeShown();
    // Writes back and shows the neighbour of the point.
    void walkTo(PlanPoint* neighbour);

    PlanPoint* point_ = nullptr;
    bool current_ = false;
    bool modal_ = false;
    bool armed_ = false;
    bool routineChanged_ = false;
};
