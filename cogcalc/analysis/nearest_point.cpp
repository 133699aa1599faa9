#include "cogcalc/analysis/nearest_point.h"

#include <Eigen/Cholesky>
#include <Eigen/Eigenvalues>

#include <cmath>

namespace cogcalc {

namespace {

[[noreturn]] void FailParallel() {
    throw AnalysisError("Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen.");
}

// M and sum P_i a_i.
void Sums(const CentredLines& lines, Eigen::Matrix3d& M, Eigen::Vector3d& rhs) {
    M.setZero();
    rhs.setZero();
    for (const CentredLine& line : lines.lines) {
        M += Projector(line.d);
        rhs -= Perpendicular(line, Eigen::Vector3d::Zero()); // P a
    }
}

} // namespace

NearestPointFit FitNearestPoint(const CentredLines& lines) {
    NearestPointFit fit;
    Eigen::Vector3d rhs;
    Sums(lines, fit.M, rhs);

    // The iterative solver keeps a small eigenvalue accurate relative to the
    // large ones, which the condition and the parallel test depend on.
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eigen(fit.M);
    fit.eigenvalues = eigen.eigenvalues();
    fit.eigenvectors = eigen.eigenvectors();
    if (!(fit.eigenvalues(0) > kSingularRatio * fit.eigenvalues(2)))
        FailParallel();
    const Eigen::LLT<Eigen::Matrix3d> cholesky(fit.M);
    fit.Minv = cholesky.solve(Eigen::Matrix3d::Identity());
    fit.x = cholesky.solve(rhs);

    fit.g.setZero();
    fit.distances.reserve(lines.lines.size());
    for (const CentredLine& line : lines.lines) {
        const Eigen::Vector3d r = Perpendicular(line, fit.x);
        fit.g += r;
        const double square = r.squaredNorm();
        fit.sumSquares += square;
        fit.distances.push_back(std::sqrt(square));
    }
    return fit;
}

} // namespace cogcalc
