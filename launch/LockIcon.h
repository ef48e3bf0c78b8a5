#pragma once

class Canvas;

// Draws the lock mark "lock.bmp" of the data folder's Resource folder at (x·scale, y·scale)
// taken to whole pixels; nothing while the picture cannot be read.
void drawLockIcon(Canvas* canvas, int x, int y, float scale);
// Draws the frozen mark "freeze.bmp" the same way at (x, y).
void drawFreezeIcon(Canvas* canvas, int x, int y);
