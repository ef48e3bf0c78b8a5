/*
 * Keeps the geometry and view state of a drawable area and stores its geometry as text lines. The
 * setters are virtual, so resetView and setFrame reach a derived window's own versions; scale and
 * pan offsets are view state and are not saved. Loading picks its path by the file's version, as
 * older files hold fewer lines or hold floats.
 */
#include "map/AppWindow.h"

#include <algorithm>

#include "core/FormatVersion.h"
#include "core/TokenFile.h"

AppWindow::AppWindow()
{
    // Direct calls: the derived window does not exist yet.
    AppWindow::setSize(100, 100);
    AppWindow::setFrame(100, 100, 300, 200);
    AppWindow::setAnchor(100, 100);
}

void AppWindow::setSize(int w, int h)
{
    width = w;
    height = h;
    largest = std::max(w, h);
}

void AppWindow::setFrameSize(int w, int h)
{
    frameWidth = w;
    frameHeight = h;
}

void AppWindow::setFrame(int left, int top, int w, int h)
{
    x = left;
    y = top;
    // Through the virtual setter, so a derived window learns of a new size here as well.
    setFrameSize(w, h);
}

void AppWindow::setAnchor(int left, int top)
{
    anchorX = left;
    anchorY = top;
}

void AppWindow::centre()
{
    // Kept as a fraction: a width of 101 has its centre at 50.5.
    centreY = height * 0.5f;
    centreX = width * 0.5f;
}

void AppWindow::fitHeight(int, int h)
{
    // A frame of height 0 keeps the old scale instead of dividing by zero. A height of 400 in a
    // frame of 200 gives 2.0.
    if (frameHeight != 0)
        scale = static_cast<float>(h) / frameHeight;
}

void AppWindow::setScrollY(float value)
{
    scrollY = value;
}

void AppWindow::setScrollX(float value)
{
    scrollX = value;
}

void AppWindow::setShiftY(float value)
{
    shiftY = value;
}

void AppWindow::setShiftX(float value)
{
    shiftX = value;
}

void AppWindow::resetView()
{
    scrollY = scrollX = shiftY = shiftX = 0.0f;
    scale = 1.0f;
    // The size does not change, but a derived setSize gets to redo what depends on it.
    setSize(width, height);
    centre();
}

bool AppWindow::save(FILE* file) const
{
    bool ok = saveNumbers(file, width, height) > 0;
    // The call stands before "&& ok", so the remaining lines are written even after one has
    // failed.
    ok = saveNumbers(file, frameWidth, frameHeight) > 0 && ok;
    ok = saveNumbers(file, x, y) > 0 && ok;
    return saveNumbers(file, anchorX, anchorY) > 0 && ok;
}

// Fields are filled line by line, so those read before a broken line keep their new values. Lines
// that a version lacks leave their fields untouched.
int AppWindow::load(FILE* file, int version)
{
    if (loadNumbers(file, width, height) != 2)
        return 0;
    if (version >= kVersionAppWindowFrame && loadNumbers(file, frameWidth, frameHeight) != 2)
        return 0;
    if (version >= kVersionAppWindowIntegers)
        return loadNumbers(file, x, y) == 2 && loadNumbers(file, anchorX, anchorY) == 2;
    if (version < kVersionAppWindowPosition)
        return 1;
    // Floats, truncated; one outside the integers breaks the line.
    auto readFloats = [file](int& a, int& b) {
        float fa = 0.0f;
        float fb = 0.0f;
        // Casting a float outside int is undefined. The upper bound is 2 to the 31st because the
        // largest int has no exact float; NaN fails both comparisons.
        auto fits = [](float f) { return f > -2147483648.0f && f < 2147483648.0f; };
        if (loadNumbers(file, fa, fb) != 2 || !fits(fa) || !fits(fb))
            return false;
        a = static_cast<int>(fa);
        b = static_cast<int>(fb);
        return true;
    };
    if (!readFloats(x, y))
        return 0;
    return version < kVersionAppWindowAnchor || readFloats(anchorX, anchorY);
}
