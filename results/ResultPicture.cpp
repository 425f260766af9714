/*
 * Draws the view frame, the plain mesh picture and the outlines and numbers of single elements.
 * BeginResultFrame clears the canvas, widens the window's box over the element range and sets the
 * user scale; drawing in mesh coordinates makes sense only after it has returned Drawn. DrawMesh
 * then goes through the same range, and the box and sizes stay in the ResultFrame from one picture
 * to the next.
 */
#include "ResultPicture.h"

#include "ResultView.h"
#include "platform/PictureCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

DrawStatus BeginResultFrame(ResultPicture& picture) {
    PictureCanvas& canvas = picture.Canvas;
    const ResultMesh& mesh = picture.View.Mesh;
    ResultFrame& frame = picture.Frame;

    canvas.SetBackColor(IndexColor(picture.Data, -1));
    canvas.SetForeColor(IndexColor(picture.Data, 0));
    canvas.Clear();

    const int corners = mesh.NodesPerElement;
    // The box is widened, not reset, so it still holds the extents of earlier pictures. Numbers in
    // the range that the mesh lacks are passed over.
    for (int e = mesh.FirstDrawElement; e <= mesh.LastDrawElement; ++e) {
        if (!mesh.HasElement(e)) continue;
        for (int k = 1; k <= corners; ++k) frame.Box.Widen(mesh.ElemCornerX(e, k), mesh.ElemCornerY(e, k));
    }
    if (const DrawStatus status = frame.Box.Check(); status != DrawStatus::Drawn) return status;

    // The sizes are taken after the check, so a box without extent leaves those of the last
    // picture in place.
    frame.BoxHeight = frame.Box.YMax - frame.Box.YMin;
    frame.BoxWidth = frame.Box.XMax - frame.Box.XMin;
    frame.DrawSize = frame.Box.Extent();
    const ProgramData& Data = picture.Data;
    canvas.SetScale(frame.Box.Scale(Data.ZoomX, Data.ZoomY, Data.PanX, Data.PanY));
    // The legend's labels stand R/33 apart: the densest row of texts.
    canvas.FitTextToPitch(std::abs(canvas.ToPixelY(frame.DrawSize / 33) - canvas.ToPixelY(0)));
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.SetLineWidth(1);
    return DrawStatus::Drawn;
}

DrawStatus DrawMesh(ResultPicture& picture) {
    if (const DrawStatus status = BeginResultFrame(picture); status != DrawStatus::Drawn) return status;
    PictureCanvas& canvas = picture.Canvas;
    const ResultMesh& mesh = picture.View.Mesh;
    const Color outline = IndexColor(picture.Data, 0);
    const Color nodeColor = IndexColor(picture.Data, 3);

    for (int e = mesh.FirstDrawElement; e <= mesh.LastDrawElement; ++e) {
        if (!mesh.HasElement(e)) continue;
        OutlineOf(canvas, mesh, e, outline);
        DrawElementNumbers(picture, e, IndexColor(picture.Data, 1), nodeColor, true);
    }
    return DrawStatus::Drawn;
}

void OutlineOf(PictureCanvas& canvas, const ResultMesh& mesh, int e, Color color) {
    // Corner k + 1 reaches column 5 for k = 4, the repeated first corner, which closes the
    // outline.
    for (int k = 1; k <= mesh.NodesPerElement; ++k)
        canvas.Line(mesh.ElemCornerX(e, k), mesh.ElemCornerY(e, k), mesh.ElemCornerX(e, k + 1),
                    mesh.ElemCornerY(e, k + 1), color);
}

void DrawElementNumbers(ResultPicture& picture, int e, Color elementColor, Color nodeColor, bool nodesOnBox) {
    PictureCanvas& canvas = picture.Canvas;
    const ResultMesh& mesh = picture.View.Mesh;
    const int corners = mesh.NodesPerElement;
    if (picture.Options.PlotElementNo) {
        canvas.SetTextOpaque(false);
        double sx = 0, sy = 0;
        for (int k = 1; k <= corners; ++k) {
            sx += mesh.ElemCornerX(e, k);
            sy += mesh.ElemCornerY(e, k);
        }
        // The number stands at the mean of the corners: (0, 0), (100, 0), (100, 50) and (0, 50)
        // sum to 200 and 100, which puts it at (50, 25).
        canvas.CentredNumber(sx / corners, sy / corners, e, elementColor);
    }
    if (picture.Options.PlotNodalNo) {
        canvas.SetTextOpaque(nodesOnBox);
        // A node shared by several drawn elements gets its number once for each of them, at the
        // same place.
        for (int k = 1; k <= corners; ++k) {
            const int n = mesh.ElementNode(e, k);
            if (const auto at = mesh.Node(n)) canvas.CentredNumber(at->first, at->second, n, nodeColor);
        }
    }
}

FieldRange MagnificationRange() { return Between(-1000, 1000); }
