// The result files of the thermal analysis, all fixed-column records:
//   ".tmp"  lift count, step count, per lift its placing step and stage node
//           and element counts; then records of the temperatures of every
//           node of the stage, one for the start of each lift and one per
//           output step
//   ".del"  records of the temperature increments of every output step
//   ".mtp"  per node its highest temperature so far and the day it occurred,
//           rewritten at the end of every lift and read back by the next
// A record is a head line (index, day) and the nodal values ten to a line.
#pragma once

#include "platform/Array.h"

#include <istream>
#include <ostream>
#include <string>

// Lines 1 and 2 and one line per lift of ".tmp".
void WriteTemperatureHeader(std::ostream& out, int liftCount, int stepCount, const Array<int>& LiftTable);

// Head widths of the records' index.
inline constexpr int TemperatureIndexWidth = 5;  // ".tmp"
inline constexpr int IncrementIndexWidth = 10;   // ".del"

// One record: the index in `indexWidth` columns, the day, then values(1..n).
void WriteNodalRecord(std::ostream& out, int index, int indexWidth, double day, const Array<double>& values, int n);
// The same record appended to text, line ends included, for a writer that
// writes it at once.
void AppendNodalRecord(std::string& text, int index, int indexWidth, double day, const Array<double>& values, int n);

// ".mtp": the stage's node and element counts as printed numbers, then per
// node n = 1..nodes its number, MaxTempNode(n, 1) and MaxTempNode(n, 2) with
// two decimals.
void WriteMaxTemperature(std::ostream& out, int nodes, int elements, const Array<double>& MaxTempNode);

// Reads the first `nodes` node lines of ".mtp" into MaxTempNode(n, 1..2): the
// values continue as printed, with two decimals.
void ReadMaxTemperature(std::istream& in, int nodes, Array<double>& MaxTempNode);
