#include "codeedit/forms/TExtendEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFont>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "codeedit/CodeInsight.h"
#include "codeedit/forms/CodeHighlighter.h"
#include "codeedit/forms/CodeSearchDialog.h"
#include "codeedit/forms/TExtendEditShared.h"
#include "core/Preferences.h"
#include "core/forms/Colors.h"
#include "core/forms/Latin1.h"

namespace {

ExtendEditShared& shared = extendEditShared();

constexpr int kFallbackFontSize = 7;
constexpr int kFallbackTabWidth = 10;
const QColor kBracketColour(255, 0, 255);

// A positive CODE_MLENGTH, else 0 (no limit).
int environmentMaxLength()
{
    const char* value = std::getenv("CODE_MLENGTH");
    int length = 0;
    if (!value || std::from_chars(value, value + std::strlen(value), length).ec != std::errc())
        return 0;
    return length > 0 ? length : 0;
}

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

bool hasHighBytes(const QByteArray& bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The shown form of a text: split at '\n' (no empty line after a final one), each line without
// its trailing carriage returns, blanks and tabs.
QString shownLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (text.endsWith(u'\n'))
        lines.removeLast();
    for (QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1] == u'\r')
            --end;
        while (end > 0 && (line[end - 1] == u' ' || line[end - 1] == u'\t'))
            --end;
        line.truncate(end);
    }
    return lines.join(u'\n');
}

// A colour of the settings; a negative value names a system colour, taken from the palette.
QColor settingColour(int value, const QColor& system)
{
    return value < 0 ? system : toQColor(value);
}

// The columns a line's leading blanks take: a space 1, a tab 7.
int leadingColumns(const QString& line)
{
    int columns = 0;
    for (QChar c : line) {
        if (c == u' ')
            columns += 1;
        else if (c == u'\t')
            columns += 7;
        else
            break;
    }
    return columns;
}

enum PopupTag { kCopy = 1, kPaste = 2, kCut = 3, kSelectAll = 4, kClear = 5, kUndo = 6, kFind = 7, kReplace = 8 };

} // namespace

ExtendEditShared& extendEditShared()
{
    static ExtendEditShared values;
    return values;
}

TExtendEdit::TExtendEdit(QWidget* parent) : QPlainTextEdit(parent), highlighter_(new CodeHighlighter(nullptr))
{
    highlighter_->setParent(this);
    // Code and descriptions are saved as text blocks.
    markBlockText(this);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont code(QStringLiteral("Courier New"));
    code.setStyleHint(QFont::Monospace);
    code.setFixedPitch(true);
    setFont(code);
    maxLength_ = environmentMaxLength();
    if (shared.preferences && shared.preferences->editorMaxLength != 0)
        maxLength_ = shared.preferences->editorMaxLength > 0 ? shared.preferences->editorMaxLength : 0;
}

TExtendEdit::~TExtendEdit()
{
    if (shared.slot && *shared.slot == this)
        *shared.slot = nullptr;
    cleanContext();
    forgetInsight();
    delete hintList_;
}

void TExtendEdit::initExtendEdit(CodeInsight* insight, Preferences* preferences, TExtendEdit** slot)
{
    shared = {insight, preferences, slot};
}

void TExtendEdit::set(const char* text)
{
    setBytes_ = QByteArray(text ? text : "");
    shownAsUtf8_ = hasHighBytes(setBytes_) && isValidUtf8(setBytes_);
    const QString decoded = shownAsUtf8_ ? QString::fromUtf8(setBytes_) : QString::fromLatin1(setBytes_);
    if (colouring) {
        process(decoded);
    } else {
        const int anchor = textCursor().anchor();
        const int position = textCursor().position();
        setPlainText(decoded);
        restoreSelection(anchor, position);
    }
    shownText_ = plainTextOf(this);
}

void TExtendEdit::add(const char* text)
{
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    highlighter_->pauseFrom(end.blockNumber(), end.positionInBlock());
    end.insertText(fromLatin1(text));
    highlighter_->resume();
}

QByteArray TExtendEdit::code() const
{
    QString text = plainTextOf(this);
    if (text == shownText_)
        return setBytes_;
    // The shown lines drop the final line end of the text set; an edit keeps it.
    if (setBytes_.endsWith('\n') && !text.endsWith(u'\n'))
        text += u'\n';
    return shownAsUtf8_ || !isLatin1(text) ? text.toUtf8() : text.toLatin1();
}

void TExtendEdit::process(const QString& text)
{
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    getDefColor();
    highlighter_->setInsight(shared.insight);
    highlighter_->setDocument(nullptr);
    setPlainText(shownLines(text));
    highlighter_->setDocument(document());
    highlighter_->rehighlight();
    restoreSelection(anchor, position);
    ensureCursorVisible();
}

