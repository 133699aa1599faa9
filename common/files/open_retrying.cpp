/*
 * Loops on open until a descriptor or another error comes; 0666 matters only when flags create a
 * file.
 */
#include "common/files/open_retrying.h"

#include <cerrno>
#include <fcntl.h>

namespace common {

int OpenRetrying(const std::string& path, int flags) {
    int fd;
    do
        fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace common
