// The canvas of the windows: a QPainter on a persistent QImage, the image a
// window shows (MeshView) and a clipboard copy takes.
//
// Fast by design, for whole-picture redraws of thousands of elements:
//   - one painter stays open on the image between primitives (Image() and
//     Resize() close it), lines are drawn without antialiasing, and the pen
//     and brush change only when a colour, width or style does;
//   - every text is rendered once per colour into a small transparent image
//     kept by its content, so the element and node numbers of later redraws
//     cost a blit each (texts land on whole pixels);
//   - points are mapped into a reused buffer, pens and brushes are kept by
//     colour, and the painter stays open while the picture is shown or
//     cleared: a primitive allocates nothing once its text and colour have
//     been seen, so a redraw of the same picture allocates nothing.
// Texts use Noto Sans CJK JP (Japanese and Latin alike), 9 pt unless set.
//
// A picture for elsewhere (the clipboard copy in reversed colours, while the
// window keeps its own) is drawn into a Twin(), which has the same size and
// font, so the drawer lays it out exactly as on the screen.
#pragma once

#include "Platform.h"
#include "PictureCanvas.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The one conversion of a packed colour to Qt's.
inline QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

class QImageCanvas final : public PictureCanvas {
public:
    static constexpr const char* FontFamily = "Noto Sans CJK JP";
    static constexpr double DefaultPointSize = 9;

    // A picture of width x height pixels (at least 1 x 1), cleared to black,
    // with a pixel scale.
    explicit QImageCanvas(int width = 1, int height = 1);
    ~QImageCanvas() override;
    QImageCanvas(const QImageCanvas&) = delete;
    QImageCanvas& operator=(const QImageCanvas&) = delete;

    // A new size keeps the picture at the top left (the rest in the back
    // colour) until the next drawing, and keeps the user scale.
    void Resize(int width, int height);
    // A canvas of the same size, font and state, with a cleared picture.
    std::unique_ptr<QImageCanvas> Twin() const;

    void SetFontPointSize(double points);
    double FontPointSize() const { return font_.pointSizeF(); }
    const QFont& Font() const { return font_; }

    // The picture as drawn so far.
    const QImage& Image();
    // The picture as the clipboard takes it.
    RgbImage ToRgbImage();

    int PixelWidth() const override { return image_.width(); }
    int PixelHeight() const override { return image_.height(); }

    void Clear() override;
    void Line(double x1, double y1, double x2, double y2, Color color) override;
    void Box(double x1, double y1, double x2, double y2, Color color, bool filled) override;
    void Circle(double x, double y, double radius, Color outline, std::optional<Color> fill = {}) override;
    void FillPolygon(std::span<const UserPoint> points, Color fill) override;
    void FillPixelPolygon(std::span<const PixelPoint> points, Color fill) override;
    void Text(double x, double y, std::string_view text, Color color) override;
    double TextPixelWidth(std::string_view text) override;
    double TextPixelHeight(std::string_view text) override;

private:
    struct LaidOutText {
        QString String;
        double Width = 0;
        std::vector<std::pair<Color, QImage>> Sprites;  // the text in each colour drawn so far
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    QPainter& Painter();
    void EndPainting();
    void UsePen(Color color);
    void UseNoPen();
    void UseBrush(std::optional<Color> fill);
    void FillMapped(Color fill);
    LaidOutText& Laid(std::string_view text);
    const QImage& Sprite(LaidOutText& laid, Color color);
    QPointF Map(double x, double y) const { return {ToPixelX(x), ToPixelY(y)}; }

    QImage image_;
    QFont font_;
    double lineHeight_ = 0;
    double ascent_ = 0;
    std::unique_ptr<QPainter> painter_;
    // What the open painter has; a state of -1 is unknown.
    Color penColor_ = -1;
    int penWidth_ = -1;
    LineStyle penStyle_ = LineStyle::Solid;
    LineEnds penEnds_ = LineEnds::Round;
    bool penNone_ = false;
    Color brushColor_ = -1;
    std::unordered_map<std::string, LaidOutText, TextHash, std::equal_to<>> texts_;
    std::vector<QPointF> points_;
    // The pens and brushes met so far, so that a frame of an animation
    // changes colours without making new ones.
    struct PenKey {
        Color Ink;
        int Width;
        LineStyle Style;
        LineEnds Ends;
        bool operator==(const PenKey&) const = default;
    };
    std::vector<std::pair<PenKey, QPen>> pens_;
    std::unordered_map<Color, QBrush> brushes_;  // a colour ramp has about a thousand
};
