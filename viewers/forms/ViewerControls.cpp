/*
 * Carries values between the viewer dialogs' Qt widgets and plain C++ data, passing texts through
 * Latin-1 and keeping no state.
 */
#include "viewers/forms/ViewerControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/LeadingDecimal.h"
#include "core/forms/Latin1.h"

void selectIndex(QComboBox* box, int index)
{
    // Qt takes -1 as no selection, so index 3 in a box of three items clears the choice instead of
    // keeping the old one.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

void addItems(QComboBox* box, const std::vector<const char*>& texts)
{
    for (const char* text : texts)
        box->addItem(fromLatin1(text));
}

QLabel* rowLabelOf(const QWidget* control)
{
    for (QLabel* caption : control->window()->findChildren<QLabel*>())
        if (caption->buddy() == control)
            return caption;
    return nullptr;
}

int leadingInt(const QLineEdit* field)
{
    return leadingDecimal(toLatin1(field->text()).constData());
}

double leadingNumber(const QLineEdit* field)
{
    return leadingReal(toLatin1(field->text()).constData());
}
