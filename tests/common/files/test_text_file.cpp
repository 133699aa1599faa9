/*
 * Drives TextFile through real files, FIFOs, pipes and device nodes, and compares the lines,
 * characters, bytes on disk and error codes with fixed expectations. Input is written as raw bytes
 * into a temporary folder and comes back as UTF-8 text; output takes the opposite path and is read
 * back raw. Errors are checked by code and message, and around many failing calls the number of
 * open descriptors is compared to show that nothing leaks. Output passes through a buffer, so
 * tests must close or destroy a writer before they compare its complete contents.
 */
#include "common/files/text_file.h"

#include "common/errors/exceptions.h"
#include "common/text/windows1250.h"
#include "tests/common/expect_failure.h"
#include "tests/common/scoped_guards.h"
#include "tests/common/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using common::EInOutError;
using common::TextFile;
using common::testing::ExpectInOutError;
using common::testing::OpenDescriptorCount;
using common::testing::ReadBytes;
using common::testing::ScopedCurrentDirectory;
using common::testing::TempFolder;

// Gives -1 when stat fails, so a missing file is told apart from an empty one, which gives 0.
long FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

bool Exists(const std::string& path) {
    return FileSize(path) >= 0;
}

// ---- reading lines -------------------------------------------------------

struct LinesCase {
    // Also becomes the last part of the generated test's name, so it must be unique in the list
    // and hold just letters, digits or underscores.
    const char* name;
    std::string bytes;
    std::vector<std::string> lines; // then "" for ever
};

// googletest finds this by argument lookup and uses it in its messages; without it a case would be
// printed as a dump of the object's raw bytes.
void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadLineTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ReadLineTest, SplitsTheBytesIntoLines) {
    TempFolder dir;
    TextFile file = TextFile::OpenForReading(dir.Write("f.txt", GetParam().bytes));
    for (const std::string& expected : GetParam().lines)
        EXPECT_EQ(file.ReadLine(), expected);
    // Repeated because reading past the end must neither throw nor change its answer on later
    // calls.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(file.ReadLine(), "") << "past the end";
    EXPECT_TRUE(file.Eof());
    file.Close();
}

