/*
 * Loads what a result window shows for a display mode: the mesh first, then the result files of
 * the mode in their order, all into one ResultView. Each file is read by a function that fills the
 * view directly, wrapped so that an exception clears the group of results it belongs to before
 * going on to the error trap. LoadView notes the outcome and the stamp of each file it tries, and
 * either carries on after a failure or stops there. The lookups at the end of the reading part
 * answer questions about steps, Gauss points and extremes from the tables so filled.
 */
#include "ResultView.h"

#include "DisplayModes.h"
#include "NodalResultFiles.h"
#include "ResultFields.h"
#include "StepList.h"
#include "platform/ErrorTraps.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "project/ProgramData.h"

#include <cmath>
#include <cstdint>

namespace {

// The FEM stress range: one unit beyond the whole part of each end, away
// from zero.
double AwayFromZero(double value) { return value < 0 ? std::floor(value) - 1 : std::floor(value) + 1; }

// A file that does not read whole is refused whole: nothing of it is left
// for a picture to draw, so a damaged file never shows as a plausible one.
void ForgetStepResults(ResultView& view) {
    // The step results share the counts, the lift tables and the step days, so they are dropped
    // together: a failing file also takes away what another step file put here earlier in the same
    // load. The mesh, the extremes and the list of runs stay.
    view.LiftCount = view.StepCount = view.NodeCount = view.ElementCount = 0;
    view.LiftTable.Erase();
    view.CPLiftTable.Erase();
    view.StepDay.Erase();
    view.NodeTemp.Clear();
    view.NodeStress.Clear();
    view.NodeTensileStrength.Clear();
    view.NodeCrackIndex.Clear();
    view.CornerDisp.Clear();
    view.MaxDisplacement = 0;
    view.GaussXY.Erase();
    view.GaussStress.Clear();
    view.ArrowStressMax = 0;
    view.TempScaleMin = view.TempScaleMax = 0;
    // The flag goes with the limits, so a range of 0 to 0 cannot be taken for one that was read.
    view.TempScaleSet = false;
    view.StressScaleMin = view.StressScaleMax = 0;
    view.StressScaleSet = false;
}

// The two extreme files share the node count and the number of rows read, so both sets of tables
// go when either file fails. The step results are not touched.
void ForgetExtremes(ResultView& view) {
    view.MaxListNodeCount = view.MaxListElementCount = view.MaxListRowsRead = 0;
    view.MaxTempNode.Erase();
    view.MaxStressNode.Erase();
    view.MinCrackNode.Erase();
    view.MaxTempScaleMin = view.MaxTempScaleMax = 0;
    view.MaxTempScaleSet = false;
    view.MaxStressScaleMin = view.MaxStressScaleMax = 0;
    view.MaxStressScaleSet = false;
}

template <typename Read>
void WholeOrNothing(ResultView& view, void (*forget)(ResultView&), Read read) {
    try {
        read();
    } catch (...) {
        // Clearing comes before the rethrow, so the view is already empty of this group when the
        // trap reports the error.
        forget(view);
        throw;
    }
}

void ReadTempFile(NumberScanner& in, const ResultLimits& limits, ResultView& view) {
    // The target ties the reader to the view's own counts and tables, so the values go straight
    // into the view without a second copy.
    const TemperatureTarget<float> into{view.LiftCount, view.StepCount, view.LiftTable, view.StepDay, view.NodeTemp};
    const ScaleRange range = ReadTemperatureFile(in, limits, into, view.Mesh.Counts());
    view.TempScaleMin = range.Min;
    view.TempScaleMax = range.Max;
    view.TempScaleSet = true;
}

void ReadDisplacementFile(NumberScanner& in, const ResultLimits& limits, ResultView& view) {
    const FieldRange& displacement = result_field::Result;
    // The stress analysis computes at least one step, from the first lift's
    // placing at step 0, on stages that each have nodes and elements.
    view.LiftCount = in.Whole(1, limits.MaxLift);
    const int steps = view.StepCount = in.Whole(1, limits.MaxStep);
    // The position just behind the step count is kept so that a wrong total, which shows only
    // after the last lift, can be reported at the number that announced it.
    const std::uint64_t stepCountAt = in.Position();
    const int nodes = view.NodeCount = in.Whole(1, limits.MaxNode);
    const int elements = view.ElementCount = in.Whole(1, limits.MaxElement);
    CheckSameModel(view.Mesh.Counts(), nodes, elements, in.Path());
    CheckTableBudget(CornerDispTable::Bytes(elements, steps), limits, in.Path());
    // Allocation zeroes the table, so elements that a lift's stage does not yet contain keep a
    // displacement of 0 in its records.
    view.CornerDisp.Allocate(elements, steps);
    view.StepDay.ReDim(steps);
    view.MaxDisplacement = 0;

    // j numbers the records through all lifts and does not restart with a lift.
    int j = 0;
    for (int l = 1; l <= view.LiftCount; ++l) {
        // The limit shrinks as records are read: with 10 steps announced and 7 read, this lift may
        // bring at most 3. That keeps j within the tables.
        const int records = in.Count(steps - j);  // no more records than the header announces
        // The node count of the stage is checked against the header but not kept, since the
        // displacements are stored by element corner.
        in.Whole(1, nodes);
        // The stage's own element count bounds the records of this lift, while the tables are
        // sized by the header's count.
        const int stageElements = in.Whole(1, elements);
        for (int r = 0; r < records; ++r) {
            in.Expect(++j);
            view.StepDay(j) = in.Value(result_field::StepDay);
            float* values = view.CornerDisp.StepForWriting(j);
            for (int e = 1; e <= stageElements; ++e) {
                in.Expect(e);
                for (int k = 1; k <= 4; ++k)
                    for (int c = 1; c <= 2; ++c) {
                        const double d = in.Value(displacement);
                        // The table keeps floats, but the maximum below is taken from the double
                        // that was read.
                        values[CornerDispStep::Index(k, c, e)] = static_cast<float>(d);
                        // Most displacements of a cooling section are
                        // negative: the scale goes by the largest of either sign.
                        if (std::abs(d) > view.MaxDisplacement) view.MaxDisplacement = std::abs(d);
                    }
            }
            // A step is marked when all its elements are in.
            view.CornerDisp.MarkRead(j);
        }
    }
    // The lifts' records are the steps 1..StepCount, every one of them.
    if (j != steps) in.FailAt(Err::SubscriptOutOfRange, stepCountAt);
    in.ExpectEnd();
    // The records start at 1, so this adds step 0, whose block is still all zero: the section
    // before any displacement.
    view.CornerDisp.MarkAllRead();
}

void ReadStressFile(NumberScanner& in, const ResultLimits& limits, int components, ResultView& view) {
    // The stress analysis computes at least one step, on stages that each
    // have nodes and elements.
    const int lifts = view.LiftCount = in.Whole(1, limits.MaxLift);
    // The step count sizes the tables. It may be 0 by this check, but the test on the lift table
    // below refuses a file without records.
    const int steps = view.StepCount = in.Count(limits.MaxStep);
    view.NodeCount = in.Whole(1, limits.MaxNode);
    const int elements = view.ElementCount = in.Whole(1, limits.MaxElement);
    ReadLiftTable(in, lifts, steps, view.NodeCount, elements, view.LiftTable, 1);
    if (view.LiftTable(lifts + 1, 1) - view.LiftTable(1, 1) < 1) in.Fail(Err::SubscriptOutOfRange);  // no step record
    // The counts compared are those of the last lift's row, columns 2 and 3, not the header's,
    // which serve as upper limits and table sizes.
    CheckSameModel(view.Mesh.Counts(), view.LiftTable(lifts, 2), view.LiftTable(lifts, 3), in.Path());
    // A table over the budget does not refuse the file here. The values then stay in the file, and
    // the table is given its path and stamp and, below, the place of each record.
    const bool onDemand = GaussStressTable::Bytes(components, elements, steps) > limits.TableBudget;
    if (onDemand)
        view.GaussStress.BeginOnDemand(components, elements, steps, in.Path(), in.Stamp());
    else
        view.GaussStress.AllocateDense(components, elements, steps);
    view.GaussXY.ReDim(2, 9, elements);
    view.StepDay.ReDim(steps);
    view.ArrowStressMax = 0;

    // One pass object serves all records, so the largest and smallest stress build up over the
    // whole file. Made anew for each record, it would leave the range of the last one.
    GaussPass pass;
    pass.GaussXY = &view.GaussXY;
    int j = 0;
    for (int l = 1; l <= lifts; ++l)
        for (int r = view.LiftTable(l, 1); r < view.LiftTable(l + 1, 1); ++r) {
            if (++j > steps) in.Fail(Err::SubscriptOutOfRange);
            const int stageElements = view.LiftTable(l, 3);
            if (onDemand) {
                // The offset must be taken before the record is read and the position after it;
                // together they bound the record in the file.
                const std::uint64_t begin = in.NextItemOffset();
                // No block is given to store values in, yet the record is read in full: the day,
                // the Gauss point coordinates and the extremes still come out through the pass.
                ReadGaussRecord(in, j, stageElements, components, nullptr, &pass);
                view.GaussStress.SetRecord(j, begin, in.Position(), stageElements);
            } else {
                ReadGaussRecord(in, j, stageElements, components, view.GaussStress.StepForWriting(j), &pass);
            }
            view.GaussStress.MarkRead(j);
            // The pass holds the day of the record just read, so it has to be copied before the
            // next one.
            view.StepDay(j) = pass.Day;
            view.ArrowStressMax = pass.ArrowStressMax;
        }
    in.ExpectEnd();
    view.GaussStress.MarkAllRead();
    // The ends move outward to whole numbers: stresses from -1.2 to 2.3 give a range of -3 to 3.
    view.StressScaleMin = AwayFromZero(pass.S1Min);
    view.StressScaleMax = AwayFromZero(pass.S1Max);
    view.StressScaleSet = true;
}

void ReadFEMCrackIndexFile(NumberScanner& in, const ResultLimits& limits, ResultView& view, bool keepAll) {
    int fileNodeCount = 0;  // sizes the tables; the view's NodeCount stays
    // The target needs a CP lift table as well; this local one is dropped afterwards, and the
    // view's own stays as it was.
    Array<int> noCPLifts;
    NodalStressTarget<float> into{view.LiftCount, view.StepCount, fileNodeCount, view.ElementCount,
                                  view.LiftTable,  noCPLifts,      view.StepDay};
    into.NodeCrackIndex = &view.NodeCrackIndex;
    // The crack index is kept in either case. Stress and tensile strength take two more tables of
    // the same kind, so they are filled on request.
    if (keepAll) {
        into.NodeStress = &view.NodeStress;
        into.NodeTensileStrength = &view.NodeTensileStrength;
    }
    ReadNodalStressFile(in, limits, into, view.Mesh.Counts());
}

void ReadCPMStressFile(NumberScanner& in, const ResultLimits& limits, bool keepStress, ResultView& view) {
    int noElementCount = 0;  // ".cst" has none; the view's ElementCount stays
    Array<int> noLiftTable;
    NodalStressTarget<float> into{view.LiftCount, view.StepCount, view.NodeCount, noElementCount,
                                  noLiftTable,    view.CPLiftTable, view.StepDay};
    // One of the two tables is filled per read, the stress or the crack index; the other pointer
    // is left unset.
    if (keepStress)
        into.NodeStress = &view.NodeStress;
    else
        into.NodeCrackIndex = &view.NodeCrackIndex;
    const ScaleRange range = ReadCPStressFile(in, limits, into, UnplacedCrackIndex, view.Mesh.Counts());
    // The range is stored as the stress range whichever of the two tables was asked for.
    view.StressScaleMin = range.Min;
    view.StressScaleMax = range.Max;
    view.StressScaleSet = true;
}

// The header of an extreme file: node and element count of the last lift's
// model (which has nodes), which must be the window's.
void ReadExtremeHeader(NumberScanner& in, const ResultLimits& limits, ResultView& view) {
    const int nodes = in.Whole(1, limits.MaxNode);
    const int elements = in.Count(limits.MaxElement);
    // The check comes before the counts are stored, so a file of another model never sizes the
    // extreme tables.
    CheckSameModel(view.Mesh.Counts(), nodes, elements, in.Path());
    view.MaxListNodeCount = nodes;
    view.MaxListElementCount = elements;
    // No row counts as read yet. ExtremeAt answers up to this number, so it has to start at 0 for
    // a new file.
    view.MaxListRowsRead = 0;
}

// The node records, row i opened by node number i; readRow reads the rest of
// row i and returns the value the colour range goes by.  The range, outward
// to tens, starts from 0 (largest) and 100 (smallest).
template <typename ReadRow>
ScaleRange ReadExtremeRows(NumberScanner& in, ResultView& view, ReadRow readRow) {
    double largest = 0.0, smallest = 100.0;
    for (int i = 1; i <= view.MaxListNodeCount; ++i) {
        in.Expect(i);
        const double v = readRow(i);
        // The row is counted after all its values are in.
        view.MaxListRowsRead = i;
        if (v > largest) largest = v;
        if (v < smallest) smallest = v;
    }
    in.ExpectEnd();
    // Values from 23.4 to 61.7 give 20 to 70. The upper end moves a full ten on even from a round
    // value: 60 gives 70.
    return {std::floor(smallest / 10) * 10, (std::floor(largest / 10) + 1) * 10};
}

void ReadMaxTempFile(NumberScanner& in, const ResultLimits& limits, ResultView& view) {
    ReadExtremeHeader(in, limits, view);
    view.MaxTempNode.ReDim(view.MaxListNodeCount, 2);
    // Each row holds the temperature and then its day; the returned first column alone sets the
    // colour range.
    const ScaleRange range = ReadExtremeRows(in, view, [&](int i) {
        view.MaxTempNode(i, 1) = in.Value(result_field::MaxTemperature);
        view.MaxTempNode(i, 2) = in.Value(result_field::MaxTemperature);
        return view.MaxTempNode(i, 1);
    });
    view.MaxTempScaleMin = range.Min;
    view.MaxTempScaleMax = range.Max;
    view.MaxTempScaleSet = true;
}

void ReadMaxStressFile(NumberScanner& in, const ResultLimits& limits, ResultView& view) {
    ReadExtremeHeader(in, limits, view);
    view.MaxStressNode.ReDim(view.MaxListNodeCount, 2);
    view.MinCrackNode.ReDim(view.MaxListNodeCount, 2);
    // A row fills two tables in file order, two values for the stress and two for the crack index.
    // The colour range follows the stress, so the crack index has no part in it.
    const ScaleRange range = ReadExtremeRows(in, view, [&](int i) {
        view.MaxStressNode(i, 1) = in.Value(result_field::Extreme);
        view.MaxStressNode(i, 2) = in.Value(result_field::Extreme);
        view.MinCrackNode(i, 1) = in.Value(result_field::Extreme);
        view.MinCrackNode(i, 2) = in.Value(result_field::Extreme);
        return view.MaxStressNode(i, 1);
    });
    view.MaxStressScaleMin = range.Min;
    view.MaxStressScaleMax = range.Max;
    view.MaxStressScaleSet = true;
}

}  // namespace

