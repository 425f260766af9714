/*
 * Prepares the shared data block and works out how much of the mesh a lift's stage covers.
 * SetDefaults has to run before ArrayIni, because a newly built block has capacities of 0 and
 * ArrayIni takes its array bounds from them. StageOf depends on neither: it reads the element
 * arrays and count it is handed.
 */
#include "ProgramData.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/TextIO.h"

// ArrayIni leaves StepInterval out, so allocating the other arrays again does not clear these
// increments.
ProgramData::ProgramData() : AppPath(ExecutableFolder()) {
    // The step increments outlive File New: a manual scheme takes the rows
    // the user leaves empty from the last scheme used in this run.
    StepInterval.ReDim(100);
}

void SetDefaults(ProgramData& Data) {
    Data.MaxNode = 3000;
    Data.MaxElement = 3000;
    Data.MaxLift = 20;
    Data.MaxBlock = 20;
    Data.MaxStep = 10000;
    Data.NodesPerElement = 4;
    Data.MaterialPropCount = 4;
    Data.ElementDof = 4;
    Data.DofPerNode = 1;
    Data.GaussPerDirection = 3;
    Data.GaussPerElement = 9;
    Data.DimensionCount = 2;
    Data.StressCompCount = 3;
    Data.AnalysisType = 2;
    Data.ZoomX = 1.3;
    Data.ZoomY = 1.2;
    Data.PanY = 0;
    Data.PanX = 0;
    Data.TitleXFactor = 0.95;
    Data.LegendLeftFactor = 1.02;
    Data.LegendRightFactor = 1.06;
    Data.ThermalSolver = 0;
    Data.StressSolver = 0;
}

const ProgramData& DefaultProgramData() {
    // Built on the first call and shared by every later one; ArrayIni is not run on it, so it
    // serves for its capacities, not for its mesh arrays.
    static const ProgramData defaults = [] {
        ProgramData d;
        SetDefaults(d);
        return d;
    }();
    return defaults;
}

// Dividing by 4.0 keeps the fraction for RoundToInt: 3000 nodes give 750 edges, and 3002 give
// 750.5, rounded to 750.
int MaxEdgesPerLift(const ProgramData& Data) { return RoundToInt(Data.MaxNode / 4.0); }

void ArrayIni(ProgramData& Data) {
    const int edges = MaxEdgesPerLift(Data);
    Data.NodeX.ReDim(Data.MaxNode);
    Data.NodeY.ReDim(Data.MaxNode);
    Data.MaterialCode.ReDim(Data.MaxElement);
    Data.ElementNode.ReDim(Data.MaxElement, 4);
    Data.ElementMaterial.ReDim(Data.MaxElement, 4);
    Data.NodeInitialTemp.ReDim(Data.MaxNode);
    Data.NodeTempFixed.ReDim(Data.MaxNode);
    Data.HeatTransEdge.ReDim(Data.MaxLift, edges, 5);
    Data.HeatTransEdgeCount.ReDim(Data.MaxLift);
    Data.HeatTransCoef.ReDim(Data.MaxLift, edges, 3);
    Data.ElementHeatGen.ReDim(Data.MaxElement);
    Data.ElementLift.ReDim(Data.MaxElement);
    Data.LiftTable.ReDim(Data.MaxLift, 3);
    Data.LiftData.ReDim(Data.MaxLift, 7);
    Data.StepHour.ReDim(Data.MaxStep);
    Data.StepDateParts.ReDim(Data.MaxStep, 4);
    Data.AmbientTemp.ReDim(Data.MaxStep);
    Data.ElementPick.ReDim(Data.MaxElement);
    Data.FixNode.ReDim(Data.MaxNode);
    Data.FixFlag.ReDim(Data.MaxNode, 2);
    Data.StrengthCoef.ReDim(Data.MaxElement, 6);
    Data.CurrentCoef.ReDim(6);
    Data.YoungCorrection.ReDim(7);
}

ModelStage StageOf(const ProgramData& Data, int lift) {
    return StageOf(Data.ElementNode, Data.ElementLift, Data.ElementCount, lift);
}

ModelStage StageOf(const Array<int>& ElementNode, const Array<int>& ElementLift, int ElementCount, int lift) {
    ModelStage stage;
    // Elements come in ascending order, so the last match is the largest. With lifts 1, 2, 1 and
    // lift 1 asked for, the count is 3 and takes in element 2.
    for (int e = 1; e <= ElementCount; ++e)
        if (ElementLift(e) <= lift) stage.ElementCount = e;
    // Needs the element count found above; with no element in the stage, the node count stays 0.
    for (int e = 1; e <= stage.ElementCount; ++e)
        for (int k = 1; k <= 4; ++k) stage.NodeCount = std::max(stage.NodeCount, ElementNode(e, k));
    return stage;
}
