/*
 * Turns one stage of the thermal deck into the input of a lift, checks it and prints it to the
 * listing. The conversion changes the coordinates to metres, and the check and the printing work
 * on the converted stage. The check stops at the first bad value by throwing, and its tests build
 * on one another: numbers are proved to be in range before they serve as indices or go into the
 * band width. The printing routines only read the stage and test nothing themselves.
 */
#include "ThermalModel.h"

#include "numerics/BandStorage.h"
#include "numerics/SolverError.h"
#include "platform/TextIO.h"
#include "project/DeckFields.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <algorithm>
#include <string>
#include <vector>

// Does not return: the checks below count on the throw, and use a value as good once its test is
// passed. The text takes a closing line that sends the user to the thermal input data.
void RefuseThermalInput(const std::string& text) {
    throw UserMessageError(text + "\r温度解析デ－タを確認してください。", SolverErrorTitle, MsgIcon::Exclamation);
}

namespace {

std::string LiftText(int lift) { return "リフト " + std::to_string(lift) + " の"; }

void Refuse(const std::string& text) { RefuseThermalInput(text); }

// Both limits belong to the permitted range. Range(12, 1, 10) gives " (12) が 1～10 の範囲にありません。", to
// be joined to the name of the quantity.
std::string Range(int value, int lower, int upper) {
    return " (" + std::to_string(value) + ") が " + std::to_string(lower) + "～" + std::to_string(upper) +
           " の範囲にありません。";
}


}  // namespace

ThermalStageInput ThermalStageOf(const ThermalDeckStage& deck) {
    ThermalStageInput stage;
    stage.StageNodeCount = deck.NodeCount;
    stage.StageElementCount = deck.ElementCount;
    stage.NodesPerElement = deck.NodesPerElement;
    stage.DofPerNode = deck.DofPerNode;
    stage.GaussPerDirection = deck.GaussPerDirection;
    stage.GaussPerElement = deck.GaussPerElement;
    stage.DimensionCount = deck.DimensionCount;
    stage.FixCount = deck.FixCount;
    stage.HeatCount = deck.HeatCount;
    stage.EdgeCount = deck.EdgeCount;
    stage.NodeCoord.ReDim(deck.NodeCount, 2);
    // The coordinates are the one item scaled here, from millimetres to metres: 3000 becomes 3.
    // Thickness and the other material values are copied as they stand, so they must already be in
    // the units of ThermalMaterial.
    for (int n = 1; n <= deck.NodeCount; ++n)
        for (int d = 1; d <= 2; ++d) stage.NodeCoord(n, d) = deck.NodeXY(n, d) / 1000;
    stage.ElementNode = deck.ElementNode;
    stage.ElementLift = deck.ElementLift;
    stage.ElementMaterial = deck.ElementMaterial;
    stage.FixTempNode = deck.FixNode;
    stage.FixTempValue = deck.FixValue;
    stage.HeatElement = deck.HeatElement;
    stage.ConvEdge = deck.Edge;
    stage.ConvCoef = deck.EdgeCoef;
    stage.InitialTemp = deck.InitialTemp;
    return stage;
}

void CheckThermalStage(const ThermalStageInput& stage, int lift, int liftCount, int previousNodeCount) {
    const int nodes = stage.StageNodeCount;
    const int elements = stage.StageElementCount;
    // An equal count passes; a lift may keep the node count of the one before but not go below it.
    if (nodes < previousNodeCount)
        Refuse(LiftText(lift) + "節点の総数 (" + std::to_string(nodes) + ") が前のリフトの節点の総数 (" +
               std::to_string(previousNodeCount) + ") より少なくなっています。");
    // Which nodes some element or fixed temperature holds: any other node has
    // an empty row in the step matrix.
    std::vector<char> held(static_cast<std::size_t>(nodes) + 1, 0);
    for (int e = 1; e <= elements; ++e) {
        const std::string element = LiftText(lift) + "要素 " + std::to_string(e) + " の";
        for (int k = 1; k <= 4; ++k) {
            const int n = stage.ElementNode(e, k);
            // The test has to come before the mark: held has nodes + 1 entries, and a number
            // outside 1 to nodes would write beyond them.
            if (n < 1 || n > nodes) Refuse(element + "節点番号" + Range(n, 1, nodes));
            held[n] = 1;
        }
        const double conductivity = stage.ElementMaterial(e, 1);
        const double density = stage.ElementMaterial(e, 2);
        const double specificHeat = stage.ElementMaterial(e, 3);
        const double thickness = stage.ElementMaterial(e, 4);
        // Put as a negation so that a NaN is refused as well. A thickness of 0 passes, because the
        // element routines take it as no thickness factor.
        if (!(conductivity > 0 && density > 0 && specificHeat > 0 && thickness >= 0))
            Refuse(element + "材料特性値が正しくありません。熱伝導率・密度・比熱は正の値、厚さは 0 以上の値です。");
    }
    for (int i = 1; i <= stage.FixCount; ++i) {
        const int n = stage.FixTempNode(i);
        if (n < 1 || n > nodes) Refuse(LiftText(lift) + "温度規定節点" + Range(n, 1, nodes));
        held[n] = 1;
    }
    // Runs after both loops that set the marks. A node outside the elements is accepted when its
    // temperature is fixed, and is refused otherwise.
    for (int n = 1; n <= nodes; ++n)
        if (!held[n])
            Refuse(LiftText(lift) + "節点 " + std::to_string(n) +
                   " はどの要素にも属さず、温度も規定されていません。");
    for (int i = 1; i <= stage.HeatCount; ++i) {
        const int e = stage.HeatElement(i);
        if (e < 1 || e > elements) Refuse(LiftText(lift) + "内部発熱要素" + Range(e, 1, elements));
        // e is known to be in range here, so the lookup is valid. Lift number 0 is accepted
        // besides 1 to liftCount.
        const int l = stage.ElementLift(e);
        if (l < 0 || l > liftCount)
            Refuse(LiftText(lift) + "内部発熱要素 " + std::to_string(e) + " のリフト番号" + Range(l, 0, liftCount));
    }
    // Worked out after the element loop, since it is taken from node numbers that must have been
    // checked, with 4 nodes per element and 1 unknown per node.
    const int bandWidth = CalcBandWidth(stage.ElementNode, elements, 4, 1);
    for (int j = 1; j <= stage.EdgeCount; ++j) {
        const std::string edge = LiftText(lift) + "熱伝達境界 " + std::to_string(j) + " の";
        const int e = stage.ConvEdge(j, 1);
        if (e < 1 || e > elements) Refuse(edge + "要素番号" + Range(e, 1, elements));
        for (int k = 2; k <= 3; ++k) {
            const int n = stage.ConvEdge(j, k);
            if (n < 1 || n > nodes) Refuse(edge + "節点番号" + Range(n, 1, nodes));
        }
        const int n1 = stage.ConvEdge(j, 2);
        const int n2 = stage.ConvEdge(j, 3);
        // An edge couples its two nodes in the step matrix, so their numbers must lie closer
        // together than the band width the elements give. With a band width of 12, nodes 5 and 16
        // pass and nodes 5 and 17 are refused.
        if (std::abs(n1 - n2) >= bandWidth)
            Refuse(edge + "節点 " + std::to_string(n1) + " と " + std::to_string(n2) +
                   " は同じ要素の節点ではありません。");
    }
}

