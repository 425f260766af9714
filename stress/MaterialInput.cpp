/*
 * Turns the typed values of the support, material, coefficient and table dialogs into element and
 * node data. The Check functions and MakeStressMaterial only read their input and leave by
 * throwing when a value is refused; the Apply functions then write to the banded nodes or
 * elements. CurrentCoef links the steps: BeginStressMaterialInput clears its a and b,
 * ApplyStrengthCoefficients fills all six, and MakeStressMaterial reads a and b to convert a
 * 28-day strength. So the coefficients have to be in place before a material with a 28-day
 * strength is made.
 */
#include "MaterialInput.h"

#include "MaterialFiles.h"
#include "MaterialLaw.h"
#include "platform/NumberFormat.h"
#include "platform/RunTime.h"
#include "project/DeckFields.h"
#include "project/Quantities.h"
#include "project/ProgramData.h"

#include <charconv>

namespace {

// Does not return, so the code after a call may rely on the refused condition being false.
void Refuse(std::string text) { throw UserMessageError(std::move(text)); }

// A value of its range, as the deck keeps it in a field of "0.000E+00":
// refused by the box's name with the range.
void CheckMaterial(double value, const char* name, const FieldRange& range) {
    // Passing the range is not enough: the deck's field must also be able to write the value. Both
    // failures give the same range text.
    if (!range.Holds(value) || !Writes(deck_field::Material, value)) Refuse(InRangeText(name, range));
}

// An array that already reaches index 6 is left alone, so the coefficients held there survive the
// call. The rank is tested first, so UBound is asked only of a one-dimensional array.
void EnsureCurrentCoef(ProgramData& Data) {
    if (Data.CurrentCoef.Rank() != 1 || Data.CurrentCoef.UBound() < 6) Data.CurrentCoef.ReDim(6);
}

}  // namespace

// ---- Supports ----------------------------------------------------------------

void ApplySupport(ProgramData& Data, int fixCondition) {
    // Tested before either loop, so a refused direction leaves both FixCondition and NodePick as
    // they were.
    if (fixCondition < 1 || fixCondition > 3) Refuse("固定する方向を選んでください。");
    for (int n = 1; n <= Data.NodeCount; ++n)
        if (Data.NodeInBand(n) == 1) Data.FixCondition(n) = fixCondition;
    // This adds rather than sets, so applying twice to the same band raises the count of its nodes
    // twice.
    for (int n = 1; n <= Data.NodeCount; ++n) Data.NodePick(n) += Data.NodeInBand(n);
}

// ---- Stress materials ----------------------------------------------------------

const std::array<MaterialType, 7> StressMaterialTypes{{
    {"岩盤・地盤・既設コンクリ－ト", MaterialKind::FixedModulus},
    {"普通ポルトランドセメント", MaterialKind::Cement, 4.5, 0.95},
    {"早強ポルトランドセメント", MaterialKind::Cement, 2.9, 0.97},
    {"高炉セメントＢ種", MaterialKind::Cement, 6.2, 0.93},
    {"中庸熱ポルトランドセメント", MaterialKind::Cement, 6.2, 0.93},
    {"強度係数の入力", MaterialKind::Coefficients},
    {"弾性係数、引張強度の直接入力", MaterialKind::DirectInput},
}};

// Compares the whole text, full-width characters included. The pointer leads into the constant
// table, so the caller must not free it and may keep it.
const MaterialType* FindMaterialType(std::string_view text) {
    for (const MaterialType& type : StressMaterialTypes)
        if (type.Text == text) return &type;
    return nullptr;
}

// With a = 4.5 and b = 0.95, a strength of 30 at 28 days gives 30 * (4.5 + 26.6) / 28, about 33.3.
// With a and b both 0 the result is 0, which MakeStressMaterial refuses.
double StrengthAt91Days(double strength28, double a, double b) { return strength28 * (a + 28 * b) / 28; }

void BeginStressMaterialInput(ProgramData& Data) {
    // Has to come before the two assignments, which need an array with those elements. The
    // coefficients c to f are not reset here.
    EnsureCurrentCoef(Data);
    Data.CurrentCoef(1) = 0;
    Data.CurrentCoef(2) = 0;
    Data.StepCounter = Data.StepCount;
    PrepareYoungCorrection(Data);
}

