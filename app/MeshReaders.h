// Readers of the thermal branch's work files into the data block.
#pragma once

#include <istream>

class Platform;
struct ProgramData;

// Reads the merged mesh: node and element counts, then per node its number
// (ignored), x and y, per element its number (ignored) and four corner nodes,
// all by free-format input.  Re-dimensions NodeX, NodeY, ElementNode,
// ElementLift and ElementMaterial to the counts and LiftData to MaxLift, all
// zero, so reading the mesh also clears the lifts and materials in memory.
// An error stops the reading and raises; what was read until then stays.
void ReadMesh(ProgramData& Data, std::istream& in);

// Reads the mesh file named by MeshFile.  Any error ends the reading with the
// run-time-error report (exclamation icon, no title) and closes the file; the
// counts and arrays keep what was read until then.
void ReadMesh(ProgramData& Data, Platform& platform);
