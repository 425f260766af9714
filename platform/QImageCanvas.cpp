#include "QImageCanvas.h"

#include <QFontMetricsF>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Texts kept laid out; a picture shows a few thousand different numbers at
// most, so the store is emptied only when something draws texts without end.
constexpr std::size_t MaxLaidOutTexts = 50000;

}  // namespace

QImageCanvas::QImageCanvas(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32), font_(FontFamily) {
    image_.fill(Qt::black);
    font_.setStyleStrategy(QFont::PreferDefault);
    SetFontPointSize(DefaultPointSize);
    SetPixelScale();
}

QImageCanvas::~QImageCanvas() { EndPainting(); }

void QImageCanvas::SetFontPointSize(double points) {
    EndPainting();
    font_.setPointSizeF(points > 0 ? points : DefaultPointSize);
    const QFontMetricsF metrics(font_, &image_);
    lineHeight_ = metrics.height();
    ascent_ = metrics.ascent();
    texts_.clear();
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

void QImageCanvas::Line(double x1, double y1, double x2, double y2, Color color) {
    UsePen(color);
    painter_->drawLine(Map(x1, y1), Map(x2, y2));
}

void QImageCanvas::Box(double x1, double y1, double x2, double y2, Color color, bool filled) {
    const QRectF rect = QRectF(Map(x1, y1), Map(x2, y2)).normalized();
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
    UsePen(outline);
    UseBrush(fill);
    painter_->drawEllipse(Map(x, y), r, r);
}

void QImageCanvas::FillPolygon(std::span<const UserPoint> points, Color fill) {
    if (points.size() < 3) return;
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
    if (auto it = texts_.find(text); it != texts_.end()) return it->second;
    if (texts_.size() >= MaxLaidOutTexts) texts_.clear();
    LaidOutText laid;
    laid.String = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    laid.Width = QFontMetricsF(font_, &image_).horizontalAdvance(laid.String);
    return texts_.emplace(std::string(text), std::move(laid)).first->second;
}

const QImage& QImageCanvas::Sprite(LaidOutText& laid, Color color) {
    for (const auto& [c, image] : laid.Sprites)
        if (c == color) return image;
    QImage sprite(static_cast<int>(std::ceil(laid.Width)) + 2, static_cast<int>(std::ceil(lineHeight_)) + 1,
                  QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(image_.devicePixelRatio());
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
    return laid.Sprites.emplace_back(color, std::move(sprite)).second;
}

void QImageCanvas::Text(double x, double y, std::string_view text, Color color) {
    if (text.empty()) return;
    LaidOutText& laid = Laid(text);
    const QPointF at = Map(x, y);
    QPainter& painter = Painter();
    const QPoint corner(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
    if (TextOpaque())
        painter.fillRect(QRectF(corner.x(), corner.y(), laid.Width, lineHeight_), ToQColor(BackColor()));
    painter.drawImage(corner, Sprite(laid, color));
}

double QImageCanvas::TextPixelWidth(std::string_view text) { return text.empty() ? 0 : Laid(text).Width; }

double QImageCanvas::TextPixelHeight(std::string_view) { return lineHeight_; }
