// Boost.Math as the analysis includes it (cogcalc/analysis/boost_math.h):
// without its warming before main, every function sets itself up on its
// first call, and must do so correctly when several threads make that first
// call at once. Each test runs in a process of its own, so the calls here
// are the first.
#include "cogcalc/analysis/boost_math.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace {

namespace bm = boost::math;

// One value of each function family whose warming is left out: erf and
// erf_inv (the normal quantile), the incomplete gamma and lgamma (chi
// squared, Student's t), expm1 and the Lanczos sums (the beta functions
// behind F and the non-central F).
std::vector<double> Values() {
    return {
        bm::quantile(bm::normal(), 0.975),
        bm::cdf(bm::normal(), 1.25),
        bm::quantile(bm::chi_squared(3), 0.95),
        bm::quantile(bm::students_t(4), 0.975),
        bm::quantile(bm::fisher_f(2, 7), 0.95),
        bm::cdf(bm::complement(bm::fisher_f(1, 9), 3.5)),
        bm::cdf(bm::complement(bm::non_central_f(2, 7, 5.0), 3.0)),
        static_cast<double>(bm::lgamma(4.5L)),
        static_cast<double>(bm::expm1(1e-5L)),
    };
}

TEST(BoostMathFirstUse, KnownValues) {
    const std::vector<double> values = Values();
    EXPECT_NEAR(values[0], 1.959963984540054, 1e-14);
    EXPECT_NEAR(values[1], 0.894350226333145, 1e-14);
    EXPECT_NEAR(values[2], 7.814727903251178, 1e-13);
    EXPECT_NEAR(values[3], 2.776445105197799, 1e-13);
    EXPECT_NEAR(values[4], 4.737414127983402, 1e-9);
    EXPECT_NEAR(values[7], 2.453736570842442, 1e-14); // ln(Γ(4.5)) = ln(11.6317...)
    EXPECT_NEAR(values[8], 1.0000050000166667e-5, 1e-19);
}

TEST(BoostMathFirstUse, ManyThreadsAtOnceGetTheSameValues) {
    constexpr int kThreads = 8;
    std::array<std::vector<double>, kThreads> results;
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ++ready;
            while (ready.load() < kThreads) {
            }
            results[t] = Values();
        });
    for (std::thread& thread : threads)
        thread.join();
    const std::vector<double> afterwards = Values();
    for (const std::vector<double>& result : results)
        EXPECT_EQ(result, afterwards);
}

} // namespace
