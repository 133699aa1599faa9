#include "cogcalc/analysis/coverage_factor.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>

#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

namespace cogcalc {

namespace {
constexpr double kCoverage = 0.95;
constexpr double kDimensions = 3;
} // namespace

double HotellingK95(int dof) {
    if (dof < 1)
        throw std::domain_error("HotellingK95: dof must be at least 1");
    // The quantile is found by iteration and costs more than a whole fit of
    // a few lines, so each factor is kept once found.
    static std::mutex mutex;
    static std::map<int, double> known;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto found = known.find(dof); found != known.end())
        return found->second;
    const boost::math::fisher_f f(kDimensions, dof);
    const double k = std::sqrt(kDimensions * boost::math::quantile(f, kCoverage));
    known.emplace(dof, k);
    return k;
}

double ChiSquaredK95() {
    static const double k =
        std::sqrt(boost::math::quantile(boost::math::chi_squared(kDimensions), kCoverage));
    return k;
}

} // namespace cogcalc
