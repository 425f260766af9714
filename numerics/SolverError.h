// Failures of the equation solvers.
//
// A solve that cannot give a trustworthy answer (a zero or negative pivot, a
// value that is not a finite number, iterations that do not converge, or an
// entry that does not fit the band) raises a SolverError.  It carries the
// message the user sees, with the equation at fault, so the analysis that
// called the solver ends its run with that message and nothing worse: no NaN
// reaches a result file and the program goes on.
#pragma once

#include "platform/RunTime.h"

enum class SolverFailure { ZeroPivot, NegativePivot, NotFinite, NotConverged, OutsideBand };

class SolverError : public UserMessageError {
public:
    // equation: the equation at fault, 0 when no single one is (non-convergence).
    SolverError(SolverFailure failure, int equation);

    SolverFailure Failure() const { return failure_; }
    int Equation() const { return equation_; }

private:
    SolverFailure failure_;
    int equation_;
};

// The first line of the message of a failure, without the equation.
const char* SolverFailureText(SolverFailure failure);

// Title of every solver message.
inline constexpr const char* SolverErrorTitle = "計算エラ－";
