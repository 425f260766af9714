#include "HydrationHeat.h"

#include "numerics/SolverError.h"
#include "platform/Files.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"
#include "project/WorkFileRows.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

// ---- set.dat -----------------------------------------------------------------

HydrationConstants ReadHydrationConstants(std::istream& in) {
    // A file a person may edit as any other: each value read by the grammar
    // of a box, anything else named by its line.
    WorkFileItems items(in);
    HydrationConstants c;
    int k = 0;
    for (double* value : {&c.HydConst1, &c.HydConst2, &c.HydConst3, &c.HydConst4, &c.HydConst5, &c.HydConst6,
                          &c.HydConst7, &c.HydConst8, &c.HydConst9, &c.HydConst10, &c.HydConst11, &c.HydConst12,
                          &c.HydConst13, &c.HydConst14, &c.HydConst15, &c.HydConst16, &c.TempWeight})
        *value = items.Number(std::to_string(++k) + " 番目の値");
    // A zero divisor would turn every temperature of the run into garbage
    // without a word; a weight outside 0..1 is no mean temperature.
    const struct {
        double value;
        const char* number;
    } divisors[] = {{c.HydConst7, "7"}, {c.HydConst10, "10"}, {c.HydConst13, "13"}, {c.HydConst14, "14"}};
    for (const auto& d : divisors)
        if (d.value == 0)
            throw UserMessageError(std::string("水和発熱モデルの定数ファイル set.dat の ") + d.number +
                                   " 番目の値が 0 です。\r0 以外の値にしてください。",
                                   SolverErrorTitle);
    if (!(c.TempWeight >= 0 && c.TempWeight <= 1))
        throw UserMessageError(
            "水和発熱モデルの定数ファイル set.dat の 17 番目の値（温度の重み）は 0 から 1 の間にしてください。",
            SolverErrorTitle);
    return c;
}

HydrationConstants ReadHydrationConstants(const ProgramData& Data) {
    return ReadWholeWorkFile(JoinPath(Data.AppPath, HydrationConstantsFileName),
                             [](std::istream& in) { return ReadHydrationConstants(in); });
}

// ---- Composition files -----------------------------------------------------------

CementComposition CompositionOf(const ProgramData& Data) {
    return {Data.UnitPowder,     Data.WaterPowderRatio, Data.MineralC3A,   Data.MineralC4AF,
            Data.MineralC3S,     Data.MineralC2S,       Data.GypsumCS2H,   Data.RatioCement,
            Data.RatioSlag,      Data.RatioFlyAsh,      Data.RatioLimestone, Data.BlaineCement,
            Data.BlaineSlag,     Data.BlaineFlyAsh,     Data.BlaineLimestone, Data.AdmixCoef};
}

namespace {

// The 15 values of a composition file, in the order of its lines.
template <typename Block>
auto CompositionValues(Block& Data) {
    return std::array{&Data.UnitPowder,  &Data.WaterPowderRatio, &Data.MineralC3A,      &Data.MineralC4AF,
                      &Data.MineralC3S,  &Data.MineralC2S,       &Data.GypsumCS2H,      &Data.RatioCement,
                      &Data.RatioSlag,   &Data.RatioFlyAsh,      &Data.RatioLimestone,  &Data.BlaineCement,
                      &Data.BlaineSlag,  &Data.BlaineFlyAsh,     &Data.BlaineLimestone};
}

}  // namespace

double AdmixtureCoefficient(int type, bool* known) {
    static constexpr double kCoef[] = {5.0, 0.0, 1.2, 0.6};
    const bool inRange = type >= 1 && type <= 4;
    if (known) *known = inRange;
    return inRange ? kCoef[type - 1] : 0.0;
}

std::string CementCompositionFile(const ProgramData& Data, int lift) {
    return Data.ProjectBase + ".a" + FormatRight(lift, "0#", 2);
}

void WriteCementComposition(std::ostream& out, const ProgramData& Data, int admixType) {
    for (const double* value : CompositionValues(Data)) WriteLine(out, PrintLine().Num(*value));
    WriteLine(out, PrintLine().Num(admixType));
}

const std::array<CompositionQuantity, 15>& CompositionQuantities() {
    // A cubic metre of concrete weighs about 2300 kg: no more powder than
    // that fits in it.  Blaine values run to a few thousand cm2/g.
    static const std::array<CompositionQuantity, 15> quantities = {{
        {"単位粉体量(kg/m3)", Between(0, 3000)},
        {"水粉体比(%)", Between(0, 200)},
        {"アルミネ－トの鉱物組成", Between(0, 100)},
        {"フェライトの鉱物組成", Between(0, 100)},
        {"エ－ライトの鉱物組成", Between(0, 100)},
        {"ビ－ライトの鉱物組成", Between(0, 100)},
        {"二水石膏の鉱物組成", Between(0, 100)},
        {"セメントの粉体比率", Between(0, 100)},
        {"高炉スラグの粉体比率", Between(0, 100)},
        {"フライアッシュの粉体比率", Between(0, 100)},
        {"石灰石微粉末の粉体比率", Between(0, 100)},
        {"セメントの比表面積", Between(0, 100000)},
        {"高炉スラグの比表面積", Between(0, 100000)},
        {"フライアッシュの比表面積", Between(0, 100000)},
        {"石灰石微粉末の比表面積", Between(0, 100000)},
    }};
    return quantities;
}

int ReadCementComposition(ProgramData& Data, std::istream& in) {
    WorkFileItems items(in);
    std::array<double, 15> read{};
    for (std::size_t i = 0; i < read.size(); ++i)
        read[i] = items.NumberIn(CompositionQuantities()[i].Name, CompositionQuantities()[i].Range);
    const int type = items.Whole(kAdmixtureTypeName, 0, MaxAdmixtureType);
    items.ExpectEnd("混和剤の種類の後");
    const auto target = CompositionValues(Data);
    for (std::size_t i = 0; i < read.size(); ++i) *target[i] = read[i];
    bool known = false;
    const double coef = AdmixtureCoefficient(type, &known);
    if (known) Data.AdmixCoef = coef;
    return type;
}

