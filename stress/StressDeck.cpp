/*
 * Decides whether the model in memory may become a stress deck, writes that deck stage by stage,
 * and takes fingerprints of the supports and materials behind it. Saving runs the check, a staged
 * write and the commit, then the bookkeeping in the data block; a refusal is thrown as a
 * UserMessageError, so the steps after it do not happen. The writer makes none of these checks
 * itself and relies on them having passed. Checker and writer take a stage's supports from the
 * same helper, so what is judged is what is written.
 */
#include "StressDeck.h"

#include "MaterialLaw.h"
#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/DeckReaders.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The supports among the nodes of a stage: every entry of FixNode up to
// N(s).  FixNode is built in ascending order, so these are its first
// entries; taking them by value keeps the deck right even if it were not.
std::vector<int> StageSupports(const ProgramData& Data, const ModelStage& stage) {
    // Collects support indices k, not node numbers, so callers still go through FixNode(k) and
    // FixFlag(k, d). With FixNode = 2, 5, 9 and a stage of 6 nodes the result is 1, 2.
    std::vector<int> supports;
    for (int k = 1; k <= Data.FixNodeCount; ++k)
        if (Data.FixNode(k) <= stage.NodeCount) supports.push_back(k);
    return supports;
}

const std::string kCannotSave = "応力解析デ－タを保存できません。";

[[noreturn]] void Refuse(const std::string& reason) { throw UserMessageError(kCannotSave + "\r" + reason); }

std::string Lift(int s) { return "第 " + std::to_string(s) + " リフトの段階"; }

// A stage floats when some rigid movement meets no fixed direction: a
// translation in x (no x fixed), in y (no y fixed), or a turn about a point
// P, which moves a node only across the line from P to it, so that it is
// free exactly when every x-fixed node lies level with P and every y-fixed
// node plumb above or below it.
void CheckSupportsHold(const ProgramData& Data, const ModelStage& stage, int s) {
    const std::vector<int> supports = StageSupports(Data, stage);
    std::vector<int> xFixed, yFixed;
    for (int k : supports) {
        if (Data.FixFlag(k, 1) != 0) xFixed.push_back(Data.FixNode(k));
        if (Data.FixFlag(k, 2) != 0) yFixed.push_back(Data.FixNode(k));
    }
    if (xFixed.empty() && yFixed.empty())
        Refuse(Lift(s) + "に固定された節点がありません。\r" + "「拘束条件」" + "で節点を固定してください。");
    if (xFixed.empty() || yFixed.empty())
        Refuse(Lift(s) + "には " + (xFixed.empty() ? "Ｘ" : "Ｙ") + "方向に固定された節点がなく、段階全体が動いてしまいます。\r" +
               "「拘束条件」" + "で節点を固定してください。");
    // Starting at 1 keeps the tolerance at 1e-9 or more even for tiny coordinates. With a largest
    // coordinate of 20000 it becomes 0.00002.
    double extent = 1;
    for (int n = 1; n <= stage.NodeCount; ++n) extent = std::max({extent, std::abs(Data.NodeX(n)), std::abs(Data.NodeY(n))});
    const double tolerance = 1e-9 * extent;
    const auto allLevel = [&](const std::vector<int>& nodes, const Array<double>& coord) {
        return std::all_of(nodes.begin(), nodes.end(),
                           [&](int n) { return std::abs(coord(n) - coord(nodes.front())) <= tolerance; });
    };
    // The x-fixed nodes are compared by their y and the y-fixed nodes by their x. A single node
    // fixed both ways passes both comparisons and is refused, as the stage can turn about it; a
    // second y-fixed node at another x ends that freedom.
    if (allLevel(xFixed, Data.NodeY) && allLevel(yFixed, Data.NodeX))
        Refuse(Lift(s) + "の固定条件では、段階全体が回転してしまいます。\r" + "「拘束条件」" +
               "で、固定する節点を離れた２か所以上にしてください。");
}

