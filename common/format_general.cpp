#include "common/format_general.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace common {

namespace {

constexpr int kKept = 18;  // significant digits of the first rounding
constexpr int kShown = 15; // significant digits of the text

// The first kKept significant digits of a positive finite value, rounded to
// nearest with ties to even: value ~ 0.d1d2...d18 * 10^exponent.
struct Digits {
    char buf[40]; // the digits are buf[1..kKept]
    int exponent;

    char* d() { return buf + 1; }
};

// std::to_chars in scientific form with kKept - 1 digits after the point
// rounds the exact binary value once, to nearest, ties to even: exactly the
// first rounding.
template <typename Float> void RoundedDigits(Float magnitude, Digits& out) {
    char* const buf = out.buf;
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof out.buf, magnitude,
                                                 std::chars_format::scientific, kKept - 1);
    // "d.ddd...e-dd": moving the first digit onto the point makes the digits
    // contiguous. After them come 'e', the sign and two or more digits.
    buf[1] = buf[0];
    const char* p = buf + kKept + 2;
    const bool negative = *p++ == '-';
    int e = 0;
    for (; p < r.ptr; ++p)
        e = e * 10 + (*p - '0');
    out.exponent = (negative ? -e : e) + 1;
}

// Digits and zeros are copied 16 bytes at a time, whatever their count, so
// no copy needs a library call: every buffer has room past its text.
constexpr std::size_t kCopy = 16;
constexpr char kZeros[kCopy + 1] = "0000000000000000";

// Writes n (0 <= n <= kCopy) of the bytes at from; returns the new end.
char* Put(char* out, const char* from, int n) {
    std::memcpy(out, from, kCopy);
    return out + n;
}

// Writes the decimal digits of e (0 <= e <= 4951, the extended range);
// returns the new end.
char* PutExponent(char* out, int e) {
    if (e >= 1000)
        *out++ = static_cast<char>('0' + e / 1000);
    if (e >= 100)
        *out++ = static_cast<char>('0' + e / 100 % 10);
    if (e >= 10)
        *out++ = static_cast<char>('0' + e / 10 % 10);
    *out++ = static_cast<char>('0' + e % 10);
    return out;
}

char* PutSeparator(char* out, std::string_view separator) {
    for (char c : separator)
        *out++ = c;
    return out;
}

// Lays the text out: fixed notation for exponents -3..15 of 0.d1d2..., else
// scientific. Needs room for 48 bytes and the separator at out.
char* PutText(char* out, bool negative, const char* digits, int count, int exponent,
              std::string_view separator) {
    if (negative)
        *out++ = '-';
    if (exponent > kShown || exponent < -3) {
        *out++ = digits[0];
        if (count > 1) {
            out = PutSeparator(out, separator);
            out = Put(out, digits + 1, count - 1);
        }
        *out++ = 'E';
        int e = exponent - 1;
        if (e < 0) {
            *out++ = '-';
            e = -e;
        }
        return PutExponent(out, e);
    }
    if (exponent <= 0) {
        *out++ = '0';
        out = PutSeparator(out, separator);
        out = Put(out, kZeros, -exponent);
        return Put(out, digits, count);
    }
    if (count <= exponent) {
        out = Put(out, digits, count);
        return Put(out, kZeros, exponent - count);
    }
    out = Put(out, digits, exponent);
    out = PutSeparator(out, separator);
    return Put(out, digits + exponent, count - exponent);
}

constexpr std::size_t kRoom = kGeneralRoom;

// Writes the text of a positive finite non-zero magnitude; needs kRoom bytes
// and the separator.
template <typename Float>
char* PutMagnitude(char* out, Float magnitude, bool negative, std::string_view separator) {
    Digits g;
    RoundedDigits(magnitude, g);
    char* const digits = g.d();
    int exponent = g.exponent;

    // To 15 by the 16th digit: 5 or more rounds up, carrying through nines.
    if (digits[kShown] >= '5') {
        int j = kShown - 1;
        while (j >= 0 && digits[j] == '9')
            digits[j--] = '0';
        if (j >= 0) {
            ++digits[j];
        } else {
            digits[0] = '1'; // all nines: 10^15 = 0.1 * 10^(exponent + 1)
            ++exponent;
        }
    }
    int count = kShown;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    return PutText(out, negative, digits, count, exponent, separator);
}

// The text of any double; needs kRoom bytes and the separator.
char* PutGeneral(char* out, double value, std::string_view separator) {
    if (value == 0.0 || !std::isfinite(value)) {
        const std::string_view text = value == 0.0        ? "0"
                                      : std::isnan(value) ? "NAN"
                                      : value < 0         ? "-INF"
                                                          : "INF";
        for (char c : text)
            *out++ = c;
        return out;
    }
    return PutMagnitude(out, std::fabs(value), value < 0, separator);
}

// Texts are laid out on the stack, so that a string is allocated once at its
// final size; a separator too long for the stack buffer takes the heap.
constexpr std::size_t kStackSeparator = 16;

template <typename Writer> std::string Build(std::string_view separator, Writer write) {
    if (separator.size() <= kStackSeparator) {
        char text[kRoom + kStackSeparator];
        return std::string(text, write(text));
    }
    std::string out(kRoom + separator.size(), '\0');
    const char* end = write(out.data());
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

} // namespace

std::string FormatGeneral(double value, std::string_view separator) {
    return Build(separator, [&](char* out) { return PutGeneral(out, value, separator); });
}

std::string FormatGeneral(long double value, std::string_view separator) {
    // A long double that is a double takes the double conversion, much
    // faster than the extended one; NaN fails the comparison.
    if (const auto d = static_cast<double>(value); static_cast<long double>(d) == value)
        return FormatGeneral(d, separator);
    if (std::isnan(value))
        return "NAN";
    return Build(separator, [&](char* out) {
        return PutMagnitude(out, std::fabs(value), value < 0, separator);
    });
}

char* WriteGeneral(char* out, double value, std::string_view separator) {
    return PutGeneral(out, value, separator);
}

namespace detail {
std::string FormatWhole(long long value) {
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}
} // namespace detail

} // namespace common
