#include "stress/MaterialLaw.h"

#include "platform/RunTime.h"
#include "stress/StressModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Steps 6 hours apart; lift 1 placed at step 0, lift 2 at step 4 (24 h).
MaterialLaw Law() {
    MaterialLaw law;
    law.StepHour.ReDim(20);
    for (int s = 0; s <= 20; ++s) law.StepHour(s) = 6.0 * s;
    law.PlacingStep.ReDim(2);
    law.PlacingStep(1) = 0;
    law.PlacingStep(2) = 4;
    law.YoungCorrection.ReDim(7);
    const double phi[8] = {0, 0.6, 0.7, 0.75, 0.865, 0.9, 0.95, 1.0};
    for (int i = 1; i <= 7; ++i) law.YoungCorrection(i) = phi[i];
    // Two direct-input tables: table k at step s gives E = 1000 k + s, ft = k + s / 100.
    law.ManualInputTable.ReDim(20, 2, 2);
    for (int s = 1; s <= 20; ++s)
        for (int k = 1; k <= 2; ++k) {
            law.ManualInputTable(s, 1, k) = 1000.0 * k + s;
            law.ManualInputTable(s, 2, k) = k + s / 100.0;
        }
    return law;
}

// Element 1: rock of lift 0; 2: ordinary cement of lift 2; 3: table 2 of
// lift 2; 4: ordinary cement of lift 0.
StressStage Stage() {
    StressStage s;
    s.Control.StageElementCount = 4;
    s.ElementLift.ReDim(4);
    s.MaterialCode.ReDim(4);
    s.ElementMaterial.ReDim(4, 4);
    s.StrengthCoef.ReDim(4, 6);
    const int lift[5] = {0, 0, 2, 2, 0};
    const int code[5] = {0, -1, 0, 2, 0};
    for (int e = 1; e <= 4; ++e) {
        s.ElementLift(e) = lift[e];
        s.MaterialCode(e) = code[e];
        s.ElementMaterial(e, 1) = code[e] == -1 ? 12000 : code[e] == 0 ? 30 : 0;
        s.ElementMaterial(e, 2) = 0.2;
        s.ElementMaterial(e, 4) = 1e-5;
        if (code[e] == 0) {
            const double coef[6] = {4.5, 0.95, 0.44, 0.5, 4700, 0.5};
            for (int k = 1; k <= 6; ++k) s.StrengthCoef(e, k) = coef[k - 1];
        }
    }
    s.MaxMaterialCode = 2;
    return s;
}

TEST(MaterialLaw, CorrectionFactorByAge) {
    Array<double> phi;
    phi.ReDim(7);
    const double values[8] = {0, 0.6, 0.7, 0.75, 0.865, 0.9, 0.95, 1.0};
    for (int i = 1; i <= 7; ++i) phi(i) = values[i];
    const struct {
        double t, expected;
    } cases[] = {{-1, 0.6}, {0, 0.6}, {0.5, 0.6}, {1, 0.6}, {1.5, 0.65}, {2, 0.7},
                 {3.5, 0.8075}, {6.75, 0.9875}, {7, 1.0}, {40, 1.0}};
    for (const auto& c : cases) EXPECT_NEAR(CorrectionFactor(phi, c.t), c.expected, 1e-15) << c.t;

    // The default factors give 0.7975 at 3.5 days.
    const double defaults[8] = {0, 0.73, 0.73, 0.73, 0.865, 1, 1, 1};
    for (int i = 1; i <= 7; ++i) phi(i) = defaults[i];
    EXPECT_NEAR(CorrectionFactor(phi, 3.5), 0.7975, 1e-15);
}

TEST(MaterialLaw, StrengthDevelopmentIsNotForcedThroughTheNinetyOneDayValue) {
    // 91 / (4.5 + 0.95 x 91) = 91 / 90.95
    EXPECT_DOUBLE_EQ(CompressiveStrength(91, 4.5, 0.95, 30), 91 / 90.95 * 30);
    EXPECT_GT(CompressiveStrength(91, 4.5, 0.95, 30), 30);
}

