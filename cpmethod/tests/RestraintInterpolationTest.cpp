/*
 * Fills the restraint charts with made-up values whose interpolated results are known in closed
 * form, then checks the interpolation against them without reading a chart file. The fixture
 * writes abscissae and values into its own ProgramData before each test, and the tests compare
 * results with the same plane formula. The last tests stand apart from the fixture: they check the
 * text form of a coefficient and the result when charts are not loaded.
 */
#include "cpmethod/RestraintInterpolation.h"

#include "project/ProgramData.h"
#include "project/RestraintCharts.h"

#include <gtest/gtest.h>

namespace {

// Every chart holds v = a + b LH + c EE + d LH EE, which bilinear
// interpolation reproduces exactly, in and beyond its cells.  The
// coefficients differ per chart, and so do the columns, so a value taken
// from the wrong chart or the wrong cell shows.
struct Plane {
    double a, b, c, d;
    double At(double lh, double ee) const { return a + b * lh + c * ee + d * lh * ee; }
};

// a and c follow the type, b and d the coefficient. Type 1, coef 0 gives 0.2, 0.01, -0.008 and
// 0.0003, so at L/H 2.375 and Ec/Er 17 the value is 0.2 + 0.02375 - 0.136 + 0.0121125 = 0.0998625.
Plane PlaneOf(int type, int coef) {
    return {0.1 * (type + 1), 0.01 * (coef + 1), -0.004 * (type + 1), 0.0003 * (coef + 1)};
}

class RestraintInterpolationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDefaults(Data);
        // Comes before the loops, which take the column counts and the Ec/Er of each row from Data
        // and set neither themselves.
        InitRestraintCharts(Data);
        for (int type = 0; type <= 2; ++type)
            for (int coef = 0; coef <= 2; ++coef) {
                const int n = Data.RNRMChartColumnCount(type, coef);
                // Uneven columns from 0.25 up, each chart its own.
                double x = 0.25;
                for (int c = 1; c <= n; ++c) {
                    Data.RNRMChartLH(c, type, coef) = x;
                    // The steps are 0.25, 0.5 and 0.75 in an order shifted by coef, so three
                    // columns always advance 1.5. Coef 0 runs 0.25, 0.75, 1.5, 1.75; coef 1 runs
                    // 0.25, 1, 1.25, 1.75. Quarters are exact in binary, so nodes can be hit
                    // exactly.
                    x += 0.25 * (1 + (c + coef) % 3);
                }
                for (int r = 1; r <= 26; ++r)
                    for (int c = 1; c <= n; ++c)
                        Data.RNRMChartValue(r, c, type, coef) =
                            PlaneOf(type, coef).At(Data.RNRMChartLH(c, type, coef), Data.RNRMChartEcEr(r));
            }
        // Set by hand, since no loader runs here.
        Data.RNRMChartLoaded = true;
    }

    double Last(int type, int coef) const {
        return Data.RNRMChartLH(Data.RNRMChartColumnCount(type, coef), type, coef);
    }

    ProgramData Data;
};

TEST_F(RestraintInterpolationTest, ExactOnAPlaneAtNodesInCellsAtTheTopAndBeyondTheLowerEnds) {
    struct Case {
        const char* what;
        double lh, ee;
    };
    // 1.75 is the fourth column of all three coefficients, so the node case is a node in each
    // chart. Below the lower ends the plane is expected to continue, not to be held at the edge.
    const Case cases[] = {
        {"node", 1.75, 20},   {"cell", 2.375, 17},  {"top row", 3.125, 50},  {"first column", 0.25, 0},
        {"below the first column", 0.125, 7}, {"below Ec/Er 0", 1.5, -4}, {"both below", 0.0625, -1.5},
    };
    for (int type = 0; type <= 2; ++type)
        for (int coef = 0; coef <= 2; ++coef)
            for (const Case& c : cases)
                EXPECT_NEAR(InterpolateRestraintChart(Data, type, coef, c.lh, c.ee), PlaneOf(type, coef).At(c.lh, c.ee),
                            1e-12)
                    << c.what << " type " << type << " coef " << coef;
}

