// A canvas that draws nothing and keeps every primitive, in user units, with
// the state it was drawn in: tests check geometry, colours and texts of a
// drawer through it without a window.
//
// Text metrics are fixed: every character (a UTF-8 sequence) is CharWidth
// pixels wide and a line LineHeight pixels high, turned into user units by
// the scale in force, as a real font's would be.
#pragma once

#include "platform/PictureCanvas.h"

#include <string>
#include <vector>

struct Primitive {
    enum class Kind { Clear, Line, Box, Circle, Polygon, Text };

    Kind Type = Kind::Clear;
    std::vector<UserPoint> Points;  // Line, Box: two; Circle, Text: one (centre, top-left); Polygon: all
    double Radius = 0;              // Circle
    Color Ink = 0;                  // line, outline, text or fill colour; Clear: the back colour
    std::optional<Color> Fill;      // Circle: the inside; Box: Ink when filled
    bool Filled = false;            // Box
    int Width = 1;                  // line width in pixels
    LineStyle Style = LineStyle::Solid;
    LineEnds Ends = LineEnds::Round;
    std::string Text;
    bool Opaque = false;            // Text: the box under it filled with Back
    Color Back = 0;                 // back colour at the time
    UserScale Scale;                // user scale at the time
};

class RecordingCanvas final : public PictureCanvas {
public:
    static constexpr double CharWidth = 8;
    static constexpr double LineHeight = 16;

    explicit RecordingCanvas(int pixelWidth = 800, int pixelHeight = 600);

    int PixelWidth() const override { return width_; }
    int PixelHeight() const override { return height_; }
    // As a window's picture takes a new size; what was recorded stays.
    void Resize(int pixelWidth, int pixelHeight) {
        width_ = pixelWidth;
        height_ = pixelHeight;
    }

    void Clear() override;
    void Line(double x1, double y1, double x2, double y2, Color color) override;
    void Box(double x1, double y1, double x2, double y2, Color color, bool filled) override;
    void Circle(double x, double y, double radius, Color outline, std::optional<Color> fill = {}) override;
    void FillPolygon(std::span<const UserPoint> points, Color fill) override;
    void Text(double x, double y, std::string_view text, Color color) override;
    double TextPixelWidth(std::string_view text) override;
    double TextPixelHeight(std::string_view text) override;

    // Everything drawn since the canvas was made or Forget was called.
    const std::vector<Primitive>& Primitives() const { return primitives_; }
    std::vector<Primitive> OfKind(Primitive::Kind kind) const;
    // The texts drawn with exactly this content.
    std::vector<Primitive> Texts(std::string_view text) const;
    void Forget() { primitives_.clear(); }

private:
    Primitive& Record(Primitive::Kind kind);

    int width_;
    int height_;
    std::vector<Primitive> primitives_;
};
