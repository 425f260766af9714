#include "CPMethodAnalysis.h"

#include "NodalRecords.h"
#include "RestraintCoefficientFile.h"
#include "platform/FieldRange.h"
#include "platform/Files.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/DeckFields.h"
#include "project/DeckReaders.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "project/RunRecord.h"
#include "project/WorkFileRows.h"
#include "stress/MaterialFiles.h"
#include "stress/MaterialLaw.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <tuple>

// Elements of one material give their nodes the same modulus and strength
// at a step: the run evaluates each material once per step.  A formula
// material depends on its lift (the age) and its own values, a table on its
// number alone.
struct CPMaterialTable {
    using Key = std::tuple<int, int, double, StrengthCoefficients>;  // code, lift, fc'(91), a..f
    std::vector<Key> Keys;
    std::vector<int> FirstElement;       // [g] an element of material g, for messages
    std::vector<int> Of;                 // [e] the material of element e
    std::vector<double> Young, Tensile;  // [g] at the step last evaluated
};

namespace {

const std::string kCannotStart = "ＣＰ法の温度応力解析を始められません。\r";
const std::string kCutAgain = "\rＣＰ法の領域を選択しなおし、強度設定からやりなおしてください。";
const std::string kStrengthAgain = "\rＣＰ法の強度設定をやりなおしてください。";
const std::string kRestraintAgain = "\r外部拘束係数を入力しなおしてください。";
const std::string kStopped = "\r計算を中止しました。";

std::string Str(int n) { return std::to_string(n); }

std::string Shown(double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

[[noreturn]] void Refuse(const std::string& reason) { throw UserMessageError(kCannotStart + reason); }

std::string ElementOf(int lift, int e) { return "第 " + Str(lift) + " リフトの要素 " + Str(e); }

// Runs the reading of one input file; a missing, short or unreadable file
// is named in the refusal with what to do about it.
template <typename Read>
void Guarded(const std::string& path, const std::string& hint, Read read) {
    if (!FileExists(path)) Refuse("ファイルが見つかりません。\r" + path + hint);
    try {
        read();
    } catch (const RunTimeError& e) {
        if (e.Number() == Err::InputPastEnd) Refuse("ファイルが途中で終わっています。\r" + path + hint);
        Refuse("ファイルを読めません（" + e.Description() + "）。\r" + path + hint);
    }
}

// Written by the CP windows, and open to a hand: read whole by `read` from a
// scanner that names each field, a field that is no value of its kind
// refused by the file, the line and the field as a work file's is.
template <typename Read>
void ReadInput(const std::string& path, const std::string& hint, Read read) {
    if (!FileExists(path)) Refuse("ファイルが見つかりません。\r" + path + hint);
    std::ifstream file = ReadingFile(path, [&] { return OpenInput(path); });
    const std::string text(std::istreambuf_iterator<char>(file), {});
    try {
        ReadNamedDeck(path, hint, Refuse, [&] {
            NumberScanner in(std::string_view(text), path);
            read(in);
        });
    } catch (const RunTimeError& e) {
        Refuse("ファイルを読めません（" + e.Description() + "）。\r" + path + hint);
    }
}

CPMaterialTable GroupMaterials(const CPLiftModel& m) {
    CPMaterialTable out;
    std::map<CPMaterialTable::Key, int> index;
    out.Of.assign(static_cast<std::size_t>(m.ElementCount) + 1, 0);
    for (int e = 1; e <= m.ElementCount; ++e) {
        const int code = m.MaterialCode(e);
        CPMaterialTable::Key key{code, 0, 0.0, StrengthCoefficients{}};
        if (code == 0) {
            StrengthCoefficients coef;
            for (int i = 0; i < 6; ++i) coef[i] = m.StrengthCoef(e, i + 1);
            key = {0, m.ElementLift(e), m.ElementProps(e, 1), coef};
        }
        const auto [at, added] = index.try_emplace(key, static_cast<int>(out.Keys.size()));
        if (added) {
            out.Keys.push_back(key);
            out.FirstElement.push_back(e);
        }
        out.Of[e] = at->second;
    }
    out.Young.assign(out.Keys.size(), 0);
    out.Tensile.assign(out.Keys.size(), 0);
    return out;
}

void EvaluateMaterials(const CPMethodInputs& in, int k, CPMaterialTable& materials) {
    for (std::size_t g = 0; g < materials.Keys.size(); ++g) {
        const auto& [code, lift, fc91, coef] = materials.Keys[g];
        if (code == 0) {
            const double age = CPElementAge(in.StepTime, in.LiftStep, lift, k);
            materials.Young[g] = CPYoungModulus(fc91, coef, age, in.YoungCorrection);
            materials.Tensile[g] = CPTensileStrength(fc91, coef, age);
        } else {
            materials.Young[g] = in.ManualInputTable(k, 1, code);
            materials.Tensile[g] = in.ManualInputTable(k, 2, code);
        }
    }
}

bool Positive(double x) { return x > 0 && std::isfinite(x); }

void CheckLiftModel(const CPMethodInputs& in, int l) {
    const CPLiftModel& m = in.Lifts[l];
    const int previousNodes = l > 1 ? in.Lifts[l - 1].NodeCount : 0;
    if (m.ElementCount < 1 || m.NodeCount < 1) Refuse("第 " + Str(l) + " リフトの要素がありません。" + kCutAgain);
    // The stresses, extremes and results of a node go on under its number
    // from lift to lift, up to the last lift's model.
    if (m.NodeCount < previousNodes || m.NodeCount > in.TotalNodeCount)
        Refuse("第 " + Str(l) + " リフトの節点数 " + Str(m.NodeCount) + " が、前のリフトの " + Str(previousNodes) +
               " から最後のリフトの " + Str(in.TotalNodeCount) + " までの間にありません。" + kCutAgain);
    for (int e = 1; e <= m.ElementCount; ++e) {
        for (int k = 1; k <= 4; ++k)
            if (m.ElementNode(e, k) < 1 || m.ElementNode(e, k) > m.NodeCount)
                Refuse(ElementOf(l, e) + " の節点 " + Str(m.ElementNode(e, k)) + " が、このリフトの節点 1～" +
                       Str(m.NodeCount) + " にありません。" + kCutAgain);
        if (m.ElementLift(e) < 1 || m.ElementLift(e) > l)
            Refuse(ElementOf(l, e) + " は第 " + Str(m.ElementLift(e)) +
                   " リフトの要素です。要素番号がリフトの順に付いていない領域は計算できません。" + kCutAgain);
        const int code = m.MaterialCode(e);
        if (code < 0 || code > MaxDirectInputTables)
            Refuse(ElementOf(l, e) + " の材料番号 " + Str(code) + " は使えません（0～" + Str(MaxDirectInputTables) +
                   "）。" + kStrengthAgain);
        if (code == 0 && m.StrengthCoef(e, 1) == 0 && m.StrengthCoef(e, 2) == 0)
            Refuse(ElementOf(l, e) + " に強度が設定されていません（強度係数 a = b = 0）。" + kStrengthAgain);
        if (!std::isfinite(m.ElementProps(e, 2)))
            Refuse(ElementOf(l, e) + " の線膨張係数が正しくありません。" + kStrengthAgain);
    }
}

// Every element of a lift's model gets a positive, finite modulus and
// tensile strength at each step of the lift: a node without them would
// get no stress, or the crack index of a node without tension.
void CheckStrengths(CPMethodInputs& in, int l, int firstStep) {
    const CPLiftModel& m = in.Lifts[l];
    CPMaterialTable materials = GroupMaterials(m);
    for (int k = firstStep; k < firstStep + m.StepCount; ++k) {
        EvaluateMaterials(in, k, materials);
        // A step of no length computes no stiffness: the concrete of a lift
        // placed at it, of no age, has neither modulus nor strength yet.
        const bool timed = StepHasLength(in.StepTime, k);
        for (std::size_t g = 0; g < materials.Keys.size(); ++g) {
            const double young = materials.Young[g], tensile = materials.Tensile[g];
            if (timed ? Positive(young) && Positive(tensile) : tensile >= 0 && std::isfinite(tensile)) continue;
            const int code = std::get<0>(materials.Keys[g]);
            Refuse(ElementOf(l, materials.FirstElement[g]) + " の" +
                   (Positive(young) || !timed ? "引張強度 " + Shown(tensile) : "ヤング係数 " + Shown(young)) +
                   " が、ＣＰステップ " + Str(k) + "（材齢 " +
                   Shown(CPElementAge(in.StepTime, in.LiftStep, std::get<1>(materials.Keys[g]), k)) +
                   " 日）で" + (timed ? "正の値" : "0 以上の値") + "になりません。" +
                   (code == 0 ? "\r圧縮強度と強度係数を確かめてください。" + kStrengthAgain
                              : "\r直接入力テーブル " + Str(code) + " の値を確かめてください。"));
        }
    }
}

void ReadDeck(const std::string& path, CPMethodInputs& in) {
    ReadInput(path, kStrengthAgain, [&](NumberScanner& cpm) {
        const ProgramData& max = DefaultProgramData();
        cpm.Field("リフト数");
        in.LiftCount = cpm.Count(max.MaxLift);
        cpm.Field("ステップ数");
        in.StepCount = cpm.Count(max.MaxStep);
        cpm.Field("節点の総数");
        in.TotalNodeCount = cpm.Count(max.MaxNode);
        if (in.LiftCount < 1) Refuse("ＣＰ法の入力デ－タ(.cpm)にリフトがありません。" + kStrengthAgain);
        in.Lifts.assign(static_cast<std::size_t>(in.LiftCount) + 1, CPLiftModel{});
        in.LiftStep.ReDim(in.LiftCount);
        for (int l = 1; l <= in.LiftCount; ++l) {
            CPLiftModel& m = in.Lifts[l];
            cpm.Field("リフトのステップ数");
            m.StepCount = in.LiftStep(l) = cpm.Count(max.MaxStep);
            cpm.Field("リフトの節点数");
            m.NodeCount = cpm.Count(max.MaxNode);
            cpm.Field("リフトの要素数");
            m.ElementCount = cpm.Count(max.MaxElement);
            ReadCPMMesh(cpm, m);
        }
        cpm.Field("最後のリフトの後");
        cpm.ExpectEnd();
    });
}

void CheckStepCounts(const CPMethodInputs& in, int scheduleSteps) {
    int sum = 0;
    for (int l = 1; l <= in.LiftCount; ++l) sum += in.LiftStep(l);
    if (sum != in.StepCount || scheduleSteps != in.StepCount)
        Refuse("ステップ数が合いません：ＣＰ法の入力デ－タ(.cpm)は " + Str(in.StepCount) + "、その各リフトの和は " +
               Str(sum) + "、ＣＰ法のステップ(.csp)は " + Str(scheduleSteps) +
               " です。\r.cpm が、前に選択した領域のものです。" + kCutAgain);
}

void ReadTables(const std::string& base, CPMethodInputs& in) {
    std::vector<bool> used(MaxDirectInputTables + 1, false);
    bool formulas = false;
    for (int l = 1; l <= in.LiftCount; ++l)
        for (int e = 1; e <= in.Lifts[l].ElementCount; ++e) {
            const int code = in.Lifts[l].MaterialCode(e);
            if (code == 0) formulas = true;
            else used[code] = true;
        }
    in.YoungCorrection.ReDim(CorrectionAgeCount);
    if (formulas) {
        Guarded(YoungCorrectionPath(base), kStrengthAgain,
                [&] { ReadYoungCorrectionFile(YoungCorrectionPath(base), in.YoungCorrection); });
        in.FilesRead.push_back(YoungCorrectionPath(base).substr(base.size()));
    }
    in.ManualInputTable.ReDim(in.StepCount, 2, MaxDirectInputTables);
    for (int m = 1; m <= MaxDirectInputTables; ++m) {
        if (!used[m]) continue;
        const std::string path = ManualModulusPath(base, m);
        Guarded(path, "\r弾性係数・引張強度の直接入力をやりなおしてください。", [&] {
            try {
                ReadManualModulusTable(path, in.StepCount, m, in.ManualInputTable);
            } catch (const UserMessageError& e) {
                Refuse(e.Text());
            }
        });
        in.FilesRead.push_back(path.substr(base.size()));
    }
}

// The item of ".cdt" that is no number, by file name, line and text.
std::string IncrementNotANumber(const std::string& path, const NodalRecordReader& reader) {
    return std::filesystem::path(path).filename().string() + " の " + Str(reader.Line()) + " 行目の「" +
           VisibleText(reader.Item()) + "」が数値ではありません。";
}

[[noreturn]] void RefuseIncrements(const std::string& reason) {
    Refuse("ＣＰ法の温度増分(.cdt)が、ＣＰ法の入力デ－タ(.cpm)と合いません。\r" + reason + kCutAgain);
}

void CheckIncrements(const std::string& path, const CPMethodInputs& in) {
    std::ifstream file = OpenInput(path);
    NodalRecordReader reader(file);
    int k = 0;
    double firstHead = 0;
    std::vector<double> values;
    for (int l = 1; l <= in.LiftCount; ++l) {
        const int nodes = in.Lifts[l].NodeCount;
        values.resize(static_cast<std::size_t>(nodes));
        for (int j = 1; j <= in.LiftStep(l); ++j) {
            ++k;
            // A step of no length changes no temperature: its values are looked at.
            const bool held = !StepHasLength(in.StepTime, k);
            switch (reader.Next(NodalRecordReader::AnyStep, 1, nodes, held ? values.data() : nullptr)) {
            case NodalRecordReader::Status::Read: break;
            case NodalRecordReader::Status::Ended:
                RefuseIncrements("記録が " + Str(k - 1) + " 個しかありません（ＣＰステップは " + Str(in.StepCount) + " 個）。");
            case NodalRecordReader::Status::OtherStep:
                RefuseIncrements(Str(k) + " 番目の記録の見出しが正しくありません。");
            case NodalRecordReader::Status::OtherCount:
                RefuseIncrements(Str(k) + " 番目の記録の温度増分の数が、第 " + Str(l) + " リフトの節点数 " +
                                 Str(nodes) + " と合いません。");
            case NodalRecordReader::Status::NotANumber: Refuse(IncrementNotANumber(path, reader) + kCutAgain);
            }
            // The records carry the steps of the thermal run one after another.
            if (k == 1) firstHead = reader.Head();
            else if (reader.Head() != firstHead + (k - 1))
                RefuseIncrements(Str(k) + " 番目の記録のステップ " + Shown(reader.Head()) + " が、前の記録に続いていません。");
            if (held && std::any_of(values.begin(), values.end(), [](double v) { return v != 0; }))
                RefuseIncrements("ＣＰステップ " + Str(k) + " は長さ 0 のステップ（" + Shown(in.StepTime(k)) + " 時間）ですが、" +
                                 Str(k) + " 番目の記録の温度増分が 0 ではありません。");
        }
    }
    if (!reader.AtEnd()) RefuseIncrements("ＣＰステップ " + Str(in.StepCount) + " 個より多くの記録があります。");
}

struct ShownProgress {
    explicit ShownProgress(ProgressWindow& window) : window_(window) { window_.Show(); }
    ~ShownProgress() { window_.Close(); }
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;
    ProgressWindow& window_;
};

// What a step's node value beyond its result file's field is refused with,
// put together for that value alone: every value a step writes is checked.
std::string BeyondField(int n, const char* what, double value, const char* range) {
    std::string text = ValueText(value);
    text.erase(0, text.find_first_not_of(' '));
    return "節点 " + Str(n) + " の" + what + " " + text + " が、結果ファイルに書ける範囲（" + range +
           "）を越えます。ヤング係数、圧縮強度、線膨張係数と温度を確かめてください。";
}

}  // namespace

// ---- Inputs ------------------------------------------------------------------------

void ReadCPMMesh(NumberScanner& cpm, CPLiftModel& m) {
    m.NodeX.ReDim(m.NodeCount);
    m.NodeY.ReDim(m.NodeCount);
    for (int n = 1; n <= m.NodeCount; ++n) {
        const NodeRecord node = ReadNodeRecord(cpm, n);
        m.NodeX(n) = node.X;
        m.NodeY(n) = node.Y;
    }
    m.ElementNode.ReDim(m.ElementCount, 4);
    m.ElementLift.ReDim(m.ElementCount);
    m.MaterialCode.ReDim(m.ElementCount);
    m.ElementProps.ReDim(m.ElementCount, 2);
    m.StrengthCoef.ReDim(m.ElementCount, 6);
    m.MaxMaterialCode = 0;
    static const char* const kCorners[] = {"第1節点", "第2節点", "第3節点", "第4節点"};
    static const char* const kCoefficients[] = {"強度係数 a", "強度係数 b", "強度係数 c",
                                                "強度係数 d", "強度係数 e", "強度係数 f"};
    // Whole numbers an int holds; the lift's checks say which belong.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    for (int e = 1; e <= m.ElementCount; ++e) {
        cpm.Field("要素番号");
        cpm.Expect(e);
        for (int k = 1; k <= 4; ++k) {
            cpm.Field(kCorners[k - 1]);
            m.ElementNode(e, k) = cpm.Whole(lo, hi);
        }
        cpm.Field("圧縮強度");
        m.ElementProps(e, 1) = cpm.Number();
        cpm.Field("線膨張係数");
        m.ElementProps(e, 2) = cpm.Number();
        cpm.Field("材料番号");
        m.MaterialCode(e) = cpm.Whole(lo, hi);
        cpm.Field("リフト番号");
        m.ElementLift(e) = cpm.Whole(lo, hi);
        for (int k = 1; k <= 6; ++k) {
            cpm.Field(kCoefficients[k - 1]);
            m.StrengthCoef(e, k) = cpm.Number();
        }
        if (m.MaterialCode(e) > m.MaxMaterialCode) m.MaxMaterialCode = m.MaterialCode(e);
    }
    cpm.Field(nullptr);
}

