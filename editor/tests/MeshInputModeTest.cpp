/*
 * Runs whole stays in the input windows of a mesh and checks what they leave in memory, in the
 * work files and in the menu. A stay goes in a fixed order: Begin loads what an earlier stay
 * stored, a band followed by its check selects nodes, elements or sides, an assignment stores
 * values for that selection, and End writes the result and enables the next menu item. The tests
 * share Data from the fixture, and Begin and End of the mesh modes work for the mode in
 * Data.InputMode, so it is set before the first Begin. A work file that cannot be written must
 * stop End before it changes the menu or the input.
 */
#include "EditorTestSupport.h"

#include "editor/HeatTransferBoundary.h"
#include "editor/MeshInputMode.h"
#include "mesh/RubberBand.h"
#include "platform/RunTime.h"
#include "stress/MaterialInput.h"

#include <functional>

namespace {

using MeshInputMode = EditorTest;

// Two by one elements of 100 mm: nodes 1..3 at y = 0, 4..6 at y = 100.
constexpr RectBlock kPair{0, 0, 200, 100, 2, 1};

// FixCondition counts as selection here: after a stay in "Fix" the supports live in FixNode and
// FixFlag, and the value per node must be back at 0.
bool SelectionIsClear(const ProgramData& Data) {
    for (int n = 1; n <= Data.NodeCount; ++n)
        if (Data.NodePick(n) != 0 || Data.NodeInBand(n) != 0 || Data.FixCondition(n) != 0) return false;
    for (int e = 1; e <= Data.ElementCount; ++e)
        if (Data.ElementPick(e) != 0 || Data.ElementInBand(e) != 0) return false;
    return true;
}

// "終了" writes the mode's files only after a confirmed dialog, and enables
// the next thermal item either way.
TEST_F(MeshInputMode, EndWritesTheModesFilesOnlyAfterADialogAndEnablesTheNextItem) {
    // One input mode: the extensions added to Data.ProjectBase for its files, the menu item its
    // end enables, and an assignment standing for the confirmed dialog.
    struct Case {
        const char* mode;
        std::vector<std::string> files;
        WorkFlowItem next;
        std::function<void(ProgramData&)> dialog;
    } cases[] = {
        {"InitialTemp", {".ini"}, WorkFlowItem::mnuLift, [](ProgramData& d) { AssignInitialTemp(d, 12, false); }},
        {"Lift", {".lf1", ".lf2", ".wk6"}, WorkFlowItem::mnuMaterial,
         [](ProgramData& d) { AssignLift(d, {1, true, DateTime::FromDate(2026, 4, 1), 46, 1.1, 0, 1, false}); }},
        {"ThermalMaterial", {".mat"}, WorkFlowItem::mnuStep,
         [](ProgramData& d) { AssignThermalMaterial(d, 2.7, 2400, 1.15); }},
    };
    Mesh({kPair});
    for (const Case& c : cases) {
        for (bool confirmed : {false, true}) {
            SCOPED_TRACE(std::string(c.mode) + (confirmed ? ", confirmed" : ", not confirmed"));
            // Files of the previous pass must go, or Begin would not report Missing and the check
            // for their existence would prove nothing.
            for (const std::string& ext : c.files) std::filesystem::remove(Data.ProjectBase + ext);
            // Puts the menu back to its starting state, so that an item enabled by the unconfirmed
            // pass cannot satisfy the check of the confirmed one.
            Data.WorkFlow.AfterStartUp();
            Data.InputMode = c.mode;
            // Begin has to drop these flags. If they survived, End would write the files in the
            // unconfirmed pass too.
            Data.InitialTempEdited = Data.LiftEdited = Data.MaterialEdited = 1;  // left from an earlier stay
            EXPECT_EQ(BeginMeshInput(Data), WorkFileState::Missing);
            Band(-10, -10, 210, 110);
            NodeOutInCheck(Data);
            Band(-10, -10, 210, 110);
            ElementOutInCheck(Data);
            AddElementPicks(Data);
            if (confirmed) c.dialog(Data);
            EndMeshInput(Data);
            // The expected value is the flag itself: no file without a dialog, every listed file
            // with one.
            for (const std::string& ext : c.files) EXPECT_EQ(Exists(ext), confirmed) << ext;
            EXPECT_TRUE(Data.WorkFlow.IsEnabled(c.next));
            EXPECT_TRUE(SelectionIsClear(Data));
        }
    }
    // The last mode removes only .mat, so the lift count and .lf2 are still those of the confirmed
    // "Lift" pass.
    EXPECT_EQ(Data.LiftCount, 1);
    EXPECT_EQ(File(".lf2"), "リフト番号,年,月,日,Ｋ(Ｑ∞),α,t0,s\r\n 1 , 2026 , 4 , 1 , 46 , 1.1 , 0 , 1 \r\n");
}

// A second stay starts from what the first one stored, so confirming one
// more change keeps the rest.
TEST_F(MeshInputMode, ASecondStayStartsFromTheWorkFile) {
    Mesh({kPair});
    Data.InputMode = "InitialTemp";
    BeginMeshInput(Data);
    // A band without width still takes the nodes lying on it, here 1 and 4 at x = 0.
    Band(0, 0, 0, 100);
    NodeOutInCheck(Data);
    AssignInitialTemp(Data, -3.5, true);
    EndMeshInput(Data);

    // The menu command zeroes the arrays before the window opens again.
    Data.NodeInitialTemp.ReDim(Data.NodeCount);
    Data.NodeTempFixed.ReDim(Data.NodeCount);
    EXPECT_EQ(BeginMeshInput(Data), WorkFileState::Loaded);
    // Loading is not editing: the flag stays 0 until an assignment, so merely opening the window
    // would not rewrite the file.
    EXPECT_EQ(Data.InitialTempEdited, 0);
    Band(200, 0, 200, 100);
    NodeOutInCheck(Data);
    AssignInitialTemp(Data, 8, false);
    EndMeshInput(Data);
    // Nodes 1 and 4 come from the first stay, 3 and 6 from the second, and 2 and 5 were never
    // assigned. A minus sign takes the place of the leading blank.
    EXPECT_EQ(File(".ini"), "節点番号,初期温度,温度固定\r\n"
                            " 1 ,-3.5 , 1 \r\n 2 , 0 , 0 \r\n 3 , 8 , 0 \r\n"
                            " 4 ,-3.5 , 1 \r\n 5 , 0 , 0 \r\n 6 , 8 , 0 \r\n");

    // A file of another mesh is not taken.
    Mesh({{0, 0, 300, 100, 3, 1}});
    Data.NodeInitialTemp.ReDim(Data.NodeCount);
    // The file has rows for six nodes while this mesh has eight, so it is refused and node 1 keeps
    // 0 instead of taking -3.5.
    EXPECT_EQ(BeginMeshInput(Data), WorkFileState::DoesNotFit);
    EXPECT_EQ(Data.NodeInitialTemp(1), 0);
}

// Supports stay in memory only; a second stay in "Fix" lists them beside the
// new ones instead of dropping them.
TEST_F(MeshInputMode, ASecondStayInFixKeepsTheEarlierSupports) {
    Mesh({kPair});
    const int a = NodeAt(0, 0), b = NodeAt(200, 0), c = NodeAt(100, 100);
    Data.InputMode = "Fix";
    BeginMeshInput(Data);
    Band(-10, -10, 10, 10);
    NodeOutInCheck(Data);
    ApplySupport(Data, 3);
    EndMeshInput(Data);
    ASSERT_EQ(Data.FixNodeCount, 1);

    BeginMeshInput(Data);
    // The end of the first stay cleared the conditions per node, so this 3 can only have been
    // rebuilt from the list of supports.
    EXPECT_EQ(Data.FixCondition(a), 3);
    EXPECT_EQ(Data.NodePick(a), 1);
    Band(190, -10, 210, 10);
    NodeOutInCheck(Data);
    // Only b lies in this band. Node a is picked as well but keeps condition 3, so a support goes
    // to the nodes of the band and not to all picked ones.
    ApplySupport(Data, 2);
    EndMeshInput(Data);
    ASSERT_EQ(Data.FixNodeCount, 2);
    EXPECT_EQ(Data.FixNode(1), a);
    // Condition 3 sets both flags, condition 2 only the second and condition 1 only the first.
    EXPECT_EQ(Data.FixFlag(1, 1), 1);
    EXPECT_EQ(Data.FixFlag(1, 2), 1);
    EXPECT_EQ(Data.FixNode(2), b);
    EXPECT_EQ(Data.FixFlag(2, 1), 0);
    EXPECT_EQ(Data.FixFlag(2, 2), 1);
    EXPECT_TRUE(SelectionIsClear(Data));

    // Changing a support in a later stay replaces its condition.
    BeginMeshInput(Data);
    // Two supports in one stay: a changes from 3 to 1, which must clear its second flag without
    // adding an entry, and c is new. With b untouched the list grows from 2 to 3.
    Band(-10, -10, 10, 10);
    NodeOutInCheck(Data);
    ApplySupport(Data, 1);
    Band(90, 90, 110, 110);
    NodeOutInCheck(Data);
    ApplySupport(Data, 1);
    EndMeshInput(Data);
    ASSERT_EQ(Data.FixNodeCount, 3);
    EXPECT_EQ(Data.FixNode(1), a);
    EXPECT_EQ(Data.FixFlag(1, 2), 0);
    EXPECT_EQ(Data.FixNode(3), c);

    // A model read afresh (ArrayIni clears the list's nodes) starts without.
    ArrayIni(Data);
    AllocateSelection(Data);
    BeginMeshInput(Data);
    EndMeshInput(Data);
    EXPECT_EQ(Data.FixNodeCount, 0);
}

// A failed write must leave the stay as it was: the next menu item stays disabled, and the picks
// and the assigned values remain, so that End can be tried again.
TEST_F(MeshInputMode, AWorkFileThatCannotBeWrittenKeepsTheWindowsInput) {
    Mesh({kPair});
    Data.WorkFlow.AfterStartUp();
    Data.InputMode = "ThermalMaterial";
    BeginMeshInput(Data);
    Band(-10, -10, 210, 110);
    ElementOutInCheck(Data);
    AssignThermalMaterial(Data, 2.7, 2400, 1.15);
    // Changed only after Begin and the assignment, so the write in End is the one step that meets
    // the folder that is not there.
    Data.ProjectBase = (dir_ / "missing" / "p").string();
    EXPECT_THROW(EndMeshInput(Data), RunTimeError);
    EXPECT_FALSE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuStep));
    EXPECT_EQ(Data.ElementPick(1), 1);
    EXPECT_EQ(Data.ElementMaterial(1, 2), 2400);
}

