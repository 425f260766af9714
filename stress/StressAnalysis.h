// The finite-element thermal-stress analysis of a project: lifts outside,
// the steps of each lift inside, one global step counter running on across
// lifts.  Each lift analyses the model of its stage (the mesh placed so far);
// each step adds the displacements and stresses caused by that step's
// temperature increments to the running totals, with the Young's modulus
// the concrete of each element has reached at that step.  A step of no
// length (lifts placed on one day give one at each placing after the first)
// changes no temperature and so nothing: its records repeat the totals, and
// the concrete of a lift placed at it enters the stiffness at the next step.
//
// Reads ".stp" (the step schedule), ".sdt" (the stress input deck), ".del"
// (the temperature increments of the thermal analysis) and the material
// tables the stages use (".wc1", ".yg" + N); writes the listing ".sot" and
// the results ".sre", ".sra", ".dis", ".fem" and ".fmx".
//
// Everything the run reads is read and checked before the first result file
// is replaced: schedule, deck and increments that do not belong together,
// and material data that could give no stiffness, are refused with a message
// and the old results stay.  A failure during the run (a degenerate element,
// a solver failure, a value that is no longer a finite number, a full disk)
// ends it with its message after closing the files; it never ends the
// program.  The listing is staged with the results: the previous listing
// and results stay together, byte for byte, until a run ends well and
// replaces all of them.
//
// The run keeps its state to itself: the data block's arrays of the same
// names hold what the user entered and what the result windows read.
#pragma once

#include "ElementStiffness.h"
#include "MaterialLaw.h"
#include "StressModel.h"
#include "StressResults.h"
#include "ThermalLoad.h"
#include "numerics/EquationSolver.h"
#include "platform/Array.h"
#include "platform/Files.h"
#include "platform/TextIO.h"
#include "platform/ThrottledProgress.h"
#include "project/FieldFormat.h"
#include "project/RunRecord.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class FreeFormatReader;
class Platform;
class ProgressWindow;
struct ProgramData;

// ---- Inputs ------------------------------------------------------------------

// What the stress analysis takes of the step schedule ".stp".
struct StressSchedule {
    int LiftCount = 0;
    int StepCount = 0;
    int NodeCount = 0;     // the largest stage's
    int ElementCount = 0;  // the largest stage's
    Array<int> LiftTable;  // (lift, 1 placing step / 2 stage nodes / 3 stage elements); (LiftCount + 1, 1) = StepCount
    Array<double> StepHour;  // (step 0..StepCount) hours since the first placement

    // LiftTable(l + 1, 1) - LiftTable(l, 1).
    int StepsOfLift(int l) const { return LiftTable(l + 1, 1) - LiftTable(l, 1); }
    // The steps a run computes: every lift's, from the first placement on.
    int ComputedSteps() const { return StepCount - LiftTable(1, 1); }
};

// The header (lift count, step count, largest stage node and element
// counts), one record per lift and the step records 0..StepCount, of which
// the hours are kept.
StressSchedule ReadStressSchedule(FreeFormatReader& stp);

struct StressInputs {
    StressSchedule Schedule;
    std::vector<StressStage> Stages;  // 1..LiftCount at their own index
    MaterialLaw Law;
    // The files read, by what follows the project's name, in the order read
    // (".stp", ".sdt", the material tables the stages use, ".del").
    std::vector<std::string> FilesRead;
};

// Reads the schedule, every stage of the deck and the tables the stages use,
// and refuses (UserMessageError) a schedule and deck that do not belong
// together, a run with nothing to compute, and material data that cannot
// give a stiffness at the steps a stage is computed for.  The correction
// factors are read only when an element uses the strength formulas, and a
// direct-input table only when an element uses it.
StressInputs ReadStressInputs(const std::string& projectBase);

// Scans ".del" without keeping it: one record per computed step, record k
// numbered k with the day of step k of the schedule and holding one
// increment per node of the stage computed at that step, ten to a line, all
// 0 at a step of no length, and nothing after the last.  Refuses anything
// else.
void CheckTemperatureIncrements(std::istream& del, const StressInputs& inputs);

// ---- The run -------------------------------------------------------------------

class StressRun {
public:
    // solverOption: StressSolver of the options dialog (0 band Gauss, 1 band
    // L D L^T, 2 ICCG).  The progress window is shown while Run runs.
    // The run starts only on temperatures of today's inputs
    // (project/RunRecord.h), judged in `setting`.
    StressRun(std::string projectBase, int solverOption, ProgressWindow& progress, RecordSetting setting = {});
    ~StressRun();
    StressRun(const StressRun&) = delete;
    StressRun& operator=(const StressRun&) = delete;

