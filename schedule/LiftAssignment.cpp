#include "LiftAssignment.h"

#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/Quantities.h"
#include "project/ProgramData.h"

#include <cassert>

namespace {

const char* const kPlacingBeforePreviousLift = "打設日が前リフトの打設日より前になっています。";


}  // namespace

void CheckLiftPlacingDate(const ProgramData& Data, int lift, DateTime date) {
    if (lift < 2) return;
    // A previous lift that has no date yet gives nothing to compare with; the
    // step window checks the whole order before any step is built.  What
    // the lift table holds is checked to be a date before it is taken as one.
    const std::optional<int> year = WholeIn(Data.LiftData(lift - 1, 1), 1, DateTime::LatestYear);
    const std::optional<int> month = WholeIn(Data.LiftData(lift - 1, 2), 1, 12);
    const std::optional<int> day = WholeIn(Data.LiftData(lift - 1, 3), 1, 31);
    if (!year || !month || !day || !DateTime::IsValidDate(*year, *month, *day)) return;
    if (DateTime::DaysBetween(DateTime::FromDate(*year, *month, *day), date) < 0)
        throw UserMessageError(kPlacingBeforePreviousLift, "", MsgIcon::Critical);
}

void AssignLift(ProgramData& Data, const LiftInput& input) {
    const int lift = input.Lift;
    assert(lift >= 0 && lift <= Data.MaxLift);
    Data.CurrentLift = lift;
    CheckLiftPlacingDate(Data, lift, input.PlacingDate);
    for (int e = 1; e <= Data.ElementCount; ++e) {
        if (Data.ElementInBand(e) != 1) continue;
        Data.ElementLift(e) = lift;
        if (input.HeatGenerating) Data.ElementHeatGen(e) = 1;
    }
    Data.LiftData(lift, 1) = input.PlacingDate.Year();
    Data.LiftData(lift, 2) = input.PlacingDate.Month();
    Data.LiftData(lift, 3) = input.PlacingDate.Day();
    const bool composite = input.CompositeModel;
    Data.LiftData(lift, 4) = composite ? quantity::CompositeMark : input.FinalTemp;
    Data.LiftData(lift, 5) = composite ? quantity::CompositeMark : input.RiseRate;
    Data.LiftData(lift, 6) = composite ? quantity::CompositeMark : input.T0;
    Data.LiftData(lift, 7) = composite ? quantity::CompositeMark : input.S;
    Data.LiftEdited = 1;
}
