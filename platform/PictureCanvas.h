// The drawing surface of every picture of the program (mesh windows, result
// window, node picker, time-history graph).
//
// Drawers are plain functions over this interface: they set a user scale
// (model millimetres with y upward, or a graph's axis units) and draw in it;
// only the canvas knows pixels.  Two canvases implement it: QImageCanvas
// (platform/QImageCanvas.h) paints a persistent QImage that a window shows
// and the clipboard takes, and RecordingCanvas (platform/testing) keeps every
// primitive for tests.
//
// The state that the primitives share (colours, line width and style, the
// text background) stays set until changed, as drawers rely on: the node
// marks of a mesh take the width the last element outline left.
//
//   canvas.SetBackColor(IndexColor(Data, -1));
//   canvas.Clear();
//   canvas.SetScale(left, top, width, -height);     // y upward
//   canvas.SetLineWidth(1);
//   canvas.Line(x1, y1, x2, y2, IndexColor(Data, 0));
//   canvas.SetTextOpaque(false);
//   canvas.Text(cx - canvas.TextWidth(s) / 2, cy - canvas.TextHeight(s) / 2, s, IndexColor(Data, 1));
#pragma once

#include "Color.h"

#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <string_view>

enum class LineStyle { Solid, Dot };
// How a line wider than a pixel ends: round (outlines whose sides meet at
// any angle) or square, half the width beyond each end (dense polylines,
// whose segments overlap at their joints anyway, drawn far faster).
enum class LineEnds { Round, Square };

struct UserPoint {
    double X = 0;
    double Y = 0;
};

// A point in pixels from the top-left corner of the picture (fractional:
// pixel i covers i .. i + 1), as ToPixelX and ToPixelY give it.
struct PixelPoint {
    double X = 0;
    double Y = 0;
};

// The user coordinate system: the left and top edges of the picture in user
// units and its width and height; a negative height puts y upward, so the
// bottom edge is Top + Height.
struct UserScale {
    double Left = 0;
    double Top = 0;
    double Width = 1;
    double Height = 1;
    bool operator==(const UserScale&) const = default;
};

class PictureCanvas {
public:
    virtual ~PictureCanvas() = default;

    // ---- Device -----------------------------------------------------------
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;

    // ---- User scale and the mapping to pixels ------------------------------
    // A zero width or height is ignored (the scale stays as it was).  A new
    // pixel size keeps the user scale: the picture stretches with the device.
    void SetScale(double left, double top, double width, double height) {
        if (width != 0 && height != 0) scale_ = {left, top, width, height};
    }
    void SetScale(const UserScale& scale) { SetScale(scale.Left, scale.Top, scale.Width, scale.Height); }
    // One user unit a pixel, y downward: the scale of a canvas just made.
    void SetPixelScale() { SetScale(0, 0, PixelWidth(), PixelHeight()); }
    const UserScale& Scale() const { return scale_; }

    // Pixel positions measured from the top-left corner of the picture
    // (fractional; pixel i covers i .. i + 1), and back.
    double ToPixelX(double x) const { return (x - scale_.Left) * PixelWidth() / scale_.Width; }
    double ToPixelY(double y) const { return (y - scale_.Top) * PixelHeight() / scale_.Height; }
    double ToUserX(double px) const { return scale_.Left + px * scale_.Width / PixelWidth(); }
    double ToUserY(double py) const { return scale_.Top + py * scale_.Height / PixelHeight(); }
    // The largest pixel coordinate a canvas turns into a whole pixel: far
    // beyond any picture at any zoom, and within what the painter's own
    // fixed-point arithmetic takes.  A primitive with a point that maps
    // beyond it, or that is not a finite number (a model or a graph whose
    // values are damaged), is left out, never converted.
    static constexpr double PixelLimit = 1 << 23;
    static bool Mappable(double pixel) { return pixel >= -PixelLimit && pixel <= PixelLimit; }  // false for NaN
    // True when the user point maps to a pixel a canvas can take.
    bool Maps(double x, double y) const { return Mappable(ToPixelX(x)) && Mappable(ToPixelY(y)); }

    // The user length of a number of pixels across and down (negative down
    // when y is upward).
    double PixelsToUserX(double pixels) const { return pixels * scale_.Width / PixelWidth(); }
    double PixelsToUserY(double pixels) const { return pixels * scale_.Height / PixelHeight(); }

