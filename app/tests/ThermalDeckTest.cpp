/*
 * Checks the thermal input deck and the step schedule against expected text, and the rule that
 * decides how much of the model a lift's stage holds. The SaveTempData tests write work files
 * through the fixture, let the save read them into Data, then compare the files it leaves and the
 * values it puts in memory. StageOf is tested on element tables filled by hand, and
 * WriteThermalInputDeck on a one-element model written to a string stream. Because the text is
 * compared byte for byte, a changed column width, decimal or line end fails these tests.
 */
#include "app/ThermalDeck.h"

#include "ThermalProjectFixture.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Two nodes per level, the odd one at x = 0 and the even one at x = 1234.56, so element corners
// follow from the numbering. A coordinate keeps the decimals it needs and at least one.
const std::string kNodes1To8 = Lines({
    "         1       0.0       0.0",
    "         2   1234.56       0.0",
    "         3       0.0     500.0",
    "         4   1234.56     500.0",
    "         5       0.0    1000.0",
    "         6   1234.56    1000.0",
    "         7       0.0    1500.0",
    "         8   1234.56    1500.0",
});
// Columns are the element number, its four nodes, its lift and four material values. The lifts run
// 0, 2, 1 on purpose: element 3 of lift 1 has the highest number here and so pulls element 2 of
// lift 2 into stage 1.
const std::string kElements1To3 = Lines({
    "         1     1     2     4     3       0       3.500E+00       2.600E+03       8.000E-01       1.000E+00",
    "         2     3     4     6     5       2       2.700E+00       2.400E+03       1.150E+00       1.000E+00",
    "         3     5     6     8     7       1       2.700E+00       2.400E+03       1.150E+00       1.000E+00",
});
const std::string kFixed = Lines({"    1          15.25", "    2          15.25"});
const std::string kInitial1To8 = Lines({"     15.25", "     15.25", "      20.0", "      20.0", "      20.0",
                                        "      20.0", "      20.0", "      20.0"});

// The deck of the two-lift project: stage 1 holds elements 1 to 3 (element 2
// with its own lift 2) and nodes 1 to 8; stage 2 everything.
const std::string kTwoLiftDeck =
    Lines({"    2", "    8    3    4    1    3    9    2", "    2    2    1"}) + kNodes1To8 + kElements1To3 +
    kFixed + Lines({"         2", "         3"}) +
    Lines({"     3     8     7  9999  9999        12.5000         0.0000         0.0000"}) + kInitial1To8 +
    Lines({"   10    4    4    1    3    9    2", "    2    3    2"}) + kNodes1To8 +
    Lines({"         9       0.0    2000.0", "        10   1234.56    2000.0"}) + kElements1To3 +
    Lines({"         4     7     8    10     9       2       8.800E-01       2.350E+03       1.050E+00       1.000E+00"}) +
    kFixed + Lines({"         2", "         3", "         4"}) +
    Lines({"     4    10     9     3  9999        14.0000         8.5000         0.0000",
           "     4     8    10     4     5         6.2500         5.5000         1.1250"}) +
    kInitial1To8 + Lines({"      -1.5", "      -1.5"});

// Rises: lift 1 40 (1 - exp(-1.2 t)) from step 0; lift 2 35 (1 - exp(-0.8 (t - 0.5)))
// from step 3, nothing up to t0 = 0.5 days (step 4).
const std::string kTwoLiftSchedule = Lines({
    "    2",
    "    5",
    "   10",
    "    4",
    "    0    8    3",
    "    3   10    4",
    "    0      0.00  2024   4   1     00.00   20.50    0.0000    0.0000",
    "    1      6.00  2024   4   1     06.00   19.25   10.3673    0.0000",
    "    2     12.00  2024   4   1     12.00   18.00   18.0475    0.0000",
    "    3     24.00  2024   4   2     00.00   21.40   27.9522    0.0000",
    "    4     36.00  2024   4   2     12.00   -2.50   33.3880    0.0000",
    "    5     48.00  2024   4   3     00.00   22.00   36.3713   11.5388",
});

using SaveTempDataTest = ThermalProjectTest;

