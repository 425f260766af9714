// CP projects written by hand, field by field in the layouts of the CP
// files: the CP input deck ".cpm", the step window ".csp", the increments
// ".cdt" and the restraint coefficients ".rnm".
#pragma once

#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "stress/tests/StressProjectFiles.h"

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace cp_files {

struct Element {
    std::array<int, 4> Node{};  // corners counter-clockwise from the lower left
    int Lift = 1;
    int Code = 0;          // 0 strength formulas, m table m
    double Fc91 = 0;       // N/mm2
    double Alpha = 1e-5;   // 1/°C
    std::array<double, 6> Coef{};  // a..f
};

struct Section {
    std::vector<std::array<double, 2>> Node;  // node n at [n - 1], mm
    std::vector<Element> Elements;            // element e at [e - 1]
    std::vector<int> LiftSteps;               // CP steps of lift l at [l - 1]

    int LiftCount() const { return static_cast<int>(LiftSteps.size()); }
    int StepCount() const {
        int sum = 0;
        for (int steps : LiftSteps) sum += steps;
        return sum;
    }
    int StageElements(int lift) const { return stress_files::StageElementCount(Elements, lift); }
    int StageNodes(int lift) const { return stress_files::StageNodeCount(Elements, lift); }
};

inline std::string Cpm(const Section& s) {
    std::ostringstream out;
    WriteLine(out, FieldLine()
                       .Field(s.LiftCount(), "###", 5)
                       .Field(s.StepCount(), "###", 5)
                       .Field(s.StageNodes(s.LiftCount()), "###", 5));
    for (int l = 1; l <= s.LiftCount(); ++l) {
        const int nodes = s.StageNodes(l), elements = s.StageElements(l);
        WriteLine(out, FieldLine().Field(s.LiftSteps[l - 1], "###", 5).Field(nodes, "###", 5).Field(elements, "###", 5));
        for (int n = 1; n <= nodes; ++n)
            WriteLine(out, FieldLine().Field(n, "###", 5).Field(s.Node[n - 1][0], "0.0##", 10).Field(s.Node[n - 1][1], "0.0##", 10));
        for (int e = 1; e <= elements; ++e) {
            const Element& el = s.Elements[e - 1];
            FieldLine line;
            line.Field(e, "###", 5);
            for (int n : el.Node) line.Field(n, "####", 5);
            line.Field(el.Fc91, "0.0000E+00", 15)
                .Field(el.Alpha, "0.0000E+00", 15)
                .Field(el.Code, "0", 5)
                .Field(el.Lift, "0", 5);
            WriteLine(out, stress_files::StrengthCoefFields(line, el.Coef));
        }
    }
    return out.str();
}

// CP steps k = 0.. at hours[k], on one calendar day after another.
inline std::string Csp(const std::vector<double>& hours) {
    std::ostringstream out;
    WriteLine(out, FieldLine().Field(static_cast<double>(hours.size()) - 1, "####", 5));
    for (std::size_t k = 0; k < hours.size(); ++k)
        WriteLine(out, FieldLine()
                           .Field(static_cast<double>(k), "###0", 5)
                           .Field(hours[k], "0.0##", 10)
                           .Field(2024, "###0", 6)
                           .Field(5, "###0", 4)
                           .Field(1 + static_cast<double>(k), "###0", 4)
                           .Field(0, "###0", 4));
    return out.str();
}

// Records of CP steps 1.., headed by the thermal steps firstStep, firstStep + 1, ...
inline std::string Cdt(const std::vector<std::vector<double>>& records, int firstStep = 1) {
    std::ostringstream out;
    for (std::size_t r = 0; r < records.size(); ++r) {
        WriteLine(out, PrintLine().Num(firstStep + static_cast<double>(r)));
        FieldLine line;
        for (std::size_t i = 0; i < records[r].size(); ++i) {
            line.Field(records[r][i], "##0.000", 8);
            if ((i + 1) % 10 == 0 || i + 1 == records[r].size()) {
                WriteLine(out, line);
                line.Clear();
            }
        }
    }
    return out.str();
}

// RN, RM1, RM2 of each lift.
inline std::string Rnm(const std::vector<std::array<double, 3>>& lifts) {
    std::ostringstream out;
    WriteLine(out, PrintLine().Num(static_cast<double>(lifts.size())));
    for (const auto& r : lifts) WriteLine(out, PrintLine().Num(r[0]).Zone().Num(r[1]).Zone().Num(r[2]));
    return out.str();
}

}  // namespace cp_files
