// The stress input deck ".sdt" (StressInputDeck): the last step of the FEM
// stress branch before the analysis writes, from the data block, the mesh
// read back from the thermal deck, the supports and the stress materials,
// one stage per lift.  The stress analysis reads it stage by stage and the
// result window reads it for the stress meshes.
//
// Stage s is a prefix of the numbering, as in the thermal deck: elements 1
// to E(s), the largest element whose lift is at most s, and nodes 1 to N(s),
// the largest corner node of those elements.
#pragma once

#include <cstdint>
#include <ostream>

class FieldLine;
struct ProgramData;

// The six strength coefficients of element e as the decks print them (the
// stress deck and the CP deck alike) appended to the line.
FieldLine& StrengthCoefFields(FieldLine& line, const ProgramData& Data, int e);

// The lift count, then per stage its two control records, nodes, elements
// (corners, lift, material code, four material values, six strength
// coefficients) and the supports among its nodes.  The degrees of freedom
// per node are always written as 2: a plane model has two displacements per
// node whatever DofPerNode holds.  Stores N(s) and E(s) in LiftTable(s, 2)
// and (s, 3) and leaves the last stage's support count in StageFixCount.
void WriteStressInputDeck(std::ostream& out, ProgramData& Data);

// What must hold before a deck is written, each refused with
// UserMessageError: the model in memory is the one read from the current
// project's thermal deck; there are lifts, and every stage has elements and
// supports that hold it against moving or turning as a rigid body; every
// element has a stress material whose data can give a positive stiffness.
void CheckStressDeckInput(const ProgramData& Data);

// Checks, then replaces ProjectBase + ".sdt" with a complete deck (written
// under a temporary name first), keeps the fingerprint of the supports and
// materials written (SavedStressInput) and enables the stress analysis item.
// Any refusal or failure raises and leaves the deck on disk as it was.
void SaveStressData(ProgramData& Data);

// A fingerprint of the supports (FixNodeCount, FixNode, FixFlag) and the
// stress materials (MaterialCode, ElementMaterial, StrengthCoef of elements
// 1..ElementCount) in memory, as far as the arrays reach.
std::uint64_t StressInputSignature(const ProgramData& Data);
// The same of the stress materials alone (SavedStressMaterials).
std::uint64_t StressInputSignature(const ProgramData& Data, bool withSupports);
