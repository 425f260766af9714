#include "ContourPicture.h"

#include "DeformationPicture.h"

#include "ResultView.h"
#include "platform/PictureCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Rule = ResultView::ElementRule;

// Where a member's nodal values come from.
enum class Values { NodeTemp, NodeStress, NodeCrackIndex, MaxTemp, MaxStress, MinCrack };
// Its colour range before the magnification.
enum class Range { Temp, Stress, MaxTemp, MaxStress, Crack };
// How many elements it draws.
enum class Count { Thermal, StepRecord, CPStepRecord, AllPeriod };

struct ContourMember {
    Values Source;
    Range Limits;
    bool ClampBelowZero;      // cells below 0 painted as 0 (the CP stresses)
    std::string_view Title;   // empty: the step label
    double TitleX;            // fraction of R; 0: the data block's TitleXFactor
    Count Elements;
};

constexpr std::string_view kMaxTempTitle = "全期間を通じての最高温度";
constexpr std::string_view kMaxStressTitle = "全期間を通じての最大応力";
constexpr std::string_view kMinCrackTitle = "全期間を通じての最小ひび割れ指数";

constexpr ContourMember kThermalColor{Values::NodeTemp, Range::Temp, false, {}, 0, Count::Thermal};
constexpr ContourMember kCPStressColor{Values::NodeStress, Range::Stress, true, {}, 0, Count::CPStepRecord};
constexpr ContourMember kFEMCrackIndex{Values::NodeCrackIndex, Range::Crack, false, {}, 0, Count::StepRecord};
constexpr ContourMember kCPMCrackIndex{Values::NodeCrackIndex, Range::Crack, false, {}, 0, Count::CPStepRecord};
constexpr ContourMember kMaxTemp{Values::MaxTemp, Range::MaxTemp, false, kMaxTempTitle, 0, Count::AllPeriod};
constexpr ContourMember kMaxStressF{Values::MaxStress, Range::MaxStress, false, kMaxStressTitle, 0, Count::AllPeriod};
constexpr ContourMember kMaxCrackF{Values::MinCrack, Range::Crack, false, kMinCrackTitle, 0.8, Count::AllPeriod};
constexpr ContourMember kMaxStressC{Values::MaxStress, Range::MaxStress, true, kMaxStressTitle, 0, Count::AllPeriod};
constexpr ContourMember kMaxCrackC{Values::MinCrack, Range::Crack, false, kMinCrackTitle, 0.8, Count::AllPeriod};

// The value of node n for the member; nothing outside the tables read.
std::optional<double> NodeValue(const ResultView& view, Values source, int n, int step) {
    switch (source) {
    case Values::NodeTemp: return view.NodeTemp.At(n, step);
    case Values::NodeStress: return view.NodeStress.At(n, step);
    case Values::NodeCrackIndex: return view.NodeCrackIndex.At(n, step);
    case Values::MaxTemp: return view.ExtremeAt(view.MaxTempNode, n, 1);
    case Values::MaxStress: return view.ExtremeAt(view.MaxStressNode, n, 1);
    case Values::MinCrack: return view.ExtremeAt(view.MinCrackNode, n, 1);
    }
    return std::nullopt;
}

struct ColourRange {
    double Lo = 0;
    double Hi = 0;
};

ColourRange RangeOf(const ResultView& view, Range limits, double picFactor) {
    switch (limits) {
    case Range::Temp: return {MagnifiedLimit(view.TempScaleMin, picFactor), MagnifiedLimit(view.TempScaleMax, picFactor)};
    case Range::Stress:
        return {MagnifiedLimit(view.StressScaleMin, picFactor), MagnifiedLimit(view.StressScaleMax, picFactor)};
    case Range::MaxTemp:
        return {MagnifiedLimit(view.MaxTempScaleMin, picFactor), MagnifiedLimit(view.MaxTempScaleMax, picFactor)};
    case Range::MaxStress:
        return {MagnifiedLimit(view.MaxStressScaleMin, picFactor), MagnifiedLimit(view.MaxStressScaleMax, picFactor)};
    case Range::Crack: return {0, MagnifiedLimit(5.0, picFactor)};
    }
    return {};
}

