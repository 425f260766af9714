// The program-wide data block.
//
// Every window and both analyses share the model, schedule, view and result
// data held here under their documented names.  main() owns the one block and
// passes it by reference; a test builds a fresh one in one line.  Run state of
// an analysis (band matrices, work arrays, counters) never lives here.
//
// Node, element, lift, block and table-row numbers start at 1 (index 0 holds
// nothing); steps start at 0.  Integers the stored files keep as 16-bit
// numbers are int here; single-precision values are double.
#pragma once

#include "platform/Array.h"
#include "platform/DateTime.h"
#include "platform/ViewFrame.h"
#include "project/WorkFlow.h"

#include <cstdint>
#include <memory>
#include <string>

struct ProgramData {
    // ---- Project ---------------------------------------------------------
    std::string ProjectFile;  // full path last chosen in a project dialog
    std::string ProjectBase;  // that path without its last four characters; empty: no project
    std::string MeshFile;     // path of the merged mesh the mesh reader reads
    std::string AppPath;      // the program's folder (data files beside the program)

    // ---- Capacities and model constants (SetDefaults) -------------------
    int MaxNode = 0;
    int MaxElement = 0;
    int MaxLift = 0;
    int MaxBlock = 0;  // first bound of the mesh generator's work arrays
    int MaxStep = 0;
    int NodesPerElement = 0;
    int MaterialPropCount = 0;
    int ElementDof = 0;
    int DofPerNode = 0;
    int GaussPerDirection = 0;
    int GaussPerElement = 0;
    int DimensionCount = 0;
    int StressCompCount = 0;
    int AnalysisType = 0;  // 1 plane stress, 2 plane strain

    // ---- Shared view state (SetDefaults) ---------------------------------
    double ZoomX = 0;  // horizontal drawing factor of every picture
    double ZoomY = 0;  // vertical drawing factor
    double PanX = 0;
    double PanY = 0;
    double TitleXFactor = 0;       // x of the all-period title, fraction of the drawn extent
    double LegendLeftFactor = 0;   // left edge of the colour legend
    double LegendRightFactor = 0;  // right edge of the colour legend
    double MeshExtent = 0;         // extent R of the mesh windows, mm
    bool ReverseColor = false;
    bool Monochrome = false;
    int DisplayStep = 0;       // step shown by the result window
    std::string MaxViewKind;   // "", "Temparature", "Stress" or "Crack"

    // ---- Solver options (SetDefaults) ------------------------------------
    int ThermalSolver = 0;  // 0 band Gauss, 1 band LDL^T, 2 ICCG
    int StressSolver = 0;

    // ---- Work-flow menu states ---------------------------------------------
    WorkFlowMenu WorkFlow;  // enabled states of the nineteen work-flow items

    // ---- Mode words -------------------------------------------------------
    std::string InputMode;
    std::string DisplayMode;
    std::string HistoryMode;

    // ---- Mesh -------------------------------------------------------------
    int NodeCount = 0;
    int ElementCount = 0;
    Array<double> NodeX;        // (node) mm
    Array<double> NodeY;        // (node) mm
    Array<int> ElementNode;     // (element, 1..4) corner nodes counter-clockwise from lower left
    Array<double> NodeCoord;    // coordinates of the model analysed or shown
    int StageNodeCount = 0;
    int StageElementCount = 0;
    int StageFixCount = 0;      // supported nodes of the last stage the stress deck writer wrote

    // ---- Node and element input values ------------------------------------
    Array<double> NodeInitialTemp;  // (node) °C
    Array<int> NodeTempFixed;       // (node) 1 = fixed-temperature node
    Array<double> ElementMaterial;  // (element, 1..4) thermal or stress material values
    Array<int> MaterialCode;        // (element) -1 fixed modulus, 0 formulas, k>0 direct-input table k
    Array<double> StrengthCoef;     // (element, 1..6) strength coefficients a..f
    Array<double> CurrentCoef;      // (1..6) coefficient set being edited
    Array<double> YoungCorrection;  // (1..7) Young's-modulus correction for ages 1..7 days
    Array<int> ElementHeatGen;      // (element) 1 = generates heat
    Array<int> DatCount;            // (1..3) fixed nodes, heat-generating elements, edges of the stage

    // ---- Supports ----------------------------------------------------------
    Array<int> FixCondition;  // (node) 0 free, 1 x fixed, 2 y fixed, 3 both
    int FixNodeCount = 0;
    Array<int> FixNode;       // (1..count) supported nodes, ascending
    Array<int> FixFlag;       // (support, 1..2) 1 = direction fixed

