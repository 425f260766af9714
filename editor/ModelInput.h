// What the input dialogs of the mesh window store on the nodes and elements
// of the last rubber band (NodeInBand, ElementInBand): initial temperatures
// and fixed-temperature flags, thermal materials and supports (the lift
// dialog stores its lifts through schedule/LiftAssignment.h).  Each assignment
// also counts the selected items in the pick counters, which the mesh
// picture shows as already given, and raises the edited flag that makes the
// mode's work file be written.
#pragma once

struct ProgramData;

// The mesh window's selection at its opening: NodeInBand, NodePick and
// FixCondition (0..MaxNode), ElementInBand and ElementPick (0..MaxElement),
// all zero, and no band drawn.
void AllocateSelection(ProgramData& Data);

// The selection, picks and support codes of the mesh in memory set back to
// zero, as the mesh window leaves them when its job is done.
void ClearSelection(ProgramData& Data);

// The selected nodes get the temperature (°C); with fixed they become
// fixed-temperature nodes (without, a node keeps the flag it has).
void AssignInitialTemp(ProgramData& Data, double temperature, bool fixed);

// Counts the selected elements in ElementPick (the lift item does so as it
// opens the lift dialog, whether or not the dialog is confirmed).
void AddElementPicks(ProgramData& Data);

// The selected elements get conductivity (W/m°C), density (kg/m3), specific
// heat (kJ/kg°C) and the thickness 1.
void AssignThermalMaterial(ProgramData& Data, double conductivity, double density, double specificHeat);

// The support list of the nodes given a support since the mesh window
// opened: FixNodeCount, FixNode (ascending) and FixFlag (1 x, 2 y; 1 fixed).
void BuildFixNodeList(ProgramData& Data);
