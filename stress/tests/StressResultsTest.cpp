/*
 * Checks the result calculations at points and nodes and the text records that carry them.
 * Principal stresses, crack index and corner Gauss points are tested as plain functions against
 * tables of cases. The node extremes are followed through their life: reset, updated day by day,
 * written to a file and read back into a larger set. The record writers are checked character by
 * character, since field widths and rounding are part of the format.
 */
#include "stress/StressResults.h"

#include "platform/TextIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

namespace {

TEST(StressResults, PrincipalStressesAndTheDirectionOfTheMaximum) {
    struct Case {
        const char* name;
        double sx, sy, txy;
        double s1, s2, angle;
    } cases[] = {
        {"sx > sy", 3, -1, 0, 3, -1, 0},
        {"sx < sy", -1, 3, 0, 3, -1, 90},
        {"sx < sy with shear", 1, 5, 2, 3 + std::sqrt(8.0), 3 - std::sqrt(8.0), 67.5},
        {"sx > sy with shear", 5, 1, -2, 3 + std::sqrt(8.0), 3 - std::sqrt(8.0), -22.5},
        {"pure shear", 0, 0, 2.5, 2.5, -2.5, 45},
        {"pure negative shear", 0, 0, -2.5, 2.5, -2.5, -45},
        {"equal, no shear", 1.5, 1.5, 0, 1.5, 1.5, 0},
        {"equal, negative zero shear", -4, -4, -0.0, -4, -4, 0},
        {"sx < sy, negative zero shear", -2, 1, -0.0, 1, -2, 90},
    };
    // With shear, case 3 traces as mean (1 + 5) / 2 = 3 and radius sqrt(2 * 2 + 2 * 2) = sqrt(8),
    // the direction being half of atan2(4, -4) = 135 degrees, which is 67.5.
    for (const Case& c : cases) {
        const PrincipalStress p = CalcPrincipal(c.sx, c.sy, c.txy);
        EXPECT_NEAR(p.S1, c.s1, 1e-12) << c.name;
        EXPECT_NEAR(p.S2, c.s2, 1e-12) << c.name;
        EXPECT_NEAR(p.Angle, c.angle, 1e-12) << c.name;
        // The angle points along the maximum: (cos, sin) is the eigenvector
        // of the stress tensor that belongs to s1.
        const double a = p.Angle * std::numbers::pi / 180;
        const double vx = std::cos(a), vy = std::sin(a);
        // The two rows of tensor times direction. With equal stresses and no shear every direction
        // passes, so there only the table pins the angle to 0.
        EXPECT_NEAR(c.sx * vx + c.txy * vy, p.S1 * vx, 1e-12) << c.name;
        EXPECT_NEAR(c.txy * vx + c.sy * vy, p.S1 * vy, 1e-12) << c.name;
        // The range is open at -90 and closed at 90, so a vertical maximum has one name. The
        // negative zero shear case guards this: half of atan2(-0.0, -3) would be -90.
        EXPECT_GT(p.Angle, -90) << c.name;
        EXPECT_LE(p.Angle, 90) << c.name;
    }
}

TEST(StressResults, CrackIndexRules) {
    struct Case {
        const char* name;
        double tensile, stress, index;
    } cases[] = {
        {"tension", 1.0, 2.0, 0.5},
        {"strong concrete", 3.0, 1.5, 2.0},
        {"no tension at the node", 2.4, 0.0, 20.0},
        {"no strength (fixed-modulus material)", 0.0, 2.0, 20.0},
        {"no strength, no tension", 0.0, 0.0, 20.0},
        {"little tension", 2.0, 1e-6, 2e6},
    };
    // Strength over stress, with 20 when either is zero. The 20 is no upper limit: 2.0 over 1e-6
    // stays 2e6.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(CrackIndex(c.tensile, c.stress), c.index) << c.name;
}

TEST(StressResults, CornerGaussPoints) {
    const int three[5] = {0, 1, 7, 9, 3};
    const int two[5] = {0, 1, 3, 4, 2};
    for (int k = 1; k <= 4; ++k) {
        // With g points per direction the corners are 1, g * g - g + 1, g * g and g: for g = 3
        // that is 1, 7, 9, 3. Entry 0 of the tables only fills the place before corner 1.
        EXPECT_EQ(CornerGaussPoint(k, 3), three[k]) << k;
        EXPECT_EQ(CornerGaussPoint(k, 2), two[k]) << k;
    }
}

TEST(StressResults, ExtremesMoveOnlyOnStrictlyBetterValues) {
    NodeExtremes x;
    // Column 1 holds the value, column 2 its day. Stress starts at 0 and the crack index at 10,
    // below the 20 that CrackIndex gives without tension, so a node never in tension keeps its
    // start values and day 0.
    x.Reset(2);
    EXPECT_EQ(x.MaxStressHist(1, 1), 0);
    EXPECT_EQ(x.MinCrackIndexHist(2, 1), 10);
    EXPECT_EQ(x.MinCrackIndexHist(2, 2), 0);

    x.Update(1, 0.0, 20.0, 1.0);  // no tension: nothing moves
    EXPECT_EQ(x.MaxStressHist(1, 2), 0);
    EXPECT_EQ(x.MinCrackIndexHist(1, 2), 0);
    x.Update(1, 1.5, 0.8, 2.0);
    x.Update(1, 1.5, 0.8, 3.0);   // a tie keeps the earlier day
    x.Update(1, 1.2, 0.9, 4.0);
    EXPECT_EQ(x.MaxStressHist(1, 1), 1.5);
    EXPECT_EQ(x.MaxStressHist(1, 2), 2.0);
    EXPECT_EQ(x.MinCrackIndexHist(1, 1), 0.8);
    EXPECT_EQ(x.MinCrackIndexHist(1, 2), 2.0);
    // The two extremes move separately: the higher stress takes day 5 while the crack index keeps
    // day 2.
    x.Update(1, 1.6, 10.0, 5.0);  // the crack index 10 does not beat the start
    EXPECT_EQ(x.MaxStressHist(1, 2), 5.0);
    EXPECT_EQ(x.MinCrackIndexHist(1, 2), 2.0);
    EXPECT_EQ(x.MaxStressHist(2, 1), 0);
}

TEST(StressResults, ExtremesFileCarriesTheValuesAsPrinted) {
    NodeExtremes x;
    x.Reset(3);
    x.Update(1, 1.2345, 0.876, 12.5);
    x.Update(3, 123456.789, 0.004, 1000.0);
    std::ostringstream out;
    // Two decimals for values and days alike. Node 2, never updated, is written with its start
    // values, so reading it back leaves it as if fresh.
    WriteExtremesFile(out, x, 2);
    EXPECT_EQ(out.str(),
              " 3             2 \r\n"
              "       1      1.23     12.50      0.88     12.50\r\n"
              "       2      0.00      0.00     10.00      0.00\r\n"
              "       3 123456.79   1000.00      0.00   1000.00\r\n");

    NodeExtremes next;
    next.Reset(5);
    std::istringstream in(out.str());
    FreeFormatReader reader(in);
    // Fills the first three of five nodes. Reset has to come first: it sizes the tables and gives
    // nodes 4 and 5 their start values.
    ReadExtremesFile(reader, 3, next);
    EXPECT_EQ(next.MaxStressHist(1, 1), 1.23);  // compared as printed from now on
    EXPECT_EQ(next.MinCrackIndexHist(1, 1), 0.88);
    EXPECT_EQ(next.MinCrackIndexHist(2, 1), 10);
    EXPECT_EQ(next.MaxStressHist(3, 1), 123456.79);
    EXPECT_EQ(next.MaxStressHist(4, 1), 0);  // new nodes start afresh
    EXPECT_EQ(next.MinCrackIndexHist(5, 1), 10);
}

TEST(StressResults, RecordLayouts) {
    GaussPointResult r;
    r.X = 112.70166537925831;
    r.Y = 56.350832689629155;
    // Components are counted from 1, so entry 0 is a filler that the loop skips.
    const double stress[5] = {0, 3.2, -0.0456, 0.0012345, 1e-30};
    const double strain[5] = {0, 1.25e-4, -3e-6, 0, 0};
    for (int m = 1; m <= 4; ++m) {
        r.Stress[m] = stress[m];
        r.Strain[m] = strain[m];
    }
    r.Principal = {3.2, -0.0456, 12.5};
    std::ostringstream sre, sra, sot, dis, fem, head;
    WriteStressPointLine(sre, 12, 9, r);
    EXPECT_EQ(sre.str(), "   12    9   112.702    56.351  3.20E+00 -4.56E-02  1.23E-03  1.00E-30  3.20E+00 -4.56E-02  1.25E+01\r\n");
    WriteListingPointLine(sot, 12, 9, r);
    EXPECT_EQ(sot.str(), sre.str());
    WriteStrainPointLine(sra, 12, 9, r);
    EXPECT_EQ(sra.str(), "   12    9   112.702    56.351  1.25E-04 -3.00E-06  0.00E+00  0.00E+00\r\n");
    // A dam section over 100 m wide: the coordinate fills its field and
    // keeps a blank before it.
    r.X = 123456.5;
    std::ostringstream wide;
    WriteStressPointLine(wide, 1, 1, r);
    // One character longer than usual: 5 + 5 + 11 + 10 = 31, where the line above takes 30 up to
    // the same place. The later columns shift, but the numbers stay apart.
    EXPECT_EQ(wide.str().substr(0, 31), "    1    1 123456.500    56.351");

    const double u[9] = {0, 0.125, -0.0625, 0, 0, 1e-3, 2e-3, -1.5, 10};
    // Prints u[1] to u[8]; u[0] is passed over, as the line begins with 1.25E-01.
    WriteDisplacementLine(dis, 3, u);
    EXPECT_EQ(dis.str(), "    3  1.25E-01 -6.25E-02  0.00E+00  0.00E+00  1.00E-03  2.00E-03 -1.50E+00  1.00E+01\r\n");
    WriteNodeLine(fem, 15, 0, 0, 20);
    EXPECT_EQ(fem.str(), "   15  0.00E+00  0.00E+00  2.00E+01\r\n");

    WriteCountHeader(head, 2, 40, 15, 8);
    WriteLiftHeader(head, 0, 9, 4);
    WriteLiftLine(head, 0, 15, 8);
    WriteStepLine(head, 7, 1.75);
    // The heading writes the blank line before it itself, so callers add none.
    WriteElementHeading(head, 8);
    EXPECT_EQ(head.str(), "    2   40   15    8\r\n"
                          "    0    9    4\r\n"
                          "    0   15    8\r\n"
                          "    7  1.75E+00\r\n"
                          "\r\nELEMENT No.    8\r\n");
}

}  // namespace
