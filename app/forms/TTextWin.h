#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QPushButton;
class TExtendEdit;

// The shared text window: shows a text read-only in a code editor without wrapping or
// completion; callers show it modally.
class TTextWin : public QDialog {
    Q_OBJECT
public:
    explicit TTextWin(QWidget* parent = nullptr);

    void setText(const char* text);
    // The lines, each followed by a line end.
    void setLines(const std::vector<std::string>& lines);
    const std::string& text() const { return text_; }
    // The start-up window shown modally with a text; nothing without one.
    static void showModal(const char* text);

    // Gives the editor the focus, selects the whole text and copies it to the clipboard.
    void bt_copyClick();

    TExtendEdit* re_text;
    QPushButton* btn_close;
    QPushButton* bt_copy;

private:
    std::string text_;
};