// A Ctrl-Z hides the rest of its own line, not the rest of the file: "ab", 1A, "cd", CR LF, "ef"
// gives "ab" and then "ef". A carriage return is dropped wherever it stands, so "a\rb\rc\r" is the
// single line "abc". The literals are split after \x1A because a hex escape swallows the hex
// digits that follow, and "\x1Acd" would be one character. The string with a NUL needs its
// explicit length, or it would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ReadLineTest,
    ::testing::Values(
        LinesCase{"LineFeeds", "a\nbb\n\nccc\n", {"a", "bb", "", "ccc"}},
        LinesCase{"CarriageReturnLineFeeds", "a\r\nbb\r\n\r\nccc\r\n", {"a", "bb", "", "ccc"}},
        LinesCase{"MixedEnds", "a\r\nb\nc\r\n", {"a", "b", "c"}},
        LinesCase{"NoFinalLineFeed", "a\nlast", {"a", "last"}},
        LinesCase{"CarriageReturnsAloneEndNothing", "a\rb\rc\r", {"abc"}},
        LinesCase{"LoneCarriageReturnInsideALine", "12\r5\n40\n", {"125", "40"}},
        LinesCase{"CarriageReturnsBeforeTheLineFeed", "a\r\r\nb", {"a", "b"}},
        LinesCase{"CtrlZEndsTheTextOfItsLine",
                  "ab\x1A"
                  "cd\r\nef\n",
                  {"ab", "ef"}},
        LinesCase{"CtrlZFirst",
                  "\x1A"
                  "x\ny",
                  {"", "y"}},
        LinesCase{"CtrlZInTheLastLine",
                  "a\nb\x1A"
                  "c",
                  {"a", "b"}},
        LinesCase{"TwoCtrlZ",
                  "a\x1A"
                  "b\x1A"
                  "c\nd",
                  {"a", "d"}},
        LinesCase{"BlanksKept", "  1,5 \t\n", {"  1,5 \t"}},
        LinesCase{"NulBytesKept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        LinesCase{"Windows1250Letters", "t\xEC\x9Ei\x9At\xEC\r\n\x8A\x8E", {"těžiště", "ŠŽ"}},
        LinesCase{"UndefinedBytes", "\x81\x98\n", {"\xC2\x81\xC2\x98"}}, LinesCase{"Empty", "", {}},
        LinesCase{"OneLineFeed", "\n", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFileRead, LinesOfAnyLengthAreReadWhole) {
    TempFolder dir;
    std::string longLine;
    // With the three bytes of "x\r\n" before it, the long line starts at offset 3 and runs for
    // 300000 bytes; comparing it whole shows up a piece lost or repeated where the reader refills
    // its buffer.
    for (int i = 0; i < 300000; ++i)
        longLine += static_cast<char>('0' + i % 10);
    TextFile file = TextFile::OpenForReading(dir.Write("long.txt", "x\r\n" + longLine + "\r\ny\n"));
    EXPECT_EQ(file.ReadLine(), "x");
    EXPECT_EQ(file.ReadLine(), longLine);
    EXPECT_EQ(file.ReadLine(), "y");
}

// ---- bounded reading -----------------------------------------------------

// Every byte before the LF counts against the bound: CRs, and the bytes after
// a Ctrl-Z that are skipped.
struct BoundCase {
    const char* name;
    std::string bytes;
    // Counted in bytes of the file, before conversion: the byte E8 fits a bound of 1 although the
    // returned "č" takes two bytes in UTF-8.
    std::size_t bound;
    std::optional<std::string> line; // nullopt: over the bound
};

// The bound looks at the raw line and not at the text it yields. "ab\r\r\r\n" has five bytes
// before its line feed, so a bound of 4 refuses it although the text would be just "ab"; "abc\r\n"
// has four and passes.
TEST(TextFileRead, BoundedReadRefusesALineOverTheBound) {
    const BoundCase cases[] = {
        {"ExactlyTheBound", "abcd\nnext", 4, "abcd"},
        {"OneOver", "abcde\nnext", 4, std::nullopt},
        {"CarriageReturnsCount", "ab\r\r\r\nnext", 4, std::nullopt},
        {"CrLfAtTheBound", "abc\r\nnext", 4, "abc"},
        {"BytesAfterCtrlZCount",
         "a\x1A"
         "bcd\nnext",
         4, std::nullopt},
        {"LastLineWithoutLineFeed", "abcde", 4, std::nullopt},
        {"EmptyLine", "\nnext", 0, ""},
        {"Windows1250Letter", "\xE8\nnext", 1, "č"},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string name = dir.Write("b.txt", c.bytes);
        TextFile file = TextFile::OpenForReading(name);
        EXPECT_EQ(file.ReadLine(c.bound), c.line);
        // The position is checked just after a line that fitted: its line feed must have been
        // consumed, so that the following read begins at "next". Where a refused line leaves the
        // reader is not laid down here.
        if (c.line) {
            EXPECT_EQ(file.ReadLine(), c.bytes.find("next") == std::string::npos ? "" : "next");
        }
        // A second reader starts again at the first byte, so SkipLine judges the same line and
        // must accept it exactly when ReadLine returned a value.
        TextFile skipping = TextFile::OpenForReading(name);
        EXPECT_EQ(skipping.SkipLine(c.bound), c.line.has_value());
    }
}

TEST(TextFileRead, BoundedReadPastTheEndGivesEmptyLines) {
    TempFolder dir;
    TextFile file = TextFile::OpenForReading(dir.Write("e.txt", "x"));
    // Takes the single byte "x", which just meets the bound and also ends the file. From here on
    // the lines are empty, and zero bytes fit even a bound of 0.
    EXPECT_TRUE(file.SkipLine(1));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(file.ReadLine(0), std::string());
        EXPECT_TRUE(file.SkipLine(0));
    }
}

// An endless file ends at the bound, in a moment.
TEST(TextFileRead, AnEndlessFileEndsAtTheBound) {
    // This device gives zero bytes without end and never a line feed, so nothing but the bound can
    // stop the two calls. Each may go through about 1048576 bytes, and both together must finish
    // within the second.
    TextFile zeros = TextFile::OpenForReading("/dev/zero");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(zeros.ReadLine(1 << 20), std::nullopt);
    EXPECT_FALSE(zeros.SkipLine(1 << 20));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// ---- FIFOs and other files that could make a call wait -------------------

class FifoTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
    // without its FIFO.
    void SetUp() override { ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0); }

    // Must stay declared before fifo_, whose initializer uses it: members are initialized in the
    // order of declaration.
    TempFolder dir_;
    const std::string fifo_ = dir_ / "vstup.dat";
};

