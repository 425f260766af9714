/*
 * Works out the Young's modulus and tensile strength of an element at a step, and refuses material
 * data that cannot give usable ones. MaterialAt picks the source by material code; for code 0 it
 * chains Age, CompressiveStrength and CorrectionFactor. It tests nothing itself, so
 * CheckStageMaterials has to run first for the same stage and steps. That check calls
 * MaterialDataFault for each element's own values, then looks at what depends on the schedule, the
 * tables and the correction factors.
 */
#include "MaterialLaw.h"

#include "StressModel.h"
#include "platform/NumberFormat.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Six significant digits are enough for messages but hide small differences: 0.49999999 shows as
// 0.5.
std::string Shown(double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

std::string ElementFault(int e, const std::string& reason) {
    return "要素 " + std::to_string(e) + " の材料特性では応力解析ができません。\r" + reason;
}

// NaN fails the comparison and infinity fails isfinite, so only ordinary positive numbers pass.
bool Positive(double x) { return x > 0 && std::isfinite(x); }

}  // namespace

// A law without tables has no third dimension to ask for. It counts as 0 tables, so
// CheckStageMaterials refuses every positive code.
int MaterialLaw::TableCount() const { return ManualInputTable.Rank() == 3 ? ManualInputTable.UBound(3) : 0; }

// A step at hour 84 and a placing at hour 12 give 3 days. The result is negative for a step before
// the placing.
double MaterialLaw::Age(int lift, int s) const { return (StepHour(s) - StepHour(PlacingStep(lift))) / 24; }

// Reads the entry before k, so the array must reach down to k - 1.
bool StepHasLength(const Array<double>& StepHour, int k) { return StepHour(k) != StepHour(k - 1); }

// With a = 4.5 and b = 0.95, 28 days give 28 / 31.1, about 0.90 of fc91. At age 0 the result is 0
// as long as a is positive; with a = 0 it would be 0 / 0.
double CompressiveStrength(double t, double a, double b, double fc91) { return t / (a + b * t) * fc91; }

double CorrectionFactor(const Array<double>& YoungCorrection, double t) {
    if (t <= 1) return YoungCorrection(1);
    for (int i = 1; i <= 6; ++i) {
        // At t = 2.25, i is 2 and u is 0.25, giving 0.75 of factor 2 plus 0.25 of factor 3. A
        // whole day such as t = 3 is met with i = 2 and u = 1, which gives factor 3 exactly.
        if (i < t && t <= i + 1) {
            const double u = t - i;
            return (1 - u) * YoungCorrection(i) + u * YoungCorrection(i + 1);
        }
    }
    return YoungCorrection(7);
}

// The order of the tests matters: -1 and the table codes return before any age is computed, so the
// lift and the coefficients are read for code 0 alone.
AgedMaterial MaterialAt(const MaterialLaw& law, const StressStage& stage, int el, int s) {
    const int code = stage.MaterialCode(el);
    if (code == -1) return {stage.ElementMaterial(el, 1), 0};
    if (code != 0) return {law.ManualInputTable(s, 1, code), law.ManualInputTable(s, 2, code)};
    const double t = law.Age(stage.ElementLift(el), s);
    const double fc = CompressiveStrength(t, stage.StrengthCoef(el, 1), stage.StrengthCoef(el, 2), stage.ElementMaterial(el, 1));
    // Fills AgedMaterial in its field order, modulus first and tensile strength second. Only the
    // modulus carries the correction factor.
    return {CorrectionFactor(law.YoungCorrection, t) * stage.StrengthCoef(el, 5) * std::pow(fc, stage.StrengthCoef(el, 6)),
            stage.StrengthCoef(el, 3) * std::pow(fc, stage.StrengthCoef(el, 4))};
}

// Works out both values and drops one; a caller that needs both should use MaterialAt.
double YoungModulus(const MaterialLaw& law, const StressStage& stage, int el, int s) {
    return MaterialAt(law, stage, el, s).Young;
}

