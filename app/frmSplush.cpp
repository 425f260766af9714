/*
 * Shows a frameless start window with a picture of a concrete wall in three lifts, coloured by a
 * made-up temperature field. Constructing the window also loads the restraint charts and keeps the
 * resulting problem text in the data block without showing it. The picture is computed anew from
 * the window's rectangle at each paint and takes nothing from the project's data.
 */
#include "frmSplush.h"

#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "project/RestraintCharts.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

QColor RampColor(double value, double lower, double upper) {
    int r = 0, g = 0, b = 0;
    ColorScale(value, lower, upper, r, g, b);
    return QColor(r, g, b);
}

}  // namespace

void DrawSplashPicture(QPainter& painter, const QRect& area) {
    painter.save();
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(18, 40, 78));
    sky.setColorAt(1, QColor(58, 92, 140));
    painter.fillRect(area, sky);

    // The section: foundation below, three lifts above, in a grid of cells.
    const QRectF wall(area.x() + area.width() * 0.08, area.y() + area.height() * 0.48, area.width() * 0.84,
                      area.height() * 0.40);
    // QRect::bottom() is y + height - 1, so the + 1 brings the ground to the true lower edge: for
    // a height of 320 from y 0, the wall ends at 281.6 and the ground is 38.4 high.
    const QRectF ground(area.x(), wall.bottom(), area.width(), area.bottom() - wall.bottom() + 1);
    painter.fillRect(ground, QColor(110, 100, 88));
    constexpr int columns = 48, rowsPerLift = 6, lifts = 3;
    const double cellW = wall.width() / columns, cellH = wall.height() / (rowsPerLift * lifts);
    for (int lift = 0; lift < lifts; ++lift) {
        // Younger lifts are warmer: the hydration heat is still rising there.
        const double peak = 20.0 + 12.0 * (lift + 1);
        for (int row = 0; row < rowsPerLift; ++row) {
            for (int col = 0; col < columns; ++col) {
                const double x = (col + 0.5) / columns;
                const double y = (row + 0.5) / rowsPerLift;
                // Taken at cell centres, both sines stay above 0, near 1 in the middle of a lift
                // and falling towards its edges. With peaks of 32, 44 and 56 the temperatures lie
                // between 15 and 56, inside the colour range of 10 to 60.
                const double core = std::sin(M_PI * x) * std::sin(M_PI * y);
                const double temperature = 15.0 + (peak - 15.0) * core;
                // Rows count upwards while y grows downwards, and the + 1 reaches the cell's top
                // edge. The extra 0.5 overlaps neighbouring cells so that no seams show.
                const QRectF cell(wall.x() + col * cellW, wall.bottom() - (lift * rowsPerLift + row + 1) * cellH,
                                  cellW + 0.5, cellH + 0.5);
                painter.fillRect(cell, RampColor(temperature, 10.0, 60.0));
            }
        }
    }
    painter.setPen(QPen(QColor(20, 20, 20), 1.5));
    for (int lift = 1; lift < lifts; ++lift) {
        const double y = wall.bottom() - lift * rowsPerLift * cellH;
        painter.drawLine(QPointF(wall.left(), y), QPointF(wall.right(), y));
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(wall);

    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(std::max(12, area.height() / 10));
    font.setBold(true);
    painter.setFont(font);
    const QRectF title(area.x() + area.width() * 0.08, area.y() + area.height() * 0.08, area.width() * 0.88,
                       area.height() * 0.16);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("温度応力解析プログラム"));
    font.setPixelSize(std::max(9, area.height() / 20));
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(title.translated(0, area.height() * 0.16), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("マスコンクリートの温度・温度応力解析"));
    painter.restore();
}

frmSplush::frmSplush(ProgramData& Data, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplush");
    setWindowTitle(QStringLiteral("VELKO"));
    resize(560, 320);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect screenArea = screen->geometry();
        // The screen's origin is added because it need not be 0,0. A 1920 by 1080 screen at 0,0
        // gives 680,380.
        move(screenArea.x() + (screenArea.width() - width()) / 2,
             screenArea.y() + (screenArea.height() - height()) / 2);
    }
    Form_Load(Data);
}

// An empty result is stored as empty text, replacing whatever an earlier load left.
void frmSplush::Form_Load(ProgramData& Data) { Data.RNRMChartProblem = LoadRestraintCharts(Data).value_or(""); }

void frmSplush::CloseAfterHold(const SplashClock& clock) {
    HoldMoreThan(SplashHoldTime, clock);
    close();
}

void frmSplush::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawSplashPicture(painter, rect());
}
