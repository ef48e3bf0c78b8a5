#pragma once

#include "database/forms/BoundDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class RateControls;
class RoutineList;
class RoutineRep;
class TExtendEdit;

// The routines of one user class: added, deleted, renamed, ordered and sorted at once; the
// current routine's code, parameter declarations, description and rate kept on Apply, OK or
// when another routine is picked; imported from and exported to ".rtn" files.
class TRoutineProp : public BoundDialog {
    Q_OBJECT
public:
    static constexpr int kHelpId = 4172;
    static constexpr const char* kOpenFilter = "Routine File (*.rtn *.prc)";
    static constexpr const char* kSaveFilter = "Routine File (*.rtn)";

    explicit TRoutineProp(QWidget* parent = nullptr);

    // The list's dialog (the registry's when the list has none open): modal with the routine
    // selected when one is given, else not modal.
    static void openOn(RoutineList* list, RoutineRep* routine);
    void open(RoutineList* list, RoutineRep* routine);
    void objectReleased() override { dropObject(); }

    void fill();
    void load();
    void writeBack();

    void lb_routinesClick();
    void bt_newRoutineClick();
    void bt_delRoutineClick();
    void bt_updRoutineClick();
    void bt_upClick();
    void bt_downClick();
    void bt_cmdSortClick();
    void bt_exportClick();
    void bt_importClick();
    void btn_OKClick();
    void btn_ApplyClick();

    RoutineList* list() const { return list_; }

    QListWidget* lb_routines;
    QLineEdit* tf_routine;
    QPushButton* bt_newRoutine;
    QPushButton* bt_delRoutine;
    QPushButton* bt_updRoutine;
    QPushButton* bt_up;
    QPushButton* bt_down;
    QPushButton* bt_cmdSort;
    QTabWidget* SourceCtrl;
    TExtendEdit* SrcDef;
    TExtendEdit* VarDef;
    TExtendEdit* HelpDef;
    RateControls* rates;
    QCheckBox* cb_RunAt;
    QComboBox* cb_Freq;
    QCheckBox* cb_fixedFreq;
    QPushButton* bt_import;
    QPushButton* bt_export;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override { writeBack(); }
    void unbound() override;

private:
    void connectControls();
    // The typed name; empty when none is typed.
    QByteArray typedName() const;
    void enablePicked(bool picked);

    RoutineList* list_ = nullptr;
    RoutineRep* toSelect_ = nullptr;
};
