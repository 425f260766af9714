/*
 * Fills a ResultMesh from a thermal deck, a stress deck or a section file. LoadResultMesh starts
 * from an empty mesh, opens the file inside the error trap and hands the scanner to ReadMeshData,
 * which picks the reader by source. The node and element tables of all three kinds pass through
 * the same copying step, so a drawer need not know where a mesh came from. The corner lists are
 * built once the end of the file is confirmed, and Loaded turns true last.
 */
#include "ResultMesh.h"

#include "platform/ErrorTraps.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "project/DeckFields.h"
#include "project/ProgramData.h"


const char* MeshExtension(MeshSource source) {
    switch (source) {
    case MeshSource::ThermalDeck: return ".dat";
    case MeshSource::StressDeck: return ".sdt";
    case MeshSource::CPSection: return ".cm";
    }
    return "";
}

namespace {

void DimensionElements(ResultMesh& mesh, int elements) {
    mesh.ElementNode.ReDim(elements, 4);
    mesh.ElementLift.ReDim(elements);
    mesh.ElementCount = elements;
}

// The nodes and elements of a deck as its one reader took them, drawn.
template <typename Deck>
void TakeNodesAndElements(const Deck& d, ResultMesh& mesh) {
    mesh.NodeCoord = d.NodeXY;
    mesh.NodeCount = d.NodeCount;
    DimensionElements(mesh, d.ElementCount);
    for (int e = 1; e <= d.ElementCount; ++e) {
        for (int k = 1; k <= 4; ++k) mesh.ElementNode(e, k) = d.ElementNode(e, k);
        mesh.ElementLift(e) = d.ElementLift(e);
    }
}

// A stage of ".dat" or ".sdt".
template <typename Stage>
void TakeStage(const Stage& d, ResultMesh& mesh) {
    mesh.NodesPerElement = d.NodesPerElement;
    mesh.GaussPerDirection = d.GaussPerDirection;
    mesh.GaussPerElement = d.GaussPerElement;
    mesh.DimensionCount = d.DimensionCount;
    TakeNodesAndElements(d, mesh);
}

void ReadCPSection(NumberScanner& in, const ResultLimits& limits, ResultMesh& mesh) {
    const CPSectionDeck d = ReadCPSectionDeck(in, limits.MaxLift, limits.MaxStep, limits.MaxNode, limits.MaxElement);
    mesh.LiftCount = d.LiftCount;
    mesh.CPMeshStepCount = d.StepCount;
    mesh.CPMLiftValue = d.LiftSteps;
    TakeNodesAndElements(d, mesh);
}

void BuildCornerLists(ResultMesh& mesh) {
    mesh.ElemCornerX.ReDim(mesh.ElementCount, 5);
    mesh.ElemCornerY.ReDim(mesh.ElementCount, 5);
    for (int e = 1; e <= mesh.ElementCount; ++e) {
        for (int k = 1; k <= 4; ++k) {
            // Corner coordinates are looked up once here, so drawing an outline needs no detour
            // through the node numbers.
            const int n = mesh.ElementNode(e, k);
            mesh.ElemCornerX(e, k) = mesh.NodeCoord(n, 1);
            mesh.ElemCornerY(e, k) = mesh.NodeCoord(n, 2);
        }
        // The fifth corner repeats the first, so a drawer can go from corner k to k + 1 for k = 4
        // without wrapping round.
        mesh.ElemCornerX(e, 5) = mesh.ElemCornerX(e, 1);
        mesh.ElemCornerY(e, 5) = mesh.ElemCornerY(e, 1);
    }
}

}  // namespace

void ReadMeshData(NumberScanner& in, MeshSource source, const ResultLimits& limits, ResultMesh& mesh) {
    // Until the whole file is read the mesh counts as not loaded, and the range 1..0 makes a
    // drawing loop run zero times. An error thrown midway leaves it so.
    mesh.Loaded = false;
    mesh.FirstDrawElement = 1;
    mesh.LastDrawElement = 0;
    if (source == MeshSource::CPSection) {
        ReadCPSection(in, limits, mesh);
    } else {
        in.Field("リフト数");
        mesh.LiftCount = in.Whole(1, limits.MaxLift);
        in.Field(nullptr);
        // Each stage overwrites the tables of the one before, so the mesh of the last lift remains
        // after the loop.
        for (int s = 1; s <= mesh.LiftCount; ++s) {
            if (source == MeshSource::ThermalDeck)
                TakeStage(ReadThermalDeckStage(in, limits.MaxNode, limits.MaxElement, mesh.LiftCount), mesh);
            else
                TakeStage(ReadStressDeckStage(in, limits.MaxNode, limits.MaxElement, mesh.LiftCount), mesh);
        }
        in.Field("最後のリフトの後");
    }
    in.ExpectEnd();
    BuildCornerLists(mesh);
    mesh.FirstDrawElement = 1;
    mesh.LastDrawElement = mesh.ElementCount;
    mesh.Loaded = true;
}

bool LoadResultMesh(ResultMesh& mesh, MeshSource source, const ProgramData& Data, Platform& platform) {
    // The path is set after the reset and outside the trap, so it names the file even when the
    // read fails.
    mesh = ResultMesh();
    mesh.Path = Data.ProjectBase + MeshExtension(source);
    RunWithRunTimeErrorTrap(platform, [&] {
        NumberScanner in(mesh.Path);
        BusyCursor busy(platform);
        ReadMeshData(in, source, LimitsOf(Data), mesh);
    });
    return mesh.Loaded;
}
