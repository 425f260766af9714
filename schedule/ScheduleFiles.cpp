/*
 * Writes a project's schedule to three text work files, reads it back, and works out the step
 * dates again from the first two, which do not store them. The readers parse a file into locals
 * and move the result into the data block afterwards, so a file that fails to parse leaves the
 * block as it was. Both public forms of RebuildStepDate end in the private one, which checks that
 * the two files agree. The end date travels as a plain value and does not change the data block.
 */
#include "ScheduleFiles.h"

#include "StepDate.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"
#include "project/WorkFileRows.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace {

const char* const kStepTableBroken = "タイムステップが正常に設定されていません。\rもう一度設定をやりなおしてください。";

}  // namespace

// The date after the last lift's is the analysis end date, hence one date more than there are
// lifts: 3 lifts on 200 elements give 1 + 4 + 200 = 205 lines.
void WriteLiftDateFile(std::ostream& out, const ProgramData& Data) {
    WriteLine(out, PrintLine().Num(Data.LiftCount));
    for (int l = 1; l <= Data.LiftCount + 1; ++l) WriteLine(out, Data.LiftDate(l).ToText());
    for (int e = 1; e <= Data.ElementCount; ++e) WriteLine(out, PrintLine().Num(Data.ElementLift(e)));
}

void ReadLiftDateFile(std::istream& in, ProgramData& Data) {
    LiftDates dates = ReadLiftDates(in, Data.MaxLift);
    // The element lifts belong to the mesh the steps were laid on.
    const int elements = static_cast<int>(dates.ElementLift.size());
    if (elements != Data.ElementCount)
        throw WorkFileError({0, "要素のリフトの数", std::to_string(elements),
                             "今のメッシュの要素数（" + std::to_string(Data.ElementCount) + "）"});
    Data.LiftCount = dates.LiftCount;
    Data.LiftDate = std::move(dates.Date);
    for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementLift(e) = dates.ElementLift[static_cast<std::size_t>(e) - 1];
}

// Hours run from step 0, so there is one more of them than StepCount: 2 lifts and 10 steps give 2
// + 2 + 11 = 15 lines.
void WriteStepTableFile(std::ostream& out, const ProgramData& Data) {
    WriteLine(out, FieldLine().Field(Data.LiftCount, "###0", 5));
    WriteLine(out, FieldLine().Field(Data.StepCount, "###0", 5));
    for (int l = 1; l <= Data.LiftCount; ++l)
        WriteLine(out, FieldLine()
                           .Field(Data.LiftTable(l, 1), "###0", 5)
                           .Field(Data.LiftTable(l, 2), "###0", 5)
                           .Field(Data.LiftTable(l, 3), "###0", 5));
    for (int s = 0; s <= Data.StepCount; ++s) WriteLine(out, FieldLine().Field(Data.StepHour(s), "##0.00", 5));
}

// StepDate is not filled here; a caller that needs the dates too goes through RebuildStepDate.
void ReadStepTableFile(std::istream& in, ProgramData& Data) {
    StepTable t = ReadStepTable(in, Data.MaxLift, Data.MaxStep);
    Data.LiftCount = t.LiftCount;
    Data.StepCount = t.StepCount;
    Data.LiftTable = std::move(t.LiftTable);
    Data.StepHour = std::move(t.StepHour);
}

namespace {

void RebuildStepDate(LiftDates dates, StepTable t, ProgramData& Data) {
    if (dates.LiftCount < 1 || t.LiftCount != dates.LiftCount || t.StepCount < 1)
        throw UserMessageError(kStepTableBroken, "", MsgIcon::Exclamation);

    // Built aside at full MaxStep size, as the generator does it. StepDateAt raises for hours out
    // of range, and at that point the data block still holds its former table.
    Array<DateTime> stepDate;
    stepDate.ReDim(Data.MaxStep);
    for (int s = 0; s <= t.StepCount; ++s) {
        // The file keeps two decimals, the precision the generator works in.
        t.StepHour(s) = static_cast<double>(std::llround(t.StepHour(s) * 100.0)) / 100.0;
        // With 0.24 h steps, step 2 at 0.48 h still has the hour of the first placing, while step
        // 3 at 0.72 h is dated one hour later.
        stepDate(s) = StepDateAt(dates.Date(1), t.StepHour(s));
    }
    Data.LiftCount = dates.LiftCount;
    Data.LiftDate = std::move(dates.Date);
    Data.StepCount = t.StepCount;
    Data.StepHour = std::move(t.StepHour);
    Data.LiftTable = std::move(t.LiftTable);
    Data.StepDate = std::move(stepDate);
}

}  // namespace

void RebuildStepDate(std::istream& liftDateFile, std::istream& stepTableFile, ProgramData& Data) {
    LiftDates dates = ReadLiftDates(liftDateFile, Data.MaxLift);
    RebuildStepDate(std::move(dates), ReadStepTable(stepTableFile, Data.MaxLift, Data.MaxStep), Data);
}

void RebuildStepDate(ProgramData& Data) {
    const std::string datesPath = Data.ProjectBase + ".wk4", tablePath = Data.ProjectBase + ".wk5";
    // Both files are opened before either is parsed, so a missing step table is told ahead of a
    // bad field in the date file.
    std::ifstream liftDates = OpenInput(datesPath);
    std::ifstream stepTable = OpenInput(tablePath);
    LiftDates dates = ReadingWorkFile(datesPath, [&] { return ReadLiftDates(liftDates, Data.MaxLift); });
    StepTable table = ReadingWorkFile(tablePath, [&] { return ReadStepTable(stepTable, Data.MaxLift, Data.MaxStep); });
    RebuildStepDate(std::move(dates), std::move(table), Data);
}

void WriteEndDateFile(std::ostream& out, DateTime endDate) { WriteLine(out, endDate.ToText()); }

std::optional<DateTime> ReadEndDate(std::istream& in) {
    WorkFileItems items(in);
    // An empty file is a project's first use, as a missing one.
    if (items.AtEnd()) return std::nullopt;
    const DateTime date = items.Date("解析終了日");
    items.ExpectEnd("解析終了日の後");
    return date;
}

// Empty and unreadable files both come out as nothing; a caller that must tell them apart needs
// ReadEndDate.
std::optional<DateTime> ReadEndDateFile(std::istream& in) {
    // Returned from inside the try: an optional assigned there from a reader
    // that throws is left uninitialised by GCC 12's return-slot optimisation.
    try {
        return ReadEndDate(in);
    } catch (const WorkFileError&) {
    } catch (const RunTimeError&) {
    }
    return std::nullopt;
}

void SaveEndDate(const ProgramData& Data, DateTime endDate) {
    StagedFiles files;
    WriteEndDateFile(files.Open(Data.ProjectBase + ".wk9"), endDate);
    files.Commit();
}

std::optional<DateTime> LoadEndDate(const ProgramData& Data) {
    const std::string path = Data.ProjectBase + ".wk9";
    if (!FileExists(path)) return std::nullopt;
    // Faults in the contents are already absorbed by ReadEndDateFile; this trap is for a file that
    // exists but cannot be opened.
    try {
        std::ifstream in = OpenInput(path);
        return ReadEndDateFile(in);
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}
