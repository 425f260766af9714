/*
 * Checks the readers that turn result files into a ResultView, using text made by the fixtures and
 * by the analyses' own writers. Each reader takes a scanner, the table limits and a view, and the
 * tests follow the numbers through it: colour ranges, placement by lift and step, and values read
 * back unchanged. Damaged counts must be refused before the tables are allocated. The budget tests
 * read from disk, because a Gauss table that is too large is then served step by step from its
 * file.
 */
#include "results/ResultView.h"

#include "ResultProject.h"
#include "platform/NumberScanner.h"
#include "platform/RunTime.h"
#include "platform/testing/ErrorOf.h"
#include "results/NodalResultFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using namespace result_files;

using ViewReader = std::function<void(NumberScanner&, const ResultLimits&, ResultView&)>;

// Returns the view by value and lets errors pass through. Tests of refused input build the view
// themselves, so they can still look at it after the throw.
ResultView Read(const std::string& text, const ViewReader& read, const ResultLimits& limits = Capacities()) {
    ResultView view;
    NumberScanner in(text, "p");
    read(in, limits, view);
    return view;
}

const ViewReader kTemp = ReadTemp;
// The number passed here is how many stress components to keep: 1 for the colour map, 3 for s1, s2
// and the angle.
const ViewReader kS1 = [](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadStress(in, l, 1, v); };
const ViewReader kGauss = [](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadStress(in, l, 3, v); };
// The last argument asks for stress and tensile strength besides the crack index. Left out, as a
// later test does, it gives the crack index alone.
const ViewReader kFem = [](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadFEMCrackIndex(in, l, v, true); };
// For CP files the flag chooses one table or the other from the same text: true keeps the stress,
// false the crack index.
const ViewReader kCPStress = [](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadCPMStress(in, l, true, v); };
const ViewReader kCPCrack = [](NumberScanner& in, const ResultLimits& l, ResultView& v) { ReadCPMStress(in, l, false, v); };

// Cycles through the values of a case.
std::function<double(int)> Cycle(std::vector<double> values) {
    // Node numbers start at 1, so i = 1 gives the first value, and with three values i = 4 gives
    // the first again. The list is captured by value because the parameter is gone once the
    // function returns.
    return [values](int i) { return values[static_cast<std::size_t>(i - 1) % values.size()]; };
}

// ---- Colour ranges -----------------------------------------------------------

struct RangeCase {
    const char* name;
    std::vector<double> values;
    double min, max;
};

// The lower end goes down to a multiple of ten: 12.3 gives 10 and -0.5 gives -10. From 10 on, the
// upper end is the next ten strictly above, so 50 gives 60. Below 10 the fraction is dropped and
// one added: 8.3 gives 9, and -0.5 gives 0 + 1 = 1.
TEST(ResultRangeTest, TemperatureRange) {
    const RangeCase cases[] = {
        {"12.3..47.9", {12.3, 30, 47.9}, 10, 50},       {"largest exactly 50", {12.3, 50.0}, 10, 60},
        {"2.1..8.3", {2.1, 5, 8.3}, 0, 9},               {"largest 9.99", {2.1, 9.99}, 0, 10},
        {"largest exactly 10", {2.1, 10.0}, 0, 20},      {"all negative", {-4.5, -2, -0.5}, -10, 1},
        {"all above 100", {105, 130}, 100, 140},        {"smallest -0.5", {-0.5, 20}, -10, 30},
    };
    for (const RangeCase& c : cases) {
        const auto value = Cycle(c.values);
        // One lift placed at step 0 with last step 0 makes a single record, so the cycled values
        // are the whole input to the range.
        const ResultView v = Read(TemperatureFile({{0}, 0}, [&](int n, int) { return value(n); }), kTemp);
        EXPECT_TRUE(v.TempScaleSet) << c.name;
        EXPECT_EQ(v.TempScaleMin, c.min) << c.name;
        EXPECT_EQ(v.TempScaleMax, c.max) << c.name;
    }
}

