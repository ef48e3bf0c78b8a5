/*
 * Draws the tree's pictures in code and shows them beside the nodes. paint draws one shape with
 * the small helpers above it, kindIcon turns that into an icon, and designImageList places the
 * icons at the image numbers that the nodes carry. For a row to be painted, ImageListDelegate
 * reads the number from the item's normal or selected image role and puts the matching icon into
 * the style option. The pictures are pixmaps, so a QGuiApplication must exist before they are
 * drawn.
 */
#include "workspace/forms/KindIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "workspace/forms/EnvData.h"

namespace {

constexpr int kSize = 32;
const QColor kInk(0x30, 0x40, 0x60);
const QColor kFill(0xC8, 0xDC, 0xF0);
const QColor kWarm(0xF0, 0xD8, 0x98);

// Leaves its fill as the painter's brush, which cylinder then uses for its lid.
void box(QPainter& p, const QRectF& r, const QColor& fill = kFill, qreal radius = 0)
{
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// d is the unit direction and n its perpendicular; the head is 7 long and 8 wide with its tip on
// to. From (9,16) to (23,16) d is (1,0) and n is (0,1), so the head's corners are (23,16), (16,20)
// and (16,12). The lower bound of 1 avoids a division by zero when both points coincide.
void arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF{to, to - d * 7 + n * 4, to - d * 7 - n * 4});
}

// The entity's map symbol: a circle with a tick towards its heading.
void entity(QPainter& p, QPointF c, qreal r)
{
    p.setBrush(kFill);
    p.drawEllipse(c, r, r);
    // y grows downwards, so subtracting points the tick up. With radius 8 at (16,19) it ends at y
    // 4.6, outside the circle.
    p.drawLine(c, c - QPointF(0, r * 1.8));
}