// Data is only read. The caller gets a complete material or an exception, and passes the result to
// ApplyStressMaterial to store it.
StressMaterial MakeStressMaterial(const ProgramData& Data, const StressMaterialFields& fields, bool tableOpen) {
    if (!fields.Type) Refuse(NoMaterialTypeMessage);
    StressMaterial material;
    switch (fields.Type->Kind) {
    case MaterialKind::FixedModulus:
        CheckMaterial(fields.Young, "ヤング係数", quantity::YoungModulus);
        material.Code = -1;
        material.First = fields.Young;
        break;
    case MaterialKind::Cement:
    case MaterialKind::Coefficients:
        CheckMaterial(fields.Strength, "圧縮強度", quantity::CompressiveStrength);
        material.Code = 0;
        material.First = fields.Strength;
        if (fields.Strength28Days) {
            // Uses a and b from CurrentCoef, not the A and B of the chosen list entry, so
            // CurrentCoef must already hold the values meant for this material.
            material.First = StrengthAt91Days(fields.Strength, Data.CurrentCoef(1), Data.CurrentCoef(2));
            // Written as a negated comparison so that a NaN is refused along with zero and
            // negative results.
            if (!(material.First > 0))
                Refuse("強度係数 a, b が設定されていないため、材齢２８日の圧縮強度を材齢９１日に換算できません。");
            // The typed strength passed its check above, but the conversion can carry it out of
            // the deck's field, so the result is tested again. Too large and too small get
            // separate texts.
            if (!deck_field::Material.Holds(material.First))
                Refuse("材齢９１日に換算した圧縮強度が " + LargestText(deck_field::Material) +
                       " を越えます。圧縮強度と強度係数 a, b を確認してください。");
            if (!Writes(deck_field::Material, material.First))
                Refuse("材齢９１日に換算した圧縮強度が " + NearestZeroText(deck_field::Material) +
                       " 未満になります。圧縮強度と強度係数 a, b を確認してください。");
        }
        break;
    case MaterialKind::DirectInput:
        // The table that belongs to this choice must be saved first, or the
        // elements would silently get the previous table (or none at all).
        if (tableOpen || Data.ManualPatternNo - 1 < 1)
            Refuse("弾性係数、引張強度の表が保存されていません。表を「O K」で保存してから、この画面の「O K」を押してください。");
        material.Code = Data.ManualPatternNo - 1;
        // Left at 0 because MaterialAt takes both modulus and strength from the table when the
        // code is positive.
        material.First = 0;
        break;
    }
    const double poissonHeld = PoissonAsTheDeckHoldsIt(fields.Poisson);
    if (!quantity::Poisson.Holds(fields.Poisson)) Refuse(InRangeText("ポアソン比", quantity::Poisson));
    // Judges the ratio after rounding to four digits. A typed 0.49996 lies below 0.5 but becomes
    // 5.000E-01 and is refused, while 0.4999 becomes 4.999E-01 and passes.
    if (!(poissonHeld >= 0 && poissonHeld < 0.5))
        Refuse(InRangeText("ポアソン比", quantity::Poisson) + "\r応力解析デ－タには 4 桁で書かれるため、" +
               ShortestText(fields.Poisson) + " は " + FormatNumber(fields.Poisson, "0.000E+00") + "（0.5）になります。" +
               "0.4999 以下の値を入力してください。");
    // With AnalysisType 2 the thickness goes unchecked, yet it is still copied into the material
    // below.
    if (Data.AnalysisType != 2) CheckMaterial(fields.Thickness, "版厚", quantity::Thickness);
    if (!quantity::Expansion.Holds(fields.Expansion)) Refuse(InRangeText("線膨張係数", quantity::Expansion));
    if (!Writes(deck_field::Material, fields.Expansion))
        Refuse("線膨張係数は 0 か、" + NearestZeroText(deck_field::Material) + " 以上の値を入力してください。");
    material.Poisson = fields.Poisson;
    material.Thickness = fields.Thickness;
    material.Expansion = fields.Expansion;
    return material;
}

