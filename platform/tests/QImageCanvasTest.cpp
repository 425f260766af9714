#include "platform/QImageCanvas.h"
#include "platform/testing/QtTestApp.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

constexpr Color Black = Rgb(0, 0, 0);
constexpr Color White = Rgb(255, 255, 255);
constexpr Color Cyan = Rgb(0, 255, 255);
constexpr Color Green = Rgb(0, 255, 0);
constexpr Color Red = Rgb(255, 0, 0);

class QImageCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }

    // 400 x 300 pixels over x 0..1000 and y 750 (top) down to 0: 2.5 units a pixel.
    QImageCanvasTest() : canvas(400, 300) {
        canvas.SetBackColor(Black);
        canvas.Clear();
        canvas.SetScale(0, 750, 1000, -750);
    }

    // The colour of the pixel under a user point.
    Color At(double x, double y) {
        const QRgb p = canvas.Image().pixel(static_cast<int>(canvas.ToPixelX(x)), static_cast<int>(canvas.ToPixelY(y)));
        return Rgb(qRed(p), qGreen(p), qBlue(p));
    }

    QImageCanvas canvas;
};

TEST_F(QImageCanvasTest, LinesBoxesCirclesAndPolygonsLandWhereTheScaleSays) {
    canvas.SetLineWidth(1);
    canvas.Line(100, 100, 900, 100, White);          // horizontal, y up: 40 pixels above the bottom
    canvas.SetLineWidth(3);
    canvas.Line(500, 200, 500, 700, Cyan);           // vertical, 3 pixels wide
    canvas.Box(600, 400, 700, 500, Green, true);     // filled
    canvas.SetLineWidth(1);
    canvas.Box(100, 400, 300, 600, Red, false);      // outline only
    canvas.Circle(800, 600, 50, White, Red);         // 20 pixels across
    const std::array<UserPoint, 4> quad{{{100, 200}, {300, 200}, {350, 300}, {150, 300}}};
    canvas.FillPolygon(quad, Green);
    const std::array<UserPoint, 4> cell{{{400, 600}, {450, 600}, {450, 700}, {400, 700}}};
    canvas.FillPolygon(cell, Cyan);

    struct Case {
        const char* name;
        double x, y;
        Color expected;
    };
    const Case cases[] = {
        {"on the white line", 400, 100, White},
        {"a pixel above it", 400, 103, Black},
        {"centre of the thick line", 500, 450, Cyan},
        {"one pixel beside its centre", 502.5, 450, Cyan},
        {"three pixels beside it", 507.6, 450, Black},
        {"inside the filled box", 650, 450, Green},
        {"on the outline's left side", 100, 500, Red},
        {"inside the outline", 200, 500, Black},
        {"inside the circle", 800, 600, Red},
        {"on the circle's rim", 800, 649, White},
        {"outside the circle", 800, 680, Black},
        {"inside the quadrilateral", 225, 250, Green},
        {"beside the quadrilateral", 110, 290, Black},
        {"inside the rectangular cell", 425, 650, Cyan},
        {"beside the cell", 460, 650, Black},
    };
    for (const Case& c : cases) EXPECT_EQ(At(c.x, c.y), c.expected) << c.name;
}

// A point that is not a number or maps far beyond any picture (a damaged
// model, a graph of absurd values) is never turned into a pixel integer:
// its primitive is left out, and the picture around it is untouched.  A line
// or a box with such a corner that is still a number is cut where it leaves
// the mappable square, so the part of it in the picture shows.
TEST_F(QImageCanvasTest, PointsThatMapToNoPixelLeaveTheirPrimitiveOut) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    for (const double bad : {nan, inf, -inf, 1e306, -1e20, 1e300 * 1e10}) {
        SCOPED_TRACE(bad);
        canvas.SetBackColor(Black);
        canvas.Clear();
        const UserPoint cell[] = {{100, 100}, {bad, 100}, {300, 300}, {100, 300}};
        const UserPoint rectangle[] = {{100, 100}, {bad, 100}, {bad, 300}, {100, 300}};
        const PixelPoint pixels[] = {{40, 200}, {bad, 200}, {120, 100}};
        if (!std::isfinite(bad)) {
            canvas.Box(100, 100, bad, 300, Red, true);
            canvas.Box(bad, bad, 300, 300, Red, false);
            canvas.Line(100, 100, bad, 300, Red);
        }
        canvas.FillPolygon(cell, Red);
        canvas.FillPolygon(rectangle, Red);
        canvas.FillPixelPolygon(pixels, Red);
        canvas.Circle(bad, 200, 50, Red, Red);
        canvas.Circle(200, 200, bad, Red, Red);
        canvas.Text(bad, 400, "123", Red);
        const QImage& image = canvas.Image();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) red += image.pixel(x, y) != qRgb(0, 0, 0);
        EXPECT_EQ(red, 0) << "a primitive of a point that maps to no pixel drew";
    }
    // A level line from inside the picture to x = 1e20 is drawn up to the
    // right edge; one with an end at infinity is left out.
    canvas.Line(500, 400, 1e20, 400, Green);
    EXPECT_EQ(At(502.5, 400), Green);
    EXPECT_EQ(At(997.5, 400), Green);
    canvas.Line(500, 200, inf, 200, Green);
    EXPECT_EQ(At(502.5, 200), Black);
    // A box reaching far beyond the picture fills what of it the picture shows.
    canvas.Box(-1e20, 600, 1e20, 700, Cyan, true);
    EXPECT_EQ(At(2.5, 650), Cyan);
    EXPECT_EQ(At(997.5, 650), Cyan);
}

