#pragma once

#include "editors/behaviour/forms/BehaviourDialog.h"

class RuleRep;

// The properties of a rule of a context: its condition, its Then and Else code, what it does
// after it has fired with the time to wait for the delayed kinds, and its description.
class TRuleProp : public BehaviourDialog {
    Q_OBJECT
public:
    explicit TRuleProp(QWidget* parent = nullptr);

    // The page last shown in any rule dialog; -1 until the first page change.
    static int rememberedPage;

    void cb_AfterFireChange();

    QTabWidget* PageCtrl;
    TExtendEdit* IfDef;
    TExtendEdit* ThenDef;
    TExtendEdit* ElseDef;
    QComboBox* cb_AfterFire;
    QLineEdit* tf_AfterFireTime;
    TExtendEdit* HelpDef;

protected:
    Base* shownObject() const override;
    int editedType() const override;
    bool alive() const override;
    void fill() override;
    void store() override;
    void setEditorContexts() override;
    void markTree() override;
    TExtendEdit* pageEditor(int page) const override { return page == 0 ? IfDef : nullptr; }
    TExtendEdit* helpEditor() const override { return HelpDef; }
    bool checksPass() override;
    // Apply leaves the focus where it is.
    TExtendEdit* applyFocus() const override { return nullptr; }

private:
    bool waits() const;
    RuleRep* rule() const;
};
