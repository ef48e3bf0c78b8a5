/*
 * Both marks go through one helper, which looks up the bitmap on each call and draws only when it
 * is loaded; the lock's scale moves its position, not its size.
 */
#include "launch/LockIcon.h"

#include "core/Canvas.h"
#include "database/SharedBitmap.h"

namespace {

void drawMark(Canvas* canvas, const char* file, int x, int y)
{
    const SharedBitmap& mark = resourceBitmap(file);
    if (mark.loaded)
        canvas->drawBitmap(x, y, mark.path.c_str());
}

} // namespace

void drawLockIcon(Canvas* canvas, int x, int y, float scale)
{
    drawMark(canvas, "lock.bmp", static_cast<int>(x * scale), static_cast<int>(y * scale));
}

void drawFreezeIcon(Canvas* canvas, int x, int y)
{
    drawMark(canvas, "freeze.bmp", x, y);
}
