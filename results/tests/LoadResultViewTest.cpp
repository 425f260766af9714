/*
 * Loads the result view of a project under each display mode and checks which files were read,
 * which tables were kept and which messages appeared. Each test writes a full project, may remove
 * or replace one file, sets Data.DisplayMode and then calls the loader, which takes the mode from
 * the data block. view.Runs holds the readers in the order they ran, with path and outcome, so an
 * index into it means a position in that mode's file order. The scripted platform collects
 * messages across loads, so a test that loads again after a failure clears them first.
 */
#include "results/ResultView.h"

#include "ResultProject.h"
#include "history/HistoryData.h"
#include "results/DisplayModes.h"
#include "results/StepList.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace result_files;

// Besides collecting the extensions in reading order, this expects each run to be Whole, so it
// suits only loads in which nothing should fail. The last dot is searched for, so dots earlier in
// the path do no harm.
std::vector<std::string> Extensions(const ResultView& view) {
    std::vector<std::string> extensions;
    for (const ReaderRun& run : view.Runs) {
        extensions.push_back(run.Path.substr(run.Path.rfind('.')));
        EXPECT_EQ(run.Outcome, ReadOutcome::Whole) << run.Path;
    }
    return extensions;
}

using Files = std::vector<std::string>;

TEST_F(ResultProjectTest, EveryModeReadsItsFilesInOrderAndKeepsOnlyWhatItDraws) {
    WriteAll();
    struct Case {
        const char* word;
        Files files;
        // Looks at the tables the mode needs and, where two modes share a file, at the table that
        // must stay unallocated.
        std::function<void(const ResultView&)> check;
    } cases[] = {
        {"FEMThermalMesh", {".dat"}, [](const ResultView& v) { EXPECT_EQ(v.Mesh.ElementCount, 8); }},
        {"FEMThermalColor", {".dat", ".tmp", ".mtp"},
         [](const ResultView& v) {
             EXPECT_TRUE(v.NodeTemp.IsAllocated());
             EXPECT_TRUE(v.TempScaleSet);
             // The FEM section has 15 nodes, and the list takes its length from them; the CP
             // section further down gives 20.
             EXPECT_EQ(v.MaxListNodeCount, 15);
             EXPECT_TRUE(v.MaxTempScaleSet);
         }},
        {"FEMStressDeformation", {".sdt", ".dis"},
         [](const ResultView& v) {
             EXPECT_TRUE(v.CornerDisp.IsAllocated());
             EXPECT_FALSE(v.GaussStress.IsAllocated());
         }},
        {"FEMStressMesh", {".sdt"}, [](const ResultView& v) { EXPECT_EQ(v.Mesh.NodeCount, 15); }},
        {"FEMStressColor", {".sdt", ".sre", ".fmx"},
         [](const ResultView& v) {
             // The coloured picture keeps one stress component per Gauss point and the crosses
             // keep three, though both modes read the same ".sre".
             EXPECT_EQ(v.GaussStress.Components(), 1);
             EXPECT_TRUE(v.StressScaleSet);
             EXPECT_TRUE(v.MaxStressScaleSet);
         }},
        {"FEMStressArrow", {".sdt", ".sre"}, [](const ResultView& v) { EXPECT_EQ(v.GaussStress.Components(), 3); }},
        {"FEMCrackIndex", {".sdt", ".fem", ".fmx"},
         [](const ResultView& v) {
             EXPECT_TRUE(v.NodeCrackIndex.IsAllocated());
             EXPECT_FALSE(v.NodeStress.IsAllocated());
             EXPECT_EQ(v.MinCrackNode(15, 1), MinCrackOf(15));
         }},
        {"CPMStressMesh", {".cm"}, [](const ResultView& v) { EXPECT_EQ(v.Mesh.CPMeshStepCount, 7); }},
        {"CPMStressColor", {".cm", ".cst", ".cmx"},
         [](const ResultView& v) {
             // CPMStressColor and CPMCrackIndex read the same three files; the mode alone decides
             // whether the stresses or the crack indices are kept.
             EXPECT_TRUE(v.NodeStress.IsAllocated());
             EXPECT_FALSE(v.NodeCrackIndex.IsAllocated());
             EXPECT_EQ(v.MaxListNodeCount, 20);
         }},
        {"CPMCrackIndex", {".cm", ".cst", ".cmx"},
         [](const ResultView& v) {
             EXPECT_TRUE(v.NodeCrackIndex.IsAllocated());
             EXPECT_FALSE(v.NodeStress.IsAllocated());
         }},
        {"fEMThermalColor", {}, [](const ResultView& v) { EXPECT_FALSE(v.Mesh.Loaded); }},
    };
    // The last row differs from a real mode word only in its lower-case first letter. Words are
    // matched exactly, so it reads no file and leaves the mesh unloaded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Data.DisplayMode = c.word;
        // A new view for each case, so a table found allocated was filled by this load and not by
        // the mode before it.
        ResultView view;
        LoadResultView(view, Data, platform);
        EXPECT_EQ(view.DisplayMode, c.word);
        EXPECT_EQ(Extensions(view), c.files);
        EXPECT_EQ(view.Mesh.Loaded, !c.files.empty());
        c.check(view);
    }
    // Messages pile up over the whole loop, so one check at the end covers all the modes, the
    // unknown word included.
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_FALSE(platform.Busy);
}

