#pragma once

#include <memory>

#include "editors/behaviour/forms/NodeProp.h"

class SyncRep;
class TriggerDelayBox;

// The properties of a synchro node: its inputs, its name, what it does once triggered and
// the reaction it throws then, the reaction thrown at each arrival, the trigger delay, and
// its entry and exit points.
class TSynchroProp : public NodeProp {
    Q_OBJECT
public:
    explicit TSynchroProp(QWidget* parent = nullptr);
    ~TSynchroProp() override;

    // The page last shown in any synchro dialog; -1 until the first page change.
    static int rememberedPage;

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Group;
    QLabel* lb_Group;
    QComboBox* cb_inputs;
    QPushButton* epoint_button;
    QPushButton* xpoint_button;
    QComboBox* cb_AtEnd;
    QLabel* lb_reactT;
    QPushButton* bt_reactT;
    QLabel* lb_reactE;
    QPushButton* bt_reactE;
    std::unique_ptr<TriggerDelayBox> delay;
    TExtendEdit* HelpDef;

protected:
    int editedType() const override;
    void fill() override;
    void store() override;
    bool checksPass() override;
    TExtendEdit* helpEditor() const override { return HelpDef; }

private:
    void fillInputs();
    void showThrowCaption();
    SyncRep* synchro() const;
};
