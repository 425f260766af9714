#include "TimeHistoryGraph.h"

#include "platform/PictureCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

struct WordTitle {
    std::string_view Word;
    std::string_view YTitle;
};

constexpr WordTitle kTitles[] = {
    {"Temperature", "温度（℃)"},
    {"FEMStress", "応力（N/mm^2）"},
    {"FEMTensileStrength", "引張強度（N/mm^2）"},
    {"FEMCrackIndex", "ひび割れ指数"},
    {"CPMStress", "応力（N/mm^2）"},
    {"CPMTensileStrength", "引張強度（N/mm^2）"},
    {"CPMCrackIndex", "ひび割れ指数"},
};

constexpr double NoMinimum = 9999;  // the scan's start: no non-zero value seen

// More lines than this would be a typed interval far too small for the
// axis; the grid is left out rather than drawn for ever.
constexpr double MaxGridLines = 1000;

// Int(): the largest integer not above x.
double Int(double x) { return std::floor(x); }

// The number of grid intervals of an axis, or none when there can be no
// grid: an interval of 0 or less (an interval question left empty before
// any axis was computed), a range below 0, or one giving more than
// MaxGridLines lines.
// The quotient of a range and its own tenth can come out a hair below the
// whole number; the last label must not be lost to that.
std::optional<int> GridIntervals(double range, double step) {
    if (!(step > 0) || !std::isfinite(range)) return std::nullopt;
    const double n = range / step;
    // A range typed upside down (a minimum above the maximum kept) gives a
    // quotient below 0, as large as a tiny interval makes it: no grid, and
    // nothing cast that an int cannot hold.
    if (!(n >= 0 && n <= MaxGridLines)) return std::nullopt;
    return static_cast<int>(Int(n + 1e-9));
}

bool InFrame(const GraphAxes& a, double x, double y) {
    return a.AxisXMin <= x && x <= a.AxisXMax && a.AxisYMin <= y && y <= a.AxisYMax;
}

bool IsCrackIndex(std::string_view word) { return word == "FEMCrackIndex" || word == "CPMCrackIndex"; }

// The Y label of value v and where it begins: "##0.0" a twentieth of the X
// range left of the plot.  A label wider than the whole margin left of the
// plot (a value of 39 digits: the files hold values up to the largest
// float) would run over the plot; it takes the exponent form "3.0E+38" when
// that is narrower and ends just left of the plot.  Every label that fits
// the margin stays as it is.
std::pair<double, std::string> YLabel(PictureCanvas& canvas, const GraphAxes& a, double v) {
    std::string label = FormatRight(v, "##0.0", 4);
    double width = std::abs(canvas.TextWidth(label));
    if (!(width > std::abs(a.XRange / 10))) return {a.AxisXMin - a.XRange / 20, std::move(label)};
    std::string exponent = FormatRight(v, "0.0E+00", 4);
    if (const double narrower = std::abs(canvas.TextWidth(exponent)); narrower < width) {
        label = std::move(exponent);
        width = narrower;
    }
    return {a.AxisXMin - std::copysign(width, a.XRange) - a.XRange / 200, std::move(label)};
}

}  // namespace

void PlotSeries::Allocate(int nodeCount, int stepCount) {
    PlotNodeCount = nodeCount;
    StepCount = stepCount;
    PlotNode.ReDim(nodeCount);
    PlotValue.ReDim(stepCount, nodeCount);
    StepDay.ReDim(stepCount);
}

void TimeHistoryTitles(GraphAxes& axes, std::string_view historyMode) {
    for (const WordTitle& t : kTitles) {
        if (t.Word != historyMode) continue;
        axes.AxisXTitle = "経過日数（day）";
        axes.AxisYTitle = t.YTitle;
        return;
    }
}

