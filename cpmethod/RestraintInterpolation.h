// The external restraint coefficients RN, RM1 and RM2 of a lift read off the
// restraint charts loaded at start-up: bilinear interpolation in L/H (the
// length of the structure's base over its height) and Ec/Er (the concrete's
// Young's modulus at 28 days over the restraining body's).
//
// Each chart is searched on its own: the three coefficients of one type have
// different L/H columns, so the cell of one says nothing about the next.
// Below the first column or below Ec/Er = 0 the first (last) cell is
// extended linearly.  Beyond the last column a wall-like chart stops with a
// message; a slab-like one holds its last column (the method leaves that
// value open), and for L/H > 20 its RM1 and RM2 are 1 (the whole curvature
// restrained).  Ec/Er above 50 stops.
// Slabs placed in lifts take 0.8 times the values from the second lift on.
#pragma once

#include <array>
#include <string>

struct ProgramData;

inline constexpr double LaterLiftFactor = 0.8;

struct RestraintResult {
    std::array<double, 3> First{};  // RN, RM1, RM2 of a structure or of a slab's first lift
    std::array<double, 3> Later{};  // the later lifts of a slab: 0.8 times First
    int Computed = 0;               // coefficients computed (in the order RN, RM1, RM2) before a stop
    std::string Message;            // why the rest was not computed; empty when all three were
};

// One chart (structureType 0..2, coef 0 RN / 1 RM1 / 2 RM2) at (lh, ecEr),
// both taken in single precision as typed values are.  Ranges are the
// caller's business: a slab's L/H beyond the last column holds that column.
double InterpolateRestraintChart(const ProgramData& Data, int structureType, int coef, double lh, double ecEr);

// The smallest L/H all three charts of a structure type hold: the largest
// of their first columns.  Below it the charts would be extrapolated.
double FirstChartLH(const ProgramData& Data, int structureType);

// The refusal of an Ec/Er beyond the charts' last row (50).
std::string EcErBeyondChartMessage();

// The three coefficients, in order, each after its chart's range check.
// Charts that were not loaded give their problem as the message and no
// value at all.
RestraintResult InterpolateRestraint(const ProgramData& Data, int structureType, double lh, double ecEr);

// A coefficient as the chart window shows it: two decimals, a zero before
// the point, a minus sign for negatives ("0.80", "-0.05", "1.00").
std::string RestraintText(double value);
