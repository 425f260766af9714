/*
 * Covers the steps between the support and material dialogs and the model arrays. Entered values
 * are checked first, and a refusal is raised as UserMessageError with the text the user sees; what
 * passes is stored by the Apply functions on the nodes or elements whose band flag is set, adding
 * one to their pick counts. The band therefore has to be set before an Apply call. The a and b of
 * the current coefficient set also feed the conversion of a 28-day strength to 91 days. Many
 * limits follow from the width and digits of the decks' number fields.
 */
#include "StressTestSupport.h"
#include "stress/MaterialInput.h"

#include "platform/RunTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The refusal text, or empty when the action went through.
std::string RefusalOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const UserMessageError& e) {
        return e.Text();
    }
    return {};
}

// Gives each test its own model of 6 nodes and 4 elements, so band flags, picks and current
// coefficients never carry over from one test to the next.
class MaterialInputTest : public ::testing::Test {
protected:
    void SetUp() override { MakeModel(Data, 6, 4); }

    ProgramData Data;
};

// ---- Supports ----------------------------------------------------------------

TEST_F(MaterialInputTest, SupportLandsOnTheBandNodesAndCountsEveryPick) {
    Data.NodeInBand(2) = 1;
    Data.NodeInBand(3) = 1;
    ApplySupport(Data, 1);
    // The band is emptied by hand between the two picks; otherwise node 2 would take code 3 as
    // well.
    Data.NodeInBand.Fill(0);
    Data.NodeInBand(3) = 1;
    Data.NodeInBand(6) = 1;
    ApplySupport(Data, 3);

    // Index 0 is filler, since nodes count from 1. Node 3 is in both bands: it ends with the later
    // code 3 and two picks.
    const int fix[7] = {0, 0, 1, 3, 0, 0, 3};
    const int pick[7] = {0, 0, 1, 2, 0, 0, 1};
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Data.FixCondition(n), fix[n]) << "node " << n;
        EXPECT_EQ(Data.NodePick(n), pick[n]) << "node " << n;
    }

    Data.NodeInBand.Fill(0);
    Data.NodeInBand(1) = 1;
    ApplySupport(Data, 2);
    EXPECT_EQ(Data.FixCondition(1), 2);
}

TEST_F(MaterialInputTest, SupportWithoutDirectionStoresNothing) {
    Data.NodeInBand(2) = 1;
    Data.FixCondition(2) = 1;
    // Direction 0 is refused before anything is written: node 2 is in the band, yet keeps its code
    // 1 and gets no pick.
    EXPECT_EQ(RefusalOf([&] { ApplySupport(Data, 0); }), "固定する方向を選んでください。");
    EXPECT_EQ(Data.FixCondition(2), 1);
    EXPECT_EQ(Data.NodePick(2), 0);
}

// ---- Stress materials ----------------------------------------------------------

TEST(MaterialTypes, ListOrderCodesAndPresets) {
    // Other tests here pick types by position: 0 fixed modulus, 5 typed coefficients, 6 direct
    // input. A change of order would give them other materials.
    ASSERT_EQ(StressMaterialTypes.size(), 7u);
    EXPECT_EQ(StressMaterialTypes[0].Kind, MaterialKind::FixedModulus);
    EXPECT_EQ(StressMaterialTypes[6].Kind, MaterialKind::DirectInput);
    const MaterialType* early = FindMaterialType("早強ポルトランドセメント");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->Kind, MaterialKind::Cement);
    EXPECT_EQ(early->A, 2.9);
    EXPECT_EQ(early->B, 0.97);
    EXPECT_EQ(FindMaterialType("高炉セメントＢ種")->A, FindMaterialType("中庸熱ポルトランドセメント")->A);
    EXPECT_EQ(FindMaterialType("高炉セメントB種"), nullptr) << "the half-width B is another text";
    EXPECT_EQ(FindMaterialType(""), nullptr);
}

TEST(MaterialTypes, TwentyEightDayStrengthConvertsTo91Days) {
    // 24 x (4.5 + 0.95 x 28) / 28 = 24 x 31.1 / 28 = 26.657.
    EXPECT_NEAR(StrengthAt91Days(24, 4.5, 0.95), 26.657, 0.0005);
    // Going forth and back through fc'(t) = t / (a + b t) fc'(91) at t = 28.
    const double fc91 = StrengthAt91Days(30, 6.2, 0.93);
    // fc91 is 30 x 32.24 / 28 = 34.543, and the age formula at 28 days must lead back to 30.
    EXPECT_NEAR(28 / (6.2 + 0.93 * 28) * fc91, 30, 1e-12);
}

