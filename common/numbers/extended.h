// Checked arithmetic in the 80-bit extended format.
//
// Two types make a formula read as it is written while every operation is
// evaluated the way the calculators require:
//
//   Extended  an intermediate value: a long double. Each +, -, *, / and Sqrt
//             is one rounded extended operation, tested as it happens.
//   Double    a stored quantity: a double. Any arithmetic on it is done in
//             Extended; assigning an Extended to it rounds to double.
//
//   Double t = (c.x * (-b.y) * n.z + ...) * r;   // all in extended, one store
//
// Failures end the action with the exception of that operation:
//   x / 0 (x != 0)                     EZeroDivide
//   0 / 0, Sqrt(negative), int64 range EInvalidOp
//   result beyond the extended range   EOverflow
//   stored value beyond the double range EOverflow
// Underflow and inexact results are never failures: results become subnormal
// or zero. The operands are tested rather than the processor's flags, so no
// state is left behind after a failure and constant folding cannot hide one.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE binary64");

namespace common {

[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseOverflow();

class Extended {
  public:
    constexpr Extended() = default;
    constexpr Extended(double v) : v_(v) {}
    constexpr Extended(int v) : v_(v) {}
    constexpr explicit Extended(long double v) : v_(v) {}

    constexpr long double value() const { return v_; }

  private:
    long double v_ = 0.0L;
};

namespace detail {
inline Extended Checked(long double r) {
    if (std::isinf(r))
        RaiseOverflow();
    return Extended(r);
}
} // namespace detail

inline Extended operator+(Extended a, Extended b) {
    return detail::Checked(a.value() + b.value());
}
inline Extended operator-(Extended a, Extended b) {
    return detail::Checked(a.value() - b.value());
}
inline Extended operator*(Extended a, Extended b) {
    return detail::Checked(a.value() * b.value());
}
inline Extended operator-(Extended a) {
    return Extended(-a.value());
}

inline Extended operator/(Extended a, Extended b) {
    if (b.value() == 0.0L) {
        if (a.value() == 0.0L || std::isnan(a.value()))
            RaiseInvalidOp();
        RaiseZeroDivide();
    }
    return detail::Checked(a.value() / b.value());
}

inline Extended Sqrt(Extended a) {
    if (a.value() < 0.0L || std::isnan(a.value()))
        RaiseInvalidOp();
    return Extended(std::sqrt(a.value()));
}

inline Extended Sqr(Extended a) {
    return a * a;
}

// Rounds to the nearest whole number, ties to even, as a 64-bit integer.
// A result of magnitude 2^63 or more (-2^63 included) is an invalid operation.
inline std::int64_t RoundToInt64(Extended a) {
    // rint rounds as nearbyint does, in one instruction; it raises the inexact
    // flag besides, which nothing here reads.
    const long double r = std::rint(a.value());
    constexpr long double limit = 9223372036854775808.0L; // 2^63
    if (!(std::fabs(r) < limit))
        RaiseInvalidOp();
    return static_cast<std::int64_t>(r);
}

// Rounds an extended value to double; beyond the double range it overflows.
inline double StoreDouble(Extended a) {
    const double d = static_cast<double>(a.value());
    if (std::isinf(d))
        RaiseOverflow();
    return d;
}

class Double {
  public:
    constexpr Double() = default;
    constexpr Double(double v) : v_(v) {}
    Double(Extended e) : v_(StoreDouble(e)) {}

    constexpr operator Extended() const { return Extended(v_); }
    constexpr double value() const { return v_; }

  private:
    double v_ = 0.0;
};

} // namespace common