// Each end is rounded down to a whole number and then moved by one in the direction of its own
// sign. -1.7 goes to -2 and then -3, while 2.3 goes to 2 and then 3. The sign decides and not the
// end of the range, so a smallest value of 0.4 gives 0 + 1 = 1, and a largest of -0.5 gives -1 - 1
// = -2.
TEST(ResultRangeTest, FEMStressRangeGoesOneUnitBeyondEachEndAwayFromZero) {
    const RangeCase cases[] = {
        {"-1.7..2.3", {-1.7, 0.5, 2.3}, -3, 3},
        {"0.4..2.3", {0.4, 2.3}, 1, 3},
        {"-3.0..-0.5", {-3.0, -0.5}, -4, -2},
        {"largest exactly 2.0", {0.4, 2.0}, 1, 3},
    };
    for (const RangeCase& c : cases) {
        const auto value = Cycle(c.values);
        // p + 9 * (e - 1) numbers the points on through the elements: point 1 of element 2 is 10.
        // The cycle therefore runs over element borders without starting again.
        const ResultView v = Read(GaussStressFile({{0}, 1}, [&](int p, int e, int) { return value(p + 9 * (e - 1)); }), kS1);
        EXPECT_EQ(v.StressScaleMin, c.min) << c.name;
        EXPECT_EQ(v.StressScaleMax, c.max) << c.name;
    }
    // Lifts but no step record would leave the trackers at their start
    // values, an inverted range [101, -101]; the stress analysis computes at
    // least one step, so such a file is damaged and refused.
    ResultView none;
    // The header gives 1 lift, 0 steps, 9 nodes and 4 elements, and the lift row agrees with it,
    // so the missing steps are the sole reason for refusal.
    NumberScanner in(std::string_view("1 0 9 4\r\n 0 9 4\r\n"), "p.sre");
    EXPECT_EQ(ErrorOf([&] { ReadStress(in, Capacities(), 1, none); }), Err::SubscriptOutOfRange);
    EXPECT_FALSE(none.StressScaleSet);
}

// The upper end follows the temperature rule once a negative largest value is raised to 0, which
// gives 0 + 1 = 1. The lower end goes down to a ten but stops at 0: 15.3 gives 10, and -1.2 gives
// 0 where the temperature range would give -10.
TEST(ResultRangeTest, CPStressRangeGoesToTensAndNeverBelowZero) {
    const RangeCase cases[] = {
        {"0.3..2.7", {0.3, 2.7}, 0, 3},         {"-1.2..12.5", {-1.2, 12.5}, 0, 20},
        {"largest exactly 10", {1, 10.0}, 0, 20}, {"largest 9.99", {1, 9.99}, 0, 10},
        {"smallest 15.3", {15.3, 18}, 10, 20},
        // Never in tension: 0 to 1, not the inverted 0 to -12 (or 0 to -99
        // below the tracker's start) that would paint the section red.
        {"all compressive", {-12.5, -50}, 0, 1}, {"all below -100", {-150, -120}, 0, 1},
        {"largest -0.5", {-3, -0.5}, 0, 1},
    };
    for (const RangeCase& c : cases) {
        const auto value = Cycle(c.values);
        const ResultView v = Read(CPStressFile({{1}}, [&](int n, int) { return value(n); }), kCPStress);
        EXPECT_EQ(v.StressScaleMin, c.min) << c.name;
        EXPECT_EQ(v.StressScaleMax, c.max) << c.name;
    }
    // A section without step records (the range [100, -99] of the trackers'
    // start values): the cut-out refuses a section without steps, so such a
    // file is damaged and refused.
    ResultView none;
    // One lift, no steps and 12 nodes, then the lift's row with 0 steps, 12 nodes and 6 elements.
    // The counts agree with each other, so again it is the absence of steps that is refused.
    NumberScanner in(std::string_view("1 0 12\r\n 0 12 6\r\n"), "p.cst");
    EXPECT_EQ(ErrorOf([&] { ReadCPMStress(in, Capacities(), true, none); }), Err::SubscriptOutOfRange);
    EXPECT_FALSE(none.StressScaleSet);
}

