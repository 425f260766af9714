#include "QImageCanvas.h"

#include <QFontMetricsF>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Texts kept laid out; a picture shows a few thousand different numbers at
// most, so the store is emptied only when something draws texts without end.
constexpr std::size_t MaxLaidOutTexts = 50000;

// x * a / 255 on each 8-bit channel, rounded as the raster paint engine
// rounds it, so that a blend here equals the painter's to the bit.
inline quint32 ByteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// A premultiplied source over a destination pixel (source over).
inline quint32 Over(quint32 s, quint32 d) {
    if (s >= 0xff000000u) return s;
    if (s == 0) return d;
    return s + ByteMul(d, qAlpha(~s));
}

}  // namespace

QImageCanvas::QImageCanvas(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32), width_(image_.width()),
      height_(image_.height()), font_(FontFamily) {
    image_.fill(Qt::black);
    font_.setStyleStrategy(QFont::PreferDefault);
    SetFontPointSize(DefaultPointSize);
    SetPixelScale();
}

QImageCanvas::~QImageCanvas() { EndPainting(); }

void QImageCanvas::SetFontPointSize(double points) {
    setPoints_ = points > 0 ? points : DefaultPointSize;
    UseFontPoints(setPoints_);
    setLineHeight_ = lineHeight_;
}

void QImageCanvas::UseFontPoints(double points) {
    EndPainting();
    font_.setPointSizeF(points);
    metrics_ = std::make_unique<QFontMetricsF>(font_, &image_);
    lineHeight_ = metrics_->height();
    ascent_ = metrics_->ascent();
    ForgetTexts();
}

// A line of the font is about 1.45 em (Noto Sans CJK): an em of one pitch
// leaves the digits a quarter of the pitch apart.  Below 6 points texts are
// no longer read, so they stop shrinking there.
void QImageCanvas::FitTextToPitch(double pixels) {
    constexpr double LinePerEm = 1.45, SmallestPoints = 6;
    if (!(pixels > 0) || setLineHeight_ <= 0) return;
    const double fitting = std::max(setPoints_ * LinePerEm * pixels / setLineHeight_, SmallestPoints);
    // Whole quarter points, so that a pitch moving by a hair keeps the texts kept.
    const double points = std::min(setPoints_, std::floor(fitting * 4) / 4);
    if (points != font_.pointSizeF()) UseFontPoints(points);
}

void QImageCanvas::ForgetTexts() {
    texts_.clear();
    for (auto& numbers : numbers_) numbers.clear();
    inkRuns_.Clear();
    inkPixels_.Clear();
    lastText_ = {};
    lastLaid_ = nullptr;
    boxPixels_.clear();
}

void QImageCanvas::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == image_.width() && height == image_.height()) return;
    EndPainting();
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(ToQColor(BackColor()));
    {
        QPainter copy(&resized);
        copy.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
    width_ = width;
    height_ = height;
}

std::unique_ptr<QImageCanvas> QImageCanvas::Twin() const {
    auto twin = std::make_unique<QImageCanvas>(image_.width(), image_.height());
    twin->SetFontPointSize(font_.pointSizeF());
    twin->SetScale(Scale());
    twin->SetBackColor(BackColor());
    twin->SetForeColor(ForeColor());
    twin->SetLineWidth(LineWidth());
    twin->SetLineStyle(GetLineStyle());
    twin->SetLineEnds(GetLineEnds());
    twin->SetTextOpaque(TextOpaque());
    return twin;
}

// The open painter draws straight into the image's pixels, so the image is
// whole while it stays open.
const QImage& QImageCanvas::Image() { return image_; }

RgbImage QImageCanvas::ToRgbImage() {
    const QImage& image = Image();
    RgbImage out;
    out.Width = image.width();
    out.Height = image.height();
    out.Pixels.resize(static_cast<std::size_t>(out.Width) * out.Height);
    for (int y = 0; y < out.Height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::copy(row, row + out.Width, out.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.Width);
    }
    return out;
}

QPainter& QImageCanvas::Painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
        painter_->setFont(font_);
        painter_->setBrush(Qt::NoBrush);
        penColor_ = -1;
        penWidth_ = -1;
        penNone_ = false;
        brushColor_ = -1;
    }
    return *painter_;
}

void QImageCanvas::EndPainting() { painter_.reset(); }

