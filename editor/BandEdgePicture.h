// The candidates of the last band in the heat-transfer boundary window: the
// side of every element with exactly two corners in the band, drawn over the
// mesh picture 4 pixels wide in IndexColor(5) between its two corners.
#pragma once

class PictureCanvas;
struct ProgramData;

void DrawBandEdges(PictureCanvas& canvas, const ProgramData& Data);