// Runs the action once and checks its error, its duration and that it left no descriptor open. The
// action must therefore keep the file it opens to itself, as a temporary or a local. The time is
// compared after the action returns, so a call that blocks for ever hangs the test instead of
// failing it.
template <typename Action>
void ExpectFailsWithin(std::chrono::milliseconds limit, Action action, int code,
                       const std::string& message) {
    const int descriptors = OpenDescriptorCount();
    const auto start = std::chrono::steady_clock::now();
    ExpectInOutError(action, code, message);
    EXPECT_LT(std::chrono::steady_clock::now() - start, limit);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

// The limit of 500 ms lies well under the 2 s after which a silent peer is given up on, so a
// refusal that came from waiting would fail here. CreateReplacing must give the same answer as
// CreateForWriting: the FIFO is treated as a pipe to write into, not as a name to replace.
TEST_F(FifoTest, WithoutAPeerIsRefusedAtOnce) {
    ExpectFailsWithin(
        std::chrono::milliseconds(500), [&] { TextFile::OpenForReading(fifo_); }, 6,
        "Soubor je roura, do které nikdo nezapisuje.");
    ExpectFailsWithin(
        std::chrono::milliseconds(500), [&] { TextFile::CreateForWriting(fifo_); }, 6,
        "Soubor je roura, ze které nikdo nečte.");
    ExpectFailsWithin(
        std::chrono::milliseconds(500), [&] { TextFile::CreateReplacing(fifo_); }, 6,
        "Soubor je roura, ze které nikdo nečte.");
}

TEST_F(FifoTest, APeerThatDeliversIsReadAndWritten) {
    std::thread writer([&] {
        const int fd = ::open(fifo_.c_str(), O_WRONLY);              // waits for the reader
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // nothing there yet
        const std::string bytes = "1\n125\n";
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), 6);
        ::close(fd);
    });
    // Retry until the writer stands at its end of the pipe.
    std::optional<TextFile> file;
    // Opening is refused until the other thread has its end open, so the exception is expected
    // here and means "try again". 200 attempts with 5 ms between them give the thread about a
    // second.
    for (int attempt = 0; attempt < 200 && !file; ++attempt) {
        try {
            file.emplace(TextFile::OpenForReading(fifo_));
        } catch (const EInOutError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Joined before the assertion, because a failed ASSERT returns from the test and destroying a
    // joinable thread ends the program. The six bytes survive the writer's close: the pipe keeps
    // them while the file holds the reading end.
    writer.join();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->ReadLine(), "1");
    EXPECT_EQ(file->ReadLine(), "125");
    EXPECT_EQ(file->ReadLine(), "");
    file.reset(); // else it would be the reader of what follows

    std::string received;
    std::thread reader([&] {
        const int fd = ::open(fifo_.c_str(), O_RDONLY);
        char chunk[64];
        for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
            received.append(chunk, static_cast<std::size_t>(n));
        ::close(fd);
    });
    std::optional<TextFile> out;
    for (int attempt = 0; attempt < 200 && !out; ++attempt) {
        try {
            out.emplace(TextFile::CreateReplacing(fifo_));
        } catch (const EInOutError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ASSERT_TRUE(out);
    out->WriteLine("log line");
    // Must come before the join: the reading thread loops until read returns 0, which happens once
    // the last writing end is closed. With the file still open both sides would wait for each
    // other.
    out->Close();
    reader.join();
    EXPECT_EQ(received, "log line\r\n");
    // The FIFO is still the one entry in the folder, so no hidden file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1);
}

// A peer that holds its end open but never moves: the calls give up after
// the waiting time.
TEST_F(FifoTest, APeerThatNeverMovesIsGivenUpOn) {
    // On Linux, opening a FIFO for both reading and writing does not wait for a peer. The
    // descriptor then counts as reader and writer at once, so the opens below succeed and just the
    // transfer stalls.
    const int writer = ::open(fifo_.c_str(), O_RDWR); // holds both ends, never writes
    ASSERT_GE(writer, 0);
    // One second of slack on top of a single wait. The file is destroyed inside the timed action,
    // so a second full wait while cleaning up would break the limit.
    const auto limit = std::chrono::milliseconds(common::kMaxWaitMilliseconds + 1000);
    ExpectFailsWithin(
        limit, [&] { TextFile::OpenForReading(fifo_).ReadLine(); }, 110,
        "Soubor neposlal žádná data, čtení bylo po 2 s vzdáno.");

    ExpectFailsWithin(
        limit,
        [&] {
            TextFile file = TextFile::CreateForWriting(fifo_);
            // 2000 lines of 102 bytes make 204000 bytes, against the 65536 a Linux pipe holds by
            // default. Nobody drains it, so a write must stall before the loop ends.
            for (int i = 0; i < 2000; ++i) // far more than a pipe holds
                file.WriteLine(std::string(100, 'x'));
        },
        110, "Soubor nepřijímá data, zápis byl po 2 s vzdán.");
    ::close(writer);
}

// ---- reading characters --------------------------------------------------

TEST(TextFileRead, ReadCharGivesEveryByteAndStopsAtCtrlZ) {
    TempFolder dir;
    TextFile file = TextFile::OpenForReading(dir.Write("c.txt", "a\r\n\xE8\x1A"
                                                                "b"));
    // Unlike ReadLine, ReadChar hands out the carriage return and the line feed as characters of
    // their own. The byte E8 arrives as the two-byte string "č", and the "b" behind the Ctrl-Z is
    // never reached.
    const std::vector<std::string> expected = {"a", "\r", "\n", "č"};
    for (const std::string& c : expected) {
        EXPECT_FALSE(file.Eof());
        EXPECT_EQ(file.ReadChar(), c);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(file.Eof());
        EXPECT_EQ(file.ReadChar(), common::kEndOfFileChar) << "does not move on";
    }
}

TEST(TextFileRead, EmptyFileIsAtItsEnd) {
    TempFolder dir;
    TextFile file = TextFile::OpenForReading(dir.Write("e.txt", ""));
    // True before any read, so a loop that tests Eof first does not run at all on an empty file.
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.ReadChar(), common::kEndOfFileChar);
    EXPECT_EQ(file.ReadLine(), "");
}

// The results log copies a file this way; it must give back the same bytes
// for every line it writes, whatever the code page holds.
TEST(TextFileRead, CharactersReassembledIntoLinesWriteTheSameBytes) {
    TempFolder dir;
    std::string bytes;
    // The fixed seed makes the sequence the same on each run, so a failure can be repeated.
    std::mt19937 random(1250);
    for (int line = 0; line < 50; ++line) {
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            char b;
            // CR and LF are left out so that the line ends are exactly those added below, and 26
            // because Ctrl-Z would end the reading early. The other byte values stay in, also
            // those the code page leaves undefined.
            do
                b = static_cast<char>(random() % 256);
            while (b == '\n' || b == '\r' || b == 26);
            bytes += b;
        }
        bytes += "\r\n";
    }
    TextFile in = TextFile::OpenForReading(dir.Write("in.txt", bytes));
    {
        TextFile out = TextFile::CreateForWriting(dir / "out.txt");
        std::string line;
        while (!in.Eof()) {
            const std::string c = in.ReadChar();
            if (c == "\n") {
                // WriteLine adds its own CR LF, so the carriage return collected from the input
                // has to go first; otherwise each line would end in CR CR LF.
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                out.WriteLine(line);
                line.clear();
            } else {
                line += c;
            }
        }
        out.Close();
    }
    EXPECT_EQ(ReadBytes(dir / "out.txt"), bytes);
}

