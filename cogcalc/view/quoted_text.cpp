#include "cogcalc/view/quoted_text.h"

namespace cogcalc {

std::string QuotedText(std::string_view text) {
    std::size_t end = 0;
    std::size_t characters = 0;
    // Count code points by their first bytes; cut before the one over the bound.
    while (end < text.size()) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && characters++ == kQuotedLength)
            break;
        ++end;
    }
    std::string quoted = "„";
    quoted += text.substr(0, end);
    if (end < text.size())
        quoted += "…";
    return quoted + "“";
}

} // namespace cogcalc
