/*
 * Keeps the decimal separator shared by the whole process, "." until the first update.
 * UpdateDecimalSeparator accepts a locale's symbol if it is a single UTF-8 character and otherwise
 * falls back to ".".
 */
#include "common/numbers/decimal_separator.h"

#include "common/text/utf8.h"

namespace common {
namespace {

// Length of the UTF-8 sequence a lead byte starts, or 0 for a byte that
// cannot start one.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // Continuation bytes (0x80 to 0xBF) and 0xF8 upwards end here.
    return 0;
}

bool IsSingleCharacter(std::string_view s) {
    if (s.empty())
        return false;
    const std::size_t n = Utf8SequenceLength(static_cast<unsigned char>(s[0]));
    // "," gives 1 for one byte and passes; ",," gives 1 for two bytes and fails.
    if (n == 0 || n != s.size())
        return false;
    for (std::size_t i = 1; i < n; ++i)
        if (!IsUtf8Continuation(s[i]))
            return false;
    return true;
}

std::string& Current() {
    static std::string separator = ".";
    return separator;
}

} // namespace

std::string ChooseDecimalSeparator(std::string_view localeSymbol) {
    return IsSingleCharacter(localeSymbol) ? std::string(localeSymbol) : std::string(".");
}

void UpdateDecimalSeparator(std::string_view localeSymbol) {
    Current() = ChooseDecimalSeparator(localeSymbol);
}

// The reference is to the shared string itself, so it shows later updates.
const std::string& DecimalSeparator() {
    return Current();
}

} // namespace common
