// The strengths of the CP section and the CP input deck ".cpm" that carries
// them, with the section, to the CP analysis.
//
// The strength dialog gives the elements of the CP mesh window's last band
// (ElementInBand = 1) their concrete: a material code (0 strength formulas
// with the coefficients a..f, k > 0 direct-input table ".yg" + k), the
// compressive strength at 91 days fc'(91) in ElementMaterial(e, 1) and the
// linear expansion coefficient in ElementMaterial(e, 2).
//
// ".cpm": a header line (lift count, CP step count, node count of the last
// lift's model), then per lift its CP step count and model counts and the
// whole model of that lift's stage (elements 1..E(l), nodes 1..N(l)), each
// element with its strength, code, lift and coefficients a..f; fixed-width
// fields, CRLF lines.
#pragma once

#include <iosfwd>
#include <string>

struct ProgramData;

// ---- Strength dialog -------------------------------------------------------

// The material list of the strength dialog, in list order.
inline constexpr const char* CPMaterialTypes[] = {
    "普通ポルトランドセメント", "早強ポルトランドセメント", "高炉セメントＢ種", "中庸熱ポルトランドセメント",
    "強度係数の入力",           "弾性係数、引張強度の直接入力",
};
inline constexpr const char* CPDirectInputType = "弾性係数、引張強度の直接入力";

// The dialog's start: a and b (CurrentCoef(1), (2)) back to 0; StepCounter =
// CPMeshStepCount with rows 1..StepCounter of ManualInputTable cleared; the
// correction table ".wc1" as the project has it, written with the defaults
// only when there is none (a failed write is raised last).
void BeginCPStrengthInput(ProgramData& Data);

struct CPStrengthFields {
    std::string Type;  // the list's text; empty when nothing was chosen
    double Strength = 0;  // N/mm2, at 91 days unless Strength28Days
    bool Strength28Days = false;
    double Expansion = 0;  // 1/°C
};

struct CPStrength {
    int Code = 0;
    double Fc91 = 0;
    double Expansion = 0;
};

// What the OK stores: direct input takes the table saved last (ManualPatternNo
// - 1) and, with a 28-day strength, fc'(91) = 0; otherwise code 0 and a
// 28-day strength converted with a and b of CurrentCoef.  Refused
// (UserMessageError): nothing chosen (NoMaterialTypeMessage); direct input
// before any table was saved; a 28-day strength while a = b = 0 (it cannot
// be converted).
CPStrength MakeCPStrength(const ProgramData& Data, const CPStrengthFields& fields);

// MaterialCode, ElementMaterial(e, 1..2) of every element in the band; every
// element's ElementPick grows by its ElementInBand.
void ApplyCPStrength(ProgramData& Data, const CPStrength& strength);

// ---- ".cpm" ----------------------------------------------------------------

// Elements the analysis could not compute: strength formulas (code 0) with
// a = b = 0, that is, never given a strength.
int ElementsWithoutStrength(const ProgramData& Data);

// The deck of the section in memory.
void WriteCPMInputDeck(std::ostream& out, const ProgramData& Data);

// ProjectBase + ".cpm", replaced whole or not at all.  Refuses
// (UserMessageError) a section with elements without strength, saying how
// many; a failed write raises its run-time error and keeps the old file.
void SaveCPMInputDeck(const ProgramData& Data);
