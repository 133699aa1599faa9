#include "common/numbers/system_decimal_symbol.h"

#include <clocale>

namespace common {

// The numeric locale goes back to "C" after, so that no other formatting of
// the process changes with it.
std::string SystemDecimalSymbol() {
    std::string symbol;
    if (std::setlocale(LC_NUMERIC, "")) {
        symbol = std::localeconv()->decimal_point;
        std::setlocale(LC_NUMERIC, "C");
    }
    return symbol;
}

} // namespace common
