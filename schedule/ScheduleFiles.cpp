#include "ScheduleFiles.h"

#include "StepDate.h"
#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace {

DateTime ReadDate(FreeFormatReader& in) {
    const auto date = DateTime::Parse(in.Text());
    if (!date) throw RunTimeError(Err::TypeMismatch);
    return *date;
}

constexpr const char* kLiftDateFile = "打設日ファイル(.wk4)";
constexpr const char* kStepTableFile = "解析ステップファイル(.wk5)";

void ReadLiftDates(FreeFormatReader& in, int maxLift, int& liftCount, Array<DateTime>& liftDate) {
    liftCount = ReadCheckedCount(in, maxLift, kLiftDateFile, "リフト数");
    liftDate.ReDim(liftCount + 1);
    for (int l = 1; l <= liftCount + 1; ++l) liftDate(l) = ReadDate(in);
}

struct StepTable {
    int LiftCount = 0;
    int StepCount = 0;
    Array<int> LiftTable;
    Array<double> StepHour;
};

StepTable ReadStepTable(std::istream& in, int maxLift, int maxStep) {
    FreeFormatReader reader(in);
    StepTable t;
    t.LiftCount = ReadCheckedCount(reader, maxLift, kStepTableFile, "リフト数");
    t.StepCount = ReadCheckedCount(reader, maxStep, kStepTableFile, "ステップ数");
    t.LiftTable.ReDim(t.LiftCount, 3);
    for (int l = 1; l <= t.LiftCount; ++l) {
        t.LiftTable(l, 1) = CheckedCount(reader.Number(), t.StepCount, kStepTableFile,
                                         "リフト" + std::to_string(l) + " の打設ステップ");
        reader.Number();  // the stage counts are filled later by the deck writer
        reader.Number();
    }
    // Hours that are not finite, negative, decreasing or beyond any schedule
    // would turn into dates by arithmetic that overflows.
    t.StepHour.ReDim(maxStep);
    for (int s = 0; s <= t.StepCount; ++s) {
        const double lower = s == 0 ? 0.0 : t.StepHour(s - 1);
        t.StepHour(s) = CheckedValue(reader.Number(), lower, MaxStepHour, kStepTableFile,
                                     "ステップ" + std::to_string(s), "経過時間");
    }
    return t;
}

const char* const kStepTableBroken = "タイムステップが正常に設定されていません。\rもう一度設定をやりなおしてください。";

}  // namespace

void WriteLiftDateFile(std::ostream& out, const ProgramData& Data) {
    WriteLine(out, PrintLine().Num(Data.LiftCount));
    for (int l = 1; l <= Data.LiftCount + 1; ++l) WriteLine(out, Data.LiftDate(l).ToText());
    for (int e = 1; e <= Data.ElementCount; ++e) WriteLine(out, PrintLine().Num(Data.ElementLift(e)));
}

void ReadLiftDateFile(std::istream& in, ProgramData& Data) {
    FreeFormatReader reader(in);
    ReadLiftDates(reader, Data.MaxLift, Data.LiftCount, Data.LiftDate);
    for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementLift(e) = reader.Int();
}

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

void ReadStepTableFile(std::istream& in, ProgramData& Data) {
    StepTable t = ReadStepTable(in, Data.MaxLift, Data.MaxStep);
    Data.LiftCount = t.LiftCount;
    Data.StepCount = t.StepCount;
    Data.LiftTable = std::move(t.LiftTable);
    Data.StepHour = std::move(t.StepHour);
}

void RebuildStepDate(std::istream& liftDateFile, std::istream& stepTableFile, ProgramData& Data) {
    FreeFormatReader dates(liftDateFile);
    int liftCount = 0;
    Array<DateTime> liftDate;
    ReadLiftDates(dates, Data.MaxLift, liftCount, liftDate);
    StepTable t = ReadStepTable(stepTableFile, Data.MaxLift, Data.MaxStep);
    if (liftCount < 1 || t.LiftCount != liftCount || t.StepCount < 1)
        throw UserMessageError(kStepTableBroken, "", MsgIcon::Exclamation);

    Array<DateTime> stepDate;
    stepDate.ReDim(Data.MaxStep);
    for (int s = 0; s <= t.StepCount; ++s) {
        // The file keeps two decimals, the precision the generator works in.
        t.StepHour(s) = static_cast<double>(std::llround(t.StepHour(s) * 100.0)) / 100.0;
        stepDate(s) = StepDateAt(liftDate(1), t.StepHour(s));
    }
    Data.LiftCount = liftCount;
    Data.LiftDate = std::move(liftDate);
    Data.StepCount = t.StepCount;
    Data.StepHour = std::move(t.StepHour);
    Data.LiftTable = std::move(t.LiftTable);
    Data.StepDate = std::move(stepDate);
}

void RebuildStepDate(ProgramData& Data) {
    std::ifstream liftDates = OpenInput(Data.ProjectBase + ".wk4");
    std::ifstream stepTable = OpenInput(Data.ProjectBase + ".wk5");
    RebuildStepDate(liftDates, stepTable, Data);
}

void WriteEndDateFile(std::ostream& out, DateTime endDate) { WriteLine(out, endDate.ToText()); }

std::optional<DateTime> ReadEndDateFile(std::istream& in) {
    try {
        FreeFormatReader reader(in);
        if (reader.AtEnd()) return std::nullopt;
        return DateTime::Parse(reader.Text());
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}

void SaveEndDate(const ProgramData& Data, DateTime endDate) {
    StagedFiles files;
    WriteEndDateFile(files.Open(Data.ProjectBase + ".wk9"), endDate);
    files.Commit();
}

std::optional<DateTime> LoadEndDate(const ProgramData& Data) {
    const std::string path = Data.ProjectBase + ".wk9";
    if (!FileExists(path)) return std::nullopt;
    try {
        std::ifstream in = OpenInput(path);
        return ReadEndDateFile(in);
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}