    // Called after every finished step, once its records are written.
    void SetStepObserver(std::function<void(const StressRun&)> observer) { observer_ = std::move(observer); }

    // The plain path: every step works out the elements' geometry and
    // stiffness afresh, assembles the whole band and factors it.  The
    // default path keeps geometry and stiffness for the stage and the factor
    // while no element's modulus changes (its exact bits); both write the
    // same bytes.  For tests and benchmarks.
    void SetPlain(bool plain) { plain_ = plain; }
    // Factorisations of the stiffness so far.
    int FactorCount() const { return factorCount_; }

    // The whole analysis; returns once every file is complete and closed and
    // the progress window is closed.  Raises the refusal or failure that
    // ended it otherwise, with the files closed.
    void Run();

    // ---- State after a step (for observers) ----------------------------------
    const StressInputs& Inputs() const { return inputs_; }
    int Lift() const { return lift_; }
    int CurrentStep() const { return currentStep_; }
    double Day() const { return day_; }
    const StressStage& Stage() const { return inputs_.Stages[lift_]; }
    // (1..4 x, y, shear, z; point; element of the whole mesh)
    const Array<double>& GpStressTotal() const { return gpStressTotal_; }
    const Array<double>& GpStrainTotal() const { return gpStrainTotal_; }
    // (direction 1 x / 2 y, corner 1..4, element)
    const Array<double>& ElementDispTotal() const { return elementDispTotal_; }
    // (node of the stage)
    const Array<double>& NodeStress() const { return nodeStress_; }
    const Array<double>& NodeTensileStrength() const { return nodeTensileStrength_; }
    const Array<double>& NodeCrackIndex() const { return nodeCrackIndex_; }
    const NodeExtremes& Extremes() const { return extremes_; }
    // The step's assembled stiffness band (the last one assembled when the
    // factor was kept) and thermal loads (element, 1..8).
    const Array<double>& StiffnessBand() const { return stiffBand_; }
    const Array<double>& ElementLoad() const { return load_.ElementLoad; }
    // The step's Gauss-point results of element e, point p.
    const GaussPointResult& PointResult(int e, int p) const;

private:
    void OpenFiles();
    void FinishFiles();
    void RunLift(int l);
    void PrepareStage(const StressStage& stage);
    void FormStageMatrices(const StressStage& stage);
    void RunStep();
    void MaterialsOfStep();
    void StrengthsOfHeldStep();
    void AssembleStep();
    void SolveStep();
    void EvaluateStep();
    void WriteStepRecords();
    void FlushRecords();
    void WriteExtremes();
    std::string PathOf(const char* extension) const { return base_ + extension; }

    std::string base_;
    RecordSetting setting_;
    ThrottledProgress progress_;
    std::function<void(const StressRun&)> observer_;

    StressInputs inputs_;
    StagedFiles results_;
    std::ofstream sot_;
    std::ofstream *sre_ = nullptr, *sra_ = nullptr, *dis_ = nullptr, *fem_ = nullptr;
    std::ifstream del_;
    std::unique_ptr<FreeFormatReader> delReader_;
    // The records of a step, gathered and written in blocks.  Declared after
    // the streams, so that what they still hold goes out before the streams
    // close.
    BlockOutput sotOut_, sreOut_, sraOut_, disOut_, femOut_;
    FieldLine line_, stepLine_;

    // Whole run.
    Array<double> gpStressTotal_, gpStrainTotal_, elementDispTotal_;
    EquationSolver solver_;
    bool plain_ = false;
    int factorCount_ = 0;
    int lift_ = 0;
    int currentStep_ = 0;
    int prevNodeCount_ = 0;
    double day_ = 0;

    // Per stage: what does not change with the modulus.
    GaussRule rule_;
    std::vector<ElementGeometry> geometry_;
    std::vector<ElementMatrix> unitStiffness_;  // with E = 1
    std::vector<ElementEquations> equations_;
    NodeExtremes extremes_;

    // Per step.
    Array<double> young_, tensile_;  // (element) at the step
    Array<double> nodeTemp_;
    StepThermalLoad load_;
    Array<double> stiffBand_, loadVector_;
    // The moduli (as bits) the factor in solver_ was formed with; empty when
    // it belongs to no step of this stage.
    std::vector<std::uint64_t> factorYoung_;
    bool sameStiffness_ = false;  // this step's moduli are factorYoung_
    std::vector<GaussPointResult> pointResults_;  // (e - 1) points + p
    Array<double> nodeStress_, nodeTensileStrength_, nodeCrackIndex_;
};

// The analysis of the named project with the solver of the options dialog,
// its progress in the platform's progress window and "計算終了" at the end.
// Raises what ended it otherwise (the menu command's trap shows it).
void StressAnalysis(ProgramData& Data, Platform& platform);