int ReadCementComposition(ProgramData& Data, const std::string& path) {
    return ReadWholeWorkFile(path, [&](std::istream& in) { return ReadCementComposition(Data, in); });
}

int ReadCementComposition(ProgramData& Data, int lift) { return ReadCementComposition(Data, CementCompositionFile(Data, lift)); }

// ---- The model ---------------------------------------------------------------

double LinearInterpolate(double x, double x1, double y1, double x2, double y2) {
    return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

namespace {

struct Point {
    double Q;
    double H;
};

// Reference heat rates (cal/g/h) over the reaction's own accumulated heat.
constexpr Point kRateC3AGyp[] = {{0, 80}, {3.94, 20}, {31.52, 8}, {78.8, 4}, {197, 2}, {394, 0}};
constexpr Point kRateC4AFGyp[] = {{0, 13.54}, {1, 3.384}, {8, 1.354}, {20, 0.677}, {50, 0.338}, {100, 0}};
constexpr Point kRateC3A[] = {{0, 1.38}, {2.07, 1.38}, {6.21, 5}, {16.56, 5}, {41.4, 3.105}, {103.5, 1.656}, {207, 0}};
constexpr Point kRateC4AF[] = {{0, 0.6667}, {1, 0.6667}, {3, 1.61}, {8, 1.61}, {20, 1}, {50, 0.533}, {100, 0}};
constexpr Point kRateC3S[] = {{0, 0.8}, {1.2, 0.8}, {7.5, 3}, {18, 3}, {30, 1.5}, {60, 0.8}, {120, 0}};
constexpr Point kRateC2S[] = {{0, 0.4133}, {0.62, 0.4133}, {4.65, 0.861}, {11.2, 0.861},
                              {18.6, 0.3513}, {31, 0.2067}, {62, 0}};
constexpr Point kRateSlag[] = {{0, 0.733}, {1.1, 0.733}, {6.875, 2.75}, {16.5, 2.75}, {27.5, 0.4125}, {55, 0.22}, {110, 0}};
constexpr Point kRateFlyAsh[] = {{0, 0.005},    {0.5, 0.005},    {2.5, 0.0625},    {9, 0.0625},
                                 {15, 0.04688}, {25, 0.02188},   {42.5, 0.00531},  {50, 0}};
// Activation temperatures K (E/R, kelvin) of C3S and C2S over their
// accumulated heat: the reaction grows more sensitive to temperature in its
// acceleration period.
constexpr Point kActivationC3S[] = {{0, 5000}, {1.2, 5000}, {7.5, 6000}, {18, 6000}, {30, 5000}};
constexpr Point kActivationC2S[] = {{0, 2500}, {0.62, 2500}, {4.65, 5000}, {11.2, 5000}, {18.6, 2500}};

// The first segment whose upper point exceeds Q (so a Q on a point belongs to
// the segment that starts there); past the last point, `beyond`.
double FromTable(std::span<const Point> table, double Q, double beyond) {
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i].Q > Q) return LinearInterpolate(Q, table[i - 1].Q, table[i - 1].H, table[i].Q, table[i].H);
    return beyond;
}

// The reference rate at Q: 0 at or beyond the last point and never negative.
double ReferenceRate(std::span<const Point> table, double Q) { return std::max(FromTable(table, Q, 0.0), 0.0); }

// Past its last point the activation temperature keeps its last value.
double ActivationOf(std::span<const Point> table, double Q) { return FromTable(table, Q, table.back().H); }

// Arrhenius factor against 20 °C.
double TemperatureFactor(double K, double T) { return std::exp(-K * (1 / (T + 273) - 1.0 / 293)); }

double Clamp01(double x) { return x > 1 ? 1 : (x < 0 ? 0 : x); }

// A step that would carry the state past its full heat is shortened so that
// the state ends exactly there; the rate shrinks with it.
void CutAtLimit(double Q, double limit, double& rate, double& dQ) {
    if (dQ > 0 && Q + dQ > limit) {
        const double f = (limit - Q) / dQ;
        rate *= f;
        dQ *= f;
    }
}

// Thickness of the hydrated layer, per cent of the grain radius, from the share
// of the mineral left: 100 (1 - (left)^(1/3)), at least 1.
double LayerThickness(double Q, double full) {
    double R = 100 - Q / full * 100;
    if (R < 0) R = 0;
    double eta = 100 - std::pow(R * 10000, 0.333333);
    return eta < 1 ? 1 : eta;
}

// Factor of the free water reaching the unhydrated grain.
double FreeWaterFactor(double w) { return w >= 0 ? 1 - std::exp(-5 * std::pow(w, 2.4)) : 0.0; }

// The fineness factor (or interaction factor) that ramps from 1 to its value
// between two degrees of hydration.
void Ramp(double& factor, double percent, double from, double to) {
    if (percent < from)
        factor = 1;
    else if (percent < to)
        factor = (factor - 1) / (to - from) * (percent - from) + 1;
}

// The admixture's retardation: what the aluminates do not adsorb, over the
// silicate surface it covers, as the free water it takes.
double AdmixtureWater(const HydrationConstants& k, const CementComposition& m, double sC, double sS, double sF) {
    const double C3A = m.MineralC3A, C4AF = m.MineralC4AF, C3S = m.MineralC3S, C2S = m.MineralC2S;
    const double RC = m.RatioCement, RS = m.RatioSlag, RF = m.RatioFlyAsh, RL = m.RatioLimestone;
    const double sL = m.BlaineLimestone / 7000;
    const double X = (C4AF * 0.02 + C3A * 0.08) / 100 * RC * sC + RS * 0.005 * sS + RF * 0.025 * sF;
    double Y = m.AdmixCoef * k.HydConst5 - X;
    if (Y < 0) Y = 0;
    Y = k.HydConst6 * m.AdmixCoef + Y + RF * 0.02 * sF;
    if (Y < 0) Y = 0;
    const double Z = (C2S * 0.01 + C3S * 0.02) / 100 * RC * sC + RS * 0.005 * sS + RL * 0.15 * sL;
    return Y / Z;
}

