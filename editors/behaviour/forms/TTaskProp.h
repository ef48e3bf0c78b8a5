#pragma once

#include "editors/behaviour/forms/NodeProp.h"

class RateControls;
class TaskRep;

// The properties of a task node: its name, its declarations, initialisation and run-time code,
// its execution rate, what it does when done (with the reaction it throws), whether its entry
// point restarts, its colour; its connections and its entry and exit points.
class TTaskProp : public NodeProp {
    Q_OBJECT
public:
    explicit TTaskProp(QWidget* parent = nullptr);

    // The page last shown in any task dialog; -1 until the first page change.
    static int rememberedPage;

    QTabWidget* PageCtrl;
    QLineEdit* name;
    QLineEdit* group;
    ColorButton* bt_color;
    RateControls* rate;
    QPushButton* bt_epoint;
    QPushButton* bt_xpoint;
    QComboBox* cb_AtEnd;
    QLabel* lb_react;
    QPushButton* bt_react;
    QCheckBox* cb_restartEpoint;
    TExtendEdit* VarDef;
    TExtendEdit* InitCode;
    TExtendEdit* SrcCode;
    TExtendEdit* HelpDef;

protected:
    int editedType() const override;
    void fill() override;
    void store() override;
    void setEditorContexts() override;
    TExtendEdit* pageEditor(int page) const override;
    TExtendEdit* helpEditor() const override { return HelpDef; }

private:
    void buildGeneral(FormRows& rows, QWidget* page);
    TaskRep* task() const;
};
