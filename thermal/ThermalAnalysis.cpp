#include "ThermalAnalysis.h"

#include "HydrationHeat.h"
#include "ThermalElement.h"
#include "ThermalModel.h"
#include "ThermalResultFiles.h"
#include "ThermalSchedule.h"
#include "ThermalStep.h"
#include "WorkerPool.h"
#include "numerics/BandStorage.h"
#include "numerics/EquationSolver.h"
#include "numerics/SolverError.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/TextIO.h"
#include "platform/ThrottledProgress.h"
#include "project/DeckFields.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"
#include "project/RunRecord.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Elements of the composite model's heat that one thread takes at a time:
// a few microseconds of work, so that the threads of a round finish within
// that of one another.
constexpr int HeatChunk = 16;

// Closes the progress window however the run ends.
class ProgressShown {
public:
    explicit ProgressShown(ProgressWindow& window) : window_(window) { window_.Show(); }
    ~ProgressShown() { window_.Close(); }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    ProgressWindow& window_;
};

// An output file of the run, staged with the others.  Records go through
// Out, which writes them in blocks.
struct ResultFile {
    std::string Path;
    std::ofstream* Stream = nullptr;
    BlockOutput Out;

    void Stage(StagedFiles& files, const std::string& path) {
        Path = path;
        Stream = &files.Open(path);
        Out.Bind(*Stream);
    }
    void Finish() { Out.Flush(); }
};

class ThermalRun {
public:
    ThermalRun(ProgramData& data, ProgressWindow& progress, const ThermalRunOptions& options)
        : Data(data), progress_(progress), options_(options),
          inputs_(Analysis::Thermal, data.ProjectBase, data.AppPath), plainSolver_(data.ThermalSolver) {}

    ThermalRunReport Run();

private:
    std::string ProjectPath(const char* extension) const { return Data.ProjectBase + extension; }

    void ReadInput();
    void ReadDeck(std::istream& deckFile);
    void ReadHydrationInput();
    bool Composite() const { return hydration_.has_value(); }
    // With the composite model the result files hold every fifth step.
    bool OutputStep() const { return !Composite() || CurrentStep % 5 == 0; }
    int RecordIndex() const { return Composite() ? RecNo : CurrentStep; }
    void RunLift(int lift);
    void BeginStage(int lift, ThermalStageInput& stage);
    void IntegrateStage(int lift);
    void RunStep(int lift, bool lastOfLift);
    void SolvePass(int lift, int PassNo);
    void AssembleHeatGeneration(int lift);
    void FormHeatTransfer(int lift);
    void AssembleHeatTransfer();
    void HydrationHeatOfPass(int lift, int PassNo, const std::function<void()>& meanwhile);
    void FormBandSystem();
    struct StepFactor;
    const StepFactor& StepFactorOf();
    void AssemblePattern();
    // A record of ".tmp" or ".del": its values, index and time.
    struct Record {
        const Array<double>* Values = nullptr;
        int IndexWidth = 0;
        int Index = 0;
        double Day = 0;
    };
    void WriteRecord(ResultFile& file, int indexWidth, const Array<double>& values);
    void WriteRecordText(ResultFile& file, const Record& record);
    void WriteStepRecord(ResultFile& file, int indexWidth, const Array<double>& values);
    void WritePendingRecord(ResultFile& file);
    void WritePendingRecords() {
        WritePendingRecord(temperatures_);
        WritePendingRecord(increments_);
    }
    Record& PendingOf(const ResultFile& file) {
        return &file == &temperatures_ ? pendingTemperatures_ : pendingIncrements_;
    }
    void WriteMaxTemperatureFile();
    // Stops the run when node n's highest temperature t is beyond ".mtp".
    void CheckMaxTemperature(int n, double t) const;

    ProgramData& Data;
    ThrottledProgress progress_;
    ThermalRunOptions options_;
    ThermalRunReport report_;

    ThermalSchedule schedule_;
    std::vector<ThermalStageInput> stages_;  // 1..LiftCount, read and checked before the run

    StagedFiles results_;
    ResultFile listing_, temperatures_, increments_, emptyFile_;
    RunRecorder inputs_;  // every file the run read, kept with its results

    // Counters and times of the run.
    int CurrentStep = 0;
    int LiftStepNo = 0;
    int PrevNodeCount = 0;
    int RecNo = 0;  // record index of ".tmp" and ".del" with the composite model
    double CurrentTime = 0;  // hours
    double DeltaTime = 0;    // hours

