// The step schedule (".stp") as the thermal analysis reads it, whole, before
// the first lift:
//   header  lift count, step count, largest stage node and element counts
//   lifts   per lift: placing step, stage node count, stage element count
//   steps   per step 0..StepCount: step number, hours since the first
//           placement, year, month, day, hour, ambient temperature (°C),
//           then the adiabatic rise of every lift (°C)
// read by count in free format.
#pragma once

#include "platform/Array.h"

#include <istream>
#include <string>

struct ProgramData;

// The arrays carry the data block's names and layout.
struct ThermalSchedule {
    int LiftCount = 0;
    int StepCount = 0;
    Array<int> LiftTable;       // (0..LiftCount + 1, 0..3); row LiftCount + 1, column 1: StepCount
    Array<double> StepHour;     // (0..StepCount) hours
    Array<double> AmbientTemp;  // (0..StepCount) °C
    Array<double> HeatRise;     // (0..StepCount, 0..LiftCount) °C
};

// Reads the schedule by its one reader (ReadStepScheduleDeck,
// project/DeckFields.h), with the capacities of `Data`: counts beyond them,
// placing steps that do not start at step 0 and follow each other within
// the step count, hours that go back and an item that is no value of its
// field raise the run-time error naming the file at path, the line and the
// field.
ThermalSchedule ReadStepSchedule(std::istream& in, const ProgramData& Data, const std::string& path = {});
