#include "StressAnalysis.h"

#include "MaterialFiles.h"
#include "numerics/SolverError.h"
#include "platform/Files.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/DeckFields.h"
#include "project/DeckReaders.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"
#include "project/WorkFileRows.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <istream>
#include <iterator>
#include <string_view>

namespace {

const std::string kCannotStart = "応力解析を始められません。\r";
const std::string kSaveAgain = "\r温度解析デ－タと応力解析デ－タを保存しなおしてください。";
const std::string kThermalAgain = "\r温度解析をやりなおしてください。";
const std::string kSaveThermalDeck = "\r「ＦＥＭ温度解析」→「温度解析デ－タの保存」で作成しなおしてください。";
const std::string kSaveStressDeck = "\r「ＦＥＭ応力解析」→「応力解析デ－タの保存」で作成しなおしてください。";

std::string Shown(double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

std::string Str(int n) { return std::to_string(n); }

[[noreturn]] void Refuse(const std::string& reason) { throw UserMessageError(kCannotStart + reason); }

// Reads a whole input file; a file that ends too early is named in the
// message rather than reported as a bare input error, and any other error
// names it too.  `rewrite`, when given, tells the command that writes the
// file anew.
template <typename Read>
void ReadInputFile(const std::string& path, Read read, const std::string& rewrite = {}) {
    try {
        ReadingFile(path, [&] { read(path); });
    } catch (const WorkFileError& e) {
        // A table edited by hand, named by its one reader as its window names it.
        Refuse(e.Text());
    } catch (const RunTimeError& e) {
        // A table edited by hand names the line of its item that is no number.
        if (e.IsNotANumber())
            Refuse("ファイルを読めません（" + e.Description() + "）。\r" + path + rewrite);
        if (e.Number() != Err::InputPastEnd) throw;
        Refuse("ファイルが途中で終わっています。\r" + path);
    }
}

void CheckSchedule(const StressSchedule& s) {
    if (s.LiftCount < 1) Refuse("ステップデ－タ(.stp)にリフトがありません。" + kSaveAgain);
    for (int l = 1; l <= s.LiftCount; ++l)
        if (s.LiftTable(l, 1) > s.LiftTable(l + 1, 1))
            Refuse("ステップデ－タ(.stp)の第 " + Str(l) + " リフトの打設ステップ " + Str(s.LiftTable(l, 1)) +
                   " が、次のリフトの打設ステップまたは最終ステップより後です。" + kSaveAgain);
    if (s.ComputedSteps() < 1) Refuse("解析するステップがありません。" + kSaveAgain);
    // Time never goes back: an age is then never below that of the step before.
    for (int k = 1; k <= s.StepCount; ++k)
        if (!(s.StepHour(k) >= s.StepHour(k - 1)))
            Refuse("ステップデ－タ(.stp)のステップ " + Str(k) + " の経過時間 " + Shown(s.StepHour(k)) +
                   " 時間が、前のステップの " + Shown(s.StepHour(k - 1)) + " 時間より前です。" + kSaveAgain);
}

// The deck's stages are the schedule's: each lift's stage has the node and
// element counts the schedule gives it, and stages only grow, up to the
// sizes of the schedule's header that the result files are laid out for.
// The stress results write the position of every Gauss point with "0.000"
// in 10 columns; a node outside that field would give Gauss points the
// pictures refuse to read back after a run that seemed to end well.  The
// largest stage holds every node.
void CheckGaussField(const std::vector<StressStage>& stages) {
    const StressStage& all = stages.back();
    const int nodes = all.Control.StageNodeCount;
    double lowX = 0, lowY = 0;
    for (int n = 1; n <= nodes; ++n) {
        lowX = n == 1 ? all.NodeCoord(n, 1) : std::min(lowX, all.NodeCoord(n, 1));
        lowY = n == 1 ? all.NodeCoord(n, 2) : std::min(lowY, all.NodeCoord(n, 2));
    }
    const FieldRange& field = deck_field::GaussCoordinate;
    const auto mm = [](double v) {
        const std::string text = ValueText(v);
        return text.substr(text.find_first_not_of(' '));
    };
    for (int n = 1; n <= nodes; ++n)
        for (int d = 1; d <= 2; ++d) {
            const double v = all.NodeCoord(n, d);
            if (field.Holds(v)) continue;
            Refuse("節点 " + Str(n) + " の" + (d == 1 ? "X" : "Y") + "座標 " + mm(v) +
                   " mm は、応力の結果ファイル(.sre)のガウス点の座標（" + RangeText(field) +
                   " mm）に入りません。\r断面が原点から離れすぎています。座標の原点を断面の左下（X = " + mm(lowX) +
                   "、Y = " + mm(lowY) + " mm）に移して、「メッシュ作成」からやりなおしてください。");
        }
}

void CheckStages(const StressSchedule& s, const std::vector<StressStage>& stages) {
    int prevNodes = 0, prevElements = 0;
    for (int l = 1; l <= s.LiftCount; ++l) {
        const StressControl& c = stages[l].Control;
        if (c.StageNodeCount != s.LiftTable(l, 2) || c.StageElementCount != s.LiftTable(l, 3))
            Refuse("第 " + Str(l) + " リフトの段階の節点数と要素数が、ステップデ－タ(.stp)では " + Str(s.LiftTable(l, 2)) +
                   " と " + Str(s.LiftTable(l, 3)) + "、応力解析デ－タ(.sdt)では " + Str(c.StageNodeCount) + " と " +
                   Str(c.StageElementCount) + " です。" + kSaveAgain);
        if (c.StageNodeCount < prevNodes || c.StageElementCount < prevElements || c.StageNodeCount > s.NodeCount ||
            c.StageElementCount > s.ElementCount || c.StageElementCount < 1)
            Refuse("ステップデ－タ(.stp)の第 " + Str(l) + " リフトの段階の大きさ（節点 " + Str(c.StageNodeCount) + "、要素 " +
                   Str(c.StageElementCount) + "）が正しくありません。" + kSaveAgain);
        prevNodes = c.StageNodeCount;
        prevElements = c.StageElementCount;
    }
}

// The schedule, correction factors and direct-input tables the stages need.
void LoadMaterialLaw(const std::string& base, const StressSchedule& s, const std::vector<StressStage>& stages,
                     MaterialLaw& law, std::vector<std::string>& filesRead) {
    law.StepHour = s.StepHour;
    law.PlacingStep.ReDim(s.LiftCount);
    for (int l = 1; l <= s.LiftCount; ++l) law.PlacingStep(l) = s.LiftTable(l, 1);

    bool formulas = false;
    std::vector<bool> tableUsed(MaxDirectInputTables + 1, false);
    int maxCode = 0;
    for (std::size_t l = 1; l < stages.size(); ++l) {
        const StressStage& stage = stages[l];
        for (int e = 1; e <= stage.Control.StageElementCount; ++e) {
            const int code = stage.MaterialCode(e);
            if (code == 0) formulas = true;
            if (code > 0 && code <= MaxDirectInputTables) {
                tableUsed[code] = true;
                maxCode = std::max(maxCode, code);
            }
        }
    }
    if (formulas) {
        ReadInputFile(YoungCorrectionPath(base), [&](const std::string& path) { ReadYoungCorrectionFile(path, law.YoungCorrection); });
        filesRead.push_back(YoungCorrectionPath(base).substr(base.size()));
    }
    if (maxCode > 0) {
        law.ManualInputTable.ReDim(s.StepCount, 2, maxCode);
        for (int k = 1; k <= maxCode; ++k) {
            if (!tableUsed[k]) continue;
            ReadInputFile(ManualModulusPath(base, k), [&](const std::string& path) {
                try {
                    ReadManualModulusTable(path, s.StepCount, k, law.ManualInputTable);
                } catch (const UserMessageError& e) {
                    Refuse(e.Text());
                }
            });
            filesRead.push_back(ManualModulusPath(base, k).substr(base.size()));
        }
    }
}

// Items of one line: blanks, tabs and commas separate them.
int CountItems(std::string_view line, std::string_view* first = nullptr, std::string_view* second = nullptr) {
    int count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ',' || line[i] == '\r')) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !(line[i] == ' ' || line[i] == '\t' || line[i] == ',' || line[i] == '\r')) ++i;
        ++count;
        if (count == 1 && first) *first = line.substr(start, i - start);
        if (count == 2 && second) *second = line.substr(start, i - start);
    }
    return count;
}

