/*
 * Checks how a coordinate file is split into lines and handed to the thirty fields of a form. The
 * layout under test is a record of four lines, a label to skip and then x, y and z; the selector
 * index decides whether 4, 6, 8 or 10 records are read. FakeForm answers with scripted indices and
 * logs the calls, so the tests can tell a field set to an empty text from one not touched. Further
 * tests cover failed opens and reads, limits on length, and files that would never end, comparing
 * the count of open descriptors where a leak could occur.
 */
#include "cogcalc/core/coordinate_reader.h"

#include "cogcalc/core/coordinate_fields.h"
#include "common/errors/exceptions.h"
#include "common/files/text_file.h"
#include "common/text/windows1250.h"
#include "tests/common/expect_failure.h"
#include "tests/common/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using cogcalc::CoordinateTexts;
using cogcalc::ReadCoordinateFile;
using common::EInOutError;
using common::testing::ExpectFailure;
using common::testing::ExpectInOutError;
using common::testing::OpenDescriptorCount;
using common::testing::TempFolder;

// The measurement window as far as the reader sees it. Every field starts
// with a text of its own, so an untouched field is recognisable.
class FakeForm : public cogcalc::CoordinateForm {
  public:
    // Needs at least one index, since SelectorIndex takes the front of the queue without asking
    // whether there is one.
    explicit FakeForm(std::deque<int> indices) : indices_(std::move(indices)) {
        for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i)
            texts[i] = Before(i);
    }
    static std::string Before(int field) { return "before " + std::to_string(field); }

    int SelectorIndex() const override {
        events.push_back("index");
        const int index = indices_.front();
        // The last answer is never removed, so a single index serves any number of questions,
        // while a list such as {3, 5, 2} scripts different answers in turn.
        if (indices_.size() > 1)
            indices_.pop_front();
        return index;
    }
    void SetCoordinateText(int field, const std::string& utf8) override {
        events.push_back("set " + std::to_string(field));
        // With at() a field number outside the array throws instead of writing past its end. The
        // call has been logged by then.
        texts.at(static_cast<std::size_t>(field)) = utf8;
        if (onSet)
            onSet(field);
    }

    CoordinateTexts texts;
    mutable std::vector<std::string> events;
    // Runs after the text is stored, so a test can interfere with the file at a known point of the
    // load. It may be left empty.
    std::function<void(int)> onSet;

  private:
    // Mutable, like the log of events, because SelectorIndex is const in the interface and yet has
    // to use up an answer.
    mutable std::deque<int> indices_;
};

// The end is put after the last line too; a file without it has to be made with
// WithoutLastLineFeed.
std::string Lines(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string out;
    for (const std::string& l : lines)
        out += l + end;
    return out;
}

// The example of the two-suspension file, and the twelve values it holds.
const std::vector<std::string> kExampleLines = {"1", "125", "40", "310", "2", "127", "38", "-190",
                                                "3", "-80", "65", "305", "4", "-78", "61", "-195"};
const std::vector<std::string> kExampleValues = {"125", "40", "310", "127", "38", "-190",
                                                 "-80", "65", "305", "-78", "61", "-195"};

// 48 lines: "label r" then "x r", "y r", "z r" for records 1 to 12.
std::string TwelveRecords() {
    std::vector<std::string> lines;
    for (int r = 1; r <= 12; ++r)
        for (const char* what : {"label ", "x ", "y ", "z "})
            lines.push_back(what + std::to_string(r));
    return Lines(lines);
}
// Leaves out the labels, so the values land on fields 0 to 3 * count - 1: four records give
// twelve.
std::vector<std::string> ValuesOfRecords(int count) {
    std::vector<std::string> values;
    for (int r = 1; r <= count; ++r)
        for (const char* what : {"x ", "y ", "z "})
            values.push_back(what + std::to_string(r));
    return values;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The texts of n fields whose lines lie past the end of the file. Such fields are set to an empty
// text; they do not keep what they held before.
std::vector<std::string> Empty(int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n));
}

// With 100000 characters the value stays below the bound of 131072 for a line. The digits repeat
// in tens, so a piece lost or doubled while the line is put together would normally show as a
// break in the pattern or a wrong length.
std::string LongValue() {
    std::string v;
    for (int i = 0; i < 100000; ++i)
        v += static_cast<char>('0' + i % 10);
    return v;
}

