/*
 * Sends output pieces straight to a descriptor and remembers the first error, which FinishProgram
 * later turns into a message and an exit status. FinishProgram must therefore come after the last
 * Write.
 */
#include "cogcalc/cli/program_streams.h"

#include "cogcalc/cli/message_text.h"
#include "common/errors/exceptions.h"
#include "common/errors/os_error.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace cogcalc {

namespace {

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // An interrupted call has written nothing, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // write may take fewer bytes than offered; the loop continues with the rest.
        bytes.remove_prefix(std::size_t(n));
    }
    return 0;
}

} // namespace

void DescriptorOutput::Write(std::string_view bytes) {
    if (failure_ == 0)
        failure_ = WriteAll(fd_, bytes);
}

int FinishProgram(const ProgramOutput& output, const DescriptorOutput& out, int errFd) {
    std::string messages = output.err;
    if (out.Failure() != 0) {
        const common::EInOutError failure(common::InOutErrorCode(out.Failure()));
        messages += "cogcalc-cli: Výstup se nepodařilo zapsat: " +
                    InOutFailureText(failure, std::string()) + "\n";
    }
    WriteAll(errFd, messages);
    // An output failure overrides even a computed status of success.
    return out.Failure() != 0 ? kExitUsage : output.status;
}

} // namespace cogcalc
