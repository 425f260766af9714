// The composite model's files: a lift's cement composition and "set.dat".
#include "FuzzSupport.h"
#include "thermal/HydrationHeat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto files = fuzz::Files(data, size, 2);
    ProgramData Data = fuzz::FreshData();
    std::istringstream composition(files[0]), constants(files[1]);
    fuzz::Refusable([&] { ReadCementComposition(Data, composition); });
    fuzz::Refusable([&] { ReadHydrationConstants(constants); });
    return 0;
}
