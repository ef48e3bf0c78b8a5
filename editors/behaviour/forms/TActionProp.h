#pragma once

#include "editors/behaviour/forms/NodeProp.h"

class ActnRep;

// The properties of an action node: its name, its run-time code, what it does when done (with
// the reaction it throws), its delay exit and its colour; its connections and its entry point.
class TActionProp : public NodeProp {
    Q_OBJECT
public:
    explicit TActionProp(QWidget* parent = nullptr);

    // The page last shown in any action dialog; -1 until the first page change.
    static int rememberedPage;

    void bt_delayExitClick();

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Group;
    QLabel* lb_Group;
    ColorButton* bt_color;
    QComboBox* cb_AtEnd;
    QLabel* lb_react;
    QPushButton* bt_react;
    QPushButton* epoint_button;
    QPushButton* bt_delayExit;
    TExtendEdit* SrcCode;
    TExtendEdit* HelpDef;

protected:
    int editedType() const override;
    void fill() override;
    void store() override;
    void setEditorContexts() override;
    // The caption ends with the action's id.
    void shown() override;
    TExtendEdit* pageEditor(int page) const override;
    TExtendEdit* helpEditor() const override { return HelpDef; }

private:
    void buildGeneral(FormRows& rows, QWidget* page);
    ActnRep* action() const;
    void showDelayExit();
    // The step after the delay's dialog closed: a delay without a trigger is dropped.
    void delayClosed();
};
