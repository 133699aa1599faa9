#include "common/files/size_limit.h"

#include <csignal>

namespace common {

void TreatSizeLimitAsError() noexcept {
#ifdef SIGXFSZ // not on Windows, which has no such limit
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace common
