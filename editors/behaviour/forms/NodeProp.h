#pragma once

#include <initializer_list>
#include <string>

#include "editors/behaviour/forms/BehaviourDialog.h"

class TransitionList;

// The frame of the dialogs of a logic's nodes: bound while the node is an item of a logic of
// the database, storing only while that logic is not locked, marking the logic tree after a
// store.
class NodeProp : public BehaviourDialog {
    Q_OBJECT
protected:
    using BehaviourDialog::BehaviourDialog;

    bool alive() const override;
    void markTree() override;
    void unbound() override;
    // A new node shows its first page even when another page is remembered, which it keeps.
    void shown() override;
    void setPages(QTabWidget* pages);

    LogkRep* logic() const;
    // The generated class of the owning logic: "<logic>_Lgk".
    std::string logicClass() const;
    // The name, the group path (with its label, when there is one, enabled only for a path) and,
    // for a new node, the whole name selected on the first page.
    void fillName(QLineEdit* name, QLineEdit* group, QLabel* groupLabel);
    // OK and Apply unless the owning logic is locked or the repository is shown.
    void enableForLogic();

    // The node's exit leg; null for a node without one.
    ArrowRep* leg() const;
    // A group of the "Perform" combo with its label and of the leg's thrown reaction, a new row
    // of the grid. The reaction button edits the reaction.
    QComboBox* addLegGroup(FormRows& rows, QGridLayout* grid, const char* group, const char* label,
                           std::initializer_list<LegChoice> choices);
    // The leg's thrown reaction on the label and the button of the leg group.
    void showLegReaction();

    TransitionList* transitions = nullptr;

private:
    QLineEdit* nameField_ = nullptr;
    QLabel* legReaction_ = nullptr;
    QPushButton* legReactionButton_ = nullptr;
    QTabWidget* pages_ = nullptr;
};
