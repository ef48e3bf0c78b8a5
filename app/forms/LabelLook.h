#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

// A label's type and colour; 0 points keeps its size.
inline void setLabelLook(QLabel* label, int points, bool bold, const QColor& colour)
{
    QFont font = label->font();
    if (points)
        font.setPointSize(points);
    font.setBold(bold);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
}
