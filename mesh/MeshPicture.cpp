/*
 * Draws the finite-element mesh on a picture canvas and lays band marks over it. DrawElementMesh
 * first measures a frame around the usable elements, sets the scale, then paints block outlines,
 * elements with their numbers, and node marks, later layers covering earlier ones. Both drawing
 * functions read the mesh arrays through the cut counts of BoundsOf. The measured extent is kept
 * in MeshExtent, from which DrawBandMarks takes its mark size; that function neither clears nor
 * scales the canvas, so it must follow a completed mesh drawing.
 */
#include "MeshPicture.h"

#include "platform/PictureCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Element corners 1..4 and corner 5 = corner 1, closing the outline.
using Corners = std::array<UserPoint, 5>;

// What a drawing may read: counts cut to what the arrays hold, so a mesh
// and arrays that do not belong together draw what they can and never read
// outside an array.
struct MeshBounds {
    int Elements = 0;
    int NodeUpper = -1;  // highest node with coordinates
};

// An unallocated array gives -1, so loops from 1 up to this bound do not run.
int Upper(const Array<int>& a) { return a.IsAllocated() ? a.UBound(1) : -1; }
int Upper(const Array<double>& a) { return a.IsAllocated() ? a.UBound(1) : -1; }

// The shape of ElementNode is tested before its bounds are used; a wrong shape leaves Elements at
// 0 and nothing is drawn. The node limit is the smaller of the two coordinate arrays, since a node
// needs both x and y.
MeshBounds BoundsOf(const ProgramData& Data) {
    MeshBounds b;
    if (Data.ElementNode.IsAllocated() && Data.ElementNode.Rank() == 2 && Data.ElementNode.UBound(2) >= 4)
        b.Elements = std::clamp(Data.ElementCount, 0, Data.ElementNode.UBound(1));
    b.NodeUpper = std::min(Upper(Data.NodeX), Upper(Data.NodeY));
    return b;
}

bool ValidNode(const MeshBounds& b, int node) { return node >= 0 && node <= b.NodeUpper; }

// False when a corner names a node without coordinates: that element is left out.
bool ElementCorners(const ProgramData& Data, const MeshBounds& b, int e, Corners& c) {
    // On a false return c may be partly overwritten, so callers skip the element without using it.
    for (int j = 1; j <= 4; ++j) {
        const int node = Data.ElementNode(e, j);
        if (!ValidNode(b, node)) return false;
        c[j - 1] = {Data.NodeX(node), Data.NodeY(node)};
    }
    c[4] = c[0];
    return true;
}

void Outline(PictureCanvas& canvas, const Corners& c, Color color) {
    for (int j = 0; j < 4; ++j) canvas.Line(c[j].X, c[j].Y, c[j + 1].X, c[j + 1].Y, color);
}

void BlockOutlines(PictureCanvas& canvas, const ProgramData& Data) {
    const Array<double>& corner = Data.BlockCorner;
    if (!corner.IsAllocated() || corner.Rank() != 3 || corner.UBound(2) < 4 || corner.UBound(3) < 2) return;
    const int blocks = std::min(Data.BlockCount, corner.UBound(1));
    const Color cyan = IndexColor(Data, 1);
    for (int b = 1; b <= blocks; ++b) {
        canvas.SetLineWidth(3);
        for (int k = 1; k <= 4; ++k) {
            // Wraps the outline round: corners 1, 2, 3 lead to 2, 3, 4, and corner 4 gives 4 % 4 +
            // 1 = 1.
            const int next = k % 4 + 1;
            canvas.Line(corner(b, k, 1), corner(b, k, 2), corner(b, next, 1), corner(b, next, 2), cyan);
        }
    }
}

// An entry outside the array reads as 0, which draws no support glyph and counts as a temperature
// that is not fixed.
int At(const Array<int>& a, int i) { return i >= 0 && i <= Upper(a) ? a(i) : 0; }

