#include "extended.h"

#include "exceptions.h"

namespace calc {

void RaiseZeroDivide() {
    throw EZeroDivide();
}
void RaiseInvalidOp() {
    throw EInvalidOp();
}
void RaiseOverflow() {
    throw EOverflow();
}

} // namespace calc