// Here the upper end is the next ten strictly above even for small values: 3.2 gives 10, where the
// temperature rule would give 4. The lower end goes down to a ten, so -2.5 gives -10.
TEST(ResultRangeTest, ExtremeRangeGoesOutwardToTens) {
    const RangeCase cases[] = {
        {"23.4..57.8", {23.4, 40, 57.8}, 20, 60}, {"largest exactly 60", {23.4, 60.0}, 20, 70},
        {"stresses 0.5..3.2", {0.5, 3.2}, 0, 10}, {"stresses -2.5..4.0", {-2.5, 4.0}, -10, 10},
        {"all above 100", {105, 130}, 100, 140},
    };
    for (const RangeCase& c : cases) {
        const int nodes = static_cast<int>(c.values.size());
        // Column 1 holds the extreme and column 2 its day. The range comes from the extremes, so
        // the day column is left unset.
        Array<double> max;
        max.ReDim(nodes, 2);
        for (int n = 1; n <= nodes; ++n) max(n, 1) = c.values[static_cast<std::size_t>(n - 1)];
        std::ostringstream mtp;
        WriteMaxTemperature(mtp, nodes, 0, max);
        const ResultView t = Read(mtp.str(), ReadMaxTemp);
        EXPECT_EQ(t.MaxTempScaleMin, c.min) << c.name;
        EXPECT_EQ(t.MaxTempScaleMax, c.max) << c.name;

        // The same numbers go through the other writer and reader, which holds both kinds of
        // extreme to one rounding rule.
        NodeExtremes x;
        x.Reset(nodes);
        for (int n = 1; n <= nodes; ++n) x.MaxStressHist(n, 1) = max(n, 1);
        std::ostringstream fmx;
        WriteExtremesFile(fmx, x, 0);
        const ResultView s = Read(fmx.str(), ReadMaxStress);
        EXPECT_EQ(s.MaxStressScaleMin, c.min) << c.name;
        EXPECT_EQ(s.MaxStressScaleMax, c.max) << c.name;
    }
    // No node would give the inverted range [100, 10]; an analysis writes the
    // extremes of a model with nodes, so such a file is damaged and refused.
    for (const ViewReader& read : {ViewReader(ReadMaxTemp), ViewReader(ReadMaxStress)}) {
        ResultView none;
        NumberScanner in(std::string_view(" 0             0 \r\n"), "p.mtp");
        EXPECT_EQ(ErrorOf([&] { read(in, Capacities(), none); }), Err::SubscriptOutOfRange);
        EXPECT_FALSE(none.MaxTempScaleSet || none.MaxStressScaleSet);
    }
}

// ---- Placement -----------------------------------------------------------------

const Schedule kThreeLifts{{0, 10, 20}, 30};

// Lifts placed at steps 0, 10 and 20 make the records grow in length. A step's record covers the
// nodes standing at that step, and the rest of the table's row must read as 0, not as leftovers or
// as an error.
TEST(ResultPlacementTest, TemperatureRecordsFollowTheirLiftsModelAndTheStepTheyCarry) {
    const ResultView v = Read(TemperatureFile(kThreeLifts), kTemp);
    EXPECT_EQ(v.LiftCount, 3);
    EXPECT_EQ(v.StepCount, 30);
    // The lift table has one row beyond the last lift, and its first column holds the final step.
    // Lift l then lasts until the entry in row l + 1, without a special case for the last lift.
    EXPECT_EQ(v.LiftTable(4, 1), 30);
    EXPECT_EQ(v.NodeTemp.NodeRows(), StageNodes(3));
    // Temperature has a record for step 0, so this loop starts at 0, while the stress loops start
    // their records at 1.
    for (int k = 0; k <= 30; ++k) {
        ASSERT_TRUE(v.NodeTemp.HasStep(k)) << k;
        EXPECT_EQ(v.StepDay(k), DayOf(k));
        const int placed = StageNodes(kThreeLifts.LiftOfStep(k));
        for (int n = 0; n <= StageNodes(3); ++n)
            EXPECT_EQ(v.NodeTemp.At(n, k), n >= 1 && n <= placed ? static_cast<float>(TempOf(n, k)) : 0.0f)
                << n << " " << k;
    }
    // Node and step numbers past the table give an empty value, unlike nodes not yet placed, which
    // give 0. A step past the end gives an empty row.
    EXPECT_FALSE(v.NodeTemp.At(StageNodes(3) + 1, 30));
    EXPECT_FALSE(v.NodeTemp.At(1, 31));
    EXPECT_TRUE(v.NodeTemp.Step(31).empty());

    // The thermal analysis writes its records in step order: a record
    // carrying step 7 where step 0 stands is damage, refused whole.
    const Schedule one{{0}, 8};
    // The steps 0 to 8 are each written once and the header is correct, so the order alone is at
    // fault. A reader that filed records by the number they carry would accept this text.
    std::ostringstream out;
    WriteTemperatureHeader(out, 1, 8, one.LiftTable());
    for (int k : {7, 0, 1, 2, 3, 4, 5, 6, 8})
        WriteNodalRecord(out, k, TemperatureIndexWidth, DayOf(k), Values(9, [&](int n) { return TempOf(n, k); }), 9);
    ResultView shuffled;
    const std::string text = out.str();
    NumberScanner in(text, "p.tmp");
    EXPECT_EQ(ErrorOf([&] { ReadTemp(in, Capacities(), shuffled); }), Err::BadRecordNumber);
    // The order is found wrong while records are being read, yet the caller's view must not be
    // left with a partly filled table.
    EXPECT_FALSE(shuffled.NodeTemp.IsAllocated());
}

