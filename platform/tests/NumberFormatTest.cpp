// The direct way of formatting (digits worked out at the printed precision)
// against the definition (the value's 15-digit decimal, rounded half away
// from zero at the printed digit), on every pattern the program formats
// with, over random values and the values where the two could part:
// halfway cases, powers of ten, values that round up into a new digit or
// exponent, zeros and the extremes of every field.
//
// TSA_FORMAT_VALUES sets the random values per pattern (20000 by default).
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Every pattern of the program's files, windows and pictures.
const char* const kProgramPatterns[] = {
    "#",         "##",       "###",      "####",      "#####",     "0",          "0#",       "##0",
    "###0",      "####0",    "#0",       "00.00",     "0.0",       "0.00",       "0.000",    " 0.000",
    "0.0000",    "0.##",     "0.0##",    "#0.0##",    "##0.0##",   " ##0.0##",   "#0.0",     "##0.0",
    "#####0.0",  "#0.00",    "##0.00",   "###0.00",   "##0.000",   "#0.0000",    "#.00",     "0.00E+00",
    "0.000E+00", "0.0000E+00", "#.00E+00", "##.00E+00",
};

int RandomCount() {
    const char* text = std::getenv("TSA_FORMAT_VALUES");
    return text ? std::atoi(text) : 20000;
}

