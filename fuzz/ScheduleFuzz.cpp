// The schedule files: ".wk4" lift dates, ".wk5" step table, ".wk8" ambient
// temperatures, ".wk9" end date, and the adiabatic rise computed from them.
#include "FuzzSupport.h"
#include "schedule/AmbientTemp.h"
#include "schedule/ScheduleFiles.h"
#include "thermal/CalcHeatRise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto files = fuzz::Files(data, size, 5);  // .wk4 .wk5 .wk8 .wk9 .lf2
    ProgramData Data = fuzz::FreshData();
    Data.ElementCount = 2;
    auto in = [&](int k) { return std::istringstream(files[static_cast<std::size_t>(k)]); };
    fuzz::Refusable([&] {
        auto s = in(0);
        ReadLiftDateFile(s, Data);
    });
    fuzz::Refusable([&] {
        auto s = in(1);
        ReadStepTableFile(s, Data);
    });
    fuzz::Refusable([&] {
        auto a = in(0), b = in(1);
        RebuildStepDate(a, b, Data);
    });
    fuzz::Refusable([&] {
        auto s = in(2);
        ReadAmbientTableFile(s, Data);
    });
    {
        auto s = in(3);
        ReadEndDateFile(s);
    }
    fuzz::Refusable([&] {
        auto a = in(1), b = in(4);
        CalcHeatRise(Data, a, b);
    });
    return 0;
}
