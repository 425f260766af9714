// The adiabatic temperature-rise parameters proposed for a lift from its
// cement type, unit cement content and placing temperature: the ultimate
// rise Q∞ and the rate constant r of Q(t) = Q∞ (1 − exp(−r (t − t0)^s)).
#pragma once

#include <array>
#include <string_view>

// The cement list of the lift dialog, in list order; the last entry
// ("マニュアル入力") has no coefficients.
extern const std::array<std::string_view, 7> CementNames;

struct AdiabaticRise {
    double FinalTemp;  // Q∞, °C
    double RiseRate;   // r, 1/day
};

// Q∞ = a C + b and r = g C + h, with a, b, g, h interpolated linearly in the
// placing temperature T (°C) between the table values at 10, 20 and 30 °C,
// continued with the end slopes and held below 0 °C and above 40 °C.
// C is the unit cement content in kg/m3.  A cement not in the table gives 0.
AdiabaticRise CalcAdiabaticTemperatureRise(std::string_view cement, double cementContent, double placingTemp);
