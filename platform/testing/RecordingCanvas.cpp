/*
 * Turns drawing calls into entries appended to one list, so list order is drawing order. The
 * methods that take coordinates first turn away what cannot be placed, then let Record stamp an
 * entry with the line, colour and scale state in force, and add their own geometry. The queries
 * pick copies from that list, in the same order.
 */
#include "RecordingCanvas.h"

#include <cmath>

RecordingCanvas::RecordingCanvas(int pixelWidth, int pixelHeight) : width_(pixelWidth), height_(pixelHeight) {
    SetPixelScale();
}

// The reference points into the vector, so fill it in before the next Record, which may reallocate
// the storage.
Primitive& RecordingCanvas::Record(Primitive::Kind kind) {
    Primitive& p = primitives_.emplace_back();
    p.Type = kind;
    p.Width = LineWidth();
    p.Style = GetLineStyle();
    p.Ends = GetLineEnds();
    p.Back = BackColor();
    p.Scale = Scale();
    return p;
}

// Appends an entry like the others; what was recorded before it stays in the list.
void RecordingCanvas::Clear() { Record(Primitive::Kind::Clear).Ink = BackColor(); }

// What the canvases leave out is not recorded either (PictureCanvas::Maps);
// a line is kept as given while its ends are numbers, since a canvas cuts it.
void RecordingCanvas::Line(double x1, double y1, double x2, double y2, Color color) {
    // One test covers four values: a NaN or infinity in any of them leaves the sum not finite.
    if (!std::isfinite(ToPixelX(x1) + ToPixelY(y1) + ToPixelX(x2) + ToPixelY(y2))) return;
    Primitive& p = Record(Primitive::Kind::Line);
    p.Points = {{x1, y1}, {x2, y2}};
    p.Ink = color;
}

void RecordingCanvas::Box(double x1, double y1, double x2, double y2, Color color, bool filled) {
    if (!std::isfinite(ToPixelX(x1) + ToPixelY(y1) + ToPixelX(x2) + ToPixelY(y2))) return;
    Primitive& p = Record(Primitive::Kind::Box);
    p.Points = {{x1, y1}, {x2, y2}};
    p.Ink = color;
    p.Filled = filled;
    if (filled) p.Fill = color;
}

void RecordingCanvas::Circle(double x, double y, double radius, Color outline, std::optional<Color> fill) {
    // The radius is checked in pixels, by the horizontal scale: 10 units on 800 pixels spanning
    // 400 units is 20.
    if (!Maps(x, y) || !Mappable(radius * PixelWidth() / Scale().Width)) return;
    Primitive& p = Record(Primitive::Kind::Circle);
    p.Points = {{x, y}};
    p.Radius = radius;
    p.Ink = outline;
    p.Fill = fill;
}

void RecordingCanvas::FillPolygon(std::span<const UserPoint> points, Color fill) {
    // A single point that does not map drops the whole polygon.
    for (const UserPoint& point : points)
        if (!Maps(point.X, point.Y)) return;
    Primitive& p = Record(Primitive::Kind::Polygon);
    p.Points.assign(points.begin(), points.end());
    p.Ink = fill;
    p.Fill = fill;
}

void RecordingCanvas::Text(double x, double y, std::string_view text, Color color) {
    if (!Maps(x, y)) return;
    Primitive& p = Record(Primitive::Kind::Text);
    p.Points = {{x, y}};
    p.Ink = color;
    p.Text = text;
    p.Opaque = TextOpaque();
}

double RecordingCanvas::TextPixelWidth(std::string_view text) {
    double characters = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped: "はい" is six bytes but two characters, so 16
    // pixels.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return characters * CharWidth;
}

double RecordingCanvas::TextPixelHeight(std::string_view) { return LineHeight; }

std::vector<Primitive> RecordingCanvas::OfKind(Primitive::Kind kind) const {
    std::vector<Primitive> found;
    for (const Primitive& p : primitives_)
        if (p.Type == kind) found.push_back(p);
    return found;
}

std::vector<Primitive> RecordingCanvas::Texts(std::string_view text) const {
    std::vector<Primitive> found;
    for (const Primitive& p : primitives_)
        if (p.Type == Primitive::Kind::Text && p.Text == text) found.push_back(p);
    return found;
}