// The five step readers below differ in the file they read but clear the same group on failure, so
// they cannot leave counts of one file beside tables of another that failed.
void ReadTemp(NumberScanner& in, const ResultLimits& limits, ResultView& view) {
    WholeOrNothing(view, ForgetStepResults, [&] { ReadTempFile(in, limits, view); });
}

void ReadDisplacement(NumberScanner& in, const ResultLimits& limits, ResultView& view) {
    WholeOrNothing(view, ForgetStepResults, [&] { ReadDisplacementFile(in, limits, view); });
}

void ReadStress(NumberScanner& in, const ResultLimits& limits, int components, ResultView& view) {
    WholeOrNothing(view, ForgetStepResults, [&] { ReadStressFile(in, limits, components, view); });
}

void ReadFEMCrackIndex(NumberScanner& in, const ResultLimits& limits, ResultView& view, bool keepAll) {
    WholeOrNothing(view, ForgetStepResults, [&] { ReadFEMCrackIndexFile(in, limits, view, keepAll); });
}

void ReadCPMStress(NumberScanner& in, const ResultLimits& limits, bool keepStress, ResultView& view) {
    WholeOrNothing(view, ForgetStepResults, [&] { ReadCPMStressFile(in, limits, keepStress, view); });
}

// The extremes form a group of their own: a failure here leaves temperatures, stresses and
// displacements already loaded in place.
void ReadMaxTemp(NumberScanner& in, const ResultLimits& limits, ResultView& view) {
    WholeOrNothing(view, ForgetExtremes, [&] { ReadMaxTempFile(in, limits, view); });
}