TEST(TextFileRead, ReadCharCopiesEverythingBeforeTheFirstCtrlZ) {
    TempFolder dir;
    std::mt19937 random(26);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 600);
        for (int i = 0; i < length; ++i)
            bytes += static_cast<char>(random() % 256);
        TextFile file = TextFile::OpenForReading(dir.Write("r.bin", bytes));
        std::string copied;
        // ReadChar turns each byte into UTF-8 and the conversion turns it back, so the copy is
        // comparable with the raw input byte by byte.
        while (!file.Eof())
            copied += common::Utf8ToWindows1250(file.ReadChar());
        // Without a Ctrl-Z, find gives npos and substr then takes the whole string, so the same
        // line covers both kinds of input.
        EXPECT_EQ(copied, bytes.substr(0, bytes.find('\x1A')));
    }
}

TEST(TextFileRead, FailedReadIsReported) {
    // Reading this process's memory at offset 0 fails with EIO: a file that
    // opens but cannot be read.
    TextFile mem = TextFile::OpenForReading("/proc/self/mem");
    ExpectInOutError([&] { mem.ReadLine(); }, 31, "I/O error 31");
    // Eof has to read ahead to answer, so it meets the same failure. It must throw and not return
    // true, or a broken read would pass for a normal end of file.
    ExpectInOutError([&] { mem.Eof(); }, 31, "I/O error 31");
    ExpectInOutError([&] { mem.ReadChar(); }, 31, "I/O error 31");
}

