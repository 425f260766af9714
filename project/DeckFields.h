// The records of the decks every picture of a model is drawn from, read as
// their writers write them: the thermal deck ".dat" and its step schedule
// ".stp" (the thermal deck writer), the stress deck ".sdt" (the stress deck
// writer), the CP section ".cm" and its step window ".csp" (the section
// cut-out).  The result window, the node picker, the step window and the
// mesh windows of the stress and CP branches all read them through here, so
// that a deck is held to one rule, the rule of the result files
// (platform/NumberScanner.h, results/ResultFields.h):
//   - every value is one its field can hold (FieldRange.h, error 6): the
//     coordinates of a node lie between -10^7 and 10^8 mm, far beyond any
//     section of concrete and far inside what a picture can map;
//   - node, element, step and record numbers are the ones their place calls
//     for (error 63); counts and indices fit what they count (error 9): at
//     least one lift, corners that are nodes of the stage, placing steps in
//     order and inside the schedule, dates that are dates;
//   - nothing follows the last record (error 9, NumberScanner::ExpectEnd).
// Every failure names the file and the line.  A value the writers never
// write there is damage (an editor, a copy, a disk); the decks the program
// writes, and decks edited by hand that keep their layout, read whole.
#pragma once

#include "platform/Array.h"
#include "platform/FieldRange.h"

#include <cstdint>
#include <istream>
#include <string>

class NumberScanner;

namespace deck_field {

// ".dat", ".sdt" and ".cm": x and y of a node, mm.
inline const FieldRange Coordinate = FieldRangeOf("0.0##", 10);
// ".sre": the position of a Gauss point, written with "0.000" in 10
// columns.  A Gauss point lies among the corners of its element, so a mesh
// whose nodes lie inside this field writes every Gauss point the stress
// pictures read back; it is the narrowest field a coordinate reaches.
inline const FieldRange GaussCoordinate = FieldRangeOf("0.000", 10);
// ".mtp": a node's highest temperature, "##0.00" in 10 columns.  An initial
// or fixed temperature is a node's first temperature and may be its highest:
// the narrowest field a typed temperature reaches.
inline const FieldRange MaxTemperature = FieldRangeOf("##0.00", 10);
// ".dat" and ".sdt": the material values of an element.
inline const FieldRange Material = FieldRangeOf("0.000E+00", 16);
// ".cpm": an element's compressive strength and expansion coefficient.
inline const FieldRange CPMaterial = FieldRangeOf("0.0000E+00", 15);
// ".dat": a fixed temperature, a heat-transfer coefficient, an initial temperature.
inline const FieldRange FixedTemperature = FieldRangeOf("##0.0##", 15);
inline const FieldRange HeatTransferCoef = FieldRangeOf("0.0000", 15);
inline const FieldRange InitialTemperature = FieldRangeOf("#0.0##", 10);
// ".sdt": the six strength coefficients a to f.
inline const FieldRange StrengthCoef[6] = {FieldRangeOf("0.00", 8),   FieldRangeOf("0.00", 8),
                                           FieldRangeOf("0.0000", 8), FieldRangeOf("0.00", 8),
                                           FieldRangeOf("0.0000E+00", 12), FieldRangeOf("0.00", 8)};
// ".stp": the hours of a step, its ambient temperature and a lift's
// temperature rise; ".csp": the hours of a CP step.
inline const FieldRange StepHour = FieldRangeOf("###0.00", 10);
inline const FieldRange AmbientTemperature = FieldRangeOf("#0.00", 8);
inline const FieldRange TemperatureRise = FieldRangeOf("#0.0000", 10);
inline const FieldRange CPStepHour = FieldRangeOf("0.0##", 10);
// Whole-number fields of a few columns ("###0" in 5 or 6, "##0" in 6).
inline constexpr int LargestYear = 99999;  // "###0" in 6, either sign
inline constexpr int LargestEdgeField = 99999;  // "##0" in 6, either sign

}  // namespace deck_field

// Node record n: its number, then x and y.
struct NodeRecord {
    double X = 0;
    double Y = 0;
};
NodeRecord ReadNodeRecord(NumberScanner& in, int n);

// The date of a step: year, month (1 to 12), day (1 to 31) and whole hour
// (0 to 23), into parts[1..4] (parts[0] untouched).
void ReadStepDate(NumberScanner& in, int parts[5]);

