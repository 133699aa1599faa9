/*
 * Counts and cuts UTF-8 by testing bytes for continuation, without validating the text.
 */
#include "common/text/utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace common {

std::size_t Utf8Length(std::string_view utf8) noexcept {
    constexpr std::uint64_t kTopBits = 0x8080808080808080u;
    std::size_t continuations = 0;
    std::size_t i = 0;
    for (; i + 8 <= utf8.size(); i += 8) {
        std::uint64_t word;
        // memcpy permits any alignment, and byte order does not matter because the bits are only
        // counted.
        std::memcpy(&word, utf8.data() + i, sizeof word);
        // A continuation byte is 10xxxxxx: its top bit set, the next one clear.
        continuations += static_cast<std::size_t>(std::popcount(word & ~(word << 1) & kTopBits));
    }
    for (; i < utf8.size(); ++i)
        continuations += IsUtf8Continuation(utf8[i]) ? 1 : 0;
    return utf8.size() - continuations;
}

std::string Utf8Prefix(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes)
        return std::string(utf8);
    std::size_t end = maxBytes;
    // utf8[end], the first byte left out, exists because the text exceeds maxBytes; C3 A9 cut at 1
    // backs up to 0.
    while (end > 0 && IsUtf8Continuation(utf8[end]))
        --end;
    return std::string(utf8.substr(0, end));
}

} // namespace common
