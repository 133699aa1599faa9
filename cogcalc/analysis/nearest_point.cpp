#include "cogcalc/analysis/nearest_point.h"

#include <Eigen/Eigenvalues>

namespace cogcalc {

NearestPointFit FitNearestPoint(const CentredLines& lines) {
    NearestPointFit fit;
    fit.M.setZero();
    Eigen::Vector3d rhs = Eigen::Vector3d::Zero();
    for (const CentredLine& line : lines.lines) {
        const Eigen::Matrix3d P = Projector(line.d);
        fit.M += P;
        rhs += P * line.mid;
    }

    // The iterative solver keeps a small eigenvalue accurate relative to the
    // large ones, which the condition and the parallel test depend on.
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eigen(fit.M);
    fit.eigenvalues = eigen.eigenvalues();
    fit.eigenvectors = eigen.eigenvectors();
    if (!(fit.eigenvalues(0) > kSingularRatio * fit.eigenvalues(2)))
        throw AnalysisError(
            "Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen.");
    fit.Minv = fit.eigenvectors * fit.eigenvalues.cwiseInverse().asDiagonal() *
               fit.eigenvectors.transpose();
    fit.x = fit.Minv * rhs;

    fit.residuals.reserve(lines.lines.size());
    fit.squares.reserve(lines.lines.size());
    fit.g.setZero();
    for (const CentredLine& line : lines.lines) {
        const Eigen::Vector3d r = Perpendicular(line, fit.x);
        fit.residuals.push_back(r);
        fit.squares.push_back(r.squaredNorm());
        fit.g += r;
        fit.sumSquares += fit.squares.back();
    }
    return fit;
}

} // namespace cogcalc
