// The composite hydration-heat model: the heat of hydration of one element in
// one step, computed reaction by reaction (C3A and C4AF with and without
// gypsum, C3S, C2S, blast-furnace slag and fly ash) from the lift's cement
// composition, the element's mean temperature and the reaction state the
// element has accumulated since its concrete was placed.
//
// Heats are in cal per gram of the reacting mineral (the classic full heats:
// C3S 120, C2S 62, C3A 207, C4AF 100); HydHeat is the heat of a cubic metre
// of concrete per day, kcal/m3/day.
#pragma once

#include "platform/FieldRange.h"

#include <array>
#include <istream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct ProgramData;

// The 17 constants of "set.dat", in the order of the file.
struct HydrationConstants {
    double HydConst1 = 0;   // gypsum dihydrate in the slag, % of the slag
    double HydConst2 = 0;   // read and not used
    double HydConst3 = 0;   // gypsum dihydrate in the fly ash, % of the fly ash
    double HydConst4 = 0;   // read and not used
    double HydConst5 = 0;   // admixture left after adsorption on the aluminates, per unit AdmixCoef
    double HydConst6 = 0;   // admixture that retards whatever the adsorption, per unit AdmixCoef
    double HydConst7 = 0;   // full heat of the slag reaction, cal/g
    double HydConst8 = 0;   // chemically bound water of the slag reaction, g/g
    double HydConst9 = 0;   // calcium hydroxide consumed by the slag reaction, g/g
    double HydConst10 = 0;  // full heat of the fly-ash reaction, cal/g
    double HydConst11 = 0;  // chemically bound water of the fly-ash reaction, g/g
    double HydConst12 = 0;  // calcium hydroxide consumed by the fly-ash reaction, g/g
    double HydConst13 = 0;  // divisor of the C3A increment that consumes sulfate
    double HydConst14 = 0;  // the same for C4AF
    double HydConst15 = 0;  // days of the initial hydration when the concrete is placed
    double HydConst16 = 0;  // exponent of the hydrated-layer thickness in the free-water measure
    double TempWeight = 0;  // weight of the old temperature in an element's mean temperature
};

inline constexpr const char* HydrationConstantsFileName = "set.dat";

// Reads the 17 numbers by free-format input.  A file that ends early raises
// error 62; constants the model divides by (HydConst7, 10, 13, 14) that are
// 0, and a TempWeight outside 0..1, are refused with a message.
HydrationConstants ReadHydrationConstants(std::istream& in);
// The same from "set.dat" in the program's folder, AppPath; a missing file
// raises error 53.
HydrationConstants ReadHydrationConstants(const ProgramData& Data);

// The composition of one lift, under the names of the data block.
struct CementComposition {
    double UnitPowder = 0;        // kg/m3
    double WaterPowderRatio = 0;  // %
    double MineralC3A = 0;        // weight % of the cement
    double MineralC4AF = 0;
    double MineralC3S = 0;
    double MineralC2S = 0;
    double GypsumCS2H = 0;
    double RatioCement = 0;       // weight % of the powder
    double RatioSlag = 0;
    double RatioFlyAsh = 0;
    double RatioLimestone = 0;
    double BlaineCement = 0;      // cm2/g
    double BlaineSlag = 0;
    double BlaineFlyAsh = 0;
    double BlaineLimestone = 0;
    double AdmixCoef = 0;
};

CementComposition CompositionOf(const ProgramData& Data);

// Admixture types 1 to 4 and their coefficients; 0 for any other type, with
// `known` false.
double AdmixtureCoefficient(int type, bool* known = nullptr);

// ProjectBase + ".a" + the lift as two digits (".a01", ".a12").
std::string CementCompositionFile(const ProgramData& Data, int lift);

// The 15 values of a composition, in the order of the lines of its file:
// the name the composition window gives each box, and the range of what the
// box and the line hold (an amount, a percentage, a surface is not negative;
// a percentage is at most 100).
struct CompositionQuantity {
    const char* Name;
    FieldRange Range;
};
const std::array<CompositionQuantity, 15>& CompositionQuantities();
// The admixture type's line: 1 to 4, or 0 when none is chosen.
inline constexpr const char* kAdmixtureTypeName = "混和剤の種類";
inline constexpr int MaxAdmixtureType = 4;

