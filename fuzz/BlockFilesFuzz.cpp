// The block files of the mesh generator: ".wk1", ".wk2", ".wk3".
#include "FuzzSupport.h"
#include "mesh/BlockFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto files = fuzz::Files(data, size, 3);
    ProgramData Data;
    SetDefaults(Data);
    // wk2again holds the same bytes as wk2, so the second corner reader starts from the beginning
    // of the file, with Data as the three earlier reads left it.
    std::istringstream wk1(files[0]), wk2(files[1]), wk3(files[2]), wk2again(files[1]);
    fuzz::Refusable([&] {
        ReadBlockCountFile(wk1, Data);
        ReadBlockCornerFile(wk2, Data);
        ReadBlockDivisionFile(wk3, Data);
    });
    fuzz::Refusable([&] { ReadBlockCornersWithCount(wk2again, Data); });
    return 0;
}