struct LoadCase {
    const char* name;
    // Written to the file as they are, so line ends and control characters are the ones the case
    // spells out.
    std::string bytes;
    int selectorIndex;
    // Its size also fixes how many fields may be set, so a field that is expected to become empty
    // must be listed as "".
    std::vector<std::string> values; // fields 0, 1, ... in order; the rest keep their texts
};

// Keeps the failure output to the name; the values of some cases run to a hundred thousand
// characters.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadCoordinateFileTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ReadCoordinateFileTest, FillsTheFieldsInOrder) {
    const LoadCase& c = GetParam();
    TempFolder dir;
    const std::string name = dir.Write("vstup.dat", c.bytes);
    FakeForm form({c.selectorIndex});
    // Taken before the load and compared after it, since a file left open shows neither in the
    // texts nor in the events.
    const int descriptors = OpenDescriptorCount();
    ReadCoordinateFile(name, form);
    EXPECT_EQ(OpenDescriptorCount(), descriptors) << "file closed";

    std::size_t setCalls = 0;
    for (const std::string& e : form.events) {
        if (e.rfind("set ", 0) == 0) {
            // The counter advances with each set call, so the fields must come as 0, 1, 2 and so
            // on, without a gap, a repeat or a step back. Questions for the index may lie between
            // them.
            EXPECT_EQ(e, "set " + std::to_string(setCalls++));
        }
    }
    EXPECT_EQ(setCalls, c.values.size());
    for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i) {
        // Beyond the listed values the starting text is expected, which tells an untouched field
        // from one set to "".
        const std::string expected = static_cast<std::size_t>(i) < c.values.size()
                                         ? c.values[static_cast<std::size_t>(i)]
                                         : FakeForm::Before(i);
        EXPECT_EQ(form.texts[static_cast<std::size_t>(i)], expected)
            << "field " << i << " (Edit" << cogcalc::CoordinateFieldEditNumber(i) << ")";
    }
}

// Lines read from the file first, as a reader that looks into it before
// the load does, load exactly as the file: the same calls, the same texts.
TEST_P(ReadCoordinateFileTest, LinesAlreadyReadLoadAsTheFile) {
    const LoadCase& c = GetParam();
    TempFolder dir;
    const std::string name = dir.Write("vstup.dat", c.bytes);
    FakeForm fromFile({c.selectorIndex});
    ReadCoordinateFile(name, fromFile);

    // The lines end where the file does, so a short file gives fewer lines than the load asks for,
    // and ReadCoordinateLines has to supply the rest as empty texts.
    common::TextFile file = common::TextFile::OpenForReading(name);
    std::vector<std::string> lines;
    while (!file.Eof()) // past the last, the lines read as ""
        lines.push_back(file.ReadLine());
    FakeForm fromLines({c.selectorIndex});
    cogcalc::ReadCoordinateLines(lines, fromLines);
    // Comparing the whole log, not just the texts, also fixes when the index is asked for.
    EXPECT_EQ(fromLines.events, fromFile.events);
    EXPECT_EQ(fromLines.texts, fromFile.texts);
}

std::vector<std::string> ShiftedValues() {
    // The values alone, no label lines: the first x is taken as a label,
    // and so is every fourth value after it.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < 16; ++i)
        if (i % 4 != 0)
            out.push_back(kExampleValues.size() > i ? kExampleValues[i] : "");
    return out;
}

std::string WithoutLastLineFeed(std::string s) {
    // Takes off one character, so after CR LF the carriage return remains at the end of the file
    // and the reader still has to drop it. The text must not be empty.
    s.pop_back();
    return s;
}

