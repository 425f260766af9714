// What the result window draws: the mesh and the result tables of one
// display mode, read from the project's files when the window opens and
// owned by the window.  The readers never write the data block.
//
// The display modes and the files their readers take, in reading order:
//
//   "FEMThermalMesh"        ".dat"
//   "FEMThermalColor"       ".dat", ".tmp", ".mtp"
//   "FEMStressDeformation"  ".sdt", ".dis"
//   "FEMStressMesh"         ".sdt"
//   "FEMStressColor"        ".sdt", ".sre" (s1 only), ".fmx"
//   "FEMStressArrow"        ".sdt", ".sre" (s1, s2, direction)
//   "FEMCrackIndex"         ".sdt", ".fem" (crack index only), ".fmx"
//   "CPMStressMesh"         ".cm"
//   "CPMStressColor"        ".cm", ".cst" (stress only), ".cmx"
//   "CPMCrackIndex"         ".cm", ".cst" (crack index only), ".cmx"
//
// A reader keeps only what its mode draws.  The bulk tables (the nodal
// tables, CornerDisp, GaussStress) hold floats, as the files carry at most
// four significant digits; ranges, scales and extremes come from the numbers
// as parsed.
#pragma once

#include "GaussStress.h"
#include "ResultMesh.h"
#include "ResultTables.h"
#include "platform/Array.h"
#include "platform/FileStamps.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

class NumberScanner;
class Platform;
struct ProgramData;

// How a reader of the window ended.
enum class ReadOutcome {
    Whole,    // the file was read to its last record
    Failed,   // an error ended the reading; nothing of the file is used
    Refused,  // too large, or of another model: nothing of it is used
};

struct ReaderRun {
    std::string Path;
    ReadOutcome Outcome = ReadOutcome::Failed;
};

struct ResultView {
    std::string DisplayMode;  // the word the view was loaded for
    ResultMesh Mesh;
    std::vector<ReaderRun> Runs;  // every reader that ran, in order
    FileStamps Stamps;            // of every file of the mode, taken before it was read

    // ---- The per-step reader of the mode (".tmp", ".dis", ".sre", ".fem", ".cst")
    int LiftCount = 0;
    int StepCount = 0;     // steps, or step records, 0..StepCount
    int NodeCount = 0;     // from the header of ".dis", ".sre" and ".cst"
    int ElementCount = 0;  // from the header of ".dis", ".sre" and ".fem"
    // (lift 0..LiftCount + 1, 0..3): (L, 1) placing step, (L, 2) and (L, 3)
    // node and element count of the model after lift L; (LiftCount + 1, 1)
    // holds StepCount.  From ".tmp", ".sre" and ".fem".
    Array<int> LiftTable;
    // (lift 0..LiftCount, 0..3): (L, 1) the step records of lift L, (L, 2)
    // the node records in each, (L, 3) the element count of its model.  ".cst".
    Array<int> CPLiftTable;
    Array<double> StepDay;  // (step) age in days; every per-step file

    // Nodal tables, node by step: ".tmp" temperatures (°C); ".fem" and ".cst"
    // stress and tensile strength (N/mm2) and crack index.
    NodeStepTable<float> NodeTemp;
    NodeStepTable<float> NodeStress;
    NodeStepTable<float> NodeTensileStrength;
    NodeStepTable<float> NodeCrackIndex;

    CornerDispTable CornerDisp;  // ".dis"
    // The largest absolute displacement component of ".dis" over all
    // corners and records (mm): the deformed mesh is scaled by it.
    double MaxDisplacement = 0;

    // ".sre": x and y of every Gauss point, (c 0..2, p 0..9, e 0..E), mm.
    Array<double> GaussXY;
    GaussStressTable GaussStress;
    // The largest |s1| or |s2| of the last step record of ".sre".
    double ArrowStressMax = 0;

    // Colour ranges, set only by a reader that read its file whole.
    double TempScaleMin = 0, TempScaleMax = 0;  // ".tmp"
    bool TempScaleSet = false;
    double StressScaleMin = 0, StressScaleMax = 0;  // ".sre" or ".cst"
    bool StressScaleSet = false;

    // ---- All-period extremes (".mtp", ".fmx", ".cmx"), row n = node n
    int MaxListNodeCount = 0;
    int MaxListElementCount = 0;
    Array<double> MaxTempNode;    // (n, 1) maximum temperature °C, (n, 2) its age in days
    Array<double> MaxStressNode;  // (n, 1) maximum stress N/mm2, (n, 2) its age
    Array<double> MinCrackNode;   // (n, 1) minimum crack index, (n, 2) its age
    int MaxListRowsRead = 0;      // rows 1..this were read
    double MaxTempScaleMin = 0, MaxTempScaleMax = 0;
    bool MaxTempScaleSet = false;
    double MaxStressScaleMin = 0, MaxStressScaleMax = 0;
    bool MaxStressScaleSet = false;

