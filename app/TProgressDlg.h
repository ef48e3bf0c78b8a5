#pragma once

#include <QDialog>

#include "core/ProgressWindow.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of long operations: a bar from 0 to 100, a label and, when the operation
// can stop, a Cancel button that only sets cancelled. The caller steps the bar, tests cancelled
// after each step and hides the window when done.
class TProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit TProgressDlg(QWidget* parent = nullptr);

    // Shows the window, not modally, with the label ("Wait..." for null).
    void start(const char* label, bool cancellable);
    // The bar's position becomes value modulo 100; the window repaints and a press of Cancel
    // is taken.
    void step(int value);
    void setLabel(const char* text);
    void setLabelNumber(int n);

    int cancelled = 0;
    QProgressBar* Progress;
    QLabel* lb_label;
    QPushButton* bt_cancel;

protected:
    void showEvent(QShowEvent* event) override;
};

// The progress window that model code reaches (core/ProgressWindow.h), over a progress dialog of
// its own: the count shows in the label and as the bar's position. Made as a child of a window,
// which owns it and the dialog; it is the installed one while it lives, unless another was first.
class ProgressDialogWindow final : public QObject, public ProgressWindow {
public:
    explicit ProgressDialogWindow(QWidget* parent);
    ~ProgressDialogWindow() override;

    void start(const char* label, bool cancellable) override;
    void showCount(int count) override;
    void step(int value) override;
    bool cancelled() override;
    void finish() override;

    TProgressDlg* dialog;
};
