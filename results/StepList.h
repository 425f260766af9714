// The steps the step window lists, owned by that window: in the FEM modes
// those of the step schedule ".stp", in the CP modes those of the section's
// step window ".csp" (CP step k, the hours since the placing of the
// section's lowest lift, the date).  CP step k is step record k of ".cst",
// as FEM step s is step s of ".tmp" and step record s of ".sre", ".dis" and
// ".fem".  Reading the list changes nothing of the data block.
#pragma once

#include "ResultMesh.h"
#include "ResultTables.h"
#include "platform/Array.h"

#include <optional>
#include <string>
#include <string_view>

struct ResultView;

class FileStamps;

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
// Data.DisplayMode's; with a mesh, the list of the records on that mesh.
bool ReadStepList(StepList& list, const ProgramData& Data, Platform& platform);
bool ReadStepList(StepList& list, std::string_view displayMode, const ProgramData& Data, Platform& platform);
bool ReadStepList(StepList& list, MeshSource mesh, const ProgramData& Data, Platform& platform);

// The records of one run as its result file holds them: what a step list
// must match to label them.  The pointers are into the reader's tables.
struct RunRecords {
    std::string_view ResultExtension;            // ".tmp", ".sre", ".dis", ".fem" or ".cst"
    MeshSource Mesh = MeshSource::ThermalDeck;   // of the list: ".csp" for the CP section, ".stp" otherwise
    int StepCount = 0;                           // records 1..StepCount after step 0
    int LiftCount = 0;
    const Array<int>* LiftTable = nullptr;       // the lift table of ".stp" the file repeats; null when it has none
    const Array<double>* StepDay = nullptr;      // (record) age in days as read; null: no ages
};

// The records of the per-step file of a view; nothing for a view without
// one (the meshes), which any list labels.
std::optional<RunRecords> RecordsOf(const ResultView& view);

// How a result file prints the ages of its records: ".tmp" to three
// decimals, the others to three significant digits (ResultFields.h).
const char* AgePatternOf(std::string_view resultExtension);

// Whether a list's age of `listedDay` (its hours / 24) is the age the file
// holds as `recordedDay`: printed with the file's pattern, both give the
// same text.  A run takes its hours from the very list it was given, as
// that list prints them (whole hundredths of an hour), and prints hours / 24
// with the pattern: its own file agrees at every age; an age that prints as
// much as one unit of the last digit away does not.
bool AgePrintedAs(double listedDay, double recordedDay, const char* pattern);

// Whether the records were written by a run on this step list, so that step
// s of the list may label record s: the list has as many steps, the same
// lift table where the file repeats one, and ages that the file prints as it
// holds its records' (AgePrintedAs).
bool StepsOfRun(const StepList& list, const RunRecords& run);

// The file the step window of a display mode lists: the project's ".csp"
// in the CP modes, its ".stp" in the others; empty for a word outside the ten.
std::string StepListFile(std::string_view displayMode, const std::string& projectBase);
// The list of records on that mesh.
const char* StepListExtension(MeshSource mesh);
std::string StepListFile(MeshSource mesh, const std::string& projectBase);

// Stamps every file the verdict on the results of that file rests on
// (project/RunRecord.h: JudgedFiles), so that a window that read them reads
// again when one of them is written.
void TakeJudgedStamps(FileStamps& stamps, std::string_view resultExtension, const ProgramData& Data);

enum class ResultsCheck {
    Current,  // of today's inputs, and the list labels the records (or there are none)
    Unread,   // the list could not be read: its one message was shown
    Stale,    // not of today's inputs, or of another list: said once
};
// Whether the records may be shown as today's results: the step list of
// Data.ProjectBase reads, the results are of today's inputs by their run's
// record (JudgeRun; results of before records by the list their run kept),
// and the list labels the records (StepsOfRun).  When they are not, the one
// message names the result file and the commands that make it anew, in the
// order they must run, as the menu's states allow (StaleResultsText).
ResultsCheck CheckResultsOfToday(const RunRecords& run, const ProgramData& Data, Platform& platform);
// The same for the records of a view; a view without them that shows a
// run's results (the CP section's mesh) by that run's record alone, and
// one that shows an input (a deck's mesh) is current.
ResultsCheck CheckResultsOfToday(const ResultView& view, const ProgramData& Data, Platform& platform);