// Overwrites the code and all four values together, since the meaning of the first value depends
// on the code.
void ApplyStressMaterial(ProgramData& Data, const StressMaterial& material) {
    for (int e = 1; e <= Data.ElementCount; ++e) {
        if (Data.ElementInBand(e) != 1) continue;
        Data.MaterialCode(e) = material.Code;
        Data.ElementMaterial(e, 1) = material.First;
        Data.ElementMaterial(e, 2) = material.Poisson;
        Data.ElementMaterial(e, 3) = material.Thickness;
        Data.ElementMaterial(e, 4) = material.Expansion;
    }
    for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementPick(e) += Data.ElementInBand(e);
}

// ---- Strength coefficients -------------------------------------------------------

std::string StrengthCoefficientName(int k) { return std::string("係数 ") + static_cast<char>('a' + k) + " "; }

// Here k counts from 0, so k = 0 is a and k = 5 is f. Each coefficient has its own range and its
// own deck field, and the first one to fail is reported.
void CheckStrengthCoefficients(const StrengthCoefficients& coef) {
    for (int k = 0; k < 6; ++k)
        if (!quantity::StrengthCoefficient[k].Holds(coef[k]) || !Writes(deck_field::StrengthCoef[k], coef[k]))
            Refuse(InRangeText(StrengthCoefficientName(k), quantity::StrengthCoefficient[k]));
}

// Expects coefficients that CheckStrengthCoefficients has accepted, as nothing is tested here. The
// std::array counts from 0 and the program's arrays from 1, hence the k - 1.
void ApplyStrengthCoefficients(ProgramData& Data, const StrengthCoefficients& coef) {
    for (int e = 1; e <= Data.ElementCount; ++e)
        if (Data.ElementInBand(e) == 1)
            for (int k = 1; k <= 6; ++k) Data.StrengthCoef(e, k) = coef[k - 1];
    for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementPick(e) += Data.ElementInBand(e);
    EnsureCurrentCoef(Data);
    // Keeps the set for later: MakeStressMaterial converts 28-day strengths with the a and b
    // stored here.
    for (int k = 1; k <= 6; ++k) Data.CurrentCoef(k) = coef[k - 1];
}

// ---- Tables --------------------------------------------------------------------

void CheckYoungCorrection(const Array<double>& correction) {
    // What ".wc1" holds and its reader takes (three decimals, a factor below
    // 0.0005 would be saved as 0.000).
    for (int i = 1; i <= CorrectionAgeCount; ++i) {
        // Zero and negative factors get a text of their own before the range is tested.
        if (!(correction(i) > 0)) Refuse(YoungCorrectionName(i) + "には正の値を入力してください。");
        if (!YoungCorrectionRange.Holds(correction(i))) Refuse(InRangeText(YoungCorrectionName(i), YoungCorrectionRange));
    }
}

void CheckManualModulus(const Array<double>& table, int rowCount) {
    // What the table's reader takes, in "0.0000E+00" with two exponent digits.
    static const FieldRange field = YoungModulusRange();
    // A single row may hold a modulus of 0, but not the whole table: moduli 0, 0, 25000 pass, and
    // 0, 0, 0 are refused after the loop.
    bool anyModulus = false;
    for (int s = 1; s <= rowCount; ++s) {
        if (table(s, 1) < 0 || table(s, 2) < 0)
            Refuse("ステップ " + std::to_string(s) + " の弾性係数、引張強度に負の値があります。");
        const struct {
            double Value, Largest;
            const char* Name;
        } values[] = {{table(s, 1), MaxYoungModulus, "弾性係数"}, {table(s, 2), MaxTensileStrength, "引張強度"}};
        // Negative values are already gone, so only the upper limit and the field remain to be
        // tested, in the same way for both columns.
        for (const auto& v : values)
            if (v.Value > v.Largest || !Writes(field, v.Value))
                Refuse("ステップ " + std::to_string(s) + " の" + v.Name + "は 0 か、" + NearestZeroText(field) + "～" +
                       PlainNumberText(v.Largest) + " (N/mm2) の範囲で入力してください。");
        if (table(s, 1) > 0) anyModulus = true;
    }
    if (!anyModulus) Refuse("弾性係数が入力されていません。");
}

// ---- Texts ---------------------------------------------------------------------

std::string PlainNumberText(double value) {
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0) return "0";
    char buf[40];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as 0.3. Very large or
    // small values take an exponent, as in 1E+20. No terminating null is written, so the string is
    // built up to r.ptr.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    for (char& ch : s)
        if (ch == 'e') ch = 'E';
    return s;
}
