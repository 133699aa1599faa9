/*
 * Checks how coordinates become text and how a measurement is saved and loaded again. The first
 * tests turn doubles into text, parse that text with ParseDecimal and compare bit patterns. The
 * file tests pass typed texts through ComputeCentreOfGravity to get a snapshot and hand it to
 * WriteCoordinateFile. One of them reads the file back through a small CoordinateForm class; the
 * others make the write fail and look at what the folder holds afterwards.
 */
#include "cogcalc/core/coordinate_writer.h"

#include "cogcalc/core/compute_action.h"
#include "cogcalc/core/coordinate_reader.h"
#include "common/errors/exceptions.h"
#include "common/files/text_file.h"
#include "common/numbers/parse_decimal.h"
#include "tests/cogcalc/core/solver_fixtures.h"
#include "tests/common/expect_bits.h"
#include "tests/common/expect_failure.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace cogcalc {
namespace {

using common::testing::ReadBytes;
using common::testing::TempFolder;

TEST(CoordinateText, ShortestTextInTheFieldsSyntax) {
    struct Case {
        double value;
        const char* separator;
        const char* text;
    };
    // The expected text has the fewest digits that still pick out the double:
    // 4.9406564584124654e-324 needs just one and becomes 5E-324. The last case has a separator of
    // two bytes, so a writer that puts in a single char would fail it.
    for (const Case c : {
             Case{125, ",", "125"},
             Case{-0.5, ",", "-0,5"},
             Case{0.1, ",", "0,1"},
             Case{-0.0, ".", "-0"},
             Case{1e-7, ".", "1E-7"},
             Case{-1.25e-300, ",", "-1,25E-300"},
             Case{1.5e300, ".", "1.5E300"},
             Case{123456789012.5, ".", "123456789012.5"},
             Case{1e22, ".", "1E22"},
             Case{4.9406564584124654e-324, ".", "5E-324"},
             Case{2.5, "\xD9\xAB",
                  "2\xD9\xAB"
                  "5"},
         })
        EXPECT_EQ(CoordinateText(c.value, c.separator), c.text) << c.value;
}

TEST(CoordinateText, ReadsBackAsTheSameDouble) {
    // ParseDecimal rounds twice, so for some doubles the shortest digits read
    // as a neighbour: "-0.968528" is one; the text then carries more digits.
    const double tricky = std::strtod("-0.968528", nullptr);
    // Secures the premise: if ParseDecimal read these digits exactly, the short text would do and
    // the next two checks would say nothing about the longer one.
    ASSERT_NE(std::bit_cast<std::uint64_t>(common::ParseDecimal("-0.968528", ".")),
              std::bit_cast<std::uint64_t>(tricky));
    EXPECT_NE(CoordinateText(tricky, "."), "-0.968528");
    EXPECT_BITS_EQ(common::ParseDecimal(CoordinateText(tricky, "."), "."), tricky);

    // The fixed seed makes each run draw the same values, so a failure can be repeated.
    std::mt19937_64 random(20261220);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> typed(-5000, 5000);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        // Any finite double, and the short decimals an operator types.
        double value = std::bit_cast<double>(bits(random));
        // Odd rounds use a number with at most three decimals, so 1234.56789 becomes 1234.568;
        // even rounds keep the random bit pattern.
        if (i % 2)
            value = std::round(typed(random) * 1000) / 1000;
        // A pattern whose exponent bits are all ones is an infinity or a NaN. That is 1 pattern in
        // 2048, so about 5 of the 10000 even rounds are skipped.
        if (!std::isfinite(value))
            continue;
        for (const char* separator : {".", ","}) {
            const std::string text = CoordinateText(value, separator);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(common::ParseDecimal(text, separator)),
                      std::bit_cast<std::uint64_t>(value))
                << text;
        }
        ++checked;
    }
    // Fails if the loop ever skips so much that the test passes without having compared anything.
    EXPECT_GT(checked, 19000);
}

// The measurement window as far as the reader sees it, with the selector at a count.
class Fields : public CoordinateForm {
  public:
    // The filler shows afterwards which fields the reader never set, even if it had set them to an
    // empty text.
    explicit Fields(int count) : count_(count) { texts.fill("untouched"); }
    int SelectorIndex() const override { return count_; }
    void SetCoordinateText(int field, const std::string& utf8) override {
        // at() throws on a field number out of range, so a wrong index ends the test instead of
        // writing past the texts.
        texts.at(std::size_t(field)) = utf8;
    }
    CoordinateTexts texts;

