// The decimal separator of number texts: the locale's decimal symbol when it
// is a single character, "." otherwise. The programs read the symbol from the
// user's locale at start-up and again whenever the system announces a change,
// and hand it to UpdateDecimalSeparator; the computing code asks
// DecimalSeparator() at the start of each action. Texts are UTF-8, so the
// separator is one character of one to four bytes.
#pragma once

#include <string>
#include <string_view>

namespace common {

// "," for ",", "." for "", "٫" for "٫" (one character, two bytes), "." for "ab".
std::string ChooseDecimalSeparator(std::string_view localeSymbol);

void UpdateDecimalSeparator(std::string_view localeSymbol);
const std::string& DecimalSeparator();

} // namespace common