// The number of values follows from the index: up to 2 means 16 lines and 12 fields, 3 means 24
// and 18, 4 means 32 and 24, 5 or more means 40 and 30. ExampleUnderThree has 16 of 24 lines,
// hence six empty texts. A lone CR does not end a line, so a file with CR alone is one long label
// and leaves all twelve fields empty. Ctrl-Z cuts its own line and the reading goes on with the
// next one. Blanks around a value are kept.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadCoordinateFileTest,
    ::testing::Values(
        LoadCase{"ExampleLineFeeds", Lines(kExampleLines), 2, kExampleValues},
        LoadCase{"ExampleCrLf", Lines(kExampleLines, "\r\n"), 2, kExampleValues},
        LoadCase{"ExampleUnderThree", Lines(kExampleLines), 3, Concat(kExampleValues, Empty(6))},
        LoadCase{"ExampleUnderFive", Lines(kExampleLines), 5, Concat(kExampleValues, Empty(18))},
        LoadCase{"NothingChosen", Lines(kExampleLines), -1, kExampleValues},
        LoadCase{"BlankItem0", Lines(kExampleLines), 0, kExampleValues},
        LoadCase{"BlankItem1", Lines(kExampleLines), 1, kExampleValues},
        LoadCase{"NoFinalLineFeed", WithoutLastLineFeed(Lines(kExampleLines, "\r\n")), 2,
                 kExampleValues},
        LoadCase{"CarriageReturnsOnly", Lines(kExampleLines, "\r"), 2, Empty(12)},
        LoadCase{"LoneCarriageReturnInALine", "1\n12\r5\n4\r0\r\n3\r10\n", 2,
                 Concat({"125", "40", "310"}, Empty(9))},
        LoadCase{"CtrlZInMidLine",
                 "1\n12\x1A"
                 "5 rest\n40\n310\n",
                 2, Concat({"12", "40", "310"}, Empty(9))},
        LoadCase{"CtrlZInALabelLine", "1\x1A\n125\n", 2, Concat({"125"}, Empty(11))},
        LoadCase{"VeryLongLine", "1\n" + LongValue() + "\n40\n", 2,
                 Concat({LongValue(), "40"}, Empty(10))},
        LoadCase{"EmptyFile", "", 5, Empty(30)},
        LoadCase{"TenLines", Lines({"1", "125", "40", "310", "2", "127", "38", "-190", "3", "-80"}),
                 2, Concat({"125", "40", "310", "127", "38", "-190", "-80"}, Empty(5))},
        LoadCase{"NoLabelLines", Lines(kExampleValues), 2, ShiftedValues()},
        LoadCase{"BlanksAroundValues", Lines({"  1  ", "  125  ", "\t40\t", " ", ""}), 2,
                 Concat({"  125  ", "\t40\t", " "}, Empty(9))},
        LoadCase{"LinesAfterThe16thIgnored", TwelveRecords(), 2, ValuesOfRecords(4)},
        LoadCase{"LinesAfterThe24thIgnored", TwelveRecords(), 3, ValuesOfRecords(6)},
        LoadCase{"LinesAfterThe32ndIgnored", TwelveRecords(), 4, ValuesOfRecords(8)},
        LoadCase{"LinesAfterThe40thIgnored", TwelveRecords(), 5, ValuesOfRecords(10)},
        LoadCase{"IndexAboveFive", TwelveRecords(), 6, ValuesOfRecords(10)},
        LoadCase{"Windows1250Letters", "bod \xE8. 1\n\xE8\xED\xF8\r\n\x8A\x8E\x9D\n1,5\xA0\n", 2,
                 Concat({"číř", "ŠŽť", "1,5\u00A0"}, Empty(9))}),
    [](const auto& info) { return std::string(info.param.name); });

// The index is asked for before records 5-6, 7-8 and 9-10, and each answer
// counts: here "3", then "5", then "2".
TEST(ReadCoordinateFile, AsksForTheIndexAfreshBeforeEachPairOfRecords) {
    TempFolder dir;
    // Taking the first answer for the whole load would stop after field 17, and taking 5
    // throughout would fill all thirty. Just the mixture of 3, 5 and 2 ends at field 23.
    FakeForm form({3, 5, 2});
    ReadCoordinateFile(dir.Write("vstup.dat", TwelveRecords()), form);
    std::vector<std::string> expected;
    for (int field = 0; field < 24; ++field) {
        // Fields 12 and 18 are the first x of records 5 and 7. The question comes before the label
        // line of the record is used, so it stands directly before that field in the log.
        if (field == 12 || field == 18)
            expected.push_back("index");
        expected.push_back("set " + std::to_string(field));
    }
    expected.push_back("index");
    EXPECT_EQ(form.events, expected);
    EXPECT_EQ(form.texts[23], "z 8");
    EXPECT_EQ(form.texts[24], FakeForm::Before(24));
}

TEST(ReadCoordinateFile, LoadsOnceTheMissingFileExists) {
    TempFolder dir;
    // The same form serves both calls, which shows that a failed open leaves nothing behind that
    // would hinder the next load.
    FakeForm form({2});
    ExpectFailure<EInOutError>([&] { ReadCoordinateFile(dir / "vstup.dat", form); },
                               "File not found");
    dir.Write("vstup.dat", Lines(kExampleLines));
    ReadCoordinateFile(dir / "vstup.dat", form);
    EXPECT_EQ(form.texts[11], "-195");
}

