#pragma once

#include <QDialog>

#include <string>

class QPagedPaintDevice;
class QPushButton;
class QTextEdit;

// The log window: a read-only text that can be cleared, saved as a text file and printed.
class TLogWindow : public QDialog {
    Q_OBJECT
public:
    explicit TLogWindow(QWidget* parent = nullptr);

    void bt_clearClick();
    // Asks for a file in the data folder's "data" folder and writes every line there with
    // ".txt" as its extension; tells how it went.
    void bt_saveAsClick();
    void bt_printClick();
    // Writes the lines into the file; false, with an existing file left whole, when any write
    // fails.
    bool saveLines(const std::string& path) const;
    // The job's name: the current scenario's name and " Log Output".
    static QString jobTitle();

    QTextEdit* TextArea;
    QPushButton* bt_Close;
    QPushButton* bt_clear;
    QPushButton* bt_saveAs;
    QPushButton* bt_print;
};
