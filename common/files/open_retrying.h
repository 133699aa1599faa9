// open(2) that is not cut short by a signal: a call interrupted with EINTR
// is made again. Returns the descriptor, or -1 with errno set.
#pragma once

#include <string>

namespace common {

int OpenRetrying(const std::string& path, int flags);

} // namespace common
