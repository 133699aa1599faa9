// UTF-8 and UTF-16, the text of Windows' wide-character calls (file names,
// the command line, the regional settings). An ill-formed sequence (a stray
// continuation byte, a cut or over-long sequence, a lone surrogate) becomes
// one U+FFFD, so a conversion never fails.
//
//   "Zavěšení" <-> u"Zavěšení";  "\xF0\x9F\x98\x80" <-> u"\xD83D\xDE00"
#pragma once

#include <string>
#include <string_view>

namespace common {

std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view utf16);

// The same for wchar_t text where it is UTF-16 (Windows).
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

} // namespace common
