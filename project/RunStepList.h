// The step list each analysis ran on, kept beside its results.
//
// The result files carry the ages of their steps but not their dates: a
// step list saved anew whose placing dates or calendar moved, with the same
// hours, would label the records of the earlier run with another season's
// days.  So each run keeps, with the result files it writes and replaced
// together with them, a copy of the list it read, byte for byte: the
// thermal run ".stp" as ".tsl", the FEM stress run ".stp" as ".fsl", the CP
// run the section's ".csp" as ".csl".  The copy names no folder, so a
// project copied or moved elsewhere keeps its results current.  Results
// written before the runs kept it have none; their ages alone judge them.
#pragma once

#include <string>
#include <string_view>

class StagedFiles;

inline constexpr const char* ThermalRunStepList = ".tsl";
inline constexpr const char* StressRunStepList = ".fsl";
inline constexpr const char* CPRunStepList = ".csl";

// The copy kept by the run that writes the result file of `resultExtension`
// (".tmp"; ".sre", ".sra", ".dis", ".fem"; ".cst"); empty for any other.
std::string_view RunStepListOf(std::string_view resultExtension);

// Stages the copy of the list at `list` as `copy` among a run's result
// files, to be committed with them.  A list that cannot be read (the run
// has just read it) gives an empty copy, which judges nothing.
void StageRunStepList(StagedFiles& files, const std::string& list, const std::string& copy);
