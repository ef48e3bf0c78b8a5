// A plan frame of 10,000 labelled circles drawn through the map's drawing object into an
// offscreen framebuffer, against the same GL calls issued directly. Runs on a display (under
// Xvfb: cmake/with-display.sh); reports the ratio as "vs_direct".
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/freeglut.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "Ratio.h"
#include "map/Draw.h"

namespace {

// Times two ways of drawing the same grid of labelled circles, one through a Draw object and one
// with immediate-mode GL calls. The view sets up one context and one framebuffer, and both sides
// draw into them, so they share GL state as well as the target. The benchmark hands both to
// compareInterleaved as callables. Each side ends in glFinish, so its time covers the finished
// drawing and not just the queuing of commands.
constexpr int kCircles = 10000;
constexpr int kSize = 800;
constexpr float kRadius = 6.0f;
constexpr const char* kLabel = "label";

// Columns lie 8 units apart, 100 to a row: circle 257 is in column 57 at x = 456, and the last
// column, at 792, stays inside kSize.
float circleX(int i)
{
    return static_cast<float>(i % 100 * 8);
}

// Integer division picks the row before scaling, so circle 257 is in row 2 at y = 16.
float circleY(int i)
{
    return static_cast<float>(i / 100 * 8);
}

// A compatibility context current on an offscreen surface, drawing into a framebuffer.
struct OffscreenView {
    OffscreenView()
    {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(16);
        surface.setFormat(format);
        surface.create();
        context.setFormat(format);
        context.create();
        context.makeCurrent(&surface);
        // A framebuffer object needs a current context, so this must follow makeCurrent.
        target = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize, QOpenGLFramebufferObject::Depth);
        target->bind();
        setGlLibrary(&openGlLibrary());
        draw.createContext(nullptr, &surface, &context, kSize, kSize);
        draw.textWidth(kLabel, kHelvetica10);  // sets GLUT up for both sides
    }

    void throughDraw()
    {
        draw.beginFrame();
        for (int i = 0; i < kCircles; ++i) {
            draw.penColor[0] = static_cast<float>(i % 7) / 7.0f;
            draw.drawCircle(circleX(i), circleY(i), kRadius);
            draw.drawLabel(circleX(i), circleY(i), kLabel, kHelvetica10);
        }
        draw.endFrame();
        glFinish();
    }

    // Sets no projection or viewport of its own, so it draws under what the context already holds.
    void direct()
    {
        const int n = OpenGlLib::circleVertices(kRadius);
        const double step = 2.0 * std::numbers::pi / n;
        const int width = glutBitmapLength(GLUT_BITMAP_HELVETICA_10, reinterpret_cast<const unsigned char*>(kLabel));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glLoadIdentity();
        for (int i = 0; i < kCircles; ++i) {
            const float x = circleX(i);
            const float y = circleY(i);
            glLineWidth(1.0f);
            glColor3f(static_cast<float>(i % 7) / 7.0f, 1.0f, 1.0f);
            glBegin(GL_LINE_LOOP);
            for (int v = 0; v < n; ++v)
                glVertex3f(static_cast<float>(x + std::sin(v * step) * kRadius),
                           static_cast<float>(y + std::cos(v * step) * kRadius), 0.0f);
            glEnd();
            glLineWidth(1.0f);
            glColor3f(1.0f, 1.0f, 1.0f);
            glRecti(static_cast<int>(x - 4.0f), static_cast<int>(y - 4.0f), static_cast<int>(x + width + 4.0f),
                    static_cast<int>(y + 12.0f));
            glLineWidth(1.0f);
            // glRasterPos latches the current colour for the bitmaps that follow, so the colour
            // must change from the box's white before it.
            glColor3f(static_cast<float>(i % 7) / 7.0f, 1.0f, 1.0f);
            glRasterPos2f(x, y);
            for (const char* c = kLabel; *c; ++c)
                glutBitmapCharacter(GLUT_BITMAP_HELVETICA_10, *c);
        }
        glFinish();
    }

    // Members are destroyed in reverse order, so the framebuffer goes while its context still
    // exists.
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> target;
    Draw draw{"bench"};
};

void BM_PlanFrameOfLabelledCircles(benchmark::State& state)
{
    // Qt keeps references to argc and argv, so they must outlive app.
    int argc = 1;
    char name[] = "map_bench";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    OffscreenView view;
    compareInterleaved(state, "vs_direct", [&] { view.throughDraw(); }, [&] { view.direct(); });
}

BENCHMARK(BM_PlanFrameOfLabelledCircles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
