/*
 * Shows a fixed 64 by 64 preview: each paint fills the background, then runs the drawing, if one
 * is set, on a fresh canvas.
 */
#include "core/forms/Thumbnail.h"

#include <QPainter>

#include "core/forms/PainterCanvas.h"

Thumbnail::Thumbnail(QWidget* parent) : QWidget(parent)
{
    setFixedSize(64, 64);
}

void Thumbnail::draw(Canvas& canvas) const
{
    if (drawing_)
        drawing_(canvas);
}

void Thumbnail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    PainterCanvas canvas(painter);
    draw(canvas);
}
