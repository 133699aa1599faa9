// Readable names for the rows of parameterised tests, built from the texts
// and numbers of the rows themselves. A test name may hold only letters,
// digits and '_', so every other byte is spelt out:
//
//   CaseName(" -1.5E3")   "_minus1dot5E3"
//   CaseName("")          "empty"
//   CaseName("1\xD9")     "1x_D9"
//   ValueName(-0.0)       "minus0"
//   SeparatorName(",")    "comma"
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace common::testing {

inline std::string CaseName(std::string_view text) {
    if (text.empty())
        return "empty";
    std::string name;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            name += c;
        else if (c == ' ')
            name += '_';
        else if (c == '.')
            name += "dot";
        else if (c == ',')
            name += "comma";
        else if (c == '+')
            name += "plus";
        else if (c == '-')
            name += "minus";
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "x_%02X", u);
            name += hex;
        }
    }
    return name;
}

// A double by its shortest decimal text that reads back exactly.
inline std::string ValueName(double value) {
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return CaseName(text);
}

inline std::string SeparatorName(std::string_view separator) {
    if (separator == ".")
        return "dot";
    if (separator == ",")
        return "comma";
    if (separator == "\xD9\xAB")
        return "arabic";
    return separator.empty() ? "none" : CaseName(separator);
}

} // namespace common::testing