    // ---- State ------------------------------------------------------------
    void SetBackColor(Color color) { backColor_ = color; }
    Color BackColor() const { return backColor_; }
    // The colour a drawer keeps as "the foreground"; every primitive takes
    // its own colour, so this is a drawer's memory only.
    void SetForeColor(Color color) { foreColor_ = color; }
    Color ForeColor() const { return foreColor_; }
    // Pixels; below 1 counts as 1.
    void SetLineWidth(int pixels) { lineWidth_ = pixels < 1 ? 1 : pixels; }
    int LineWidth() const { return lineWidth_; }
    void SetLineStyle(LineStyle style) { lineStyle_ = style; }
    LineStyle GetLineStyle() const { return lineStyle_; }
    // Round when a canvas is made.
    void SetLineEnds(LineEnds ends) { lineEnds_ = ends; }
    LineEnds GetLineEnds() const { return lineEnds_; }
    // Opaque text fills the box of each text (TextWidth by TextHeight) with
    // the back colour first; transparent text leaves the picture around its
    // characters untouched.  Transparent when a canvas is made.
    void SetTextOpaque(bool opaque) { textOpaque_ = opaque; }
    bool TextOpaque() const { return textOpaque_; }

    // ---- Primitives, in user units -----------------------------------------
    // A primitive with a point that does not map to a pixel (Maps) is left
    // out whole; a line is cut where it leaves the mappable square instead,
    // so that the part of it in the picture still shows.
    // The whole picture in the back colour.
    virtual void Clear() = 0;
    // A line in the line width and style.
    virtual void Line(double x1, double y1, double x2, double y2, Color color) = 0;
    // The rectangle with corners (x1, y1) and (x2, y2) in any order: its
    // outline in the line width and style, or filled wholly with the colour.
    virtual void Box(double x1, double y1, double x2, double y2, Color color, bool filled) = 0;
    // A circle round on the screen: the radius is measured along x.  The
    // outline takes the line width; a fill colour fills the inside.
    virtual void Circle(double x, double y, double radius, Color outline, std::optional<Color> fill = {}) = 0;
    // A polygon filled with the colour, no outline (contour cells).
    virtual void FillPolygon(std::span<const UserPoint> points, Color fill) = 0;
    // The same with corners already in pixels: geometry a drawer mapped once
    // and keeps while the scale and size stay (the cells of a contour, drawn
    // again at every step of an animation).  Up to 8 corners.
    virtual void FillPixelPolygon(std::span<const PixelPoint> points, Color fill) {
        UserPoint user[8];
        if (points.size() > 8) return;
        for (const PixelPoint& p : points)
            if (!Mappable(p.X) || !Mappable(p.Y)) return;
        for (std::size_t i = 0; i < points.size(); ++i) user[i] = {ToUserX(points[i].X), ToUserY(points[i].Y)};
        FillPolygon(std::span<const UserPoint>(user, points.size()), fill);
    }
    // UTF-8 text, upright, its top-left corner at (x, y).
    virtual void Text(double x, double y, std::string_view text, Color color) = 0;

    // The size of a text in user units: the width is its advance, the height
    // that of a line of the font (negative when y is upward), so
    // (x - TextWidth / 2, y - TextHeight / 2) centres a text on (x, y).
    double TextWidth(std::string_view text) { return PixelsToUserX(TextPixelWidth(text)); }
    double TextHeight(std::string_view text) { return PixelsToUserY(TextPixelHeight(text)); }
    virtual double TextPixelWidth(std::string_view text) = 0;
    virtual double TextPixelHeight(std::string_view text) = 0;
    // A text centred on (x, y): half its width to the left, half its
    // (negative when y is upward) height above.
    void CentredText(double x, double y, std::string_view text, Color color) {
        Text(x - TextWidth(text) / 2, y - TextHeight(text) / 2, text, color);
    }
    // The number n as the pattern "0" prints it, centred on (x, y): the
    // element and node numbers of every mesh picture.
    void CentredNumber(double x, double y, int n, Color color) {
        std::array<char, 16> digits;
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
        CentredText(x, y, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())), color);
    }
    // Lets a picture whose texts stand in rows of a given pitch (pixels)
    // have them no taller than fits, so that neighbours do not run into each
    // other when the picture is small; never larger than the size the window
    // set.  A canvas that measures texts in fixed units ignores it.
    virtual void FitTextToPitch(double /*pixels*/) {}

private:
    UserScale scale_;
    Color backColor_ = Rgb(0, 0, 0);
    Color foreColor_ = Rgb(255, 255, 255);
    int lineWidth_ = 1;
    LineStyle lineStyle_ = LineStyle::Solid;
    LineEnds lineEnds_ = LineEnds::Round;
    bool textOpaque_ = false;
};
