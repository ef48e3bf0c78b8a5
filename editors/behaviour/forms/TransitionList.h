#pragma once

#include <QObject>

#include <functional>
#include <vector>

class ArrowRep;
class BaseObj;
class FormRows;
class LogkRep;
class QGridLayout;
class QListWidget;
class QToolButton;
class SimpleObj;

// The connections of a node in its dialog: a row for each object that leads into it, for each
// transition that leaves it, and for the target its exit leg goes to when done. Each row keeps
// its object. The buttons open or delete the object of the selected row, always in the node's
// own logic.
class TransitionList : public QObject {
    Q_OBJECT
public:
    // How a dialog's list differs: its buttons' names, the delete question and whether the
    // "When Finished" row keeps the leg's target.
    struct Style {
        const char* propButton = "pb_Prop";
        const char* deleteButton = "pb_Del";
        const char* deleteQuestion = "Delete:";
        bool finishedRowKeepsTarget = true;
    };

    // The group "gb_translist" with the list and its Properties and Delete buttons, a new row
    // of the grid.
    TransitionList(FormRows& rows, QGridLayout* grid);
    TransitionList(FormRows& rows, QGridLayout* grid, const Style& style);

    // The rows of the node; leg: its exit leg, null for a node without one.
    void fill(SimpleObj& node, ArrowRep* leg);
    // No node: the list is emptied.
    void clear();

    void tl_transListClick();
    void tl_transListDClick();
    void pb_DelClick();

    QListWidget* lb_TransList;
    QToolButton* pb_Prop;
    QToolButton* pb_Del;

    // After the delete question: refills the list, or what the dialog sets instead; afterNo,
    // also when the answer was not Yes.
    std::function<void()> refill;
    bool refillAfterNo = false;

private:
    // The selected row's object while the node still lists it; null otherwise.
    BaseObj* selectedObject() const;
    std::vector<BaseObj*> rowObjects() const;
    LogkRep* logic() const;

    Style style_;
    SimpleObj* node_ = nullptr;
    ArrowRep* leg_ = nullptr;
    BaseObj* selected_ = nullptr;
};
