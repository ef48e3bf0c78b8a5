#pragma once

#include "editors/behaviour/forms/NodeProp.h"

class StateRep;

// The properties of a state node: its name, the code run on entering and on leaving it; its
// connections and its entry point. A state has no exit leg and no colour of its own.
class TStateProp : public NodeProp {
    Q_OBJECT
public:
    explicit TStateProp(QWidget* parent = nullptr);

    // The page last shown in any state dialog; -1 until the first page change.
    static int rememberedPage;

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Group;
    QLabel* lb_Group;
    QPushButton* epoint_button;
    TExtendEdit* SrcCode;
    TExtendEdit* ExitCode;
    TExtendEdit* HelpDef;

protected:
    int editedType() const override;
    void fill() override;
    void store() override;
    void setEditorContexts() override;
    TExtendEdit* pageEditor(int page) const override;
    TExtendEdit* helpEditor() const override { return HelpDef; }

private:
    StateRep* state() const;
};
