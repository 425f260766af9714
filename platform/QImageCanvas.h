// The canvas of the windows: a QPainter on a persistent QImage, the image a
// window shows (MeshView) and a clipboard copy takes.
//
// Fast by design, for whole-picture redraws of thousands of elements:
//   - one painter stays open on the image between primitives (Image() and
//     Resize() close it), lines are drawn without antialiasing, and the pen
//     and brush change only when a colour, width or style does;
//   - every text is rendered once per colour into a small transparent image
//     kept by its content (and, for opaque text, once more with its box in
//     the back colour), so the element and node numbers of later redraws
//     cost a blit each: texts land on whole pixels and are blended straight
//     into the picture with the painter's own arithmetic, pixel for pixel
//     what painting them would give, without a painter call per number;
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
#include <QFontMetricsF>
#include <QImage>
#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRect>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The one conversion of a packed colour to Qt's.
inline QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// A text's image as the canvas keeps it: the spans of each row that hold
// ink, with their pixels (premultiplied) in blocks of the canvas filled in
// the order the texts were first drawn, which is the order a redraw draws
// them again.  A blit touches only the ink and copies the spans that are
// wholly opaque.
struct KeptTextImage {
    struct InkRun {
        int Y = 0, X0 = 0, X1 = 0;  // pixels X0 .. X1 - 1 of row Y
        bool Opaque = false;
        const quint32* Pixels = nullptr;  // pixel X0
    };
    int Width = 0, Height = 0;
    const InkRun* Runs = nullptr;
    int RunCount = 0;
};

// Blocks that hand out room for items and keep it, in place, until cleared:
// small enough to come from the heap again after a window is closed.
template <typename T>
class KeptBlocks {
public:
    // Room for n items, after the room taken before when it fits.
    T* Take(std::size_t n) {
        if (blocks_.empty() || used_ + n > size_) {
            size_ = std::max(BlockBytes / sizeof(T), n);
            blocks_.push_back(std::make_unique<T[]>(size_));
            used_ = 0;
        }
        T* room = blocks_.back().get() + used_;
        used_ += n;
        return room;
    }
    // Gives back the last n items taken.
    void GiveBack(std::size_t n) { used_ -= n; }
    void Clear() {
        blocks_.clear();
        used_ = size_ = 0;
    }

private:
    static constexpr std::size_t BlockBytes = 64 * 1024;
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t used_ = 0, size_ = 0;
};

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

    // The size texts are drawn at, and the largest FitTextToPitch gives.
    void SetFontPointSize(double points);
    double FontPointSize() const { return font_.pointSizeF(); }
    const QFont& Font() const { return font_; }

    // The picture as drawn so far.
    const QImage& Image();
    // The picture as the clipboard takes it.
    RgbImage ToRgbImage();

    // Kept apart from the image: every point drawn is mapped with them.
    int PixelWidth() const override { return width_; }
    int PixelHeight() const override { return height_; }

    void Clear() override;
    void Line(double x1, double y1, double x2, double y2, Color color) override;
    void Box(double x1, double y1, double x2, double y2, Color color, bool filled) override;
    void Circle(double x, double y, double radius, Color outline, std::optional<Color> fill = {}) override;
    void FillPolygon(std::span<const UserPoint> points, Color fill) override;
    void FillPixelPolygon(std::span<const PixelPoint> points, Color fill) override;
    void Text(double x, double y, std::string_view text, Color color) override;
    double TextPixelWidth(std::string_view text) override;
    double TextPixelHeight(std::string_view text) override;
    void FitTextToPitch(double pixels) override;

private:
    void UseFontPoints(double points);
    using KeptText = KeptTextImage;

    // The text on its box: its sprite laid over the box in the back colour.
    struct BoxedSprite {
        Color Fore = 0, Back = 0;
        KeptText Kept;
    };
    struct LaidOutText {
        QString String;
        double Width = 0;
        std::vector<std::pair<Color, KeptText>> Sprites;  // the text in each colour drawn so far
        std::vector<BoxedSprite> Boxed;                   // the opaque text in each pair of colours drawn so far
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
    const KeptText& Sprite(LaidOutText& laid, Color color);
    const KeptText& Boxed(LaidOutText& laid, Color fore, Color back);
    // Keeps the ink of an image (premultiplied) in the stores.
    KeptText Keep(const QImage& image);
    // Lays a kept text over `image` with its top left at `at`, cut by its edges.
    void BlendOnto(QImage& image, const KeptText& kept, QPoint at) const;
    // The pixels a box of this width and the line height fills from (0, 0).
    QRect BoxPixels(double width);
    void ForgetTexts();
    QPointF Map(double x, double y) const { return {ToPixelX(x), ToPixelY(y)}; }

    QImage image_;
    int width_ = 0, height_ = 0;
    QFont font_;
    std::unique_ptr<QFontMetricsF> metrics_;  // of the font on the picture
    double lineHeight_ = 0;
    double setPoints_ = DefaultPointSize;    // as the window set it
    double setLineHeight_ = 0;               // of that size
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
    // The text last looked up (a number is measured, then drawn).
    std::string_view lastText_;
    LaidOutText* lastLaid_ = nullptr;
    // Whole numbers of up to five digits by their digit count and value:
    // the element and node numbers, found without hashing.
    static constexpr std::size_t MaxNumberDigits = 5;
    std::vector<LaidOutText*> numbers_[MaxNumberDigits + 1];
    std::vector<std::pair<double, QRect>> boxPixels_;  // by width
    KeptBlocks<KeptTextImage::InkRun> inkRuns_;
    KeptBlocks<quint32> inkPixels_;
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
