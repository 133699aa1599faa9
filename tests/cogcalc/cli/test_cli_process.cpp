// The program as a process: its exit status, what goes to which stream, and
// the decimal separator it takes from the locale.
#include "tests/common/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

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
};

// Two suspensions: (0,0,0)-(0,0,1.5) and (0,4,0)-(1,4,0), T = (0; 2; 0).
const char kTwoSuspensions[] = "1\n0\n0\n0\n2\n0\n0\n1.5\n3\n0\n4\n0\n4\n1\n4\n0\n";
const char kTwoSuspensionsComma[] = "1\n0\n0\n0\n2\n0\n0\n1,5\n3\n0\n4\n0\n4\n1\n4\n0\n";

const ProcessCase kCases[] = {
    {"Help", "LC_ALL=C", "--help", 0, "Použití: cogcalc-cli", ""},
    {"Version", "LC_ALL=C", "--version", 0, "cogcalc-cli " MECHCALC_VERSION "\n", ""},
    {"NoArguments", "LC_ALL=C", "", 2, "", "cogcalc-cli: Chybí soubor s měřením.\n"},
    {"MissingFile", "LC_ALL=C", "missing.dat", 2, "",
     "cogcalc-cli: missing.dat: File not found.\n"},
    {"PointLocale", "LC_ALL=C", "point.dat", 0, "T(1:2) = (0; 2; 0)\n", ""},
    {"CommaLocale", "LC_ALL=cs_CZ.UTF-8", "comma.dat", 0, "T(1:2) = (0; 2; 0)\n", ""},
    {"PointUnderACommaLocale", "LC_ALL=cs_CZ.UTF-8", "point.dat", 2, "",
     "cogcalc-cli: point.dat:8: '1.5' is not a valid floating point value.\n"},
    {"FailedComputation", "LC_ALL=C", "parallel.dat", 1, "Výpočet těžiště selhal",
     "cogcalc-cli: Floating point division by zero.\n"
     "cogcalc-cli: Všechny přímky jsou rovnoběžné: bod nejbližší všem přímkám není určen.\n"},
};

class ProcessTest : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessTest, ExitsWithItsStatus) {
    const ProcessCase& c = GetParam();
    TempFolder folder;
    folder.Write("point.dat", kTwoSuspensions);
    folder.Write("comma.dat", kTwoSuspensionsComma);
    folder.Write("parallel.dat", "1\n0\n0\n0\n2\n0\n0\n1\n3\n5\n1\n2\n4\n5\n1\n9\n");
    const std::string command = "cd '" + folder.Path() + "' && env -u LANG -u LC_NUMERIC " +
                                c.environment + " '" COGCALC_CLI_PATH "' " + c.args +
                                " >out.txt 2>err.txt </dev/null";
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

} // namespace
