/*
 * Draws three fixed sketches in a 100 by 100 scale where y grows downward. Each drawer calls Start
 * first, which sets that scale, clears the canvas and resets the pen, so nothing from an earlier
 * picture carries over. Labels go through Centred, which measures the text in the scale then in
 * force.
 */
#include "BlockExamples.h"

#include "platform/PictureCanvas.h"

#include <string>

namespace {

constexpr Color kBack = Rgb(240, 240, 240);
constexpr Color kOutline = Rgb(0, 0, 0);
constexpr Color kDivision = Rgb(0, 0, 192);
constexpr Color kLabel = Rgb(192, 0, 0);

void Start(PictureCanvas& canvas) {
    canvas.SetScale(0, 0, 100, 100);
    canvas.SetBackColor(kBack);
    canvas.Clear();
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.SetLineWidth(2);
    canvas.SetTextOpaque(false);
}

// A text centred on (x, y).
void Centred(PictureCanvas& canvas, double x, double y, const std::string& text, Color color) {
    canvas.Text(x - canvas.TextWidth(text) / 2, y - canvas.TextHeight(text) / 2, text, color);
}

}  // namespace

void DrawBlockCountExample(PictureCanvas& canvas) {
    Start(canvas);
    canvas.Box(10, 55, 90, 90, kOutline, false);
    canvas.Box(10, 10, 45, 55, kOutline, false);
    canvas.Box(45, 10, 90, 55, kOutline, false);
    Centred(canvas, 50, 72.5, "1", kLabel);
    Centred(canvas, 27.5, 32.5, "2", kLabel);
    Centred(canvas, 67.5, 32.5, "3", kLabel);
}

void DrawCornerExample(PictureCanvas& canvas) {
    Start(canvas);
    canvas.Box(20, 20, 80, 80, kOutline, false);
    Centred(canvas, 10, 90, "A", kLabel);
    Centred(canvas, 90, 90, "B", kLabel);
    Centred(canvas, 90, 10, "C", kLabel);
    Centred(canvas, 10, 10, "D", kLabel);
}

void DrawDivisionExample(PictureCanvas& canvas, int direction) {
    Start(canvas);
    canvas.Box(20, 10, 90, 80, kOutline, false);
    // Thinner than the outline just drawn with Start's width of 2.
    canvas.SetLineWidth(1);
    for (int i = 0; i <= 4; ++i) {
        const std::string number = std::to_string(i);
        if (direction == 1) {
            // The box is 70 wide, so four parts are 17.5 each: point 2 lies at 20 + 35 = 55.
            // Points 0 and 4 fall on the outline and get a number but no line.
            const double x = 20 + 17.5 * i;
            if (i > 0 && i < 4) canvas.Line(x, 10, x, 80, kDivision);
            Centred(canvas, x, 90, number, kLabel);
        } else {
            // Counted upward from the lower edge at 80, so point 1 lies at 62.5.
            const double y = 80 - 17.5 * i;
            if (i > 0 && i < 4) canvas.Line(20, y, 90, y, kDivision);
            Centred(canvas, 10, y, number, kLabel);
        }
    }
}
