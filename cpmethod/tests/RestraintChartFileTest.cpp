// The charts as they ship: read by the program's own loader from the copy
// beside the executables, and checked for what restraint must do.
#include "cpmethod/RestraintChartFile.h"
#include "cpmethod/RestraintModel.h"
#include "platform/Files.h"
#include "platform/TextIO.h"
#include "project/ProgramData.h"
#include "project/RestraintCharts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

namespace {

constexpr double Slack = 0.005;
const char* const CoefficientName[] = {"RN", "RM1", "RM2"};

class ShippedCharts : public ::testing::Test {
protected:
    void SetUp() override {
        Data.AppPath = ExecutableFolder();
        ASSERT_FALSE(LoadRestraintCharts(Data).has_value());
    }

    // The column of chart (type, coef) at L/H = lengthRatio, or 0.
    int ColumnAt(int type, int coef, double lengthRatio) const {
        for (int c = 1; c <= Data.RNRMChartColumnCount(type, coef); ++c)
            if (Data.RNRMChartLH(c, type, coef) == lengthRatio) return c;
        return 0;
    }
    double Value(int row, int column, int type, int coef) const {
        return Data.RNRMChartValue(row, column, type, coef);
    }

    ProgramData Data;
};

TEST_F(ShippedCharts, TheLoaderReadsExactly5130Numbers) {
    std::ifstream in(JoinPath(ExecutableFolder(), RestraintChartFileName), std::ios::binary);
    ASSERT_TRUE(in);
    ProgramData charts;
    InitRestraintCharts(charts);
    ReadRestraintCharts(charts, in);
    EXPECT_TRUE(charts.RNRMChartLoaded);
    FreeFormatReader rest(in);
    EXPECT_TRUE(rest.AtEnd()) << "nothing follows the last chart";

    std::ifstream again(JoinPath(ExecutableFolder(), RestraintChartFileName), std::ios::binary);
    FreeFormatReader all(again);
    int count = 0;
    while (!all.AtEnd()) {
        const double v = all.Number();
        EXPECT_TRUE(std::isfinite(v));
        ++count;
    }
    EXPECT_EQ(count, 5130);
}

// Read by the grammar of a typed number, the charts are the numbers the
// file holds as a plain reading of them gives, each in its place.
TEST_F(ShippedCharts, TheGrammarReadsTheChartsAsWritten) {
    std::ifstream in(JoinPath(ExecutableFolder(), RestraintChartFileName), std::ios::binary);
    FreeFormatReader plain(in);
    for (int type = 0; type <= 2; ++type)
        for (int coef = 0; coef <= 2; ++coef) {
            const int columns = Data.RNRMChartColumnCount(type, coef);
            for (int j = 1; j <= columns; ++j) ASSERT_EQ(Data.RNRMChartLH(j, type, coef), plain.Number());
            for (int m = 1; m <= 26; ++m)
                for (int j = 1; j <= columns; ++j) ASSERT_EQ(Value(27 - m, j, type, coef), plain.Number());
        }
}

// Each chart rises with L/H (longer blocks are held more) and falls with
// Ec/Er (softer rock holds less); row 1 is Ec/Er 50, row 26 Ec/Er 0.
TEST_F(ShippedCharts, EveryChartRisesWithLengthAndFallsWithSofterRock) {
    for (int type = 0; type <= 2; ++type)
        for (int coef = 0; coef <= 2; ++coef) {
            SCOPED_TRACE("type " + std::to_string(type) + " " + CoefficientName[coef]);
            const int columns = Data.RNRMChartColumnCount(type, coef);
            for (int c = 2; c <= columns; ++c)
                EXPECT_GT(Data.RNRMChartLH(c, type, coef), Data.RNRMChartLH(c - 1, type, coef));
            for (int r = 1; r <= 26; ++r)
                for (int c = 1; c <= columns; ++c) {
                    const double v = Value(r, c, type, coef);
                    EXPECT_GE(v, 0);
                    EXPECT_LE(v, 1);
                    if (c > 1) {
                        EXPECT_GE(v, Value(r, c - 1, type, coef) - Slack) << "row " << r << " column " << c;
                    }
                    if (r > 1) {  // the row above holds the softer rock
                        EXPECT_GE(v, Value(r - 1, c, type, coef) - Slack) << "row " << r << " column " << c;
                    }
                }
        }
}

// Bending is held at least as much as the axial strain, and a block that may
// lift off its rock is held no more than a bonded one.
TEST_F(ShippedCharts, RM1IsAtLeastRNAndRM2AtMostRM1) {
    for (int type = 0; type <= 2; ++type) {
        int common = 0;
        for (int c = 1; c <= Data.RNRMChartColumnCount(type, 1); ++c) {
            const double lengthRatio = Data.RNRMChartLH(c, type, 1);
            ASSERT_EQ(Data.RNRMChartLH(c, type, 2), lengthRatio) << "RM1 and RM2 share their abscissae";
            const int rnColumn = ColumnAt(type, 0, lengthRatio);
            for (int r = 1; r <= 26; ++r) {
                SCOPED_TRACE("type " + std::to_string(type) + " L/H " + std::to_string(lengthRatio) + " row " +
                             std::to_string(r));
                EXPECT_LE(Value(r, c, type, 2), Value(r, c, type, 1) + Slack);
                if (rnColumn > 0) {
                    EXPECT_GE(Value(r, c, type, 1), Value(r, rnColumn, type, 0) - Slack);
                }
            }
            common += rnColumn > 0;
        }
        EXPECT_GE(common, 10) << "most columns are common; type " << type;
    }
}

TEST_F(ShippedCharts, SlabBendingIsFullyHeldAtLengthTwentyHeights) {
    for (int coef = 1; coef <= 2; ++coef) {
        const int c = ColumnAt(0, coef, 20);
        ASSERT_GT(c, 0);
        for (int r = 1; r <= 26; ++r) EXPECT_NEAR(Value(r, c, 0, coef), 1, 0.01) << CoefficientName[coef] << " row " << r;
    }
}

// A few points computed afresh, each by a model of its own (no warm start).
TEST_F(ShippedCharts, PointsRegeneratedMatchTheFile) {
    struct Case {
        int type, coef;
        double lengthRatio, ecEr;
    } cases[] = {{0, 0, 2, 4}, {0, 2, 1.5, 0}, {1, 1, 3, 10}, {1, 0, 0.5, 50}, {2, 2, 2, 20}, {2, 1, 4, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE("type " + std::to_string(k.type) + " " + CoefficientName[k.coef] + " L/H " +
                     std::to_string(k.lengthRatio) + " Ec/Er " + std::to_string(k.ecEr));
        const int c = ColumnAt(k.type, k.coef, k.lengthRatio);
        const int r = 26 - static_cast<int>(k.ecEr / 2);
        ASSERT_GT(c, 0);
        ASSERT_EQ(Data.RNRMChartEcEr(r), k.ecEr);
        RestraintModel model(k.type, k.lengthRatio);
        const RestraintValues v = model.Solve(k.ecEr, k.coef == 2);
        const double fresh = k.coef == 0 ? v.RN : k.coef == 1 ? v.RM1 : v.RM2;
        EXPECT_NEAR(ChartFileValue(fresh), Value(r, c, k.type, k.coef), 0.01);
    }
}

}  // namespace