    // ---- Lifts -------------------------------------------------------------
    int LiftCount = 0;
    Array<int> ElementLift;     // (element) lift; 0 = existing concrete or ground
    Array<double> LiftData;     // (lift, 1..7) year, month, day, K, alpha, t0, s
    Array<int> LiftTable;       // (lift, 1..3) placing step, stage node count, stage element count
    Array<DateTime> LiftDate;   // (0..LiftCount+1) placing dates at 0:00, then the analysis end date
    int CompositeHeatModel = 0;  // 1 when a lift uses the composite hydration-heat model
    int CurrentLift = 0;         // lift being entered in the lift dialog

    // ---- Heat-transfer boundary per lift ------------------------------------
    Array<int> HeatTransEdgeCount;  // (lift)
    Array<int> HeatTransEdge;       // (lift, edge, 1..5) element, two nodes, period 2 and 3 start steps (9999 unused)
    Array<double> HeatTransCoef;    // (lift, edge, 1..3) W/m2°C per period
    int HeatTransLift = 0;          // lift being edited in the heat-transfer window

    // ---- Steps ---------------------------------------------------------------
    int StepCount = 0;         // steps 0..StepCount
    int CurrentStep = 0;       // global step counter of the analyses
    int StepCounter = 0;
    Array<double> StepHour;    // (step) hours since the first placement
    Array<DateTime> StepDate;  // (step) calendar date and whole hour; only in memory (see RebuildStepDate)
    Array<int> StepDateParts;  // (step, 1..4) year, month, day, hour as the deck readers find them
    Array<double> AmbientTemp; // (step) °C
    Array<double> HeatRise;    // (step, lift) adiabatic temperature rise, °C
    int StepPattern = 0;       // 0 normal, 1 detailed, 2 super-detailed, 3 manual, 5 composite 0.24 h
    Array<double> StepInterval;  // (0..100) increments of scheme positions 1..24, hours; kept for the whole run

    // ---- Ambient temperature -------------------------------------------------
    int AmbientMode = 0;           // 0 formula of latitude and elevation, 1 constant AmbientDirect, 2 typed per step
    double AmbientDirect = 0;      // °C
    double Latitude = 0;           // degrees
    double Elevation = 0;          // m
    double AmbientCorrection = 0;  // °C added to the formula value
    double MonthValue = 0;         // fractional month of the last date computed, folded into 2..8

    // ---- Selection on the mesh windows -------------------------------------
    double BandX1 = 0, BandY1 = 0, BandX2 = 0, BandY2 = 0;
    Array<int> NodeInBand;     // (node)
    Array<int> ElementInBand;  // (element)
    Array<int> EdgeInBand;     // (element, corner 1..4) 1 = corner in the band; (e, 0) corners in it
    Array<int> NodePick;       // (node) pick counts
    Array<int> ElementPick;    // (element) pick counts
    int InitialTempEdited = 0;
    int LiftEdited = 0;
    int MaterialEdited = 0;
    int BandDrawn = 0;         // 1 once the band was dragged, until a check ran
    Array<int> EdgeMark;       // (element, side 1..4) sides handed to the coefficient dialog; (e, 0) corner counts

    // ---- Block mesh --------------------------------------------------------
    int BlockCount = 0;
    Array<double> BlockCorner;  // (block, corner 1..4, 1 x / 2 y) mm
    int CurrentBlock = 0;
    int DivMode = 0;            // 11, 12 equal divisions in x, y; 21, 22 typed points in x, y
    int XDivCount = 0;
    int YDivCount = 0;
    Array<int> DivCount;        // (block, 1 x / 2 y)
    Array<double> DivLower;     // (block, point, 1 x on A-B / 2 y on A-D)
    Array<double> DivUpper;     // (block, point, 1 x on D-C / 2 y on B-C)

    // ---- Composition of the lift being computed (composite heat model) ------
    double UnitPowder = 0;
    double WaterPowderRatio = 0;
    double MineralC3A = 0;
    double MineralC4AF = 0;
    double MineralC3S = 0;
    double MineralC2S = 0;
    double GypsumCS2H = 0;
    double RatioCement = 0;
    double RatioSlag = 0;
    double RatioFlyAsh = 0;
    double RatioLimestone = 0;
    double BlaineCement = 0;
    double BlaineSlag = 0;
    double BlaineFlyAsh = 0;
    double BlaineLimestone = 0;
    double AdmixCoef = 0;

