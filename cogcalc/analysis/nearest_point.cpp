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

// What a line adds to M and to sum P_i a_i / w_i before it is weighted: the
// same in every round, so formed once.
struct LineTerms {
    double p[6];        // P: xx, xy, xz, yy, yz, zz
    Eigen::Vector3d pa; // P a
};

std::vector<LineTerms> Terms(const CentredLines& lines) {
    std::vector<LineTerms> terms(lines.lines.size());
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const CentredLine& line = lines.lines[i];
        const Eigen::Matrix3d P = Projector(line.d);
        terms[i].p[0] = P(0, 0);
        terms[i].p[1] = P(0, 1);
        terms[i].p[2] = P(0, 2);
        terms[i].p[3] = P(1, 1);
        terms[i].p[4] = P(1, 2);
        terms[i].p[5] = P(2, 2);
        terms[i].pa = -Perpendicular(line, Eigen::Vector3d::Zero());
    }
    return terms;
}

// M and sum P_i a_i / w_i. P is symmetric, so its upper half is summed and
// mirrored: share * P_jk and share * P_kj are the same number.
void Sums(const std::vector<LineTerms>& terms, const std::vector<double>& weights,
          Eigen::Matrix3d& M, Eigen::Vector3d& rhs) {
    double m[6] = {0, 0, 0, 0, 0, 0};
    double r0 = 0, r1 = 0, r2 = 0;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const LineTerms& t = terms[i];
        const double share = 1 / weights[i];
        for (int k = 0; k < 6; ++k)
            m[k] += share * t.p[k];
        r0 += share * t.pa.x();
        r1 += share * t.pa.y();
        r2 += share * t.pa.z();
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
    const std::vector<LineTerms> terms = Terms(lines);
    for (int round = 1;; ++round) {
        Sums(terms, weights, fit.M, rhs);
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
