// cogcalc-cli: the centre of gravity of the measurement window and the
// least-squares analysis of the suspension lines, on the command line.
#include "cogcalc/cli/cli_program.h"
#include "cogcalc/cli/program_arguments.h"
#include "common/x87_precision.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    common::UseExtendedPrecision();
    cogcalc::PrepareStandardStreams();
    const std::vector<std::string> args = cogcalc::ProgramArguments(argc, argv);
    const cogcalc::ProgramOutput output =
        cogcalc::RunProgram(args, cogcalc::LocaleDecimalSeparator());
    std::fwrite(output.out.data(), 1, output.out.size(), stdout);
    std::fwrite(output.err.data(), 1, output.err.size(), stderr);
    if (std::fflush(stdout) != 0)
        return cogcalc::kExitUsage;
    return output.status;
}