  private:
    int count_;
};

// Five suspensions typed as an operator types them, with a decimal comma.
CoordinateTexts Typed() {
    // One row per suspension, six texts each. They are written just as CoordinateText would write
    // them (1E-7, not 0,0000001), which lets the test compare loaded texts with typed ones
    // directly.
    return testing::Fields({"125",   "40",  "310,5", "127",    "38",  "-190", //
                            "-80",   "65",  "305",   "-78,25", "61",  "-195", //
                            "0,001", "-12", "300",   "3",      "-11", "-200", //
                            "50",    "50",  "1E-7",  "55",     "48",  "-210", //
                            "-1000", "0",   "0",     "-1002",  "7",   "-300"});
}

TEST(WriteCoordinateFile, LoadsBackIntoTheSameFields) {
    const TempFolder folder;
    for (int count = 2; count <= 5; ++count) {
        SCOPED_TRACE("count " + std::to_string(count));
        testing::RecordingView view;
        const CoordinateTexts typed = Typed();
        const MeasurementSnapshot snapshot = ComputeCentreOfGravity(typed, count, ",", view);
        const std::string name = folder / ("m" + std::to_string(count) + ".dat");
        WriteCoordinateFile(name, snapshot, ",");

        const std::string bytes = ReadBytes(name);
        std::string expected;
        for (const std::string& line : CoordinateFileLines(snapshot, ","))
            expected += line + "\r\n";
        EXPECT_EQ(bytes, expected);
        // 3 + 5 + 4 + 7 = 19 bytes. The first line is 1 for counts 2 to 5 alike, so it does not
        // hold the count; the coordinates begin on the second line.
        EXPECT_EQ(bytes.substr(0, 19), "1\r\n125\r\n40\r\n310,5\r\n");

        Fields loaded(count);
        ReadCoordinateFile(name, loaded);
        const std::size_t used = std::size_t(count) * kFieldsPerSuspension;
        // With count 2 the fields 0 to 11 must hold the typed texts and the fields from 12 on must
        // not be touched at all.
        for (std::size_t i = 0; i < loaded.texts.size(); ++i)
            EXPECT_EQ(loaded.texts[i], i < used ? typed[i] : "untouched") << "field " << i;
    }
}

TEST(WriteCoordinateFile, FailureLeavesNoFileUnderTheName) {
    const TempFolder folder;
    testing::RecordingView view;
    const MeasurementSnapshot snapshot = ComputeCentreOfGravity(Typed(), 2, ",", view);

    const std::string missing = folder / "no such folder/m.dat";
    common::testing::ExpectInOutError([&] { WriteCoordinateFile(missing, snapshot, ","); }, 3,
                                      "Invalid filename");
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A folder of that name stays a folder, and nothing is left beside it.
    const std::string taken = folder / "taken";
    std::filesystem::create_directory(taken);
    common::testing::ExpectInOutError([&] { WriteCoordinateFile(taken, snapshot, ","); }, 5,
                                      "File access denied");
    EXPECT_TRUE(std::filesystem::is_directory(taken));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        (void)entry;
        ++entries;
    }
    // The one entry is the folder "taken", so neither of the two failed writes has left a file
    // here.
    EXPECT_EQ(entries, 1);
}

TEST(WriteCoordinateFile, FullDiskKeepsTheFileThatWasThere) {
    const TempFolder folder;
    testing::RecordingView view;
    const MeasurementSnapshot snapshot = ComputeCentreOfGravity(Typed(), 5, ",", view);
    const std::string name = folder.Write("m.dat", "old\r\n");
    // Makes each write through the hook fail as on a full disk: the comma expression sets errno
    // first and then returns -1.
    const common::SystemWrite previous = common::SetSystemWrite(
        [](int, const void*, std::size_t) -> ssize_t { return errno = ENOSPC, -1; });
    common::testing::ExpectInOutError([&] { WriteCoordinateFile(name, snapshot, ","); }, 101,
                                      "Disk full");
    // The hook outlives this test, so without this line later tests would go on failing with a
    // full disk.
    common::SetSystemWrite(previous);
    EXPECT_EQ(ReadBytes(name), "old\r\n");
    // A single entry means that no partly written new file stays beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

} // namespace
} // namespace cogcalc