// The support glyph of a node: a triangle with its apex at the node, drawn
// apex, first base point, second base point, apex, and a ground line.
void SupportGlyph(PictureCanvas& canvas, double x, double y, double r, int condition, Color color) {
    // Condition 1 puts the triangle to the left of the node, 2 and 3 below it; 3 has no ground
    // line and other values draw nothing. With r = 2 and a node at (100, 50), condition 1 has base
    // points (92, 54) and (92, 46) and its ground line at x = 88.
    std::array<UserPoint, 3> t;
    if (condition == 1) {
        t = {{{x, y}, {x - 4 * r, y + 2 * r}, {x - 4 * r, y - 2 * r}}};
    } else if (condition == 2 || condition == 3) {
        t = {{{x, y}, {x - 2 * r, y - 4 * r}, {x + 2 * r, y - 4 * r}}};
    } else {
        return;
    }
    for (int i = 0; i < 3; ++i) canvas.Line(t[i].X, t[i].Y, t[(i + 1) % 3].X, t[(i + 1) % 3].Y, color);
    if (condition == 1) canvas.Line(x - 6 * r, y + 2 * r, x - 6 * r, y - 2 * r, color);
    if (condition == 2) canvas.Line(x - 2 * r, y - 6 * r, x + 2 * r, y - 6 * r, color);
}

void NodeMarks(PictureCanvas& canvas, const ProgramData& Data, const MeshBounds& b, MeshWindow window, double r) {
    const Color green = IndexColor(Data, 3);
    // Cut to the shortest of the arrays read without a further test below; the mode-dependent
    // arrays are bounded where they are read.
    const int nodes = std::min({Data.NodeCount, b.NodeUpper, Upper(Data.NodePick)});
    const bool fix = Data.InputMode == "Fix" && (window == MeshWindow::Boundary || window == MeshWindow::CPM);
    const bool initialTemp = Data.InputMode == "InitialTemp" && window == MeshWindow::Boundary;
    for (int n = 1; n <= nodes; ++n) {
        if (Data.NodePick(n) == 0) continue;
        const double x = Data.NodeX(n);
        const double y = Data.NodeY(n);
        if (fix) {
            SupportGlyph(canvas, x, y, r, At(Data.FixCondition, n), green);
        } else if (initialTemp) {
            const double temp = n <= Upper(Data.NodeInitialTemp) ? Data.NodeInitialTemp(n) : 0;
            int red = 0, grn = 0, blue = 0;
            ColorScale(temp, 10, 40, red, grn, blue);
            const Color color = Rgb(red, grn, blue);
            // A fixed temperature shows as a filled box of side 3.2 r, any other as a filled
            // circle of radius r, both in the colour of the temperature.
            if (At(Data.NodeTempFixed, n) == 1)
                canvas.Box(x - 1.6 * r, y - 1.6 * r, x + 1.6 * r, y + 1.6 * r, color, true);
            else
                canvas.Circle(x, y, r, color, color);
        } else {
            canvas.Circle(x, y, r, green, green);
        }
    }
}

}  // namespace

void DrawBandMarks(PictureCanvas& canvas, const ProgramData& Data) {
    const MeshBounds b = BoundsOf(Data);
    const Color mark = IndexColor(Data, 5);
    const double r = MeshMarkRadius(Data);
    const int nodes = std::min({Data.NodeCount, b.NodeUpper, Upper(Data.NodeInBand)});
    for (int n = 1; n <= nodes; ++n)
        if (Data.NodeInBand(n) == 1) canvas.Circle(Data.NodeX(n), Data.NodeY(n), r, mark, mark);
    // Band elements are bounded separately from band nodes, so one list can be missing and the
    // other is still drawn.
    const int elements = std::min(b.Elements, Upper(Data.ElementInBand));
    Corners c;
    for (int e = 1; e <= elements; ++e) {
        if (Data.ElementInBand(e) != 1 || !ElementCorners(Data, b, e, c)) continue;
        canvas.SetLineWidth(4);
        Outline(canvas, c, mark);
        canvas.SetLineWidth(2);
    }
}

double MeshPanStep(const ProgramData& Data) { return Data.MeshExtent / 5; }
// With an extent of 3000 mm the radius is 20 mm, so marks grow with the model and keep their
// proportion to the picture.
double MeshMarkRadius(const ProgramData& Data) { return Data.MeshExtent / 150; }