// Writes the 16 lines of a composition or settings file: the 15 values of the
// data block and the admixture type (0 when none is chosen).
void WriteCementComposition(std::ostream& out, const ProgramData& Data, int admixType);

// Reads the 15 values and the admixture type of a composition or settings
// file into the data block, the one reader of these files, for the thermal
// run and the composition window alike: each line one value in its range
// (CompositionQuantities), read by the grammar of a box; a type 1 to 4 also
// sets AdmixCoef.  Anything else raises WorkFileError naming the line and
// the value, and nothing is stored (a file that ends early raises error 62).
// Returns the type.
int ReadCementComposition(ProgramData& Data, std::istream& in);
// The same from the file at path, naming it in what it raises.
int ReadCementComposition(ProgramData& Data, const std::string& path);
// The lift's composition file; a missing file raises error 53.
int ReadCementComposition(ProgramData& Data, int lift);

// y1 + (x - x1) (y2 - y1) / (x2 - x1).
double LinearInterpolate(double x, double x1, double y1, double x2, double y2);
inline double LinearInterpolate2(double x, double x1, double y1, double x2, double y2) {
    return LinearInterpolate(x, x1, y1, x2, y2);
}

// The reaction state of one element: the accumulated heat of each reaction,
// the gypsum and sulfate left and the calcium hydroxide balance (all per
// cent of the powder for the last three).  The same thirteen values, as
// increments, are the result of a step; Gypsum and Sulfate are then the
// amounts consumed.
struct HydrationState {
    double C3AGyp = 0;    // C3A with gypsum, up to 394
    double C4AFGyp = 0;   // C4AF with gypsum, up to 100
    double C3APart = 0;   // part of the C3A state that consumed sulfate
    double C4AFPart = 0;  // the same for C4AF
    double C3A = 0;       // C3A after the gypsum stage, up to 207
    double C4AF = 0;      // C4AF after the gypsum stage, up to 100
    double C3S = 0;       // up to 120
    double C2S = 0;       // up to 62
    double Slag = 0;      // up to HydConst7
    double FlyAsh = 0;    // up to the end of its table, 50
    double Gypsum = 0;
    double Sulfate = 0;
    double CH = 0;
};

struct HydrationStep {
    double HydHeat = 0;        // kcal/m3/day
    HydrationState Increment;  // the increments of the step
    HydrationState Start;      // the state they apply to (after the initial hydration on a first step)
};

// One element and one step of DeltaTime hours at the mean temperature T (°C).
// On the element's first step (`firstStep`) `state` is ignored: the element
// starts with its gypsum and sulfate and nothing reacted, and the initial
// hydration of HydConst15 days is computed before the step itself.  The state
// is not changed; Advanced gives the state at the end of the step.
HydrationStep CalcHydrationHeat(const HydrationConstants& constants, const CementComposition& composition,
                                const HydrationState& state, bool firstStep, double T, double DeltaTime);

// The state at the end of the step: Start plus the increments, the gypsum and
// sulfate consumed taken off.
HydrationState Advanced(const HydrationStep& step);

// The same model prepared for one composition, for the millions of calls of
// a run: what depends on the composition and the constants alone is worked
// out once, each temperature factor once a call, and a power or exponential
// whose argument repeats, or whose result is known exactly (a free-water or
// calcium-hydroxide factor 1 - e whose e is too small to change 1), is not
// evaluated.  Every operation that is left runs in the order of
// CalcHydrationHeat, so a step gives the same bits.
class HydrationModel {
public:
    HydrationModel(const HydrationConstants& constants, const CementComposition& composition);

