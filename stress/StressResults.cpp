/*
 * Turns stresses into principal values and crack indices, keeps each node's extremes with their
 * days, and lays out the records of the result files. The step records come in pairs: a Format
 * function fills a line owned by the caller, and a Write function uses it on a line kept here and
 * sends that to a stream, so both routes give the same text. Extremes need Reset before the first
 * Update, as it sizes the arrays and sets the starting values.
 */
#include "StressResults.h"

#include "platform/NumberFormat.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"

#include <cassert>
#include <cmath>
#include <numbers>
#include <ostream>

// Mohr's circle with centre c and radius r. For sx = 5, sy = -1, txy = 4: c = 2, h = 3, r = 5, so
// S1 = 7, S2 = -3 and the angle is about 26.57 degrees. As r is not negative, S1 is never below
// S2.
PrincipalStress CalcPrincipal(double sx, double sy, double txy) {
    // Halved before they are added: the same numbers as halving the sum,
    // without overflowing for stresses near the largest number.
    const double c = sx * 0.5 + sy * 0.5;
    const double h = sx * 0.5 - sy * 0.5;
    const double r = std::sqrt(txy * txy + h * h);
    PrincipalStress s;
    s.S1 = c + r;
    s.S2 = c - r;
    s.Angle = std::atan2(2 * txy, sx - sy) * 0.5 * (180 / std::numbers::pi);
    // atan2 of a negative zero shear gives -90 for what is +90.
    if (s.Angle <= -90) s.Angle += 180;
    return s;
}

// With a positive strength, compression gives a negative quotient and ends at NoCrackIndex, as
// zero stress does. A strength of 2.4 over a stress of 1.6 gives 1.5.
double CrackIndex(double tensileStrength, double nodeStress) {
    const double index = nodeStress != 0 ? tensileStrength / nodeStress : 0;
    // A strength far above a tiny stress divides to infinity: no crack either.
    return index <= 0 || !std::isfinite(index) ? NoCrackIndex : index;
}

int CornerGaussPoint(int k, int n) {
    assert(k >= 1 && k <= 4 && n >= 1);
    // Corner 1 lies at (xi, eta) = (-1, -1), 2 at (1, -1), 3 at (1, 1), 4 at (-1, 1).
    const int i = (k == 2 || k == 3) ? n : 1;
    const int j = (k == 3 || k == 4) ? n : 1;
    // The eta index j runs fastest. Corners 1 to 4 map to points 1, 3, 4, 2 for n = 2 and to 1, 7,
    // 9, 3 for n = 3; the point results must be numbered the same way.
    return (i - 1) * n + j;
}

void NodeExtremes::Reset(int nodeCount) {
    MaxStressHist.ReDim(nodeCount, 2);
    MinCrackIndexHist.ReDim(nodeCount, 2);
    // The stresses and days rest on ReDim leaving zeros, so a node that stays in compression keeps
    // a maximum of 0 on day 0.
    for (int n = 1; n <= nodeCount; ++n) MinCrackIndexHist(n, 1) = StartMinCrackIndex;
}

void NodeExtremes::Update(int node, double nodeStress, double crackIndex, double day) {
    // Strict comparison keeps the earliest day of a tie: 1.2 on day 3 and again on day 7 leaves
    // day 3.
    if (nodeStress > MaxStressHist(node, 1)) {
        MaxStressHist(node, 1) = nodeStress;
        MaxStressHist(node, 2) = day;
    }
    if (crackIndex < MinCrackIndexHist(node, 1)) {
        MinCrackIndexHist(node, 1) = crackIndex;
        MinCrackIndexHist(node, 2) = day;
    }
}

void WriteCountHeader(std::ostream& out, int LiftCount, int StepCount, int NodeCount, int ElementCount) {
    WriteLine(out, FieldLine()
                       .Field(LiftCount, "###", 5)
                       .Field(StepCount, "###", 5)
                       .Field(NodeCount, "###", 5)
                       .Field(ElementCount, "###", 5));
}

void WriteLiftHeader(std::ostream& out, int placingStep, int nodes, int elements) {
    WriteLine(out, FieldLine().Field(placingStep, "###0", 5).Field(nodes, "###0", 5).Field(elements, "###0", 5));
}

void WriteLiftLine(std::ostream& dis, int steps, int nodes, int elements) {
    // "##0" where an all-"#" pattern would leave the field of a lift
    // without steps empty and shift the line for its readers.
    WriteLine(dis, FieldLine().Field(steps, "##0", 5).Field(nodes, "###", 5).Field(elements, "###", 5));
}

namespace {

// The patterns of the records written at every step, read once.
struct RecordPatterns {
    NumberPattern number{"###"}, count{"#"}, coordinate{"0.000"}, value{"#.00E+00"}, day{"0.00E+00"};
};
const RecordPatterns& Patterns() {
    static const RecordPatterns patterns;
    return patterns;
}

// The line of a stream's own writer, kept between calls.
FieldLine& LineOf() {
    // One line per thread, shared by the Write functions: the next call clears it, so a line has
    // to be written out before another is begun.
    thread_local FieldLine line;
    line.Clear();
    return line;
}

}  // namespace

void FormatStepLine(FieldLine& line, int step, double day) {
    line.Clear();
    line.Field(step, Patterns().number, 5).Field(day, Patterns().day, 10);
}

