// cogcalc-cli: the centre of gravity of the measurement window and the
// least-squares analysis of the suspension lines, on the command line.
#include "cogcalc/cli/cli_program.h"
#include "cogcalc/cli/program_streams.h"

#include <unistd.h>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const cogcalc::ProgramOutput output =
        cogcalc::RunProgram(args, cogcalc::LocaleDecimalSeparator());
    return cogcalc::WriteProgramOutput(output, STDOUT_FILENO, STDERR_FILENO);
}
