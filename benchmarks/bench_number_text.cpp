// Cost per call of the number-text helpers, beside the C library's own
// conversions in the same binary (strtod, snprintf("%.15g"), to_chars). A measurement,
// not a test: run by hand, e.g.
//   build/benchmarks/bench_number_text --benchmark_min_time=0.5
// The texts and values are of the kind the calculators see: coordinates in
// millimetres typed by hand, and results of their computations.
#include "common/numbers/format_general.h"
#include "common/numbers/parse_decimal.h"
#include "common/numbers/round_thousandths.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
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

// Runs `call` once per iteration on the items in turn, so that the cost is an
// average over the whole set rather than one favourable input.
template <typename Items, typename Call>
void EachInTurn(benchmark::State& state, const Items& items, Call call) {
    const std::size_t n = std::size(items);
    std::size_t i = 0;
    for (auto _ : state) {
        call(items[i]);
        if (++i == n)
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void ParseDecimalOf(const std::string& text) {
    benchmark::DoNotOptimize(common::ParseDecimal(text, "."));
}

void FormatGeneralOf(double value) {
    std::string s = common::FormatGeneral(value, ".");
    benchmark::DoNotOptimize(s.data());
}

// The yardstick of FormatGeneral: the library's own general format with 15
// digits, into a buffer.
void ToCharsGeneral15Of(double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    benchmark::DoNotOptimize(r.ptr);
}

void BM_ParseDecimal(benchmark::State& state) {
    const auto& texts = Texts();
    common::ParseDecimal(texts[0], "."); // builds the table of powers once
    EachInTurn(state, texts, ParseDecimalOf);
}
BENCHMARK(BM_ParseDecimal);

void BM_Strtod(benchmark::State& state) {
    EachInTurn(state, Texts(), [](const std::string& text) {
        benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
    });
}
BENCHMARK(BM_Strtod);

void BM_FormatGeneral(benchmark::State& state) {
    EachInTurn(state, Values(), FormatGeneralOf);
}
BENCHMARK(BM_FormatGeneral);

void BM_ToCharsGeneral15(benchmark::State& state) {
    EachInTurn(state, Values(), ToCharsGeneral15Of);
}
BENCHMARK(BM_ToCharsGeneral15);

void BM_FormatGeneralArbitrary(benchmark::State& state) {
    EachInTurn(state, ArbitraryDoubles(), FormatGeneralOf);
}
BENCHMARK(BM_FormatGeneralArbitrary);

void BM_ToCharsGeneral15Arbitrary(benchmark::State& state) {
    EachInTurn(state, ArbitraryDoubles(), ToCharsGeneral15Of);
}
BENCHMARK(BM_ToCharsGeneral15Arbitrary);

// The same two without the string: FormatGeneral's own work, and what a
// string of the library's text costs (a heap block past 15 characters).
void BM_WriteGeneralArbitrary(benchmark::State& state) {
    EachInTurn(state, ArbitraryDoubles(), [](double value) {
        char buf[common::kGeneralRoom + 8];
        benchmark::DoNotOptimize(common::WriteGeneral(buf, value, "."));
    });
}
BENCHMARK(BM_WriteGeneralArbitrary);

void BM_ToCharsGeneral15StringArbitrary(benchmark::State& state) {
    EachInTurn(state, ArbitraryDoubles(), [](double value) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        std::string s(buf, r.ptr);
        benchmark::DoNotOptimize(s.data());
    });
}
BENCHMARK(BM_ToCharsGeneral15StringArbitrary);

void BM_Snprintf15g(benchmark::State& state) {
    EachInTurn(state, Values(), [](double value) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", value);
        benchmark::DoNotOptimize(buf);
    });
}
BENCHMARK(BM_Snprintf15g);

// The costlier ends of the range: large exponents and extreme magnitudes.
const std::string kExtremeExponents[] = {"1.7976931348623157E308", "4.9E-324",
                                         "2.2250738585072014E-308", "1E-400"};

void BM_ParseDecimalExtremeExponent(benchmark::State& state) {
    common::ParseDecimal(kExtremeExponents[0], ".");
    EachInTurn(state, kExtremeExponents, ParseDecimalOf);
}
BENCHMARK(BM_ParseDecimalExtremeExponent);

const double kExtremeMagnitudes[] = {1.7976931348623157e308, 4.9e-324, 2.2250738585072014e-308,
                                     1e-300};

void BM_FormatGeneralExtremeMagnitude(benchmark::State& state) {
    EachInTurn(state, kExtremeMagnitudes, FormatGeneralOf);
}
BENCHMARK(BM_FormatGeneralExtremeMagnitude);

void BM_ToCharsGeneral15ExtremeMagnitude(benchmark::State& state) {
    EachInTurn(state, kExtremeMagnitudes, ToCharsGeneral15Of);
}
BENCHMARK(BM_ToCharsGeneral15ExtremeMagnitude);

void BM_RoundThousandths(benchmark::State& state) {
    EachInTurn(state, Values(),
               [](double value) { benchmark::DoNotOptimize(common::RoundThousandths(value)); });
}
BENCHMARK(BM_RoundThousandths);

} // namespace

BENCHMARK_MAIN();