TEST_F(MaterialInputTest, MaterialDialogStartResetsABAndTakesTheStepCount) {
    TempProject project;
    Data.ProjectBase = project.Base();
    Data.CurrentCoef(1) = 4.5;
    Data.CurrentCoef(2) = 0.95;
    Data.CurrentCoef(3) = 0.44;
    Data.StepCount = 120;
    BeginStressMaterialInput(Data);
    EXPECT_EQ(Data.CurrentCoef(1), 0);
    // Only a and b are cleared, so a 28-day strength cannot be converted with values left from an
    // earlier material; c stays.
    EXPECT_EQ(Data.CurrentCoef(2), 0);
    EXPECT_EQ(Data.CurrentCoef(3), 0.44);
    EXPECT_EQ(Data.StepCounter, 120);
    EXPECT_TRUE(std::filesystem::exists(project.Base() + ".wc1"));
}

TEST_F(MaterialInputTest, MaterialCodeAndFirstValueByType) {
    Data.CurrentCoef(1) = 4.5;
    Data.CurrentCoef(2) = 0.95;
    // ManualPatternNo is one above the last table saved, so 3 makes the direct input case refer to
    // table 2.
    Data.ManualPatternNo = 3;
    struct Case {
        const char* name;
        int type;
        double strength;
        bool days28;
        double young;
        int code;
        // The modulus for rock, the strength at 91 days for cement, 0 for direct input. Rock and
        // direct input are given a 28-day strength of 40 to show that it is ignored there.
        double first;
    } cases[] = {
        {"rock takes the modulus", 0, 40, true, 30000, -1, 30000},
        {"cement at 91 days", 1, 40, false, 0, 0, 40},
        {"cement at 28 days", 2, 24, true, 0, 0, 24 * (4.5 + 26.6) / 28},
        {"coefficients at 91 days", 5, 33, false, 0, 0, 33},
        {"direct input takes the last table", 6, 40, true, 30000, 2, 0},
    };
    for (const Case& c : cases) {
        StressMaterialFields fields;
        fields.Type = &StressMaterialTypes[c.type];
        fields.Strength = c.strength;
        fields.Strength28Days = c.days28;
        fields.Young = c.young;
        fields.Poisson = 0.16;
        fields.Expansion = 1e-5;
        fields.Thickness = 0;
        const StressMaterial m = MakeStressMaterial(Data, fields, false);
        EXPECT_EQ(m.Code, c.code) << c.name;
        EXPECT_NEAR(m.First, c.first, 1e-12) << c.name;
        EXPECT_EQ(m.Poisson, 0.16) << c.name;
        EXPECT_EQ(m.Expansion, 1e-5) << c.name;
    }
}