int ElementCountOf(const ResultView& view, Count rule, int step) {
    int n = 0;
    switch (rule) {
    case Count::Thermal: n = view.ElementsAtStep(step, Rule::ThermalContour); break;
    case Count::StepRecord: n = view.ElementsAtStep(step, Rule::StepRecord); break;
    case Count::CPStepRecord: n = view.ElementsAtStep(step, Rule::CPStepRecord); break;
    case Count::AllPeriod: n = view.MaxListElementCount; break;
    }
    // Elements the mesh does not have cannot be drawn.
    return n < view.Mesh.ElementCount ? n : view.Mesh.ElementCount;
}

Color RampColor(double value, const ColourRange& range, int& r, int& g, int& b) {
    ColorScale(value, range.Lo, range.Hi, r, g, b);
    return Rgb(r, g, b);
}

// The legend value as its 15-digit text reads back, so that a value such
// as 0.1 + 0.2 prints as the decimal it stands for.
double ThroughText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return std::strtod(text, nullptr);
}

// A legend label of value v with `room` from its start to the right edge of
// the picture: "##0.0" in a field of five.  One wider than the room (a value
// of 39 digits: the files hold values up to the largest float) would be cut
// off at the edge, and the digits left read as another number; it takes the
// exponent form "3.0E+38" when that is narrower.  A label that fits stays.
std::string LegendLabel(PictureCanvas& canvas, double v, double room) {
    std::string label = FormatRight(v, "##0.0", 5);
    const double width = std::abs(canvas.TextWidth(label));
    if (!(width > room)) return label;
    std::string exponent = FormatRight(v, "0.0E+00", 5);
    return std::abs(canvas.TextWidth(exponent)) < width ? exponent : label;
}

// The view frame, the step label or title and the legend.
DrawStatus BeginContour(ResultPicture& picture, const ColourRange& range, std::string_view title, double titleX) {
    if (const DrawStatus status = BeginResultFrame(picture); status != DrawStatus::Drawn) return status;
    PictureCanvas& canvas = picture.Canvas;
    const ProgramData& Data = picture.Data;
    const ViewFrame& box = picture.Frame.Box;
    const double R = picture.Frame.DrawSize;
    const Color fore = IndexColor(Data, 0);
    canvas.SetTextOpaque(false);

    if (title.empty()) {
        DrawStepTitle(picture);
    } else {
        const double x = box.XMin + (titleX != 0 ? titleX : Data.TitleXFactor) * R;
        canvas.Text(FitTitleX(picture, x, title), box.YMax + R / 12, title, fore);
    }

    const double yb = box.YMax - R / 3;
    const double h = (R / 3) / 11;
    const double xl = box.XMin + Data.LegendLeftFactor * R;
    const double xr = box.XMin + Data.LegendRightFactor * R;
    const double dv = (range.Hi - range.Lo) / 10;
    int r = 0, g = 0, b = 0;
    for (int i = 0; i <= 10; ++i)
        canvas.Box(xl, yb + i * h, xr, yb + (i + 1) * h, RampColor(range.Lo + i * dv, range, r, g, b), true);
    const Color white = Rgb(255, 255, 255);
    // The labels begin a line's height right of the legend (the height of
    // a line, negative with y upward, is that of any text).
    const double t = canvas.TextHeight("0");
    const double room = std::abs(canvas.ToUserX(canvas.PixelWidth()) - (xr - t));
    for (int i = 0; i <= 10; ++i) {
        canvas.Line(xl, yb + i * h, xr, yb + i * h, white);
        const std::string label = LegendLabel(canvas, ThroughText(range.Lo + i * dv), room);
        canvas.Text(xr - t, yb + i * h - t, label, fore);
    }
    canvas.Box(xl, yb, xr, box.YMax, fore, false);
    return DrawStatus::Drawn;
}

// The outline and, as the menus ask, the numbers of element e.
void OutlineAndNumbers(ResultPicture& picture, int e, Color outline) {
    OutlineOf(picture.Canvas, picture.View.Mesh, e, outline);
    // Transparent over the contour colours.
    DrawElementNumbers(picture, e, IndexColor(picture.Data, -1), IndexColor(picture.Data, 2), false);
}

// The corners of element e, counter-clockwise from the lower left.
struct Quad {
    double X[4];
    double Y[4];
    // The bilinear map of the parametric square onto the element.
    UserPoint At(double u, double v) const {
        const double w1 = (1 - u) * (1 - v), w2 = u * (1 - v), w3 = u * v, w4 = (1 - u) * v;
        return {w1 * X[0] + w2 * X[1] + w3 * X[2] + w4 * X[3], w1 * Y[0] + w2 * Y[1] + w3 * Y[2] + w4 * Y[3]};
    }
    // The image of [u0, u1] x [v0, v1].
    std::array<UserPoint, 4> Cell(double u0, double u1, double v0, double v1) const {
        return {At(u0, v0), At(u1, v0), At(u1, v1), At(u0, v1)};
    }
};