    // ---- Thermal analysis: the stage being computed --------------------------
    Array<int> FixTempNode;      // (1..DatCount(1)) fixed-temperature nodes
    Array<double> FixTempValue;  // (1..DatCount(1)) their temperatures, °C
    Array<int> HeatElement;      // (1..DatCount(2)) heat-generating elements
    Array<int> ConvEdge;         // (1..DatCount(3), 1..5) element, node 1, node 2, period 2 and 3 start steps
    Array<double> ConvCoef;      // (1..DatCount(3), 1..3) W/m2°C per period
    Array<double> TempOld;       // (node) °C at the end of the previous step
    Array<double> TempNew;       // (node) °C of the step; after a run the final temperatures

    // ---- Nodal results, node by step ---------------------------------------
    Array<double> NodeTemp;
    Array<double> NodeStress;
    Array<double> NodeTensileStrength;
    Array<double> NodeCrackIndex;
    Array<double> StepDay;        // (step) age in days
    Array<double> MaxTempNode;    // all-period extremes per node with their ages
    Array<double> MaxStressNode;
    Array<double> MinCrackNode;

    // ---- Restraint charts of the CP method -----------------------------------
    int RNRMChartRowCount = 0;
    Array<int> RNRMChartColumnCount;  // (type, coefficient)
    Array<double> RNRMChartLH;        // (column, type, coefficient)
    Array<double> RNRMChartEcEr;      // (row)
    Array<double> RNRMChartValue;     // (row, column, type, coefficient)
    bool RNRMChartLoaded = false;     // false: "rnrm.dat" was missing or short, the charts are zeros
    std::string RNRMChartProblem;     // why they are not loaded, for the chart window to tell; empty when loaded

    // ---- CP method ------------------------------------------------------------
    int StructureType = 0;  // 0 slab-like, 1 wall-like first layer, 2 wall-like later layers
    int RNRMTab = 0;
    int ManualPatternNo = 0;
    Array<double> ManualInputTable;
    int CPMeshStepCount = 0;
    Array<int> CPMLiftValue;  // (lift) CP steps of each lift of the section

    // ---- Model read back from the thermal deck (deck readers) ---------------
    // The thermal deck whose model ReadTempData last read whole, and a
    // fingerprint of that mesh and its lifts: the stress deck is written only
    // for the model of the current project's deck, as read.
    std::string ModelDeck;
    std::uint64_t ModelDeckSignature = 0;
    // A fingerprint of the supports and stress materials that the stress
    // deck was last written from (StressInputSignature, stress/StressDeck.h).
    std::uint64_t SavedStressInput = 0;
    // The same of its stress materials alone.
    std::uint64_t SavedStressMaterials = 0;
    // The model of the deck with the supports and stress materials given on
    // it, set aside while another model is in memory (the thermal mesh of a
    // thermal window, a CP section), to come back when the FEM stress input
    // goes on; empty when none is (app/ModelCommands.h).
    std::shared_ptr<const ProgramData> StressModelAside;

    // ---- Time histories --------------------------------------------------------
    int PlotNodeCount = 0;
    Array<int> PlotNode;
    Array<double> PlotValue;

    ProgramData();
};

// The shared view state (ZoomX, ZoomY, PanX, PanY) for the view commands
// and frames of the picture windows.
inline ViewState SharedView(ProgramData& Data) { return {Data.ZoomX, Data.ZoomY, Data.PanX, Data.PanY}; }

// Capacities, model constants, view factors and solver options; nothing else
// (counts, project names, mode words and arrays keep what they hold).
void SetDefaults(ProgramData& Data);
// A data block as SetDefaults leaves it: the capacities a reader holds a
// file to where the program's data block is not at hand.
const ProgramData& DefaultProgramData();

// Allocates the common mesh, lift, step, boundary, material and support arrays
// at the capacities as they stand, all zeros.
void ArrayIni(ProgramData& Data);

// MaxNode/4, the heat-transfer edges a lift can hold (halves to even).
int MaxEdgesPerLift(const ProgramData& Data);

// The model of lift s (a stage) is a prefix of the numbering: elements 1 to
// the largest element whose lift is at most s (lift 0, existing concrete or
// ground, is in every stage), and nodes 1 to the largest corner node of
// those elements (an element of a later lift numbered inside the prefix is
// written in the stage with its own lift, so its corners belong to it).
struct ModelStage {
    int NodeCount = 0;     // N(s)
    int ElementCount = 0;  // E(s)
};
ModelStage StageOf(const ProgramData& Data, int lift);
// The same over the elements 1..ElementCount of any mesh's arrays.
ModelStage StageOf(const Array<int>& ElementNode, const Array<int>& ElementLift, int ElementCount, int lift);
