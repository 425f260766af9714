// The kept path of the thermal run (element matrices once per stage, kept
// factors, the right-hand side at the coupled positions, records written
// whole) against the plain path that does everything afresh: every result
// file byte for byte, with each solver, on an adiabatic project, a composite
// project and a project whose heat-transfer periods switch.
#include "ThermalTestProject.h"
#include "thermal/ThermalAnalysis.h"
#include "thermal/ThermalResultFiles.h"
#include "thermal/WorkerPool.h"

#include "platform/testing/ScriptedPlatform.h"

#include "platform/RunTime.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <sstream>

namespace {

// Ordinary Portland cement, 300 kg/m3, water-powder ratio 50 %, standard AE
// water reducer.
const char* kOrdinaryPortland = "300\r\n50\r\n9\r\n9\r\n55\r\n19\r\n4.3\r\n100\r\n0\r\n0\r\n0\r\n3380\r\n0\r\n0\r\n0\r\n2\r\n";

// Lifts of `rows` element rows on a section two blocks wide, each block
// `columns` elements of 400 mm.  Within a lift the new nodes are numbered
// block by block (the left block row by row, then the right one), as the
// mesh generator numbers them, so a few rows reach far across the band.
// The ground row is held at -2 °C (its first node at -0 °C); air on the top
// of each lift.
TestProject LayeredBlocks(int columns, int rows, int lifts) {
    TestProject p;
    p.LiftCount = lifts;
    const int width = 2 * columns;
    std::vector<std::vector<int>> node(width + 1, std::vector<int>(lifts * rows + 1, 0));
    for (int l = 1; l <= lifts; ++l) {
        const int first = l == 1 ? 0 : (l - 1) * rows + 1, last = l * rows;
        for (int block = 0; block < 2; ++block)
            for (int r = first; r <= last; ++r)
                for (int i = block == 0 ? 0 : columns + 1; i <= (block == 0 ? columns : width); ++i)
                    node[i][r] = p.AddNode(400.0 * i, 400.0 * r, r == 0 ? -2.0 : 18.0 + l);
        for (int r = (l - 1) * rows; r < last; ++r)
            for (int i = 0; i < width; ++i) {
                TestElement e;
                e.Node = {node[i][r], node[i + 1][r], node[i + 1][r + 1], node[i][r + 1]};
                e.Lift = l;
                if (i >= columns) e.Conductivity = 2.2;  // a second concrete
                p.Elements.push_back(e);
            }
    }
    p.Initial[node[0][0] - 1] = -0.0;
    for (int i = 0; i <= width; ++i) p.Fixed.push_back(node[i][0]);
    return p;
}

// The top edges of every lift, each in its lift's stage.
void AirOnTop(TestProject& p, int columns, int rows, const TestEdge& air) {
    const int width = 2 * columns;
    for (int l = 1; l <= p.LiftCount; ++l)
        for (int i = 0; i < width; ++i) {
            const int element = (l - 1) * rows * width + (rows - 1) * width + i + 1;
            TestEdge edge = air;
            edge.Lift = l;
            edge.Element = element;
            const std::array<int, 4>& n = p.Elements[element - 1].Node;
            edge.Node1 = n[2];
            edge.Node2 = n[3];
            p.Edges.push_back(edge);
        }
}

class ThermalKeptPathTest : public ThermalProjectFolder {
protected:
    void SetUp() override {
        ThermalProjectFolder::SetUp();
        Data.AppPath = ExecutableFolder();  // the shipped "set.dat"
    }

