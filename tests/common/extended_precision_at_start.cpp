// Linked into every test program: the x87 unit rounds to 64 bits from the
// start, before the first test, whatever precision the thread began with.
#include "common/numbers/x87_precision.h"

namespace {

const bool kExtendedPrecision = (common::UseExtendedPrecision(), true);

} // namespace