// Stress records are taken by their position, so the j-th record belongs to step j. Step 0 has no
// record and shows a crack index of 20 with zero stress. Nodes not yet placed get the same 20,
// since an index of 0 would look like severe cracking.
TEST(ResultPlacementTest, StressRecordsGoByTheirPlaceAndUnplacedNodesShowNoCrack) {
    const ResultView v = Read(NodalStressFile(kThreeLifts), kFem);
    EXPECT_EQ(v.StepCount, 30);
    EXPECT_EQ(v.ElementCount, StageElements(3));
    for (int n = 0; n <= StageNodes(3); ++n) {
        // Row 0 lies outside the node numbers and stays 0. The value 20 is filled in from node 1
        // on.
        EXPECT_EQ(v.NodeCrackIndex.At(n, 0), n == 0 ? 0.0 : 20.0) << n;
        EXPECT_EQ(v.NodeStress.At(n, 0), 0.0) << n;
    }
    for (int j = 1; j <= 30; ++j) {
        EXPECT_EQ(v.StepDay(j), DayOf(j));
        // LiftOfRecord is used here and LiftOfStep for temperatures. Stress and temperature files
        // find a record's lift by separate functions, and the one must not replace the other.
        const int placed = StageNodes(kThreeLifts.LiftOfRecord(j));
        for (int n = 1; n <= StageNodes(3); ++n) {
            EXPECT_EQ(v.NodeCrackIndex.At(n, j), n <= placed ? static_cast<float>(CrackOf(n, j)) : 20.0f) << n << " " << j;
            EXPECT_EQ(v.NodeStress.At(n, j), n <= placed ? static_cast<float>(StressOf(n, j)) : 0.0f) << n << " " << j;
            EXPECT_EQ(v.NodeTensileStrength.At(n, j), n <= placed ? static_cast<float>(StrengthOf(n, j)) : 0.0f);
        }
    }
    // The crack-index mode keeps the crack index alone.
    ResultView crackOnly;
    const std::string text = NodalStressFile(kThreeLifts);
    NumberScanner in(text, "p.fem");
    ReadFEMCrackIndex(in, Capacities(), crackOnly);
    EXPECT_TRUE(crackOnly.NodeCrackIndex.IsAllocated());
    EXPECT_FALSE(crackOnly.NodeStress.IsAllocated());
    EXPECT_FALSE(crackOnly.NodeTensileStrength.IsAllocated());
}

// Each CP lift brings its own count of records, and the step number runs on over them: records 1
// to 3 belong to lift 1 with 12 nodes, and 4 to 7 to lift 2 with 20.
TEST(ResultPlacementTest, CPRecordsRunOnOverTheLiftsWithEachLiftsNodes) {
    const std::string text = CPStressFile({{3, 4}});
    const ResultView v = Read(text, kCPStress);
    EXPECT_EQ(v.LiftCount, 2);
    EXPECT_EQ(v.StepCount, 7);
    EXPECT_EQ(v.NodeCount, 20);
    // Row 0 and column 0 are padding so that the indices match the 1-based table. The columns are
    // the lift's steps, nodes and elements.
    const int table[3][4] = {{}, {0, 3, 12, 6}, {0, 4, 20, 12}};
    for (int l = 1; l <= 2; ++l)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(v.CPLiftTable(l, c), table[l][c]);
    for (int j = 1; j <= 7; ++j) {
        EXPECT_EQ(v.StepDay(j), DayOf(j));
        const int placed = j <= 3 ? 12 : 20;
        for (int n = 1; n <= 20; ++n)
            EXPECT_EQ(v.NodeStress.At(n, j), n <= placed ? static_cast<float>(StressOf(n, j)) : 0.0f) << n << " " << j;
    }
    EXPECT_FALSE(v.NodeCrackIndex.IsAllocated());
    const ResultView crack = Read(text, kCPCrack);
    EXPECT_FALSE(crack.NodeStress.IsAllocated());
    // Node 20 belongs to the second lift. At step 3 it is not there yet and shows 20, as it does
    // at step 0, and from step 4 on it shows the value in the file.
    EXPECT_EQ(crack.NodeCrackIndex.At(20, 3), 20.0);
    EXPECT_EQ(crack.NodeCrackIndex.At(20, 0), 20.0);
    EXPECT_EQ(crack.NodeCrackIndex.At(20, 4), static_cast<float>(CrackOf(20, 4)));
    // The elements drawn at a CP step come from the lift whose records reach it.
    EXPECT_EQ(v.ElementsAtStep(3, ResultView::ElementRule::CPStepRecord), 6);
    EXPECT_EQ(v.ElementsAtStep(4, ResultView::ElementRule::CPStepRecord), 12);
    // Step 8 lies past the 3 + 4 = 7 records, so no lift reaches it and there is nothing to draw.
    EXPECT_EQ(v.ElementsAtStep(8, ResultView::ElementRule::CPStepRecord), 0);
}

