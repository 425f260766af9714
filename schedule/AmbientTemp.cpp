/*
 * Fills the outside temperature for each analysis step, either with one fixed value or from a
 * formula of season, latitude and elevation, and keeps the table in the project's .wk8 file. A
 * date becomes a fractional month, which is folded onto the half year from February to August and
 * then put into the formula. Results go into the shared ProgramData, so StepCount and, for the
 * formula, the step dates must be set first.
 */
#include "AmbientTemp.h"

#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "project/Quantities.h"
#include "project/WorkFileRows.h"

#include <istream>
#include <ostream>
#include <vector>

const std::array<Place, 47> PlaceTable = {{
    {"札幌", 43.05, 17.2},
    {"青森", 40.82, 2.7},
    {"盛岡", 39.7, 155.2},
    {"仙台", 38.27, 38.9},
    {"秋田", 39.72, 6.3},
    {"山形", 38.25, 152.5},
    {"福島", 37.75, 37.4},
    {"水戸", 36.38, 29.3},
    {"宇都宮", 36.55, 119.4},
    {"前橋", 36.4, 112.1},
    {"浦和", 35.85, 10.0},
    {"千葉", 35.6, 3.5},
    {"東京", 35.68, 5.3},
    {"横浜", 35.43, 39.1},
    {"新潟", 37.92, 1.9},
    {"富山", 36.7, 8.6},
    {"金沢", 36.55, 26.1},
    {"福井", 36.05, 8.8},
    {"甲府", 35.67, 272.8},
    {"長野", 36.67, 418.2},
    {"岐阜", 35.4, 12.7},
    {"静岡", 34.97, 14.1},
    {"名古屋", 35.17, 51.1},
    {"津", 34.73, 2.6},
    {"大津", 35.0, 42.0},
    {"京都", 35.0, 41.4},
    {"大阪", 34.68, 23.1},
    {"神戸", 34.68, 57.5},
    {"奈良", 34.68, 104.4},
    {"和歌山", 34.23, 13.9},
    {"鳥取", 35.48, 7.1},
    {"松江", 35.45, 16.9},
    {"岡山", 34.65, 2.8},
    {"広島", 34.4, 3.6},
    {"山口", 34.15, 16.7},
    {"徳島", 34.07, 1.6},
    {"高松", 34.32, 8.7},
    {"松山", 33.83, 32.2},
    {"高知", 33.55, 1.9},
    {"福岡", 33.58, 2.5},
    {"佐賀", 33.25, 3.8},
    {"長崎", 33.73, 26.9},
    {"熊本", 32.82, 37.7},
    {"大分", 33.23, 4.6},
    {"宮崎", 31.92, 6.3},
    {"鹿児島", 31.57, 4.2},
    {"那覇", 26.2, 28.0},
}};

namespace {

const char* const kTitle = "外気温設定エラ－";
const char* const kNoStepTable = "解析ステップの設定を行った後に、外気温の設定を行ってください。";

template <typename T>
bool Covers(const Array<T>& a, int last) {
    // The order matters: rank and bound are asked for only once the array is known to be
    // allocated.
    return a.IsAllocated() && a.Rank() == 1 && a.UBound() >= last;
}

// The ambient window sizes the table when it opens; a caller that did not
// gets one large enough.
void EnsureAmbientTemp(ProgramData& Data) {
    if (!Covers(Data.AmbientTemp, Data.StepCount)) Data.AmbientTemp.ReDim(Data.StepCount);
}

}  // namespace

double MonthValueOf(DateTime date) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const double days = kDays[date.Month() - 1];
    // The day counts in full, so 15 June at 12 o'clock gives 6 + 15/30 + 12/720 ≈ 6.517, and 31
    // January gives 2.
    return date.Month() + date.Day() / days + date.Hour() / (24.0 * days);
}

// Mirrors the year about months 2 and 8, so one rising line serves both halves: 1 becomes 3, 10
// becomes 6 and 12.5 becomes 3.5. Values from MonthValueOf end up between 2 and 8.
double FoldMonth(double monthValue) {
    double m = monthValue;
    if (m < 2) m = 4 - m;
    if (m > 8) m = 16 - m;
    return m;
}

double AmbientFormula(double foldedMonth, double latitude, double elevation) {
    const double m = foldedMonth;
    const double t0 = 4.354 * m - 6.007;
    // South of 35 degrees the temperature changes faster with the latitude.
    const double slope = latitude < 35 ? 0.212 * m - 1.864 : 0.076 * m - 1.355;
    return (latitude - 35) * slope + t0 - 0.006 * elevation;
}

