#include "cogcalc/view/saved_bytes.h"

#include "common/file_replacement.h"
#include "common/os_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace cogcalc {
namespace {

// All of the bytes, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += std::size_t(n);
    }
    return 0;
}

} // namespace

void SaveFileBytes(const std::string& fileName, std::string_view bytes) {
    common::FileReplacement replacement = common::FileReplacement::Begin(fileName);
    if (replacement.InPlace()) {
        // A device or a FIFO, written as any program writes one; a folder
        // refuses to be opened.
        const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            common::ThrowInOutError(errno);
        const int failed = WriteAll(fd, bytes);
        if (::close(fd) != 0 && failed == 0)
            common::ThrowInOutError(errno);
        if (failed != 0)
            common::ThrowInOutError(failed);
        return;
    }
    if (const int failed = WriteAll(replacement.Descriptor(), bytes); failed != 0) {
        replacement.Discard();
        common::ThrowInOutError(failed);
    }
    replacement.Commit();
}

} // namespace cogcalc
