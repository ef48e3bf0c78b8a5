#pragma once

#include <QByteArray>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codeedit/CodeInsight.h"

class CodeHighlighter;
class CodeSearchDialog;

class Preferences;
class QMenu;

// The code editor control: C++ text coloured as it is shown and typed, automatic indentation,
// Tab as spaces, the mark of the opening bracket, find and replace, its own context menu and a
// maximum length. Code crosses into it byte-exactly: a block that is valid UTF-8 shows as
// UTF-8, any other as Latin-1, and a text left as shown is read back as the bytes it was set
// from. A read-only editor (an output pane) keeps the platform's keys and offers no command
// that changes its text.
class TExtendEdit : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QByteArray code READ code)
public:
    explicit TExtendEdit(QWidget* parent = nullptr);
    ~TExtendEdit() override;

    // The engine, the preferences and the slot of the focused editor, shared by every editor;
    // each may be null. Called once, before any editor exists.
    static void initExtendEdit(CodeInsight* insight, Preferences* preferences, TExtendEdit** slot);

    // Replaces the whole content (null: empty); with colouring on it is shown by process.
    void set(const char* text);
    // Appends the text, never coloured.
    void add(const char* text);
    // The bytes of the text: those set when the text is still as shown, else the text in the
    // encoding it was shown in (UTF-8 when it holds a character outside Latin-1).
    QByteArray code() const;
    // Shows the text coloured, with the settings applied, keeping selection and caret.
    void process(const QString& text);
    // Applies the settings of the preferences, or the fallback ones without preferences.
    void getDefColor();
    void setDefColor(int text, int background);
    // Off also takes the colours away.
    void autoColoring(bool on);
    // Member completion and argument hints while typing, from the engine's identifier table of
    // the editor's owner (its window).
    void setCompletion(bool on) { completion = on; }
    // Loads the class the code belongs to (else the second one), the default identifiers and
    // the declarations of the text into the owner's table.
    void setContextWithClass(const char* className, const char* fallbackClass);
    const QByteArray& contextClass() const { return contextClass_; }
    const QByteArray& contextFallbackClass() const { return contextFallbackClass_; }
    // Records the declarations of every line in the owner's table.
    void processText();
    // Clears the pending completion: context, chosen variable and method, current function.
    void cleanContext();
    // The completion list, a child of the editor's parent made on first show; null before.
    QListWidget* hintList() const { return hintList_; }
    // Redraws with the system's text colour and takes the focus when it can.
    void repaint();
    void refocus();
    // 0x00BBGGRR.
    void setColor(int color);
    void setFontSize(int points);

    // The longest text typing and pasting may make; 0 for no limit.
    int maxLength() const { return maxLength_; }
    // The search dialogs, made on first use; null before.
    CodeSearchDialog* findDialog() const;
    CodeSearchDialog* replaceDialog() const;
    QMenu* popupMenu() const { return popupMenu_; }
    // The search of the dialogs: from the selection's end, case-sensitive, no wrap-around; and
    // the replacement of the first occurrence of the whole text.
    bool findNext(const QString& text);
    bool replaceFirst(const QString& text, const QString& replacement);

    // Key-downs since the owner set it to 0; F5 does not count.
    int keyCount = 0;
    int tabWidth = 10;
    bool autoIndent = true;
    bool colouring = true;
    bool completion = false;
    int defaultText = 0x000000;
    int defaultBackground = 0xFFFFFF;
    // Where the search dialogs open: the right edge and the middle height of the editor.
    QPoint findAnchor;

    // The completion list is on show; its entries cannot be accepted (a hint).
    bool listShown = false;
    bool hintOnly = false;
    // The pending completion.
    ciContext* context = nullptr;
    ciVariable* chosenVariable = nullptr;
    ciMethod* chosenMethod = nullptr;
    ciMethod* currentFunction = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The key's own handling once the editor's rules let it through; a key the completion
    // dropped still reaches the completion but goes in no more.
    void pressKey(QKeyEvent* event, bool dropped);
    // Selects from anchor to position, both kept inside the text.
    void restoreSelection(int anchor, int position);
    void insertIndentation();
    void markOpeningBracket(QChar closing);
    void unmarkBracket();
    // The characters typing may still add in place of the selection.
    int room() const;
    void insertLimited(const QString& text);
    void setFindAnchor();
    void openSearch(bool replacing);
    void fillPopupMenu();
    void popupClick(int tag);

    // Completion (TExtendEditHints.cpp).
    bool completing() const;
    const void* ownerKey() const;
    void watchInsight();
    void selectOwnerTable();
    // The completion's part of a key-down; true when it drops the key.
    bool hintKeyDown(const QKeyEvent* event);
    // The completion's part of a key-press, before the key goes in; a null key after an accept.
    void hintKeyPress(QChar key);
    void listMembers(QChar access);
    void rebuildHint();
    bool showHint(const std::vector<ciDef>& entries, int widthFactor, bool selectFirst, bool hintOnlyAfter);
    bool showMethodSignatures(const ciMethod* method);
    bool showFunctionSignatures(std::string_view name);
    bool relistFunction();
    void placeHint();
    void dropHint();
    bool selectHint(bool parenthesis);
    void choose(const ciDef& entry);
    void forgetInsight();
    // The caret's line up to the caret, in the engine's bytes.
    std::string caretLine() const;

    CodeHighlighter* highlighter_;
    QPointer<CodeSearchDialog> findDialog_;
    QPointer<CodeSearchDialog> replaceDialog_;
    QMenu* popupMenu_ = nullptr;
    int maxLength_ = 0;
    bool bracketMarked_ = false;
    QPointer<QListWidget> hintList_;
    std::vector<ciDef> hintEntries_;
    const void* watchedOwner_ = nullptr;
    CodeInsight* watched_ = nullptr;
    std::weak_ptr<void> watchedLife_;
    QByteArray contextClass_;
    QByteArray contextFallbackClass_;
    QByteArray setBytes_;
    QString shownText_;
    bool shownAsUtf8_ = false;
};