CPMethodInputs ReadCPMethodInputs(const std::string& base) {
    CPMethodInputs in;
    ReadDeck(base + ".cpm", in);

    int scheduleSteps = 0;
    {
        const std::string path = base + ".csp";
        if (!FileExists(path)) Refuse("ファイルが見つかりません。\r" + path + kCutAgain);
        std::ifstream csp = ReadingFile(path, [&] { return OpenInput(path); });
        // Named by the step window's one reader as the result windows name it.
        const CPStepWindowDeck window =
            ReadNamedDeck(path, kCutAgain, Refuse, [&] { return ReadCPStepWindowDeck(csp, path); });
        scheduleSteps = window.StepCount;
        if (scheduleSteps == in.StepCount) in.StepTime = window.StepHour;
    }
    CheckStepCounts(in, scheduleSteps);

    const std::string rnmPath = base + ".rnm";
    // Written by the restraint window and open to a hand as a work file is:
    // an empty field between commas is named, not passed over.
    if (!FileExists(rnmPath)) Refuse("ファイルが見つかりません。\r" + rnmPath + kRestraintAgain);
    try {
        ReadWholeWorkFile(rnmPath, [&](std::istream& file) {
            WorkFileItems rnm(file);
            const int lifts = rnm.Whole("リフト数", 0, DefaultProgramData().MaxLift);
            if (lifts < in.LiftCount)
                Refuse("外部拘束係数(.rnm)のリフト数 " + Str(lifts) + " が、ＣＰ法の入力デ－タ(.cpm)のリフト数 " +
                       Str(in.LiftCount) + " より少なくなっています。" + kRestraintAgain);
            in.RN.ReDim(in.LiftCount);
            in.RM1.ReDim(in.LiftCount);
            in.RM2.ReDim(in.LiftCount);
            // Each held to the range of its box in the restraint window.
            static const FieldRange range = RestraintRange();
            for (int l = 1; l <= in.LiftCount; ++l) {
                in.RN(l) = rnm.NumberIn("軸拘束係数 RN", range);
                in.RM1(l) = rnm.NumberIn("曲げ拘束係数 RM1", range);
                in.RM2(l) = rnm.NumberIn("曲げ拘束係数 RM2", range);
            }
            return lifts;
        });
    } catch (const WorkFileError& e) {
        Refuse(e.Text() + kRestraintAgain);
    }

    for (int l = 1; l <= in.LiftCount; ++l) CheckLiftModel(in, l);
    in.FilesRead = {".cpm", ".csp", ".rnm"};
    ReadTables(base, in);
    int firstStep = 1;
    for (int l = 1; l <= in.LiftCount; ++l) {
        CheckStrengths(in, l, firstStep);
        firstStep += in.LiftStep(l);
    }
    Guarded(base + ".cdt", kCutAgain, [&] { CheckIncrements(base + ".cdt", in); });
    in.FilesRead.push_back(".cdt");
    return in;
}

