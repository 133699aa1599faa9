#include "cogcalc/analysis/nearest_point.h"

#include <Eigen/Cholesky>
#include <Eigen/Eigenvalues>

namespace cogcalc {

NearestPointFit FitNearestPoint(const CentredLines& lines) {
    NearestPointFit fit;
    fit.M.setZero();
    Eigen::Vector3d rhs = Eigen::Vector3d::Zero();
    for (const CentredLine& line : lines.lines) {
        fit.M += Projector(line.d);
        rhs -= Perpendicular(line, Eigen::Vector3d::Zero()); // P a
    }

    // The iterative solver keeps a small eigenvalue accurate relative to the
    // large ones, which the condition and the parallel test depend on.
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eigen(fit.M);
    fit.eigenvalues = eigen.eigenvalues();
    fit.eigenvectors = eigen.eigenvectors();
    if (!(fit.eigenvalues(0) > kSingularRatio * fit.eigenvalues(2)))
        throw AnalysisError(
            "Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen.");
    const Eigen::LLT<Eigen::Matrix3d> cholesky(fit.M);
    fit.Minv = cholesky.solve(Eigen::Matrix3d::Identity());
    fit.x = cholesky.solve(rhs);

    fit.g.setZero();
    for (const CentredLine& line : lines.lines) {
        const Eigen::Vector3d r = Perpendicular(line, fit.x);
        fit.g += r;
        fit.sumSquares += r.squaredNorm();
    }
    return fit;
}

} // namespace cogcalc
