/*
 * Implements the pane that WarnBox writes its output to: text goes in through setText and
 * appendText, and a tab picked by the user or by selectTab goes back to WarnBox as its mode. Text
 * crosses between Latin-1 strings and Qt's Unicode at this border. The destructor takes the pane
 * out of WarnBox.
 */
#include "launch/forms/TWarnBox.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/forms/Latin1.h"

TWarnBox::TWarnBox(QWidget* parent)
    : QWidget(parent), tf_warnBox(new QPlainTextEdit(this)), ts_warnBox(new QTabBar(this))
{
    tf_warnBox->setObjectName(QStringLiteral("tf_warnBox"));
    tf_warnBox->setReadOnly(true);
    // Without this the document would keep an undo step for the text added to it.
    tf_warnBox->setUndoRedoEnabled(false);
    ts_warnBox->setObjectName(QStringLiteral("ts_warnBox"));
    for (const char* tab : {" GUI ", " SIM ", "  Close "})
        ts_warnBox->addTab(fromLatin1(tab));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tf_warnBox);
    layout->addWidget(ts_warnBox);
    setPaneHeight(0);
    ts_warnBox->setVisible(false);
    // Connected last: the first addTab already makes a tab current, and that must not set a mode
    // during construction. The index is the mode, so the order of the tabs matters.
    connect(ts_warnBox, &QTabBar::currentChanged, this, [](int index) { WarnBox::setMode(index); });
}

TWarnBox::~TWarnBox()
{
    WarnBox::forget(this);
}

std::string TWarnBox::text() const
{
    return toLatin1(tf_warnBox->toPlainText()).toStdString();
}

// A text that goes on from the shown one, or stops short of it, is edited where the two part:
// the pane is not laid out whole again, as a log reloaded while it grows would be.
void TWarnBox::setText(const std::string& text)
{
    const QString wanted = fromLatin1(text.c_str());
    QString blocks = wanted;
    // toRawText separates blocks by this character instead of a newline. It is one for one, so
    // lengths and positions agree in both forms.
    blocks.replace(u'\n', QChar::ParagraphSeparator);
    QTextDocument* document = tf_warnBox->document();
    const QString shown = document->toRawText();
    QTextCursor cursor(document);
    if (blocks.startsWith(shown)) {
        // With "ab" shown and "ab\ncd" wanted, only "\ncd" is inserted. Equal texts also come here
        // and insert nothing.
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(wanted.mid(shown.size()));
    } else if (shown.startsWith(blocks)) {
        // With "abc" shown and "a" wanted, the selection runs from position 1 to the end and "bc"
        // is removed.
        cursor.setPosition(int(blocks.size()));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        tf_warnBox->setPlainText(wanted);
    }
}

void TWarnBox::appendText(const std::string& text)
{
    // A cursor of its own leaves the user's cursor and selection alone. No line break is added;
    // the text brings its own.
    QTextCursor end(tf_warnBox->document());
    end.movePosition(QTextCursor::End);
    end.insertText(fromLatin1(text.c_str()));
}

void TWarnBox::setPaneHeight(int pixels)
{
    tf_warnBox->setFixedHeight(pixels);
}

bool TWarnBox::tabsVisible() const
{
    // isHidden tells what setTabsVisible asked for, while isVisible would also be false whenever a
    // parent window is not shown.
    return !ts_warnBox->isHidden();
}

void TWarnBox::setTabsVisible(bool visible)
{
    ts_warnBox->setVisible(visible);
}

void TWarnBox::selectTab(int index)
{
    ts_warnBox->setCurrentIndex(index);
}

void TWarnBox::showEnd()
{
    tf_warnBox->moveCursor(QTextCursor::End);
    tf_warnBox->setFocus();
}
