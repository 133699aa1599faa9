// Number texts of the test tables are written with "."; each case runs under
// several separators.
#pragma once

#include <string>
#include <string_view>

namespace common::testing {

inline const char* const kArabicSeparator = "\xD9\xAB"; // U+066B, two bytes

// The text with every "." replaced by the separator under test.
inline std::string WithSeparator(std::string_view text, std::string_view separator) {
    std::string out;
    for (char c : text) {
        if (c == '.')
            out += separator;
        else
            out += c;
    }
    return out;
}

} // namespace common::testing
