// The map's live frame against the same drawing done plainly, on a display: one tick of the main
// window's map beat while 10,000 runtime players move (see LiveRun.h), against a GL widget of the
// same size and pixel format drawing the same players' symbols (a circle and a heading tick) and
// labels at the same screen points from the same pool records with the fewest calls: one vertex
// buffer of the symbols' lines, one of the labels' glyph quads over one glyph texture, one colour
// each. The two take turns in one loop; "vs_plain" is the beat's time over the plain frame's
// (target 1.3). "outside_gl_at_30Hz" is the GUI thread's CPU time of a beat whose drawing calls
// go nowhere (the ring read, the players moved, their symbols and labels chosen and gathered,
// the other panes painted), as a fraction of one core at 30 Hz (target 0.05). Qt's compose of
// the window's textures through GL, from the map pane's aboutToCompose to its frameSwapped, is
// a GL call of its own: it is timed apart ("compose_at_30Hz"), and "with_compose_at_30Hz" is
// the two together. "user_only_at_30Hz" is the beat less the kernel's time (the thread switches
// to the software rasterizer's threads among it).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPainter>

#include <GL/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "LiveRun.h"
#include "map/Draw.h"
#include "map/forms/MapArea.h"

namespace {

constexpr double kGuiRate = 30.0;
constexpr float kHalfSize = 8.0f;
// The glyph texture: the characters from 32 in rows of 16 cells.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 13;
constexpr int kFirstChar = 32;
constexpr int kCharCount = 96;
constexpr int kAtlasColumns = 16;

// The pool's players drawn plainly: each frame fills the two vertex arrays from the records and
// draws each with one call.
class PlainFrame : public QOpenGLWidget, protected QOpenGLFunctions {
public:
    explicit PlainFrame(const ScnRep& scenario) : scenario_(scenario) { setFormat(MapArea::pixelFormat()); }
    ~PlainFrame() override
    {
        makeCurrent();
        glDeleteBuffers(2, buffers_);
        glDeleteTextures(1, &glyphs_);
        doneCurrent();
    }
    PlainFrame(const PlainFrame&) = delete;
    PlainFrame& operator=(const PlainFrame&) = delete;

    // The players in view in the last frame.
    int shown() const { return shown_; }

protected:
    void initializeGL() override
    {
        initializeOpenGLFunctions();
        glGenBuffers(2, buffers_);
        QImage atlas(kAtlasColumns * kCellWidth, kCharCount / kAtlasColumns * kCellHeight, QImage::Format_Alpha8);
        atlas.fill(Qt::transparent);
        QPainter painter(&atlas);
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(10);
        painter.setFont(font);
        for (int c = 0; c < kCharCount; ++c)
            painter.drawText(c % kAtlasColumns * kCellWidth, c / kAtlasColumns * kCellHeight + 10,
                             QString(QChar(kFirstChar + c)));
        painter.end();
        glGenTextures(1, &glyphs_);
        glBindTexture(GL_TEXTURE_2D, glyphs_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlas.width(), atlas.height(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     atlas.constBits());
    }

    void paintGL() override
    {
        fill();
        glViewport(0, 0, width(), height());
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width(), 0, height(), -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnableClientState(GL_VERTEX_ARRAY);
        glColor3f(0.1f, 0.2f, 0.6f);
        drawArray(buffers_[0], lines_, 2, GL_LINES);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, glyphs_);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glColor3f(0, 0, 0);
        drawArray(buffers_[1], quads_, 4, GL_QUADS);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

private:
    // The array into the buffer, drawn as one primitive run; floats of each vertex: x, y and, for
    // four, the texture's u, v.
    void drawArray(GLuint buffer, const std::vector<float>& data, int floats, GLenum mode)
    {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
        const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
        glVertexPointer(2, GL_FLOAT, stride, nullptr);
        if (floats == 4)
            glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
        glDrawArrays(mode, 0, static_cast<GLsizei>(data.size()) / floats);
    }

    // Every player in view from its pool record: its circle's edges and heading tick as lines,
    // its name's glyphs as quads right of the circle.
    void fill()
    {
        lines_.clear();
        quads_.clear();
        shown_ = 0;
        const TerrainRep& view = *scenario_.terrain;
        const float reach = 2.0f * kHalfSize + 3.0f;
        char name[16];
        for (int i = 0; i < kEntities; ++i) {
            const auto* record = reinterpret_cast<const EntRecord*>(runtimeLink().entities.record(i).data);
            const float x = std::round(view.toScreenX(record->x()));
            const float y = std::round(view.toScreenY(record->y()));
            if (x + reach < 0 || y + reach < 0 || x - reach > width() || y - reach > height())
                continue;
            ++shown_;
            for (size_t k = 0; k < circle_.size(); k += 2)
                lines_.insert(lines_.end(), {x + circle_[k], y + circle_[k + 1]});
            const float heading = record->heading();
            lines_.insert(lines_.end(), {x, y, x + std::sin(heading) * 2 * kHalfSize, y + std::cos(heading) * 2 * kHalfSize});
            std::snprintf(name, sizeof name, "E%05d", i);
            float left = x + kHalfSize + 3.0f;
            const float bottom = y - kHalfSize;
            for (const char* c = name; *c; ++c, left += kCellWidth) {
                const int cell = *c - kFirstChar;
                const float u0 = static_cast<float>(cell % kAtlasColumns) / kAtlasColumns;
                const float u1 = u0 + 1.0f / kAtlasColumns;
                const float v0 = static_cast<float>(cell / kAtlasColumns) / (kCharCount / kAtlasColumns);
                const float v1 = v0 + 1.0f / (kCharCount / kAtlasColumns);
                const float right = left + kCellWidth;
                const float top = bottom + kCellHeight;
                quads_.insert(quads_.end(), {left, bottom, u0, v1, right, bottom, u1, v1, right, top, u1, v0, left, top, u0, v0});
            }
        }
    }

    // The circle's edges around the origin as pairs of points, as many as the map's circle has.
    static std::vector<float> circleEdges()
    {
        std::vector<float> edges;
        const int sides = Draw::circleVertices(kHalfSize);
        for (int k = 0; k < sides; ++k) {
            for (int end = k; end <= k + 1; ++end) {
                const double angle = 2.0 * M_PI * end / sides;
                edges.push_back(static_cast<float>(kHalfSize * std::cos(angle)));
                edges.push_back(static_cast<float>(kHalfSize * std::sin(angle)));
            }
        }
        return edges;
    }

    const ScnRep& scenario_;
    const std::vector<float> circle_ = circleEdges();
    GLuint buffers_[2] = {};
    GLuint glyphs_ = 0;
    int shown_ = 0;
    std::vector<float> lines_;
    std::vector<float> quads_;
};

// The map's drawing calls gathered and then dropped: what the GUI thread does for a frame less
// the GL calls of the drawing.
class GatherNothing : public GlBackend {
public:
    GatherNothing() : previous_(installGlBackend(this)) {}
    ~GatherNothing() override { installGlBackend(previous_); }
    GatherNothing(const GatherNothing&) = delete;
    GatherNothing& operator=(const GatherNothing&) = delete;

