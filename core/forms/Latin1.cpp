#include "core/forms/Latin1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>
#include <cstring>

#include "core/Str.h"
#include "core/Ui.h"

bool isLatin1(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 256; });
}

void copyLatin1(const QString& text, char* field, std::size_t size)
{
    if (size == 0)
        return;
    QByteArray bytes = text.toLatin1();
    std::size_t n = std::min(static_cast<std::size_t>(bytes.size()), size - 1);
    std::memcpy(field, bytes.constData(), n);
    field[n] = 0;
}

namespace {

constexpr const char* kRawBytes = "brxRawBytes";

QString textOf(const QWidget* control)
{
    if (control->property(kRawBytes).toBool())
        return QString();
    if (auto edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->toPlainText();
    if (auto combo = qobject_cast<const QComboBox*>(control); combo && combo->isEditable())
        return combo->currentText();
    return QString();
}

} // namespace

void markRawBytes(QWidget* control)
{
    control->setProperty(kRawBytes, true);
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
    QWidget* field = nonLatin1Field(form);
    if (!field)
        return true;
    QByteArray name = toLatin1(field->objectName());
    TErrorDlg::ShowError("", strAdd3("The text of ", name.constData(),
                                     " holds characters outside Latin-1!\nThe database cannot store them."),
                         1);
    field->setFocus();
    return false;
}
