/*
 * Turns the dragged rectangle into flags per node and per element. Both checks size their array
 * afresh before they look at BandDrawn and clear it after selecting, so one drag feeds just the
 * first check called; a second would merely empty its own selection.
 */
#include "RubberBand.h"

#include "project/ProgramData.h"

namespace {

// The bounds may come in either order: Between(3, 5, 1) holds through the second half.
bool Between(double v, double a, double b) { return (a <= v && v <= b) || (b <= v && v <= a); }

}  // namespace

bool InBand(double x1, double y1, double x2, double y2, double x, double y) {
    return Between(x, x1, x2) && Between(y, y1, y2);
}

bool InBand(const ProgramData& Data, double x, double y) {
    return InBand(Data.BandX1, Data.BandY1, Data.BandX2, Data.BandY2, x, y);
}

void NodeOutInCheck(ProgramData& Data) {
    Data.NodeInBand.ReDim(Data.NodeCount);
    if (Data.BandDrawn != 1) return;
    for (int i = 1; i <= Data.NodeCount; ++i)
        if (InBand(Data, Data.NodeX(i), Data.NodeY(i))) Data.NodeInBand(i) = 1;
    Data.BandDrawn = 0;
}

void ElementOutInCheck(ProgramData& Data) {
    Data.ElementInBand.ReDim(Data.ElementCount);
    if (Data.BandDrawn != 1) return;
    for (int e = 1; e <= Data.ElementCount; ++e) {
        int inside = 0;
        for (int k = 1; k <= 4; ++k) {
            const int n = Data.ElementNode(e, k);
            if (InBand(Data, Data.NodeX(n), Data.NodeY(n))) ++inside;
        }
        if (inside == 4) Data.ElementInBand(e) = 1;
    }
    Data.BandDrawn = 0;
}