void ReadMaxStress(NumberScanner& in, const ResultLimits& limits, ResultView& view) {
    WholeOrNothing(view, ForgetExtremes, [&] { ReadMaxStressFile(in, limits, view); });
}

// Finds the lift whose model stands at step k and returns its element count, or 0 when no lift
// covers the step. The lifts are tried in order, so the first that reaches k decides.
int ResultView::ElementsAtStep(int k, ElementRule rule) const {
    if (k < 0) return 0;
    if (rule == ElementRule::CPStepRecord) {
        if (!CPLiftTable.IsAllocated()) return 0;
        int records = 0;
        for (int l = 1; l <= LiftCount && l <= CPLiftTable.UBound(1); ++l) {
            // In the CP table column 1 is a number of records, not a starting step, so it is
            // summed. With 3 and 2 records, step 4 is beyond the first sum of 3 and within the
            // second of 5, which gives lift 2.
            records += CPLiftTable(l, 1);
            if (records >= k) return CPLiftTable(l, 3);
        }
        return 0;
    }
    // The loop reads row l + 1, so the table needs one closing row after the last lift.
    if (!LiftTable.IsAllocated() || LiftTable.UBound(1) < LiftCount + 1) return 0;
    for (int l = 1; l <= LiftCount; ++l) {
        const int next = LiftTable(l + 1, 1);
        // The rules differ at the step where a lift begins. With 0, 4, 9 in column 1, step 4
        // belongs to lift 2 for the thermal contour and still to lift 1 otherwise.
        if (rule == ElementRule::ThermalContour ? k < next : k <= next) return LiftTable(l, 3);
    }
    // The strict comparison can leave out the final step, as step 9 in a table ending with 9; it
    // is given to the last lift.
    if (rule == ElementRule::ThermalContour && LiftCount >= 1 && k == StepCount) return LiftTable(LiftCount, 3);
    return 0;
}