// ---- The run -------------------------------------------------------------------------

CPMethodRun::CPMethodRun(std::string projectBase, ProgressWindow& progress, RecordSetting setting)
    : base_(std::move(projectBase)), setting_(std::move(setting)), progress_(progress),
      materials_(std::make_unique<CPMaterialTable>()) {}

CPMethodRun::~CPMethodRun() = default;

void CPMethodRun::Fail(const std::string& what) const {
    throw UserMessageError("第 " + Str(lift_) + " リフトのＣＰステップ " + Str(stepNo_) + " で、" + what + kStopped);
}

void CPMethodRun::Run() {
    // A damaged input is named first, as every command that reads it names
    // it; then a section cut from temperatures of other inputs would give
    // stresses that are shown as current: the section is cut anew first.
    inputs_ = ReadCPMethodInputs(base_);
    if (const std::optional<std::string> stale = StaleUpstreamText(Analysis::CPMethod, base_, setting_)) Refuse(*stale);
    std::ifstream cdtFile = OpenInput(base_ + ".cdt");
    NodalRecordReader cdt(cdtFile);
    StagedFiles results;
    std::ostream& cstFile = results.Open(base_ + ".cst");
    std::ostream& cmx = results.Open(base_ + ".cmx");
    // The windows tell by it that these results are of today's inputs.
    RunRecorder record(Analysis::CPMethod, base_, setting_.AppPath);
    for (const std::string& file : inputs_.FilesRead) record.ReadProjectFile(file);
    record.Stage(results);
    // After the files, so that it is gone before they are.
    BlockOutput cst(cstFile);
    cst.Line(FieldLine()
                 .Field(inputs_.LiftCount, "###", 5)
                 .Field(inputs_.StepCount, "###", 5)
                 .Field(inputs_.TotalNodeCount, "###", 5)
                 .Str());
    initStress_.ReDim(inputs_.TotalNodeCount);

    ShownProgress shown(progress_);
    progress_.SetMax(ProgressBarKind::Time, inputs_.StepCount);
    stepNo_ = 0;
    prevNodeCount_ = 0;
    previousCurvature_ = 0;
    for (lift_ = 1; lift_ <= inputs_.LiftCount; ++lift_) RunLift(cst, cdt);
    lift_ = inputs_.LiftCount;
    cmx << extremesText_;
    cst.Flush();
    results.Commit();
}

