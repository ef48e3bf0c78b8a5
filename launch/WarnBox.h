#pragma once

// The output pane at the bottom of the main window: it shows the GUI log or the simulation's
// log "sim_out.txt", and short status lines are added to it directly.

#include <string>

// The pane's controls as the output pane drives them: a text pane and a tab set of three
// tabs (" GUI ", " SIM ", "  Close "), whose change handler calls WarnBox::setMode.
class WarnPane {
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void appendText(const std::string& text) = 0;
    virtual void setPaneHeight(int pixels) = 0;
    virtual bool tabsVisible() const = 0;
    virtual void setTabsVisible(bool visible) = 0;
    virtual void selectTab(int index) = 0;
    // Moves the caret to the end and gives the pane the focus.
    virtual void showEnd() = 0;

protected:
    ~WarnPane() = default;
};

class WarnBox {
public:
    static constexpr int kGuiLog = 0;
    static constexpr int kSimLog = 1;
    static constexpr int kHidden = 2;
    static constexpr const char* kSimLogFile = "sim_out.txt";

    // Keeps the controls (null: none) and clears the text; shows the pane when it was shown
    // before it existed.
    static void init(WarnPane* pane);
    // The controls are going away: the pane has none when they were its controls.
    static void forget(WarnPane* pane);
    // Reloads a shown pane; shows a hidden one 60 pixels high on its " GUI " tab, and one that
    // does not exist yet once it does.
    static void show();
    static void hide();
    // Appends "\n" and the message, with a line end of its own when it has none.
    static void add(const char* message);
    // 2 hides the pane; then reload.
    static void setMode(int mode);
    // The pane shows the log of its mode again: every piece of the file with a character
    // besides line ends, as read.
    static void reload();
    static int mode();
};
