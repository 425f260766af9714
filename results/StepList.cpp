/*
 * Reads a project's step list, laid out as ".csp" for the CP section and ".stp" for the other
 * meshes, and judges whether loaded results still belong to today's inputs. Both layouts fill the
 * same StepList, whose Whole flag turns true only after the last check of the file. RecordsOf
 * turns a loaded view into the few records needed for comparison. CheckResultsOfToday then reads
 * the list afresh, asks JudgeRun about the input files, and only after that compares lifts and
 * ages through StepsOfRun.
 */
#include "StepList.h"

#include "DisplayModes.h"
#include "ResultFields.h"
#include "ResultView.h"
#include "platform/ErrorTraps.h"
#include "platform/FileStamps.h"
#include "platform/Files.h"
#include "platform/NumberFormat.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "project/DeckFields.h"
#include "project/ProgramData.h"
#include "project/RunRecord.h"

#include <cassert>

namespace {

// Rows run from 0 to steps, so a list of 10 steps holds 11 rows, step 0 included. StepsRead goes
// back to 0 because none of the new rows is filled yet.
void Dimension(StepList& list, int steps) {
    list.StepCount = steps;
    list.StepHour.ReDim(steps);
    list.StepDayList.ReDim(steps);
    list.StepDateList.ReDim(steps, 4);
    list.StepsRead = 0;
}

// The hours and the date of step s.
void Keep(StepList& list, int s, double hour, const int date[5]) {
    list.StepHour(s) = hour;
    // Columns 1 to 4 match the date's own indices; date[0] is not used.
    for (int k = 1; k <= 4; ++k) list.StepDateList(s, k) = date[k];
    // The list gives hours while the result files give ages in days, so 36 hours becomes 1.5 here,
    // ready for StepsOfRun.
    list.StepDayList(s) = hour / 24;
}

}  // namespace

// Raises at the first bad record. Whole is cleared before anything is read and set last, so an
// error anywhere leaves it false even though the tables may already be partly filled.
void ReadStepSchedule(NumberScanner& in, const ResultLimits& limits, StepList& list) {
    list.Whole = false;
    const ScheduleHeader header = ReadScheduleHeader(in, limits.MaxLift, limits.MaxStep, limits.MaxNode, limits.MaxElement);
    list.LiftCount = header.LiftCount;
    Dimension(list, header.StepCount);
    list.LiftTable.ReDim(header.LiftCount, 3);
    ReadScheduleLifts(in, header, [&list](int l, const ScheduleLift& lift) {
        list.LiftTable(l, 1) = lift.PlacingStep;
        list.LiftTable(l, 2) = lift.Nodes;
        list.LiftTable(l, 3) = lift.Elements;
    });
    // Carries the hour of the preceding step into each call of the record reader; step 0 gets 0.
    double hour = 0;
    for (int s = 0; s <= header.StepCount; ++s) {
        const ScheduleStep step = ReadScheduleStep(in, s, header.LiftCount, hour);
        hour = step.Hour;
        Keep(list, s, step.Hour, step.Date);
        // A count, not an index: after step 0 it is 1, and after a full read it is StepCount + 1.
        list.StepsRead = s + 1;
    }
    in.ExpectEnd();
    list.Whole = true;
}

// Works like ReadStepSchedule, but this layout gives no lifts: LiftCount becomes 0 and LiftTable
// is not touched. StepsOfRun skips the lift comparison when the table is unallocated.
void ReadCPStepWindow(NumberScanner& in, const ResultLimits& limits, StepList& list) {
    list.Whole = false;
    list.LiftCount = 0;
    const int steps = ReadCPStepCount(in, limits.MaxStep);
    Dimension(list, steps);
    double hour = 0;
    for (int k = 0; k <= steps; ++k) {
        const CPStep step = ReadCPStep(in, k, hour);
        hour = step.Hour;
        Keep(list, k, step.Hour, step.Date);
        list.StepsRead = k + 1;
    }
    in.ExpectEnd();
    list.Whole = true;
}