    // The stage being computed.
    int nodes_ = 0;
    int HalfBandWidth = 0;
    GaussRule rule_;
    std::vector<ThermalElementMatrices> elements_;  // 1..StageElementCount, once the stage is integrated
    bool stageIntegrated_ = false;
    Array<double> BandLHS;
    Array<double> LoadVec, RhsVec, increment_;
    std::vector<double> rightHandProduct_;  // the right-hand matrix times TempOld, row by row
    // The temperatures of the last ".del" record (new nodes: their initial
    // temperatures), so that each record holds the change since the one before.
    Array<double> incrementBase_;
    std::string record_;  // the text of the record being written
    // With the composite model's threads a step's records are written in
    // the next step, by the calling thread while the others compute the
    // heat (".tmp" in the first pass, ".del" in the second) rather than
    // between rounds, where every thread waits for them.  Their values stay
    // as they were until then: TempNew changes only after the first pass's
    // heat, increment_ at the next record.  No values: none pending.
    Record pendingTemperatures_, pendingIncrements_;

    // The composite hydration-heat model, when a lift uses it.
    std::optional<HydrationHeatRun> hydration_;
    // The nodal loads of each heat-generating element of the pass, formed
    // where its heat is computed.
    std::vector<std::array<double, 5>> heatLoad_;
    bool heatListChecked_ = false;  // whether the stage's HeatElement holds each element once
    bool heatListDistinct_ = false;
    int heatThreads_ = 0;                  // threads for the heat, once worked out
    std::unique_ptr<WorkerPool> workers_;  // the threads that share the heat out, once started

    // The heat-transfer edges of the current pass: their matrices and the
    // coefficient each one uses, as bits.
    std::vector<EdgeMatrices> edgeMatrices_;
    std::vector<std::uint64_t> edgeCoefficient_;

    // The plain path: the band matrices of the pass and their one solver.
    Array<double> BandK, BandC, BandRHS;
    EquationSolver plainSolver_;
    FixedTemperatureLoad plainFixedLoad_;

    // The kept path: K of the elements and C at the positions the stage
    // couples, and the step systems met last.  A step system is fixed by the
    // step length and the edges' coefficients, the fixed nodes being those of
    // the stage; schedules that alternate a few step lengths find each one's
    // factor again.
    StepPattern pattern_;
    bool patternAssembled_ = false;
    std::vector<double> elementK_, capacity_, stepK_, stepLHS_;
    struct StepFactor {
        explicit StepFactor(int option) : Solver(option) {}
        bool Valid = false;
        std::uint64_t DeltaTime = 0;
        std::vector<std::uint64_t> Coefficient;
        EquationSolver Solver;
        FixedTemperatureLoad FixedLoad;
        std::vector<double> RHS;  // the right-hand matrix at the positions
        std::uint64_t LastUse = 0;
    };
    static constexpr std::size_t MaxKeptFactors = 8;
    std::vector<std::unique_ptr<StepFactor>> factors_;
    std::uint64_t useCount_ = 0;
};

ThermalRunReport ThermalRun::Run() {
    // The lift table tells whether a lift uses the composite hydration-heat
    // model: its constants, the full step schedule and the lifts' compositions
    // are then read as well.
    ReadLiftTable(Data, Data.CompositeHeatModel);
    // Read when they are there: one that comes later is a change too.
    inputs_.ReadProjectFile(".wk4");
    inputs_.ReadProjectFile(".lf2");
    if (Data.CompositeHeatModel == 1) {
        const std::string path = JoinPath(Data.AppPath, HydrationConstantsFileName);
        if (!FileExists(path))
            throw UserMessageError("複合水和発熱モデルの定数ファイルがありません。\r" + path, SolverErrorTitle,
                                   MsgIcon::Exclamation);
        hydration_.emplace(ReadHydrationConstants(Data), options_.Plain);
        inputs_.ReadProgramFile(HydrationConstantsFileName);
    }
    ReadInput();
    if (Composite()) ReadHydrationInput();

    // The result set and its listing replace the previous ones whole, and
    // only when the run ends well: a failed run (a full disk among them)
    // leaves the old results, the stress run's ".del" included, and the
    // listing that goes with them as they were.
    listing_.Stage(results_, ProjectPath(".out"));
    temperatures_.Stage(results_, ProjectPath(".tmp"));
    increments_.Stage(results_, ProjectPath(".del"));
    emptyFile_.Stage(results_, ProjectPath(".qdt"));
    // The windows and the runs after this one tell by it that these results
    // are of today's inputs.
    inputs_.Stage(results_);

    Data.LiftCount = schedule_.LiftCount;
    Data.StepCount = schedule_.StepCount;
    Data.LiftTable = std::move(schedule_.LiftTable);
    Data.StepHour = std::move(schedule_.StepHour);
    Data.AmbientTemp = std::move(schedule_.AmbientTemp);
    Data.HeatRise = std::move(schedule_.HeatRise);
    Data.TempOld.Erase();
    Data.TempNew.Erase();
    incrementBase_.Erase();
    if (Composite()) {
        // The header counts the records of every fifth step, as ".stp" does.
        Array<int> everyFifth = Data.LiftTable;
        for (int l = 1; l <= Data.LiftCount; ++l) everyFifth(l, 1) = Data.LiftTable(l, 1) / 5;
        WriteTemperatureHeader(*temperatures_.Stream, Data.LiftCount, Data.StepCount / 5, everyFifth);
    } else {
        WriteTemperatureHeader(*temperatures_.Stream, Data.LiftCount, Data.StepCount, Data.LiftTable);
    }

    {
        ProgressShown shown(progress_);
        progress_.SetMax(ProgressBarKind::Time, Data.StepCount);
        CurrentStep = 0;
        CurrentTime = Data.StepHour(0);
        PrevNodeCount = 0;
        RecNo = 0;
        // A degenerate element ends the run with its message (JacobianError)
        // and, like every failure, leaves the previous listing and results.
        for (int lift = 1; lift <= Data.LiftCount; ++lift) RunLift(lift);
    }
    for (ResultFile* file : {&listing_, &temperatures_, &increments_}) file->Finish();
    results_.Commit();
    if (workers_) {
        report_.SharedRounds = workers_->Rounds();
        report_.SharedRoundsAlone = workers_->LoneRounds();
        report_.SharedThreads = workers_->ThreadRounds();
        report_.WorkerWakes = workers_->Wakes();
        report_.SharedRoundsCrowded = workers_->CrowdedRounds();
    }
    return report_;
}

