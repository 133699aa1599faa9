#include "common/numbers/parse_decimal.h"

#include "common/errors/exceptions.h"
#include "common/numbers/extended.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace common {

namespace {

// 10^4932 is the largest power of ten below the extended maximum (~1.19e4932).
constexpr int kMaxPow10 = 4932;

// Digits are accumulated while the value is below this bound, so that
// value * 10 + 9 always stays finite; later digits are dropped (see header).
constexpr long double kAccumulateLimit = 1e4930L;

// The extended value nearest 10^n, for 0 <= n <= kMaxPow10: exact for
// n <= 27 (5^27 < 2^64), correctly rounded (ties to even) beyond. Computed
// once with exact integer arithmetic: 10^n = 5^n * 2^n, and 5^n is kept as a
// little-endian array of 64-bit words.
const std::array<long double, kMaxPow10 + 1>& PowersOfTen() {
    static const auto table = [] {
        std::array<long double, kMaxPow10 + 1> t{};
        std::vector<std::uint64_t> five{1}; // 5^n
        for (int n = 0; n <= kMaxPow10; ++n) {
            // Bit length of 5^n.
            const std::uint64_t top = five.back();
            const int topBits = 64 - __builtin_clzll(top);
            const long long bits = static_cast<long long>(five.size() - 1) * 64 + topBits;
            std::uint64_t mant;
            long long shift = 0;
            if (bits <= 64) {
                mant = five[0]; // at most 64 bits: a single word, exact
            } else {
                shift = bits - 64;
                // The 64 bits from 'shift' upwards.
                const std::size_t w = static_cast<std::size_t>(shift / 64);
                const int s = static_cast<int>(shift % 64);
                mant = five[w] >> s;
                if (s != 0 && w + 1 < five.size())
                    mant |= five[w + 1] << (64 - s);
                // The first bit below them, and whether any lower bit is set.
                const long long h = shift - 1;
                const std::size_t hw = static_cast<std::size_t>(h / 64);
                const int hb = static_cast<int>(h % 64);
                const bool half = ((five[hw] >> hb) & 1u) != 0;
                bool sticky = (five[hw] & ((std::uint64_t{1} << hb) - 1u)) != 0;
                for (std::size_t j = 0; j < hw && !sticky; ++j)
                    sticky = five[j] != 0;
                if (half && (sticky || (mant & 1u))) {
                    ++mant;
                    if (mant == 0) { // carried out of 64 bits
                        mant = std::uint64_t{1} << 63;
                        ++shift;
                    }
                }
            }
            t[static_cast<std::size_t>(n)] =
                std::ldexp(static_cast<long double>(mant), static_cast<int>(shift) + n);
            // five *= 5
            std::uint64_t carry = 0;
            for (auto& word : five) {
                const unsigned __int128 p = static_cast<unsigned __int128>(word) * 5u + carry;
                word = static_cast<std::uint64_t>(p);
                carry = static_cast<std::uint64_t>(p >> 64);
            }
            if (carry != 0)
                five.push_back(carry);
        }
        return t;
    }();
    return table;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

namespace detail {
long double NearestPowerOfTen(int n) {
    // 10^0..10^27 are exact products (5^27 < 2^64), folded at compile time,
    // so ordinary texts never need the table (built on first use, ~1 ms).
    static constexpr auto exact = [] {
        std::array<long double, 28> t{};
        long double p = 1.0L;
        for (auto& v : t) {
            v = p;
            p *= 10.0L;
        }
        return t;
    }();
    if (n < static_cast<int>(exact.size()))
        return exact[static_cast<std::size_t>(n)];
    return PowersOfTen()[static_cast<std::size_t>(n)];
}
} // namespace detail

double ParseDecimal(std::string_view text, std::string_view separator) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto digitAt = [&](std::size_t j) { return j < n && IsDigit(text[j]); };
    auto separatorAt = [&](std::size_t j) {
        return !separator.empty() && text.substr(j).starts_with(separator);
    };

    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (!digitAt(i) && !separatorAt(i))
        throw EConvertError(text);

    // value * 10^k is the number; every step is one rounded extended operation.
    // While the digits so far are below 2^64 every step is exact, so they are
    // gathered as an integer first (the same value, a cheaper step).
    constexpr std::uint64_t kWholeLimit = (UINT64_MAX - 9) / 10;
    std::uint64_t whole = 0;
    bool inWhole = true;
    long double value = 0.0L;
    std::int64_t k = 0;
    auto accumulate = [&](char c) {
        if (inWhole) {
            if (whole <= kWholeLimit) {
                whole = whole * 10 + static_cast<unsigned>(c - '0');
                return true;
            }
            value = static_cast<long double>(whole);
            inWhole = false;
        }
        if (value < kAccumulateLimit) {
            value = value * 10.0L;
            value = value + static_cast<long double>(c - '0');
            return true;
        }
        return false;
    };

    for (; digitAt(i); ++i)
        if (!accumulate(text[i]))
            ++k; // an integer digit dropped: the value is ten times larger
    if (separatorAt(i)) {
        i += separator.size();
        for (; digitAt(i); ++i)
            if (accumulate(text[i]))
                --k; // a fraction digit taken
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        int exponent = 0;
        for (; digitAt(i) && exponent < 500; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        k += expNegative ? -exponent : exponent;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        throw EConvertError(text);
    if (inWhole)
        value = static_cast<long double>(whole);

    Extended result(value);
    if (value != 0.0L) {
        if (k >= 0) {
            if (k > kMaxPow10)
                RaiseOverflow(); // at least 10^4933: beyond the extended range
            result = result * Extended(detail::NearestPowerOfTen(static_cast<int>(k)));
        } else {
            // |k| can exceed the largest extended power of ten only for texts
            // of thousands of digits: divide in steps (see header).
            std::uint64_t m = static_cast<std::uint64_t>(-(k + 1)) + 1u;
            while (m > static_cast<std::uint64_t>(kMaxPow10) && result.value() != 0.0L) {
                result = result / Extended(detail::NearestPowerOfTen(kMaxPow10));
                m -= kMaxPow10;
            }
            if (m <= static_cast<std::uint64_t>(kMaxPow10))
                result = result / Extended(detail::NearestPowerOfTen(static_cast<int>(m)));
        }
    }
    if (negative)
        result = -result;
    return StoreDouble(result);
}

} // namespace common
