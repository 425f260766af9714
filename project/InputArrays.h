// What a window of input has given, as the arrays of the data block hold
// it, by the window's input word:
//   "InitialTemp"      NodeInitialTemp, NodeTempFixed
//   "Lift"             LiftCount, LiftData, ElementLift, ElementHeatGen
//   "ThermalMaterial"  ElementMaterial
//   "Fix"              FixCondition
//   "StressMaterial"   ElementMaterial, StrengthCoef, MaterialCode
//   "Strength"         the same, on the CP section
//   "HeatTransfer"     HeatTransCoef, HeatTransEdgeCount, HeatTransEdge
// Taken as the window opens, they tell whether it holds input not yet
// written (the arrays differ now), and put back they drop that input
// (platform/InputWindow.h).  Other words give nothing.
#pragma once

#include "platform/Array.h"

#include <string_view>

struct ProgramData;

struct InputArrays {
    int Count = 0;  // LiftCount
    Array<double> Values[2];
    Array<int> Flags[2];

    bool operator==(const InputArrays& o) const {
        return Count == o.Count && Values[0] == o.Values[0] && Values[1] == o.Values[1] && Flags[0] == o.Flags[0] &&
               Flags[1] == o.Flags[1];
    }
    bool operator!=(const InputArrays& o) const { return !(*this == o); }
};

InputArrays HeldInputArrays(const ProgramData& Data, std::string_view word);
void PutBackInputArrays(ProgramData& Data, std::string_view word, const InputArrays& arrays);
// Whether the word gives input of its own ("Show" and "CPMMesh" do not).
bool WordHoldsInput(std::string_view word);