TEST_F(MaterialInputTest, MaterialThatTheAnalysisCannotUseIsRefused) {
    // A cement of strength 30 at 91 days that passes as it stands. The cases change a copy of it,
    // so a refusal comes from that change alone.
    const StressMaterialFields good{&StressMaterialTypes[1], 30, false, 0, 0.16, 1e-5, 0};
    struct Case {
        const char* name;
        std::function<void(StressMaterialFields&, ProgramData&, bool&)> change;
        const char* refusal;
    } cases[] = {
        {"good", [](auto&, auto&, bool&) {}, ""},
        {"nothing chosen", [](auto& f, auto&, bool&) { f.Type = nullptr; }, "材料の種類を選んでください。"},
        {"no modulus", [](auto& f, auto&, bool&) { f.Type = &StressMaterialTypes[0]; },
         "ヤング係数は 1.000E-99～9.999E+99 の範囲で入力してください。"},
        {"negative strength", [](auto& f, auto&, bool&) { f.Strength = -3; }, "圧縮強度は 1.000E-99～9.999E+99 の範囲で入力してください。"},
        {"28 days without a and b",
         [](auto& f, auto&, bool&) {
             // A fresh model has a and b at 0, so there is nothing to convert with.
             f.Type = &StressMaterialTypes[5];
             f.Strength28Days = true;
         },
         "強度係数 a, b が設定されていないため、材齢２８日の圧縮強度を材齢９１日に換算できません。"},
        {"no table saved yet", [](auto& f, auto&, bool&) { f.Type = &StressMaterialTypes[6]; },
         "弾性係数、引張強度の表が保存されていません。表を「O K」で保存してから、この画面の「O K」を押してください。"},
        {"table window still open",
         [](auto& f, auto& d, bool& open) {
             // A saved table exists here (2 - 1 = 1); the open window alone brings the refusal.
             f.Type = &StressMaterialTypes[6];
             d.ManualPatternNo = 2;
             open = true;
         },
         "弾性係数、引張強度の表が保存されていません。表を「O K」で保存してから、この画面の「O K」を押してください。"},
        {"Poisson 0.5", [](auto& f, auto&, bool&) { f.Poisson = 0.5; },
         "ポアソン比は 0～0.4999 の範囲で入力してください。"},
        {"Poisson below 0", [](auto& f, auto&, bool&) { f.Poisson = -0.1; },
         "ポアソン比は 0～0.4999 の範囲で入力してください。"},
        {"Poisson 0", [](auto& f, auto&, bool&) { f.Poisson = 0; }, ""},
        // The deck keeps four digits: 0.49995 and above are written 5.000E-01.
        {"Poisson written as one half", [](auto& f, auto&, bool&) { f.Poisson = 0.49999999; },
         "ポアソン比は 0～0.4999 の範囲で入力してください。\r応力解析デ－タには 4 桁で書かれるため、0.49999999 は "
         "5.000E-01（0.5）になります。0.4999 以下の値を入力してください。"},
        {"Poisson 0.49995", [](auto& f, auto&, bool&) { f.Poisson = 0.49995; },
         "ポアソン比は 0～0.4999 の範囲で入力してください。\r応力解析デ－タには 4 桁で書かれるため、0.49995 は "
         "5.000E-01（0.5）になります。0.4999 以下の値を入力してください。"},
        {"Poisson 0.49994", [](auto& f, auto&, bool&) { f.Poisson = 0.49994; }, ""},
        {"plane stress without thickness", [](auto&, auto& d, bool&) { d.AnalysisType = 1; },
         "版厚は 1.000E-99～9.999E+99 の範囲で入力してください。"},
        {"plane stress with thickness",
         [](auto& f, auto& d, bool&) {
             d.AnalysisType = 1;
             f.Thickness = 500;
         },
         ""},
        // What the stress deck's "0.000E+00" fields cannot hold.
        {"a strength beyond the deck", [](auto& f, auto&, bool&) { f.Strength = 1e100; },
         "圧縮強度は 1.000E-99～9.999E+99 の範囲で入力してください。"},
        {"a 28-day strength beyond the deck at 91 days",
         [](auto& f, auto& d, bool&) {
             f.Strength = 9.5e99;  // x (4.5 + 28 x 0.95) / 28 = 1.055e100
             f.Strength28Days = true;
             d.CurrentCoef(1) = 4.5;
             d.CurrentCoef(2) = 0.95;
         },
         "材齢９１日に換算した圧縮強度が 9.999E+99 を越えます。圧縮強度と強度係数 a, b を確認してください。"},
        {"a modulus beyond the deck",
         [](auto& f, auto&, bool&) {
             f.Type = &StressMaterialTypes[0];
             f.Young = 1e100;
         },
         "ヤング係数は 1.000E-99～9.999E+99 の範囲で入力してください。"},
        {"a modulus at the end of the deck's field",
         [](auto& f, auto&, bool&) {
             // 9.999E+99 is the largest value a four-digit field with a two-digit exponent holds,
             // so the upper limit itself passes.
             f.Type = &StressMaterialTypes[0];
             f.Young = 9.999e99;
         },
         ""},
        {"a thickness beyond the deck",
         [](auto& f, auto& d, bool&) {
             d.AnalysisType = 1;
             f.Thickness = 1e100;
         },
         "版厚は 1.000E-99～9.999E+99 の範囲で入力してください。"},
        {"an expansion beyond the deck", [](auto& f, auto&, bool&) { f.Expansion = -1e100; },
         "線膨張係数は 0～9.999E+99 の範囲で入力してください。"},
    };
    for (const Case& c : cases) {
        // A new model per case, since some changes set AnalysisType, the coefficients or the table
        // number and would spill into the next case.
        ProgramData data;
        MakeModel(data, 2, 2);
        StressMaterialFields fields = good;
        bool tableOpen = false;
        c.change(fields, data, tableOpen);
        EXPECT_EQ(RefusalOf([&] { MakeStressMaterial(data, fields, tableOpen); }), c.refusal) << c.name;
    }
}