void AutoAxis(GraphAxes& axes, const PlotSeries& series, std::string_view historyMode) {
    // Only what the arrays hold is scanned, whatever the counts say.
    const int steps = std::min({series.StepCount, series.StepDay.IsAllocated() ? series.StepDay.UBound() : -1,
                                series.PlotValue.IsAllocated() ? series.PlotValue.UBound(1) : -1});
    const int count = std::min(series.PlotNodeCount, series.PlotValue.IsAllocated() ? series.PlotValue.UBound(2) : 0);
    double maxX = 0, maxY = 0, minY = NoMinimum;
    for (int j = 1; j <= steps; ++j) {
        maxX = std::max(maxX, series.StepDay(j));
        for (int k = 1; k <= count; ++k) {
            const double v = series.PlotValue(j, k);
            if (v > maxY) maxY = v;
            if (v != 0 && v < minY) minY = v;
        }
    }
    if (axes.AxisXManual != 1) {
        axes.AxisXMin = 0;
        axes.AxisXMax = maxX < 10 ? Int(maxX) + 1 : (Int(maxX / 10) + 1) * 10;
        axes.AxisXStep = (axes.AxisXMax - axes.AxisXMin) / 10;
    }
    if (axes.AxisYManual != 1) {
        axes.AxisYMin = std::abs(minY) < 10 ? Int(minY) : Int(minY / 10) * 10;
        axes.AxisYMax = std::abs(maxY) < 10 ? Int(maxY) + 1 : (Int(maxY / 10) + 1) * 10;
        if (minY == NoMinimum) {
            axes.AxisYMin = 0;
            axes.AxisYMax = 1;
        }
        axes.AxisYStep = (axes.AxisYMax - axes.AxisYMin) / 10;
    }
    if (IsCrackIndex(historyMode)) {
        if (axes.AxisYMin < 0) axes.AxisYMin = 0;
        if (axes.AxisYMax > 5) axes.AxisYMax = 5;
        // Nodes with no index below 5 would give an axis of no height, or
        // one upside down, and the graph would refuse the file it reads.
        if (axes.AxisYMin >= axes.AxisYMax) axes.AxisYMin = 0;
        axes.AxisYStep = 1;
    }
}

void DrawDot(PictureCanvas& canvas, const GraphAxes& axes, double x, double y, int mark, Color color) {
    const double dx = axes.XRange / 100;
    const double dy = axes.YRange / 80;
    switch (((mark - 1) % 4 + 4) % 4) {
    case 0: canvas.Circle(x, y, dx, color); break;
    case 1: canvas.Box(x - dx, y - dy, x + dx, y + dy, color, false); break;
    case 2:  // tip down, at the smaller y
        canvas.Line(x, y - dy, x - dx, y + dy, color);
        canvas.Line(x - dx, y + dy, x + dx, y + dy, color);
        canvas.Line(x + dx, y + dy, x, y - dy, color);
        break;
    default:  // tip up
        canvas.Line(x, y + dy, x - dx, y - dy, color);
        canvas.Line(x - dx, y - dy, x + dx, y - dy, color);
        canvas.Line(x + dx, y - dy, x, y + dy, color);
        break;
    }
}

