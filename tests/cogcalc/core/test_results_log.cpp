/*
 * Checks the results log byte for byte, together with the work file temp.tmp that a save fills
 * first in the current directory. SaveResultsLog takes a choice of sections, the captions and a
 * log name; the work file keeps the captions' bare LFs, while the log ends its lines with CR LF.
 * The expected bytes of both files are put together at the top from shared headers. The fixture
 * gives each test a fresh folder, and the later tests make names, permissions or the disk fail and
 * look at what is left.
 */
#include "cogcalc/core/results_log.h"

#include "common/errors/exceptions.h"
#include "common/files/text_file.h"
#include "tests/common/expect_failure.h"
#include "tests/common/scoped_guards.h"
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using cogcalc::LogSections;
using cogcalc::ResultCaptions;
using Lines = std::vector<std::string>;

// The expected bytes are written out by hand, Windows-1250 letters as escapes,
// so the test does not lean on the code page conversion it checks.
const std::string kStars = "*************************************";
const std::string kHeaderCentre = "    Vypo\xE8\xEDtan\xE1 poloha t\xEC\x9Ei\x9At\xEC";
// The literal is split because a hex escape takes in every hex digit after it: \xED followed
// directly by "ch" would be read as \xEDc.
const std::string kHeaderPartialCentres = "    Poloha d\xEDl\xE8\xED"
                                          "ch t\xEC\x9Ei\x9A\x9D";
const std::string kHeaderPartialDeviations = "    Odchylky d\xEDl\xE8\xED"
                                             "ch t\xEC\x9Ei\x9A\x9D";
const std::string kHeaderLineDeviations = "    Odchylky p\xF8\xEDmek zav\xEC\x9A"
                                          "en\xED";

// The texts of the two-suspension example: T = (0, 2, 0), D = 0, L = 2, 2.
const ResultCaptions kTwoSuspensions{
    "T = (0; 2; 0)",
    "T(1:2) = (0; 2; 0)\n",
    "Odchylka teziste 1:2 =  0\n",
    "Odchylka primky 1: 2\nOdchylka primky 2: 2\n\n\nPrumer: 2",
};

// The three-suspension example: T = (0, 1, 2).
const ResultCaptions kThreeSuspensions{
    "T = (0; 1; 2)",
    "T(1:2) = (0; 1; 0)\nT(1:3) = (0; 0; 4)\nT(2:3) = (0; 2; 2)\n",
    "Odchylka teziste 1:2 =  2\nOdchylka teziste 1:3 =  2.236\nOdchylka teziste 2:3 =  1\n",
    "Odchylka primky 1: 1\nOdchylka primky 2: 2.236\nOdchylka primky 3: 2\n\n\nPrumer: 1.745",
};

// Log lines of each section of the two-suspension example.
const Lines kLogCentre{kStars, kHeaderCentre, kStars, "", "T = (0; 2; 0)", "", ""};
// Three empty lines end this section but two end the centre's: this caption closes with an LF,
// which gives one empty line more before the section's own two.
const Lines kLogPartialCentres{
    kStars, kHeaderPartialCentres, kStars, "", "T(1:2) = (0; 2; 0)", "", "", ""};
const Lines kLogPartialDeviations{
    kStars, kHeaderPartialDeviations, kStars, "", "Odchylka teziste 1:2 =  0", "", "", ""};
// The three LFs before "Prumer" end the second deviation and make two empty lines. The caption has
// no LF at its end, so just the section's two empty lines follow it.
const Lines kLogLineDeviations{
    kStars, kHeaderLineDeviations, kStars, "", "Odchylka primky 1: 2", "Odchylka primky 2: 2", "",
    "",     "Prumer: 2",           "",     ""};

// The same sections in the work file: the texts keep their bare LFs.
const std::string kWorkCentre =
    kStars + "\r\n" + kHeaderCentre + "\r\n" + kStars + "\r\n\r\nT = (0; 2; 0)\r\n\r\n\r\n";
