// The one reader of each work file of the thermal branch that more than one
// subsystem reads: the merged mesh ".wme", the lift dates ".wk4", the step
// table ".wk5" and the lift table ".lf2".  Every command, window and run
// that reads one of them reads it here, by the rules of WorkFileRows.h: a
// field that holds no value of its kind raises a WorkFileError naming its
// line and field, whichever command reads it.
#pragma once

#include "platform/Array.h"
#include "platform/DateTime.h"

#include <array>
#include <istream>
#include <string_view>
#include <vector>

class Platform;
struct ProgramData;
struct WorkFileFault;

// The largest count a work file holds: counts are kept as 16-bit numbers.
inline constexpr int MaxFileCount = 32767;

// Reads the merged mesh: node and element counts (0 to MaxFileCount), then
// per node its number (n), x and y, per element its number (e) and four
// corner nodes (1 to the node count), and nothing after.  Re-dimensions
// NodeX, NodeY, ElementNode, ElementLift and ElementMaterial to the counts
// and LiftData to MaxLift, all zero, so reading the mesh also clears the
// lifts and materials in memory.  A fault stops the reading and raises (a
// WorkFileError for a field); what was read until then stays.
void ReadMesh(ProgramData& Data, std::istream& in);

// Reads the mesh file named by MeshFile.  A fault ends the reading with its
// message (the field's, or the run-time-error report; exclamation icon, no
// title); the counts and arrays keep what was read until then.  True when
// the whole mesh was read: only then may a command go on to open a window on
// it.
bool ReadMesh(ProgramData& Data, Platform& platform);

// ".wk4" as "解析ステップ" writes it: the lift count (0 to maxLift), the
// placing date of every lift and the end date, then the lift of every
// element (0 to the lift count) to the end of the file.
struct LiftDates {
    int LiftCount = 0;
    Array<DateTime> Date;          // (0..LiftCount + 1)
    std::vector<int> ElementLift;  // [e - 1], as many as the file holds
};
LiftDates ReadLiftDates(std::istream& in, int maxLift);

// ".wk5" as "解析ステップ" writes it: the lift count (0 to maxLift), the step
// count (0 to maxStep), per lift its placing step (0 to the step count) and
// its stage's node and element counts, then the hours of every step, each
// from the hours before it to MaxStepHour; nothing after.
struct StepTable {
    int LiftCount = 0;
    int StepCount = 0;
    Array<int> LiftTable;    // (0..LiftCount, 0..3)
    Array<double> StepHour;  // (0..maxStep)
};
StepTable ReadStepTable(std::istream& in, int maxLift, int maxStep);

// The rows of ".lf2": its header line, then per lift l its number (l),
// year, month, day, K, alpha, t0 and s, every field a number; at most
// maxLift rows.  row[0] is the lift number, row[1..7] LiftData(l, 1..7).
inline constexpr const char* kLiftTableHeader = "リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s";
using LiftTableRow = std::array<double, 8>;
std::vector<LiftTableRow> ReadLiftTableRows(std::istream& in, int maxLift);

// LiftData rows 1..LiftCount (0..MaxLift, the rest zero), when the table
// holds exactly LiftCount rows; otherwise false, the data block as it was
// and the fault noted when one is asked for (line 0 for a row count that
// does not fit).
bool ReadLiftTableFile(std::istream& in, ProgramData& Data, WorkFileFault* fault = nullptr);

// Reads LiftCount from the lift-date file, re-dimensions LiftData to
// 0..LiftCount by 0..7 and fills row i, columns 1 to 7 (year, month, day,
// K, alpha, t0, s), from the i-th row of the lift table; rows after the
// lift count are not used.  flag is 0 on entry and 1 when some lift's K is
// exactly 999 (the composite hydration-heat model).  Both files are read by
// their one readers: a field that holds no number of its kind raises its
// WorkFileError, and a lift table of fewer rows than lifts raises error 62.
void ReadLiftTable(ProgramData& Data, int& flag, std::istream& liftDateFile, std::istream& liftTableFile);
// The same from ProjectBase + ".wk4" and ".lf2", naming them in what is
// raised.  A missing ".wk4" leaves LiftCount as it was; a missing ".lf2"
// reads as a table of zeros (flag 0): a project of decks alone runs.
void ReadLiftTable(ProgramData& Data, int& flag);