// Every item of the line reads as 0.
bool AllZero(std::string_view line) {
    std::string_view item;
    while (CountItems(line, &item) > 0) {
        if (LeadingNumber(item) != 0) return false;
        line.remove_prefix(static_cast<std::size_t>(item.data() + item.size() - line.data()));
    }
    return true;
}

[[noreturn]] void RefuseIncrements(const std::string& reason) {
    Refuse("温度増分ファイル(.del)が、ステップデ－タ(.stp)・応力解析デ－タ(.sdt)と合いません。\r" + reason + kThermalAgain);
}

struct ShownProgress {
    explicit ShownProgress(ProgressWindow& window) : window_(window) { window_.Show(); }
    ~ShownProgress() { window_.Close(); }
    ProgressWindow& window_;
};

// `where` is "要素 3" or "節点 7".
[[noreturn]] void NotFinite(int step, const std::string& where, const char* what) {
    throw UserMessageError("ステップ " + Str(step) + " で" + where + " の" + what +
                               "が有限の数になりません。\r計算を中止しました。",
                           SolverErrorTitle);
}

[[noreturn]] void NotFinite(int step, int e, const char* what) { NotFinite(step, "要素 " + Str(e), what); }

bool Finite(double x) { return std::isfinite(x); }

// What the result files hold of a step's values: the stresses, strains and
// displacements of ".sre", ".sra" and ".dis" and the nodal values of ".fem"
// ("#.00E+00" in 10 columns, read back into floats by the pictures), and the
// all-period extremes of ".fmx" ("###0.00" in 10).  A value beyond is no
// result the pictures can read; the run stops before its files replace the
// earlier ones, naming the value, as it can be known only once computed.
const FieldRange kResultField = InFloat(FieldRangeOf("#.00E+00", 10));
const FieldRange kExtremeField = FieldRangeOf("###0.00", 10);

