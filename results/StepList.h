// The steps the step window lists, owned by that window: in the FEM modes
// those of the step schedule ".stp", in the CP modes those of the section's
// step window ".csp" (CP step k, the hours since the placing of the
// section's lowest lift, the date).  CP step k is step record k of ".cst",
// as FEM step s is step s of ".tmp" and step record s of ".sre", ".dis" and
// ".fem".  Reading the list changes nothing of the data block.
#pragma once

#include "ResultTables.h"
#include "platform/Array.h"

struct ResultView;

#include <string>
#include <string_view>

class NumberScanner;
class Platform;
struct ProgramData;

struct StepList {
    int LiftCount = 0;   // ".stp" only
    int StepCount = -1;  // steps 0..StepCount; -1 before a header is read
    Array<int> LiftTable;        // ".stp": (lift 1..LiftCount, 1..3) placing step, node and element count
    Array<double> StepHour;      // (step) hours since the first placing
    Array<double> StepDayList;   // (step) StepHour / 24, days
    Array<int> StepDateList;     // (step, 0..4): (s, 1) year, (s, 2) month, (s, 3) day, (s, 4) hour
    int StepsRead = 0;           // steps 0..StepsRead - 1 hold values
    bool Whole = false;

    bool HasStep(int s) const { return s >= 0 && s < StepsRead; }
};

// ".stp": LiftCount; StepCount; two counts (dropped); per lift its placing
// step and the node and element count of its model; per step its number, hours, year, month, day, hour, the ambient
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

// Whether the result records of a view were written by a run on this step
// list, so that step s of the list may label record s.  The result files
// carry their run's own step count, lift table and record ages: the list
// must have as many steps, the same lift table (".stp"), and hours that
// are 24 times each record's age to the rounding the file writes it with.
// A view without per-step results agrees with any list.
bool StepsOfRun(const StepList& list, const ResultView& view);

// The file the step window of a display mode lists: the project's ".csp"
// in the CP modes, its ".stp" in the others; empty for a word outside the ten.
std::string StepListFile(std::string_view displayMode, const std::string& projectBase);

enum class StepListCheck {
    OfRun,     // the list labels the view's records rightly (or it has none)
    Unread,    // the list could not be read: its one message was shown
    OtherRun,  // the inputs were saved anew since the run: said once
};
// Reads the step list of the view's mode from Data.ProjectBase and tells
// whether it is the list of the run that wrote the view's records.  When it
// is not, the one message says that the inputs changed since the analysis
// and names the command that writes the mode's results anew.
StepListCheck CheckStepListOfRun(const ResultView& view, const ProgramData& Data, Platform& platform);
