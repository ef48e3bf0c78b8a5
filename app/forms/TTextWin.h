#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;

// The shared text window: shows a text read-only, modally.
//
// Not built yet: the window's own commands; it keeps the text it was given and shows it.
class TTextWin : public QDialog {
    Q_OBJECT
public:
    explicit TTextWin(QWidget* parent = nullptr);

    void setText(const char* text);
    const std::string& text() const { return text_; }

    QPlainTextEdit* tx_text;

private:
    std::string text_;
};