// The range a field holds as the message names it: the floats of the
// pictures end the exponent fields at 3.40E+38.
std::string HeldText(const FieldRange& field) {
    return field.ExponentDigits > 0 && field.High < 1e39 ? "-3.40E+38～3.40E+38" : RangeText(field);
}

std::string Trimmed(std::string text) { return text.substr(std::min(text.find_first_not_of(' '), text.size())); }

// `kind` is "要素" or "節点", of the given number.
[[noreturn]] void RefuseWritten(int step, const char* kind, int number, const char* what, double value,
                                const FieldRange& field) {
    const std::string where = std::string(kind) + " " + Str(number);
    if (!Finite(value)) NotFinite(step, where, what);
    throw UserMessageError("ステップ " + Str(step) + " で" + where + " の" + what + " " + Trimmed(ValueText(value)) +
                               " が、結果ファイルに書ける範囲（" + HeldText(field) +
                               "）を越えます。\r計算を中止しました。ヤング係数、圧縮強度、線膨張係数と温度を確かめてください。",
                           SolverErrorTitle);
}

// A value that is not finite is held by no field: one comparison tells a
// value held, and RefuseWritten says which way the other fails.
void CheckWritten(int step, const char* kind, int number, const char* what, double value, const FieldRange& field) {
    if (!field.Holds(value)) RefuseWritten(step, kind, number, what, value, field);
}

// Every value a step writes, in the order its files hold them: the first one
// beyond its field stops the run, named.  Some 10^8 values in a long run: a
// value held costs a comparison, the text naming the element or node and the
// value is put together only for the value refused, and the step's computing
// loop is left as tight as it is without the check.
void CheckWrittenValues(const StressRun& run) {
    const StressControl& c = run.Stage().Control;
    const int step = run.CurrentStep();
    for (int e = 1; e <= c.StageElementCount; ++e) {
        for (int p = 1; p <= c.GaussPerElement; ++p) {
            const GaussPointResult& r = run.PointResult(e, p);
            for (int m = 1; m <= 4; ++m) {
                CheckWritten(step, "要素", e, "応力", r.Stress[m], kResultField);
                CheckWritten(step, "要素", e, "ひずみ", r.Strain[m], kResultField);
            }
            CheckWritten(step, "要素", e, "主応力", r.Principal.S1, kResultField);
            CheckWritten(step, "要素", e, "主応力", r.Principal.S2, kResultField);
        }
        for (int k = 1; k <= 4; ++k)
            for (int d = 1; d <= 2; ++d) CheckWritten(step, "要素", e, "変位", run.ElementDispTotal()(d, k, e), kResultField);
    }
    for (int n = 1; n <= c.StageNodeCount; ++n) {
        // The largest stress goes to the extremes as well.
        CheckWritten(step, "節点", n, "最大主応力", run.NodeStress()(n), kExtremeField);
        CheckWritten(step, "節点", n, "引張強度", run.NodeTensileStrength()(n), kResultField);
        CheckWritten(step, "節点", n, "ひび割れ指数", run.NodeCrackIndex()(n), kResultField);
    }
}

}  // namespace

// ---- Inputs ----------------------------------------------------------------------