// Setting s1 to the point number makes a swap of points visible: a value stored at the wrong point
// would no longer equal its index. The fixture gives s2 as the opposite of s1, hence -p for the
// second component.
TEST(ResultPlacementTest, GaussRecordsKeepTheAnalysisOrderOfThePointsAndTheLastRecordsArrowScale) {
    // s1 = p: the value of point p is stored at p; its position goes with it.
    const Schedule s = TwoLifts();
    const ResultView v = Read(GaussStressFile(s, [](int p, int, int) { return p; }), kGauss);
    for (int j = 1; j <= 8; ++j) {
        const GaussStep step = v.GaussStress.Step(j);
        ASSERT_TRUE(step) << j;
        for (int e = 1; e <= StageElements(2); ++e)
            for (int p = 1; p <= 9; ++p) {
                // Elements of a lift not yet placed at this record read as 0 in the three
                // components, while the step itself is still valid.
                const bool placed = e <= StageElements(s.LiftOfRecord(j));
                EXPECT_EQ(step.At(1, p, e), placed ? p : 0.0) << j << " " << e << " " << p;
                EXPECT_EQ(step.At(2, p, e), placed ? -p : 0.0);
                EXPECT_EQ(step.At(3, p, e), placed ? AngleOf(p, e) : 0.0);
            }
    }
    for (int e = 1; e <= StageElements(2); ++e)
        for (int p = 1; p <= 9; ++p) {
            ASSERT_TRUE(v.GaussPoint(p, e));
            // The tolerance is half a unit in the third decimal, so these positions need not match
            // the computed ones exactly, while the stresses above must.
            EXPECT_NEAR(v.GaussPoint(p, e)->first, GaussX(p, e), 5e-4);
            EXPECT_NEAR(v.GaussPoint(p, e)->second, GaussY(p, e), 5e-4);
        }
    // Point p = 3 (i - 1) + j: x grows with i, y with j.
    EXPECT_LT(v.GaussPoint(3, 1)->first, v.GaussPoint(4, 1)->first);
    // Points 1 and 2 share i = 1 and have j = 1 and 2, so y must rise. Points 1 and 4 share j = 1
    // with i = 1 and 2, so y must be equal. Exchanging i and j would fail both checks.
    EXPECT_LT(v.GaussPoint(1, 1)->second, v.GaussPoint(2, 1)->second);
    EXPECT_EQ(v.GaussPoint(1, 1)->second, v.GaussPoint(4, 1)->second);

    // The colour map keeps s1 alone.
    const ResultView s1 = Read(GaussStressFile(s), kS1);
    // Asking for a component that was not kept gives an empty value, so a caller cannot take a
    // missing s2 for a stress of 0.
    EXPECT_EQ(s1.GaussStress.Components(), 1);
    EXPECT_EQ(s1.GaussStress.At(1, 9, 8, 8), static_cast<float>(S1Of(9, 8, 8)));
    EXPECT_FALSE(s1.GaussStress.At(2, 9, 8, 8));

    // Largest |s| of the last two records 3.1, then 2.4: the last one counts.
    const ResultView arrow = Read(GaussStressFile({{0}, 2},
                                                  [](int p, int e, int j) {
                                                      if (j == 1) return p == 5 && e == 1 ? 3.1 : 0.5;
                                                      return p == 2 && e == 3 ? -2.4 : 0.3;
                                                  }),
                                  kGauss);
    // The second record's largest magnitude is |-2.4| = 2.4. Keeping the maximum over the file
    // would give 3.1, and ignoring the sign would give 0.3.
    EXPECT_EQ(arrow.ArrowStressMax, 2.4);
}

