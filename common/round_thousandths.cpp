#include "common/round_thousandths.h"

#include "common/extended.h"

#include <cstdint>

namespace common {

namespace {
// The double nearest 0.001, formed as 1/1000 in extended and stored
// (0x1.0624dd2f1a9fcp-10). A function-local static: safe from any static
// initialiser of another file.
double Factor() {
    static const double factor = StoreDouble(Extended(1) / Extended(1000));
    return factor;
}
} // namespace

double RoundThousandths(double value) {
    const double factor = Factor();
    const Extended quotient = Extended(value) / Extended(factor);
    const std::int64_t whole = RoundToInt64(quotient); // EInvalidOp from 2^63 on
    if (whole == 0)
        return 0.0; // +0, also for small negative values
    return StoreDouble(Extended(static_cast<long double>(whole)) * Extended(factor));
}

} // namespace common
