/*
 * Builds the text, title and icon that a solver failure hands to UserMessageError, and keeps the
 * failure and its equation for the code that catches it.
 */
#include "SolverError.h"

#include <string>

const char* SolverFailureText(SolverFailure failure) {
    switch (failure) {
    case SolverFailure::ZeroPivot: return "０で割りました！";
    case SolverFailure::NegativePivot: return "係数行列が正定値ではありません！";
    case SolverFailure::NotFinite: return "解が有限の値になりません！";
    case SolverFailure::NotConverged: return "ソルバー計算が収束しません！";
    case SolverFailure::OutsideBand: return "半バンド幅の外に項があります！";
    }
    return "";
}

namespace {

// An equation of 0 or below leaves only the first line; ZeroPivot with equation 2 gets a second
// line ending in 2.
std::string MessageOf(SolverFailure failure, int equation) {
    std::string text = SolverFailureText(failure);
    // A line break inside a message is one carriage return.
    if (equation > 0) text += "\r方程式番号 = " + std::to_string(equation);
    return text;
}

}  // namespace

SolverError::SolverError(SolverFailure failure, int equation)
    : UserMessageError(MessageOf(failure, equation), SolverErrorTitle, MsgIcon::Exclamation),
      failure_(failure),
      equation_(equation) {}