double TensileStrength(const MaterialLaw& law, const StressStage& stage, int el, int s) {
    return MaterialAt(law, stage, el, s).Tensile;
}

// Formats the number and reads the text back, so the rounding is that of the written text.
double PoissonAsTheDeckHoldsIt(double nu) {
    return std::isfinite(nu) ? LeadingNumber(FormatNumber(nu, "0.000E+00")) : nu;
}

// Returns the first fault found. For a positive code only the ratio, thickness and expansion are
// judged here, as the tables are not passed in; CheckStageMaterials looks at those.
std::string MaterialDataFault(int code, const Array<double>& ElementMaterial, const Array<double>& StrengthCoef, int e) {
    if (code < -1) return ElementFault(e, "材料番号 " + std::to_string(code) + " は使えません。");
    const double first = ElementMaterial(e, 1), typedNu = ElementMaterial(e, 2);
    const double nu = PoissonAsTheDeckHoldsIt(typedNu);
    const double thickness = ElementMaterial(e, 3), expansion = ElementMaterial(e, 4);
    // The negated form also refuses NaN, which fails both comparisons. When rounding changed the
    // ratio, the message shows the typed and the rounded value, because the rounded one alone
    // would puzzle the user.
    if (!(nu >= 0 && nu < 0.5))
        return ElementFault(e, "ポアソン比 " + (nu != typedNu ? ShortestText(typedNu) : Shown(nu)) +
                                   (nu != typedNu ? "（応力解析デ－タでは " + Shown(nu) + "）" : std::string(" ")) +
                                   "は 0 以上 0.5 未満でなければなりません。");
    // A thickness of 0 passes here.
    if (!(thickness >= 0 && std::isfinite(thickness)))
        return ElementFault(e, "厚さ " + Shown(thickness) + " が正しくありません。");
    if (!std::isfinite(expansion)) return ElementFault(e, "線膨張係数 " + Shown(expansion) + " が正しくありません。");
    if (code == -1 && !Positive(first)) return ElementFault(e, "ヤング係数 " + Shown(first) + " が正の値ではありません。");
    if (code == 0) {
        if (!Positive(first)) return ElementFault(e, "圧縮強度 " + Shown(first) + " が正の値ではありません。");
        const double a = StrengthCoef(e, 1), b = StrengthCoef(e, 2), c = StrengthCoef(e, 3);
        const double d = StrengthCoef(e, 4), ec = StrengthCoef(e, 5), f = StrengthCoef(e, 6);
        // a + b t must stay positive for every age, and the tensile strength
        // and the modulus must not vanish.
        const bool sound = a >= 0 && b >= 0 && a + b > 0 && std::isfinite(a + b) && Positive(c) && Positive(ec) &&
                           std::isfinite(d) && std::isfinite(f);
        if (!sound)
            return ElementFault(e, "強度係数が設定されていないか、正しくありません（a = " + Shown(a) + ", b = " + Shown(b) +
                                       ", c = " + Shown(c) + ", d = " + Shown(d) + ", e = " + Shown(ec) +
                                       ", f = " + Shown(f) + "）。");
    }
    return {};
}