DrawStatus DrawPlot(PictureCanvas& canvas, GraphAxes& a, const PlotSeries& series, const ProgramData& Data,
                    GraphLines lines) {
    const Color fore = IndexColor(Data, 0);
    canvas.SetBackColor(IndexColor(Data, -1));
    canvas.SetForeColor(fore);
    canvas.Clear();
    canvas.SetLineWidth(2);
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.SetTextOpaque(false);

    if (a.AxisXMax == a.AxisXMin) return DrawStatus::InvalidX;
    if (a.AxisYMax == a.AxisYMin) return DrawStatus::InvalidY;

    a.YRange = a.AxisYMax - a.AxisYMin;
    a.XRange = a.AxisXMax - a.AxisXMin;
    const double width = GraphWidthFactor * a.XRange;
    canvas.SetScale(a.AxisXMin - a.XRange / 10, a.AxisYMax + a.YRange / 10, width, -GraphHeightFactor * a.YRange);

    canvas.Box(a.AxisXMin, a.AxisYMin, a.AxisXMax, a.AxisYMax, fore, false);

    // The X title ends at the half width taken as an x coordinate, its lower
    // edge 0.15 of the range below the frame; the Y title begins left of the
    // frame, centred a twentieth above it.
    canvas.Text(width / 2 - canvas.TextWidth(a.AxisXTitle), a.AxisYMin - 0.15 * a.YRange - canvas.TextHeight(a.AxisXTitle),
                a.AxisXTitle, fore);
    canvas.Text(a.AxisXMin - a.XRange / 20, a.AxisYMax + a.YRange / 20 - canvas.TextHeight(a.AxisYTitle) / 2,
                a.AxisYTitle, fore);

    canvas.SetLineWidth(1);
    canvas.SetLineStyle(LineStyle::Dot);
    if (const auto nx = GridIntervals(a.XRange, a.AxisXStep)) {
        for (int i = 1; i <= *nx - 1; ++i) {
            const double x = a.AxisXMin + i * a.AxisXStep;
            canvas.Line(x, a.AxisYMin, x, a.AxisYMax, fore);
        }
        const bool fine = a.AxisXStep < 1;
        const double y = a.AxisYMin - a.YRange / 20;
        for (int i = 0; i <= *nx; ++i) {
            const double v = a.AxisXMin + i * a.AxisXStep;
            const std::string label = fine ? FormatRight(v, "#0.0", 4) : FormatRight(v, "##0", 3);
            canvas.Text(v - canvas.TextWidth(label) / 2, y - canvas.TextHeight(label) / 2, label, fore);
        }
    }
    if (const auto ny = GridIntervals(a.YRange, a.AxisYStep)) {
        for (int i = 1; i <= *ny - 1; ++i) {
            const double y = a.AxisYMin + i * a.AxisYStep;
            canvas.Line(a.AxisXMin, y, a.AxisXMax, y, fore);
        }
        for (int i = 0; i <= *ny; ++i) {
            const double v = a.AxisYMin + i * a.AxisYStep;
            const auto [x, label] = YLabel(canvas, a, v);
            canvas.Text(x, v - canvas.TextHeight(label) / 2, label, fore);
        }
    }
    canvas.SetLineStyle(LineStyle::Solid);

    const bool polylines = lines != GraphLines::Dot;
    const bool markers = lines != GraphLines::Line;
    // Only what the arrays hold is drawn, whatever the counts say.
    const int steps = std::min({series.StepCount, series.StepDay.IsAllocated() ? series.StepDay.UBound() : -1,
                                series.PlotValue.IsAllocated() ? series.PlotValue.UBound(1) : -1});
    const int count = std::min({series.PlotNodeCount, series.PlotValue.IsAllocated() ? series.PlotValue.UBound(2) : 0,
                                series.PlotNode.IsAllocated() ? series.PlotNode.UBound() : 0});
    for (int k = 1; k <= count; ++k) {
        const Color ink = IndexColor(Data, k);
        if (polylines) {
            // Thousands of short segments a series: square ends cover the
            // joints as round ones would, at a fraction of the cost.
            canvas.SetLineWidth(4);
            canvas.SetLineEnds(LineEnds::Square);
            for (int j = 0; j <= steps - 1; ++j) {
                const double x0 = series.StepDay(j), y0 = series.PlotValue(j, k);
                const double x1 = series.StepDay(j + 1), y1 = series.PlotValue(j + 1, k);
                if (y0 != 0 && InFrame(a, x0, y0) && InFrame(a, x1, y1)) canvas.Line(x0, y0, x1, y1, ink);
            }
        }
        if (markers) {
            canvas.SetLineWidth(1);
            canvas.SetLineEnds(LineEnds::Round);
            for (int j = 0; j <= steps; ++j) {
                const double x = series.StepDay(j), y = series.PlotValue(j, k);
                if (y != 0 && InFrame(a, x, y)) DrawDot(canvas, a, x, y, k, ink);
            }
        }
    }

    for (int k = 1; k <= count; ++k) {
        const double yk = a.AxisYMax - (k - 1) * a.YRange / 20;
        const Color ink = IndexColor(Data, k);
        canvas.SetLineWidth(4);
        const std::string text = "節点" + FormatRight(series.PlotNode(k), "###", 3);
        if (polylines) canvas.Line(a.AxisXMax + a.XRange / 40, yk, a.AxisXMax + a.XRange / 15, yk, ink);
        canvas.Text(a.AxisXMax + a.XRange / 14, yk - canvas.TextHeight(text) / 2, text, fore);
        canvas.SetLineWidth(1);
        if (markers) DrawDot(canvas, a, a.AxisXMax + a.XRange / 22, yk, k, ink);
    }
    canvas.SetLineWidth(1);
    canvas.SetLineEnds(LineEnds::Round);
    return DrawStatus::Drawn;
}

int GraphFontPointSize(int windowPixelWidth) {
    constexpr int TwipsPerPixel = 15;
    const int points = windowPixelWidth * TwipsPerPixel / 1000;
    return std::max(points, 6);
}