    // The number of elements of the model of step k in the FEM tables (the
    // lift table) or the CP tables (CPLiftTable), by the rules of the
    // pictures; 0 when no lift qualifies.
    //   ThermalContour: the first lift L with k < LiftTable(L + 1, 1), or the
    //                   last lift at k = StepCount
    //   StepRecord:     the first lift L with k <= LiftTable(L + 1, 1)
    //   CPStepRecord:   the first lift whose running total of records is at least k
    enum class ElementRule { ThermalContour, StepRecord, CPStepRecord };
    int ElementsAtStep(int k, ElementRule rule) const;

    // x and y of Gauss point p (1..9) of element e; nothing outside GaussXY.
    std::optional<std::pair<double, double>> GaussPoint(int p, int e) const;
    // Column c (1 the extreme, 2 its age) of row n of MaxTempNode,
    // MaxStressNode or MinCrackNode; nothing for a row not read.
    std::optional<double> ExtremeAt(const Array<double>& table, int n, int c) const;
};

// ---- Readers of the window, each on an open file -----------------------
// Each takes a file only as its analysis writes it (NodalResultFiles.h: the
// records and their numbers, the counts, every value one its field can
// hold), and raises on failure.  A file that does not read whole is refused
// whole: the reader leaves nothing of it in the view (its tables, counts and
// colour range cleared), so no picture is drawn from a damaged file.  A
// refusal (UserMessageError: too large, or of another model) comes before
// anything is allocated but for a ".cst" whose last lift is not the mesh's.
// The view's Mesh, when read whole, is the model every result file must
// belong to.

void ReadTemp(NumberScanner& in, const ResultLimits& limits, ResultView& view);
void ReadDisplacement(NumberScanner& in, const ResultLimits& limits, ResultView& view);
// components: 1 keeps s1 (the colour map), 3 keeps s1, s2 and the direction
// (the crosses).  Above the budget the stresses stay in the file and are read
// a step at a time.
void ReadStress(NumberScanner& in, const ResultLimits& limits, int components, ResultView& view);
// The crack index only (all three tables with keepAll).
void ReadFEMCrackIndex(NumberScanner& in, const ResultLimits& limits, ResultView& view, bool keepAll = false);
// keepStress: the stress ("CPMStressColor"); otherwise the crack index.
void ReadCPMStress(NumberScanner& in, const ResultLimits& limits, bool keepStress, ResultView& view);
// ".mtp" into MaxTempNode; ".fmx" and ".cmx" into MaxStressNode and MinCrackNode.
void ReadMaxTemp(NumberScanner& in, const ResultLimits& limits, ResultView& view);
void ReadMaxStress(NumberScanner& in, const ResultLimits& limits, ResultView& view);

// Loads a fresh view for Data.DisplayMode from ProjectBase + the extensions
// of the mode, the readers in the order of the table above, each in its
// trap, going on after a failure:
//   the mesh, ".dis", ".sre": the run-time-error trap ("Error Number =  53"
//     + CR + "File not found" for a missing file);
//   ".tmp", ".fem", ".cst", ".mtp", ".fmx", ".cmx": the file-dialog trap
//     ("ファイルが見つかりません。" for a missing file, the run-time-error
//     report for a short or damaged one).
// Every report of a file names it and the line where its reading broke
// ("Error Number =  63" + CR + "Bad record number" + CR + "p.tmp の 12 行目").
// A refusal shows its message naming the file.  The hourglass shows while a
// file is read.  Any other word reads nothing.  tableBudget bounds the bulk
// tables (tests lower it).
void LoadResultView(ResultView& view, const ProgramData& Data, Platform& platform,
                    std::size_t tableBudget = WindowTableBudget);

// The same, but the load ends at the first file not read whole, after that
// file's one message, and returns false: a command that opens or reloads
// the window shows at most one message and uses no view read in part.
// True when every file of the mode was read whole.
bool LoadWholeResultView(ResultView& view, const ProgramData& Data, Platform& platform,
                         std::size_t tableBudget = WindowTableBudget);
// The same for another word than Data.DisplayMode (a window reading its
// own mode's files again).
bool LoadWholeResultView(ResultView& view, const ProgramData& Data, Platform& platform, std::string_view displayMode,
                         std::size_t tableBudget = WindowTableBudget);

// The mesh file of a display mode; nothing for a word outside the ten.
std::optional<MeshSource> MeshSourceOf(std::string_view displayMode);
