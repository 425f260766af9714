// The result readers of the result and history windows, on text in memory:
// the meshes, ".tmp", ".dis", ".sre", ".fem", ".cst", ".mtp", ".fmx", the
// step lists and the history tables.
//
// Besides running without a finding, a file that a reader takes whole must
// give a picture something it can draw: every colour range finite and in
// order (its lower limit not above its upper), every value of every table
// and every scale finite.  A reader that broke one of these would let a
// damaged file through as a plausible picture; the target stops on it.
#include "FuzzSupport.h"
#include "history/HistoryData.h"
#include "platform/NumberScanner.h"
#include "results/ResultView.h"
#include "results/StepList.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool property, const char* what) {
    if (property) return;
    std::fprintf(stderr, "a file read whole breaks a property of its picture: %s\n", what);
    std::abort();
}

bool Finite(double v) { return std::isfinite(v); }

void RequireRange(bool set, double min, double max, const char* what) {
    if (set) Require(Finite(min) && Finite(max) && min <= max, what);
}

void RequireFinite(const Array<double>& a, const char* what) {
    if (!a.IsAllocated()) return;
    const double* v = a.Data();
    for (std::size_t i = 0; i < a.Size(); ++i) Require(Finite(v[i]), what);
}

template <typename T>
void RequireFinite(const NodeStepTable<T>& t, const char* what) {
    for (int k = 0; t.IsAllocated() && k <= t.StepCount(); ++k)
        for (const T v : t.Step(k)) Require(Finite(v), what);
}

void CheckView(const ResultView& v) {
    RequireRange(v.TempScaleSet, v.TempScaleMin, v.TempScaleMax, "temperature range");
    RequireRange(v.StressScaleSet, v.StressScaleMin, v.StressScaleMax, "stress range");
    RequireRange(v.MaxTempScaleSet, v.MaxTempScaleMin, v.MaxTempScaleMax, "maximum temperature range");
    RequireRange(v.MaxStressScaleSet, v.MaxStressScaleMin, v.MaxStressScaleMax, "maximum stress range");
    Require(Finite(v.MaxDisplacement) && Finite(v.ArrowStressMax), "scales");
    RequireFinite(v.StepDay, "ages");
    RequireFinite(v.NodeTemp, "temperatures");
    RequireFinite(v.NodeStress, "stresses");
    RequireFinite(v.NodeTensileStrength, "tensile strengths");
    RequireFinite(v.NodeCrackIndex, "crack indices");
    RequireFinite(v.GaussXY, "Gauss points");
    RequireFinite(v.MaxTempNode, "maximum temperatures");
    RequireFinite(v.MaxStressNode, "maximum stresses");
    RequireFinite(v.MinCrackNode, "minimum crack indices");
    for (int j = 0; v.CornerDisp.IsAllocated() && j <= v.CornerDisp.StepCount(); ++j)
        for (int e = 1; e <= v.CornerDisp.ElementCount(); ++e)
            for (int k = 1; k <= 4; ++k)
                for (int c = 1; c <= 2; ++c)
                    if (const auto d = v.CornerDisp.At(k, c, e, j)) Require(Finite(*d), "displacements");
    for (int j = 0; v.GaussStress.IsAllocated() && j <= v.GaussStress.StepCount(); ++j) {
        const GaussStep step = v.GaussStress.Step(j);
        for (int e = 1; step && e <= step.ElementCount; ++e)
            for (int p = 1; p <= 9; ++p)
                for (int c = 1; c <= step.Components; ++c) Require(Finite(*step.At(c, p, e)), "Gauss stresses");
    }
    RequireFinite(v.Mesh.NodeCoord, "node coordinates");
}

void CheckHistory(const HistoryData& h) {
    RequireFinite(h.StepDay, "history ages");
    RequireFinite(h.NodeTemp, "history temperatures");
    RequireFinite(h.NodeStress, "history stresses");
    RequireFinite(h.NodeTensileStrength, "history tensile strengths");
    RequireFinite(h.NodeCrackIndex, "history crack indices");
}

}  // namespace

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
    bool whole = false;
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
        whole = true;
    });
    // What a whole file left must draw; a refused one leaves nothing to draw.
    CheckView(view);
    CheckHistory(history);
    if (!whole) {
        Require(!view.Mesh.Loaded, "a refused mesh is drawn");
        Require(!view.TempScaleSet && !view.StressScaleSet && !view.MaxTempScaleSet && !view.MaxStressScaleSet &&
                    !view.NodeTemp.IsAllocated() && !view.NodeStress.IsAllocated() &&
                    !view.NodeCrackIndex.IsAllocated() && !view.CornerDisp.IsAllocated() &&
                    !view.GaussStress.IsAllocated() && !view.MaxTempNode.IsAllocated() &&
                    !view.MaxStressNode.IsAllocated(),
                "a refused result file left a table");
        Require(!history.Whole && !history.NodeTemp.IsAllocated() && !history.NodeStress.IsAllocated() &&
                    !history.NodeTensileStrength.IsAllocated() && !history.NodeCrackIndex.IsAllocated(),
                "a refused history file left a table");
    }
    return 0;
}
