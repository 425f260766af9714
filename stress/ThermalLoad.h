// The thermal loads of a step: the nodal temperature increments of the step
// become initial strains and stresses at the Gauss points and the equivalent
// nodal loads of every element.
//
// With the thermal strain eps0 = alpha dT the initial strain is
// (-eps0, -eps0, 0) in plane stress and (-(1 + nu) eps0, -(1 + nu) eps0, 0)
// in plane strain, where the restrained out-of-plane expansion adds nu eps0
// in the plane; the initial stress is D times it, and the element load is
// minus the integral of B^T times the initial stress.
#pragma once

#include "ElementStiffness.h"
#include "platform/Array.h"

#include <array>
#include <iosfwd>
#include <vector>

class BlockOutput;
class FreeFormatReader;
struct StressStage;

// Components 1 x, 2 y, 3 shear, 4 z (out of plane).
struct GaussInitialValues {
    std::array<double, 5> Stress{};  // N/mm2
    std::array<double, 5> Strain{};  // the z strain stays 0
};

struct ElementThermalLoad {
    ElementVector Load{};                        // (1..8)
    std::array<GaussInitialValues, 10> Point{};  // (1..PointCount)
};

// nodeIncrement(1..4): the temperature increments of the element's corners,
// °C; E, nu, alpha: its modulus at the step, Poisson's ratio and expansion
// coefficient.  In plane strain the initial z stress is nu (sx0 + sy0) -
// E eps0, so that the z stress of a step, nu (dsx + dsy) from the
// displacements plus this value, is nu (sx + sy) - E eps0 of the total
// in-plane stresses: 0 for a free element and -E eps0 / (1 - 2 nu) for a
// fully restrained one.
ElementThermalLoad CalcElementThermalLoad(const ElementGeometry& geometry, const std::array<double, 5>& nodeIncrement,
                                          double E, double nu, double alpha, int AnalysisType);

// Reads the next record of the temperature-increment file ".del": its step
// index and day (dropped), then StageNodeCount increments into NodeTemp(1..),
// which is re-dimensioned 0..StageNodeCount when it is smaller.  The k-th
// call reads the k-th record; nothing compares its index with the step.
void ReadTemperatureIncrements(FreeFormatReader& del, int StageNodeCount, Array<double>& NodeTemp);

// The step's loads and initial values over the stage.  Global Gauss points
// run element after element: g = (e - 1) PointCount + p.
struct StepThermalLoad {
    Array<double> ElementLoad;   // (element, 1..8)
    Array<double> GpInitStress;  // (1..4, g)
    Array<double> GpInitStrain;  // (1..4, g)
};

// geometry: CalcStageGeometry of the stage; ElementYoung(e): each element's
// modulus at the step.  Re-dimensions the arrays of `load` only when their
// shape differs, so a run may keep one for all its steps.
void CalcThermalLoad(const StressStage& stage, const std::vector<ElementGeometry>& geometry,
                     const Array<double>& NodeTemp, const Array<double>& ElementYoung, StepThermalLoad& load);

// The load listing of a step: "***** 節点荷重 *****", then per element an
// empty line, "ELEMENT No." with its number, its x loads and its y loads.
void PrintThermalLoads(std::ostream& sot, const Array<double>& ElementLoad, int StageElementCount);
void PrintThermalLoads(BlockOutput& sot, const Array<double>& ElementLoad, int StageElementCount);