// The deck and the schedule are open to a hand as the work files are: an
// item that is no whole number stops the run before it starts, naming the
// file, the line and the item, and the command that writes them anew.
template <typename Read>
void ReadDeckFile(const std::string& path, Read read) {
    try {
        read();
    } catch (const RunTimeError& e) {
        if (!e.IsNotANumber()) throw;
        RefuseThermalInput(std::filesystem::path(path).filename().string() + " の " + e.Description() +
                           "。\r「ＦＥＭ温度解析」→「温度解析デ－タの保存」で作成しなおせます。");
    }
}

void ThermalRun::ReadInput() {
    std::ifstream deckFile = OpenInput(ProjectPath(".dat"));
    const std::string schedulePath = ProjectPath(Composite() ? ".kis" : ".stp");
    std::ifstream scheduleFile = OpenInput(schedulePath);
    ReadDeckFile(schedulePath, [&] { schedule_ = ReadStepSchedule(scheduleFile, Data); });
    ReadDeckFile(ProjectPath(".dat"), [&] { ReadDeck(deckFile); });
    inputs_.ReadProjectFile(".dat");
    inputs_.ReadProjectFile(Composite() ? ".kis" : ".stp");
}

void ThermalRun::ReadDeck(std::istream& deckFile) {
    FreeFormatReader deck(deckFile);
    deck.SetStrict(true);
    const int liftCount = deck.Int();
    if (liftCount != schedule_.LiftCount)
        RefuseThermalInput("温度解析デ－タのリフト数 (" + std::to_string(liftCount) + ") がステップのリフト数 (" +
                           std::to_string(schedule_.LiftCount) + ") と一致しません。");
    stages_.resize(static_cast<std::size_t>(liftCount) + 1);
    int previousNodeCount = 0;
    for (int lift = 1; lift <= liftCount; ++lift) {
        ThermalStageInput& stage = stages_[lift];
        ReadThermalControl(deck, stage, lift, Data);
        if (stage.StageNodeCount != schedule_.LiftTable(lift, 2) ||
            stage.StageElementCount != schedule_.LiftTable(lift, 3))
            RefuseThermalInput("リフト " + std::to_string(lift) +
                               " の節点の総数・要素の総数が温度解析デ－タとステップで一致しません。");
        ReadThermalModel(deck, stage);
        CheckThermalStage(stage, lift, liftCount, previousNodeCount);
        previousNodeCount = stage.StageNodeCount;
    }
}

// The composite model's records of every fifth step are those of the saved
// every-fifth schedule only while every lift is placed at such a step; each
// heat-generating element's lift needs its composition.
void ThermalRun::ReadHydrationInput() {
    for (int l = 1; l <= schedule_.LiftCount; ++l)
        if (schedule_.LiftTable(l, 1) % 5 != 0)
            RefuseThermalInput("リフト " + std::to_string(l) + " の打設ステップ (" +
                               std::to_string(schedule_.LiftTable(l, 1)) +
                               ") が 5 の倍数ではありません。\r複合水和発熱モデルでは、温度と温度増分を 5 "
                               "ステップごとに書き出すため、各リフトを 5 の倍数のステップに打設してください。");
    std::set<int> lifts;
    for (std::size_t s = 1; s < stages_.size(); ++s)
        for (int i = 1; i <= stages_[s].HeatCount; ++i) lifts.insert(stages_[s].ElementLift(stages_[s].HeatElement(i)));
    for (int l : lifts) {
        hydration_->LoadComposition(Data, l);
        inputs_.ReadProjectFile(CementCompositionFile(Data, l).substr(Data.ProjectBase.size()));
    }
}

