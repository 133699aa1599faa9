/*
 * Turns the UTF-8 symbol from SystemDecimalSymbol into a QString.
 */
#include "common/gui/system_decimal_point.h"

#include "common/numbers/system_decimal_symbol.h"

namespace common {

QString SystemDecimalPoint() {
    return QString::fromStdString(SystemDecimalSymbol());
}

} // namespace common
