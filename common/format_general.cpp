#include "common/format_general.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace common {

namespace {

// A little-endian big number of fixed capacity: enough for the integer part
// of the largest long double (16384 bits) and the fraction of the smallest
// (16445 + 64 bits), so no digit generation allocates.
constexpr std::size_t kMaxWords = 264;
struct Words {
    std::uint64_t w[kMaxWords];
    std::size_t n = 0;

    void assign(std::size_t count, std::uint64_t value) {
        n = count;
        for (std::size_t j = 0; j < count; ++j)
            w[j] = value;
    }
    bool empty() const { return n == 0; }
    std::size_t size() const { return n; }
    std::uint64_t back() const { return w[n - 1]; }
    void pop_back() { --n; }
    std::uint64_t& operator[](std::size_t j) { return w[j]; }
    std::uint64_t* begin() { return w; }
    std::uint64_t* end() { return w + n; }
};

constexpr std::uint64_t kChunk = 10000000000000000000ull; // 10^19
constexpr int kChunkDigits = 19;
constexpr std::size_t kWanted = 19; // significant digits generated: 18 kept + 1 to round

// Writes the 19 decimal digits of a chunk (with leading zeros) to out.
void PutChunk(std::uint64_t chunk, char* out) {
    for (int d = kChunkDigits - 1; d >= 0; --d) {
        out[d] = static_cast<char>('0' + chunk % 10);
        chunk /= 10;
    }
}

// The first significant digits of a positive finite value, exactly.
struct Digits {
    char d[kWanted];     // the first 19 significant digits ('0'..'9')
    bool sticky = false; // any non-zero digit after them
    int exponent = 0;    // value = 0.d1d2... * 10^exponent
};

// Whole numbers below 10^18 (counts, suspension numbers, most coordinates)
// have at most 18 digits: no big-number work is needed for them.
bool SmallWholeDigits(long double value, Digits& out) {
    if (!(value < 1e18L) || value != std::floor(value))
        return false;
    char buf[20];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(value));
    const auto n = static_cast<std::size_t>(r.ptr - buf);
    for (std::size_t j = 0; j < kWanted; ++j)
        out.d[j] = j < n ? buf[j] : '0';
    out.exponent = static_cast<int>(n);
    return true;
}

