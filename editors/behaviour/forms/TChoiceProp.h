#pragma once

#include "editors/behaviour/forms/NodeProp.h"

class ChoiceRep;

// The properties of a choice node: its name, the condition answering YES or NO, its colour,
// whether the legs' marks are swapped, and what each leg does and throws.
class TChoiceProp : public NodeProp {
    Q_OBJECT
public:
    explicit TChoiceProp(QWidget* parent = nullptr);

    // The page last shown in any choice dialog; -1 until the first page change.
    static int rememberedPage;

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Group;
    QLabel* lb_Group;
    QComboBox* cb_IfYesDo;
    QLabel* lb_reactT;
    QPushButton* bt_reactT;
    QComboBox* cb_IfNoDo;
    QLabel* lb_reactF;
    QPushButton* bt_reactF;
    TExtendEdit* SrcCode;
    QCheckBox* cb_invertYN;
    ColorButton* bt_color;
    TExtendEdit* HelpDef;

protected:
    int editedType() const override;
    void fill() override;
    void store() override;
    void setEditorContexts() override;
    TExtendEdit* helpEditor() const override { return HelpDef; }

private:
    // The names of a leg's group: its "Perform" combo with its label, its reaction's label and
    // button.
    struct LegNames {
        const char* group;
        const char* label;
        const char* combo;
        const char* reaction;
        const char* button;
    };
    QComboBox* addLeg(FormRows& rows, QGridLayout* grid, const LegNames& names, QLabel*& reaction,
                      QPushButton*& button);
    void showThrowCaption();
    ChoiceRep* choice() const;
};
