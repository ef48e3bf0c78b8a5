#pragma once

#include "model/entities/forms/MatlabDialog.h"

class FileEdit;
class QTabBar;
class RateControls;
class SFilRep;

// "Simulink Property Window": the properties of a Simulink component: its model file and code
// folder, the sources and defines collected there, its ports, solver and rate, and the code of
// its initialisation, inputs and outputs. It can start MATLAB with Simulink in the model's
// folder.
class TSimulinkProp : public MatlabDialog {
    Q_OBJECT
public:
    explicit TSimulinkProp(QWidget* parent = nullptr);

    static int rememberedPage;

    void bt_editClick();
    void bt_refreshClick();
    void tf_ModelAfterDialog();
    void tf_PathAfterDialog();
    void TabSetChange();

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    FileEdit* tf_Model;
    FileEdit* tf_Path;
    QLineEdit* tf_MName;
    QCheckBox* cb_disabled;
    QTabBar* TabSet;
    QListWidget* lb_files;
    RateControls* rate;
    QComboBox* cb_Solver;
    QListWidget* lb_input;
    QListWidget* lb_output;
    QTabWidget* SourceCtrl;
    TExtendEdit* InitCode;
    TExtendEdit* SrcInp;
    TExtendEdit* SrcOut;
    TExtendEdit* HelpDef;
    QToolButton* bt_edit;
    QToolButton* bt_refresh;

protected:
    int editedType() const override;
    void fill() override;
    bool writeBack() override;
    void setEditorContexts() override;
    TExtendEdit* helpEditor() const override { return HelpDef; }

private:
    SFilRep* component() const;
    void fillFiles();
    QWidget* buildGeneral(FormRows& rows, QWidget* page);
};
