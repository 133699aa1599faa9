// The verdicts of the analysis shown to a user, tried on seeded simulated
// measurements of known truth: how often each fires on clean data (false
// alarms) and how often it finds what is wrong (power).
#include "cogcalc/analysis/line_analysis.h"

#include "tests/cogcalc/analysis/line_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace cogcalc {
namespace {

using testing::Lines;
using testing::Measurement;

const Eigen::Vector3d kTruth = {250, -120, 480};
constexpr double kSigma = 0.1;
constexpr int kTrials = 2000;

bool AnyMarked(const LineAnalysis& a) {
    return std::any_of(a.lines.begin(), a.lines.end(), [](const LineFit& f) { return f.outlier; });
}

struct CountCase {
    int lines;
};

std::string Name(const ::testing::TestParamInfo<CountCase>& info) {
    return std::to_string(info.param.lines) + "Lines";
}

class Simulation : public ::testing::TestWithParam<CountCase> {};

// About 5 % of clean measurements show any mark, whatever the number of
// lines; a line shifted across itself by 10 sigma is found in nearly all.
TEST_P(Simulation, OutlierMarkHasItsFalseAlarmRateAndPower) {
    const int n = GetParam().lines;
    std::mt19937_64 random(20261220 + n);
    int falseAlarms = 0, found = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        Lines lines = Measurement(n, kTruth, kSigma, random);
        falseAlarms += AnyMarked(AnalyseLines(lines));
        lines[0] = testing::Shifted(lines[0], 10 * kSigma, random);
        found += AnalyseLines(lines).lines[0].outlier;
    }
    const double rate = double(falseAlarms) / kTrials, power = double(found) / kTrials;
    RecordProperty("falseAlarmRate", std::to_string(rate));
    RecordProperty("power", std::to_string(power));
    EXPECT_GE(rate, 0.02);
    EXPECT_LE(rate, 0.08);
    EXPECT_GE(power, n == 4 ? 0.85 : 0.98);
}

// Many lines always hold two of close direction; that does the centre no
// harm, and well-spread lines are not called weak.
TEST_P(Simulation, WellSpreadLinesAreRarelyWeak) {
    const int n = GetParam().lines;
    std::mt19937_64 random(7 + n);
    int weak = 0;
    for (int trial = 0; trial < kTrials; ++trial)
        weak += AnalyseLines(Measurement(n, kTruth, kSigma, random)).weakGeometry;
    RecordProperty("weakRate", std::to_string(double(weak) / kTrials));
    EXPECT_LT(weak, 0.01 * kTrials);
}

// At the true sigma the variance test rejects about 5 % of clean
// measurements; with sigma stated three times too small nearly all.
TEST_P(Simulation, VarianceTestHasItsFalseAlarmRateAndPower) {
    const int n = GetParam().lines;
    std::mt19937_64 random(99 + n);
    int atTruth = 0, tooSmall = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const Lines lines = Measurement(n, kTruth, kSigma, random);
        atTruth += !AnalyseLines(lines, kSigma).fromSigma->varianceTest->consistent;
        tooSmall += !AnalyseLines(lines, kSigma / 3).fromSigma->varianceTest->consistent;
    }
    RecordProperty("falseAlarmRate", std::to_string(double(atTruth) / kTrials));
    RecordProperty("power", std::to_string(double(tooSmall) / kTrials));
    EXPECT_GE(atTruth, 0.02 * kTrials);
    EXPECT_LE(atTruth, 0.08 * kTrials);
    EXPECT_GE(tooSmall, 0.90 * kTrials);
}

INSTANTIATE_TEST_SUITE_P(AnalyseLines, Simulation,
                         ::testing::Values(CountCase{4}, CountCase{5}, CountCase{8}, CountCase{20}),
                         Name);

} // namespace
} // namespace cogcalc