void ThermalRun::RunLift(int lift) {
    const int stepCount = Data.LiftTable(lift + 1, 1) - Data.LiftTable(lift, 1);
    BeginStage(lift, stages_[lift]);

    // The record of the lift's start stands in for the last step of the
    // previous lift, with the new nodes at their initial temperatures.
    WriteRecord(temperatures_, TemperatureIndexWidth, Data.TempOld);
    ++RecNo;
    for (LiftStepNo = 1; LiftStepNo <= stepCount; ++LiftStepNo) RunStep(lift, LiftStepNo == stepCount);
    // The lift's last records come before the next lift's first.
    WritePendingRecords();

    PrevNodeCount = nodes_;
    WriteMaxTemperatureFile();
}

void ThermalRun::BeginStage(int lift, ThermalStageInput& stage) {
    PrintThermalControl(*listing_.Stream, stage);
    PrintThermalInputData(*listing_.Stream, stage);

    nodes_ = stage.StageNodeCount;
    Data.StageNodeCount = stage.StageNodeCount;
    Data.StageElementCount = stage.StageElementCount;
    Data.NodesPerElement = stage.NodesPerElement;
    Data.DofPerNode = stage.DofPerNode;
    Data.GaussPerDirection = stage.GaussPerDirection;
    Data.GaussPerElement = stage.GaussPerElement;
    Data.DimensionCount = stage.DimensionCount;
    Data.ElementDof = Data.DofPerNode * Data.NodesPerElement;
    Data.DatCount.ReDim(3);
    Data.DatCount(1) = stage.FixCount;
    Data.DatCount(2) = stage.HeatCount;
    Data.DatCount(3) = stage.EdgeCount;
    Data.NodeCoord = std::move(stage.NodeCoord);
    Data.ElementNode = std::move(stage.ElementNode);
    Data.ElementLift = std::move(stage.ElementLift);
    Data.ElementMaterial = std::move(stage.ElementMaterial);
    Data.FixTempNode = std::move(stage.FixTempNode);
    Data.FixTempValue = std::move(stage.FixTempValue);
    Data.HeatElement = std::move(stage.HeatElement);
    Data.ConvEdge = std::move(stage.ConvEdge);
    Data.ConvCoef = std::move(stage.ConvCoef);

    // Nodes already present keep the temperatures reached; the new ones start
    // at their initial temperatures.
    Data.TempOld.ReDimPreserve(nodes_);
    Data.TempNew.ReDimPreserve(nodes_);
    incrementBase_.ReDimPreserve(nodes_);
    for (int n = PrevNodeCount + 1; n <= nodes_; ++n) {
        Data.TempOld(n) = stage.InitialTemp(n);
        Data.TempNew(n) = stage.InitialTemp(n);
        incrementBase_(n) = stage.InitialTemp(n);
    }

    HalfBandWidth = CalcBandWidth(Data.ElementNode, Data.StageElementCount, Data.NodesPerElement, Data.DofPerNode);
    BandLHS.ReDim(nodes_, HalfBandWidth);
    // The kept path holds K, C and the right-hand matrix at the coupled
    // positions only: on a mesh numbered block by block the band is mostly
    // zeros.
    for (Array<double>* band : {&BandK, &BandC, &BandRHS}) {
        if (options_.Plain)
            band->ReDim(nodes_, HalfBandWidth);
        else
            band->Erase();
    }
    LoadVec.ReDim(nodes_);
    RhsVec.ReDim(nodes_);
    increment_.ReDim(nodes_);
    rule_ = SetThermalGaussPoints(Data.GaussPerDirection);
    stageIntegrated_ = false;
    patternAssembled_ = false;
    heatListChecked_ = false;
    for (auto& factor : factors_) factor->Valid = false;

    // Maxima: the earlier nodes continue from ".mtp" as printed; a new node's
    // first maximum is its initial temperature at the start of its lift.
    Data.MaxTempNode.ReDim(nodes_, 2);
    if (lift > 1) {
        std::ifstream maxima = OpenInput(results_.StagedPath(ProjectPath(".mtp")));
        ReadMaxTemperature(maxima, PrevNodeCount, Data.MaxTempNode);
    }
    for (int n = 1; n <= nodes_; ++n)
        if (n > PrevNodeCount || Data.MaxTempNode(n, 1) < Data.TempOld(n)) {
            Data.MaxTempNode(n, 1) = Data.TempOld(n);
            Data.MaxTempNode(n, 2) = CurrentTime / 24;
            CheckMaxTemperature(n, Data.TempOld(n));
        }
}