StressSchedule ReadStressSchedule(std::istream& stp, const std::string& path) {
    const StepScheduleDeck deck = ReadStepScheduleDeck(stp, path);
    StressSchedule s;
    s.LiftCount = deck.LiftCount;
    s.StepCount = deck.StepCount;
    s.NodeCount = deck.LargestNodes;
    s.ElementCount = deck.LargestElements;
    s.LiftTable = deck.LiftTable;
    s.StepHour = deck.StepHour;
    return s;
}

StressInputs ReadStressInputs(const std::string& projectBase) {
    StressInputs in;
    {
        const std::string path = projectBase + ".stp";
        std::ifstream stp = ReadingFile(path, [&] { return OpenInput(path); });
        // Named by the schedule's one reader as every command names it.
        in.Schedule = ReadNamedDeck(path, kSaveThermalDeck, Refuse, [&] { return ReadStressSchedule(stp, path); });
    }
    const StressSchedule& s = in.Schedule;
    CheckSchedule(s);

    {
        // The deck by its one reader, as the result windows read it.
        const std::string path = projectBase + ".sdt";
        std::ifstream sdt = ReadingFile(path, [&] { return OpenInput(path); });
        const std::string text(std::istreambuf_iterator<char>(sdt), {});
        ReadNamedDeck(path, kSaveStressDeck, Refuse, [&] {
            NumberScanner deck(std::string_view(text), path);
            const ProgramData& capacities = DefaultProgramData();
            deck.Field("リフト数");
            const int lifts = deck.Whole(1, capacities.MaxLift);
            if (lifts != s.LiftCount)
                Refuse("ステップデ－タ(.stp)のリフト数 " + Str(s.LiftCount) + " と応力解析デ－タ(.sdt)のリフト数 " +
                       Str(lifts) + " が違います。" + kSaveAgain);
            in.Stages.resize(static_cast<std::size_t>(lifts) + 1);
            for (int l = 1; l <= lifts; ++l)
                in.Stages[l] = StressStageOf(ReadStressDeckStage(deck, capacities.MaxNode, capacities.MaxElement, lifts));
            deck.Field("最後のリフトの後");
            deck.ExpectEnd();
        });
    }
    CheckStages(s, in.Stages);
    CheckGaussField(in.Stages);

    in.FilesRead = {".stp", ".sdt"};
    LoadMaterialLaw(projectBase, s, in.Stages, in.Law, in.FilesRead);
    int step = 0;
    for (int l = 1; l <= s.LiftCount; ++l) {
        const int steps = s.StepsOfLift(l);
        if (steps > 0) {
            try {
                CheckStageMaterials(in.Law, in.Stages[l], step + 1, step + steps);
            } catch (const UserMessageError& e) {
                Refuse(e.Text());
            }
        }
        step += steps;
    }

    std::ifstream del = OpenInput(projectBase + ".del");
    CheckTemperatureIncrements(del, in);
    in.FilesRead.push_back(".del");
    return in;
}

void CheckTemperatureIncrements(std::istream& del, const StressInputs& inputs) {
    const StressSchedule& s = inputs.Schedule;
    const int records = s.ComputedSteps();
    std::string line;
    int k = 0;
    for (int l = 1; l <= s.LiftCount; ++l) {
        const int nodes = inputs.Stages[l].Control.StageNodeCount;
        for (int j = 1; j <= s.StepsOfLift(l); ++j) {
            ++k;
            std::string_view index, day;
            if (!std::getline(del, line))
                RefuseIncrements("記録が " + Str(k - 1) + " 個しかありません（解析するステップは " + Str(records) + " 個）。");
            const double dayOfStep = s.StepHour(k) / 24;
            // The day is printed with three decimals, the hours of the
            // schedule with two.
            if (CountItems(line, &index, &day) != 2 || LeadingNumber(index) != k ||
                !(std::abs(LeadingNumber(day) - dayOfStep) <= 1e-3))
                RefuseIncrements("第 " + Str(k) + " 記録の見出しが、ステップ " + Str(k) + "（" + Shown(dayOfStep) +
                                 " 日）のものではありません。");
            // A step of no length changes no temperature.
            const bool held = !StepHasLength(s.StepHour, k);
            for (int left = nodes; left > 0; left -= 10) {
                if (!std::getline(del, line) || CountItems(line) != std::min(left, 10))
                    RefuseIncrements("第 " + Str(k) + " 記録の温度増分の数が、第 " + Str(l) + " リフトの段階の節点数 " +
                                     Str(nodes) + " と合いません。");
                if (held && !AllZero(line))
                    RefuseIncrements("ステップ " + Str(k) + " は長さ 0 のステップ（" + Shown(s.StepHour(k)) +
                                     " 時間）ですが、第 " + Str(k) + " 記録の温度増分が 0 ではありません。");
            }
        }
    }
    while (std::getline(del, line))
        if (CountItems(line) != 0)
            RefuseIncrements("解析するステップ " + Str(records) + " 個より多くの記録があります。");
}

