// The nine restraint charts as the program reads them from "rnrm.dat":
// structure type outside (0 slab-like, 1 wall-like first layer, 2 wall-like
// later layers), coefficient inside (0 RN, 1 RM1, 2 RM2); each chart its row
// of L/H abscissae, then 26 rows of values for Ec/Er = 0, 2, ..., 50.
#pragma once

#include "ChartMesh.h"

#include <array>
#include <functional>
#include <iosfwd>
#include <vector>

inline constexpr int ChartRowCount = 26;

// Ec/Er of row m (0-based, in file order): 0, 2, ..., 50.
inline double ChartEcEr(int m) { return 2.0 * m; }

// The L/H abscissae of chart (type, coefficient); RM1 and RM2 share theirs.
const std::vector<double>& ChartAbscissae(int structureType, int coefficient);

// A value as the file holds it: within [0, 1], to four decimals.
double ChartFileValue(double value);

// Value[type][coefficient][m][column], as ChartFileValue gives them.
struct RestraintChartSet {
    std::array<std::array<std::vector<std::vector<double>>, 3>, 3> Value;
};

// Every chart point by RestraintModel: one model per structure type and L/H,
// solved for the 26 rows.  `done` (may be empty) is told after each model
// with the count done and the count in all.
RestraintChartSet GenerateRestraintCharts(const ChartMeshOptions& options = {},
                                          const std::function<void(int, int)>& done = {});

// The file: each chart's abscissae on one line, then its rows, blank-separated,
// lines ending in CR LF.
void WriteRestraintCharts(std::ostream& out, const RestraintChartSet& charts);
