// The analysis step table: the steps of every lift from its placing to the
// next one (the last lift to the analysis end date), by the chosen scheme of
// time increments.
//
// Steps are numbered from 0, the placing of lift 1.  Hours are kept as whole
// hundredths of an hour, the precision the step table file stores, so a step
// read back from that file has exactly the hour and date it was built with,
// and 100 steps of 0.24 h end exactly on the next day.
#pragma once

#include "platform/Array.h"
#include "platform/DateTime.h"

#include <string>

struct ProgramData;

// Codes of StepPattern.
namespace StepScheme {
inline constexpr int Normal = 0;         // "普通", 48 h at most
inline constexpr int Detailed = 1;       // "詳細", 24 h at most
inline constexpr int SuperDetailed = 2;  // "超詳細", 12 h at most
inline constexpr int Manual = 3;         // StepInterval(1..24) as typed
inline constexpr int CompositeModel = 5; // 0.24 h throughout
}  // namespace StepScheme

// The placing dates of lifts 1..LiftCount and the end date, checked as the
// time-step window checks them before building: every lift has a valid
// calendar date, no lift is placed before the previous one, and the end date
// lies at least one calendar day after the last placing and at most
// LongestAnalysisDays after the first (LongAnalysisMessage).  Raises
// UserMessageError (nothing changed) otherwise.
void CheckPlacingDates(const ProgramData& Data, DateTime endDate);

// The end date the step window offers when none is saved: today, or, when
// the last lift is placed today or later, four weeks after that placing
// (the age at which concrete is judged), a date CheckPlacingDates takes.
inline constexpr int kDefaultAnalysisDays = 28;
DateTime DefaultEndDate(const ProgramData& Data, DateTime today);
int LongestAnalysisDays();
// The increment of manual step `step` (1..24) as its refusals name it:
// "Step.  3 の時間増分".
std::string StepIncrementName(int step);
std::string LongAnalysisMessage();

// A step table built and not yet in use: what it puts into the data block.
struct BuiltStepTable {
    int StepPattern = 0;
    int StepCount = 0;
    Array<DateTime> LiftDate;   // 0..LiftCount+1
    Array<double> StepHour;     // 0..MaxStep
    Array<DateTime> StepDate;   // 0..MaxStep
    Array<int> LiftTable;       // 0..LiftCount, 0..3, column 1 the placing step
    Array<double> StepInterval; // the increments the scheme used, the rest as held
};

// Builds the table of the scheme `pattern` with the increments `intervals`
// (1..24, read for the manual scheme) from LiftData and endDate, changing
// nothing.  Refusals (the checks above, a manual increment outside
// quantity::StepIncrement, more steps than MaxStep) raise UserMessageError.
BuiltStepTable BuildTimeStep(const ProgramData& Data, DateTime endDate, int pattern, const Array<double>& intervals);

// Puts the table into use: writes ProjectBase + ".wk4" and ".wk5" (together
// or not at all), then StepPattern, StepCount, StepHour, StepDate, LiftDate,
// LiftTable and StepInterval hold it.  An error while writing leaves the
// data block and both files as they were.
void UseTimeStep(ProgramData& Data, BuiltStepTable table);

// Both at once, by StepPattern and StepInterval as they stand.
void CreateTimeStep(ProgramData& Data, DateTime endDate);

// The first step 1..StepCount whose date falls on the calendar day of date or
// later (hours ignored); StepCount + 1 when there is none.  Never step 0.
int DateToStep(const ProgramData& Data, DateTime date);