Quad QuadOf(const ResultMesh& mesh, int e) {
    Quad q;
    for (int k = 0; k < 4; ++k) {
        q.X[k] = mesh.ElemCornerX(e, k + 1);
        q.Y[k] = mesh.ElemCornerY(e, k + 1);
    }
    return q;
}

// The parametric splits of the Gauss-point patches: 0, 5/18, 13/18, 1 (the
// 5 : 8 : 5 weights of the 3-point rule).
constexpr double kSplit[4] = {0.0, 5.0 / 18, 13.0 / 18, 1.0};
constexpr int kNodalCells = 16;
constexpr int kGaussPatches = 9;

// The cells of every element of the mesh in pixels, in the order the
// drawers paint them: nodal cell (r, c) at (r - 1) 4 + (c - 1), patch (i, j)
// at (i - 1) 3 + (j - 1).  Mapped again only when the scale, the picture's
// size, the mesh or the kind of cell changed since the last frame.
const ContourCells& CellsInPixels(ResultPicture& picture, int cellsPerElement) {
    ContourCells& cells = picture.Frame.Cells;
    const PictureCanvas& canvas = picture.Canvas;
    const ResultMesh& mesh = picture.View.Mesh;
    if (cells.Mesh == &mesh && cells.Corners == mesh.ElemCornerX.Data() && cells.ElementCount == mesh.ElementCount &&
        cells.CellsPerElement == cellsPerElement && cells.Scale == canvas.Scale() &&
        cells.PixelWidth == canvas.PixelWidth() && cells.PixelHeight == canvas.PixelHeight())
        return cells;

    const int E = mesh.Loaded ? mesh.ElementCount : 0;
    cells.Mesh = &mesh;
    cells.Corners = mesh.ElemCornerX.Data();
    cells.ElementCount = E;
    cells.CellsPerElement = cellsPerElement;
    cells.Scale = canvas.Scale();
    cells.PixelWidth = canvas.PixelWidth();
    cells.PixelHeight = canvas.PixelHeight();
    cells.Points.assign(static_cast<std::size_t>(E) * cellsPerElement * 4, PixelPoint{});
    cells.Mapped = mesh.NodesPerElement == 4;
    if (!cells.Mapped) return cells;

    for (int e = 1; e <= E; ++e) {
        const Quad quad = QuadOf(mesh, e);
        PixelPoint* out = cells.Points.data() + static_cast<std::size_t>(e - 1) * cellsPerElement * 4;
        auto put = [&](const std::array<UserPoint, 4>& cell) {
            for (const UserPoint& p : cell) *out++ = {canvas.ToPixelX(p.X), canvas.ToPixelY(p.Y)};
        };
        if (cellsPerElement == kNodalCells) {
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 4; ++col) put(quad.Cell(col / 4.0, (col + 1) / 4.0, row / 4.0, (row + 1) / 4.0));
        } else {
            for (int i = 1; i <= 3; ++i)
                for (int j = 1; j <= 3; ++j) put(quad.Cell(kSplit[i - 1], kSplit[i], kSplit[j - 1], kSplit[j]));
        }
    }
    return cells;
}

DrawStatus DrawNodalContour(ResultPicture& picture, const ContourMember& member) {
    const ResultView& view = picture.View;
    const ColourRange range = RangeOf(view, member.Limits, picture.Options.PicFactor);
    if (const DrawStatus status = BeginContour(picture, range, member.Title, member.TitleX); status != DrawStatus::Drawn)
        return status;
    PictureCanvas& canvas = picture.Canvas;
    const ResultMesh& mesh = view.Mesh;
    const int step = picture.Data.DisplayStep;
    const int nE = ElementCountOf(view, member.Elements, step);
    const Color outline = IndexColor(picture.Data, 1);
    const ContourCells& cells = CellsInPixels(picture, kNodalCells);
    int r = 0, g = 0, b = 0;

    for (int e = 1; e <= nE; ++e) {
        if (!mesh.HasElement(e) || mesh.NodesPerElement != 4) continue;
        std::optional<double> v[4];
        bool whole = cells.Holds(e);
        for (int k = 0; k < 4 && whole; ++k) {
            v[k] = NodeValue(view, member.Source, mesh.ElementNode(e, k + 1), step);
            whole = v[k].has_value();
        }
        if (whole) {
            const std::array<double, 16> T = ContourCellValues(*v[0], *v[1], *v[2], *v[3]);
            for (int i = 0; i < kNodalCells; ++i) {
                double t = T[i];
                if (member.ClampBelowZero && t < 0) t = 0;
                canvas.FillPixelPolygon(cells.Cell(e, i), RampColor(t, range, r, g, b));
            }
        }
        OutlineAndNumbers(picture, e, outline);
    }
    return DrawStatus::Drawn;
}

}  // namespace

