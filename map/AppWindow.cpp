#include "map/AppWindow.h"

#include <algorithm>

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
    setFrameSize(w, h);
}

void AppWindow::setAnchor(int left, int top)
{
    anchorX = left;
    anchorY = top;
}

void AppWindow::centre()
{
    centreY = height * 0.5f;
    centreX = width * 0.5f;
}

void AppWindow::fitHeight(int, int h)
{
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
    setSize(width, height);
    centre();
}
