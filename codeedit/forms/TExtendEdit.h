#pragma once

#include <QByteArray>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>

class CodeHighlighter;
class CodeInsight;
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
    // Not built yet: completion and hints; they switch and record only.
    void setCompletion(bool on) { completion = on; }
    void setContextWithClass(const char* className, const char* fallbackClass);
    const QByteArray& contextClass() const { return contextClass_; }
    const QByteArray& contextFallbackClass() const { return contextFallbackClass_; }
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The key's own handling once the editor's rules let it through.
    void pressKey(QKeyEvent* event);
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

    CodeHighlighter* highlighter_;
    QPointer<CodeSearchDialog> findDialog_;
    QPointer<CodeSearchDialog> replaceDialog_;
    QMenu* popupMenu_ = nullptr;
    int maxLength_ = 0;
    bool bracketMarked_ = false;
    QByteArray contextClass_;
    QByteArray contextFallbackClass_;
    QByteArray setBytes_;
    QString shownText_;
    bool shownAsUtf8_ = false;
};
