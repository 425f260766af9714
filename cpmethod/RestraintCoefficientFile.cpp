/*
 * Checks the three restraint coefficients of each lift, words what is wrong, and writes the rows
 * to the project's ".rnm" file. FindRestraintFault does the search; the message functions turn its
 * result into text naming the box. Writing does not check the rows, so a caller has to do that
 * before saving.
 */
#include "RestraintCoefficientFile.h"

#include "platform/Files.h"
#include "platform/NumberBox.h"
#include "platform/TextIO.h"

#include <algorithm>

// A box that holds no number counts as no problem here; a caller that must refuse it needs
// FindRestraintFault.
RestraintProblem CheckRestraintRows(const std::vector<RestraintRow>& lifts) {
    const RestraintProblem problem = FindRestraintFault(lifts).Problem;
    return problem == RestraintProblem::NotANumber ? RestraintProblem::None : problem;
}

// Missing and out-of-range boxes are sought in one sweep without stopping, so the last one found
// is reported, and within a lift a range fault replaces a missing one. With lift 1 empty in box 0
// and 2.5 in box 2 of lift 3, the result is OutOfRange, lift 3, coefficient 2. Text that is no
// number comes up only when that sweep finds nothing, and there the first one wins.
RestraintFault FindRestraintFault(const std::vector<RestraintRow>& lifts) {
    RestraintFault fault;
    for (std::size_t l = 0; l < lifts.size(); ++l) {
        const RestraintRow& row = lifts[l];
        const int lift = static_cast<int>(l) + 1;
        for (int k = 0; k < 3; ++k)
            if (row[k].Empty) fault = {RestraintProblem::Missing, lift, k};
        for (int k = 0; k < 3; ++k)
            if (!RestraintRange().Holds(row[k].Value)) fault = {RestraintProblem::OutOfRange, lift, k};
    }
    if (fault.Problem != RestraintProblem::None) return fault;
    for (std::size_t l = 0; l < lifts.size(); ++l)
        for (int k = 0; k < 3; ++k)
            if (!lifts[l][k].Empty && !lifts[l][k].Number) return {RestraintProblem::NotANumber, static_cast<int>(l) + 1, k};
    return fault;
}

std::string RestraintProblemMessage(RestraintProblem problem) {
    switch (problem) {
    case RestraintProblem::Missing:
        return "外部拘束係数が入力されていないリフトがあります。\r\r"
               "表の上のタブをクリックし、全てのリフトに外部拘束係数を入力してください。";
    case RestraintProblem::OutOfRange:
        return "外部拘束係数の値が適切な範囲を越えています。\r\r入力した値の確認を行ってください。";
    case RestraintProblem::None:
    case RestraintProblem::NotANumber:
        break;
    }
    // Empty for NotANumber, whose text needs the box name and is made in RestraintFaultMessage.
    return {};
}

FieldRange RestraintRange() { return Between(-0.1, 2.0, 1); }

// Lifts count from 1, coefficients from 0. A coefficient outside 0 to 2 takes the nearest name, so
// 5 gives the third.
std::string RestraintBoxName(int lift, int coef) {
    static const char* const kCoefficients[3] = {"軸拘束係数", "曲げ拘束係数１", "曲げ拘束係数２"};
    return "リフト" + FullWidthNumber(lift) + "の" + kCoefficients[std::clamp(coef, 0, 2)];
}

namespace {

std::string BoxName(const RestraintFault& fault) { return RestraintBoxName(fault.Lift, fault.Coef); }

}  // namespace

std::string RestraintFaultMessage(const RestraintFault& fault) {
    switch (fault.Problem) {
    case RestraintProblem::OutOfRange:
        return RestraintProblemMessage(fault.Problem) + "\r\r" + InRangeText(BoxName(fault), RestraintRange());
    case RestraintProblem::NotANumber: return BoxName(fault) + "に数値を入力してください。";
    // The box left empty is named as a box of a dialog names it.
    case RestraintProblem::Missing:
        return RestraintProblemMessage(fault.Problem) + "\r\r" + NotANumberText(BoxName(fault));
    case RestraintProblem::None: break;
    }
    return RestraintProblemMessage(fault.Problem);
}

void WriteRestraintCoefficients(std::ostream& out, const std::vector<RestraintRow>& lifts) {
    // The number of lifts comes first: two lifts make three lines.
    WriteLine(out, PrintLine().Num(static_cast<double>(lifts.size())));
    for (const RestraintRow& row : lifts)
        WriteLine(out, PrintLine().Num(row[0].Value).Zone().Num(row[1].Value).Zone().Num(row[2].Value));
}

void SaveRestraintCoefficients(const std::string& projectBase, const std::vector<RestraintRow>& lifts) {
    StagedFiles files;
    WriteRestraintCoefficients(files.Open(projectBase + ".rnm"), lifts);
    // Commit comes last, once the rows are written.
    files.Commit();
}