std::array<double, 16> ContourCellValues(double v1, double v2, double v3, double v4) {
    std::array<double, 16> T{};
    for (int r = 1; r <= 4; ++r) {
        const double left = v1 + (v4 - v1) * (r - 1) / 3;
        const double right = v2 + (v3 - v2) * (r - 1) / 3;
        for (int c = 1; c <= 4; ++c) T[(r - 1) * 4 + (c - 1)] = left + (right - left) * (c - 1) / 3;
    }
    return T;
}

double MagnifiedLimit(double limit, double picFactor) {
    if (picFactor == 0 || !std::isfinite(picFactor)) return limit;
    // A magnification so small that the limit overflows is no magnification either.
    const double divided = limit / picFactor;
    return std::isfinite(divided) ? divided : limit;
}

DrawStatus DrawThermalColor(ResultPicture& picture) { return DrawNodalContour(picture, kThermalColor); }
DrawStatus DrawCPStressColor(ResultPicture& picture) { return DrawNodalContour(picture, kCPStressColor); }
DrawStatus DrawFEMCrackIndex(ResultPicture& picture) { return DrawNodalContour(picture, kFEMCrackIndex); }
DrawStatus DrawCPMCrackIndex(ResultPicture& picture) { return DrawNodalContour(picture, kCPMCrackIndex); }
DrawStatus DrawMaxTemp(ResultPicture& picture) { return DrawNodalContour(picture, kMaxTemp); }
DrawStatus DrawMaxStressF(ResultPicture& picture) { return DrawNodalContour(picture, kMaxStressF); }
DrawStatus DrawMaxCrackF(ResultPicture& picture) { return DrawNodalContour(picture, kMaxCrackF); }
DrawStatus DrawMaxStressC(ResultPicture& picture) { return DrawNodalContour(picture, kMaxStressC); }
DrawStatus DrawMaxCrackC(ResultPicture& picture) { return DrawNodalContour(picture, kMaxCrackC); }

DrawStatus DrawStressColor(ResultPicture& picture) {
    const ResultView& view = picture.View;
    const double picFactor = picture.Options.PicFactor;
    const ColourRange range{MagnifiedLimit(view.StressScaleMin, picFactor), MagnifiedLimit(view.StressScaleMax, picFactor)};
    if (const DrawStatus status = BeginContour(picture, range, {}, 0); status != DrawStatus::Drawn) return status;
    PictureCanvas& canvas = picture.Canvas;
    const ResultMesh& mesh = view.Mesh;
    const int step = picture.Data.DisplayStep;
    const int nE = ElementCountOf(view, Count::StepRecord, step);
    const Color outline = IndexColor(picture.Data, -1);
    const bool patches = mesh.GaussPerDirection == 3 && mesh.NodesPerElement == 4;
    const GaussStep stresses = patches && nE > 0 ? view.GaussStress.Step(step) : GaussStep{};
    const ContourCells* cells = stresses ? &CellsInPixels(picture, kGaussPatches) : nullptr;
    int r = 0, g = 0, b = 0;

    for (int e = 1; e <= nE; ++e) {
        if (!mesh.HasElement(e)) continue;
        if (cells && cells->Holds(e)) {
            for (int p = 1; p <= kGaussPatches; ++p) {
                const std::optional<double> s = stresses.At(1, p, e);
                if (!s) continue;
                canvas.FillPixelPolygon(cells->Cell(e, p - 1), RampColor(*s, range, r, g, b));
            }
        }
        OutlineAndNumbers(picture, e, outline);
    }
    return DrawStatus::Drawn;
}
