// Factor and solve the thermal step matrix of a 3000-node quadrilateral mesh
// with each of the three solvers and, on the same matrices, with Eigen's
// sparse L D L^T, whose fill-reducing ordering makes it indifferent to how
// the mesh is numbered.  Two numberings: row by row over the whole section
// (half bandwidth 52) and block by block, two blocks side by side as the
// mesh generator numbers them (half bandwidth about 1500, most columns
// short).
#include "numerics/EquationSolver.h"
#include "numerics/testing/TestSystems.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const BandSystem& Rows() {
    static const BandSystem s = ThermalStepSystem(RowByRowMesh(49, 59), 24);
    return s;
}

const BandSystem& Blocks() {
    static const BandSystem s = ThermalStepSystem(TwoBlockMesh(24, 25, 59), 24);
    return s;
}

const BandSystem& Numbering(const benchmark::State& state) { return state.range(0) == 0 ? Rows() : Blocks(); }

void SetLabel(benchmark::State& state) {
    const BandSystem& s = Numbering(state);
    state.SetLabel(std::string(state.range(0) == 0 ? "rows" : "blocks") + ", n=" + std::to_string(s.EquationCount) +
                   ", w=" + std::to_string(s.HalfBandWidth));
}

void FactorAndSolve(benchmark::State& state, int option) {
    const BandSystem& s = Numbering(state);
    const Array<double> b = BandTimes(s, KnownSolution(s.EquationCount));
    // One solver for the run, as an analysis keeps it: its storage serves
    // every step.
    EquationSolver solver(option);
    for (auto _ : state) {
        solver.Factor(s.Band, s.EquationCount, s.HalfBandWidth);
        Array<double> x = b;
        solver.Solve(x);
        benchmark::DoNotOptimize(x.Data());
    }
    SetLabel(state);
}

void BandGaussSolve(benchmark::State& state) { FactorAndSolve(state, 0); }
void BandLDLTSolve(benchmark::State& state) { FactorAndSolve(state, 1); }
void ICCGSolve(benchmark::State& state) {
    FactorAndSolve(state, 2);
    const BandSystem& s = Numbering(state);
    ICCG iccg;
    iccg.Prepare(s.Band, s.EquationCount, s.HalfBandWidth);
    Array<double> x = BandTimes(s, KnownSolution(s.EquationCount));
    state.counters["iterations"] = iccg.SolveICCG(x);
}

// Only the substitution, with a factor kept from an earlier step.
void BandLDLTSubstituteOnly(benchmark::State& state) {
    const BandSystem& s = Numbering(state);
    const Array<double> b = BandTimes(s, KnownSolution(s.EquationCount));
    EquationSolver solver(1);
    solver.Factor(s.Band, s.EquationCount, s.HalfBandWidth);
    for (auto _ : state) {
        Array<double> x = b;
        solver.Solve(x);
        benchmark::DoNotOptimize(x.Data());
    }
    SetLabel(state);
}

Eigen::SparseMatrix<double> ToEigen(const BandSystem& s) {
    std::vector<Eigen::Triplet<double>> entries;
    for (int i = 1; i <= s.EquationCount; ++i)
        for (int c = 1; c <= s.HalfBandWidth && i + c - 1 <= s.EquationCount; ++c)
            if (s.Band(i, c) != 0) entries.emplace_back(i + c - 2, i - 1, s.Band(i, c));  // lower triangle
    Eigen::SparseMatrix<double> a(s.EquationCount, s.EquationCount);
    a.setFromTriplets(entries.begin(), entries.end());
    return a;
}

template <typename Ordering>
void EigenSolve(benchmark::State& state) {
    const BandSystem& s = Numbering(state);
    const Eigen::SparseMatrix<double> a = ToEigen(s);
    const Array<double> exact = BandTimes(s, KnownSolution(s.EquationCount));
    Eigen::VectorXd b(s.EquationCount);
    for (int i = 1; i <= s.EquationCount; ++i) b(i - 1) = exact(i);
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Ordering> ldlt;
    for (auto _ : state) {
        ldlt.compute(a);
        Eigen::VectorXd x = ldlt.solve(b);
        benchmark::DoNotOptimize(x.data());
    }
    SetLabel(state);
}

void EigenSimplicialLDLT(benchmark::State& state) { EigenSolve<Eigen::AMDOrdering<int>>(state); }
void EigenSimplicialLDLTNatural(benchmark::State& state) { EigenSolve<Eigen::NaturalOrdering<int>>(state); }

}  // namespace

BENCHMARK(BandGaussSolve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BandLDLTSolve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ICCGSolve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EigenSimplicialLDLT)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EigenSimplicialLDLTNatural)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BandLDLTSubstituteOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
