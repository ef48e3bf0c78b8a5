#include "database/IconView.h"

namespace {

constexpr int kSelectedColour = 0xFF0000;

} // namespace

void drawIconMember(Canvas* canvas, int x, int y, const SharedBitmap& icon, const IconLook& look,
                    bool selected, int colour, bool struck, const char* name)
{
    if (icon.loaded)
        canvas->drawBitmap(x, y, icon.path.c_str());
    if (selected) {
        colour = kSelectedColour;
        const SharedBitmap& handle = resourceBitmap("handle.bmp");
        if (handle.loaded)
            for (CanvasPoint mark : {CanvasPoint{x - look.markDx, y - look.markDy}, CanvasPoint{x + icon.width, y - look.markDy},
                                     CanvasPoint{x + icon.width, y + icon.height}, CanvasPoint{x - look.markDx, y + icon.height}})
                canvas->drawBitmap(mark.x, mark.y, handle.path.c_str());
    }
    canvas->setPenColor(colour);
    canvas->setFontColor(colour);
    canvas->setFontStyle(struck ? FontStrikeOut : FontBold);
    canvas->textOut(x + icon.width / 2 - canvas->textWidth(name) / 2, y + icon.height + look.nameGap, name);
    canvas->setFontStyle(FontPlain);
}
