// What the stress analysis makes of a step's stresses, and the files that
// carry its results:
//   ".sot"  the stress listing (its stress section here; the model and load
//           listings beside their readers)
//   ".sre"  total stresses and principal stresses at every Gauss point
//   ".sra"  total strains at every Gauss point
//   ".dis"  total displacements of every element corner
//   ".fem"  nodal maximum principal stress, tensile strength, crack index
//   ".fmx"  each node's all-period maximum stress and minimum crack index
//           with the day they were reached
// Stresses and strengths in N/mm2, displacements and coordinates in mm,
// days since the first placement, angles in degrees.  Every record is one
// line of fixed-width fields.
#pragma once

#include "platform/Array.h"

#include <iosfwd>

class FieldLine;
class FreeFormatReader;

// ---- Principal stresses and crack index ------------------------------------

struct PrincipalStress {
    double S1 = 0;     // maximum
    double S2 = 0;     // minimum
    double Angle = 0;  // degrees from x to the direction of S1, in (-90, 90]
};

// s1, s2 = (sx + sy) / 2 +- sqrt(txy^2 + ((sx - sy) / 2)^2).  The angle is
// that of the maximum principal stress, atan2(2 txy, sx - sy) / 2, so that
// an arrow drawn along it shows the tension: for sy > sx it is near 90
// degrees, not turned onto the minimum.  Equal normal stresses without
// shear give 0.
PrincipalStress CalcPrincipal(double sx, double sy, double txy);

// The crack index a node shows: tensile strength over nodal stress.  A node
// without tension (nodal stress 0) or without strength (0) shows 20.
inline constexpr double NoCrackIndex = 20.0;
double CrackIndex(double tensileStrength, double nodeStress);

// The Gauss point nearest corner k (1..4) of an element integrated with n
// points per direction: the corner's own point of the rule, as point
// p = (i - 1) n + j with i counting xi and j eta (1, 7, 9, 3 with 3 points;
// 1, 3, 4, 2 with 2).
int CornerGaussPoint(int k, int n);

// The running extremes of the nodes of a stage: (node, 1) the value,
// (node, 2) the day it was reached.
struct NodeExtremes {
    Array<double> MaxStressHist;      // starts at 0 on day 0
    Array<double> MinCrackIndexHist;  // starts at 10 on day 0

    // Nodes 1..nodeCount at their starting values.
    void Reset(int nodeCount);
    int NodeCount() const { return MaxStressHist.UBound(1); }
    // A strictly larger stress or strictly smaller crack index moves an
    // extreme to this day; a tie keeps the earlier day.
    void Update(int node, double nodeStress, double crackIndex, double day);
};

inline constexpr double StartMinCrackIndex = 10.0;

// ---- Records -----------------------------------------------------------------

// First line of ".sre", ".dis" and ".fem".
void WriteCountHeader(std::ostream& out, int LiftCount, int StepCount, int NodeCount, int ElementCount);
// Lines 2.. of ".sre" and ".fem": the placing step and stage sizes of a lift.
void WriteLiftHeader(std::ostream& out, int placingStep, int nodes, int elements);
// ".dis" at the start of every lift.  A lift without steps shows 0.
void WriteLiftLine(std::ostream& dis, int steps, int nodes, int elements);
// ".sre", ".dis" and ".fem" at every step.
void WriteStepLine(std::ostream& out, int step, double day);

// One Gauss point: coordinates, the four total stress components (x, y,
// shear, z) and its principal stresses.
struct GaussPointResult {
    double X = 0, Y = 0;
    double Stress[5]{};  // 1..4
    double Strain[5]{};  // 1..4
    PrincipalStress Principal;
};

// The stress section of a step in ".sot" starts with an empty line and
// "***** Stress *****"; each element then with an empty line and its heading.
void WriteStressSectionHeading(std::ostream& sot);
void WriteElementHeading(std::ostream& sot, int e);
// A Gauss point's line of ".sre": element, point, coordinates, the four
// stress components and the principal stresses.  The listing prints the
// same line (its numbers through "#" where ".sre" has "####", patterns of
// "#" alone that print every number alike), so a run formats it once for
// both files.
void WriteStressPointLine(std::ostream& sre, int e, int p, const GaussPointResult& r);
void WriteListingPointLine(std::ostream& sot, int e, int p, const GaussPointResult& r);
void WriteStrainPointLine(std::ostream& sra, int e, int p, const GaussPointResult& r);
// ".dis": the element and its corners' total displacements, x then y for
// corners 1..4: u(1..8).
void WriteDisplacementLine(std::ostream& dis, int e, const double (&u)[9]);
// ".fem": a node's nodal stress, tensile strength and crack index.
void WriteNodeLine(std::ostream& fem, int n, double stress, double tensileStrength, double crackIndex);

// The same lines (without their line ends) formatted into `line`, which is
// cleared first, for writers that gather them: patterns read once, the
// line's buffer kept.
void FormatStepLine(FieldLine& line, int step, double day);
void FormatElementHeading(FieldLine& line, int e);
void FormatStressPointLine(FieldLine& line, int e, int p, const GaussPointResult& r);
void FormatStrainPointLine(FieldLine& line, int e, int p, const GaussPointResult& r);
void FormatDisplacementLine(FieldLine& line, int e, const double (&u)[9]);
void FormatNodeLine(FieldLine& line, int n, double stress, double tensileStrength, double crackIndex);

// ".fmx" whole: the stage's node and element counts as printed numbers,
// then per node its maximum stress and day and minimum crack index and day
// with two decimals.
void WriteExtremesFile(std::ostream& fmx, const NodeExtremes& extremes, int elementCount);
// Reads the first `nodeCount` nodes of an ".fmx" into `extremes` (sized for
// at least as many), as printed: the values a later lift goes on from.
void ReadExtremesFile(FreeFormatReader& fmx, int nodeCount, NodeExtremes& extremes);
