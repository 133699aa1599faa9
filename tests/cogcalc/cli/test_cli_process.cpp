// The program as a process: its exit status, what goes to which stream, and
// the decimal separator it takes from the locale.
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using common::testing::ReadBytes;
using common::testing::TempFolder;

struct Run {
    int status;
    std::string out, err;
};

struct ProcessCase {
    const char* name;
    const char* environment;
    std::string args; // FILE stands for a coordinate file of two suspensions
    int status;
    std::string outStart;
    std::string err;
    const char* input = "/dev/null"; // standard input, in the folder of the files
};

// Two suspensions: (0,0,0)-(0,0,1.5) and (0,4,0)-(1,4,0), T = (0; 2; 0).
const char kTwoSuspensions[] = "1\n0\n0\n0\n2\n0\n0\n1.5\n3\n0\n4\n0\n4\n1\n4\n0\n";
const char kTwoSuspensionsComma[] = "1\n0\n0\n0\n2\n0\n0\n1,5\n3\n0\n4\n0\n4\n1\n4\n0\n";
const char kTwoSuspensionsTable[] = "Ax Ay Az Bx By Bz\n0 0 0 0 0 1.5\n0 4 0 1 4 0\n";

const ProcessCase kCases[] = {
    {"Help", "LC_ALL=C", "--help", 0, "Použití: cogcalc-cli", ""},
    {"Version", "LC_ALL=C", "--version", 0, "cogcalc-cli " MECHCALC_VERSION "\n", ""},
    {"NoArguments", "LC_ALL=C", "", 2, "", "cogcalc-cli: Chybí soubor s měřením.\n"},
    {"MissingFile", "LC_ALL=C", "missing.dat", 2, "",
     "cogcalc-cli: missing.dat: Soubor neexistuje.\n"},
    {"PointLocale", "LC_ALL=C", "point.dat", 0, "T(1:2) = (0; 2; 0)\n", ""},
    {"CommaLocale", "LC_ALL=cs_CZ.UTF-8", "comma.dat", 0, "T(1:2) = (0; 2; 0)\n", ""},
    {"PointUnderACommaLocale", "LC_ALL=cs_CZ.UTF-8", "point.dat", 2, "",
     "cogcalc-cli: point.dat:8: '1.5' není číslo; desetinná značka je ','.\n"},
    {"FailedComputation", "LC_ALL=C", "parallel.dat", 1, "Výpočet těžiště selhal",
     "cogcalc-cli: Výpočet těžiště selhal: Floating point division by zero.\n"
     "cogcalc-cli: Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen.\n"},
    // "-" is standard input: a file, a table or a folder given to it.
    {"CoordinateFileOnStandardInput", "LC_ALL=C", "-", 0, "T(1:2) = (0; 2; 0)\n", "", "point.dat"},
    {"TableOnStandardInput", "LC_ALL=C", "-", 0, "T(1:2) = (0; 2; 0)\n", "", "table.txt"},
    {"FolderOnStandardInput", "LC_ALL=C", "-", 2, "",
     "cogcalc-cli: (standardní vstup): Je to složka, ne soubor.\n", "."},
    {"ErrorOnStandardInput", "LC_ALL=C", "-", 2, "",
     "cogcalc-cli: (standardní vstup):2: Pole 2 není číslo: 'y'.\n", "typo.txt"},
};