std::optional<std::pair<double, double>> ResultView::GaussPoint(int p, int e) const {
    // The element limit comes from the table itself, not from ElementCount, so the answer fits
    // what was allocated.
    if (!GaussXY.IsAllocated() || p < 1 || p > 9 || e < 1 || e > GaussXY.UBound(3)) return std::nullopt;
    return std::pair{GaussXY(1, p, e), GaussXY(2, p, e)};
}

std::optional<double> ResultView::ExtremeAt(const Array<double>& table, int n, int c) const {
    // Rows are limited by what was read as well as by the table's size, so a row not reached gives
    // nothing instead of a zero.
    if (!table.IsAllocated() || n < 1 || n > MaxListRowsRead || n > table.UBound(1) || c < 1 || c > 2)
        return std::nullopt;
    return table(n, c);
}

// ---- Loading by display mode ----------------------------------------------

namespace {

using Reader = ResultReader;

// The mesh, ".dis" and ".sre" report every error as a run-time error; the
// others tell a missing file apart.
Trap TrapOf(Reader reader) {
    return reader == Reader::Displacement || reader == Reader::StressS1 || reader == Reader::StressAll
               ? Trap::RunTimeError
               : Trap::FileDialog;
}

void Read(Reader reader, NumberScanner& in, const ResultLimits& limits, ResultView& view) {
    switch (reader) {
    case Reader::Temp: ReadTemp(in, limits, view); break;
    case Reader::Displacement: ReadDisplacement(in, limits, view); break;
    // The number is the count of stress components kept for each Gauss point: one here, three for
    // the full set.
    case Reader::StressS1: ReadStress(in, limits, 1, view); break;
    case Reader::StressAll: ReadStress(in, limits, 3, view); break;
    case Reader::FEMCrackIndex: ReadFEMCrackIndex(in, limits, view); break;
    // Both CP modes read the same kind of file; the flag selects whether the stress or the crack
    // index is kept.
    case Reader::CPMStress: ReadCPMStress(in, limits, true, view); break;
    case Reader::CPMCrackIndex: ReadCPMStress(in, limits, false, view); break;
    case Reader::MaxTemp: ReadMaxTemp(in, limits, view); break;
    case Reader::MaxStress: ReadMaxStress(in, limits, view); break;
    }
}

}  // namespace

