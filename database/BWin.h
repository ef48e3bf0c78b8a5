#pragma once

class Form;

// Remembers the window open on an object (its property dialog or its code editor) and closes
// it when the object goes away.
class BWin {
public:
    BWin() = default;
    // Closes the window. Virtual, so that an object can be deleted through any of its bases
    // (lists of Root keep it in their element type).
    virtual ~BWin() { closeWin(); }

    BWin(const BWin&) = delete;
    BWin& operator=(const BWin&) = delete;

    // A copy never shares an open window: the other's window becomes none.
    virtual void copyWinTo(BWin* other);

    // Remembers the form and registers it with the main window when there is one.
    void setWin(Form* form);
    // Forgets the open form and tells it so, then has the main window unregister and release
    // it, or closes it directly while there is no main window.
    void closeWin()
    {
        if (win)
            closeOpenWin();
    }

    Form* win = nullptr;

private:
    // closeWin's work once a window is open.
    void closeOpenWin();
};