// ---- opening -------------------------------------------------------------

struct OpenFailure {
    const char* name;
    // A function and not a string, because the name depends on the temporary folder and some cases
    // first create files or folders in it. It must be called before any count that is compared
    // afterwards.
    std::function<std::string(const TempFolder&)> fileName;
    int code;
    const char* message;
};

// Builds a path of the wanted number of characters, creating the folders on the way but not the
// last part. With a prefix of 20 characters and a target of 259: 100 letters and a slash reach
// 121, another 100 and a slash reach 222, and 37 letters complete it. That is 259 characters but
// 496 bytes.
std::string NameOfLength(const TempFolder& dir, std::size_t characters) {
    // Czech letters are two bytes each: the limit counts characters.
    std::string name = dir.Path() + "/";
    // Takes bytes for characters, which holds as long as the temporary folder's path is plain
    // ASCII.
    std::size_t count = name.size();
    while (count < characters) {
        // At most 100 letters, or 200 bytes, keeps each part under the 255 bytes a file name may
        // have on common Linux file systems.
        const std::size_t segment = std::min<std::size_t>(100, characters - count);
        std::string part;
        for (std::size_t i = 0; i < segment; ++i)
            part += "ř";
        count += segment;
        name += part;
        if (count < characters) {
            std::filesystem::create_directory(name);
            name += "/";
            ++count;
        }
    }
    return name;
}

// Shared by the reading and the writing tests, so a case must fail with the same code in both
// unless it is skipped there. The NUL case creates "cut" on purpose: a name handed on as a C
// string would end at the NUL and open that existing file instead of being refused.
const OpenFailure kOpenFailures[] = {
    {"MissingFile", [](const TempFolder& d) { return d / "none.dat"; }, 2, "File not found"},
    {"MissingFolder", [](const TempFolder& d) { return d / "nofolder/vstup.dat"; }, 3,
     "Invalid filename"},
    {"PathThroughAFile", [](const TempFolder& d) { return d.Write("plain", "x") + "/vstup.dat"; },
     3, "Invalid filename"},
    {"Folder", [](const TempFolder& d) { return d.Path(); }, 5, "File access denied"},
    {"EmptyName", [](const TempFolder&) { return std::string(); }, 3, "Invalid filename"},
    {"NulInName",
     [](const TempFolder& d) { return d.Write("cut", "x") + std::string("\0.dat", 5); }, 3,
     "Invalid filename"},
    // A name cut to 259 characters would name an existing file.
    {"NameOf260Characters",
     [](const TempFolder& d) {
         // Dropping the last two bytes removes one letter, so the file created on the next line
         // has a name of exactly 259 characters.
         std::string name = NameOfLength(d, 260);
         std::ofstream(name.substr(0, name.size() - 2)) << "x";
         return name;
     },
     3, "Invalid filename"},
};

