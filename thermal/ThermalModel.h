// One lift stage of the thermal input deck (".dat"), its listing in ".out",
// and the checks that keep a bad deck from reaching the analysis.
//
// The deck is read by count in free format: the line structure does not
// matter, only the order and number of values.  Per stage:
//   control   node count, element count, nodes per element, degrees of
//             freedom per node, Gauss points per direction and per element,
//             dimensions
//   counts    fixed-temperature nodes, heat-generating elements, heat-transfer
//             edges
//   nodes     number (dropped), x, y in mm            (stored in metres)
//   elements  number (dropped), 4 corner nodes, lift, conductivity, density,
//             specific heat, thickness
//   fixed     node, temperature
//   heat      element
//   edges     element, node 1, node 2, Step1, Step2, coefficients 1..3
//   initial   one temperature per node of the stage
//
// A stage is read whole and checked before the analysis replaces any result
// file; the analysis then moves it into the data block as its lift begins.
#pragma once

#include "platform/Array.h"

#include <istream>
#include <ostream>
#include <string>

struct ThermalDeckStage;
struct ProgramData;

// Refuses the analysis' input with the text (UserMessageError, title
// "計算エラ－"), adding the advice to check the thermal data.
[[noreturn]] void RefuseThermalInput(const std::string& text);

// The arrays carry the data block's names and layout (the analysis moves them
// there and the data block keeps the last stage after a run).
struct ThermalStageInput {
    int StageNodeCount = 0;
    int StageElementCount = 0;
    int NodesPerElement = 0;
    int DofPerNode = 0;
    int GaussPerDirection = 0;
    int GaussPerElement = 0;
    int DimensionCount = 0;
    int FixCount = 0;   // DatCount(1)
    int HeatCount = 0;  // DatCount(2)
    int EdgeCount = 0;  // DatCount(3)

    Array<double> NodeCoord;        // (node, 1..2) metres
    Array<int> ElementNode;         // (element, 1..4)
    Array<int> ElementLift;         // (element)
    Array<double> ElementMaterial;  // (element, 1..4) conductivity, density, specific heat, thickness
    Array<int> FixTempNode;         // (1..FixCount)
    Array<double> FixTempValue;     // (1..FixCount) °C
    Array<int> HeatElement;         // (1..HeatCount)
    Array<int> ConvEdge;            // (1..EdgeCount, 1..5) element, node 1, node 2, Step1, Step2
    Array<double> ConvCoef;         // (1..EdgeCount, 1..3) W/m2°C
    Array<double> InitialTemp;      // (node) °C; only new nodes take theirs
};

// The stage as the run takes it from the deck's one reader
// (ReadThermalDeckStage, project/DeckFields.h): coordinates in metres.
ThermalStageInput ThermalStageOf(const ThermalDeckStage& deck);

// Refuses, naming the element, edge or node at fault: corner, fixed, edge and
// heat-element numbers outside the stage; a heat-generating element whose lift
// is not one of the project's; materials without a positive conductivity,
// density and specific heat or with a negative thickness; an edge whose nodes
// lie farther apart than the half bandwidth; a node that no element uses and
// no fixed temperature holds; a stage smaller than the one before.
void CheckThermalStage(const ThermalStageInput& stage, int lift, int liftCount, int previousNodeCount);

// The ten listing lines of the control and counts records.
void PrintThermalControl(std::ostream& out, const ThermalStageInput& stage);

// The five echo sections of the stage: nodes (metres), elements with their
// materials as entered, fixed temperatures, heat-generating elements and
// heat-transfer edges, then an empty line.
void PrintThermalInputData(std::ostream& out, const ThermalStageInput& stage);