namespace {

// Reads the list at `path`, laid out as ".csp" on the CP section and as
// ".stp" otherwise; raises on failure.
void ReadListFile(StepList& list, MeshSource mesh, const std::string& path, const ProgramData& Data) {
    NumberScanner in(path);
    if (mesh == MeshSource::CPSection)
        ReadCPStepWindow(in, LimitsOf(Data), list);
    else
        ReadStepSchedule(in, LimitsOf(Data), list);
}

}  // namespace

bool ReadStepList(StepList& list, const ProgramData& Data, Platform& platform) {
    return ReadStepList(list, Data.DisplayMode, Data, platform);
}

bool ReadStepList(StepList& list, std::string_view displayMode, const ProgramData& Data, Platform& platform) {
    const std::optional<MeshSource> mesh = MeshSourceOf(displayMode);
    if (!mesh) {
        // Clears the caller's list, so steps of an earlier project or mode cannot linger after an
        // unknown word.
        list = StepList();
        return false;
    }
    return ReadStepList(list, *mesh, Data, platform);
}

// The other overloads end here. Errors stay inside the trap and come back as false; StepCount and
// the tables may then hold what was read before the error, so callers must go by Whole or
// StepsRead.
bool ReadStepList(StepList& list, MeshSource mesh, const ProgramData& Data, Platform& platform) {
    list = StepList();
    RunWithFileDialogTrap(platform, [&] {
        // Lives only inside the lambda, so the busy state ends with the reading, whether it
        // succeeds or raises.
        BusyCursor busy(platform);
        ReadListFile(list, mesh, StepListFile(mesh, Data.ProjectBase), Data);
    });
    // A list refused is refused whole: no step of it is offered.
    if (!list.Whole) list.StepsRead = 0;
    return list.Whole;
}

// The result holds pointers into the view, not copies, so the view must outlive it and keep its
// tables in place. Nothing is returned for an unknown mode or one that draws the mesh alone.
std::optional<RunRecords> RecordsOf(const ResultView& view) {
    const DisplayModeRow* mode = FindDisplayMode(view.DisplayMode);
    if (mode == nullptr || mode->ReaderCount == 0) return std::nullopt;
    RunRecords run;
    // The first reader stands for the whole run: "FEMStressColor" reads ".sre" before ".fmx", so
    // its run is judged as ".sre".
    run.ResultExtension = ReaderExtension(mode->ReadersInOrder()[0], mode->Mesh);
    run.Mesh = mode->Mesh;
    run.StepCount = view.StepCount;
    run.LiftCount = view.LiftCount;
    // ".dis" and ".cst" keep no lift table of ".stp".
    if (view.LiftTable.IsAllocated()) run.LiftTable = &view.LiftTable;
    if (view.StepDay.IsAllocated()) run.StepDay = &view.StepDay;
    return run;
}

const char* AgePatternOf(std::string_view resultExtension) {
    return resultExtension == ".tmp" ? result_field::RecordDayPattern : result_field::StepDayPattern;
}

// Compares printed text because the result file holds a rounded age. With two decimals, for
// example, 100 hours gives 4.1666... in the list and 4.17 in the file; the numbers differ but both
// print as 4.17.
bool AgePrintedAs(double listedDay, double recordedDay, const char* pattern) {
    return FormatNumber(listedDay, pattern) == FormatNumber(recordedDay, pattern);
}

namespace {

// Whether two lift tables of `lifts` lifts hold the same placing steps and counts.
bool SameLiftTable(int lifts, const Array<int>& a, const Array<int>& b) {
    // Stops at the last lift on purpose: the view's table has one more row, holding StepCount,
    // which the list's table lacks. Row 0 and column 0 are not compared either.
    for (int l = 1; l <= lifts; ++l)
        for (int c = 1; c <= 3; ++c)
            if (a(l, c) != b(l, c)) return false;
    return true;
}

}  // namespace

