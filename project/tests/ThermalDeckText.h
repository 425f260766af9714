// A thermal project as its deck writer leaves it on disk: the thermal input
// deck ".dat" and the step schedule ".stp", written field by field in their
// fixed-column layouts, for the readers of the stress and CP branches.
//
// The model is a strip three nodes wide placed in lifts of two element rows:
// node n = 3 row + column + 1 at x = 500 column, y = 400 row (mm); the two
// elements of row r are 2r + 1 and 2r + 2, corners counter-clockwise from the
// lower left; stage s has 4 s elements and 3 (2 s + 1) nodes.
#pragma once

#include "platform/TextIO.h"
#include "project/FieldFormat.h"

#include <sstream>
#include <string>

namespace deck_text {

inline int StageNodes(int stage) { return 3 * (2 * stage + 1); }
inline int StageElements(int stage) { return 4 * stage; }
inline double NodeXOf(int n) { return 500.0 * ((n - 1) % 3); }
inline double NodeYOf(int n) { return 400.0 * ((n - 1) / 3); }
inline int CornerOf(int e, int k) {
    const int row = (e - 1) / 2, column = (e - 1) % 2;
    const int lowerLeft = 3 * row + column + 1;
    switch (k) {
    case 1: return lowerLeft;
    case 2: return lowerLeft + 1;
    case 3: return lowerLeft + 4;
    default: return lowerLeft + 3;
    }
}
inline int LiftOf(int e) { return (e - 1) / 4 + 1; }
inline double InitialTempOf(int n) { return 10 + 0.5 * n; }
// Lift s has s heat-transfer edges along the top of its last row.
inline double EdgeCoefOf(int lift, int j, int period) { return lift + j / 10.0 + period / 100.0; }

inline std::string Deck(int lifts) {
    std::ostringstream out;
    WriteLine(out, FieldLine().Field(lifts, "###", 5));
    for (int s = 1; s <= lifts; ++s) {
        const int nodes = StageNodes(s), elements = StageElements(s);
        WriteLine(out, FieldLine()
                           .Field(nodes, "##0", 5)
                           .Field(elements, "##0", 5)
                           .Field(4, "##0", 5)
                           .Field(1, "##0", 5)
                           .Field(3, "##0", 5)
                           .Field(9, "##0", 5)
                           .Field(2, "##0", 5));
        // Node 1 holds its temperature; every element generates heat.
        WriteLine(out, FieldLine().Field(1, "##0", 5).Field(elements, "##0", 5).Field(s, "##0", 5));
        for (int n = 1; n <= nodes; ++n)
            WriteLine(out, FieldLine().Field(n, "###0", 10).Field(NodeXOf(n), "0.0##", 10).Field(NodeYOf(n), "0.0##", 10));
        for (int e = 1; e <= elements; ++e) {
            FieldLine line;
            line.Field(e, "###0", 10);
            for (int k = 1; k <= 4; ++k) line.Field(CornerOf(e, k), "###0", 6);
            line.Field(LiftOf(e), "###0", 8);
            line.Field(2.6, "0.000E+00", 16).Field(2400, "0.000E+00", 16).Field(1.15, "0.000E+00", 16).Field(0, "0.000E+00", 16);
            WriteLine(out, line);
        }
        WriteLine(out, FieldLine().Field(1, "###0", 5).Field(20, "##0.0##", 15));
        for (int e = 1; e <= elements; ++e) WriteLine(out, FieldLine().Field(e, "##0", 10));
        for (int j = 1; j <= s; ++j) {
            const int e = elements - 2 + (j - 1) % 2;
            WriteLine(out, FieldLine()
                               .Field(e, "##0", 6)
                               .Field(CornerOf(e, 3), "##0", 6)
                               .Field(CornerOf(e, 4), "##0", 6)
                               .Field(12, "##0", 6)
                               .Field(9999, "##0", 6)
                               .Field(EdgeCoefOf(s, j, 1), "0.0000", 15)
                               .Field(EdgeCoefOf(s, j, 2), "0.0000", 15)
                               .Field(EdgeCoefOf(s, j, 3), "0.0000", 15));
        }
        for (int n = 1; n <= nodes; ++n) WriteLine(out, FieldLine().Field(InitialTempOf(n), "#0.0##", 10));
    }
    return out.str();
}

// Lift l is placed at step 4 (l - 1); steps are 6 hours apart from 2024-04-01
// 06:00, ambient temperature 15 + step / 10.
inline int PlacingStep(int lift) { return 4 * (lift - 1); }
inline double StepHourOf(int s) { return 6.0 * s; }
inline int HourOf(int s) { return (6 + 6 * s) % 24; }
inline int DayOf(int s) { return 1 + (6 + 6 * s) / 24; }
inline double AmbientOf(int s) { return 15 + s / 10.0; }

inline std::string Schedule(int lifts, int steps) {
    std::ostringstream out;
    WriteLine(out, FieldLine().Field(lifts, "###0", 5));
    WriteLine(out, FieldLine().Field(steps, "###0", 5));
    WriteLine(out, FieldLine().Field(StageNodes(lifts), "###0", 5));
    WriteLine(out, FieldLine().Field(StageElements(lifts), "###0", 5));
    for (int l = 1; l <= lifts; ++l)
        WriteLine(out, FieldLine()
                           .Field(PlacingStep(l), "###0", 5)
                           .Field(StageNodes(l), "###0", 5)
                           .Field(StageElements(l), "###0", 5));
    for (int s = 0; s <= steps; ++s) {
        FieldLine line;
        line.Field(s, "##0", 5)
            .Field(StepHourOf(s), "###0.00", 10)
            .Field(2024, "###0", 6)
            .Field(4, "#0", 4)
            .Field(DayOf(s), "#0", 4)
            .Field(HourOf(s), "00.00", 10)
            .Field(AmbientOf(s), "#0.00", 8);
        for (int l = 1; l <= lifts; ++l) line.Field(0.5 * l, "#0.0000", 10);
        WriteLine(out, line);
    }
    return out.str();
}

}  // namespace deck_text
