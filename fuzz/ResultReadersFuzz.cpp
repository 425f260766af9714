// The result readers of the result and history windows, on text in memory:
// the meshes, ".tmp", ".dis", ".sre", ".fem", ".cst", ".mtp", ".fmx", the
// step lists and the history tables.
#include "FuzzSupport.h"
#include "history/HistoryData.h"
#include "platform/NumberScanner.h"
#include "results/ResultView.h"
#include "results/StepList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int choice = fuzz::Choice(data, size, 15);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ProgramData Data;
    SetDefaults(Data);
    // A small budget: above it the tables stay in the file, as they do for
    // a window on a long run.
    const ResultLimits limits = LimitsOf(Data, std::size_t{64} << 20);
    NumberScanner in(text, "fuzz");
    ResultView view;
    StepList steps;
    HistoryData history;
    fuzz::Refusable([&] {
        switch (choice) {
        case 0: ReadMeshData(in, MeshSource::ThermalDeck, limits, view.Mesh); break;
        case 1: ReadMeshData(in, MeshSource::StressDeck, limits, view.Mesh); break;
        case 2: ReadMeshData(in, MeshSource::CPSection, limits, view.Mesh); break;
        case 3: ReadTemp(in, limits, view); break;
        case 4: ReadDisplacement(in, limits, view); break;
        case 5: ReadStress(in, limits, 3, view); break;
        case 6: ReadFEMCrackIndex(in, limits, view, true); break;
        case 7: ReadCPMStress(in, limits, true, view); break;
        case 8: ReadMaxTemp(in, limits, view); break;
        case 9: ReadMaxStress(in, limits, view); break;
        case 10: ReadStepSchedule(in, limits, steps); break;
        case 11: ReadCPStepWindow(in, limits, steps); break;
        case 12: ReadTemperatureData(in, limits, history); break;
        case 13: ReadFEMStressData(in, limits, history); break;
        default: ReadCPMStressData(in, limits, history); break;
        }
    });
    return 0;
}
