/*
 * Checks how values confirmed in the model input dialogs reach the selected nodes and elements in
 * memory. Each test builds a small mesh, sets a rubber band, lets NodeOutInCheck or
 * ElementOutInCheck turn it into in-band flags, and then calls an assigning function that writes
 * to the flagged items. The order matters: the check uses up the band, while its flags stay until
 * the next check and serve several assignments. No window is opened.
 */
#include "EditorTestSupport.h"

#include "editor/ModelInput.h"
#include "mesh/RubberBand.h"
#include "platform/RunTime.h"
#include "stress/MaterialInput.h"

namespace {

using ModelInput = EditorTest;

// Two by one elements of 100 mm: nodes 1..3 at y = 0, 4..6 at y = 100.
constexpr RectBlock kPair{0, 0, 200, 100, 2, 1};

TEST_F(ModelInput, InitialTemperatureGoesToTheSelectedNodesAndAFixedNodeStaysFixed) {
    Mesh({kPair});
    const int a = NodeAt(0, 0), b = NodeAt(0, 100), c = NodeAt(200, 0);
    // A band of no width along x = 0 holds a and b but not c, which lies at x = 200.
    Band(0, 0, 0, 100);
    NodeOutInCheck(Data);
    AssignInitialTemp(Data, -4.5, true);
    EXPECT_EQ(Data.InitialTempEdited, 1);

    // Entered again with "NO": the temperature changes, the flag stays.
    Band(-10, 50, 10, 150);
    // This band spans y = 50 to 150, so only b is flagged now. Node a has to keep the -4.5 of the
    // first assignment.
    NodeOutInCheck(Data);
    AssignInitialTemp(Data, 15, false);
    EXPECT_EQ(Data.NodeInitialTemp(a), -4.5);
    EXPECT_EQ(Data.NodeTempFixed(a), 1);
    EXPECT_EQ(Data.NodeInitialTemp(b), 15);
    EXPECT_EQ(Data.NodeTempFixed(b), 1);
    EXPECT_EQ(Data.NodeInitialTemp(c), 0);
    EXPECT_EQ(Data.NodePick(a), 1);
    // NodePick counts assignments rather than marking them: b was in both bands and has 2, a was
    // in the first only.
    EXPECT_EQ(Data.NodePick(b), 2);
    EXPECT_EQ(Data.NodePick(c), 0);

    // Confirmed without a band: nothing changes, yet the file is to be written.
    Data.InitialTempEdited = 0;
    Data.BandDrawn = 0;
    // With BandDrawn at 0 the check empties the flags, so the 99 below reaches no node and b stays
    // at 15 with a pick count of 2.
    NodeOutInCheck(Data);
    AssignInitialTemp(Data, 99, true);
    EXPECT_EQ(Data.NodeInitialTemp(b), 15);
    EXPECT_EQ(Data.NodePick(b), 2);
    EXPECT_EQ(Data.InitialTempEdited, 1);
}

TEST_F(ModelInput, LiftGoesToTheSelectedElementsWithItsRowOfTheLiftTable) {
    Mesh({kPair});
    const int left = ElementAt(0, 0), right = ElementAt(100, 0);
    Band(0, 0, 100, 100);
    ElementOutInCheck(Data);
    AddElementPicks(Data);
    AssignLift(Data, {1, true, DateTime::FromParts(2026, 4, 1, 15, 0, 0), 46.5, 0.8445, 0.5, 1.2, false});
    EXPECT_EQ(Data.ElementLift(left), 1);
    EXPECT_EQ(Data.ElementHeatGen(left), 1);
    EXPECT_EQ(Data.ElementLift(right), 0);
    EXPECT_EQ(Data.ElementPick(left), 1);
    EXPECT_EQ(Data.CurrentLift, 1);
    EXPECT_EQ(Data.LiftEdited, 1);
    // Index 0 is padding, so that row1[k] pairs with column k. The columns are year, month, day
    // and the four typed values; the hour 15 of the date has no column.
    const double row1[8] = {0, 2026, 4, 1, 46.5, 0.8445, 0.5, 1.2};
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(Data.LiftData(1, k), row1[k]) << k;

    // The composite model marks the four values whatever was typed.
    Band(100, 0, 200, 100);
    ElementOutInCheck(Data);
    AssignLift(Data, {2, true, DateTime::FromDate(2026, 4, 1), 46.5, 0.8445, 0, 1, true});
    for (int k = 4; k <= 7; ++k) EXPECT_EQ(Data.LiftData(2, k), 999) << k;

    // Made lift 0 and not heat-generating: the element keeps its heat flag
    // (the mode starts with every flag cleared), row 0 takes the values.
    AssignLift(Data, {0, false, DateTime::FromDate(2025, 1, 2), 0, 0, 0, 1, false});
    // No new check ran after the second band, so the flags still name the right element, and this
    // call moved it from lift 2 back to 0.
    EXPECT_EQ(Data.ElementLift(right), 0);
    EXPECT_EQ(Data.ElementHeatGen(right), 1);
    EXPECT_EQ(Data.LiftData(0, 1), 2025);
    EXPECT_EQ(Data.LiftData(0, 7), 1);
}

TEST_F(ModelInput, APlacingDateBeforeThePreviousLiftsIsRefused) {
    Mesh({kPair});
    Band(0, 0, 200, 100);
    ElementOutInCheck(Data);
    // Every case is measured against lift 1, placed on 2026/4/10. Only the calendar day counts:
    // hour 0 of the 10th passes, hour 23 of the 9th does not.
    struct Case {
        const char* name;
        int lift;
        DateTime date;
        bool refused;
    } cases[] = {
        {"lift 1 is never checked", 1, DateTime::FromDate(2020, 1, 1), false},
        {"the same day passes, whatever the hour", 2, DateTime::FromParts(2026, 4, 10, 0, 0, 0), false},
        {"one day earlier", 2, DateTime::FromParts(2026, 4, 9, 23, 0, 0), true},
        {"the previous lift has no date yet", 4, DateTime::FromDate(2026, 1, 1), false},
    };
    for (const auto& c : cases) {
        // The table is rebuilt for each case, so that a date stored by an earlier case cannot act
        // as the previous lift of a later one. Lift 4 needs an undated row 3.
        Data.LiftData.ReDim(Data.MaxLift, 7);
        Data.LiftData(1, 1) = 2026, Data.LiftData(1, 2) = 4, Data.LiftData(1, 3) = 10;
        Data.LiftEdited = 0;
        Data.ElementLift(1) = 0;
        try {
            AssignLift(Data, {c.lift, true, c.date, 40, 0.7, 0, 1, false});
            // Reached only when nothing was thrown, so a case that should be refused fails here;
            // an accepted case that throws fails in the handler.
            EXPECT_FALSE(c.refused) << c.name;
            EXPECT_EQ(Data.LiftEdited, 1) << c.name;
            EXPECT_EQ(Data.ElementLift(1), c.lift) << c.name;
        } catch (const UserMessageError& e) {
            EXPECT_TRUE(c.refused) << c.name;
            EXPECT_EQ(e.Text(), "打設日が前リフトの打設日より前になっています。");
            EXPECT_EQ(e.Icon(), MsgIcon::Critical);
            EXPECT_EQ(e.Title(), "");
            // The refusal has to come before the first write: edit flag, element lift and table
            // row are all as they were.
            EXPECT_EQ(Data.LiftEdited, 0) << c.name;
            EXPECT_EQ(Data.ElementLift(1), 0) << c.name;
            EXPECT_EQ(Data.LiftData(c.lift, 1), 0) << c.name;
        }
    }
}

TEST_F(ModelInput, ThermalMaterialGoesToTheSelectedElementsWithThicknessOne) {
    Mesh({kPair});
    const int left = ElementAt(0, 0), right = ElementAt(100, 0);
    Data.ElementMaterial(right, 1) = 5;
    Band(0, 0, 100, 100);
    ElementOutInCheck(Data);
    AssignThermalMaterial(Data, 2.7, 2400, 1.15);
    // Column 4 is the thickness, which the caller does not pass; the assignment is expected to
    // fill in 1.
    const double expected[5] = {0, 2.7, 2400, 1.15, 1};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Data.ElementMaterial(left, k), expected[k]) << k;
    EXPECT_EQ(Data.ElementMaterial(right, 1), 5);
    EXPECT_EQ(Data.ElementMaterial(right, 4), 0);
    EXPECT_EQ(Data.ElementPick(left), 1);
    EXPECT_EQ(Data.ElementPick(right), 0);
    EXPECT_EQ(Data.MaterialEdited, 1);
}

