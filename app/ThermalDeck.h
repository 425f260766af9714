// The thermal input deck and the step schedules: the last step of the thermal
// work flow gathers the work files of the input windows, splits the model into
// one stage per lift and writes
//   ".dat" ThermalInputDeck  the model of every lift stage
//   ".stp" StepSchedule      steps, dates, ambient temperatures and rises
//   ".kis" FullStepSchedule  with the composite hydration-heat model: every
//                            step, while ".stp" then holds every fifth
// which the thermal analysis, the stress and CP branches and the result
// windows read.
#pragma once

#include <ostream>

struct ProgramData;

// Writes the lift count and the records of stages 1..LiftCount from the model
// in memory; stores N(s) and E(s) in LiftTable(s, 2) and (s, 3), and the
// block counts of the last stage in DatCount(1..3).
void WriteThermalInputDeck(std::ostream& out, ProgramData& Data);

// Writes a step schedule of steps 0..StepCount with the stage sizes in
// LiftTable.  Every fifth step (everyFifth true) renumbers steps 0, 5, 10, ...
// as 0, 1, 2, ... and divides the step count and the placing steps by 5.
void WriteStepSchedule(std::ostream& out, const ProgramData& Data, bool everyFifth);

// Reads the project's work files (ArrayIni first), rebuilds the step dates
// and the temperature-rise table from the project's own step table and lift
// table, and replaces ProjectBase + ".dat" and ".stp" (and ".kis" with the
// composite model) together.  Refuses with UserMessageError, before writing
// anything, a project without lifts, lift counts that differ between ".lf1",
// ".wk4" and ".wk5", and step counts that differ between ".wk5" and ".wk8".
// Any failure leaves the files on disk as they were.
void SaveTempData(ProgramData& Data);