// The caption's closing LF stays bare. Three CR LFs follow it: one ends the text and two are the
// section's empty lines.
const std::string kWorkPartialCentres = kStars + "\r\n" + kHeaderPartialCentres + "\r\n" + kStars +
                                        "\r\n\r\nT(1:2) = (0; 2; 0)\n\r\n\r\n\r\n";
const std::string kWorkPartialDeviations = kStars + "\r\n" + kHeaderPartialDeviations + "\r\n" +
                                           kStars +
                                           "\r\n\r\nOdchylka teziste 1:2 =  0\n\r\n\r\n\r\n";
const std::string kWorkLineDeviations =
    kStars + "\r\n" + kHeaderLineDeviations + "\r\n" + kStars +
    "\r\n\r\nOdchylka primky 1: 2\nOdchylka primky 2: 2\n\n\nPrumer: 2\r\n\r\n\r\n";
const std::string kWorkAll =
    kWorkCentre + kWorkPartialCentres + kWorkPartialDeviations + kWorkLineDeviations;

// An empty list gives an empty string, which is the log expected when no section is chosen.
std::string WithCrLf(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// Collects into a new list and reads the parts through pointers, so a caller may pass the very
// list it assigns the result to, as log = Concat({&log, ...}) does.
Lines Concat(std::initializer_list<const Lines*> parts) {
    Lines all;
    for (const Lines* part : parts)
        all.insert(all.end(), part->begin(), part->end());
    return all;
}

// Constants of one file are initialised from top to bottom, so this one has to stay below the
// section lists it reads; above them it would use objects not yet built.
const std::string kLogAll = WithCrLf(
    Concat({&kLogCentre, &kLogPartialCentres, &kLogPartialDeviations, &kLogLineDeviations}));

using common::testing::ExpectFailure;
using common::testing::ExpectInOutError;
using common::testing::OpenDescriptorCount;
using common::testing::ReadBytes;
using common::testing::WriteBytes;

// Every test saves into a fresh folder that is the current directory while it
// runs; the earlier current directory comes back afterwards.
class ResultsLogTest : public ::testing::Test {
  protected:
    std::string Log(const std::string& name = "log.dat") const { return ReadBytes(folder_ / name); }
    std::string Work() const { return ReadBytes(folder_ / "temp.tmp"); }

    // The order of these three members matters. Each is built from temp_, and they are destroyed
    // in reverse, so the earlier current directory is back before the temporary folder object
    // goes.
    common::testing::TempFolder temp_;
    common::testing::ScopedCurrentDirectory inFolder_{temp_.Path()};
    const fs::path folder_{temp_.Path()};
};

TEST_F(ResultsLogTest, TwoSuspensionExampleWithEverySectionGivesThe34LineLog) {
    // A default LogSections has all four sections switched on, as the expected full log shows.
    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat");

    const std::string log = Log();
    EXPECT_EQ(log, kLogAll);
    EXPECT_EQ(Work(), kWorkAll);

    // Looks at the line ends without using the expected text, so a mistake made in both kLogAll
    // and the writer would still show. The sections have 7 + 8 + 8 + 11 = 34 lines.
    std::size_t crLf = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] != '\n')
            continue;
        ASSERT_GT(i, 0u) << "bare LF at the start";
        EXPECT_EQ(log[i - 1], '\r') << "bare LF at byte " << i;
        // Without this test the index would wrap round for an LF at byte 1, where no second byte
        // stands before it.
        if (i >= 2) {
            EXPECT_NE(log[i - 2], '\r') << "CR CR LF at byte " << i;
        }
        ++crLf;
    }
    EXPECT_EQ(crLf, 34u);
}

// Every choice of sections: the chosen ones, in their fixed order, nothing else.
class SectionChoiceTest : public ResultsLogTest, public ::testing::WithParamInterface<int> {};

