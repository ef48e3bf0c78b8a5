#pragma once

#include <memory>

#include "editors/behaviour/forms/NodeProp.h"

class SplitRep;
class TriggerDelayBox;

// The properties of a splitter node: its name, what each leg does, the reaction its right
// leg throws, and the trigger delay with whether it is absolute.
class TSplitProp : public NodeProp {
    Q_OBJECT
public:
    explicit TSplitProp(QWidget* parent = nullptr);
    ~TSplitProp() override;

    // The page last shown in any splitter dialog; -1 until the first page change.
    static int rememberedPage;

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Group;
    QLabel* lb_Group;
    QComboBox* cb_Split1;
    QComboBox* cb_Split2;
    QLabel* lb_react;
    QPushButton* bt_react;
    std::unique_ptr<TriggerDelayBox> delay;
    TExtendEdit* HelpDef;

protected:
    int editedType() const override;
    void fill() override;
    void store() override;
    bool checksPass() override;
    TExtendEdit* helpEditor() const override { return HelpDef; }

private:
    // Done or Quit on either combo ends both legs so; Quit wins.
    void storeEnd();
    void showThrowCaption();
    SplitRep* splitter() const;
};