void ThermalRun::CheckMaxTemperature(int n, double t) const {
    // ".mtp" keeps the highest temperature in "##0.00" of 10 columns: one
    // beyond is no file the pictures can read, and only the run can know it.
    if (deck_field::MaxTemperature.Holds(t)) return;
    std::string text = ValueText(t);
    text.erase(0, text.find_first_not_of(' '));
    throw UserMessageError("ステップ " + std::to_string(CurrentStep) + " で節点 " + std::to_string(n) + " の温度 " + text +
                               " ℃ が、最高温度のファイル(.mtp)に書ける範囲（" + RangeText(deck_field::MaxTemperature) +
                               " ℃）を越えます。\r計算を中止しました。初期温度、固定温度と断熱温度上昇量を確かめてください。",
                           SolverErrorTitle);
}

// The element matrices of a stage: the plain path integrates and assembles
// them at every pass, the kept path once, at the stage's first pass.
void ThermalRun::IntegrateStage(int lift) {
    const int elementCount = Data.StageElementCount;
    progress_.SetMax(ProgressBarKind::Element, elementCount);
    elements_.resize(static_cast<std::size_t>(elementCount) + 1);
    if (options_.Plain) {
        BandK.Fill(0);
        BandC.Fill(0);
    }
    for (int e = 1; e <= elementCount; ++e) {
        progress_.SetValue(ProgressBarKind::Element, e);
        ElementNodeData xy{};
        std::array<int, 5> nodes{};
        for (int k = 1; k <= 4; ++k) {
            nodes[k] = Data.ElementNode(e, k);
            xy[1][k] = Data.NodeCoord(nodes[k], 1);
            xy[2][k] = Data.NodeCoord(nodes[k], 2);
        }
        const ThermalMaterial material{Data.ElementMaterial(e, 1), Data.ElementMaterial(e, 2),
                                       Data.ElementMaterial(e, 3), Data.ElementMaterial(e, 4)};
        elements_[e] = CalcThermalElementMatrix(lift, e, xy, material, rule_);
        if (options_.Plain) {
            AssembleElementMatrix(elements_[e].Conductivity, nodes, BandK);
            AssembleElementMatrix(elements_[e].Capacity, nodes, BandC);
        }
    }
    stageIntegrated_ = true;
}

void ThermalRun::RunStep(int lift, bool lastOfLift) {
    ++CurrentStep;
    progress_.SetValue(ProgressBarKind::Time, CurrentStep);
    CurrentTime = Data.StepHour(CurrentStep);
    DeltaTime = Data.StepHour(CurrentStep) - Data.StepHour(CurrentStep - 1);

    if (DeltaTime == 0) {
        for (int n = 1; n <= nodes_; ++n) Data.TempNew(n) = Data.TempOld(n);
    } else {
        // The composite model's heat depends on the step's temperatures: a
        // first pass estimates them, the second computes the step from them
        // and keeps its hydration.
        const int passCount = Composite() ? 2 : 1;
        for (int PassNo = 1; PassNo <= passCount; ++PassNo) SolvePass(lift, PassNo);
    }

    // Nothing is pending when the step's own records are put off: a step of
    // no length has had no pass to write the last ones in.
    WritePendingRecords();
    if (OutputStep()) {
        // The last step of a lift is written as the next lift's start record.
        if (!lastOfLift || CurrentStep == Data.StepCount)
            WriteStepRecord(temperatures_, TemperatureIndexWidth, Data.TempNew);
        for (int n = 1; n <= nodes_; ++n) {
            increment_(n) = Data.TempNew(n) - incrementBase_(n);
            incrementBase_(n) = Data.TempNew(n);
        }
        WriteStepRecord(increments_, IncrementIndexWidth, increment_);
        if (Composite() && !lastOfLift) ++RecNo;
    }
    if (options_.OnStep) options_.OnStep(CurrentStep, Data.TempNew);

    for (int n = 1; n <= nodes_; ++n) {
        if (Data.MaxTempNode(n, 1) < Data.TempNew(n)) {
            Data.MaxTempNode(n, 1) = Data.TempNew(n);
            Data.MaxTempNode(n, 2) = CurrentTime / 24;
            CheckMaxTemperature(n, Data.TempNew(n));
        }
        Data.TempOld(n) = Data.TempNew(n);
    }
}

