/*
 * Checks that UTF-8 text is measured in characters and shortened without splitting one. A table of
 * named texts drives the length test, including malformed bytes, while the prefix test walks byte
 * limits across one mixed text.
 */
#include "common/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LengthCase {
    const char* name;
    std::string utf8;
    std::size_t characters;
};

// Lengths around the eight-byte steps, with characters that straddle them.
const LengthCase kLengthCases[] = {
    {"Empty", "", 0},
    {"Ascii", "log.dat", 7},
    {"CzechLetters", "Uložit výsledky", 15},
    {"EightBytesExactly", "žžžž", 4},
    {"StraddlingTheEighthByte", "abcdefgž", 8},
    {"FourByteCharacters", std::string(5, 'x') + "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 7},
    {"LongMixedText",
     [] {
         // Each round adds characters of one, two and three bytes, so 1000 rounds make 6000 bytes
         // but 3000 characters.
         std::string s;
         for (int i = 0; i < 1000; ++i)
             s += "aě€";
         return s;
     }(),
     3000},
    {"StrayContinuationBytesCountAsNothing",
     "a\x80\x80"
     "b",
     2},
    {"LoneLeadBytesCountAsCharacters", "\xC5\xC5\xC5", 3},
};

class Utf8LengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(Utf8LengthTest, CountsCharactersNotBytes) {
    EXPECT_EQ(common::Utf8Length(GetParam().utf8), GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8LengthTest, ::testing::ValuesIn(kLengthCases),
                         [](const ::testing::TestParamInfo<LengthCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // purely alphanumeric.
                             return std::string(info.param.name);
                         });

TEST(Utf8Prefix, CutsOnlyAtACharacterBoundary) {
    const std::string text = "ab\xC5\xBE\xF0\x9F\x98\x80"; // a b ž 😀
    // The characters start at bytes 0, 1, 2 and 4 of 8. A limit of 7 therefore falls back to 4,
    // and a limit above 8 returns the whole text.
    const struct {
        std::size_t maxBytes;
        std::string expected;
    } cases[] = {
        {0, ""},           {1, "a"},          {2, "ab"}, {3, "ab"}, // inside ž
        {4, "ab\xC5\xBE"}, {7, "ab\xC5\xBE"}, // inside the four-byte character
        {8, text},         {100, text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxBytes);
        EXPECT_EQ(common::Utf8Prefix(text, c.maxBytes), c.expected);
    }
}

} // namespace
