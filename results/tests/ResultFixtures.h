// Result files of small models, written by the analyses' own record writers
// (thermal/ and stress/) and, for the CP method, field by field in the
// layouts its writer uses, with values chosen to print exactly: every value
// read back must equal the one written.
//
// The FEM model is the strip of the deck fixture (ThermalDeckText.h): stage
// l has 3 (2 l + 1) nodes and 4 l elements.  The CP section is a strip four
// nodes wide: lift l adds two rows of three elements, so stage l has
// 4 (2 l + 1) nodes and 6 l elements.
#pragma once

#include "platform/Array.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "project/tests/ThermalDeckText.h"
#include "results/ResultTables.h"
#include "stress/StressDeck.h"
#include "stress/StressResults.h"
#include "thermal/ThermalResultFiles.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace result_files {

using deck_text::StageElements;
using deck_text::StageNodes;

// The capacities of the data block, and the window's budget.
inline ResultLimits Capacities() {
    ProgramData Data;
    SetDefaults(Data);
    return LimitsOf(Data);
}

// Lifts placed at the given steps, steps 0..StepCount.
struct Schedule {
    std::vector<int> Placing;
    int StepCount = 0;

    int Lifts() const { return static_cast<int>(Placing.size()); }
    int Next(int l) const { return l < Lifts() ? Placing[static_cast<std::size_t>(l)] : StepCount; }
    Array<int> LiftTable() const {
        Array<int> table;
        table.ReDim(Lifts() + 1, 3);
        for (int l = 1; l <= Lifts(); ++l) {
            table(l, 1) = Placing[static_cast<std::size_t>(l - 1)];
            table(l, 2) = StageNodes(l);
            table(l, 3) = StageElements(l);
        }
        table(Lifts() + 1, 1) = StepCount;
        return table;
    }
    // The lift whose model step (or step record) k belongs to.
    int LiftOfStep(int k) const {
        int lift = 1;
        for (int l = 1; l <= Lifts(); ++l)
            if (Placing[static_cast<std::size_t>(l - 1)] <= k) lift = l;
        return lift;
    }
    int LiftOfRecord(int j) const {
        for (int l = 1; l <= Lifts(); ++l)
            if (j <= Next(l)) return l;
        return Lifts();
    }
};

// Two lifts placed at steps 0 and 4, steps up to 8, as the deck fixture.
inline Schedule TwoLifts() { return {{deck_text::PlacingStep(1), deck_text::PlacingStep(2)}, 8}; }

// Values that print exactly in their fields.
inline double TempOf(int n, int k) { return 10 + 0.25 * n + 1.5 * k; }         // "0.000E+00"
inline double DayOf(int k) { return 0.25 * k; }                                 // "#0.0##", "0.00E+00"
inline double StressOf(int n, int j) { return (5 * n - 10 * j) / 100.0; }      // "#.00E+00"
inline double StrengthOf(int n, int j) { return (100 + n + 10 * j) / 100.0; }
inline double CrackOf(int n, int j) { return (n + 10 * j) / 10.0; }
inline double DispOf(int k, int c, int e, int j) { return (c == 1 ? 1 : -1) * (e + 10 * k + 100 * j) / 100.0; }
inline double S1Of(int p, int e, int j) { return (p + 10 * e + 100 * j) / 100.0; }
inline double AngleOf(int p, int e) { return 10.0 * p + e; }

// Gauss point p of element e of the strip, numbered as the stress analysis
// counts them: the abscissa along corner 1 -> 2 (x) outer, along 1 -> 4 (y)
// inner, both ascending.
inline double GaussX(int p, int e) {
    static const double a[3] = {-0.774596669241483, 0, 0.774596669241483};
    const int column = (e - 1) % 2;
    return 500.0 * column + 250.0 * (1 + a[(p - 1) / 3]);
}
inline double GaussY(int p, int e) {
    static const double a[3] = {-0.774596669241483, 0, 0.774596669241483};
    const int row = (e - 1) / 2;
    return 400.0 * row + 200.0 * (1 + a[(p - 1) % 3]);
}

