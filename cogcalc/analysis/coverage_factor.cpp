/*
 * Turns quantiles of the F, Student, chi-squared and normal distributions into 95 % multipliers
 * for standard uncertainties. Factors that depend on dof go through mutex-guarded tables that last
 * as long as the program; the others are function-local statics, computed on first call.
 */
#include "cogcalc/analysis/coverage_factor.h"

#include "cogcalc/analysis/boost_math.h"

#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

namespace cogcalc {

namespace {
constexpr double kCoverage = 0.95;
constexpr double kDimensions = 3;

// A factor of dof degrees of freedom. The quantile is found by iteration and
// costs more than a whole fit of a few lines, so each factor is kept once found.
class KnownFactors {
  public:
    template <typename Compute> double Get(int dof, Compute compute) {
        // Held through compute() too, so threads asking for the same new dof run the quantile
        // once; if it throws, nothing is stored.
        const std::lock_guard<std::mutex> lock(mutex_);
        if (const auto found = known_.find(dof); found != known_.end())
            return found->second;
        const double k = compute();
        known_.emplace(dof, k);
        return k;
    }

  private:
    std::mutex mutex_;
    std::map<int, double> known_;
};

} // namespace

double HotellingK95(int dof, int dimensions) {
    if (dof < 1)
        throw std::domain_error("HotellingK95: dof must be at least 1");
    // The key is dof alone, so 2 and 3 dimensions need separate tables.
    static KnownFactors known3, known2;
    return (dimensions == 2 ? known2 : known3).Get(dof, [dof, dimensions] {
        const boost::math::fisher_f f(dimensions, dof);
        return std::sqrt(dimensions * boost::math::quantile(f, kCoverage));
    });
}

double StudentK95(int dof) {
    if (dof < 1)
        throw std::domain_error("StudentK95: dof must be at least 1");
    static KnownFactors known;
    return known.Get(dof, [dof] {
        const boost::math::students_t t(dof);
        // Two-sided: 0.5 + 0.95 / 2 = 0.975 leaves 2.5 % in each tail.
        return boost::math::quantile(t, 0.5 + kCoverage / 2);
    });
}

double ChiSquaredK95(int dimensions) {
    static const double k3 =
        std::sqrt(boost::math::quantile(boost::math::chi_squared(kDimensions), kCoverage));
    static const double k2 =
        std::sqrt(boost::math::quantile(boost::math::chi_squared(2), kCoverage));
    // Any value but 2 gets the three-dimensional factor.
    return dimensions == 2 ? k2 : k3;
}

double NormalK95() {
    static const double k = boost::math::quantile(boost::math::normal(), 0.5 + kCoverage / 2);
    return k;
}

} // namespace cogcalc
