#include "common/numbers/format_general.h"

#include <array>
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
    std::memset(buf + kKept + 3, '0', 4); // exponent digits are read below, 4 of them
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof out.buf, magnitude,
                                                 std::chars_format::scientific, kKept - 1);
    // "d.ddd...e-dd": moving the first digit onto the point makes the digits
    // contiguous. After them come 'e', the sign and two or more digits.
    buf[1] = buf[0];
    // Random values make these branches unpredictable, so they are selects.
    const char* p = buf + kKept + 3;
    const long n = r.ptr - p; // 2 to 4 digits
    int e = (p[0] - '0') * 10 + (p[1] - '0');
    const int e3 = e * 10 + (p[2] - '0');
    e = n >= 3 ? e3 : e;
    const int e4 = e * 10 + (p[3] - '0');
    e = n >= 4 ? e4 : e;
    out.exponent = (p[-1] == '-' ? -e : e) + 1;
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

// "00".."99", for the exponent two digits at a time.
constexpr auto kTwoDigits = [] {
    std::array<char, 200> t{};
    for (int j = 0; j < 100; ++j) {
        t[static_cast<std::size_t>(2 * j)] = static_cast<char>('0' + j / 10);
        t[static_cast<std::size_t>(2 * j + 1)] = static_cast<char>('0' + j % 10);
    }
    return t;
}();

// Writes the decimal digits of e (0 <= e <= 4951, the extended range);
// returns the new end. Four digits are formed and the leading zeros skipped.
char* PutExponent(char* out, int e) {
    char four[8] = {};
    std::memcpy(four, kTwoDigits.data() + 2 * std::size_t(e / 100), 2);
    std::memcpy(four + 2, kTwoDigits.data() + 2 * std::size_t(e % 100), 2);
    const int digits = 1 + (e >= 10) + (e >= 100) + (e >= 1000);
    std::memcpy(out, four + 4 - digits, 4); // a fixed size: the room allows it
    return out + digits;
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
    *out = '-';
    out += negative;
    if (exponent > kShown || exponent < -3) {
        *out++ = digits[0];
        if (count > 1) {
            out = PutSeparator(out, separator);
            out = Put(out, digits + 1, count - 1);
        }
        *out++ = 'E';
        const int e = exponent - 1;
        *out = '-';
        out += e < 0;
        return PutExponent(out, e < 0 ? -e : e);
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
    const bool up = digits[kShown] >= '5';
    if (!up || digits[kShown - 1] != '9') {
        digits[kShown - 1] = static_cast<char>(digits[kShown - 1] + up);
    } else {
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
    // Trailing zeros go, eight at a time where they run that long.
    int count = kShown;
    while (count > 8 && std::memcmp(digits + count - 8, kZeros, 8) == 0)
        count -= 8;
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