void CheckElementMaterials(const ProgramData& Data, int elementCount) {
    for (int e = 1; e <= elementCount; ++e) {
        const int code = Data.MaterialCode(e);
        bool coefficients = false;
        // One non-zero value among the six counts as given; whether the values are usable is left
        // to MaterialDataFault below.
        for (int k = 1; k <= 6; ++k) coefficients = coefficients || Data.StrengthCoef(e, k) != 0;
        // Code 0 is also what an element never given a material holds; its
        // strength formulas cannot work without their coefficients.
        if (code == 0 && !coefficients)
            Refuse("要素 " + std::to_string(e) + " に" + "「材料の強度特性」" + "（材料の種類と強度係数）が設定されていません。");
        if (std::string fault = MaterialDataFault(code, Data.ElementMaterial, Data.StrengthCoef, e); !fault.empty())
            Refuse(fault);
    }
}

}  // namespace

// The order matters: the mesh is looked into only once the model is known to be the project's, and
// the lift count is tested before the last stage is asked for.
void CheckStressDeckInput(const ProgramData& Data) {
    if (!ModelFromProjectDeck(Data))
        Refuse("このプロジェクトの温度解析デ－タからメッシュが読み込まれていません。\r" + std::string("「メッシュ読み込み」") +
               "からやりなおしてください。");
    if (Data.LiftCount <= 0) Refuse("打設リフトがありません。");
    for (int s = 1; s <= Data.LiftCount; ++s) {
        const ModelStage stage = StageOf(Data, s);
        if (stage.ElementCount == 0) Refuse(Lift(s) + "に要素がありません。");
        CheckSupportsHold(Data, stage, s);
    }
    // Stages are prefixes of the element numbering, so the last stage covers the elements of the
    // earlier ones.
    CheckElementMaterials(Data, StageOf(Data, Data.LiftCount).ElementCount);
}

// The decimals of the patterns limit what the deck keeps: a first coefficient of 4.256 is written
// as 4.26. The fifth goes out in exponent form, which keeps the leading digits of a small value.
FieldLine& StrengthCoefFields(FieldLine& line, const ProgramData& Data, int e) {
    return line.Field(Data.StrengthCoef(e, 1), "0.00", 8)
        .Field(Data.StrengthCoef(e, 2), "0.00", 8)
        .Field(Data.StrengthCoef(e, 3), "0.0000", 8)
        .Field(Data.StrengthCoef(e, 4), "0.00", 8)
        .Field(Data.StrengthCoef(e, 5), "0.0000E+00", 12)
        .Field(Data.StrengthCoef(e, 6), "0.00", 8);
}