// The file holds four corners for each element, and the reader copies corner 1 to corner 5. The
// deformed outline then closes with the same loop as the undeformed one, also for elements not yet
// placed.
TEST(ResultPlacementTest, DisplacementsCloseEachOutlineAndScaleByTheLargestOfEitherSign) {
    const Schedule s = TwoLifts();
    const ResultView v = Read(DisplacementFile(s), ReadDisplacement);
    for (int j = 1; j <= 8; ++j)
        for (int e = 1; e <= StageElements(2); ++e) {
            const bool placed = e <= StageElements(s.LiftOfRecord(j));
            for (int k = 1; k <= 4; ++k)
                for (int c = 1; c <= 2; ++c)
                    EXPECT_EQ(v.CornerDisp.At(k, c, e, j), placed ? static_cast<float>(DispOf(k, c, e, j)) : 0.0f);
            for (int c = 1; c <= 2; ++c) EXPECT_EQ(v.CornerDisp.At(5, c, e, j), v.CornerDisp.At(1, c, e, j));
        }
    EXPECT_FALSE(v.CornerDisp.At(1, 1, StageElements(2) + 1, 1));
    // Step 0 is inside the table and reads as zero displacement. Step 9 is past the 8 records and
    // gives an empty value, as does an element past the last.
    EXPECT_EQ(v.CornerDisp.At(1, 1, 1, 0), 0.0);
    EXPECT_FALSE(v.CornerDisp.At(1, 1, 1, 9));

    // Components -0.8, 0.3 and 0.5: the largest of either sign is 0.8.
    const double components[] = {-0.8, 0.3, 0.5};
    const ResultView signs = Read(DisplacementFile({{0}, 1},
                                                   [&](int k, int c, int e, int) {
                                                       return e == 1 && c == 1 && k <= 3 ? components[k - 1] : 0.0;
                                                   }),
                                  ReadDisplacement);
    // Taking the plain maximum would give 0.5. The sign must be dropped before comparing, or a
    // movement mostly in the negative direction would be scaled too large.
    EXPECT_EQ(signs.MaxDisplacement, 0.8);
}

// ---- Round trips through the writers -------------------------------------------

