#pragma once

#include "database/forms/BoundDialog.h"

class EntScnRep;
class FormRows;
class PlanDef;
class PlanPoint;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class ValuesGrid;

// The plan of one entity: its points in plan order, each shown by its routine, the plan's three
// settings and its length. Points are edited, added, removed and moved at once; the settings
// wait for Apply. The selected point's parameter values are shown read-only.
class TPlanProp : public BoundDialog {
    Q_OBJECT
public:
    static constexpr int kHelpId = 3937;

    explicit TPlanProp(QWidget* parent = nullptr);

    // Opens the plan's dialog (the one of the registry when the plan has none open) on the plan.
    static void openOn(PlanDef* plan);
    // Keeps the plan, its entity and its selected point, then shows the dialog.
    void open(PlanDef* plan);
    void objectReleased() override { dropObject(); }

    void fill();
    void cb_enableProcsClick();
    void lb_routineListClick();
    void bt_routinePropClick();
    void bt_routineAddClick();
    void bt_routineDelClick();
    void bt_routineUpClick();
    void bt_routineDownClick();
    void bt_delAllClick();
    void bt_routineDefClick();
    void cb_onMapClick();
    void btn_OKClick();
    void btn_ApplyClick();
    void btn_CancelClick();

    PlanDef* plan() const { return plan_; }
    PlanPoint* selected() const;

    QTabWidget* PageCtrl;
    QListWidget* lb_routineList;
    QPushButton* bt_routineProp;
    QPushButton* bt_routineDel;
    QPushButton* bt_routineAdd;
    QPushButton* bt_routineUp;
    QPushButton* bt_routineDown;
    QCheckBox* cb_enableProcs;
    QCheckBox* cb_displayProcs;
    QCheckBox* cb_restartProcs;
    QPushButton* bt_routineDef;
    QPushButton* bt_delAll;
    QGroupBox* gb_parameters;
    ValuesGrid* vl_bvalues;
    QCheckBox* cb_onMap;
    QLabel* lb_length;
    QLabel* tf_length;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override;
    void unbound() override;

private:
    QGroupBox* buildList(FormRows& rows, QWidget* page);
    QGroupBox* buildSettings(FormRows& rows, QWidget* page);
    // The list and its five buttons, in the list's colour of that state.
    void enableList(bool on);
    // The selected point's values, read-only; the grid is hidden when it has none.
    void showParameters();
    // The point at the first selected line; null when none is.
    PlanPoint* pointAtSelection() const;
    void moveSelected(int (PlanDef::*move)(PlanPoint*));

    PlanDef* plan_ = nullptr;
    EntScnRep* entity_ = nullptr;
    PlanPoint* selected_ = nullptr;
};
