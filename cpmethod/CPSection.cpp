/*
 * Turns the selected elements into a small model with its own numbering and writes it out with the
 * part of the thermal analysis that belongs to it. CreateCPMMesh drives the path: it checks that
 * the thermal results are current, lets CutCPSection build the section in memory, reads the
 * schedule, and has WriteCPSection fill three staged streams that replace the real files at a
 * single commit. Two numberings run side by side, the mesh's and the section's; MeshNode and
 * LowestLift translate between them. A failed check throws through Refuse, and CreateCPMMesh turns
 * that into the returned status.
 */
#include "CPSection.h"

#include "NodalRecords.h"
#include "platform/FieldRange.h"
#include "platform/Files.h"
#include "platform/NumberFormat.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/MeshReaders.h"
#include "project/RunRecord.h"
#include "stress/MaterialLaw.h"

#include <algorithm>
#include <fstream>
#include <limits>

const std::string NoCPSectionMessage =
    "領域が選択されていません。\r\r"
    "ＣＰ法で計算する領域を選択してください。\r\r\r"
    "ＣＰ法で計算する領域を取り出すには、\r\r"
    "①マウスの左ボタンを押しながらＣＰ法で計算する領域を選択してください。\r\r"
    "②マウスの右ボタンを押して、「ＣＰ法解析領域選択」をクリックします。";

