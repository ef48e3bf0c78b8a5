#pragma once

#include "editors/behaviour/forms/NodeProp.h"

class RateControls;
class WatchRep;

// The properties of a watcher: its name, the code that switches its lamp, the rate it runs
// at, whether it is disabled, and the lamp's type, radius and ON and OFF colours.
class TWatchProp : public NodeProp {
    Q_OBJECT
public:
    explicit TWatchProp(QWidget* parent = nullptr);

    // The page last shown in any watcher dialog; -1 until the first page change.
    static int rememberedPage;

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Group;
    QLabel* lb_Group;
    RateControls* rate;
    QCheckBox* cb_disabled;
    TExtendEdit* SrcCode;
    QComboBox* cb_DMode;
    QLineEdit* tf_Size;
    ColorButton* bt_On;
    ColorButton* bt_Off;
    TExtendEdit* HelpDef;

protected:
    int editedType() const override;
    void fill() override;
    void store() override;
    void setEditorContexts() override;
    TExtendEdit* helpEditor() const override { return HelpDef; }

private:
    void buildRuntime(FormRows& rows, QGridLayout* grid);
    void buildSettings(FormRows& rows, QGridLayout* grid);
    WatchRep* watcher() const;
};
