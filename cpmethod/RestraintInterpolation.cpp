/*
 * Reads RN, RM1 and RM2 off the loaded charts. InterpolateRestraint takes the coefficients in
 * order, checks the range for each and hands the point to InterpolateRestraintChart, which finds
 * the cell and blends its four corners. A stop leaves the coefficients already read in the result,
 * with their count and a message. Nothing is kept between calls.
 */
#include "RestraintInterpolation.h"

#include "platform/NumberFormat.h"
#include "project/ProgramData.h"

#include <algorithm>

namespace {

const std::string kManually = "\r外部拘束係数の表を参考にマニュアルで設定してください。";

// Slabs longer than this restrain the whole curvature.
constexpr double kSlabFullBending = 20;

}  // namespace

double InterpolateRestraintChart(const ProgramData& Data, int type, int coef, double lh, double ecEr) {
    const int n = Data.RNRMChartColumnCount(type, coef);
    const int rows = Data.RNRMChartRowCount;
    auto X = [&](int c) { return Data.RNRMChartLH(c, type, coef); };
    auto E = [&](int r) { return Data.RNRMChartEcEr(r); };
    auto V = [&](int r, int c) { return Data.RNRMChartValue(r, c, type, coef); };
    double LH = static_cast<float>(lh);
    const double EE = static_cast<float>(ecEr);
    if (LH > X(n)) LH = X(n);

    int iLo = 1, iHi = 2;
    // The columns ascend in L/H, and a value on a column belongs to the cell on its left: with
    // columns 1, 2 and 3, an L/H of 2 takes the cell 1 to 2.
    for (int c = 1; c <= n - 1; ++c)
        if (X(c) < LH && LH <= X(c + 1)) iLo = c, iHi = c + 1;
    if (LH <= X(1)) iLo = 1, iHi = 2;
    int jLo = rows - 1, jHi = rows;
    // The rows descend in Ec/Er, so jLo is the row of the larger value and jHi that of the
    // smaller.
    for (int r = 1; r <= rows - 1; ++r)
        if (E(r) > EE && EE >= E(r + 1)) jLo = r, jHi = r + 1;
    if (EE < E(rows)) jLo = rows - 1, jHi = rows;
    if (EE >= E(1)) jLo = 1, jHi = 2;

    // Local coordinates run from -1 to 1 across the cell: xi is 1 at column iHi, eta is 1 at row
    // jLo. In the middle both are 0 and each weight is 1/4; outside the cell they pass 1 in
    // magnitude, which gives the linear extension.
    const double xi = (LH - (X(iLo) + X(iHi)) / 2) * 2 / (X(iHi) - X(iLo));
    const double eta = (EE - (E(jLo) + E(jHi)) / 2) * 2 / (E(jLo) - E(jHi));
    const double w1 = (1 - eta) * (1 - xi) / 4, w2 = (1 - eta) * (1 + xi) / 4;
    const double w3 = (1 + eta) * (1 + xi) / 4, w4 = (1 - xi) * (1 + eta) / 4;
    return w1 * V(jHi, iLo) + w2 * V(jHi, iHi) + w3 * V(jLo, iHi) + w4 * V(jLo, iLo);
}

std::string EcErBeyondChartMessage() { return "Ec/Erが外部拘束係数算出図の範囲を越えています。" + kManually; }

double FirstChartLH(const ProgramData& Data, int type) {
    double first = Data.RNRMChartLH(1, type, 0);
    for (int k = 1; k <= 2; ++k) first = std::max(first, Data.RNRMChartLH(1, type, k));
    return first;
}

RestraintResult InterpolateRestraint(const ProgramData& Data, int type, double lh, double ecEr) {
    RestraintResult result;
    if (!Data.RNRMChartLoaded) {
        result.Message = Data.RNRMChartProblem.empty()
                             ? "外部拘束係数の図表が読み込まれていません。" + kManually
                             : Data.RNRMChartProblem;
        return result;
    }
    const double LH = static_cast<float>(lh);
    const double EE = static_cast<float>(ecEr);
    for (int k = 0; k <= 2; ++k) {
        const int n = Data.RNRMChartColumnCount(type, k);
        if (type != 0 && LH > Data.RNRMChartLH(n, type, k)) {
            result.Message = "L/Hが外部拘束係数算出図の範囲を越えています。" + kManually;
            return result;
        }
        if (EE > 50) {
            result.Message = EcErBeyondChartMessage();
            return result;
        }
        result.First[k] = InterpolateRestraintChart(Data, type, k, LH, EE);
        result.Later[k] = LaterLiftFactor * result.First[k];
        // Repeated in each pass, after the chart reading, because the passes for RM1 and RM2
        // overwrite the 1 set by an earlier one.
        if (type == 0 && LH > kSlabFullBending) {
            result.First[1] = result.First[2] = 1.0;
            result.Later[1] = result.Later[2] = LaterLiftFactor;
        }
        result.Computed = k + 1;
    }
    return result;
}

std::string RestraintText(double value) { return FormatNumber(value, "0.00"); }
