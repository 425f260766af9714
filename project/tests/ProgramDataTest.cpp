/*
 * Checks how the shared ProgramData record is prepared. SetDefaults puts back capacities,
 * constants, view settings and solver choices without touching the model in memory, and ArrayIni
 * then sizes and clears the arrays from those capacities. The order matters: ArrayIni uses
 * whatever capacities it finds, so SetDefaults has to run first on a new record, and a capacity
 * changed later takes effect only at the next ArrayIni.
 */
#include "platform/RunTime.h"
#include "project/ProgramData.h"

#include <gtest/gtest.h>

namespace {

// Every field is first given a value that differs from its default, both those that must be reset
// and those that must survive. A reset that misses a field, or reaches too far, then fails here.
TEST(SetDefaults, SetsCapacitiesConstantsViewAndSolversOnly) {
    ProgramData Data;
    Data.NodeCount = 12;
    Data.ElementCount = 6;
    Data.LiftCount = 2;
    Data.StepCount = 40;
    Data.ProjectBase = "/tmp/dam";
    Data.InputMode = "Lift";
    Data.DofPerNode = 2;
    Data.ThermalSolver = 2;
    Data.StressSolver = 1;
    Data.ZoomX = 0.65;
    Data.PanX = 10;
    Data.NodeX.ReDim(12);
    Data.NodeX(12) = 5.5;

    SetDefaults(Data);

    EXPECT_EQ(Data.MaxNode, 3000);
    EXPECT_EQ(Data.MaxElement, 3000);
    EXPECT_EQ(Data.MaxLift, 20);
    EXPECT_EQ(Data.MaxBlock, 20);
    EXPECT_EQ(Data.MaxStep, 10000);
    EXPECT_EQ(Data.NodesPerElement, 4);
    EXPECT_EQ(Data.MaterialPropCount, 4);
    // The sizes agree with one another: 4 nodes with 1 degree of freedom give 4 per element, and 3
    // Gauss points in each of 2 directions give 9.
    EXPECT_EQ(Data.ElementDof, 4);
    EXPECT_EQ(Data.DofPerNode, 1);
    EXPECT_EQ(Data.GaussPerDirection, 3);
    EXPECT_EQ(Data.GaussPerElement, 9);
    EXPECT_EQ(Data.DimensionCount, 2);
    EXPECT_EQ(Data.StressCompCount, 3);
    EXPECT_EQ(Data.AnalysisType, 2);
    EXPECT_DOUBLE_EQ(Data.ZoomX, 1.3);
    EXPECT_DOUBLE_EQ(Data.ZoomY, 1.2);
    EXPECT_EQ(Data.PanX, 0);
    EXPECT_EQ(Data.PanY, 0);
    EXPECT_DOUBLE_EQ(Data.TitleXFactor, 0.95);
    EXPECT_DOUBLE_EQ(Data.LegendLeftFactor, 1.02);
    EXPECT_DOUBLE_EQ(Data.LegendRightFactor, 1.06);
    EXPECT_EQ(Data.ThermalSolver, 0);
    EXPECT_EQ(Data.StressSolver, 0);

    // The model in memory stays.
    EXPECT_EQ(Data.NodeCount, 12);
    EXPECT_EQ(Data.ElementCount, 6);
    EXPECT_EQ(Data.LiftCount, 2);
    EXPECT_EQ(Data.StepCount, 40);
    EXPECT_EQ(Data.ProjectBase, "/tmp/dam");
    EXPECT_EQ(Data.InputMode, "Lift");
    EXPECT_EQ(Data.NodeX.UBound(), 12);
    EXPECT_EQ(Data.NodeX(12), 5.5);
    // SetDefaults allocates nothing: an array that had no bounds before still has none.
    EXPECT_FALSE(Data.ElementNode.IsAllocated());
}

TEST(ArrayIni, AllocatesFromTheCapacitiesAsTheyStandAndClears) {
    ProgramData Data;
    SetDefaults(Data);
    // Small arrays holding marks go in first, so that both the new bounds and the clearing can be
    // seen.
    Data.NodeX.ReDim(5);
    Data.NodeX(5) = 1;
    Data.LiftData.ReDim(3, 7);
    Data.LiftData(2, 4) = 30;

    ArrayIni(Data);

    struct Bounds {
        const char* name;
        // One entry per dimension, upper bounds only. A difference is reported under the array's
        // name, and the remaining rows are still checked.
        std::vector<int> actual, expected;
    } table[] = {
        {"NodeX", {Data.NodeX.UBound()}, {3000}},
        {"NodeY", {Data.NodeY.UBound()}, {3000}},
        {"MaterialCode", {Data.MaterialCode.UBound()}, {3000}},
        {"ElementNode", {Data.ElementNode.UBound(1), Data.ElementNode.UBound(2)}, {3000, 4}},
        {"ElementMaterial", {Data.ElementMaterial.UBound(1), Data.ElementMaterial.UBound(2)}, {3000, 4}},
        {"NodeInitialTemp", {Data.NodeInitialTemp.UBound()}, {3000}},
        {"NodeTempFixed", {Data.NodeTempFixed.UBound()}, {3000}},
        {"HeatTransEdge",
         {Data.HeatTransEdge.UBound(1), Data.HeatTransEdge.UBound(2), Data.HeatTransEdge.UBound(3)},
         {20, 750, 5}},
        {"HeatTransEdgeCount", {Data.HeatTransEdgeCount.UBound()}, {20}},
        {"HeatTransCoef",
         {Data.HeatTransCoef.UBound(1), Data.HeatTransCoef.UBound(2), Data.HeatTransCoef.UBound(3)},
         {20, 750, 3}},
        {"ElementHeatGen", {Data.ElementHeatGen.UBound()}, {3000}},
        {"ElementLift", {Data.ElementLift.UBound()}, {3000}},
        {"LiftTable", {Data.LiftTable.UBound(1), Data.LiftTable.UBound(2)}, {20, 3}},
        {"LiftData", {Data.LiftData.UBound(1), Data.LiftData.UBound(2)}, {20, 7}},
        {"StepHour", {Data.StepHour.UBound()}, {10000}},
        {"StepDateParts", {Data.StepDateParts.UBound(1), Data.StepDateParts.UBound(2)}, {10000, 4}},
        {"AmbientTemp", {Data.AmbientTemp.UBound()}, {10000}},
        {"ElementPick", {Data.ElementPick.UBound()}, {3000}},
        {"FixNode", {Data.FixNode.UBound()}, {3000}},
        {"FixFlag", {Data.FixFlag.UBound(1), Data.FixFlag.UBound(2)}, {3000, 2}},
        {"StrengthCoef", {Data.StrengthCoef.UBound(1), Data.StrengthCoef.UBound(2)}, {3000, 6}},
        {"CurrentCoef", {Data.CurrentCoef.UBound()}, {6}},
        {"YoungCorrection", {Data.YoungCorrection.UBound()}, {7}},
    };
    for (const auto& row : table) EXPECT_EQ(row.actual, row.expected) << row.name;

    // Index 5 existed before the call as well, so a zero here proves that old contents are dropped
    // when the array grows.
    EXPECT_EQ(Data.NodeX(5), 0);
    EXPECT_EQ(Data.LiftData(2, 4), 0);
    // The last element in all three dimensions can be reached and is zero.
    EXPECT_EQ(Data.HeatTransCoef(20, 750, 3), 0);

    // Capacities are read as they stand.
    Data.MaxNode = 102;
    Data.MaxLift = 3;
    ArrayIni(Data);
    EXPECT_EQ(Data.NodeX.UBound(), 102);
    EXPECT_EQ(Data.HeatTransEdge.UBound(1), 3);
    // The second bound is a quarter of MaxNode: 3000 gives 750 and 102 gives 25.5. Together with
    // 106, which gives 26.5, this pins the rounding, since rounding halves up would make the
    // second case 27.
    EXPECT_EQ(Data.HeatTransEdge.UBound(2), 26);  // 25.5 rounds to even
    Data.MaxNode = 106;
    ArrayIni(Data);
    EXPECT_EQ(Data.HeatTransEdge.UBound(2), 26);  // 26.5 rounds to even
}

TEST(ArrayIni, AccessPastTheBoundsIsErrorNine) {
    ProgramData Data;
    SetDefaults(Data);
    ArrayIni(Data);
    try {
        // One past the second bound of 750, while the other two subscripts are valid. The access
        // itself must raise the error, even though it is a write.
        Data.HeatTransEdge(1, 751, 1) = 1;
        FAIL() << "no error";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), Err::SubscriptOutOfRange);
        EXPECT_EQ(e.Description(), "Subscript out of range");
    }
}

// ArrayIni is not needed for this: DofPerNode is a plain setting, and a 2 left from a stress mesh
// would otherwise carry over into the next project.
TEST(SetDefaults, FileNewPutsTheDegreesOfFreedomBackToOne) {
    ProgramData Data;
    SetDefaults(Data);
    Data.DofPerNode = 2;  // a stress mesh was loaded
    SetDefaults(Data);
    EXPECT_EQ(Data.DofPerNode, 1);
}

}  // namespace