TEST_F(QImageCanvasTest, DottedLinesLeaveGaps) {
    canvas.SetLineStyle(LineStyle::Dot);
    canvas.Line(0, 375, 1000, 375, White);
    const QImage& image = canvas.Image();
    const int row = static_cast<int>(canvas.ToPixelY(375));
    int lit = 0;
    for (int x = 10; x < 390; ++x) lit += image.pixelColor(x, row) == Qt::white;
    EXPECT_GT(lit, 100);
    EXPECT_LT(lit, 300);
}

TEST_F(QImageCanvasTest, TextIsUprightAtItsTopLeftCornerInTheCJKFont) {
    EXPECT_EQ(QFontInfo(canvas.Font()).family(), "Noto Sans CJK JP");
    canvas.SetFontPointSize(40);
    const double x = 200, y = 600;
    canvas.Text(x, y, "T", White);
    const QImage& image = canvas.Image();
    const int left = static_cast<int>(canvas.ToPixelX(x));
    const int top = static_cast<int>(canvas.ToPixelY(y));
    const int width = static_cast<int>(canvas.TextPixelWidth("T"));
    const int height = static_cast<int>(canvas.TextPixelHeight("T"));
    EXPECT_NEAR(canvas.TextHeight("T"), -2.5 * height, 3) << "negative with y upward";
    // All ink lies in the text's box; the widest row (the bar of the T) is
    // in the upper half of the ink, so the letter stands upright.
    int inkTop = -1, inkBottom = -1, widestRow = -1, widest = 0, outside = 0;
    for (int py = 0; py < image.height(); ++py) {
        int ink = 0;
        for (int px = 0; px < image.width(); ++px) {
            if (qGray(image.pixel(px, py)) < 128) continue;
            const bool inBox = px >= left && px < left + width + 1 && py >= top && py < top + height + 1;
            if (!inBox) ++outside;
            ++ink;
        }
        if (ink == 0) continue;
        if (inkTop < 0) inkTop = py;
        inkBottom = py;
        if (ink > widest) widest = ink, widestRow = py;
    }
    EXPECT_EQ(outside, 0);
    ASSERT_GE(inkTop, 0);
    EXPECT_LT(widestRow, (inkTop + inkBottom) / 2);
    EXPECT_GT(canvas.TextPixelWidth("節点"), 1.8 * canvas.TextPixelWidth("T")) << "two full-width characters";
}

// Labels a pitch apart, as a legend stacks them: fitted to the pitch, each
// label's ink is apart from the next one's; with room the window's size
// stays, and texts stop shrinking at 6 points.
TEST_F(QImageCanvasTest, TextsFittedToAPitchDoNotRunIntoTheirNeighbours) {
    canvas.SetPixelScale();
    for (const double pitch : {8.0, 11.0, 18.0, 40.0}) {
        canvas.SetFontPointSize(13.5);
        canvas.FitTextToPitch(pitch);
        canvas.Clear();
        for (int k = 0; k < 3; ++k) canvas.Text(10, 20 + k * pitch, "70.0", White);
        const QImage& image = canvas.Image();
        int bands = 0;
        bool inked = false;
        for (int py = 0; py < image.height(); ++py) {
            bool ink = false;
            for (int px = 0; px < 120 && !ink; ++px) ink = qGray(image.pixel(px, py)) >= 64;
            if (ink && !inked) ++bands;
            inked = ink;
        }
        EXPECT_EQ(bands, 3) << "pitch " << pitch;
    }
    EXPECT_EQ(canvas.FontPointSize(), 13.5) << "room: the size the window set";
    canvas.FitTextToPitch(2);
    EXPECT_EQ(canvas.FontPointSize(), 6);
}

TEST_F(QImageCanvasTest, OpaqueTextFillsItsBoxWithTheBackColour) {
    canvas.Box(0, 0, 1000, 750, White, true);
    canvas.SetBackColor(Black);
    const double width = canvas.TextWidth("88");
    const double height = canvas.TextHeight("88");
    canvas.SetTextOpaque(false);
    canvas.Text(100, 500, "88", Green);
    canvas.SetTextOpaque(true);
    canvas.Text(600, 500, "88", Green);
    // Just inside the top-left corner of each box, clear of the glyphs.
    EXPECT_EQ(At(100 + width * 0.02, 500 + height * 0.05), White) << "transparent";
    EXPECT_EQ(At(600 + width * 0.02, 500 + height * 0.05), Black) << "opaque";
}