TEST_F(MaterialInputTest, MaterialLandsOnTheBandElementsAndCountsEveryPick) {
    Data.ElementInBand(2) = 1;
    Data.ElementInBand(4) = 1;
    // The members are the code, then the values for columns 1 to 4 in that order: 27.5 goes to
    // column 1 and 1.2e-5 to column 4.
    ApplyStressMaterial(Data, {0, 27.5, 0.2, 0, 1.2e-5});
    Data.ElementInBand.Fill(0);
    Data.ElementInBand(4) = 1;
    ApplyStressMaterial(Data, {-1, 25000, 0.25, 0, 1e-5});

    // Element 1 keeps code 0, which is also the code of cement, so the strength column is what
    // shows that it was not touched.
    EXPECT_EQ(Data.MaterialCode(1), 0);
    EXPECT_EQ(Data.ElementMaterial(1, 1), 0) << "outside the band";
    EXPECT_EQ(Data.MaterialCode(2), 0);
    EXPECT_EQ(Data.ElementMaterial(2, 1), 27.5);
    EXPECT_EQ(Data.ElementMaterial(2, 2), 0.2);
    EXPECT_EQ(Data.ElementMaterial(2, 4), 1.2e-5);
    EXPECT_EQ(Data.MaterialCode(4), -1);
    EXPECT_EQ(Data.ElementMaterial(4, 1), 25000);
    EXPECT_EQ(Data.ElementMaterial(4, 2), 0.25);
    const int pick[5] = {0, 0, 1, 0, 2};
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(Data.ElementPick(e), pick[e]) << "element " << e;
}

// ---- Strength coefficients -------------------------------------------------------

TEST_F(MaterialInputTest, CoefficientsLandOnTheBandAndBecomeTheCurrentSet) {
    Data.ElementInBand(3) = 1;
    ApplyStrengthCoefficients(Data, {4.5, 0.95, 0.44, 0.5, 4700, 0.5});
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(Data.StrengthCoef(1, k), 0) << k;
        EXPECT_EQ(Data.StrengthCoef(3, k), (std::array<double, 6>{4.5, 0.95, 0.44, 0.5, 4700, 0.5}[k - 1])) << k;
    }
    EXPECT_EQ(Data.ElementPick(3), 1);

    Data.ElementInBand.Fill(0);
    // With no element flagged the set still becomes current, and its a and b serve the next 28-day
    // conversion, but no row of StrengthCoef and no pick changes.
    ApplyStrengthCoefficients(Data, {2.9, 0.97, 0.4, 0.5, 5000, 0.45});
    EXPECT_EQ(Data.StrengthCoef(3, 1), 4.5) << "an empty band changes no element";
    EXPECT_EQ(Data.CurrentCoef(1), 2.9);
    EXPECT_EQ(Data.CurrentCoef(6), 0.45);
    EXPECT_EQ(Data.ElementPick(3), 1);
}