void QImageCanvas::UsePen(Color color) {
    QPainter& painter = Painter();
    if (!penNone_ && color == penColor_ && LineWidth() == penWidth_ && GetLineStyle() == penStyle_ &&
        GetLineEnds() == penEnds_)
        return;
    const PenKey key{color, LineWidth(), GetLineStyle(), GetLineEnds()};
    auto kept = std::find_if(pens_.begin(), pens_.end(), [&](const auto& p) { return p.first == key; });
    if (kept == pens_.end()) {
        if (pens_.size() >= 64) pens_.clear();
        QPen pen(ToQColor(color));
        pen.setWidth(LineWidth());
        pen.setStyle(GetLineStyle() == LineStyle::Dot ? Qt::DotLine : Qt::SolidLine);
        // Thick lines end and join round, so the sides of an outline meet,
        // unless square ends are asked for.
        pen.setCapStyle(LineWidth() > 1 && GetLineEnds() == LineEnds::Round ? Qt::RoundCap : Qt::SquareCap);
        pen.setJoinStyle(Qt::RoundJoin);
        pens_.emplace_back(key, pen);
        kept = pens_.end() - 1;
    }
    painter.setPen(kept->second);
    penColor_ = color;
    penWidth_ = LineWidth();
    penStyle_ = GetLineStyle();
    penEnds_ = GetLineEnds();
    penNone_ = false;
}

void QImageCanvas::UseNoPen() {
    QPainter& painter = Painter();
    if (penNone_) return;
    painter.setPen(Qt::NoPen);
    penNone_ = true;
}

void QImageCanvas::UseBrush(std::optional<Color> fill) {
    QPainter& painter = Painter();
    const Color wanted = fill ? *fill : -1;
    if (wanted == brushColor_) return;
    if (fill) {
        auto kept = brushes_.find(*fill);
        if (kept == brushes_.end()) {
            if (brushes_.size() >= 8192) brushes_.clear();
            kept = brushes_.emplace(*fill, QBrush(ToQColor(*fill))).first;
        }
        painter.setBrush(kept->second);
    } else {
        painter.setBrush(Qt::NoBrush);
    }
    brushColor_ = wanted;
}

void QImageCanvas::Clear() {
    if (painter_)
        painter_->fillRect(image_.rect(), ToQColor(BackColor()));
    else
        image_.fill(ToQColor(BackColor()));
}

namespace {

// The part of the segment from a to b inside the square of mappable
// pixels (Liang-Barsky); false when none of it is.
bool CutToMappable(QPointF& a, QPointF& b) {
    const double limit = PictureCanvas::PixelLimit;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    const auto keep = [&](double p, double q) {  // the part where p t <= q
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!keep(-dx, a.x() + limit) || !keep(dx, limit - a.x()) || !keep(-dy, a.y() + limit) ||
        !keep(dy, limit - a.y()))
        return false;
    const QPointF from = a;
    a = from + t0 * QPointF(dx, dy);
    b = from + t1 * QPointF(dx, dy);
    return true;
}

}  // namespace

void QImageCanvas::Line(double x1, double y1, double x2, double y2, Color color) {
    QPointF a = Map(x1, y1), b = Map(x2, y2);
    if (!std::isfinite(a.x() + a.y() + b.x() + b.y())) return;
    if (!(Mappable(a.x()) && Mappable(a.y()) && Mappable(b.x()) && Mappable(b.y())) && !CutToMappable(a, b)) return;
    UsePen(color);
    painter_->drawLine(a, b);
}

void QImageCanvas::Box(double x1, double y1, double x2, double y2, Color color, bool filled) {
    QPointF a = Map(x1, y1), b = Map(x2, y2);
    if (!std::isfinite(a.x() + a.y() + b.x() + b.y())) return;
    // Edges beyond the mappable square lie far outside the picture: the box
    // is the same there with its corners brought to the square's edge.
    const auto inSquare = [](double v) { return std::clamp(v, -PixelLimit, PixelLimit); };
    a = {inSquare(a.x()), inSquare(a.y())};
    b = {inSquare(b.x()), inSquare(b.y())};
    const QRectF rect = QRectF(a, b).normalized();
    if (filled) {
        // Both corners' pixels belong to the box.
        const QRect pixels(QPoint(static_cast<int>(std::floor(rect.left())), static_cast<int>(std::floor(rect.top()))),
                           QPoint(static_cast<int>(std::floor(rect.right())),
                                  static_cast<int>(std::floor(rect.bottom()))));
        Painter().fillRect(pixels, ToQColor(color));
        return;
    }
    UsePen(color);
    UseBrush(std::nullopt);
    painter_->drawRect(rect);
}

void QImageCanvas::Circle(double x, double y, double radius, Color outline, std::optional<Color> fill) {
    const double r = std::abs(radius * PixelWidth() / Scale().Width);
    if (!Maps(x, y) || !Mappable(r)) return;
    UsePen(outline);
    UseBrush(fill);
    painter_->drawEllipse(Map(x, y), r, r);
}

