// The rubber-band selection of the mesh windows: which nodes, elements and
// element sides lie in the rectangle dragged between (BandX1, BandY1) and
// (BandX2, BandY2), in mesh millimetres with y upward.  The checks store
// their findings in the data block; the windows draw the marks from there.
#pragma once

struct ProgramData;

// True when (x, y) lies in the band, bounds included, whichever way it was
// dragged.
bool InBand(const ProgramData& Data, double x, double y);

// NodeInBand (re-dimensioned 0..NodeCount) = 1 for every node in the band.
// Only a band that was dragged (BandDrawn = 1) selects; otherwise the
// selection is just emptied.  BandDrawn is 0 afterwards.
void NodeOutInCheck(ProgramData& Data);

// ElementInBand (0..ElementCount) = 1 for every element whose four corner
// nodes are all in the band; BandDrawn as for the nodes.
void ElementOutInCheck(ProgramData& Data);