TEST(MaterialLaw, ModulusAndStrengthByMaterialCode) {
    const MaterialLaw law = Law();
    const StressStage stage = Stage();
    struct Case {
        const char* name;
        int element, step;
        double young, tensile;
    } cases[] = {
        {"fixed modulus, any age", 1, 3, 12000, 0},
        {"fixed modulus, later", 1, 20, 12000, 0},
        // Lift 2 placed at 24 h; step 10 is 60 h: t = 1.5 days, phi = 0.65,
        // fc = 1.5 / (4.5 + 1.425) x 30 = 7.5949367..., E = 0.65 x 4700 x fc^0.5,
        // ft = 0.44 x fc^0.5.
        {"formulas, 1.5 days", 2, 10, 8419.247839160882, 1.212592160141011},
        // Step 14 is 84 h: t = 2.5 days, phi = 0.725 (between 0.7 and 0.75),
        // fc = 2.5 / 6.875 x 30 = 10.909..., E = 0.725 x 4700 x fc^0.5.
        {"formulas, 2.5 days", 2, 14, 0.725 * 4700 * std::sqrt(2.5 / 6.875 * 30), 0.44 * std::sqrt(2.5 / 6.875 * 30)},
        // Lift 0 counts from the first placement: step 14 is 3.5 days,
        // phi = 0.8075, fc = 3.5 / 7.825 x 30.
        {"formulas, lift 0", 4, 14, 0.8075 * 4700 * std::sqrt(3.5 / 7.825 * 30), 0.44 * std::sqrt(3.5 / 7.825 * 30)},
        // A table is read by the global step, whenever the element was placed.
        {"table 2 at step 5", 3, 5, 2005, 2.05},
        {"table 2 at step 17", 3, 17, 2017, 2.17},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(YoungModulus(law, stage, c.element, c.step), c.young, 1e-9 * c.young) << c.name;
        EXPECT_NEAR(TensileStrength(law, stage, c.element, c.step), c.tensile, 1e-12) << c.name;
        const AgedMaterial both = MaterialAt(law, stage, c.element, c.step);
        EXPECT_EQ(both.Young, YoungModulus(law, stage, c.element, c.step)) << c.name;
        EXPECT_EQ(both.Tensile, TensileStrength(law, stage, c.element, c.step)) << c.name;
    }
}

TEST(MaterialLaw, SoundDataPassTheStageCheck) {
    // Lift 2's stage runs steps 5..20 here.
    EXPECT_NO_THROW(CheckStageMaterials(Law(), Stage(), 5, 20));
}

