#include "database/IconView.h"

#include "core/NamedText.h"

namespace {

constexpr int kBlack = 0x000000;
constexpr int kDatabaseLeft = 50;
constexpr int kDatabaseTop = 50;
constexpr int kDatabaseRight = 170;
constexpr int kDatabaseBottom = 100;

} // namespace

bool onDatabaseIcon(int x, int y)
{
    return kDatabaseLeft < x && x < kDatabaseRight && kDatabaseTop < y && y < kDatabaseBottom;
}

void drawDatabaseIcon(Canvas* canvas, int dx, int dy, const SharedBitmap& icon, int pen)
{
    canvas->setFontStyle(FontBold);
    if (icon.loaded)
        canvas->drawBitmap(kDatabaseLeft + dx, kDatabaseTop + dy, icon.path.c_str());
    canvas->setPenColor(pen);
    canvas->setFontColor(kBlack);
    canvas->textOut(kDatabaseLeft + icon.width + 20 + dx, kDatabaseTop + icon.height / 2 - 10 + dy,
                    namedText("lb_database"));
}

void drawIconMember(Canvas* canvas, int x, int y, const SharedBitmap& icon, const IconLook& look,
                    bool selected, int colour, bool struck, const char* name)
{
    if (icon.loaded)
        canvas->drawBitmap(x, y, icon.path.c_str());
    if (selected) {
        colour = look.selectedColour;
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
