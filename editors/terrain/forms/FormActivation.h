#pragma once

#include <QEvent>
#include <QWidget>

// Tells when a form is activated: at its showing, and each time it becomes the active window
// again later. The window system's first activation after a showing is the showing's own.
class FormActivation {
public:
    // The form is shown, which activates it.
    void shown() { showing_ = true; }
    // Whether the change event activates the form anew.
    bool changed(const QWidget& form, const QEvent& event)
    {
        if (event.type() != QEvent::ActivationChange || !form.isActiveWindow())
            return false;
        const bool again = !showing_;
        showing_ = false;
        return again;
    }

private:
    bool showing_ = false;
};