struct FailureCase {
    const char* name;
    // A function, because the name depends on the temporary folder, which is created afresh for
    // each case.
    std::function<std::string(const TempFolder&)> fileName;
    const char* message;
};

TEST(ReadCoordinateFile, FailedOpenChangesNoField) {
    const FailureCase cases[] = {
        {"MissingFile", [](const TempFolder& d) { return d / "vstup.dat"; }, "File not found"},
        {"MissingFolder", [](const TempFolder& d) { return d / "mereni/vstup.dat"; },
         "Invalid filename"},
        {"Folder", [](const TempFolder& d) { return d.Path(); }, "File access denied"},
        {"EmptyName", [](const TempFolder&) { return std::string(); }, "Invalid filename"},
        {"NameOf260Characters",
         [](const TempFolder& d) {
             std::string name = d.Path() + "/";
             // Pads the full path to 259 characters; the folder's own path must be shorter than
             // that, or the subtraction would wrap around. A readable file is written under this
             // name, so a reader that cut the 260 characters down to 259 would load it instead of
             // failing.
             name += std::string(259 - name.size(), 'a');
             d.Write(name.substr(d.Path().size() + 1), Lines(kExampleLines)); // the name cut short
             return name + "b";
         },
         "Invalid filename"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string name = c.fileName(dir);
        FakeForm form({5});
        const int descriptors = OpenDescriptorCount();
        ExpectFailure<EInOutError>([&] { ReadCoordinateFile(name, form); }, c.message);
        EXPECT_EQ(OpenDescriptorCount(), descriptors);
        // The index must not have been asked for either: the file is opened before the form is
        // touched.
        EXPECT_TRUE(form.events.empty());
        for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i)
            EXPECT_EQ(form.texts[static_cast<std::size_t>(i)], FakeForm::Before(i));
    }
}

// A read that fails part-way: once field 2 is set, the descriptor of the
// open file is swapped for one of a folder, so the reader's next read from
// the system fails (EISDIR). The first lines fit into what the reader has
// already taken in; a long label line makes it go back to the system.
TEST(ReadCoordinateFile, FailedReadKeepsTheFieldsSetSoFar) {
    TempFolder dir;
    // The label of the second record is 10000 characters long, so the reader cannot have it all in
    // hand when field 2, the z of the first record, is set.
    const std::string name =
        dir.Write("vstup.dat",
                  Lines({"1", "125", "40", "310", std::string(10000, 'L'), "127", "38", "-190"}));
    FakeForm form({5});
    const int descriptors = OpenDescriptorCount();
    form.onSet = [&](int field) {
        if (field != 2)
            return;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            // Each entry of /proc/self/fd is a link to the open file, which is how the reader's
            // own descriptor is found without access to its internals. On an error read_symlink
            // returns an empty path, which does not match.
            if (std::filesystem::read_symlink(entry.path(), ec) == name) {
                const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
                ASSERT_GE(folder, 0);
                // dup2 closes the reader's file and puts the folder under the same number, so the
                // reader goes on unaware. The extra descriptor is closed right after, which keeps
                // the count of open ones comparable at the end.
                ASSERT_GE(::dup2(folder, std::stoi(entry.path().filename().string())), 0);
                ::close(folder);
                return;
            }
        }
        // Reached when no descriptor matched; the test then says so directly rather than through
        // the missing exception alone.
        ADD_FAILURE() << "the reader's file is not open";
    };
    ExpectFailure<EInOutError>([&] { ReadCoordinateFile(name, form); }, "File access denied");
    EXPECT_EQ(OpenDescriptorCount(), descriptors) << "closed on the failure too";
    // The fields set before the failure keep their new texts: the load is not undone, and the rest
    // stay untouched.
    for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i) {
        const std::vector<std::string> set = {"125", "40", "310"};
        EXPECT_EQ(form.texts[static_cast<std::size_t>(i)],
                  i < 3 ? set[static_cast<std::size_t>(i)] : FakeForm::Before(i));
    }
}

