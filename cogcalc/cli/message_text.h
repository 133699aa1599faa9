// The parts of cogcalc-cli's messages: each message is one line of Czech,
// whatever the file or the command line holds.
//
//   OneLine("a\tb\n\x1B")        "a\\tb\\n\\x1B" controls shown as escapes
//   Quoted("3.5.1")               "'3.5.1'"
//   Quoted(50 x "9")              "'" + 40 x "9" + "…'" (cut, and shown cut)
//   CountOf(1, kNumbers)          "1 číslo"; 3 "3 čísla"; 7 "7 čísel"
//   InOutFailureText(code 2)      "Soubor neexistuje."
//
// Text that is not UTF-8 (a file name from the command line may be anything)
// shows its bytes as \xNN.
#pragma once

#include "common/errors/exceptions.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace cogcalc {

inline constexpr std::size_t kQuotedCharacters = 40;

// Every control character (C0, DEL, C1) and every byte that is no UTF-8 as
// an escape: \t, \0, \xNN.
std::string OneLine(std::string_view text);

// The text in one line, at most kQuotedCharacters characters of it; a
// longer one ends in "…".
std::string Excerpt(std::string_view text);

// The excerpt in quotes.
std::string Quoted(std::string_view text);

// The Czech forms of a counted noun: 1, 2 to 4, and 0 or 5 and more.
struct CzechNoun {
    const char* one;
    const char* few;
    const char* many;
};
inline constexpr CzechNoun kNumbers{"číslo", "čísla", "čísel"};
inline constexpr CzechNoun kFields{"pole", "pole", "polí"};
inline constexpr CzechNoun kLines{"řádek", "řádky", "řádků"};

std::string CountOf(long long count, const CzechNoun& noun);

// What a failed file operation means, as a Czech sentence: the file layer's
// own Czech message where it has one, else the words for its code. A code 5
// (access denied) on a folder says that it is a folder (path names the file:
// "-" is standard input).
std::string InOutFailureText(const common::EInOutError& failure, const std::string& path);

} // namespace cogcalc