TEST_F(RestraintInterpolationTest, TheThreeCoefficientsAndTheLaterLiftsOfASlab) {
    const RestraintResult r = InterpolateRestraint(Data, 1, 2.375, 17);
    EXPECT_EQ(r.Message, "");
    EXPECT_EQ(r.Computed, 3);
    for (int k = 0; k <= 2; ++k) {
        EXPECT_NEAR(r.First[k], PlaneOf(1, k).At(2.375, 17), 1e-12);
        EXPECT_NEAR(r.Later[k], 0.8 * r.First[k], 1e-12);
    }
}

TEST_F(RestraintInterpolationTest, RangeMessagesStopWhereTheyAreMet) {
    // Wall-like: just beyond the last RN column; L/H at the column is accepted.
    const RestraintResult beyond = InterpolateRestraint(Data, 2, Last(2, 0) + 0.01, 10);
    EXPECT_EQ(beyond.Message,
              "L/Hが外部拘束係数算出図の範囲を越えています。\r外部拘束係数の表を参考にマニュアルで設定してください。");
    EXPECT_EQ(beyond.Computed, 0);
    // Beyond RM1's last column but within RN's: RN stays computed.
    ASSERT_LT(Last(1, 1), Last(1, 0));
    // RN's last column lies past RM1's, so the work stops after one coefficient and only First[0]
    // is checked.
    const RestraintResult partly = InterpolateRestraint(Data, 1, Last(1, 0), 10);
    EXPECT_EQ(partly.Computed, 1);
    EXPECT_NEAR(partly.First[0], PlaneOf(1, 0).At(Last(1, 0), 10), 1e-12);

    const RestraintResult ee = InterpolateRestraint(Data, 0, 2, 50.01);
    EXPECT_EQ(ee.Message,
              "Ec/Erが外部拘束係数算出図の範囲を越えています。\r外部拘束係数の表を参考にマニュアルで設定してください。");
    EXPECT_EQ(ee.Computed, 0);
}

TEST_F(RestraintInterpolationTest, ASlabBeyondItsColumnsHoldsTheLastAndRestrainsTheWholeCurvatureBeyond20) {
    // Adding 25 puts L/H above 20 whatever the column count. RN must then equal its value at the
    // last column, where continuing the plane would give another number.
    const double lh = Last(0, 0) + 25;
    const RestraintResult r = InterpolateRestraint(Data, 0, lh, 12);
    EXPECT_EQ(r.Message, "");
    EXPECT_NEAR(r.First[0], PlaneOf(0, 0).At(Last(0, 0), 12), 1e-12);
    EXPECT_EQ(r.First[1], 1.0);
    EXPECT_EQ(r.First[2], 1.0);
    EXPECT_EQ(r.Later[1], 0.8);
    EXPECT_EQ(RestraintText(r.First[1]), "1.00");
    EXPECT_EQ(RestraintText(r.Later[2]), "0.80");
}

TEST(RestraintText, TwoDecimalsWithALeadingZeroAndASign) {
    EXPECT_EQ(RestraintText(-0.05), "-0.05");
    EXPECT_EQ(RestraintText(0.8), "0.80");
    EXPECT_EQ(RestraintText(0.456), "0.46");
    EXPECT_EQ(RestraintText(1.234), "1.23");
}

// RNRMChartLoaded is not set here, unlike in the fixture, and the stored problem text must come
// back as the message.
TEST(RestraintInterpolation, ChartsNotLoadedGiveTheirProblemAndNoValue) {
    ProgramData Data;
    SetDefaults(Data);
    InitRestraintCharts(Data);
    Data.RNRMChartProblem = "外部拘束係数の図表ファイルを読み込めませんでした。";
    const RestraintResult r = InterpolateRestraint(Data, 0, 2, 10);
    EXPECT_EQ(r.Message, Data.RNRMChartProblem);
    EXPECT_EQ(r.Computed, 0);
}

}  // namespace
