#include "cogcalc/view/reading_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace cogcalc {
namespace {

// Written out in full within these bounds, as a power of ten beyond them.
constexpr int kMaxDecimals = 20;
constexpr int kMaxIntegerDigits = 21;
// Enough digits to tell the leading exponent of a double exactly: a double
// has no run of 9s that long after its 17th digit.
constexpr int kProbeDigits = 40;
// Probabilities below this are not told apart.
constexpr double kSmallestProbability = 0.001;

// |value| rounded to 10^place: digits[0] stands at 10^lead, the last digit
// at 10^place.
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int lead = 0;
};

struct Scientific {
    std::string digits; // without the point
    int exponent = 0;
};

Scientific ToScientific(double magnitude, int precision) {
    std::vector<char> buffer(std::size_t(precision) + 32);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, precision);
    Scientific s;
    const char* p = buffer.data();
    for (; p != result.ptr && *p != 'e'; ++p)
        if (*p != '.')
            s.digits += *p;
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, result.ptr, s.exponent);
    return s;
}

// |value| rounded to 10^place, its digits from 10^lead down to 10^place
// exactly; a value that rounds to 0 is the one digit "0" at the place.
Decimal RoundDigits(double value, int place) {
    const double magnitude = std::fabs(value);
    Decimal d{false, "0", place};
    if (magnitude != 0) {
        const Scientific probe = ToScientific(magnitude, kProbeDigits);
        const int lead = probe.exponent;
        if (lead >= place) {
            Scientific s = ToScientific(magnitude, lead - place);
            if (s.exponent > lead) // rounded up to a new digit: keep the place
                s.digits += '0';
            d = {std::signbit(value), s.digits, s.exponent};
        } else if (lead == place - 1 &&
                   (probe.digits[0] > '5' ||
                    (probe.digits[0] == '5' &&
                     probe.digits.find_first_not_of('0', 1) != std::string::npos))) {
            // Just over half a unit of the place (a tie goes to the even 0).
            d = {std::signbit(value), "1", place};
        }
    }
    d.negative = d.negative && d.digits.find_first_not_of('0') != std::string::npos;
    return d;
}

bool IsZero(const Decimal& d) {
    return d.digits.find_first_not_of('0') == std::string::npos;
}

// Drops the zeros that end the digits as long as their place stays below
// 10^floor: 200,0000000 -> 200 for floor 0.
void TrimZeros(Decimal& d, int& place, int floor) {
    while (place < floor && d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
        ++place;
    }
}

// Written out: leading zeros down to 10^0, trailing zeros up to it; the
// digits from 10^0 on are the decimals.
std::string Fixed(Decimal d, int place, std::string_view separator) {
    if (IsZero(d) && place > 0)
        return "0";
    if (d.lead < 0) {
        d.digits.insert(0, std::size_t(-d.lead), '0');
        d.lead = 0;
    }
    if (place > 0)
        d.digits.append(std::size_t(place), '0');
    std::string text = d.negative ? "-" : "";
    const std::size_t whole = std::size_t(d.lead) + 1;
    text += d.digits.substr(0, whole);
    if (d.digits.size() > whole) {
        text += separator;
        text += d.digits.substr(whole);
    }
    return text;
}

std::string Superscript(int exponent) {
    static constexpr const char* kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    for (const char c : std::to_string(std::abs(exponent)))
        text += kDigits[c - '0'];
    return text;
}

// d as a multiple of 10^exponent, which is at least d's lead: one digit
// before the mark, the rest down to the place after it.
std::string Power(Decimal d, int exponent, std::string_view separator) {
    if (d.lead < exponent)
        d.digits.insert(0, std::size_t(exponent - d.lead), '0');
    std::string text = d.negative ? "-" : "";
    text += d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += separator;
        text += d.digits.substr(1);
    }
    return text + "·10" + Superscript(exponent);
}

// The place of the last digit of the shortest text that reads back.
int ShortestPlace(double value) {
    if (value == 0)
        return 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific);
    const std::string_view text(buffer, std::size_t(result.ptr - buffer));
    const std::size_t e = text.find('e');
    const int digits = int(e) - (e > 1 ? 1 : 0);
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), result.ptr, exponent);
    return exponent - (digits - 1);
}