// Whatever the bytes, the load ends normally and each field holds the text
// of its line under the plain rules: split at LF, drop every CR, cut at the
// first Ctrl-Z.
TEST(ReadCoordinateFile, RandomBytesLoadByTheLineRules) {
    TempFolder dir;
    // The fixed seed makes the same bytes in each run, so a failing round can be repeated by its
    // number.
    std::mt19937 random(20240601);
    const char likely[] = {'\n', '\r', '\x1A', '1', ' '};
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        // The first 250 rounds stay under 400 bytes and often end before the lines needed; the
        // last 50 go up to 19999, well below the bound for a line, so no round is refused for its
        // length.
        const int length = static_cast<int>(random() % (round < 250 ? 400 : 20000));
        for (int i = 0; i < length; ++i)
            bytes +=
                random() % 2 ? likely[random() % sizeof likely] : static_cast<char>(random() % 256);
        // Gives an index from -1 to 6, which includes nothing chosen and a value above the largest
        // count.
        FakeForm form({static_cast<int>(random() % 8) - 1});
        // With one scripted answer the question does not use it up, so the load gets the same
        // index. The log is cleared afterwards to drop this extra call.
        const int index = form.SelectorIndex();
        form.events.clear();
        ReadCoordinateFile(dir.Write("random.dat", bytes), form);

        std::vector<std::string> lines;
        std::size_t start = 0;
        // The expected lines are split by a second, simpler implementation. Forty lines are the
        // most a load needs, ten records of four.
        while (start < bytes.size() && lines.size() < 40) {
            // A last line without a line feed reaches to the end of the bytes; start then lies one
            // past the size and the loop ends. A final line feed adds no extra empty line.
            const std::size_t lf = std::min(bytes.find('\n', start), bytes.size());
            std::string line = bytes.substr(start, lf - start);
            // Without a Ctrl-Z find returns npos, and substr then keeps the whole line.
            line = line.substr(0, line.find('\x1A'));
            std::erase(line, '\r');
            lines.push_back(line);
            start = lf + 1;
        }
        // Lines missing at the end of the file become empty texts, just as the reader is expected
        // to deliver them.
        lines.resize(40);
        const int records = index > 4 ? 10 : index > 3 ? 8 : index > 2 ? 6 : 4;
        for (int r = 0; r < 10; ++r)
            for (int axis = 0; axis < 3; ++axis) {
                // Both numbers count from 0. For r = 2 and axis = 1 the field is 7 and the line is
                // 10: two records of four lines, one label, then x before y.
                const int field = 3 * r + axis;
                const int line = 4 * r + 1 + axis;
                const std::string expected =
                    r < records ? common::Windows1250ToUtf8(lines[static_cast<std::size_t>(line)])
                                : FakeForm::Before(field);
                ASSERT_EQ(form.texts[static_cast<std::size_t>(field)], expected)
                    << "round " << round << " field " << field;
            }
    }
}

// A line over the bound ends the load at once, with a message naming it; the
// lines before it have reached their fields, it and the later ones have not.
struct LongLineCase {
    const char* name;
    int longLine;       // 1-based; 0: none of the lines is long
    std::size_t length; // of the long line
    int selectorIndex;
    // When false the load must succeed although a long line may be in the file.
    bool refused;
    int fieldsSet; // fields 0 .. fieldsSet-1 get the values of their lines
};

TEST(ReadCoordinateFile, ALineOverTheBoundEndsTheLoad) {
    constexpr std::size_t kBound = cogcalc::kMaxCoordinateLineBytes;
    constexpr std::size_t kJunk = 5 << 20; // 5 MB
    const LongLineCase cases[] = {
        {"JunkLabelLineFirst", 1, kJunk, 2, true, 0},
        {"JunkInPointAY", 3, kJunk, 2, true, 1},
        {"JunkInSuspension3", 18, kJunk, 3, true, 12},
        {"JunkInALineNotNeeded", 18, kJunk, 2, false, 12},
        {"OneOverTheBound", 40, kBound + 1, 5, true, 29},
        {"ExactlyTheBound", 40, kBound, 5, false, 30},
    };
    for (const LongLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        std::vector<std::string> lines;
        std::vector<std::string> values;
        for (int line = 1; line <= 40; ++line) {
            std::string text =
                line == c.longLine ? std::string(c.length, '7') : "line " + std::to_string(line);
            if (line % 4 != 1)
                values.push_back(text);
            lines.push_back(std::move(text));
        }
        const std::string name = dir.Write("vstup.dat", Lines(lines));
        FakeForm form({c.selectorIndex});
        const int descriptors = OpenDescriptorCount();
        const auto start = std::chrono::steady_clock::now();
        // The expected message carries the number of the line counted from 1 over the whole file,
        // labels included.
        if (c.refused)
            ExpectInOutError([&] { ReadCoordinateFile(name, form); }, 27,
                             "Řádek " + std::to_string(c.longLine) +
                                 " souboru souřadnic je delší než 131072 znaků.");
        else
            ReadCoordinateFile(name, form);
        // The time limit covers the cases with 5 MB of junk as well, both where the line is
        // refused and where it lies beyond the lines needed.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(OpenDescriptorCount(), descriptors);
        for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i) {
            const std::string& expected =
                i < c.fieldsSet ? values[static_cast<std::size_t>(i)] : FakeForm::Before(i);
            // Compared as a truth value: a failure must not print megabytes.
            EXPECT_TRUE(form.texts[static_cast<std::size_t>(i)] == expected)
                << "field " << i << " holds " << form.texts[static_cast<std::size_t>(i)].size()
                << " bytes, expected " << expected.substr(0, 20) << "...";
        }
    }
}

