#pragma once

// The four windows that show the program's messages: errors, warnings, information and
// questions. Model code reaches them through the entry points of core/Ui.h, which log, handle
// the start-up mode and hand over to the installed MessageWindows.

#include <QDialog>
#include <QTimer>

#include "core/Ui.h"
#include "database/MainHooks.h"

class QCheckBox;
class QLabel;
class QPushButton;
class FormRows;

// The error or the warning window: one class, two kinds.
class AlertWindow : public QDialog {
    Q_OBJECT
public:
    struct Kind;
    static const Kind kError;
    static const Kind kWarning;

    AlertWindow(const Kind& kind, QWidget* parent);

    // An empty title shows the kind's default caption; modal waits until the window is closed.
    void showMessage(const char* title, const char* text, bool modal);

    QLabel* text() const { return text_; }

private:
    const Kind& kind_;
    QLabel* text_;
};

class InformWindow : public QDialog, public Form {
    Q_OBJECT
public:
    explicit InformWindow(QWidget* parent);

    // An empty title keeps the caption.
    void showInform(const char* title, const char* text, bool modal);
    // Without buttons, not modal.
    void showNote(const char* title, const char* text);
    // Acts as OK after seconds; 0 at once.
    void autoClose(int seconds);
    // OK: stops the timer and closes.
    void ok();

    void closeForm() override { ok(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showText(const char* title, const char* text, bool withOk, int width, int height);

    QLabel* ms_text;
    QLabel* tf_lbl;
    QPushButton* btn_Ok;
    QTimer timer;
};

class QuestionWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuestionWindow(QWidget* parent);

    // Shows the question modally; 1 Yes, 0 No, -1 Cancel, Escape or any other close.
    int ask(Question& question);

private:
    void answerWith(int answer);

    QLabel* qt_text;
    QPushButton* btn_yes;
    QPushButton* btn_no;
    QPushButton* btn_cancel;
    QCheckBox* cbox;
    int answer_ = -1;
    // The form's own caption, which a question without a title shows.
    QString defaultCaption_;
};

// The windows as the message sink of the program, and the Qt clipboard as its clipboard,
// installed for their lifetime.
class MessageWindows : public MessageSink {
public:
    // The windows are centred on the main window when one is given.
    explicit MessageWindows(QWidget* mainWindow = nullptr);
    ~MessageWindows() override;
    MessageWindows(const MessageWindows&) = delete;
    MessageWindows& operator=(const MessageWindows&) = delete;

    void showError(const char* title, const char* text, bool modal) override;
    void showWarning(const char* title, const char* text, bool modal) override;
    void showInform(const char* title, const char* text, bool modal) override;
    void showNote(const char* title, const char* text) override;
    void autoClose(int seconds) override;
    int ask(Question& question) override;

    AlertWindow errorWindow;
    AlertWindow warningWindow;
    InformWindow informWindow;
    QuestionWindow questionWindow;

private:
    MessageSink* previous_;
    ClipboardWriter previousClipboard_;
};
