// The restraint-coefficient file ".rnm": the lift count, then per lift RN,
// RM1 and RM2 in print form, each in its own 14-column print zone; CRLF.
// The window that writes it checks the typed values first.
#pragma once

#include "platform/FieldRange.h"

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

// A typed coefficient: its box was exactly empty, or its value (a text
// without a number counts as 0, and is not a Number).
struct RestraintEntry {
    bool Empty = true;
    double Value = 0;
    bool Number = true;
};
// RN, RM1, RM2 of a lift.
using RestraintRow = std::array<RestraintEntry, 3>;

enum class RestraintProblem { None, Missing, OutOfRange, NotANumber };

// What a restraint coefficient is, typed and in ".rnm": -0.1 to 2.0.
FieldRange RestraintRange();
// "リフト２の曲げ拘束係数１", as the window's tab and label name the box of
// lift `lift` (from 1) and coefficient `coef` (0 RN, 1 RM1, 2 RM2).
std::string RestraintBoxName(int lift, int coef);

// Scans the lifts in order, each in the order RN, RM1, RM2: an empty box is
// Missing, a value outside [-0.1, 2.0] OutOfRange; the kind of the last
// fault met wins.
RestraintProblem CheckRestraintRows(const std::vector<RestraintRow>& lifts);

// The message of a problem (empty for None and NotANumber, which need
// their place).
std::string RestraintProblemMessage(RestraintProblem problem);

// A problem and the box it was met in: Lift from 1, Coef 0 RN, 1 RM1, 2 RM2.
struct RestraintFault {
    RestraintProblem Problem = RestraintProblem::None;
    int Lift = 0;
    int Coef = 0;
};

// The scan of CheckRestraintRows, with the box of the fault it reports (the
// last one met); when it finds none, the first box whose text is neither
// empty nor a number is NotANumber: a typo is not taken as a coefficient 0.
RestraintFault FindRestraintFault(const std::vector<RestraintRow>& lifts);

// The message of a fault: a range fault adds the box and the range allowed
// after the message of its kind; NotANumber names the box.
std::string RestraintFaultMessage(const RestraintFault& fault);

void WriteRestraintCoefficients(std::ostream& out, const std::vector<RestraintRow>& lifts);

// ProjectBase + ".rnm", replaced whole or not at all; a failed write raises
// its run-time error and keeps the old file.
void SaveRestraintCoefficients(const std::string& projectBase, const std::vector<RestraintRow>& lifts);
