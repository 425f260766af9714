// The range of each quantity a person types into a box and a hand may
// write into a work file, in one place: the box refuses what lies beyond it
// by the box's name, stating it ("<name>は 0～3000 の範囲で入力してください。",
// InRangeText), and the one reader of the file refuses the same value in
// the field that holds it, naming the file, the line and the field, before
// anything is cast or saved from it.  The ranges of the decks' fixed-column
// fields are in DeckFields.h; a quantity's range lies inside the fields it
// reaches.
#pragma once

#include "DeckFields.h"
#include "platform/FieldRange.h"
#include "platform/InputLimits.h"

namespace quantity {

// The parts a direction of a block is divided into ("Ｘ方向の分割数"): a
// box takes 1 to the most the mesh generator takes; ".wk3" holds 0 for a
// direction not divided yet, and no more than the box.
inline constexpr int MostDivisions = 49;
inline const FieldRange DivisionCount = Between(1, MostDivisions);

// A node's or a block corner's coordinate, mm, as the mesh window takes it
// (".wk2", ".wk3", ".wme"): kept with two decimals inside the decks'
// coordinate field and the Gauss-point field of the stress results, the
// narrower.
inline const FieldRange Coordinate = Between(-99999.99, 999999.99, 2);

// The adiabatic temperature rise of a lift (the lift dialog, ".lf2"): the
// final rise K (°C) is what the step schedule's field keeps and never below
// 0, the rate α (1/day), the origin t0 (days) and the speed s not negative.
inline const FieldRange FinalRise = NotNegative(deck_field::TemperatureRise);
inline const FieldRange RiseRate = Between(0, 100);
inline const FieldRange RiseOrigin = Between(0, 100);
inline const FieldRange RiseSpeed = Between(0, 10);
// A final rise of 999 marks a lift of the composite hydration-heat model;
// its four values are all 999 then.
inline constexpr double CompositeMark = 999;

// What the rise is proposed from: a cement content (kg/m3; a cubic metre of
// concrete weighs about 2300 kg) and a placing temperature (°C).
inline const FieldRange CementContent = Between(0, 3000);
inline const FieldRange PlacingTemperature = Between(-50, 100);

// A node's initial or fixed temperature (°C; "初期温度・温度固定境界",
// ".ini"): a node's first temperature may be its highest, which ".mtp"
// keeps in ten columns with two decimals, the narrowest field it reaches.
inline const FieldRange InitialTemperature = deck_field::MaxTemperature;

// An element's thermal material ("材料特性値", ".mat"): conductivity
// (W/m°C), density (kg/m3) and specific heat (kJ/kg°C) are positive, as
// the thermal run takes them, no nearer 0 than the deck's "0.000E+00"
// writes; ".mat" holds 0 for an element not given one yet.
inline const FieldRange Conductivity = Positive(deck_field::Material);
inline const FieldRange Density = Positive(deck_field::Material);
inline const FieldRange SpecificHeat = Positive(deck_field::Material);

// A heat-transfer coefficient (W/m2°C; "熱伝達境界", ".wk7"): not negative.
inline const FieldRange HeatTransferCoefficient = NotNegative(deck_field::HeatTransferCoef);

// A stress material ("応力解析の材料特性", ".sdt"): Young's modulus,
// compressive strength and thickness are positive, the expansion
// coefficient not negative, Poisson's ratio from 0 to below 0.5; all kept
// in the deck's "0.000E+00".
inline const FieldRange YoungModulus = Positive(deck_field::Material);
inline const FieldRange CompressiveStrength = Positive(deck_field::Material);
inline const FieldRange Thickness = Positive(deck_field::Material);
inline const FieldRange Expansion = NotNegative(deck_field::Material);
inline const FieldRange Poisson = [] {
    FieldRange range = Between(0, 0.5, 4);
    range.HighHeld = false;
    return range;
}();

// The CP method's strength ("強度設定", ".cpm"): a positive compressive
// strength and an expansion coefficient not negative, in ".cpm"'s
// "0.0000E+00".
inline const FieldRange CPCompressiveStrength = Positive(deck_field::CPMaterial);
inline const FieldRange CPExpansion = NotNegative(deck_field::CPMaterial);

// The strength coefficients a to f ("強度係数の入力", ".sdt"): a, c and e
// positive, b not negative, d and f as their fields keep them.
inline const FieldRange StrengthCoefficient[6] = {
    Positive(deck_field::StrengthCoef[0]), NotNegative(deck_field::StrengthCoef[1]),
    Positive(deck_field::StrengthCoef[2]), deck_field::StrengthCoef[3],
    Positive(deck_field::StrengthCoef[4]), deck_field::StrengthCoef[5]};

// The ambient temperature ("外気温", ".wk8"): a place's latitude (°) and
// elevation (m; the Dead Sea to the highest summit), the correction added
// (°C), and a constant temperature as the step schedule keeps it.
inline const FieldRange Latitude = Between(-90, 90);
inline const FieldRange Elevation = Between(-500, 9000);
inline const FieldRange AmbientCorrection = Between(-100, 100);
inline const FieldRange AmbientTemperature = deck_field::AmbientTemperature;

// A time increment of the manual step scheme (h; "解析ステップ" →
// "マニュアル設定"): its cell keeps one decimal, so at least 0.1 h, and no
// step is longer than the longest analysis.  The build of the step table
// holds every increment to it as the cell does.
inline const FieldRange StepIncrement = Between(0.1, MaxStepHour);

}  // namespace quantity
