// Band L D L^T decomposition and substitution (solver option 1).
//
// DecomposeBand factors a symmetric band matrix by the column-wise Crout
// scheme and keeps the factor with the reciprocal pivots; SubstituteBand
// then solves for any number of right-hand sides while the matrix is
// unchanged.  It is the only solver that reports progress: once per
// equation, on the "Equation" bar.
#pragma once

#include "Envelope.h"
#include "platform/Array.h"
#include "platform/Platform.h"

#include <functional>
#include <vector>

// Progress of a decomposition: SetMax once with the number of equations,
// then SetValue with each equation as it is finished (from the second on).
struct FactorProgress {
    std::function<void(int)> SetMax;
    std::function<void(int)> SetValue;
};

// Drives the "Equation" bar of the progress window.
FactorProgress EquationBar(ProgressWindow& window);

class BandLDLT {
public:
    // Factors the band (n equations, half bandwidth w), which is left as it
    // was.  A zero, negative or non-finite pivot raises a SolverError
    // naming its equation.
    void DecomposeBand(const Array<double>& band, int n, int w, const FactorProgress& progress = {});

    // Replaces rhs(1..n) by the solution; a value that is not finite raises
    // a SolverError.
    void SubstituteBand(Array<double>& rhs) const;

    int EquationCount() const { return factor_.EquationCount(); }
    // 1 / d(i): what the band procedures keep in BandPivot.
    double BandPivot(int i) const { return reciprocalPivot_[i]; }
    // The factor in band terms: d(i) for i == j, l(j, i) for i < j; 0
    // outside the envelope.
    double FactorEntry(int i, int j) const;

private:
    Envelope factor_;
    std::vector<double> reciprocalPivot_;
};