void lines(QPainter& p, qreal x0, qreal x1, std::initializer_list<qreal> ys)
{
    for (qreal y : ys)
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

// A store: a cylinder with bands at the heights.
void cylinder(QPainter& p, const QColor& fill, std::initializer_list<qreal> bands)
{
    box(p, {6, 6, 20, 22}, fill, 4);
    // The lid comes after the body to cover its upper edge.
    p.drawEllipse(QRectF(6, 3, 20, 7));
    lines(p, 6, 26, bands);
}

// A thick bar with branches above and below it at the x positions.
void forkBar(QPainter& p, std::initializer_list<qreal> above, std::initializer_list<qreal> below)
{
    p.setBrush(kInk);
    p.drawRect(QRectF(3, 13, 26, 6));
    for (qreal x : above)
        p.drawLine(QPointF(x, 4), QPointF(x, 13));
    for (qreal x : below)
        p.drawLine(QPointF(x, 19), QPointF(x, 28));
}

// Coordinates are within the 32 by 32 picture, and later drawing covers earlier. The cases set the
// brush they need but count on the ink pen set by kindIcon. There is no default, so a shape
// without a case leaves the picture transparent.
void paint(QPainter& p, KindShape shape)
{
    switch (shape) {
    case KindShape::Database:
        cylinder(p, kFill, {16});
        break;
    case KindShape::Folder:
        box(p, {3, 9, 26, 18}, kWarm, 2);
        box(p, {3, 6, 11, 5}, kWarm, 1);
        break;
    case KindShape::Settings:
        p.setBrush(kFill);
        p.drawEllipse(QPointF(16, 16), 11, 11);
        p.drawEllipse(QPointF(16, 16), 4, 4);
        lines(p, 14, 18, {3, 29});
        break;
    case KindShape::Classes:
        box(p, {5, 4, 22, 24});
        lines(p, 5, 27, {11, 19});
        break;
    case KindShape::Scenario:
        box(p, {3, 5, 26, 22}, QColor(0xD8, 0xEC, 0xD0));
        entity(p, {11, 18}, 4);
        entity(p, {22, 13}, 4);
        break;
    case KindShape::Entity:
        entity(p, {16, 19}, 8);
        break;
    case KindShape::Catalog:
        box(p, {8, 3, 20, 24}, kWarm);
        box(p, {4, 6, 20, 24});
        entity(p, {14, 21}, 5);
        break;
    case KindShape::Unit:
        for (QPointF c : {QPointF(9, 21), QPointF(23, 21), QPointF(16, 12)})
            entity(p, c, 5);
        break;
    case KindShape::Logic:
        box(p, {2, 4, 13, 9}, kFill, 3);
        box(p, {17, 19, 13, 9}, kFill, 3);
        arrow(p, {9, 13}, {17, 23});
        break;
    case KindShape::Task:
        box(p, {3, 8, 26, 16}, kFill, 6);
        break;
    case KindShape::State:
        p.setBrush(kWarm);
        p.drawEllipse(QRectF(3, 8, 26, 16));
        break;
    case KindShape::Action:
        p.setBrush(kFill);
        p.drawPolygon(QPolygonF{QPointF(3, 8), QPointF(21, 8), QPointF(29, 16), QPointF(21, 24), QPointF(3, 24)});
        break;
    case KindShape::Transition:
        arrow(p, {4, 26}, {28, 6});
        break;
    case KindShape::Choice:
        p.setBrush(kWarm);
        p.drawPolygon(QPolygonF{QPointF(16, 3), QPointF(29, 16), QPointF(16, 29), QPointF(3, 16)});
        break;
    case KindShape::Synchro:
        forkBar(p, {9, 23}, {16});
        break;
    case KindShape::Splitter:
        forkBar(p, {16}, {9, 23});
        break;
    case KindShape::Delay:
        p.setBrush(kWarm);
        // The corners are listed crosswise, so two edges cross at (16,16) and the outline becomes
        // an hourglass; in circular order it would be a plain rectangle.
        p.drawPolygon(QPolygonF{QPointF(7, 4), QPointF(25, 4), QPointF(7, 28), QPointF(25, 28)});
        break;
    case KindShape::Watcher:
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(3, 9, 26, 14));
        p.setBrush(kInk);
        p.drawEllipse(QPointF(16, 16), 4, 4);
        break;
    case KindShape::Group:
        // The dashed pen needs no reset, as kindIcon gives every shape a painter of its own.
        p.setPen(QPen(kInk, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 5, 24, 22));
        break;
    case KindShape::Text:
        box(p, {5, 4, 22, 24}, QColor(0xFF, 0xFF, 0xE0));
        lines(p, 9, 23, {10, 15, 20});
        break;
    case KindShape::Knowledge:
        box(p, {4, 5, 24, 22}, QColor(0xE0, 0xD0, 0xF0));
        box(p, {8, 9, 16, 5});
        box(p, {8, 18, 16, 5});
        break;
    case KindShape::Context:
        box(p, {4, 5, 24, 22}, QColor(0xE0, 0xD0, 0xF0));
        box(p, {4, 5, 24, 6}, kInk);
        break;
    case KindShape::Rule:
        box(p, {4, 8, 24, 16}, QColor(0xE0, 0xD0, 0xF0), 3);
        arrow(p, {9, 16}, {23, 16});
        break;
    case KindShape::Model:
        p.setBrush(kFill);
        p.drawPolygon(QPolygonF{QPointF(16, 3), QPointF(28, 9), QPointF(28, 23), QPointF(16, 29), QPointF(4, 23),
                                QPointF(4, 9)});
        // The three lines meet at (16,15) and turn the hexagon into a cube seen from a corner.
        p.drawLine(QPointF(4, 9), QPointF(16, 15));
        p.drawLine(QPointF(28, 9), QPointF(16, 15));
        p.drawLine(QPointF(16, 15), QPointF(16, 29));
        break;
    case KindShape::DataModel:
        box(p, {4, 4, 24, 24});
        lines(p, 4, 28, {12, 20});
        p.drawLine(QPointF(14, 4), QPointF(14, 28));
        break;
    case KindShape::Component:
        box(p, {8, 4, 20, 24});
        box(p, {4, 9, 8, 5}, kWarm);
        box(p, {4, 18, 8, 5}, kWarm);
        break;
    case KindShape::Graph:
        box(p, {3, 3, 26, 26}, Qt::white);
        p.drawPolyline(QPolygonF{QPointF(5, 25), QPointF(12, 15), QPointF(18, 20), QPointF(27, 7)});
        break;
    case KindShape::Pattern:
        for (QPointF c : {QPointF(8, 8), QPointF(24, 8), QPointF(8, 24), QPointF(24, 24)})
            entity(p, c, 4);
        break;
    case KindShape::Terrain:
        p.setBrush(QColor(0xB8, 0xD8, 0xA0));
        p.drawPolygon(QPolygonF{QPointF(2, 27), QPointF(12, 9), QPointF(18, 18), QPointF(22, 13), QPointF(30, 27)});
        break;
    case KindShape::TerrainLayer:
        p.setBrush(QColor(0xB8, 0xD8, 0xA0));
        p.drawPolygon(QPolygonF{QPointF(2, 20), QPointF(16, 12), QPointF(30, 20), QPointF(16, 28)});
        break;
    case KindShape::Navigation:
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 12, 12);
        p.setBrush(QColor(0xD0, 0x40, 0x40));
        p.drawPolygon(QPolygonF{QPointF(16, 5), QPointF(20, 16), QPointF(12, 16)});
        break;
    case KindShape::Orbit:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 9, 28, 14));
        p.setBrush(kFill);
        p.drawEllipse(QPointF(16, 16), 5, 5);
        break;
    case KindShape::Network:
        for (QPointF c : {QPointF(16, 6), QPointF(6, 25), QPointF(26, 25)}) {
            // Drawn before the box, which then hides the end of the line inside it.
            p.drawLine(c, QPointF(16, 18));
            box(p, {c.x() - 4, c.y() - 4, 8, 8});
        }
        break;
    case KindShape::Viewer:
        box(p, {3, 5, 26, 18}, kFill, 2);
        lines(p, 10, 22, {27});
        break;
    case KindShape::Analytics:
        // Each bar starts 7 higher and is 7 taller than the last, so all three stand on y 28: 24 +
        // 4, 17 + 11 and 10 + 18.
        for (int i = 0; i < 3; ++i)
            box(p, QRectF(5 + i * 8, 24 - i * 7, 6, 4 + i * 7));
        break;
    case KindShape::SqlDb:
        cylinder(p, kWarm, {14, 21});
        break;
    case KindShape::EntryPoint:
        p.setBrush(kInk);
        p.drawEllipse(QPointF(16, 16), 8, 8);
        break;
    case KindShape::ExitPoint:
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 10, 10);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(16, 16), 5, 5);
        break;
    }
}

} // namespace

