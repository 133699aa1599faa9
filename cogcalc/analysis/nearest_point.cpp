#include "cogcalc/analysis/nearest_point.h"

#include <Eigen/Cholesky>
#include <Eigen/Eigenvalues>

#include <cmath>

namespace cogcalc {

namespace {

constexpr int kMostRounds = 60;
constexpr double kSettled = 1e-14; // of the extent

[[noreturn]] void FailParallel() {
    throw AnalysisError("Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen.");
}

// M and sum P_i a_i / w_i. P is symmetric, so its upper half is summed and
// mirrored: share * P_jk and share * P_kj are the same number. With a point
// `at`, each weight is first taken there, in the same pass.
void Sums(const CentredLines& lines, std::vector<double>& weights, const Eigen::Vector3d* at,
          Eigen::Matrix3d& M, Eigen::Vector3d& rhs) {
    double m[6] = {0, 0, 0, 0, 0, 0};
    double r0 = 0, r1 = 0, r2 = 0;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        const CentredLine& line = lines.lines[i];
        if (at)
            weights[i] = LineWeight(lines, line, *at);
        const double share = 1 / weights[i];
        const Eigen::Matrix3d P = Projector(line.d);
        const Eigen::Vector3d pa = -Perpendicular(line, Eigen::Vector3d::Zero());
        m[0] += share * P(0, 0);
        m[1] += share * P(0, 1);
        m[2] += share * P(0, 2);
        m[3] += share * P(1, 1);
        m[4] += share * P(1, 2);
        m[5] += share * P(2, 2);
        r0 += share * pa.x();
        r1 += share * pa.y();
        r2 += share * pa.z();
    }
    M << m[0], m[1], m[2], //
        m[1], m[3], m[4],  //
        m[2], m[4], m[5];
    rhs << r0, r1, r2;
}

Eigen::Vector3d InPlane(const CentredLines& lines, const Eigen::Vector3d& x) {
    if (!lines.planeNormal)
        return x;
    const Eigen::Vector3d& n = *lines.planeNormal;
    return x - n * n.dot(x - lines.planePoint);
}

} // namespace

NearestPointFit FitNearestPoint(const CentredLines& lines, std::vector<double> weights) {
    const std::size_t n = lines.lines.size();
    NearestPointFit fit;
    if (weights.size() != n)
        weights.assign(n, 1.0);
    Eigen::Vector3d rhs;
    Eigen::LLT<Eigen::Matrix3d> cholesky;
    const double settled = kSettled * lines.extent;
    Sums(lines, weights, nullptr, fit.M, rhs);
    for (int round = 1;; ++round) {
        cholesky.compute(fit.M);
        const Eigen::Vector3d x = InPlane(lines, cholesky.solve(rhs));
        const bool done = round > 1 && (x - fit.x).norm() <= settled;
        fit.x = x;
        fit.rounds = round;
        if (done || round == kMostRounds || !x.allFinite())
            break;
        Sums(lines, weights, &x, fit.M, rhs);
    }

    // The iterative solver keeps a small eigenvalue accurate relative to the
    // large ones, which the condition and the parallel test depend on.
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eigen(fit.M);
    fit.eigenvalues = eigen.eigenvalues();
    fit.eigenvectors = eigen.eigenvectors();
    if (!(fit.eigenvalues(0) > kSingularRatio * fit.eigenvalues(2)))
        FailParallel();
    fit.Minv = cholesky.solve(Eigen::Matrix3d::Identity());

    fit.g.setZero();
    fit.residuals.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Eigen::Vector3d& r = fit.residuals[i] = Residual(lines, lines.lines[i], fit.x);
        const double share = 1 / weights[i];
        fit.g += share * r;
        fit.sumSquares += share * r.squaredNorm();
    }
    fit.weights = std::move(weights);
    return fit;
}

} // namespace cogcalc
