// The thermal stress of the CP section by the compensation-plane method:
// lifts outside, the steps of each lift inside, one CP step counter running
// on across lifts.  At every step each node's free thermal strain α ΔT is
// replaced by the plane strain ε0 + φ (y − yG) fitted to it; the difference
// gives the internal restraint stress, the restrained share of the plane
// strain (RN of ε0, RM of φ) the external one, and the node's stress grows by
//   Δσ = −E [α ΔT − (1 − RN) ε0 − (1 − RM) φ (y − yG)].
// RM is RM1 from a lift's first step until the curvature first changes sign,
// RM2 from then to the end of the lift.  A step of no length (lifts placed on
// one day give one at each placing after the first) changes no temperature
// and so nothing: no plane is fitted, the stresses stay and the next step's
// curvature is compared with the one before it.
//
// Reads (under ProjectBase) ".cpm" the section model of every lift with its
// strengths, ".csp" the hours of the CP steps, ".cdt" the increments of every
// step, ".rnm" RN, RM1 and RM2 of every lift, ".wc1" the modulus correction
// by age and the direct-input tables ".yg" + m the elements use.  Writes
// ".cst" every step's nodal stress, tensile strength and crack index, and
// ".cmx" each node's largest stress and smallest crack index with their ages.
//
// Everything the run reads is read and checked before the run starts, and
// refused with a message naming the file, lift or element.  A failure during
// the run (a section without stiffness, a value that is no longer finite)
// ends it with a message naming the lift and step.  ".cst" and ".cmx" are
// written beside their targets and replace them only when the run ends well.
#pragma once

#include "SectionMechanics.h"
#include "platform/Array.h"
#include "platform/ThrottledProgress.h"
#include "project/FieldFormat.h"
#include "project/RunRecord.h"
#include "stress/StressResults.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class BlockOutput;
class NodalRecordReader;
class NumberScanner;
struct CPMaterialTable;
class Platform;
class ProgressWindow;
struct ProgramData;

// ---- Inputs ------------------------------------------------------------------------

// The model of one lift as ".cpm" holds it (the whole section placed so far).
struct CPLiftModel {
    int StepCount = 0;     // CPLiftStep: CP steps of the lift
    int NodeCount = 0;     // CPNodeCount
    int ElementCount = 0;  // CPElementCount
    Array<double> NodeX, NodeY;  // (node) mm
    Array<int> ElementNode;      // (element, 1..4)
    Array<int> ElementLift;      // (element) section lift
    Array<int> MaterialCode;     // (element) 0 strength formulas, m > 0 direct-input table m
    Array<double> ElementProps;  // (element, 1 fc'(91) N/mm2 / 2 linear expansion 1/°C)
    Array<double> StrengthCoef;  // (element, 1..6) a..f
    int MaxMaterialCode = 0;     // CPMaxMaterialCode
};

// Reads the nodes and elements of a lift whose counts `model` already holds
// (the lift line read before): per node its number, x and y; per element
// its number, four corners, fc'(91), the expansion coefficient, the
// material code, the lift and a..f.  Sets MaxMaterialCode.  Each field is
// named as a refusal of a hand edit names it; what the values mean
// together is judged after the deck is read.
void ReadCPMMesh(NumberScanner& cpm, CPLiftModel& model);

struct CPMethodInputs {
    int LiftCount = 0;
    int StepCount = 0;       // CPStepCount: CP steps 0..StepCount
    int TotalNodeCount = 0;  // CPTotalNodeCount
    std::vector<CPLiftModel> Lifts;  // lift l at [l]
    Array<int> LiftStep;             // CPLiftStep (lift)
    Array<double> StepTime;          // CPStepTime (CP step) hours
    Array<double> RN, RM1, RM2;      // (lift)
    Array<double> YoungCorrection;   // (1..7)
    Array<double> ManualInputTable;  // (CP step, 1 modulus / 2 tensile strength, table 0..10)
    // The files read, by what follows the project's name, in the order read.
    std::vector<std::string> FilesRead;
};