void PrintThermalControl(std::ostream& out, const ThermalStageInput& stage) {
    // The labels are filled up to one display width, 15 full-width characters, so that the numbers
    // stand in one column; a new label needs the same width.
    const std::pair<const char*, int> lines[] = {
        {"節点の総数　－－－－－－－－－", stage.StageNodeCount},
        {"要素の総数　－－－－－－－－－", stage.StageElementCount},
        {"１要素当りの節点数　－－－－－", stage.NodesPerElement},
        {"１節点当りの自由度数　－－－－", stage.DofPerNode},
        {"使用するカウス積分点の数　－－", stage.GaussPerDirection},
        {"ガウス積分点の総数  －－－－－", stage.GaussPerElement},
        {"次元の数　－－－－－－－－－－", stage.DimensionCount},
        {"温度が規定されている節点の総数", stage.FixCount},
        {"内部発熱を有する要素の総数－－", stage.HeatCount},
        {"熱伝達境界を有する要素の総数－", stage.EdgeCount},
    };
    for (const auto& [label, value] : lines) WriteLine(out, FieldLine().Text(label).Field(value, "###", 5));
}

namespace {

void SectionHead(std::ostream& out, const char* heading, const char* titles) {
    WriteLine(out);
    WriteLine(out, heading);
    WriteLine(out);
    WriteLine(out, titles);
}

}  // namespace

// The five sections are written whatever their counts, so a stage without fixed nodes, heat
// elements or edges still shows the headings with no rows below. Coordinates appear in metres, not
// as in the deck.
void PrintThermalInputData(std::ostream& out, const ThermalStageInput& stage) {
    SectionHead(out, "***** 節点座標 ***** ", "    Node No           x-directon          y-direction ");
    for (int n = 1; n <= stage.StageNodeCount; ++n)
        WriteLine(out, FieldLine()
                           .Field(n, "###", 10)
                           .Field(stage.NodeCoord(n, 1), "0.0##", 20)
                           .Field(stage.NodeCoord(n, 2), "0.0##", 20));

    SectionHead(out, "***** 要素構成節点番号と材料定数 *****",
                "Element No.  (1)  (2)  (3)  (4)  リフト番号　　熱伝導率　　密度　　比熱　　厚さ");
    for (int e = 1; e <= stage.StageElementCount; ++e) {
        FieldLine line;
        line.Field(e, "###", 10);
        for (int k = 1; k <= 4; ++k) line.Field(stage.ElementNode(e, k), "###", 5);
        line.Field(stage.ElementLift(e), "##0", 10);
        for (int k = 1; k <= 4; ++k) line.Field(stage.ElementMaterial(e, k), "0.000E+00", 12);
        WriteLine(out, line);
    }

    SectionHead(out, "***** 温度規定境界 *****", "Node No.      Temperature");
    for (int i = 1; i <= stage.FixCount; ++i)
        WriteLine(out, FieldLine().Field(stage.FixTempNode(i), "###", 5).Field(stage.FixTempValue(i), " ##0.0##", 15));

    SectionHead(out, "***** 内部発熱要素 *****", "Element No.");
    for (int i = 1; i <= stage.HeatCount; ++i) WriteLine(out, FieldLine().Field(stage.HeatElement(i), "###", 5));

    SectionHead(out, "***** 熱伝達境界 *****",
                "Element No. 節点１　節点２　 Step1  Step2　  熱伝達率１　  熱伝達率２　  熱伝達率３");
    for (int j = 1; j <= stage.EdgeCount; ++j) {
        FieldLine line;
        line.Field(stage.ConvEdge(j, 1), "###", 7);
        // Columns 2 and 3 of ConvEdge are the edge's nodes, 4 and 5 the start steps of the second
        // and third periods; ConvCoef follows with one coefficient per period.
        for (int k = 2; k <= 5; ++k) line.Field(stage.ConvEdge(j, k), "###", 8);
        for (int k = 1; k <= 3; ++k) line.Field(stage.ConvCoef(j, k), "0.0##", 15);
        WriteLine(out, line);
    }
    WriteLine(out);
}