TEST_P(SectionChoiceTest, WritesTheChosenSectionsInOrder) {
    const int mask = GetParam();
    // One bit per section, in the order of the struct's members: mask 5 is 1 + 4 and chooses the
    // centre and the partial deviations.
    const LogSections sections{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
    Lines log;
    std::string work;
    if (sections.centre) {
        log = Concat({&log, &kLogCentre});
        work += kWorkCentre;
    }
    if (sections.partialCentres) {
        log = Concat({&log, &kLogPartialCentres});
        work += kWorkPartialCentres;
    }
    if (sections.partialDeviations) {
        log = Concat({&log, &kLogPartialDeviations});
        work += kWorkPartialDeviations;
    }
    if (sections.lineDeviations) {
        log = Concat({&log, &kLogLineDeviations});
        work += kWorkLineDeviations;
    }

    cogcalc::SaveResultsLog(sections, kTwoSuspensions, "log.dat");

    // For mask 0 the log is expected to be empty and yet to exist, so its existence is checked
    // apart from its content.
    ASSERT_TRUE(fs::exists(folder_ / "log.dat"));
    EXPECT_EQ(Log(), WithCrLf(log));
    EXPECT_EQ(Work(), work);
}

// Joins the names of the chosen sections: 5 gives "centre_partialDeviations". Mask 0 needs the
// word "none", since a test name may not be empty.
std::string SectionChoiceName(const ::testing::TestParamInfo<int>& info) {
    const char* parts[] = {"centre", "partialCentres", "partialDeviations", "lineDeviations"};
    std::string name;
    for (int bit = 0; bit < 4; ++bit)
        if (info.param & (1 << bit))
            name += (name.empty() ? "" : "_") + std::string(parts[bit]);
    return name.empty() ? "none" : name;
}

// The end of the range is not included: masks 0 to 15 are all the combinations of four bits.
INSTANTIATE_TEST_SUITE_P(AllChoices, SectionChoiceTest, ::testing::Range(0, 16), SectionChoiceName);

// How one text becomes log lines: one line per stretch between LFs.
struct TextCase {
    const char* name;
    std::string text;
    Lines lines; // the log lines of the text, before the section's two empty lines
};
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class TextLinesTest : public ResultsLogTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextLinesTest, EachStretchBetweenLineFeedsIsOneLogLine) {
    const TextCase& c = GetParam();
    // The other captions can stay empty, because their sections are switched off below.
    ResultCaptions captions;
    captions.centre = c.text;
    cogcalc::SaveResultsLog(LogSections{true, false, false, false}, captions, "log.dat");

    Lines expected{kStars, kHeaderCentre, kStars, ""};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.insert(expected.end(), {"", ""});
    EXPECT_EQ(Log(), WithCrLf(expected));
}

