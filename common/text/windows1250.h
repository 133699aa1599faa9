// The 8-bit Windows-1250 (Central European) code page of the text files,
// converted to and from the UTF-8 texts of the core.
//
// Every byte is some character, so decoding never fails: the five bytes the
// code page leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) become the C1
// control characters of the same number (U+0081 ...), and encoding maps them
// back, so any byte string survives a round trip unchanged. A character that
// the code page cannot hold, and any malformed UTF-8 sequence, is encoded as
// "?".
//
//   byte   character          byte   character
//   0x41   A                  0x9A   š  U+0161
//   0x8A   Š  U+0160          0xE8   č  U+010D
//   0x80   €  U+20AC          0xF8   ř  U+0159
//   0x81   U+0081 (undefined) 0xF9   ů  U+016F
//   "ä" -> 0xE4, "ß" -> 0xDF, "ж" -> "?"
#pragma once

#include <string>
#include <string_view>

namespace common {

std::string Windows1250ToUtf8(std::string_view bytes);
std::string Utf8ToWindows1250(std::string_view utf8);

} // namespace common
