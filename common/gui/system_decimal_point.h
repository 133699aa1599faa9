// The decimal symbol of the system's regional settings, as the windows read
// it at start-up and on every locale change. One implementation per platform:
//   posix    Qt's system locale (LC_ALL, LC_NUMERIC, LANG)
//   windows  the user's regional settings, GetLocaleInfoEx (see
//            common/system_decimal_symbol.h)
#pragma once

#include <QString>

namespace common {

QString SystemDecimalPoint();

} // namespace common
