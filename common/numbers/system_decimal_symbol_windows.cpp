#include "common/numbers/system_decimal_symbol.h"

#include "common/text/wide_text.h"

#include <windows.h>

namespace common {

std::string SystemDecimalSymbol() {
    // At most four characters and the terminator (LOCALE_SDECIMAL).
    wchar_t symbol[8] = {};
    const int n = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol,
                                    static_cast<int>(std::size(symbol)));
    if (n <= 1)
        return {};
    return Utf8FromWide(std::wstring_view(symbol, static_cast<std::size_t>(n - 1)));
}

} // namespace common
