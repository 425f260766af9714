// The nine restraint charts of the CP method, read once at start-up from
// "rnrm.dat" in the program's folder.
//
// The file holds 5130 numbers separated by blanks, commas or line ends, with
// no header.  The charts follow each other, structure type outside (0 slab-
// like, 1 wall-like first layer, 2 wall-like later layers) and coefficient
// inside (RN, RM1, RM2); each is its row of L/H abscissae followed by 26 rows
// of coefficients for Ec/Er = 0, 2, ..., 50.  The rows are stored upside down,
// row 1 holding Ec/Er = 50 and row 26 Ec/Er = 0.  The charts that ship were
// computed by this program's own finite-element model (cpmethod/rnrm-dat.md),
// not read off a published chart.
#pragma once

#include <istream>
#include <optional>
#include <string>

struct ProgramData;

inline constexpr const char* RestraintChartFileName = "rnrm.dat";

// Allocates the chart arrays with zeros and sets the row count, the fixed
// column counts and the Ec/Er ordinates.
void InitRestraintCharts(ProgramData& Data);

// Reads the charts from a stream into arrays prepared by InitRestraintCharts,
// each value by the grammar of a typed number.  A stream that ends early
// raises error 62; an item that is no number, WorkFileError naming its line
// and its place ("3 番目の値").
void ReadRestraintCharts(ProgramData& Data, std::istream& in);

// Start-up: prepares the arrays and reads the program's "rnrm.dat".  The
// program starts without the charts when the file is missing or short: the
// charts then stay zero, RNRMChartLoaded stays false, and the result is the
// message the user is to see, naming the file and what cannot be used (the
// line and the value, for an item that is no number).
std::optional<std::string> LoadRestraintCharts(ProgramData& Data);
