/*
 * Draws the Canvas operations with a QPainter. The pen, brush and font settings are kept in
 * members, and each setter pushes its change into the painter, so drawing calls find it ready; the
 * text colour is the exception and enters the pen only while text is drawn. Boxes come in with
 * exclusive right and bottom edges, and the drawing methods convert them to what QPainter expects.
 * Empty or reversed boxes draw nothing.
 */
#include "core/forms/PainterCanvas.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPolygon>
#include <QRect>

#include <cmath>
#include <numbers>

#include "core/forms/Colors.h"
#include "core/forms/Latin1.h"

namespace {

Qt::PenStyle qtPenStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid:
        return Qt::SolidLine;
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::Clear:
        break;
    }
    // Clear arrives here, and so would a value outside the enumeration: no line is drawn.
    return Qt::NoPen;
}

QPolygon toPolygon(const CanvasPoint* points, int count)
{
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    return polygon;
}

// The box QPainter outlines one pixel wider and higher than its size, so that the outline
// stays inside the exclusive right and bottom edges.
QRect outlineBox(int left, int top, int right, int bottom)
{
    // For a box from 0 to 10 this gives a width of 9; a one-pixel outline then covers pixels 0 to
    // 9 and leaves column 10 free.
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

// Degrees counter-clockwise from the x axis, screen y pointing down.
double angleOf(double dx, double dy)
{
    // The sign of dy is turned because screen y grows downwards: a point straight above the
    // centre, dx 0 and dy -5, gives 90. Results run from -180 to 180.
    return std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
}

} // namespace

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter), font_(QStringLiteral("Arial"), 8)
{
    // The painter may come with other settings, so the defaults are pushed into it before anything
    // is drawn.
    applyPen();
    applyBrush();
    painter_.setFont(font_);
}

void PainterCanvas::setPenColor(int color)
{
    penColor_ = color;
    applyPen();
}

void PainterCanvas::setPenWidth(int width)
{
    penWidth_ = width;
    applyPen();
}

void PainterCanvas::setPenStyle(PenStyle style)
{
    penStyle_ = style;
    applyPen();
}

void PainterCanvas::setBrushColor(int color)
{
    brushColor_ = color;
    applyBrush();
}

void PainterCanvas::setBrushStyle(BrushStyle style)
{
    brushStyle_ = style;
    applyBrush();
}

void PainterCanvas::setFontName(const char* name)
{
    font_.setFamily(fromLatin1(name));
    painter_.setFont(font_);
}

void PainterCanvas::setFontSize(int size)
{
    // QFont takes only point sizes above 0; any other value leaves the current size in place.
    if (size > 0)
        font_.setPointSize(size);
    painter_.setFont(font_);
}

void PainterCanvas::setFontColor(int color)
{
    // Nothing goes to the painter here, since its pen holds the line colour; textOut applies this
    // colour itself.
    fontColor_ = color;
}

void PainterCanvas::setFontStyle(int style)
{
    // A flag that is missing from style switches its attribute off, so the call replaces the whole
    // former style.
    font_.setBold(style & FontBold);
    font_.setItalic(style & FontItalic);
    font_.setUnderline(style & FontUnderline);
    font_.setStrikeOut(style & FontStrikeOut);
    painter_.setFont(font_);
}

CanvasFont PainterCanvas::font() const
{
    const int style = (font_.bold() ? FontBold : 0) | (font_.italic() ? FontItalic : 0)
                      | (font_.underline() ? FontUnderline : 0) | (font_.strikeOut() ? FontStrikeOut : 0);
    return {toLatin1(font_.family()).toStdString(), font_.pointSize(), fontColor_, style};
}

void PainterCanvas::setFont(const CanvasFont& font)
{
    setFontName(font.name.c_str());
    setFontSize(font.size);
    setFontColor(font.color);
    setFontStyle(font.style);
}

void PainterCanvas::applyPen()
{
    // Width 0 is Qt's cosmetic one-pixel pen, the thinnest line.
    QPen pen(toQColor(penColor_), penWidth_, qtPenStyle(penStyle_));
    painter_.setPen(pen);
}

void PainterCanvas::applyBrush()
{
    painter_.setBrush(brushStyle_ == BrushStyle::Clear ? QBrush(Qt::NoBrush) : QBrush(toQColor(brushColor_)));
}

