// The least-squares analysis of N >= 2 measured lines: the point nearest all
// of them, its uncertainty, the strength of the geometry, the lines that do
// not fit and the reliability of each. Ordinary double arithmetic, in
// coordinates centred on the data and scaled by its extent
// (centred_lines.h); no Qt.
//
// The measured points carry independent isotropic errors of one sigma, so
// every line has a weight w_i by where the centre lies along it
// (nearest_point.h):
//
//   d_i = (B_i - A_i) / L_i, P_i = I - d_i d_i^T, M = sum P_i / w_i
//   centre c = M^-1 sum P_i A_i / w_i, iterated with w_i taken at c
//   residual e_i = |P_i (c - A_i)|, dof = 2N - 3, s0^2 = sum e_i^2 / w_i / dof
//     (s0 estimates the point sigma)
//   covariance s0^2 M^-1, u = sqrt diag
//   joint 95 % ellipsoid: k95 = sqrt(3 F^-1(0.95; 3, dof)) (Hotelling)
//   each coordinate (GUM G.3): U_j = kCoordinate u_j, kCoordinate = t^-1(0.975; dof)
//   weakGeometry: lambda_max / lambda_min of M above 100 (two lines: < 11.5°)
//   with sigma: covariance sigma^2 M^-1, k95 = sqrt(chi2^-1(0.95; 3)),
//               kCoordinate = z_0.975 = 1.96, variance test
//               X^2 = dof s0^2 / sigma^2 against chi2(dof), two-sided:
//               p = 2 min(cdf, 1 - cdf), consistent = p >= 0.05
//
// A flat measurement (every point within 1e-12 of the extent from one
// plane) is taken as flat: c lies in the plane, dof = N - 2, the covariance
// is s0^2 Pi M^-1 Pi with Pi removing the plane's normal, k95 is that of an
// ellipse, sqrt(2 F^-1(0.95; 2, dof)) (with sigma sqrt(chi2^-1(0.95; 2))),
// and the outlier test has one component per line. Two flat lines always
// meet: they show no scatter of their own, and s0, u, U and the covariance
// from the scatter are unknown (scatterKnown false).
//
// Leave-one-out (N >= 3): the centre of the other lines and the shift of c;
// outlier test (N >= 4): Baarda's and Pope's data snooping in its
// leave-one-out form, Bonferroni-adjusted over the lines (leave_one_out.h);
// the redundancy, minimal detectable bias and its effect on c of each line
// (reliability.h).
//
// Degenerate input: lines that meet exactly give s0 = 0, u = 0 and no test
// statistic; a sigma of 0 gives a zero covariance from sigma and no variance
// test.
#pragma once

#include <Eigen/Core>

#include <limits>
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
    double weight = 1;                                            // w_i = (1 - t_i)^2 + t_i^2 at c
    double redundancy = std::numeric_limits<double>::quiet_NaN(); // trace R_i, 0 to 2 (flat 1)
    // The minimal detectable bias and the largest shift of c it can cause;
    // NaN where the test cannot run or cannot see the line (plain doubles:
    // a long table keeps one entry per line, and memory per line is bounded).
    double mdb = std::numeric_limits<double>::quiet_NaN();
    double mdbEffect = std::numeric_limits<double>::quiet_NaN();
};

enum class VarianceDirection {
    Larger, // the lines scatter more than sigma explains
    Smaller // less: sigma is overstated
};

// Whether the scatter of the lines is what the stated sigma explains:
// X^2 = sum e_i^2 / w_i / sigma^2 against chi2(dof), two-sided.
struct VarianceTest {
    double statistic = 0;                                    // X^2
    double p = 0;                                            // 2 min(cdf, 1 - cdf)
    bool consistent = true;                                  // p >= 0.05
    VarianceDirection direction = VarianceDirection::Larger; // the side X^2 lies on
};

struct SigmaUncertainty {
    double sigma = 0; // the stated standard uncertainty of one coordinate
    Eigen::Matrix3d covariance = Eigen::Matrix3d::Zero();
    Eigen::Vector3d u = Eigen::Vector3d::Zero();
    double k95 = 0;         // sqrt(chi2^-1(0.95; 3)), about 2.7955 (flat: 2 in place of 3)
    double kCoordinate = 0; // z_0.975 = 1.96
    Eigen::Vector3d expandedU = Eigen::Vector3d::Zero(); // kCoordinate u
    std::optional<VarianceTest> varianceTest;            // empty for sigma = 0 or dof = 0
};

inline constexpr double kTestAlpha = 0.05;

struct LineAnalysis {
    Eigen::Vector3d centre = Eigen::Vector3d::Zero();
    bool planar = false;                                   // a flat measurement
    Eigen::Vector3d planeNormal = Eigen::Vector3d::Zero(); // of its plane, unit
    int dof = 0;
    // False for two flat lines: s0, covariance, u, k95, kCoordinate and
    // expandedU are then 0 and mean nothing.
    bool scatterKnown = true;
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
    // The outlier test: F(outlierDimensions, outlierDof) for a good line
    // (outlierDof 0 where it does not run), and the non-centrality of power
    // 0.80 at 0.05 / N behind the MDB.
    int outlierDimensions = 2;
    int outlierDof = 0;
    std::optional<double> lambda0;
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
