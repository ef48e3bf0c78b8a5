#pragma once

#include <vector>

#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/NodeProp.h"

class GroupRep;

// The properties of a group of a logic: its name, what it does when done (with the reaction it
// throws), whether it is re-entrant, its colour, its declarations, initialisation and methods
// code; its members and its connections, each opened or deleted from its list, and its entry
// and exit points.
class TGroupProp : public NodeProp {
    Q_OBJECT
public:
    explicit TGroupProp(QWidget* parent = nullptr);

    // The page last shown in any group dialog; -1 until the first page change.
    static int rememberedPage;

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Group;
    QLabel* lb_Group;
    QPushButton* bt_epoint;
    QPushButton* bt_xpoint;
    QListWidget* lb_ObjList;
    QToolButton* pb_Prop;
    QToolButton* pb_Del;
    QComboBox* cb_AtEnd;
    QLabel* lb_react;
    QPushButton* bt_react;
    QCheckBox* cb_reentrant;
    ColorButton* bt_color;
    TExtendEdit* VarDef;
    TExtendEdit* InitCode;
    TExtendEdit* SrcCode;
    TExtendEdit* HelpDef;

protected:
    int editedType() const override;
    void fill() override;
    void listsChanged() override;
    void store() override;
    void setEditorContexts() override;
    void unbound() override;
    TExtendEdit* pageEditor(int page) const override;
    TExtendEdit* helpEditor() const override { return HelpDef; }

private:
    void buildGeneral(FormRows& rows, QWidget* page);
    GroupRep* group() const;
    // The member rows "<kind> (<name>) <id>" and the connection rows.
    void fillLists();
    void lb_ObjListClick();
    void pb_PropClick();
    void pb_DelClick();
    // The selected member while the group still holds it; null otherwise.
    BaseObj* selectedMember() const;
    // A renamed group that the diagram of its logic shows stays shown under its new name.
    void keepOpen(const std::string& oldPath);

    CodeSections code_;
    std::vector<BaseObj*> members_;
    BaseObj* selectedMember_ = nullptr;
};
