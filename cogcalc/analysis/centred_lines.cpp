#include "cogcalc/analysis/centred_lines.h"

#include <cmath>
#include <string>

namespace cogcalc {

namespace {

bool IsFinite(const Eigen::Vector3d& v) {
    return v.allFinite();
}

[[noreturn]] void Fail(std::size_t index, const char* what) {
    throw AnalysisError("Přímka " + std::to_string(index + 1) + ": " + what);
}

} // namespace

CentredLines CentreLines(std::span<const MeasuredLine> lines) {
    if (lines.size() < 2)
        throw AnalysisError("Analýza potřebuje alespoň dvě přímky.");

    CentredLines out;
    out.lines.resize(lines.size());
    Eigen::Vector3d sum = Eigen::Vector3d::Zero();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!IsFinite(lines[i].a) || !IsFinite(lines[i].b))
            Fail(i, "souřadnice nejsou konečná čísla.");
        const Eigen::Vector3d& a = lines[i].a;
        const Eigen::Vector3d& b = lines[i].b;
        const Eigen::Vector3d diff = b - a;
        double length = diff.norm();
        // The plain norm under- or overflows for extreme differences.
        if (!(length > 0) || !std::isfinite(length))
            length = diff.stableNorm();
        if (length == 0)
            Fail(i, "body A a B splývají, přímka není určena.");
        if (!std::isfinite(length))
            Fail(i, "souřadnice jsou příliš velké.");
        CentredLine& line = out.lines[i];
        line.d = diff / length;
        line.length = length;
        line.mid = 0.5 * a + 0.5 * b;
        sum += line.mid;
    }
    out.origin = sum / double(lines.size());
    for (CentredLine& line : out.lines)
        line.mid -= out.origin;
    return out;
}

Eigen::Matrix3d Projector(const Eigen::Vector3d& d) {
    const double xx = d.x() * d.x(), yy = d.y() * d.y(), zz = d.z() * d.z();
    Eigen::Matrix3d P;
    P << yy + zz, -d.x() * d.y(), -d.x() * d.z(), //
        -d.x() * d.y(), xx + zz, -d.y() * d.z(),  //
        -d.x() * d.z(), -d.y() * d.z(), xx + yy;
    return P;
}

Eigen::Vector3d Perpendicular(const CentredLine& line, const Eigen::Vector3d& x) {
    const Eigen::Vector3d v = x - line.mid;
    return v - line.d * line.d.dot(v);
}

} // namespace cogcalc
