#include "history/HistoryData.h"

#include "platform/NumberFormat.h"
#include "platform/RunTime.h"
#include "platform/testing/ErrorOf.h"
#include "results/tests/ResultProject.h"

namespace {

using namespace result_files;

const Schedule kThreeLifts{{0, 10, 20}, 30};

class HistoryDataTest : public ResultProjectTest {
protected:
    HistoryData Load(const char* word) {
        Data.HistoryMode = word;
        HistoryData data;
        LoadHistoryData(data, Data, platform);
        return data;
    }
    static int TablesKept(const HistoryData& d) {
        return d.NodeTemp.IsAllocated() + d.NodeStress.IsAllocated() + d.NodeTensileStrength.IsAllocated() +
               d.NodeCrackIndex.IsAllocated();
    }
};

TEST_F(HistoryDataTest, TemperaturesAreFiledByTheStepTheyCarryInDouble) {
    Write(".tmp", TemperatureFile(kThreeLifts));
    const HistoryData d = Load("Temperature");
    ASSERT_TRUE(d.Whole);
    EXPECT_EQ(d.Table(), &d.NodeTemp);
    EXPECT_EQ(TablesKept(d), 1);
    EXPECT_EQ(d.LiftCount, 3);
    EXPECT_EQ(d.StepCount, 30);
    for (int l = 1; l <= 3; ++l) {
        EXPECT_EQ(d.LiftInfo(l, 1), 10 * (l - 1));
        EXPECT_EQ(d.LiftInfo(l, 2), StageNodes(l));
    }
    EXPECT_EQ(d.LiftInfo(4, 1), 30);
    for (int k = 0; k <= 30; ++k) {
        EXPECT_EQ(d.StepDay(k), DayOf(k));
        const int placed = StageNodes(kThreeLifts.LiftOfStep(k));
        for (int n = 1; n <= StageNodes(3); ++n) EXPECT_EQ(d.Value(n, k), n <= placed ? TempOf(n, k) : 0.0);
    }
    EXPECT_FALSE(d.Value(StageNodes(3) + 1, 0));
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(HistoryDataTest, FEMRecordsGoByTheirPlaceWithNoCrackBeforePlacingAndOnlyTheWordsTable) {
    Write(".fem", NodalStressFile(kThreeLifts));
    const HistoryData crack = Load("FEMCrackIndex");
    EXPECT_EQ(crack.Table(), &crack.NodeCrackIndex);
    EXPECT_EQ(TablesKept(crack), 1);
    EXPECT_EQ(crack.ElementCount, StageElements(3));
    EXPECT_EQ(crack.NodeCount, 0);
    for (int n = 0; n <= StageNodes(3); ++n) EXPECT_EQ(crack.Value(n, 0), n == 0 ? 0.0 : 20.0);
    for (int j = 1; j <= 30; ++j) {
        EXPECT_EQ(crack.StepDay(j), DayOf(j));
        const int placed = StageNodes(kThreeLifts.LiftOfRecord(j));
        for (int n = 1; n <= StageNodes(3); ++n)
            EXPECT_EQ(crack.Value(n, j), n <= placed ? CrackOf(n, j) : 20.0) << n << " " << j;
    }
    const HistoryData stress = Load("FEMStress");
    EXPECT_EQ(TablesKept(stress), 1);
    EXPECT_EQ(stress.Value(StageNodes(3), 20), 0.0);
    EXPECT_EQ(stress.Value(StageNodes(3), 21), StressOf(StageNodes(3), 21));
    const HistoryData strength = Load("FEMTensileStrength");
    EXPECT_EQ(strength.Value(2, 5), StrengthOf(2, 5));
}

TEST_F(HistoryDataTest, CPRecordsStartEveryValueAtZero) {
    Write(".cst", CPStressFile({{3, 4}}));
    const HistoryData crack = Load("CPMCrackIndex");
    EXPECT_EQ(crack.NodeCount, 20);
    EXPECT_EQ(crack.StepCount, 7);
    EXPECT_EQ(crack.Value(20, 0), 0.0);
    EXPECT_EQ(crack.Value(20, 3), 0.0);
    EXPECT_EQ(crack.Value(20, 4), CrackOf(20, 4));
    EXPECT_EQ(crack.Value(12, 3), CrackOf(12, 3));
    EXPECT_EQ(Load("CPMStress").Value(5, 7), StressOf(5, 7));
    EXPECT_EQ(Load("CPMTensileStrength").Value(5, 7), StrengthOf(5, 7));
}

TEST_F(HistoryDataTest, AMissingTemperatureFileIsReportedWhileMissingStressFilesRaiseToTheCommand) {
    const HistoryData empty = Load("Temperature");
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  53\rFile not found\rp.tmp");
    EXPECT_FALSE(empty.Whole);
    EXPECT_EQ(empty.Table(), &empty.NodeTemp);
    EXPECT_FALSE(empty.Value(1, 0));
    EXPECT_EQ(empty.LiftInfo.UBound(1), Data.MaxLift);

    // The data of an earlier load stay when the next one fails.
    platform.Messages.clear();
    Write(".cst", CPStressFile({{3, 4}}));
    Data.HistoryMode = "CPMStress";
    HistoryData data;
    LoadHistoryData(data, Data, platform);
    for (const char* word : {"FEMStress", "CPMCrackIndex"}) {
        Remove(".cst");
        Data.HistoryMode = word;
        EXPECT_EQ(ErrorOf([&] { LoadHistoryData(data, Data, platform); }), Err::FileNotFound) << word;
        EXPECT_EQ(data.HistoryMode, "CPMStress");
        EXPECT_EQ(data.Value(5, 7), StressOf(5, 7));
    }
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_FALSE(platform.Busy);

    // A word outside the seven reads nothing.
    const HistoryData none = Load("Temparature");
    EXPECT_EQ(none.Table(), nullptr);
    EXPECT_FALSE(none.Value(1, 0));
    EXPECT_TRUE(platform.Messages.empty());
}

// A damaged file is refused whole: ".tmp" with its message naming the line
// and an empty window; ".fem" and ".cst" raise to the command with the line,
// and the data of the earlier load stay.
TEST_F(HistoryDataTest, ADamagedFileIsRefusedWholeNamingItsLine) {
    std::string tmp = TemperatureFile(kThreeLifts);
    const std::string value = FormatNumber(TempOf(2, 0), "0.000E+00");
    tmp.replace(tmp.find(value), value.size(), "1.000E+10");  // held by the field
    Write(".tmp", tmp);
    EXPECT_EQ(Load("Temperature").Value(2, 0), 1e10);
    EXPECT_TRUE(platform.Messages.empty());

    tmp.replace(tmp.find("1.000E+10"), value.size(), "    1e308");  // held by none
    Write(".tmp", tmp);
    const HistoryData refused = Load("Temperature");
    // Lines 1 to 5 the header, 6 the head of step 0, 7 its temperatures.
    EXPECT_EQ(platform.OnlyMessage(), "Error Number =  6\rOverflow\rp.tmp の 7 行目");
    EXPECT_FALSE(refused.Whole);
    EXPECT_FALSE(refused.NodeTemp.IsAllocated());
    EXPECT_FALSE(refused.Value(1, 0));
    EXPECT_EQ(refused.LiftInfo.UBound(1), Data.MaxLift);
    EXPECT_EQ(refused.LiftInfo(1, 2), 0);

    platform.Messages.clear();
    Write(".fem", NodalStressFile(kThreeLifts));
    Data.HistoryMode = "FEMStress";
    HistoryData data;
    LoadHistoryData(data, Data, platform);
    std::string fem = NodalStressFile(kThreeLifts);
    fem.replace(fem.find("\r\n    2 "), 7, "\r\n    3 ");  // node 2 of record 1 numbered 3
    Write(".fem", fem);
    try {
        LoadHistoryData(data, Data, platform);
        ADD_FAILURE() << "loaded";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::BadRecordNumber);
        EXPECT_EQ(e.Path(), Path(".fem"));
        EXPECT_EQ(e.Line(), 4 + 3);  // the header, three lift lines, the step line, node 1, node 2
    }
    EXPECT_EQ(data.Value(5, 7), StressOf(5, 7));
    EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(HistoryDataTest, AStressTableOverTheBudgetRaisesARefusalNamingTheFile) {
    Write(".fem", NodalStressFile(kThreeLifts));
    Data.HistoryMode = "FEMStress";
    HistoryData data;
    try {
        LoadHistoryData(data, Data, platform, NodeStepTable<double>::Bytes(StageNodes(3), 30) - 1);
        ADD_FAILURE() << "loaded";
    } catch (const UserMessageError& e) {
        EXPECT_NE(e.Text().find(Path(".fem")), std::string::npos);
    }
    EXPECT_FALSE(data.NodeStress.IsAllocated());
}

}  // namespace