// The interaction factor of the silicates before they ramp.
double SilicateInteraction(const CementComposition& m) {
    const double C3S = m.MineralC3S, C2S = m.MineralC2S;
    const double V = ((C2S + C3S) / 100 * m.RatioCement) / 100;
    const double a = 1 - std::exp(-5000 * std::pow(V, 10));
    const double b = std::exp(-0.48 * std::pow(C3S / C2S, 1.4));
    return (1 - b * a) * (a * 0.4 + 1) + a * 0.1;
}

// Gypsum (and sulfate) of fresh concrete.
double FreshGypsum(const HydrationConstants& k, const CementComposition& m) {
    return k.HydConst1 * m.RatioSlag / 100 + m.GypsumCS2H * m.RatioCement / 100 + k.HydConst3 * m.RatioFlyAsh / 100;
}

// Gypsum consumed (3 mol per mol of C3A, 2 per mol of C4AF): the reactions
// with gypsum take what there is.  Returns the share g they get.
double GypsumStage(const CementComposition& m, double gypsumLeft, HydrationState& dQ, double& hC3AGyp,
                   double& hC4AFGyp) {
    const double C3A = m.MineralC3A, C4AF = m.MineralC4AF, RC = m.RatioCement;
    double dG = dQ.C3AGyp / 394 * C3A * RC / 100 / 270.2 * 516.546 +
                dQ.C4AFGyp / 100 * C4AF * RC / 100 / (485.92 / 2) * 516.546;
    const double g = dG <= 0 ? 0 : Clamp01(gypsumLeft / dG);
    dQ.C3AGyp *= g;
    dQ.C4AFGyp *= g;
    hC3AGyp *= g;
    hC4AFGyp *= g;
    dG *= g;
    dQ.Gypsum = dG;
    return g;
}

// The water-powder ratio less the water bound so far (chemically bound and
// gel water); `boundSlag` and `boundFlyAsh` are HydConst8 and HydConst11
// plus 0.15.
double WaterLeft(const CementComposition& m, const HydrationState& Q, double fullSlag, double fullFlyAsh,
                 double boundSlag, double boundFlyAsh) {
    const double C3A = m.MineralC3A, C4AF = m.MineralC4AF, C3S = m.MineralC3S, C2S = m.MineralC2S;
    const double RC = m.RatioCement, RS = m.RatioSlag, RF = m.RatioFlyAsh;
    double Wraw = m.WaterPowderRatio;
    Wraw -= Q.C3APart / 207 * C3A / 100 * RC * 0.8168;
    Wraw -= Q.C4AFPart / 100 * C4AF / 100 * RC * 0.8914;
    Wraw -= (Q.C3A - Q.C3APart) / 207 * C3A / 100 * RC * 0.5501;
    Wraw -= (Q.C4AF - Q.C4AFPart) / 100 * C4AF / 100 * RC * 0.5207;
    Wraw -= Q.C3S / 120 * C3S / 100 * RC * 0.3867;
    Wraw -= Q.C2S / 62 * C2S / 100 * RC * 0.3592;
    Wraw -= Q.Slag / fullSlag * RS * boundSlag;
    Wraw -= Q.FlyAsh / fullFlyAsh * RF * boundFlyAsh;
    return Wraw;
}

// The parts of the aluminates that turn the sulfate left into monosulfate.
// Returns the share gs the sulfate allows.
double SulfateStage(const HydrationConstants& k, const CementComposition& m, double sulfateLeft, HydrationState& dQ) {
    const double C3A = m.MineralC3A, C4AF = m.MineralC4AF, RC = m.RatioCement;
    dQ.C3APart = dQ.C3A / k.HydConst13;
    dQ.C4AFPart = dQ.C4AF / k.HydConst14;
    const double dS = dQ.C3APart / 207 * C3A * RC / 100 / 270.2 * 172.182 +
                      dQ.C4AFPart / 100 * C4AF * RC / 100 / 242.99 * 172.182;
    const double gs = dS <= 0 ? 0 : Clamp01(sulfateLeft / dS);
    dQ.C3APart *= gs;
    dQ.C4AFPart *= gs;
    dQ.C3A *= gs / k.HydConst13 + 1 - gs;
    dQ.C4AF *= gs / k.HydConst14 + 1 - gs;
    dQ.Sulfate = dS * gs;
    return gs;
}

// The factor of a silicate from its interaction factor psi and its free-water
// factor; an interaction at or below 1 that the water overtakes ends.
double SilicateFactor(double& psi, double beta) {
    if (psi > 1) return psi * beta;
    const double f = std::min(psi, beta);
    if (beta <= psi) psi = 1;
    return f;
}

// The powder that reacts when calcium hydroxide holds slag and fly ash back.
double ReactingPowder(const CementComposition& m, double chiS, double betaSlag, double chiF, double betaFlyAsh) {
    double r1 = chiS < betaSlag && betaSlag > 0 ? chiS / betaSlag : 1;
    if (r1 < 0) r1 = 0;
    double r2 = chiF < betaFlyAsh && betaFlyAsh > 0 ? chiF / betaFlyAsh : 1;
    if (r2 < 0) r2 = 0;
    return m.RatioSlag * r1 + m.RatioCement + m.RatioFlyAsh * r2;
}

// Calcium hydroxide made by the silicates, taken by the ferrite, the slag and
// the fly ash.
double HydroxideMade(const HydrationConstants& k, const CementComposition& m, const HydrationState& dQ, double gs,
                     double fullSlag, double fullFlyAsh) {
    const double C4AF = m.MineralC4AF, C3S = m.MineralC3S, C2S = m.MineralC2S;
    const double RC = m.RatioCement, RS = m.RatioSlag, RF = m.RatioFlyAsh;
    return dQ.C3S / 120 * C3S / 100 * RC * 0.4868 + dQ.C2S / 62 * C2S / 100 * RC * 0.2151 -
           (1 - gs) * dQ.C4AF / 100 * C4AF / 100 * RC * 0.3049 - dQ.Slag / fullSlag * RS * k.HydConst9 -
           dQ.FlyAsh / fullFlyAsh * RF * k.HydConst12;
}