// ---- The run ---------------------------------------------------------------------

StressRun::StressRun(std::string projectBase, int solverOption, ProgressWindow& progress, RecordSetting setting)
    : base_(std::move(projectBase)), setting_(std::move(setting)), progress_(progress), solver_(solverOption) {}

StressRun::~StressRun() = default;

const GaussPointResult& StressRun::PointResult(int e, int p) const {
    const std::size_t points = static_cast<std::size_t>(rule_.Count) * rule_.Count;
    return pointResults_.at((static_cast<std::size_t>(e) - 1) * points + static_cast<std::size_t>(p) - 1);
}

void StressRun::OpenFiles() {
    del_ = OpenInput(PathOf(".del"));
    delReader_ = std::make_unique<FreeFormatReader>(del_);
    // The listing and the result set replace the previous ones together,
    // and only when the run ends well: a failed run leaves the listing that
    // goes with the results beside them.
    results_.Open(PathOf(".sot"), sot_);
    sre_ = &results_.Open(PathOf(".sre"));
    sra_ = &results_.Open(PathOf(".sra"));
    dis_ = &results_.Open(PathOf(".dis"));
    fem_ = &results_.Open(PathOf(".fem"));
    // The windows tell by it that these results are of today's inputs.
    RunRecorder record(Analysis::FEMStress, base_, setting_.AppPath);
    for (const std::string& file : inputs_.FilesRead) record.ReadProjectFile(file);
    record.Stage(results_);
    sotOut_.Bind(sot_);
    sreOut_.Bind(*sre_);
    sraOut_.Bind(*sra_);
    disOut_.Bind(*dis_);
    femOut_.Bind(*fem_);
}

void StressRun::FlushRecords() {
    for (BlockOutput* out : {&sotOut_, &sreOut_, &sraOut_, &disOut_, &femOut_}) out->Flush();
}

void StressRun::FinishFiles() {
    FlushRecords();
    del_.close();
    results_.Commit();
}

void StressRun::Run() {
    // A damaged input is named first, as every command that reads it names
    // it; then stresses of temperatures that are not those of today's inputs
    // would be shown as current: the thermal run comes first.
    inputs_ = ReadStressInputs(base_);
    if (const std::optional<std::string> stale = StaleUpstreamText(Analysis::FEMStress, base_, setting_)) Refuse(*stale);
    const StressSchedule& s = inputs_.Schedule;
    OpenFiles();
    for (std::ostream* out : {sre_, dis_, fem_}) WriteCountHeader(*out, s.LiftCount, s.StepCount, s.NodeCount, s.ElementCount);
    for (int l = 1; l <= s.LiftCount; ++l) {
        WriteLiftHeader(*sre_, s.LiftTable(l, 1), s.LiftTable(l, 2), s.LiftTable(l, 3));
        WriteLiftHeader(*fem_, s.LiftTable(l, 1), s.LiftTable(l, 2), s.LiftTable(l, 3));
    }
    // Totals by the element's number in the whole mesh: an element keeps
    // them from lift to lift and enters them at the first step of its stage.
    gpStressTotal_.ReDim(4, 9, s.ElementCount);
    gpStrainTotal_.ReDim(4, 9, s.ElementCount);
    elementDispTotal_.ReDim(2, 4, s.ElementCount);

    ShownProgress shown(progress_);
    progress_.SetMax(ProgressBarKind::Time, s.StepCount);
    currentStep_ = 0;
    prevNodeCount_ = 0;
    // A failure leaves the previous listing and results: what was staged goes.
    for (int l = 1; l <= s.LiftCount; ++l) RunLift(l);
    FinishFiles();
}

