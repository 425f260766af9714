/*
 * Column 0 of EdgeInBand gives the number of marked corners and columns 1 to 4 the marks, from
 * which each line's two end nodes are looked up.
 */
#include "BandEdgePicture.h"

#include "platform/PictureCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <algorithm>

void DrawBandEdges(PictureCanvas& canvas, const ProgramData& Data) {
    const auto& band = Data.EdgeInBand;
    // Nothing is drawn until the marks exist with all four corner columns.
    if (!band.IsAllocated() || band.Rank() != 2 || band.UBound(2) < 4) return;
    const Color color = IndexColor(Data, 5);
    canvas.SetLineWidth(4);
    for (int e = 1; e <= std::min(Data.ElementCount, band.UBound(1)); ++e) {
        if (band(e, 0) != 2) continue;
        int corners[2] = {0, 0}, found = 0;
        for (int k = 1; k <= 4 && found < 2; ++k)
            if (band(e, k) == 1) corners[found++] = Data.ElementNode(e, k);
        if (found < 2) continue;
        canvas.Line(Data.NodeX(corners[0]), Data.NodeY(corners[0]), Data.NodeX(corners[1]), Data.NodeY(corners[1]),
                    color);
    }
    // Later drawing on this canvas continues with width 2.
    canvas.SetLineWidth(2);
}
