// The steps the step window lists, owned by that window: in the FEM modes
// those of the step schedule ".stp", in the CP modes those of the section's
// step window ".csp" (CP step k, the hours since the placing of the
// section's lowest lift, the date).  CP step k is step record k of ".cst",
// as FEM step s is step s of ".tmp" and step record s of ".sre", ".dis" and
// ".fem".  Reading the list changes nothing of the data block.
#pragma once

#include "ResultTables.h"
#include "platform/Array.h"

#include <string_view>

class NumberScanner;
class Platform;
struct ProgramData;

struct StepList {
    int LiftCount = 0;   // ".stp" only
    int StepCount = -1;  // steps 0..StepCount; -1 before a header is read
    Array<double> StepHour;      // (step) hours since the first placing
    Array<double> StepDayList;   // (step) StepHour / 24, days
    Array<int> StepDateList;     // (step, 0..4): (s, 1) year, (s, 2) month, (s, 3) day, (s, 4) hour
    int StepsRead = 0;           // steps 0..StepsRead - 1 hold values
    bool Whole = false;

    bool HasStep(int s) const { return s >= 0 && s < StepsRead; }
};

// ".stp": LiftCount; StepCount; two counts (dropped); per lift three values
// (dropped); per step its number, hours, year, month, day, hour, the ambient
// temperature and one temperature rise per lift (dropped).
void ReadStepSchedule(NumberScanner& in, const ResultLimits& limits, StepList& list);
// ".csp": the last CP step; per step k, k, hours, year, month, day, hour.
// Both take a file only as its writer writes it (project/DeckFields.h): a
// list that does not read whole is not Whole, and its window shows no step.
void ReadCPStepWindow(NumberScanner& in, const ResultLimits& limits, StepList& list);

// Reads the list of a display mode into a fresh list: ProjectBase + ".csp"
// for the CP words, ".stp" for the others of the result window's ten, nothing
// for any other word.  Any error shows the run-time-error report and leaves
// no step read.  Returns true when the file was read whole.  Without a mode,
// Data.DisplayMode's.
bool ReadStepList(StepList& list, const ProgramData& Data, Platform& platform);
bool ReadStepList(StepList& list, std::string_view displayMode, const ProgramData& Data, Platform& platform);