namespace {

const std::string kCannotCut = "ＣＰ法の解析領域を取り出せません。\r";
const std::string kThermalAgain = "\r温度解析をやりなおしてから、領域を選択しなおしてください。";

std::string Str(int n) { return std::to_string(n); }

// Being noreturn, it lets a check stand as a plain statement: the code after it may rely on the
// condition just tested. The reason starts on the second line of the message, because the prefix
// ends in a line break.
[[noreturn]] void Refuse(const std::string& reason) { throw UserMessageError(kCannotCut + reason); }

// The row of the last lift holds the node and element counts of the complete model, so these must
// equal the mesh in memory. LiftCount is tested first because without a lift there is no such row
// to compare.
void CheckMesh(const ProgramData& Data, const CPSourceSchedule& s) {
    if (s.LiftCount < 1 || s.LiftTable(s.LiftCount, 2) != Data.NodeCount ||
        s.LiftTable(s.LiftCount, 3) != Data.ElementCount)
        Refuse("表示しているメッシュ（節点 " + Str(Data.NodeCount) + "、要素 " + Str(Data.ElementCount) +
               "）が、ステップデ－タ(.stp)のものではありません。" + kThermalAgain);
}

// Must pass before the placing steps are used as ranges. The first test makes row HighestLift + 1
// exist, and the loop makes the placing steps ascend: with placings 0, 5, 3 for three lifts, lift
// 2 would have 3 - 5 = -2 steps and is refused. The last lift is measured against StepCount
// through the extra row of the table.
void CheckSchedule(const CPSectionCut& cut, const CPSourceSchedule& s) {
    if (cut.HighestLift > s.LiftCount)
        Refuse("ステップデ－タ(.stp)にはリフトが " + Str(s.LiftCount) + " 個しかありません（選択した領域の最上段は第 " +
               Str(cut.HighestLift) + " リフト）。" + kThermalAgain);
    if (s.LiftTable(1, 1) < 0)
        Refuse("ステップデ－タ(.stp)の第 1 リフトの打設ステップ " + Str(s.LiftTable(1, 1)) + " が正しくありません。" +
               kThermalAgain);
    for (int l = 1; l <= s.LiftCount; ++l)
        if (s.StepsOfLift(l) < 0)
            Refuse("ステップデ－タ(.stp)の第 " + Str(l) + " リフトの打設ステップ " + Str(s.LiftTable(l, 1)) +
                   " が、次のリフトの打設ステップまたは最終ステップより後です。" + kThermalAgain);
}

// Here lastStep is the length of the section's window, not a step number of the schedule: for a
// window from step 12 to step 30 the caller passes 18.
void WriteCm(std::ostream& cm, const CPSectionCut& cut, const CPSourceSchedule& s, int lastStep) {
    WriteLine(cm, FieldLine().Field(cut.LiftCount(), "###", 5).Field(lastStep, "###", 5));
    // "##0": a lift without steps still takes its place on the line.
    FieldLine steps;
    // The loop runs over the model's lift numbers because the schedule knows no others; the
    // position on the line gives the section's lift number.
    for (int l = cut.LowestLift; l <= cut.HighestLift; ++l) steps.Field(s.StepsOfLift(l), "##0", 5);
    WriteLine(cm, steps);
    WriteLine(cm, FieldLine().Field(cut.NodeCount, "###", 5).Field(cut.ElementCount, "###", 5));
    for (int i = 1; i <= cut.NodeCount; ++i)
        WriteLine(cm,
                  FieldLine().Field(i, "####", 10).Field(cut.NodeX(i), "0.0##", 10).Field(cut.NodeY(i), "0.0##", 10));
    for (int j = 1; j <= cut.ElementCount; ++j) {
        FieldLine line;
        line.Field(j, "####", 10);
        for (int k = 1; k <= 4; ++k) line.Field(cut.ElementNode(j, k), "####", 10);
        WriteLine(cm, line.Field(cut.ElementLift(j), "####", 10));
    }
}

// Steps and hours are rebased to the start of the window. The first line gives the number of
// steps, but one more row follows, since the starting state is written as step 0. With firstStep
// 12 and lastStep 30 the count is 18 and the rows run from 0 to 18; schedule step 15 becomes row
// 3, its hour reduced by baseHour. Dates stay as they are in the schedule.
void WriteCsp(std::ostream& csp, const CPSourceSchedule& s, int firstStep, int lastStep, double baseHour) {
    WriteLine(csp, FieldLine().Field(lastStep - firstStep, "####", 5));
    for (int step = firstStep; step <= lastStep; ++step)
        WriteLine(csp, FieldLine()
                           .Field(step - firstStep, "###0", 5)
                           .Field(s.StepHour(step) - baseHour, "0.0##", 10)
                           .Field(s.StepDateParts(step, 1), "###0", 6)
                           .Field(s.StepDateParts(step, 2), "###0", 4)
                           .Field(s.StepDateParts(step, 3), "###0", 4)
                           .Field(s.StepDateParts(step, 4), "###0", 4));
}

[[noreturn]] void RefuseIncrements(const std::string& reason) {
    Refuse("温度増分ファイル(.del)が、ステップデ－タ(.stp)と合いません。\r" + reason + kThermalAgain);
}

// ".cdt" holds an increment in "##0.000" of 8 columns; the thermal run that
// gave a larger one is known only now.
const FieldRange kIncrementField = FieldRangeOf("##0.000", 8);

// Every increment of the section passes the field: the message is put
// together for the increment refused alone.
[[noreturn]] void RefuseIncrement(int step, int n, double increment) {
    std::string text = ValueText(increment);
    // Leading blanks would leave a gap in the middle of the sentence.
    text.erase(0, text.find_first_not_of(' '));
    Refuse("ステップ " + Str(step) + " の節点 " + Str(n) + " の温度増分 " + text +
           " ℃ が、ＣＰ法の温度増分(.cdt)に書ける範囲（" + RangeText(kIncrementField) +
           " ℃）を越えます。\r初期温度、固定温度と断熱温度上昇量を確かめて、温度解析からやりなおしてください。");
}

}  // namespace

// ---- Stages ------------------------------------------------------------------------

std::vector<ModelStage> CPStageCounts(const Array<int>& ElementNode, const Array<int>& ElementLift, int elementCount,
                                      int liftCount) {
    // Slot 0 is a filler so that a lift number can index directly; a negative liftCount still
    // gives that one slot.
    std::vector<ModelStage> stages(static_cast<std::size_t>(std::max(liftCount, 0)) + 1);
    for (int l = 1; l <= liftCount; ++l) stages[l] = StageOf(ElementNode, ElementLift, elementCount, l);
    return stages;
}

std::vector<ModelStage> CPStageCounts(const ProgramData& Data) {
    return CPStageCounts(Data.ElementNode, Data.ElementLift, Data.ElementCount, Data.LiftCount);
}

