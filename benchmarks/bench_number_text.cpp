// Cost per call of the number-text helpers, beside the C library's own
// conversions in the same binary (strtod, snprintf("%.15g"), to_chars). A measurement,
// not a test: run by hand, e.g.
//   build/benchmarks/bench_number_text --benchmark_min_time=0.5
// The texts and values are of the kind the calculators see: coordinates in
// millimetres typed by hand, and results of their computations.
#include "common/format_general.h"
#include "common/parse_decimal.h"
#include "common/round_thousandths.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = {
        "12.5",       "-0.968528",         "123.456789",      "0",    "1500",
        "-37.25",     "0.333333333333333", "123456789012345", "1E-5", "2.675",
        "-1.2345E-5", "98765.4321",        "0.001",           "7",
    };
    return texts;
}

const std::vector<double>& Values() {
    static const std::vector<double> values = [] {
        std::vector<double> v = {1.0 / 3.0, 12.5,     1e-5,       123456.789, -2.25,
                                 0.1 + 0.2, 1e15 + 5, -1.2345e-5, 2.0 / 3.0,  100.0};
        std::mt19937_64 rng(1);
        std::uniform_real_distribution<double> d(-1000.0, 1000.0);
        for (int i = 0; i < 22; ++i)
            v.push_back(d(rng));
        return v;
    }();
    return values;
}

// Any finite double: random bit patterns, so every exponent and every digit
// string is as likely as its share of the format.
const std::vector<double>& ArbitraryDoubles() {
    static const std::vector<double> values = [] {
        std::vector<double> v;
        std::mt19937_64 rng(2);
        while (v.size() < 4096) {
            const double x = std::bit_cast<double>(rng());
            if (std::isfinite(x))
                v.push_back(x);
        }
        return v;
    }();
    return values;
}

void BM_ParseDecimal(benchmark::State& state) {
    const auto& texts = Texts();
    common::ParseDecimal(texts[0], "."); // builds the table of powers once
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(common::ParseDecimal(texts[i], "."));
        if (++i == texts.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDecimal);

void BM_Strtod(benchmark::State& state) {
    const auto& texts = Texts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtod(texts[i].c_str(), nullptr));
        if (++i == texts.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Strtod);

void BM_FormatGeneral(benchmark::State& state) {
    const auto& values = Values();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = common::FormatGeneral(values[i], ".");
        benchmark::DoNotOptimize(s.data());
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatGeneral);

// The yardstick of FormatGeneral: the library's own general format with 15
// digits, into a buffer.
void BM_ToCharsGeneral15(benchmark::State& state) {
    const auto& values = Values();
    std::size_t i = 0;
    char buf[32];
    for (auto _ : state) {
        const auto r =
            std::to_chars(buf, buf + sizeof buf, values[i], std::chars_format::general, 15);
        benchmark::DoNotOptimize(r.ptr);
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToCharsGeneral15);

void BM_FormatGeneralArbitrary(benchmark::State& state) {
    const auto& values = ArbitraryDoubles();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = common::FormatGeneral(values[i], ".");
        benchmark::DoNotOptimize(s.data());
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatGeneralArbitrary);

void BM_ToCharsGeneral15Arbitrary(benchmark::State& state) {
    const auto& values = ArbitraryDoubles();
    std::size_t i = 0;
    char buf[32];
    for (auto _ : state) {
        const auto r =
            std::to_chars(buf, buf + sizeof buf, values[i], std::chars_format::general, 15);
        benchmark::DoNotOptimize(r.ptr);
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToCharsGeneral15Arbitrary);

// The same two without the string: FormatGeneral's own work, and what a
// string of the library's text costs (a heap block past 15 characters).
void BM_WriteGeneralArbitrary(benchmark::State& state) {
    const auto& values = ArbitraryDoubles();
    std::size_t i = 0;
    char buf[common::kGeneralRoom + 8];
    for (auto _ : state) {
        benchmark::DoNotOptimize(common::WriteGeneral(buf, values[i], "."));
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteGeneralArbitrary);

void BM_ToCharsGeneral15StringArbitrary(benchmark::State& state) {
    const auto& values = ArbitraryDoubles();
    std::size_t i = 0;
    char buf[32];
    for (auto _ : state) {
        const auto r =
            std::to_chars(buf, buf + sizeof buf, values[i], std::chars_format::general, 15);
        std::string s(buf, r.ptr);
        benchmark::DoNotOptimize(s.data());
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToCharsGeneral15StringArbitrary);

void BM_Snprintf15g(benchmark::State& state) {
    const auto& values = Values();
    std::size_t i = 0;
    char buf[32];
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.15g", values[i]);
        benchmark::DoNotOptimize(buf);
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Snprintf15g);

// The costlier ends of the range: large exponents and extreme magnitudes.
void BM_ParseDecimalExtremeExponent(benchmark::State& state) {
    const std::string texts[] = {"1.7976931348623157E308", "4.9E-324", "2.2250738585072014E-308",
                                 "1E-400"};
    common::ParseDecimal(texts[0], ".");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(common::ParseDecimal(texts[i], "."));
        i = (i + 1) % 4;
    }
}
BENCHMARK(BM_ParseDecimalExtremeExponent);

const double kExtremeMagnitudes[] = {1.7976931348623157e308, 4.9e-324, 2.2250738585072014e-308,
                                     1e-300};

void BM_FormatGeneralExtremeMagnitude(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = common::FormatGeneral(kExtremeMagnitudes[i], ".");
        benchmark::DoNotOptimize(s.data());
        i = (i + 1) % 4;
    }
}
BENCHMARK(BM_FormatGeneralExtremeMagnitude);

void BM_ToCharsGeneral15ExtremeMagnitude(benchmark::State& state) {
    std::size_t i = 0;
    char buf[32];
    for (auto _ : state) {
        const auto r = std::to_chars(buf, buf + sizeof buf, kExtremeMagnitudes[i],
                                     std::chars_format::general, 15);
        benchmark::DoNotOptimize(r.ptr);
        i = (i + 1) % 4;
    }
}
BENCHMARK(BM_ToCharsGeneral15ExtremeMagnitude);

void BM_RoundThousandths(benchmark::State& state) {
    const auto& values = Values();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(common::RoundThousandths(values[i]));
        if (++i == values.size())
            i = 0;
    }
}
BENCHMARK(BM_RoundThousandths);

} // namespace

BENCHMARK_MAIN();
