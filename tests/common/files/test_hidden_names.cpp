// The hidden names a save writes beside its target: what the next save
// takes for its leftover and removes must be exactly those, never a user's
// file that merely looks alike.
#include "common/files/hidden_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using common::file_platform::HiddenStem;
using common::file_platform::IsHiddenNameOf;
using common::file_platform::NewHiddenName;

struct EntryCase {
    const char* entry;
    bool hidden;
};

TEST(HiddenNames, OnlyTheExactShapeIsTakenForALeftover) {
    const std::string stem = HiddenStem("log.dat");
    ASSERT_EQ(stem, ".log.dat.");
    const EntryCase cases[] = {
        {".log.dat.a1B2c3.novy", true},
        {".log.dat.ZZZZZZ.novy", true},
        {".log.dat.a1B2c.novy", false},   // a tail too short
        {".log.dat.a1B2c3d.novy", false}, // too long
        {".log.dat.a1-2c3.novy", false},  // not a letter or digit
        {".log.dat.a1B2c3.nov", false},
        {".log.dat.a1B2c3.novyx", false},
        {"log.dat.a1B2c3.novy", false},  // not hidden
        {".log.dax.a1B2c3.novy", false}, // another target
        {".log.dat", false},
        {"", false},
    };
    for (const EntryCase& c : cases)
        EXPECT_EQ(IsHiddenNameOf(c.entry, stem), c.hidden) << c.entry;
}

TEST(HiddenNames, ANewNameHasTheShapeAndDiffersFromTheLast) {
    const std::string stem = HiddenStem("vysledky.txt");
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) {
        const std::string name = NewHiddenName(stem, 4242);
        EXPECT_TRUE(IsHiddenNameOf(name, stem)) << name;
        drawn.insert(name);
    }
    EXPECT_EQ(drawn.size(), 200u);
}

TEST(HiddenNames, ALongNameIsCutAtACharacterAndTheWholeFitsAFileName) {
    std::string name;
    for (int i = 0; i < 150; ++i)
        name += "\xc5\xbe"; // ž, two bytes: 300 bytes in all
    const std::string stem = HiddenStem(name);
    EXPECT_LE(stem.size(), common::file_platform::kMaxKeptNameBytes + 2);
    // The cut falls between two characters, never inside one.
    EXPECT_EQ((stem.size() - 2) % 2, 0u);
    EXPECT_EQ(stem.substr(1, stem.size() - 2), name.substr(0, stem.size() - 2));
    EXPECT_LE(NewHiddenName(stem, 1).size(), 255u);
}

} // namespace
