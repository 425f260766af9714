// Age-dependent Young's modulus and tensile strength of the elements.
//
// The material code of an element selects the source:
//   -1     a fixed Young's modulus (rock, ground, existing concrete), no
//          tensile strength
//    0     the strength-development formulas with the coefficients a..f:
//            fc(t) = t / (a + b t) fc'(91)        compressive strength
//            ft(t) = c fc(t)^d                    tensile strength
//            E(t)  = phi(t) e fc(t)^f             Young's modulus
//          t the age of the element's concrete in days, phi the
//          correction factor by age
//    k > 0 direct-input table k: modulus and strength per global step
// Moduli and strengths in N/mm2.
#pragma once

#include "platform/Array.h"

#include <string>

struct StressStage;

// The analyses read at most ten direct-input tables.
inline constexpr int MaxDirectInputTables = 10;

// What the modulus and strength of an element depend on besides its own
// material values: the schedule, the correction factors and the
// direct-input tables.  The run fills it from the step schedule, the
// correction file and the table files.
struct MaterialLaw {
    Array<double> StepHour;          // (step) hours since the first placement
    Array<int> PlacingStep;          // (lift 0..LiftCount) step at which the lift is placed; 0 for lift 0
    Array<double> YoungCorrection;   // (1..7) correction factor phi for the ages 1..7 days
    Array<double> ManualInputTable;  // (step, 1 modulus / 2 tensile strength, table 1..TableCount)

    // The direct-input tables held: the third bound of ManualInputTable.
    int TableCount() const;

    // Age in days, at global step s, of the concrete of `lift`:
    // (StepHour(s) - StepHour(PlacingStep(lift))) / 24.
    double Age(int lift, int s) const;
};

// Whether step k (1..) of a table of step hours takes time.  Lifts placed
// on one day give a step of no length at each placing after the first of
// the day: it changes no temperature and so no stress, and the concrete of
// a lift placed at it is of no age there; it enters the stresses at the next
// step, the first at which it has an age.
bool StepHasLength(const Array<double>& StepHour, int k);

// fc(t) = t / (a + b t) fc'(91).  Not forced to fc'(91) at 91 days.
double CompressiveStrength(double t, double a, double b, double fc91);

// phi(1) up to 1 day, phi(7) beyond 7 days, linear between whole days.
double CorrectionFactor(const Array<double>& YoungCorrection, double t);

struct AgedMaterial {
    double Young = 0;    // N/mm2
    double Tensile = 0;  // N/mm2
};

// Both values of element el of the stage at global step s, the compressive
// strength worked out once: what a run needs of every element at every step.
AgedMaterial MaterialAt(const MaterialLaw& law, const StressStage& stage, int el, int s);
double YoungModulus(const MaterialLaw& law, const StressStage& stage, int el, int s);
double TensileStrength(const MaterialLaw& law, const StressStage& stage, int el, int s);

// A Poisson's ratio as the stress deck holds it, in four digits
// ("0.000E+00"): 0.49999999 is written 5.000E-01, a ratio the analysis
// cannot take, so the dialog and the analysis judge the ratio read back.
// A value that is not finite stays as it is.
double PoissonAsTheDeckHoldsIt(double nu);

// Why element e's own material data (its code, ElementMaterial(e, 1..4) and
// StrengthCoef(e, 1..6)) cannot give a positive, finite stiffness: an
// unknown code, Poisson's ratio outside [0, 0.5), a negative thickness, a
// modulus or strength that is not positive, strength coefficients left at
// zero or out of range.  Empty when the data are sound.  The text names
// the element.
std::string MaterialDataFault(int code, const Array<double>& ElementMaterial, const Array<double>& StrengthCoef, int e);

// Refuses, before anything of the stage is computed, material data under
// which an element of the stage would get a zero, negative or non-finite
// stiffness at one of the global steps firstStep..lastStep that the stage
// is computed for: the faults of MaterialDataFault, an element computed
// before its lift is placed (numbered inside an earlier stage, so its age is
// not positive at the stage's first step that takes time), a lift without a
// placing step, a material code beyond the direct-input tables held (or
// above ten), a table row that is missing, has no positive modulus at a step
// that takes time or a tensile strength below 0, and a correction factor
// that is not positive.  A step of no length computes no stiffness: only
// its tensile strengths count there.  Raises UserMessageError naming the
// element (or the age of the factor).
void CheckStageMaterials(const MaterialLaw& law, const StressStage& stage, int firstStep, int lastStep);