// Written out when the place keeps at most kMaxDecimals decimals and the
// largest of the rounded numbers that share it has at most
// kMaxIntegerDigits integer digits.
bool WrittenOut(int place, int lead) {
    return place >= -kMaxDecimals && lead < kMaxIntegerDigits;
}

std::string Rounded(double value, int place, bool trimmed, std::string_view separator) {
    if (!std::isfinite(value))
        return std::string(kNoNumber);
    if (place == kNoPlace)
        place = ShortestPlace(value);
    Decimal d = RoundDigits(value, place);
    if (trimmed && IsZero(d))
        return "0";
    if (WrittenOut(place, d.lead)) {
        if (trimmed)
            TrimZeros(d, place, 0);
        return Fixed(d, place, separator);
    }
    const int exponent = d.lead;
    if (trimmed)
        TrimZeros(d, place, exponent);
    return Power(d, exponent, separator);
}

} // namespace

std::string ExactText(double value, std::string_view separator) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text;
    for (const char* p = buffer; p != result.ptr; ++p) {
        if (*p == '.')
            text += separator;
        else
            text += *p;
    }
    return text;
}

int UncertaintyPlace(double u) {
    if (!std::isfinite(u) || u <= 0)
        return kNoPlace;
    // Two significant digits, carry included: 0.996 -> "1.0e+00" ends at 10^-1.
    return ToScientific(u, 1).exponent - 1;
}

std::string RoundedAt(double value, int place, std::string_view separator) {
    return Rounded(value, place, false, separator);
}

std::string RoundedAtMost(double value, int place, std::string_view separator) {
    return Rounded(value, place, true, separator);
}

int LeadingPlace(double value) {
    if (!std::isfinite(value) || value == 0)
        return 0;
    return ToScientific(std::fabs(value), kProbeDigits).exponent;
}

ValueWithUncertainty RoundedWithUncertainty(double value, double u, std::string_view separator) {
    const int place = UncertaintyPlace(u);
    if (place == kNoPlace || !std::isfinite(value))
        return {RoundedAt(value, kNoPlace, separator), RoundedUncertainty(u, separator)};
    const Decimal v = RoundDigits(value, place);
    const Decimal w = RoundDigits(u, place);
    // One notation for both, decided by the larger of them.
    const int lead = std::max(v.lead, w.lead);
    if (WrittenOut(place, lead))
        return {Fixed(v, place, separator), Fixed(w, place, separator)};
    return {Power(v, lead, separator), Power(w, lead, separator)};
}

std::string RoundedUncertainty(double u, std::string_view separator) {
    if (!std::isfinite(u))
        return std::string(kNoNumber);
    if (u == 0)
        return "0";
    return RoundedAt(u, UncertaintyPlace(std::fabs(u)), separator);
}

std::string RoundedSignificant(double value, int digits, std::string_view separator) {
    if (!std::isfinite(value))
        return std::string(kNoNumber);
    if (value == 0)
        return "0";
    const int lead = ToScientific(std::fabs(value), digits - 1).exponent;
    return RoundedAt(value, std::min(lead - (digits - 1), 0), separator);
}

std::string AngleText(double degrees, std::string_view separator) {
    if (!std::isfinite(degrees))
        return std::string(kNoNumber);
    const int place =
        degrees == 0 ? -1 : std::min(ToScientific(std::fabs(degrees), 1).exponent - 1, -1);
    return RoundedAt(degrees, place, separator) + "°";
}

std::string ProbabilityText(double p, std::string_view separator) {
    if (!std::isfinite(p))
        return std::string(kNoNumber);
    if (p < kSmallestProbability)
        return "< " + RoundedAt(kSmallestProbability, -3, separator);
    const int place = UncertaintyPlace(p);
    std::string text = RoundedAt(p, place, separator);
    // Just below the level, two digits would read as the level itself: a
    // marked line must not show "0,050".
    if (p < kTestLevel && text == RoundedAt(kTestLevel, place, separator))
        return "< " + RoundedAt(kTestLevel, -2, separator);
    return text;
}

std::string PValueText(double p, std::string_view separator, std::string_view symbol) {
    const std::string text = ProbabilityText(p, separator);
    return std::string(symbol) + (text.starts_with("<") ? " " : " = ") + text;
}

} // namespace cogcalc