void ThermalRun::SolvePass(int lift, int PassNo) {
    if (options_.Plain || !stageIntegrated_) IntegrateStage(lift);
    LoadVec.Fill(0);
    // What the pass needs that does not depend on its heat: the edges, the
    // step system's factor and the right-hand matrix times TempOld.  With
    // the composite model the calling thread forms them while the other
    // threads compute the heat.  The loads are added afterwards in the
    // order of a pass done in sequence: the heat, then the edges.  The
    // second pass of a step meets the same edges, factor and TempOld, so
    // the kept path keeps what the first formed; the plain path forms all
    // of it again, as a pass alone would.
    const StepFactor* factor = nullptr;
    const bool formed = PassNo > 1 && !options_.Plain;
    const auto heatFree = [&] {
        if (!formed) FormHeatTransfer(lift);
        if (!options_.Plain) {
            factor = &StepFactorOf();
            if (!formed) pattern_.RightHandProduct(factor->RHS, Data.TempOld, rightHandProduct_);
        }
        WritePendingRecord(PassNo == 1 ? temperatures_ : increments_);
    };
    if (Composite())
        HydrationHeatOfPass(lift, PassNo, heatFree);
    else
        heatFree();
    AssembleHeatGeneration(lift);
    AssembleHeatTransfer();

    const EquationSolver* solver;
    if (options_.Plain) {
        FormBandSystem();
        FormRightHandSide(BandRHS, Data.TempOld, LoadVec, nodes_, HalfBandWidth, RhsVec);
        plainFixedLoad_.ApplyTo(RhsVec);
        solver = &plainSolver_;
    } else {
        pattern_.FormRightHandSide(rightHandProduct_, LoadVec, RhsVec);
        factor->FixedLoad.ApplyTo(RhsVec);
        solver = &factor->Solver;
    }
    for (int n = 1; n <= nodes_; ++n) Data.TempNew(n) = RhsVec(n);
    if (nodes_ > 0) solver->Solve(Data.TempNew);
    ++report_.SolveCount;
    // The direct solvers give the fixed temperatures exactly; the iterative
    // one only to its tolerance, so they are put back as prescribed.
    for (int i = 1; i <= Data.DatCount(1); ++i) Data.TempNew(Data.FixTempNode(i)) = Data.FixTempValue(i);
}

// Heat of every heat-generating element: c ρ ΔQ/Δt of the adiabatic rise,
// or the hydration heat of the composite model at the element's mean
// temperature over the step (HydrationHeatOfPass, before); its loads go to
// LoadVec in list order.
void ThermalRun::AssembleHeatGeneration(int lift) {
    for (int i = 1; i <= Data.DatCount(2); ++i) {
        const int e = Data.HeatElement(i);
        const int l = Data.ElementLift(e);
        std::array<double, 5> fe;
        if (Composite()) {
            if (l > lift) continue;  // numbered into this stage, placed later
            fe = heatLoad_[i];
        } else {
            const ThermalMaterial material{Data.ElementMaterial(e, 1), Data.ElementMaterial(e, 2),
                                           Data.ElementMaterial(e, 3), Data.ElementMaterial(e, 4)};
            const double rise = Data.HeatRise(CurrentStep, l) - Data.HeatRise(CurrentStep - 1, l);
            fe = HeatGenerationLoad(elements_[e], AdiabaticHeat(material, rise, DeltaTime));
        }
        for (int k = 1; k <= 4; ++k) LoadVec(Data.ElementNode(e, k)) += fe[k];
    }
}

