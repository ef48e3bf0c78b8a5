#pragma once

#include <QDialog>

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
    // The job's name (logJobTitle).
    static QString jobTitle();

    QTextEdit* TextArea;
    QPushButton* bt_Close;
    QPushButton* bt_clear;
    QPushButton* bt_saveAs;
    QPushButton* bt_print;
};
