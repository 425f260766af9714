#include "ModelInput.h"

#include "project/ProgramData.h"
#include "platform/RunTime.h"

#include <cassert>

namespace {

const char* const kPlacingBeforePreviousLift = "打設日が前リフトの打設日より前になっています。";

// The composite hydration-heat model's mark in the four adiabatic-rise values.
constexpr double kCompositeMark = 999;

}  // namespace

void AllocateSelection(ProgramData& Data) {
    Data.NodePick.ReDim(Data.MaxNode);
    Data.FixCondition.ReDim(Data.MaxNode);
    Data.NodeInBand.ReDim(Data.MaxNode);
    Data.ElementPick.ReDim(Data.MaxElement);
    Data.ElementInBand.ReDim(Data.MaxElement);
    Data.BandDrawn = 0;
}

void ClearSelection(ProgramData& Data) {
    for (int i = 1; i <= Data.NodeCount; ++i) {
        Data.NodePick(i) = 0;
        Data.FixCondition(i) = 0;
        Data.NodeInBand(i) = 0;
    }
    for (int e = 1; e <= Data.ElementCount; ++e) {
        Data.ElementPick(e) = 0;
        Data.ElementInBand(e) = 0;
    }
}

void AssignInitialTemp(ProgramData& Data, double temperature, bool fixed) {
    for (int i = 1; i <= Data.NodeCount; ++i) {
        if (Data.NodeInBand(i) == 1) {
            Data.NodeInitialTemp(i) = temperature;
            if (fixed) Data.NodeTempFixed(i) = 1;
        }
        Data.NodePick(i) += Data.NodeInBand(i);
    }
    Data.InitialTempEdited = 1;
}

void AddElementPicks(ProgramData& Data) {
    for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementPick(e) += Data.ElementInBand(e);
}

void CheckLiftPlacingDate(const ProgramData& Data, int lift, DateTime date) {
    if (lift < 2) return;
    const int year = static_cast<int>(Data.LiftData(lift - 1, 1));
    const int month = static_cast<int>(Data.LiftData(lift - 1, 2));
    const int day = static_cast<int>(Data.LiftData(lift - 1, 3));
    // A previous lift that has no date yet gives nothing to compare with; the
    // step window checks the whole order before any step is built.
    if (!DateTime::IsValidDate(year, month, day)) return;
    if (DateTime::DaysBetween(DateTime::FromDate(year, month, day), date) < 0)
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
    Data.LiftData(lift, 4) = composite ? kCompositeMark : input.FinalTemp;
    Data.LiftData(lift, 5) = composite ? kCompositeMark : input.RiseRate;
    Data.LiftData(lift, 6) = composite ? kCompositeMark : input.T0;
    Data.LiftData(lift, 7) = composite ? kCompositeMark : input.S;
    Data.LiftEdited = 1;
}

void AssignThermalMaterial(ProgramData& Data, double conductivity, double density, double specificHeat) {
    for (int e = 1; e <= Data.ElementCount; ++e) {
        if (Data.ElementInBand(e) == 1) {
            Data.ElementMaterial(e, 1) = conductivity;
            Data.ElementMaterial(e, 2) = density;
            Data.ElementMaterial(e, 3) = specificHeat;
            Data.ElementMaterial(e, 4) = 1.0;
        }
        Data.ElementPick(e) += Data.ElementInBand(e);
    }
    Data.MaterialEdited = 1;
}

void BuildFixNodeList(ProgramData& Data) {
    int count = 0;
    for (int i = 1; i <= Data.NodeCount; ++i) {
        const int code = Data.FixCondition(i);
        // A picked node without a direction is free: listing it would carry
        // whatever flags its row of the list held before.
        if (Data.NodePick(i) <= 0 || code < 1 || code > 3) continue;
        ++count;
        Data.FixNode(count) = i;
        Data.FixFlag(count, 1) = code == 1 || code == 3 ? 1 : 0;
        Data.FixFlag(count, 2) = code == 2 || code == 3 ? 1 : 0;
    }
    Data.FixNodeCount = count;
}