void QImageCanvas::FillPolygon(std::span<const UserPoint> points, Color fill) {
    if (points.size() < 3) return;
    for (const UserPoint& p : points)
        if (!Maps(p.X, p.Y)) return;
    // An axis-parallel rectangle (the cells of most contours) takes the
    // painter's fast path for boxes.
    if (points.size() == 4) {
        const UserPoint* p = points.data();
        if ((p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X) ||
            (p[0].X == p[1].X && p[1].Y == p[2].Y && p[2].X == p[3].X && p[3].Y == p[0].Y)) {
            const QRectF rect = QRectF(Map(p[0].X, p[0].Y), Map(p[2].X, p[2].Y)).normalized();
            Painter().fillRect(rect, ToQColor(fill));
            return;
        }
    }
    points_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) points_[i] = Map(points[i].X, points[i].Y);
    FillMapped(fill);
}

void QImageCanvas::FillPixelPolygon(std::span<const PixelPoint> points, Color fill) {
    if (points.size() < 3) return;
    for (const PixelPoint& p : points)
        if (!Mappable(p.X) || !Mappable(p.Y)) return;
    if (points.size() == 4) {
        const PixelPoint* p = points.data();
        if ((p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X) ||
            (p[0].X == p[1].X && p[1].Y == p[2].Y && p[2].X == p[3].X && p[3].Y == p[0].Y)) {
            const QRectF rect = QRectF(QPointF(p[0].X, p[0].Y), QPointF(p[2].X, p[2].Y)).normalized();
            Painter().fillRect(rect, ToQColor(fill));
            return;
        }
    }
    points_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) points_[i] = QPointF(points[i].X, points[i].Y);
    FillMapped(fill);
}

// The polygon in points_, filled without an outline.
void QImageCanvas::FillMapped(Color fill) {
    UseNoPen();
    UseBrush(fill);
    painter_->drawPolygon(points_.data(), static_cast<int>(points_.size()));
}

QImageCanvas::LaidOutText& QImageCanvas::Laid(std::string_view text) {
    if (lastLaid_ != nullptr && text == lastText_) return *lastLaid_;
    // A whole number: its slot by digit count and value.
    std::size_t value = 0;
    bool number = !text.empty() && text.size() <= MaxNumberDigits;
    for (std::size_t i = 0; number && i < text.size(); ++i) {
        number = text[i] >= '0' && text[i] <= '9';
        value = value * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    if (number && value < numbers_[text.size()].size() && numbers_[text.size()][value] != nullptr)
        return *numbers_[text.size()][value];
    auto it = texts_.find(text);
    if (it == texts_.end()) {
        if (texts_.size() >= MaxLaidOutTexts) ForgetTexts();
        LaidOutText laid;
        laid.String = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        laid.Width = metrics_->horizontalAdvance(laid.String);
        it = texts_.emplace(std::string(text), std::move(laid)).first;
    }
    // The map's nodes stay put until it is emptied, and ForgetTexts forgets these too.
    if (number) {
        std::vector<LaidOutText*>& numbers = numbers_[text.size()];
        if (numbers.size() <= value) numbers.resize(value + 1, nullptr);
        numbers[value] = &it->second;
    }
    lastText_ = it->first;
    lastLaid_ = &it->second;
    return it->second;
}

QImageCanvas::KeptText QImageCanvas::Keep(const QImage& image) {
    KeptText kept;
    kept.Width = image.width();
    kept.Height = image.height();
    KeptTextImage::InkRun* runs = inkRuns_.Take(static_cast<std::size_t>(kept.Height));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        int x0 = 0, x1 = image.width();
        while (x0 < x1 && row[x0] == 0) ++x0;
        while (x1 > x0 && row[x1 - 1] == 0) --x1;
        if (x0 == x1) continue;
        bool opaque = true;
        for (int x = x0; x < x1 && opaque; ++x) opaque = row[x] >= 0xff000000u;
        quint32* pixels = inkPixels_.Take(static_cast<std::size_t>(x1 - x0));
        std::copy(row + x0, row + x1, pixels);
        runs[kept.RunCount++] = {y, x0, x1, opaque, pixels};
    }
    inkRuns_.GiveBack(static_cast<std::size_t>(kept.Height - kept.RunCount));
    kept.Runs = runs;
    return kept;
}