// The initial hydration becomes the state the real step starts from.
void StartFromInitial(HydrationState& Q, const HydrationState& dQ) {
    Q.C3AGyp = dQ.C3AGyp;
    Q.C4AFGyp = dQ.C4AFGyp;
    Q.C3APart = dQ.C3APart;
    Q.C4AFPart = dQ.C4AFPart;
    Q.C3A = dQ.C3A;
    Q.C4AF = dQ.C4AF;
    Q.C3S = dQ.C3S;
    Q.C2S = dQ.C2S;
    Q.Slag = dQ.Slag;
    Q.FlyAsh = dQ.FlyAsh;
    Q.Gypsum -= dQ.Gypsum;
    Q.Sulfate -= dQ.Sulfate;
}

}  // namespace

HydrationStep CalcHydrationHeat(const HydrationConstants& k, const CementComposition& m, const HydrationState& state,
                                bool firstStep, double T, double DeltaTime) {
    const double U = m.UnitPowder;
    const double C3A = m.MineralC3A, C4AF = m.MineralC4AF, C3S = m.MineralC3S, C2S = m.MineralC2S;
    const double RC = m.RatioCement, RS = m.RatioSlag, RF = m.RatioFlyAsh, RL = m.RatioLimestone;

    // 1. Entry.
    double dt = DeltaTime / 24;
    const double sC = m.BlaineCement / 3380, sS = m.BlaineSlag / 4330, sF = m.BlaineFlyAsh / 3280;
    const double kS = k.HydConst7 / 110, kF = k.HydConst10 / 50;
    const double fullSlag = k.HydConst7 / kS, fullFlyAsh = k.HydConst10 / kF;

    HydrationState Q = state;
    if (firstStep) {
        // 5. Fresh concrete: its gypsum and sulfate, nothing reacted.
        const double G0 = FreshGypsum(k, m);
        Q = HydrationState{};
        Q.Gypsum = G0;
        Q.Sulfate = G0;
        dt = k.HydConst15;
    }
    const double pC3S = Q.C3S / 120 * 100, pC2S = Q.C2S / 62 * 100;

    // 2. Retardation by the admixture.
    const double Wadm = AdmixtureWater(k, m, sC, sS, sF);

    // 3. Interaction of the silicates.
    const double psi0 = SilicateInteraction(m);

    // 4. Working values, kept from one evaluation to the next within the call.
    const double sC3A = sC, sC4AF = sC;
    double sC3S = sC, sC2S = sC, sSlag = sS;
    double psiC3S = psi0, psiC2S = psi0;
    double lamC3A = 1, lamC4AF = 1, lamC3S = 1, lamC2S = 1, lamSlag = 1;
    double wC3A = 0, wC4AF = 0, wC3S = 0, wC2S = 0, wSlag = 0, wFlyAsh = 0;
    bool adjusted = false;
    double Wadjusted = 0;
    bool initial = firstStep;

    HydrationStep result;
    HydrationState& dQ = result.Increment;
    double hC3AGyp = 0, hC4AFGyp = 0, hC3A = 0, hC4AF = 0, hC3S = 0, hC2S = 0, hSlag = 0, hFA = 0;

    for (;;) {
        // 6. C3A with gypsum.
        double r = sC * ReferenceRate(kRateC3AGyp, Q.C3AGyp) * TemperatureFactor(6500, T);
        dQ.C3AGyp = dt * r * 24;
        CutAtLimit(Q.C3AGyp, 394, r, dQ.C3AGyp);
        hC3AGyp = C3A * r / 100 * RC / 100;

        // 7. C4AF with gypsum.
        r = sC * ReferenceRate(kRateC4AFGyp, Q.C4AFGyp) * TemperatureFactor(4000, T);
        dQ.C4AFGyp = dt * r * 24;
        CutAtLimit(Q.C4AFGyp, 100, r, dQ.C4AFGyp);
        hC4AFGyp = C4AF * r / 100 * RC / 100;

        // 8. Gypsum consumed.
        const double g = GypsumStage(m, Q.Gypsum, dQ, hC3AGyp, hC4AFGyp);

        // 9. Free water: the water left over the reacting powder.
        const double Wraw = WaterLeft(m, Q, fullSlag, fullFlyAsh, k.HydConst8 + 0.15, k.HydConst11 + 0.15);
        const double Wfree = Wraw / ((RS + RC + RF) / (RL + RS + RC + RF));

        // 10. Hydrated-layer thicknesses.
        const double etaC3A = LayerThickness(Q.C3A, 207), etaC4AF = LayerThickness(Q.C4AF, 100),
                     etaC3S = LayerThickness(Q.C3S, 120), etaC2S = LayerThickness(Q.C2S, 62),
                     etaSlag = LayerThickness(Q.Slag, fullSlag), etaFlyAsh = LayerThickness(Q.FlyAsh, fullFlyAsh);

        double gs = 0, chiS = 1, chiF = 1;
        for (;;) {
            // 11. Free water reaching each mineral through its hydrated layer.
            const double W = adjusted ? Wadjusted : Wfree;
            const auto waterParameter = [&](double& w, double eta, double s) {
                if (s != 0) w = W / std::pow(eta, k.HydConst16) / std::pow(s, 0.5);
            };
            waterParameter(wC3A, etaC3A, sC3A);
            waterParameter(wC4AF, etaC4AF, sC4AF);
            waterParameter(wC3S, etaC3S, sC3S);
            waterParameter(wC2S, etaC2S, sC2S);
            waterParameter(wSlag, etaSlag, sSlag);
            waterParameter(wFlyAsh, etaFlyAsh, sF);
            const double betaC3A = FreeWaterFactor(wC3A), betaC4AF = FreeWaterFactor(wC4AF),
                         betaC3S = FreeWaterFactor(wC3S), betaC2S = FreeWaterFactor(wC2S),
                         betaSlag = FreeWaterFactor(wSlag), betaFlyAsh = FreeWaterFactor(wFlyAsh);

            // 12. C3A after the gypsum stage: only what gypsum leaves.
            r = sC3A * ReferenceRate(kRateC3A, Q.C3A) * TemperatureFactor(6500, T);
            if (Q.C3A < 2.07) lamC3A = std::exp(-2 * Wadm);
            dQ.C3A = (1 - g) * r * betaC3A * lamC3A * dt * 24;
            CutAtLimit(Q.C3A, 207, r, dQ.C3A);
            hC3A = (1 - g) * r * betaC3A * lamC3A * C3A / 100 * RC / 100;

            // 13. C4AF after the gypsum stage.
            r = sC4AF * ReferenceRate(kRateC4AF, Q.C4AF) * TemperatureFactor(4000, T);
            if (Q.C4AF < 1) lamC4AF = std::exp(-2 * Wadm);
            dQ.C4AF = (1 - g) * r * betaC4AF * lamC4AF * dt * 24;
            CutAtLimit(Q.C4AF, 100, r, dQ.C4AF);
            hC4AF = (1 - g) * r * betaC4AF * lamC4AF * C4AF / 100 * RC / 100;

            // 14. The parts that turn the sulfate left into monosulfate.
            gs = SulfateStage(k, m, Q.Sulfate, dQ);

            // 15. C3S.
            r = ReferenceRate(kRateC3S, Q.C3S);
            double A = TemperatureFactor(ActivationOf(kActivationC3S, Q.C3S), T);
            Ramp(sC3S, pC3S, 15, 25);
            r = sC3S * r * A;
            if (Q.C3S < 1.2) lamC3S = std::exp(-2 * Wadm);
            Ramp(psiC3S, pC3S, 15, 25);
            double f = SilicateFactor(psiC3S, betaC3S);
            dQ.C3S = f * r * lamC3S * dt * 24;
            CutAtLimit(Q.C3S, 120, r, dQ.C3S);
            hC3S = f * r * lamC3S * C3S / 100 * RC / 100;

            // 16. C2S.
            r = ReferenceRate(kRateC2S, Q.C2S);
            A = TemperatureFactor(ActivationOf(kActivationC2S, Q.C2S), T);
            Ramp(sC2S, pC2S, 18, 30);
            r = sC2S * r * A;
            if (Q.C2S < 0.62) lamC2S = std::exp(-2 * Wadm);
            Ramp(psiC2S, pC2S, 18, 30);
            f = SilicateFactor(psiC2S, betaC2S);
            dQ.C2S = f * r * lamC2S * dt * 24;
            CutAtLimit(Q.C2S, 62, r, dQ.C2S);
            hC2S = f * r * lamC2S * C2S / 100 * RC / 100;

            // 17. Slag and fly ash, reference rates.
            const double pS = Q.Slag / fullSlag * 100;
            Ramp(sSlag, pS, 15, 25);
            double rS = sSlag * ReferenceRate(kRateSlag, Q.Slag) * TemperatureFactor(4500, T);
            if (Q.Slag < 1.1) lamSlag = std::exp(-2 * Wadm);
            const double rF = sF * ReferenceRate(kRateFlyAsh, Q.FlyAsh) * TemperatureFactor(8000, T);

            // 18. Both need calcium hydroxide: what the step would consume
            //     against what there is.
            const double dCS = rS * lamSlag * dt * 24 / fullSlag * RS * k.HydConst9;
            const double dCF = rF * dt * 24 / fullFlyAsh * RF * k.HydConst12;
            const double D = dCS + dCF;
            double c = D <= 0 ? 10 : Q.CH / D;
            if (c < 0) c = 0;
            const double chi = 1 - std::exp(-2 * std::pow(c, 5));
            chiS = dCS == 0 ? 1 : chi;
            const double mS = std::min({chiS, betaSlag, lamSlag});
            if (std::min(chiS, betaSlag) < lamSlag) lamSlag = 1;
            dQ.Slag = rS * mS * dt * 24;
            CutAtLimit(Q.Slag, k.HydConst7, rS, dQ.Slag);
            hSlag = rS * kS * mS * RS / 100;
            if (RS == 0) dQ.Slag = 0;
            chiF = dCF == 0 ? 1 : chi;
            const double mF = std::min(chiF, betaFlyAsh);
            dQ.FlyAsh = mF * rF * dt * 24;
            hFA = kF * rF * mF * RF / 100;
            if (RF == 0) dQ.FlyAsh = 0;

            if (adjusted) break;
            // 19. Slag and fly ash held back by calcium hydroxide leave their
            //     share of the water to the rest: evaluate once more with it.
            Wadjusted = Wraw / (ReactingPowder(m, chiS, betaSlag, chiF, betaFlyAsh) / (RS + RC + RF + RL));
            adjusted = true;
        }

        // 20. Calcium hydroxide.
        dQ.CH = HydroxideMade(k, m, dQ, gs, fullSlag, fullFlyAsh);

        if (!initial) break;
        // 21. The initial hydration becomes the state the real step starts from.
        StartFromInitial(Q, dQ);
        dt = DeltaTime / 24;
        initial = false;
    }

    // 22. The heat of the step, per cubic metre and day.
    result.HydHeat = U * (((hC3S + hC3A + hC4AF + hC2S) + (hC3AGyp + hC4AFGyp)) + hSlag + hFA) * 24;
    result.Start = Q;
    return result;
}