inline Array<double> Values(int n, const std::function<double(int)>& value) {
    Array<double> v;
    v.ReDim(n);
    for (int i = 1; i <= n; ++i) v(i) = value(i);
    return v;
}

// ".tmp": a record for every step from the first placing to StepCount, each
// of its lift's model; temperature(n, k) gives the values.
inline std::string TemperatureFile(const Schedule& s,
                                   const std::function<double(int, int)>& temperature = TempOf) {
    std::ostringstream out;
    WriteTemperatureHeader(out, s.Lifts(), s.StepCount, s.LiftTable());
    for (int l = 1; l <= s.Lifts(); ++l)
        for (int k = s.Placing[static_cast<std::size_t>(l - 1)]; k < s.Next(l); ++k)
            WriteNodalRecord(out, k, TemperatureIndexWidth, DayOf(k),
                             Values(StageNodes(l), [&](int n) { return temperature(n, k); }), StageNodes(l));
    const int last = StageNodes(s.Lifts());
    WriteNodalRecord(out, s.StepCount, TemperatureIndexWidth, DayOf(s.StepCount),
                     Values(last, [&](int n) { return temperature(n, s.StepCount); }), last);
    return out.str();
}

// The step records of the stress files: record j of lift l for j = 1 ...
template <typename Record>
void ForEachRecord(const Schedule& s, Record record) {
    int j = 0;
    for (int l = 1; l <= s.Lifts(); ++l)
        for (int k = s.Placing[static_cast<std::size_t>(l - 1)]; k < s.Next(l); ++k) record(l, ++j);
}

inline void WriteStressHeader(std::ostream& out, const Schedule& s) {
    WriteCountHeader(out, s.Lifts(), s.StepCount, StageNodes(s.Lifts()), StageElements(s.Lifts()));
    for (int l = 1; l <= s.Lifts(); ++l)
        WriteLiftHeader(out, s.Placing[static_cast<std::size_t>(l - 1)], StageNodes(l), StageElements(l));
}

// ".fem".
inline std::string NodalStressFile(const Schedule& s) {
    std::ostringstream out;
    WriteStressHeader(out, s);
    ForEachRecord(s, [&](int l, int j) {
        WriteStepLine(out, j, DayOf(j));
        for (int n = 1; n <= StageNodes(l); ++n) WriteNodeLine(out, n, StressOf(n, j), StrengthOf(n, j), CrackOf(n, j));
    });
    return out.str();
}

// ".sre"; s1(p, e, j) gives the maximum principal stresses.
inline std::string GaussStressFile(const Schedule& s,
                                   const std::function<double(int, int, int)>& s1 = S1Of) {
    std::ostringstream out;
    WriteStressHeader(out, s);
    ForEachRecord(s, [&](int l, int j) {
        WriteStepLine(out, j, DayOf(j));
        for (int e = 1; e <= StageElements(l); ++e)
            for (int p = 1; p <= 9; ++p) {
                GaussPointResult r;
                r.X = GaussX(p, e);
                r.Y = GaussY(p, e);
                for (int m = 1; m <= 4; ++m) r.Stress[m] = m;
                r.Principal.S1 = s1(p, e, j);
                r.Principal.S2 = -s1(p, e, j);
                r.Principal.Angle = AngleOf(p, e);
                WriteStressPointLine(out, e, p, r);
            }
    });
    return out.str();
}