void StressRun::RunLift(int l) {
    lift_ = l;
    const StressStage& stage = inputs_.Stages[l];
    const StressControl& c = stage.Control;
    const int steps = inputs_.Schedule.StepsOfLift(l);
    PrintStressControl(sot_, c);
    WriteLiftLine(*dis_, steps, c.StageNodeCount, c.StageElementCount);

    // Nodes new in this lift start at no stress and the starting crack
    // index on day 0; the others go on from the extremes as printed.
    extremes_.Reset(c.StageNodeCount);
    if (l > 1) {
        std::ifstream fmx = OpenInput(results_.StagedPath(PathOf(".fmx")));
        FreeFormatReader reader(fmx);
        ReadExtremesFile(reader, prevNodeCount_, extremes_);
    }
    PrintStressInputData(sot_, stage);
    PrepareStage(stage);
    for (int j = 1; j <= steps; ++j) RunStep();
    // Written once the lift ends: the next lift reads them back, and only
    // the last ones of the run reach the result set.
    WriteExtremes();
    prevNodeCount_ = c.StageNodeCount;
}

void StressRun::PrepareStage(const StressStage& stage) {
    const StressControl& c = stage.Control;
    rule_ = SetGaussPoints(c.GaussPerDirection);
    FormStageMatrices(stage);
    factorYoung_.clear();
    stiffBand_.ReDim(stage.EquationCount, stage.HalfBandWidth);
    loadVector_.ReDim(stage.EquationCount);
    young_.ReDim(c.StageElementCount);
    tensile_.ReDim(c.StageElementCount);
    nodeTemp_.ReDim(c.StageNodeCount);
    pointResults_.assign(static_cast<std::size_t>(c.StageElementCount) * c.GaussPerElement, GaussPointResult{});
}

// Only the elasticity matrix changes with the age of the concrete, and it is
// E times a matrix of Poisson's ratio alone: the stiffness of each element
// with E = 1 serves every step of the stage.
void StressRun::FormStageMatrices(const StressStage& stage) {
    const StressControl& c = stage.Control;
    geometry_ = CalcStageGeometry(stage, rule_);  // a degenerate element ends the run with its message
    unitStiffness_.assign(static_cast<std::size_t>(c.StageElementCount) + 1, ElementMatrix{});
    equations_.assign(static_cast<std::size_t>(c.StageElementCount) + 1, ElementEquations{});
    for (int e = 1; e <= c.StageElementCount; ++e) {
        unitStiffness_[e] = CalcElementStiffness(geometry_[e], CalcDMatrix(1, stage.ElementMaterial(e, 2), c.AnalysisType));
        equations_[e] = ElementEquation(stage, e);
    }
}

void StressRun::RunStep() {
    ++currentStep_;
    progress_.SetValue(ProgressBarKind::Time, currentStep_);
    day_ = inputs_.Schedule.StepHour(currentStep_) / 24;
    const StressStage& stage = Stage();

    ReadTemperatureIncrements(*delReader_, stage.Control.StageNodeCount, nodeTemp_);
    // A step of no length (a lift placed on the day of the one before) has
    // no temperature change: its loads are none, nothing moves and the
    // totals stay, with the tensile strengths of the step's ages.
    const bool timed = StepHasLength(inputs_.Law.StepHour, currentStep_);
    if (timed)
        MaterialsOfStep();
    else
        StrengthsOfHeldStep();
    if (plain_) FormStageMatrices(stage);
    CalcThermalLoad(stage, geometry_, nodeTemp_, young_, load_);
    PrintThermalLoads(sotOut_, load_.ElementLoad, stage.Control.StageElementCount);
    if (timed) {
        AssembleStep();
        SolveStep();
    } else {
        loadVector_.Fill(0);
    }
    EvaluateStep();
    WriteStepRecords();
    for (int n = 1; n <= stage.Control.StageNodeCount; ++n)
        extremes_.Update(n, nodeStress_(n), nodeCrackIndex_(n), day_);
    if (observer_) observer_(*this);
}

void StressRun::MaterialsOfStep() {
    const StressStage& stage = Stage();
    for (int e = 1; e <= stage.Control.StageElementCount; ++e) {
        const AgedMaterial m = MaterialAt(inputs_.Law, stage, e, currentStep_);
        if (!(m.Young > 0 && Finite(m.Young))) NotFinite(currentStep_, e, "ヤング係数");
        if (!Finite(m.Tensile)) NotFinite(currentStep_, e, "引張強度");
        young_(e) = m.Young;
        tensile_(e) = m.Tensile;
    }
    // The stiffness of the step is the factored one when every modulus has
    // its bits: the band would be assembled from the same products.
    const int elements = stage.Control.StageElementCount;
    sameStiffness_ = !plain_ && factorYoung_.size() == static_cast<std::size_t>(elements) + 1;
    for (int e = 1; sameStiffness_ && e <= elements; ++e)
        sameStiffness_ = factorYoung_[e] == std::bit_cast<std::uint64_t>(young_(e));
}

