#include "StressModel.h"

#include "numerics/BandStorage.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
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

// The one element the analysis knows, in the terms of the control records.
void CheckControl(const StressControl& c) {
    const auto refuse = [](int line, int value) {
        // The label without its leader of dashes.
        const std::string label = kControlLines[line].Label;
        const std::string name = label.substr(0, std::min(label.find("　"), label.find("－")));
        throw UserMessageError("応力解析デ－タ(.sdt)の制御デ－タを扱えません（" + name + " " + std::to_string(value) +
                               "）。\r応力解析デ－タを保存しなおしてください。");
    };
    if (c.NodesPerElement != 4) refuse(3, c.NodesPerElement);
    if (c.DofPerNode != 2) refuse(4, c.DofPerNode);
    if (c.MaterialPropCount != 4) refuse(5, c.MaterialPropCount);
    if (c.GaussPerDirection != 2 && c.GaussPerDirection != 3) refuse(6, c.GaussPerDirection);
    if (c.GaussPerElement != c.GaussPerDirection * c.GaussPerDirection) refuse(7, c.GaussPerElement);
    if (c.DimensionCount != 2) refuse(8, c.DimensionCount);
    if (c.StressCompCount != 3) refuse(9, c.StressCompCount);
    if (c.AnalysisType != 1 && c.AnalysisType != 2) refuse(10, c.AnalysisType);
}

int ReadNode(FreeFormatReader& in, int nodeCount) {
    const int n = in.Int();
    if (n < 1 || n > nodeCount) throw RunTimeError(Err::SubscriptOutOfRange);
    return n;
}

}  // namespace

StressControl ReadStressControl(FreeFormatReader& sdt) {
    StressControl c;
    c.StageNodeCount = ReadCount(sdt);
    c.StageElementCount = ReadCount(sdt);
    c.StageFixCount = ReadCount(sdt);
    c.NodesPerElement = sdt.Int();
    c.DofPerNode = sdt.Int();
    c.MaterialPropCount = sdt.Int();
    c.GaussPerDirection = sdt.Int();
    c.GaussPerElement = sdt.Int();
    c.DimensionCount = sdt.Int();
    c.StressCompCount = sdt.Int();
    c.AnalysisType = sdt.Int();
    CheckControl(c);
    return c;
}

void PrintStressControl(std::ostream& sot, const StressControl& control) {
    for (const ControlLine& line : kControlLines)
        WriteLine(sot, FieldLine().Text(line.Label).Field(control.*line.Value, "0", 5));
    WriteLine(sot, "（平面応力：１　平面ひずみ：２）");
    WriteLine(sot);
}

StressStage ReadStressModel(FreeFormatReader& sdt, const StressControl& control) {
    StressStage s;
    s.Control = control;
    const int nodes = control.StageNodeCount, elements = control.StageElementCount;
    s.NodeCoord.ReDim(nodes, 2);
    for (int n = 1; n <= nodes; ++n) {
        sdt.Number();  // node number: records are taken in file order
        s.NodeCoord(n, 1) = sdt.Number();
        s.NodeCoord(n, 2) = sdt.Number();
    }

    s.ElementNode.ReDim(elements, 4);
    s.ElementLift.ReDim(elements);
    s.MaterialCode.ReDim(elements);
    s.ElementMaterial.ReDim(elements, 4);
    s.StrengthCoef.ReDim(elements, 6);
    for (int e = 1; e <= elements; ++e) {
        sdt.Number();  // element number
        for (int k = 1; k <= 4; ++k) s.ElementNode(e, k) = ReadNode(sdt, nodes);
        s.ElementLift(e) = sdt.Int();
        s.MaterialCode(e) = sdt.Int();
        if (s.MaterialCode(e) > s.MaxMaterialCode) s.MaxMaterialCode = s.MaterialCode(e);
        for (int k = 1; k <= 4; ++k) s.ElementMaterial(e, k) = sdt.Number();
        for (int k = 1; k <= 6; ++k) s.StrengthCoef(e, k) = sdt.Number();
    }
    s.HalfBandWidth = CalcBandWidth(s.ElementNode, elements, 4, 2);

    s.FixNode.ReDim(control.StageFixCount);
    s.FixFlag.ReDim(control.StageFixCount, 2);
    for (int k = 1; k <= control.StageFixCount; ++k) {
        s.FixNode(k) = ReadNode(sdt, nodes);
        for (int d = 1; d <= 2; ++d) s.FixFlag(k, d) = sdt.Int();
    }

    // Node by node in node order, x before y; any non-zero flag fixes its
    // direction, which then has no equation.
    s.EquationNo.ReDim(nodes, 2);
    for (int k = 1; k <= control.StageFixCount; ++k)
        for (int d = 1; d <= 2; ++d)
            if (s.FixFlag(k, d) != 0) s.EquationNo(s.FixNode(k), d) = 1;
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
    for (int n = 1; n <= s.Control.StageNodeCount; ++n)
        WriteLine(sot, FieldLine().Field(n, "#", 5).Field(s.EquationNo(n, 1), "0", 20).Field(s.EquationNo(n, 2), "0", 20));
    WriteLine(sot);
}
