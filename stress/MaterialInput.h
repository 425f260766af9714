// What the support, stress-material and strength-coefficient dialogs store
// onto the nodes and elements of the mesh window's last rubber band
// (NodeInBand, ElementInBand = 1), and the checks their OKs make first: a
// refusal raises UserMessageError with the text the user sees, and then
// nothing at all is stored.
//
// Material codes: -1 fixed Young's modulus (rock, ground, existing
// concrete), 0 strength-development formulas with the coefficients a..f,
// k > 0 direct-input table k.
#pragma once

#include "platform/Array.h"

#include <array>
#include <string>
#include <string_view>

struct ProgramData;

// ---- Supports ----------------------------------------------------------------

// FixCondition of every node in the band = fixCondition (1 x fixed, 2 y
// fixed, 3 both), and every node's NodePick grows by its NodeInBand.
// fixCondition 0 (no direction chosen) is refused.
void ApplySupport(ProgramData& Data, int fixCondition);

// ---- Stress materials ----------------------------------------------------------

enum class MaterialKind {
    FixedModulus,  // code -1, the typed Young's modulus
    Cement,        // code 0, a and b preset by the cement
    Coefficients,  // code 0, a and b as the coefficient dialog leaves them
    DirectInput,   // code ManualPatternNo - 1, the table saved last
};

struct MaterialType {
    std::string_view Text;  // the entry of the material list
    MaterialKind Kind;
    double A = 0;  // strength development fc'(t) = t / (a + b t) fc'(91), cements only
    double B = 0;
};

// The entries of the material list, in list order.
extern const std::array<MaterialType, 7> StressMaterialTypes;

// The entry of that text, or null.
const MaterialType* FindMaterialType(std::string_view text);

// A compressive strength at 28 days converted to 91 days: the inverse of
// fc'(t) = t / (a + b t) fc'(91) at t = 28.
double StrengthAt91Days(double strength28, double a, double b);

// The fields of the stress-material dialog as its OK reads them.
struct StressMaterialFields {
    const MaterialType* Type = nullptr;  // null: nothing chosen
    double Strength = 0;                 // N/mm2, at 91 days unless Strength28Days
    bool Strength28Days = false;
    double Young = 0;      // N/mm2
    double Poisson = 0;
    double Expansion = 0;  // 1/°C
    double Thickness = 0;  // mm, read also where the field is hidden
};

// What goes into MaterialCode and ElementMaterial(e, 1..4).
struct StressMaterial {
    int Code = 0;
    double First = 0;  // code -1: Young's modulus; 0: fc'(91); k > 0: 0
    double Poisson = 0;
    double Thickness = 0;
    double Expansion = 0;
};

// The stress-material dialog's start: a and b (CurrentCoef(1), (2)) back to
// 0, StepCounter = StepCount (the rows of a direct-input table), and the
// correction table from the project's file, written with the defaults when
// there is none yet (PrepareYoungCorrection; a failed write is raised last).
void BeginStressMaterialInput(ProgramData& Data);

// The refusal of an OK while the material list shows nothing (it shows a
// choice only once the choice is set: a coefficient dialog closed without
// its OK leaves it showing nothing).
inline constexpr const char* NoMaterialTypeMessage = "材料の種類を選んでください。";

// The material the OK stores.  A 28-day strength is converted with a and b
// of CurrentCoef(1), (2) as they stand.  Refused: nothing chosen; a modulus,
// strength or converted strength that is not positive; Poisson's ratio
// outside [0, 0.5); a thickness that is not positive in plane stress; a
// modulus, strength, thickness or expansion coefficient beyond the stress
// deck's material field (deck_field::Material); direct input while no table
// was saved since the numbering restarted, or while the table window is
// still open (`tableOpen`: its table is not saved yet).
StressMaterial MakeStressMaterial(const ProgramData& Data, const StressMaterialFields& fields, bool tableOpen);

// MaterialCode and ElementMaterial(e, 1..4) of every element in the band,
// and every element's ElementPick grows by its ElementInBand.
void ApplyStressMaterial(ProgramData& Data, const StressMaterial& material);

// ---- Strength coefficients -------------------------------------------------------

using StrengthCoefficients = std::array<double, 6>;  // a, b, c, d, e, f

// "係数 a " to "係数 f ", as the coefficient boxes are named.
std::string StrengthCoefficientName(int k);

// Refuses coefficients under which the formulas give no positive strength or
// modulus at every age: a > 0, b >= 0 (t / (a + b t) stays finite and
// positive), c > 0, e > 0; and a coefficient beyond its field of the decks
// (deck_field::StrengthCoef: c holds less than 1000).
void CheckStrengthCoefficients(const StrengthCoefficients& coef);

// StrengthCoef(e, 1..6) of every element in the band, every element's
// ElementPick grows by its ElementInBand, and CurrentCoef(1..6) = coef.
void ApplyStrengthCoefficients(ProgramData& Data, const StrengthCoefficients& coef);

// ---- Tables --------------------------------------------------------------------

// Refuses a correction factor (1..7) that is not positive: the modulus of
// that age would vanish.
void CheckYoungCorrection(const Array<double>& correction);

// Refuses a negative modulus or strength in rows 1..rowCount of table(s, 1..2),
// and a table without a single positive modulus.
void CheckManualModulus(const Array<double>& table, int rowCount);

// ---- Texts ---------------------------------------------------------------------

// A number as plain decimal text with a leading zero and no blank: "4.5", "0.25".
std::string PlainNumberText(double value);
