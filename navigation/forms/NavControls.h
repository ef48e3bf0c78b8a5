#pragma once

// Controls of the navigation forms, named as their text tables and tests look them up.

#include <QIcon>
#include <QPushButton>
#include <QString>
#include <QStyle>
#include <QToolButton>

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

// A button without caption: the icon theme's picture, else the style's, and its pop-up hint.
inline QToolButton* glyph(const char* name, const char* icon, QStyle::StandardPixmap fallback, const char* hint)
{
    auto* made = named(new QToolButton, name);
    made->setIcon(QIcon::fromTheme(QString::fromLatin1(icon), made->style()->standardIcon(fallback)));
    made->setToolTip(QString::fromLatin1(hint));
    return made;
}
