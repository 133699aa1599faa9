/*
 * Each function throws its exception unconditionally, so control never returns to the caller.
 */
#include "common/extended.h"

#include "common/exceptions.h"

namespace common {

void RaiseZeroDivide() {
    throw EZeroDivide();
}
void RaiseInvalidOp() {
    throw EInvalidOp();
}
void RaiseOverflow() {
    throw EOverflow();
}

} // namespace common