// ---- The model prepared for a composition ----------------------------------------

namespace {

// 1 - e is exactly 1 in doubles once e is below 2^-54 (half the spacing of
// the doubles just under 1), that is once the exponent is below -37.5.  The
// free-water factor 1 - exp(-5 w^2.4) is so from w = 2.3 on; at 3 the
// exponent is -70.  The calcium-hydroxide factor 1 - exp(-2 c^5) from
// c = 1.8 on; at 2.5 the exponent is -195.
constexpr double kFreeWaterSaturated = 3;
constexpr double kHydroxideSaturated = 2.5;

double SaturatingFreeWaterFactor(double w) { return w >= kFreeWaterSaturated ? 1.0 : FreeWaterFactor(w); }

}  // namespace

double HydrationModel::Memo::FreeWater::Of(double w) {
    for (int i = 0; i < 2; ++i)
        if (W[i] == w) return Beta[i];
    W[Next] = w;
    Beta[Next] = SaturatingFreeWaterFactor(w);
    const double beta = Beta[Next];
    Next = 1 - Next;
    return beta;
}

HydrationModel::HydrationModel(const HydrationConstants& k, const CementComposition& m) : k_(k), m_(m) {
    const double RC = m.RatioCement, RS = m.RatioSlag, RF = m.RatioFlyAsh, RL = m.RatioLimestone;
    sC_ = m.BlaineCement / 3380;
    sS_ = m.BlaineSlag / 4330;
    sF_ = m.BlaineFlyAsh / 3280;
    kS_ = k.HydConst7 / 110;
    kF_ = k.HydConst10 / 50;
    fullSlag_ = k.HydConst7 / kS_;
    fullFlyAsh_ = k.HydConst10 / kF_;
    gypsum0_ = FreshGypsum(k, m);
    Wadm_ = AdmixtureWater(k, m, sC_, sS_, sF_);
    lamAdm_ = std::exp(-2 * Wadm_);
    psi0_ = SilicateInteraction(m);

    freeShare_ = (RS + RC + RF) / (RL + RS + RC + RF);
    powderTotal_ = RS + RC + RF + RL;
    boundSlag_ = k.HydConst8 + 0.15;
    boundFlyAsh_ = k.HydConst11 + 0.15;
    rootC_ = std::pow(sC_, 0.5);
    rootS_ = std::pow(sS_, 0.5);
    rootF_ = std::pow(sF_, 0.5);
    etaFresh_ = LayerThickness(0, 1);
    etaFreshSlag_ = LayerThickness(0, fullSlag_);
    etaFreshFlyAsh_ = LayerThickness(0, fullFlyAsh_);
    etaFreshPower_ = std::pow(etaFresh_, k.HydConst16);
    etaFullPower_ = std::pow(100.0, k.HydConst16);
}