Digits ExactDigits(long double value) {
    Digits out{};
    if (SmallWholeDigits(value, out))
        return out;

    int binExp = 0;
    const long double f = std::frexp(value, &binExp); // value = f * 2^binExp, 0.5 <= f < 1
    const auto m = static_cast<std::uint64_t>(std::ldexp(f, 64)); // exact: 64-bit significand
    const int e = binExp - 64;                                    // value = m * 2^e

    struct {
        char d[kWanted];
        std::size_t n = 0;
        bool empty() const { return n == 0; }
        std::size_t size() const { return n; }
        void push_back(char c) { d[n++] = c; }
        char operator[](std::size_t j) const { return d[j]; }
    } sig; // significant digits generated so far
    bool sticky = false;
    int exponent = 0;

    // Integer part as words, fraction as words scaled so that the binary
    // point lies at the top of the highest fraction word.
    Words integer;
    Words fraction;
    if (e >= 0) {
        const int ws = e / 64, bs = e % 64;
        integer.assign(static_cast<std::size_t>(ws) + 2, 0);
        integer[static_cast<std::size_t>(ws)] = m << bs;
        integer[static_cast<std::size_t>(ws) + 1] = bs ? m >> (64 - bs) : 0;
    } else {
        const int fb = -e; // fraction bits
        const int fw = (fb + 63) / 64;
        const int pad = fw * 64 - fb; // shift left to align the binary point
        if (fb < 64) {
            integer.assign(1, m >> fb);
            fraction.assign(1, (m & ((std::uint64_t{1} << fb) - 1u)) << pad);
        } else {
            fraction.assign(static_cast<std::size_t>(fw), 0);
            // m * 2^pad occupies the lowest one or two words.
            fraction[0] = m << pad;
            if (pad != 0 && fw > 1)
                fraction[1] = m >> (64 - pad);
        }
    }
    while (!integer.empty() && integer.back() == 0)
        integer.pop_back();

    // Integer digits: repeated division by 10^19, chunks low to high.
    if (!integer.empty()) {
        std::uint64_t chunks[2 * kMaxWords]; // a chunk holds ~63.1 bits: fewer than 2 per word
        std::size_t chunkCount = 0;
        while (!integer.empty()) {
            unsigned __int128 rem = 0;
            for (std::size_t j = integer.size(); j-- > 0;) {
                const unsigned __int128 cur = (rem << 64) | integer[j];
                integer[j] = static_cast<std::uint64_t>(cur / kChunk);
                rem = cur % kChunk;
            }
            chunks[chunkCount++] = static_cast<std::uint64_t>(rem);
            while (!integer.empty() && integer.back() == 0)
                integer.pop_back();
        }
        char buf[kChunkDigits];
        bool started = false;
        for (std::size_t c = chunkCount; c-- > 0;) {
            PutChunk(chunks[c], buf);
            for (char ch : buf) {
                if (!started && ch == '0')
                    continue;
                started = true;
                ++exponent;
                if (sig.size() < kWanted)
                    sig.push_back(ch);
                else if (ch != '0')
                    sticky = true;
            }
        }
    }

    // Fraction digits, 19 at a time: multiply by 10^19, the carry out of the
    // top word is the next chunk.
    auto fractionZero = [&] {
        for (auto w : fraction)
            if (w != 0)
                return false;
        return true;
    };
    while (!fraction.empty() && !fractionZero() && sig.size() < kWanted) {
        std::uint64_t carry = 0;
        for (auto& w : fraction) {
            const unsigned __int128 p = static_cast<unsigned __int128>(w) * kChunk + carry;
            w = static_cast<std::uint64_t>(p);
            carry = static_cast<std::uint64_t>(p >> 64);
        }
        char buf[kChunkDigits];
        PutChunk(carry, buf);
        for (char ch : buf) {
            if (sig.empty() && ch == '0') {
                --exponent; // a leading zero of the fraction
                continue;
            }
            if (sig.size() < kWanted)
                sig.push_back(ch);
            else if (ch != '0')
                sticky = true;
        }
    }
    if (!fraction.empty() && !fractionZero())
        sticky = true;

    for (std::size_t j = 0; j < kWanted; ++j)
        out.d[j] = j < sig.size() ? sig[j] : '0';
    out.sticky = sticky;
    out.exponent = exponent;
    return out;
}

// Adds one unit in the last of the first 'count' digits; returns true when the
// carry ran out of the top ("999" -> "000").
bool IncrementDigits(char* d, int count) {
    for (int j = count - 1; j >= 0; --j) {
        if (d[j] != '9') {
            ++d[j];
            return false;
        }
        d[j] = '0';
    }
    return true;
}

} // namespace

std::string FormatGeneral(long double value, std::string_view separator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0.0L)
        return "0";

    const bool negative = std::signbit(value);
    Digits g = ExactDigits(std::fabs(value));
    int exponent = g.exponent;

    // 1. To 18 significant digits, to nearest, ties to even.
    const char d19 = g.d[18];
    const bool up18 = d19 > '5' || (d19 == '5' && (g.sticky || ((g.d[17] - '0') & 1)));
    if (up18 && IncrementDigits(g.d, 18)) {
        g.d[0] = '1'; // all nines: 10^18 = 0.1 * 10^(exponent + 1)
        ++exponent;
    }
    // 2. To 15 by the 16th digit: 5 or more rounds up.
    if (g.d[15] >= '5' && IncrementDigits(g.d, 15)) {
        g.d[0] = '1';
        ++exponent;
    }
    int count = 15;
    while (count > 1 && g.d[count - 1] == '0')
        --count;
    const std::string_view digits(g.d, static_cast<std::size_t>(count));

    std::string text;
    text.reserve(32);
    if (negative)
        text += '-';
    if (exponent >= -3 && exponent <= 15) {
        if (exponent > 0) {
            const auto e = static_cast<std::size_t>(exponent);
            if (digits.size() <= e) {
                text += digits;
                text.append(e - digits.size(), '0');
            } else {
                text += digits.substr(0, e);
                text += separator;
                text += digits.substr(e);
            }
        } else {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-exponent), '0');
            text += digits;
        }
    } else {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text += digits.substr(1);
        }
        text += 'E';
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, exponent - 1); // writes "-" itself
        text.append(buf, r.ptr);
    }
    return text;
}

} // namespace common
