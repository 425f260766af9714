// Readers of the decks the stress and CP branches start from:
//   ".dat" + ".stp"  the thermal input deck and step schedule the thermal
//                    branch saved (the FEM-stress and CP mesh commands, the
//                    node picker)
//   ".cm"  + ".csp"  the CP-method section and its step window that the
//                    section cut-out wrote (the CP strength and
//                    restraint-coefficient commands, the node picker)
// Every caller runs ArrayIni just before, so the readers fill arrays that
// are allocated at capacity and zero; a deck larger than the capacities ends
// in error 9.  Each file is taken only as its writer writes it, under the
// rule of DeckFields.h: a value its field cannot hold, a record numbered
// for another place, a count that does not match its records or anything
// after the last record is refused, naming the file and the line.
#pragma once

#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"

#include <cstdint>
#include <istream>
#include <string>

class Platform;
struct ProgramData;

// Reads the thermal deck stage by stage, each stage overwriting the arrays
// from index 1 on, so that they end holding the last stage, the whole model:
// the control values NodesPerElement, DofPerNode, GaussPerDirection,
// GaussPerElement and DimensionCount, DatCount(1..3), NodeX, NodeY,
// ElementNode, ElementLift, ElementMaterial, the heat-transfer edges of every
// lift under that lift (HeatTransEdgeCount, HeatTransEdge, HeatTransCoef)
// and NodeInitialTemp; the fixed-temperature and heat-generation lines are
// passed over.  Then from the schedule LiftCount, StepCount, LiftTable(l, 1..3),
// StepHour, StepDateParts(s, 1..4) and AmbientTemp.  NodeCount and
// ElementCount take the last stage's counts only when both files read whole.
// An error raises and leaves what was read until then; it names datPath or
// stpPath, whichever file it came from.  A deck without lifts is damaged
// (error 9).  A schedule that does not belong to the deck (another lift count
// or other stage sizes) raises UserMessageError: the two files were not saved
// together.
void ReadTempData(ProgramData& Data, std::istream& dat, std::istream& stp, const std::string& datPath = {},
                  const std::string& stpPath = {});

// Sets ProjectFile to ProjectBase + ".dat" and reads it with ProjectBase +
// ".stp".  Both files are opened before anything is read, and the hourglass
// shows from then until the return.  An error stops the reading and is shown
// (the run-time-error report naming its file, or the refusal's own text);
// NodeCount and ElementCount then keep their old values.  Returns true when
// both files were read whole: only then may the calling command go on to
// open a window or switch a menu item, and only then does the data block
// remember the deck as the source of its model (ModelDeck,
// ModelDeckSignature).
bool ReadTempData(ProgramData& Data, Platform& platform);

// Reads the CP section: from ".cm" LiftCount, CPMeshStepCount, CPMLiftValue
// (re-dimensioned 0..LiftCount), NodeCount, ElementCount, NodeX, NodeY,
// ElementNode and ElementLift; from ".csp" StepHour(k) and StepDateParts(k,
// 1..4) for k = 0..CPMeshStepCount.  Afterwards the model in memory is the
// section, not the FEM model.  An error raises and leaves what was read,
// naming cmPath or cspPath; a section without lifts, or a step window of
// another step count, is damaged (error 9).
void ReadCPMData(ProgramData& Data, std::istream& cm, std::istream& csp, const std::string& cmPath = {},
                 const std::string& cspPath = {});

// Reads ProjectBase + ".cm" whole, then ProjectBase + ".csp", with the
// hourglass from the opening of the first file to the return.  An error is
// shown as the run-time-error report naming its file; returns true when both
// were read whole.
bool ReadCPMData(ProgramData& Data, Platform& platform);

// A fingerprint of the mesh and lifts in memory: NodeCount, ElementCount,
// NodeX, NodeY, ElementNode and ElementLift of every node and element.
// Raises error 9 when the arrays are smaller than the counts.
std::uint64_t MeshSignature(const ProgramData& Data);

// True while the model in memory is the one ReadTempData read from the
// current project's thermal deck, unchanged since (no other reader, mesh
// generation or allocation has replaced it).
bool ModelFromProjectDeck(const ProgramData& Data);

// Runs `read`, which reads the deck at `path` by its one reader, whose
// fields name themselves, and returns what it returns: a field that is no
// value of its kind is refused by refuse(the reader's sentence + hint), a
// deck that ends early by refuse of that, naming the deck; any other error
// goes on.  `hint` tells what writes the deck anew, as every command that
// reads it tells it.
template <typename Refuse, typename Read>
decltype(auto) ReadNamedDeck(const std::string& path, const std::string& hint, Refuse refuse, Read read) {
    try {
        return read();
    } catch (const RunTimeError& e) {
        if (e.Item()) refuse(RunTimeErrorText(e) + hint);
        if (e.Number() == Err::InputPastEnd) refuse("ファイルが途中で終わっています。\r" + path + hint);
        throw;
    }
}
