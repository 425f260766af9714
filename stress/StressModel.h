// The stress model of one lift stage, as the stress input deck ".sdt" holds
// it, with the equation numbers of its free displacement directions, and its
// echo in the stress listing ".sot".
//
// The stage belongs to the run that reads it.  The data block's arrays of the
// same names hold what the user entered in the FEM stress branch and are not
// touched by a run.
#pragma once

#include "platform/Array.h"

#include <iosfwd>

struct StressDeckStage;

// The two control records of a stage.
struct StressControl {
    int StageNodeCount = 0;
    int StageElementCount = 0;
    int StageFixCount = 0;
    int NodesPerElement = 0;
    int DofPerNode = 0;
    int MaterialPropCount = 0;
    int GaussPerDirection = 0;
    int GaussPerElement = 0;
    int DimensionCount = 0;
    int StressCompCount = 0;
    int AnalysisType = 0;  // 1 plane stress, 2 plane strain

    int ElementDof() const { return DofPerNode * NodesPerElement; }
};

struct StressStage {
    StressControl Control;
    Array<double> NodeCoord;        // (node, 1 x / 2 y) mm
    Array<int> ElementNode;         // (element, 1..4) corners counter-clockwise from the lower left
    Array<int> ElementLift;         // (element) 0 = existing concrete, rock or ground
    Array<int> MaterialCode;        // (element) -1 fixed modulus, 0 strength formulas, k > 0 direct-input table k
    Array<double> ElementMaterial;  // (element, 1..4) fc'(91) or E (N/mm2), Poisson's ratio, thickness (mm, 0 unused), expansion (1/°C)
    Array<double> StrengthCoef;     // (element, 1..6) a, b, c, d, e, f
    int MaxMaterialCode = 0;        // largest material code; 0 when no element uses a table
    Array<int> FixNode;             // (support) node
    Array<int> FixFlag;             // (support, 1 x / 2 y) 1 = fixed
    Array<int> EquationNo;          // (node, 1 x / 2 y) 0 = fixed
    int EquationCount = 0;
    int HalfBandWidth = 0;
};

// The stage as the run takes it from the deck's one reader
// (ReadStressDeckStage, project/DeckFields.h), which holds the stage to the
// one element the analysis knows: the 4-node quadrilateral with two
// displacements per node, four material values and 2 or 3 Gauss points per
// direction, in plane stress or plane strain.  Numbers the equations:
// node by node, x before y, none for a fixed direction.
StressStage StressStageOf(const StressDeckStage& deck);

// The eleven labelled control lines, the analysis-type legend and an empty line.
void PrintStressControl(std::ostream& sot, const StressControl& control);

// The listing of the stage: node coordinates, element corners, lifts and
// material values, supports and equation numbers.
void PrintStressInputData(std::ostream& sot, const StressStage& stage);
