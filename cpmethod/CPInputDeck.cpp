/*
 * Takes concrete strengths from the CP strength dialog into the section and writes the section out
 * as the deck the CP analysis reads. BeginCPStrengthInput resets the dialog's shared state in
 * ProgramData, MakeCPStrength turns the entered fields into a checked record without changing that
 * state, and ApplyCPStrength stores the record on the elements of the current band.
 * SaveCPMInputDeck comes last and refuses while any element still lacks a strength. Bad input is
 * raised as UserMessageError before anything is stored or written.
 */
#include "CPInputDeck.h"

#include "platform/Files.h"
#include "platform/NumberFormat.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/DeckFields.h"
#include "project/Quantities.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "stress/MaterialFiles.h"
#include "stress/MaterialInput.h"
#include "stress/StressDeck.h"

#include <ostream>

namespace {

void Refuse(std::string text) { throw UserMessageError(std::move(text)); }

// A value of its range as ".cpm" holds it: 0 or no nearer 0 than a second
// exponent digit prints.
void CheckCPMaterial(double value, const std::string& name, const FieldRange& range) {
    if (!range.Holds(value)) Refuse(InRangeText(name, range));
    if (!Writes(deck_field::CPMaterial, value))
        Refuse(name + "は 0 か、" + NearestZeroText(deck_field::CPMaterial) + " 以上の値を入力してください。");
}

}  // namespace

void BeginCPStrengthInput(ProgramData& Data) {
    // Resized only when the array is not one-dimensional or is too short, so coefficients 3 to 6
    // of an earlier opening survive. Entries 1 and 2 are cleared each time because MakeCPStrength
    // takes both being 0 to mean that no coefficients were given.
    if (Data.CurrentCoef.Rank() != 1 || Data.CurrentCoef.UBound() < 6) Data.CurrentCoef.ReDim(6);
    Data.CurrentCoef(1) = 0;
    Data.CurrentCoef(2) = 0;
    Data.StepCounter = Data.CPMeshStepCount;
    PrepareManualInputTable(Data);
    for (int s = 1; s <= Data.StepCounter; ++s) Data.ManualInputTable(s, 1) = Data.ManualInputTable(s, 2) = 0;
    // A table the user corrected earlier is kept, not reset at every opening.
    PrepareYoungCorrection(Data);
}

CPStrength MakeCPStrength(const ProgramData& Data, const CPStrengthFields& fields) {
    if (fields.Type.empty()) Refuse(NoMaterialTypeMessage);
    CPStrength strength;
    if (fields.Type == CPDirectInputType) {
        // ManualPatternNo runs one ahead of the last saved table: 3 selects table 2. At 1 the
        // result would be 0, the code for strength formulas, so it is refused rather than passed
        // on.
        strength.Code = Data.ManualPatternNo - 1;
        if (strength.Code < 1)
            Refuse("弾性係数、引張強度の表が保存されていません。\r\r表を「O K」で保存してから、この画面の「O K」を押してください。");
    }
    // The strength box of a direct-input table is hidden, and not read.
    if (strength.Code == 0) CheckCPMaterial(fields.Strength, "圧縮強度（N/mm2）", quantity::CPCompressiveStrength);
    strength.Fc91 = fields.Strength;
    if (fields.Strength28Days) {
        if (strength.Code != 0) {
            strength.Fc91 = 0;
        } else {
            const double a = Data.CurrentCoef(1), b = Data.CurrentCoef(2);
            if (a == 0 && b == 0)
                Refuse("強度係数 a, b が設定されていないため、材齢２８日の圧縮強度を材齢９１日に換算できません。\r\r"
                       "セメントの種類を選ぶか、強度係数を入力してください。");
            // An entered strength within its range can still convert to a value the deck field
            // cannot print, so the result is checked again.
            strength.Fc91 = StrengthAt91Days(fields.Strength, a, b);
            if (!Writes(deck_field::CPMaterial, strength.Fc91))
                Refuse("材齢９１日に換算した圧縮強度 " + FormatNumber(strength.Fc91, "0.0000E+00") +
                       " は、ＣＰ法の入力デ－タ(.cpm)に書ける値（0 か、絶対値が " +
                       NearestZeroText(deck_field::CPMaterial) + "～" + LargestText(deck_field::CPMaterial) +
                       "）になりません。\r圧縮強度と強度係数 a, b を確認してください。");
        }
    }
    // A node takes the largest expansion of its elements, from 0: a negative
    // one would be computed as 0, no thermal stress, without a word.
    CheckCPMaterial(fields.Expansion, "線膨張係数", quantity::CPExpansion);
    strength.Expansion = fields.Expansion;
    return strength;
}

