#pragma once

#include "editors/behaviour/forms/BehaviourDialog.h"
#include "editors/behaviour/forms/CodeSections.h"

class CntxtRep;
class FormRows;
class QListWidget;
class RateControls;
class RuleRep;

// The properties of a context of a knowledge: its name, its rules, its points, the reaction it
// throws when done, its rate, four code sections and its description.
class TContextProp : public BehaviourDialog {
    Q_OBJECT
public:
    explicit TContextProp(QWidget* parent = nullptr);

    // The page last shown in any context dialog; -1 until the first page change.
    static int rememberedPage;

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Know;
    QListWidget* lb_RleList;
    QToolButton* pb_Prop;
    QToolButton* pb_Del;
    QPushButton* bt_epoint;
    QPushButton* bt_xpoint;
    QLabel* lb_react;
    QPushButton* bt_react;
    RateControls* rate;

    // The design list of the rate combo.
    static const QStringList& designRates();

protected:
    int editedType() const override;
    bool alive() const override;
    void prepare() override { selectedRule_ = nullptr; }
    void fill() override;
    void listsChanged() override;
    void store() override;
    void setEditorContexts() override;
    void markTree() override;
    TExtendEdit* pageEditor(int page) const override { return code_.pageEditor(page); }
    TExtendEdit* helpEditor() const override { return code_.HelpDef; }

private:
    void buildGeneral(FormRows& rows, QWidget* page);
    void fillRules();
    // The selected rule while the context still holds it; null otherwise.
    RuleRep* selectedRule() const;
    void ruleListClick();
    void getRuleProp();
    void delClick();
    void showReaction();
    CntxtRep* context() const;

    CodeSections code_;
    RuleRep* selectedRule_ = nullptr;
};
