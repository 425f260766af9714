// A whole thermal run on a small deck: ".dat" and ".stp" from the input.
#include "FuzzSupport.h"
#include "RunFolder.h"
#include "platform/Platform.h"
#include "thermal/ThermalAnalysis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int solver = fuzz::Choice(data, size, 3);
    const auto files = fuzz::Files(data, size, 2);
    const fuzz::ScratchProject project;
    ProgramData Data;
    SetDefaults(Data);
    Data.ProjectBase = project.Base();
    Data.ThermalSolver = solver;
    fuzz::WriteFile(Data.ProjectBase + ".dat", files[0]);
    fuzz::WriteFile(Data.ProjectBase + ".stp", files[1]);
    NullProgress progress;
    fuzz::Refusable([&] { RunThermalAnalysis(Data, progress); });
    return 0;
}
