#include "ThermalDeck.h"

#include "editor/HeatTransferBoundary.h"
#include "editor/ModelWorkFiles.h"
#include "editor/WorkFileCheck.h"

#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/MeshReaders.h"
#include "project/ProgramData.h"
#include "project/WorkFileRows.h"
#include "schedule/AmbientTemp.h"
#include "schedule/ScheduleFiles.h"
#include "thermal/CalcHeatRise.h"

#include <algorithm>
#include <string>

namespace {

// Reads a work file of the project by its one reader into the data block.
// The files were checked against the mesh before: a file that does not fit
// now has changed since, and the saving stops as at a file that ends early.
void ReadWorkFile(ProgramData& Data, const char* extension, bool (*read)(std::istream&, ProgramData&, WorkFileFault*)) {
    ReadFittingWorkFile(Data.ProjectBase + extension,
                        [&](std::istream& in, WorkFileFault& fault) { return read(in, Data, &fault); });
}

// The work files are written by different windows at different times; a deck
// built from files that do not belong together would be silently wrong.
void CheckCounts(const ProgramData& Data) {
    const std::string& base = Data.ProjectBase;
    const int liftDateLifts =
        ReadWholeWorkFile(base + ".wk4", [&](std::istream& in) { return ReadLiftDates(in, Data.MaxLift).LiftCount; });
    const StepTable steps =
        ReadWholeWorkFile(base + ".wk5", [&](std::istream& in) { return ReadStepTable(in, Data.MaxLift, Data.MaxStep); });
    const int stepTableLifts = steps.LiftCount, stepCount = steps.StepCount;
    const int ambientSteps = static_cast<int>(
        ReadWholeWorkFile(base + ".wk8", [&](std::istream& in) { return ReadAmbientTable(in, Data.MaxStep); }).size() - 1);

    if (Data.LiftCount == 0)
        throw UserMessageError("打設リフトが設定されていません。\r"
                               "要素に打設リフトを設定してから、温度解析デ－タを保存してください。");
    if (liftDateLifts != Data.LiftCount || stepTableLifts != Data.LiftCount)
        throw UserMessageError("打設リフトの数が一致しません。\r"
                               "打設リフト(.lf1): " + std::to_string(Data.LiftCount) +
                               "、打設日(.wk4): " + std::to_string(liftDateLifts) +
                               "、解析ステップ(.wk5): " + std::to_string(stepTableLifts) +
                               "\r解析ステップの設定からやりなおしてください。");
    if (ambientSteps != stepCount)
        throw UserMessageError("解析ステップの数と外気温のステップ数が一致しません。\r"
                               "解析ステップ(.wk5): " + std::to_string(stepCount) +
                               "、外気温(.wk8): " + std::to_string(ambientSteps) +
                               "\r外気温の設定からやりなおしてください。");
}

}  // namespace

void WriteThermalInputDeck(std::ostream& out, ProgramData& Data) {
    WriteLine(out, FieldLine().Field(Data.LiftCount, "###", 5));
    Data.DatCount.ReDim(3);
    for (int s = 1; s <= Data.LiftCount; ++s) {
        const ModelStage stage = StageOf(Data, s);
        const int nodes = stage.NodeCount, elements = stage.ElementCount;
        Data.LiftTable(s, 2) = nodes;
        Data.LiftTable(s, 3) = elements;
        int fixedNodes = 0, heatElements = 0;
        for (int n = 1; n <= nodes; ++n) fixedNodes += Data.NodeTempFixed(n) == 1;
        for (int e = 1; e <= elements; ++e) heatElements += Data.ElementHeatGen(e) == 1;
        const int edges = Data.HeatTransEdgeCount(s);
        Data.DatCount(1) = fixedNodes;
        Data.DatCount(2) = heatElements;
        Data.DatCount(3) = edges;

        // A heat-conduction model has one degree of freedom per node, whatever
        // the stress branch left in DofPerNode.
        WriteLine(out, FieldLine()
                           .Field(nodes, "##0", 5)
                           .Field(elements, "##0", 5)
                           .Field(Data.NodesPerElement, "##0", 5)
                           .Field(1, "##0", 5)
                           .Field(Data.GaussPerDirection, "##0", 5)
                           .Field(Data.GaussPerElement, "##0", 5)
                           .Field(Data.DimensionCount, "##0", 5));
        WriteLine(out, FieldLine().Field(fixedNodes, "##0", 5).Field(heatElements, "##0", 5).Field(edges, "##0", 5));
        for (int n = 1; n <= nodes; ++n)
            WriteLine(out, FieldLine()
                               .Field(n, "###0", 10)
                               .Field(Data.NodeX(n), "0.0##", 10)
                               .Field(Data.NodeY(n), "0.0##", 10));
        for (int e = 1; e <= elements; ++e) {
            FieldLine line;
            line.Field(e, "###0", 10);
            for (int k = 1; k <= Data.NodesPerElement; ++k) line.Field(Data.ElementNode(e, k), "###0", 6);
            line.Field(Data.ElementLift(e), "###0", 8);
            for (int k = 1; k <= Data.MaterialPropCount; ++k) line.Field(Data.ElementMaterial(e, k), "0.000E+00", 16);
            WriteLine(out, line);
        }
        for (int n = 1; n <= nodes; ++n)
            if (Data.NodeTempFixed(n) == 1)
                WriteLine(out, FieldLine().Field(n, "###0", 5).Field(Data.NodeInitialTemp(n), "##0.0##", 15));
        for (int e = 1; e <= elements; ++e)
            if (Data.ElementHeatGen(e) == 1) WriteLine(out, FieldLine().Field(e, "##0", 10));
        for (int j = 1; j <= edges; ++j) {
            FieldLine line;
            for (int k = 1; k <= 5; ++k) line.Field(Data.HeatTransEdge(s, j, k), "##0", 6);
            for (int k = 1; k <= 3; ++k) line.Field(Data.HeatTransCoef(s, j, k), "0.0000", 15);
            WriteLine(out, line);
        }
        for (int n = 1; n <= nodes; ++n) WriteLine(out, FieldLine().Field(Data.NodeInitialTemp(n), "#0.0##", 10));
    }
}

