#include "ThermalSchedule.h"

#include "ThermalModel.h"
#include "platform/TextIO.h"
#include "project/ProgramData.h"

#include <string>

namespace {

void RequireCount(const char* what, int value, int capacity) {
    if (value < 0 || value > capacity)
        RefuseThermalInput(std::string(what) + " (" + std::to_string(value) + ") が 0～" + std::to_string(capacity) +
                           " の範囲にありません。");
}

}  // namespace

ThermalSchedule ReadStepSchedule(std::istream& in, const ProgramData& Data) {
    FreeFormatReader reader(in);
    reader.SetStrict(true);  // open to a hand: every item one whole number
    ThermalSchedule s;
    s.LiftCount = reader.Int();
    s.StepCount = reader.Int();
    reader.Number();
    reader.Number();
    RequireCount("リフト数", s.LiftCount, Data.MaxLift);
    RequireCount("ステップ数", s.StepCount, Data.MaxStep);

    s.LiftTable.ReDim(s.LiftCount + 1, 3);
    for (int l = 1; l <= s.LiftCount; ++l)
        for (int k = 1; k <= 3; ++k) s.LiftTable(l, k) = reader.Int();
    s.LiftTable(s.LiftCount + 1, 1) = s.StepCount;
    // Every lift's steps run from its placing step to the next lift's, and
    // the global step counter starts at 0 with the first lift.
    for (int l = 1; l <= s.LiftCount; ++l) {
        const int step = s.LiftTable(l, 1);
        const int lower = l == 1 ? 0 : s.LiftTable(l - 1, 1);
        const int upper = l == 1 ? 0 : s.StepCount;
        if (step < lower || step > upper)
            RefuseThermalInput("リフト " + std::to_string(l) + " の打設ステップ (" + std::to_string(step) + ") が " +
                               std::to_string(lower) + "～" + std::to_string(upper) + " の範囲にありません。");
    }

    s.StepHour.ReDim(s.StepCount);
    s.AmbientTemp.ReDim(s.StepCount);
    s.HeatRise.ReDim(s.StepCount, s.LiftCount);
    for (int step = 0; step <= s.StepCount; ++step) {
        reader.Number();
        s.StepHour(step) = reader.Number();
        for (int k = 0; k < 4; ++k) reader.Number();
        s.AmbientTemp(step) = reader.Number();
        for (int l = 1; l <= s.LiftCount; ++l) s.HeatRise(step, l) = reader.Number();
        if (step > 0 && s.StepHour(step) < s.StepHour(step - 1))
            RefuseThermalInput("ステップ " + std::to_string(step) + " の経過時間が前のステップより小さくなっています。");
    }
    return s;
}