// A text gives one line more than it has LFs: an empty text gives one empty line, two LFs give
// three. The Czech case goes in as UTF-8 and comes out with one byte per letter, C5 BE becoming
// 9E. The line of 300 characters must not be broken up.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextLinesTest,
    ::testing::Values(
        TextCase{"withoutFinalLf", "T = (0; 2; 0)", {"T = (0; 2; 0)"}},
        TextCase{"endingInLf", "a\n", {"a", ""}},
        TextCase{"threeLines", "a\nb\nc", {"a", "b", "c"}}, TextCase{"empty", "", {""}},
        TextCase{"onlyLineFeeds", "\n\n", {"", "", ""}},
        TextCase{"czechLetters", "\xC5\xBE \xC5\x98\xC3\xA1", {"\x9E \xD8\xE1"}}, // "ž Řá"
        TextCase{
            "longerThanTheBuffer", std::string(300, 'x') + "\ny", {std::string(300, 'x'), "y"}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(ResultsLogTest, SavingAgainRewritesBothFilesFromTheTextsGiven) {
    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat");
    const std::string first = Log();
    // A save that appended instead of rewriting would double the file here.
    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat");
    EXPECT_EQ(Log(), first);

    cogcalc::SaveResultsLog(LogSections{}, kThreeSuspensions, "log.dat");
    const Lines three{kStars,
                      kHeaderCentre,
                      kStars,
                      "",
                      "T = (0; 1; 2)",
                      "",
                      "",
                      kStars,
                      kHeaderPartialCentres,
                      kStars,
                      "",
                      "T(1:2) = (0; 1; 0)",
                      "T(1:3) = (0; 0; 4)",
                      "T(2:3) = (0; 2; 2)",
                      "",
                      "",
                      "",
                      kStars,
                      kHeaderPartialDeviations,
                      kStars,
                      "",
                      "Odchylka teziste 1:2 =  2",
                      "Odchylka teziste 1:3 =  2.236",
                      "Odchylka teziste 2:3 =  1",
                      "",
                      "",
                      "",
                      kStars,
                      kHeaderLineDeviations,
                      kStars,
                      "",
                      "Odchylka primky 1: 1",
                      "Odchylka primky 2: 2.236",
                      "Odchylka primky 3: 2",
                      "",
                      "",
                      "Prumer: 1.745",
                      "",
                      ""};
    EXPECT_EQ(Log(), WithCrLf(three));

    // The shorter log leaves nothing of the longer one behind.
    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat");
    EXPECT_EQ(Log(), first);
    EXPECT_EQ(Work(), kWorkAll);
}

// The coordinates of the two-suspension example as their section's text.
const std::string kCoordinatesText = "Zaveseni 1, bod 1 = (0; 0; 0)\n"
                                     "Zaveseni 1, bod 2 = (0; 0; 1)\n"
                                     "Zaveseni 2, bod 1 = (0; 4; 0)\n"
                                     "Zaveseni 2, bod 2 = (1; 4; 0)";
const std::string kHeaderCoordinates = "    Sou\xF8"
                                       "adnice bod\xF9 p\xF8\xEDmek zav\xEC\x9A"
                                       "en\xED";

TEST_F(ResultsLogTest, TheCoordinatesSectionComesFirstAndLeavesTheOthersAsTheyWere) {
    // Passing nullopt must give the same bytes as leaving the argument out, so the calls in the
    // tests above keep their meaning.
    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat", std::nullopt);
    EXPECT_EQ(Log(), kLogAll);
    EXPECT_EQ(Work(), kWorkAll);

    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat", kCoordinatesText);
    const Lines coordinates{kStars,
                            kHeaderCoordinates,
                            kStars,
                            "",
                            "Zaveseni 1, bod 1 = (0; 0; 0)",
                            "Zaveseni 1, bod 2 = (0; 0; 1)",
                            "Zaveseni 2, bod 1 = (0; 4; 0)",
                            "Zaveseni 2, bod 2 = (1; 4; 0)",
                            "",
                            ""};
    // The coordinates go in front and the rest must be the unchanged full log. Their text has no
    // LF at its end, so just two empty lines part them from the next header.
    EXPECT_EQ(Log(), WithCrLf(coordinates) + kLogAll);
    EXPECT_EQ(Work(), kStars + "\r\n" + kHeaderCoordinates + "\r\n" + kStars + "\r\n\r\n" +
                          kCoordinatesText + "\r\n\r\n\r\n" + kWorkAll);

    // The coordinates are asked for by the last argument alone; switching off all four sections
    // does not remove them.
    cogcalc::SaveResultsLog(LogSections{false, false, false, false}, kTwoSuspensions, "log.dat",
                            kCoordinatesText);
    EXPECT_EQ(Log(), WithCrLf(coordinates));
}

TEST_F(ResultsLogTest, ExistingFilesAreReplacedWhole) {
    // Both fillers are longer than what the save writes, so any tail of the old content left
    // behind would show.
    WriteBytes(folder_ / "log.dat", std::string(5000, 'L'));
    WriteBytes(folder_ / "temp.tmp", std::string(5000, 'W'));
    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat");
    EXPECT_EQ(Log(), kLogAll);
    EXPECT_EQ(Work(), kWorkAll);

    // With nothing chosen both files are still opened anew and end up empty; the full content of
    // the save before must not survive.
    cogcalc::SaveResultsLog(LogSections{false, false, false, false}, kTwoSuspensions, "log.dat");
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Work(), "");
}

TEST_F(ResultsLogTest, NamesResolveAgainstTheCurrentDirectoryAndPathsAreKept) {
    fs::create_directory(folder_ / "sub");
    const fs::path elsewhere = folder_ / "elsewhere";
    fs::create_directory(elsewhere);

    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "sub/out.log");
    EXPECT_EQ(ReadBytes(folder_ / "sub" / "out.log"), kLogAll);
    // The log's folder gets the log and nothing more; the work file goes to the current directory
    // instead.
    EXPECT_FALSE(fs::exists(folder_ / "sub" / "temp.tmp"));

    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, (elsewhere / "abs.log").string());
    EXPECT_EQ(ReadBytes(elsewhere / "abs.log"), kLogAll);
    EXPECT_FALSE(fs::exists(elsewhere / "temp.tmp"));
    EXPECT_EQ(Work(), kWorkAll);

    // The work file follows the current directory, like a name without folder.
    const common::testing::ScopedCurrentDirectory inElsewhere(elsewhere);
    // The inner change of directory ends with the test body, before the fixture's own, so the two
    // are undone in reverse order.
    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat");
    EXPECT_EQ(ReadBytes(elsewhere / "log.dat"), kLogAll);
    EXPECT_EQ(ReadBytes(elsewhere / "temp.tmp"), kWorkAll);
    EXPECT_FALSE(fs::exists(folder_ / "log.dat"));
}