class ProcessTest : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessTest, ExitsWithItsStatus) {
    const ProcessCase& c = GetParam();
    TempFolder folder;
    folder.Write("point.dat", kTwoSuspensions);
    folder.Write("comma.dat", kTwoSuspensionsComma);
    folder.Write("parallel.dat", "1\n0\n0\n0\n2\n0\n0\n1\n3\n5\n1\n2\n4\n5\n1\n9\n");
    folder.Write("table.txt", kTwoSuspensionsTable);
    folder.Write("typo.txt", "0 0 0 0 0 1.5\n0 y 0 1 4 0\n");
    const std::string command = "cd '" + folder.Path() + "' && env -u LANG -u LC_NUMERIC " +
                                c.environment + " '" COGCALC_CLI_PATH "' " + c.args +
                                " >out.txt 2>err.txt <" + c.input;
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << command;
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
    const std::string out = ReadBytes(folder / "out.txt");
    EXPECT_EQ(out.substr(0, c.outStart.size()), c.outStart) << out;
    if (c.outStart.empty()) {
        EXPECT_EQ(out, "");
    }
    EXPECT_EQ(ReadBytes(folder / "err.txt").substr(0, c.err.size()), c.err);
    if (c.err.empty()) {
        EXPECT_EQ(ReadBytes(folder / "err.txt"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ProcessTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Under a comma locale the numbers of the texts and the block have commas.
TEST(Process, WritesTheLocalesSeparator) {
    TempFolder folder;
    folder.Write("comma.dat", kTwoSuspensionsComma);
    const std::string command = "cd '" + folder.Path() + "' && env LC_ALL=cs_CZ.UTF-8 '" +
                                COGCALC_CLI_PATH "' comma.dat >out.txt 2>err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string out = ReadBytes(folder / "out.txt");
    EXPECT_NE(out.find("Odchylka primky 1: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Číslo podmíněnosti: 2,00\nNejmenší úhel přímek: 90,0°\n"),
              std::string::npos)
        << out;
}

// A pipe is read to its end, however the writer paces it.
TEST(Process, ReadsAPipe) {
    TempFolder folder;
    folder.Write("table.txt", kTwoSuspensionsTable);
    const std::string command = "cd '" + folder.Path() +
                                "' && (head -c 20 table.txt; sleep 0.5; tail -c +21 table.txt) | "
                                "env LC_ALL=C '" COGCALC_CLI_PATH "' - >out.txt 2>err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(folder / "err.txt");
    EXPECT_EQ(ReadBytes(folder / "out.txt").substr(0, 19), "T(1:2) = (0; 2; 0)\n");
}

TEST(Process, AFullOutputIsReported) {
    TempFolder folder;
    folder.Write("point.dat", kTwoSuspensions);
    for (const char* json : {"", "--json "}) {
        const std::string command = "cd '" + folder.Path() + "' && env LC_ALL=C '" +
                                    COGCALC_CLI_PATH "' " + json + "point.dat >/dev/full 2>err.txt";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 2) << json;
        EXPECT_EQ(ReadBytes(folder / "err.txt"),
                  "cogcalc-cli: Výstup se nepodařilo zapsat: Disk je plný.\n")
            << json;
    }
}

// A file size limit is a failed write like any other, not a kill that leaves
// the output cut short without a word.
TEST(Process, ALimitedOutputIsReported) {
    TempFolder folder;
    folder.Write("point.dat", kTwoSuspensions);
    // The messages come back through a pipe, which the limit does not bound.
    const std::string command = "cd '" + folder.Path() +
                                "' && (ulimit -f 0 && exec env LC_ALL=C '" +
                                COGCALC_CLI_PATH "' point.dat >out.txt) 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string err;
    char chunk[256];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        err.append(chunk, n);
    const int raw = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_EQ(err.rfind("cogcalc-cli: Výstup se nepodařilo zapsat: ", 0), 0u) << err;
}

// The program run under /usr/bin/time, which reports its peak memory. The
// figure must come from a small parent: a process started from this one (a
// test holding tables of megabytes) would carry this one's peak into its own.
struct Measured {
    int status = -1;
    long maxRssKb = 0;
    std::string err;
};

Measured RunMeasured(const std::vector<std::string>& args, const std::string& folder) {
    const std::string errName = folder + "/measured.err";
    const std::string rssName = folder + "/measured.rss";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP); // a group of its own
    std::vector<std::string> words = {"/usr/bin/time", "-f", "%M", "-o", rssName, COGCALC_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv(words.size() + 1, nullptr);
    for (std::size_t i = 0; i < words.size(); ++i)
        argv[i] = words[i].data();
    char lcAll[] = "LC_ALL=C";
    char* env[] = {lcAll, nullptr};
    pid_t pid = 0;
    Measured m;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        ADD_FAILURE() << "/usr/bin/time cannot be started";
        return m;
    }
    // A program that never ends is ended, after a bound no loaded machine
    // comes near.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);
    int raw = 0;
    while (::waitpid(pid, &raw, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            ADD_FAILURE() << "still running after 120 s";
            return m;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // time writes "Command exited with non-zero status N" before the figure.
    const std::string rss = ReadBytes(rssName);
    const std::size_t last = rss.find_last_of('\n', rss.size() >= 2 ? rss.size() - 2 : 0);
    m.maxRssKb = std::atol(rss.c_str() + (last == std::string::npos ? 0 : last + 1));
    m.err = ReadBytes(errName);
    return m;
}

// Lines through a point near (250, -120, 480) in random directions, their
// points 650 mm apart and measured to 0.1 mm, to four decimals.
std::string LongTable(int lines) {
    std::string table = "Ax Ay Az Bx By Bz\n";
    std::mt19937_64 random(1);
    std::normal_distribution<double> normal(0, 1);
    const double p[3] = {250, -120, 480};
    char row[160];
    for (int i = 0; i < lines; ++i) {
        double d[3] = {normal(random), normal(random), normal(random)};
        const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double v[6];
        for (int k = 0; k < 3; ++k) {
            v[k] = p[k] + 400 * d[k] / n + 0.1 * normal(random);
            v[k + 3] = p[k] - 250 * d[k] / n + 0.1 * normal(random);
        }
        std::snprintf(row, sizeof row, "%.4f %.4f %.4f %.4f %.4f %.4f\n", v[0], v[1], v[2], v[3],
                      v[4], v[5]);
        table += row;
    }
    return table;
}

// Memory grows by at most 250 bytes per line of a table, for the text and the
// JSON alike (a size the system reports, whatever the load of the machine).
TEST(Process, MemoryPerLineOfALongTable) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's memory is no measure of the program's";
#endif
    constexpr int kLines = 200000;
    TempFolder folder;
    const std::string small = folder.Write("small.txt", LongTable(2));
    const std::string large = folder.Write("large.txt", LongTable(kLines));
    for (const bool json : {false, true}) {
        const auto run = [&](const std::string& file) {
            return RunMeasured(json ? std::vector<std::string>{"--json", file}
                                    : std::vector<std::string>{file},
                               folder.Path());
        };
        const Measured base = run(small);
        const Measured m = run(large);
        ASSERT_EQ(base.status, 0) << base.err;
        ASSERT_EQ(m.status, 0) << m.err;
        const double perLine = double(m.maxRssKb - base.maxRssKb) * 1024 / kLines;
        EXPECT_LE(perLine, 250) << (json ? "JSON: " : "text: ") << m.maxRssKb << " KB against "
                                << base.maxRssKb;
    }
}

// An endless file is refused at its first line, in a moment and in little
// memory, from a name and from standard input alike.
TEST(Process, AnEndlessFileIsRefusedAtOnce) {
    TempFolder folder;
    const Measured base = RunMeasured({"--version"}, folder.Path());
    const Measured m = RunMeasured({"/dev/zero"}, folder.Path());
    EXPECT_EQ(m.status, 2);
    EXPECT_EQ(m.err, "cogcalc-cli: /dev/zero:1: Řádek je delší než 131072 znaků.\n");
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(m.maxRssKb - base.maxRssKb, 8 * 1024);
#endif
    const std::string command =
        "env LC_ALL=C '" COGCALC_CLI_PATH "' - </dev/zero 2>'" + folder.Path() + "/err.txt'";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_EQ(ReadBytes(folder / "err.txt"),
              "cogcalc-cli: (standardní vstup):1: Řádek je delší než 131072 znaků.\n");
}

} // namespace