void CPMethodRun::RunLift(BlockOutput& cst, NodalRecordReader& cdt) {
    const CPLiftModel& m = Model();
    // "##0": a lift without steps keeps its field.
    cst.Line(FieldLine().Field(m.StepCount, "##0", 5).Field(m.NodeCount, "###", 5).Field(m.ElementCount, "###", 5).Str());
    elementArea_.ReDim(m.ElementCount);
    nodeArea_.ReDim(m.NodeCount);
    CalcCPMNodeArea(m.ElementCount, m.ElementNode, m.NodeX, m.NodeY, elementArea_, nodeArea_);
    for (Array<double>* a : {&nodeE_, &nodeAlpha_, &nodeStrength_, &nodeTemp_, &nodeStress_, &nodeCrackIndex_})
        a->ReDim(m.NodeCount);
    // Nodes of the lift before go on from their stress; new ones start at 0.
    for (int n = 1; n <= m.NodeCount; ++n) nodeStress_(n) = initStress_(n);
    // The extremes go on as ".cmx" prints them, with two decimals.
    extremes_.Reset(m.NodeCount);
    if (lift_ > 1) {
        std::istringstream text(extremesText_);
        FreeFormatReader reader(text);
        ReadExtremesFile(reader, prevNodeCount_, extremes_);
    }
    *materials_ = GroupMaterials(m);
    switched_ = false;
    for (int j = 1; j <= m.StepCount; ++j) RunStep(cst, cdt);

    for (int n = 1; n <= m.NodeCount; ++n) initStress_(n) = nodeStress_(n);
    prevNodeCount_ = m.NodeCount;
    std::ostringstream text;
    WriteExtremesFile(text, extremes_, m.ElementCount);
    extremesText_ = text.str();
}

