// The ambient (outside air) temperature of every analysis step, from an
// empirical formula of the time of year, the latitude and the elevation of
// the construction place, or a constant; and its work file ".wk8"
// (AmbientTableFile).
#pragma once

#include "platform/DateTime.h"

#include <array>
#include <iosfwd>
#include <string_view>
#include <vector>

struct ProgramData;
struct WorkFileFault;

struct Place {
    std::string_view Name;
    double Latitude;   // degrees
    double Elevation;  // m
};

// The construction places of the ambient window's list, in list order:
// list position i is PlaceTable[i].
extern const std::array<Place, 47> PlaceTable;

// The month value of a date: month + day / D + hour / (24 D), D the days of
// the month with February always 28.
double MonthValueOf(DateTime date);

// Folds a month value into 2 (coldest) .. 8 (warmest): below 2 it is mirrored
// at 3, then above 8 at 8.
double FoldMonth(double monthValue);

// The formula temperature (°C, no correction) of a folded month value.
double AmbientFormula(double foldedMonth, double latitude, double elevation);

// Fills AmbientTemp(0..StepCount): with AmbientMode 0 the formula of each
// step's date at Latitude and Elevation plus AmbientCorrection, otherwise
// AmbientDirect without correction.  AmbientTemp is enlarged when shorter.
// In mode 0 a latitude of 0 (no place chosen, no latitude typed) and a step
// table that is not in memory are refused with UserMessageError, nothing
// changed.
void CalcAmbientTemp(ProgramData& Data);

// The ambient window's preview: the formula at the placing month and day of
// lift 1 (a 30-day month, no hour) at Latitude and Elevation, without the
// correction.  Refuses with UserMessageError when no lift data is in memory.
double AmbientPreview(ProgramData& Data);

// StepCount, then one line per step: the step number, and from column 15
// AmbientTemp(s) as "##0.00" right-aligned in 10 characters.
void WriteAmbientTableFile(std::ostream& out, const ProgramData& Data);
// ProjectBase + ".wk8", replaced whole.
void SaveAmbientTable(const ProgramData& Data);

// The one reader of ".wk8": the step count (0 to maxStep), then per step s
// its number s and its temperature, and nothing after; a field that holds no
// value of its kind raises a WorkFileError (WorkFileRows.h).  The
// temperatures of steps 0 to the step count.
std::vector<double> ReadAmbientTable(std::istream& in, int maxStep);
// Reads the temperatures of steps 0..StepCount into AmbientTemp when the
// file reads and its step count equals StepCount; otherwise returns false,
// leaves AmbientTemp unchanged and notes the fault when one is asked for
// (line 0 for another step count).
bool ReadAmbientTableFile(std::istream& in, ProgramData& Data, WorkFileFault* fault = nullptr);
// ProjectBase + ".wk8"; false when it is missing or holds another number of
// steps; a field that holds no value of its kind raises its WorkFileError.
bool LoadAmbientTable(ProgramData& Data);
