/*
 * Asks Qt's system locale for the decimal symbol at each call.
 */
#include "common/gui/system_decimal_point.h"

#include <QLocale>

namespace common {

QString SystemDecimalPoint() {
    return QLocale::system().decimalPoint();
}

} // namespace common
