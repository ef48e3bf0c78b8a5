#include "map/forms/MapArea.h"

#include <QGuiApplication>
#include <QOpenGLContext>

#include "map/Draw.h"

MapArea::MapArea(Draw* draw, QWidget* parent) : QOpenGLWidget(parent), draw_(draw)
{
    setGlLibrary(&openGlLibrary());
    setFormat(pixelFormat());
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    // The frame covers the pane: the window paints nothing beneath it, and the pane repaints
    // alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSurfaceFormat MapArea::pixelFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(16);
    format.setStencilBufferSize(0);
    return format;
}

bool MapArea::openGlAvailable()
{
    // The offscreen platform can make a context on a display, but cannot present a GL widget.
    static const bool available = [] {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return false;
        QOpenGLContext probe;
        probe.setFormat(pixelFormat());
        return probe.create();
    }();
    return available;
}

MapArea* MapArea::create(Draw* draw, QWidget* parent, std::function<void()> painter)
{
    if (!openGlAvailable())
        return nullptr;
    auto* area = new MapArea(draw, parent);
    area->painter = std::move(painter);
    return area;
}

void MapArea::initializeGL()
{
    // A platform without OpenGL (offscreen) makes no context: the pane draws nothing.
    QOpenGLContext* made = context();
    if (!made || !made->isValid())
        return;
    draw_->createContext(this, made->surface(), made, width(), height());
}

void MapArea::resizeGL(int w, int h)
{
    draw_->resize(w, h);
}

void MapArea::paintGL()
{
    if (painter)
        painter();
    draw_->flushPrimitives();
}