HydrationStep HydrationModel::Step(const HydrationState& state, bool firstStep, double T, double DeltaTime) const {
    Memo memo;
    return Step(state, firstStep, T, DeltaTime, memo);
}

HydrationStep HydrationModel::Step(const HydrationState& state, bool firstStep, double T, double DeltaTime,
                                   Memo& memo) const {
    const HydrationConstants& k = k_;
    const double U = m_.UnitPowder;
    const double C3A = m_.MineralC3A, C4AF = m_.MineralC4AF, C3S = m_.MineralC3S, C2S = m_.MineralC2S;
    const double RC = m_.RatioCement, RS = m_.RatioSlag, RF = m_.RatioFlyAsh;
    const double sC = sC_, sS = sS_, sF = sF_, kS = kS_, kF = kF_, fullSlag = fullSlag_, fullFlyAsh = fullFlyAsh_;

    double dt = DeltaTime / 24;
    HydrationState Q = state;
    if (firstStep) {
        Q = HydrationState{};
        Q.Gypsum = gypsum0_;
        Q.Sulfate = gypsum0_;
        dt = k.HydConst15;
    }
    const double pC3S = Q.C3S / 120 * 100, pC2S = Q.C2S / 62 * 100;

    // The temperature factors of the fixed activation temperatures.
    const double inverseT = 1 / (T + 273) - 1.0 / 293;
    const double A6500 = std::exp(-6500.0 * inverseT), A4000 = std::exp(-4000.0 * inverseT),
                 A4500 = std::exp(-4500.0 * inverseT), A8000 = std::exp(-8000.0 * inverseT);

    const double sC3A = sC, sC4AF = sC;
    double sC3S = sC, sC2S = sC, sSlag = sS;
    double psiC3S = psi0_, psiC2S = psi0_;
    double lamC3A = 1, lamC4AF = 1, lamC3S = 1, lamC2S = 1, lamSlag = 1;
    double wC3A = 0, wC4AF = 0, wC3S = 0, wC2S = 0, wSlag = 0, wFlyAsh = 0;
    auto& [mC3A, mC4AF, mC3S, mC2S, mSlag, mFlyAsh] = memo.Water;
    bool adjusted = false;
    double Wadjusted = 0;
    bool initial = firstStep;

    HydrationStep result;
    HydrationState& dQ = result.Increment;
    double hC3AGyp = 0, hC4AFGyp = 0, hC3A = 0, hC4AF = 0, hC3S = 0, hC2S = 0, hSlag = 0, hFA = 0;

    // A mineral not yet reacted: 100 less the cube root of a full grain.
    const auto thickness = [](double q, double full, double fresh) { return q == 0 ? fresh : LayerThickness(q, full); };
    const auto thicknessPower = [&](double eta) {
        // The shipped constants take the thickness itself; pow gives a
        // result that is a double exactly, x to the power 1, as x.
        if (k.HydConst16 == 1) return eta;
        if (eta == etaFresh_) return etaFreshPower_;
        if (eta == 100) return etaFullPower_;
        return std::pow(eta, k.HydConst16);
    };
    const auto root = [&](double s) {
        if (s == sC) return rootC_;
        if (s == sS) return rootS_;
        if (s == sF) return rootF_;
        return std::pow(s, 0.5);
    };

    for (;;) {
        // Everything worked out from the state alone: the bound water, the
        // layers to their power, the reference rates and activation
        // temperatures, the same in both passes of a step.
        if (memo.Model != this || std::memcmp(&memo.State, &Q, sizeof Q) != 0) {
            memo.Wraw = WaterLeft(m_, Q, fullSlag, fullFlyAsh, boundSlag_, boundFlyAsh_);
            memo.Power = {thicknessPower(thickness(Q.C3A, 207, etaFresh_)),
                          thicknessPower(thickness(Q.C4AF, 100, etaFresh_)),
                          thicknessPower(thickness(Q.C3S, 120, etaFresh_)),
                          thicknessPower(thickness(Q.C2S, 62, etaFresh_)),
                          thicknessPower(thickness(Q.Slag, fullSlag, etaFreshSlag_)),
                          thicknessPower(thickness(Q.FlyAsh, fullFlyAsh, etaFreshFlyAsh_))};
            memo.Rate = {ReferenceRate(kRateC3A, Q.C3A),       ReferenceRate(kRateC4AF, Q.C4AF),
                         ReferenceRate(kRateC3S, Q.C3S),       ReferenceRate(kRateC2S, Q.C2S),
                         ReferenceRate(kRateSlag, Q.Slag),     ReferenceRate(kRateFlyAsh, Q.FlyAsh),
                         ReferenceRate(kRateC3AGyp, Q.C3AGyp), ReferenceRate(kRateC4AFGyp, Q.C4AFGyp)};
            memo.KC3S = ActivationOf(kActivationC3S, Q.C3S);
            memo.KC2S = ActivationOf(kActivationC2S, Q.C2S);
            memo.State = Q;
            memo.Model = this;
        }
        const double Wraw = memo.Wraw;
        const double Wfree = Wraw / freeShare_;
        const auto [powC3A, powC4AF, powC3S, powC2S, powSlag, powFlyAsh] = memo.Power;
        const auto [rC3A, rC4AF, rC3S, rC2S, rSlag, rFlyAsh, rC3AGyp, rC4AFGyp] = memo.Rate;
        const double AC3S = std::exp(-memo.KC3S * inverseT);
        const double AC2S = memo.KC2S == memo.KC3S ? AC3S : std::exp(-memo.KC2S * inverseT);

        double r = sC * rC3AGyp * A6500;
        dQ.C3AGyp = dt * r * 24;
        CutAtLimit(Q.C3AGyp, 394, r, dQ.C3AGyp);
        hC3AGyp = C3A * r / 100 * RC / 100;

        r = sC * rC4AFGyp * A4000;
        dQ.C4AFGyp = dt * r * 24;
        CutAtLimit(Q.C4AFGyp, 100, r, dQ.C4AFGyp);
        hC4AFGyp = C4AF * r / 100 * RC / 100;

        const double g = GypsumStage(m_, Q.Gypsum, dQ, hC3AGyp, hC4AFGyp);

        double gs = 0, chiS = 1, chiF = 1;
        for (;;) {
            const double W = adjusted ? Wadjusted : Wfree;
            const auto waterParameter = [&](double& w, double power, double s) {
                if (s != 0) w = W / power / root(s);
            };
            waterParameter(wC3A, powC3A, sC3A);
            waterParameter(wC4AF, powC4AF, sC4AF);
            waterParameter(wC3S, powC3S, sC3S);
            waterParameter(wC2S, powC2S, sC2S);
            waterParameter(wSlag, powSlag, sSlag);
            waterParameter(wFlyAsh, powFlyAsh, sF);
            const double betaC3A = mC3A.Of(wC3A), betaC4AF = mC4AF.Of(wC4AF), betaC3S = mC3S.Of(wC3S),
                         betaC2S = mC2S.Of(wC2S), betaSlag = mSlag.Of(wSlag), betaFlyAsh = mFlyAsh.Of(wFlyAsh);

            r = sC3A * rC3A * A6500;
            if (Q.C3A < 2.07) lamC3A = lamAdm_;
            dQ.C3A = (1 - g) * r * betaC3A * lamC3A * dt * 24;
            CutAtLimit(Q.C3A, 207, r, dQ.C3A);
            hC3A = (1 - g) * r * betaC3A * lamC3A * C3A / 100 * RC / 100;

            r = sC4AF * rC4AF * A4000;
            if (Q.C4AF < 1) lamC4AF = lamAdm_;
            dQ.C4AF = (1 - g) * r * betaC4AF * lamC4AF * dt * 24;
            CutAtLimit(Q.C4AF, 100, r, dQ.C4AF);
            hC4AF = (1 - g) * r * betaC4AF * lamC4AF * C4AF / 100 * RC / 100;

            gs = SulfateStage(k, m_, Q.Sulfate, dQ);

            r = rC3S;
            Ramp(sC3S, pC3S, 15, 25);
            r = sC3S * r * AC3S;
            if (Q.C3S < 1.2) lamC3S = lamAdm_;
            Ramp(psiC3S, pC3S, 15, 25);
            double f = SilicateFactor(psiC3S, betaC3S);
            dQ.C3S = f * r * lamC3S * dt * 24;
            CutAtLimit(Q.C3S, 120, r, dQ.C3S);
            hC3S = f * r * lamC3S * C3S / 100 * RC / 100;

            r = rC2S;
            Ramp(sC2S, pC2S, 18, 30);
            r = sC2S * r * AC2S;
            if (Q.C2S < 0.62) lamC2S = lamAdm_;
            Ramp(psiC2S, pC2S, 18, 30);
            f = SilicateFactor(psiC2S, betaC2S);
            dQ.C2S = f * r * lamC2S * dt * 24;
            CutAtLimit(Q.C2S, 62, r, dQ.C2S);
            hC2S = f * r * lamC2S * C2S / 100 * RC / 100;

            const double pS = Q.Slag / fullSlag * 100;
            Ramp(sSlag, pS, 15, 25);
            double rS = sSlag * rSlag * A4500;
            if (Q.Slag < 1.1) lamSlag = lamAdm_;
            const double rF = sF * rFlyAsh * A8000;

            const double dCS = rS * lamSlag * dt * 24 / fullSlag * RS * k.HydConst9;
            const double dCF = rF * dt * 24 / fullFlyAsh * RF * k.HydConst12;
            const double D = dCS + dCF;
            double c = D <= 0 ? 10 : Q.CH / D;
            if (c < 0) c = 0;
            const double chi = c >= kHydroxideSaturated ? 1.0 : 1 - std::exp(-2 * std::pow(c, 5));
            chiS = dCS == 0 ? 1 : chi;
            const double mS = std::min({chiS, betaSlag, lamSlag});
            if (std::min(chiS, betaSlag) < lamSlag) lamSlag = 1;
            dQ.Slag = rS * mS * dt * 24;
            CutAtLimit(Q.Slag, k.HydConst7, rS, dQ.Slag);
            hSlag = rS * kS * mS * RS / 100;
            if (RS == 0) dQ.Slag = 0;
            chiF = dCF == 0 ? 1 : chi;
            const double mF = std::min(chiF, betaFlyAsh);
            dQ.FlyAsh = mF * rF * dt * 24;
            hFA = kF * rF * mF * RF / 100;
            if (RF == 0) dQ.FlyAsh = 0;

            if (adjusted) break;
            Wadjusted = Wraw / (ReactingPowder(m_, chiS, betaSlag, chiF, betaFlyAsh) / powderTotal_);
            adjusted = true;
        }

        dQ.CH = HydroxideMade(k, m_, dQ, gs, fullSlag, fullFlyAsh);

        if (!initial) break;
        StartFromInitial(Q, dQ);
        dt = DeltaTime / 24;
        initial = false;
    }

    result.HydHeat = U * (((hC3S + hC3A + hC4AF + hC2S) + (hC3AGyp + hC4AFGyp)) + hSlag + hFA) * 24;
    result.Start = Q;
    return result;
}

