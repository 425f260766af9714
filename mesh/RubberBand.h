// The rubber-band selection of the mesh windows: which nodes, elements and
// element sides lie in the rectangle dragged between (BandX1, BandY1) and
// (BandX2, BandY2), in mesh millimetres with y upward.  The checks store
// their findings in the data block; the windows draw the marks from there.
#pragma once

struct ProgramData;

// True when (x, y) lies in the band with corners (x1, y1) and (x2, y2),
// bounds included, whichever way it was dragged.
bool InBand(double x1, double y1, double x2, double y2, double x, double y);
// The same for the band of the data block (BandX1, BandY1)-(BandX2, BandY2).
bool InBand(const ProgramData& Data, double x, double y);

// NodeInBand (re-dimensioned 0..NodeCount) = 1 for every node in the band.
// Only a band that was dragged (BandDrawn = 1) selects; otherwise the
// selection is just emptied.  BandDrawn is 0 afterwards.
void NodeOutInCheck(ProgramData& Data);

// ElementInBand (0..ElementCount) = 1 for every element whose four corner
// nodes are all in the band; BandDrawn as for the nodes.
void ElementOutInCheck(ProgramData& Data);