TEST(ResultRoundTripTest, EveryValueWrittenByTheAnalysesIsReadBack) {
    // Values are compared after narrowing to float, because the step tables store floats. The
    // comparison is then exact, so the text format must carry enough digits to restore the same
    // float.
    const Schedule s = TwoLifts();
    const ResultView t = Read(TemperatureFile(s), kTemp);
    const ResultView f = Read(NodalStressFile(s), kFem);
    for (int k = 0; k <= 8; ++k)
        for (int n = 1; n <= StageNodes(s.LiftOfStep(k)); ++n) EXPECT_EQ(t.NodeTemp.At(n, k), static_cast<float>(TempOf(n, k)));
    for (int j = 1; j <= 8; ++j)
        for (int n = 1; n <= StageNodes(s.LiftOfRecord(j)); ++n) {
            EXPECT_EQ(f.NodeStress.At(n, j), static_cast<float>(StressOf(n, j)));
            EXPECT_EQ(f.NodeTensileStrength.At(n, j), static_cast<float>(StrengthOf(n, j)));
            EXPECT_EQ(f.NodeCrackIndex.At(n, j), static_cast<float>(CrackOf(n, j)));
        }
    // Temperature and nodal stress files carry the lift table under different headers. Both must
    // give the same rows: placing step, nodes and elements.
    for (int l = 1; l <= 2; ++l)
        for (const ResultView* v : {&t, &f}) {
            EXPECT_EQ(v->LiftTable(l, 1), s.Placing[static_cast<std::size_t>(l - 1)]);
            EXPECT_EQ(v->LiftTable(l, 2), StageNodes(l));
            EXPECT_EQ(v->LiftTable(l, 3), StageElements(l));
        }

    const ResultView mtp = Read(MaxTemperatureFile(2), ReadMaxTemp);
    const ResultView fmx = Read(ExtremeFile(StageNodes(2), StageElements(2)), ReadMaxStress);
    EXPECT_EQ(mtp.MaxListNodeCount, 15);
    EXPECT_EQ(mtp.MaxListElementCount, 8);
    EXPECT_EQ(fmx.MaxListRowsRead, 15);
    // ExtremeAt checks the rows read and whether the table exists. Row 16 lies past the 15 read,
    // and the temperature table was never filled from this file, so both come back empty.
    EXPECT_EQ(fmx.ExtremeAt(fmx.MinCrackNode, 15, 1), MinCrackOf(15));
    EXPECT_FALSE(fmx.ExtremeAt(fmx.MinCrackNode, 16, 1));
    EXPECT_FALSE(fmx.ExtremeAt(fmx.MaxTempNode, 1, 1));
    for (int n = 1; n <= 15; ++n) {
        // The extremes are compared without a cast to float, unlike the step tables, so they must
        // keep the full value parsed from the file.
        EXPECT_EQ(mtp.MaxTempNode(n, 1), MaxTempOf(n));
        EXPECT_EQ(mtp.MaxTempNode(n, 2), MaxTempDayOf(n));
        EXPECT_EQ(fmx.MaxStressNode(n, 1), MaxStressOf(n));
        EXPECT_EQ(fmx.MaxStressNode(n, 2), MaxTempDayOf(n));
        EXPECT_EQ(fmx.MinCrackNode(n, 1), MinCrackOf(n));
        EXPECT_EQ(fmx.MinCrackNode(n, 2), DayOf(n));
    }
}

// ---- Counts outside the tables --------------------------------------------------

// Counts that would size a table are checked before it is allocated.
TEST(ResultCountTest, CountsOutsideTheTablesAreError9AndAllocateNothing) {
    const std::string tmp = TemperatureFile(TwoLifts());
    // Headers differ by reader. A temperature file has lifts and steps and then the lift rows, so
    // in \"2 8 0 9 4 9 15 8\" the second lift is placed at step 9, after step 8. A nodal stress
    // file adds nodes and elements first, so \"1 8 9 4 0 15 4\" has a lift of 15 nodes under a
    // header of 9.
    struct Case {
        const char* name;
        std::string text;
        ViewReader read;
    } cases[] = {
        {"2 000 000 000 steps", "1 2000000000 0 9 4", kTemp},
        {"-5 nodes", "1 8 -5 4 0 9 4", kFem},
        {"21 lifts", "21 8", kTemp},
        {"a lift placed after the last step", "2 8 0 9 4 9 15 8", kTemp},
        {"placing steps that decrease", "2 8 4 9 4 2 15 8", kTemp},
        {"an earlier stage larger than the last", "2 8 0 15 4 4 9 8", kTemp},
        {"a stage beyond the header's nodes", "1 8 9 4 0 15 4", kFem},
        {"more nodes than the capacity", "1 8 3001 4", kCPStress},
        {"extremes of -5 nodes", "-5 4", ReadMaxStress},
        {"a displacement file of 3001 elements", "1 8 9 3001", ReadDisplacement},
    };
    for (const Case& c : cases) {
        ResultView v;
        NumberScanner in(c.text, "p");
        EXPECT_EQ(ErrorOf([&] { c.read(in, Capacities(), v); }), Err::SubscriptOutOfRange) << c.name;
        EXPECT_FALSE(v.NodeTemp.IsAllocated()) << c.name;
        EXPECT_FALSE(v.NodeStress.IsAllocated() || v.NodeCrackIndex.IsAllocated()) << c.name;
        EXPECT_FALSE(v.MaxStressNode.IsAllocated()) << c.name;
    }

    // Records beyond the tables: more CP or displacement records than the
    // header's steps; a record filed under a step outside 0..StepCount is not
    // the step it stands for.
    for (const auto& [text, read] : {std::pair<std::string, ViewReader>{"2 5 20 6 12 6", kCPStress},
                                     {"2 5 15 8 6 9 4", ReadDisplacement}})
        EXPECT_EQ(ErrorOf([&] { Read(text, read); }), Err::SubscriptOutOfRange) << text;
    // The edit is made on a copy of a valid file. Searching from the end for the step together
    // with its day finds the record of step 8 and not some other 8 among the numbers. Its step
    // becomes 9, one past the header's last.
    std::string outside = tmp;
    const std::string head = FieldLine().Field(8, "###0", TemperatureIndexWidth).Field(DayOf(8), "#0.0##", 10).Str();
    outside.replace(outside.rfind(head), 5, FieldLine().Field(9, "###0", TemperatureIndexWidth).Str());
    EXPECT_EQ(ErrorOf([&] { Read(outside, kTemp); }), Err::BadRecordNumber);
}

