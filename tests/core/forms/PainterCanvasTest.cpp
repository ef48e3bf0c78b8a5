/*
 * Draws through PainterCanvas onto a small picture in memory and compares single pixels with the
 * expected colours. Each test passes a drawing function to paint(), which builds the picture, the
 * painter and the canvas anew, so no pen, brush or position carries over between cases. The canvas
 * takes colours with red in the low byte while QRgb has it in the third, which is why kRed is
 * expected as qRgb(255, 0, 0).
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "core/forms/PainterCanvas.h"

namespace {

constexpr int kRed = 0x0000FF;   // 0x00BBGGRR
constexpr int kBlue = 0xFF0000;
constexpr int kGreen = 0x00FF00;
// The top byte is the alpha value, which QImage::pixel() reports as 0xFF for a picture without
// transparency.
constexpr QRgb kWhitePixel = 0xFFFFFFFF;

// Paints on a white 60 x 40 picture through the canvas.
QImage paint(const std::function<void(Canvas&)>& draw)
{
    QImage image(60, 40, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the checks for untouched places need this fill.
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(painter);
    draw(canvas);
    // The painter has to let go of the picture before it is handed back.
    painter.end();
    return image;
}

struct Pixel {
    int x, y;
    QRgb rgb;
};

void expectPixels(const QImage& image, const std::vector<Pixel>& pixels)
{
    for (const Pixel& p : pixels)
        EXPECT_EQ(image.pixel(p.x, p.y), p.rgb) << "at " << p.x << "," << p.y;
}

TEST(PainterCanvasTest, ShapesKeepTheirRightAndBottomEdgesOutside)
{
    // The pixels are picked in pairs where possible: one that must be painted and one just outside
    // that must stay white.
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        std::vector<Pixel> pixels;
    };
    const std::vector<Case> cases = {
        {"rectangle: pen outline, brush inside, edges 20 and 30 exclusive",
         [](Canvas& c) {
             c.setPenColor(kRed);
             c.setBrushColor(kBlue);
             // The box covers columns 10 to 19 and rows 5 to 29; its far corner is therefore
             // 19,29, and column 20 and row 30 stay white.
             c.rectangle(10, 5, 20, 30);
         },
         {{10, 5, qRgb(255, 0, 0)}, {19, 29, qRgb(255, 0, 0)}, {15, 15, qRgb(0, 0, 255)},
          {20, 15, kWhitePixel}, {15, 30, kWhitePixel}}},
        {"clear brush leaves the inside",
         [](Canvas& c) {
             // No pen is set, so the black outline also checks the default pen.
             c.setBrushStyle(BrushStyle::Clear);
             c.rectangle(10, 5, 20, 30);
         },
         {{10, 5, qRgb(0, 0, 0)}, {15, 15, kWhitePixel}}},
        {"clear pen fills the whole box",
         [](Canvas& c) {
             // Without an outline the brush has to reach 19,29 itself, or the shape would shrink
             // by the width of the missing pen.
             c.setPenStyle(PenStyle::Clear);
             c.setBrushColor(kGreen);
             c.rectangle(10, 5, 20, 30);
         },
         {{10, 5, qRgb(0, 255, 0)}, {19, 29, qRgb(0, 255, 0)}, {20, 29, kWhitePixel}}},
        {"fillRect has no outline",
         [](Canvas& c) {
             // The red pen is there to be ignored: the corner 0,0 must come out blue.
             c.setPenColor(kRed);
             c.setBrushColor(kBlue);
             c.fillRect(0, 0, 4, 4);
         },
         {{0, 0, qRgb(0, 0, 255)}, {3, 3, qRgb(0, 0, 255)}, {4, 4, kWhitePixel}}},
        {"lines run from the current position",
         [](Canvas& c) {
             c.setPenColor(kRed);
             c.moveTo(0, 10);
             c.lineTo(30, 10);
             // Gives no start point of its own; the red pixel at 30,15 shows that the first line
             // moved the position to 30,10.
             c.lineTo(30, 20);
         },
         {{15, 10, qRgb(255, 0, 0)}, {30, 15, qRgb(255, 0, 0)}, {15, 11, kWhitePixel}}},
        {"width 0 still draws the thinnest line",
         [](Canvas& c) {
             c.setPenWidth(0);
             c.moveTo(0, 2);
             c.lineTo(50, 2);
         },
         {{25, 2, qRgb(0, 0, 0)}, {25, 3, kWhitePixel}}},
        {"ellipse fills its centre and not its box corners",
         [](Canvas& c) {
             c.setBrushColor(kGreen);
             c.ellipse(0, 0, 40, 40);
         },
         {{20, 20, qRgb(0, 255, 0)}, {1, 1, kWhitePixel}}},
        {"polygon",
         [](Canvas& c) {
             // The slanted edge satisfies x/40 + y/30 = 1. The point 5,5 gives about 0.29 and lies
             // inside; 38,28 gives about 1.88 and lies outside.
             const CanvasPoint points[] = {{0, 0}, {40, 0}, {0, 30}};
             c.setBrushColor(kBlue);
             c.polygon(points, 3);
         },
         {{5, 5, qRgb(0, 0, 255)}, {38, 28, kWhitePixel}}},
        {"arc from the right to the top runs through the upper right quarter",
         [](Canvas& c) {
             c.setPenColor(kRed);
             c.setPenWidth(3);
             // The circle has its centre at 20,20 and radius 20. Halfway from 40,20 to 20,0 it
             // passes near 34,6, which the pen of width 3 covers at 34,5. The mirrored points 5,34
             // and 5,5 would be red if the arc ran the other way round.
             c.arc(0, 0, 40, 40, 40, 20, 20, 0);
         },
         {{34, 5, qRgb(255, 0, 0)}, {5, 34, kWhitePixel}, {5, 5, kWhitePixel}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        expectPixels(paint(test.draw), test.pixels);
    }
}

TEST(PainterCanvasTest, TextIsLatin1OnTheBrushUnlessClear)
{
    PainterCanvas* measured = nullptr;
    int plain = 0, accented = 0, wider = 0, height = 0;
    QImage solid = paint([&](Canvas& c) {
        // The canvas lives only as long as paint() runs. Afterwards the pointer is compared with
        // null, to show that the function was called, and must not be followed.
        measured = static_cast<PainterCanvas*>(&c);
        plain = c.textWidth("e");
        accented = c.textWidth("\xE9");
        wider = c.textWidth("ee");
        height = c.textHeight("e");
        c.setBrushColor(kGreen);
        c.textOut(0, 0, "Tank");
    });
    ASSERT_NE(measured, nullptr);
    EXPECT_GT(plain, 0);
    EXPECT_GT(wider, plain);
    EXPECT_GT(height, 0);
    // One Latin-1 byte is one character, not the start of a UTF-8 sequence.
    EXPECT_EQ(accented, QFontMetrics(QFont(QStringLiteral("Arial"), 8)).horizontalAdvance(QChar(0xE9)));
    // The corner belongs to the box behind the text, not to a letter, so it shows whether the
    // brush fills that box.
    EXPECT_EQ(solid.pixel(0, 0), qRgb(0, 255, 0));

    QImage clear = paint([](Canvas& c) {
        c.setBrushStyle(BrushStyle::Clear);
        c.textOut(0, 0, "Tank");
    });
    EXPECT_EQ(clear.pixel(0, 0), kWhitePixel);
}

TEST(PainterCanvasTest, ClippedTextDrawsOnlyInsideItsRectangle)
{
    const QRgb green = qRgb(0, 255, 0);
    int width = 0;
    QImage image = paint([&](Canvas& c) {
        c.setBrushColor(kGreen);
        width = c.textWidth("Tank Tank");
        c.textRect(0, 0, 10, 15, 0, 0, "Tank Tank");
        // The same text without a clip is the control: it must reach column 30, which also shows
        // that the clip of textRect() has ended.
        c.textOut(0, 20, "Tank Tank");
    });
    // If the text were narrower, column 30 would be white even without clipping, and the check
    // below would prove nothing.
    ASSERT_GT(width, 31);
    expectPixels(image, {{0, 0, green}, {9, 0, green}, {10, 0, kWhitePixel}, {30, 0, kWhitePixel},
                         {30, 20, green}});
}

TEST(PainterCanvasTest, PenAndBrushColoursReadBack)
{
    paint([](Canvas& c) {
        // A new canvas starts with a black pen and a white brush.
        EXPECT_EQ(c.penColor(), 0);
        EXPECT_EQ(c.brushColor(), 0xFFFFFF);
        c.setPenColor(kRed);
        c.setBrushColor(kBlue);
        EXPECT_EQ(c.penColor(), kRed);
        EXPECT_EQ(c.brushColor(), kBlue);
    });
}

TEST(PainterCanvasTest, BitmapsDrawFromTheirFileAndAMissingFileDrawsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QString file = QDir(folder.path()).filePath(QStringLiteral("handle.bmp"));
    ASSERT_TRUE(picture.save(file));
    // The canvas takes a byte path, so the name is converted to the encoding of the file system.
    std::string path = QFile::encodeName(file).toStdString();

    QImage drawn = paint([&](Canvas& c) {
        c.drawBitmap(10, 10, path.c_str());
        c.drawBitmap(30, 10, (path + ".missing").c_str());
    });
    // The picture of 4 x 4 covers 10 to 13 in both directions, which leaves 14,14 white.
    expectPixels(drawn, {{10, 10, qRgb(255, 0, 0)}, {13, 13, qRgb(255, 0, 0)}, {14, 14, kWhitePixel},
                         {30, 10, kWhitePixel}});
}

} // namespace