TEST_F(MeshInputMode, TheHeatTransferWindowStartsFromItsWorkFileAndEndsByWritingIt) {
    Mesh({kPair});
    Data.LiftCount = 1;
    for (int e = 1; e <= Data.ElementCount; ++e) Data.ElementLift(e) = 1;
    Data.WorkFlow.AfterStartUp();
    EXPECT_EQ(BeginHeatTransferInput(Data), WorkFileState::Missing);
    EXPECT_EQ(Data.HeatTransLift, 1);
    // The band covers nodes 4 to 6, the top side of both elements, hence two stored sides.
    Band(-10, 90, 210, 110);
    LineOutInCheck(Data);
    EXPECT_EQ(AssignHeatTransferEdges(Data, {{14, 0, 0}, std::nullopt, std::nullopt}), 2);
    EndHeatTransferInput(Data);
    EXPECT_TRUE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuTemperatureRise));

    // A lift left over from an earlier stay; Begin must go back to lift 1.
    Data.HeatTransLift = 2;
    EXPECT_EQ(BeginHeatTransferInput(Data), WorkFileState::Loaded);
    EXPECT_EQ(Data.HeatTransLift, 1);
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 2);
    Band(-10, -10, 10, 110);
    LineOutInCheck(Data);
    EXPECT_EQ(AssignHeatTransferEdges(Data, {{8, 0, 0}, std::nullopt, std::nullopt}), 1);
    // The first End enabled the item, so the menu is reset before the failing End; otherwise the
    // check after it would see the old state.
    Data.WorkFlow.AfterStartUp();
    Data.ProjectBase = (dir_ / "missing" / "p").string();
    EXPECT_THROW(EndHeatTransferInput(Data), RunTimeError);
    EXPECT_FALSE(Data.WorkFlow.IsEnabled(WorkFlowItem::mnuTemperatureRise));
    // The two sides read from the file and the one added on the left all survive the failure.
    EXPECT_EQ(Data.HeatTransEdgeCount(1), 3);
}

}  // namespace
