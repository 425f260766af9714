// The decks the analyses and windows start from: ".dat" with ".stp" (or
// ".kis"), ".sdt", ".cm" with ".csp", ".cpm", each through the reader that
// takes it.
#include "FuzzSupport.h"
#include "cpmethod/CPMethodAnalysis.h"
#include "cpmethod/CPSection.h"
#include "platform/NumberScanner.h"
#include "platform/TextIO.h"
#include "project/DeckFields.h"
#include "project/DeckReaders.h"
#include "project/MeshReaders.h"
#include "stress/StressAnalysis.h"
#include "stress/StressModel.h"
#include "thermal/ThermalModel.h"
#include "thermal/ThermalSchedule.h"

namespace {

// The schedule is read first because its LiftCount decides whether the deck is read past its
// opening number; the stages then come off one scanner in lift order.
void ThermalDeck(const std::string& dat, const std::string& stp) {
    ProgramData Data = fuzz::FreshData();
    std::istringstream schedule(stp);
    fuzz::Refusable([&] {
        const ThermalSchedule s = ReadStepSchedule(schedule, Data);
        NumberScanner deck(std::string_view(dat), "fuzz.dat");
        const int lifts = deck.Whole(1, Data.MaxLift);
        if (lifts != s.LiftCount) return;
        // Carries one stage's node count into the next stage's check: stages of 40 and 65 nodes
        // are checked with previous at 0, then 40.
        int previous = 0;
        for (int lift = 1; lift <= lifts; ++lift) {
            const ThermalStageInput stage = ThermalStageOf(ReadThermalDeckStage(deck, Data.MaxNode, Data.MaxElement, lifts));
            CheckThermalStage(stage, lift, lifts, previous);
            previous = stage.StageNodeCount;
        }
    });
}

void StressDeck(const std::string& sdt, const std::string& stp) {
    std::istringstream schedule(stp);
    // The result is dropped, and the deck below is read without it, in its own call.
    fuzz::Refusable([&] { ReadStressSchedule(schedule); });
    fuzz::Refusable([&] {
        NumberScanner reader(std::string_view(sdt), "fuzz.sdt");
        // The limits are literals here because, unlike the thermal deck, no ProgramData supplies
        // them.
        const int lifts = reader.Whole(1, 20);
        for (int l = 1; l <= lifts; ++l) StressStageOf(ReadStressDeckStage(reader, 3000, 3000, lifts));
    });
}

void CPDecks(const std::string& cm, const std::string& csp, const std::string& cpm, const std::string& stp) {
    ProgramData Data = fuzz::FreshData();
    std::istringstream section(cm), window(csp), schedule(stp);
    fuzz::Refusable([&] { ReadCPMData(Data, section, window); });
    fuzz::Refusable([&] { ReadCPSourceSchedule(schedule); });
    fuzz::Refusable([&] {
        NumberScanner reader(std::string_view(cpm), "fuzz.cpm");
        const int lifts = reader.Whole(1, 20);
        // These two counts are read only to move the scanner on to the first lift; without them
        // the loop would take them for its step and node counts.
        reader.Count(10000);
        reader.Count(3000);
        for (int l = 1; l <= lifts; ++l) {
            CPLiftModel m;
            // The three counts must be taken in this order before the mesh, which is read from the
            // same scanner into the same m.
            m.StepCount = reader.Count(10000);
            m.NodeCount = reader.Count(3000);
            m.ElementCount = reader.Count(3000);
            ReadCPMMesh(reader, m);
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int choice = fuzz::Choice(data, size, 3);
    const auto files = fuzz::Files(data, size, 4);
    // A CPSectionError that gets out of a deck ends the input with a normal return.
    try {
        switch (choice) {
        case 0: {
            ThermalDeck(files[0], files[1]);
            // Fresh data and new streams over the same two files keep this read independent of
            // ThermalDeck.
            ProgramData Data = fuzz::FreshData();
            std::istringstream dat(files[0]), stp(files[1]);
            fuzz::Refusable([&] { ReadTempData(Data, dat, stp); });
            break;
        }
        case 1: StressDeck(files[0], files[1]); break;
        default: CPDecks(files[0], files[1], files[2], files[3]); break;
        }
    } catch (const CPSectionError&) {
    }
    return 0;
}
