// The solver chosen in the options dialog, as both analyses call it.
//
// Factor takes the assembled band matrix and keeps what the chosen method
// needs (elimination, L D L^T factor, or scaled matrix with incomplete
// factor); Solve then turns any number of right-hand sides into solutions
// while that matrix stays unchanged, so an analysis may keep one solver per
// matrix it meets again and skip the factoring.  The band array itself is
// never changed.  Failures raise a SolverError.
//
// Keep the object for the run rather than make one per step: a factoring
// reuses the storage of the one before, while fresh storage of a few
// megabytes can cost several times the factoring itself.
#pragma once

#include "BandGauss.h"
#include "BandLDLT.h"
#include "ICCG.h"

// The option codes of ThermalSolver and StressSolver.
enum class SolverOption { BandGauss = 0, BandLDLT = 1, ICCG = 2 };

class EquationSolver {
public:
    explicit EquationSolver(int option);

    // progress: reported by the L D L^T decomposition only.
    void Factor(const Array<double>& band, int n, int w, const FactorProgress& progress = {});
    void Solve(Array<double>& rhs) const;

    SolverOption Option() const { return option_; }
    bool IsFactored() const { return factored_; }

private:
    SolverOption option_;
    bool factored_ = false;
    BandGauss gauss_;
    BandLDLT ldlt_;
    ICCG iccg_;
};
