// The readers of the nodal result files, shared by the result window (which
// keeps float tables, sized for the picture of a step) and the time-history
// window (which keeps its one table in double):
//
//   ".tmp"  LiftCount, StepCount; per lift its placing step and the node and
//           element counts of its model; then the temperature records, each
//           the step number it is filed under, the age in days and one
//           temperature per node of its lift's model
//   ".fem"  LiftCount, StepCount, node count, ElementCount; the same lift
//           table; then step records filed by their place from 1: number
//           (dropped), age, per node its number (dropped), stress, tensile
//           strength and crack index
//   ".cst"  LiftCount, StepCount, NodeCount; per lift a lift line (its step
//           records, node records in each, element count) and its records,
//           laid out as in ".fem"
//
// Before allocating, every count is checked against the capacities: placing
// steps that decrease or pass StepCount, a step number outside 0..StepCount,
// a lift's node count above the table's, more records than StepCount: error 9.
// Nothing is written outside a table.
//
// A file is read only as its writer writes it, so that damage is refused,
// never drawn: at least one lift; the records in step order, each opened by
// the number of the step it stands for and every node record by its node's
// number (error 63 otherwise); exactly as many records as the counts call
// for, nothing after the last (error 9); every value one its field and a
// float can hold, whichever table keeps it (error 6, ResultFields.h).  A
// reader that fails leaves what it read, the steps it finished marked read,
// for its caller to drop; the colour range it returns is computed only after
// the last record.
#pragma once

#include "ResultTables.h"
#include "platform/Array.h"

#include <optional>

class NumberScanner;

// Where the ".tmp" reader puts what it reads.
template <typename T>
struct TemperatureTarget {
    int& LiftCount;
    int& StepCount;
    Array<int>& LiftTable;  // (lift 0..LiftCount + 1, 0..3); (LiftCount + 1, 1) = StepCount
    Array<double>& StepDay;  // (step) age in days
    NodeStepTable<T>& NodeTemp;  // (node 0..last lift's node count, step) °C, 0 where no record gives one
};

// Reads ".tmp".  Records are filed under the step number they carry, which
// is the step they stand for: lift l's from its placing step on, one more
// record (its start) for a lift without steps, which the next lift's start
// record replaces, and the last step's on the last lift's model.  When
// mesh is given, a file whose last lift's counts differ from it is refused
// before anything is allocated.  Returns the temperature colour range: the
// multiple of ten at or below the smallest temperature (at most 100), and the
// multiple of ten above the largest (a largest below 10 gives the next whole
// number above it).
template <typename T>
ScaleRange ReadTemperatureFile(NumberScanner& in, const ResultLimits& limits, const TemperatureTarget<T>& into,
                               const std::optional<ModelCounts>& mesh = {});

// Where the ".fem" and ".cst" readers put what they read; a table left null
// is read and dropped.
template <typename T>
struct NodalStressTarget {
    int& LiftCount;
    int& StepCount;
    int& NodeCount;          // ".cst" only: the section's node count
    int& ElementCount;       // ".fem" only
    Array<int>& LiftTable;   // ".fem": as in ".tmp"
    Array<int>& CPLiftTable; // ".cst": (lift, 1..3) step records, node records in each, element count
    Array<double>& StepDay;  // (record) age in days
    NodeStepTable<T>* NodeStress = nullptr;
    NodeStepTable<T>* NodeTensileStrength = nullptr;
    NodeStepTable<T>* NodeCrackIndex = nullptr;
};

// Reads ".fem": record j opened by j, at least one.  Every entry of nodes
// 1..N starts at stress 0, tensile strength 0 and crack index 20.0 (no
// crack), which a node keeps at the steps it has no record.
template <typename T>
void ReadNodalStressFile(NumberScanner& in, const ResultLimits& limits, const NodalStressTarget<T>& into,
                         const std::optional<ModelCounts>& mesh = {});

// Reads ".cst": the lifts' records make up the StepCount steps (at least
// one), record j opened by j; every lift has nodes and elements.  The crack
// index of nodes 1..N starts at crackIndexStart (the result window 20.0, the
// time-history window 0).  Returns the CP stress
// colour range: the multiple of ten at or below the smallest stress, but 0
// when that is 0 or below; the multiple of ten above the largest, or the next
// whole number above it when the largest is below 10, and never at or below
// the lower limit (a section never in tension gets 0 to 1).
template <typename T>
ScaleRange ReadCPStressFile(NumberScanner& in, const ResultLimits& limits, const NodalStressTarget<T>& into,
                            double crackIndexStart, const std::optional<ModelCounts>& mesh = {});

// The crack index a node shows before it is placed: no crack.
inline constexpr double UnplacedCrackIndex = 20.0;

// The lift table of ".tmp", ".fem" and ".sre": per lift the placing step
// (not decreasing, at most StepCount), the node count (leastModel to
// maxNodes) and the element count (leastModel to maxElements) of its model;
// row LiftCount + 1 holds StepCount.  The node counts may not pass the last
// lift's.  The stress analysis refuses a lift without nodes or elements
// (leastModel 1); the thermal analysis takes one before the first placed
// elements (0).
void ReadLiftTable(NumberScanner& in, int liftCount, int stepCount, int maxNodes, int maxElements,
                   Array<int>& LiftTable, int leastModel = 0);