QIcon kindIcon(KindShape shape)
{
    QPixmap picture(kSize, kSize);
    // A new pixmap has undefined content, so it is cleared before anything is drawn on it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.6));
    paint(p, shape);
    // The painter has to let go of the pixmap before the icon takes it.
    p.end();
    return QIcon(picture);
}

QIcon ImageList::icon(int index) const
{
    // A number outside the list gives a null icon, just like a gap in it, so the -1 of a node
    // without an image needs no check by the caller.
    return index >= 0 && index < count() ? icons_[index] : QIcon();
}

void ImageList::set(int index, const QIcon& icon)
{
    // Growing leaves null icons in the places between: setting 26 on a list of 25 gives 27
    // entries, with number 25 empty. index must not be negative.
    if (index >= count())
        icons_.resize(index + 1);
    icons_[index] = icon;
}

ImageList designImageList()
{
    using S = KindShape;
    // The numbers are those handed out by designedRoots and EnvTree::envImage: kind 1066 has image
    // 57 and so shows the Network shape. Numbers left out, such as 25 or 58, stay null icons, and
    // the list ends up 66 long because its highest number is 65.
    const struct {
        int index;
        KindShape shape;
    } pictures[] = {
        {1, S::Folder},     {2, S::Scenario},   {3, S::Entity},     {4, S::Logic},      {5, S::Task},
        {6, S::Action},     {7, S::Transition}, {8, S::Choice},     {9, S::Synchro},    {10, S::Splitter},
        {11, S::Delay},     {12, S::Component}, {13, S::Group},     {14, S::Scenario},  {15, S::Knowledge},
        {16, S::Context},   {17, S::Rule},      {18, S::Classes},   {19, S::Model},     {20, S::DataModel},
        {21, S::Graph},     {22, S::Graph},     {23, S::Network},   {24, S::Network},   {26, S::Folder},
        {27, S::Settings},  {28, S::Viewer},    {29, S::Catalog},   {31, S::Viewer},    {32, S::Network},
        {33, S::Unit},      {34, S::State},     {35, S::Text},      {37, S::Pattern},   {38, S::Analytics},
        {39, S::Network},   {40, S::Pattern},   {41, S::Pattern},   {42, S::Network},   {43, S::SqlDb},
        {44, S::SqlDb},     {46, S::Component}, {47, S::Component}, {48, S::Component}, {49, S::Text},
        {50, S::Text},      {51, S::Catalog},   {52, S::Navigation}, {53, S::TerrainLayer}, {54, S::Navigation},
        {55, S::Terrain},   {56, S::Network},   {57, S::Network},   {59, S::Orbit},     {65, S::Database},
    };
    ImageList list;
    for (const auto& picture : pictures)
        list.set(picture.index, kindIcon(picture.shape));
    return list;
}

ImageListDelegate::ImageListDelegate(const ImageList& images, QObject* parent)
    : QStyledItemDelegate(parent), images_(images)
{
}

QIcon ImageListDelegate::iconAt(const QModelIndex& index, bool selected) const
{
    // The selected image has no fallback to the normal one; setNodeImage writes both roles, so a
    // selected row keeps its picture.
    const QVariant image = index.data(selected ? kNodeSelectedImageRole : kNodeImageRole);
    return images_.icon(image.isValid() ? image.toInt() : -1);
}

void ImageListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base class fills option from the item first; the icon set afterwards replaces a
    // decoration of the item's own.
    QStyledItemDelegate::initStyleOption(option, index);
    const QIcon icon = iconAt(index, option->state & QStyle::State_Selected);
    if (icon.isNull())
        return;
    option->icon = icon;
    // The style draws an icon and reserves room for it only with this flag, which the base class
    // sets just for items that have a decoration of their own.
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = QSize(16, 16);
}