    // What a step works out from the state alone (the same in both passes of
    // a step, which differ in temperature only) and the free-water factors
    // it met, kept for one element from call to call.  Every entry is keyed
    // on the exact bits it was computed from, so a stale one is never used.
    struct Memo {
        // A free-water factor for each of the last two water parameters of
        // a mineral; a NaN key matches nothing.
        struct FreeWater {
            double W[2] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
            double Beta[2] = {0, 0};
            int Next = 0;
            double Of(double w);
        };
        const HydrationModel* Model = nullptr;
        HydrationState State;      // the key of what follows
        double Wraw = 0;           // free water before the share of the reacting powder
        std::array<double, 6> Power{};  // layer thickness to HydConst16: C3A C4AF C3S C2S slag fly ash
        std::array<double, 8> Rate{};   // reference rates, the same six, then C3A and C4AF with gypsum
        double KC3S = 0, KC2S = 0;      // activation temperatures
        std::array<FreeWater, 6> Water;
    };

    HydrationStep Step(const HydrationState& state, bool firstStep, double T, double DeltaTime) const;
    HydrationStep Step(const HydrationState& state, bool firstStep, double T, double DeltaTime, Memo& memo) const;

private:
    HydrationConstants k_;
    CementComposition m_;
    double sC_, sS_, sF_;                   // fineness against the reference Blaine values
    double kS_, kF_, fullSlag_, fullFlyAsh_;
    double gypsum0_;                        // gypsum and sulfate of fresh concrete
    double Wadm_, lamAdm_;                  // the admixture's retardation and its factor
    double psi0_;                           // interaction of the silicates
    double freeShare_, powderTotal_;        // the reacting share of the powder and the powder
    double boundSlag_, boundFlyAsh_;        // water bound by the slag and the fly ash
    double rootC_, rootS_, rootF_;          // the fineness values to the power 0.5
    double etaFresh_, etaFreshSlag_, etaFreshFlyAsh_;  // layer thickness of a mineral not yet reacted
    double etaFreshPower_;                  // the first to HydConst16
    double etaFullPower_;                   // 100 (a mineral fully reacted) to HydConst16
};

// HydHeat in kcal/m3/day as a heat load in kJ/m3/h, the unit of the heat
// capacities (kJ/kg°C × kg/m3) and of the hours the analysis steps in.
inline constexpr double HydrationHeatLoadFactor = 0.24 / 1.3764;

// The composite model over one thermal run: the constants, the composition
// of every lift (read once) and the reaction state of every element, created
// when the element's concrete is first computed and carried through the later
// lifts.
class HydrationHeatRun {
public:
    // `plain` computes every element with CalcHydrationHeat itself.
    explicit HydrationHeatRun(const HydrationConstants& constants, bool plain = false)
        : constants_(constants), plain_(plain) {}

    const HydrationConstants& Constants() const { return constants_; }

    // Reads the lift's composition file into the data block and keeps it for
    // the run.  A missing file, and a composition the model cannot compute
    // (no C3S and C2S, nothing for the admixture to act on), are refused with
    // a message naming the lift; a short file raises error 62.
    void LoadComposition(ProgramData& Data, int lift);
    bool HasComposition(int lift) const;

    // The element's mean temperature over a step: each corner at
    // (1 - TempWeight) new + TempWeight old.
    double MeanTemperature(const double (&TempNew)[4], const double (&TempOld)[4]) const;

    // The heat load in kJ/m3/h of `element` (of `lift`, whose composition was
    // loaded) over a step of DeltaTime hours at the mean temperature T.  The
    // first call for an element starts its concrete; `commit` (the last pass
    // of a step) keeps the step's reactions in its state, other passes only
    // look ahead.
    double ElementHeat(int element, int lift, double T, double DeltaTime, bool commit);

    // Room for the states of elements 0..elementCount, so that ElementHeat
    // may be called for different elements at once.
    void Reserve(int elementCount);

    bool Started(int element) const;
    const HydrationState& State(int element) const;

private:
    HydrationConstants constants_;
    bool plain_;
    std::vector<std::optional<CementComposition>> compositions_;  // by lift
    std::vector<std::unique_ptr<HydrationModel>> models_;         // by lift, where the memos find them
    std::vector<HydrationState> states_;                          // by element
    std::vector<HydrationModel::Memo> memos_;                     // by element
    std::vector<char> started_;                                   // by element
};