// The composite model's heat of every heat-generating element of the pass
// and its nodal loads, heatLoad_(i) for HeatElement(i).  They depend on the
// element's own state and temperatures alone, and they are by far the
// largest work of a pass, so the kept path shares the elements out among a
// few threads: each value is computed as it would be alone, and the loads
// are added afterwards in list order.  An element listed twice would meet
// its own state from two threads: such a list is computed in order.
// `meanwhile` is the pass's work that does not depend on the heat: the
// calling thread does it while the others compute the heat (alone, after).
void ThermalRun::HydrationHeatOfPass(int lift, int PassNo, const std::function<void()>& meanwhile) {
    const int count = Data.DatCount(2);
    heatLoad_.resize(static_cast<std::size_t>(count) + 1);
    hydration_->Reserve(Data.StageElementCount);
    const auto compute = [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            const int e = Data.HeatElement(i);
            const int l = Data.ElementLift(e);
            if (l > lift) continue;
            double newT[4], oldT[4];
            for (int k = 0; k < 4; ++k) {
                newT[k] = Data.TempNew(Data.ElementNode(e, k + 1));
                oldT[k] = Data.TempOld(Data.ElementNode(e, k + 1));
            }
            const double T = hydration_->MeanTemperature(newT, oldT);
            heatLoad_[i] = HeatGenerationLoad(elements_[e], hydration_->ElementHeat(e, l, T, DeltaTime, PassNo == 2));
        }
    };
    int threads = 1;
    if (!options_.Plain && count >= 512) {
        if (!heatListChecked_) {
            std::vector<int> sorted(Data.HeatElement.Data() + 1, Data.HeatElement.Data() + 1 + count);
            std::sort(sorted.begin(), sorted.end());
            heatListDistinct_ = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
            heatListChecked_ = true;
        }
        if (heatListDistinct_) {
            // Never more threads than processors the process can have: a
            // thread waiting for one holds up every pass.
            if (heatThreads_ == 0)
                heatThreads_ = std::min(options_.Threads > 0 ? options_.Threads : 8, WorkerPool::UsableProcessors());
            threads = heatThreads_;
        }
    }
    if (threads == 1) {
        compute(1, count);
        meanwhile();
        return;
    }
    // Small chunks taken by whichever thread is free: a thread that waits
    // for a processor busy elsewhere delays the pass by one chunk, not by a
    // fixed share of the heat.  Every element's heat is its own, so the
    // results do not depend on who computed them.
    if (!workers_) workers_ = std::make_unique<WorkerPool>(threads, options_.Sharing);
    const int chunk = std::max(HeatChunk, (count + WorkerPool::MaxItems - 1) / WorkerPool::MaxItems);
    const int chunks = (count + chunk - 1) / chunk;
    workers_->Run(chunks, [&](int c) { compute(c * chunk + 1, std::min(count, (c + 1) * chunk)); }, meanwhile);
}

// Heat exchanged with the ambient air along every heat-transfer edge: its
// matrices and loads; the matrices wait for the step system, the loads for
// AssembleHeatTransfer.
void ThermalRun::FormHeatTransfer(int lift) {
    const int edgeCount = Data.DatCount(3);
    edgeMatrices_.resize(static_cast<std::size_t>(edgeCount) + 1);
    edgeCoefficient_.assign(static_cast<std::size_t>(edgeCount) + 1, 0);
    for (int j = 1; j <= edgeCount; ++j) {
        const int e = Data.ConvEdge(j, 1);
        const int n1 = Data.ConvEdge(j, 2);
        const int n2 = Data.ConvEdge(j, 3);
        const std::array<double, 4> coef{0, Data.ConvCoef(j, 1), Data.ConvCoef(j, 2), Data.ConvCoef(j, 3)};
        const double h = EdgeCoefficient(Data.ConvEdge(j, 4), Data.ConvEdge(j, 5), coef, CurrentStep);
        const double dx = Data.NodeCoord(n2, 1) - Data.NodeCoord(n1, 1);
        const double dy = Data.NodeCoord(n2, 2) - Data.NodeCoord(n1, 2);
        edgeCoefficient_[j] = std::bit_cast<std::uint64_t>(h);
        edgeMatrices_[j] = CalcHeatTransferEdge(lift, j, e, std::sqrt(dx * dx + dy * dy), Data.ElementMaterial(e, 4),
                                                h, Data.AmbientTemp(CurrentStep), rule_);
    }
}

// The edges' loads go to LoadVec, edge by edge.
void ThermalRun::AssembleHeatTransfer() {
    for (int j = 1; j <= Data.DatCount(3); ++j) {
        LoadVec(Data.ConvEdge(j, 2)) += edgeMatrices_[j].Load[1];
        LoadVec(Data.ConvEdge(j, 3)) += edgeMatrices_[j].Load[2];
    }
}

// The plain path: K of the elements and the edges of this step, the two
// step matrices over the whole band, the fixed temperatures and the factor
// of the left-hand matrix.
void ThermalRun::FormBandSystem() {
    const int w = HalfBandWidth;
    for (int j = 1; j <= Data.DatCount(3); ++j)
        AssembleEdgeMatrix(edgeMatrices_[j].Stiffness, Data.ConvEdge(j, 2), Data.ConvEdge(j, 3), BandK);
    FormStepMatrices(BandK, BandC, DeltaTime, nodes_, w, BandLHS, BandRHS);
    plainFixedLoad_ =
        ApplyFixedTemperature(BandLHS, Data.FixTempNode, Data.FixTempValue, Data.DatCount(1), nodes_, w);
    if (nodes_ > 0) plainSolver_.Factor(BandLHS, nodes_, w, EquationBar(progress_));
    ++report_.FactorCount;
}