    struct Result {
        std::string Files;
        std::vector<std::uint64_t> Temperatures;  // every step's, as bits
        ThermalRunReport Report;
    };
    Result Run(int solver, bool plain, int threads = 0, WorkerPool::Sharing sharing = WorkerPool::Sharing::Judged) {
        Data.ThermalSolver = solver;
        ThermalRunOptions options;
        options.Plain = plain;
        options.Threads = threads;
        options.Sharing = sharing;
        Result r;
        // The files print four digits; the temperatures show any other bit.
        options.OnStep = [&](int, const Array<double>& t) {
            for (int n = 1; n <= Data.StageNodeCount; ++n) r.Temperatures.push_back(std::bit_cast<std::uint64_t>(t(n)));
        };
        r.Report = RunThermalAnalysis(Data, progress_, options);
        for (const char* extension : {".tmp", ".del", ".mtp", ".out", ".qdt"})
            r.Files += std::string(extension) + "\n" + Read(extension);
        return r;
    }

    // Both paths with every solver: the same bytes; the kept path factors
    // at most `maxKeptFactors` times.
    void ExpectTheSameFiles(int maxKeptFactors) {
        for (int solver = 0; solver <= 2; ++solver) {
            const Result plain = Run(solver, true);
            const Result kept = Run(solver, false);
            EXPECT_TRUE(plain.Files == kept.Files) << "solver " << solver;
            EXPECT_TRUE(plain.Temperatures == kept.Temperatures) << "solver " << solver;
            EXPECT_EQ(kept.Report.SolveCount, plain.Report.SolveCount) << "solver " << solver;
            EXPECT_EQ(plain.Report.FactorCount, plain.Report.SolveCount) << "solver " << solver;
            EXPECT_LE(kept.Report.FactorCount, maxKeptFactors) << "solver " << solver;
        }
    }

    // A composite project of three lifts placed at steps 0, 10 and 20, 30
    // steps of 0.24 h and 0.48 h in turn (but for a step of no length, when
    // asked); 512 heat-generating elements in the second stage, enough for
    // the kept path to share them out among threads, and more in the third.
    TestProject WriteSharedCompositeProject(int stepOfNoLength = 0) {
        TestProject p = LayeredBlocks(16, 8, 3);
        TestEdge air;
        air.Coef1 = 14;
        AirOnTop(p, 16, 8, air);
        p.LiftStart = {0, 10, 20};
        p.StepHour = {0};
        for (int s = 1; s <= 30; ++s)
            p.StepHour.push_back(p.StepHour.back() + (s == stepOfNoLength ? 0 : s % 2 == 0 ? 0.48 : 0.24));
        p.Ambient.assign(p.StepHour.size(), 15);
        WriteCompositeProject(p, kOrdinaryPortland);
        return p;
    }

