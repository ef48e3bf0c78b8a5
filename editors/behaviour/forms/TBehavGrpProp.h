#pragma once

#include <vector>

#include "editors/behaviour/forms/BehaviourDialog.h"

class BhvRep;
class FormRows;
class QPushButton;

// The properties of a group of behaviours attached to an entity: its name, the reaction thrown
// before it starts, what it does when done, its options and colour; its members, each deleted
// or moved out of the group from the list; its entry and exit points, the description of its
// definition, and while the simulation runs or is paused the run-time commands.
class TBehavGrpProp : public BehaviourDialog {
    Q_OBJECT
public:
    static constexpr int kHelpId = 238;

    explicit TBehavGrpProp(QWidget* parent = nullptr);

    // The page last shown in any group dialog of attachments; -1 until the first page change.
    static int rememberedPage;

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLabel* lb_Group;
    QLineEdit* tf_Group;
    QToolButton* bt_groupOut;
    QGroupBox* bx_whenStarting;
    QLabel* lb_StartReact;
    QPushButton* bt_StartReact;
    QGroupBox* bx_whenEnding;
    QLabel* lb_AtEnd;
    QComboBox* cb_AtEnd;
    QLabel* lb_EndReact;
    QPushButton* bt_EndReact;
    QPushButton* bt_epoint;
    QPushButton* bt_xpoint;
    QGroupBox* GroupBox1;
    QCheckBox* cb_disabled;
    QCheckBox* cb_idle;
    ColorButton* bt_color;
    QGroupBox* gb_runtime;
    QToolButton* bt_start;
    QToolButton* bt_freeze;
    QToolButton* bt_stop;
    QToolButton* bt_end;
    QListWidget* lb_BhvList;
    QToolButton* pb_Del;
    QToolButton* pb_groupOut;
    QToolButton* pb_Prop;
    QTabWidget* HelpCtrlPages;
    TExtendEdit* Define;
    TExtendEdit* Declare;
    TExtendEdit* HelpDef;

protected:
    int editedType() const override { return 0; }
    bool accepts(const Base& object) const override;
    void prepare() override;
    void fill() override;
    void store() override;
    void shown() override;
    bool refreshesMainWindow() const override { return false; }
    TExtendEdit* helpEditor() const override { return HelpDef; }
    bool alive() const override { return attachedAnywhere(object_); }
    void unbound() override;

private:
    void buildGeneral(FormRows& rows, QWidget* page);
    void buildMembers(FormRows& rows, QWidget* page);
    void buildHelp(FormRows& rows, QWidget* page);
    BhvRep* group() const;
    bool isModel() const;
    void fillMembers();
    void showThrowCaptions();
    void showRuntimeControls();
    void HelpCtrlPagesChange(int page);
    void lb_BhvListClick();
    // The selected member while the group still holds it; null otherwise.
    BaseBhv* selectedMember() const;
    void pb_DelClick();
    void pb_groupOutClick();
    void bt_groupOutClick();
    // A run-time command on the group, then the run-time controls again.
    void command(void (*send)(BaseBhv&));

    std::vector<BaseBhv*> members_;
    BaseBhv* selectedMember_ = nullptr;
};
