// The decimal symbol of the user's regional settings, as UTF-8 text (it may
// be empty or longer than one character; ChooseDecimalSeparator decides what
// the programs use). One implementation file per platform:
//   posix    the locale of the process's settings (LC_ALL, LC_NUMERIC, LANG),
//            "" when that locale is not installed
//   windows  the user's regional settings (GetLocaleInfoEx, LOCALE_SDECIMAL),
//            "" when they cannot be read
#pragma once

#include <string>

namespace common {

std::string SystemDecimalSymbol();

} // namespace common
