// A whole stress run on a small deck: ".sdt", ".stp", ".del", ".wc1" and
// ".yg1" from the input.
#include "FuzzSupport.h"
#include "RunFolder.h"
#include "platform/Platform.h"
#include "stress/StressAnalysis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int solver = fuzz::Choice(data, size, 3);
    const auto files = fuzz::Files(data, size, 5);
    const fuzz::ScratchProject project;
    const std::string base = project.Base();
    const char* const extensions[] = {".sdt", ".stp", ".del", ".wc1", ".yg1"};
    for (std::size_t k = 0; k < 5; ++k) fuzz::WriteFile(base + extensions[k], files[k]);
    NullProgress progress;
    fuzz::Refusable([&] {
        StressRun run(base, solver, progress);
        run.Run();
    });
    return 0;
}