    ScriptedProgress progress_;
};

// Adiabatic rise, two lifts, step lengths alternating between 1 h and 3 h,
// then six different ones that push the oldest factors out, then the first
// two again, and a step of length 0.
TEST_F(ThermalKeptPathTest, AnAdiabaticProjectWritesTheSameBytes) {
    TestProject p = LayeredBlocks(4, 3, 2);
    TestEdge air;
    air.Coef1 = 12;
    AirOnTop(p, 4, 3, air);
    p.LiftStart = {0, 14};
    std::vector<double> lengths;
    for (int k = 0; k < 10; ++k) lengths.push_back(k % 2 == 0 ? 1 : 3);
    for (double h : {2.0, 4.0, 6.0, 8.0, 12.0, 24.0, 1.0, 3.0, 0.0, 1.0, 3.0, 5.0}) lengths.push_back(h);
    lengths.insert(lengths.end(), {6, 6, 6, 12});
    p.StepHour = {0};
    for (double h : lengths) p.StepHour.push_back(p.StepHour.back() + h);
    for (int s = 0; s <= p.StepCount(); ++s) {
        p.Ambient.push_back(10 + 5 * std::sin(s * 0.7));
        const auto rise = [&](double placed) {
            const double t = p.StepHour[s] - placed;
            return t <= 0 ? 0.0 : 42 * (1 - std::exp(-0.05 * t));
        };
        p.Rise.push_back({rise(0), rise(p.StepHour[14])});
    }
    WriteProject(p);
    // Per stage: 1 h, 3 h, then 2..24 h, 1 h, 3 h again after eviction, 5 h,
    // 6 h and 12 h again; never one per step.
    ExpectTheSameFiles(20);
}

// The iterative solver against the direct one on the adiabatic project of
// two lifts: every temperature of every step within 1e-7 of the largest, so
// that the printed files are the same but where a value falls on a rounding
// half.  Stopping as soon as the residual allows (often after two steps)
// left them 1e-5 apart.
TEST_F(ThermalKeptPathTest, ICCGAgreesWithBandLDLTInEveryPrintedDigit) {
    TestProject p = LayeredBlocks(6, 3, 2);
    TestEdge air;
    air.Coef1 = 12;
    AirOnTop(p, 6, 3, air);
    p.LiftStart = {0, 12};
    EqualSteps(p, 30, 3);
    for (int s = 0; s <= p.StepCount(); ++s) {
        p.Ambient.push_back(10 + 5 * std::sin(s * 0.7));
        const auto rise = [&](double placed) {
            const double t = p.StepHour[s] - placed;
            return t <= 0 ? 0.0 : 42 * (1 - std::exp(-0.05 * t));
        };
        p.Rise.push_back({rise(0), rise(p.StepHour[12])});
    }
    WriteProject(p);
    const Result direct = Run(1, false);
    const Result iccg = Run(2, false);
    ASSERT_EQ(direct.Temperatures.size(), iccg.Temperatures.size());
    double largest = 0, worst = 0;
    for (std::size_t i = 0; i < direct.Temperatures.size(); ++i) {
        const double a = std::bit_cast<double>(direct.Temperatures[i]), b = std::bit_cast<double>(iccg.Temperatures[i]);
        largest = std::max(largest, std::abs(a));
        worst = std::max(worst, std::abs(a - b));
    }
    EXPECT_LE(worst, 1e-7 * largest);
    EXPECT_EQ(direct.Files, iccg.Files);
}

// The composite hydration-heat model, two passes a step.
TEST_F(ThermalKeptPathTest, ACompositeProjectWritesTheSameBytes) {
    const TestProject p = WriteSharedCompositeProject();
    // Step lengths are differences of the schedule's hours, so 0.48 h after
    // 0.72 h need not have the bits of 0.48 h after 1.2 h: one factor per
    // length met in each stage, and one for both passes of a step.
    std::set<std::pair<int, double>> lengths;
    for (int s = 1; s <= p.StepCount(); ++s)
        lengths.insert({1 + (s > 10) + (s > 20), p.StepHour[s] - p.StepHour[s - 1]});
    ExpectTheSameFiles(static_cast<int>(lengths.size()));
}

// The same project on any number of threads: the heat of a pass is shared
// out differently (contiguous shares, the rest taken by whichever thread is
// free, the calling thread forming the step system and writing the last
// step's records meanwhile), and the files and every temperature keep the
// bits of the plain path.  A step of no length has no pass to write the
// records before it in: after a step with records, and one with records of
// its own.
TEST_F(ThermalKeptPathTest, ACompositeProjectWritesTheSameBytesOnAnyNumberOfThreads) {
    for (int stepOfNoLength : {0, 16, 20}) {
        WriteSharedCompositeProject(stepOfNoLength);
        const Result plain = Run(1, true);
        for (int threads : {1, 2, 3, 4, 8}) {
            for (const auto sharing : {WorkerPool::Sharing::Judged, WorkerPool::Sharing::Always}) {
                const Result kept = Run(1, false, threads, sharing);
                const std::string where = std::to_string(threads) + " threads, no length at " +
                                          std::to_string(stepOfNoLength) +
                                          (sharing == WorkerPool::Sharing::Always ? ", always shared" : "");
                EXPECT_TRUE(kept.Files == plain.Files) << where;
                EXPECT_TRUE(kept.Temperatures == plain.Temperatures) << where;
                // Whether a judged round is shared depends on the machine's
                // load; one always shared is, wherever the test runs.
                if (threads > 1 && WorkerPool::UsableProcessors() > 1 && sharing == WorkerPool::Sharing::Always) {
                    EXPECT_GT(kept.Report.SharedRounds, 0) << where;
                    EXPECT_GT(kept.Report.SharedThreads, kept.Report.SharedRounds) << where << ": some rounds shared";
                }
            }
        }
    }
}

// Edges whose coefficient changes at different steps (one period not used,
// one where period 3 comes before period 2), fixed and varying step lengths:
// a factor per combination met, found again when it comes back.
TEST_F(ThermalKeptPathTest, SwitchingHeatTransferPeriodsWriteTheSameBytes) {
    const int columns = 3, rows = 2;
    TestProject p = LayeredBlocks(columns, rows, 2);
    struct Periods {
        int Step1, Step2;
        double Coef1, Coef2, Coef3;
    };
    const Periods periods[] = {
        {4, 9, 6, 14, 8},       // form, then air, then a curing mat
        {9999, 12, 10, 0, 3},   // period 2 never begins
        {15, 6, 5, 7, 9},       // period 3 from step 6, before step 15
    };
    AirOnTop(p, columns, rows, TestEdge{});
    for (std::size_t j = 0; j < p.Edges.size(); ++j) {
        const Periods& k = periods[j % 3];
        TestEdge& edge = p.Edges[j];
        edge.Step1 = k.Step1, edge.Step2 = k.Step2;
        edge.Coef1 = k.Coef1, edge.Coef2 = k.Coef2, edge.Coef3 = k.Coef3;
    }
    p.LiftStart = {0, 10};
    EqualSteps(p, 24, 2);
    for (int s = 18; s <= 24; ++s) p.StepHour[s] = p.StepHour[s - 1] + (s % 2 == 0 ? 6 : 12);
    for (int s = 0; s <= p.StepCount(); ++s) {
        p.Ambient.push_back(20 - s * 0.3);
        p.Rise.push_back({s == 0 ? 0 : 30 * std::log1p(s * 0.2), s <= 10 ? 0 : 30 * std::log1p((s - 10) * 0.2)});
    }
    WriteProject(p);
    ExpectTheSameFiles(16);
}

// The record written whole and the record written field by field, for
// values that round, carry or touch the field's edge; an index wider than
// its field gets its blank.  A value that is not a number stops both.
TEST(NodalRecordTest, WrittenWholeOrFieldByFieldGivesTheSameText) {
    const double values[] = {0.0,      -0.0,   1.2345,  -1.2345,  9.9995,  -9.99949999, 1e-320, -1.5e300,
                             1e100,    -1e-100, 123.4567, 0.00049995, 5e-5, 99999.5,   -4.75,  35.625,
                             1.5e-3,   -7,     -2.5e-7, 1};
    Array<double> v;
    v.ReDim(20);
    for (int i = 1; i <= 20; ++i) v(i) = values[i - 1];
    for (int n : {0, 1, 9, 10, 11, 20})
        for (auto [index, width] : {std::pair{3, 5}, {123456, 5}, {42, 10}}) {
            std::ostringstream byField;
            WriteNodalRecord(byField, index, width, 12.3456, v, n);
            std::string whole;
            AppendNodalRecord(whole, index, width, 12.3456, v, n);
            EXPECT_EQ(whole, byField.str()) << n << " values, index " << index;
        }
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        v(11) = bad;
        std::ostringstream byField;
        std::string whole;
        EXPECT_THROW(WriteNodalRecord(byField, 1, 5, 0.5, v, 20), RunTimeError);
        EXPECT_THROW(AppendNodalRecord(whole, 1, 5, 0.5, v, 20), RunTimeError);
    }
}

}  // namespace
