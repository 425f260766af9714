// Element routines of the heat conduction: the Gauss rule, the conductivity
// and capacity matrices of the 4-node quadrilateral, its heat-generation
// weights, and the 2-node heat-transfer edge.
//
// Each routine works on one element and returns its local matrices; the
// assembly into the band is a separate loop (ThermalStep.h).  Arrays are
// indexed from 1 like the element's local nodes; index 0 is unused.
#pragma once

#include "platform/RunTime.h"

#include <array>
#include <string>

// The conductivity entered in W/m°C and the heat-transfer coefficient in
// W/m2°C are multiplied by this factor to reach the kJ/h of the capacity and
// heat terms.  The exact conversion would be 3.6; the method has always used
// 4.0 and engineers' results rest on it, so one constant serves both terms
// (heat spreads about 11 % faster than the typed values say; the README tells
// users so).
inline constexpr double ConductivityFactor = 4.0;

// Weight of the new temperatures in the step (Crank-Nicolson): stable at any
// step, but a step longer than about 3 dx²/a lets the temperatures next to
// a sudden change ring (the README gives users the rule).
inline constexpr double Theta = 0.5;

// A heat-transfer period whose start step holds this value is never used.
inline constexpr int PeriodNotUsed = 9999;

// Gauss-Legendre rule on [-1, 1] with 1, 2 or 3 points, positions 1..Count.
// The values are the stored decimals, not computed from the roots.
struct GaussRule {
    int Count = 0;
    std::array<double, 4> Abscissa{};
    std::array<double, 4> Weight{};
};
GaussRule SetThermalGaussPoints(int GaussPerDirection);

// (d, k): coordinate d (1 x, 2 y, metres) of local node k.
using ElementNodeData = std::array<std::array<double, 5>, 3>;
using ElementMatrix = std::array<std::array<double, 5>, 5>;

struct ThermalMaterial {
    double Conductivity = 0;  // W/m°C, as entered
    double Density = 0;       // kg/m3
    double SpecificHeat = 0;  // kJ/kg°C
    double Thickness = 0;     // m; 0 applies no thickness factor
};

// A Jacobian determinant of zero at a Gauss point: the element or edge has no
// area or length.  Carries the message the user gets; the run that meets it
// leaves the previous listing and results as they were.
class JacobianError : public UserMessageError {
public:
    static JacobianError Element(int lift, int element);
    static JacobianError Edge(int lift, int edge, int element);

private:
    explicit JacobianError(std::string text);
};

// Both element matrices and, per Gauss point g = 1..Count², the integration
// weight times each shape value, w N_k with w = detJ W_a W_b (times the
// thickness when it is not 0): what a uniform heat source multiplies.
struct ThermalElementMatrices {
    ElementMatrix Conductivity{};  // 4.0 k ∫ ∇Ni·∇Nj dA
    ElementMatrix Capacity{};      // ρ c ∫ Ni Nj dA (consistent)
    std::array<std::array<double, 5>, 10> LoadWeight{};
    int PointCount = 0;
};

// Points run with ξ outer and η inner; a determinant of zero at any point
// raises JacobianError naming the element.  A clockwise element gives the
// same matrices as a counter-clockwise one (the determinant's absolute value).
ThermalElementMatrices CalcThermalElementMatrix(int lift, int element, const ElementNodeData& xy,
                                                const ThermalMaterial& material, const GaussRule& rule);

// Heat of a step in a heat-generating element: q = c ρ ΔQ / Δt, kJ/m3h, with
// ΔQ the rise of the adiabatic curve over the step (°C) and Δt in hours.
double AdiabaticHeat(const ThermalMaterial& material, double riseIncrement, double deltaTime);

// fe(k) = Σ_g w N_k q, the nodal loads of a uniform heat q.
std::array<double, 5> HeatGenerationLoad(const ThermalElementMatrices& element, double q);

// The coefficient of a heat-transfer edge at a step, as entered (W/m2°C):
// period 1 until step1, period 2 from step1, period 3 from step2 (also before
// step1); a start step of PeriodNotUsed never begins.
double EdgeCoefficient(int step1, int step2, const std::array<double, 4>& coef, int currentStep);

// A heat-transfer edge of `length` metres as a 2-node line element with
// coefficient h' = 4.0 h and ambient Ta: ke(i, k) = ∫ Ni Nk h' ds and
// fe(i) = ∫ Ni h' Ta ds, times the thickness when it is not 0.
struct EdgeMatrices {
    std::array<std::array<double, 3>, 3> Stiffness{};
    std::array<double, 3> Load{};
};
// A length of zero raises JacobianError naming the edge.
EdgeMatrices CalcHeatTransferEdge(int lift, int edge, int element, double length, double thickness,
                                  double coefficient, double ambient, const GaussRule& rule);