void TExtendEdit::restoreSelection(int anchor, int position)
{
    QTextCursor restored(document());
    const int last = int(document()->characterCount()) - 1;
    restored.setPosition(std::min(anchor, last));
    restored.setPosition(std::min(position, last), QTextCursor::KeepAnchor);
    setTextCursor(restored);
}

void TExtendEdit::getDefColor()
{
    QPalette shown = palette();
    const QPalette system = QApplication::palette();
    QFont code = font();
    if (const Preferences* p = shared.preferences) {
        shown.setColor(QPalette::Base, settingColour(p->backColor, system.color(QPalette::Base)));
        shown.setColor(QPalette::Text, settingColour(p->textColor, system.color(QPalette::Text)));
        code.setFamily(fromLatin1(p->fontName));
        if (p->fontSize / 2 > 0)
            code.setPointSize(p->fontSize / 2);
        autoIndent = p->codeIndent != 0;
        tabWidth = p->tabSize;
    } else {
        shown.setColor(QPalette::Base, toQColor(defaultBackground));
        shown.setColor(QPalette::Text, toQColor(defaultText));
        code.setFamily(QStringLiteral("Courier New"));
        code.setPointSize(kFallbackFontSize);
        autoIndent = true;
        tabWidth = kFallbackTabWidth;
    }
    code.setStyleHint(QFont::Monospace);
    code.setFixedPitch(true);
    setPalette(shown);
    setFont(code);
}

void TExtendEdit::autoColoring(bool on)
{
    colouring = on;
    if (!on)
        highlighter_->setDocument(nullptr);
}

void TExtendEdit::setDefColor(int text, int background)
{
    defaultText = text;
    defaultBackground = background;
}

void TExtendEdit::repaint()
{
    listShown = false;
    QPalette shown = palette();
    shown.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
    setPalette(shown);
    viewport()->update();
    refocus();
}

void TExtendEdit::refocus()
{
    if (!isEnabled() || !isVisible())
        return;
    setFocus();
    selectOwnerTable();
}

void TExtendEdit::setColor(int color)
{
    QPalette shown = palette();
    shown.setColor(QPalette::Base, toQColor(color));
    setPalette(shown);
}

void TExtendEdit::setFontSize(int points)
{
    if (points <= 0)
        return;
    QFont code = font();
    code.setPointSize(points);
    setFont(code);
}

// Keys

void TExtendEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        if (colouring)
            process(toPlainText());
        return;
    }
    ++keyCount;
    unmarkBracket();
    if (!(event->modifiers() & Qt::ControlModifier) && completing() && hintKeyDown(event)) {
        pressKey(event, true);
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        setFindAnchor();
        if (event->key() == Qt::Key_F || event->key() == Qt::Key_H) {
            openSearch(event->key() == Qt::Key_H);
            return;
        }
        if (shared.slot)
            *shared.slot = this;
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    pressKey(event, false);
}

void TExtendEdit::pressKey(QKeyEvent* event, bool dropped)
{
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (autoIndent && event->key() == Qt::Key_Tab && !dropped) {
        insertLimited(QString(tabWidth, u' '));
        return;
    }
    if (autoIndent && enter && listShown) {
        selectHint(true);
        return;
    }
    const QString typed = event->text();
    const bool inserts = enter || (!typed.isEmpty() && typed[0].isPrint());
    if (inserts && room() < 1 && !dropped)
        return;
    if (autoIndent && (typed == u")" || typed == u"}") && !dropped)
        markOpeningBracket(typed[0]);
    const bool escape = event->key() == Qt::Key_Escape;
    if (completing() && (enter || escape || (!typed.isEmpty() && typed[0].isPrint())))
        hintKeyPress(enter ? QChar(u'\r') : escape ? QChar(0x1b) : typed[0]);
    if (dropped)
        return;
    QPlainTextEdit::keyPressEvent(event);
    if (autoIndent && enter)
        insertIndentation();
}

void TExtendEdit::insertIndentation()
{
    const QTextBlock above = textCursor().block().previous();
    if (!above.isValid())
        return;
    const QString line = above.text();
    const int columns = leadingColumns(line) + (line.contains(u'{') ? 3 : 0);
    insertLimited(QString(columns, u' '));
}