TEST(TextFileOpen, ReadingFailures) {
    for (const OpenFailure& f : kOpenFailures) {
        SCOPED_TRACE(f.name);
        TempFolder dir;
        const std::string name = f.fileName(dir);
        const int descriptors = OpenDescriptorCount();
        ExpectInOutError([&] { TextFile::OpenForReading(name); }, f.code, f.message);
        EXPECT_EQ(OpenDescriptorCount(), descriptors);
    }
}

// Standard input put in place for one test, and back after it.
class ScopedStandardInput {
  public:
    // Keeps a duplicate of the present standard input for the destructor. The caller still owns fd
    // and may close it at once; a negative fd leaves standard input closed for the guard's
    // lifetime.
    explicit ScopedStandardInput(int fd) : saved_(::dup(STDIN_FILENO)) {
        if (fd >= 0)
            ::dup2(fd, STDIN_FILENO);
        else
            ::close(STDIN_FILENO);
    }
    ~ScopedStandardInput() {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
    }
    // A copy would hold the same saved descriptor, restore it twice and close it twice.
    ScopedStandardInput(const ScopedStandardInput&) = delete;
    ScopedStandardInput& operator=(const ScopedStandardInput&) = delete;

  private:
    int saved_;
};

// A pipe whose writer comes late is waited for, not given up on, and the
// file closes its own descriptor, not standard input.
TEST(TextFileOpen, StandardInputIsReadAsItComes) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    {
        const ScopedStandardInput input(pipeFds[0]);
        ::close(pipeFds[0]);
        const int descriptors = OpenDescriptorCount(); // with the writer's end
        std::thread writer([&] {
            // Longer than the 2 s after which a silent FIFO is given up on, so a reader with that
            // limit would fail here.
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            EXPECT_EQ(::write(pipeFds[1], "a\r\n", 3), 3);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // No line feed follows: the last line is completed by closing the pipe, which the
            // reader sees as the end of the file.
            EXPECT_EQ(::write(pipeFds[1], "b", 1), 1);
            ::close(pipeFds[1]);
        });
        TextFile file = TextFile::OpenStandardInput();
        EXPECT_EQ(file.ReadLine(), "a");
        EXPECT_EQ(file.ReadLine(), "b");
        EXPECT_TRUE(file.Eof());
        file.Close();
        // The count below needs the join first, because the thread closes the writing end. That
        // end is the one descriptor fewer; one left open by the file would make up for it and fail
        // the check.
        writer.join();
        EXPECT_EQ(OpenDescriptorCount(), descriptors - 1);
        EXPECT_NE(::fcntl(STDIN_FILENO, F_GETFD), -1) << "standard input closed";
    }

    TempFolder dir;
    // A folder can be opened and placed at descriptor 0, so the refusal has to come from looking
    // at what the descriptor is.
    const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
    {
        const ScopedStandardInput input(folder);
        ExpectInOutError([] { TextFile::OpenStandardInput(); }, 5, "File access denied");
    }
    ::close(folder);
    // Lives to the end of the test, and its destructor puts standard input back for the tests that
    // follow.
    const ScopedStandardInput closed(-1);
    ExpectInOutError([] { TextFile::OpenStandardInput(); }, 9, "I/O error 9");
}

TEST(TextFileOpen, WritingFailuresCreateNothing) {
    for (const OpenFailure& f : kOpenFailures) {
        if (std::string(f.name) == "MissingFile")
            continue; // created, see below
        SCOPED_TRACE(f.name);
        TempFolder dir;
        const std::string name = f.fileName(dir);
        // Counted after the name is built, since building it may create entries, and recursively,
        // because the long name creates nested folders.
        const auto before =
            std::distance(std::filesystem::recursive_directory_iterator(dir.Path()), {});
        ExpectInOutError([&] { TextFile::CreateForWriting(name); }, f.code, f.message);
        EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(dir.Path()), {}),
                  before);
    }
}

TEST(TextFileOpen, NameOf259CharactersIsUsedWhole) {
    TempFolder dir;
    const std::string name = NameOfLength(dir, 259);
    // Guards the point of the test: a limit counted in bytes would refuse this name, and that
    // would go unnoticed if both lengths were equal.
    ASSERT_GT(name.size(), 259u) << "the test needs a name longer in bytes than in characters";
    TextFile::CreateForWriting(name).Close();
    EXPECT_TRUE(Exists(name));
    TextFile::OpenForReading(name).Close();
}