void WriteStepSchedule(std::ostream& out, const ProgramData& Data, bool everyFifth) {
    const int stride = everyFifth ? 5 : 1;
    int largestNodes = 0, largestElements = 0;
    for (int l = 1; l <= Data.LiftCount; ++l) {
        largestNodes = std::max(largestNodes, Data.LiftTable(l, 2));
        largestElements = std::max(largestElements, Data.LiftTable(l, 3));
    }
    for (int count : {Data.LiftCount, Data.StepCount / stride, largestNodes, largestElements})
        WriteLine(out, FieldLine().Field(count, "###0", 5));
    for (int l = 1; l <= Data.LiftCount; ++l)
        WriteLine(out, FieldLine()
                           .Field(Data.LiftTable(l, 1) / stride, "###0", 5)
                           .Field(Data.LiftTable(l, 2), "###0", 5)
                           .Field(Data.LiftTable(l, 3), "###0", 5));
    for (int step = 0; step <= Data.StepCount; step += stride) {
        const DateTime date = Data.StepDate(step);
        FieldLine line;
        line.Field(step / stride, "##0", 5)
            .Field(Data.StepHour(step), "###0.00", 10)
            .Field(date.Year(), "###0", 6)
            .Field(date.Month(), "#0", 4)
            .Field(date.Day(), "#0", 4)
            .Field(date.Hour(), "00.00", 10)
            .Field(Data.AmbientTemp(step), "#0.00", 8);
        for (int l = 1; l <= Data.LiftCount; ++l) line.Field(Data.HeatRise(step, l), "#0.0000", 10);
        WriteLine(out, line);
    }
}

void SaveTempData(ProgramData& Data) {
    if (Data.ProjectBase.empty()) throw RunTimeError(Err::BadFileName);
    const std::string base = Data.ProjectBase;
    ArrayIni(Data);
    // A work file edited by hand is named with every other one, by the one
    // reader of each file, before anything is read into the data block.
    CheckWorkFileFields(Data);
    ReadWholeWorkFile(base + ".wme", [&](std::istream& in) { ReadMesh(Data, in); });
    if (Data.NodeCount > Data.MaxNode || Data.ElementCount > Data.MaxElement)
        throw RunTimeError(Err::SubscriptOutOfRange);
    // One left from an earlier mesh would be read row by row into the wrong
    // nodes and elements: named instead, with every other that does not fit.
    const bool liftsFit = ReadingFile(base + ".lf1", [&] {
        std::ifstream in = OpenInput(base + ".lf1");
        return ReadElementLiftFile(in, Data);
    });
    if (!liftsFit) CheckWorkFilesAgainstMesh(Data);
    CheckCounts(Data);
    CheckWorkFilesAgainstMesh(Data);
    ReadWorkFile(Data, ".mat", ReadThermalMaterialFile);
    ReadWorkFile(Data, ".ini", ReadInitialTempFile);
    ReadWorkFile(Data, ".wk6", ReadHeatSourceFlagFile);
    ReadWorkFile(Data, ".wk7", ReadHeatTransferBoundaryFile);

    // Step dates and rises are rebuilt from this project's own step table and
    // lift table every time: what memory holds may be from before a File Open
    // or from another project, and no file keeps the step dates.  The rise
    // table reads the lift table strictly, a line for every lift; the lift
    // table reader then decides the composite model by K alone.
    RebuildStepDate(Data);
    CalcHeatRise(Data);
    ReadLiftTable(Data, Data.CompositeHeatModel);
    ReadWorkFile(Data, ".wk8", ReadAmbientTableFile);

    // The deck and its schedules belong together: none replaces its old file
    // unless all are complete.
    StagedFiles files;
    WriteThermalInputDeck(files.Open(base + ".dat"), Data);
    if (Data.CompositeHeatModel == 1) {
        WriteStepSchedule(files.Open(base + ".kis"), Data, false);
        WriteStepSchedule(files.Open(base + ".stp"), Data, true);
    } else {
        WriteStepSchedule(files.Open(base + ".stp"), Data, false);
    }
    files.Commit();
}
