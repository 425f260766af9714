/*
 * Turns one step's nodal temperature increments into element loads and Gauss point initial values,
 * and lists the loads. ReadTemperatureIncrements fills NodeTemp, CalcThermalLoad gathers the
 * corner increments of each element and hands them to CalcElementThermalLoad, and
 * PrintThermalLoads writes the resulting ElementLoad. No results are held here between steps: the
 * caller owns NodeTemp and the StepThermalLoad, and the reader's position decides which record
 * comes next.
 */
#include "ThermalLoad.h"

#include "StressModel.h"
#include "platform/NumberFormat.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"

#include <ostream>

ElementThermalLoad CalcElementThermalLoad(const ElementGeometry& geometry, const std::array<double, 5>& nodeIncrement,
                                          double E, double nu, double alpha, int AnalysisType) {
    ElementThermalLoad result;
    const DMatrix D = CalcDMatrix(E, nu, AnalysisType);
    for (int p = 1; p <= geometry.PointCount; ++p) {
        const GaussPointGeometry& point = geometry.Point[p];
        double dT = 0;
        for (int k = 1; k <= 4; ++k) dT += point.N[k] * nodeIncrement[k];
        const double eps0 = alpha * dT;

        GaussInitialValues& initial = result.Point[p];
        // In plane strain with E = 30000, nu = 0.2, alpha = 1e-5 and dT = 10, eps0 is 1e-4 and the
        // in-plane strain -1.2e-4. D then gives sx = sy = -5, and the z stress below is 0.2 *
        // (-10) - 3 = -5, the same in all three directions, as full restraint demands.
        const double inPlane = AnalysisType == 2 ? -(1 + nu) * eps0 : -eps0;
        initial.Strain[1] = inPlane;
        initial.Strain[2] = inPlane;
        // The initial shear strain is 0, so the third column of D drops out of the product.
        for (int m = 1; m <= 3; ++m) initial.Stress[m] = D[m][1] * initial.Strain[1] + D[m][2] * initial.Strain[2];
        // sz = nu (sx + sy) - E eps0 holds for the totals; the in-plane
        // initial stresses carry their share of it here.
        if (AnalysisType == 2) initial.Stress[4] = nu * (initial.Stress[1] + initial.Stress[2]) - E * eps0;

        const double sx = initial.Stress[1], sy = initial.Stress[2], txy = initial.Stress[3];
        // Adds this point's share of the integral; Load starts at zero and the subtraction
        // supplies the minus sign. Corner k owns entries 2k - 1 (x) and 2k (y), so corner 3 has 5
        // and 6.
        for (int k = 1; k <= 4; ++k) {
            result.Load[2 * k - 1] -= (point.dNdx[k] * sx + point.dNdy[k] * txy) * point.Weight;
            result.Load[2 * k] -= (point.dNdy[k] * sy + point.dNdx[k] * txy) * point.Weight;
        }
    }
    return result;
}

void ReadTemperatureIncrements(FreeFormatReader& del, int StageNodeCount, Array<double>& NodeTemp) {
    del.Number();  // step index
    del.Number();  // day
    if (!NodeTemp.IsAllocated() || NodeTemp.Rank() != 1 || NodeTemp.UBound() < StageNodeCount)
        NodeTemp.ReDim(StageNodeCount);
    for (int n = 1; n <= StageNodeCount; ++n) NodeTemp(n) = del.Number();
}

void CalcThermalLoad(const StressStage& stage, const std::vector<ElementGeometry>& geometry,
                     const Array<double>& NodeTemp, const Array<double>& ElementYoung, StepThermalLoad& load) {
    const int elements = stage.Control.StageElementCount;
    const int points = stage.Control.GaussPerElement;
    const int pointTotal = points * elements;
    // The rank is tested first, so UBound(2) is asked only of a two-dimensional array. An array
    // that already fits is not cleared; the loops below overwrite its values.
    auto shape = [](Array<double>& a, int u0, int u1) {
        if (a.Rank() != 2 || a.UBound(1) != u0 || a.UBound(2) != u1) a.ReDim(u0, u1);
    };
    shape(load.ElementLoad, elements, 8);
    shape(load.GpInitStress, 4, pointTotal);
    shape(load.GpInitStrain, 4, pointTotal);

    for (int e = 1; e <= elements; ++e) {
        std::array<double, 5> increment{};
        for (int k = 1; k <= 4; ++k) increment[k] = NodeTemp(stage.ElementNode(e, k));
        const ElementThermalLoad element =
            CalcElementThermalLoad(geometry[e], increment, ElementYoung(e), stage.ElementMaterial(e, 2),
                                   stage.ElementMaterial(e, 4), stage.Control.AnalysisType);
        for (int a = 1; a <= 8; ++a) load.ElementLoad(e, a) = element.Load[a];
        for (int p = 1; p <= geometry[e].PointCount; ++p) {
            // Columns are spaced by GaussPerElement while the loop runs to PointCount, so the two
            // must agree. With 9 points, element 2 starts at column 10.
            const int g = (e - 1) * points + p;
            for (int m = 1; m <= 4; ++m) {
                load.GpInitStress(m, g) = element.Point[p].Stress[m];
                load.GpInitStrain(m, g) = element.Point[p].Strain[m];
            }
        }
    }
}

void PrintThermalLoads(BlockOutput& sot, const Array<double>& ElementLoad, int StageElementCount) {
    static const NumberPattern number("###"), value("##.00E+00");
    FieldLine line;
    sot.Line("***** 節点荷重 *****");
    for (int e = 1; e <= StageElementCount; ++e) {
        sot.Line();
        line.Clear();
        sot.Line(line.Text("ELEMENT No.").Field(e, number, 5).Str());
        for (int d = 1; d <= 2; ++d) {
            line.Clear();
            // d = 1 picks entries 1, 3, 5, 7 and d = 2 entries 2, 4, 6, 8.
            for (int k = 1; k <= 4; ++k) line.Field(ElementLoad(e, 2 * (k - 1) + d), value, 10);
            sot.Line(line.Str());
        }
    }
}

void PrintThermalLoads(std::ostream& sot, const Array<double>& ElementLoad, int StageElementCount) {
    BlockOutput block(sot);
    PrintThermalLoads(block, ElementLoad, StageElementCount);
}
