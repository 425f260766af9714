/*
 * Reads the whole schedule stream into memory, has the shared deck reader parse it within the
 * capacities of the data block, and copies the result into the analysis' own structure.
 */
#include "ThermalSchedule.h"

#include "ThermalModel.h"
#include "platform/NumberScanner.h"
#include "project/DeckFields.h"
#include "project/ProgramData.h"

#include <iterator>
#include <string>

ThermalSchedule ReadStepSchedule(std::istream& in, const ProgramData& Data, const std::string& path) {
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // The scanner gets a view of the text, not a copy, so the string must outlive it.
    NumberScanner scanner(std::string_view(text), path);
    const StepScheduleDeck deck = ReadStepScheduleDeck(scanner, Data.MaxLift, Data.MaxStep, Data.MaxNode, Data.MaxElement);
    ThermalSchedule s;
    s.LiftCount = deck.LiftCount;
    s.StepCount = deck.StepCount;
    s.LiftTable = deck.LiftTable;
    s.StepHour = deck.StepHour;
    s.AmbientTemp = deck.AmbientTemp;
    s.HeatRise = deck.HeatRise;
    return s;
}