TEST_F(SaveTempDataTest, WritesTheDeckAndScheduleOfTwoLiftsFromTheWorkFiles) {
    WriteAll(TwoLiftWorkFiles());
    // What memory holds is not this project's: a stress mesh command ran, and
    // step dates and rises of another project are still there.
    Data.DofPerNode = 2;
    // The leftovers must differ from everything the project holds, so that one reused value shows
    // up: an old date as 1999 in the schedule, an old rise as 77.0000. HeatRise even has the right
    // size, five steps by two lifts, so a check of the size alone would not notice it.
    Data.StepDate.ReDim(Data.MaxStep);
    Data.StepDate.Fill(DateTime::FromDate(1999, 12, 31));
    Data.HeatRise.ReDim(5, 2);
    Data.HeatRise.Fill(77);

    SaveTempData(Data);

    EXPECT_EQ(Read(".dat"), kTwoLiftDeck);
    // The last line can be traced by hand: lift 2 is placed at 24 h, so at 48 h it is 1 day old
    // and its rise is 35 (1 - exp(-0.8 * 0.5)) = 11.5388.
    EXPECT_EQ(Read(".stp"), kTwoLiftSchedule);
    EXPECT_FALSE(Exists(".kis"));
    // The save must leave this setting as the stress command left it.
    EXPECT_EQ(Data.DofPerNode, 2);
    EXPECT_EQ(Data.CompositeHeatModel, 0);
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(Data.StepCount, 5);
    // Row 0 and column 0 are padding, since the tables in Data count from 1. The rows repeat the
    // two lift lines of the schedule: start step, nodes, elements.
    const int liftTable[3][4] = {{0}, {0, 0, 8, 3}, {0, 3, 10, 4}};
    for (int l = 1; l <= 2; ++l)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(Data.LiftTable(l, k), liftTable[l][k]) << l << "," << k;
    // The counts left in memory are those of the last stage written, 2 3 2, not the 2 2 1 of stage
    // 1.
    EXPECT_EQ(Data.DatCount(1), 2);
    EXPECT_EQ(Data.DatCount(2), 3);
    EXPECT_EQ(Data.DatCount(3), 2);
    EXPECT_EQ(Data.StepDate(5), DateTime::FromDate(2024, 4, 3));
    EXPECT_EQ(Data.LiftData(2, 6), 0.5);
    // No partial file may remain beside the finished ones.
    for (const char* part : {".dat.part", ".stp.part", ".kis.part"}) EXPECT_FALSE(Exists(part));
}

// With the composite model on, the save writes two schedules of the same steps: a full one and one
// thinned to every fifth step. A step is 0.24 h here, so step 5 is at 1.20 h and lift 1 has risen
// 40 (1 - exp(-1.2 * 0.05)) = 2.3294.
TEST_F(SaveTempDataTest, CompositeModelWritesEveryStepToKisAndEveryFifthToStp) {
    WriteAll(CompositeWorkFiles());
    SaveTempData(Data);
    EXPECT_EQ(Data.CompositeHeatModel, 1);

    // Twelve steps: steps 0, 5 and 10 renumbered 0, 1, 2; lift 2 placed at
    // step 7 starts at step 1.  Lift 2's rise is left to the composite model.
    EXPECT_EQ(Read(".stp"), Lines({
                                "    2",
                                "    2",
                                "   10",
                                "    4",
                                "    0    8    3",
                                "    1   10    4",
                                "    0      0.00  2024   4   1     00.00   10.00    0.0000    0.0000",
                                "    1      1.20  2024   4   1     01.00   15.00    2.3294    0.0000",
                                "    2      2.40  2024   4   1     02.00   20.00    4.5232    0.0000",
                            }));
    const std::string kis = Read(".kis");
    // The full schedule keeps the original numbering, with 12 steps and lift 2 at step 7, where
    // the thinned one has 2 steps and lift 2 at step 1.
    const std::string head = Lines({"    2", "   12", "   10", "    4", "    0    8    3", "    7   10    4"});
    EXPECT_EQ(kis.substr(0, head.size()), head);
    EXPECT_NE(kis.find(Lines({"    5      1.20  2024   4   1     01.00   15.00    2.3294    0.0000"})),
              std::string::npos);
    EXPECT_NE(kis.find(Lines({"    7      1.68  2024   4   1     02.00   17.00    3.2227    0.0000"})),
              std::string::npos);
    // The last step, 12, is not a multiple of 5: it is in ".kis" only.
    const std::string last = "   12      2.88  2024   4   1     03.00   22.00    5.3645    0.0000\r\n";
    ASSERT_GE(kis.size(), last.size());
    EXPECT_EQ(kis.substr(kis.size() - last.size()), last);
    // Six header lines, then steps 0 to 12, which are 13 lines.
    EXPECT_EQ(std::count(kis.begin(), kis.end(), '\n'), 6 + 13);
}

// When the model is off, the save neither rewrites nor deletes a full schedule that is already
// there.
TEST_F(SaveTempDataTest, WithoutTheCompositeModelAnOldKisStaysUntouched) {
    WriteAll(TwoLiftWorkFiles());
    Write(".kis", "an older full schedule\r\n");
    SaveTempData(Data);
    EXPECT_EQ(Read(".kis"), "an older full schedule\r\n");
    EXPECT_EQ(Read(".stp"), kTwoLiftSchedule);
}

