// Stress projects written by hand, field by field in the layouts their
// writers use: the stress input deck ".sdt", the step schedule ".stp", the
// temperature increments ".del" of the thermal analysis and the material
// tables ".wc1" and ".yg" + N.
#pragma once

#include "platform/Array.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "stress/MaterialFiles.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace stress_files {

struct Element {
    std::array<int, 4> Node{};  // corners counter-clockwise from the lower left
    int Lift = 1;
    int Code = 0;                        // -1 fixed modulus, 0 strength formulas, k table k
    std::array<double, 4> Material{};    // fc'(91) or E, Poisson's ratio, thickness, expansion
    std::array<double, 6> Coef{};        // a..f
};

// The stage of a lift: elements up to the last one of a lift not above it,
// nodes up to the largest corner of those.
template <typename Elements>
int StageElementCount(const Elements& elements, int lift) {
    int count = 0;
    for (std::size_t e = 0; e < elements.size(); ++e)
        if (elements[e].Lift <= lift) count = static_cast<int>(e) + 1;
    return count;
}

template <typename Elements>
int StageNodeCount(const Elements& elements, int lift) {
    int count = 0;
    for (int e = 0; e < StageElementCount(elements, lift); ++e)
        for (int n : elements[e].Node) count = std::max(count, n);
    return count;
}

// The strength coefficients a..f at the end of an element line, as both
// the stress deck and the CP deck write them.
inline FieldLine& StrengthCoefFields(FieldLine& line, const std::array<double, 6>& coef) {
    return line.Field(coef[0], "0.00", 8)
        .Field(coef[1], "0.00", 8)
        .Field(coef[2], "0.0000", 8)
        .Field(coef[3], "0.00", 8)
        .Field(coef[4], "0.0000E+00", 12)
        .Field(coef[5], "0.00", 8);
}

struct Model {
    std::vector<std::array<double, 2>> Node;  // node n at [n - 1], mm
    std::vector<Element> Elements;            // element e at [e - 1]
    std::vector<std::array<int, 3>> Support;  // node, x flag, y flag; ascending nodes
    int LiftCount = 1;
    int AnalysisType = 2;
    int GaussPerDirection = 3;

    int StageElements(int lift) const { return StageElementCount(Elements, lift); }
    int StageNodes(int lift) const { return StageNodeCount(Elements, lift); }
};

inline std::string Sdt(const Model& m) {
    std::ostringstream out;
    WriteLine(out, FieldLine().Field(m.LiftCount, "###", 5));
    for (int s = 1; s <= m.LiftCount; ++s) {
        const int nodes = m.StageNodes(s), elements = m.StageElements(s);
        int supports = 0;
        for (const auto& support : m.Support) supports += support[0] <= nodes;
        WriteLine(out, FieldLine()
                           .Field(nodes, "###", 5)
                           .Field(elements, "###", 5)
                           .Field(supports, "##0", 5)
                           .Field(4, "###", 5)
                           .Field(2, "###", 5));
        const int g = m.GaussPerDirection;
        WriteLine(out, FieldLine()
                           .Field(4, "###", 5)
                           .Field(g, "###", 5)
                           .Field(g * g, "###", 5)
                           .Field(2, "###", 5)
                           .Field(3, "###", 5)
                           .Field(m.AnalysisType, "###", 5));
        for (int n = 1; n <= nodes; ++n)
            WriteLine(out, FieldLine().Field(n, "####", 10).Field(m.Node[n - 1][0], "0.0##", 10).Field(m.Node[n - 1][1], "0.0##", 10));
        for (int e = 1; e <= elements; ++e) {
            const Element& el = m.Elements[e - 1];
            FieldLine line;
            line.Field(e, "####", 10);
            for (int n : el.Node) line.Field(n, "####", 6);
            line.Field(el.Lift, "###0", 8).Field(el.Code, "###0", 8);
            for (double v : el.Material) line.Field(v, "0.000E+00", 16);
            WriteLine(out, StrengthCoefFields(line, el.Coef));
        }
        for (const auto& support : m.Support)
            if (support[0] <= nodes)
                WriteLine(out, FieldLine().Field(support[0], "###0", 5).Field(support[1], "###0", 5).Field(support[2], "###0", 5));
    }
    return out.str();
}

