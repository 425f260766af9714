#include "platform/QImageCanvas.h"
#include "platform/testing/QtTestApp.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <array>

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

}  // namespace
