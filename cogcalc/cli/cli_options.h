// The command line of cogcalc-cli:
//
//   cogcalc-cli [--count N] [--sigma S] [--unit U] [--json] FILE
//   cogcalc-cli --help | --version
//
// --count N (2 to 5) and --sigma S (the rule of the analysis window, in
// stated_sigma.h: a finite number > 0, "." or "," as the decimal mark; empty
// states none) also take the form --count=N; so does --unit U, the unit of
// the coordinates that every length of the text output carries ("mm" without
// it, none when empty, as the analysis window's field "Jednotka"). "--" ends
// the options, so a FILE may start with "-". Anything else is a usage error.
//
//   {"--json", "a.txt"}            json, file "a.txt"
//   {"--count=3", "a.txt"}         count 3
//   {"--sigma", "0,05", "a.txt"}   sigma 0.05
//   {"--count", "6", "a.txt"}      UsageError
//   {}                             UsageError (no FILE)
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace cogcalc {

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CliOptions {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    std::optional<int> count;
    std::optional<double> sigma;
    std::string unit = "mm";
    bool json = false;
    std::string file;
};

// args without the program name.
CliOptions ParseCommandLine(std::span<const std::string> args);

std::string UsageText();
std::string VersionText();

} // namespace cogcalc