HydrationState Advanced(const HydrationStep& step) {
    const HydrationState& s = step.Start;
    const HydrationState& d = step.Increment;
    HydrationState n;
    n.C3AGyp = s.C3AGyp + d.C3AGyp;
    n.C4AFGyp = s.C4AFGyp + d.C4AFGyp;
    n.C3APart = s.C3APart + d.C3APart;
    n.C4AFPart = s.C4AFPart + d.C4AFPart;
    n.C3A = s.C3A + d.C3A;
    n.C4AF = s.C4AF + d.C4AF;
    n.C3S = s.C3S + d.C3S;
    n.C2S = s.C2S + d.C2S;
    n.Slag = s.Slag + d.Slag;
    n.FlyAsh = s.FlyAsh + d.FlyAsh;
    n.Gypsum = s.Gypsum - d.Gypsum;
    n.Sulfate = s.Sulfate - d.Sulfate;
    n.CH = s.CH + d.CH;
    return n;
}

// ---- Over a run ----------------------------------------------------------------

void HydrationHeatRun::LoadComposition(ProgramData& Data, int lift) {
    assert(lift >= 0);
    const std::string path = CementCompositionFile(Data, lift);
    try {
        ReadCementComposition(Data, lift);
    } catch (const RunTimeError& e) {
        if (e.Number() != Err::FileNotFound) throw;
        throw UserMessageError("リフト " + std::to_string(lift) + " のセメントの鉱物組成のファイルがありません。\r" + path +
                               "\r\r複合水和発熱モデルを使うリフトごとに鉱物組成を設定してください。",
                               SolverErrorTitle);
    }
    const CementComposition composition = CompositionOf(Data);
    // A cement without C3S and C2S, or a powder with nothing for the
    // admixture to act on, makes the model divide by zero: every temperature
    // of the run would be garbage.
    const HydrationStep trial = CalcHydrationHeat(constants_, composition, {}, true, 20, 0.24);
    const HydrationState next = Advanced(trial);
    const double values[] = {trial.HydHeat, next.C3AGyp, next.C4AFGyp, next.C3A,    next.C4AF,    next.C3S,
                             next.C2S,      next.Slag,   next.FlyAsh,  next.Gypsum, next.Sulfate, next.CH};
    for (double v : values)
        if (!std::isfinite(v))
            throw UserMessageError("リフト " + std::to_string(lift) +
                                   " のセメントの鉱物組成では水和発熱量を計算できません。\r" + path +
                                   "\r\r鉱物組成（C3S、C2S）と粉体比率を確かめてください。",
                                   SolverErrorTitle);
    if (compositions_.size() <= static_cast<std::size_t>(lift)) {
        compositions_.resize(lift + 1);
        models_.resize(lift + 1);
    }
    compositions_[lift] = composition;
    models_[lift] = std::make_unique<HydrationModel>(constants_, composition);
}