// ---- The budget ---------------------------------------------------------------------

using ResultBudgetTest = ResultProjectTest;

// The same file is read twice, once with room for the whole table and once with a budget one byte
// too small. The second view keeps where each step lies and reads it when asked, so the file must
// stay in place and unchanged while the view is used.
TEST_F(ResultBudgetTest, AGaussFileOverTheBudgetReadsThroughItsOffsetsToTheSameValues) {
    const Schedule s = TwoLifts();
    Write(".sre", GaussStressFile(s));
    const std::string path = Path(".sre");
    ResultView dense, offsets;
    {
        NumberScanner in(path);
        ReadStress(in, Capacities(), 3, dense);
    }
    ResultLimits small = Capacities();
    small.TableBudget = GaussStressTable::Bytes(3, StageElements(2), 8) - 1;
    {
        NumberScanner in(path);
        ReadStress(in, small, 3, offsets);
    }
    ASSERT_FALSE(dense.GaussStress.OnDemand());
    ASSERT_TRUE(offsets.GaussStress.OnDemand());
    // The ranges, the arrow scale and the point positions come from the first pass over the file.
    // They must not depend on whether the values were kept.
    EXPECT_EQ(offsets.StressScaleMin, dense.StressScaleMin);
    EXPECT_EQ(offsets.StressScaleMax, dense.StressScaleMax);
    EXPECT_EQ(offsets.ArrowStressMax, dense.ArrowStressMax);
    EXPECT_EQ(offsets.GaussXY, dense.GaussXY);
    // Steps asked for in any order, again and again.
    for (int j : {8, 0, 3, 3, 5, 1, 8, 2, 4, 6, 7}) {
        const GaussStep a = dense.GaussStress.Step(j), b = offsets.GaussStress.Step(j);
        ASSERT_TRUE(a && b) << j;
        for (int e = 1; e <= StageElements(2); ++e)
            for (int p = 1; p <= 9; ++p)
                for (int c = 1; c <= 3; ++c) ASSERT_EQ(a.At(c, p, e), b.At(c, p, e)) << j << " " << e << " " << p;
    }
    EXPECT_FALSE(offsets.GaussStress.Step(9));

    // The file changed since: reported, not read; the step read before stays.
    std::ofstream(path, std::ios::binary | std::ios::app) << " ";
    EXPECT_EQ(offsets.GaussStress.Step(7).State, StepState::Ok);
    EXPECT_EQ(offsets.GaussStress.Step(5).State, StepState::FileChanged);
    EXPECT_EQ(offsets.GaussStress.Step(7).State, StepState::FileChanged);
    EXPECT_NE(offsets.GaussStress.FileChangedText().find(path), std::string::npos);
}

// Node tables have no on-demand form, so one byte over the budget is a refusal. It comes as a
// UserMessageError with its own text and not as a numbered error, which is why the test catches it
// directly and looks for the path.
TEST_F(ResultBudgetTest, OtherTablesOverTheBudgetAreRefusedNamingTheFileWithNothingAllocated) {
    Write(".tmp", TemperatureFile(TwoLifts()));
    const std::string path = Path(".tmp");
    ResultLimits small = Capacities();
    small.TableBudget = NodeStepTable<float>::Bytes(StageNodes(2), 8) - 1;
    ResultView v;
    NumberScanner in(path);
    try {
        ReadTemp(in, small, v);
        // Reached when nothing was thrown. Without it, a reader that ignored the budget would skip
        // the catch block and leave the message unchecked.
        ADD_FAILURE() << "read";
    } catch (const UserMessageError& e) {
        EXPECT_NE(e.Text().find(path), std::string::npos) << e.Text();
    }
    EXPECT_FALSE(v.NodeTemp.IsAllocated());
    EXPECT_FALSE(v.TempScaleSet);
}

}  // namespace
