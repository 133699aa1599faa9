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

// M and sum P_i a_i / w_i.
void Sums(const CentredLines& lines, const std::vector<double>& weights, Eigen::Matrix3d& M,
          Eigen::Vector3d& rhs) {
    M.setZero();
    rhs.setZero();
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        const CentredLine& line = lines.lines[i];
        const double share = 1 / weights[i];
        M += share * Projector(line.d);
        rhs -= share * Perpendicular(line, Eigen::Vector3d::Zero()); // P a / w
    }
}

Eigen::Vector3d InPlane(const CentredLines& lines, const Eigen::Vector3d& x) {
    if (!lines.planeNormal)
        return x;
    const Eigen::Vector3d& n = *lines.planeNormal;
    return x - n * n.dot(x - lines.planePoint);
}

} // namespace

double LineWeight(const CentredLines& lines, const CentredLine& line, const Eigen::Vector3d& x) {
    const double t = lines.Along(line, x);
    return (1 - t) * (1 - t) + t * t;
}

Eigen::Vector3d Residual(const CentredLines& lines, const CentredLine& line,
                         const Eigen::Vector3d& x) {
    Eigen::Vector3d r = Perpendicular(line, x);
    if (lines.planeNormal)
        r -= *lines.planeNormal * lines.planeNormal->dot(r);
    return r;
}

NearestPointFit FitNearestPoint(const CentredLines& lines, std::vector<double> weights) {
    const std::size_t n = lines.lines.size();
    NearestPointFit fit;
    if (weights.size() != n)
        weights.assign(n, 1.0);
    Eigen::Vector3d rhs;
    Eigen::LLT<Eigen::Matrix3d> cholesky;
    const double settled = kSettled * lines.extent;
    for (int round = 1;; ++round) {
        Sums(lines, weights, fit.M, rhs);
        cholesky.compute(fit.M);
        const Eigen::Vector3d x = InPlane(lines, cholesky.solve(rhs));
        const bool done = round > 1 && (x - fit.x).norm() <= settled;
        fit.x = x;
        fit.rounds = round;
        if (done || round == kMostRounds || !x.allFinite())
            break;
        for (std::size_t i = 0; i < n; ++i)
            weights[i] = LineWeight(lines, lines.lines[i], x);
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
    for (std::size_t i = 0; i < n; ++i) {
        const Eigen::Vector3d r = Residual(lines, lines.lines[i], fit.x);
        const double share = 1 / weights[i];
        fit.g += share * r;
        fit.sumSquares += share * r.squaredNorm();
    }
    fit.weights = std::move(weights);
    return fit;
}

} // namespace cogcalc
