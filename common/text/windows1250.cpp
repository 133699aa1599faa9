#include "common/text/windows1250.h"

#include "common/text/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace common {
namespace {

// Bytes 0x80 to 0xFF; below 0x80 the code page is ASCII. The five bytes the
// code page leaves undefined stand for the control character of their number.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // 0xF8
};

using Reverse = std::array<std::pair<char16_t, unsigned char>, 128>;

constexpr Reverse MakeReverse() {
    Reverse r{};
    for (std::size_t i = 0; i < kHighHalf.size(); ++i)
        r[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(r.begin(), r.end());
    return r;
}

constexpr Reverse kReverse = MakeReverse();

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at text[pos], advancing pos. A malformed
// sequence (stray continuation byte, truncation, overlong form, surrogate,
// beyond U+10FFFF) is one unknown character spanning the bytes examined.
constexpr char32_t kMalformed = 0xFFFFFFFF;

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos++);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t c;
    char32_t min;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
        min = 0x10000;
    } else
        return kMalformed;
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size() || !IsUtf8Continuation(text[pos]))
            return kMalformed;
        c = (c << 6) | (byte(pos++) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kMalformed;
    return c;
}

char EncodeOne(char32_t c) {
    if (c < 0x80)
        return static_cast<char>(c);
    if (c <= 0xFFFF) {
        const auto it =
            std::lower_bound(kReverse.begin(), kReverse.end(), c,
                             [](const auto& entry, char32_t v) { return entry.first < v; });
        if (it != kReverse.end() && it->first == c)
            return static_cast<char>(it->second);
    }
    return '?';
}

} // namespace

std::string Windows1250ToUtf8(std::string_view bytes) {
    // ASCII, the most of any file, is the same in both: copied a run at a time.
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    while (!bytes.empty()) {
        const auto high = std::find_if(bytes.begin(), bytes.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
        });
        const auto ascii = static_cast<std::size_t>(high - bytes.begin());
        out.append(bytes.substr(0, ascii));
        bytes.remove_prefix(ascii);
        if (bytes.empty())
            break;
        AppendUtf8(out, char32_t{kHighHalf[static_cast<unsigned char>(bytes.front()) - 0x80]});
        bytes.remove_prefix(1);
    }
    return out;
}

std::string Utf8ToWindows1250(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size())
        out += EncodeOne(NextCodePoint(utf8, pos));
    return out;
}

} // namespace common