void QImageCanvas::BlendOnto(QImage& image, const KeptText& kept, QPoint at) const {
    const int width = &image == &image_ ? width_ : image.width();
    const int height = &image == &image_ ? height_ : image.height();
    if (at.x() >= width || at.y() >= height || at.x() + kept.Width <= 0 || at.y() + kept.Height <= 0) return;
    // The picture is unshared while its painter is open (a copy taken
    // meanwhile is a deep one), so its pixels stay those the painter paints.
    uchar* bits = image.bits();
    const qsizetype line = image.bytesPerLine();
    for (int r = 0; r < kept.RunCount; ++r) {
        const KeptTextImage::InkRun& run = kept.Runs[r];
        const int y = at.y() + run.Y;
        if (y < 0 || y >= height) continue;
        const int x0 = std::max(at.x() + run.X0, 0), x1 = std::min(at.x() + run.X1, width);
        if (x0 >= x1) continue;
        auto* d = reinterpret_cast<quint32*>(bits + y * line) + x0;
        const quint32* s = run.Pixels + (x0 - at.x() - run.X0);
        if (run.Opaque) {
            // A few dozen pixels: a plain loop beats a call to memcpy.
            for (int n = x1 - x0; n > 0; --n) *d++ = *s++;
            continue;
        }
        for (int n = x1 - x0; n > 0; --n, ++d, ++s)
            if (*s != 0) *d = Over(*s, *d);
    }
}

QRect QImageCanvas::BoxPixels(double width) {
    for (const auto& [w, pixels] : boxPixels_)
        if (w == width) return pixels;
    // Asked of the painter, whose rounding of a box's edges is the rule.
    QImage probe(static_cast<int>(std::ceil(width)) + 3, static_cast<int>(std::ceil(lineHeight_)) + 3,
                 QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    {
        QPainter painter(&probe);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(0, 0, width, lineHeight_), Qt::black);
    }
    QRect pixels;
    for (int y = 0; y < probe.height(); ++y)
        for (int x = 0; x < probe.width(); ++x)
            if (qAlpha(probe.pixel(x, y)) != 0) pixels |= QRect(x, y, 1, 1);
    boxPixels_.emplace_back(width, pixels);
    return pixels;
}

const QImageCanvas::KeptText& QImageCanvas::Boxed(LaidOutText& laid, Color fore, Color back) {
    for (const BoxedSprite& boxed : laid.Boxed)
        if (boxed.Fore == fore && boxed.Back == back) return boxed.Kept;
    const KeptText& sprite = Sprite(laid, fore);
    // The box grown to hold the sprite where the ink passes the box.
    const QRect box = BoxPixels(laid.Width);
    const QRect whole = box | QRect(0, 0, sprite.Width, sprite.Height);
    QImage image(whole.right() + 1, whole.bottom() + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const quint32 ground = 0xff000000u | (static_cast<quint32>(RedOf(back)) << 16) |
                           (static_cast<quint32>(GreenOf(back)) << 8) | static_cast<quint32>(BlueOf(back));
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) row[x] = ground;
    }
    BlendOnto(image, sprite, QPoint(0, 0));
    laid.Boxed.push_back({fore, back, Keep(image)});
    return laid.Boxed.back().Kept;
}

const QImageCanvas::KeptText& QImageCanvas::Sprite(LaidOutText& laid, Color color) {
    for (const auto& [c, kept] : laid.Sprites)
        if (c == color) return kept;
    QImage sprite(static_cast<int>(std::ceil(laid.Width)) + 2, static_cast<int>(std::ceil(lineHeight_)) + 1,
                  QImage::Format_ARGB32_Premultiplied);
    sprite.setDotsPerMeterX(image_.dotsPerMeterX());
    sprite.setDotsPerMeterY(image_.dotsPerMeterY());
    sprite.fill(Qt::transparent);
    {
        QPainter painter(&sprite);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font_);
        painter.setPen(ToQColor(color));
        painter.drawText(QPointF(0, ascent_), laid.String);
    }
    return laid.Sprites.emplace_back(color, Keep(sprite)).second;
}

void QImageCanvas::Text(double x, double y, std::string_view text, Color color) {
    if (text.empty() || !Maps(x, y)) return;
    LaidOutText& laid = Laid(text);
    const QPointF at = Map(x, y);
    const QPoint corner(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
    // Straight into the picture, where the painter draws at once, so its
    // pixels are there to blend with.
    Painter();
    BlendOnto(image_, TextOpaque() ? Boxed(laid, color, BackColor()) : Sprite(laid, color), corner);
}

double QImageCanvas::TextPixelWidth(std::string_view text) { return text.empty() ? 0 : Laid(text).Width; }

double QImageCanvas::TextPixelHeight(std::string_view) { return lineHeight_; }
