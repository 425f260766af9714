// What the node picker does, without Qt: which nodes a band selects, the
// picture of the mesh with the picks, and the series it hands to the
// time-history graph.
//
// The picker keeps all of this itself (PickerState) and reads its own mesh
// (results/ResultMesh.h): the data block's mesh, picks, bands and extent
// belong to the mesh windows and are never written, so opening the picker
// takes nothing from a model being edited or a mesh window's selection.
//
//   PickerState s;  s.Reset(mesh.NodeCount);
//   DrawPickerMesh(canvas, mesh, s, Data);             // sets s.R
//   s.BandX1 = ...; s.BandX2 = ...; s.BandDrawn = 1;
//   PickNodesInBand(mesh, s);                          // NodePick += NodeInBand
//   PlotSeries series = PickedSeries(loaded, mesh, s.NodePick);
#pragma once

#include "history/HistoryData.h"
#include "history/TimeHistoryGraph.h"
#include "platform/ViewFrame.h"
#include "results/ResultMesh.h"

#include <string_view>
#include <vector>

class PictureCanvas;
struct ProgramData;

struct PickerState {
    std::vector<int> NodePick;    // (node 0..N): how many bands picked it
    std::vector<int> NodeInBand;  // (node 0..N): 1 for the nodes of the last band
    double BandX1 = 0, BandY1 = 0, BandX2 = 0, BandY2 = 0;
    int BandDrawn = 0;  // 1: a band was dragged since the press
    double R = 0;       // extent of the last picture drawn
    bool PlotElementNo = false;
    bool PlotNodalNo = false;

    // No picks, no band, for nodes 0..nodeCount.
    void Reset(int nodeCount);
    void ClearPicks();
    // Nodes picked at least once.
    int PickedCount() const;
};

// The mesh the picker shows for a time-history word: the thermal deck for
// the thermal and FEM words, the CP section for the CP words.
MeshSource PickerMeshSource(std::string_view historyMode);

// Every file a time-history window of the word reads, the picker's mesh
// first, then the result file and the step list that labels it (".dat",
// ".tmp", ".stp" for "Temperature"); none for a word outside the seven.
std::vector<std::string_view> HistoryFiles(std::string_view historyMode);

// Marks the nodes inside the band (bounds included, either drag direction)
// in NodeInBand and adds them to NodePick.  A band not dragged
// (BandDrawn != 1) selects nothing.  BandDrawn is 0 afterwards.
void PickNodesInBand(const ResultMesh& mesh, PickerState& state);

// The picture: background RGB(77, 77, 77) whatever the colour switches,
// frame from the origin over every element, the shared zoom and pan;
// outlines IndexColor(0), element numbers IndexColor(1) transparent, node
// numbers IndexColor(3) on their box, then every picked node as a filled
// IndexColor(3) disc of radius R/150.  Sets state.R.  A mesh without x (then
// y) extent draws only the background and returns the status.
DrawStatus DrawPickerMesh(PictureCanvas& canvas, const ResultMesh& mesh, PickerState& state, const ProgramData& Data);

// The pan step of the picker: R/5.
inline double PickerPanStep(const PickerState& state) { return state.R / 5; }

// The hand-over: one series per picked node in ascending order, with the
// values of steps 1..StepCount from the table of the loaded word (step 0
// and missing steps stay 0) and the ages of the steps.  The nodes scanned
// are 1 to the mesh's node count, for "Temperature" at most the node count
// of the last stage of the ".tmp" header; nodes outside the table are left
// out.  The series count is the number of nodes copied.
PlotSeries PickedSeries(const HistoryData& loaded, const ResultMesh& mesh, const std::vector<int>& nodePick);
// The same for nodes given in ascending order (those of a series shown
// before, on the same mesh); nodes outside the loaded table are left out.
PlotSeries SeriesOfNodes(const HistoryData& loaded, const std::vector<int>& nodes);