    void drawBatch(const GlBatch&) override {}
    bool gathers() const override { return true; }
    bool beyondView(void* context, const float (&lo)[3], const float (&hi)[3], float margin) override
    {
        return openGlLibrary().beyondView(context, lo, hi, margin);
    }

private:
    GlBackend* previous_;
};

// The calling thread's CPU time in user mode: without the kernel's thread switches that the
// rasterizer's threads cause.
double threadUserSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) * 1e-6;
}

MapArea* mapPane(LiveRun& run)
{
    return run.window.main->findChild<MapArea*>();
}

void BM_LiveFrameAgainstPlain(benchmark::State& state)
{
    LiveRun run;
    MapArea* pane = mapPane(run);
    if (!pane) {
        state.SkipWithError("no map pane: run on a display with OpenGL");
        return;
    }
    PlainFrame plain(*run.scenario);
    plain.resize(pane->size());
    plain.show();
    QApplication::processEvents();
    using Clock = std::chrono::steady_clock;
    Clock::duration beat{}, baseline{};
    bool beatFirst = true;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool isBeat = (pass == 0) == beatFirst;
            run.move();
            const auto start = Clock::now();
            if (isBeat) {
                run.beat();
            } else {
                plain.update();
                QApplication::processEvents();
            }
            (isBeat ? beat : baseline) += Clock::now() - start;
        }
        beatFirst = !beatFirst;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["beat_ms"] = std::chrono::duration<double, std::milli>(beat).count() / frames;
    state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(baseline).count() / frames;
    state.counters["vs_plain"] = static_cast<double>(beat.count()) / static_cast<double>(baseline.count());
    state.counters["vs_plain_target"] = 1.3;
    state.counters["pane_px"] = pane->width() * pane->height();
    state.counters["plain_players"] = plain.shown();
}
BENCHMARK(BM_LiveFrameAgainstPlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The GUI thread's CPU time in the window's compose of its textures, from the pane's signals.
class ComposeTime {
public:
    explicit ComposeTime(QOpenGLWidget& pane)
    {
        QObject::connect(&pane, &QOpenGLWidget::aboutToCompose, &pane,
                         [this] { start_ = cpuSeconds(CLOCK_THREAD_CPUTIME_ID); });
        QObject::connect(&pane, &QOpenGLWidget::frameSwapped, &pane, [this] {
            if (start_ >= 0)
                seconds += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start_;
            start_ = -1;
            ++composes;
        });
    }

    double seconds = 0;
    long composes = 0;

private:
    double start_ = -1;
};

void BM_LiveFrameOutsideGl(benchmark::State& state)
{
    LiveRun run;
    MapArea* pane = mapPane(run);
    if (!pane) {
        state.SkipWithError("no map pane: run on a display with OpenGL");
        return;
    }
    GatherNothing nothing;
    ComposeTime compose(*pane);
    double thread = 0;
    double user = 0;
    const double composedBefore = compose.seconds;
    const long composesBefore = compose.composes;
    for (auto _ : state) {
        run.move();
        const double start = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double userStart = threadUserSeconds();
        run.beat();
        thread += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
        user += threadUserSeconds() - userStart;
    }
    const double beats = static_cast<double>(state.iterations());
    const double composed = compose.seconds - composedBefore;
    state.counters["outside_gl_at_30Hz"] = (thread - composed) / beats * kGuiRate;
    state.counters["outside_gl_at_30Hz_target"] = 0.05;
    state.counters["compose_at_30Hz"] = composed / beats * kGuiRate;
    state.counters["with_compose_at_30Hz"] = thread / beats * kGuiRate;
    state.counters["composes_per_beat"] = static_cast<double>(compose.composes - composesBefore) / beats;
    state.counters["user_only_at_30Hz"] = user / beats * kGuiRate;
    state.counters["players"] = run.scenario->runtimePlayerCount();
}
BENCHMARK(BM_LiveFrameOutsideGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenches(argc, argv);
}
