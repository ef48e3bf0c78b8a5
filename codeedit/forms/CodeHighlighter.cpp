#include "codeedit/forms/CodeHighlighter.h"

#include <QColor>
#include <QStringView>
#include <QTextBlock>

#include "codeedit/CodeInsight.h"

namespace {

const QColor kCommentColour(0, 128, 0);
const QColor kStringColour(170, 0, 0);
const QColor kKeywordColour(0, 0, 255);

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool endsWord(QChar c)
{
    static const QString separators = QStringLiteral("\r\n\t /-+=*><&|][:;,()");
    return separators.contains(c);
}

} // namespace

void CodeHighlighter::highlightBlock(const QString& text)
{
    const int number = currentBlock().blockNumber();
    if ((pausedBlock_ >= 0 && number > pausedBlock_) || currentBlockState() == kPlain) {
        setCurrentBlockState(kPlain);
        return;
    }
    scan(number == pausedBlock_ ? text.left(pausedColumn_) : text);
}

void CodeHighlighter::scan(const QString& text)
{
    const bool carried = previousBlockState() == kInComment;
    if (text.isEmpty()) {
        setCurrentBlockState(carried ? kInComment : kCode);
        return;
    }
    const int n = int(text.size());
    int at = 0;
    if (carried) {
        const int close = int(text.indexOf(QStringLiteral("*/")));
        if (close < 0) {
            setFormat(0, n, kCommentColour);
            setCurrentBlockState(kInComment);
            return;
        }
        at = close + 2;
        setFormat(0, at, kCommentColour);
    }
    setCurrentBlockState(kCode);
    while (at < n) {
        const QStringView rest = QStringView(text).mid(at);
        if (rest.startsWith(u"//")) {
            setFormat(at, n - at, kCommentColour);
            return;
        }
        if (rest.startsWith(u"/*")) {
            const int close = int(text.indexOf(QStringLiteral("*/"), at + 2));
            if (close < 0) {
                setFormat(at, n - at, kCommentColour);
                setCurrentBlockState(kInComment);
                return;
            }
            setFormat(at, close + 2 - at, kCommentColour);
            at = close + 2;
        } else if (opensString(text, at)) {
            const int end = stringEnd(text, at);
            if (end < 0) {
                setFormat(at, n - at, kStringColour);
                return;
            }
            setFormat(at, end - at, kStringColour);
            at = end;
        } else if (isAsciiLetter(text[at]) || (text[at] == u'#' && at + 1 < n && isAsciiLetter(text[at + 1]))) {
            const int end = wordEnd(text, at);
            if (isKeyword(text.mid(at, end - at)))
                setFormat(at, end - at, kKeywordColour);
            at = end;
        } else {
            ++at;
        }
    }
}

bool CodeHighlighter::opensString(const QString& text, int at)
{
    return text[at] == u'"' && (at == 0 || (text[at - 1] != u'\'' && text[at - 1] != u'\\'));
}

int CodeHighlighter::stringEnd(const QString& text, int start)
{
    for (int j = start + 1; j < text.size(); ++j) {
        if (text[j] != u'"')
            continue;
        const bool escaped = text[j - 1] == u'\\';
        const bool afterTwoBackslashes = escaped && j - 2 > start && text[j - 2] == u'\\';
        if (!escaped || afterTwoBackslashes)
            return j + 1;
    }
    return -1;
}

int CodeHighlighter::wordEnd(const QString& text, int start)
{
    int end = start + 1;
    while (end < text.size() && !endsWord(text[end]))
        ++end;
    return end;
}

bool CodeHighlighter::isKeyword(const QString& word) const
{
    return insight_ && insight_->isKeyword(word.toLatin1().toStdString());
}
