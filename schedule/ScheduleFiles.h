// The schedule work files of a project:
//   ".wk4" LiftDateFile   lift count, placing dates and end date, element lifts
//   ".wk5" StepTableFile  lift count, step count, placing steps, step hours
//   ".wk9" EndDateFile    the analysis end date
// Dates are written "yyyy/MM/dd" (with " HH:mm" only when the time is not
// midnight) and read in the same form, whatever the machine's locale.  The
// files are read by their one readers (project/MeshReaders.h): a field that
// holds no value of its kind raises a WorkFileError naming its line.
#pragma once

#include "platform/DateTime.h"

#include <iosfwd>
#include <optional>

struct ProgramData;

// LiftCount, LiftDate(1..LiftCount+1), ElementLift(1..ElementCount), one per line.
void WriteLiftDateFile(std::ostream& out, const ProgramData& Data);
// Reads it all back into LiftCount, LiftDate (re-dimensioned 0..LiftCount+1)
// and ElementLift(1..ElementCount).  A file that holds the lifts of another
// number of elements raises a WorkFileError of line 0.
void ReadLiftDateFile(std::istream& in, ProgramData& Data);

// LiftCount, StepCount, LiftTable(l, 1..3) per lift, StepHour per step.
void WriteStepTableFile(std::ostream& out, const ProgramData& Data);
// Reads LiftCount, StepCount, LiftTable(l, 1) (re-dimensioned 0..LiftCount,
// 0..3) and StepHour (re-dimensioned 0..MaxStep) by ReadStepTable.
void ReadStepTableFile(std::istream& in, ProgramData& Data);

// Brings back, from ".wk4" and ".wk5", the step table that CreateTimeStep
// built from them, StepDate included, which no file stores: LiftCount,
// LiftDate, StepCount, StepHour, LiftTable and StepDate come out equal to
// what the generator left.  ElementLift is not touched.  The data block
// changes only when both files read whole; files that do not belong together
// raise UserMessageError.
void RebuildStepDate(std::istream& liftDateFile, std::istream& stepTableFile, ProgramData& Data);
// The same from ProjectBase + ".wk4" and ".wk5", naming them in what is
// raised; a missing file raises error 53.
void RebuildStepDate(ProgramData& Data);

void WriteEndDateFile(std::ostream& out, DateTime endDate);
// The one reader of ".wk9": the end date and nothing after it, or nothing
// for an empty file; a WorkFileError otherwise.
std::optional<DateTime> ReadEndDate(std::istream& in);
// The same, nothing also when the file does not read.
std::optional<DateTime> ReadEndDateFile(std::istream& in);
// ProjectBase + ".wk9", replaced whole.
void SaveEndDate(const ProgramData& Data, DateTime endDate);
// ProjectBase + ".wk9"; nothing when the file is missing, empty or unreadable.
std::optional<DateTime> LoadEndDate(const ProgramData& Data);
