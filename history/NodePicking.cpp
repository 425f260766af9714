/*
 * Turns bands dragged over a mesh picture into pick counts per node, draws the mesh with those
 * picks, and copies the values of the picked nodes into series for the graph. PickerState carries
 * the work between the calls: Reset sizes its two node arrays, the caller fills in a band's
 * corners and sets BandDrawn, PickNodesInBand uses the band up, and DrawPickerMesh and
 * PickedSeries read the counts. Node numbers start at 1 and index the arrays directly, so N nodes
 * need N + 1 entries.
 */
#include "NodePicking.h"

#include "mesh/RubberBand.h"
#include "platform/PictureCanvas.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "results/StepList.h"

#include <algorithm>
#include <array>

namespace {


// The elements of the mesh whose corners all have coordinates.
bool CornersOf(const ResultMesh& mesh, int e, std::array<UserPoint, 5>& c) {
    for (int j = 1; j <= 4; ++j) {
        const auto node = mesh.Node(mesh.ElementNode(e, j));
        // One corner without coordinates drops the whole element. The array may then be partly
        // overwritten, so callers use it only after a true result.
        if (!node) return false;
        c[j - 1] = {node->first, node->second};
    }
    // Repeating the first corner closes the outline: side j runs from c[j] to c[j + 1] for j =
    // 0..3 with no wrap-around.
    c[4] = c[0];
    return true;
}

}  // namespace

void PickerState::Reset(int nodeCount) {
    // A count of 4 gives 5 entries; a negative count is taken as 0 and leaves slot 0 alone.
    NodePick.assign(static_cast<std::size_t>(std::max(nodeCount, 0)) + 1, 0);
    NodeInBand.assign(NodePick.size(), 0);
    BandX1 = BandY1 = BandX2 = BandY2 = 0;
    BandDrawn = 0;
}

void PickerState::ClearPicks() {
    std::fill(NodePick.begin(), NodePick.end(), 0);
    std::fill(NodeInBand.begin(), NodeInBand.end(), 0);
    BandDrawn = 0;
}

int PickerState::PickedCount() const {
    // Skips slot 0, which is no node. An empty vector has no slot to skip, and stepping past its
    // end would be undefined.
    return static_cast<int>(std::count_if(NodePick.begin() + (NodePick.empty() ? 0 : 1), NodePick.end(),
                                          [](int c) { return c > 0; }));
}

MeshSource PickerMeshSource(std::string_view historyMode) {
    return historyMode.starts_with("CPM") ? MeshSource::CPSection : MeshSource::ThermalDeck;
}

std::vector<std::string_view> HistoryFiles(std::string_view historyMode) {
    const std::string_view result = HistoryResultExtension(historyMode);
    if (result.empty()) return {};
    const MeshSource mesh = PickerMeshSource(historyMode);
    // The step list labels the records as much as the picker needs its mesh.
    return {MeshExtension(mesh), result, StepListExtension(mesh)};
}

void PickNodesInBand(const ResultMesh& mesh, PickerState& state) {
    const int nodes = mesh.Loaded ? mesh.NodeCount : 0;
    // Grows the array but never shrinks it, so every n below is a valid index and the counts of
    // earlier bands survive.
    if (state.NodePick.size() < static_cast<std::size_t>(nodes) + 1) state.NodePick.resize(nodes + 1, 0);
    // Done before the test of BandDrawn, so a plain click also empties the marks of the last band
    // while its picks stay.
    state.NodeInBand.assign(state.NodePick.size(), 0);
    if (state.BandDrawn != 1) return;
    state.BandDrawn = 0;
    for (int n = 1; n <= nodes; ++n) {
        if (!InBand(state.BandX1, state.BandY1, state.BandX2, state.BandY2, mesh.NodeCoord(n, 1), mesh.NodeCoord(n, 2)))
            continue;
        state.NodeInBand[n] = 1;
        // A node inside two overlapping bands holds 2, yet it is drawn once and gives one series,
        // because the readers test for > 0.
        state.NodePick[n] += 1;
    }
}

