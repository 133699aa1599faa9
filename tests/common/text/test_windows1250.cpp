/*
 * Checks the conversion between UTF-8 and the Windows-1250 code page in both directions. Fixed
 * letters and phrases pin down known bytes, and a pass over all 256 byte values shows that nothing
 * is lost on the way there and back. Input that the code page cannot hold, or that is not valid
 * UTF-8, must turn into question marks. The last test compares the results with the system's
 * iconv, where that offers the code page.
 */
#include "common/text/windows1250.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

using common::Utf8ToWindows1250;
using common::Windows1250ToUtf8;

struct Letter {
    const char* utf8;
    unsigned char byte;
};

// Every letter of the Czech alphabet outside ASCII, both cases.
constexpr Letter kCzechLetters[] = {
    {"á", 0xE1}, {"č", 0xE8}, {"ď", 0xEF}, {"é", 0xE9}, {"ě", 0xEC}, {"í", 0xED},
    {"ň", 0xF2}, {"ó", 0xF3}, {"ř", 0xF8}, {"š", 0x9A}, {"ť", 0x9D}, {"ú", 0xFA},
    {"ů", 0xF9}, {"ý", 0xFD}, {"ž", 0x9E}, {"Á", 0xC1}, {"Č", 0xC8}, {"Ď", 0xCF},
    {"É", 0xC9}, {"Ě", 0xCC}, {"Í", 0xCD}, {"Ň", 0xD2}, {"Ó", 0xD3}, {"Ř", 0xD8},
    {"Š", 0x8A}, {"Ť", 0x8D}, {"Ú", 0xDA}, {"Ů", 0xD9}, {"Ý", 0xDD}, {"Ž", 0x8E},
};

TEST(Windows1250, CzechLettersBothWays) {
    for (const Letter& l : kCzechLetters) {
        const std::string byte(1, static_cast<char>(l.byte));
        EXPECT_EQ(Windows1250ToUtf8(byte), l.utf8) << "byte " << int(l.byte);
        EXPECT_EQ(Utf8ToWindows1250(l.utf8), byte) << l.utf8;
    }
}

TEST(Windows1250, TextsOfTheWindows) {
    EXPECT_EQ(Utf8ToWindows1250("    Vypočítaná poloha těžiště"),
              "    Vypo\xE8\xEDtan\xE1 poloha t\xEC\x9Ei\x9At\xEC");
    EXPECT_EQ(Windows1250ToUtf8("Odchylky p\xF8\xEDmek zav\xEC\x9A"
                                "en\xED"),
              "Odchylky přímek zavěšení");
    EXPECT_EQ(Windows1250ToUtf8("Na\xE8ti sou\xF8"
                                "adnice"),
              "Načti souřadnice");
}

TEST(Windows1250, UndefinedBytesBecomeControlCharactersOfTheirNumber) {
    for (const unsigned char b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
        const std::string byte(1, static_cast<char>(b));
        // From U+0080 to U+00BF the second UTF-8 byte equals the code point, so 0x81 becomes C2
        // 81.
        const std::string c1 = {'\xC2', static_cast<char>(b)}; // UTF-8 of U+0081 .. U+0098
        EXPECT_EQ(Windows1250ToUtf8(byte), c1) << int(b);
        EXPECT_EQ(Utf8ToWindows1250(c1), byte) << int(b);
    }
}

TEST(Windows1250, EveryByteSurvivesTheRoundTrip) {
    // The text starts with a NUL byte, so both conversions must go by the string's length and not
    // stop at a terminator.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // With two bytes for each upper byte the size would be 128 + 2 * 128 = 384, exactly the bound
    // below; exceeding it takes at least one three-byte character.
    const std::string utf8 = Windows1250ToUtf8(all);
    EXPECT_EQ(Utf8ToWindows1250(utf8), all);
    // 128 ASCII bytes of one byte each, the rest two or three bytes.
    EXPECT_GT(utf8.size(), all.size() + 128);
}

TEST(Windows1250, UnrepresentableAndMalformedBecomeQuestionMarks) {
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    // The number of question marks is not the number of bad bytes: the three-byte surrogate gives
    // one, the overlong pair gives two. After a truncated sequence the following valid character
    // must be kept, as the b in "a?b" shows.
    const Case cases[] = {
        {"ж", "?"},                         // Cyrillic
        {"a😀b", "a?b"},                     // four-byte sequence
        {"ß ä ö ü", "\xDF \xE4 \xF6 \xFC"}, // Central European letters it does hold
        {"€", "\x80"},
        {"\xC2\xA0", "\xA0"}, // no-break space
        {"a\xC3"
         "b",
         "a?b"},                   // truncated sequence
        {"\x80", "?"},             // stray continuation byte
        {"\xC0\xAF", "??"},        // overlong "/"
        {"\xED\xA0\x80", "?"},     // surrogate
        {"\xF4\x90\x80\x80", "?"}, // beyond U+10FFFF
        {"\xE8\x80", "?"},         // cut short at the end
        {"x\xFF", "x?"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToWindows1250(c.utf8), c.bytes) << c.utf8;
}

// The table matches glibc's converter for every byte the code page defines.
TEST(Windows1250, AgreesWithTheSystemConverter) {
    // iconv_open takes the target encoding first and the source second.
    iconv_t toUtf8 = iconv_open("UTF-8", "CP1250");
    iconv_t fromUtf8 = iconv_open("CP1250", "UTF-8");
    if (toUtf8 == reinterpret_cast<iconv_t>(-1) || fromUtf8 == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "no CP1250 converter installed";
    // The input is taken by value because iconv wants a mutable pointer. iconv moves outPtr past
    // what it wrote, so the range from out to outPtr is the result. Eight bytes are ample for the
    // single character passed in each call.
    const auto convert = [](iconv_t cd, std::string in) -> std::string {
        char out[8];
        char* inPtr = in.data();
        size_t inLeft = in.size();
        char* outPtr = out;
        size_t outLeft = sizeof out;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
            return "<undefined>";
        return std::string(out, outPtr);
    };
    int defined = 0;
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string expected = convert(toUtf8, byte);
        // Bytes that iconv refuses have no reference value to compare with, so they are left to
        // the test of undefined bytes.
        if (expected == "<undefined>")
            continue;
        ++defined;
        EXPECT_EQ(Windows1250ToUtf8(byte), expected) << "byte " << b;
        EXPECT_EQ(Utf8ToWindows1250(expected), convert(fromUtf8, expected)) << "byte " << b;
    }
    // 256 less the five undefined bytes. Without this count the loop could skip every byte and
    // still pass.
    EXPECT_EQ(defined, 251);
    iconv_close(toUtf8);
    iconv_close(fromUtf8);
}

} // namespace
