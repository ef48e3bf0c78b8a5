#pragma once

#include <QTimer>

#include <string>

#include "editors/behaviour/forms/BehaviourDialog.h"

class BhvRep;
class FormRows;
class QComboBox;
class ValuesGrid;

// The properties of a behaviour attached to an entity (a logic, a knowledge or a model): name,
// definition, options, colour, exit leg, callback code and help. While the simulation runs or
// is paused it asks for the parameter values of the running behaviour, sends the changed ones
// and sends the run-time commands. The form is built in TBehavProp.cpp, shown, filled and stored
// in TBehavPropFields.cpp, its definition chosen and opened in TBehavPropDefinition.cpp, and its
// run-time parts are in TBehavPropRuntime.cpp.
class TBehavProp : public BehaviourDialog {
    Q_OBJECT
public:
    static constexpr int kHelpId = 3994;
    static constexpr int kTimerMs = 1000;

    explicit TBehavProp(QWidget* parent = nullptr);

    // The page last shown in any dialog of the class; -1 until the first page change.
    static int rememberedPage;

    // Opens on the values page and shows the dialog modally (the map's entity menu).
    void showValues();

    void btn_OKClick() override;
    void btn_ApplyClick() override;
    void bt_seeObjClick();
    void changeObjClick();
    void updateTimerTimer();
    // Sends the changed parameter values to the running behaviour.
    void sendValues();

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Type;
    QLineEdit* tf_Target;
    QPushButton* changeObj;
    QPushButton* bt_seeObj;
    QLabel* lb_Group;
    QLineEdit* tf_Group;
    QToolButton* bt_groupOut;
    QPushButton* bt_epoint;
    QPushButton* bt_xpoint;
    QGroupBox* bx_whenStarting;
    QLabel* lb_StartReact;
    QPushButton* bt_StartReact;
    QGroupBox* bx_whenEnding;
    QLabel* lb_EndReact;
    QPushButton* bt_EndReact;
    QLabel* lb_AtEnd;
    QComboBox* cb_AtEnd;
    QGroupBox* gb_options;
    QCheckBox* cb_disabled;
    QCheckBox* cb_idle;
    ColorButton* bt_color;
    QGroupBox* gb_runtime;
    QToolButton* bt_start;
    QToolButton* bt_freeze;
    QToolButton* bt_stop;
    QToolButton* bt_end;
    QTabWidget* SettingCtrl;
    QToolButton* bt_update;
    QLabel* lb_askSim;
    QCheckBox* cb_autoUpdate;
    QPushButton* bt_rebuild;
    QLineEdit* tf_infos;
    QComboBox* cb_vClass;
    ValuesGrid* vl_bvalues;
    QPushButton* bt_clearall;
    QLabel* lb_codeWarn1;
    QLabel* lb_codeWarn2;
    TExtendEdit* InitCode;
    QTabWidget* HelpCtrlPages;
    TExtendEdit* Define;
    TExtendEdit* Declare;
    TExtendEdit* HelpDef;
    QTimer updateTimer;

protected:
    int editedType() const override { return 0; }
    bool accepts(const Base& object) const override;
    void prepare() override;
    void fill() override;
    void shown() override;
    void store() override;
    void setEditorContexts() override;
    TExtendEdit* pageEditor(int) const override { return nullptr; }
    TExtendEdit* helpEditor() const override { return HelpDef; }
    bool alive() const override;
    void done(int result) override;

private:
    void buildGeneral(FormRows& rows, QWidget* page);
    void buildSettings(FormRows& rows, QWidget* page);
    void buildHelp(FormRows& rows, QWidget* page);
    BhvRep* behaviour() const;
    bool isModel() const;
    void fillDefinition();
    // 1 after showing "Value Error!" when a parameter value or the model check refuses.
    int checkValues();
    void designOK();
    void designApply();
    void commitValues();
    // The definition chosen in the kind's selector; null when none was chosen.
    BaseObj* chooseDefinition();
    // The behaviour takes the chosen definition and the dialog shows it.
    void showDefinition(BaseObj* chosen);
    // The behaviour's sets built from its definition, the edit marks reset.
    void buildSets();
    bool codeMightModify() const;
    void HelpCtrlPagesChange(int page);
    // The values page: the classes of the behaviour's sets, the rows of the class shown (the
    // updated flag cleared), and the store of its edited rows.
    void fillClassList();
    void fillValues();
    void storeValues();
    void cb_vClassChange();
    void bt_clearallClick();
    void bt_rebuildClick();

    // The run-time parts.
    void showRunState();
    void SettingCtrlChange();
    void showRuntimeControls();
    void bt_startClick();
    void bt_freezeClick();
    void bt_stopClick();
    void bt_endClick();
    void command(const char* event);
    void requestUpdate();
    void bt_updateClick();
    void cb_autoUpdateClick();
    void runtimeOK();
    void runtimeApply();

    bool openOnValues_ = false;
    // Edits of the values count once the dialog is shown.
    bool loaded_ = false;
    // The class of the values shown; empty for the first.
    std::string shownClass_;
};
