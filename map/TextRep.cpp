#include "map/TextRep.h"

#include "database/ObjectRecord.h"

TextRep::TextRep(int px, int py) : NoPointObj(kType, "Info"), x(px), y(py) {}

int TextRep::load(FILE*, int)
{
    return recordRefused("text note");
}

void TextRep::translate(int dx, int dy)
{
    x += dx;
    y += dy;
}

void TextRep::moveTo(CanvasPoint point)
{
    x = point.x;
    y = point.y;
}

TextRep* TextRep::clone()
{
    auto* copy = new TextRep(x, y);
    copyTo(static_cast<BaseObj*>(copy));
    return copy;
}