// The stage's K of the elements and C at the positions it couples, added
// element by element in the order of the band assembly.
void ThermalRun::AssemblePattern() {
    pattern_.Build(Data.ElementNode, Data.StageElementCount, Data.ConvEdge, Data.DatCount(3), nodes_, HalfBandWidth);
    elementK_.assign(static_cast<std::size_t>(pattern_.SlotCount()), 0.0);
    capacity_.assign(elementK_.size(), 0.0);
    for (int e = 1; e <= Data.StageElementCount; ++e) {
        pattern_.AddElement(e, elements_[e].Conductivity, elementK_);
        pattern_.AddElement(e, elements_[e].Capacity, capacity_);
    }
    patternAssembled_ = true;
}

// The kept path: the factor of this pass's step system, formed when none of
// the kept ones belongs to the same step length and edge coefficients (the
// one used longest ago making room), with the same operations as the plain
// path at the coupled positions.
const ThermalRun::StepFactor& ThermalRun::StepFactorOf() {
    if (!patternAssembled_) AssemblePattern();
    const std::uint64_t deltaTime = std::bit_cast<std::uint64_t>(DeltaTime);
    ++useCount_;
    for (auto& kept : factors_)
        if (kept->Valid && kept->DeltaTime == deltaTime && kept->Coefficient == edgeCoefficient_) {
            kept->LastUse = useCount_;
            return *kept;
        }
    StepFactor* factor;
    if (factors_.size() < MaxKeptFactors) {
        factors_.push_back(std::make_unique<StepFactor>(Data.ThermalSolver));
        factor = factors_.back().get();
    } else {
        // Invalid ones (of an earlier stage) count as never used.
        const auto lastUse = [](const auto& f) { return f->Valid ? f->LastUse : 0; };
        factor = std::min_element(factors_.begin(), factors_.end(),
                                  [&](const auto& a, const auto& b) { return lastUse(a) < lastUse(b); })
                     ->get();
    }
    factor->Valid = false;
    const int w = HalfBandWidth;
    stepK_ = elementK_;
    for (int j = 1; j <= Data.DatCount(3); ++j) pattern_.AddEdge(j, edgeMatrices_[j].Stiffness, stepK_);
    StepPattern::FormStepValues(stepK_, capacity_, DeltaTime, stepLHS_, factor->RHS);
    pattern_.ToBand(stepLHS_, BandLHS);
    factor->FixedLoad =
        ApplyFixedTemperature(BandLHS, Data.FixTempNode, Data.FixTempValue, Data.DatCount(1), nodes_, w);
    PruneZeroCouplings(factor->FixedLoad);
    if (nodes_ > 0) factor->Solver.Factor(BandLHS, nodes_, w, EquationBar(progress_));
    ++report_.FactorCount;
    factor->DeltaTime = deltaTime;
    factor->Coefficient = edgeCoefficient_;
    factor->LastUse = useCount_;
    factor->Valid = true;
    return *factor;
}

// The plain path formats field by field and writes every line; the kept
// path builds the whole record and gathers it with the others into large
// blocks.  Both give the same bytes.
void ThermalRun::WriteRecord(ResultFile& file, int indexWidth, const Array<double>& values) {
    if (options_.Plain) {
        WriteNodalRecord(*file.Stream, RecordIndex(), indexWidth, CurrentTime / 24, values, nodes_);
        return;
    }
    WriteRecordText(file, {&values, indexWidth, RecordIndex(), CurrentTime / 24});
}

void ThermalRun::WriteRecordText(ResultFile& file, const Record& record) {
    record_.clear();
    AppendNodalRecord(record_, record.Index, record.IndexWidth, record.Day, *record.Values, nodes_);
    file.Out.Write(record_);
}

void ThermalRun::WriteStepRecord(ResultFile& file, int indexWidth, const Array<double>& values) {
    if (!workers_ || !Composite()) {
        WriteRecord(file, indexWidth, values);
        return;
    }
    PendingOf(file) = {&values, indexWidth, RecordIndex(), CurrentTime / 24};
}

void ThermalRun::WritePendingRecord(ResultFile& file) {
    Record& pending = PendingOf(file);
    if (!pending.Values) return;
    WriteRecordText(file, pending);
    pending.Values = nullptr;
}

void ThermalRun::WriteMaxTemperatureFile() {
    const std::string path = ProjectPath(".mtp");
    WriteMaxTemperature(results_.Open(path), nodes_, Data.StageElementCount, Data.MaxTempNode);
    results_.Finish(path);  // read back by the next lift
}

}  // namespace

ThermalRunReport RunThermalAnalysis(ProgramData& Data, ProgressWindow& progress, const ThermalRunOptions& options) {
    ThermalRun run(Data, progress, options);
    return run.Run();
}

void ThermalAnalysis(ProgramData& Data, Platform& platform) {
    {
        BusyCursor busy(platform);
        RunThermalAnalysis(Data, platform.Progress());
    }
    platform.MsgBox("計算終了");
}
