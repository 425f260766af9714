// The heat-transfer boundary of every lift: the element sides through which
// concrete exchanges heat with the air, each with up to three coefficients
// that follow one another in time, and its work file ".wk7"
// (HeatTransferBoundaryFile).
//
// A side is picked by a rubber band that holds exactly two adjacent corners of
// its element (LineOutInCheck); the coefficient dialog then stores it in the
// list of the lift being edited, HeatTransLift.
#pragma once

#include "ModelWorkFiles.h"
#include "platform/DateTime.h"

#include <array>
#include <iosfwd>
#include <optional>

struct ProgramData;

// The step a period starting on no date takes: the period is not used.
inline constexpr int UnusedPeriodStep = 9999;

// The side (1 = corners 1-2, 2 = 2-3, 3 = 3-4, 4 = 4-1) of the element that
// joins the two nodes, in either order; 0 when they are not the ends of one
// side.
int ElementSide(const ProgramData& Data, int element, int nodeA, int nodeB);

// The boundary window's opening: EdgeMark and EdgeInBand (0..ElementCount,
// 0..4) and the edge lists of every lift at their capacities, all cleared.
void ClearHeatTransferBoundary(ProgramData& Data);

// The window's opening at lift 1: the lists cleared as above, then the
// boundary its work file holds when that fits the mesh and lifts in memory,
// so that a second stay adds to what was entered before.
WorkFileState BeginHeatTransferInput(ProgramData& Data);

// The window's "終了", also when the last lift is passed: the work file is
// written, then the temperature-rise item enabled.  A failed write raises
// before the item is enabled.
void EndHeatTransferInput(ProgramData& Data);

// EdgeInBand (re-dimensioned 0..ElementCount, 0..4): for each element of the
// lifts up to HeatTransLift, (e, k) = 1 for every corner k in the band and
// (e, 0) = their number.  Only a side counts, so two opposite corners of a
// skewed element leave the element unmarked.  A band holding three or four
// corners of one element is refused with a UserMessageError and leaves no
// mark at all.
void LineOutInCheck(ProgramData& Data);

// The sides of the band become the marked sides of the lift's picture
// (EdgeMark), as the coefficient dialog opens.
void MarkBandEdges(ProgramData& Data);

// Moves HeatTransLift to the next lift and clears the marks of the picture.
// Returns true when it has passed the last lift: the boundary is complete.
bool NextHeatTransLift(ProgramData& Data);

struct HeatTransferPeriods {
    std::array<double, 3> Coef{};           // W/m2°C of periods 1, 2, 3
    std::optional<DateTime> SecondStart;    // first day of period 2; none: not used
    std::optional<DateTime> ThirdStart;     // first day of period 3; none: not used
};

// Every element of the band with exactly two corners in it (a side) is
// stored in the list of HeatTransLift: element, the two nodes in corner
// order, the first steps of periods 2 and 3 (DateToStep of the start days,
// UnusedPeriodStep for an unused period) and the three coefficients.  A side
// the lift already holds gets the new values in place of a second entry.
// More sides than a lift can hold are refused with a UserMessageError before
// anything is stored.  Returns the number of sides stored.
int AssignHeatTransferEdges(ProgramData& Data, const HeatTransferPeriods& periods);

// Per lift 1..LiftCount: the edge count in print form, then one line per edge
// of five "##0" fields of width 6 and three "0.0000" fields of width 15.
void WriteHeatTransferBoundaryFile(std::ostream& out, const ProgramData& Data);
// ProjectBase + ".wk7", replaced only once complete.
void SaveHeatTransferBoundary(const ProgramData& Data);

// Reads the lists of lifts 1..LiftCount when the file fits the mesh and lifts
// in memory: every edge a side of its element, no element of a later lift,
// no more edges than a lift holds, and nothing after the last lift.
// Every item is one whole number of its kind.  Otherwise returns false,
// leaves the data block as it is and notes the field that stopped it.
bool ReadHeatTransferBoundaryFile(std::istream& in, ProgramData& Data, WorkFileFault* fault = nullptr);
WorkFileState LoadHeatTransferBoundaryWorkFile(ProgramData& Data);