// Lines each within the bound, but more text together than the fields may
// hold: the value that passes the total is refused, with its line.
TEST(ReadCoordinateFile, TheValuesTogetherAreBounded) {
    TempFolder dir;
    // One byte below the bound for a line, so no single line is refused. Eight values make 8 *
    // 131071 = 1048568 characters, within the total of 1048576, and the ninth passes it.
    const std::string value(cogcalc::kMaxCoordinateLineBytes - 1, '7'); // 8 of them fit
    std::vector<std::string> lines;
    for (int line = 1; line <= 40; ++line)
        lines.push_back(line % 4 == 1 ? std::string(value.size(), 'L') : value);
    const std::string name = dir.Write("vstup.dat", Lines(lines));
    FakeForm form({5});
    ExpectInOutError([&] { ReadCoordinateFile(name, form); }, 27,
                     "Souřadnice v souboru mají do řádku 12 dohromady víc než 1048576 znaků.");
    // The eight values that fit have reached their fields; the ninth is refused before its field
    // is set.
    for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i)
        EXPECT_TRUE(form.texts[static_cast<std::size_t>(i)] ==
                    (i < 8 ? value : FakeForm::Before(i)))
            << "field " << i;

    // So are lines already read.
    FakeForm given({5});
    ExpectInOutError([&] { cogcalc::ReadCoordinateLines(lines, given); }, 27,
                     "Souřadnice v souboru mají do řádku 12 dohromady víc než 1048576 znaků.");
    // Both ways of loading must stop at the same value and leave the same fields behind.
    EXPECT_EQ(given.texts, form.texts);

    // Czech letters count as one character each, as in the file.
    lines.assign(16, "1");
    // The line has exactly the permitted number of bytes in Windows-1250, where the letter takes
    // one. Measured after conversion to UTF-8 it would be twice as long and be refused.
    lines[1] = std::string(cogcalc::kMaxCoordinateLineBytes, '\xE8'); // č
    FakeForm czech({2});
    ReadCoordinateFile(dir.Write("vstup.dat", Lines(lines)), czech);
    EXPECT_EQ(czech.texts[0].size(), 2 * cogcalc::kMaxCoordinateLineBytes);
}

// Files that never end or whose writer never comes fail fast and change no
// field.
TEST(ReadCoordinateFile, EndlessAndBlockingFilesFailFast) {
    TempFolder dir;
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does so here.
    const std::string fifo = dir / "vstup.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The device delivers zero bytes without end and without a line feed, so its first line has to
    // be given up at the bound rather than read to its end. The pipe has to be refused for want of
    // a writer.
    const struct {
        std::string name;
        int code;
        std::string message;
    } cases[] = {
        {"/dev/zero", 27, "Řádek 1 souboru souřadnic je delší než 131072 znaků."},
        {fifo, 6, "Soubor je roura, do které nikdo nezapisuje."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeForm form({5});
        const auto start = std::chrono::steady_clock::now();
        ExpectInOutError([&] { ReadCoordinateFile(c.name, form); }, c.code, c.message);
        // Catches a slow refusal, but a load that hangs never gets this far and blocks the test
        // itself.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        // Neither the index nor a field may be touched: the first line, a label, already fails or
        // the file does not open at all.
        EXPECT_TRUE(form.events.empty());
        for (int i = 0; i < cogcalc::kCoordinateFieldCount; ++i)
            EXPECT_EQ(form.texts[static_cast<std::size_t>(i)], FakeForm::Before(i));
    }
}

} // namespace
