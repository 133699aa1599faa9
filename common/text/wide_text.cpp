/*
 * Converts between UTF-8 and UTF-16 one code point at a time, replacing ill-formed input instead
 * of failing. ToUtf16 takes code points from DecodeUtf8, which moves the shared index, and splits
 * large ones into surrogate pairs; FromUtf16 joins pairs and hands the result to AppendUtf8. Both
 * are templates, so the char16_t and wchar_t functions share one implementation.
 */
#include "common/text/wide_text.h"

namespace common {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at utf8[i], or U+FFFD for an ill-formed sequence;
// i moves past what was taken (one byte for an ill-formed start).
char32_t DecodeUtf8(std::string_view utf8, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    char32_t code;
    char32_t minimum;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Checked before any continuation byte is read, so a sequence cut by the end of the text is
    // never read past it.
    if (i + length > utf8.size()) {
        ++i;
        return kReplacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD, then "A".
            ++i;
            return kReplacement;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    // The whole sequence is already consumed here, so over-long C0 80 (code 0, below 0x80) gives a
    // single U+FFFD.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    return code;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

template <typename Char> std::basic_string<Char> ToUtf16(std::string_view utf8) {
    std::basic_string<Char> out;
    // Enough for the whole result: one to three bytes give at most one unit each, four bytes give
    // two.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t code = DecodeUtf8(utf8, i);
        if (code < 0x10000) {
            out += static_cast<Char>(code);
        } else {
            // U+1F600 less 0x10000 is 0xF600: the upper ten bits 0x3D give D83D, the lower ten
            // 0x200 give DE00.
            out += static_cast<Char>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<Char>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return out;
}

template <typename Char> std::string FromUtf16(std::basic_string_view<Char> utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const auto unit = static_cast<char32_t>(utf16[i]) & 0xFFFF;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size()) {
            const auto next = static_cast<char32_t>(utf16[i + 1]) & 0xFFFF;
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                // Skips the low surrogate just joined; the loop's own step passes the high one.
                ++i;
                continue;
            }
        }
        // A high surrogate without its partner leaves the next unit for the next turn: D83D 0041
        // gives U+FFFD, then "A".
        AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
    return out;
}

} // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
    return ToUtf16<char16_t>(utf8);
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
    return FromUtf16(utf16);
}

std::wstring WideFromUtf8(std::string_view utf8) {
    return ToUtf16<wchar_t>(utf8);
}

std::string Utf8FromWide(std::wstring_view wide) {
    return FromUtf16(wide);
}

} // namespace common
