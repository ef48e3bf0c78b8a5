#pragma once

// Controls of the navigation forms, named as their text tables and tests look them up.

#include <QPushButton>
#include <QString>

template <class W>
W* named(W* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A button that never answers Enter as the dialog's default, with its pop-up hint when given.
inline QPushButton* button(const char* name, const char* text, const char* hint = nullptr)
{
    auto* made = named(new QPushButton(QString::fromLatin1(text)), name);
    made->setAutoDefault(false);
    if (hint)
        made->setToolTip(QString::fromLatin1(hint));
    return made;
}
