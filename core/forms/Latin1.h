#pragma once

// The one way between the database's texts, which are Latin-1 bytes, and the GUI's QStrings.
// The GUI library is built without Qt's implicit char conversions (which are UTF-8), so every
// crossing goes through these helpers.

#include <QByteArray>
#include <QString>

#include <cstddef>

class QPlainTextEdit;
class QWidget;

inline QString fromLatin1(const char* text)
{
    return QString::fromLatin1(text ? text : "");
}

// A name of the file system (a database or repository folder), as it spells it: UTF-8 here.
inline QString fromFileName(const char* name)
{
    return QString::fromUtf8(name ? name : "");
}

// True when every character has a Latin-1 byte.
bool isLatin1(const QString& text);

// The Latin-1 bytes of a text that isLatin1 accepted.
inline QByteArray toLatin1(const QString& text)
{
    return text.toLatin1();
}

// The editor's text as typed: QPlainTextEdit::toPlainText would turn a no-break space into a
// blank; here only the line and paragraph separators become line feeds.
QString plainTextOf(const QPlainTextEdit* edit);

// Copies the text into a fixed field of size bytes, cut so that the terminator fits.
void copyLatin1(const QString& text, char* field, std::size_t size);

template <std::size_t N>
void copyLatin1(const QString& text, char (&field)[N])
{
    copyLatin1(text, field, N);
}

// Marks a control whose text is raw bytes (code blocks, which may hold UTF-8): the checks
// below pass it by.
void markRawBytes(QWidget* control);

// Marks a control whose text is saved as a text block, which turns 0xBC and 0xBD outside a
// string literal into blanks: the checks below refuse them. A raw-bytes control gives its bytes
// as its "code" property.
void markBlockText(QWidget* control);

// The first text control of the form (line edit, plain-text edit, editable combo box) whose
// text holds a character outside Latin-1; null when there is none.
QWidget* nonLatin1Field(const QWidget* form);

// Before a form writes its texts back: when one of them holds a character the database cannot
// store (outside Latin-1, or a byte its text block cannot keep), shows the error naming the
// control, gives it the focus and returns false.
bool acceptLatin1Texts(QWidget* form);