TEST(MaterialLaw, DataGivingNoStiffnessAreRefusedNamingTheElement) {
    using Change = std::function<void(MaterialLaw&, StressStage&)>;
    struct Case {
        const char* name;
        Change change;
        int firstStep;
        std::string fragment;
    } cases[] = {
        {"Poisson's ratio one half", [](MaterialLaw&, StressStage& s) { s.ElementMaterial(2, 2) = 0.5; }, 5,
         "要素 2 の材料特性では応力解析ができません。\rポアソン比 0.5 は 0 以上 0.5 未満でなければなりません。"},
        {"Poisson's ratio the deck writes as one half", [](MaterialLaw&, StressStage& s) { s.ElementMaterial(2, 2) = 0.49999999; },
         5, "要素 2 の材料特性では応力解析ができません。\rポアソン比 0.49999999（応力解析デ－タでは 0.5）は 0 以上 0.5 未満"},
        {"negative Poisson's ratio", [](MaterialLaw&, StressStage& s) { s.ElementMaterial(1, 2) = -0.1; }, 5,
         "要素 1 の材料特性では応力解析ができません。\rポアソン比 -0.1 は"},
        {"negative thickness", [](MaterialLaw&, StressStage& s) { s.ElementMaterial(3, 3) = -200; }, 5, "要素 3 の"},
        {"no modulus for rock", [](MaterialLaw&, StressStage& s) { s.ElementMaterial(1, 1) = 0; }, 5,
         "要素 1 の材料特性では応力解析ができません。\rヤング係数 0 が正の値ではありません。"},
        {"no strength for cement", [](MaterialLaw&, StressStage& s) { s.ElementMaterial(4, 1) = 0; }, 5,
         "要素 4 の材料特性では応力解析ができません。\r圧縮強度 0 が正の値ではありません。"},
        {"coefficients never set",
         [](MaterialLaw&, StressStage& s) {
             for (int k = 1; k <= 6; ++k) s.StrengthCoef(2, k) = 0;
         },
         5, "要素 2 の材料特性では応力解析ができません。\r強度係数が設定されていないか、正しくありません（a = 0, b = 0, c = 0, d = 0, e = 0, f = 0）。"},
        {"no modulus coefficient", [](MaterialLaw&, StressStage& s) { s.StrengthCoef(4, 5) = 0; }, 5, "要素 4 の"},
        {"no tensile coefficient", [](MaterialLaw&, StressStage& s) { s.StrengthCoef(4, 3) = 0; }, 5, "要素 4 の"},
        {"negative a", [](MaterialLaw&, StressStage& s) { s.StrengthCoef(2, 1) = -1; }, 5, "要素 2 の"},
        {"unknown code", [](MaterialLaw&, StressStage& s) { s.MaterialCode(3) = -2; }, 5, "材料番号 -2 は使えません。"},
        {"element of lift 2 inside lift 1's stage", [](MaterialLaw&, StressStage&) {}, 1,
         "要素 2 の材料特性では応力解析ができません。\r第 2 リフトの要素が、打設の前から計算に入ります（材齢 -0.75 日）。"},
        {"lift without a placing step", [](MaterialLaw&, StressStage& s) { s.ElementLift(4) = 3; }, 5,
         "要素 4 の材料特性では応力解析ができません。\rリフト 3 の打設ステップがありません。"},
        {"table that was not read", [](MaterialLaw&, StressStage& s) { s.MaterialCode(3) = 3; }, 5,
         "要素 3 の材料特性では応力解析ができません。\r材料番号 3 の直接入力テーブルがありません。"},
        {"eleventh table", [](MaterialLaw&, StressStage& s) { s.MaterialCode(3) = 11; }, 5, "直接入力テーブルは 10 個までです。"},
        {"table without a modulus at a step of the stage",
         [](MaterialLaw& law, StressStage&) { law.ManualInputTable(12, 1, 2) = 0; }, 5,
         "要素 3 の材料特性では応力解析ができません。\r直接入力テーブル 2 のステップ 12 のヤング係数 0 が正の値ではありません。"},
        {"table with a negative strength", [](MaterialLaw& law, StressStage&) { law.ManualInputTable(7, 2, 2) = -1; }, 5,
         "直接入力テーブル 2 のステップ 7 の引張強度 -1 が正しくありません。"},
        {"table shorter than the stage",
         [](MaterialLaw& law, StressStage&) {
             Array<double> shorter;
             shorter.ReDim(15, 2, 2);
             law.ManualInputTable = shorter;
         },
         5, "直接入力テーブル 2 にステップ 20 の行がありません。"},
        {"correction factor of 0", [](MaterialLaw& law, StressStage&) { law.YoungCorrection(3) = 0; }, 5,
         "ヤング係数の補正係数（材齢 3 日）0 が正の値ではありません。"},
    };
    for (const Case& c : cases) {
        MaterialLaw law = Law();
        StressStage stage = Stage();
        c.change(law, stage);
        try {
            CheckStageMaterials(law, stage, c.firstStep, 20);
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const UserMessageError& e) {
            EXPECT_NE(e.Text().find(c.fragment), std::string::npos) << c.name << ": " << e.Text();
        }
    }
}

