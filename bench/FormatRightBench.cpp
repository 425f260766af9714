// FormatRight writes every field of every result file, so it is measured
// against std::to_chars at the precision its pattern prints, producing the
// same right-aligned field from the same values.  Both are timed in the
// same benchmark, batch by batch in turn, so that both see the same machine
// however busy it is.
//
//   FormatRightVsToChars/<field>   FormatRight(value, pattern, width), the
//                                  pattern given as text as its callers do,
//                                  against a std::string of the to_chars
//                                  field
//   FieldVsToChars/<field>         FieldLine::Field with the pattern read
//                                  once, appending to a line, against
//                                  to_chars appending the field to a line
//
// Counters: nanoseconds a field for each and their ratio, and the load
// average at the end.
#include "BenchSupport.h"
#include "platform/NumberFormat.h"
#include "project/FieldFormat.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

struct FieldCase {
    const char* pattern;
    int width;
    std::chars_format format;
    int precision;
    double scale;     // values uniform in (-scale, scale)
    bool whole;       // whole numbers (node and element numbers)
    bool asInteger;   // to_chars of the whole number as an integer, not a double
};

std::vector<double> Values(const FieldCase& c) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> dist(-c.scale, c.scale);
    std::vector<double> v(4096);
    for (double& x : v) x = c.whole ? std::round(std::fabs(dist(rng))) : dist(rng);
    return v;
}

// The to_chars field, right-aligned as FormatRight aligns it.
void ToCharsField(std::string& out, double value, const FieldCase& c) {
    char buf[64];
    const auto r = c.asInteger ? std::to_chars(buf, buf + sizeof buf, static_cast<long>(value))
                               : std::to_chars(buf, buf + sizeof buf, value, c.format, c.precision);
    const long length = r.ptr - buf;
    if (length < c.width) out.append(static_cast<std::size_t>(c.width - length), ' ');
    out.append(buf, r.ptr);
}

using Clock = std::chrono::steady_clock;

template <typename Ours, typename Floor>
void Paired(benchmark::State& state, const std::vector<double>& values, Ours ours, Floor floor) {
    double oursSeconds = 0, floorSeconds = 0;
    long fields = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        for (double v : values) ours(v);
        const auto b = Clock::now();
        for (double v : values) floor(v);
        const auto c = Clock::now();
        oursSeconds += std::chrono::duration<double>(b - a).count();
        floorSeconds += std::chrono::duration<double>(c - b).count();
        fields += static_cast<long>(values.size());
        state.SetIterationTime(std::chrono::duration<double>(c - a).count());
    }
    state.counters["ns_ours"] = 1e9 * oursSeconds / fields;
    state.counters["ns_to_chars"] = 1e9 * floorSeconds / fields;
    state.counters["ratio"] = oursSeconds / floorSeconds;
    state.counters["load"] = LoadAverage();
}

void FormatRightVsToChars(benchmark::State& state, FieldCase c) {
    const std::vector<double> values = Values(c);
    Paired(
        state, values,
        [&](double v) {
            std::string s = FormatRight(v, c.pattern, c.width);
            benchmark::DoNotOptimize(s);
        },
        [&](double v) {
            std::string s;
            ToCharsField(s, v, c);
            benchmark::DoNotOptimize(s);
        });
}

void FieldVsToChars(benchmark::State& state, FieldCase c) {
    const std::vector<double> values = Values(c);
    const NumberPattern pattern(c.pattern);
    FieldLine line;
    std::string text;
    int n = 0, m = 0;
    Paired(
        state, values,
        [&](double v) {
            if (++n % 10 == 0) line.Clear();
            line.Field(v, pattern, c.width);
            benchmark::DoNotOptimize(line.Str().data());
        },
        [&](double v) {
            if (++m % 10 == 0) text.clear();
            ToCharsField(text, v, c);
            benchmark::DoNotOptimize(text.data());
        });
}

void Fields(benchmark::internal::Benchmark* b) { b->UseManualTime()->MinTime(0.5); }

// Node and element numbers come as doubles: the floor is to_chars of the
// double with no decimals; NumberAsInteger holds them to to_chars of an
// integer as well, which knows it has no fraction to round.
const FieldCase kNumber{"###0", 5, std::chars_format::fixed, 0, 3000, true, false};
const FieldCase kNumberAsInteger{"###0", 5, std::chars_format::fixed, 0, 3000, true, true};
const FieldCase kCoordinate{"0.000", 10, std::chars_format::fixed, 3, 30000, false, false};
const FieldCase kDay{"#0.0##", 10, std::chars_format::fixed, 3, 100, false, false};
const FieldCase kExtreme{"###0.00", 10, std::chars_format::fixed, 2, 100, false, false};
const FieldCase kStress{"#.00E+00", 10, std::chars_format::scientific, 2, 5, false, false};
const FieldCase kTemperature{"0.000E+00", 12, std::chars_format::scientific, 3, 1e4, false, false};

BENCHMARK_CAPTURE(FormatRightVsToChars, Number, kNumber)->Apply(Fields);
BENCHMARK_CAPTURE(FormatRightVsToChars, NumberAsInteger, kNumberAsInteger)->Apply(Fields);
BENCHMARK_CAPTURE(FormatRightVsToChars, Coordinate, kCoordinate)->Apply(Fields);
BENCHMARK_CAPTURE(FormatRightVsToChars, Day, kDay)->Apply(Fields);
BENCHMARK_CAPTURE(FormatRightVsToChars, Extreme, kExtreme)->Apply(Fields);
BENCHMARK_CAPTURE(FormatRightVsToChars, Stress, kStress)->Apply(Fields);
BENCHMARK_CAPTURE(FormatRightVsToChars, Temperature, kTemperature)->Apply(Fields);
BENCHMARK_CAPTURE(FieldVsToChars, Number, kNumber)->Apply(Fields);
BENCHMARK_CAPTURE(FieldVsToChars, NumberAsInteger, kNumberAsInteger)->Apply(Fields);
BENCHMARK_CAPTURE(FieldVsToChars, Coordinate, kCoordinate)->Apply(Fields);
BENCHMARK_CAPTURE(FieldVsToChars, Day, kDay)->Apply(Fields);
BENCHMARK_CAPTURE(FieldVsToChars, Extreme, kExtreme)->Apply(Fields);
BENCHMARK_CAPTURE(FieldVsToChars, Stress, kStress)->Apply(Fields);
BENCHMARK_CAPTURE(FieldVsToChars, Temperature, kTemperature)->Apply(Fields);

}  // namespace
