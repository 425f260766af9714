// The stress material files: ".wc1" Young's-modulus corrections and ".yg" N
// direct-input tables.
#include "FuzzSupport.h"
#include "stress/MaterialFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto files = fuzz::Files(data, size, 2);
    std::istringstream wc1(files[0]), yg(files[1]);
    fuzz::Refusable([&] { ReadYoungCorrection(wc1); });
    fuzz::Refusable([&] { ReadManualModulus(yg); });
    return 0;
}