// Lifts placed on one day: lift 3 placed at step 5 at the hour of step 4,
// where lift 2 was placed, so that step 5 has no length and is the only step
// of lift 2's stage (5..5), or the first of a stage that goes on (5..20).  No
// stiffness is computed at it: concrete of no age and a table without a
// modulus there are no fault, and only its tensile strengths count.
TEST(MaterialLaw, AStepOfNoLengthTakesOnlyTheTensileStrengthOfItsAge) {
    const auto sameDay = [](int lift3Placing) {
        MaterialLaw law = Law();
        for (int s = 5; s <= 20; ++s) law.StepHour(s) = 6.0 * (s - 1);
        law.PlacingStep.ReDim(3);
        law.PlacingStep(2) = 4;
        law.PlacingStep(3) = lift3Placing;
        return law;
    };
    EXPECT_FALSE(StepHasLength(sameDay(5).StepHour, 5));
    EXPECT_TRUE(StepHasLength(sameDay(5).StepHour, 6));
    // Lift 2's concrete at step 5 is of no age: no modulus, no strength.
    const AgedMaterial fresh = MaterialAt(sameDay(5), Stage(), 2, 5);
    EXPECT_EQ(fresh.Young, 0);
    EXPECT_EQ(fresh.Tensile, 0);

    using Change = std::function<void(MaterialLaw&, StressStage&)>;
    struct Case {
        const char* name;
        int lift3Placing, lastStep;
        Change change;
        const char* refusal;  // none: passes
        int firstStep = 5;
    } cases[] = {
        {"a stage of one step of no length", 5, 5, [](MaterialLaw&, StressStage&) {}, nullptr},
        {"a stage that goes on after it", 5, 20, [](MaterialLaw&, StressStage&) {}, nullptr},
        {"a table without a modulus there", 5, 20, [](MaterialLaw& law, StressStage&) { law.ManualInputTable(5, 1, 2) = 0; },
         nullptr},
        {"an element of the lift placed on the same day", 5, 5, [](MaterialLaw&, StressStage& s) { s.ElementLift(2) = 3; },
         nullptr},
        {"a table without a strength there", 5, 5, [](MaterialLaw& law, StressStage&) { law.ManualInputTable(5, 2, 2) = -1; },
         "直接入力テーブル 2 のステップ 5 の引張強度 -1 が正しくありません。"},
        {"a tensile strength growing without end towards age 0", 5, 20,
         [](MaterialLaw&, StressStage& s) { s.StrengthCoef(2, 4) = -0.5; },
         "要素 2 の材料特性では応力解析ができません。\r材齢 0 日（長さ 0 のステップ 5）の引張強度 inf が正しくありません。"
         "\r強度係数 c, d を確かめてください。"},
        // Numbered inside an earlier stage, an element of a lift placed later.
        {"an element of a lift placed later", 8, 5, [](MaterialLaw&, StressStage& s) { s.ElementLift(2) = 3; },
         "要素 2 の材料特性では応力解析ができません。\r第 3 リフトの要素が、打設の前から計算に入ります（材齢 -0.75 日）。"
         "\r要素番号を打設の順に付けてください。"},
        {"an element of a lift placed at the stage's first step", 6, 20, [](MaterialLaw&, StressStage& s) { s.ElementLift(2) = 3; },
         "第 3 リフトの要素が、打設の前から計算に入ります（材齢 0 日）。", 6},
    };
    for (const Case& c : cases) {
        MaterialLaw law = sameDay(c.lift3Placing);
        StressStage stage = Stage();
        c.change(law, stage);
        try {
            CheckStageMaterials(law, stage, c.firstStep, c.lastStep);
            EXPECT_EQ(c.refusal, nullptr) << c.name << ": not refused";
        } catch (const UserMessageError& e) {
            ASSERT_NE(c.refusal, nullptr) << c.name << ": " << e.Text();
            EXPECT_NE(e.Text().find(c.refusal), std::string::npos) << c.name << ": " << e.Text();
        }
    }
}

TEST(MaterialLaw, ATableRowOutsideTheStagesStepsIsNotLookedAt) {
    MaterialLaw law = Law();
    law.ManualInputTable(3, 1, 2) = 0;  // before the stage's first step
    EXPECT_NO_THROW(CheckStageMaterials(law, Stage(), 5, 20));
    // Without an element of the formulas the correction factors do not matter.
    StressStage rockOnly = Stage();
    for (int e : {2, 4}) rockOnly.MaterialCode(e) = -1;
    for (int e : {2, 4}) rockOnly.ElementMaterial(e, 1) = 9000;
    law.YoungCorrection(1) = 0;
    EXPECT_NO_THROW(CheckStageMaterials(law, rockOnly, 5, 20));
}

}  // namespace
