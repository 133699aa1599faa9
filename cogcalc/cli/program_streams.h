// Hands what cogcalc-cli produces to its streams: the output as it is made,
// then the messages. A failed write of the output is a failure of the
// program:
//
//   output written           status as computed
//   output write failed      status 2 (kExitUsage), and on the message stream
//                            "cogcalc-cli: Výstup se nepodařilo zapsat: Disk je plný."
//
// A failed write of the messages changes nothing: there is nowhere left to
// say it.
#pragma once

#include "cogcalc/cli/cli_program.h"

#include <string_view>

namespace cogcalc {

// Writes the pieces of the output to a descriptor as they come. After a
// failed write nothing more is written, and the failure is kept.
class DescriptorOutput {
  public:
    explicit DescriptorOutput(int fd) : fd_(fd) {}
    void Write(std::string_view bytes);
    int Failure() const { return failure_; } // the errno of the failed write, or 0

  private:
    int fd_;
    int failure_ = 0;
};

// Writes the messages after the output and returns the exit status.
int FinishProgram(const ProgramOutput& output, const DescriptorOutput& out, int errFd);

} // namespace cogcalc