TEST(StrengthCoefficients, OnlyCoefficientsGivingPositiveValuesPass) {
    struct Case {
        // a, c and e have to be above 0, b may be 0, and d and f, used as exponents, may be
        // negative. In 8 columns with two decimals 99999.99 fits and so does -9999.99, the sign
        // taking one digit's place, which makes the limits of d and f uneven. b = 99999.996 is
        // refused because it would round to 100000.00, nine characters.
        StrengthCoefficients coef;
        const char* refusal;
    } cases[] = {
        {{4.5, 0.95, 0.44, 0.5, 4700, 0.5}, ""},
        {{4.5, 0, 0.44, 0.5, 4700, 0.5}, ""},
        {{4.5, 0.95, 0.44, -1, 4700, 0}, ""},
        {{0, 0.95, 0.44, 0.5, 4700, 0.5}, "係数 a は 0.01～99999.99 の範囲で入力してください。"},
        {{4.5, -0.1, 0.44, 0.5, 4700, 0.5}, "係数 b は 0～99999.99 の範囲で入力してください。"},
        {{4.5, 0.95, 0, 0.5, 4700, 0.5}, "係数 c は 0.0001～999.9999 の範囲で入力してください。"},
        {{4.5, 0.95, 0.44, 0.5, -4700, 0.5}, "係数 e は 1.0000E-99～9.9999E+99 の範囲で入力してください。"},
        // What their fields of the decks hold: "0.00", "0.0000" in 8 columns, "0.0000E+00" in 12.
        {{99999.99, 99999.99, 999.9999, -9999.99, 9.9999e99, -9999.99}, ""},
        {{100000, 0.95, 0.44, 0.5, 4700, 0.5}, "係数 a は 0.01～99999.99 の範囲で入力してください。"},
        {{4.5, 99999.996, 0.44, 0.5, 4700, 0.5}, "係数 b は 0～99999.99 の範囲で入力してください。"},
        {{4.5, 0.95, 1000, 0.5, 4700, 0.5}, "係数 c は 0.0001～999.9999 の範囲で入力してください。"},
        {{4.5, 0.95, 0.44, -10000, 4700, 0.5}, "係数 d は -9999.99～99999.99 の範囲で入力してください。"},
        {{4.5, 0.95, 0.44, 0.5, 1e100, 0.5}, "係数 e は 1.0000E-99～9.9999E+99 の範囲で入力してください。"},
        {{4.5, 0.95, 0.44, 0.5, 4700, 1e5}, "係数 f は -9999.99～99999.99 の範囲で入力してください。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefusalOf([&] { CheckStrengthCoefficients(c.coef); }), c.refusal)
            << c.coef[0] << " " << c.coef[1] << " " << c.coef[2] << " " << c.coef[4];
}

// ---- Tables --------------------------------------------------------------------

TEST(TableChecks, CorrectionFactorsMustBePositive) {
    Array<double> correction;
    correction.ReDim(7);
    correction.Fill(1);
    EXPECT_EQ(RefusalOf([&] { CheckYoungCorrection(correction); }), "");
    correction(5) = 0;
    EXPECT_EQ(RefusalOf([&] { CheckYoungCorrection(correction); }), "材齢 5 日の補正係数には正の値を入力してください。");
    // What ".wc1" holds and its reader takes: 0.001 (three decimals) to 10.
    const struct {
        // 0.0009 would be written as 0.001 but is refused all the same: the typed value is
        // compared, not the rounded one.
        double factor;
        bool taken;
    } ends[] = {{0.001, true}, {0.0009, false}, {10, true}, {10.001, false}};
    for (const auto& e : ends) {
        correction(5) = e.factor;
        EXPECT_EQ(RefusalOf([&] { CheckYoungCorrection(correction); }),
                  e.taken ? "" : "材齢 5 日の補正係数は 0.001～10 の範囲で入力してください。")
            << e.factor;
    }
}

TEST(TableChecks, DirectInputTableNeedsAModulusAndNothingNegative) {
    Array<double> table;
    table.ReDim(10, 2);
    // All three rows are 0, and a table without a positive modulus is refused; the single one set
    // next, in row 2, is enough.
    EXPECT_EQ(RefusalOf([&] { CheckManualModulus(table, 3); }), "弾性係数が入力されていません。");
    table(2, 1) = 25000;
    EXPECT_EQ(RefusalOf([&] { CheckManualModulus(table, 3); }), "") << "untyped rows stay 0";
    table(3, 2) = -0.1;
    EXPECT_EQ(RefusalOf([&] { CheckManualModulus(table, 3); }), "ステップ 3 の弾性係数、引張強度に負の値があります。");
    EXPECT_EQ(RefusalOf([&] { CheckManualModulus(table, 2); }), "") << "rows past the count are not saved";
    // What the table's reader takes, written with two exponent digits.
    const struct {
        // 1e-120 would need a three-digit exponent, so it is refused where a plain 0 passes.
        int column;
        double value;
        const char* refusal;
    } ends[] = {
        {1, 1e6, ""},
        {1, 1.0001e6, "ステップ 3 の弾性係数は 0 か、1.0000E-99～1000000 (N/mm2) の範囲で入力してください。"},
        {1, 1e-99, ""},
        {1, 9e-100, "ステップ 3 の弾性係数は 0 か、1.0000E-99～1000000 (N/mm2) の範囲で入力してください。"},
        {2, 1000, ""},
        {2, 1000.1, "ステップ 3 の引張強度は 0 か、1.0000E-99～1000 (N/mm2) の範囲で入力してください。"},
        {2, 1e-120, "ステップ 3 の引張強度は 0 か、1.0000E-99～1000 (N/mm2) の範囲で入力してください。"},
    };
    for (const auto& e : ends) {
        // Row 3 is cleared so that just one value is under test; row 2 keeps its 25000, without
        // which the zero rows would bring the message that no modulus was entered.
        table(3, 1) = table(3, 2) = 0;
        table(3, e.column) = e.value;
        EXPECT_EQ(RefusalOf([&] { CheckManualModulus(table, 3); }), e.refusal) << e.column << " " << e.value;
    }
}

TEST(Texts, PlainNumbers) {
    EXPECT_EQ(PlainNumberText(4.5), "4.5");
    EXPECT_EQ(PlainNumberText(0.25), "0.25");
    EXPECT_EQ(PlainNumberText(4700), "4700");
    EXPECT_EQ(PlainNumberText(-0.5), "-0.5");
    EXPECT_EQ(PlainNumberText(0), "0");
    // 0.1 + 0.2 is 0.30000000000000004 in binary floating point; the text drops the digits that
    // are only rounding error.
    EXPECT_EQ(PlainNumberText(0.1 + 0.2), "0.3");
}

}  // namespace
