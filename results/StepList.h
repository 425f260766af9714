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

// Whether two lists are the same steps: counts, lift table, and the hours
// and the date of every step.
bool SameSteps(const StepList& a, const StepList& b);

// The file the step window of a display mode lists: the project's ".csp"
// in the CP modes, its ".stp" in the others; empty for a word outside the ten.
std::string StepListFile(std::string_view displayMode, const std::string& projectBase);
// The list of records on that mesh, and the copy of the list the run kept
// beside the file (project/RunStepList.h).
const char* StepListExtension(MeshSource mesh);
std::string StepListFile(MeshSource mesh, const std::string& projectBase);
std::string RunStepListFile(std::string_view resultExtension, const std::string& projectBase);

enum class StepListCheck {
    OfRun,     // the list labels the records rightly (or there are none)
    Unread,    // the list could not be read: its one message was shown
    OtherRun,  // the inputs were saved anew since the run: said once
};
// Reads the step list of the records from Data.ProjectBase and tells whether
// it is the list of the run that wrote them: the very list the run kept
// beside its results, where it kept one (the dates count too), and one that
// labels the records (StepsOfRun).  When it is not, the one message says
// that the inputs changed since the analysis and names the result file and
// the command that writes it anew.
StepListCheck CheckStepListOfRun(const RunRecords& run, const ProgramData& Data, Platform& platform);
// The same for the per-step file of a view.
StepListCheck CheckStepListOfRun(const ResultView& view, const ProgramData& Data, Platform& platform);
