// The precision of the x87 unit, on which every long double operation runs.
//
// Extended results are exact only when the unit rounds to the 64-bit
// significand of the 80-bit format. Linux starts every thread so; Windows
// may start a thread at 53 bits, where each long double operation would be
// rounded to a double's significand and the results would differ in their
// last digits. So the programs and the test programs set it where they start.
#pragma once

namespace common {

// Sets the precision control of the calling thread's x87 unit to 64 bits,
// leaving its rounding and exception masks as they are.
void UseExtendedPrecision() noexcept;

// The significand bits the calling thread's x87 unit rounds to: 24, 53 or
// 64 (0 for the reserved setting).
int X87PrecisionBits() noexcept;

// Sets the precision control to 24, 53 or 64 bits (any other value: 64);
// tests use it to show what a wrong setting does.
void SetX87PrecisionBits(int bits) noexcept;

} // namespace common
