#pragma once

#include "editors/behaviour/forms/NodeProp.h"

class LinkRep;
class TriggerPages;

// The properties of a transition of a logic: its name, its trigger (a time, a reaction or a
// condition), the reaction it throws when done, the code it runs when it triggers, its
// description.
class TTransProp : public NodeProp {
    Q_OBJECT
public:
    explicit TTransProp(QWidget* parent = nullptr);

    // The page last shown in any transition dialog; -1 until the first page change.
    static int rememberedPage;

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Group;
    QLabel* lb_Group;
    QComboBox* cb_Activation;
    QLabel* lb_react;
    QPushButton* bt_react;
    TriggerPages* trigger;
    TExtendEdit* SrcCode;
    TExtendEdit* HelpDef;

    void activationChange();

protected:
    int editedType() const override;
    void fill() override;
    void store() override;
    bool checksPass() override;
    void setEditorContexts() override;
    TExtendEdit* pageEditor(int page) const override;
    TExtendEdit* helpEditor() const override { return HelpDef; }

private:
    void buildGeneral(FormRows& rows, QWidget* page);
    void showReaction();
    LinkRep* link() const;
};
