/*
 * Looks up a button icon in the desktop theme and, failing that, paints it from a small table of
 * line strokes matched by exact name.
 */
#include "editors/terrain/forms/DrawnIcons.h"

#include <QColor>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <cstring>

namespace {

constexpr int kSide = 16;

// The strokes of an icon on a 16 x 16 grid.
struct DrawnIcon {
    const char* name;
    // Tells how many of the strokes are drawn, at most 4; the unused ones stay zero. A fifth
    // stroke needs a larger array.
    int count;
    QLineF strokes[4];
};

constexpr DrawnIcon kDrawnIcons[] = {
    {"dialog-ok-apply", 2, {{3, 8, 7, 12}, {7, 12, 13, 4}}},
    {"find-location", 4, {{8, 1, 8, 6}, {8, 10, 8, 15}, {1, 8, 6, 8}, {10, 8, 15, 8}}},
    {"list-add", 2, {{3, 8, 13, 8}, {8, 3, 8, 13}}},
    {"list-remove", 1, {{3, 8, 13, 8}}},
    {"tools-wizard", 3, {{2, 14, 10, 6}, {12, 1, 12, 7}, {9, 4, 15, 4}}},
};

QIcon drawn(const DrawnIcon& icon)
{
    QPixmap picture(kSide, kSide);
    // A new pixmap has undefined content, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(48, 48, 48), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLines(icon.strokes, icon.count);
    return QIcon(picture);
}

} // namespace

QIcon themeOrDrawnIcon(const char* name)
{
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(name));
    if (!themed.isNull())
        return themed;
    for (const DrawnIcon& icon : kDrawnIcons)
        if (std::strcmp(icon.name, name) == 0)
            return drawn(icon);
    // Reached only with a null icon.
    return themed;
}
