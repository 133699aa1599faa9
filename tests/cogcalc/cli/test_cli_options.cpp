/*
 * Feeds argument lists to ParseCommandLine and checks either the CliOptions it returns or the text
 * of the UsageError it throws. Two tables drive the parameterized tests, one of accepted command
 * lines and one of refused ones, and a row's name becomes the last part of its test's name. The
 * unit of the text output is checked apart, in a plain test with its own small table. The lists
 * hold arguments only, with no program name in front.
 */
#include "cogcalc/cli/cli_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cogcalc {
namespace {

using Args = std::vector<std::string>;

struct OptionsCase {
    const char* name;
    Args args;
    CliOptions::Action action;
    // An empty optional means the command line stated no value, which differs from any number;
    // `--sigma=` with nothing after it also ends up so.
    std::optional<int> count;
    std::optional<double> sigma;
    bool json;
    std::string file;
};

// Help and Version need no file, so their rows expect an empty one. In EqualsForms, `--sigma=0,25`
// must give 0.25: the comma is read as a decimal mark.
const OptionsCase kAccepted[] = {
    {"FileOnly", {"vstup.dat"}, CliOptions::Action::Run, {}, {}, false, "vstup.dat"},
    {"Everything",
     {"--json", "--count", "3", "--sigma", "0.05", "m.txt"},
     CliOptions::Action::Run,
     3,
     0.05,
     true,
     "m.txt"},
    {"EqualsForms",
     {"--count=4", "--sigma=0,25", "m.txt"},
     CliOptions::Action::Run,
     4,
     0.25,
     false,
     "m.txt"},
    {"FileBeforeOptions", {"m.txt", "--json"}, CliOptions::Action::Run, {}, {}, true, "m.txt"},
    {"EmptySigmaStatesNone",
     {"--sigma=", "m.txt"},
     CliOptions::Action::Run,
     {},
     {},
     false,
     "m.txt"},
    {"DashFileAfterEnd", {"--", "-m.txt"}, CliOptions::Action::Run, {}, {}, false, "-m.txt"},
    {"Help", {"--help"}, CliOptions::Action::Help, {}, {}, false, ""},
    {"Version", {"--version"}, CliOptions::Action::Version, {}, {}, false, ""},
};

class AcceptedOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(AcceptedOptionsTest, Parse) {
    const OptionsCase& c = GetParam();
    const CliOptions o = ParseCommandLine(c.args);
    EXPECT_EQ(o.action, c.action);
    EXPECT_EQ(o.count, c.count);
    // Compares the doubles exactly, without a tolerance, so the parsed text must give the same
    // double as the literal in the row.
    EXPECT_EQ(o.sigma, c.sigma);
    EXPECT_EQ(o.json, c.json);
    EXPECT_EQ(o.file, c.file);
}

// GoogleTest requires these names to be unique within the suite and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Args, AcceptedOptionsTest, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    Args args;
    const char* message;
};

// Messages are compared whole, so rewording one in the parser means changing it here too. The
// counts 1 and 6 lie just outside the range 2 to 5.
const RefusedCase kRefused[] = {
    {"NoFile", {}, "Chybí soubor s měřením."},
    {"OnlyOptions", {"--json"}, "Chybí soubor s měřením."},
    {"TwoFiles", {"a.txt", "b.txt"}, "Zadejte jen jeden soubor."},
    {"UnknownOption", {"--verbose", "a.txt"}, "Neznámá volba '--verbose'."},
    {"CountTooLarge",
     {"--count", "6", "a.txt"},
     "--count: počet zavěšení musí být celé číslo 2 až 5, ne '6'."},
    {"CountTooSmall",
     {"--count=1", "a.txt"},
     "--count: počet zavěšení musí být celé číslo 2 až 5, ne '1'."},
    {"CountNoNumber",
     {"--count", "3x", "a.txt"},
     "--count: počet zavěšení musí být celé číslo 2 až 5, ne '3x'."},
    {"CountMissing", {"a.txt", "--count"}, "--count: chybí hodnota."},
    // The window's one rule for σ, with its one message.
    {"ZeroSigma",
     {"--sigma", "0", "a.txt"},
     "--sigma: Nejistota σ musí být kladné číslo (s desetinnou čárkou nebo tečkou), ne „0“."},
    {"NegativeSigma",
     {"--sigma", "-0.1", "a.txt"},
     "--sigma: Nejistota σ musí být kladné číslo (s desetinnou čárkou nebo tečkou), ne „-0.1“."},
    {"SigmaNoNumber",
     {"--sigma", "abc", "a.txt"},
     "--sigma: Nejistota σ musí být kladné číslo (s desetinnou čárkou nebo tečkou), ne „abc“."},
    {"SigmaInfinite",
     {"--sigma", "inf", "a.txt"},
     "--sigma: Nejistota σ musí být kladné číslo (s desetinnou čárkou nebo tečkou), ne „inf“."},
    {"SigmaWithTwoMarks",
     {"--sigma", "0,1.5", "a.txt"},
     "--sigma: Nejistota σ musí být kladné číslo (s desetinnou čárkou nebo tečkou), ne „0,1.5“."},
};

class RefusedOptionsTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptionsTest, AreUsageErrors) {
    try {
        ParseCommandLine(GetParam().args);
        // Reached only if nothing was thrown. An exception of another type passes the handler
        // below and GoogleTest reports it as a failure.
        FAIL() << "accepted";
    } catch (const UsageError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Args, RefusedOptionsTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseCommandLine, UnitOfTheTextOutput) {
    struct UnitCase {
        const char* name;
        Args args;
        const char* unit;
    };
    const UnitCase cases[] = {
        {"Default", {"m.txt"}, "mm"},
        {"Given", {"--unit", "m", "m.txt"}, "m"},
        {"EqualsForm", {"--unit=µm", "m.txt"}, "µm"},
        {"EmptyForNone", {"--unit=", "m.txt"}, ""},
    };
    // One test runs all the rows, so the name is printed to tell which one failed.
    for (const UnitCase& c : cases)
        EXPECT_EQ(ParseCommandLine(c.args).unit, c.unit) << c.name;
    try {
        // The file comes first so that `--unit` is last and has no value to take; `--unit=` above
        // is different, as it states an empty unit.
        ParseCommandLine(Args{"m.txt", "--unit"});
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
        EXPECT_STREQ(e.what(), "--unit: chybí hodnota.");
    }
}

} // namespace
} // namespace cogcalc
