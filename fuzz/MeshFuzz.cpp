// The merged mesh file and the lift table read beside it.
#include "FuzzSupport.h"
#include "project/MeshReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto files = fuzz::Files(data, size, 3);
    ProgramData Data = fuzz::FreshData();
    std::istringstream mesh(files[0]), wk4(files[1]), lf2(files[2]);
    fuzz::Refusable([&] { ReadMesh(Data, mesh); });
    int flag = 0;
    fuzz::Refusable([&] { ReadLiftTable(Data, flag, wk4, lf2); });
    return 0;
}
