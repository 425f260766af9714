/*
 * Looks up a cement by its exact name, brings its four coefficients to the placing temperature and
 * puts the cement content into two linear formulas. The table holds three temperatures, and one
 * helper serves all four coefficients.
 */
#include "AdiabaticTemperatureRise.h"

const std::array<std::string_view, 7> CementNames = {
    "普通ポルトランドセメント", "中庸熱ポルトランドセメント", "早強ポルトランドセメント", "低熱ポルトランドセメント",
    "高炉セメントＢ種", "フライアッシュセメントＢ種", "マニュアル入力"
};

namespace {

// a, b, g, h at placing temperatures of 10, 20 and 30 °C.
struct CementCoefficients {
    std::string_view Name;
    // The first index is the temperature (10, 20, 30 °C), the second the coefficient in the order
    // a, b, g, h.
    double At[3][4];
};

const CementCoefficients kCoefficients[] = {
    {"普通ポルトランドセメント",
     {{0.12, 11.0, 0.0015, 0.135}, {0.11, 13.0, 0.0038, -0.036}, {0.11, 12.0, 0.004, 0.337}}},
    {"中庸熱ポルトランドセメント",
     {{0.11, 6.0, 0.0003, 0.303}, {0.10, 9.0, 0.0015, 0.279}, {0.11, 9.0, 0.0021, 0.299}}},
    {"早強ポルトランドセメント",
     {{0.13, 15.0, 0.0016, 0.478}, {0.13, 12.0, 0.0025, 0.65}, {0.13, 10.0, 0.0014, 1.72}}},
    {"低熱ポルトランドセメント",
     {{0.11, 4.2, 0.0006, 0.105}, {0.10, 8.0, 0.0012, 0.071}, {0.10, 9.4, 0.0019, 0.055}}},
    {"高炉セメントＢ種",
     {{0.13, 13.2, 0.0013, 0.034}, {0.13, 11.9, 0.0018, 0.148}, {0.13, 10.9, 0.0023, 0.396}}},
    {"フライアッシュセメントＢ種",
     {{0.15, 3.7, 0.0011, 0.107}, {0.14, 4.5, 0.0019, 0.213}, {0.14, 4.5, 0.003, 0.487}}},
};

// A coefficient at temperature t from its values at 10, 20 and 30 °C.
double Interpolate(double x10, double x20, double x30, double t) {
    // The held end values equal the sloped branches at 0 and 40, so there is no jump: 0.12 and
    // 0.11 give 0.13 at 0 °C.
    if (t <= 0) return x10 - (x20 - x10);
    if (t <= 10) return x10 - ((x20 - x10) / 10) * (10 - t);
    if (t <= 20) return ((x20 - x10) / 10) * (t - 10) + x10;
    if (t <= 30) return ((x30 - x20) / 10) * (t - 20) + x20;
    if (t <= 40) return ((x30 - x20) / 10) * (t - 30) + x30;
    return (x30 - x20) + x30;
}

}  // namespace

AdiabaticRise CalcAdiabaticTemperatureRise(std::string_view cement, double cementContent, double placingTemp) {
    // An unmatched name leaves these zeros.
    double x[4] = {0, 0, 0, 0};
    for (const auto& row : kCoefficients)
        if (row.Name == cement)
            for (int i = 0; i < 4; ++i) x[i] = Interpolate(row.At[0][i], row.At[1][i], row.At[2][i], placingTemp);
    const double a = x[0], b = x[1], g = x[2], h = x[3];
    // Ordinary cement, 300 kg/m3, 20 °C: 0.11 × 300 + 13 = 46 and 0.0038 × 300 − 0.036 = 1.104.
    return {cementContent * a + b, g * cementContent + h};
}
