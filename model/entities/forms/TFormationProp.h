#pragma once

#include "model/entities/forms/PlotDialog.h"

class FormPattern;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;
class TExtendEdit;

// The property dialog of a formation: its name, wideness, disabled flag and description, and
// the height offset or the deletion of one slot. One form, made at start-up, serving one
// formation at a time.
class TFormationProp : public PlotDialog {
    Q_OBJECT
public:
    explicit TFormationProp(QWidget* parent = nullptr);

    FormPattern* formation() const { return formation_; }

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Pattern;
    QLineEdit* tf_size;
    QCheckBox* cb_disabled;
    QListWidget* lb_slots;
    QLineEdit* tf_deltaZ;
    QToolButton* bt_update;
    QToolButton* bt_del;
    TExtendEdit* HelpDef;

protected:
    // FormShow: the current attachment's formation, else the form closes.
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override;
    void unbound() override;

private:
    void buildGeneral(QWidget* page);
    void fromObject();
    void fillSlots();
    void lb_slotsClick();
    void bt_updateClick();
    void bt_delClick();
    // The current slot's index while the formation still has it, else -1.
    int currentSlot() const;

    FormPattern* formation_ = nullptr;
    int slot_ = -1;
};