void WriteStressInputDeck(std::ostream& out, ProgramData& Data) {
    const int dofPerNode = 2;
    WriteLine(out, FieldLine().Field(Data.LiftCount, "###", 5));
    // Each stage is written whole from node 1 and element 1, so the first lift's mesh appears
    // again in the later stages.
    for (int s = 1; s <= Data.LiftCount; ++s) {
        const ModelStage stage = StageOf(Data, s);
        const std::vector<int> supports = StageSupports(Data, stage);
        Data.LiftTable(s, 2) = stage.NodeCount;
        Data.LiftTable(s, 3) = stage.ElementCount;
        Data.StageFixCount = static_cast<int>(supports.size());

        WriteLine(out, FieldLine()
                           .Field(stage.NodeCount, "###", 5)
                           .Field(stage.ElementCount, "###", 5)
                           .Field(Data.StageFixCount, "###", 5)
                           .Field(Data.NodesPerElement, "###", 5)
                           .Field(dofPerNode, "###", 5));
        WriteLine(out, FieldLine()
                           .Field(Data.MaterialPropCount, "###", 5)
                           .Field(Data.GaussPerDirection, "###", 5)
                           .Field(Data.GaussPerElement, "###", 5)
                           .Field(Data.DimensionCount, "###", 5)
                           .Field(Data.StressCompCount, "###", 5)
                           .Field(Data.AnalysisType, "###", 5));
        for (int n = 1; n <= stage.NodeCount; ++n)
            WriteLine(out, FieldLine().Field(n, "####", 10).Field(Data.NodeX(n), "0.0##", 10).Field(Data.NodeY(n), "0.0##", 10));
        for (int e = 1; e <= stage.ElementCount; ++e) {
            FieldLine line;
            line.Field(e, "####", 10);
            // The corner and material loops run to the same counts that the control records above
            // announce; changing one side alone would make the records disagree with their header.
            for (int k = 1; k <= Data.NodesPerElement; ++k) line.Field(Data.ElementNode(e, k), "####", 6);
            line.Field(Data.ElementLift(e), "###0", 8).Field(Data.MaterialCode(e), "###0", 8);
            for (int k = 1; k <= Data.MaterialPropCount; ++k) line.Field(Data.ElementMaterial(e, k), "0.000E+00", 16);
            WriteLine(out, StrengthCoefFields(line, Data, e));
        }
        for (int k : supports) {
            FieldLine line;
            line.Field(Data.FixNode(k), "###0", 5);
            for (int d = 1; d <= dofPerNode; ++d) line.Field(Data.FixFlag(k, d), "###0", 5);
            WriteLine(out, line);
        }
    }
}

void SaveStressData(ProgramData& Data) {
    CheckStressDeckInput(Data);
    StagedFiles files;
    WriteStressInputDeck(files.Open(Data.ProjectBase + ".sdt"), Data);
    files.Commit();
    // Fingerprints and workflow change only after the commit, so a failed write leaves them as
    // they were, like the deck on disk.
    Data.SavedStressInput = StressInputSignature(Data);
    Data.SavedStressMaterials = StressInputSignature(Data, false);
    Data.WorkFlow.StressDataSaved();
}

std::uint64_t StressInputSignature(const ProgramData& Data) { return StressInputSignature(Data, true); }

std::uint64_t StressInputSignature(const ProgramData& Data, bool withSupports) {
    // FNV-1a over the values as stored.
    std::uint64_t hash = 14695981039346656037ull;
    // Integers are widened to double, so counts, flags and coefficients share one path. Bits count
    // rather than values: 0.0 and -0.0 give different fingerprints.
    auto mix = [&hash](double value) {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (unsigned char b : bytes) {
            hash ^= b;
            hash *= 1099511628211ull;
        }
    };
    // Yields -1 for an array that is unallocated or has too few dimensions, which makes the loop
    // limits below negative and skips the loop.
    auto reach = [](const auto& array, int dimension) {
        return array.IsAllocated() && array.Rank() >= dimension ? array.UBound(dimension) : -1;
    };
    if (withSupports) mix(Data.FixNodeCount);
    const int supports =
        withSupports ? std::min({Data.FixNodeCount, reach(Data.FixNode, 1), reach(Data.FixFlag, 1)}) : 0;
    for (int k = 1; k <= supports; ++k) {
        mix(Data.FixNode(k));
        for (int d = 1; d <= std::min(2, reach(Data.FixFlag, 2)); ++d) mix(Data.FixFlag(k, d));
    }
    mix(Data.ElementCount);
    for (int e = 1; e <= std::min(Data.ElementCount, reach(Data.MaterialCode, 1)); ++e) mix(Data.MaterialCode(e));
    for (int e = 1; e <= std::min(Data.ElementCount, reach(Data.ElementMaterial, 1)); ++e)
        for (int k = 1; k <= std::min(4, reach(Data.ElementMaterial, 2)); ++k) mix(Data.ElementMaterial(e, k));
    for (int e = 1; e <= std::min(Data.ElementCount, reach(Data.StrengthCoef, 1)); ++e)
        for (int k = 1; k <= std::min(6, reach(Data.StrengthCoef, 2)); ++k) mix(Data.StrengthCoef(e, k));
    return hash;
}