// ".dis".
inline std::string DisplacementFile(const Schedule& s,
                                    const std::function<double(int, int, int, int)>& disp = DispOf) {
    std::ostringstream out;
    WriteCountHeader(out, s.Lifts(), s.StepCount, StageNodes(s.Lifts()), StageElements(s.Lifts()));
    int j = 0;
    for (int l = 1; l <= s.Lifts(); ++l) {
        const int first = s.Placing[static_cast<std::size_t>(l - 1)];
        WriteLiftLine(out, s.Next(l) - first, StageNodes(l), StageElements(l));
        for (int k = first; k < s.Next(l); ++k) {
            ++j;
            WriteStepLine(out, j, DayOf(j));
            for (int e = 1; e <= StageElements(l); ++e) {
                double u[9]{};
                for (int c = 1; c <= 4; ++c) {
                    u[2 * c - 1] = disp(c, 1, e, j);
                    u[2 * c] = disp(c, 2, e, j);
                }
                WriteDisplacementLine(out, e, u);
            }
        }
    }
    return out.str();
}

inline double MaxTempOf(int n) { return 30 + 0.25 * n; }
inline double MaxTempDayOf(int n) { return 1.5 + 0.25 * n; }
inline double MaxStressOf(int n) { return 0.5 + 0.25 * n; }
inline double MinCrackOf(int n) { return 0.75 + 0.25 * n; }

// ".mtp" of the model of the last of `lifts` lifts.
inline std::string MaxTemperatureFile(int lifts) {
    std::ostringstream out;
    const int nodes = StageNodes(lifts);
    Array<double> max;
    max.ReDim(nodes, 2);
    for (int n = 1; n <= nodes; ++n) {
        max(n, 1) = MaxTempOf(n);
        max(n, 2) = MaxTempDayOf(n);
    }
    WriteMaxTemperature(out, nodes, StageElements(lifts), max);
    return out.str();
}

// ".fmx" of a model of `nodes` nodes and `elements` elements (the CP
// extremes ".cmx" have the same layout).
inline std::string ExtremeFile(int nodes, int elements) {
    std::ostringstream out;
    NodeExtremes x;
    x.Reset(nodes);
    for (int n = 1; n <= nodes; ++n) {
        x.MaxStressHist(n, 1) = MaxStressOf(n);
        x.MaxStressHist(n, 2) = MaxTempDayOf(n);
        x.MinCrackIndexHist(n, 1) = MinCrackOf(n);
        x.MinCrackIndexHist(n, 2) = DayOf(n);
    }
    WriteExtremesFile(out, x, elements);
    return out.str();
}

// ---- The CP section -----------------------------------------------------------

inline int CPStageNodes(int l) { return 4 * (2 * l + 1); }
inline int CPStageElements(int l) { return 6 * l; }
inline double CPNodeX(int n) { return 500.0 * ((n - 1) % 4); }
inline double CPNodeY(int n) { return 400.0 * ((n - 1) / 4); }
inline int CPCorner(int e, int k) {
    const int row = (e - 1) / 3, column = (e - 1) % 3;
    const int lowerLeft = 4 * row + column + 1;
    const int corner[4] = {lowerLeft, lowerLeft + 1, lowerLeft + 5, lowerLeft + 4};
    return corner[k - 1];
}

// CP lifts with their step counts.
struct CPSection {
    std::vector<int> Steps;
    int Lifts() const { return static_cast<int>(Steps.size()); }
    int StepCount() const {
        int total = 0;
        for (int s : Steps) total += s;
        return total;
    }
};

// ".cm": line 1 the lift count and last CP step, line 2 the steps of each
// lift, line 3 the node and element counts, then the nodes and elements.
inline std::string CPSectionFile(const CPSection& cp) {
    std::ostringstream out;
    const int nodes = CPStageNodes(cp.Lifts()), elements = CPStageElements(cp.Lifts());
    WriteLine(out, FieldLine().Field(cp.Lifts(), "###", 5).Field(cp.StepCount(), "###", 5));
    FieldLine steps;
    for (int s : cp.Steps) steps.Field(s, "###", 5);
    WriteLine(out, steps);
    WriteLine(out, FieldLine().Field(nodes, "###", 5).Field(elements, "###", 5));
    for (int n = 1; n <= nodes; ++n)
        WriteLine(out, FieldLine().Field(n, "####", 10).Field(CPNodeX(n), "0.0##", 10).Field(CPNodeY(n), "0.0##", 10));
    for (int e = 1; e <= elements; ++e) {
        FieldLine line;
        line.Field(e, "####", 10);
        for (int k = 1; k <= 4; ++k) line.Field(CPCorner(e, k), "####", 10);
        line.Field((e - 1) / 6 + 1, "####", 10);
        WriteLine(out, line);
    }
    return out.str();
}