TEST(TextFileOpen, RelativeNamesResolveAgainstTheCurrentDirectoryWhenOpened) {
    // Both folders hold a file of the same name, so resolving against the wrong one gives the
    // wrong contents and not an error.
    TempFolder first, second;
    first.Write("vstup.dat", "first\n");
    second.Write("vstup.dat", "second\n");
    {
        ScopedCurrentDirectory cd(first.Path());
        EXPECT_EQ(TextFile::OpenForReading("vstup.dat").ReadLine(), "first");
    }
    {
        ScopedCurrentDirectory cd(second.Path());
        EXPECT_EQ(TextFile::OpenForReading("vstup.dat").ReadLine(), "second");
        TextFile::CreateForWriting("temp.tmp").Close();
    }
    EXPECT_TRUE(Exists(second / "temp.tmp"));
    EXPECT_FALSE(Exists(first / "temp.tmp"));
}

TEST(TextFileOpen, NamesAreNotTrimmed) {
    TempFolder dir;
    // Both names exist, so trimming the blanks would quietly open the other file and read "bare".
    dir.Write(" a ", "blanks\n");
    dir.Write("a", "bare\n");
    EXPECT_EQ(TextFile::OpenForReading(dir / " a ").ReadLine(), "blanks");
}

// ---- writing -------------------------------------------------------------

TEST(TextFileWrite, LinesEndWithCarriageReturnLineFeedInTheCodePage) {
    TempFolder dir;
    TextFile file = TextFile::CreateForWriting(dir / "w.txt");
    file.WriteLine("    Odchylky přímek zavěšení");
    file.WriteLine("");
    file.WriteLine("a\nb"); // a line feed inside the text is written as it is
    file.WriteLine("ж€");   // a character the code page lacks
    file.Close();
    // The inner line feed gets no carriage return, "ж" becomes a question mark and "€" the byte
    // 80. The literal is split after \x9A because the "e" that follows is a hex digit and would be
    // drawn into the escape.
    EXPECT_EQ(ReadBytes(dir / "w.txt"), "    Odchylky p\xF8\xEDmek zav\xEC\x9A"
                                        "en\xED\r\n\r\na\nb\r\n?\x80\r\n");
}

TEST(TextFileWrite, CreatingEmptiesAnExistingFile) {
    TempFolder dir;
    const std::string name = dir.Write("log.dat", "old contents that are longer\r\n");
    TextFile file = TextFile::CreateForWriting(name);
    // Checked before anything is written: the old contents go when the file is opened, not when
    // the first buffer is written out.
    EXPECT_EQ(FileSize(name), 0);
    file.WriteLine("new");
    file.Close();
    EXPECT_EQ(ReadBytes(name), "new\r\n");
}

TEST(TextFileWrite, OutputWaitsInA128ByteBuffer) {
    TempFolder dir;
    const std::string name = dir / "buffered.txt";
    TextFile file = TextFile::CreateForWriting(name);
    const std::string line(40, 'x'); // 42 bytes with CR LF
    file.WriteLine(line);
    file.WriteLine(line);
    file.WriteLine(line);
    EXPECT_EQ(FileSize(name), 0) << "126 bytes stay in the buffer";
    file.WriteLine(line);
    EXPECT_EQ(FileSize(name), 128) << "the full buffer went out, 40 bytes wait";
    // The 40 waiting bytes and these 302 make 342, which is two full buffers of 128 and 86 left
    // over. The file grows from 128 to 384, and Close brings the 86, for 470 in all.
    file.WriteLine(std::string(300, 'y'));
    EXPECT_EQ(FileSize(name), 384);
    file.Close();
    EXPECT_EQ(FileSize(name), 4 * 42 + 302);
}

TEST(TextFileWrite, DestructorWritesOutTheBufferAndCloses) {
    TempFolder dir;
    const int descriptors = OpenDescriptorCount();
    {
        TextFile file = TextFile::CreateForWriting(dir / "d.txt");
        file.WriteLine("kept");
        EXPECT_EQ(OpenDescriptorCount(), descriptors + 1);
    }
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    EXPECT_EQ(ReadBytes(dir / "d.txt"), "kept\r\n");
}

