// The thermal run with the composite hydration-heat model: the heat of an
// adiabatic block against the lift dialog's coefficient table, independence
// of the step length, lifts placed later, the every-fifth-step records and
// the refusals before the run.
#include "ThermalTestProject.h"
#include "thermal/ThermalAnalysis.h"

#include "platform/testing/ScriptedPlatform.h"
#include "schedule/AdiabaticTemperatureRise.h"
#include "thermal/HydrationHeat.h"
#include "project/RunRecord.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Ordinary Portland cement, 300 kg/m3, water-powder ratio 50 %, standard AE
// water reducer.
const char* kOrdinaryPortland = "300\r\n50\r\n9\r\n9\r\n55\r\n19\r\n4.3\r\n100\r\n0\r\n0\r\n0\r\n3380\r\n0\r\n0\r\n0\r\n2\r\n";

class CompositeHeatRunTest : public ThermalProjectFolder {
protected:
    void SetUp() override {
        ThermalProjectFolder::SetUp();
        Data.AppPath = ExecutableFolder();  // the shipped "set.dat"
    }

    void WriteCompositeProject(const TestProject& p) { ThermalProjectFolder::WriteCompositeProject(p, kOrdinaryPortland); }
    void Run(const TestProject& p, const ThermalRunOptions& options = {}) {
        WriteCompositeProject(p);
        RunThermalAnalysis(Data, progress_, options);
    }
    std::string Refusal() {
        try {
            RunThermalAnalysis(Data, progress_);
        } catch (const UserMessageError& e) {
            return e.Text();
        }
        return "(ran)";
    }

    double RiseAt28Days(double hours);

    ScriptedProgress progress_;
};