inline double CPHourOf(int k) { return 6.0 * k; }

// ".csp": the last CP step, then per step k, hours, year, month, day, hour.
inline std::string CPStepFile(const CPSection& cp) {
    std::ostringstream out;
    WriteLine(out, FieldLine().Field(cp.StepCount(), "####", 5));
    for (int k = 0; k <= cp.StepCount(); ++k)
        WriteLine(out, FieldLine()
                           .Field(k, "###0", 5)
                           .Field(CPHourOf(k), "0.0##", 10)
                           .Field(2024, "###0", 6)
                           .Field(5, "###0", 4)
                           .Field(1 + k / 4, "###0", 4)
                           .Field(6 * k % 24, "###0", 4));
    return out.str();
}

// ".cst": lift count, step count, node count; per lift its lift line and
// records, the values as in ".fem".
inline std::string CPStressFile(const CPSection& cp,
                                const std::function<double(int, int)>& stress = StressOf) {
    std::ostringstream out;
    WriteLine(out, FieldLine()
                       .Field(cp.Lifts(), "###", 5)
                       .Field(cp.StepCount(), "###", 5)
                       .Field(CPStageNodes(cp.Lifts()), "###", 5));
    int j = 0;
    for (int l = 1; l <= cp.Lifts(); ++l) {
        WriteLine(out, FieldLine()
                           .Field(cp.Steps[static_cast<std::size_t>(l - 1)], "###", 5)
                           .Field(CPStageNodes(l), "###", 5)
                           .Field(CPStageElements(l), "###", 5));
        for (int r = 0; r < cp.Steps[static_cast<std::size_t>(l - 1)]; ++r) {
            ++j;
            WriteLine(out, FieldLine().Field(j, "###", 5).Field(DayOf(j), "0.00E+00", 10));
            for (int n = 1; n <= CPStageNodes(l); ++n)
                WriteLine(out, FieldLine()
                                   .Field(n, "###", 5)
                                   .Field(stress(n, j), "#.00E+00", 10)
                                   .Field(StrengthOf(n, j), "#.00E+00", 10)
                                   .Field(CrackOf(n, j), "#.00E+00", 10));
        }
    }
    return out.str();
}

// ".sdt" of the strip of `lifts` lifts, written by the stress deck writer:
// concrete of one material, the bottom row held in both directions.
inline std::string StressDeckFile(int lifts) {
    ProgramData Data;
    SetDefaults(Data);
    ArrayIni(Data);
    Data.LiftCount = lifts;
    Data.NodeCount = StageNodes(lifts);
    Data.ElementCount = StageElements(lifts);
    for (int n = 1; n <= Data.NodeCount; ++n) {
        Data.NodeX(n) = deck_text::NodeXOf(n);
        Data.NodeY(n) = deck_text::NodeYOf(n);
    }
    for (int e = 1; e <= Data.ElementCount; ++e) {
        for (int k = 1; k <= 4; ++k) Data.ElementNode(e, k) = deck_text::CornerOf(e, k);
        Data.ElementLift(e) = deck_text::LiftOf(e);
        Data.MaterialCode(e) = -1;
        for (int k = 1; k <= Data.MaterialPropCount; ++k) Data.ElementMaterial(e, k) = k;
        for (int k = 1; k <= 6; ++k) Data.StrengthCoef(e, k) = k;
    }
    Data.FixNodeCount = 3;
    for (int k = 1; k <= 3; ++k) {
        Data.FixNode(k) = k;
        Data.FixFlag(k, 1) = Data.FixFlag(k, 2) = 1;
    }
    std::ostringstream out;
    WriteStressInputDeck(out, Data);
    return out.str();
}

}  // namespace result_files