DrawStatus DrawPickerMesh(PictureCanvas& canvas, const ResultMesh& mesh, PickerState& state, const ProgramData& Data) {
    canvas.SetBackColor(Rgb(77, 77, 77));
    canvas.Clear();
    std::array<UserPoint, 5> c;
    const int first = std::max(mesh.FirstDrawElement, 1);
    const int last = mesh.Loaded ? std::min(mesh.LastDrawElement, mesh.ElementCount) : 0;
    ViewFrame frame;
    // The scale must be known before the first line is drawn, so the elements are gone through
    // twice: once for the frame, once for the picture.
    for (int e = first; e <= last; ++e)
        if (CornersOf(mesh, e, c))
            for (int j = 0; j < 4; ++j) frame.Widen(c[j].X, c[j].Y);
    // Leaving before R is set keeps the extent of the last picture drawn, which PickerPanStep
    // still uses.
    if (const DrawStatus status = frame.Check(); status != DrawStatus::Drawn) return status;
    state.R = frame.Extent();
    canvas.SetScale(frame.Scale(Data.ZoomX, Data.ZoomY, Data.PanX, Data.PanY));
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.SetLineWidth(1);

    const Color outline = IndexColor(Data, 0);
    const Color elementNumber = IndexColor(Data, 1);
    const Color nodeColor = IndexColor(Data, 3);
    for (int e = first; e <= last; ++e) {
        if (!CornersOf(mesh, e, c)) continue;
        for (int j = 0; j < 4; ++j) canvas.Line(c[j].X, c[j].Y, c[j + 1].X, c[j + 1].Y, outline);
        if (state.PlotElementNo) {
            canvas.SetTextOpaque(false);
            canvas.CentredNumber((c[0].X + c[1].X + c[2].X + c[3].X) / 4, (c[0].Y + c[1].Y + c[2].Y + c[3].Y) / 4, e,
                                 elementNumber);
        }
        if (state.PlotNodalNo) {
            canvas.SetTextOpaque(true);
            for (int j = 1; j <= 4; ++j)
                canvas.CentredNumber(c[j - 1].X, c[j - 1].Y, mesh.ElementNode(e, j), nodeColor);
        }
    }
    canvas.SetTextOpaque(false);
    const double r = state.R / 150;
    // Limited by both sizes, so neither a pick entry nor a node coordinate is read out of range.
    const int nodes = std::min(mesh.NodeCount, static_cast<int>(state.NodePick.size()) - 1);
    for (int n = 1; n <= nodes; ++n)
        if (state.NodePick[n] > 0) canvas.Circle(mesh.NodeCoord(n, 1), mesh.NodeCoord(n, 2), r, nodeColor, nodeColor);
    return DrawStatus::Drawn;
}

namespace {

// The last node of the loaded table that a series may take: for
// "Temperature" at most the node count of the last stage of the header.
int LastTableNode(const HistoryData& loaded) {
    const NodeStepTable<double>* table = loaded.Table();
    int lastNode = table ? table->NodeRows() : 0;
    if (loaded.HistoryMode == "Temperature") {
        const Array<int>& info = loaded.LiftInfo;
        // Row LiftCount and column 2 must both exist before they are read. Without them the limit
        // is 0 and no temperature node is taken.
        const bool has = info.IsAllocated() && info.Rank() == 2 && loaded.LiftCount >= 0 &&
                         loaded.LiftCount <= info.UBound(1) && info.UBound(2) >= 2;
        lastNode = std::min(lastNode, has ? info(loaded.LiftCount, 2) : 0);
    }
    return lastNode;
}

}  // namespace

PlotSeries PickedSeries(const HistoryData& loaded, const ResultMesh& mesh, const std::vector<int>& nodePick) {
    // The smallest limit wins: 50 mesh nodes, 51 pick entries and a table limit of 40 scan nodes 1
    // to 40. An empty pick vector gives -1 and so no nodes.
    const int lastNode =
        std::min({mesh.Loaded ? mesh.NodeCount : 0, static_cast<int>(nodePick.size()) - 1, LastTableNode(loaded)});
    std::vector<int> nodes;
    for (int n = 1; n <= lastNode; ++n)
        if (nodePick[n] > 0) nodes.push_back(n);
    return SeriesOfNodes(loaded, nodes);
}

PlotSeries SeriesOfNodes(const HistoryData& loaded, const std::vector<int>& given) {
    const NodeStepTable<double>* table = loaded.Table();
    // With no table this is at most 0, so no node passes the test below and the null table is
    // never dereferenced.
    const int lastNode = LastTableNode(loaded);
    std::vector<int> nodes;
    for (int n : given)
        if (n >= 1 && n <= lastNode) nodes.push_back(n);

    const int steps = std::max(loaded.StepCount, 0);
    PlotSeries series;
    series.Allocate(static_cast<int>(nodes.size()), steps);
    // Ages that are not allocated give -1, which skips the copy and leaves the zeros set by
    // Allocate.
    const int days = loaded.StepDay.IsAllocated() ? std::min(steps, loaded.StepDay.UBound()) : -1;
    for (int k = 0; k <= days; ++k) series.StepDay(k) = loaded.StepDay(k);
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        series.PlotNode(i + 1) = nodes[i];
        for (int k = 1; k <= steps; ++k)
            if (const auto value = table->At(nodes[i], k)) series.PlotValue(k, i + 1) = *value;
    }
    return series;
}