TEST_F(ResultsLogTest, ALogNameOf259CharactersIsUsed) {
    // 200 + 1 + 58 = 259 characters. The name is split by a folder because Linux file systems
    // commonly allow no more than 255 bytes between two slashes.
    const std::string folder(200, 'd');
    fs::create_directory(folder_ / folder);
    const std::string name = folder + "/" + std::string(58, 'f');
    ASSERT_EQ(name.size(), 259u);
    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, name);
    EXPECT_EQ(Log(name), kLogAll);
}

// A log that cannot be created: the work file is complete and closed, no log
// appears, and the message names the reason.
struct BadLogCase {
    const char* name;
    std::string logName;
    // The I/O error number the exception is expected to carry, along with its message.
    int code;
    std::string message;
};
void PrintTo(const BadLogCase& c, std::ostream* out) {
    *out << c.name;
}

class BadLogNameTest : public ResultsLogTest, public ::testing::WithParamInterface<BadLogCase> {};

TEST_P(BadLogNameTest, FailsAfterTheWorkFileIsComplete) {
    const BadLogCase& c = GetParam();
    // Both folders serve the cases below. "folder" is a name already taken by a directory, and the
    // long one has to exist so that the 260-character name fails for its length and not for a
    // missing folder.
    fs::create_directory(folder_ / "folder");
    fs::create_directory(folder_ / std::string(200, 'd'));
    // Counted before the save, so a work file or log left open on the way out through the
    // exception would raise the number.
    const std::size_t descriptors = OpenDescriptorCount();

    ExpectInOutError([&] { cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, c.logName); },
                     c.code, c.message);
    EXPECT_EQ(Work(), kWorkAll);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    std::vector<std::string> entries;
    // Directories are passed over because the test made two itself; among regular files just the
    // work file may remain.
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
        if (entry.is_regular_file())
            entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"temp.tmp"});
}

// A name taken by a folder gives code 5; a missing folder, an empty name and an overlong one give
// code 3. The last name has 200 + 1 + 59 = 260 characters, one more than the longest that is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Names, BadLogNameTest,
    ::testing::Values(BadLogCase{"missingFolder", "missing/log.dat", 3, "Invalid filename"},
                      BadLogCase{"folder", "folder", 5, "File access denied"},
                      BadLogCase{"empty", "", 3, "Invalid filename"},
                      BadLogCase{"longerThan259",
                                 std::string(200, 'd') + "/" + std::string(59, 'f'), 3,
                                 "Invalid filename"}),
    [](const ::testing::TestParamInfo<BadLogCase>& info) { return std::string(info.param.name); });