struct Schedule {
    std::vector<int> Placing;  // lift l at [l - 1]
    std::vector<double> Hour;  // steps 0..StepCount, hours since the first placement

    int StepCount() const { return static_cast<int>(Hour.size()) - 1; }
    // The lift whose steps include global step k (k = 1..).
    int LiftOfStep(int k) const {
        int lift = 1;
        for (std::size_t l = 0; l < Placing.size(); ++l)
            if (Placing[l] < k) lift = static_cast<int>(l) + 1;
        return lift;
    }
};

inline std::string Stp(const Model& m, const Schedule& s) {
    std::ostringstream out;
    WriteLine(out, FieldLine().Field(m.LiftCount, "###0", 5));
    WriteLine(out, FieldLine().Field(s.StepCount(), "###0", 5));
    WriteLine(out, FieldLine().Field(m.StageNodes(m.LiftCount), "###0", 5));
    WriteLine(out, FieldLine().Field(m.StageElements(m.LiftCount), "###0", 5));
    for (int l = 1; l <= m.LiftCount; ++l)
        WriteLine(out, FieldLine().Field(s.Placing[l - 1], "###0", 5).Field(m.StageNodes(l), "###0", 5).Field(m.StageElements(l), "###0", 5));
    for (int k = 0; k <= s.StepCount(); ++k) {
        const int hours = static_cast<int>(s.Hour[k]);
        FieldLine line;
        line.Field(k, "##0", 5)
            .Field(s.Hour[k], "###0.00", 10)
            .Field(2024, "###0", 6)
            .Field(4 + hours / 24 / 30, "#0", 4)
            .Field(1 + hours / 24 % 30, "#0", 4)
            .Field(hours % 24, "00.00", 10)
            .Field(18.5, "#0.00", 8);
        for (int l = 1; l <= m.LiftCount; ++l) line.Field(0, "#0.0000", 10);
        WriteLine(out, line);
    }
    return out.str();
}

// Record k = 1.. of the increments: its index, the day of step k and
// increments[k - 1], ten to a line.
inline std::string Del(const Schedule& s, const std::vector<std::vector<double>>& increments) {
    std::ostringstream out;
    for (std::size_t r = 0; r < increments.size(); ++r) {
        const int k = static_cast<int>(r) + 1;
        // Records beyond the schedule (a file of a longer run) go on a day apart.
        const double hour = k <= s.StepCount() ? s.Hour[k] : s.Hour.back() + 24.0 * (k - s.StepCount());
        WriteLine(out, FieldLine().Field(k, "###0", 10).Field(hour / 24, "#0.0##", 10));
        FieldLine line;
        int onLine = 0;
        for (double dT : increments[r]) {
            line.Field(dT, "0.000E+00", 12);
            if (++onLine == 10) {
                WriteLine(out, line);
                line.Clear();
                onLine = 0;
            }
        }
        if (onLine > 0) WriteLine(out, line);
    }
    return out.str();
}

// One uniform increment per computed step over the nodes of its stage.
inline std::string UniformDel(const Model& m, const Schedule& s, const std::vector<double>& dT) {
    std::vector<std::vector<double>> records;
    for (std::size_t r = 0; r < dT.size(); ++r) {
        const int k = static_cast<int>(r) + 1;
        records.emplace_back(static_cast<std::size_t>(m.StageNodes(s.LiftOfStep(k))), dT[r]);
    }
    return Del(s, records);
}

inline std::string Wc1(const std::array<double, 7>& factor) {
    Array<double> correction;
    correction.ReDim(7);
    for (int i = 1; i <= 7; ++i) correction(i) = factor[i - 1];
    std::ostringstream out;
    WriteYoungCorrection(out, correction);
    return out.str();
}

// Rows 1..: Young's modulus and tensile strength of steps 1, 2, ...
inline std::string Yg(const std::vector<std::array<double, 2>>& rows) {
    Array<double> table;
    table.ReDim(static_cast<int>(rows.size()), 2);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        table(static_cast<int>(r) + 1, 1) = rows[r][0];
        table(static_cast<int>(r) + 1, 2) = rows[r][1];
    }
    std::ostringstream out;
    WriteManualModulus(out, table, static_cast<int>(rows.size()));
    return out.str();
}

}  // namespace stress_files
