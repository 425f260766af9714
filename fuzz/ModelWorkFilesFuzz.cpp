// The model work files of the thermal input: ".ini", ".lf1", ".lf2",
// ".mat", ".wk6", and the heat-transfer edges ".wk7", read over a small mesh
// in memory as the mesh window reads them.
#include "FuzzSupport.h"
#include "editor/HeatTransferBoundary.h"
#include "editor/ModelWorkFiles.h"

namespace {

// Two elements stacked on six nodes, lifts 1 and 2.
void SmallMesh(ProgramData& Data) {
    Data.NodeCount = 6;
    Data.ElementCount = 2;
    const double xy[6][2] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {1000, 2000}, {0, 2000}};
    for (int n = 1; n <= 6; ++n) {
        Data.NodeX(n) = xy[n - 1][0];
        Data.NodeY(n) = xy[n - 1][1];
    }
    const int corner[2][4] = {{1, 2, 3, 4}, {4, 3, 5, 6}};
    for (int e = 1; e <= 2; ++e) {
        for (int k = 1; k <= 4; ++k) Data.ElementNode(e, k) = corner[e - 1][k - 1];
        Data.ElementLift(e) = e;
    }
    Data.LiftCount = 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto files = fuzz::Files(data, size, 6);  // .ini .lf1 .lf2 .mat .wk6 .wk7
    ProgramData Data = fuzz::FreshData();
    SmallMesh(Data);
    auto in = [&](int k) { return std::istringstream(files[static_cast<std::size_t>(k)]); };
    fuzz::Refusable([&] {
        auto s = in(0);
        ReadInitialTempFile(s, Data);
    });
    fuzz::Refusable([&] {
        auto a = in(1), b = in(2), c = in(4);
        ReadLiftFiles(a, b, c, Data);
    });
    fuzz::Refusable([&] {
        auto s = in(3);
        ReadThermalMaterialFile(s, Data);
    });
    fuzz::Refusable([&] {
        auto s = in(5);
        ReadHeatTransferBoundaryFile(s, Data);
    });
    // Each file alone too, after whatever the others left.
    fuzz::Refusable([&] {
        auto s = in(1);
        ReadElementLiftFile(s, Data);
    });
    fuzz::Refusable([&] {
        auto s = in(2);
        ReadLiftTableFile(s, Data);
    });
    fuzz::Refusable([&] {
        auto s = in(4);
        ReadHeatSourceFlagFile(s, Data);
    });
    return 0;
}