// A stage runs from element 1 to the highest-numbered element whose lift is not above the stage's,
// whatever lifts lie between. With element 10 moved to lift 2, stage 1 ends at element 9 and node
// 2 * 9 + 2 = 20. Ground counts as present from the first stage, so ground at number 20 stretches
// stage 1 over the whole column. Expected values are given as nodes, then elements.
TEST(StageOf, TakesThePrefixUpToTheLastElementOfTheLift) {
    // Twenty elements in a column of 2 x 21 nodes, element e on nodes
    // 2e-1, 2e, 2e+2, 2e+1.
    struct Case {
        const char* name;
        std::map<int, int> lifts;  // element -> lift, other elements lift 1 for e <= 10, 2 above
        ModelStage stage1, stage2;
    } cases[] = {
        {"in placing order", {}, {22, 10}, {42, 20}},
        {"element 5 of lift 2", {{5, 2}}, {22, 10}, {42, 20}},
        {"element 10 of lift 2", {{10, 2}}, {20, 9}, {42, 20}},
        {"ground (lift 0) numbered last", {{20, 0}}, {42, 20}, {42, 20}},
        {"no element of lift 1", {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}},
         {0, 0}, {42, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramData Data;
        SetDefaults(Data);
        Data.ElementCount = 20;
        Data.ElementNode.ReDim(20, 4);
        Data.ElementLift.ReDim(20);
        for (int e = 1; e <= 20; ++e) {
            const int corners[] = {2 * e - 1, 2 * e, 2 * e + 2, 2 * e + 1};
            for (int k = 1; k <= 4; ++k) Data.ElementNode(e, k) = corners[k - 1];
            Data.ElementLift(e) = c.lifts.count(e) ? c.lifts.at(e) : (e <= 10 ? 1 : 2);
        }
        const ModelStage s1 = StageOf(Data, 1), s2 = StageOf(Data, 2);
        EXPECT_EQ(s1.NodeCount, c.stage1.NodeCount);
        EXPECT_EQ(s1.ElementCount, c.stage1.ElementCount);
        EXPECT_EQ(s2.NodeCount, c.stage2.NodeCount);
        EXPECT_EQ(s2.ElementCount, c.stage2.ElementCount);
    }
}

TEST(StageOf, HoldsTheNodesOfALaterLiftsElementInsideThePrefix) {
    // Element 2 belongs to lift 2 but is numbered inside stage 1, and its
    // nodes are the highest numbers: the stage must reach them, or the deck
    // would list an element whose nodes it does not hold.
    ProgramData Data;
    SetDefaults(Data);
    Data.ElementCount = 3;
    Data.ElementNode.ReDim(3, 4);
    Data.ElementLift.ReDim(3);
    // Row 0 and lift 0 are padding for counting from 1. Taking the nodes of the last element alone
    // would give 6; the highest node over elements 1 to 3 is 10.
    const int corners[4][4] = {{0}, {1, 2, 4, 3}, {7, 8, 10, 9}, {3, 4, 6, 5}};
    const int lifts[] = {0, 1, 2, 1};
    for (int e = 1; e <= 3; ++e) {
        Data.ElementLift(e) = lifts[e];
        for (int k = 1; k <= 4; ++k) Data.ElementNode(e, k) = corners[e][k - 1];
    }
    const ModelStage stage = StageOf(Data, 1);
    EXPECT_EQ(stage.ElementCount, 3);
    EXPECT_EQ(stage.NodeCount, 10);
}

TEST(WriteThermalInputDeck, AStageWithoutFixedNodesHeatOrEdgesHasZeroCountsAndNoSuchLines) {
    ProgramData Data;
    SetDefaults(Data);
    // The node and element arrays are filled below without a ReDim, so this call has to come
    // first.
    ArrayIni(Data);
    Data.LiftCount = 1;
    Data.NodeCount = 4;
    Data.ElementCount = 1;
    const double xy[5][2] = {{0}, {0, 0}, {1000, 0}, {1000, 750.125}, {0, 750.125}};
    for (int n = 1; n <= 4; ++n) {
        Data.NodeX(n) = xy[n][0];
        Data.NodeY(n) = xy[n][1];
        // Has more decimals than the deck keeps, so it shows the rounding: 12.3456 is written as
        // 12.346.
        Data.NodeInitialTemp(n) = 12.3456;
    }
    for (int k = 1; k <= 4; ++k) Data.ElementNode(1, k) = k;
    Data.ElementLift(1) = 1;
    Data.ElementMaterial(1, 1) = 2.7;
    Data.ElementMaterial(1, 2) = 2400;
    Data.ElementMaterial(1, 3) = 0.00115;
    Data.ElementMaterial(1, 4) = 1;
    std::ostringstream out;
    WriteThermalInputDeck(out, Data);
    // Element 1 is of lift 1, but no heat is given for that lift, so the heat count is 0 too.
    // After the three zeros the text goes straight to nodes, elements and initial temperatures.
    EXPECT_EQ(out.str(),
              Lines({"    1", "    4    1    4    1    3    9    2", "    0    0    0",
                     "         1       0.0       0.0", "         2    1000.0       0.0",
                     "         3    1000.0   750.125", "         4       0.0   750.125",
                     "         1     1     2     3     4       1       2.700E+00       2.400E+03       1.150E-03       1.000E+00",
                     "    12.346", "    12.346", "    12.346", "    12.346"}));
    EXPECT_EQ(Data.DatCount(1), 0);
    EXPECT_EQ(Data.DatCount(2), 0);
    EXPECT_EQ(Data.DatCount(3), 0);
}

}  // namespace
