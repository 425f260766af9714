#include "history/HistoryData.h"

#include "platform/ErrorTraps.h"
#include "platform/NumberFormat.h"
#include "platform/RunTime.h"
#include "platform/testing/ErrorOf.h"
#include "results/ResultView.h"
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

// A result file is read with the mesh its nodes are picked on (".dat", or
// ".cm" for the CP words): one whose last lift has other counts (a section
// cut out anew since the CP run, a mesh made anew since the thermal run) is
// refused with the result window's message on the same files, and no table
// of it is kept.  Without a mesh that reads, the file reads as ever (the
// picker says what the mesh lacks).
TEST_F(HistoryDataTest, AResultFileOfAnotherMeshIsRefusedAsTheResultWindowRefusesIt) {
    WriteAll();
    for (const char* word : {"Temperature", "FEMCrackIndex", "CPMCrackIndex"}) {
        const HistoryData d = Load(word);
        EXPECT_TRUE(d.Whole) << word;
        ASSERT_TRUE(d.MeshCounts) << word;
        const bool cp = std::string_view(word).starts_with("CPM");
        EXPECT_EQ(d.MeshCounts->NodeCount, cp ? CPStageNodes(2) : StageNodes(2)) << word;
        EXPECT_EQ(d.MeshCounts->ElementCount, cp ? CPStageElements(2) : StageElements(2)) << word;
    }
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();

    // What the result window says of the file on the same mesh.
    auto pictureSays = [&](const char* displayMode) {
        ScriptedPlatform picture;
        Data.DisplayMode = displayMode;
        ResultView view;
        EXPECT_FALSE(LoadWholeResultView(view, Data, picture));
        return picture.OnlyMessage();
    };

    // The section of three lifts cut out anew: ".cst" of two no longer lies on it.
    Write(".cm", CPSectionFile({{1, 2, 3}}));
    const std::string cstSaid = pictureSays("CPMCrackIndex");
    EXPECT_NE(cstSaid.find(Path(".cst")), std::string::npos) << cstSaid;
    Data.HistoryMode = "CPMCrackIndex";
    HistoryData data;
    EXPECT_FALSE(RunInTrap(platform, Trap::FileDialog, [&] { LoadHistoryData(data, Data, platform); }));
    EXPECT_EQ(platform.OnlyMessage(), cstSaid);
    EXPECT_FALSE(data.Whole);
    EXPECT_FALSE(data.NodeCrackIndex.IsAllocated());
    platform.Messages.clear();

    // A mesh of three stages under the thermal run of two: ".tmp" is
    // refused in its own trap, ".fem" raises to the command.
    Write(".dat", deck_text::Deck(3));
    const std::string tmpSaid = pictureSays("FEMThermalColor");
    const HistoryData temperature = Load("Temperature");
    EXPECT_EQ(platform.OnlyMessage(), tmpSaid);
    EXPECT_FALSE(temperature.Whole);
    EXPECT_FALSE(temperature.NodeTemp.IsAllocated());
    platform.Messages.clear();
    Data.HistoryMode = "FEMStress";
    EXPECT_FALSE(RunInTrap(platform, Trap::FileDialog, [&] { LoadHistoryData(data, Data, platform); }));
    EXPECT_NE(platform.OnlyMessage().find(Path(".fem")), std::string::npos);
    platform.Messages.clear();

    // No mesh that reads: the files read whole, held to nothing.
    Remove(".cm");
    Write(".dat", "2\n");
    for (const char* word : {"Temperature", "FEMStress", "CPMCrackIndex"}) {
        const HistoryData d = Load(word);
        EXPECT_TRUE(d.Whole) << word;
        EXPECT_FALSE(d.MeshCounts) << word;
    }
    EXPECT_TRUE(platform.Messages.empty()) << platform.MessageTexts().front();
}

}  // namespace
