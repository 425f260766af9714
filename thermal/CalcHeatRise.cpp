#include "CalcHeatRise.h"

#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/DeckFields.h"
#include "project/MeshReaders.h"
#include "project/WorkFileRows.h"
#include "project/ProgramData.h"

#include <cmath>
#include <string>
#include <vector>

double AdiabaticRiseAt(double K, double alpha, double t0, double s, double age) {
    if (s == 0) s = 1.0;
    if (age <= 0 || age <= t0) return 0;
    const double rise = K * (1 - std::exp(-alpha * std::pow(age - t0, s)));
    return rise > 0 ? rise : 0;  // also a rise that is not a number
}

std::string RiseOutOfRangeMessage(int lift, int step) {
    return "リフト" + std::to_string(lift) + " のステップ " + std::to_string(step) + " の断熱温度上昇量が " +
           RangeText(deck_field::TemperatureRise) + " (℃) の範囲を越えます。\r打設リフトの設定を確認してください。";
}

namespace {

// Line l of the lift table is lift l, one line for every lift the steps
// were laid on, as "打設リフト" writes it.
std::vector<LiftTableRow> LiftRows(std::istream& liftTableFile, const ProgramData& Data, int liftCount) {
    std::vector<LiftTableRow> rows = ReadLiftTableRows(liftTableFile, Data.MaxLift);
    if (static_cast<int>(rows.size()) != liftCount)
        throw WorkFileError({0, "リフトの行の数", std::to_string(rows.size()),
                             "解析ステップのリフト数（" + std::to_string(liftCount) + "）"});
    return rows;
}

// The rise table from the step table and the lift table as their one readers read them.
void CalcHeatRise(ProgramData& Data, StepTable steps, const std::vector<LiftTableRow>& rows) {
    const int liftCount = steps.LiftCount, stepCount = steps.StepCount;
    Array<int> liftTable;
    liftTable.ReDim(liftCount, 3);
    for (int l = 1; l <= liftCount; ++l) liftTable(l, 1) = steps.LiftTable(l, 1);
    Array<double> liftData;
    liftData.ReDim(Data.MaxLift, 7);
    for (int l = 1; l <= liftCount; ++l)
        for (int k = 1; k <= 7; ++k) liftData(l, k) = rows[static_cast<std::size_t>(l) - 1][static_cast<std::size_t>(k)];

    Array<double> heatRise;
    heatRise.ReDim(stepCount, liftCount);
    bool composite = false;
    for (int l = 1; l <= liftCount; ++l) {
        const double K = liftData(l, 4), alpha = liftData(l, 5), t0 = liftData(l, 6), s = liftData(l, 7);
        if (K == 999 && alpha == 999) {
            composite = true;
            continue;
        }
        const int placing = liftTable(l, 1);
        for (int n = 0; n <= stepCount; ++n) {
            if (n < placing) continue;  // not placed yet
            const double age = (Data.StepHour(n) - Data.StepHour(placing)) / 24;
            heatRise(n, l) = AdiabaticRiseAt(K, alpha, t0, s, age);
            // The step schedule keeps a rise in a field of ten columns: a
            // rise beyond it is refused here, before anything is saved.
            if (!deck_field::TemperatureRise.Holds(heatRise(n, l)))
                throw UserMessageError(RiseOutOfRangeMessage(l, n));
        }
    }

    Data.LiftCount = liftCount;
    Data.StepCount = stepCount;
    Data.LiftTable = std::move(liftTable);
    Data.LiftData = std::move(liftData);
    Data.HeatRise = std::move(heatRise);
    if (composite) Data.CompositeHeatModel = 1;
}

}  // namespace

void CalcHeatRise(ProgramData& Data, std::istream& stepTableFile, std::istream& liftTableFile) {
    StepTable steps = ReadStepTable(stepTableFile, Data.MaxLift, Data.MaxStep);
    const std::vector<LiftTableRow> rows = LiftRows(liftTableFile, Data, steps.LiftCount);
    CalcHeatRise(Data, std::move(steps), rows);
}

void CalcHeatRise(ProgramData& Data) {
    const std::string stepPath = Data.ProjectBase + ".wk5", liftPath = Data.ProjectBase + ".lf2";
    std::ifstream stepTable = OpenInput(stepPath);
    std::ifstream liftTable = OpenInput(liftPath);
    StepTable steps = ReadingWorkFile(stepPath, [&] { return ReadStepTable(stepTable, Data.MaxLift, Data.MaxStep); });
    const std::vector<LiftTableRow> rows =
        ReadingWorkFile(liftPath, [&] { return LiftRows(liftTable, Data, steps.LiftCount); });
    CalcHeatRise(Data, std::move(steps), rows);
}
