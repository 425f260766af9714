// FormatRight writes every field of every result file, so it is measured
// against std::to_chars producing comparable text from the same values.
#include "project/FieldFormat.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<double> Values(double scale) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> dist(-scale, scale);
    std::vector<double> v(4096);
    for (double& x : v) x = dist(rng);
    return v;
}

void FormatRightPattern(benchmark::State& state, const char* pattern, double scale) {
    const auto values = Values(scale);
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = FormatRight(values[i++ & 4095], pattern, 12);
        benchmark::DoNotOptimize(s);
    }
}

void ToChars(benchmark::State& state, std::chars_format format, int precision, double scale) {
    const auto values = Values(scale);
    std::size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        const double v = values[i++ & 4095];
        auto r = std::to_chars(buf, buf + sizeof buf, v, format, precision);
        std::string s(buf, r.ptr);
        benchmark::DoNotOptimize(s);
    }
}

BENCHMARK_CAPTURE(FormatRightPattern, Integer, "###0", 3000.0);
BENCHMARK_CAPTURE(ToChars, Integer, std::chars_format::fixed, 0, 3000.0);
BENCHMARK_CAPTURE(FormatRightPattern, OptionalDecimals, "#0.0##", 100.0);
BENCHMARK_CAPTURE(ToChars, OptionalDecimals, std::chars_format::fixed, 3, 100.0);
BENCHMARK_CAPTURE(FormatRightPattern, Scientific, "0.000E+00", 1e4);
BENCHMARK_CAPTURE(ToChars, Scientific, std::chars_format::scientific, 3, 1e4);

}  // namespace