// ".stp" as the thermal deck writer writes it: four counts (lifts, at least
// one; steps; the largest stage's nodes and elements), per lift its placing
// step (not before the lift below it, at most the step count) and its
// stage's node and element counts (at most the largest, which one lift
// reaches), then per step s = 0 to the step count: s, hours (never fewer
// than the step before), date, ambient temperature and one temperature rise
// per lift; nothing after.
struct ScheduleHeader {
    int LiftCount = 0;
    int StepCount = 0;
    int LargestNodes = 0;
    int LargestElements = 0;
    std::uint64_t LargestAt = 0;  // where the largest counts stand in the file
};
ScheduleHeader ReadScheduleHeader(NumberScanner& in, int maxLift, int maxStep, int maxNode, int maxElement);

struct ScheduleLift {
    int PlacingStep = 0;
    int Nodes = 0;
    int Elements = 0;
};
// The lift lines, one per lift from 1, into lifts[1..LiftCount].
template <typename Lifts>
void ReadScheduleLifts(NumberScanner& in, const ScheduleHeader& header, Lifts&& store);

struct ScheduleStep {
    double Hour = 0;
    int Date[5] = {0, 0, 0, 0, 0};
    double Ambient = 0;
};
// Step line s; `previousHour` is the hour of step s - 1 (the hours never
// go back); the temperature rise of lift l into rises[l] when given.
ScheduleStep ReadScheduleStep(NumberScanner& in, int s, int liftCount, double previousHour, double* rises = nullptr);

// ".dat", a stage: the one reader of the thermal deck's stages, for the
// thermal run, "メッシュ読み込み" and the result windows alike.  The control
// line (the counts; quadrilaterals of four corners in the plane, one degree
// of freedom a node, one to three Gauss points a direction), the nodes
// (coordinates in mm), the elements (corners that are nodes of the stage,
// the lift, four material values), the fixed temperatures and the
// heat-generating elements (in ascending order), the heat-transfer edges
// and one initial temperature a node; every field named when it fails.
struct ThermalDeckStage {
    int NodeCount = 0;
    int ElementCount = 0;
    int NodesPerElement = 0;
    int DofPerNode = 0;
    int GaussPerDirection = 0;
    int GaussPerElement = 0;
    int DimensionCount = 0;
    int FixCount = 0;
    int HeatCount = 0;
    int EdgeCount = 0;
    Array<double> NodeXY;           // (node, 1..2) mm
    Array<int> ElementNode;         // (element, 1..4)
    Array<int> ElementLift;         // (element)
    Array<double> ElementMaterial;  // (element, 1..4)
    Array<int> FixNode;             // (1..FixCount)
    Array<double> FixValue;         // (1..FixCount) °C
    Array<int> HeatElement;         // (1..HeatCount)
    Array<int> Edge;                // (1..EdgeCount, 1..5) element, two nodes, two steps
    Array<double> EdgeCoef;         // (1..EdgeCount, 1..3)
    Array<double> InitialTemp;      // (node) °C
};
// maxNode and maxElement: the capacities; liftCount: the deck's lifts.
ThermalDeckStage ReadThermalDeckStage(NumberScanner& in, int maxNode, int maxElement, int liftCount);

// ".sdt", a stage: the one reader of the stress deck's stages, for the
// stress run and the result windows alike.  The control lines (the counts;
// quadrilaterals of four corners with two displacements a node and four
// material values, two or three Gauss points a direction, three stress
// components in the plane, plane stress or strain), the nodes (mm), the
// elements (corners that are nodes of the stage, the lift, the material
// code, four material values and six strength coefficients) and the
// supports (in ascending order, a flag of 0 or 1 a direction); every field
// named when it fails.
struct StressDeckStage {
    int NodeCount = 0;
    int ElementCount = 0;
    int FixCount = 0;
    int NodesPerElement = 0;
    int DofPerNode = 0;
    int MaterialPropCount = 0;
    int GaussPerDirection = 0;
    int GaussPerElement = 0;
    int DimensionCount = 0;
    int StressCompCount = 0;
    int AnalysisType = 0;
    Array<double> NodeXY;           // (node, 1..2) mm
    Array<int> ElementNode;         // (element, 1..4)
    Array<int> ElementLift;         // (element)
    Array<int> MaterialCode;        // (element)
    Array<double> ElementMaterial;  // (element, 1..4)
    Array<double> StrengthCoef;     // (element, 1..6)
    Array<int> FixNode;             // (1..FixCount)
    Array<int> FixFlag;             // (1..FixCount, 1..2)
};
StressDeckStage ReadStressDeckStage(NumberScanner& in, int maxNode, int maxElement, int liftCount);

