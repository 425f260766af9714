// The model work files of the thermal input, written by the mesh window when
// a job is confirmed and assembled into the thermal input deck later:
//   ".ini" InitialTempFile     initial temperature and fixed flag per node
//   ".lf1" ElementLiftFile     lift per element
//   ".lf2" LiftTableFile       placing date and adiabatic-rise data per lift
//   ".wk6" HeatSourceFlagFile  heat-generation flag per element
//   ".mat" ThermalMaterialFile thermal material per element
// The four tables are comma-separated with one header line, so that they open
// as tables in a spreadsheet; ".wk6" holds one flag per line.  Every number is
// in print form (" 12 ", "-3.5 ", " .88 ").  Rows follow the mesh and lifts in
// memory, whatever the files on disk hold.
#pragma once

#include "project/MeshReaders.h"

#include <array>
#include <iosfwd>
#include <vector>

struct ProgramData;
struct WorkFileFault;

void WriteInitialTempFile(std::ostream& out, const ProgramData& Data);
void WriteElementLiftFile(std::ostream& out, const ProgramData& Data);
// Rows 1..LiftCount; lift 0 has no row.
void WriteLiftTableFile(std::ostream& out, const ProgramData& Data);
void WriteHeatSourceFlagFile(std::ostream& out, const ProgramData& Data);
void WriteThermalMaterialFile(std::ostream& out, const ProgramData& Data);

// The largest lift given to an element; 0 when none is above 0.
int LargestElementLift(const ProgramData& Data);

// ProjectBase + ".ini", replaced only once complete; a failed write raises
// the run-time error and leaves the old file.
void SaveInitialTempFile(const ProgramData& Data);
// Sets LiftCount to the largest element lift, then replaces ".lf1", ".lf2"
// and ".wk6" together, so the element lifts, the lift table and the heat
// flags on disk always belong to one another.
void SaveLiftFiles(ProgramData& Data);
// ProjectBase + ".mat".
void SaveThermalMaterialFile(const ProgramData& Data);

// The one reader of each table, whatever the mesh in memory: every row with
// its fields (WorkFileRows.h), each a number of its kind, the numbering field
// the row's own number; a WorkFileError names the first field that is not.
// The lift table's is ReadLiftTableRows (project/MeshReaders.h), which the
// thermal analysis reads too.
struct InitialTempRow {
    double Temp = 0;
    int Fixed = 0;  // 0 or 1
};
std::vector<InitialTempRow> ReadInitialTempRows(std::istream& in);
// The lift of every element, 0 to maxLift.
std::vector<int> ReadElementLiftRows(std::istream& in, int maxLift);
// The flag of every element, 0 or 1.
std::vector<int> ReadHeatSourceFlagRows(std::istream& in);
std::vector<std::array<double, 4>> ReadThermalMaterialRows(std::istream& in);

// Reading a mode's work file back when the mode is opened again, so that a
// confirmed change does not write the rest of the input over as zeros.  A
// file is taken only when it reads by its one reader and fits the mesh in
// memory: one row per node or element, one lift-table row per lift the
// element lifts name.  Otherwise the data block is left as it is, and the
// fault, when one is asked for, tells which field stopped the reading
// (line 0 when none did: the rows are another mesh's).
enum class WorkFileState {
    Loaded,
    Missing,     // no such file: the mode starts from zeros
    DoesNotFit,  // written for another mesh or damaged: not read
};

// NodeInitialTemp and NodeTempFixed (re-dimensioned 0..NodeCount).
bool ReadInitialTempFile(std::istream& in, ProgramData& Data, WorkFileFault* fault = nullptr);
// ElementLift (0..ElementCount) and LiftCount, the largest element lift.
bool ReadElementLiftFile(std::istream& in, ProgramData& Data, WorkFileFault* fault = nullptr);
// LiftData rows 1..LiftCount: ReadLiftTableFile (project/MeshReaders.h).
// ElementHeatGen (0..ElementCount).
bool ReadHeatSourceFlagFile(std::istream& in, ProgramData& Data, WorkFileFault* fault = nullptr);
// The three lift files together or none of them.
bool ReadLiftFiles(std::istream& lf1, std::istream& lf2, std::istream& wk6, ProgramData& Data);
// ElementMaterial (0..ElementCount, 0..4).
bool ReadThermalMaterialFile(std::istream& in, ProgramData& Data, WorkFileFault* fault = nullptr);

WorkFileState LoadInitialTempWorkFile(ProgramData& Data);
// Missing when ".lf1" is missing; DoesNotFit when ".lf2" or ".wk6" is.
WorkFileState LoadLiftWorkFiles(ProgramData& Data);
WorkFileState LoadThermalMaterialWorkFile(ProgramData& Data);