void CPMethodRun::RunStep(BlockOutput& cst, NodalRecordReader& cdt) {
    const CPLiftModel& m = Model();
    const int nodes = m.NodeCount;
    ++stepNo_;
    progress_.SetValue(ProgressBarKind::Time, stepNo_);
    for (Array<double>* a : {&nodeE_, &nodeAlpha_, &nodeStrength_, &nodeCrackIndex_}) a->Fill(0);
    // The check before the run saw the layout of every record; an item of
    // a record is judged here, as it is read, at no cost beyond the reading.
    switch (cdt.Next(NodalRecordReader::AnyStep, 1, nodes, nodeTemp_.Data() + 1)) {
    case NodalRecordReader::Status::Read: break;
    case NodalRecordReader::Status::NotANumber: Fail(IncrementNotANumber(base_ + ".cdt", cdt) + kCutAgain);
    default: Fail("ＣＰ法の温度増分(.cdt)の記録が読めません。");
    }

    // Each node takes the largest expansion, modulus and strength of its elements.
    EvaluateMaterials(inputs_, stepNo_, *materials_);
    // A step of no length (a lift placed on the day of the one before) has
    // no temperature change: no plane is fitted, the stresses stay and RM
    // goes on as the step before left it; the strengths are the step's ages'.
    const bool timed = StepHasLength(inputs_.StepTime, stepNo_);
    for (int e = 1; e <= m.ElementCount; ++e) {
        const int g = materials_->Of[e];
        const double alpha = m.ElementProps(e, 2), young = materials_->Young[g], tensile = materials_->Tensile[g];
        for (int k = 1; k <= 4; ++k) {
            const int n = m.ElementNode(e, k);
            if (alpha > nodeAlpha_(n)) nodeAlpha_(n) = alpha;
            if (young > nodeE_(n)) nodeE_(n) = young;
            if (tensile > nodeStrength_(n)) nodeStrength_(n) = tensile;
        }
    }

    if (timed) StressOfStep();

    const double day = inputs_.StepTime(stepNo_) / 24;
    FormatStepLine(line_, stepNo_, day);
    cst.Line(line_.Str());
    // ".cst" holds the values in "#.00E+00" of 10 columns, read back into
    // floats, ".cmx" the stress extremes in "###0.00" of 10: a value beyond
    // is no file the windows can read, and only the run can know it.
    static const FieldRange written = InFloat(FieldRangeOf("#.00E+00", 10));
    static const FieldRange extreme = FieldRangeOf("###0.00", 10);
    const auto held = [&](int n, const char* what, double value, const FieldRange& field, const char* range) {
        if (!field.Holds(value)) Fail(BeyondField(n, what, value, range));
    };
    for (int n = 1; n <= nodes; ++n) {
        nodeCrackIndex_(n) = CrackIndex(nodeStrength_(n), nodeStress_(n));
        held(n, "応力", nodeStress_(n), extreme, "-999999.99～9999999.99");
        held(n, "引張強度", nodeStrength_(n), written, "-3.40E+38～3.40E+38");
        held(n, "ひび割れ指数", nodeCrackIndex_(n), written, "-3.40E+38～3.40E+38");
        FormatNodeLine(line_, n, nodeStress_(n), nodeStrength_(n), nodeCrackIndex_(n));
        cst.Line(line_.Str());
    }
    for (int n = 1; n <= nodes; ++n) extremes_.Update(n, nodeStress_(n), nodeCrackIndex_(n), day);
    if (observer_) observer_(*this);
}