void CalcAmbientTemp(ProgramData& Data) {
    const int stepCount = Data.StepCount;
    // Mode 0 computes from the dates; any other mode uses the fixed value and needs neither dates
    // nor latitude. The checks come before the table is touched, so a refusal leaves the old
    // temperatures in place.
    if (Data.AmbientMode == 0) {
        if (!Covers(Data.StepDate, stepCount))
            throw UserMessageError(kNoStepTable, kTitle);
        // With no latitude the formula would give a tropical temperature.
        if (Data.Latitude == 0) throw UserMessageError("施工場所あるいは施工場所の緯度と標高を入力して下さい。", kTitle);
    }
    EnsureAmbientTemp(Data);
    // Step 0 has a temperature too, so StepCount + 1 entries are filled.
    for (int s = 0; s <= stepCount; ++s) {
        if (Data.AmbientMode != 0) {
            Data.AmbientTemp(s) = Data.AmbientDirect;
            continue;
        }
        Data.MonthValue = FoldMonth(MonthValueOf(Data.StepDate(s)));
        Data.AmbientTemp(s) =
            Data.AmbientCorrection + AmbientFormula(Data.MonthValue, Data.Latitude, Data.Elevation);
    }
}

double AmbientPreview(ProgramData& Data) {
    const auto& lift = Data.LiftData;
    if (!lift.IsAllocated() || lift.Rank() != 2 || lift.UBound(1) < 1 || lift.UBound(2) < 3)
        throw UserMessageError(std::string(kNoStepTable) + "\r" + "Cancelボタンで外気温の設定を終了してください。", kTitle);
    // Takes month and day from the first lift and counts each month as 30 days, so 15 June gives
    // 6.5. AmbientCorrection is not added here, unlike in the full table.
    Data.MonthValue = FoldMonth(lift(1, 2) + lift(1, 3) / 30);
    return AmbientFormula(Data.MonthValue, Data.Latitude, Data.Elevation);
}

// The first line holds the last step's number, followed by one row for each step from 0;
// ReadAmbientTable expects the same layout.
void WriteAmbientTableFile(std::ostream& out, const ProgramData& Data) {
    WriteLine(out, PrintLine().Num(Data.StepCount));
    for (int s = 0; s <= Data.StepCount; ++s)
        WriteLine(out, PrintLine().Num(s).Zone().Text(FormatRight(Data.AmbientTemp(s), "##0.00", 10)));
}

void SaveAmbientTable(const ProgramData& Data) {
    StagedFiles files;
    WriteAmbientTableFile(files.Open(Data.ProjectBase + ".wk8"), Data);
    // Committing comes last, so an exception while writing skips it.
    files.Commit();
}

std::vector<double> ReadAmbientTable(std::istream& in, int maxStep) {
    WorkFileItems items(in);
    const int steps = items.Whole("ステップ数", 0, maxStep);
    std::vector<double> temps;
    for (int s = 0; s <= steps; ++s) {
        // With equal lower and upper limits, the number in the file must be exactly s, so a
        // missing or repeated row is refused.
        items.Whole("ステップ番号", s, s);
        temps.push_back(items.NumberIn("外気温", quantity::AmbientTemperature));
    }
    items.ExpectEnd("最後のステップの後");
    return temps;
}

bool ReadAmbientTableFile(std::istream& in, ProgramData& Data, WorkFileFault* fault) {
    if (Data.StepCount < 0) return false;
    // The rows are read into a separate list, and the project's table is changed only after that
    // has succeeded. StepCount + 1 is the number of rows the present schedule needs.
    const auto temps = FittingRows(fault, static_cast<std::size_t>(Data.StepCount) + 1,
                                   [&] { return ReadAmbientTable(in, Data.MaxStep); });
    if (!temps) return false;
    EnsureAmbientTemp(Data);
    for (int s = 0; s <= Data.StepCount; ++s) Data.AmbientTemp(s) = (*temps)[static_cast<std::size_t>(s)];
    return true;
}

bool LoadAmbientTable(ProgramData& Data) {
    const std::string path = Data.ProjectBase + ".wk8";
    if (!FileExists(path)) return false;
    std::ifstream in = OpenInput(path);
    WorkFileFault fault;
    if (ReadAmbientTableFile(in, Data, &fault)) return true;
    // A fault with a line number is raised as an error naming the file; without one the caller
    // just gets false, as for a file that does not exist.
    if (fault.Line > 0) throw WorkFileError(fault, path);
    return false;
}
