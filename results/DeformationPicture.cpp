/*
 * Draws two line pictures of the displayed step: element outlines with their displaced copies, and
 * outlines with stress crosses at the Gauss points. BeginResultFrame has to succeed first, because
 * the lengths and the title position are taken from the frame it leaves in the picture; any other
 * status is returned at once. Tables that lack the step or an element reduce the drawing to
 * outlines and still end in Drawn. The title functions serve the contour pictures as well.
 */
#include "DeformationPicture.h"

#include "ResultView.h"
#include "platform/PictureCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegree = 0.0174533;   // degrees to radians, as the direction column is read
// Already in radians, because it is added to an angle that kDegree has converted.
constexpr double kRightAngle = 1.5708;

// One line of a cross: |a| long along theta, centred on (x, y).
void CrossLine(PictureCanvas& canvas, double x, double y, double a, double theta, Color color) {
    // Half the length goes to either side of the centre: a = -4 at theta 0 gives dx = 2, a line
    // from x - 2 to x + 2. The sign of a is dropped here; the caller shows it by colour.
    const double dx = std::abs(a) * std::cos(theta) / 2;
    const double dy = std::abs(a) * std::sin(theta) / 2;
    canvas.Line(x - dx, y - dy, x + dx, y + dy, color);
}

}  // namespace

void DrawStepTitle(ResultPicture& picture) {
    PictureCanvas& canvas = picture.Canvas;
    const ResultFrame& frame = picture.Frame;
    const double R = frame.DrawSize;
    const std::string title = "Step No.=" + FormatRight(picture.Data.DisplayStep, "##0", 4);
    canvas.SetTextOpaque(false);
    canvas.Text(FitTitleX(picture, frame.Box.XMin + 0.95 * R, title), frame.Box.YMax + R / 12, title,
                canvas.ForeColor());
}

double FitTitleX(const ResultPicture& picture, double x, std::string_view title) {
    PictureCanvas& canvas = picture.Canvas;
    // A line's height clear of the edge: a title ending right at it reads
    // as cut off.
    const double right = canvas.ToUserX(canvas.PixelWidth() - canvas.TextPixelHeight(title));
    const double fitted = right - canvas.TextWidth(title);
    // The left limit is applied last and so wins when the title is wider than the space: x = 5,
    // fitted = -2 and XMin = 0 give 0. std::clamp would not do, as its bounds would then be
    // reversed.
    return std::max(std::min(x, fitted), picture.Frame.Box.XMin);
}

DrawStatus DrawDeformation(ResultPicture& picture) {
    if (const DrawStatus status = BeginResultFrame(picture); status != DrawStatus::Drawn) return status;
    PictureCanvas& canvas = picture.Canvas;
    const ResultView& view = picture.View;
    const ResultMesh& mesh = view.Mesh;
    const double R = picture.Frame.DrawSize;
    // With R = 100 and a largest displacement of 0.5, s is 10, so that displacement is drawn 5
    // long.
    const double s = view.MaxDisplacement > 0 ? R / view.MaxDisplacement / 20 : 0.0;
    const double factor = s * picture.Options.PicFactor;
    DrawStepTitle(picture);

    const Color outline = IndexColor(picture.Data, 0);
    const Color deformed = IndexColor(picture.Data, 5);
    const CornerDispStep step = view.CornerDisp.Step(picture.Data.DisplayStep);
    const int corners = mesh.NodesPerElement;

    for (int e = mesh.FirstDrawElement; e <= mesh.LastDrawElement; ++e) {
        if (!mesh.HasElement(e)) continue;
        OutlineOf(canvas, mesh, e, outline);
        if (step && e <= step.ElementCount) {
            // Dots tell the displaced edges from the solid outline when colour cannot.
            if (picture.Options.Monochrome) canvas.SetLineStyle(LineStyle::Dot);
            // Edge k joins corners k and k + 1, so the last edge of a four-node element asks for
            // corner 5, which has to repeat corner 1 for the figure to close. A displacement the
            // table lacks counts as 0.
            for (int k = 1; k <= corners; ++k) {
                const double x1 = mesh.ElemCornerX(e, k) + factor * step.At(k, 1, e).value_or(0.0);
                const double y1 = mesh.ElemCornerY(e, k) + factor * step.At(k, 2, e).value_or(0.0);
                const double x2 = mesh.ElemCornerX(e, k + 1) + factor * step.At(k + 1, 1, e).value_or(0.0);
                const double y2 = mesh.ElemCornerY(e, k + 1) + factor * step.At(k + 1, 2, e).value_or(0.0);
                canvas.Line(x1, y1, x2, y2, deformed);
            }
            // Restored before the numbers and the next element's outline, which would otherwise be
            // dotted too.
            canvas.SetLineStyle(LineStyle::Solid);
        }
        DrawElementNumbers(picture, e, IndexColor(picture.Data, 1), IndexColor(picture.Data, 3), true);
    }
    return DrawStatus::Drawn;
}

DrawStatus DrawStressArrow(ResultPicture& picture) {
    if (const DrawStatus status = BeginResultFrame(picture); status != DrawStatus::Drawn) return status;
    PictureCanvas& canvas = picture.Canvas;
    const ResultView& view = picture.View;
    const ResultMesh& mesh = view.Mesh;
    const double R = picture.Frame.DrawSize;
    DrawStepTitle(picture);

    // The length of a line per N/mm2; 0 when either divisor is.
    const double range = std::abs(view.StressScaleMax);
    const double perStress = range > 0 && view.ArrowStressMax != 0
                                 ? R / range / 5 / view.ArrowStressMax * picture.Options.PicFactor
                                 : 0.0;
    const Color outline = IndexColor(picture.Data, 0);
    const Color tension = IndexColor(picture.Data, 2);
    const Color compression = IndexColor(picture.Data, 1);
    // A zero scale leaves the step empty, and the loop then stops after outline and numbers.
    const GaussStep step = perStress != 0 ? view.GaussStress.Step(picture.Data.DisplayStep) : GaussStep{};

    for (int e = mesh.FirstDrawElement; e <= mesh.LastDrawElement; ++e) {
        if (!mesh.HasElement(e)) continue;
        OutlineOf(canvas, mesh, e, outline);
        DrawElementNumbers(picture, e, IndexColor(picture.Data, 1), IndexColor(picture.Data, 2), true);
        // The crosses need components 1 to 3: both stresses and the direction.
        if (!step || step.Components < 3 || e > step.ElementCount) continue;
        for (int p = 1; p <= 9; ++p) {
            const auto at = view.GaussPoint(p, e);
            if (!at) continue;
            const double s1 = *step.At(1, p, e), s2 = *step.At(2, p, e);
            const double theta = *step.At(3, p, e) * kDegree;
            CrossLine(canvas, at->first, at->second, s1 * perStress, theta, s1 > 0 ? tension : compression);
            // The second stress acts at right angles to the first, so one stored direction serves
            // both lines.
            CrossLine(canvas, at->first, at->second, s2 * perStress, theta + kRightAngle, s2 > 0 ? tension : compression);
        }
    }
    return DrawStatus::Drawn;
}
