/*
 * Passes each call to the one solver picked at construction; Factor must succeed before Solve,
 * which works from what that solver stored.
 */
#include "EquationSolver.h"

#include <cassert>

namespace {

SolverOption OptionOf(int option) {
    // With NDEBUG the assertion is gone, and a code other than 1 or 2 selects BandGauss.
    assert(option >= 0 && option <= 2);
    switch (option) {
    case 1: return SolverOption::BandLDLT;
    case 2: return SolverOption::ICCG;
    default: return SolverOption::BandGauss;
    }
}

}  // namespace

EquationSolver::EquationSolver(int option) : option_(OptionOf(option)) {}

void EquationSolver::Factor(const Array<double>& band, int n, int w, const FactorProgress& progress) {
    // Cleared first, so that a factoring that throws leaves the object marked unfactored, even
    // after an earlier success.
    factored_ = false;
    switch (option_) {
    case SolverOption::BandGauss: gauss_.Eliminate(band, n, w); break;
    case SolverOption::BandLDLT: ldlt_.DecomposeBand(band, n, w, progress); break;
    case SolverOption::ICCG: iccg_.Prepare(band, n, w); break;
    }
    factored_ = true;
}

void EquationSolver::Solve(Array<double>& rhs) const {
    assert(factored_);
    switch (option_) {
    case SolverOption::BandGauss: gauss_.Solve(rhs); break;
    case SolverOption::BandLDLT: ldlt_.SubstituteBand(rhs); break;
    case SolverOption::ICCG: iccg_.SolveICCG(rhs); break;
    }
}
