#include "cogcalc/core/pasted_block.h"

namespace cogcalc {

std::vector<std::string> SplitPastedBlock(std::string_view text) {
    std::vector<std::string> cells(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // CR LF is one line break, ended by its LF
        if (c == '\t' || c == ';' || c == '\n' || c == '\r')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    // A copied block usually ends with a line break (or a separator): what
    // follows the last cell is no cell of its own.
    while (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

} // namespace cogcalc
