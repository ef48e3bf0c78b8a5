#pragma once

// The map pane: an OpenGL widget that carries a drawing object. Its context is the drawing
// object's (made in initializeGL), resizes set the viewport and paints run the owner's painter;
// the widget presents the frame itself, and a skipped paint keeps the last picture.

#include <QOpenGLWidget>

#include <functional>

class Draw;

class MapArea : public QOpenGLWidget {
    Q_OBJECT
public:
    MapArea(Draw* draw, QWidget* parent);

    // Compatibility profile, double buffer, 24 colour bits, 16 depth bits, no alpha or stencil.
    static QSurfaceFormat pixelFormat();
    // Whether the platform makes OpenGL contexts (the offscreen platform does not).
    static bool openGlAvailable();
    // A map pane painting with painter; null where the platform has no OpenGL.
    static MapArea* create(Draw* draw, QWidget* parent, std::function<void()> painter);

    // What a paint draws into the drawing object.
    std::function<void()> painter;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    Draw* draw_;
};
