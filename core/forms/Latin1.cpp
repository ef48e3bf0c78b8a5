/*
 * Moves text between QStrings and Latin-1 bytes and checks a form's fields before they are saved.
 * The two mark functions leave dynamic properties on a control, and the checks read them back, so
 * a control has to be marked before acceptLatin1Texts runs. Each search returns the first
 * offending control, which is then named in the error and given the focus.
 */
#include "core/forms/Latin1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cstring>

#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"

bool isLatin1(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 256; });
}

QString plainTextOf(const QPlainTextEdit* edit)
{
    // The raw text separates paragraphs with U+2029 and soft line breaks with U+2028. Both lie
    // above 255, so without the replacement isLatin1 would reject a text of several lines.
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return text;
}

void copyLatin1(const QString& text, char* field, std::size_t size)
{
    // With a size of 0, size - 1 below would wrap round to a huge number. A size of 5 keeps at
    // most 4 bytes and the terminator.
    if (size == 0)
        return;
    QByteArray bytes = text.toLatin1();
    std::size_t n = std::min(static_cast<std::size_t>(bytes.size()), size - 1);
    std::memcpy(field, bytes.constData(), n);
    field[n] = 0;
}

namespace {

constexpr const char* kRawBytes = "brxRawBytes";
constexpr const char* kBlockText = "brxBlockText";

QString textOf(const QWidget* control)
{
    // Raw bytes count as empty here, so the Latin-1 check passes them by; blockLossField reads
    // their "code" property instead.
    if (control->property(kRawBytes).toBool())
        return QString();
    if (auto edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto edit = qobject_cast<const QPlainTextEdit*>(control))
        return plainTextOf(edit);
    if (auto combo = qobject_cast<const QComboBox*>(control); combo && combo->isEditable())
        return combo->currentText();
    return QString();
}

// The first block-text control whose bytes the block would change; null when there is none.
QWidget* blockLossField(const QWidget* form)
{
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (!control->property(kBlockText).toBool())
            continue;
        if (auto edit = qobject_cast<const QPlainTextEdit*>(control); edit && edit->isReadOnly())
            continue;
        const QByteArray bytes = control->property(kRawBytes).toBool() ? control->property("code").toByteArray()
                                                                        : textOf(control).toLatin1();
        if (blockLosesBytes(bytes.constData()))
            return control;
    }
    return nullptr;
}

void refuse(QWidget* field, const char* text)
{
    QByteArray name = toLatin1(field->objectName());
    TErrorDlg::ShowError("", strAdd3("The text of ", name.constData(), text), 1);
    field->setFocus();
}

} // namespace

void markRawBytes(QWidget* control)
{
    control->setProperty(kRawBytes, true);
}

void markBlockText(QWidget* control)
{
    control->setProperty(kBlockText, true);
}

QWidget* nonLatin1Field(const QWidget* form)
{
    for (QWidget* control : form->findChildren<QWidget*>())
        if (!isLatin1(textOf(control)))
            return control;
    return nullptr;
}

bool acceptLatin1Texts(QWidget* form)
{
    if (QWidget* field = nonLatin1Field(form)) {
        refuse(field, " holds characters outside Latin-1!\nThe database cannot store them.");
        return false;
    }
    // This check comes second because toLatin1 cannot keep a character outside Latin-1: the bytes
    // it tests match the text only once the first check has passed.
    if (QWidget* field = blockLossField(form)) {
        refuse(field, " holds \xBC or \xBD (or a character written with their bytes) outside a string!\n"
                      "The database cannot store them.");
        return false;
    }
    return true;
}
