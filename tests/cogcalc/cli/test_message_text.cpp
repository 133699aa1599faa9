#include "cogcalc/cli/message_text.h"

#include "common/errors/exceptions.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace cogcalc {
namespace {

using common::EInOutError;

// What a text from a file or the command line looks like in a message: one
// line, its controls and broken bytes visible.
TEST(MessageText, OneLineShowsWhatWouldBreakTheLine) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"plain", "plain"},
        {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {std::string("nul\0byte", 8), "nul\\0byte"},
        {"\x1B[31mred", "\\x1B[31mred"},
        {"del\x7F", "del\\x7F"},
        {"C1 \xC2\x85 here", "C1 \\x85 here"}, // U+0085, from the undefined Windows-1250 bytes
        {"čšž\xC2\xA0ok", "čšž\xC2\xA0ok"},    // letters and a no-break space stay
        {"bad \xFF\xC3 tail", "bad \\xFF\\xC3 tail"},
        {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},
        {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneLine(c.text), c.shown) << c.text;
}

TEST(MessageText, QuotesAreCutVisibly) {
    EXPECT_EQ(Quoted("3.5.1"), "'3.5.1'");
    EXPECT_EQ(Quoted(""), "''");
    const std::string forty(kQuotedCharacters, '9');
    EXPECT_EQ(Quoted(forty), "'" + forty + "'");
    EXPECT_EQ(Quoted(forty + "9"), "'" + forty + "…'");
    // Characters, not bytes, are counted: a letter is never cut in two.
    std::string letters;
    for (std::size_t i = 0; i <= kQuotedCharacters; ++i)
        letters += "č";
    EXPECT_EQ(Quoted(letters), "'" + letters.substr(0, 2 * kQuotedCharacters) + "…'");
}

TEST(MessageText, CountsTakeTheCzechForm) {
    const struct {
        long long count;
        const char* text;
    } cases[] = {{0, "0 čísel"}, {1, "1 číslo"}, {2, "2 čísla"},  {4, "4 čísla"},
                 {5, "5 čísel"}, {7, "7 čísel"}, {22, "22 čísel"}};
    for (const auto& c : cases)
        EXPECT_EQ(CountOf(c.count, kNumbers), c.text);
    EXPECT_EQ(CountOf(7, kFields), "7 polí");
    EXPECT_EQ(CountOf(3, kFields), "3 pole");
    EXPECT_EQ(CountOf(10000000, kLines), "10000000 řádků");
}

TEST(MessageText, FileFailuresInCzech) {
    common::testing::TempFolder folder;
    const std::string file = folder.Write("a.txt", "");
    const struct {
        const char* name;
        EInOutError failure;
        std::string path;
        const char* text;
    } cases[] = {
        {"NotFound", EInOutError(2), file, "Soubor neexistuje."},
        {"InvalidName", EInOutError(3), file,
         "Neplatné jméno souboru, nebo složka na jeho cestě neexistuje."},
        {"TooManyOpen", EInOutError(4), file, "Příliš mnoho otevřených souborů."},
        {"AccessDenied", EInOutError(5), file, "Přístup odepřen."},
        {"Folder", EInOutError(5), folder.Path(), "Je to složka, ne soubor."},
        {"NotOpen", EInOutError(9), "-", "Soubor není otevřen."},
        {"DiskFull", EInOutError(101), file, "Disk je plný."},
        {"OtherCode", EInOutError(31), file, "Chyba vstupu/výstupu 31."},
        // The file layer's own words are Czech already; they get their full stop.
        {"OwnMessage", EInOutError(110, "Soubor neposlal žádná data"), file,
         "Soubor neposlal žádná data."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InOutFailureText(c.failure, c.path), c.text) << c.name;
}

} // namespace
} // namespace cogcalc