TEST_F(QImageCanvasTest, TwinDrawsApartAndResizeKeepsThePicture) {
    canvas.Box(0, 0, 500, 750, Cyan, true);
    auto twin = canvas.Twin();
    EXPECT_EQ(twin->PixelWidth(), 400);
    EXPECT_EQ(twin->Scale(), canvas.Scale());
    EXPECT_EQ(twin->FontPointSize(), canvas.FontPointSize());
    twin->SetBackColor(White);
    twin->Clear();
    twin->Box(0, 0, 500, 750, Red, true);
    EXPECT_EQ(At(100, 100), Cyan) << "the window's picture stays";
    const RgbImage copy = twin->ToRgbImage();
    ASSERT_EQ(copy.Width, 400);
    ASSERT_EQ(copy.Height, 300);
    EXPECT_EQ(copy.Pixels[150 * 400 + 50] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(copy.Pixels[150 * 400 + 350] & 0xFFFFFF, 0xFFFFFFu);

    canvas.Resize(500, 400);
    EXPECT_EQ(canvas.Image().size(), QSize(500, 400));
    EXPECT_EQ(canvas.Image().pixelColor(10, 10), QColor(Qt::cyan));
    EXPECT_EQ(canvas.Image().pixelColor(450, 350), QColor(Qt::black));
    EXPECT_EQ(canvas.Scale().Width, 1000) << "the scale stays";
}

// Texts are drawn from images kept per text and colour; what lands must be
// what painting each text afresh gives: the text drawn in its colour on a
// clear image at its ascent, then, opaque, its box filled in the back
// colour and that image laid over it.  Over a picture of every shade, with
// texts cut by the picture's edges, in both modes, drawn twice so that the
// second drawing comes from what the first kept.
TEST_F(QImageCanvasTest, KeptTextsLandAsTextsPaintedAfresh) {
    for (int i = 0; i < 40; ++i)
        canvas.Box(25.0 * i, 0, 25.0 * i + 25, 750, Rgb(6 * i, 255 - 5 * i, (37 * i) % 256), true);
    for (int i = 0; i < 30; ++i) canvas.Line(0, 25.0 * i, 1000, 750 - 25.0 * i, Rgb(255, 255 - 8 * i, 8 * i));
    QImage expected = canvas.Image().copy();

    const QFontMetricsF metrics(canvas.Font(), &expected);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing, false);
    struct Case {
        double X, Y;
        const char* Text;
        Color Fore, Back;
        bool Opaque;
    };
    const Case cases[] = {
        {100, 600, "1", White, Black, true},       {203.3, 597.1, "27", Green, Rgb(77, 77, 77), true},
        {401.7, 402.2, "3131", Cyan, Black, false}, {555, 333, "節点 12", Red, Black, false},
        {-8, 300, "2999", White, Black, true},      {990, 10, "-0.5", Green, Black, false},
        {500, 760, "48", Rgb(255, 255, 0), Rgb(20, 40, 60), true},
    };
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            canvas.SetBackColor(c.Back);
            canvas.SetTextOpaque(c.Opaque);
            canvas.Text(c.X, c.Y, c.Text, c.Fore);

            const QString text = QString::fromUtf8(c.Text);
            const double width = metrics.horizontalAdvance(text);
            QImage sprite(static_cast<int>(std::ceil(width)) + 2, static_cast<int>(std::ceil(metrics.height())) + 1,
                          QImage::Format_ARGB32_Premultiplied);
            sprite.fill(Qt::transparent);
            {
                QPainter ink(&sprite);
                ink.setRenderHint(QPainter::TextAntialiasing, true);
                ink.setFont(canvas.Font());
                ink.setPen(ToQColor(c.Fore));
                ink.drawText(QPointF(0, metrics.ascent()), text);
            }
            const QPoint corner(static_cast<int>(std::lround(canvas.ToPixelX(c.X))),
                                static_cast<int>(std::lround(canvas.ToPixelY(c.Y))));
            if (c.Opaque) painter.fillRect(QRectF(corner.x(), corner.y(), width, metrics.height()), ToQColor(c.Back));
            painter.drawImage(corner, sprite);
        }
    painter.end();
    EXPECT_TRUE(canvas.Image() == expected);
}

// A copy of the picture taken while it is being drawn (the window showing
// it) does not split it: the numbers and the strokes drawn afterwards both
// land in the canvas's own picture.
TEST_F(QImageCanvasTest, TextAndStrokesAfterACopyLandInThePicture) {
    canvas.Line(0, 100, 1000, 100, Red);
    const QImage shown = canvas.Image();
    canvas.SetBackColor(Rgb(77, 77, 77));
    canvas.SetTextOpaque(true);
    canvas.Text(500, 500, "88", Green);
    canvas.Line(0, 200, 1000, 200, Cyan);
    const double height = canvas.TextHeight("88");
    EXPECT_EQ(At(500 + canvas.TextWidth("88") * 0.02, 500 + height * 0.05), Rgb(77, 77, 77)) << "the box";
    EXPECT_EQ(At(300, 200), Cyan) << "the stroke after the text";
    EXPECT_EQ(At(300, 100), Red);
    EXPECT_EQ(shown.width(), 400);
}

}  // namespace
