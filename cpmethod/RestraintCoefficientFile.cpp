#include "RestraintCoefficientFile.h"

#include "platform/Files.h"
#include "platform/TextIO.h"

RestraintProblem CheckRestraintRows(const std::vector<RestraintRow>& lifts) {
    RestraintProblem problem = RestraintProblem::None;
    for (const RestraintRow& row : lifts) {
        for (const RestraintEntry& entry : row)
            if (entry.Empty) problem = RestraintProblem::Missing;
        for (const RestraintEntry& entry : row)
            if (!(entry.Value >= -0.1 && entry.Value <= 2.0)) problem = RestraintProblem::OutOfRange;
    }
    return problem;
}

std::string RestraintProblemMessage(RestraintProblem problem) {
    switch (problem) {
    case RestraintProblem::Missing:
        return "外部拘束係数が入力されていないリフトがあります。\r\r"
               "表の上のタブをクリックし、全てのリフトに外部拘束係数を入力してください。";
    case RestraintProblem::OutOfRange:
        return "外部拘束係数の値が適切な範囲を越えています。\r\r入力した値の確認を行ってください。";
    case RestraintProblem::None:
        break;
    }
    return {};
}

void WriteRestraintCoefficients(std::ostream& out, const std::vector<RestraintRow>& lifts) {
    WriteLine(out, PrintLine().Num(static_cast<double>(lifts.size())));
    for (const RestraintRow& row : lifts)
        WriteLine(out, PrintLine().Num(row[0].Value).Zone().Num(row[1].Value).Zone().Num(row[2].Value));
}

void SaveRestraintCoefficients(const std::string& projectBase, const std::vector<RestraintRow>& lifts) {
    StagedFiles files;
    WriteRestraintCoefficients(files.Open(projectBase + ".rnm"), lifts);
    files.Commit();
}
