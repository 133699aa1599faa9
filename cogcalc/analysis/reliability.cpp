#include "cogcalc/analysis/reliability.h"

#include "cogcalc/analysis/boost_math.h"

#include "cogcalc/analysis/leave_one_out.h"

#include <Eigen/LU>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>

namespace cogcalc {

namespace {

constexpr double kSignificance = 0.05;
constexpr double kNoRedundancy = 1e-9;

// The smallest and largest eigenvalue of a symmetric 2 x 2 matrix.
std::pair<double, double> Eigenvalues2(const Eigen::Matrix2d& m) {
    const double mean = 0.5 * (m(0, 0) + m(1, 1));
    const double half = 0.5 * (m(0, 0) - m(1, 1));
    const double radius = std::sqrt(half * half + m(0, 1) * m(0, 1)); // entries of order one
    return {mean - radius, mean + radius};
}

// The largest mu of det(A - mu R) = 0, R positive definite.
double LargestGeneralised(const Eigen::Matrix2d& A, const Eigen::Matrix2d& R) {
    const double detR = R.determinant(), detA = A.determinant();
    const double b = A(0, 0) * R(1, 1) + A(1, 1) * R(0, 0) - 2 * A(0, 1) * R(0, 1);
    return (b + std::sqrt(std::max(0.0, b * b - 4 * detR * detA))) / (2 * detR);
}

// A B, summed by hand in the order of the general product, so that the
// result is the same to the bit: the first two rows as pairs, left to right,
// the last alone, its last two terms first.
Eigen::Matrix<double, 3, 2> Times(const Eigen::Matrix3d& A, const Eigen::Matrix<double, 3, 2>& B) {
    Eigen::Matrix<double, 3, 2> out;
    for (int b = 0; b < 2; ++b) {
        for (int k = 0; k < 2; ++k)
            out(k, b) = A(k, 0) * B(0, b) + A(k, 1) * B(1, b) + A(k, 2) * B(2, b);
        out(2, b) = A(2, 0) * B(0, b) + (A(2, 1) * B(1, b) + A(2, 2) * B(2, b));
    }
    return out;
}

// A^T B, summed by hand in the order of the matrix product: inline, where
// the general one is not.
Eigen::Matrix2d TransposeTimes(const Eigen::Matrix<double, 3, 2>& A,
                               const Eigen::Matrix<double, 3, 2>& B) {
    Eigen::Matrix2d out;
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            out(a, b) = A(0, a) * B(0, b) + A(1, a) * B(1, b) + A(2, a) * B(2, b);
    return out;
}

double Finite(double x) {
    return std::isfinite(x) ? x : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

double Lambda0(int p, int f, int count) {
    static std::mutex mutex;
    static std::map<std::tuple<int, int, int>, double> known;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_tuple(p, f, count);
    if (const auto found = known.find(key); found != known.end())
        return found->second;

    const double alpha0 = kSignificance / count;
    const double critical =
        boost::math::quantile(boost::math::complement(boost::math::fisher_f(p, f), alpha0));
    const auto shortfall = [&](double lambda) {
        const boost::math::non_central_f noncentral(p, f, lambda);
        return boost::math::cdf(boost::math::complement(noncentral, critical)) - kMdbPower;
    };
    double high = 16;
    while (shortfall(high) < 0)
        high *= 2;
    std::uintmax_t iterations = 200;
    const auto [low, top] = boost::math::tools::toms748_solve(
        shortfall, 0.0, high, boost::math::tools::eps_tolerance<double>(40), iterations);
    const double lambda = 0.5 * (low + top);
    known.emplace(key, lambda);
    return lambda;
}

void LineReliability(const CentredLines& lines, const NearestPointFit& fit,
                     std::optional<double> lambda0, double sigmaPrime, std::span<LineFit> out) {
    const bool flat = lines.planeNormal.has_value();
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        const CentredLine& line = lines.lines[i];
        const double w = fit.weights[i];
        LineFit& f = out[i];
        f.weight = w;
        const Eigen::Matrix<double, 3, 2> E = NormalBasis(lines, line);
        double rhoMin = 0, mu = 0;
        if (flat) {
            const Eigen::Vector3d e = E.col(0);
            const double R = 1 - e.dot(fit.Minv * e) / w;
            f.redundancy = R;
            rhoMin = R;
            mu = (fit.Minv * e).squaredNorm() / R;
        } else {
            const Eigen::Matrix<double, 3, 2> ME = Times(fit.Minv, E);
            const Eigen::Matrix2d R = Eigen::Matrix2d::Identity() - TransposeTimes(E, ME) / w;
            f.redundancy = R.trace();
            rhoMin = Eigenvalues2(R).first;
            if (rhoMin > kNoRedundancy)
                mu = LargestGeneralised(ME.transpose() * ME, R);
        }
        if (!lambda0 || !(rhoMin > kNoRedundancy))
            continue;
        f.mdb = Finite(sigmaPrime * std::sqrt(*lambda0 * w / rhoMin));
        f.mdbEffect = Finite(sigmaPrime * std::sqrt(*lambda0 / w * mu));
    }
}

} // namespace cogcalc