// No stiffness is formed at a step of no length: the concrete of a lift
// placed at it has no age and no modulus yet, and with no temperature change
// nothing would move.  The moduli count as 0, so that its loads are none.
void StressRun::StrengthsOfHeldStep() {
    const StressStage& stage = Stage();
    for (int e = 1; e <= stage.Control.StageElementCount; ++e) {
        young_(e) = 0;
        tensile_(e) = TensileStrength(inputs_.Law, stage, e, currentStep_);
        if (!Finite(tensile_(e))) NotFinite(currentStep_, e, "引張強度");
    }
}

void StressRun::AssembleStep() {
    const StressStage& stage = Stage();
    loadVector_.Fill(0);
    if (sameStiffness_) {
        // The loads alone, in the order AssembleStiffness adds them.
        for (int e = 1; e <= stage.Control.StageElementCount; ++e)
            for (int a = 1; a <= 8; ++a)
                if (const int equation = equations_[e][a]; equation != 0) loadVector_(equation) += load_.ElementLoad(e, a);
        return;
    }
    stiffBand_.Fill(0);
    for (int e = 1; e <= stage.Control.StageElementCount; ++e) {
        ElementVector load{};
        for (int a = 1; a <= 8; ++a) load[a] = load_.ElementLoad(e, a);
        AssembleStiffness(equations_[e], unitStiffness_[e], young_(e), load, stiffBand_, loadVector_);
    }
}

void StressRun::SolveStep() {
    const StressStage& stage = Stage();
    // A stage held in every direction has no equations: nothing moves.
    if (stage.EquationCount == 0) return;
    if (!sameStiffness_) {
        factorYoung_.clear();
        try {
            solver_.Factor(stiffBand_, stage.EquationCount, stage.HalfBandWidth, EquationBar(progress_));
        } catch (const SolverError& e) {
            if (e.Failure() != SolverFailure::ZeroPivot && e.Failure() != SolverFailure::NegativePivot) throw;
            // Moduli far apart in one mesh leave the stiffer material's
            // digits alone in the equations: say which, as the user typed
            // them.  A model that moves freely fails at any moduli.
            int softest = 1, stiffest = 1;
            for (int el = 1; el <= stage.Control.StageElementCount; ++el) {
                if (young_(el) < young_(softest)) softest = el;
                if (young_(el) > young_(stiffest)) stiffest = el;
            }
            if (!(young_(stiffest) > 1e12 * young_(softest))) throw;
            throw UserMessageError(e.Text() + "\rステップ " + Str(currentStep_) + " のヤング係数は、要素 " +
                                       Str(softest) + " の " + Trimmed(ValueText(young_(softest))) + " から要素 " +
                                       Str(stiffest) + " の " + Trimmed(ValueText(young_(stiffest))) +
                                       " N/mm2 までです。\r計算を中止しました。ヤング係数を確かめてください。",
                                   e.Title(), e.Icon());
        }
        ++factorCount_;
        const int elements = stage.Control.StageElementCount;
        factorYoung_.assign(static_cast<std::size_t>(elements) + 1, 0);
        for (int e = 1; e <= elements; ++e) factorYoung_[e] = std::bit_cast<std::uint64_t>(young_(e));
    }
    solver_.Solve(loadVector_);
}

