// The least-squares analysis of N >= 2 measured lines: the point nearest all
// of them, its uncertainty, the strength of the geometry and the lines that
// do not fit. Ordinary double arithmetic, in coordinates centred on the data
// and scaled by its extent (centred_lines.h); no Qt.
//
//   d_i = (B_i - A_i) / L_i, P_i = I - d_i d_i^T, M = sum P_i
//   centre c = M^-1 sum P_i A_i
//   residual e_i = |P_i (c - A_i)|, dof = 2N - 3, s0 = sqrt(sum e_i^2 / dof)
//   covariance s0^2 M^-1, u = sqrt diag
//   joint 95 % ellipsoid: k95 = sqrt(3 F^-1(0.95; 3, dof)) (Hotelling)
//   each coordinate (GUM G.3): U_j = kCoordinate u_j, kCoordinate = t^-1(0.975; dof)
//   weakGeometry: lambda_max / lambda_min of M above 100 (two lines: < 11.5°)
//   with sigma: C_sigma = M^-1 (sum sigma_perp_i^2 P_i) M^-1,
//               k95 = sqrt(chi2^-1(0.95; 3)), kCoordinate = z_0.975 = 1.96,
//               variance test X^2 = sum e_i^2 / sigma_perp_i^2 against chi2(dof),
//               p = 1 - chi2_cdf(X^2; dof), consistent = p >= 0.05
//
// Leave-one-out (N >= 3): the centre of the other lines and the shift of c;
// outlier test (N >= 4): Baarda's and Pope's data snooping in its
// leave-one-out form, Bonferroni-adjusted over the lines (leave_one_out.h).
//
// Degenerate input: lines that meet exactly give s0 = 0, u = 0 and no test
// statistic; a sigma of 0 gives a zero C_sigma and no variance test.
#pragma once

#include <Eigen/Core>

#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace cogcalc {

struct MeasuredLine {
    Eigen::Vector3d a, b; // the two measured points; the direction is b - a
};

struct LineFit {
    double residual = 0;            // distance of the line from the centre
    std::optional<double> looShift; // |c - c_-i|; empty for N < 3 or an undefined fit
    bool outlier = false;           // only ever set for N >= 4
    // The test of the line against the others (N >= 4): F_i, which follows
    // F(2, 2N - 5) for a good line, and its Bonferroni-adjusted P. Empty where
    // the others leave no scatter to test against or their fit is undefined.
    std::optional<double> outlierStatistic;
    std::optional<double> outlierP;
};

// Whether the scatter of the lines is what the stated sigma explains:
// X^2 = sum e_i^2 / sigma_perp_i^2 against chi2(dof).
struct VarianceTest {
    double statistic = 0;   // X^2
    double p = 0;           // 1 - chi2_cdf(X^2; dof)
    bool consistent = true; // p >= 0.05
};

struct SigmaUncertainty {
    double sigma = 0; // the stated standard uncertainty of one coordinate
    Eigen::Matrix3d covariance = Eigen::Matrix3d::Zero();
    Eigen::Vector3d u = Eigen::Vector3d::Zero();
    double k95 = 0;                                      // sqrt(chi2^-1(0.95; 3)), about 2.7955
    double kCoordinate = 0;                              // z_0.975 = 1.96
    Eigen::Vector3d expandedU = Eigen::Vector3d::Zero(); // kCoordinate u
    std::optional<VarianceTest> varianceTest;            // empty for sigma = 0
};

struct LineAnalysis {
    Eigen::Vector3d centre = Eigen::Vector3d::Zero();
    int dof = 0;
    double s0 = 0;
    Eigen::Matrix3d covariance = Eigen::Matrix3d::Zero();
    Eigen::Vector3d u = Eigen::Vector3d::Zero();
    double k95 = 0;         // of the joint 95 % ellipsoid
    double kCoordinate = 0; // t^-1(0.975; dof), for each coordinate alone
    Eigen::Vector3d expandedU = Eigen::Vector3d::Zero(); // kCoordinate u
    double condition = 0;                                // lambda_max / lambda_min of M
    Eigen::Vector3d weakAxis = Eigen::Vector3d::Zero();  // unit eigenvector of lambda_min
    double dop = 0;                                      // sqrt(trace M^-1)
    double minAngleDeg = 0;     // smallest angle between two line directions, 0 to 90
    bool weakGeometry = false;  // condition > 100 or minAngleDeg < 10
    std::vector<LineFit> lines; // in input order
    std::optional<SigmaUncertainty> fromSigma;
};

// A measurement the analysis cannot be made of; what() is a Czech sentence
// for the user, naming the line where one is at fault.
class AnalysisError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws AnalysisError for fewer than two lines, a line whose points
// coincide (or are not finite), lines that are all parallel, a negative or
// infinite sigma, and a result that the double range cannot hold: a centre
// or covariance beyond it, variances below its normal numbers, or a sigma
// whose squares (sigma^2, the terms of X^2) leave it.
LineAnalysis AnalyseLines(std::span<const MeasuredLine> measured,
                          std::optional<double> sigma = std::nullopt);

} // namespace cogcalc
