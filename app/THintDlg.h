#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// A hint the user can switch off: not modal, on top. The ids switched off are listed in
// hint.lst of the installation folder, one "%d\n" line each, in the order they were.
class THintDlg : public QDialog {
    Q_OBJECT
public:
    explicit THintDlg(QWidget* parent = nullptr);

    // 0, showing nothing, when the id is suppressed; else shows the text (the title, when
    // given, as the caption) and returns 1.
    int showHint(const char* title, const char* text, int id);
    // OK: a ticked box suppresses the hint on display; the box stays as it is.
    void btn_OkClick();

    // Whether hint.lst lists the id; false without the file.
    static bool isSuppressed(int id);
    // Appends the id to hint.lst; a file that cannot be opened is left alone.
    static void suppress(int id);
    // Deletes hint.lst: every hint shows again.
    static void resetHints();

    int hintId = 0;
    QLabel* wn_text;
    QPushButton* btn_Ok;
    QCheckBox* cb_forgetMe;
    QLabel* Image1;
};
