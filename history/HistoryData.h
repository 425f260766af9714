// What the time-history window reads when it opens: the result file of its
// word into one table of node by step values, in double (its values are
// exported with two decimals), with the age of every step.  Owned by the
// window; nothing of the data block is written.
//
//   "Temperature"                                       ".tmp"  NodeTemp
//   "FEMStress", "CPMStress"                            ".fem", ".cst"  NodeStress
//   "FEMTensileStrength", "CPMTensileStrength"          ".fem", ".cst"  NodeTensileStrength
//   "FEMCrackIndex", "CPMCrackIndex"                    ".fem", ".cst"  NodeCrackIndex
#pragma once

#include "platform/Array.h"
#include "platform/FileStamps.h"
#include "results/ResultTables.h"
#include "results/StepList.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class NumberScanner;
class Platform;
struct ProgramData;

struct HistoryData {
    std::string HistoryMode;  // the word the data were read for
    bool Whole = false;       // the file was read to its last record
    // Of that file, the step list that labels it and every file the verdict
    // on its results rests on (project/RunRecord.h), taken before they were
    // read.
    FileStamps Stamps;
    // The node and element counts of the mesh the word's nodes are picked on
    // (the thermal deck, or the CP section) as the file was checked against
    // them; nothing when that mesh did not read whole.
    std::optional<ModelCounts> MeshCounts;

    int LiftCount = 0;
    int StepCount = 0;     // steps 0..StepCount
    int NodeCount = 0;     // ".cst": the section's node count
    int ElementCount = 0;  // ".fem"
    // ".tmp" and ".fem": (i, 1) the placing step of lift i, (i, 2) and (i, 3)
    // the node and element count of its model; (LiftCount + 1, 1) holds
    // StepCount.  Rows 0 to MaxLift, all 0, until a file is read.
    Array<int> LiftInfo;
    Array<double> StepDay;  // (step) age in days: the x of every point

    // The table of the word; the others stay empty.  An entry no record
    // reaches keeps its start value: 0, and 20.0 for the crack index of ".fem".
    NodeStepTable<double> NodeTemp;
    NodeStepTable<double> NodeStress;
    NodeStepTable<double> NodeTensileStrength;
    NodeStepTable<double> NodeCrackIndex;

    // The table of HistoryMode; null for a word outside the seven.
    const NodeStepTable<double>* Table() const;
    // The value of node n at step k in that table; nothing when it is
    // missing (outside the table, a step not read).
    std::optional<double> Value(int n, int k) const;
};

// Readers on an open file, each taking the file only as its analysis writes
// it (results/NodalResultFiles.h).  Each raises on failure, and a file that
// does not read whole is refused whole: its tables, counts and ages are left
// empty (LiftInfo all 0, at its rows), so no graph is drawn from it.  With
// data.MeshCounts given, a file whose last lift has other counts is refused
// as the result window refuses it: of another model.
void ReadTemperatureData(NumberScanner& in, const ResultLimits& limits, HistoryData& data);
void ReadFEMStressData(NumberScanner& in, const ResultLimits& limits, HistoryData& data);
void ReadCPMStressData(NumberScanner& in, const ResultLimits& limits, HistoryData& data);

// The result file a word reads: ".tmp", ".fem" or ".cst"; empty for a word
// outside the seven.
std::string_view HistoryResultExtension(std::string_view historyMode);

// Loads a fresh HistoryData for Data.HistoryMode from ProjectBase + the
// word's extension, with the hourglass while it reads.  The file is held to
// the mesh the word's nodes are picked on (".dat", or ".cm" for the CP
// words) when that mesh reads whole; the picker reports a mesh that does
// not.  Errors:
//   ".tmp" in the run-time-error trap: an error shows "Error Number =  " +
//     number + CR + description, the file's name and the line where the
//     reading broke, nothing of the file stays, and the load goes on;
//   ".fem" and ".cst" without a trap: an error (53 for a missing file)
//     raises to the command that opens the window, and `data` is left as it
//     was, so no window shows the tables of a failed read.
// Any other word reads nothing.
void LoadHistoryData(HistoryData& data, const ProgramData& Data, Platform& platform,
                     std::size_t tableBudget = WindowTableBudget);
// The same for another word than Data.HistoryMode (a window reading its
// own word's file again).
void LoadHistoryData(HistoryData& data, const ProgramData& Data, Platform& platform, std::string_view historyMode,
                     std::size_t tableBudget = WindowTableBudget);

// The records of the file read, as the step list of its word must match
// them (".stp" for the temperature and FEM words, ".csp" for the CP words);
// nothing for a word outside the seven.
std::optional<RunRecords> RecordsOf(const HistoryData& data);

// Loads as LoadHistoryData, then holds the results to today's inputs and the
// records to the step list that labels them, as the result window does
// (results/StepList.h: CheckResultsOfToday): true when the file read whole,
// is of today's inputs and the list is the one of the run that wrote it.
// Otherwise its one message has been shown (results of inputs saved anew
// since the run name the commands that write them anew) and no graph may
// show `data`.
bool LoadHistoryOfRun(HistoryData& data, const ProgramData& Data, Platform& platform, std::string_view historyMode,
                      std::size_t tableBudget = WindowTableBudget);