bool HydrationHeatRun::HasComposition(int lift) const {
    return lift >= 0 && static_cast<std::size_t>(lift) < compositions_.size() && compositions_[lift].has_value();
}

double HydrationHeatRun::MeanTemperature(const double (&TempNew)[4], const double (&TempOld)[4]) const {
    const double w = constants_.TempWeight;
    double sum = 0;
    for (int k = 0; k < 4; ++k) sum += (1 - w) * TempNew[k] + w * TempOld[k];
    return sum / 4;
}

double HydrationHeatRun::ElementHeat(int element, int lift, double T, double DeltaTime, bool commit) {
    assert(HasComposition(lift) && element >= 0);
    if (states_.size() <= static_cast<std::size_t>(element)) {
        states_.resize(element + 1);
        started_.resize(element + 1, 0);
        memos_.resize(element + 1);
    }
    const HydrationStep step =
        plain_ ? CalcHydrationHeat(constants_, *compositions_[lift], states_[element], !started_[element], T, DeltaTime)
               : models_[lift]->Step(states_[element], !started_[element], T, DeltaTime, memos_[element]);
    if (commit) {
        states_[element] = Advanced(step);
        started_[element] = 1;
    }
    return step.HydHeat * HydrationHeatLoadFactor;
}

void HydrationHeatRun::Reserve(int elementCount) {
    if (states_.size() <= static_cast<std::size_t>(elementCount)) {
        states_.resize(static_cast<std::size_t>(elementCount) + 1);
        started_.resize(static_cast<std::size_t>(elementCount) + 1, 0);
        memos_.resize(static_cast<std::size_t>(elementCount) + 1);
    }
}

bool HydrationHeatRun::Started(int element) const {
    return element >= 0 && static_cast<std::size_t>(element) < started_.size() && started_[element];
}

const HydrationState& HydrationHeatRun::State(int element) const {
    assert(Started(element));
    return states_[element];
}