// Coefficients a..f are not stored here, so an element given code 0 still counts in
// ElementsWithoutStrength until its StrengthCoef has a or b other than 0.
void ApplyCPStrength(ProgramData& Data, const CPStrength& strength) {
    for (int e = 1; e <= Data.ElementCount; ++e) {
        if (Data.ElementInBand(e) != 1) continue;
        Data.MaterialCode(e) = strength.Code;
        Data.ElementMaterial(e, 1) = strength.Fc91;
        Data.ElementMaterial(e, 2) = strength.Expansion;
    }
    for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementPick(e) += Data.ElementInBand(e);
}

int ElementsWithoutStrength(const ProgramData& Data) {
    int count = 0;
    for (int e = 1; e <= Data.ElementCount; ++e)
        if (Data.MaterialCode(e) == 0 && Data.StrengthCoef(e, 1) == 0 && Data.StrengthCoef(e, 2) == 0) ++count;
    return count;
}

void WriteCPMInputDeck(std::ostream& out, const ProgramData& Data) {
    const int lifts = Data.LiftCount;
    const ModelStage last = StageOf(Data, lifts);
    FieldLine line;
    WriteLine(out, line.Field(lifts, "###", 5).Field(Data.CPMeshStepCount, "###", 5).Field(last.NodeCount, "###", 5));
    const NumberPattern exp("0.0000E+00");
    for (int l = 1; l <= lifts; ++l) {
        // Stages are cumulative: if lift 1 ends at node 10 and lift 2 at node 18, nodes 1 to 10
        // are written in both blocks.
        const ModelStage stage = StageOf(Data, l);
        line.Clear();
        WriteLine(out, line.Field(Data.CPMLiftValue(l), "###", 5)
                           .Field(stage.NodeCount, "###", 5)
                           .Field(stage.ElementCount, "###", 5));
        for (int n = 1; n <= stage.NodeCount; ++n) {
            line.Clear();
            WriteLine(out, line.Field(n, "###", 5).Field(Data.NodeX(n), "0.0##", 10).Field(Data.NodeY(n), "0.0##", 10));
        }
        for (int e = 1; e <= stage.ElementCount; ++e) {
            line.Clear();
            line.Field(e, "###", 5);
            for (int k = 1; k <= 4; ++k) line.Field(Data.ElementNode(e, k), "####", 5);
            // The order must match ReadCPMMesh: strength, expansion, code, lift, then the six
            // coefficients. The exponent form keeps the digits of a small expansion, 0.00001
            // becoming 1.0000E-05.
            line.Field(Data.ElementMaterial(e, 1), exp, 15)
                .Field(Data.ElementMaterial(e, 2), exp, 15)
                .Field(Data.MaterialCode(e), "0", 5)
                .Field(Data.ElementLift(e), "0", 5);
            WriteLine(out, StrengthCoefFields(line, Data, e));
        }
    }
}

void SaveCPMInputDeck(const ProgramData& Data) {
    if (const int missing = ElementsWithoutStrength(Data); missing > 0)
        Refuse("強度が設定されていない要素が " + std::to_string(missing) + " 個あります。\r\r"
               "領域を選択し、「強度設定」で全ての要素に強度を設定してください。");
    StagedFiles files;
    WriteCPMInputDeck(files.Open(Data.ProjectBase + ".cpm"), Data);
    files.Commit();
}
