#pragma once

// The frame the road point and road strip dialogs share: a start-up form shown modally on one
// piece of a road, linked to it while shown. Close stores, the window's close box does not, and
// a piece that goes away while shown closes the dialog untouched.

#include <QDialog>
#include <QShowEvent>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/MainHooks.h"

class FormRows;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

// The Latin-1 bytes of a field's text.
std::string lineEditBytes(const QLineEdit* edit);

template <class Editor, class Piece>
class RoadPieceDialog : public QDialog, public Form {
public:
    // The piece the next showing shows.
    void setObject(Piece* piece) { editor_.setObject(piece); }
    // The piece kept, then the form shown modally; nothing when it is on show already.
    void open(Piece* piece)
    {
        if (isVisible() || !piece)
            return;
        setObject(piece);
        runModal(*this);
    }

    // The main window closes its dialogs: the shown piece is stored first.
    void closeForm() override
    {
        readFields();
        editor_.store();
        if (isVisible())
            done(Accepted);
        else
            editor_.closed();
    }
    void objectReleased() override
    {
        if (editor_.released() && isVisible())
            done(Rejected);
    }

protected:
    explicit RoadPieceDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {}

    // The controls into the editor's fields, and back.
    virtual void readFields() = 0;
    virtual void showFields() = 0;

    // The activation: a piece without a link is linked and shown.
    void activate()
    {
        if (editor_.activate())
            showFields();
    }
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        activate();
    }
    // Every close ends here: the piece's link is released.
    void done(int result) override
    {
        QDialog::done(result);
        editor_.closed();
    }
    // The controls read, the action run, the fields shown again; false, and nothing done, when a
    // text cannot be stored.
    template <class Action>
    bool act(Action action)
    {
        if (!acceptLatin1Texts(this))
            return false;
        readFields();
        action();
        showFields();
        return true;
    }
    // Close: the piece stored, then the dialog closed.
    void storeAndClose()
    {
        if (act([this] { editor_.store(); }))
            done(Accepted);
    }
    static QString textOf(const std::string& text) { return fromLatin1(text.c_str()); }
    static std::string bytesOf(const QLineEdit* edit) { return lineEditBytes(edit); }

    Editor editor_{*this};
};

// Registers the dialog class as a start-up form of owner, opened modally on the piece given.
template <class Dialog, class Piece>
void addRoadPieceDialog(QWidget* owner, const char* className)
{
    DialogRegistry::addStartupForm(className, DialogRegistry::childForm<Dialog>(owner));
    DialogRegistry::setOpener(className, [](QWidget& window, BWin& object) {
        if (auto* form = dynamic_cast<Dialog*>(&window))
            form->open(dynamic_cast<Piece*>(&object));
    });
}

// A propagation box, hinted, at the end of the grid's last row.
QCheckBox* propagationBox(FormRows& rows, QGridLayout* grid, const char* name);

struct StepButtons {
    QPushButton* prev;
    QPushButton* propagate;
    QPushButton* next;
};
// Previous, Propagate (disabled until a box is ticked) and Next in a new row of the grid.
StepButtons stepButtons(FormRows& rows, QGridLayout* grid);