void WriteStepLine(std::ostream& out, int step, double day) {
    FieldLine& line = LineOf();
    FormatStepLine(line, step, day);
    WriteLine(out, line);
}

void WriteStressSectionHeading(std::ostream& sot) {
    WriteLine(sot);
    WriteLine(sot, "***** Stress *****");
}

// Leaves out the empty line that WriteElementHeading puts first; a caller of this one has to add
// it to get the same listing.
void FormatElementHeading(FieldLine& line, int e) {
    line.Clear();
    line.Text("ELEMENT No.").Field(e, Patterns().count, 5);
}

void WriteElementHeading(std::ostream& sot, int e) {
    WriteLine(sot);
    FieldLine& line = LineOf();
    FormatElementHeading(line, e);
    WriteLine(sot, line);
}

void FormatStressPointLine(FieldLine& line, int e, int p, const GaussPointResult& r) {
    const RecordPatterns& f = Patterns();
    line.Clear();
    line.Field(e, f.number, 5).Field(p, f.number, 5).Field(r.X, f.coordinate, 10).Field(r.Y, f.coordinate, 10);
    for (int m = 1; m <= 4; ++m) line.Field(r.Stress[m], f.value, 10);
    line.Field(r.Principal.S1, f.value, 10).Field(r.Principal.S2, f.value, 10).Field(r.Principal.Angle, f.value, 10);
}

void FormatStrainPointLine(FieldLine& line, int e, int p, const GaussPointResult& r) {
    const RecordPatterns& f = Patterns();
    line.Clear();
    line.Field(e, f.count, 5).Field(p, f.count, 5).Field(r.X, f.coordinate, 10).Field(r.Y, f.coordinate, 10);
    for (int m = 1; m <= 4; ++m) line.Field(r.Strain[m], f.value, 10);
}

// Index 0 of u is unused; taking the array by reference fixes its length at nine, so a shorter one
// does not compile.
void FormatDisplacementLine(FieldLine& line, int e, const double (&u)[9]) {
    const RecordPatterns& f = Patterns();
    line.Clear();
    line.Field(e, f.count, 5);
    for (int a = 1; a <= 8; ++a) line.Field(u[a], f.value, 10);
}

void FormatNodeLine(FieldLine& line, int n, double stress, double tensileStrength, double crackIndex) {
    const RecordPatterns& f = Patterns();
    line.Clear();
    line.Field(n, f.number, 5).Field(stress, f.value, 10).Field(tensileStrength, f.value, 10).Field(crackIndex, f.value, 10);
}

void WriteListingPointLine(std::ostream& sot, int e, int p, const GaussPointResult& r) {
    WriteStressPointLine(sot, e, p, r);
}

void WriteStressPointLine(std::ostream& sre, int e, int p, const GaussPointResult& r) {
    FieldLine& line = LineOf();
    FormatStressPointLine(line, e, p, r);
    WriteLine(sre, line);
}

void WriteStrainPointLine(std::ostream& sra, int e, int p, const GaussPointResult& r) {
    FieldLine& line = LineOf();
    FormatStrainPointLine(line, e, p, r);
    WriteLine(sra, line);
}

void WriteDisplacementLine(std::ostream& dis, int e, const double (&u)[9]) {
    FieldLine& line = LineOf();
    FormatDisplacementLine(line, e, u);
    WriteLine(dis, line);
}

void WriteNodeLine(std::ostream& fem, int n, double stress, double tensileStrength, double crackIndex) {
    FieldLine& line = LineOf();
    FormatNodeLine(line, n, stress, tensileStrength, crackIndex);
    WriteLine(fem, line);
}

// Two decimals are kept, so extremes read back are rounded: a stress of 1.256 returns as 1.26.
void WriteExtremesFile(std::ostream& fmx, const NodeExtremes& extremes, int elementCount) {
    const int nodes = extremes.NodeCount();
    WriteLine(fmx, PrintLine().Num(nodes).Zone().Num(elementCount));
    for (int n = 1; n <= nodes; ++n)
        WriteLine(fmx, FieldLine()
                           .Field(n, "###0", 8)
                           .Field(extremes.MaxStressHist(n, 1), "###0.00", 10)
                           .Field(extremes.MaxStressHist(n, 2), "###0.00", 10)
                           .Field(extremes.MinCrackIndexHist(n, 1), "###0.00", 10)
                           .Field(extremes.MinCrackIndexHist(n, 2), "###0.00", 10));
}

// Fills arrays the caller has already sized for nodeCount nodes. The loop follows nodeCount, not
// the count in the file, and takes five numbers per node in the order WriteExtremesFile puts them.
void ReadExtremesFile(FreeFormatReader& fmx, int nodeCount, NodeExtremes& extremes) {
    fmx.Number();  // node count of the stage that wrote it
    fmx.Number();  // element count
    for (int n = 1; n <= nodeCount; ++n) {
        fmx.Number();  // node number: records are taken in file order
        extremes.MaxStressHist(n, 1) = fmx.Number();
        extremes.MaxStressHist(n, 2) = fmx.Number();
        extremes.MinCrackIndexHist(n, 1) = fmx.Number();
        extremes.MinCrackIndexHist(n, 2) = fmx.Number();
    }
}
