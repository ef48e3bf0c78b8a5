/*
 * Routes messages and questions to the GUI log, standard error, the start-up collections or the
 * one installed sink. An error, warning or information text is logged first; an unattended run
 * then prints it and stops there, otherwise startingUp decides whether errors and warnings are
 * collected. Questions draw on a module-wide form filled beforehand and reset by AskQuestion, so a
 * setting lasts for one question only.
 */
#include "core/Ui.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/GuiLog.h"
#include "core/Str.h"

int startingUp = 1;
int unattended = 0;
char* pendingErrors = nullptr;
char* pendingWarnings = nullptr;

int TQuestionDlg::answer = 0;
int TQuestionDlg::withCancel = 0;

namespace {

// Borrowed, not owned: installing another sink does not delete the earlier one, which must outlive
// its time here.
MessageSink* sink = nullptr;
ClipboardWriter clipboard = nullptr;

// The window's text on standard error when no user watches; true then, and nothing is shown.
bool toStandardError(const char* kind, const char* title, const char* text)
{
    if (!unattended)
        return false;
    // Kind "Error " with title "Load" and text "no file" prints "Error Load: no file".
    std::fprintf(stderr, "%s%s: %s\n", kind, title, text);
    std::fflush(stderr);
    return true;
}

// The question window's check box and captions, undone after every question.
struct QuestionForm {
    int checkVisible = 0;
    std::string checkText;
    int checked = 0;
    std::string yes = "Yes";
    std::string no = "No";
    std::string cancel = "Cancel";
};
QuestionForm form;

// Keeps null away from the "%s" formats and std::string assignments, where it is undefined
// behaviour.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

void releasePending()
{
    free(pendingErrors);
    free(pendingWarnings);
    pendingErrors = nullptr;
    pendingWarnings = nullptr;
}

// Appends text to a collection unless the collection already holds it, ignoring case.
void collect(char*& collection, const char* text)
{
    // The search covers the whole joined collection, so a text contained in a longer collected
    // message is dropped too.
    if (collection && strFind(text, collection, false))
        return;
    // The joined copy is made before the old collection is freed, because it is built from it.
    char* joined = strAlloc(collection ? strAdd3(collection, "\n", text) : text);
    free(collection);
    collection = joined;
    onFreeGlobalStrings(releasePending);
}

// Hands a collection over to the caller, who frees it; null when it holds nothing.
char* takePending(char*& collection)
{
    char* text = collection;
    // Clearing the global passes on ownership, so releasePending cannot free the same text again.
    collection = nullptr;
    if (text && !*text) {
        free(text);
        return nullptr;
    }
    return text;
}

// Leaves form.checked alone, since isChecked is read after the question has ended.
void undoQuestionForm()
{
    form.checkVisible = 0;
    TQuestionDlg::withCancel = 0;
    TQuestionDlg::setButtons("Yes", "No", "Cancel");
}

} // namespace

MessageSink* installMessageSink(MessageSink* newSink)
{
    MessageSink* previous = sink;
    sink = newSink;
    return previous;
}

void showPendingMessages()
{
    // While startingUp is set, ShowWarning and ShowError would collect the texts again.
    if (startingUp)
        return;
    if (char* warnings = takePending(pendingWarnings)) {
        TWarningDlg::ShowWarning("", warnings, 0);
        free(warnings);
    }
    if (char* errors = takePending(pendingErrors)) {
        TErrorDlg::ShowError("", errors, 0);
        free(errors);
    }
}

void TErrorDlg::ShowError(const char* title, const char* text, int modal)
{
    title = orEmpty(title);
    text = orEmpty(text);
    guiLogPrintf("Error %s: %s\n", title, text);
    guiLogFlush();
    if (toStandardError("Error ", title, text))
        return;
    // Unlike a warning, a start-up error goes on to the sink, but modal is dropped so that
    // start-up does not wait. The title is not collected.
    if (startingUp) {
        collect(pendingErrors, text);
        modal = 0;
    }
    if (sink)
        sink->showError(title, text, modal != 0);
}

void TWarningDlg::ShowWarning(const char* title, const char* text, int modal)
{
    title = orEmpty(title);
    text = orEmpty(text);
    guiLogPrintf("Warning %s: %s\n", title, text);
    guiLogFlush();
    if (toStandardError("Warning ", title, text))
        return;
    if (startingUp) {
        collect(pendingWarnings, text);
        return;
    }
    if (sink)
        sink->showWarning(title, text, modal != 0);
}

void TInformDlg::ShowInform(const char* title, const char* text, int modal)
{
    title = orEmpty(title);
    text = orEmpty(text);
    guiLogPrintf("%s: %s\n", title, text);
    guiLogFlush();
    if (toStandardError("", title, text))
        return;
    if (sink)
        sink->showInform(title, text, modal != 0);
}

void TInformDlg::ShowNote(const char* title, const char* text)
{
    if (sink)
        sink->showNote(orEmpty(title), orEmpty(text));
}

void TInformDlg::autoClose(int seconds)
{
    if (sink)
        sink->autoClose(seconds);
}

int TQuestionDlg::AskQuestion(const char* title, const char* question, const char* subject)
{
    if (startingUp || unattended) {
        // A skipped question still uses up its settings, which would otherwise appear in the next
        // one.
        undoQuestionForm();
        return 0;
    }
    // "Delete" with subject "map" becomes "Delete map?"; a null or empty subject gives "Delete?".
    const char* text = subject && *subject ? strAdd(strAdd3(question, " ", subject), "?") : strAdd(question, "?");
    // Stands as Cancel when no sink is installed.
    answer = -1;
    Question asked{orEmpty(title), text, withCancel != 0, form.checkVisible, form.checkText.c_str(), form.checked,
                   form.yes.c_str(), form.no.c_str(), form.cancel.c_str()};
    if (sink)
        answer = sink->ask(asked);
    // asked points into the strings of form, so the form is reset only after the sink has returned
    // and the check state is copied back.
    form.checked = asked.checked != 0;
    undoQuestionForm();
    return answer;
}

void TQuestionDlg::setCheck(const char* text, int checked)
{
    form.checkVisible = 1;
    form.checkText = orEmpty(text);
    form.checked = checked != 0;
}

int TQuestionDlg::isChecked()
{
    return form.checked;
}

void TQuestionDlg::setButtons(const char* yes, const char* no, const char* cancel)
{
    // The captions are copied, so the caller's strings need not outlive the call.
    if (yes)
        form.yes = yes;
    if (no)
        form.no = no;
    if (cancel)
        form.cancel = cancel;
}

ClipboardWriter installClipboardWriter(ClipboardWriter writer)
{
    ClipboardWriter previous = clipboard;
    clipboard = writer;
    return previous;
}

void copyTextToClipboard(const char* text)
{
    if (clipboard && text)
        clipboard(text);
}
