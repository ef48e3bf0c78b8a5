#pragma once

#include "editors/behaviour/forms/BehaviourDialog.h"

class DelayRep;
class FormRows;
class RateControls;

// The properties of a delay node: its name, what it does when triggered, and its trigger: a
// fixed or random time, a reaction to events or facts, a condition run at its rate.
class TDelayProp : public BehaviourDialog {
    Q_OBJECT
public:
    explicit TDelayProp(QWidget* parent = nullptr);

    // The page last shown in any delay dialog; -1 until the first page change.
    static int rememberedPage;

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Group;
    QLabel* lb_Group;
    QComboBox* cb_AtEnd;
    QLabel* lb_react;
    QPushButton* bt_react;
    QCheckBox* cb_ReactAct;
    QCheckBox* cb_CondAct;
    QCheckBox* cb_TimeReact;
    QTabWidget* TPages;
    QCheckBox* cb_TimeAct;
    QLineEdit* tf_TriggerTime;
    QCheckBox* cb_RandAct;
    QLabel* lb_RandMin;
    QLineEdit* tf_RandMin;
    QLabel* lb_RandMax;
    QLineEdit* tf_RandMax;
    QLabel* lb_RandType;
    QComboBox* cb_RandType;
    QCheckBox* cb_AbsoluteTime;
    QLabel* lb_info1;
    QLabel* lb_info2;
    QComboBox* cb_Activation;
    QLineEdit* tf_OnReact;
    QLabel* lb_onevent;
    QPushButton* bt_ListReact;
    TExtendEdit* EvtCode;
    QLineEdit* tf_Label;
    RateControls* rate;
    TExtendEdit* CondCode;
    TExtendEdit* HelpDef;

protected:
    int editedType() const override;
    bool alive() const override;
    void fill() override;
    void store() override;
    void setEditorContexts() override;
    void markTree() override;
    TExtendEdit* helpEditor() const override { return HelpDef; }
    void shown() override;
    bool checksPass() override;

private:
    void buildGeneral(FormRows& rows, QWidget* page);
    void buildTime(FormRows& rows, QWidget* page);
    void buildReaction(FormRows& rows, QWidget* page);
    void buildCondition(FormRows& rows, QWidget* page);
    void timeBoxClick(QCheckBox* clicked, QCheckBox* other);
    void cb_CondActClick();
    void updateTriggerControls();
    void showReaction();
    DelayRep* delay() const;

    bool loading_ = false;  // set once a fill is done: the handlers then update the controls
};