// ---- The cut -------------------------------------------------------------------------

CPSectionCut CutCPSection(const ProgramData& Data) {
    CPSectionCut cut;
    std::vector<int> elements;
    // No band drawn yet: the flags are not even allocated.
    const Array<int>& inBand = Data.ElementInBand;
    // Rank and bound are tested before a flag is read. Flags that do not reach ElementCount count
    // as no selection.
    if (inBand.Rank() == 1 && inBand.UBound() >= Data.ElementCount)
        for (int e = 1; e <= Data.ElementCount; ++e)
            if (inBand(e) == 1) elements.push_back(e);
    if (elements.empty()) throw UserMessageError(NoCPSectionMessage, {}, MsgIcon::Critical);

    int previous = 0;  // the element before in the section
    // Starts at the largest int so that the first element sets it. HighestLift can start from 0,
    // because lifts of 0 and below are refused before the comparison.
    cut.LowestLift = std::numeric_limits<int>::max();
    for (int e : elements) {
        const int lift = Data.ElementLift(e);
        if (lift <= 0)
            Refuse("要素 " + Str(e) + " は第 " + Str(lift) + " リフト（既設のコンクリ－ト・地盤）です。\r" +
                   "ＣＰ法の領域には、打設するリフトの要素だけを選んでください。");
        // A later lift's element numbered before an earlier one's would enter
        // the CP stages before it is placed.
        if (previous != 0 && lift < Data.ElementLift(previous))
            Refuse("要素 " + Str(e) + "（第 " + Str(lift) + " リフト）の番号が、第 " + Str(Data.ElementLift(previous)) +
                   " リフトの要素 " + Str(previous) + " より後です。\r" +
                   "要素番号がリフトの順に付いていない領域は、ＣＰ法で計算できません。");
        previous = e;
        cut.LowestLift = std::min(cut.LowestLift, lift);
        cut.HighestLift = std::max(cut.HighestLift, lift);
    }
    // Section lifts are numbered by subtracting LowestLift, so a gap would leave a section lift
    // without elements. With elements of lifts 2 and 4 only, lift 3 is refused. The check needs
    // the final range and therefore follows the loop above.
    std::vector<bool> liftUsed(static_cast<std::size_t>(cut.HighestLift) + 1, false);
    for (int e : elements) liftUsed[Data.ElementLift(e)] = true;
    for (int l = cut.LowestLift; l <= cut.HighestLift; ++l)
        if (!liftUsed[l])
            Refuse("第 " + Str(l) + " リフトの要素が選択されていません。\rＣＰ法の領域は、第 " + Str(cut.LowestLift) +
                   " リフトから第 " + Str(cut.HighestLift) + " リフトまでの各リフトの要素を含めて選択してください。");

    // Section nodes: the corners of the section's elements, in mesh order.
    std::vector<int> sectionNo(static_cast<std::size_t>(Data.NodeCount) + 1, 0);
    for (int e : elements)
        for (int k = 1; k <= 4; ++k) {
            const int n = Data.ElementNode(e, k);
            // A corner outside the mesh is a fault of the mesh, not of the selection, so it is
            // raised as a run-time error, which the UserMessageError handler of CreateCPMMesh does
            // not take.
            if (n < 1 || n > Data.NodeCount) throw RunTimeError(Err::SubscriptOutOfRange);
            sectionNo[n] = 1;
        }
    // The filler at index 0 makes the size of MeshNode equal to the next section number, which the
    // loop below relies on.
    cut.MeshNode.push_back(0);
    for (int n = 1; n <= Data.NodeCount; ++n)
        if (sectionNo[n]) {
            // The mark 1 is replaced by the section number. If the marked mesh nodes are 4, 7 and
            // 9, node 7 finds a size of 2, so sectionNo[7] = 2 and MeshNode[2] = 7. Going up
            // through the mesh keeps both numberings in the same order.
            sectionNo[n] = static_cast<int>(cut.MeshNode.size());
            cut.MeshNode.push_back(n);
        }
    cut.NodeCount = static_cast<int>(cut.MeshNode.size()) - 1;
    cut.ElementCount = static_cast<int>(elements.size());

    // The two minima are taken separately, so the new origin is the corner of the bounding box and
    // need not be a node.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    for (int i = 1; i <= cut.NodeCount; ++i) {
        minX = std::min(minX, Data.NodeX(cut.MeshNode[i]));
        minY = std::min(minY, Data.NodeY(cut.MeshNode[i]));
    }
    cut.NodeX.ReDim(cut.NodeCount);
    cut.NodeY.ReDim(cut.NodeCount);
    for (int i = 1; i <= cut.NodeCount; ++i) {
        cut.NodeX(i) = Data.NodeX(cut.MeshNode[i]) - minX;
        cut.NodeY(i) = Data.NodeY(cut.MeshNode[i]) - minY;
    }
    cut.ElementNode.ReDim(cut.ElementCount, 4);
    cut.ElementLift.ReDim(cut.ElementCount);
    for (int j = 1; j <= cut.ElementCount; ++j) {
        const int e = elements[j - 1];
        for (int k = 1; k <= 4; ++k) cut.ElementNode(j, k) = sectionNo[Data.ElementNode(e, k)];
        // For a section of lifts 3 to 5, lift 3 becomes 1 and lift 5 becomes 3.
        cut.ElementLift(j) = Data.ElementLift(e) - cut.LowestLift + 1;
    }
    // Counted from the renumbered arrays, so it has to come after both are filled and the lift
    // range is final.
    cut.Stages = CPStageCounts(cut.ElementNode, cut.ElementLift, cut.ElementCount, cut.LiftCount());
    return cut;
}