TEST(TextFileWrite, DiskFullWhenTheBufferGoesOut) {
    const int descriptors = OpenDescriptorCount();
    {
        TextFile file = TextFile::CreateForWriting("/dev/full");
        // With CR LF this is 102 bytes, under the 128 of the buffer, so the full device goes
        // unnoticed. The second line brings the total to 204, the buffer has to go out and the
        // error appears there.
        file.WriteLine(std::string(100, 'x')); // still in the buffer
        ExpectInOutError([&] { file.WriteLine(std::string(100, 'x')); }, 101, "Disk full");
    }
    EXPECT_EQ(OpenDescriptorCount(), descriptors) << "closed on the way out";
}

TEST(TextFileWrite, DiskFullAtCloseStillCloses) {
    const int descriptors = OpenDescriptorCount();
    TextFile file = TextFile::CreateForWriting("/dev/full");
    file.WriteLine("short");
    ExpectInOutError([&] { file.Close(); }, 101, "Disk full");
    // The error from Close reports lost data, but the descriptor is released all the same, so the
    // caller has nothing to retry and a second Close does nothing.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    file.Close(); // already closed: nothing to do
}

// A file created replacing takes the name only when it is closed; a file
// left unclosed, or whose last write fails, never does.
TEST(TextFileWrite, ReplacingTakesTheNameOnlyWhenClosed) {
    TempFolder dir;
    const std::string name = dir.Write("log.dat", "old\r\n");
    const int descriptors = OpenDescriptorCount();
    {
        TextFile file = TextFile::CreateReplacing(name);
        // Of these 302 bytes 256 have already gone out by the next line, yet the target still
        // reads "old". Leaving the block without Close must discard them and remove the file they
        // went to.
        file.WriteLine(std::string(300, 'n')); // beyond the buffer: on disk, beside
        EXPECT_EQ(ReadBytes(name), "old\r\n");
    }
    EXPECT_EQ(ReadBytes(name), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // Makes each write through this hook fail as on a full disk; the comma expression sets errno
    // and then yields -1.
    const common::SystemWrite previous = common::SetSystemWrite(
        [](int, const void*, std::size_t) -> ssize_t { return errno = ENOSPC, -1; });
    TextFile failing = TextFile::CreateReplacing(name);
    failing.WriteLine("still in the buffer");
    ExpectInOutError([&] { failing.Close(); }, 101, "Disk full");
    // Must be put back before the last part, whose writes have to reach the disk.
    common::SetSystemWrite(previous);
    EXPECT_EQ(ReadBytes(name), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    EXPECT_EQ(OpenDescriptorCount(), descriptors);

    TextFile file = TextFile::CreateReplacing(name);
    file.WriteLine("new");
    file.Close();
    EXPECT_EQ(ReadBytes(name), "new\r\n");
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

// ---- misuse --------------------------------------------------------------

TEST(TextFileMisuse, OperationsOfTheOtherDirectionOrAfterClose) {
    TempFolder dir;
    TextFile writer = TextFile::CreateForWriting(dir / "w.txt");
    ExpectInOutError([&] { writer.ReadLine(); }, 104, "I/O error 104");
    ExpectInOutError([&] { writer.Eof(); }, 104, "I/O error 104");
    TextFile reader = TextFile::OpenForReading(dir.Write("r.txt", "x\n"));
    ExpectInOutError([&] { reader.WriteLine("x"); }, 105, "I/O error 105");
    reader.Close();
    ExpectInOutError([&] { reader.ReadLine(); }, 103, "I/O error 103");
    // The open file passes to the new object. The old one then answers 103, not open, while the
    // new one goes on writing to the same file.
    TextFile moved = std::move(writer);
    // NOLINTNEXTLINE(bugprone-use-after-move): a moved-from file is closed, and says so
    ExpectInOutError([&] { writer.WriteLine("x"); }, 103, "I/O error 103");
    moved.WriteLine("still open");
    moved.Close();
    // Nothing but the accepted line is in the file, so the refused calls before it left no bytes
    // in the buffer.
    EXPECT_EQ(ReadBytes(dir / "w.txt"), "still open\r\n");
}

} // namespace