void TExtendEdit::markOpeningBracket(QChar closing)
{
    const QChar opening = closing == u')' ? u'(' : u'{';
    const QString text = toPlainText();
    const int caret = textCursor().position();
    int depth = 0;
    for (int at = caret - 1; at >= 0; --at) {
        if (text[at] == closing) {
            ++depth;
        } else if (text[at] == opening) {
            if (depth > 0) {
                --depth;
                continue;
            }
            if (caret - at < 2)
                return;
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(document());
            mark.cursor.setPosition(at);
            mark.cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
            mark.format.setForeground(kBracketColour);
            mark.format.setFontWeight(QFont::Bold);
            setExtraSelections({mark});
            bracketMarked_ = true;
            return;
        }
    }
}

void TExtendEdit::unmarkBracket()
{
    if (!bracketMarked_)
        return;
    setExtraSelections({});
    bracketMarked_ = false;
}

int TExtendEdit::room() const
{
    if (maxLength_ <= 0)
        return INT_MAX;
    const QTextCursor cursor = textCursor();
    const int length = int(document()->characterCount()) - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    return std::max(0, maxLength_ - length);
}

void TExtendEdit::insertLimited(const QString& text)
{
    const QString fits = text.left(std::min<qsizetype>(text.size(), room()));
    if (fits.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(fits);
    setTextCursor(cursor);
}

void TExtendEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText())
        insertLimited(source->text());
}

// Find and replace

void TExtendEdit::setFindAnchor()
{
    findAnchor = QPoint(x() + width(), y() + height() / 2);
}

void TExtendEdit::openSearch(bool replacing)
{
    if (replacing && isReadOnly())
        return;
    QPointer<CodeSearchDialog>& dialog = replacing ? replaceDialog_ : findDialog_;
    if (!dialog)
        dialog = new CodeSearchDialog(*this, replacing);
    const QWidget* frame = parentWidget();
    dialog->move(frame ? frame->mapToGlobal(findAnchor) : findAnchor);
    dialog->show();
    dialog->raise();
}

CodeSearchDialog* TExtendEdit::findDialog() const
{
    return findDialog_;
}

CodeSearchDialog* TExtendEdit::replaceDialog() const
{
    return replaceDialog_;
}

bool TExtendEdit::findNext(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QTextCursor from = textCursor();
    const QTextCursor found =
        document()->find(text, from.hasSelection() ? from.selectionEnd() : 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return false;
    setFocus();
    setTextCursor(found);
    return true;
}

bool TExtendEdit::replaceFirst(const QString& text, const QString& replacement)
{
    if (text.isEmpty())
        return false;
    QTextCursor found = document()->find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return false;
    found.insertText(replacement);
    setTextCursor(found);
    return true;
}

// Context menu

void TExtendEdit::contextMenuEvent(QContextMenuEvent* event)
{
    setFindAnchor();
    fillPopupMenu();
    popupMenu_->popup(event->globalPos());
}

void TExtendEdit::fillPopupMenu()
{
    if (!popupMenu_) {
        popupMenu_ = new QMenu(this);
        popupMenu_->setObjectName(QStringLiteral("popupMenu"));
        connect(popupMenu_, &QMenu::triggered, this, [this](QAction* action) { popupClick(action->data().toInt()); });
    }
    popupMenu_->clear();
    const bool selected = textCursor().hasSelection();
    const bool writable = !isReadOnly();
    auto entry = [this](const char* caption, int tag, bool enabled) {
        QAction* action = popupMenu_->addAction(fromLatin1(caption));
        action->setData(tag);
        action->setEnabled(enabled);
    };
    entry("Undo", kUndo, writable && document()->isUndoAvailable());
    popupMenu_->addSeparator();
    entry("Copy", kCopy, selected);
    entry("Paste", kPaste, writable);
    entry("Cut", kCut, writable && selected);
    popupMenu_->addSeparator();
    entry("Select All", kSelectAll, !selected);
    entry("Clear", kClear, writable && selected);
    popupMenu_->addSeparator();
    entry("Find...", kFind, !selected);
    entry("Replace...", kReplace, writable && !selected);
}

void TExtendEdit::popupClick(int tag)
{
    switch (tag) {
    case kUndo: undo(); break;
    case kCopy: copy(); break;
    case kPaste: paste(); break;
    case kCut: cut(); break;
    case kSelectAll: selectAll(); break;
    case kClear: textCursor().removeSelectedText(); break;
    case kFind: openSearch(false); break;
    case kReplace: openSearch(true); break;
    default: break;
    }
}

// Focus

void TExtendEdit::focusInEvent(QFocusEvent* event)
{
    selectOwnerTable();
    if (shared.slot)
        *shared.slot = this;
    QPlainTextEdit::focusInEvent(event);
}

void TExtendEdit::focusOutEvent(QFocusEvent* event)
{
    if (shared.insight)
        shared.insight->selectWindow(nullptr);
    if (shared.slot)
        *shared.slot = nullptr;
    QPlainTextEdit::focusOutEvent(event);
}
