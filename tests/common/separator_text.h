// Number texts of the test tables are written with "."; each case runs under
// several separators.
#pragma once

#include <clocale>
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

// Switches the process to an installed locale whose decimal mark is a comma,
// as the toolkit does with the user's; false where none is installed.
inline bool UseDecimalCommaLocale() {
    for (const char* name :
         {"cs_CZ.UTF-8", "cs_CZ.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name))
            return true;
    return false;
}

} // namespace common::testing
