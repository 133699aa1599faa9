/*
 * Keeps the throw statements out of line, behind the inline arithmetic's failure checks.
 */
#include "common/numbers/extended.h"

#include "common/errors/exceptions.h"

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
