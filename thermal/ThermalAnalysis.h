// The transient heat-conduction run over all lifts and steps.
//
// Input: the thermal input deck ProjectBase + ".dat" (one stage per lift)
// and the step schedule ".stp".  When a lift uses the composite
// hydration-heat model: the full step schedule ".kis" instead, "set.dat" from
// the program's folder and each heat-generating lift's composition file
// (".a01", ...); every step then runs two passes (the second with the
// temperatures of the first), and ".tmp" and ".del" hold the steps that are
// multiples of 5 only, indexed 0, 1, 2, ..., a ".del" record holding the
// change since the record before.  Output: the listing ".out", temperatures
// ".tmp", temperature increments ".del", the per-node maxima ".mtp" (rewritten
// at the end of every lift and read back by the next), and ".qdt", created
// empty.  Lifts run in order and the steps of each lift in order, one linear
// system per step solved by the solver of ThermalSolver.
//
// The whole input is read and checked before any result file is replaced.
// A failure ends the run cleanly: the files written so far are closed, the
// progress window is closed, and an exception carries the message:
// UserMessageError for a refusal, a degenerate element or edge or a solver
// failure; RunTimeError for a missing or short input file or a full disk.
// Nothing ends the program.  The listing is staged with the result files:
// the previous listing and results stay together, byte for byte, until a
// run ends well and replaces all of them.
//
// After a run the data block keeps the schedule (LiftCount, StepCount,
// LiftTable, StepHour, AmbientTemp, HeatRise), the last stage (its counts,
// NodeCoord in metres, ElementNode, ElementLift, ElementMaterial, DatCount
// and the boundary lists), TempOld and TempNew (the final temperatures) and
// MaxTempNode.  Band matrices, factors and counters belong to the run.
#pragma once

#include "WorkerPool.h"
#include "platform/Array.h"

#include <functional>

class Platform;
class ProgressWindow;
struct ProgramData;

struct ThermalRunOptions {
    // The plain path: every pass integrates and assembles every element
    // matrix afresh, forms both step matrices over the whole band, factors
    // the step matrix anew and formats every field on its own.  The default
    // path keeps what a pass leaves unchanged (the element matrices of a
    // stage, the factors of the last few step systems, the right-hand matrix
    // at the positions the model couples) and writes the same files, byte
    // for byte; the plain path is there to show that and to measure against.
    bool Plain = false;
    // Called after every step with the global step number and the step's
    // temperatures (nodes 1..StageNodeCount), at full precision.
    std::function<void(int step, const Array<double>& TempNew)> OnStep;
    // Threads that share the composite model's heat out, the caller's
    // included: 0 takes 8; never more than the processors the process may
    // use.  The results are the same bits whatever the number.
    int Threads = 0;
    // Whether those threads share a round only where the pool judges it
    // pays (by its timings and the machine's load), or always; a check of
    // the sharing itself takes Always, so that a busy machine cannot make
    // every round the caller's own.
    WorkerPool::Sharing Sharing = WorkerPool::Sharing::Judged;
};

struct ThermalRunReport {
    int FactorCount = 0;  // factorisations of a step matrix
    int SolveCount = 0;   // linear systems solved
    // Rounds of work shared among threads (the composite model's heat, the
    // records), those of them the caller did alone (while other threads did
    // not pay off: a busy machine), the threads of all of them together, the
    // caller's included, so that SharedThreads / SharedRounds is the number
    // of threads a round had on average; the threads woken from their sleep
    // to join a round (the others were still looking for it); and the rounds
    // run while other programs crowded the machine.
    long SharedRounds = 0;
    long SharedRoundsAlone = 0;
    long SharedThreads = 0;
    long WorkerWakes = 0;
    long SharedRoundsCrowded = 0;
};

// Runs the analysis, showing its progress in `progress`; throws as above.
ThermalRunReport RunThermalAnalysis(ProgramData& Data, ProgressWindow& progress, const ThermalRunOptions& options = {});

// The command "温度解析": runs the analysis with the desktop's progress
// window and the hourglass, then says "計算終了".  A failure passes to the
// caller's trap, which shows its message.
void ThermalAnalysis(ProgramData& Data, Platform& platform);