// One element of 1 m square with no boundary at all: every node of it follows
// the adiabatic temperature of the concrete.
TestProject AdiabaticBlock(int steps, double hours) {
    TestProject p;
    for (auto [x, y] : {std::pair{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}) p.AddNode(x, y, 20);
    TestElement block;
    block.Node = {1, 2, 3, 4};  // 2400 kg/m3, 1.15 kJ/kg°C
    p.Elements = {block};
    p.LiftStart = {0};
    EqualSteps(p, steps, hours);
    return p;
}

double CompositeHeatRunTest::RiseAt28Days(double hours) {
    Run(AdiabaticBlock(static_cast<int>(std::lround(28 * 24 / hours)), hours));
    for (int n = 2; n <= 4; ++n) EXPECT_NEAR(Data.TempNew(n), Data.TempNew(1), 1e-9) << "uniform";
    return Data.TempNew(1) - 20;
}

// The model's adiabatic rise at 28 days is close to the ultimate rise K that
// the lift dialog proposes for the same cement, content and placing
// temperature, and does not depend on the step length.
TEST_F(CompositeHeatRunTest, AdiabaticRiseMatchesTheCoefficientTableAndNotTheStepLength) {
    const double rise024 = RiseAt28Days(0.24);
    const double rise012 = RiseAt28Days(0.12);
    const double K = CalcAdiabaticTemperatureRise("普通ポルトランドセメント", 300, 20).FinalTemp;
    EXPECT_DOUBLE_EQ(K, 46);
    EXPECT_NEAR(rise024, K, 0.15 * K) << "28-day rise " << rise024;
    EXPECT_NEAR(rise012, rise024, 0.02 * rise024) << "0.12 h steps " << rise012 << ", 0.24 h steps " << rise024;
    std::printf("28-day adiabatic rise: %.3f °C at 0.24 h steps, %.3f °C at 0.12 h steps; K = %.1f °C\n", rise024,
                rise012, K);
}

// Lift 1 is one block, lift 2 another block beside it that shares no node,
// placed at step 50: lift 1's temperatures are exactly those of a run of lift
// 1 alone, so its concrete goes on hydrating and gives no second burst.
TEST_F(CompositeHeatRunTest, LiftPlacedLaterStartsItsOwnConcreteAndLeavesTheEarlierOneAlone) {
    TestProject alone = AdiabaticBlock(100, 0.24);
    std::vector<double> aloneTemp(101);
    ThermalRunOptions record;
    record.OnStep = [&](int step, const Array<double>& T) { aloneTemp[step] = T(1); };
    Run(alone, record);

    TestProject two = alone;
    two.LiftCount = 2;
    for (auto [x, y] : {std::pair{2000, 0}, {3000, 0}, {3000, 1000}, {2000, 1000}}) two.AddNode(x, y, 20);
    TestElement second;
    second.Node = {5, 6, 7, 8};
    second.Lift = 2;
    two.Elements.push_back(second);
    two.LiftStart = {0, 50};
    std::vector<double> lift1(101), lift2(101);
    record.OnStep = [&](int step, const Array<double>& T) {
        lift1[step] = T(1);
        if (step > 50) lift2[step] = T(5);
    };
    Run(two, record);
    for (int step = 1; step <= 100; ++step) ASSERT_NEAR(lift1[step], aloneTemp[step], 1e-9) << "step " << step;
    // Lift 2's concrete follows lift 1's own first 50 steps.
    for (int step = 51; step <= 100; ++step) ASSERT_NEAR(lift2[step], aloneTemp[step - 50], 1e-9) << "step " << step;
}

// Two lifts of one element each, the second on top of the first at step 10,
// with the ambient air on the sides: ".tmp" and ".del" hold the records of
// steps 0, 5, 10, ... only, indexed 0, 1, 2, ...; each ".del" record holds the
// change since the record before, so a node's records add up to its whole
// change.
TEST_F(CompositeHeatRunTest, RecordsOfEveryFifthStepAddUpToTheWholeChange) {
    TestProject p = StackedLifts(20, 18);
    p.Edges = {{1, 1, 1, 2, 9999, 9999, 12, 0, 0}, {2, 2, 6, 5, 9999, 9999, 12, 0, 0}};
    p.LiftStart = {0, 10};
    EqualSteps(p, 25, 0.24);
    p.Ambient.assign(26, 15);
    Run(p);

    const std::vector<std::string> tmp = TextLines(Read(".tmp"));
    ASSERT_GE(tmp.size(), 4u);
    EXPECT_EQ(tmp[0], "    2");
    EXPECT_EQ(tmp[1], "    5") << "25 steps, every fifth";
    EXPECT_EQ(tmp[2], "    0    4    1");
    EXPECT_EQ(tmp[3], "    2    6    2") << "lift 2 at step 10, record 2";
    const std::vector<NodalRecord> temperatures = ReadRecords(Read(".tmp"), 4, {4, 4, 6, 6, 6, 6});
    const std::vector<NodalRecord> increments = ReadRecords(Read(".del"), 0, {4, 4, 6, 6, 6});
    for (int k = 0; k <= 5; ++k) {
        EXPECT_EQ(temperatures[k].Index, k);
        EXPECT_NEAR(temperatures[k].Day, 5 * k * 0.24 / 24, 1e-12) << k;
    }
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(increments[k - 1].Index, k);
        EXPECT_NEAR(increments[k - 1].Day, 5 * k * 0.24 / 24, 1e-12) << k;
    }
    EXPECT_EQ(TextLines(Read(".tmp")).size(), 4u + 6 * 2);
    EXPECT_EQ(TextLines(Read(".del")).size(), 5u * 2);

    // Each node's records add up to its final minus its initial temperature,
    // to the four digits they are printed with.
    for (int n = 1; n <= 6; ++n) {
        const double initial = n <= 4 ? 20 : 18;
        double sum = 0, tolerance = 1e-9;
        for (const NodalRecord& r : increments)
            if (static_cast<int>(r.Values.size()) >= n) {
                sum += r.Values[n - 1];
                tolerance += 5e-4 * std::abs(r.Values[n - 1]);
            }
        EXPECT_NEAR(sum, Data.TempNew(n) - initial, tolerance) << "node " << n;
        EXPECT_GT(Data.TempNew(n) - initial, 1) << "node " << n << " warmed";
    }
    // And a ".del" record is the difference of the ".tmp" records around it
    // (record 2 of ".tmp" is lift 2's start, whose old nodes are at step 10).
    for (int k = 1; k <= 5; ++k)
        for (int n = 1; n <= 4; ++n)
            EXPECT_NEAR(increments[k - 1].Values[n - 1],
                        temperatures[k].Values[n - 1] - temperatures[k - 1].Values[n - 1],
                        1e-3 * (1 + std::abs(temperatures[k].Values[n - 1])))
                << "record " << k << " node " << n;
}

