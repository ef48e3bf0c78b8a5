#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

// Tells when a form is activated: at its showing, and each time it becomes the active window
// again after another window was used. The window system's first activation after a showing is
// the showing's own, and coming back from a dialog of the form's own is no new activation.
class FormActivation {
public:
    // The form is shown, which activates it.
    void shown() { showing_ = true; }
    // Whether the change event activates the form anew.
    bool changed(const QWidget& form, const QEvent& event)
    {
        if (event.type() != QEvent::ActivationChange)
            return false;
        if (!form.isActiveWindow()) {
            ownDialog_ = false;
            for (const QWidget* active = QApplication::activeWindow(); active; active = active->parentWidget())
                ownDialog_ = ownDialog_ || active == &form;
            return false;
        }
        const bool again = !showing_ && !ownDialog_;
        showing_ = false;
        ownDialog_ = false;
        return again;
    }

private:
    bool showing_ = false;
    bool ownDialog_ = false;
};
