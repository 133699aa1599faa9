// UTF-8 text counted and cut by characters (code points), without decoding:
// a character is a byte that is no continuation byte (10xxxxxx) with the
// continuation bytes after it. Text that is not valid UTF-8 is counted the
// same way, byte by byte, and never read beyond its end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

constexpr bool IsUtf8Continuation(char byte) noexcept {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The number of characters: the bytes less the continuation bytes, eight
// bytes at a time, so that megabytes are counted in milliseconds.
std::size_t Utf8Length(std::string_view utf8) noexcept;

// The longest start of utf8 of at most maxBytes bytes that ends at a
// character boundary ("" when the first character alone is longer).
std::string Utf8Prefix(std::string_view utf8, std::size_t maxBytes);

} // namespace common
