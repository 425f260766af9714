/*
 * Maps an input word to the data block members its window edits, and through that one table holds
 * their contents and puts them back. The table stores pointers to members, so the same entry
 * serves reading and writing. Put back under the same word the arrays were held under, since the
 * word alone decides which member each place belongs to.
 */
#include "InputArrays.h"

#include "ProgramData.h"

namespace {

// The arrays of a word, in the places InputArrays keeps them.
struct WordArrays {
    // A null pointer marks a place the word does not use, and the loops below skip it.
    Array<double> ProgramData::* Values[2] = {};
    Array<int> ProgramData::* Flags[2] = {};
    bool LiftCount = false;
};

WordArrays ArraysOf(std::string_view word) {
    if (word == "InitialTemp") return {{&ProgramData::NodeInitialTemp}, {&ProgramData::NodeTempFixed}};
    if (word == "Lift") return {{&ProgramData::LiftData}, {&ProgramData::ElementLift, &ProgramData::ElementHeatGen}, true};
    if (word == "ThermalMaterial") return {{&ProgramData::ElementMaterial}};
    if (word == "Fix") return {{}, {&ProgramData::FixCondition}};
    if (word == "StressMaterial" || word == "Strength")
        return {{&ProgramData::ElementMaterial, &ProgramData::StrengthCoef}, {&ProgramData::MaterialCode}};
    if (word == "HeatTransfer")
        return {{&ProgramData::HeatTransCoef}, {&ProgramData::HeatTransEdgeCount, &ProgramData::HeatTransEdge}};
    return {};
}

}  // namespace

bool WordHoldsInput(std::string_view word) {
    const WordArrays arrays = ArraysOf(word);
    // Looks at the first places only, so a new word must fill place 0 of Values or Flags; "Fix"
    // has flags alone.
    return arrays.Values[0] || arrays.Flags[0];
}

InputArrays HeldInputArrays(const ProgramData& Data, std::string_view word) {
    const WordArrays arrays = ArraysOf(word);
    InputArrays held;
    for (int k = 0; k < 2; ++k) {
        if (arrays.Values[k]) held.Values[k] = Data.*arrays.Values[k];
        if (arrays.Flags[k]) held.Flags[k] = Data.*arrays.Flags[k];
    }
    if (arrays.LiftCount) held.Count = Data.LiftCount;
    return held;
}

void PutBackInputArrays(ProgramData& Data, std::string_view word, const InputArrays& arrays) {
    const WordArrays places = ArraysOf(word);
    for (int k = 0; k < 2; ++k) {
        if (places.Values[k]) Data.*places.Values[k] = arrays.Values[k];
        if (places.Flags[k]) Data.*places.Flags[k] = arrays.Flags[k];
    }
    if (places.LiftCount) Data.LiftCount = arrays.Count;
}