// A list not read whole never matches. Lift tables and ages are compared only where both sides
// have them, so a run without either matches on the step count alone.
bool StepsOfRun(const StepList& list, const RunRecords& run) {
    if (!list.Whole || list.StepCount != run.StepCount) return false;
    if (run.LiftTable != nullptr && list.LiftTable.IsAllocated()) {
        // The counts are compared first, since SameLiftTable indexes both tables up to the same
        // last lift.
        if (list.LiftCount != run.LiftCount || !SameLiftTable(list.LiftCount, list.LiftTable, *run.LiftTable))
            return false;
    }
    if (run.StepDay == nullptr) return true;
    const char* pattern = AgePatternOf(run.ResultExtension);
    // Starts at step 1, so the age of step 0 is not compared, and stops at the shorter of the two
    // ranges.
    for (int s = 1; s <= list.StepCount && s <= run.StepDay->UBound(1); ++s)
        if (!AgePrintedAs(list.StepDayList(s), (*run.StepDay)(s), pattern)) return false;
    return true;
}

std::string StepListFile(std::string_view displayMode, const std::string& projectBase) {
    const std::optional<MeshSource> mesh = MeshSourceOf(displayMode);
    if (!mesh) return {};
    return StepListFile(*mesh, projectBase);
}

const char* StepListExtension(MeshSource mesh) { return mesh == MeshSource::CPSection ? ".csp" : ".stp"; }

std::string StepListFile(MeshSource mesh, const std::string& projectBase) {
    return projectBase + StepListExtension(mesh);
}

// Stamps the files JudgedFiles names for the analysis behind this extension; an extension of no
// analysis adds nothing.
void TakeJudgedStamps(FileStamps& stamps, std::string_view resultExtension, const ProgramData& Data) {
    const std::optional<Analysis> run = AnalysisOfResult(resultExtension);
    if (!run) return;
    for (const std::string& path : JudgedFiles(*run, Data.ProjectBase, Data.AppPath)) stamps.Take(path);
}

namespace {

// The one message of results not of today's inputs.
ResultsCheck Stale(const std::string& resultPath, const std::vector<Analysis>& redo, const ProgramData& Data,
                   Platform& platform) {
    // The busy state is dropped before the message box opens, as the box waits for the user.
    platform.SetBusy(false);
    platform.MsgBox(StaleResultsText(resultPath, redo, Data.WorkFlow), MsgIcon::Exclamation, "解析結果");
    return ResultsCheck::Stale;
}

}  // namespace

ResultsCheck CheckResultsOfToday(const RunRecords& run, const ProgramData& Data, Platform& platform) {
    StepList list;
    // The trap inside ReadStepList has already reported a failed read, so Unread needs no further
    // message from the caller.
    if (!ReadStepList(list, run.Mesh, Data, platform)) return ResultsCheck::Unread;
    const std::optional<Analysis> analysis = AnalysisOfResult(run.ResultExtension);
    // The extension must belong to an analysis, because the value is dereferenced from here on.
    assert(analysis);
    const RunVerdict verdict = JudgeRun(*analysis, Data.ProjectBase, Data.AppPath);
    const std::string results = Data.ProjectBase + std::string(run.ResultExtension);
    // Changed inputs are reported before any mismatch of steps, with the full list of analyses to
    // redo; the step comparison below names only this run's own analysis. Either way one message
    // is shown.
    if (verdict.IsChanged()) return Stale(results, verdict.Redo, Data, platform);
    if (!StepsOfRun(list, run)) return Stale(results, {*analysis}, Data, platform);
    return ResultsCheck::Current;
}

ResultsCheck CheckResultsOfToday(const ResultView& view, const ProgramData& Data, Platform& platform) {
    // A view with result records gets the full check, step list included. What follows handles
    // modes without a reader, which have no steps to compare and are judged by their shown file
    // alone.
    if (const std::optional<RunRecords> run = RecordsOf(view)) return CheckResultsOfToday(*run, Data, platform);
    const DisplayModeRow* mode = FindDisplayMode(view.DisplayMode);
    if (mode == nullptr) return ResultsCheck::Current;
    const std::string_view extension = ShownFile(*mode);
    const std::optional<Analysis> analysis = AnalysisOfResult(extension);
    // A shown file that no analysis writes has no run to be out of date, so it passes as current,
    // as does an unknown mode above.
    if (!analysis) return ResultsCheck::Current;
    const RunVerdict verdict = JudgeRun(*analysis, Data.ProjectBase, Data.AppPath);
    if (verdict.IsChanged())
        return Stale(Data.ProjectBase + std::string(extension), verdict.Redo, Data, platform);
    return ResultsCheck::Current;
}
