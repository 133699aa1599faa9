#include "common/numbers/round_thousandths.h"

#include "common/numbers/extended.h"

#include <cstdint>

namespace common {

namespace {
// The double nearest 0.001, formed as 1/1000 in extended and stored. A
// constant: the compiler rounds the quotient to extended as the processor
// does, and no initialisation order can reach it.
constexpr double kFactor = static_cast<double>(1.0L / 1000.0L);
static_assert(kFactor == 0x1.0624dd2f1a9fcp-10);
} // namespace

double RoundThousandths(double value) {
    const double factor = kFactor;
    const Extended quotient = Extended(value) / Extended(factor);
    const std::int64_t whole = RoundToInt64(quotient); // EInvalidOp from 2^63 on
    if (whole == 0)
        return 0.0; // +0, also for small negative values
    return StoreDouble(Extended(static_cast<long double>(whole)) * Extended(factor));
}

} // namespace common
