// Cutting the CP-method section out of the analysed mesh.
//
// The section is the set of elements that the last rubber band of the mesh
// window selected (ElementInBand = 1) with their corner nodes.  Three files
// under ProjectBase carry it to the rest of the CP branch:
//   ".cm"   the section mesh, renumbered from 1, its lower-left bounding
//           corner moved to (0, 0), its lifts numbered from 1, and the
//           number of steps of each lift
//   ".csp"  the step window of the section's lifts from the step schedule
//           ".stp", hours counted from the placing of its lowest lift
//   ".cdt"  the temperature increment of every node of each lift's stage at
//           every step of that window, from the thermal analysis' ".del"
// The three are written together or not at all, and a section the CP
// analysis could not compute is refused before any of them is touched.
#pragma once

#include "platform/Array.h"
#include "platform/RunTime.h"
#include "project/ProgramData.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// ---- Stages of a section -------------------------------------------------------

// The model of each lift of a section: stage l = 1..liftCount at [l] holds
// the elements 1..E(l), E(l) the last element whose lift is at most l, and
// the nodes 1..N(l), N(l) the largest corner of those elements.  For a
// section numbered lift by lift (as every cut-out section is) these are the
// counts the CP input deck gives each lift, and each lift's records of
// ".cdt" hold N(l) values.
std::vector<ModelStage> CPStageCounts(const Array<int>& ElementNode, const Array<int>& ElementLift, int elementCount,
                                      int liftCount);
// The same for the section in memory (LiftCount, ElementCount, ElementNode,
// ElementLift as ReadCPMData leaves them).
std::vector<ModelStage> CPStageCounts(const ProgramData& Data);

// ---- The cut -------------------------------------------------------------------

// What the mesh window shows when asked to cut out a section without a
// selected element.
extern const std::string NoCPSectionMessage;

struct CPSectionCut {
    int LowestLift = 0;   // the model's lift number of section lift 1
    int HighestLift = 0;  // of the last section lift
    int NodeCount = 0;
    int ElementCount = 0;
    std::vector<int> MeshNode;       // [i] the mesh node of section node i
    Array<double> NodeX, NodeY;      // (node) mm, the smallest of each 0
    Array<int> ElementNode;          // (element, 1..4) section nodes, the mesh's order kept
    Array<int> ElementLift;          // (element) section lift, from 1
    std::vector<ModelStage> Stages;  // section lift 1..LiftCount() at [l]

    int LiftCount() const { return HighestLift - LowestLift + 1; }
};

// Numbers the selected elements of the mesh in memory in ascending mesh
// order and the nodes that are their corners (a node in the band that is no
// selected element's corner is left out).  Refuses (UserMessageError) a
// selection without an element (NoCPSectionMessage), a section holding
// elements of lift 0, a section not numbered lift by lift, and a lift
// between its lowest and highest without a selected element.
CPSectionCut CutCPSection(const ProgramData& Data);

// The step schedule ".stp" as far as the cut-out uses it.
struct CPSourceSchedule {
    int LiftCount = 0;
    int StepCount = 0;
    Array<int> LiftTable;      // (lift 0..LiftCount + 1, 1..3); (LiftCount + 1, 1) = StepCount
    Array<double> StepHour;    // (step) hours since the first placement
    Array<int> StepDateParts;  // (step, 1..4) year, month, day, hour

    int StepsOfLift(int l) const { return LiftTable(l + 1, 1) - LiftTable(l, 1); }
};

// Reads ".stp" by free-format input; raises the run-time error of a short
// or unreadable file.
CPSourceSchedule ReadCPSourceSchedule(std::istream& stp);

// Writes ".cm", ".csp" and ".cdt" of the section from the schedule and the
// increments ".del", which must hold one record per step of every lift of
// the schedule, each numbered by its step and holding the lift's stage node
// count of values.  Refuses (UserMessageError) a schedule that does not hold
// the section's lifts in order, a window without steps, and a ".del" that
// does not follow the schedule.
void WriteCPSection(const CPSectionCut& cut, const CPSourceSchedule& schedule, std::istream& del, std::ostream& cm,
                    std::ostream& csp, std::ostream& cdt);

// ---- The command -----------------------------------------------------------------

struct CPMMeshStatus {
    bool Written = false;  // the three files were replaced
    std::string Message;   // why the section was refused, for a message box; empty when written
    MsgIcon Icon = MsgIcon::None;
    std::string Title;
    // Refused for the thermal results (none, or not of today's inputs): no
    // selection cuts a section before the thermal run is made (anew).
    bool ThermalRunFirst = false;
};

// Cuts out the section selected in the mesh window (ElementInBand of the
// mesh in memory, read from ".dat") under ProjectBase: reads ".stp" and
// ".del" when the thermal results are of today's inputs (project/RunRecord.h),
// replaces ".cm", ".csp" and ".cdt" together with the record of what they
// were cut from, and on success leaves the schedule of
// ".stp" in LiftCount, StepCount, LiftTable, StepHour and StepDateParts and
// the section's last CP step in StepCounter.  Shows nothing: a refusal
// comes back as the status's message, with every file as it was; a file
// that cannot be read or written raises its run-time error, for the
// caller's trap to report as every command's.
CPMMeshStatus CreateCPMMesh(ProgramData& Data);