// Reads and checks every input of the run (".wc1" only when an element uses
// the strength formulas, a table ".yg" + m only when an element uses it);
// refuses (UserMessageError) what the run could not compute: a missing or
// short file; step counts of ".cpm",
// ".csp" and the lifts that disagree (a deck of an earlier cut-out); a lift
// model that does not grow from the one before, or holds an element of a
// later lift or a corner outside it; a material code outside 0..10; a
// formula element without a strength (a = b = 0); an ".rnm" of fewer lifts;
// a direct-input table an element uses without one row per CP step; a
// ".csp" whose hours go back; an element whose modulus or tensile strength
// is not a positive number at a step of a lift it belongs to (at a step of
// no length, a tensile strength below 0); a ".cdt" without one record per
// CP step, numbered step by step, each holding the node count of its lift's
// model, all 0 at a step of no length.
CPMethodInputs ReadCPMethodInputs(const std::string& projectBase);

// ---- The run -------------------------------------------------------------------------

class CPMethodRun {
public:
    // The run starts only on a section of today's inputs
    // (project/RunRecord.h), judged in `setting`.
    CPMethodRun(std::string projectBase, ProgressWindow& progress, RecordSetting setting = {});
    ~CPMethodRun();
    CPMethodRun(const CPMethodRun&) = delete;
    CPMethodRun& operator=(const CPMethodRun&) = delete;

    // Called after every finished step, once its records are formatted.
    void SetStepObserver(std::function<void(const CPMethodRun&)> observer) { observer_ = std::move(observer); }

    // The whole analysis; returns once ".cst" and ".cmx" are in place and the
    // progress window is closed.  Raises the refusal or failure that ended
    // it otherwise, with the progress window closed and both files untouched.
    void Run();

    // ---- State after a step (for observers) ----------------------------------------
    const CPMethodInputs& Inputs() const { return inputs_; }
    int Lift() const { return lift_; }
    int StepNo() const { return stepNo_; }  // CPStepNo
    const CPLiftModel& Model() const { return inputs_.Lifts[lift_]; }
    const CPAxialFit& Fit() const { return fit_; }
    double Curvature() const { return curvature_; }
    double BendingCoefficient() const { return bending_; }  // RM in force at the step
    // (node of the lift's model)
    const Array<double>& NodeArea() const { return nodeArea_; }
    const Array<double>& NodeE() const { return nodeE_; }
    const Array<double>& NodeTemp() const { return nodeTemp_; }
    const Array<double>& NodeStress() const { return nodeStress_; }
    const Array<double>& NodeTensileStrength() const { return nodeStrength_; }
    const Array<double>& NodeCrackIndex() const { return nodeCrackIndex_; }
    const NodeExtremes& Extremes() const { return extremes_; }

private:
    void RunLift(BlockOutput& cst, NodalRecordReader& cdt);
    void RunStep(BlockOutput& cst, NodalRecordReader& cdt);
    void StressOfStep();
    [[noreturn]] void Fail(const std::string& what) const;

    std::string base_;
    RecordSetting setting_;
    ThrottledProgress progress_;
    std::function<void(const CPMethodRun&)> observer_;
    CPMethodInputs inputs_;

    int lift_ = 0;
    int stepNo_ = 0;
    int prevNodeCount_ = 0;
    bool switched_ = false;  // RM2 is in force for the rest of the lift
    double previousCurvature_ = 0;
    CPAxialFit fit_;
    double curvature_ = 0;
    double bending_ = 0;
    std::string extremesText_;  // ".cmx" as the last finished lift wrote it
    std::unique_ptr<CPMaterialTable> materials_;  // of the lift's elements, evaluated at the step

    Array<double> initStress_;  // (node of the last lift's model) stress at the end of the lift before
    Array<double> elementArea_, nodeArea_;
    Array<double> nodeE_, nodeAlpha_, nodeStrength_, nodeTemp_;
    Array<double> nodeStress_, nodeCrackIndex_;
    NodeExtremes extremes_;
    FieldLine line_;  // the line of ".cst" being formatted
};

// The analysis of the named project, its progress in the platform's progress
// window and "計算終了" at the end.  Raises what ended it otherwise (the menu
// command's trap shows it); "計算終了" is then not shown.
void CPMethodAnalysis(ProgramData& Data, Platform& platform);
