// What cogcalc-cli needs of the platform around its program: the arguments
// as UTF-8, and standard streams that pass the report's bytes unchanged.
// One implementation file per platform:
//   posix    argv as it is (the bytes the caller gave); the streams as they are
//   windows  the arguments read back as UTF-16 (CommandLineToArgvW) and
//            turned into UTF-8, whatever the console's code page; standard
//            output and error in binary mode, so "\n" never becomes "\r\n",
//            and the console told to show UTF-8
#pragma once

#include <string>
#include <vector>

namespace cogcalc {

// The arguments after the program name.
std::vector<std::string> ProgramArguments(int argc, char** argv);

void PrepareStandardStreams();

} // namespace cogcalc
