// The adiabatic temperature-rise table: the rise of every lift at every
// analysis step, Q(t) = K (1 - exp(-alpha (t - t0)^s)) with t the age of the
// lift's concrete in days, and the marker of the composite hydration-heat
// model.
#pragma once

#include <istream>
#include <string>

struct ProgramData;

// The rise in °C of concrete of the given age in days.  Nothing rises before
// t0 (nor at age 0): the curve is only defined past its origin, and an even
// exponent would otherwise give a rise there that later falls back.  An s of
// exactly 0 is taken as 1; a result below 0 is 0.
double AdiabaticRiseAt(double K, double alpha, double t0, double s, double age);

// Reads LiftCount, StepCount and the placing step of every lift (LiftTable
// column 1) from the step table file, and LiftData(l, 1..7) from the l-th data
// line of the lift table, then builds HeatRise(0..StepCount, 0..LiftCount)
// from the hours in StepHour, which must be those of the same step table.
// A lift with K and alpha both 999 uses the composite model: its column stays
// 0 and CompositeHeatModel becomes 1 (it is never set back to 0 here).
// LiftTable is re-dimensioned 0..LiftCount by 0..3 and LiftData 0..MaxLift by
// 0..7, all else zero.  Both files are read by their one readers
// (project/MeshReaders.h): a field that holds no value of its kind raises
// its WorkFileError, as does a lift table of another number of lines than
// the step table's lifts (one of line 0), and a StepHour shorter than the
// step count a run-time error, each leaving the data block as it was; a
// rise the step schedule cannot hold (deck_field::TemperatureRise) raises
// UserMessageError (RiseOutOfRangeMessage) and leaves it as it was too.
void CalcHeatRise(ProgramData& Data, std::istream& stepTableFile, std::istream& liftTableFile);
// The same from ProjectBase + ".wk5" and ".lf2", naming them in what is
// raised; a missing file raises error 53.
void CalcHeatRise(ProgramData& Data);

std::string RiseOutOfRangeMessage(int lift, int step);
