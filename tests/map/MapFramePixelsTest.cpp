#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "map/Draw.h"
#include "model/entities/EntRep.h"
#include "terrain/TerrainRep.h"
#include "tests/model/scenario/ScenarioFixture.h"
#include "GlApplication.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// A compatibility context current on an offscreen surface, drawing into a framebuffer whose
// pixels read back.
struct OffscreenFrame {
    OffscreenFrame()
    {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(16);
        surface.setFormat(format);
        surface.create();
        context.setFormat(format);
        context.create();
        context.makeCurrent(&surface);
        target = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight, QOpenGLFramebufferObject::Depth);
        target->bind();
    }
    ~OffscreenFrame() { setGlLibrary(nullptr); }

    // The RGB pixels of what paint draws through the library, rows from the bottom.
    template <class Paint>
    std::vector<unsigned char> pixels(GlBackend& library, Paint paint)
    {
        setGlLibrary(&library);
        Draw draw{"pixels"};
        draw.createContext(nullptr, &surface, &context, kWidth, kHeight);
        paint(draw);
        std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }

    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> target;
};

// The pixels where a channel differs by more than one grey level.
int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int count = 0;
    for (size_t i = 0; i < a.size(); i += 3)
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(a[i + k] - b[i + k]) > 1) {
                ++count;
                break;
            }
    return count;
}

// The pixels unlike the first one.
int drawn(const std::vector<unsigned char>& rgb)
{
    int count = 0;
    for (size_t i = 3; i < rgb.size(); i += 3)
        count += rgb[i] != rgb[0] || rgb[i + 1] != rgb[1] || rgb[i + 2] != rgb[2];
    return count;
}

class MapFramePixelsTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        TerrainRep& area = *scenario.terrain;
        area.setCentre(WCoord(WC_XYZ, 1000.0, 1000.0, 0.0));
        area.setSize(kWidth, kHeight);
        db.options.gridType = 1;
        // A grid of entities, turned every way, with names of every length and a row and a
        // column beyond the terrain's edges.
        for (int i = 0; i < 24 * 18; ++i) {
            const std::string letters(static_cast<size_t>(i % 9), "abcdefghi"[i % 9]);
            const std::string name = "E" + letters + std::to_string(i);
            EntRep* entity = add(scenario, name.c_str());
            entity->rec->setX(-150.0 + 100.0 * (i % 24));
            entity->rec->setY(-150.0 + 130.0 * (i / 24));
            entity->rec->setHeading(static_cast<float>(i * 0.37));
        }
    }

    // The scenario's map between the frame's start and end, with labels of their own colour,
    // the model-view scaled by (sx, sy) and then moved by (tx, ty).
    void paintScenario(Draw& draw, float zoom, float sx = 1.0f, float sy = 1.0f, float tx = 0.0f, float ty = 0.0f)
    {
        draw.setClearColor(0x00203040, 1.0f);
        draw.beginFrame();
        draw.gl().translatef(tx, ty, 0.0f);
        draw.gl().scaled(sx, sy, 1.0);
        scenario.terrain->setZoom(zoom);
        scenario.drawMap(&draw);
        draw.penColor[0] = draw.penColor[1] = draw.penColor[2] = 0.0f;
        draw.labelColor[0] = 0.9f;
        draw.labelColor[1] = 0.9f;
        draw.labelColor[2] = 0.5f;
        draw.drawLabel(10.0f, kHeight - 20.0f, "zoom: 1.00", kHelvetica10);
        draw.drawLabel(kWidth - 60.0f, 5.0f, "beyond the right edge", kHelvetica12);
        draw.endFrame();
        glFinish();
    }

    OffscreenFrame frame;
    ScnRep scenario{&db};
};

TEST_F(MapFramePixelsTest, TheScenarioFrameShowsTheSamePixelsAsDrawnItemByItem)
{
    for (const float zoom : {1.0f, 0.35f, 2.5f, 7.0f}) {
        const auto before = frame.pixels(openGlItemByItem(), [&](Draw& draw) { paintScenario(draw, zoom); });
        const auto after = frame.pixels(openGlLibrary(), [&](Draw& draw) { paintScenario(draw, zoom); });
        EXPECT_GT(drawn(before), 1000) << "zoom " << zoom;
        EXPECT_EQ(differing(before, after), 0) << "zoom " << zoom;
    }
}

// A view that scales and moves its axes, mirrored on one or both, culls in window pixels: what
// lies beyond the mirrored or moved edges is left out, what comes into view is drawn.
TEST_F(MapFramePixelsTest, AMirroredOrMovedViewShowsTheSamePixelsAsDrawnItemByItem)
{
    const struct {
        float sx, sy, tx, ty;
    } views[] = {{-1.0f, 1.0f, kWidth, 0.0f},
                 {1.0f, -1.0f, 0.0f, kHeight},
                 {-1.0f, -1.0f, kWidth, kHeight},
                 {1.0f, 1.0f, -130.0f, 90.0f},
                 {0.5f, 2.0f, 40.0f, -200.0f}};
    for (const auto& v : views) {
        auto paint = [&](Draw& draw) { paintScenario(draw, 1.0f, v.sx, v.sy, v.tx, v.ty); };
        const auto before = frame.pixels(openGlItemByItem(), paint);
        const auto after = frame.pixels(openGlLibrary(), paint);
        EXPECT_GT(drawn(before), 1000) << v.sx << " " << v.sy << " " << v.tx << " " << v.ty;
        EXPECT_EQ(differing(before, after), 0) << v.sx << " " << v.sy << " " << v.tx << " " << v.ty;
    }
}

// Every font's characters, in texts that start inside, at and beyond each edge (a text whose
// raster point is outside shows nothing), in pens of several colours and widths.
TEST_F(MapFramePixelsTest, TextsShapesAndBoxesShowTheSamePixelsAsDrawnItemByItem)
{
    std::string characters;
    for (int c = 32; c < 256; ++c)
        characters += static_cast<char>(c);
    auto paint = [&](Draw& draw) {
        draw.setClearColor(0x00FFFFFF, 1.0f);
        draw.beginFrame();
        for (int font = kFont9x15; font <= kHelvetica18; ++font) {
            const float y = 10.0f + font * 40.0f;
            draw.penColor[0] = 0.1f * font;
            draw.penColor[1] = 0.3f;
            draw.penColor[2] = 0.9f - 0.1f * font;
            for (const float x : {-40.0f, -0.5f, 0.0f, 3.25f, 150.5f, kWidth - 30.0f, kWidth + 1.0f})
                draw.drawText(x, y, characters.substr(static_cast<size_t>(font) * 30, 40).c_str(), font);
            draw.drawText(20.0f, kHeight - 2.0f + font, "top edge", font);
            draw.drawLabel(200.0f, y + 20.0f, "a label", font);
            draw.lineWidth = 1.0f + font % 3;
            draw.drawCircle(100.0f + font * 40.0f, 150.0f, 3.0f + font * 6.0f);
            draw.drawLine2D(-10.0f, y, kWidth + 10.0f, y + 30.0f);
            draw.drawRect(kWidth - 20.0f, y, kWidth + 20.0f, y + 12.0f);
            draw.drawSquare(-3.0f, y, 10.0f);
            draw.lineWidth = 1.0f;
        }
        draw.endFrame();
        glFinish();
    };
    const auto before = frame.pixels(openGlItemByItem(), paint);
    const auto after = frame.pixels(openGlLibrary(), paint);
    EXPECT_GT(drawn(before), 1000);
    EXPECT_EQ(differing(before, after), 0);
}

} // namespace
