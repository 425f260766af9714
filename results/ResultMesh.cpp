#include "ResultMesh.h"

#include "platform/ErrorTraps.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "project/ProgramData.h"

#include <limits>

const char* MeshExtension(MeshSource source) {
    switch (source) {
    case MeshSource::ThermalDeck: return ".dat";
    case MeshSource::StressDeck: return ".sdt";
    case MeshSource::CPSection: return ".cm";
    }
    return "";
}

namespace {

constexpr int kNoBound = std::numeric_limits<int>::max();

// The drawers take every element for a quadrilateral in the plane.
void CheckQuadrilaterals(NumberScanner& in, int nodesPerElement, int dimensionCount) {
    if (nodesPerElement != 4 || dimensionCount != 2) in.Fail(Err::SubscriptOutOfRange);
}

// The nodes and elements of a block: node records (the number, dropped, as
// records go by their place; x, y), then element records (the number,
// dropped; four corners that must be nodes of the block; the lift; then
// `dropped` further items).  Each block replaces the one before.
void ReadBlock(NumberScanner& in, ResultMesh& mesh, int nodes, int elements, int dropped) {
    mesh.NodeCoord.ReDim(nodes, 2);
    mesh.ElementNode.ReDim(elements, 4);
    mesh.ElementLift.ReDim(elements);
    mesh.NodeCount = nodes;
    mesh.ElementCount = elements;
    for (int n = 1; n <= nodes; ++n) {
        in.Skip(1);
        mesh.NodeCoord(n, 1) = in.Number();
        mesh.NodeCoord(n, 2) = in.Number();
    }
    for (int e = 1; e <= elements; ++e) {
        in.Skip(1);
        for (int k = 1; k <= 4; ++k) mesh.ElementNode(e, k) = in.Whole(1, nodes);
        mesh.ElementLift(e) = in.Int();
        in.Skip(dropped);
    }
}

void SkipRecords(NumberScanner& in, int records, int itemsEach) {
    for (int i = 0; i < records; ++i) in.Skip(itemsEach);
}

void ReadThermalDeckStage(NumberScanner& in, const ResultLimits& limits, ResultMesh& mesh) {
    const int nodes = in.Count(limits.MaxNode);
    const int elements = in.Count(limits.MaxElement);
    mesh.NodesPerElement = in.Int();
    in.Skip(1);  // degrees of freedom per node
    mesh.GaussPerDirection = in.Int();
    mesh.GaussPerElement = in.Int();
    mesh.DimensionCount = in.Int();
    CheckQuadrilaterals(in, mesh.NodesPerElement, mesh.DimensionCount);
    const int fixedNodes = in.Count(limits.MaxNode);
    const int heatElements = in.Count(limits.MaxElement);
    const int edges = in.Count(limits.MaxNode);
    ReadBlock(in, mesh, nodes, elements, 4);  // the thermal material dropped
    SkipRecords(in, fixedNodes, 2);
    SkipRecords(in, heatElements, 1);
    SkipRecords(in, edges, 8);
    SkipRecords(in, nodes, 1);  // initial temperatures
}

void ReadStressDeckStage(NumberScanner& in, const ResultLimits& limits, ResultMesh& mesh) {
    const int nodes = in.Count(limits.MaxNode);
    const int elements = in.Count(limits.MaxElement);
    const int supports = in.Count(limits.MaxNode);
    mesh.NodesPerElement = in.Int();
    const int dofPerNode = in.Count(kNoBound);
    const int materialProps = in.Count(kNoBound);
    mesh.GaussPerDirection = in.Int();
    mesh.GaussPerElement = in.Int();
    mesh.DimensionCount = in.Int();
    in.Skip(2);  // stress components, analysis type
    CheckQuadrilaterals(in, mesh.NodesPerElement, mesh.DimensionCount);
    // Material code, material values and six strength coefficients dropped.
    ReadBlock(in, mesh, nodes, elements, 1 + materialProps + 6);
    SkipRecords(in, supports, 1 + dofPerNode);
}

void ReadCPSection(NumberScanner& in, const ResultLimits& limits, ResultMesh& mesh) {
    mesh.LiftCount = in.Whole(1, limits.MaxLift);
    mesh.CPMeshStepCount = in.Count(limits.MaxStep);
    mesh.CPMLiftValue.ReDim(mesh.LiftCount);
    int steps = 0;
    for (int l = 1; l <= mesh.LiftCount; ++l) {
        mesh.CPMLiftValue(l) = in.Count(limits.MaxStep);
        steps += mesh.CPMLiftValue(l);
    }
    // The lifts' steps make up the section's steps; a section that does not
    // add up cannot be matched with its results.
    if (steps != mesh.CPMeshStepCount) in.Fail(Err::SubscriptOutOfRange);
    const int nodes = in.Count(limits.MaxNode);
    const int elements = in.Count(limits.MaxElement);
    ReadBlock(in, mesh, nodes, elements, 0);
}

void BuildCornerLists(ResultMesh& mesh) {
    mesh.ElemCornerX.ReDim(mesh.ElementCount, 5);
    mesh.ElemCornerY.ReDim(mesh.ElementCount, 5);
    for (int e = 1; e <= mesh.ElementCount; ++e) {
        for (int k = 1; k <= 4; ++k) {
            const int n = mesh.ElementNode(e, k);
            mesh.ElemCornerX(e, k) = mesh.NodeCoord(n, 1);
            mesh.ElemCornerY(e, k) = mesh.NodeCoord(n, 2);
        }
        mesh.ElemCornerX(e, 5) = mesh.ElemCornerX(e, 1);
        mesh.ElemCornerY(e, 5) = mesh.ElemCornerY(e, 1);
    }
}

}  // namespace

void ReadMeshData(NumberScanner& in, MeshSource source, const ResultLimits& limits, ResultMesh& mesh) {
    mesh.Loaded = false;
    mesh.FirstDrawElement = 1;
    mesh.LastDrawElement = 0;
    if (source == MeshSource::CPSection) {
        ReadCPSection(in, limits, mesh);
    } else {
        mesh.LiftCount = in.Whole(1, limits.MaxLift);
        for (int s = 1; s <= mesh.LiftCount; ++s) {
            if (source == MeshSource::ThermalDeck)
                ReadThermalDeckStage(in, limits, mesh);
            else
                ReadStressDeckStage(in, limits, mesh);
        }
    }
    BuildCornerLists(mesh);
    mesh.FirstDrawElement = 1;
    mesh.LastDrawElement = mesh.ElementCount;
    mesh.Loaded = true;
}

bool LoadResultMesh(ResultMesh& mesh, MeshSource source, const ProgramData& Data, Platform& platform) {
    mesh = ResultMesh();
    mesh.Path = Data.ProjectBase + MeshExtension(source);
    RunWithRunTimeErrorTrap(platform, [&] {
        NumberScanner in(mesh.Path);
        BusyCursor busy(platform);
        ReadMeshData(in, source, LimitsOf(Data), mesh);
    });
    return mesh.Loaded;
}
