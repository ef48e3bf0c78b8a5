#include "codeedit/forms/TExtendEdit.h"

#include <QFont>

#include "core/forms/Colors.h"
#include "core/forms/Latin1.h"

TExtendEdit::TExtendEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    QFont code(QStringLiteral("Courier New"));
    code.setStyleHint(QFont::Monospace);
    setFont(code);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void TExtendEdit::set(const char* text)
{
    setPlainText(fromLatin1(text));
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

void TExtendEdit::repaint()
{
    viewport()->update();
}

namespace {

struct SharedContext {
    CodeInsight* insight = nullptr;
    Preferences* preferences = nullptr;
    TExtendEdit** focused = nullptr;
} shared;

} // namespace

void TExtendEdit::setSharedContext(CodeInsight* insight, Preferences* preferences, TExtendEdit** focused)
{
    shared = {insight, preferences, focused};
}
