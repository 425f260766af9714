/*
 * Draws the blocks with their division lines and numbers, and finds the block under a position.
 * Both functions work on the corner list in the data block, with corners A to D stored as 1 to 4,
 * and both cap the block count at the rows that list holds. The drawing first widens a frame over
 * every corner, then sets the canvas scale from it, and only then draws in model coordinates.
 */
#include "BlockPicture.h"

#include "platform/PictureCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Point {
    double X = 0;
    double Y = 0;
};

// A division line whose end cannot be placed (an edge without run in the
// direction it is interpolated along) is left out.
void DivisionLine(PictureCanvas& canvas, Point p, Point q, Color color) {
    // Dividing by an edge's zero run gives an infinity, or NaN for 0 / 0, and isfinite rejects
    // both.
    if (std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(q.X) && std::isfinite(q.Y))
        canvas.Line(p.X, p.Y, q.X, q.Y, color);
}

}  // namespace

DrawStatus DrawBlockDivision(PictureCanvas& canvas, const ProgramData& Data) {
    const Color white = IndexColor(Data, 0);
    const Color cyan = IndexColor(Data, 1);
    canvas.SetBackColor(IndexColor(Data, -1));
    canvas.SetForeColor(white);
    canvas.Clear();

    const Array<double>& corner = Data.BlockCorner;
    const bool haveCorners = corner.IsAllocated() && corner.Rank() == 3 && corner.UBound(2) >= 4 && corner.UBound(3) >= 2;
    // A list that is missing or has another shape counts as no blocks, so no corner is read from
    // it. A BlockCount of 5 with 3 rows draws 3.
    const int blocks = haveCorners ? std::clamp(Data.BlockCount, 0, corner.UBound(1)) : 0;
    ViewFrame frame;
    for (int b = 1; b <= blocks; ++b)
        for (int k = 1; k <= 4; ++k) frame.Widen(corner(b, k, 1), corner(b, k, 2));
    // The canvas is already cleared here, so a refused frame leaves it blank.
    if (const DrawStatus status = frame.Check(); status != DrawStatus::Drawn) return status;
    canvas.SetScale(frame.Scale(Data.ZoomX, Data.ZoomY, Data.PanX, Data.PanY));
    canvas.SetLineStyle(LineStyle::Solid);

    // Division points present in the lists: index 1 .. count + 1 of the
    // block's row, within what the lists hold.
    const bool haveDivisions = Data.DivCount.IsAllocated() && Data.DivLower.IsAllocated() &&
                               Data.DivUpper.IsAllocated() && Data.DivCount.Rank() == 2 &&
                               Data.DivCount.UBound(2) >= 2 && Data.DivLower.Rank() == 3 &&
                               Data.DivUpper.Rank() == 3;
    // Gives 0 for a block without a row in the lists, which makes both division loops below skip
    // it.
    auto divisions = [&](int b, int d) {
        if (!haveDivisions || b > Data.DivCount.UBound(1) || b > Data.DivLower.UBound(1) ||
            b > Data.DivUpper.UBound(1))
            return 0;
        const int pointUpper = std::min(Data.DivLower.UBound(2), Data.DivUpper.UBound(2));
        return std::min(Data.DivCount(b, d), pointUpper);
    };

    for (int b = 1; b <= blocks; ++b) {
        const Point A{corner(b, 1, 1), corner(b, 1, 2)};
        const Point B{corner(b, 2, 1), corner(b, 2, 2)};
        const Point C{corner(b, 3, 1), corner(b, 3, 2)};
        const Point D{corner(b, 4, 1), corner(b, 4, 2)};
        // Set again for each block, because the division lines of the block before left the width
        // at 1.
        canvas.SetLineWidth(3);
        canvas.Line(A.X, A.Y, B.X, B.Y, cyan);
        canvas.Line(B.X, B.Y, C.X, C.Y, cyan);
        canvas.Line(C.X, C.Y, D.X, D.Y, cyan);
        canvas.Line(D.X, D.Y, A.X, A.Y, cyan);
        canvas.SetLineWidth(1);
        // The inner points only: the first and last lie on the outline.
        // Each slope is taken before it multiplies, as the lines were always
        // placed.
        const int nx = divisions(b, 1);
        // A count of n has n + 1 points, so the inner ones are 2 to n: for 4 parts, points 2, 3
        // and 4.
        for (int i = 2; i <= nx; ++i) {
            const double px = Data.DivLower(b, i, 1);
            const double qx = Data.DivUpper(b, i, 1);
            // The lists hold only x here; y comes from the edge A-B or D-C at that x. With A (0,
            // 0), B (10, 5) and px 4, y is 0.5 * 4 = 2.
            DivisionLine(canvas, {px, A.Y + (B.Y - A.Y) / (B.X - A.X) * (px - A.X)},
                         {qx, D.Y + (C.Y - D.Y) / (C.X - D.X) * (qx - D.X)}, white);
        }
        const int ny = divisions(b, 2);
        for (int i = 2; i <= ny; ++i) {
            const double py = Data.DivLower(b, i, 2);
            const double qy = Data.DivUpper(b, i, 2);
            // The roles swap for y divisions: y is stored and x is found on A-D or B-C. With A (0,
            // 0), D (2, 10) and py 5, x is 0.2 * 5 = 1.
            DivisionLine(canvas, {A.X + (D.X - A.X) / (D.Y - A.Y) * (py - A.Y), py},
                         {B.X + (C.X - B.X) / (C.Y - B.Y) * (qy - B.Y), qy}, white);
        }
        canvas.SetTextOpaque(false);
        const std::string number = std::to_string(b);
        const double cx = (A.X + B.X + C.X + D.X) / 4;
        const double cy = (A.Y + B.Y + C.Y + D.Y) / 4;
        canvas.Text(cx - canvas.TextWidth(number) / 2, cy - canvas.TextHeight(number) / 2, number, cyan);
    }
    return DrawStatus::Drawn;
}

// Tests against the upright rectangle from corner A to corner C, so A must hold the smaller x and
// y; B and D play no part. Returns 0 when no block matches or the corner list is not usable.
int BlockAt(const ProgramData& Data, double x, double y) {
    const Array<double>& corner = Data.BlockCorner;
    if (!corner.IsAllocated() || corner.Rank() != 3 || corner.UBound(2) < 3 || corner.UBound(3) < 2) return 0;
    const int blocks = std::clamp(Data.BlockCount, 0, corner.UBound(1));
    // The mouse reports single-precision positions.
    const float mx = static_cast<float>(x);
    const float my = static_cast<float>(y);
    int found = 0;
    for (int b = 1; b <= blocks; ++b) {
        // The corners are narrowed like the position, so a point exactly on an edge compares
        // equal. Kept as a double, 0.1 would be less than the float 0.1 and the edge would be
        // missed.
        const float ax = static_cast<float>(corner(b, 1, 1));
        const float ay = static_cast<float>(corner(b, 1, 2));
        const float cx = static_cast<float>(corner(b, 3, 1));
        const float cy = static_cast<float>(corner(b, 3, 2));
        // Edges count as inside and the loop runs on, so the highest number wins: on an edge
        // shared by blocks 1 and 2 the result is 2.
        if (ax <= mx && mx <= cx && ay <= my && my <= cy) found = b;
    }
    return found;
}