TEST_F(ResultProjectTest, AMissingOrShortFileShowsItsTrapsMessageOnceAndTheLoadGoesOn) {
    WriteAll();
    Remove(".tmp");
    Data.DisplayMode = "FEMThermalColor";
    ResultView view;
    LoadResultView(view, Data, platform);
    // An ASSERT, because the lines below index Messages[0], which must exist.
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].Text, "ファイルが見つかりません。\rp.tmp");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.Messages[0].Title, "ファイルエラ－");
    // The order for this mode is ".dat", ".tmp", ".mtp", so index 1 is the removed file and index
    // 2 the one after it.
    EXPECT_EQ(view.Runs[1].Outcome, ReadOutcome::Failed);
    EXPECT_EQ(view.Runs[2].Outcome, ReadOutcome::Whole);  // ".mtp" read after it
    EXPECT_FALSE(view.NodeTemp.IsAllocated());

    platform.Messages.clear();
    Remove(".dis");
    Data.DisplayMode = "FEMStressDeformation";
    LoadResultView(view, Data, platform);
    ASSERT_EQ(platform.Messages.size(), 1u);
    // A missing ".dis" is reported in another form than a missing ".tmp": error number and text
    // first, and an empty title. Both forms are compared to the letter.
    EXPECT_EQ(platform.Messages[0].Text, "Error Number =  53\rFile not found\rp.dis");
    EXPECT_EQ(platform.Messages[0].Icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.Messages[0].Title, "");

    // A ".tmp" cut in its last record: one run-time-error report naming the
    // last line, a failure never looking like success; the file is refused
    // whole, nothing of it kept for the pictures.
    platform.Messages.clear();
    const std::string tmp = TemperatureFile(TwoLifts());
    // Dropping the last 20 characters leaves the earlier records intact, so the reader gets far
    // into the file before it runs out of input.
    const std::string cut = tmp.substr(0, tmp.size() - 20);
    Write(".tmp", cut);
    Data.DisplayMode = "FEMThermalColor";
    LoadResultView(view, Data, platform);
    ASSERT_EQ(platform.Messages.size(), 1u);
    const auto lastLine = 1 + std::count(cut.begin(), cut.end(), '\n');
    EXPECT_EQ(platform.Messages[0].Text,
              "Error Number =  62\rInput past end of file\rp.tmp の " + std::to_string(lastLine) + " 行目");
    EXPECT_EQ(platform.Messages[0].Title, "");
    EXPECT_FALSE(view.NodeTemp.IsAllocated());
    EXPECT_FALSE(view.TempScaleSet);
    EXPECT_EQ(view.Runs[2].Outcome, ReadOutcome::Whole);
    EXPECT_FALSE(platform.Busy);
}

