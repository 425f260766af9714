/*
 * Paints the explanatory figure in one pass: the elevation on the left, the chart texts on the
 * right, the legend below. Positions are literals in a frame where y grows downward, so a smaller
 * y is higher up. The small helpers place text by its middle and build dimensions and blocks from
 * lines and boxes. Later strokes cover earlier ones, so the order of calls matters.
 */
#include "ExternalFigure.h"

#include "platform/PictureCanvas.h"

#include <string_view>

namespace {

const Color kInk = Rgb(0, 0, 0);
const Color kConcrete = Rgb(220, 220, 220);
const Color kLift2 = Rgb(200, 220, 245);
const Color kRock = Rgb(205, 170, 125);
const Color kDimension = Rgb(0, 0, 192);

// Here x is the left end of the text and y the middle of its height.
void Label(PictureCanvas& c, double x, double y, std::string_view text, Color color = kInk) {
    c.Text(x, y - c.TextHeight(text) / 2, text, color);
}
void Centred(PictureCanvas& c, double x, double y, std::string_view text, Color color = kInk) {
    c.Text(x - c.TextWidth(text) / 2, y - c.TextHeight(text) / 2, text, color);
}

// A vertical dimension from y1 to y2 at x with ticks, its name beside it.
void VerticalDimension(PictureCanvas& c, double x, double y1, double y2, std::string_view name) {
    c.Line(x, y1, x, y2, kDimension);
    c.Line(x - 5, y1, x + 5, y1, kDimension);
    c.Line(x - 5, y2, x + 5, y2, kDimension);
    Label(c, x + 8, (y1 + y2) / 2, name, kDimension);
}
void HorizontalDimension(PictureCanvas& c, double y, double x1, double x2, std::string_view name) {
    c.Line(x1, y, x2, y, kDimension);
    c.Line(x1, y - 5, x1, y + 5, kDimension);
    c.Line(x2, y - 5, x2, y + 5, kDimension);
    Centred(c, (x1 + x2) / 2, y + 12, name, kDimension);
}

// The fill goes first; drawn after the outline, it would paint over the inner part of the edge.
void Block(PictureCanvas& c, double x1, double y1, double x2, double y2, Color fill) {
    c.Box(x1, y1, x2, y2, fill, true);
    c.Box(x1, y1, x2, y2, kInk, false);
}

}  // namespace

void DrawExternalFigure(PictureCanvas& c) {
    c.SetBackColor(Rgb(255, 255, 255));
    c.Clear();
    c.SetScale(0, 0, ExternalFigureWidth, ExternalFigureHeight);
    c.SetLineStyle(LineStyle::Solid);
    c.SetLineWidth(1);
    // Labels stand on coloured blocks, so their background must not be painted.
    c.SetTextOpaque(false);

    Centred(c, 360, 22, "外部拘束係数を求めるための L/H, Ec/Er の考え方");

    // Elevation: rock, footing, wall lifts 1 and 2.
    const double rockTop = 330, footTop = 290, lift1Top = 220, lift2Top = 150;
    // Blocks share their edges: the footing's top, 290, is the first lift's bottom. Names stand at
    // mid-height, which is typed in, not derived: (220 + 290) / 2 = 255 for the first lift. Moving
    // an edge means moving its name too.
    const double footL = 60, footR = 400, wallL = 100, wallR = 360;
    Block(c, 30, rockTop, 430, 380, kRock);
    Centred(c, 230, 355, "岩盤・地盤　Er");
    Block(c, footL, footTop, footR, rockTop, kConcrete);
    Centred(c, 230, 310, "フ－チング　Ecf");
    Block(c, wallL, lift1Top, wallR, footTop, kConcrete);
    Centred(c, 230, 255, "第１リフト　Ec1");
    Block(c, wallL, lift2Top, wallR, lift1Top, kLift2);
    Centred(c, 230, 185, "第２リフト　Ec2");

    // Side dimensions stand 10 right of the part they measure: 410 for the footing ending at 400,
    // 370 for the wall ending at 360.
    VerticalDimension(c, 410, footTop, rockTop, "Hf");
    VerticalDimension(c, 370, lift1Top, footTop, "H1");
    VerticalDimension(c, 370, lift2Top, lift1Top, "H2");
    HorizontalDimension(c, 125, wallL, wallR, "L");
    HorizontalDimension(c, 395, footL, footR, "Lf");

    // Which chart each part uses.
    const double x = 455;
    Label(c, x, 160, "第２リフト：");
    Label(c, x + 16, 182, "L/(Hf+H1+H2), Ec2/Er");
    Label(c, x + 16, 204, "→ 壁状構造物（２層以降）");
    Label(c, x, 240, "第１リフト：");
    Label(c, x + 16, 262, "L/(Hf+H1), Ec1/Er");
    Label(c, x + 16, 284, "→ 壁状構造物（１層目）");
    Label(c, x, 320, "フ－チング：");
    Label(c, x + 16, 342, "Lf/Hf, Ecf/Er");
    Label(c, x + 16, 364, "→ スラブ状構造物");

    // Legend.
    c.Line(30, 440, 690, 440, kInk);
    Label(c, 40, 465, "Er：拘束体（岩盤・地盤）のヤング係数");
    Label(c, 40, 490, "Ec：材齢28日におけるコンクリ－トのヤング係数");
    Label(c, 40, 515, "いずれも RN, RM1, RM2 をそれぞれの図表から求めます。");
}
