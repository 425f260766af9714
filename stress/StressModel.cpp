/*
 * Builds the stage a run works on from one stage of the deck and echoes it to the listing. The
 * builder takes over the deck's values, then derives the largest material code, the half band
 * width and the equation numbers, the last from the supports taken over just before. The two
 * printers read a finished stage or its control values and change nothing in them.
 */
#include "StressModel.h"

#include "numerics/BandStorage.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/DeckFields.h"
#include "project/FieldFormat.h"
#include "project/MeshReaders.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

namespace {

struct ControlLine {
    const char* Label;
    int StressControl::*Value;
};

// Table order is print order. The size is fixed at 11, so dropping an entry without lowering it
// would leave a last entry with a null label and a null member pointer that the print loop still
// follows.
const std::array<ControlLine, 11> kControlLines{{
    {"節点の総数　－－－－－－－－－", &StressControl::StageNodeCount},
    {"要素の総数　－－－－－－－－－", &StressControl::StageElementCount},
    {"固定点の総数　－－－－－－－－", &StressControl::StageFixCount},
    {"１要素当りの節点数　－－－－－", &StressControl::NodesPerElement},
    {"１節点当りの自由度数　－－－－", &StressControl::DofPerNode},
    {"材料特性パラメ－タの数　－－－", &StressControl::MaterialPropCount},
    {"使用するカウス積分点の数　－－", &StressControl::GaussPerDirection},
    {"カウス積分点の総数－－－－－－", &StressControl::GaussPerElement},
    {"次元の数　－－－－－－－－－－", &StressControl::DimensionCount},
    {"応力成分の数　－－－－－－－－", &StressControl::StressCompCount},
    {"解析タイプ　－－－－－－－－－", &StressControl::AnalysisType},
}};

}  // namespace

void PrintStressControl(std::ostream& sot, const StressControl& control) {
    for (const ControlLine& line : kControlLines)
        WriteLine(sot, FieldLine().Text(line.Label).Field(control.*line.Value, "0", 5));
    WriteLine(sot, "（平面応力：１　平面ひずみ：２）");
    WriteLine(sot);
}

StressStage StressStageOf(const StressDeckStage& deck) {
    StressStage s;
    StressControl& control = s.Control;
    control.StageNodeCount = deck.NodeCount;
    control.StageElementCount = deck.ElementCount;
    control.StageFixCount = deck.FixCount;
    control.NodesPerElement = deck.NodesPerElement;
    control.DofPerNode = deck.DofPerNode;
    control.MaterialPropCount = deck.MaterialPropCount;
    control.GaussPerDirection = deck.GaussPerDirection;
    control.GaussPerElement = deck.GaussPerElement;
    control.DimensionCount = deck.DimensionCount;
    control.StressCompCount = deck.StressCompCount;
    control.AnalysisType = deck.AnalysisType;
    const int nodes = deck.NodeCount, elements = deck.ElementCount;
    s.NodeCoord = deck.NodeXY;
    s.ElementNode = deck.ElementNode;
    s.ElementLift = deck.ElementLift;
    s.MaterialCode = deck.MaterialCode;
    s.ElementMaterial = deck.ElementMaterial;
    s.StrengthCoef = deck.StrengthCoef;
    // Starts from 0, so codes -1 and 0 never raise it: codes -1, 0, 3, 2 give 3.
    for (int e = 1; e <= elements; ++e)
        if (s.MaterialCode(e) > s.MaxMaterialCode) s.MaxMaterialCode = s.MaterialCode(e);
    // Worked out from the corner node numbers with two directions per node, before the supports
    // take any equation away.
    s.HalfBandWidth = CalcBandWidth(s.ElementNode, elements, 4, 2);
    s.FixNode = deck.FixNode;
    s.FixFlag = deck.FixFlag;

    // Node by node in node order, x before y; any non-zero flag fixes its
    // direction, which then has no equation.
    s.EquationNo.ReDim(nodes, 2);
    // First pass: EquationNo serves as a mark, 1 for fixed, and counts on ReDim having left zeros
    // elsewhere. A node listed twice collects the flags of both entries.
    for (int k = 1; k <= control.StageFixCount; ++k)
        for (int d = 1; d <= 2; ++d)
            if (s.FixFlag(k, d) != 0) s.EquationNo(s.FixNode(k), d) = 1;
    // Second pass: marks become 0 and the zeros become running numbers from 1. With node 1 fixed
    // both ways, node 2 fixed in y and node 3 free, the rows are (0, 0), (1, 0), (2, 3) and
    // EquationCount ends at 3.
    for (int n = 1; n <= nodes; ++n) {
        for (int d = 1; d <= 2; ++d) {
            if (s.EquationNo(n, d) != 0) {
                s.EquationNo(n, d) = 0;
            } else {
                s.EquationNo(n, d) = ++s.EquationCount;
            }
        }
    }
    return s;
}

void PrintStressInputData(std::ostream& sot, const StressStage& s) {
    const char* const supportHeader = "Node No.           x-direction        y-direction";
    WriteLine(sot);
    WriteLine(sot, "***** 節点座標 ***** ");
    WriteLine(sot);
    WriteLine(sot, "    Node No           x-directon          y-direction ");
    for (int n = 1; n <= s.Control.StageNodeCount; ++n)
        WriteLine(sot, FieldLine().Field(n, "###", 10).Field(s.NodeCoord(n, 1), "0.0##", 20).Field(s.NodeCoord(n, 2), "0.0##", 20));

    WriteLine(sot);
    WriteLine(sot, "***** 要素構成節点番号と材料定数 *****");
    WriteLine(sot);
    WriteLine(sot, "Element No.  (1)  (2)  (3)  (4)  リフト番号　　ヤング率　　ポアソン比　　厚さ　　密度　　線膨張係数");
    for (int e = 1; e <= s.Control.StageElementCount; ++e) {
        FieldLine line;
        line.Field(e, "###", 10);
        for (int k = 1; k <= 4; ++k) line.Field(s.ElementNode(e, k), "###", 5);
        line.Field(s.ElementLift(e), "##0", 10);
        for (int k = 1; k <= 4; ++k) line.Field(s.ElementMaterial(e, k), "0.000E+00", 12);
        WriteLine(sot, line);
    }

    WriteLine(sot);
    WriteLine(sot, "***** 拘束条件 *****");
    WriteLine(sot);
    WriteLine(sot, supportHeader);
    for (int k = 1; k <= s.Control.StageFixCount; ++k)
        WriteLine(sot, FieldLine().Field(s.FixNode(k), "###", 5).Field(s.FixFlag(k, 1), "0", 20).Field(s.FixFlag(k, 2), "0", 20));

    WriteLine(sot);
    WriteLine(sot, "***** 方程式番号 *****");
    WriteLine(sot);
    WriteLine(sot, supportHeader);
    // The pattern "0" prints a fixed direction as 0, where "#" would leave the column empty.
    for (int n = 1; n <= s.Control.StageNodeCount; ++n)
        WriteLine(sot, FieldLine().Field(n, "#", 5).Field(s.EquationNo(n, 1), "0", 20).Field(s.EquationNo(n, 2), "0", 20));
    WriteLine(sot);
}