DrawStatus DrawElementMesh(PictureCanvas& canvas, ProgramData& Data, const MeshPictureOptions& options) {
    const MeshWindow window = options.Window;
    const Color black = IndexColor(Data, -1);
    const Color white = IndexColor(Data, 0);
    const Color cyan = IndexColor(Data, 1);
    const Color green = IndexColor(Data, 3);
    canvas.SetBackColor(black);
    canvas.SetForeColor(white);
    canvas.Clear();
    // Done before the frame check, so the array follows ElementCount even when there is nothing to
    // draw; a negative count is taken as 0.
    if (window == MeshWindow::Conductivity) Data.EdgeInBand.ReDim(std::max(Data.ElementCount, 0), 4);

    const MeshBounds b = BoundsOf(Data);
    ViewFrame frame;
    Corners c;
    // Elements hidden later by their lift still widen the frame, so the scale stays the same while
    // HeatTransLift changes. Block corners do not widen it.
    for (int e = 1; e <= b.Elements; ++e)
        if (ElementCorners(Data, b, e, c))
            for (int j = 0; j < 4; ++j) frame.Widen(c[j].X, c[j].Y);
    // An early return leaves the canvas cleared and MeshExtent at its previous value.
    if (const DrawStatus status = frame.Check(); status != DrawStatus::Drawn) return status;
    const double extent = frame.Extent();
    // The DrawArea window leaves MeshExtent alone, so the pan step and mark radius derived from it
    // keep the extent of the last other window drawn.
    if (window != MeshWindow::DrawArea) Data.MeshExtent = extent;
    const double r = extent / 150;
    canvas.SetScale(frame.Scale(SharedView(Data)));
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.SetLineWidth(1);

    // The CP section is moved to its own origin: the blocks no longer lie under it.
    if (window != MeshWindow::Conductivity && window != MeshWindow::CPM) BlockOutlines(canvas, Data);

    const bool picks = window == MeshWindow::Boundary || window == MeshWindow::CPM;
    const int pickUpper = Upper(Data.ElementPick);
    const int liftUpper = Upper(Data.ElementLift);
    const bool edgeMarks = window == MeshWindow::Conductivity && Data.EdgeMark.IsAllocated() &&
                           Data.EdgeMark.Rank() == 2 && Data.EdgeMark.UBound(2) >= 4;
    for (int e = 1; e <= b.Elements; ++e) {
        if (!ElementCorners(Data, b, e, c)) continue;
        // Colour and width start afresh for each element, so the width 2 of a picked element or
        // the 3 of the block outlines does not carry over.
        Color outline = white;
        int width = 1;
        if (window == MeshWindow::Conductivity) {
            const int lift = e <= liftUpper ? Data.ElementLift(e) : 0;
            // Elements above the current lift are skipped whole, with their edge marks and
            // numbers. The rest alternate by lift: even lifts white, odd lifts cyan.
            if (lift > Data.HeatTransLift) continue;
            outline = IndexColor(Data, lift % 2);
        } else if (picks && e <= pickUpper && Data.ElementPick(e) != 0) {
            outline = green;
            width = 2;
        }
        canvas.SetLineWidth(width);
        Outline(canvas, c, outline);
        // Entry 0 must be at least 2 before entries 1 to 4 are looked at. Edge k runs from corner
        // k to the next, and edge 4 ends on the repeated first corner c[4].
        if (edgeMarks && e <= Data.EdgeMark.UBound(1) && Data.EdgeMark(e, 0) >= 2) {
            canvas.SetLineWidth(2);
            for (int k = 1; k <= 4; ++k)
                if (Data.EdgeMark(e, k) == 1) canvas.Line(c[k - 1].X, c[k - 1].Y, c[k].X, c[k].Y, green);
            canvas.SetLineWidth(1);
        }
        if (options.PlotElementNo) {
            canvas.SetTextOpaque(false);
            const double cx = (c[0].X + c[1].X + c[2].X + c[3].X) / 4;
            const double cy = (c[0].Y + c[1].Y + c[2].Y + c[3].Y) / 4;
            canvas.CentredNumber(cx, cy, e, cyan);
        }
        if (options.PlotNodalNo) {
            // Node numbers are opaque so that the lines meeting at the node do not run through the
            // digits.
            canvas.SetTextOpaque(true);
            for (int j = 1; j <= 4; ++j)
                canvas.CentredNumber(c[j - 1].X, c[j - 1].Y, Data.ElementNode(e, j), green);
        }
    }

    if (window != MeshWindow::DrawArea) NodeMarks(canvas, Data, b, window, r);
    return DrawStatus::Drawn;
}