double Parse(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// value and the doubles up to `ulps` steps either side of it.
void AddAround(std::vector<double>& values, double value, int ulps = 3) {
    values.push_back(value);
    double up = value, down = value;
    for (int i = 0; i < ulps; ++i) {
        up = std::nextafter(up, HUGE_VAL);
        down = std::nextafter(down, -HUGE_VAL);
        values.push_back(up);
        values.push_back(down);
    }
}

// The values where the direct way and the definition could part, for a
// pattern printing `decimals` decimals (fixed) or mantissa decimals
// (scientific).
std::vector<double> Adversarial(const NumberPattern& p, std::mt19937_64& rng) {
    std::vector<double> v;
    const int f = p.fracCount;
    std::uniform_int_distribution<long long> small(0, 99999), large(0, 999999999999LL);
    std::uniform_int_distribution<int> exponent(-40, 40);
    if (!p.scientific) {
        // Halfway between two printed values: digits of k, then "5" one
        // place below the last printed decimal; just off it by a few units
        // of the 15th digit, where the 15-digit decimal lands on it.
        for (int i = 0; i < 1500; ++i) {
            const long long k = i < 1000 ? i : (i % 2 ? small(rng) : large(rng));
            const double half = Parse(std::to_string(k) + "5e-" + std::to_string(f + 1));
            AddAround(v, half, 2);
            for (double r : {4e-16, 6e-16, 1e-15, 3e-15, 6e-15, 1e-14})
                v.push_back(half * (1 + r)), v.push_back(half * (1 - r));
        }
        // Round-up into a new integer digit: 9.95 with one decimal, 999.995 with two, ...
        for (int digits = 1; digits <= 16; ++digits) {
            const std::string nines(static_cast<std::size_t>(digits + f), '9');
            AddAround(v, Parse(nines + "5e-" + std::to_string(f + 1)));
        }
        // Just under and over half of the last decimal (rounds to zero or one unit).
        AddAround(v, Parse("5e-" + std::to_string(f + 1)));
        AddAround(v, Parse("49999999999999e-" + std::to_string(f + 14)));
        // Around the largest number the direct way takes and beyond.
        for (int e = 10; e <= 17; ++e) AddAround(v, std::pow(10.0, e - f) * 0.99999999), AddAround(v, std::pow(10.0, e - f));
    } else {
        // Halfway mantissas m.mmm5 x 10^e, and just off them.
        for (int i = 0; i < 1500; ++i) {
            std::string mantissa = std::to_string(1 + small(rng) % 9);
            for (int d = 0; d < f; ++d) mantissa += static_cast<char>('0' + small(rng) % 10);
            const double half = Parse(mantissa + "5e" + std::to_string(exponent(rng) - f - 1));
            AddAround(v, half, 2);
            for (double r : {4e-16, 6e-16, 1e-15, 3e-15, 6e-15, 1e-14})
                v.push_back(half * (1 + r)), v.push_back(half * (1 - r));
        }
        // Round-up into a new exponent: 9.995E+e with two decimals, for every e of a field.
        const std::string nines(static_cast<std::size_t>(f + 1), '9');
        for (int e = -110; e <= 110; ++e) AddAround(v, Parse(nines + "5e" + std::to_string(e - f - 1)));
    }
    // Powers of ten and their neighbours.
    for (int e = -120; e <= 120; ++e) AddAround(v, Parse("1e" + std::to_string(e)));
    // Zeros, whole numbers, the extremes of a double.
    for (double x : {0.0, -0.0, 0.5, 1.5, 2.5, 1.005, 2.675, 0.015, 1.25, 0.125, 99.96, 9.9999, 32767.0, -32768.0,
                     2147483647.0, 4503599627370495.5, 9007199254740993.0})
        v.push_back(x);
    for (int i = -2000; i <= 2000; ++i) v.push_back(i);
    for (double x : {DBL_MAX, DBL_MIN, DBL_TRUE_MIN, DBL_MIN * 0.5, 1e300, 1e-300, 1e22, 1e23, 1e-22, 1e-23})
        AddAround(v, x, 1);
    return v;
}

// Random values: any finite double; magnitudes spread evenly over the
// exponents the files see; short decimals as users type them.
std::vector<double> Random(int count, std::mt19937_64& rng) {
    std::vector<double> v;
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> unit(0, 1), logMagnitude(-9, 14);
    std::uniform_int_distribution<long long> digits(0, 9999999);
    std::uniform_int_distribution<int> places(0, 8);
    for (int i = 0; i < count; ++i) {
        switch (i % 4) {
            case 0: {
                double x = 0;
                do x = std::bit_cast<double>(bits(rng));
                while (!std::isfinite(x));
                v.push_back(x);
                break;
            }
            case 1:
            case 2: v.push_back((unit(rng) < 0.5 ? -1 : 1) * std::pow(10.0, logMagnitude(rng)) * (1 + unit(rng))); break;
            default:
                v.push_back((unit(rng) < 0.5 ? -1 : 1) * static_cast<double>(digits(rng)) / std::pow(10.0, places(rng)));
        }
    }
    return v;
}

std::string Shown(double value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

TEST(NumberFormat, DirectWayGivesTheDefinitionsDigitsOnEveryPattern) {
    std::mt19937_64 rng(20240613);
    const std::vector<double> random = Random(RandomCount(), rng);
    for (const char* text : kProgramPatterns) {
        SCOPED_TRACE(text);
        const NumberPattern pattern(text);
        ASSERT_TRUE(pattern.direct);
        std::vector<double> values = Adversarial(pattern, rng);
        values.insert(values.end(), random.begin(), random.end());
        int mismatches = 0;
        long direct = 0;
        for (double value : values) {
            for (double x : {value, -value}) {
                std::string expected;
                AppendFormattedTwoStage(expected, x, pattern);
                char buf[FormatBufferSize];
                std::size_t length = 0;
                if (FormatDirect(buf, x, pattern, length)) {
                    ++direct;
                    if (std::string(buf, length) != expected && ++mismatches <= 10)
                        ADD_FAILURE() << Shown(x) << ": direct \"" << std::string(buf, length) << "\", definition \""
                                      << expected << "\"";
                }
                std::string combined;
                AppendFormatted(combined, x, pattern);
                if (combined != expected && ++mismatches <= 10)
                    ADD_FAILURE() << Shown(x) << ": \"" << combined << "\", definition \"" << expected << "\"";
            }
        }
        EXPECT_EQ(mismatches, 0);
        // The comparison means something only where the direct way took the
        // value: at least a quarter of them (the rest: halfway cases and
        // magnitudes beyond its range, meant for the definition).
        EXPECT_GT(direct, static_cast<long>(values.size()) / 2);
    }
}

TEST(NumberFormat, ValuesOnARoundingBoundaryTakeTheDefinition) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        // Their doubles lie just below the halfway decimal; their 15-digit
        // decimals sit on it and round up.
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.015, "0.00", "0.02"},
        {1.0005, "0.000E+00", "1.001E+00"},
        {-8.345, "#0.00", "-8.35"},
        // Exactly halfway in binary: half away from zero, not to even.
        {0.125, "0.00", "0.13"},
        {2.5, "0", "3"},
        {-0.5, "0", "-1"},
        {1.25E-7, "#.0E+00", "1.3E-07"},
    };
    for (const auto& c : cases) {
        const NumberPattern pattern(c.pattern);
        char buf[FormatBufferSize];
        std::size_t length = 0;
        EXPECT_FALSE(FormatDirect(buf, c.value, pattern, length)) << c.value << " " << c.pattern;
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    }
}

TEST(NumberFormat, DirectWayTakesNearlyEveryValueOfAResultFile) {
    // Stresses, strains, temperatures and coordinates as a run writes them.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> stress(-5, 5), strain(-3e-4, 3e-4), temperature(5, 70), mm(0, 30000);
    const NumberPattern scientific("#.00E+00"), increments("0.000E+00"), coordinates("0.000"), day("#0.0##");
    int direct = 0, total = 0;
    char buf[FormatBufferSize];
    std::size_t length = 0;
    for (int i = 0; i < 10000; ++i) {
        direct += FormatDirect(buf, stress(rng), scientific, length);
        direct += FormatDirect(buf, strain(rng), scientific, length);
        direct += FormatDirect(buf, temperature(rng) * 1e-3, increments, length);
        direct += FormatDirect(buf, mm(rng), coordinates, length);
        direct += FormatDirect(buf, i / 24.0, day, length);
        total += 5;
    }
    EXPECT_GT(direct, total - total / 1000);
}

}  // namespace