// Emptying the work file would empty the log it is: the save refuses before
// anything is written, and the file keeps what it held.
TEST_F(ResultsLogTest, ALogThatIsTheWorkFileIsRefused) {
    // "sub" has to exist, or the system could not follow "sub/../temp.tmp" to the work file.
    fs::create_directory(folder_ / "sub");
    WriteBytes(folder_ / "temp.tmp", "the old log\r\n");
    fs::create_symlink("temp.tmp", folder_ / "link.log");
    fs::create_hard_link(folder_ / "temp.tmp", folder_ / "hard.log");
    // Six names that lead to one file. Comparing spellings would miss most of them, and the hard
    // link is not even caught by resolving paths, since it is a full name of its own; the files
    // themselves have to be compared.
    for (const std::string& name :
         {std::string("temp.tmp"), std::string("./temp.tmp"), std::string("sub/../temp.tmp"),
          (folder_ / "temp.tmp").string(), std::string("link.log"), std::string("hard.log")}) {
        SCOPED_TRACE(name);
        ExpectInOutError([&] { cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, name); }, 32,
                         "I/O error 32");
        EXPECT_EQ(Work(), "the old log\r\n");
    }
    // A name the system cannot look up is left to the creation to refuse.
    ExpectFailure<common::EInOutError>(
        [&] { cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "missing/temp.tmp"); },
        "Invalid filename");
}

