#include "ResultDrawers.h"

#include "ContourPicture.h"
#include "DeformationPicture.h"

namespace {

// The drawers by kind; a kind without one draws the mesh in its place.
constexpr ResultDrawerFunction kDrawers[ResultDrawerCount] = {
    /* Mesh          */ DrawMesh,
    /* ThermalColor  */ DrawThermalColor,
    /* StressColor   */ DrawStressColor,
    /* StressArrow   */ DrawStressArrow,
    /* Deformation   */ DrawDeformation,
    /* FEMCrackIndex */ DrawFEMCrackIndex,
    /* CPStressColor */ DrawCPStressColor,
    /* CPMCrackIndex */ DrawCPMCrackIndex,
    /* MaxTemp       */ DrawMaxTemp,
    /* MaxStressF    */ DrawMaxStressF,
    /* MaxCrackF     */ DrawMaxCrackF,
    /* MaxStressC    */ DrawMaxStressC,
    /* MaxCrackC     */ DrawMaxCrackC,
};

}  // namespace

ResultDrawerFunction DrawerOf(ResultDrawer kind) {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < ResultDrawerCount ? kDrawers[i] : nullptr;
}

DrawStatus DrawResult(ResultPicture& picture, ResultDrawer kind) {
    const ResultDrawerFunction drawer = DrawerOf(kind);
    return drawer ? drawer(picture) : DrawMesh(picture);
}

DrawChoice ChooseDrawer(const DisplayModeRow& mode, std::string_view maxViewKind) {
    if (!mode.AllPeriodWord.empty() && maxViewKind == mode.AllPeriodWord) return {mode.AllPeriod, true};
    return {mode.PerStep, false};
}
