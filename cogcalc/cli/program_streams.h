// Hands what cogcalc-cli produced to its streams: the output, then the
// messages. A failed write of the output is a failure of the program:
//
//   output written           status as computed
//   output write failed      status 2 (kExitUsage), and on the message stream
//                            "cogcalc-cli: Výstup se nepodařilo zapsat: Disk je plný."
//
// A failed write of the messages changes nothing: there is nowhere left to
// say it.
#pragma once

#include "cogcalc/cli/cli_program.h"

namespace cogcalc {

// Returns the exit status.
int WriteProgramOutput(const ProgramOutput& output, int outFd, int errFd);

} // namespace cogcalc