// ".stp" (and ".kis", of the same layout) whole: the one reader of the step
// schedule, for every command that reads it (the thermal, stress and CP
// runs, the CP cut-out, "メッシュ読み込み", the result window's step list
// and the time histories), so that the same text is the same schedule or
// the same refusal wherever it is read.  The first lift is placed at step 0,
// where the step counter starts.
struct StepScheduleDeck {
    int LiftCount = 0;
    int StepCount = 0;
    int LargestNodes = 0;
    int LargestElements = 0;
    Array<int> LiftTable;       // (1..LiftCount + 1, 1..3): placing step, nodes, elements;
                                // (LiftCount + 1, 1) is StepCount
    Array<double> StepHour;     // (0..StepCount)
    Array<int> StepDate;        // (0..StepCount, 1..4): year, month, day, hour
    Array<double> AmbientTemp;  // (0..StepCount)
    Array<double> HeatRise;     // (0..StepCount, 1..LiftCount)
};
StepScheduleDeck ReadStepScheduleDeck(NumberScanner& in, int maxLift, int maxStep, int maxNode, int maxElement);
// The same from a stream holding the file at path (named in what it
// raises), with the program's capacities (SetDefaults).
StepScheduleDeck ReadStepScheduleDeck(std::istream& in, const std::string& path = {});

// ".csp" as the section cut-out writes it: the last CP step, then per CP
// step k = 0 to it: k, the hours since the section's lowest lift was placed
// (never fewer than the step before), the date; nothing after.
struct CPStep {
    double Hour = 0;
    int Date[5] = {0, 0, 0, 0, 0};
};
int ReadCPStepCount(NumberScanner& in, int maxStep);
CPStep ReadCPStep(NumberScanner& in, int k, double previousHour);
// ".csp" whole: the one reader of the CP step window, for the CP run and
// the CP result windows alike.
struct CPStepWindowDeck {
    int StepCount = 0;
    Array<double> StepHour;  // (0..StepCount)
    Array<int> StepDate;     // (0..StepCount, 1..4)
};
CPStepWindowDeck ReadCPStepWindowDeck(NumberScanner& in, int maxStep);
// The same from a stream holding the file at path, with the program's
// capacities (SetDefaults).
CPStepWindowDeck ReadCPStepWindowDeck(std::istream& in, const std::string& path = {});

// ".cm" whole but its end: the section the CP cut-out writes, by its one
// reader for the CP windows and the CP result windows alike: its lifts, its
// steps and those of each lift (which make them up), its nodes (mm) and its
// elements (four corners, nodes of the section, and the lift).
struct CPSectionDeck {
    int LiftCount = 0;
    int StepCount = 0;
    Array<int> LiftSteps;    // (1..LiftCount)
    int NodeCount = 0;
    int ElementCount = 0;
    Array<double> NodeXY;    // (node, 1..2) mm
    Array<int> ElementNode;  // (element, 1..4)
    Array<int> ElementLift;  // (element)
};
CPSectionDeck ReadCPSectionDeck(NumberScanner& in, int maxLift, int maxStep, int maxNode, int maxElement);

// ---- implementation of the template -------------------------------------------

ScheduleLift ReadScheduleLift(NumberScanner& in, const ScheduleHeader& header, int previousPlacing, bool first);
// Error 9 at the header when no lift reaches the largest counts it names.
void CheckScheduleLargest(NumberScanner& in, const ScheduleHeader& header, int largestNodes, int largestElements);

template <typename Lifts>
void ReadScheduleLifts(NumberScanner& in, const ScheduleHeader& header, Lifts&& store) {
    int placing = 0, nodes = 0, elements = 0;
    for (int l = 1; l <= header.LiftCount; ++l) {
        const ScheduleLift lift = ReadScheduleLift(in, header, placing, l == 1);
        placing = lift.PlacingStep;
        nodes = nodes > lift.Nodes ? nodes : lift.Nodes;
        elements = elements > lift.Elements ? elements : lift.Elements;
        store(l, lift);
    }
    CheckScheduleLargest(in, header, nodes, elements);
}