TEST_F(CompositeHeatRunTest, RefusedBeforeTheRunWhenALiftIsNotPlacedAtAFifthStepOrLacksItsData) {
    const std::string kOld = "old results\r\n";
    TestProject p = AdiabaticBlock(20, 0.24);
    p.LiftCount = 2;
    for (auto [x, y] : {std::pair{2000, 0}, {3000, 0}, {3000, 1000}, {2000, 1000}}) p.AddNode(x, y, 20);
    TestElement second;
    second.Node = {5, 6, 7, 8};
    second.Lift = 2;
    p.Elements.push_back(second);

    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"lift 2 at step 12",
         [&] {
             TestProject q = p;
             q.LiftStart = {0, 12};
             WriteCompositeProject(q);
         },
         "リフト 2 の打設ステップ (12) が 5 の倍数ではありません。"},
        {"no composition of lift 2",
         [&] {
             WriteCompositeProject(p);
             std::filesystem::remove(Path(".a02"));
         },
         "リフト 2 のセメントの鉱物組成のファイルがありません。\r" + Path(".a02")},
        {"no set.dat",
         [&] {
             WriteCompositeProject(p);
             Data.AppPath = dir_.string();
         },
         "複合水和発熱モデルの定数ファイルがありません。\r" + JoinPath(dir_.string(), "set.dat")},
    };
    p.LiftStart = {0, 10};
    for (const Case& c : cases) {
        Data.AppPath = ExecutableFolder();
        c.spoil();
        for (const char* extension : {".out", ".tmp", ".del", ".mtp", ".qdt"}) Write(extension, kOld);
        const std::string text = Refusal();
        EXPECT_NE(text.find(c.message), std::string::npos) << c.name << ": " << text;
        for (const char* extension : {".out", ".tmp", ".del", ".mtp", ".qdt"})
            EXPECT_EQ(Read(extension), kOld) << c.name << " " << extension;
        EXPECT_EQ(progress_.ShowCount, 0) << c.name;
    }
}

// The record of a composite run names what that run reads beside the deck:
// the full schedule, each lift's composition and the model's constants
// beside the program.  A value of any of them changed as its writer writes
// it makes the results another run's; written back, they are this one's.
TEST_F(CompositeHeatRunTest, ItsRecordNamesTheCompositionsAndTheConstantsBesideTheProgram) {
    const std::filesystem::path program = dir_ / "program";
    std::filesystem::create_directories(program);
    std::filesystem::copy_file(JoinPath(ExecutableFolder(), HydrationConstantsFileName), program / "set.dat");
    Data.AppPath = program.string();
    Run(AdiabaticBlock(20, 0.24));
    const std::string record = Read(".trd");
    for (const char* named : {"file .wk4 ", "file .lf2 ", "file .dat ", "file .kis ", "file .a01 ", "program set.dat "})
        EXPECT_NE(record.find(named), std::string::npos) << named << " in\n" << record;
    EXPECT_EQ(record.find("file .stp "), std::string::npos) << "the composite run reads the full schedule";
    EXPECT_EQ(JudgeRun(Analysis::Thermal, Data.ProjectBase, Data.AppPath).Is, RunVerdict::State::Current);
    const struct {
        std::string Path, From, To;
    } changes[] = {
        {Path(".a01"), "300\r\n50\r\n", "310\r\n50\r\n"},  // unit powder
        {Path(".kis"), " 2024 4 1 0", " 2024 5 1 0"},           // the full schedule's first step a month later
        {(program / "set.dat").string(), "4.3\r\n", "4.4\r\n"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Path);
        const std::string was = ReadWholeFile(change.Path);
        std::string text = was;
        const std::size_t at = text.find(change.From);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, change.From.size(), change.To);
        ASSERT_NE(text, was);
        std::ofstream(change.Path, std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(JudgeRun(Analysis::Thermal, Data.ProjectBase, Data.AppPath).Is, RunVerdict::State::Changed);
        std::ofstream(change.Path, std::ios::binary | std::ios::trunc) << was;
        EXPECT_EQ(JudgeRun(Analysis::Thermal, Data.ProjectBase, Data.AppPath).Is, RunVerdict::State::Current);
    }
}

}  // namespace