TEST_F(ResultsLogTest, AFullDiskStopsTheSaveAtTheWrite) {
    // On Linux a write to /dev/full fails with ENOSPC, which gives a full disk without filling
    // one. Systems without the device skip the test.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const std::size_t descriptors = OpenDescriptorCount();
    ExpectInOutError([&] { cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "/dev/full"); },
                     101, "Disk full");
    // The failure comes while the log is written, when the work file already has its whole
    // content.
    EXPECT_EQ(Work(), kWorkAll);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST_F(ResultsLogTest, AWorkFileThatCannotBeCreatedLeavesTheLogAlone) {
    // A folder under the work file's name makes its creation fail, and the save must stop there,
    // before it touches the log.
    fs::create_directory(folder_ / "temp.tmp");
    WriteBytes(folder_ / "log.dat", "earlier log");
    const std::size_t descriptors = OpenDescriptorCount();
    ExpectInOutError([&] { cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat"); }, 5,
                     "File access denied");
    EXPECT_EQ(Log(), "earlier log");
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST_F(ResultsLogTest, ReadOnlyFilesAreRefused) {
    // Permission bits do not hold back the superuser, so the refusals expected here would not
    // happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes read-only files";
    WriteBytes(folder_ / "temp.tmp", "old work");
    fs::permissions(folder_ / "temp.tmp", fs::perms::owner_read);
    ExpectFailure<common::EInOutError>(
        [&] { cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat"); },
        "File access denied");
    EXPECT_FALSE(fs::exists(folder_ / "log.dat"));

    // The work file must be writable again, or the second save would stop at it as the first did
    // and never reach the read-only log.
    fs::permissions(folder_ / "temp.tmp", fs::perms::owner_read | fs::perms::owner_write);
    WriteBytes(folder_ / "log.dat", "old log");
    fs::permissions(folder_ / "log.dat", fs::perms::owner_read);
    ExpectFailure<common::EInOutError>(
        [&] { cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat"); },
        "File access denied");
    // This time the work file was rewritten in full before the log was refused, in contrast to the
    // first save.
    EXPECT_EQ(Work(), kWorkAll);
    EXPECT_EQ(Log(), "old log");
}

// A disk that fills up while the new log is written: writes into any file
// but the work file take `room` bytes in all, then fail as a full disk does.
class FullDiskDuringTheCopy : public ResultsLogTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override { previous_ = common::SetSystemWrite(&FillingWrite); }
    // TearDown also runs after a failed assertion, so the replaced write function does not reach
    // into later tests.
    void TearDown() override { common::SetSystemWrite(previous_); }

    // SetSystemWrite takes a plain function without an object, so this is a static member and the
    // room it counts down is static too.
    static ssize_t FillingWrite(int fd, const void* bytes, std::size_t count) {
        std::error_code unknown;
        // The link under /proc/self/fd names the file behind the descriptor. If it cannot be read,
        // the path comes back empty and the write counts against the room like one into the log.
        const fs::path file = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), unknown);
        if (file.filename() == "temp.tmp")
            return ::write(fd, bytes, count);
        if (room_ == 0) {
            errno = ENOSPC;
            return -1;
        }
        // Takes what still fits and reports the short count, as a nearly full disk does. With room
        // for 100 bytes a write of 128 stores 100, and the next call finds no room and fails.
        const std::size_t taken = std::min(count, room_);
        room_ -= taken;
        return ::write(fd, bytes, taken);
    }

    // Shared by all runs and used up by them, so each test has to set it anew.
    static inline std::size_t room_ = 0;
    common::SystemWrite previous_ = nullptr;
};

TEST_P(FullDiskDuringTheCopy, KeepsTheOldLogByteForByte) {
    // The old log is longer than the new one and unlike it, so even a partial overwrite would
    // change its bytes or its length.
    const std::string oldLog = "the log of yesterday\r\n" + std::string(3000, 'y') + "\r\n";
    WriteBytes(folder_ / "log.dat", oldLog);
    fs::permissions(folder_ / "log.dat", static_cast<fs::perms>(0640));
    // Set after the old log is in place, so the whole room is there for the save.
    room_ = static_cast<std::size_t>(GetParam());
    const std::size_t descriptors = OpenDescriptorCount();
    ExpectInOutError([] { cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat"); },
                     101, "Disk full");
    EXPECT_EQ(Log(), oldLog);
    EXPECT_EQ(Work(), kWorkAll);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    // The directory is listed to find leftovers of the failed log under whatever name; the order
    // of entries is not fixed, so they are sorted before the comparison.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder_))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"log.dat", "temp.tmp"})) << "no new file left";
    struct stat st {};
    ASSERT_EQ(::stat((folder_ / "log.dat").c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions, which must still be
    // those set above.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Room for nothing, for part of the first buffer, for some buffers, and for
// all but the last bytes, which go out when the log is closed.
INSTANTIATE_TEST_SUITE_P(Room, FullDiskDuringTheCopy,
                         ::testing::Values(0, 100, 128 * 3 + 5,
                                           static_cast<int>(kLogAll.size()) - 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The room in bytes makes the name unique for each case and shows at
                             // once where the disk filled up.
                             return "bytes" + std::to_string(info.param);
                         });

// The log named through a link: the link stays, the file it leads to gets
// the new log with its permissions, nothing else appears.
TEST_F(ResultsLogTest, ALinkedLogIsReplacedWhereItLeadsWithItsPermissions) {
    fs::create_directory(folder_ / "logs");
    WriteBytes(folder_ / "logs" / "real.dat", "old log");
    // A newly created file would hardly get 0604 (the usual umask of 022 gives 0644), so finding
    // it afterwards shows that the old file's permissions were carried over.
    fs::permissions(folder_ / "logs" / "real.dat", static_cast<fs::perms>(0604));
    fs::create_symlink("logs/real.dat", folder_ / "log.dat");

    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "log.dat");

    EXPECT_TRUE(fs::is_symlink(folder_ / "log.dat"));
    EXPECT_EQ(ReadBytes(folder_ / "logs" / "real.dat"), kLogAll);
    struct stat st {};
    ASSERT_EQ(::stat((folder_ / "logs" / "real.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    std::vector<std::string> entries;
    // The listing goes into "logs" as well, because a leftover could lie beside the real file as
    // easily as beside the link. Relative paths keep the temporary folder's name out of the
    // comparison.
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
        entries.push_back(entry.path().lexically_relative(folder_).string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"log.dat", "logs", "logs/real.dat", "temp.tmp"}));
}

TEST_F(ResultsLogTest, ADeviceNamedAsTheLogIsWrittenDirectly) {
    // A device cannot be swapped for a new regular file the way an ordinary log can. Nothing can
    // be read back from it, so the test asks that the save ends without an exception and that the
    // work file is complete.
    cogcalc::SaveResultsLog(LogSections{}, kTwoSuspensions, "/dev/null");
    EXPECT_EQ(Work(), kWorkAll);
}

} // namespace
