#pragma once

#include "editors/behaviour/forms/BehaviourDialog.h"

class PointRep;
class TriggerPages;

// The properties of an entry or exit point: when its owner starts ("On Start", on a time, a
// reaction or a condition) or ends, the reaction it throws, whether it is disabled, whether an
// entry point persists and what follows an exit. Only the page of the point's kind shows.
class TPointProp : public BehaviourDialog {
    Q_OBJECT
public:
    explicit TPointProp(QWidget* parent = nullptr);

    // The controls one page holds.
    struct Side {
        QWidget* page = nullptr;
        QComboBox* activation = nullptr;
        TriggerPages* trigger = nullptr;
        QLabel* reactLabel = nullptr;
        QPushButton* reactButton = nullptr;
        QCheckBox* disabled = nullptr;
    };

    QTabWidget* PageCtrl;
    Side entry;
    Side exit;
    QCheckBox* cb_Persistant;
    QComboBox* cb_xOnEnding;
    TExtendEdit* HelpDef;

    void activationChange();
    void xActivationChange();

protected:
    int editedType() const override;
    bool accepts(const Base& object) const override;
    bool alive() const override;
    void fill() override;
    void store() override;
    bool checksPass() override;
    void setEditorContexts() override;
    TExtendEdit* helpEditor() const override { return HelpDef; }
    void shown() override;

private:
    Side buildSide(FormRows& rows, QWidget* page, bool entrySide);
    PointRep* point() const;
    bool isEntry() const;
    Side& side();
    // The chosen activation of the side; 0 when none is chosen.
    static int chosen(const Side& side);
    // An entry point of an entity's logic or knowledge may not use a condition under the
    // "User" and "Guest" profiles.
    bool conditionForbidden() const;
    bool ownerIs(int type) const;
    // An exit point, or the entry point of a state.
    bool neverPersistent() const;
    // "Persistent" off and disabled for a point that never persists, else enabled.
    void showPersistent();
    void showReaction();
};
