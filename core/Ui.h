#pragma once

// The message dialogs of the whole program: errors, warnings, information and questions.
//
// Model code calls the entry points below. They write the GUI log, handle the start-up mode and
// hand what must be shown to the installed MessageSink: the app installs its windows, tests a
// MessageRecorder. With no sink installed nothing is shown and a question answers Cancel.
//
// Start-up mode (startingUp, 1 from program start until the main beat clears it): errors are
// shown without waiting and collected once each in pendingErrors, warnings are only collected
// in pendingWarnings, questions are not asked (AskQuestion returns 0, answer stays 0), and
// information messages are shown as usual. showPendingMessages then shows the collections.

// A question as the sink shows it.
struct Question {
    const char* title;     // "" gives the window's default caption
    const char* text;      // the composed question
    int withCancel;        // the Cancel button is enabled
    int checkVisible;      // the check box is shown, with checkText and the state checked
    const char* checkText;
    int checked;           // in: the initial state; out: the state when the window closed
    const char* yes;       // the captions of the three buttons
    const char* no;
    const char* cancel;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // An empty title asks for the window's default caption; modal waits until it is closed.
    virtual void showError(const char* title, const char* text, bool modal) = 0;
    virtual void showWarning(const char* title, const char* text, bool modal) = 0;
    // An empty title keeps the caption.
    virtual void showInform(const char* title, const char* text, bool modal) = 0;
    // A short note without buttons, not modal.
    virtual void showNote(const char* title, const char* text) = 0;
    // Closes the information window after seconds; 0 at once.
    virtual void autoClose(int seconds) = 0;
    // Shows the question modally; returns 1 Yes, 0 No or -1 Cancel (also Escape and closing).
    virtual int ask(Question& question) = 0;
};

// Installs the sink (null: none) and returns the one installed before.
MessageSink* installMessageSink(MessageSink* sink);

// The desktop's clipboard: the app installs a writer that puts a Latin-1 text on it as plain
// text. Installing returns the writer installed before.
using ClipboardWriter = void (*)(const char* text);
ClipboardWriter installClipboardWriter(ClipboardWriter writer);
// Puts a copy of the text on the clipboard; nothing without a writer or a text.
void copyTextToClipboard(const char* text);

extern int startingUp;
// A run that no user watches (the /x start-up option): no window is shown or waited for; what
// a message window would show goes to standard error as well as to the GUI log, and a question
// answers No.
extern int unattended;
// The texts collected during start-up, separated by "\n"; heap texts, null when empty.
extern char* pendingErrors;
extern char* pendingWarnings;

// After start-up: one warning window with every collected warning, then one error window with
// every collected error; each collection is then freed.
void showPendingMessages();

class TErrorDlg {
public:
    static void ShowError(const char* title, const char* text, int modal);
};

class TWarningDlg {
public:
    static void ShowWarning(const char* title, const char* text, int modal);
};

class TInformDlg {
public:
    static void ShowInform(const char* title, const char* text, int modal);
    static void ShowNote(const char* title, const char* text);
    static void autoClose(int seconds);
};

// Calling order: optionally set withCancel to 1, setCheck and setButtons; AskQuestion; read
// answer and isChecked. Every question undoes the check box, withCancel and the captions, so the
// next one starts from the plain Yes/No form.
class TQuestionDlg {
public:
    // Asks "question subject?" ("question?" without a subject); returns the answer.
    static int AskQuestion(const char* title, const char* question, const char* subject);
    // Shows the check box with a caption and an initial state for the next question.
    static void setCheck(const char* text, int checked);
    // The state of the check box; readable after the question.
    static int isChecked();
    // New captions of the Yes, No and Cancel buttons; null leaves one unchanged.
    static void setButtons(const char* yes, const char* no, const char* cancel);

    static int answer;       // 1 Yes, 0 No, -1 Cancel
    static int withCancel;
};