// Items are taken strictly in file order, so those the cut does not use must still be read to keep
// the following ones in place.
CPSourceSchedule ReadCPSourceSchedule(std::istream& stp) {
    FreeFormatReader in(stp);
    in.SetStrict(true);  // open to a hand: every item one whole number
    CPSourceSchedule s;
    s.LiftCount = ReadCount(in);
    s.StepCount = ReadCount(in);
    in.Number();  // node count of the last stage
    in.Number();  // element count
    // One row more than there are lifts, for the closing entry set after the loop.
    s.LiftTable.ReDim(s.LiftCount + 1, 3);
    for (int l = 1; l <= s.LiftCount; ++l)
        for (int k = 1; k <= 3; ++k) s.LiftTable(l, k) = in.Int();
    // Closes the table so that StepsOfLift needs no special case for the last lift: with placings
    // 0 and 7 and a StepCount of 20, lift 1 has 7 steps and lift 2 has 20 - 7 = 13.
    s.LiftTable(s.LiftCount + 1, 1) = s.StepCount;
    s.StepHour.ReDim(s.StepCount);
    s.StepDateParts.ReDim(s.StepCount, 4);
    // Step 0 has a row of its own, so StepCount + 1 rows are read.
    for (int step = 0; step <= s.StepCount; ++step) {
        in.Number();  // step number
        s.StepHour(step) = in.Number();
        // The hour is printed as a whole hour with two zero decimals.
        for (int k = 1; k <= 4; ++k) s.StepDateParts(step, k) = in.Int();
        in.Number();  // ambient temperature
        for (int l = 1; l <= s.LiftCount; ++l) in.Number();  // temperature rise
    }
    return s;
}