void PainterCanvas::moveTo(int x, int y)
{
    position_ = QPoint(x, y);
}

void PainterCanvas::lineTo(int x, int y)
{
    QPoint end(x, y);
    painter_.drawLine(position_, end);
    // QPainter has no current point for lines, so the end is remembered here as the start of the
    // next lineTo. The other drawing methods leave it alone.
    position_ = end;
}

void PainterCanvas::polyline(const CanvasPoint* points, int count)
{
    if (count > 0)
        painter_.drawPolyline(toPolygon(points, count));
}

void PainterCanvas::rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    // Without an outline, drawRect would fill only the reduced box and leave the last column and
    // row bare: 9 pixels instead of 10 for a box from 0 to 10. fillRect covers the full width and
    // height.
    if (penStyle_ == PenStyle::Clear)
        fillRect(left, top, right, bottom);
    else
        painter_.drawRect(outlineBox(left, top, right, bottom));
}

void PainterCanvas::roundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    if (right > left && bottom > top)
        painter_.drawRoundedRect(outlineBox(left, top, right, bottom), cornerWidth / 2.0, cornerHeight / 2.0);
}

void PainterCanvas::ellipse(int left, int top, int right, int bottom)
{
    if (right > left && bottom > top)
        painter_.drawEllipse(outlineBox(left, top, right, bottom));
}

void PainterCanvas::polygon(const CanvasPoint* points, int count)
{
    if (count > 0)
        painter_.drawPolygon(toPolygon(points, count));
}

void PainterCanvas::fillRect(int left, int top, int right, int bottom)
{
    if (brushStyle_ != BrushStyle::Clear && right > left && bottom > top)
        painter_.fillRect(QRect(left, top, right - left, bottom - top), toQColor(brushColor_));
}

void PainterCanvas::arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    if (right <= left || bottom <= top)
        return;
    double cx = (left + right) / 2.0;
    double cy = (top + bottom) / 2.0;
    double start = angleOf(x1 - cx, y1 - cy);
    // The two points only give directions from the centre; they need not lie on the ellipse. The
    // arc runs counter-clockwise from the first to the second: from 90 to 0 degrees the difference
    // is -90, which becomes a span of 270. Equal directions give the full 360.
    double span = angleOf(x2 - cx, y2 - cy) - start;
    if (span <= 0)
        span += 360;
    // QPainter counts angles in sixteenths of a degree, so 90 degrees are passed as 1440.
    painter_.drawArc(outlineBox(left, top, right, bottom), std::lround(start * 16), std::lround(span * 16));
}

void PainterCanvas::textOut(int x, int y, const char* text)
{
    QString shown = fromLatin1(text);
    QFontMetrics metrics(font_);
    QRect box(x, y, metrics.horizontalAdvance(shown), metrics.height());
    if (brushStyle_ != BrushStyle::Clear)
        painter_.fillRect(box, toQColor(brushColor_));
    // QPainter draws text in the pen's colour, so the pen is borrowed for the text and applyPen
    // below puts the line pen back. Without that, later lines would take the font colour.
    painter_.setPen(toQColor(fontColor_));
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    applyPen();
}

void PainterCanvas::textRect(int left, int top, int right, int bottom, int x, int y, const char* text)
{
    painter_.save();
    // A QRect made from two points includes both corners, hence the 1 taken off the exclusive
    // edges. The clip replaces one set earlier, and save and restore bring that one back.
    painter_.setClipRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    textOut(x, y, text);
    painter_.restore();
}

int PainterCanvas::textWidth(const char* text)
{
    return QFontMetrics(font_).horizontalAdvance(fromLatin1(text));
}

int PainterCanvas::textHeight(const char*)
{
    return QFontMetrics(font_).height();
}

void PainterCanvas::drawBitmap(int x, int y, const char* file)
{
    // File names are the file system's bytes.
    QString path = QFile::decodeName(file ? file : "");
    QPixmap picture;
    // The cache is keyed by the path, so repeated paints do not read the file again while its
    // entry lasts. A picture that fails to load is not cached: nothing is drawn, and the next call
    // tries the file again.
    if (!QPixmapCache::find(path, &picture)) {
        if (!picture.load(path))
            return;
        QPixmapCache::insert(path, picture);
    }
    painter_.drawPixmap(x, y, picture);
}
