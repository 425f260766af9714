#include "CalcHeatRise.h"

#include "platform/Files.h"
#include "platform/InputLimits.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/DeckFields.h"
#include "project/MeshReaders.h"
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

void CalcHeatRise(ProgramData& Data, std::istream& stepTableFile, std::istream& liftTableFile) {
    FreeFormatReader steps(stepTableFile);
    // The rise table is steps x lifts: its counts are checked before it is sized.
    constexpr const char* file = "解析ステップファイル(.wk5)";
    const int liftCount = ReadCheckedCount(steps, Data.MaxLift, file, "リフト数");
    const int stepCount = ReadCheckedCount(steps, Data.MaxStep, file, "ステップ数");
    Array<int> liftTable;
    liftTable.ReDim(liftCount, 3);
    for (int l = 1; l <= liftCount; ++l) {
        liftTable(l, 1) = CheckedCount(steps.Number(), stepCount, file, "リフト" + std::to_string(l) + " の打設ステップ");
        steps.Number();  // the stage counts, filled later by the deck writer
        steps.Number();
    }

    Array<double> liftData;
    liftData.ReDim(Data.MaxLift, 7);
    FreeFormatReader lifts(liftTableFile);
    lifts.Line();
    for (int l = 1; l <= liftCount; ++l) {
        const std::string line = lifts.Line();
        const std::vector<std::string_view> fields = CommaFields(line);
        // Field 0 is the lift number, which is not used: line l is lift l.
        for (std::size_t k = 1; k < fields.size(); ++k) liftData(l, static_cast<int>(k)) = LeadingNumber(fields[k]);
    }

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

void CalcHeatRise(ProgramData& Data) {
    std::ifstream stepTable = OpenInput(Data.ProjectBase + ".wk5");
    std::ifstream liftTable = OpenInput(Data.ProjectBase + ".lf2");
    CalcHeatRise(Data, stepTable, liftTable);
}