void StressRun::EvaluateStep() {
    const StressStage& stage = Stage();
    const StressControl& c = stage.Control;
    const int points = c.GaussPerElement;
    nodeStress_.ReDim(c.StageNodeCount);
    nodeTensileStrength_.ReDim(c.StageNodeCount);
    nodeCrackIndex_.ReDim(c.StageNodeCount);

    for (int e = 1; e <= c.StageElementCount; ++e) {
        const double nu = stage.ElementMaterial(e, 2);
        double du[9]{};
        for (int k = 1; k <= 4; ++k) {
            for (int d = 1; d <= 2; ++d) {
                const int equation = stage.EquationNo(stage.ElementNode(e, k), d);
                du[2 * (k - 1) + d] = equation != 0 ? loadVector_(equation) : 0;
            }
        }
        const DMatrix D = CalcDMatrix(young_(e), nu, c.AnalysisType);
        for (int p = 1; p <= points; ++p) {
            const GaussPointGeometry& point = geometry_[e].Point[p];
            const BMatrix B = CalcBMatrix(point);
            const BMatrix DB = CalcDBMatrix(D, B);
            double dS[5]{}, dE[5]{};
            for (int m = 1; m <= 3; ++m) {
                for (int a = 1; a <= 8; ++a) {
                    dS[m] += DB[m][a] * du[a];
                    dE[m] += B[m][a] * du[a];
                }
            }
            // Out of the plane: held in plane strain, free in plane stress.
            dS[4] = c.AnalysisType == 2 ? nu * (dS[1] + dS[2]) : 0;
            const int g = (e - 1) * points + p;
            GaussPointResult& r = pointResults_[static_cast<std::size_t>(g) - 1];
            r.X = point.X;
            r.Y = point.Y;
            for (int m = 1; m <= 4; ++m) {
                dS[m] += load_.GpInitStress(m, g);
                dE[m] += load_.GpInitStrain(m, g);
                r.Stress[m] = gpStressTotal_(m, p, e) = dS[m] + gpStressTotal_(m, p, e);
                r.Strain[m] = gpStrainTotal_(m, p, e) = dE[m] + gpStrainTotal_(m, p, e);
            }
            r.Principal = CalcPrincipal(r.Stress[1], r.Stress[2], r.Stress[3]);
        }
        for (int k = 1; k <= 4; ++k) {
            for (int d = 1; d <= 2; ++d) {
                double& u = elementDispTotal_(d, k, e);
                u = du[2 * (k - 1) + d] + u;
            }
        }

        // A node takes the largest tensile strength and the largest maximum
        // principal stress of its elements, the latter from the Gauss point
        // nearest it and never below 0.
        const double ft = tensile_(e);
        for (int k = 1; k <= 4; ++k) {
            const int node = stage.ElementNode(e, k);
            if (ft >= nodeTensileStrength_(node)) nodeTensileStrength_(node) = ft;
        }
        for (int k = 1; k <= 4; ++k) {
            const int node = stage.ElementNode(e, k);
            const double s1 = PointResult(e, CornerGaussPoint(k, rule_.Count)).Principal.S1;
            if (nodeStress_(node) <= s1) nodeStress_(node) = s1;
        }
    }
    for (int n = 1; n <= c.StageNodeCount; ++n) nodeCrackIndex_(n) = CrackIndex(nodeTensileStrength_(n), nodeStress_(n));
    CheckWrittenValues(*this);
}

// Each line is formatted once: the step line serves ".sre", ".dis" and
// ".fem", a Gauss point's stress line ".sre" and the listing.
void StressRun::WriteStepRecords() {
    const StressControl& c = Stage().Control;
    sotOut_.Line();
    sotOut_.Line("***** Stress *****");
    FormatStepLine(stepLine_, currentStep_, day_);
    sreOut_.Line(stepLine_.Str());
    disOut_.Line(stepLine_.Str());
    for (int e = 1; e <= c.StageElementCount; ++e) {
        sotOut_.Line();
        FormatElementHeading(line_, e);
        sotOut_.Line(line_.Str());
        for (int p = 1; p <= c.GaussPerElement; ++p) {
            const GaussPointResult& r = PointResult(e, p);
            FormatStressPointLine(line_, e, p, r);
            sotOut_.Line(line_.Str());
            sreOut_.Line(line_.Str());
            FormatStrainPointLine(line_, e, p, r);
            sraOut_.Line(line_.Str());
        }
        double u[9]{};
        for (int k = 1; k <= 4; ++k)
            for (int d = 1; d <= 2; ++d) u[2 * (k - 1) + d] = elementDispTotal_(d, k, e);
        FormatDisplacementLine(line_, e, u);
        disOut_.Line(line_.Str());
    }
    femOut_.Line(stepLine_.Str());
    for (int n = 1; n <= c.StageNodeCount; ++n) {
        FormatNodeLine(line_, n, nodeStress_(n), nodeTensileStrength_(n), nodeCrackIndex_(n));
        femOut_.Line(line_.Str());
    }
    // Between steps the files hold every record so far: the listing of the
    // next lift is written to its stream directly.
    FlushRecords();
}

void StressRun::WriteExtremes() {
    const std::string path = PathOf(".fmx");
    WriteExtremesFile(results_.Open(path), extremes_, Stage().Control.StageElementCount);
    results_.Finish(path);  // read back by the next lift
}

void StressAnalysis(ProgramData& Data, Platform& platform) {
    {
        StressRun run(Data.ProjectBase, Data.StressSolver, platform.Progress(), SettingOf(Data));
        run.Run();
    }
    platform.MsgBox("計算終了");
}