void CheckStageMaterials(const MaterialLaw& law, const StressStage& stage, int firstStep, int lastStep) {
    // Ages only grow over the stage's steps: the first is the youngest, and
    // the first that takes time the youngest at which a stiffness is
    // computed (none when the stage has only steps of no length).
    int firstTimed = 0;
    std::vector<int> held;  // the steps of no length
    for (int s = firstStep; s <= lastStep; ++s) {
        if (!StepHasLength(law.StepHour, s))
            held.push_back(s);
        else if (firstTimed == 0)
            firstTimed = s;
    }
    bool formulas = false;
    for (int e = 1; e <= stage.Control.StageElementCount; ++e) {
        const int code = stage.MaterialCode(e);
        // Comes first so that the formulas used further down get coefficients and a strength
        // already found sound.
        if (std::string fault = MaterialDataFault(code, stage.ElementMaterial, stage.StrengthCoef, e); !fault.empty())
            throw UserMessageError(fault);
        const int lift = stage.ElementLift(e);
        if (code == 0) {
            formulas = true;
            // Must precede the calls of Age, which use the lift as an index into PlacingStep.
            if (lift < 0 || lift > law.PlacingStep.UBound())
                throw UserMessageError(ElementFault(e, "リフト " + std::to_string(lift) + " の打設ステップがありません。"));
            // Numbered inside an earlier stage than its lift's, an element
            // would be computed before it is placed: of negative age, or of
            // none at a step that takes time.
            const double youngest = law.Age(lift, firstStep);
            // A negative age at the first step is kept, so the message shows it. Otherwise the age
            // at the first timed step decides: a lift placed at a first step of no length has age
            // 0 there and passes if the next step takes time.
            const double age = youngest >= 0 && firstTimed > 0 ? law.Age(lift, firstTimed) : youngest;
            if (!(age >= 0) || (age == 0 && firstTimed > 0))
                throw UserMessageError(ElementFault(
                    e, "第 " + std::to_string(lift) + " リフトの要素が、打設の前から計算に入ります（材齢 " + Shown(age) +
                           " 日）。\r要素番号を打設の順に付けてください。"));
            // A step of no length takes the tensile strength of its age.
            for (int s : held) {
                // At age 0 the compressive strength is 0 when a is positive, and the result
                // depends on d: 0 for a positive d, but infinite for a negative one, which is
                // refused.
                const double tensile = TensileStrength(law, stage, e, s);
                if (!(tensile >= 0 && std::isfinite(tensile)))
                    throw UserMessageError(ElementFault(
                        e, "材齢 " + Shown(law.Age(lift, s)) + " 日（長さ 0 のステップ " + std::to_string(s) +
                               "）の引張強度 " + Shown(tensile) + " が正しくありません。\r強度係数 c, d を確かめてください。"));
            }
        } else if (code > 0) {
            if (code > MaxDirectInputTables)
                throw UserMessageError(ElementFault(e, "材料番号 " + std::to_string(code) + "：直接入力テーブルは " +
                                                           std::to_string(MaxDirectInputTables) + " 個までです。"));
            // This and the row test below guard the indexing in the loop that follows, so they
            // must stay ahead of it.
            if (code > law.TableCount())
                throw UserMessageError(ElementFault(e, "材料番号 " + std::to_string(code) + " の直接入力テーブルがありません。"));
            if (law.ManualInputTable.UBound(1) < lastStep)
                throw UserMessageError(ElementFault(e, "直接入力テーブル " + std::to_string(code) + " にステップ " +
                                                           std::to_string(lastStep) + " の行がありません。"));
            for (int s = firstStep; s <= lastStep; ++s) {
                const double young = law.ManualInputTable(s, 1, code), tensile = law.ManualInputTable(s, 2, code);
                // A modulus of 0 is accepted at a step of no length, since no stiffness is
                // computed there. The tensile strength is tested at every step.
                if (!Positive(young) && StepHasLength(law.StepHour, s))
                    throw UserMessageError(ElementFault(e, "直接入力テーブル " + std::to_string(code) + " のステップ " +
                                                               std::to_string(s) + " のヤング係数 " + Shown(young) +
                                                               " が正の値ではありません。"));
                if (!(tensile >= 0 && std::isfinite(tensile)))
                    throw UserMessageError(ElementFault(e, "直接入力テーブル " + std::to_string(code) + " のステップ " +
                                                               std::to_string(s) + " の引張強度 " + Shown(tensile) +
                                                               " が正しくありません。"));
            }
        }
    }
    // Only code 0 uses the correction factors, so a stage made up of fixed moduli and tables
    // passes without them being looked at.
    if (!formulas) return;
    for (int i = 1; i <= 7; ++i)
        if (!Positive(law.YoungCorrection(i)))
            throw UserMessageError("ヤング係数の補正係数（材齢 " + std::to_string(i) + " 日）" +
                                   Shown(law.YoungCorrection(i)) + " が正の値ではありません。");
}
