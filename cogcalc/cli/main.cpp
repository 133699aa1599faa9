// cogcalc-cli: the centre of gravity of the measurement window and the
// least-squares analysis of the suspension lines, on the command line.
#include "cogcalc/cli/cli_program.h"
#include "cogcalc/cli/program_arguments.h"
#include "cogcalc/cli/program_streams.h"
#include "common/files/size_limit.h"
#include "common/numbers/x87_precision.h"

#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    common::UseExtendedPrecision();
    common::TreatSizeLimitAsError();
    cogcalc::PrepareStandardStreams();
    const std::vector<std::string> args = cogcalc::ProgramArguments(argc, argv);
    cogcalc::DescriptorOutput out(STDOUT_FILENO);
    const cogcalc::ProgramOutput output =
        cogcalc::RunProgram(args, cogcalc::LocaleDecimalSeparator(),
                            [&out](std::string_view piece) { out.Write(piece); });
    return cogcalc::FinishProgram(output, out, STDERR_FILENO);
}