// The plane fitted to the step's free strain and the stresses it leaves.
void CPMethodRun::StressOfStep() {
    const CPLiftModel& m = Model();
    const int nodes = m.NodeCount;
    try {
        fit_ = CalcCPAxialStrain(nodes, nodeArea_, nodeE_, nodeAlpha_, nodeTemp_, m.NodeY);
        curvature_ = CalcCPCurvature(nodes, nodeArea_, nodeE_, nodeAlpha_, nodeTemp_, m.NodeY, fit_);
    } catch (const CPSectionError& e) {
        if (e.Reason() == CPSectionError::Kind::NoStiffness)
            Fail("断面のヤング係数と面積の積の和（Σ E A）が 0 になりました。");
        Fail("ヤング係数を持つ節点がすべて同じ高さにあり、断面の曲率が求まりません。");
    }
    if (!std::isfinite(fit_.AxialStrain) || !std::isfinite(fit_.CentroidY) || !std::isfinite(curvature_))
        Fail("断面の軸ひずみ・図心・曲率が有限の数になりません。");

    // RM1 until the curvature first turns against that of the step before,
    // RM2 from then to the end of the lift.
    if (!switched_) bending_ = inputs_.RM1(lift_);
    if (curvature_ * previousCurvature_ < 0 && !switched_) {
        bending_ = inputs_.RM2(lift_);
        switched_ = true;
    }
    const double axial = inputs_.RN(lift_);
    for (int n = 1; n <= nodes; ++n) {
        const double E = nodeE_(n), lever = m.NodeY(n) - fit_.CentroidY;
        const double internal = E * (nodeAlpha_(n) * nodeTemp_(n) - fit_.AxialStrain - curvature_ * lever);
        const double external = axial * E * fit_.AxialStrain + bending_ * E * curvature_ * lever;
        nodeStress_(n) = nodeStress_(n) - (external + internal);
        if (!std::isfinite(nodeStress_(n))) Fail("節点 " + Str(n) + " の応力が有限の数になりません。");
    }
    previousCurvature_ = curvature_;
}

void CPMethodAnalysis(ProgramData& Data, Platform& platform) {
    {
        CPMethodRun run(Data.ProjectBase, platform.Progress(), SettingOf(Data));
        run.Run();
    }
    platform.MsgBox("計算終了");
}
