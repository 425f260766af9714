// Readers of the thermal branch's work files into the data block.
#pragma once

#include <istream>
#include <string_view>
#include <vector>

class FreeFormatReader;
class Platform;
struct ProgramData;

// A count of a work file: a whole number kept as a 16-bit number.  A larger
// one is an overflow (error 6), a negative one cannot size an array (error 9).
int ReadCount(FreeFormatReader& reader);

// The fields of a comma-separated line, as they stand; a line without a comma
// is one field.
std::vector<std::string_view> CommaFields(std::string_view line);

// Reads the merged mesh: node and element counts, then per node its number
// (ignored), x and y, per element its number (ignored) and four corner nodes,
// all by free-format input.  Re-dimensions NodeX, NodeY, ElementNode,
// ElementLift and ElementMaterial to the counts and LiftData to MaxLift, all
// zero, so reading the mesh also clears the lifts and materials in memory.
// An error stops the reading and raises; what was read until then stays.
void ReadMesh(ProgramData& Data, std::istream& in);

// Reads the mesh file named by MeshFile.  Any error ends the reading with the
// run-time-error report (exclamation icon, no title) and closes the file; the
// counts and arrays keep what was read until then.  True when the whole mesh
// was read: only then may a command go on to open a window on it.
bool ReadMesh(ProgramData& Data, Platform& platform);

// Reads LiftCount from the first number of the lift-date file, re-dimensions
// LiftData to 0..LiftCount by 0..7, drops the header of the lift table and
// fills row i, columns 1 to 7 (year, month, day, K, alpha, t0, s), from the
// fields 2 to 8 of its i-th data line by their leading numbers; further fields
// are dropped.  flag is 0 on entry and 1 when some lift's K is exactly 999
// (the composite hydration-heat model).  Nothing is reported: a lift-date file
// that does not read leaves LiftCount as it was, and a line or field that does
// not read leaves its cells zero.
void ReadLiftTable(ProgramData& Data, int& flag, std::istream& liftDateFile, std::istream& liftTableFile);
// The same from ProjectBase + ".wk4" and ".lf2"; a missing file reads as empty.
void ReadLiftTable(ProgramData& Data, int& flag);
