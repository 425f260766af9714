// The mesh generator: turns the blocks, their corners and their division
// points into the finite-element mesh of 4-node quadrilaterals.
//
// Nodes lie where the x division lines of a block cross its y division lines;
// nodes and elements are numbered block by block, row by row from edge A-B.
// The per-block mesh goes to ".wno" and ".wel"; nodes of different blocks
// closer than MergeDistance become one node, the survivors are renumbered
// without gaps and the merged mesh goes to ".wme", which every later step
// reads.  Coordinates are compared and kept as the node file writes them, with
// two decimals.
#pragma once

#include "project/Quantities.h"

#include <array>
#include <string>
#include <vector>

struct ProgramData;

// Two nodes of different blocks closer than this (mm, strictly) are one node.
inline constexpr double MergeDistance = 0.01;
// The most divisions the generator takes per block and direction.
inline constexpr int MaxDivisions = quantity::MostDivisions;

// Whether a typed coordinate (mm: a block corner, a division point) gives
// nodes every file can hold: kept with two decimals, as the node file keeps
// it, it lies inside the decks' coordinate field (deck_field::Coordinate)
// and inside the Gauss-point field of the stress results
// (deck_field::GaussCoordinate), the narrower; the CP section, moved to its
// own origin, then spans less than its field too.  The windows refuse any
// other where it is typed, naming the range as CoordinateRangeText gives it
// ("-99999.99～999999.99"); the generator refuses a node outside it all the
// same.
bool CoordinateHeld(double v);
std::string CoordinateRangeText();

struct MeshNode {
    double X = 0;  // mm
    double Y = 0;  // mm
};

struct MeshElement {
    int Label = 0;               // element number
    std::array<int, 4> Node{};   // corners counter-clockwise from the lower left
};

// A node removed by the merge and the node that took its place, both by
// their numbers before merging.
struct MergedPair {
    int Survivor = 0;
    int Duplicate = 0;
    bool operator==(const MergedPair&) const = default;
};

// Everything one run of the generator produces, before anything is stored.
struct GeneratedMesh {
    std::string BlockNodeText;     // contents of ".wno"
    std::string BlockElementText;  // contents of ".wel"
    std::string ElementMeshText;   // contents of ".wme"
    std::vector<MeshNode> Nodes;         // merged mesh; node n is Nodes[n - 1]
    std::vector<MeshElement> Elements;   // element e is Elements[e - 1]
    std::vector<MergedPair> MergedPairs;  // by survivor, then duplicate
};

// Builds the mesh of BlockCount, BlockCorner, DivCount, DivLower and DivUpper
// without touching the data block or any file.  A mesh the analyses could not
// use is refused with a UserMessageError that says why: too many divisions,
// nodes or elements, coordinates that are not numbers, a block edge or
// division line that gives no crossing, an element with repeated corners or
// no area, or no element at all.
GeneratedMesh GenerateMesh(const ProgramData& Data);

// Generates the mesh, replaces ".wno", ".wel" and ".wme" under ProjectBase
// together, and puts the merged mesh into NodeCount, ElementCount, NodeX,
// NodeY and ElementNode; every element's lift and the lift data are cleared,
// since a new mesh starts with no lifts.  A refusal or a failed write leaves
// the files and the data block as they were.
void CreateMesh(ProgramData& Data);
