#include "RestraintCharts.h"

#include "ProgramData.h"
#include "WorkFileRows.h"
#include "platform/Files.h"
#include "platform/TextIO.h"

namespace {

constexpr int kRowCount = 26;
constexpr int kMaxColumns = 27;
// Columns of the chart (type, coefficient): fixed by the charts' design,
// not read from the file.
constexpr int kColumnCount[3][3] = {{21, 20, 20}, {27, 27, 27}, {16, 16, 16}};

}  // namespace

void InitRestraintCharts(ProgramData& Data) {
    Data.RNRMChartRowCount = kRowCount;
    Data.RNRMChartColumnCount.ReDim(2, 2);
    Data.RNRMChartLH.ReDim(kMaxColumns, 2, 2);
    Data.RNRMChartEcEr.ReDim(kRowCount);
    Data.RNRMChartValue.ReDim(kRowCount, kMaxColumns, 2, 2);
    for (int type = 0; type <= 2; ++type)
        for (int coef = 0; coef <= 2; ++coef) Data.RNRMChartColumnCount(type, coef) = kColumnCount[type][coef];
    for (int r = 1; r <= kRowCount; ++r) Data.RNRMChartEcEr(r) = 50 - 2 * (r - 1);
    Data.RNRMChartLoaded = false;
}

void ReadRestraintCharts(ProgramData& Data, std::istream& in) {
    // A file a person may open and edit as any other: each value read by the
    // grammar of a box, anything else named by its line (as set.dat is).
    WorkFileItems items(in);
    int read = 0;
    const auto next = [&items, &read] { return items.Number(std::to_string(++read) + " 番目の値"); };
    for (int type = 0; type <= 2; ++type) {
        for (int coef = 0; coef <= 2; ++coef) {
            const int columns = Data.RNRMChartColumnCount(type, coef);
            for (int j = 1; j <= columns; ++j) Data.RNRMChartLH(j, type, coef) = next();
            // The file goes up in Ec/Er, the rows go down.
            for (int m = 1; m <= kRowCount; ++m)
                for (int j = 1; j <= columns; ++j) Data.RNRMChartValue(kRowCount + 1 - m, j, type, coef) = next();
        }
    }
    Data.RNRMChartLoaded = true;
}

std::optional<std::string> LoadRestraintCharts(ProgramData& Data) {
    InitRestraintCharts(Data);
    const std::string path = JoinPath(Data.AppPath, RestraintChartFileName);
    std::string reason;
    try {
        std::ifstream in = OpenInput(path);
        ReadRestraintCharts(Data, in);
        return std::nullopt;
    } catch (const WorkFileError& e) {
        reason = FieldFaultText(path, e.Fault());
    } catch (const RunTimeError& e) {
        if (e.Number() == Err::FileNotFound)
            reason = "ファイルがありません。";
        else if (e.Number() == Err::InputPastEnd)
            reason = "数値が足りません（5130 個必要です）。";
        else
            reason = RunTimeErrorText(e.Number(), e.Description());
    }
    // Half a chart is worse than none: the interpolation would read zeros
    // as coefficients without a word.
    InitRestraintCharts(Data);
    return "外部拘束係数の図表ファイルを読み込めませんでした。\r" + path + "\r" + reason +
           "\r\rＣＰ法の外部拘束係数を図表から求めることはできません。";
}