TEST_F(ModelInput, TheSupportListHoldsTheSupportedNodesInAscendingOrder) {
    Mesh({kPair});
    // Stale rows of an earlier list must not leak into the new one.
    for (int k = 1; k <= 6; ++k) Data.FixFlag(k, 1) = Data.FixFlag(k, 2) = 1;
    Band(200, 0, 200, 100);  // right edge: x fixed
    NodeOutInCheck(Data);
    ApplySupport(Data, 1);
    Band(0, 0, 200, 0);  // bottom: both, overriding the corner's x
    NodeOutInCheck(Data);
    ApplySupport(Data, 3);
    Band(0, 100, 0, 100);  // upper left corner: y
    NodeOutInCheck(Data);
    ApplySupport(Data, 2);
    // Node (100, 100) has a pick but no fix condition. The list goes by the condition, so this
    // node must not appear.
    Data.NodePick(NodeAt(100, 100)) = 1;  // picked, but given no direction: free
    BuildFixNodeList(Data);

    // Ascending node numbers: the bottom row first, then the upper row without its middle node.
    // Corner (200, 0) has both directions because the later code 3 replaced its code 1.
    struct Support {
        int node, x, y;
    } expected[] = {
        {NodeAt(0, 0), 1, 1}, {NodeAt(100, 0), 1, 1}, {NodeAt(200, 0), 1, 1},
        {NodeAt(0, 100), 0, 1}, {NodeAt(200, 100), 1, 0},
    };
    ASSERT_EQ(Data.FixNodeCount, 5);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(Data.FixNode(k), expected[k - 1].node) << k;
        EXPECT_EQ(Data.FixFlag(k, 1), expected[k - 1].x) << k;
        EXPECT_EQ(Data.FixFlag(k, 2), expected[k - 1].y) << k;
    }
    EXPECT_EQ(Data.NodePick(NodeAt(200, 0)), 2);

    // Clearing the selection also clears the fix conditions, so a list built afterwards is empty.
    ClearSelection(Data);
    BuildFixNodeList(Data);
    EXPECT_EQ(Data.FixNodeCount, 0);
    EXPECT_TRUE(Flagged(Data.FixCondition, Data.NodeCount).empty());
}

}  // namespace