void WriteCPSection(const CPSectionCut& cut, const CPSourceSchedule& s, std::istream& del, std::ostream& cm,
                    std::ostream& csp, std::ostream& cdt) {
    // Comes first, since the table lookups below depend on it. The output is written while the
    // increments are still being checked, so a refusal can leave the streams half filled; the
    // caller must discard them then.
    CheckSchedule(cut, s);
    const int firstStep = s.LiftTable(cut.LowestLift, 1);      // S0
    // The window ends where the lift above the section is placed, or at StepCount when the section
    // reaches the top lift.
    const int lastStep = s.LiftTable(cut.HighestLift + 1, 1);  // S1
    if (lastStep <= firstStep)
        Refuse("選択した第 " + Str(cut.LowestLift) + " リフトから第 " + Str(cut.HighestLift) +
               " リフトまでには解析ステップがありません。");
    // Lifts placed on the day of the next one have steps of no length only:
    // no time passes for the section alone.
    bool timed = false;
    for (int step = firstStep + 1; step <= lastStep && !timed; ++step) timed = StepHasLength(s.StepHour, step);
    if (!timed)
        Refuse("選択した第 " + Str(cut.LowestLift) + " リフトから第 " + Str(cut.HighestLift) +
               " リフトまでの解析ステップは、長さ 0 のステップだけです（第 " + Str(cut.HighestLift + 1) +
               " リフトが同じ日に打設されます）。\r第 " + Str(cut.HighestLift + 1) + " リフトも含めて選択してください。");
    // Hours of the schedule already count from the first placing, so a section that starts with
    // lift 1 needs no shift.
    const double baseHour = cut.LowestLift > 1 ? s.StepHour(firstStep) : 0;  // H0
    WriteCsp(csp, s, firstStep, lastStep, baseHour);

    int widest = 0;
    // One buffer sized for the largest stage serves each record of the window.
    for (int l = 1; l <= s.LiftCount; ++l) widest = std::max(widest, s.LiftTable(l, 2));
    std::vector<double> record(static_cast<std::size_t>(widest));
    static const NumberPattern valuePattern("##0.000");
    NodalRecordReader reader(del);
    FieldLine line;
    int step = 0;
    for (int l = 1; l <= s.LiftCount; ++l) {
        const int stageNodes = s.LiftTable(l, 2);
        if (stageNodes < 0)
            Refuse("ステップデ－タ(.stp)の第 " + Str(l) + " リフトの節点数 " + Str(stageNodes) + " が正しくありません。" +
                   kThermalAgain);
        for (int j = 1; j <= s.StepsOfLift(l); ++j) {
            ++step;
            // The window excludes firstStep itself: that is the starting state, which has a row in
            // ".csp" but no increments.
            const bool inWindow = firstStep < step && step <= lastStep;
            // Records outside the window are also read and checked against the schedule, which
            // keeps the reader in step; they just get no buffer for their values.
            switch (reader.Next(step, 2, stageNodes, inWindow ? record.data() : nullptr)) {
            case NodalRecordReader::Status::Read: break;
            case NodalRecordReader::Status::Ended:
                RefuseIncrements("ステップ " + Str(step) + " の記録がありません（ステップデ－タのステップは " +
                                 Str(s.StepCount - s.LiftTable(1, 1)) + " 個）。");
            case NodalRecordReader::Status::OtherStep:
                RefuseIncrements(Str(step) + " 番目の記録が、ステップ " + Str(step) + " のものではありません。");
            case NodalRecordReader::Status::OtherCount:
                RefuseIncrements("ステップ " + Str(step) + " の記録の温度増分の数が、第 " + Str(l) +
                                 " リフトの段階の節点数 " + Str(stageNodes) + " と合いません。");
            case NodalRecordReader::Status::NotANumber:
                Refuse("温度増分ファイル(.del) の " + Str(reader.Line()) + " 行目の「" + VisibleText(reader.Item()) +
                       "」が数値ではありません。" + kThermalAgain);
            }
            if (!inWindow) continue;
            // Section lift r's records hold the nodes of its stage; a node the
            // thermal stage of this step does not hold yet has no increment.
            const int nodes = cut.Stages[l - cut.LowestLift + 1].NodeCount;
            WriteLine(cdt, PrintLine().Num(step));
            line.Clear();
            for (int i = 1; i <= nodes; ++i) {
                const int n = cut.MeshNode[i];
                const double increment = n <= stageNodes ? record[n - 1] : 0;
                // Tested before writing, because a number too wide for its 8 columns would spoil
                // the fixed layout of the line.
                if (!kIncrementField.Holds(increment)) RefuseIncrement(step, n, increment);
                line.Field(increment, valuePattern, 8);
                // Ten values to a line, with the remainder flushed at the last node: 23 nodes give
                // lines of 10, 10 and 3.
                if (i % 10 == 0 || i == nodes) {
                    WriteLine(cdt, line);
                    line.Clear();
                }
            }
        }
    }
    // Only after the last lift can surplus records show; they mean that the increments come from
    // another schedule.
    if (!reader.AtEnd()) RefuseIncrements("ステップデ－タのステップより多くの記録があります。");
    WriteCm(cm, cut, s, lastStep - firstStep);
}