std::optional<MeshSource> MeshSourceOf(std::string_view displayMode) {
    const DisplayModeRow* mode = FindDisplayMode(displayMode);
    if (mode == nullptr) return std::nullopt;
    return mode->Mesh;
}

namespace {

// Every reader of the mode in turn; with stopAtFailure the first file not
// read whole ends the load.  True when every file was read whole.
bool LoadView(ResultView& view, const ProgramData& Data, Platform& platform, std::string_view displayMode,
              std::size_t tableBudget, bool stopAtFailure) {
    // Starting from an empty view means that nothing of the previous mode or file survives,
    // whatever happens below.
    view = ResultView();
    view.DisplayMode = displayMode;
    const DisplayModeRow* mode = FindDisplayMode(displayMode);
    // An unknown mode has no files to read, which counts as success with an empty view.
    if (mode == nullptr) return true;
    const ResultLimits limits = LimitsOf(Data, tableBudget);

    bool allWhole = true;
    // The run is entered as failed before the attempt and raised to whole afterwards, so an early
    // return leaves the right outcome behind.
    view.Runs.push_back({Data.ProjectBase + MeshExtension(mode->Mesh), ReadOutcome::Failed});
    // The stamp is taken before the file is opened, so a rewrite during the read comes after the
    // stamp and not before it.
    view.Stamps.Take(view.Runs.back().Path);
    if (LoadResultMesh(view.Mesh, mode->Mesh, Data, platform))
        view.Runs.back().Outcome = ReadOutcome::Whole;
    else if (stopAtFailure)
        return false;
    else
        allWhole = false;

    // When the load goes on after a failed mesh, the readers get no counts from it, and their
    // check against the model lets the files pass.
    for (const Reader reader : mode->ReadersInOrder()) {
        ReaderRun run{Data.ProjectBase + std::string(ReaderExtension(reader, mode->Mesh)), ReadOutcome::Failed};
        view.Stamps.Take(run.Path);
        const bool whole = RunInTrap(platform, TrapOf(reader), [&] {
            // The scanner is built inside the trap, so a file that cannot be opened is reported in
            // the same way as one that fails while being read.
            NumberScanner in(run.Path);
            BusyCursor busy(platform);
            // A reader leaves nothing of a file it did not read whole.
            try {
                Read(reader, in, limits, view);
            } catch (const UserMessageError&) {
                // A refusal is only noted here and thrown on, so that the trap still shows its
                // message. Other errors leave the outcome at Failed.
                run.Outcome = ReadOutcome::Refused;
                throw;
            }
        });
        if (whole) run.Outcome = ReadOutcome::Whole;
        // The run is recorded before the early return, so the list ends with the file that stopped
        // the load.
        view.Runs.push_back(std::move(run));
        if (whole) continue;
        if (stopAtFailure) return false;
        allWhole = false;
    }
    // A window opens or reloads only on results of today's inputs, their
    // records shown under the steps of the list of the run that wrote them.
    if (stopAtFailure) {
        // The step list matters where result files are read; a mode that shows just the mesh does
        // without it.
        if (mode->ReaderCount > 0) view.Stamps.Take(StepListFile(displayMode, Data.ProjectBase));
        TakeJudgedStamps(view.Stamps, ShownFile(*mode), Data);
        // This check comes last, after all files were read whole, and can still turn the load
        // down.
        if (CheckResultsOfToday(view, Data, platform) != ResultsCheck::Current) return false;
    }
    return allWhole;
}

}  // namespace

// Reads as much as it can: a failed file does not keep the later ones from being read. The overall
// answer is dropped, so a caller finds the outcomes in view.Runs.
void LoadResultView(ResultView& view, const ProgramData& Data, Platform& platform, std::size_t tableBudget) {
    LoadView(view, Data, platform, Data.DisplayMode, tableBudget, false);
}

// Stops at the first file not read whole. False can therefore come with a partly filled view,
// which the caller must not take for a finished one.
bool LoadWholeResultView(ResultView& view, const ProgramData& Data, Platform& platform, std::size_t tableBudget) {
    return LoadView(view, Data, platform, Data.DisplayMode, tableBudget, true);
}

// The same strict load for a mode named by the caller, which leaves the mode set in the data block
// out of account.
bool LoadWholeResultView(ResultView& view, const ProgramData& Data, Platform& platform, std::string_view displayMode,
                         std::size_t tableBudget) {
    return LoadView(view, Data, platform, displayMode, tableBudget, true);
}