// LoadWholeResultView stops at the first reader that does not succeed and returns false, where
// LoadResultView carries on with the remaining files.
TEST_F(ResultProjectTest, AWholeLoadEndsAtTheFirstFileNotReadWhole) {
    WriteAll();
    Data.DisplayMode = "FEMStressColor";
    ResultView view;
    EXPECT_TRUE(LoadWholeResultView(view, Data, platform));
    EXPECT_EQ(view.Runs.size(), 3u);
    EXPECT_TRUE(platform.Messages.empty());

    // The mesh, a result file, a refused result file: each the only
    // message, the readers after it not run.
    const struct {
        const char* Word;
        const char* Extension;
        // Empty means the file is removed; otherwise this text replaces it.
        std::string Text;
        // The failing reader counts too: without ".sre" the runs are ".sdt" and ".sre", so 2, and
        // ".fmx" is never started.
        std::size_t Runs;
    } cases[] = {
        {"FEMStressColor", ".sdt", "", 1},
        {"FEMStressColor", ".sre", "", 2},
        {"FEMThermalColor", ".tmp", TemperatureFile({{0, 4, 6}, 8}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Extension);
        // Restores the file that the case before removed or replaced, so that each case has one
        // bad file.
        WriteAll();
        if (c.Text.empty())
            Remove(c.Extension);
        else
            Write(c.Extension, c.Text);
        platform.Messages.clear();
        Data.DisplayMode = c.Word;
        EXPECT_FALSE(LoadWholeResultView(view, Data, platform));
        ASSERT_EQ(platform.Messages.size(), 1u);
        EXPECT_NE(platform.Messages[0].Text.find(std::string("p") + c.Extension), std::string::npos)
            << platform.Messages[0].Text;
        // The same view serves all the cases, so the exact count also shows that a load starts its
        // list of runs afresh.
        EXPECT_EQ(view.Runs.size(), c.Runs);
        EXPECT_FALSE(platform.Busy);
    }
}

// Ties the files named by the table of display modes to the files the loader really reads, so that
// changing one without the other fails here.
TEST_F(ResultProjectTest, EveryModeNamesItsFilesInReadingOrder) {
    WriteAll();
    for (const DisplayModeRow& mode : DisplayModes()) {
        SCOPED_TRACE(mode.Word);
        Data.DisplayMode = std::string(mode.Word);
        ResultView view;
        LoadResultView(view, Data, platform);
        std::vector<std::string_view> read;
        // The string_views point into the paths held by view.Runs. The loop variable must stay a
        // reference, and the view must outlive the comparison below.
        for (const ReaderRun& run : view.Runs) read.push_back(std::string_view(run.Path).substr(run.Path.rfind('.')));
        EXPECT_EQ(ModeFiles(mode), read);
    }
}

TEST_F(ResultProjectTest, AResultFileOfAnotherModelIsNamedOnceAndNotUsed) {
    WriteAll();
    Write(".tmp", TemperatureFile({{0, 4, 6}, 8}));  // three lifts on a mesh of two
    Data.DisplayMode = "FEMThermalColor";
    ResultView view;
    LoadResultView(view, Data, platform);
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_NE(platform.Messages[0].Text.find(Path(".tmp")), std::string::npos);
    // Refused, not Failed: the file is there and readable, but its sizes do not match the mesh.
    EXPECT_EQ(view.Runs[1].Outcome, ReadOutcome::Refused);
    EXPECT_FALSE(view.NodeTemp.IsAllocated());
    EXPECT_EQ(view.Runs[2].Outcome, ReadOutcome::Whole);

    // The same for the extremes of a CP section of three lifts.
    platform.Messages.clear();
    Write(".cmx", ExtremeFile(CPStageNodes(3), CPStageElements(3)));
    Data.DisplayMode = "CPMCrackIndex";
    LoadResultView(view, Data, platform);
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_NE(platform.Messages[0].Text.find(Path(".cmx")), std::string::npos);
    EXPECT_FALSE(view.MinCrackNode.IsAllocated());
    // A refused extreme file leaves the count at 0, neither the mesh's number of nodes nor the
    // file's own.
    EXPECT_EQ(view.MaxListNodeCount, 0);
}

TEST_F(ResultProjectTest, OverTheBudgetGaussStressesStayInTheFileAndOtherTablesAreRefused) {
    WriteAll();
    // One byte less than the one-component table of 8 steps needs, so that table just fails to
    // fit.
    const std::size_t budget = GaussStressTable::Bytes(1, StageElements(2), 8) - 1;
    // The node table has to fit within the same budget; otherwise the load would be stopped by
    // another table than the one under test.
    ASSERT_LT(NodeStepTable<float>::Bytes(StageNodes(2), 8), budget);
    Data.DisplayMode = "FEMStressColor";
    ResultView view;
    LoadResultView(view, Data, platform, budget);
    EXPECT_TRUE(platform.Messages.empty());
    EXPECT_TRUE(view.GaussStress.OnDemand());
    // The value comes from the file at the moment it is asked for. It is compared at single
    // precision, hence the cast of the expected number.
    EXPECT_EQ(view.GaussStress.At(1, 4, 6, 7), static_cast<float>(S1Of(4, 6, 7)));

    Data.DisplayMode = "FEMStressDeformation";
    // The corner displacements have no on-demand form: one byte short, the table is refused with a
    // message instead of staying in the file.
    LoadResultView(view, Data, platform, CornerDispTable::Bytes(StageElements(2), 8) - 1);
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_NE(platform.Messages[0].Text.find(Path(".dis")), std::string::npos);
    EXPECT_FALSE(view.CornerDisp.IsAllocated());
}

// Viewing loses nothing: no loader of any word writes the data block.
TEST_F(ResultProjectTest, NoLoaderOfAnyWordChangesTheDataBlock) {
    WriteAll();
    // These values differ on purpose from the project on disk, for instance 3 nodes against 15 and
    // 1 element against 8, so that a loader writing its own sizes here would show.
    Data.NodeCount = 3;
    Data.ElementCount = 1;
    Data.LiftCount = 5;
    Data.StepCount = 44;
    Data.StageNodeCount = 7;
    Data.CurrentStep = 9;
    Data.FixNodeCount = 1;
    Data.FixNode(1) = 2;
    Data.FixFlag(1, 2) = 1;
    Data.MaterialCode(1) = 3;
    Data.ElementMaterial(1, 2) = 2.5e4;
    Data.StrengthCoef(1, 4) = 0.7;
    Data.NodePick.ReDim(3);
    Data.NodePick(2) = 1;
    Data.ElementPick(1) = 2;
    Data.LiftTable(2, 1) = 11;
    Data.StepHour(3) = 72;
    Data.ProjectFile = "chosen.dat";
    // Tables already allocated, in sizes that do not fit the files, show whether a loader refills
    // the block's own tables instead of those of its view.
    Data.NodeTemp.ReDim(3, 44);
    Data.MaxTempNode.ReDim(3, 2);
    Data.MaxTempNode(1, 1) = 55;
    // Taken after all the settings above and before the first load. DisplayMode and HistoryMode
    // are left out of the comparison, since the loops themselves change them.
    const ProgramData before = Data;

    for (const char* word : {"FEMThermalMesh", "FEMThermalColor", "FEMStressDeformation", "FEMStressMesh",
                             "FEMStressColor", "FEMStressArrow", "FEMCrackIndex", "CPMStressMesh", "CPMStressColor",
                             "CPMCrackIndex"}) {
        Data.DisplayMode = word;
        ResultView view;
        LoadResultView(view, Data, platform);
        StepList steps;
        EXPECT_TRUE(ReadStepList(steps, Data, platform)) << word;
    }
    for (const char* word : {"Temperature", "FEMStress", "FEMTensileStrength", "FEMCrackIndex", "CPMStress",
                             "CPMTensileStrength", "CPMCrackIndex"}) {
        Data.HistoryMode = word;
        HistoryData history;
        LoadHistoryData(history, Data, platform);
        // Shows that the history loader ran to its end; one that stopped early would leave the
        // block unchanged without proving anything.
        EXPECT_TRUE(history.Whole) << word;
    }
    EXPECT_TRUE(platform.Messages.empty());

    EXPECT_EQ(Data.NodeCount, before.NodeCount);
    EXPECT_EQ(Data.ElementCount, before.ElementCount);
    EXPECT_EQ(Data.LiftCount, before.LiftCount);
    EXPECT_EQ(Data.StepCount, before.StepCount);
    EXPECT_EQ(Data.StageNodeCount, before.StageNodeCount);
    EXPECT_EQ(Data.CurrentStep, before.CurrentStep);
    EXPECT_EQ(Data.FixNodeCount, before.FixNodeCount);
    EXPECT_EQ(Data.ProjectFile, before.ProjectFile);
    EXPECT_EQ(Data.DofPerNode, before.DofPerNode);
    EXPECT_EQ(Data.NodesPerElement, before.NodesPerElement);
    EXPECT_TRUE(Data.FixNode == before.FixNode && Data.FixFlag == before.FixFlag);
    EXPECT_TRUE(Data.MaterialCode == before.MaterialCode && Data.ElementMaterial == before.ElementMaterial &&
                Data.StrengthCoef == before.StrengthCoef);
    EXPECT_TRUE(Data.NodePick == before.NodePick && Data.ElementPick == before.ElementPick);
    EXPECT_TRUE(Data.NodeX == before.NodeX && Data.ElementNode == before.ElementNode &&
                Data.ElementLift == before.ElementLift && Data.NodeCoord == before.NodeCoord);
    EXPECT_TRUE(Data.LiftTable == before.LiftTable && Data.StepHour == before.StepHour &&
                Data.StepDay == before.StepDay);
    EXPECT_TRUE(Data.NodeTemp == before.NodeTemp && Data.NodeStress == before.NodeStress &&
                Data.NodeCrackIndex == before.NodeCrackIndex);
    EXPECT_TRUE(Data.MaxTempNode == before.MaxTempNode && Data.MaxStressNode == before.MaxStressNode &&
                Data.MinCrackNode == before.MinCrackNode);
    EXPECT_TRUE(Data.CPMLiftValue == before.CPMLiftValue);
    EXPECT_EQ(Data.CPMeshStepCount, before.CPMeshStepCount);
}

}  // namespace
