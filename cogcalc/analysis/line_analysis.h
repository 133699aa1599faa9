// The least-squares analysis of N >= 2 measured lines: the point nearest all
// of them, its uncertainty, the strength of the geometry and the line that
// does not fit. Ordinary double arithmetic; no Qt.
//
//   d_i = (B_i - A_i) / L_i, P_i = I - d_i d_i^T, M = sum P_i
//   centre c = M^-1 sum P_i A_i
//   residual e_i = |P_i (c - A_i)|, dof = 2N - 3, s0 = sqrt(sum e_i^2 / dof)
//   covariance s0^2 M^-1, u = sqrt diag, k95 = sqrt(3 F^-1(0.95; 3, dof))
//   with sigma: C_sigma = M^-1 (sum sigma_perp_i^2 P_i) M^-1,
//               k95 = sqrt(chi2^-1(0.95; 3))
//
// Leave-one-out (N >= 3): the centre of the other lines and the shift of c;
// outlier (N >= 4): line i lies more than 3 s0 (of the others, about their
// centre) from the centre of the others.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace cogcalc {

using Vector3 = std::array<double, 3>;
using Matrix3 = std::array<Vector3, 3>; // row-major

struct MeasuredLine {
    Vector3 a, b; // the two measured points; the direction is b - a
};

struct LineFit {
    double residual = 0;            // distance of the line from the centre
    std::optional<double> looShift; // |c - c_-i|; empty for N < 3 or an undefined fit
    bool outlier = false;           // only ever set for N >= 4
};

struct SigmaUncertainty {
    double sigma = 0; // the stated standard uncertainty of one coordinate
    Matrix3 covariance{};
    Vector3 u{};
    double k95 = 0; // sqrt(chi2^-1(0.95; 3)), about 2.7955
};

struct LineAnalysis {
    Vector3 centre{};
    int dof = 0;
    double s0 = 0;
    Matrix3 covariance{};
    Vector3 u{};
    double k95 = 0;
    double condition = 0;       // lambda_max / lambda_min of M
    Vector3 weakAxis{};         // unit eigenvector of lambda_min
    double dop = 0;             // sqrt(trace M^-1)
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
// coincide (or are not finite), or lines that are all parallel.
LineAnalysis AnalyseLines(std::span<const MeasuredLine> measured,
                          std::optional<double> sigma = std::nullopt);

} // namespace cogcalc