// ---- The command -------------------------------------------------------------------

CPMMeshStatus CreateCPMMesh(ProgramData& Data) {
    CPMMeshStatus status;
    try {
        // A section of temperatures of other inputs would carry them to the
        // CP run as current: told whatever is selected.
        if (const std::optional<std::string> stale =
                StaleUpstreamText(Analysis::CPSection, Data.ProjectBase, SettingOf(Data))) {
            status.ThermalRunFirst = true;
            Refuse(*stale);
        }
        // The selection is checked before the input files are looked for, so a wrong selection is
        // reported first.
        const CPSectionCut cut = CutCPSection(Data);
        const std::string stpPath = Data.ProjectBase + ".stp", delPath = Data.ProjectBase + ".del";
        for (const std::string& path : {stpPath, delPath})
            if (!FileExists(path)) {
                status.ThermalRunFirst = true;
                Refuse("ファイルが見つかりません。\r" + path + "\r温度解析を済ませてから、領域を選択してください。");
            }
        // Declared outside the block because it is needed to the end, while the block closes
        // ".stp" as soon as it is read.
        CPSourceSchedule schedule;
        {
            std::ifstream stp = OpenInput(stpPath);
            // Read errors of the schedule become refusals here, so the user is told to repeat the
            // thermal steps. An item that is not a number gets its own text, which also names the
            // path and says how to make the file again.
            try {
                schedule = ReadCPSourceSchedule(stp);
            } catch (const RunTimeError& e) {
                if (e.IsNotANumber())
                    Refuse("ステップデ－タを読めません（" + e.Description() + "）。\r" + stpPath +
                           "\r「ＦＥＭ温度解析」→「温度解析デ－タの保存」で作成しなおし、温度解析をやりなおしてから、"
                           "領域を選択しなおしてください。");
                Refuse("ステップデ－タ(.stp)を読めません（" + e.Description() + "）。" + kThermalAgain);
            }
        }
        // Has to precede WriteCPSection, whose check reads the row of lift 1 and so needs at least
        // one lift.
        CheckMesh(Data, schedule);
        std::ifstream del = OpenInput(delPath);
        // Output goes to staged files; an exception before Commit leaves the existing ones
        // untouched.
        StagedFiles files;
        std::ostream& cm = files.Open(Data.ProjectBase + ".cm");
        std::ostream& csp = files.Open(Data.ProjectBase + ".csp");
        std::ostream& cdt = files.Open(Data.ProjectBase + ".cdt");
        WriteCPSection(cut, schedule, del, cm, csp, cdt);
        RunRecorder record(Analysis::CPSection, Data.ProjectBase, Data.AppPath);
        for (const char* read : {".dat", ".stp", ".del"}) record.ReadProjectFile(read);
        // The record joins the same staged set, so it is replaced by the same commit as the files
        // it describes.
        record.Stage(files);
        files.Commit();

        // The schedule in memory changes only after the commit, so a refused cut leaves Data as it
        // was.
        Data.LiftCount = schedule.LiftCount;
        Data.StepCount = schedule.StepCount;
        Data.LiftTable = schedule.LiftTable;
        Data.StepHour = schedule.StepHour;
        Data.StepDateParts = schedule.StepDateParts;
        // The length of the window: placings at steps 12 and 30 give 18, the number of the last
        // row in ".csp".
        Data.StepCounter = schedule.LiftTable(cut.HighestLift + 1, 1) - schedule.LiftTable(cut.LowestLift, 1);
        status.Written = true;
    } catch (const UserMessageError& e) {
        // Written is still false here, as it is set last; ThermalRunFirst keeps what was set
        // before the throw.
        status.Message = e.Text();
        status.Icon = e.Icon();
        status.Title = e.Title();
    }
    return status;
}
