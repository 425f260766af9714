// The mesh a result picture is drawn on, read from the file the analysis
// started from and kept by the window (or the node picker) that reads it;
// nothing of the data block is written, so viewing never touches the model
// being edited (supports and stress materials not yet saved stay as they are).
//
//   ".dat"  thermal input deck    one block per lift stage; the last is kept
//   ".sdt"  stress input deck     the same
//   ".cm"   CP-method section     one block, the whole section
#pragma once

#include "ResultTables.h"
#include "platform/Array.h"

#include <optional>
#include <string>
#include <utility>

class NumberScanner;
class Platform;
struct ProgramData;

enum class MeshSource { ThermalDeck, StressDeck, CPSection };

// ".dat", ".sdt" or ".cm".
const char* MeshExtension(MeshSource source);

struct ResultMesh {
    bool Loaded = false;  // the whole file was read and the corner lists built
    std::string Path;     // the file read

    int LiftCount = 0;
    int NodeCount = 0;     // N of the mesh kept
    int ElementCount = 0;  // E of the mesh kept
    // Stage constants of the decks' last block (4, 3, 9, 2 in every deck the
    // program writes).
    int NodesPerElement = 4;
    int GaussPerDirection = 3;
    int GaussPerElement = 9;
    int DimensionCount = 2;
    // ".cm": the section's CP step count and the CP steps of each lift.
    int CPMeshStepCount = 0;
    Array<int> CPMLiftValue;  // (lift 0..LiftCount)

    Array<double> NodeCoord;   // (node 0..N, 0..2): (n, 1) x, (n, 2) y, mm
    Array<int> ElementNode;    // (element 0..E, 0..4): corners counter-clockwise from the lower left
    Array<int> ElementLift;    // (element 0..E)
    Array<double> ElemCornerX;  // (element 0..E, 0..5): corners 1..4 and 5 = 1, the closed outline
    Array<double> ElemCornerY;
    // The elements drawn and framed: 1..E once the mesh is read, empty before.
    int FirstDrawElement = 1;
    int LastDrawElement = 0;

    bool HasNode(int n) const { return Loaded && n >= 1 && n <= NodeCount; }
    bool HasElement(int e) const { return Loaded && e >= 1 && e <= ElementCount; }
    // x and y of node n; nothing when the mesh has no such node.
    std::optional<std::pair<double, double>> Node(int n) const {
        if (!HasNode(n)) return std::nullopt;
        return std::pair{NodeCoord(n, 1), NodeCoord(n, 2)};
    }
    // The counts a result file of this model must show; nothing before the
    // mesh is read.
    std::optional<ModelCounts> Counts() const {
        if (!Loaded) return std::nullopt;
        return ModelCounts{NodeCount, ElementCount};
    }
};

// Reads a mesh file, only as its writer writes it (project/DeckFields.h):
// counts are checked against the capacities before anything is allocated;
// a lift count of 0 (the writers write a deck or a section only with lifts:
// a file without one is damaged, not an empty model), an element naming
// node 0 or a node beyond the stage, a lift beyond the lifts, a corner count
// other than 4, coordinates other than 2 and, in ".cm", steps per lift that
// do not add up to the step count are error 9; a node or element record
// numbered for another place is error 63; a value its field cannot hold (a
// coordinate beyond -10^7 .. 10^8 mm among them) is error 6; anything after
// the last record is error 9.  Every error names the file and the line.
// An error raises; what was read stays, Loaded false and the element range
// empty, so nothing is drawn.
void ReadMeshData(NumberScanner& in, MeshSource source, const ResultLimits& limits, ResultMesh& mesh);

// Reads ProjectBase + the source's extension into a fresh mesh, with the
// hourglass while it reads.  Any error shows the run-time-error report
// ("Error Number =  53" + CR + "File not found"); returns true when the
// whole file was read.
bool LoadResultMesh(ResultMesh& mesh, MeshSource source, const ProgramData& Data, Platform& platform);
