/*
 * Copies the arguments unchanged; with argc 0 the list is empty.
 */
#include "cogcalc/cli/program_arguments.h"

namespace cogcalc {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

void PrepareStandardStreams() {}

} // namespace cogcalc
